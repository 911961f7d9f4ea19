// Stream gauges and instream flow stations placed on the river network, reach slots, demand types
// and daily pattern types; gauge structures.
#include "support.h"

#include <cstdio>

#include "control/control.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
// N1 and N2 join at N3; N3 -> N4 -> N5, the outlet.
const std::vector<testsupport::NetNode> kBranched = {
    {"N1", 3, 4}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}};
// C1 -> C2 -> C3 -> C4 -> C5.
const std::vector<testsupport::NetNode> kChain = {
    {"C1", 2, 5}, {"C2", 3, 4}, {"C3", 4, 3}, {"C4", 5, 2}, {"C5", 0, 1}};

// A stream gauge line: ID, name, node ID, one unread column, daily ID.
std::string risLine(const std::string& id, const std::string& node, const std::string& daily = "",
                    const std::string& name = "Gauge") {
    // The fields are fixed columns: ID in 1-12, name in 13-36, node ID in 37-48, one blank in 49,
    // and the daily ID from 50. The daily ID is not padded, so a gauge without one gives a line
    // that ends at column 49.
    return pad(id, 12) + pad(name, 24) + pad(node, 12) + " " + daily + "\n";
}
// An instream station line; the switch and the demand type are 8-column fields as written.
std::string ifsLine(const std::string& id, const std::string& node, const std::string& down = "",
                    const std::string& type = "1", const std::string& daily = "",
                    const std::string& sw = "1", const std::string& name = "Instream") {
    // Columns: ID 1-12, name 13-36, node 37-48, switch 49-56, reach end 58-69, daily ID 71-82,
    // demand type 83-90, with blanks in 57 and 70. A switch or type already 8 wide keeps its own
    // blanks, which is how the tests control the placing within the field.
    return pad(id, 12) + pad(name, 24) + pad(node, 12) + rjust(sw, 8) + " " + pad(down, 12) +
           " " + pad(daily, 12) + rjust(type, 8) + "\n";
}
} // namespace

// Fixture for the three station readers, datinp_ris, datinp_ifs and getrig. Each test starts on
// the branched network. Tests that call resetState between cases lay the network again before
// opening the next file, because the readers look their node IDs up in it.
class Gauges : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        network(kBranched);
    }
    // A node gives the 1-based number of the node below it (0 at an outlet) and the count of nodes
    // from itself down to the outlet. N1 as {3, 4} drains to node 3 and passes N1, N3, N4 and N5.
    void network(const std::vector<testsupport::NetNode>& nodes) { testsupport::setNetwork(nodes); }
    // Opens a station file of the given text on `unit` as the driver leaves it.
    void open(const std::string& text, int unit = 55) {
        // The same file name serves each call, so a test must finish reading one text before it
        // opens the next. The path also goes into charx.filena, and the read error test expects
        // that path in the message.
        file("st.txt", text);
        charx.filena = path("st.txt");
        ASSERT_EQ(io::open(unit, path("st.txt"), io::Status::Old), IoStat::Ok);
    }
    void expectDatinpStop() { expectStoppedIn("Datinp", log()); }
};

// ---- stream gauges --------------------------------------------------------------------------

TEST_F(Gauges, GaugesArePlacedOnTheirNodesAndLinkedDownstream) {
    // irusta holds the node of each gauge and irudnd the number of the next gauge downstream, 0
    // for none. istaru runs the other way, from node to gauge number, with 0 for an ungauged node.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> gauges; // ID, node
        std::vector<int> irusta, irudnd;
        std::vector<int> istaru; // per node
    };
    // In the first case GA at N1 finds N3 next, so its downstream gauge is 2 (GB). GB looks on to
    // N4, which names gauge 4. In the second case GA passes the ungauged N3 and N4 and reaches
    // gauge 2 at N5.
    const std::vector<Case> cases = {
        // Two gauges at N4: the node names the second, and the gauge above finds the second.
        // Nothing is gauged below N4, so both have no gauge downstream.
        {"shared node",
         {{"GA", "N1"}, {"  GB", "N3"}, {"GC", "N4"}, {"GD", "N4"}, {"GE", "N2"}},
         {1, 3, 4, 4, 2},
         {2, 4, 0, 0, 2},
         {1, 5, 2, 4, 0}},
        // A gauge at the outlet has none below; the gauges above skip ungauged nodes.
        {"outlet gauge",
         {{"GA", "N1"}, {"GB", "N5"}, {"GC", "N2"}},
         {1, 5, 2},
         {2, 0, 2},
         {1, 3, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        network(kBranched);
        // Set after resetState so that it is still there when the reader starts. The outlet case
        // has no gauge at N3 and expects 0 there, so a value that survived would show.
        sy2.istaru(3) = 77; // left over from elsewhere: cleared first
        std::string text;
        for (const auto& g : c.gauges) text += risLine(g.first, g.second);
        open(text);
        datinp_ris();
        // An ASSERT, because the loop below uses numrun to index the expected vectors and a larger
        // count would run past their ends.
        ASSERT_EQ(ind.numrun, (int)c.gauges.size());
        for (int g = 1; g <= ind.numrun; ++g) {
            EXPECT_EQ(sy2.irusta(g), c.irusta[g - 1]) << g;
            EXPECT_EQ(sy2.irudnd(g), c.irudnd[g - 1]) << g;
            // The ID is stored left-adjusted: "  GB" in the file must come back as "GB".
            EXPECT_EQ(cid.crunid(g).trim(), FStr<12>(c.gauges[g - 1].first).adjustl().trim());
        }
        for (int n = 1; n <= ind.numsta; ++n) EXPECT_EQ(sy2.istaru(n), c.istaru[n - 1]) << n;
        // The reader closes unit 55 itself, which leaves the unit free for the next station file.
        EXPECT_FALSE(io::isOpen(55));
    }
}

TEST_F(Gauges, GaugeFileEndsAtABlankIdAndLogsTheCount) {
    // The line after the blank ID names NX, which is not in the network. Had the reader gone on to
    // it, the run would stop, so a normal return with two gauges shows that reading ended at the
    // blank ID.
    open(risLine("G1", "N1", "", "First gauge") + risLine("G2", "N2") + risLine("", "N3") +
         risLine("G3", "NX"));
    datinp_ris();
    EXPECT_EQ(ind.numrun, 2);
    EXPECT_EQ(name1.runnam1(1).trim(), "First gauge");
    EXPECT_TRUE(has(log(), "\n  Datinp; Number of river stations (*.ris) =     2\n"));
}

TEST_F(Gauges, GaugeDebugLineShowsTheFieldsAsRead) {
    logging.log_iouts = 1;
    open(risLine("  G1", "N1", " 3", "Name"));
    datinp_ris();
    // The gauge number takes 5 columns and a blank, then the ID its 12 columns with the leading
    // blanks kept. The debug line thus shows "  G1" as written, although the stored ID is
    // left-adjusted.
    std::string expect = "    1   G1        " + pad("Name", 24) + pad("N1", 12) + " " +
                         pad(" 3", 12) + "\n";
    EXPECT_TRUE(has(log(), expect)) << log();
}

TEST_F(Gauges, GaugeOffTheNetworkStops) {
    // Longer than 48 columns so that it fills the node field. Columns 37-48 hold "g enough to ",
    // and that is what the message must show as the station.
    const std::string hashLine = "# a comment line among the data, long enough to be read\n";
    // Node IDs are compared as written, unlike gauge IDs, so "  N1" does not match N1. A leading
    // '#' has no special meaning in this file either: the line has a nonblank ID and is read as a
    // gauge.
    struct Case {
        const char* what;
        std::string text;
        std::string node; // the 12 columns shown in the message
    } cases[] = {
        {"unknown node", risLine("G1", "N1") + risLine("G2", "NX"), "NX"},
        {"node ID with leading blanks", risLine("G1", "  N1"), "  N1"},
        {"a '#' line is a gauge line", risLine("G1", "N1") + hashLine, hashLine.substr(36, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This loop does not reset the state, so the screen text is emptied here to keep the
        // message of the case before out of the check.
        screen.clear();
        open(c.text);
        EXPECT_THROW(datinp_ris(), RunStop);
        std::string msg = "\n" + std::string(kRule72) + "\n  Datinp; Problem.  STATION " +
                          pad(c.node, 12) +
                          " OF *.ris file not found in the river network (*.rin) file\n";
        EXPECT_TRUE(has(log(), msg)) << log();
        EXPECT_TRUE(has(screen, msg)) << screen;
        expectDatinpStop();
    }
}

TEST_F(Gauges, GaugeLimitCountsOnlyLinesThatWouldBeGauges) {
    std::string full;
    for (int g = 0; g < 5000; ++g) full += risLine("G", "N1");
    // The limit is tested only when another gauge turns up. A full table followed by the end of
    // the file or by a blank ID is therefore accepted, and the 5001st nonblank ID stops the run.
    struct Case {
        const char* what;
        std::string tail;
        bool stops;
    } cases[] = {
        {"5000 gauges, end of file", "", false},
        {"5000 gauges and a blank line", "\n", false},
        {"a 5001st gauge", risLine("G", "N1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        network(kBranched);
        open(full + c.tail);
        if (c.stops) {
            EXPECT_THROW(datinp_ris(), RunStop);
            std::string msg = "\n" + std::string(kRule72) +
                              "\n  Datinp; Problem.  Too MANY INPUT NATURAL FLOWS,   MAXIMUM = " +
                              " 5000\n";
            EXPECT_TRUE(has(log(), msg));
            EXPECT_TRUE(has(screen, msg));
        } else {
            datinp_ris();
            EXPECT_EQ(ind.numrun, 5000);
            // All 5000 gauges sit on N1, and the node names the last one placed there.
            EXPECT_EQ(sy2.istaru(1), 5000);
        }
    }
}

// ---- node IDs given twice in the network -------------------------------------------------------

// Every station file places its station on the first node of a node ID that the network gives
// twice (here N2, nodes 2 and 6).
TEST_F(Gauges, ANodeIdGivenTwiceTakesTheFirstNode) {
    const std::vector<testsupport::NetNode> twice = {{"N1", 3, 4}, {"N2", 3, 4}, {"N3", 4, 3},
                                                     {"N4", 5, 2}, {"N5", 0, 1}, {"N2", 0, 1}};
    // The gauge structure has an empty node column because getrig finds the node by the
    // structure's own ID. That ID is written with leading blanks here and must still match N2.
    struct Case {
        const char* what;
        int unit;
        std::string text;
        void (*read)();
        // Called after the reader has run, so it fetches the node number from the shared state as
        // the reader left it.
        int (*node)();
    } cases[] = {
        {"stream gauge", 55, risLine("G1", "N2"), datinp_ris, [] { return sy2.irusta(1); }},
        {"instream station", 55, ifsLine("I1", "N2"), datinp_ifs, [] { return ifr.ifrsta(1); }},
        {"gauge structure", 68, risLine("  N2", ""), getrig, [] { return gage.irustag(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        network(twice);
        open(c.text, c.unit);
        c.read();
        EXPECT_EQ(c.node(), 2);
        io::close(c.unit);
    }
}

// ---- daily pattern types (gauges and instream stations alike) --------------------------------

// The mapping itself is tested in test_daily_ids.cpp; here the readers' part: the daily ID
// left-adjusted, the station's own ID passed, the type and the daily ID stored in its slot.
TEST_F(Gauges, DailyPatternTypeFollowsTheDailyId) {
    // A blank daily ID gives type 0 and a blank stored ID. The number 3, written with a leading
    // blank, gives type 3, and the stored ID is then the station's own, S1.
    struct Case {
        const char* daily; // as written
        int type;
        const char* stored;
    } cases[] = {
        {"", 0, ""},
        {" 3", 3, "S1"},
    };
    std::string ris, ifs;
    for (const auto& c : cases) {
        // Both files get one line per case in the same order, so slot k of the gauge arrays and
        // slot k of the instream arrays belong to case k.
        ris += risLine("S1", "N1", c.daily);
        ifs += ifsLine("S1", "N1", "", "1", c.daily);
    }
    open(ris);
    datinp_ris();
    // Opened only after datinp_ris has finished, since both texts use the same file name and unit
    // 55.
    open(ifs);
    datinp_ifs();
    ASSERT_EQ(ind.numrun, (int)std::size(cases));
    ASSERT_EQ(ind.numifr, (int)std::size(cases));
    for (int k = 1; k <= (int)std::size(cases); ++k) {
        const auto& c = cases[k - 1];
        SCOPED_TRACE(c.daily);
        EXPECT_EQ(daycom.idays(k), c.type);
        EXPECT_EQ(daycomc.crunidy(k), FStr<12>(c.stored));
        EXPECT_EQ(daycom.idayi(k), c.type);
        EXPECT_EQ(daycomc.cifridy(k), FStr<12>(c.stored));
    }
}

// ---- instream flow stations ----------------------------------------------------------------

TEST_F(Gauges, InstreamStationsTakeConsecutiveReachSlots) {
    // Without this the stations with a reach end further down would stop the run.
    ifr.ireach = 1;
    open(ifsLine("  I1", "N1", "", "1", "", "0", "Station one") + // one node
         ifsLine("I2", "N1", "N4") +                             // N1, N3, N4
         ifsLine("I3", "N2", "N2") +                             // own node: one node
         ifsLine("I4", "N3", "N5", "1", "", "  1 2   ") +        // N3, N4, N5
         ifsLine("", "N1"));
    datinp_ifs();
    ASSERT_EQ(ind.numifr, 4);
    // ifrsta is the first node of a station and ifrst2 the last. With no reach end given, or the
    // station's own node, both are the same, as for I1 and I3.
    const int ifrsta[] = {1, 1, 2, 3}, ifrst2[] = {1, 4, 2, 5};
    // ndnifs counts the nodes and ndnifb gives the first slot, each station starting where the one
    // before ended: 1, 1+1=2, 2+3=5, 5+1=6. The switch "  1 2   " reads as 12 because blanks
    // inside the number are skipped.
    const int ndnifs[] = {1, 3, 1, 3}, ndnifb[] = {1, 2, 5, 6}, ifrrsw[] = {0, 1, 1, 12};
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ifr.ifrsta(i), ifrsta[i - 1]);
        EXPECT_EQ(ifr.ifrst2(i), ifrst2[i - 1]);
        EXPECT_EQ(ifr.ndnifs(i), ndnifs[i - 1]);
        EXPECT_EQ(ifr.ndnifb(i), ndnifb[i - 1]);
        EXPECT_EQ(ifr.ifrrsw(i), ifrrsw[i - 1]);
    }
    // numrea is the next free slot, one past the last in use: 1+3+1+3 = 8 slots are taken.
    EXPECT_EQ(ind.numrea, 9);
    EXPECT_EQ(cid.cifrid(1), FStr<12>("I1"));
    EXPECT_EQ(name1.xfrnam1(1).trim(), "Station one");
    // Node kinds: the later station at N1 wins; N4 and N5 lie only inside reaches.
    const int istrtype[] = {5002, 5003, 5004, 0, 0};
    // Node marks: the last station covering each node.
    const int idum[] = {2, 3, 4, 4, 4};
    // A node kind is 5000 plus the station number and is set only at a station's first node. A
    // mark is the bare station number and is set at each node covered, so N3 passes from station 2
    // to station 4.
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(callcom.istrtype(n), istrtype[n - 1]) << n;
        EXPECT_EQ(sy4.idum(n), idum[n - 1]) << n;
    }
    EXPECT_TRUE(has(log(), "\n  Datinp; Number of instream flow stations (*.ifs) =     4\n"));
    EXPECT_FALSE(io::isOpen(55));
}

TEST_F(Gauges, AReachOfFiveNodesTakesFiveSlots) {
    network(kChain);
    ifr.ireach = 3;
    sy4.idum(4000) = 9; // marks are cleared over the whole node range
    open(ifsLine("I1", "C2", "") + ifsLine("I2", "C1", "C5") + ifsLine("I3", "C3", ""));
    datinp_ifs();
    // I1 takes slot 1, the reach C1 to C5 takes slots 2 to 6, and I3 takes slot 7, which leaves
    // numrea at 8. Node 2 is marked by I1 first and then by the longer reach, so the later mark
    // stays.
    EXPECT_EQ(ifr.ndnifs(2), 5);
    EXPECT_EQ(ifr.ifrst2(2), 5);
    EXPECT_EQ(ifr.ndnifb(2), 2);
    EXPECT_EQ(ifr.ndnifb(3), 7);
    EXPECT_EQ(ind.numrea, 8);
    EXPECT_EQ(sy4.idum(3), 3);
    EXPECT_EQ(sy4.idum(2), 2);
    EXPECT_EQ(sy4.idum(4000), 0);
}

TEST_F(Gauges, ReachesNeedTheControlFileToAllowThem) {
    // ireach 1 and 3 allow reaches, 0 and 2 do not. The control value matters only when the reach
    // end differs from the station's node: N1 given as its own end passes with ireach 0.
    struct Case {
        int ireach;
        std::string down;
        bool stops;
    } cases[] = {
        {0, "N4", true}, {2, "N4", true}, {1, "N4", false}, {3, "N4", false},
        {0, "N1", false}, {2, "", false}, // one-node stations need no reaches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ireach);
        SCOPED_TRACE(c.down);
        resetState();
        network(kBranched);
        ifr.ireach = c.ireach;
        open(ifsLine("I1", "N1", c.down));
        if (c.stops) {
            EXPECT_THROW(datinp_ifs(), RunStop);
            // Though worded as a warning, this message comes with a stop. It names the station by
            // its node ID N1, not by its own ID I1.
            std::string msg = "\n" + std::string(kRule72) + "\n" +
                              "  Datinp; Warning. Instream station N1          " +
                              " is specified to be\n" +
                              std::string(19, ' ') + "a reach but control variable ireach = " +
                              rjust(std::to_string(c.ireach), 5) + "\n" + std::string(19, ' ') +
                              "Check documentation and revise to be consistent\n";
            EXPECT_TRUE(has(log(), msg)) << log();
            EXPECT_TRUE(has(log(), "  Stopped in Datinp\n"));
        } else {
            datinp_ifs();
            EXPECT_EQ(ifr.ndnifs(1), c.down == "N4" ? 3 : 1);
        }
    }
}

TEST_F(Gauges, InstreamStationOrReachEndOffTheNetworkStops) {
    // A bad station node is reported on the screen and in the log, a bad reach end in the log
    // only. The '#' line is 24 columns long, so its node and reach end are both blank in the
    // message.
    struct Case {
        const char* what;
        std::string line;
        std::string node, down;
        bool onScreen;
    } cases[] = {
        {"unknown station node", ifsLine("I1", "NX", "N4"), "NX", "N4", true},
        {"a '#' line is a station line", "# comment among the data\n", "", "", true},
        {"reach end upstream", ifsLine("I1", "N3", "N1"), "N3", "N1", false},
        {"reach end on another branch", ifsLine("I1", "N1", "N2"), "N1", "N2", false},
        {"reach end not in the network", ifsLine("I1", "N4", "NY"), "N4", "NY", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        network(kBranched);
        screen.clear();
        ifr.ireach = 1;
        // A valid one-node station comes first, so the stop must arise from the second line. The
        // reach end is sought by walking downstream: from N3 the walk meets N4 and N5 but not N1.
        open(ifsLine("I0", "N5") + c.line);
        EXPECT_THROW(datinp_ifs(), RunStop);
        std::string msg = "\n" + std::string(kRule72) + "\n  Datinp; Problem. Station " +
                          pad(c.node, 12) + " or downstream station " + pad(c.down, 12) + "\n" +
                          "          of the Instream (*.ifs) station file cannot be found\n" +
                          "          or is not located downstream of the upstream station\n";
        EXPECT_TRUE(has(log(), msg)) << log();
        EXPECT_EQ(has(screen, msg), c.onScreen) << screen;
        expectDatinpStop();
    }
}

TEST_F(Gauges, DemandTypesAndTheDemandFilesNeeded) {
    // nisfinm counts the stations of type 1 and nrgfor those of type 3. monisf is a sum: 2 if type
    // 1 occurs plus 1 if type 2 occurs, so types 1 and 2 together give 3. A blank or 0 becomes
    // type 2, while 7 and -2 are kept and add to none of the three.
    struct Case {
        std::vector<std::string> types; // as written in columns 83-90
        std::vector<int> iifcom;
        int nisfinm, nrgfor, monisf;
    } cases[] = {
        {{"1", "2"}, {1, 2}, 1, 0, 3},
        {{"0"}, {2}, 0, 0, 1},
        {{""}, {2}, 0, 0, 1},
        {{"3", "3"}, {3, 3}, 0, 2, 0},
        {{"1", "3", " 1  "}, {1, 3, 1}, 2, 1, 2},
        {{"7", "-2"}, {7, -2}, 0, 0, 0},
        {{}, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        resetState();
        network(kBranched);
        // Preset to a value that no case expects, so even an empty file must make the reader set
        // all three.
        ind.nisfinm = ind.nrgfor = ind.monisf = 9;
        std::string text;
        // Padding to 8 columns fills the type field, so the text stays at its left edge and the
        // reader has to accept blanks after the number.
        for (const auto& t : c.types) text += ifsLine("I", "N1", "", pad(t, 8));
        SCOPED_TRACE(text);
        open(text);
        datinp_ifs();
        ASSERT_EQ(ind.numifr, (int)c.types.size());
        for (int i = 1; i <= ind.numifr; ++i) EXPECT_EQ(ifr.iifcom(i), c.iifcom[i - 1]) << i;
        EXPECT_EQ(ind.nisfinm, c.nisfinm);
        EXPECT_EQ(ind.nrgfor, c.nrgfor);
        EXPECT_EQ(ind.monisf, c.monisf);
        // Each station here has one node and takes one slot; an empty file leaves numrea at 1.
        EXPECT_EQ(ind.numrea, (int)c.types.size() + 1);
    }
}

TEST_F(Gauges, AtMost1001ReachSlots) {
    // The slots are what is limited, not the stations. 998 single nodes and a 3-node reach make
    // 1001 and fit; 999 and the same reach make 1002 and stop.
    struct Case {
        const char* what;
        int single;  // one-node stations first
        bool reach;  // then one reach N1, N3, N4 (3 slots)
        bool stops;
    } cases[] = {
        {"1001 one-node stations", 1001, false, false},
        {"1002 one-node stations", 1002, false, true},
        {"998 stations and a 3-node reach", 998, true, false},
        {"999 stations and a 3-node reach", 999, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetState();
        network(kBranched);
        ifr.ireach = 1;
        std::string text;
        for (int i = 0; i < c.single; ++i) text += ifsLine("I", "N2");
        if (c.reach) text += ifsLine("R", "N1", "N4");
        open(text);
        if (c.stops) {
            EXPECT_THROW(datinp_ifs(), RunStop);
            EXPECT_TRUE(has(log(), "\n  Datinp; too many instream reach values, max =  1002\n"));
            EXPECT_TRUE(has(log(), "  Stopped in Datinp\n"));
        } else {
            datinp_ifs();
            // With 1001 slots in use the next free slot is 1002, the same number that the stop
            // message gives as the maximum.
            EXPECT_EQ(ind.numrea, 1002);
        }
    }
}

TEST_F(Gauges, InstreamReadErrorEchoesTheLine) {
    // Both fields are read as whole numbers, so a letter in the switch and a decimal point in the
    // demand type each end the run.
    const std::string bad[] = {
        ifsLine("I2", "N1", "", "1", "", "   x    "), // switch not a number
        ifsLine("I2", "N1", "", "1.5"),               // demand type not an integer
    };
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        resetState();
        network(kBranched);
        open(ifsLine("I1", "N1") + line);
        EXPECT_THROW(datinp_ifs(), RunStop);
        // The record echoed is the second line, the one that failed, and it appears without its
        // trailing blanks. That is why the expected text is cut after the last character that is
        // neither a blank nor a line end.
        std::string msg = "\n" + std::string(kRule72) + "\n Datinp; Problem reading file #   55\n" +
                          "   File name: " + path("st.txt") + "\n   Problem record (next line):\n" +
                          line.substr(0, line.find_last_not_of(" \n") + 1) + "\n";
        EXPECT_TRUE(has(log(), msg)) << log();
        expectDatinpStop();
    }
}

TEST_F(Gauges, InstreamDebugLinesShowTheReachWalk) {
    ifr.ireach = 1;
    logging.log_iouti = 1;
    open(ifsLine("I1", "N3") + ifsLine("I2", "N1", "N4"));
    datinp_ifs();
    std::string l = log();
    EXPECT_TRUE(has(l, "  Datinp; Instream data " + listInt(2) + "\n"));
    EXPECT_TRUE(has(l, "  Datinp; crtnid N4          \n"));
    // The walk N1, N3, N4 with each node's mark before station 2: N3 carries station 1.
    std::string walk = "  Datinp;, nd, iss, idum(iss)\n  Datinp;" + listInt(1) + listInt(1) +
                       listInt(0) + "\n  Datinp;, nd, iss, idum(iss)\n  Datinp;" + listInt(2) +
                       listInt(3) + listInt(1) + "\n  Datinp;, nd, iss, idum(iss)\n  Datinp;" +
                       listInt(3) + listInt(4) + listInt(0) + "\n";
    EXPECT_TRUE(has(l, walk)) << l;
}

// ---- gauge structures ------------------------------------------------------------------------

TEST_F(Gauges, GetrigReadsStructuresUpToTheEndOfData) {
    // The ID column is the node ID, left-adjusted before the search, and the node column is not
    // used: "ignored" there does no harm. Unlike in the gauge file, a '#' line is skipped, even
    // with blanks before the '#'.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> ids, names;
        std::vector<int> nodes;
    };
    const std::vector<Case> cases = {
        {"comments anywhere, blank line ends",
         "# top\n" + risLine("N1", "ignored", "x", "Structure one") + "  # inside\n" +
             risLine("   N3", "", "", "Three") + "\n" + risLine("N4", ""),
         {"N1", "N3"},
         {"Structure one", "Three"},
         {1, 3}},
        {"blank ID ends",
         risLine("N5", "") + risLine("", "") + risLine("N4", ""),
         {"N5"},
         {"Gauge"},
         {5}},
        {"only comments and a blank line", "# a\n#b\n\n", {}, {}, {}},
        {"empty file", "", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A count left from before, so the cases without structures show that getrig sets it to 0.
        gage.ngage = 7;
        screen.clear();
        open(c.text, 68);
        getrig();
        // Guards the loop below, which indexes the expected vectors by ngage.
        ASSERT_EQ(gage.ngage, (int)c.ids.size());
        for (int k = 1; k <= gage.ngage; ++k) {
            EXPECT_EQ(gage.crunidg(k), FStr<12>(c.ids[k - 1]));
            EXPECT_EQ(gage.runnamg(k).trim(), c.names[k - 1]);
            EXPECT_EQ(gage.irustag(k), c.nodes[k - 1]);
        }
        std::string head = "\n" + std::string(kRule72) + "\n  GetRig; River Gage File (*.rig) \n";
        EXPECT_TRUE(has(screen, head));
        EXPECT_TRUE(has(log(), head));
        std::string count = "\n" + std::string(kRule72) +
                            "\n  GetRig; Number of Stream Gages    = " +
                            rjust(std::to_string(c.ids.size()), 5) + "\n";
        EXPECT_TRUE(has(log(), count));
        // Frees unit 68 for the text of the next case.
        io::close(68);
    }
}

TEST_F(Gauges, GetrigStopsOnAStructureOffTheNetwork) {
    open(risLine("N1", "") + risLine("NX", ""), 68);
    EXPECT_THROW(getrig(), RunStop);
    // The three lines as they stand: no leading blank, the continuations after 7 blanks.
    std::string msg = "\nGetRig; station NX           of historic stream file (*.rih)\n"
                      "       or RiverGage Station file (*.rig)\n"
                      "       not found in the network file\n";
    EXPECT_TRUE(has(log(), msg + "  Stopped in GetRig\n")) << log();
    // The screen gets the same three lines as the log, but its stop line points to the log file
    // and is followed by the stop code.
    EXPECT_TRUE(has(screen, msg + "  Stopped in GetRig, see the log file (*.log)\n Stop 1\n"))
        << screen;
}

TEST_F(Gauges, GetrigHoldsAtMostMaxrunStructures) {
    std::string full;
    for (int k = 0; k < 5000; ++k) full += risLine("N2", "");
    // The comment line follows the 5000th structure and must be skipped without counting against
    // the limit.
    open(full + "# trailing comment\n", 68);
    getrig();
    EXPECT_EQ(gage.ngage, 5000);
    EXPECT_EQ(gage.irustag(5000), 2);

    // One more real structure after the same 5000 is enough to stop the run.
    open(full + risLine("N3", ""), 68);
    EXPECT_THROW(getrig(), RunStop);
    std::string msg = "\n" + std::string(kRule72) +
                      "\n  GetRig; Problem. Too many gauge structures (*.rig), maximum =  5000\n";
    EXPECT_TRUE(has(log(), msg + "  Stopped in GetRig\n")) << log();
    EXPECT_TRUE(has(screen, msg));
}

TEST_F(Gauges, GetrigAtTheEndOfItsFileReadsNoStructures) {
    // A file already read to its end stays there: every further read gives the end of the data.
    open(risLine("N1", ""), 68);
    std::string line;
    // The first read takes the only line and the second meets the end. getrig then starts from
    // there: if it went back to the top of the file it would find N1 and count 1 instead of 0.
    ASSERT_EQ(io::readLine(68, line), IoStat::Ok);
    ASSERT_EQ(io::readLine(68, line), IoStat::End);
    getrig();
    EXPECT_EQ(gage.ngage, 0);
    EXPECT_TRUE(has(log(), "\n  GetRig; Number of Stream Gages    =     0\n")) << log();
    EXPECT_FALSE(has(log(), "Problem"));
}
