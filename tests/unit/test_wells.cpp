// Well stations: wells and their diversion links, efficiencies, return and depletion tables,
// the return-node list, limits, demand codes by mode, daily IDs, version-2 files.
#include "support.h"

#include <cstdio>

#include "control/control.h"
#include "input/input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;

// A return or depletion line: node ID (columns 37-48), percent (49-56), delay (57-64 or 57-68).
struct Entry {
    // The fields are strings so that a case can write a blank, a misplaced ID or a malformed
    // number just as it would stand in the file. Delay is not padded or cut, so its width is the
    // caller's affair: a number needs the full eight columns, as dly gives, while an ID may run
    // past column 64.
    std::string node, pct, delay;
};
// The 36 blanks put the node in columns 37-48 and the percent in 49-56. The delay follows
// directly, so a value shorter than its field ends the line early and the reader has to treat the
// missing columns as blanks.
std::string entryLine(const Entry& e) {
    return std::string(36, ' ') + pad(e.node, 12) + rjust(e.pct, 8) + e.delay + "\n";
}
// A delay table number in columns 57-64.
std::string dly(int n) { return rjust(std::to_string(n), 8); }

// One well as written in the file: its well record, data record, monthly efficiency lines and
// entries. nret / ndep override the counts written (default: the number of entries).
struct W {
    // The order of the first three members matters, because tests build wells by position, as in
    // W{"W1", "A3", "D1"}. The default NA makes a sole-source well, so a test must name a
    // diversion to get a supplemental one.
    std::string id, node, div = "NA";
    // Each table gets one default entry at A4, which lies downstream of A3. A well at A3 left at
    // its defaults therefore raises neither the message for a missing table nor the check-file
    // list of upstream entries, and adds just node 4 to the return-node list.
    std::vector<Entry> rets = {{"A4", "100.", dly(1)}};
    std::vector<Entry> deps = {{"A4", "100.", dly(1)}};
    // An efficiency of -1 announces monthly values, so a test that sets eff to -1 must also fill
    // effLines with twelve numbers; otherwise the reader takes the following entry lines for
    // efficiencies.
    std::string code = "1", eff = "80.", area = "10.", type = "1", src = "2";
    std::string sw = "1", cap = "5.", daily = "", primary = "", name = "";
    std::vector<std::string> effLines = {};
    // An empty string means the count is taken from the vector. A value here makes the count
    // disagree with the lines written: "2" with one entry sends the reader past the end of the
    // file, and "-1" tests the refusal of negative counts.
    std::string nret = "", ndep = "";
};
// Writes the parts in the order the reader consumes them: well record, data record, monthly
// efficiencies, returns, depletions. The file has no labels for these parts, so a missing or extra
// line shifts everything after it.
std::string text(const W& w) {
    std::string name = w.name.empty() ? "Well " + w.id : w.name;
    // Columns: ID 1-12, name 13-36, node 37-48, switch 49-56, capacity 57-64, daily ID 66-77 and
    // primary value 79-90, with single blanks at 65, 78 and 91. The trailing word shows that text
    // beyond column 91 does no harm.
    std::string s = pad(w.id, 12) + pad(name, 24) + pad(w.node, 12) + rjust(w.sw, 8) +
                    rjust(w.cap, 8) + " " + pad(w.daily, 12) + " " + rjust(w.primary, 12) + " " +
                    "unused\n";
    std::string nret = w.nret.empty() ? std::to_string(w.rets.size()) : w.nret;
    std::string ndep = w.ndep.empty() ? std::to_string(w.deps.size()) : w.ndep;
    // Columns: diversion ID 37-48, then seven fields of eight: code, return count, depletion
    // count, efficiency, area, type and source, ending at column 104. ReadProblemsStop cuts the
    // echoed record to that same length, so a field added here must change the 104 there too.
    s += std::string(36, ' ') + pad(w.div, 12) + rjust(w.code, 8) + rjust(nret, 8) +
         rjust(ndep, 8) + rjust(w.eff, 8) + rjust(w.area, 8) + rjust(w.type, 8) +
         rjust(w.src, 8) + "\n";
    // The lines go out exactly as given, whatever eff holds, so that a test can spread the twelve
    // values over several lines or leave some out.
    for (const auto& l : w.effLines) s += l + "\n";
    for (const auto& e : w.rets) s += entryLine(e);
    for (const auto& e : w.deps) s += entryLine(e);
    return s;
}
// Keeps the vector's order, so the first well in the list becomes well 1 in the blocks; the
// expected indexes in the tests depend on that.
std::string text(const std::vector<W>& ws) {
    std::string s;
    for (const auto& w : ws) s += text(w);
    return s;
}

// A1 and A2 join at A3; A3 -> A4 -> A5 -> A6, the outlet (the last node). B1 is the outlet of
// a reach of its own.
const std::vector<testsupport::NetNode> kNet = {{"A1", 3, 5}, {"A2", 3, 5}, {"A3", 4, 4}, {"A4", 5, 3},
                                {"A5", 7, 2}, {"B1", 0, 1}, {"A6", 0, 1}};
} // namespace

// The reader works on global blocks that keep their values between calls. SetUp therefore gives
// each test one fresh state, and a test with a table of cases must call fresh() again for each
// case before it changes any switch, or counts and links of the previous case would carry over.
class Wells : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        fresh();
    }
    // A fresh model state: the network, two diversions (D1 at A3, D2 at A1), wells on in a
    // simulation with demand type 1 and numbered delay tables, the check file open.
    void fresh() {
        // The reset has to come first, since the network, the diversions and the switches below
        // are laid on top of the cleared state. The function must stay void, because the ASSERT_EQ
        // below returns without a value.
        resetState();
        testsupport::setNetwork(kNet);
        ind.numdiv = 2;
        cid.cdivid(1) = "D1";
        // The node of each diversion matters: a well that names D1 has to stand at A3, and one
        // that names D2 at A1, or the reader reports a mismatch and stops.
        dv1.idvsta(1) = 3;
        cid.cdivid(2) = "D2";
        dv1.idvsta(2) = 1;
        // The reader adds the sole-source wells to this count, so it starts at the two diversions.
        // With one such well it becomes 3; with the wells switched off it stays 2.
        wel.numdxw = ind.numdiv;
        wel.iwell = 1;
        wel.idemtyp = 1;
        ind.ioptio = 2;
        ind.interv = 1;
        // Replace empties the check file left by an earlier case. The tests compare its whole
        // text, so rows from a previous case would make them fail.
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        screen.clear();
        // Marks where the log stands now, so that checks that a message is absent are not upset by
        // text from earlier cases. It comes last, after all the setup that might write to the log.
        logStart = log().size();
    }
    // Opens the well station file on unit 55 as the driver leaves it.
    void open(const std::string& t) {
        file("st.wes", t);
        // The reader's messages quote the path from here, not from the unit, so it must match the
        // file opened on the next line.
        charx.filena = path("st.wes");
        ASSERT_EQ(io::open(unit::shared, path("st.wes"), io::Status::Old), IoStat::Ok);
    }
    void read(const std::string& t) {
        open(t);
        getwel(20, 0, ind.maxsta);
    }
    // RunStop is an exception, so the blocks keep what was read up to the stop and a test can go
    // on to check them. The routine is the one named in the closing message: errors inside the
    // return and depletion entries stop in Getrtnw, the others in GetWel.
    void readStops(const std::string& t, const char* routine = "GetWel") {
        open(t);
        EXPECT_THROW(getwel(20, 0, ind.maxsta), RunStop);
        expectStoppedIn(routine, newLog());
    }
};

// ---- wells, diversion links and tables ---------------------------------------------------------

TEST_F(Wells, WellsWithTheirLinksAndTables) {
    // An earlier reader left A4 in the return-node list.
    ind.nstrtn = 1;
    // A4 is node 4, and irnord holds its position in the list. The new entries are appended
    // without regard to this one, so node 4 ends up at positions 1 and 4 and irnord(4) moves from
    // 1 to 4.
    sy2.istrtn(1) = 4;
    sy2.irnord(4) = 1;
    // The leading blanks of the ID are dropped when it is stored, giving "W1", but the name built
    // from it keeps them and is expected as "Well   W1".
    W w1{"  W1", "A3", "D1"};
    w1.rets = {{"A4", "60.", dly(1)}, {"A5", "40", dly(2)}};
    w1.deps = {{"A3", "100.", dly(3)}};
    // Written without a point to show that the capacity is taken as 150 and not scaled by implied
    // decimals.
    w1.cap = "150";
    w1.area = "-5.";
    // A well that is switched off is still read in full: it keeps its number, its link to D1 and
    // its table entries, and counts as supplemental.
    w1.sw = "0";
    W w2{"W2", "A2", "NA"};
    w2.code = "5";
    w2.eff = "75";
    w2.type = "3";
    w2.rets = {{"A4", "100.", dly(4)}};
    w2.deps = {{"A2", "50.", dly(5)}, {"A4", "50.", dly(6)}};
    read(text({w1, w2}));

    EXPECT_EQ(wel.numdivw, 2);
    // W1 names a diversion and is supplemental; W2 is the sole-source well. Just the latter adds
    // to numdxw: 2 diversions + 1 = 3.
    EXPECT_EQ(wel.numdivws, 1);
    EXPECT_EQ(wel.numdivwx, 1);
    EXPECT_EQ(wel.numdxw, 3);
    EXPECT_EQ(welc.cdividw(1), FStr<12>("W1"));
    EXPECT_EQ(welc.cdividw(2), FStr<12>("W2"));
    EXPECT_EQ(name1.divnamw1(1), FStr<24>("Well   W1"));
    EXPECT_EQ(wel.idvstaw(1), 3);
    EXPECT_EQ(wel.idvstaw(2), 2);
    EXPECT_EQ(wel.idivsww(1), 0);
    EXPECT_EQ(wel.idivsww(2), 1);
    EXPECT_EQ(wel.divcapw(1), 150.0f); // F8.0: no implied decimals
    EXPECT_EQ(wel.areaw(1), 0.0f);     // never negative
    EXPECT_EQ(wel.areaw(2), 10.0f);
    EXPECT_EQ(wel.idvcomw(2), 5);
    EXPECT_EQ(wel.irturnw(2), 3);
    EXPECT_EQ(wel.demsrcw(1), 2.0f);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(wel.diveffw(i, 1), 80.0f);
        EXPECT_EQ(wel.diveffw(i, 2), 75.0f);
    }
    EXPECT_EQ(wel.idivcow2(1), 1);
    EXPECT_EQ(wel.idivcow2(2), 0);
    EXPECT_EQ(dv1.idivco2(1), 1);
    EXPECT_EQ(dv1.idivco2(2), 0);

    // Counts become first-entry indexes.
    EXPECT_EQ(wel.numrtnw, 3);
    EXPECT_EQ(wel.numrtnw2, 3);
    // The entries of well nw run from nrtnw(nw) to nrtnw(nw + 1) - 1. W1 has returns 1 and 2 and
    // W2 has return 3; for depletions W1 has 1 and W2 has 2 and 3. The value 4 in the slot after
    // the last well closes W2's range, so that slot must be set as well.
    const int nrtnw[] = {1, 3, 4}, nrtnw2[] = {1, 2, 4};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(wel.nrtnw(i), nrtnw[i - 1]) << i;
        EXPECT_EQ(wel.nrtnw2(i), nrtnw2[i - 1]) << i;
    }
    // Both tables are stored flat in file order, well after well. Each entry has a different delay
    // table number, so a mix-up between returns and depletions or between wells would show.
    const int irn[] = {4, 5, 4}, dl[] = {1, 2, 4}, irn2[] = {3, 2, 4}, dl2[] = {3, 5, 6};
    const float pct[] = {60.0f, 40.0f, 100.0f}, pct2[] = {100.0f, 50.0f, 50.0f};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(wel.irnstaw(k), irn[k - 1]) << k;
        EXPECT_EQ(wel.irtndlw(k), dl[k - 1]) << k;
        EXPECT_EQ(wel.pcttotw(k), pct[k - 1]) << k;
        EXPECT_EQ(wel.irnstaw2(k), irn2[k - 1]) << k;
        EXPECT_EQ(wel.irtndlw2(k), dl2[k - 1]) << k;
        EXPECT_EQ(wel.pcttotw2(k), pct2[k - 1]) << k;
    }

    // Nodes 2, 3, 4 and 5 receive entries: appended once each in node order; A4 again.
    ASSERT_EQ(ind.nstrtn, 5);
    // Position 1 is the old entry; positions 2 to 5 are the nodes that appear in either table. A4
    // is both a return node and a depletion node here and is still added just once by this reader.
    const int list[] = {4, 2, 3, 4, 5};
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(sy2.istrtn(p), list[p - 1]) << p;
    EXPECT_EQ(sy2.irnord(2), 2);
    EXPECT_EQ(sy2.irnord(3), 3);
    EXPECT_EQ(sy2.irnord(4), 4);
    EXPECT_EQ(sy2.irnord(5), 5);
    EXPECT_EQ(sy2.irnord(1), 0);

    EXPECT_FALSE(io::isOpen(unit::shared));
    EXPECT_TRUE(has(newLog(), "\n" + std::string(kRule72) +
                                  "\n  GetWel; Well Station File (*.wes) \n"));
    // One well is counted as having demand data because W1 has code 1, while W2's code 5 is above
    // the limit of 3.
    EXPECT_TRUE(has(newLog(), "\n\n  GetWel; Number of Supplemental Wells    =     1\n"
                              "          Number of Sole Source Wells     =     1\n"
                              "          Number of Wells Total           =     2\n"
                              "          Number with demand data (*.wem) =     1\n"))
        << newLog();
    EXPECT_TRUE(chk().empty()); // no untied well and no upstream entry
}

TEST_F(Wells, CommentsAreSkippedAndABlankLineOrBlankIdEndsTheData) {
    // Two complete wells that each case joins with comment or blank lines. In the cases where the
    // data end early the second well stays in the file, so a count of 1 proves that reading really
    // stopped there.
    const std::string w1 = text(W{"W1", "A3"}), w2 = text(W{"W2", "A3"});
    struct Case {
        const char* what;
        std::string t;
        int wells;
    } cases[] = {
        {"comments before each well", "# first\n  # indented\n" + w1 + "#\n" + w2, 2},
        {"blank line ends the data", w1 + "   \n" + w2, 1},
        {"blank ID ends the data", w1 + pad("", 12) + "Not a well\n" + w2, 1},
        {"empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        read(c.t);
        EXPECT_EQ(wel.numdivw, c.wells);
        EXPECT_EQ(wel.numdivwx, c.wells);
        // Each well has one default return, so the closing index is one more than the number of
        // wells. With an empty file this gives nrtnw(1) = 1: the index is set even when there is
        // no well.
        EXPECT_EQ(wel.nrtnw(c.wells + 1), c.wells + 1);
    }
}

TEST_F(Wells, WellSwitchOffOrSkipped) {
    struct Case {
        // Both values skip the wells, but -1 still writes the heading of the station file to the
        // log and 0 writes nothing.
        int iwell;
        bool heading;
    } cases[] = {{0, false}, {-1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iwell);
        fresh();
        wel.iwell = c.iwell;
        // Counts left from earlier use must be cleared even though no well is read, so they start
        // at 5 to make a missing reset visible.
        wel.numdivw = 5;
        wel.numdivws = 5;
        read(text(W{"W1", "A3"}));
        EXPECT_EQ(wel.numdivw, 0);
        EXPECT_EQ(wel.numdivws, 0);
        EXPECT_EQ(wel.numdxw, 2);
        EXPECT_EQ(ind.nstrtn, 0);
        EXPECT_EQ(has(newLog(), "  GetWel; Well Station File (*.wes) \n"), c.heading);
        EXPECT_FALSE(has(newLog(), "Number of Wells Total"));
    }
}

// ---- the associated diversion -----------------------------------------------------------------

TEST_F(Wells, AssociatedDiversionIdMakesSupplementalOrSoleSourceWells) {
    // D1 is named by two wells, and the other four cover the spellings of "no diversion". Blanks
    // before NA are accepted without a message; blanks before N/A are not, although that well is
    // still treated as sole source, as is the one with an unknown ID.
    W a{"W1", "A3", "D1"}, b{"W2", "A3", "N/A"}, c{"W3", "A3", "  NA"}, d{"W4", "A3", "XYZ"},
        e{"W5", "A3", " N/A"}, f{"W6", "A3", "D1"};
    read(text({a, b, c, d, e, f}));
    EXPECT_EQ(wel.numdivw, 6);
    EXPECT_EQ(wel.numdivws, 2);
    EXPECT_EQ(wel.numdivwx, 4);
    EXPECT_EQ(wel.numdxw, 2 + 4);
    // The link from well to diversion holds for both W1 and W6, but a diversion has room for one
    // well number, so the link back is overwritten as the file is read.
    const int tie[] = {1, 0, 0, 0, 0, 1};
    for (int nw = 1; nw <= 6; ++nw) EXPECT_EQ(wel.idivcow2(nw), tie[nw - 1]) << nw;
    EXPECT_EQ(dv1.idivco2(1), 6); // the later of the two wells naming D1

    // Only the IDs that are neither a diversion nor NA are listed, under one heading; "N/A" is
    // NA only when written from the field's first column.
    EXPECT_TRUE(has(newLog(), "\n\n  GetWel; Warning See *.chk for details.\n"));
    // The comparison covers the whole check file, which proves that the heading is written once
    // for both wells. The diversion ID is printed as it was read, with its leading blank, which
    // shows why " N/A" was not recognised.
    const std::string expect =
        "\n"
        "  GetWel; Warning Well structure not tied to a SW structure\n"
        "          and not specified as NA or a SW structure cannot\n"
        "          be found in the diversion station file (*.dds).\n"
        "          Treating these as well only structures\n"
        "\n"
        "  Well ID      Well Name                SW ID\n"
        "  ____________ ________________________ ____________\n"
        "  " + pad("W4", 12) + " " + pad("Well W4", 24) + " " + pad("XYZ", 12) + "\n" +
        "  " + pad("W5", 12) + " " + pad("Well W5", 24) + " " + pad(" N/A", 12) + "\n";
    EXPECT_EQ(chk(), expect);
}

TEST_F(Wells, SupplementalWellAtAnotherNodeIsReportedAndTheFileReadToItsEnd) {
    W a{"W1", "A3", "D2"}; // D2 is at A1
    W b{"W2", "A2", "NA"};
    readStops(text({a, b}));
    // A count of 2 shows that W2 was read after the problem with W1. The link from D2 to well 1 is
    // stored despite the mismatch.
    EXPECT_EQ(wel.numdivw, 2);
    EXPECT_EQ(dv1.idivco2(2), 1);
    EXPECT_TRUE(has(newLog(),
                    "\n\n  GetWel; Problem. When a well is tied to a diversion, \n"
                    "          they must be located at the same river ID\n"
                    "          Well Station " + pad("W1", 12) + " is located at river ID: " +
                        pad("A3", 12) + "\n          Div Station  " + pad("D2", 12) +
                        " is located at river ID: " + pad("A1", 12) +
                        "\n"
                    "          recommend you revise the location data or\n"
                    "          the variable that indicates they are tied (idvcow2)\n"))
        << newLog();
    // The summary and the return-node list come before the stop.
    EXPECT_TRUE(has(newLog(), "          Number of Wells Total           =     2\n"));
    // Both wells use the default entries, so four table entries lead to the single node A4.
    EXPECT_EQ(ind.nstrtn, 1);
    EXPECT_FALSE(io::isOpen(unit::shared));
}

// ---- river node of the well ---------------------------------------------------------------------

TEST_F(Wells, WellOnAnUnknownNodeStops) {
    // The well's node is compared as written, so " A3" is not found although A3 exists. The node
    // of a return or depletion entry, in contrast, is left-adjusted before the search.
    struct Case {
        const char* what;
        std::string node;
    } cases[] = {{"unknown", "ZZ"}, {"blank", ""}, {"leading blank", " A3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        readStops(text(W{"W1", "A3"}) + text(W{"W2", c.node}));
        // The node is repeated within its full twelve columns, so a leading blank remains visible
        // to the user. The same text has to reach both the log and the screen.
        const std::string msg = "  GetWel; Problem for well id = " + pad("W2", 12) + "\n" +
                                "          in the well station file (*.wes) \n"
                                "          the river location (cgoto) = " +
                                pad(c.node, 12) +
                                "\n"
                                "          cannot be found in the network file (*.rin)\n"
                                "          (If the id looks ok, Check to be sure it\n"
                                "          does not contain a tab character\n";
        EXPECT_TRUE(has(newLog(), msg)) << newLog();
        EXPECT_TRUE(has(screen, msg)) << screen;
    }
}

TEST_F(Wells, WellAtTheLastNodeIsFound) {
    W w{"W1", "A6"};
    read(text(w));
    // Node 7 is the outlet. A well may stand there, while a return or depletion entry that names
    // it is refused, so the two searches cover different ranges.
    EXPECT_EQ(wel.idvstaw(1), 7);
}

// ---- efficiencies -------------------------------------------------------------------------------

TEST_F(Wells, AverageOrMonthlyEfficiencies) {
    // The switch to monthly values is -1, not just any negative number: -0.0005 is stored as it is
    // for all twelve months. The monthly numbers are in free format, separated by blanks or
    // commas, and reading continues on the next line until twelve are found, here 6 + 6.
    struct Case {
        const char* what;
        std::string eff;
        std::vector<std::string> lines;
        std::vector<float> expect;
    } cases[] = {
        {"-1 reads 12 values over lines", "-1.", {"50 51 52 53 54 55", "56,57,58,59,60,61"},
         {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61}},
        {"-0.0005 is an average", "-0.0005", {}, std::vector<float>(12, -0.0005f)},
        {"75 without a point is 75", "75", {}, std::vector<float>(12, 75.0f)},
        {"blank is 0", "", {}, std::vector<float>(12, 0.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        W w{"W1", "A3"};
        w.eff = c.eff;
        w.effLines = c.lines;
        read(text(w));
        ASSERT_EQ(wel.numdivw, 1);
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(wel.diveffw(i, 1), c.expect[i - 1]) << i;
        // Checks the position in the file. Had the reader taken one efficiency line too few or too
        // many, this entry would not be node 4.
        EXPECT_EQ(wel.irnstaw(1), 4); // the entries follow the efficiencies
    }
}

TEST_F(Wells, TransmountainEfficiencyMayNotExceed100) {
    // The limit has a small tolerance: 100.0005 passes and 100.01 does not. It applies to type 4
    // and not to type 1. Values below 100 pass, as the case with 50 shows, even though the message
    // speaks of an efficiency that is not 100%.
    struct Case {
        std::string eff;
        int type;
        bool stops;
    } cases[] = {{"100.0005", 4, false}, {"100.01", 4, true}, {"50.", 4, false},
                 {"100.01", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eff + " type " + std::to_string(c.type));
        fresh();
        W w{"W1", "A3"};
        w.eff = "-1";
        // The tested value is placed in the twelfth month, behind eleven values of 50. A check of
        // the first month, or of the mean, (550 + 100.01) / 12 = 54.2, would not catch it.
        w.effLines = {"50 50 50 50 50 50 50 50 50 50 50 " + c.eff};
        w.type = std::to_string(c.type);
        if (c.stops) {
            readStops(text(w));
            EXPECT_TRUE(has(newLog(),
                            "\n\n  GetWel; Problem for Div or Well station = " + pad("W1", 12) +
                                " type = 4"
                                " which indicates transmountain, but\n"
                            "          efficiency is not 100%.          To do; Change type or"
                            " efficiency data to 100%\n"))
                << newLog();
        } else {
            read(text(w));
            EXPECT_EQ(wel.numdivw, 1);
        }
    }
}

// ---- demand data code by mode -------------------------------------------------------------------

TEST_F(Wells, DemandCodeByMode) {
    const std::string w1 = pad("W1", 12);
    const std::string notSupported2 = "\n\n  GetWel; Problem well id " + w1 +
                                      " has idvcomw =        2 which is not supported.\n";
    const std::string inconsistent =
        "\n\n  GetWel; Problem in *.wes well id " + w1 + " has idvcomw =    6\n" +
        "          But in *.ctl the variable icondem (idemtyp) =    2 which is inconsitant.\n";
    const std::string annual = "\n\n  GetWel; Warning, Annual diversions not used in base flow "
                               "calcs\n\n";
    const std::string reset1 = "\n\n  GetWel; Warning, in baseflow therefore ID " + w1 +
                               "has had\n"
                               "          its demand type (idvcomw) reset to 1.  Recall\n"
                               "          the baseflow mode reads *.weh in lie of *.wem\n";
    const std::string resetType =
        "\n\n  GetWel; Warning, for baseflow calculations reset control\n"
        "          variable icondem (idemtyp) = 1 to insure no \n"
        "          adjustments to historic diversion and well\n"
        "          pumping data\n";
    // Modes 2 and 8 simulate: codes 2 and 4 stop the run, and code 6 stops it with demand type 2
    // but not with type 3. Modes 1 and 9 compute baseflow and convert instead of stopping: 2 and 4
    // become 5, 3 and 6 become 1, and the demand type becomes 1. Modes 3 and 4 leave both values
    // alone.
    struct Case {
        const char* what;
        int ioptio, idemtyp, code;
        bool stops;
        int codeAfter, idemtypAfter;
        std::vector<std::string> logged;
    } cases[] = {
        {"simulation, code 2", 2, 1, 2, true, 2, 1, {notSupported2}},
        {"simulation, code 4", 8, 1, 4, true, 4, 1, {"has idvcomw =        4 which is"}},
        {"simulation, code 6, type 3", 2, 3, 6, false, 6, 3, {}},
        {"simulation, code 6, type 2", 2, 2, 6, true, 6, 2, {inconsistent}},
        {"simulation, code 3", 8, 1, 3, false, 3, 1, {}},
        {"baseflow, code 2, type 3", 1, 3, 2, false, 5, 1, {annual, resetType}},
        {"baseflow, code 4", 9, 1, 4, false, 5, 1, {annual}},
        {"baseflow, code 3", 9, 1, 3, false, 1, 1, {reset1}},
        {"baseflow, code 6, type 4", 1, 4, 6, false, 1, 1, {reset1, resetType}},
        {"report mode, code 2", 4, 1, 2, false, 2, 1, {}},
        {"check mode, code 6, type 1", 3, 1, 6, false, 6, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        ind.ioptio = c.ioptio;
        wel.idemtyp = c.idemtyp;
        W w{"W1", "A3"};
        w.code = std::to_string(c.code);
        if (c.stops) {
            readStops(text(w));
        } else {
            read(text(w));
        }
        // Checked after a stop as well: a refused code stays as it was read. In the baseflow cases
        // the demand type ends at 1, and the message about it is expected just where it was
        // something else before.
        EXPECT_EQ(wel.idvcomw(1), c.codeAfter);
        EXPECT_EQ(wel.idemtyp, c.idemtypAfter);
        for (const auto& l : c.logged) EXPECT_TRUE(has(newLog(), l)) << newLog();
        if (c.logged.empty()) {
            EXPECT_FALSE(has(newLog(), "idvcomw")) << newLog();
        }
        // The case's description decides this check: any case without the word "baseflow" in its
        // text must log no warning. Keep the word when renaming or adding cases.
        if (!has(c.what, "baseflow")) {
            EXPECT_FALSE(has(newLog(), "Warning")) << newLog();
        }
    }
}

TEST_F(Wells, WellsWithDemandDataAreCountedByTheirCodeAsRead) {
    // Codes 1 and 3 count (3 or less); 5 does not. With demand type 0 nothing counts.
    struct Case {
        int idemtyp;
        int count;
    } cases[] = {{1, 2}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idemtyp);
        fresh();
        wel.idemtyp = c.idemtyp;
        W a{"W1", "A3"}, b{"W2", "A3"}, d{"W3", "A3"};
        a.code = "1";
        b.code = "3";
        d.code = "5";
        read(text({a, b, d}));
        EXPECT_TRUE(has(newLog(), "          Number with demand data (*.wem) = " + i5(c.count) +
                                      "\n"));
    }
}

// ---- daily IDs and primary values --------------------------------------------------------------

// The mapping itself is tested in test_daily_ids.cpp; here the reader's part: the daily ID
// left-adjusted, the well's own ID passed, the type and the daily ID stored.
TEST_F(Wells, DailyIdGivesThePatternType) {
    // W1 leaves its daily ID blank and is expected to get type 0. The 3 for W2 is written with
    // leading blanks, so it is recognised only if the reader shifts it to the left first.
    W w1{"W1", "A3"}, w2{"W2", "A3"};
    w2.daily = "  3";
    read(text({w1, w2}));
    ASSERT_EQ(wel.numdivw, 2);
    EXPECT_EQ(daycom.idaydw(1), 0);
    EXPECT_EQ(daycom.idaydw(2), 3);
    EXPECT_EQ(daycomc.cdividyw(2), FStr<12>("W2"));
}

TEST_F(Wells, PrimaryValueIsReadAsAnEightByteRealWithFiveImpliedDecimals) {
    // Without a point the last five digits are decimals: 100000 is 1.00000 and 99999 is 0.99999.
    // With a point the number stands as written. For 1e20 the scaling gives 1e20 / 1e5 = 1e15.
    struct Case {
        const char* field;
        double value;
        // The integer flag is 1 from a value of 1 upwards and 0 below, so 0.99999 gives 0. The
        // case 2147483648. is one more than the largest 4-byte integer, where a plain conversion
        // would overflow.
        int iprimary;
    } cases[] = {
        {"100000", 1.0, 1},          {"0.99999", 0.99999, 0},
        {"99999", 0.99999, 0},       {"12345.678901", 12345.678901, 1},
        {"", 0.0, 0},                {"-2.5", -2.5, 0},
        // Beyond the 4-byte integer range: only the sign of the value counts. Without a point
        // the five implied decimals apply, also with an exponent.
        {"1e20", 1e15, 1},           {"1.e20", 1e20, 1},
        {"-1.e20", -1e20, 0},        {"2147483648.", 2147483648.0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        fresh();
        W w{"W1", "A3"};
        w.primary = c.field;
        read(text(w));
        EXPECT_EQ(welr.primary(1), c.value); // exact: never through a 4-byte real
        EXPECT_EQ(wel.iprimary, c.iprimary);
    }
}

// ---- return and depletion tables ----------------------------------------------------------------

TEST_F(Wells, WellsWithoutATableAreListedAndTheRunStopsAfterTheFile) {
    // W1 lacks returns and W3 lacks depletions; W2 between them is complete. Lacking either table
    // is enough to be listed, and the stop waits for the end of the file so that the user sees all
    // such wells in one run.
    W a{"W1", "A3"}, b{"W2", "A3"}, d{"W3", "A3"};
    a.rets = {};
    d.deps = {};
    readStops(text({a, b, d}));
    EXPECT_EQ(wel.numdivw, 3);
    EXPECT_TRUE(has(newLog(), "\n\n  GetWel; Warning, Wells without a return & depletion location\n"
                              "    # Well ID     \n"
                              " ____ ____________\n"
                              "    1 " + pad("W1", 12) + "\n"))
        << newLog();
    // The number in front is a running count of the listed wells, not the well's number: W3 is the
    // third well but the second in the list.
    EXPECT_TRUE(has(newLog(), "\n    2 " + pad("W3", 12) + "\n"));
    EXPECT_TRUE(has(newLog(), "          Number of Wells Total           =     3\n"));
    // Entries of the wells that have them are still read and indexed.
    EXPECT_EQ(wel.nrtnw(2), 1);
    // W1 has no returns, so W2 starts at entry 1, and two returns in all put the closing index at
    // 3. The depletions also number two, from W1 and W2, and close at 3.
    EXPECT_EQ(wel.nrtnw(4), 3);
    EXPECT_EQ(wel.nrtnw2(4), 3);
    EXPECT_EQ(ind.nstrtn, 1);
    EXPECT_EQ(sy2.istrtn(1), 4);
}

TEST_F(Wells, NegativeEntryCountsStopNamingTheWell) {
    struct Case {
        const char* nret;
        const char* ndep;
        std::string msg;
    } cases[] = {
        {"-1", "1", "  GetWel; Problem well id " + pad("W2", 12) +
                        " has a negative number of return entries =       -1\n"},
        {"1", "-2", "  GetWel; Problem well id " + pad("W2", 12) +
                        " has a negative number of depletion entries =       -2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        fresh();
        // One entry line of each kind is still written, so the stop comes from the negative count
        // itself and not from a shortage of lines. It has to come before the count is added, or
        // the running totals and first-entry indexes would go backwards.
        W b{"W2", "A3"};
        b.nret = c.nret;
        b.ndep = c.ndep;
        readStops(text(W{"W1", "A3"}) + text(b));
        EXPECT_TRUE(has(newLog(), "\n\n" + c.msg)) << newLog();
        EXPECT_EQ(wel.numrtnw, 1); // nothing of W2 was counted
    }
}

TEST_F(Wells, ReturnToANodeOutsideTheNetworkStops) {
    const std::string notFound = "           was not found in the river network file (*.rin)\n";
    // Three ways to name an unusable node. ZZ does not exist. A6 exists but is the last node,
    // which the search leaves out, so it gets the same "not found" message. B1 is found, since it
    // is not last, but has no node downstream and gets a message of its own.
    struct Case {
        const char* what;
        bool depletion;
        std::string node;
        std::string msg;
    } cases[] = {
        {"unknown node", false, "ZZ",
         "  Getrtnw: Return flow to " + pad("ZZ", 12) + " from Well " + pad("W1", 12) + " " +
             pad("Well W1", 24) +
             "\n" + notFound},
        {"the last node", true, "A6",
         "  Getrtnw: Return flow to " + pad("A6", 12) + " from Well " + pad("W1", 12) + " " +
             pad("Well W1", 24) +
             "\n" + notFound},
        {"most downstream node of a reach", false, "  B1",
         "  Getrtnw: Return flow to " + pad("B1", 12) + " from Well\n          " +
             pad("W1", 12) + " " +
             pad("Well W1", 24) +
             "\n"
             "           cannot be the most downstream node in a \n"
             "           reach. Add another node to the river network (*.rin) file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        W w{"W1", "A3"};
        (c.depletion ? w.deps : w.rets) = {{"A4", "50.", dly(1)}, {c.node, "50.", dly(1)}};
        // The first of the two entries, at A4, is good, so the message must come from the second
        // one. The stop is inside the entry reader, hence the other routine name.
        readStops(text(w), "Getrtnw");
        EXPECT_TRUE(has(newLog(), c.msg)) << newLog();
        EXPECT_TRUE(has(screen, c.msg)) << screen;
    }
}

TEST_F(Wells, UpstreamEntriesAreListedInTheCheckFile) {
    W a{"W1", "A3"};
    a.rets = {{"A1", "50.", dly(1)}, {"A4", "50.", dly(1)}};   // A1 is upstream
    a.deps = {{"A3", "50.", dly(1)}, {"  A2", "50.", dly(1)}}; // own node; A2 upstream
    W b{"W2", "A4"};
    b.rets = {{"A5", "100.", dly(1)}};
    b.deps = {{"A3", "100.", dly(1)}};
    W d{"W3", "A6"}; // at the last node: A5 and A1 are upstream of it
    d.rets = {{"A5", "100.", dly(1)}};
    d.deps = {{"A1", "100.", dly(1)}};
    read(text({a, b, d}));
    EXPECT_TRUE(has(newLog(), "\n\n  GetRtnW; Warning See *.chk for details regarding: "
                              "Well Return Location            \n"))
        << newLog();
    // The log refers to the check file once per run and names the kind of entry found first. Here
    // that is the return of W1, so the depletions that follow add no second notice.
    EXPECT_FALSE(has(newLog(), "Well Depletion Location"));
    auto row = [](int n, const std::string& id, const std::string& kind, const std::string& at,
                  const std::string& to) {
        return i5(n) + " " + pad(id, 12) + " " + pad("Well " + id, 24) + " " + pad(kind, 12) +
               " " + pad(at, 12) + " " + pad(to, 12) + "\n";
    };
    // The rows are in reading order, a well's returns before its depletions, and one counter runs
    // through all wells and both kinds. The depletion at W1's own node is not listed: equal is not
    // upstream.
    const std::string expect =
        "\n" + std::string(kRule72) +
        "\n"
        "  Getrtnw; Warning the following wells have a depletion or \n"
        "           return that is upstream of its location on the river\n"
        "\n"
        "    # Well ID      Well Name               "
        " Type         River ID     Return ID\n"
        " ____ ____________ ________________________"
        " ____________ ____________ ____________\n" +
        row(1, "W1", "Return Flow ", "A3", "A1") + row(2, "W1", "Depletion   ", "A3", "A2") +
        row(3, "W2", "Depletion   ", "A4", "A3") + row(4, "W3", "Return Flow ", "A6", "A5") +
        row(5, "W3", "Depletion   ", "A6", "A1");
    EXPECT_EQ(chk(), expect);
    EXPECT_EQ(wel.irnstaw2(2), 2); // left-adjusted node ID
}

TEST_F(Wells, DepletionHeadingNamesTheDepletionWhenItComesFirst) {
    W a{"W1", "A3"};
    a.deps = {{"A1", "100.", dly(1)}};
    read(text(a));
    EXPECT_TRUE(has(newLog(), "  GetRtnW; Warning See *.chk for details regarding: "
                              "Well Depletion Location         \n"));
}

TEST_F(Wells, DelayReferenceIsANumberOrATwelveCharacterId) {
    // The value of interv decides how the field is read. With 1 the first eight columns are an
    // integer and the rest is ignored, so "      12XYZW" gives 12. With -999 twelve columns are
    // taken as text, longer text is cut, and leading blanks are kept.
    struct Case {
        const char* what;
        int interv;
        std::string field; // columns 57 onwards
        int number;        // irtndlw after the read (77 beforehand)
        const char* id;    // cirtndlw after the read
    } cases[] = {
        {"number", 1, "      12XYZW", 12, ""},
        {"number, blank", 1, "", 0, ""},
        {"ID", -999, "DLY_A", 77, "DLY_A"},
        {"ID of 12 characters", -999, "ABCDEFGHIJKLMNOP", 77, "ABCDEFGHIJKL"},
        {"ID written as a number", -999, "      12", 77, "      12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        ind.interv = c.interv;
        // The value 77 tells an untouched number from one read as 0: it must survive when an ID is
        // read, and a blank numeric field must replace it with 0.
        wel.irtndlw(1) = 77;
        wel.irtndlw2(1) = 77;
        W w{"W1", "A3"};
        w.rets = {{"A4", "50", c.field}};
        w.deps = {{"A5", "25", c.field}};
        read(text(w));
        EXPECT_EQ(wel.pcttotw(1), 50.0f);
        EXPECT_EQ(wel.pcttotw2(1), 25.0f);
        EXPECT_EQ(wel.irtndlw(1), c.number);
        EXPECT_EQ(wel.irtndlw2(1), c.number);
        EXPECT_EQ(cid.cirtndlw(1), FStr<12>(c.id));
        EXPECT_EQ(cid.cirtndl2(1), FStr<12>(c.id));
    }
}


// ---- limits -------------------------------------------------------------------------------------

TEST_F(Wells, AtMost402WellsAreAccepted) {
    std::vector<W> ws;
    for (int k = 1; k <= 402; ++k) ws.push_back(W{"W" + std::to_string(k), "A3"});
    // The text of 402 wells is built once, and each case adds its own tail. The limit may be
    // applied only when another real well follows: a blank line or a blank ID ends the data first,
    // even with the table full.
    const std::string full = text(ws);
    struct Case {
        const char* what;
        std::string tail;
        bool stops;
    } cases[] = {
        {"402 wells", "", false},
        {"402 wells and a blank-ID record", pad("", 12) + "Not a well\n", false},
        {"402 wells and a blank line", "\n" + text(W{"W403", "A3"}), false},
        {"a 403rd well", text(W{"W403", "A3"}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.stops) {
            readStops(full + c.tail);
            EXPECT_TRUE(has(newLog(), "\n\n GetWel; Problem. Too MANY Well Stations,     MAXIMUM"
                                      " =   402\n"))
                << newLog();
        } else {
            read(full + c.tail);
            EXPECT_EQ(wel.numdivw, 402);
            EXPECT_EQ(welc.cdividw(402), FStr<12>("W402"));
            // The closing index of the last well needs slot 403, one more than the largest number
            // of wells, so the index arrays must be at least that long.
            EXPECT_EQ(wel.nrtnw(403), 403);
            EXPECT_EQ(wel.nrtnw2(403), 403);
            EXPECT_EQ(wel.numrtnw, 402);
        }
    }
}

TEST_F(Wells, AtMost8500EntriesInEachTable) {
    // The percents play no part here: 8499 entries of 1 % are accepted without complaint about
    // their sum.
    auto many = [](int n) { return std::vector<Entry>((size_t)n, Entry{"A4", "1.", dly(1)}); };
    // The limit applies to the total over all wells, 8499 + 1 = 8500, and returns and depletions
    // are counted apart, so both tables can be full together. One entry more in either stops the
    // run, and the message speaks of return flow stations in both cases.
    struct Case {
        const char* what;
        int ret1, ret2, dep1, dep2;
        bool stops;
    } cases[] = {
        {"8500 returns and 8500 depletions", 8499, 1, 8499, 1, false},
        {"8501 returns", 8500, 1, 1, 1, true},
        {"8501 depletions", 1, 1, 8500, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        W a{"W1", "A3"}, b{"W2", "A3"};
        a.rets = many(c.ret1);
        b.rets = many(c.ret2);
        a.deps = many(c.dep1);
        b.deps = many(c.dep2);
        if (c.stops) {
            readStops(text({a, b}));
            const std::string msg =
                "\n GetWel; Problem. Too MANY RETURN FLOW STATIONS, MAX =  8500\n";
            EXPECT_TRUE(has(newLog(), "\n" + msg)) << newLog();
            EXPECT_TRUE(has(screen, msg)) << screen;
        } else {
            read(text({a, b}));
            EXPECT_EQ(wel.numrtnw, 8500);
            EXPECT_EQ(wel.numrtnw2, 8500);
            EXPECT_EQ(wel.irnstaw(8500), 4);
            EXPECT_EQ(wel.irnstaw2(8500), 4);
            // The closing index is again one past the last entry: 8500 + 1.
            EXPECT_EQ(wel.nrtnw(3), 8501);
        }
    }
}

TEST_F(Wells, AtMost5005ReturnNodes) {
    struct Case {
        const char* what;
        std::vector<Entry> deps;
        bool stops;
    } cases[] = {
        {"two new nodes fill the list", {{"A5", "100.", dly(1)}}, false},
        {"a third node", {{"A5", "50.", dly(1)}, {"A2", "50.", dly(1)}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Pretends that an earlier reader filled 5003 places. The default return at A4 takes 5004
        // and the depletion at A5 takes 5005, which still fits. With A2 as a third node the list
        // would need 5006.
        ind.nstrtn = 5003;
        W w{"W1", "A3"};
        w.deps = c.deps;
        if (c.stops) {
            readStops(text(w));
            EXPECT_TRUE(has(newLog(), "\n\n GetWel; Problem. Too many return stations, max ="
                                      "  5005\n"))
                << newLog();
        } else {
            read(text(w));
            EXPECT_EQ(ind.nstrtn, 5005);
            EXPECT_EQ(sy2.istrtn(5004), 4);
            EXPECT_EQ(sy2.istrtn(5005), 5);
            EXPECT_EQ(sy2.irnord(5), 5005);
        }
    }
}

// ---- read problems ------------------------------------------------------------------------------

TEST_F(Wells, ReadProblemsStop) {
    W ok{"W1", "A3"};
    W badSwitch{"W2", "A3"};
    // Each damaged well below is W2 behind a good W1, so the tests also show that the reader is in
    // step when it reaches the damaged record.
    badSwitch.sw = "1.5"; // an integer field with a point
    W badCode{"W2", "A3"};
    badCode.code = "x1";
    W badEff{"W2", "A3"};
    badEff.eff = "-1";
    badEff.effLines = {"50 abc"};
    W shortEff{"W2", "A3"};
    shortEff.eff = "-1";
    shortEff.effLines = {"50 50 50"};
    // With no entry lines behind them, the three efficiencies are followed by the end of the file.
    // Entry lines would be read as further values and give a different error.
    shortEff.rets = {};
    shortEff.deps = {};
    W badPct{"W2", "A3"};
    badPct.rets = {{"A4", "abc", dly(1)}};
    W badDelay{"W2", "A3"};
    badDelay.deps = {{"A4", "50.", "     1.5"}};
    W shortRets{"W2", "A3"};
    // Two returns are announced and one is written. The depletions are removed too, because a
    // depletion line would be taken for the missing return and the end of the file would not be
    // met at that point.
    shortRets.nret = "2";
    shortRets.deps = {};
    shortRets.ndep = "0";

    const std::string name = "   File name: " + path("st.wes") + "\n";
    const std::string eof = " GetWel; Problem. End of file #   55 encountered\n" + name;
    const std::string eofRtn = " Getrtnw.f; End of file #   55 encountered\n" + name;
    // Errors after the well record repeat the offending line. In a free-format read over several
    // lines that is the line being read. An unreadable well record itself gets a shorter message,
    // followed by the summary of the wells read so far.
    auto problem = [&](const char* who, const std::string& line) {
        return std::string(" ") + who + "; Problem reading file #   55\n" + name +
               "   Problem record (next line):\n" + line + "\n";
    };
    // Takes the second line of the well's text: it starts after the first line break and has the
    // 104 columns of the data record, without its own line break.
    const std::string dataLine = text(badCode).substr(text(badCode).find('\n') + 1, 104);
    struct Case {
        const char* what;
        std::string t;
        std::string msg;
        const char* routine;
    } cases[] = {
        {"well record", text(ok) + text(badSwitch),
         "  GetWel; Problem reading file: " + path("st.wes") +
             "\n\n  GetWel; Number of Supplemental Wells    =     0\n"
             "          Number of Sole Source Wells     =     1\n"
             "          Number of Wells Total           =     1\n"
             "          Number with demand data (*.wem) =     1\n",
         "GetWel"},
        {"data record", text(ok) + text(badCode), problem("GetWel", dataLine), "GetWel"},
        {"end of file in the data record",
         text(ok) + text(W{"W2", "A3"}).substr(0, text(W{"W2", "A3"}).find('\n') + 1), eof,
         "GetWel"},
        {"monthly efficiencies", text(ok) + text(badEff), problem("GetWel", "50 abc"), "GetWel"},
        {"end of file in the monthly efficiencies", text(ok) + text(shortEff), eof, "GetWel"},
        {"return percent", text(ok) + text(badPct),
         problem("Getrtnw.f", std::string(36, ' ') + pad("A4", 12) + "     abc" + dly(1)),
         "Getrtnw"},
        {"delay number with a point", text(ok) + text(badDelay),
         problem("Getrtnw.f", std::string(36, ' ') + pad("A4", 12) + "     50." + "     1.5"),
         "Getrtnw"},
        {"end of file in the returns", text(ok) + text(shortRets), eofRtn, "Getrtnw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        readStops(c.t, c.routine);
        EXPECT_TRUE(has(newLog(), c.msg)) << newLog();
    }
}

// getrtnw names the unit it is given in its messages; the entries, and the record it echoes,
// come from the well station file on unit 55.
TEST_F(Wells, ReturnReaderNamesTheUnitItIsGiven) {
    // Calls the entry reader directly, without getwel, to give it a unit number, 7, that differs
    // from the unit the file is open on, 55. Through getwel both are 55 and the difference would
    // not show.
    struct Case {
        const char* what;
        std::string t;
        std::string msg;
    } cases[] = {
        {"a record that cannot be read", entryLine({"A4", "abc", dly(1)}),
         " Getrtnw.f; Problem reading file #    7\n   File name: " + path("st.wes") +
             "\n   Problem record (next line):\n" + std::string(36, ' ') + pad("A4", 12) +
             "     abc" + dly(1) + "\n"},
        {"the end of the file", "",
         " Getrtnw.f; End of file #    7 encountered\n   File name: " + path("st.wes") + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        open(c.t);
        welc.cdividw(1) = "W1";
        cid.cgoto = "A3";
        int iprintx = 0;
        // The braces hand over the percent, delay number, node and delay ID arrays of the return
        // table together.
        EXPECT_THROW(getrtnw(ind.nlog, ind.nchk, iprintx, 1, 1, 1, 7, 0, ind.interv,
                             {wel.pcttotw, wel.irtndlw, wel.irnstaw, cid.cirtndlw}, welc.cdividw,
                             name1.divnamw1, charx.filena),
                     RunStop);
        EXPECT_TRUE(has(newLog(), c.msg + "  Stopped in Getrtnw\n")) << newLog();
    }
}

// ---- version 2 ----------------------------------------------------------------------------------

class Wells2 : public Wells {
  protected:
    void SetUp() override {
        Wells::SetUp();
        // The file names below are relative, and this directory is put in front of them, so it
        // needs its closing slash. The log shows the name as given in the headings and the joined
        // path in the opening errors.
        charx.fpath1 = (dir.string() + "/");
        // Two, none and one comment line at the top of the three files: the reader must skip
        // however many there are and stop in front of the first data line.
        file("w.wef", "# efficiencies\n# more\nEFF LINE\n");
        file("w.wrf", "RET LINE\n");
        file("w.wde", "#\nDEP LINE\n");
        charx.filename(slot::Well_Efficiency) = "w.wef";
        // A name of -1 means that no such file is supplied: nothing is opened and no heading is
        // logged for it, although the file exists in the directory.
        charx.filename(slot::Well_Return) = "-1";
        charx.filename(slot::Well_Depletion) = "w.wde";
        open("#FileFormatVersion 2\nSTATION LINE\n");
        io::readLine(unit::shared, line); // the driver has read the version line
        // The counts start at 3 so that a test can see which of them the routine clears and at
        // what point.
        wel.numdivw = 3;
        wel.numdivws = 3;
        wel.numdivwx = 3;
    }
    std::string line;
};

TEST_F(Wells2, OpensItsFilesAndReadsNoWells) {
    getwel2(20, 0, ind.maxsta);
    EXPECT_EQ(wel.numdivw, 0);
    EXPECT_EQ(wel.numdivws, 0);
    EXPECT_EQ(wel.numdivwx, 0);
    // The exact text proves that the return file is passed over silently, since its heading would
    // stand between the other two.
    EXPECT_EQ(newLog(), "\n  Subroutine GetWel2\n"
                        "\n  GetWel2; Well Station Efficiency (*.wef)      \n    w.wef\n"
                        "\n  GetWel2; Well Station Depletion (*.wde)       \n    w.wde\n"
                        "  GetWel2; FYI no well data provided\n");
    // The files stay open after their '#' lines; the station file is neither read nor closed.
    ASSERT_TRUE(io::isOpen(unit::wellEfficiency2));
    // Reading one more line from each unit shows both that it is open and where it stands.
    ASSERT_EQ(io::readLine(unit::wellEfficiency2, line), IoStat::Ok);
    EXPECT_EQ(line, "EFF LINE");
    EXPECT_FALSE(io::isOpen(unit::wellReturn2));
    ASSERT_EQ(io::readLine(unit::wellDepletion2, line), IoStat::Ok);
    EXPECT_EQ(line, "DEP LINE");
    ASSERT_EQ(io::readLine(unit::shared, line), IoStat::Ok);
    EXPECT_EQ(line, "STATION LINE");
}

TEST_F(Wells2, WellsOffOpensNothing) {
    wel.iwell = 0;
    getwel2(20, 0, ind.maxsta);
    EXPECT_EQ(newLog(), "\n  Subroutine GetWel2\n");
    EXPECT_FALSE(io::isOpen(unit::wellEfficiency2));
    EXPECT_EQ(wel.numdivws, 0);
    EXPECT_EQ(wel.numdivw, 3); // returned before the data are declared absent
}

TEST_F(Wells2, AMissingFileStops) {
    // The efficiency file comes earlier and is present, so the stop belongs to the return file.
    charx.filename(slot::Well_Return) = "nothere.wrf";
    EXPECT_THROW(getwel2(20, 0, ind.maxsta), RunStop);
    EXPECT_TRUE(has(newLog(), "\n  GetWel2; Well Station Return Flow (*.wrf)     \n"
                              "    nothere.wrf\n"
                              "  GetWel2; Problem opening file: " +
                                  path("nothere.wrf") + "\n  GetWel2; File " +
                                  path("nothere.wrf") + " does not exist\n  Stopped in GetWel2\n"))
        << newLog();
    EXPECT_TRUE(has(screen, "  Stopped in GetWel2, see the log file (*.log)\n"));
}

// ---- IDs given twice ----------------------------------------------------------------------------

TEST_F(Wells, IdsGivenTwiceCountByTheirLastAppearance) {
    // X names nodes 2 and 4, A5 node 5 and the outlet, node 6; the diversion ID D1 names
    // structures 1 (at node 3) and 3 (at node 4).
    testsupport::setNetwork(
        {{"A1", 2, 6}, {"X", 3, 5}, {"A3", 4, 4}, {"X", 5, 3}, {"A5", 6, 2}, {"A5", 0, 1}});
    // Adds a second D1 at node 4, while the first stays at node 3. The well's own ID X resolves to
    // node 4, so the location check would fail if the first D1 were taken.
    ind.numdiv = 3;
    cid.cdivid(3) = "D1";
    dv1.idvsta(3) = 4;
    W w{"W1", "X", "D1"};
    w.rets = {{"X", "50.", dly(1)}, {"A5", "50.", dly(1)}};
    w.deps = {{"X", "100.", dly(1)}};
    // The well at node 4 is tied to structure 3 at the same node, so nothing stops.
    read(text(w));
    EXPECT_EQ(wel.idvstaw(1), 4);
    EXPECT_EQ(wel.idivcow2(1), 3);
    EXPECT_EQ(dv1.idivco2(3), 1);
    // The earlier structure with the same ID gets no link at all, so a well never serves two
    // diversions through a repeated ID.
    EXPECT_EQ(dv1.idivco2(1), 0);
    // Entries: the last X; the last A5 but the outlet, which receives nothing.
    EXPECT_EQ(wel.irnstaw(1), 4);
    EXPECT_EQ(wel.irnstaw(2), 5);
    EXPECT_EQ(wel.irnstaw2(1), 4);
    // X is used by a return and the depletion and counts once, A5 once, which gives nodes 4 and 5.
    EXPECT_EQ(ind.nstrtn, 2);
    EXPECT_EQ(sy2.istrtn(1), 4);
    EXPECT_EQ(sy2.istrtn(2), 5);
}
