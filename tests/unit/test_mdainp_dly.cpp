// Delay tables of the monthly time-series input: every layout of the control file's interv, the
// end of the table list, comments between tables, the limits, the summary, and the resolution of
// the return and depletion entries' table references.
#include "mdainp_fixture.h"

using namespace mdainptest;

namespace {
// Each test hands a delay table text to mdainp_dly through the fixture and then checks the globals
// that the call fills and the lines it logs. The text goes to a file whose name sits in slot kDly,
// and ind.interv, set beforehand, selects how that file is parsed. Return and depletion entries
// must also be in place before the call, because the same call replaces their table references
// with table positions. Inputs that cannot be used are expected to throw RunStop, after which the
// log is still read.
constexpr int kDly = 23;

// One table as it must be stored: identifier (number, or text ID) and values in percent.
struct Table {
    // Compared only when id is null; the text ID cases put 0 here.
    int number;
    const char* id;
    std::vector<float> values;
};

// A text-ID table record of the fixed layout: ID (12), count (i4), then 10 values a line in
// fields of 10 columns, the first line from column 19.
std::string textTable(const char* id, const std::vector<std::string>& fields) {
    // The prefix is 12 + 1 + 4 + 1 = 18 characters, which puts the first value at column 19. A
    // longer ID or a count above 9999 would shift every field after it.
    char b[32];
    std::snprintf(b, sizeof b, "%-12s %4d ", id, (int)fields.size());
    std::string s = b;
    for (size_t i = 0; i < fields.size(); ++i) {
        // Breaks before the 11th, 21st and later values. Continuation lines have no prefix, so
        // their fields start in column 1.
        if (i > 0 && i % 10 == 0) s += "\n";
        s += rjust(fields[i], 10);
    }
    return s + "\n";
}
} // namespace

class MdainpDly : public MdainpTest {
  protected:
    void read(int interv, const std::string& text) {
        ind.interv = interv;
        name(kDly, "x.dly", text);
        int iin = 20;
        mdainp_dly(iin);
    }
    void expectTables(const std::vector<Table>& t, const std::string& what) {
        // The loop below indexes t by the count that was read, so a wrong count has to end this
        // helper here.
        ASSERT_EQ(ind.numdly, (int)t.size()) << what;
        int longest = 0;
        for (int k = 1; k <= ind.numdly; ++k) {
            const Table& e = t[(size_t)k - 1];
            if (e.id) {
                EXPECT_EQ(cid.cirtnid(k), e.id) << what << " table " << k;
                // A text table has no number of its own; its numeric identifier is its position,
                // so TBL_B as the second table gets 2.
                EXPECT_EQ(sy3.irtnid(k), k) << what << " table " << k;
            } else {
                EXPECT_EQ(sy3.irtnid(k), e.number) << what << " table " << k;
            }
            ASSERT_EQ(ind.ndly(k), (int)e.values.size()) << what << " table " << k;
            // Summed from the expected values, not from dlyrat, so that dlytot is checked
            // independently of what was stored.
            float total = 0.0f;
            for (int i = 1; i <= ind.ndly(k); ++i) {
                EXPECT_NEAR(sy3.dlyrat(i, k), e.values[(size_t)i - 1], 1e-5f)
                    << what << " table " << k << " value " << i;
                total += e.values[(size_t)i - 1];
            }
            EXPECT_NEAR(sy3.dlytot(k), total, 1e-4f) << what << " table " << k;
            if (ind.ndly(k) > longest) longest = ind.ndly(k);
        }
        EXPECT_EQ(ind.ndlymx, longest) << what;
        EXPECT_EQ(ind.ndlymxm, longest) << what;
        EXPECT_EQ(ind.ndlymxx, longest) << what;
    }
};

TEST_F(MdainpDly, EveryLayout) {
    std::vector<std::string> v25;
    std::vector<float> p25;
    for (int i = 1; i <= 25; ++i) {
        // Value 12 lands in the second field of the second line. Read with six implied decimals it
        // is 0.000005; a reader that took it as a plain 5 would fail. The other 24 values add up
        // to 325, so this text table is accepted with a total far above 100 percent.
        v25.push_back(i == 12 ? "5" : std::to_string(i) + ".5");
        p25.push_back(i == 12 ? 0.000005f : (float)i + 0.5f);
    }
    struct Case {
        const char* what;
        int interv;
        std::string text;
        std::vector<Table> tables;
    };
    // Further points the texts cover: a comma may separate values, a last line without a line
    // break is still read, and blanks before a text ID are dropped. The tables after the 0 and
    // after the blank ID are well formed, so reading past the end mark would show up as a wrong
    // count.
    const Case cases[] = {
        // A number and exactly interv values, whatever the line breaks.
        {"interv 3",
         3,
         "# header\n  1  50. 30.\n 20.\n 2 , 10 20 70\n",
         {{1, nullptr, {50, 30, 20}}, {2, nullptr, {10, 20, 70}}}},
        // Number, count, percents; comments between tables; 0 ends the list. The longest
        // table sets ndlymx.
        {"interv -1",
         -1,
         "1 2 60 40\n# between\n   # indented\n\n7 4\n 10 20\n 30 40\n0\n9 1 100\n",
         {{1, nullptr, {60, 40}}, {7, nullptr, {10, 20, 30, 40}}}},
        // Fractions of 1 become percent.
        {"interv -100", -100, "3 2 0.6 0.4\n", {{3, nullptr, {60, 40}}}},
        {"interv 0", 0, "4 1 100.", {{4, nullptr, {100}}}},
        // Text IDs: 10 values a line; "5" without a point has six implied decimals; a blank ID
        // ends the list.
        {"text IDs",
         -999,
         "#c\n" + textTable("  TBL_A", v25) + "# next\n" + textTable("TBL_B", {"1.0", "99."}) +
             "\nTBL_C           1       100.\n",
         {{0, "TBL_A", p25}, {0, "TBL_B", {1, 99}}}},
    };
    for (const auto& c : cases) {
        // The framework also calls SetUp before the test body and TearDown after it, so both have
        // to bear being repeated.
        SetUp();
        read(c.interv, c.text);
        expectTables(c.tables, c.what);
        // Unit 55 is the one the delay file is read on; it must be closed again after a good read.
        EXPECT_FALSE(io::isOpen(55)) << c.what;
        TearDown();
    }
}

TEST_F(MdainpDly, LogsTheCountsAndTheSummary) {
    ind.ichk = 7;
    // The identifiers 1 and 17 differ from the positions 1 and 2 in the second row, which keeps
    // the two columns apart. The total of 3 counts values, 2 + 1, not tables.
    read(-1, "1 2 60 40\n17 1 100\n");
    EXPECT_TRUE(
        has(log(), "\n\n  Mdainp; Number of monthly delay tables read (numdly) =            2\n"
                   "  Mdainp; Maximum number of monthly delay values (ndlymx) =            2\n"
                   "\n" +
                       kRule +
                       "\n\n  Mdainp; Delay Table Summary\n\n"
                       "       #       Tbl ID   # of values    Total %\n"
                       " _______ ____________ _____________ __________\n"
                       "       1            1             2 100.000000\n"
                       "       2           17             1 100.000000\n"
                       "         Total                    3\n"));
}

TEST_F(MdainpDly, Limits) {
    struct Case {
        const char* what;
        int interv;
        std::string text;
        std::string lines;
    };
    std::string many;
    for (int k = 1; k <= 526; ++k) many += std::to_string(k) + " 1 100\n";
    // The table of 241 values supplies only three, so the limit has to be tested before the values
    // are read; otherwise the end of the file would be reported instead. In the last case the
    // first line is 18 + 10 x 10 = 118 characters plus its line break, so cutting at 119 leaves
    // ten complete values and drops the line with the eleventh.
    const Case cases[] = {
        {"a numbered table of 241 values", -1, "1 2 50 50\n12 241 1 2 3\n",
         "\n  Mdainp; Problem.\n          Delay table         12 exceeds the maximum        240\n"
         "          or exceeds 100%    0.0000 in *.dly or *.urm\n"},
        {"a text table of 241 values", -999, "TBL_X         241\n",
         "\n  Mdainp; Problem.\n          Delay table TBL_X        exceeds the maximum        "
         "240\n"},
        {"526 tables", -1, many,
         "\n" + kRule +
             "\n\n  Mdainp; Problem TOO MANY DELAY TABLES in (*.dly or *.urm),    "
             "MAXIMUM =   525\n"},
        {"a value that cannot be read", -1, "1 2 60 4O\n",
         "\n  Mdainp; Problem reading file #   55\n          File name: " +
             pad(path("x.dly"), 256) + "\n"},
        {"a negative count", -1, "1 1 100\n1 -2 60 40\n",
         "   a delay table with a negative number of values\n   Problem record (next line):\n"
         "1 -2 60 40\n"},
        {"a table cut short by the end of the file", -1, "1 3 60 40\n",
         "\n Mdainp; Problem.\n         End of file #   55 encountered\n         File name: " +
             pad(path("x.dly"), 256) + "\n"},
        {"text table cut short", -999,
         textTable("TBL_A", {"1.", "2.", "3.", "4.", "5.", "6.", "7.", "8.", "9.", "10.", "11."})
             .substr(0, 119),
         "\n Mdainp; Problem.\n         End of file #   55 encountered\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        EXPECT_THROW(read(c.interv, c.text), RunStop) << c.what;
        EXPECT_TRUE(has(log(), c.lines)) << c.what << "\n" << log();
        EXPECT_TRUE(stoppedInMdainp(screen, log())) << c.what;
        TearDown();
    }
    // Exactly 525 tables are accepted.
    SetUp();
    // Cuts the text where the record of table 526 begins, leaving 1 to 525 intact.
    many.resize(many.find("526 1"));
    read(-1, many);
    EXPECT_EQ(ind.numdly, 525);
}

// ---- references
// ----------------------------------------------------------------------------------

TEST_F(MdainpDly, ReferencesBecomeTablePositions) {
    ind.numrtn = 2;
    dv2.irtndl(1) = 5;
    dv2.irtndl(2) = 7;
    wel.numrtnw = 1;
    wel.irtndlw(1) = 7;
    wel.numrtnw2 = 1;
    wel.irtndlw2(1) = 5;
    plancom.numrtnrp = 1;
    plancom.irtndlrp(1) = 7;
    plancom.numrtnpp = 1;
    plancom.irtndlpp(1) = 5;
    // Table 5 twice: the later one (position 3) wins.
    read(-1, "5 1 100\n7 2 50 50\n5 2 40 60\n");
    // Identifiers 5, 7, 5 stand at positions 1, 2, 3, so reference 5 becomes 3 and reference 7
    // becomes 2. A search that stopped at the first match would give 1.
    EXPECT_EQ(dv2.irtndl(1), 3);
    EXPECT_EQ(dv2.irtndl(2), 2);
    EXPECT_EQ(wel.irtndlw(1), 2);
    EXPECT_EQ(wel.irtndlw2(1), 3);
    EXPECT_EQ(plancom.irtndlrp(1), 2);
    EXPECT_EQ(plancom.irtndlpp(1), 3);
    EXPECT_FALSE(has(log(), "Problem"));
}

TEST_F(MdainpDly, TextReferencesOfDiversionsAndWells) {
    ind.numrtn = 1;
    // Text references are set in cid, but the positions found for them are written to the numeric
    // arrays of dv2 and wel.
    cid.cirtndl(1) = "TBL_B";
    wel.numrtnw = 1;
    cid.cirtndlw(1) = "TBL_A";
    wel.numrtnw2 = 1;
    cid.cirtndl2(1) = "TBL_B";
    // Reservoir and plan returns name a table by its position in the file.
    plancom.numrtnrp = 1;
    // Comes back unchanged, since a text table's numeric identifier equals its position.
    plancom.irtndlrp(1) = 2;
    plancom.numrtnpp = 1;
    plancom.irtndlpp(1) = 1;
    read(-999, textTable("TBL_A", {"100."}) + textTable("TBL_B", {"50.", "50."}));
    EXPECT_EQ(dv2.irtndl(1), 2);
    EXPECT_EQ(wel.irtndlw(1), 1);
    EXPECT_EQ(wel.irtndlw2(1), 2);
    EXPECT_EQ(plancom.irtndlrp(1), 2);
    EXPECT_EQ(plancom.irtndlpp(1), 1);
}

TEST_F(MdainpDly, EveryUnknownReferenceIsListedThenTheRunStops) {
    ind.numrtn = 1;
    dv2.irtndl(1) = 9;
    wel.numrtnw = 1;
    // A valid reference between two unknown ones: it must not appear in the list.
    wel.irtndlw(1) = 1;
    plancom.numrtnpp = 1;
    plancom.irtndlpp(1) = 8;
    EXPECT_THROW(read(-1, "1 1 100\n"), RunStop);
    const std::string l = log();
    auto block = [](const char* kind, int ref) {
        return "\n" + kRule + "\n\n  Mdainp; Problem with return data for structure type " +
               pad(kind, 16) + "\n          Could not find return or depletion table id " +
               rjust(std::to_string(ref), 10) + "\n";
    };
    // One joined string, so it also proves the order of the two entries and that nothing is logged
    // between them or before the stop.
    EXPECT_TRUE(
        has(l, block("Diversion Return", 9) + block("Plan Return", 8) + " Stopped in Mdainp\n"))
        << l;
    EXPECT_TRUE(stoppedInMdainp(screen, l));
}

TEST_F(MdainpDly, NoFile) {
    // No entries: the run goes on.
    int iin = 20;
    mdainp_dly(iin);
    EXPECT_EQ(ind.numdly, 0);
    EXPECT_TRUE(has(log(), "\n   Mdainp; Warning no delay (*.dly or *.urd) file provided\n"));
    // One entry: it is listed and the run stops.
    plancom.numrtnrp = 1;
    // Still no file, so there are no tables and not even reference 1 can be resolved.
    plancom.irtndlrp(1) = 1;
    EXPECT_THROW(mdainp_dly(iin), RunStop);
    EXPECT_TRUE(has(log(), "Mdainp; Problem with return data for structure type Reservoir Return"));
}

TEST_F(MdainpDly, ANameThatNamesNoFile) {
    // The name is set directly, without creating a file. Unlike an unset name, which only gives a
    // warning when there are no entries, this stops the run.
    charx.filename(kDly) = "absent.dly";
    int iin = 20;
    EXPECT_THROW(mdainp_dly(iin), RunStop);
    EXPECT_TRUE(has(log(), "\n  Mdainp; Problem reading file #   55\n          File name: " +
                               pad(path("absent.dly"), 256) + "\n"));
}
