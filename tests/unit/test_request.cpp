// The output request file (getin) and the identifier lookup its IDs go through (getid).
#include "support.h"

#include "results/results.h"

#include <string>
#include <vector>

using testsupport::ModelTest;
using namespace testsupport::text;
using testsupport::setNetwork;

namespace {
// An ID line of the request file: ID (12), name (24), type word (3), switch (5 columns).
std::string idLine(const std::string& id, const std::string& word, const std::string& sw,
                   const std::string& name = "Some name") {
    return pad(id, 12) + " " + pad(name, 24) + " " + pad(word, 3) + " " + rjust(sw, 5);
}
} // namespace

// A small data set: five river nodes, two diversions (one whose ID is also a river node's), an
// instream flow, a gauge that is no river node, a reservoir, a rule, three wells and a plan.
class GetidTest : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        setNetwork({{"N1", 2, 5}, {"N2", 3, 4}, {"SHARED", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}});
        ind.numdiv = 2;
        cid.cdivid(1) = "D1", dv1.idvsta(1) = 2;
        cid.cdivid(2) = "SHARED", dv1.idvsta(2) = 4;
        ind.numifr = 1;
        cid.cifrid(1) = "I1", ifr.ifrsta(1) = 1;
        ind.numrun = 1;
        cid.crunid(1) = "G1", sy2.irusta(1) = 5;
        ind.numres = 1;
        cid.cresid(1) = "R1", rs2.irssta(1) = 3;
        ind.numopr = 1;
        cid.corid(1) = "OP1";
        wel.numdivw = 3;
        welc.cdividw(1) = "W1", wel.idvstaw(1) = 1, wel.idivcow2(1) = 0;
        welc.cdividw(2) = "W2", wel.idvstaw(2) = 2, wel.idivcow2(2) = 1;
        welc.cdividw(3) = "W3", wel.idvstaw(3) = 4, wel.idivcow2(3) = 0;
        plancom.nplan = 1;
        plancom.pid(1) = "P1", plancom.ipsta(1) = 5;
    }
};

TEST_F(GetidTest, SearchOrderAndCodesGiveNodeIndexAndSoleSourcePlace) {
    struct Case {
        int idiv;
        const char* id;
        int is1, ir1, ir2;
    } cases[] = {
        {0, "D1", 2, 1, 0},
        {0, "I1", 1, 1, 0},
        {0, "G1", 0, 0, 0},     // a gauge only, not a river node: not found under code 0
        {0, "N4", 4, 4, 0},     // falls back to any river node
        {0, "SHARED", 4, 2, 0}, // a diversion and a river node: the diversion first
        {-1, "SHARED", 4, 2, 0},
        {4, "SHARED", 3, 3, 0},
        {-3, "I1", 0, 0, 0},
        {-2, "I1", 1, 1, 0},
        {-2, "D1", 0, 0, 0},
        {1, "G1", 5, 1, 0},
        {-1, "G1", 5, 1, 0},
        {2, "R1", 3, 1, 0},
        {0, "R1", 0, 0, 0},
        {3, "OP1", -1, 1, 0},
        {-1, "OP1", -1, 1, 0},
        {6, "W2", 2, 2, 0},
        {7, "W1", 1, 1, 1},
        {7, "W2", 2, 2, 1}, // supplements a diversion: the sole-source wells before it
        {7, "W3", 4, 3, 2}, // W1 and itself
        {8, "P1", 5, 1, 0},
        {-1, "P1", 0, 0, 0}, // plans only under code 8
        {5, "D1", 0, 0, 0},
        {9, "D1", 0, 0, 0},
        {-4, "D1", 0, 0, 0},
        {0, "d1", 0, 0, 0},  // letter case counts
        {0, " D1", 0, 0, 0}, // no left-adjustment
    };
    for (const auto& c : cases) {
        int is1 = 99, ir1 = 99, ir2 = 99;
        getid(c.idiv, is1, ir1, ir2, c.id);
        EXPECT_EQ(is1, c.is1) << c.idiv << " " << c.id;
        EXPECT_EQ(ir1, c.ir1) << c.idiv << " " << c.id;
        EXPECT_EQ(ir2, c.ir2) << c.idiv << " " << c.id;
    }
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen, "");
}

TEST_F(GetidTest, CodeSevenCountsOnlyUpToTheWellFound) {
    // Well 3 itself supplements a diversion: only well 1 before it is a sole-source well.
    wel.idivcow2(3) = 2;
    int is1 = 0, ir1 = 0, ir2 = 0;
    getid(7, is1, ir1, ir2, "W3");
    EXPECT_EQ(ir1, 3);
    EXPECT_EQ(ir2, 1);
}

class GetinTest : public ModelTest {
  protected:
    void request(const std::vector<std::string>& lines) {
        std::string text;
        for (const auto& l : lines) text += l + "\n";
        openText(22, "request.out", text);
    }
    void read(int inx, int maxsta = 5000) {
        getin(inx, iid, maxsta, idallx, bases.idtype, ftype, ptype, cid.idreq);
    }
    int iid = -1, idallx = -1;
    FStr<24> ftype, ptype;
};

TEST_F(GetinTest, KeepsEveryLineSwitchedOnWithItsTypeCodeAndRewinds) {
    request({"# request", "#", "Diversion", "# parameter next", "Total_Supply", "# IDs",
             idLine("D1", "DIV", "1"), idLine("I1", "ISF", "2"), idLine("X1", "DIV", "0"),
             idLine("G1", "FLO", "-1"), idLine("R1", "RES", "1"), idLine("OP1", "OPR", "1"),
             idLine("N4", "OTH", "1"), idLine("W1", "WEL", "1"), idLine("ODD", "XYZ", "1"), "-999",
             idLine("AFTER", "DIV", "1")});
    bases.idtype(8) = 77; // a word outside the list leaves its slot as it was
    struct Want {
        const char* id;
        int type;
    } want[] = {{"D1", 0},  {"I1", 0}, {"G1", 1}, {"R1", 2},
                {"OP1", 3}, {"N4", 4}, {"W1", 6}, {"ODD", 77}};
    // Two callers of different kinds in a row each get the whole list.
    for (int inx : {0, 2, 7}) {
        read(inx);
        EXPECT_EQ(ftype, "Diversion");
        EXPECT_EQ(ptype, "Total_Supply");
        EXPECT_EQ(idallx, 1);
        ASSERT_EQ(iid, 8) << inx;
        for (int i = 1; i <= iid; ++i) {
            EXPECT_EQ(cid.idreq(i), want[i - 1].id) << inx << " " << i;
            EXPECT_EQ(bases.idtype(i), want[i - 1].type) << inx << " " << i;
        }
    }
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen, "");
}

TEST_F(GetinTest, EndLines) {
    struct Case {
        std::string end;
        int idallx;
    } cases[] = {
        {"All", 0},   {"all", 0}, {"ALL", 0},   {"0", 0},   {"All stations", 0}, {"-999", 1},
        {"-9990", 1}, {"", 1},    {"    x", 1}, {"01", -1}, // not an end: an ID line with switch 0,
                                                            // then the real end
    };
    for (const auto& c : cases) {
        io::closeAll();
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        request({"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), c.end, "-999"});
        read(0);
        EXPECT_EQ(idallx, c.idallx < 0 ? 1 : c.idallx) << "[" << c.end << "]";
        EXPECT_EQ(iid, 1) << "[" << c.end << "]"; // an ID before the end stays in the list
        EXPECT_EQ(cid.idreq(1), "D1");
        EXPECT_EQ(log(), "") << "[" << c.end << "]";
    }
}

TEST_F(GetinTest, AnEmptyListWarnsButAnAllLineDoesNot) {
    const std::string warning = "  Getin; Warning no output stations requested in file *.out\n";
    request({"Diversion", "Total_Supply", "#", idLine("D1", "DIV", "0"), "-999"});
    read(0);
    EXPECT_EQ(iid, 0);
    EXPECT_EQ(idallx, 1);
    EXPECT_EQ(log(), warning);
    EXPECT_EQ(screen, warning);

    io::close(22);
    request({"Diversion", "Total_Supply", "All"});
    read(0);
    EXPECT_EQ(iid, 0);
    EXPECT_EQ(idallx, 0);
    EXPECT_EQ(testsupport::text::count(log(), "Warning"), 1);
}

TEST_F(GetinTest, LeadingHashIsTestedOnlyForTheCallersTypeWords) {
    struct Case {
        int inx;
        const char* word;
        bool stops;
    } cases[] = {
        {0, "DIV", true},  {0, "RES", true},  {0, "OPR", false}, {2, "RES", true},
        {2, "DIV", false}, {3, "OPR", true},  {3, "WEL", false}, {4, "ISF", true},
        {4, "DIV", false}, {6, "WEL", true},  {6, "RES", false}, {7, "DIV", true},
        {7, "XYZ", true},  {7, "FLO", false}, {7, "ISF", false}, {8, "FLO", true},
    };
    for (const auto& c : cases) {
        io::closeAll();
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        // A comment line with blanks in the switch columns is passed over in every case.
        request({"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), "# a comment among the IDs",
                 idLine("#ID", c.word, "1"), "-999"});
        if (c.stops) {
            testsupport::expectStop1([&] { read(c.inx); });
            const std::string l = log();
            EXPECT_TRUE(has(l, "   Problem with ID provided = #ID         \n"
                               "   Remember end the Id list with -999\n"))
                << c.inx << c.word << l;
            expectStoppedIn("Getin", l);
        } else {
            read(c.inx);
            EXPECT_EQ(iid, 2) << c.inx << c.word;
            EXPECT_EQ(cid.idreq(2), "#ID");
        }
    }
}

TEST_F(GetinTest, ReadProblemsStopWithTheirLines) {
    const std::string idEnd = "   Getin; End of file or error reading ID";
    struct Case {
        std::vector<std::string> file;
        std::string lines;
    } cases[] = {
        {{}, "   End of file or error reading file type\n"},
        {{"# only comments"}, "   End of file or error reading file type\n"},
        {{"Diversion", "#"}, "   End of file or error reading parameter type\n"},
        // The list runs to the end of the file without an end line.
        {{"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), idLine("D2", "DIV", "1")},
         idEnd + "D2          \n          Remember to end with a -999\n"
                 "          Number of IDs read (should be > or = 1): The number read =     2\n"},
        // A switch that is not an integer, also on a comment line.
        {{"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), idLine("D3", "DIV", "1.5")},
         idEnd + "D3          \n"},
        {{"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), idLine("#note", "DIV", "abc"),
          "-999"},
         idEnd + "#note       \n"},
    };
    for (const auto& c : cases) {
        io::closeAll();
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        request(c.file);
        testsupport::expectStop1([&] { read(0); });
        const std::string l = log();
        EXPECT_TRUE(has(l, c.lines)) << l;
        expectStoppedIn("Getin", l);
    }
}

TEST_F(GetinTest, MoreIdsThanTheListHoldsStopNamingTheLimit) {
    request({"Diversion", "Total_Supply", idLine("D1", "DIV", "1"), idLine("D2", "DIV", "0"),
             idLine("D3", "DIV", "1"), idLine("D4", "DIV", "1"), "-999"});
    testsupport::expectStop1([&] { read(0, 2); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "   Getin; Problem the number of IDs requested exceeds the maximum =     2\n"
                       "          ID = D4          \n"))
        << l;
    expectStoppedIn("Getin", l);
}
