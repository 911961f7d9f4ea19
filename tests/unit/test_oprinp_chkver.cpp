// The version sniffing of files without a version line (chkver) for the operating rule file and
// the irrigation practice file, and the check of a T&C plan's return data (chkprf).
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {
// Both members work on state shared through the fixture: the log on unit ind.nlog and the sniffed
// file on unit 55. A sniff leaves unit 55 open, so a test can call nextLine(55) afterwards to see
// where chkver left the file position.
class Chkver : public OprTest {
  protected:
    // Opens `text` on unit 55 and sniffs it as a file of kind `itype`; nx as it comes back.
    int sniff(int itype, const std::string& text, int nx = 5) {
        openText(55, "x.in", text);
        // The name goes in as a fixed string of 256 characters, and chkver prints it at that full
        // width. The end-of-file test therefore pads the path to 256 before it compares.
        chkver(ind.nlog, 55, itype, nx, FStr<256>(path("x.in")));
        // nx goes in as 5 by default, a value that is none of the version results 0, 1 and 2. A 5
        // coming back thus shows that chkver left the argument alone.
        return nx;
    }
};

// An irrigation practice record with the ground-water mode written in columns 80-82.
std::string practice(const char* gwmode) {
    // The widths add up to 90 characters: 4 + 1 + 12 for year, blank and ID, 18 for three fields
    // of 6, 32 for four of 8, 12, then 3 for the mode and 8 for the last. The mode starts after 79
    // characters, which gives columns 80-82. Changing any width before it moves the mode out of
    // the columns the tests rely on.
    char b[128];
    std::snprintf(b, sizeof b, "%4d %-12s%6s%6s%6s%8s%8s%8s%8s%12s%3s%8s", 1990, "D1", "0.6", "0.7",
                  "0.8", "100", "0", "50", "0", "10", gwmode, "150");
    return b;
}

// The expected lines up to the advice. The tests copy this head and append the one line that
// differs by version, because hasLines is given the block as a whole.
const std::vector<std::string> kHeadOpr = {
    "",
    kRule,
    "  ChkVer; Warning two Operating Rule File (*.opr)     ",
    "            formats are currently supported but no file",
    "            version has been provided.",
    "          Based on the data in the file it appears"};
const std::vector<std::string> kHeadIpy = {
    "",
    kRule,
    "  ChkVer; Warning two  Annual Time Series File (*.ipy)",
    "            formats are currently supported but no file",
    "            version has been provided.",
    "          Based on the data in the file it appears"};
} // namespace

TEST_F(Chkver, TheRuleFileIsAlwaysReadCardByCard) {
    Card c;
    c.divtyp = "Diversion";
    struct Case {
        std::string line;
        const char* advice; // the line after the head
    };
    // A loss that is not a number. The card is otherwise a version 2 card, yet the advice falls
    // back to version 1, so the choice depends on whether the loss field can be read.
    Card bad = c;
    bad.loss = "abc";
    const std::vector<Case> cases = {
        {c.v2(), "            you have provided version 2 that has"},
        {c.v1(), "            you have provided version 1 that has no"},
        {bad.v2(), "            you have provided version 1 that has no"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.advice);
        // Replace empties the log for each case. Without it the advice of an earlier card would
        // still be in the file and could satisfy the check of a later one.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // The result is 0 for the three cards, although the advice in the log names version 2 for
        // one and version 1 for the others. For kind 13 the detected version reaches the user as
        // text and not through nx.
        EXPECT_EQ(sniff(13, t.line + "\nnext\n"), 0);
        std::vector<std::string> want = kHeadOpr;
        want.push_back(t.advice);
        EXPECT_TRUE(hasLines(log(), want)) << log();
        EXPECT_TRUE(has(log(), "            and set missing data to a default value.\n"));
        EXPECT_EQ(nextLine(55), t.line); // the first card is read again
    }
}

TEST_F(Chkver, TheIrrigationPracticeFileByItsGroundWaterMode) {
    struct Case {
        const char* gwmode;
        int nx;
        const char* advice;
    };
    // Modes 2 and 3 give version 2, while a blank or 0 mode gives version 1. Here, unlike kind 13,
    // nx carries the same version that the advice names.
    for (const Case& t : std::vector<Case>{
             {"2", 2, "            you have provided version 2 that has"},
             {"3", 2, "            you have provided version 2 that has"},
             {"", 1, "            you have provided version 1 that has 2 land use"},
             {"0", 1, "            you have provided version 1 that has 2 land use"}}) {
        SCOPED_TRACE(t.gwmode);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        const std::string rec = practice(t.gwmode);
        EXPECT_EQ(sniff(31, rec + "\n"), t.nx);
        std::vector<std::string> want = kHeadIpy;
        want.push_back(t.advice);
        EXPECT_TRUE(hasLines(log(), want)) << log();
        EXPECT_EQ(nextLine(55), rec);
    }
    // A record that does not fit: version 1 without a warning, and the record is read again.
    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    // The x in 199x keeps the year from being read as an integer. The log must stay completely
    // empty, which separates this path from a blank mode, where version 1 comes with the warning.
    EXPECT_EQ(sniff(31, "199x D1\nnext\n"), 1);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(nextLine(55), "199x D1");
}

TEST_F(Chkver, TheEndOfTheFileIsOnlyAWarning) {
    for (int itype : {13, 31}) {
        SCOPED_TRACE(itype);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // An empty file leaves nx as passed for kind 13, so the 5 from sniff comes back, while
        // kind 31 sets it to 1. The warning text is the same for both.
        EXPECT_EQ(sniff(itype, ""), itype == 13 ? 5 : 1);
        EXPECT_EQ(log(), "\n  ChkVer; Warning End of File Encountered while checking\n"
                         "          the version number. This warning is OK if the\n"
                         "          file is supposed to have no data\n"
                         "          File #   55\n"
                         "          File name: " +
                             pad(path("x.in"), 256) + "\n");
    }
}

// ---- chkprf ---------------------------------------------------------------------------------

namespace {
class Chkprf : public OprTest {
  protected:
    // Plan 1 with return entries e (percent); a second plan behind it.
    void entries(const std::vector<float>& e) {
        // nrtnpp holds the start of each plan's entries, so plan p owns nrtnpp(p) up to
        // nrtnpp(p+1) - 1. With two entries the values are 1, 3, 3: plan 1 owns entries 1 and 2,
        // and plan 2 owns none. pcttotpp counts from 1 and the vector from 0, hence the i + 1.
        plancom.nrtnpp(1) = 1;
        for (size_t i = 0; i < e.size(); ++i) plancom.pcttotpp((int)i + 1) = e[i];
        plancom.nrtnpp(2) = (int)e.size() + 1;
        plancom.nrtnpp(3) = (int)e.size() + 1;
    }
    void check(int iprf1, int iopsou4) {
        int iprob = 9;
        chkprf(ind.nlog, 1, iprf1, 24, iopsou4, plancom.maxplan, plancom.maxrtnpp, plancom.nrtnpp,
               plancom.pcttotpp, iprob, FStr<12>("Opr24"));
        // Reached when chkprf returns. In the stopping cases RunStop leaves this method first, so
        // iprob is checked for the accepted combinations alone.
        EXPECT_EQ(iprob, 0);
    }
};
} // namespace

TEST_F(Chkprf, TheTcReturnTypeMustSuitThePlanReturns) {
    struct Case {
        int iprf1, iopsou4;
        std::vector<float> e;
        bool ok;
    };
    // Type 1 wants positive entries, type 2 negative ones, and type 3 is shown with a mix of both.
    // Type 4 passes with a mix and with no entries. Type 0 passes with 50 but stops on 60 and -40.
    // An amount of 0.001 is too small to count as positive, and -0.001 too small to count as
    // negative, so both stop.
    const std::vector<Case> cases = {
        {1, 1, {50, 50}, true},   {1, 2, {50, 50}, false},  {1, 3, {60, -40}, true},
        {1, 1, {60, -40}, false}, {1, 2, {60, -40}, false}, {1, 0, {60, -40}, false},
        {1, 2, {-100}, true},     {1, 4, {}, true},         {1, 4, {60, -40}, true},
        {1, 1, {0.001f}, false},  {1, 2, {-0.001f}, false}, {1, 0, {50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.iopsou4) + " / " + std::to_string(c.e.size()));
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // The stop text on the screen is compared for equality and not searched for, so output
        // from an earlier case has to be gone.
        screen.clear();
        entries(c.e);
        if (c.ok) {
            check(c.iprf1, c.iopsou4);
            EXPECT_EQ(log(), "");
            continue;
        }
        EXPECT_THROW(check(c.iprf1, c.iopsou4), RunStop);
        EXPECT_TRUE(hasLines(
            log(), {"", kRule, "  ChkPrf; Problem with Operating right type = 24 ID = Opr24       ",
                    b10 + "the T&C Return Type  = " + iw(c.iopsou4, 5) + " is inconsistent with",
                    b10 + "the data provided in the plan return file (*.prf)",
                    b10 + "Recommend you review the documentation and revise ",
                    b10 + "the operating rule file (*.opr) or the plan return",
                    b10 + "file (*.prf)", "", kRule, "  ChkPrf; Stopped in ChkPrf"}))
            << log();
        EXPECT_EQ(screen, "  Stopped in ChkPrf, see the log file (*.log)\n Stop 1\n");
    }
}

TEST_F(Chkprf, APlanWithoutReturnTypeOneStops) {
    for (int iprf1 : {0, -999}) {
        SCOPED_TRACE(iprf1);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // The same entries and T&C return type pass in the test above when iprf1 is 1. The stop
        // here therefore comes from the plan's own return type, and -999 is refused just as 0 is.
        entries({50, 50});
        EXPECT_THROW(check(iprf1, 1), RunStop);
        EXPECT_TRUE(hasLines(
            log(), {"", kRule, "  ChkPrf; Problem with Operating right type = 24 ID = Opr24       ",
                    b10 + "Source 2 (a T&C Plan) has a Plan Return Type = " + iw(iprf1, 5),
                    b10 + "in the plan station file (*.pln). A default value of ",
                    b10 + "-999 has not been tested while a value of 0 means no",
                    b10 + "T&C Obligations can be calculated.",
                    b10 + "TO SIMULATE T&C Obligations you need to set the Plan",
                    b10 + "Return Type to 1 in the plan station file (*.pln) and",
                    b10 + "include data in the plan return file (*.prf)",
                    b10 + "TO NOT SIMULATE T&C Obligations you should remove source",
                    b10 + "2 (a T&C Plan) from the operating rule file (*.opr)"}))
            << log();
    }
}
