// The reach files: the river reach file (reaches, the reach each flows into, the end node) and the
// reach data file (the reach of each river node), their log tables and their stops.
#include "support.h"

#include "results/results.h"

#include <string>

using testsupport::ModelTest;
using namespace testsupport::text;

class Reaches : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"N1", 2, 4}, {"N2", 3, 3}, {"N3", 4, 2}, {"N4", 0, 1}});
    }
    void read(int iget, const std::string& text, int maxrch = 150) {
        openText(55, iget == 1 ? "basin.rir" : "basin.rch", text);
        getrch(ind.nlog, iget, ind.maxsta, maxrch, nreach, rchcom.irch, rchcom.nrchto,
               rchcom.nrchend, rchcom.rchid, rchcom.rchidr, rchcom.rchnamer, cid.cstaid);
    }
    // A line of the river reach table in the log.
    static std::string row(int n, const std::string& id, const std::string& name,
                           const std::string& to, int end, int rchto) {
        char b[32];
        std::snprintf(b, sizeof b, "%8d%8d", end, rchto);
        return i5(n) + " " + pad(id, 12) + " " + pad(name, 24) + " " + pad(to, 12) + " " + b;
    }
    int nreach = -1;
};

TEST_F(Reaches, RiverReachFileSetsReachesTheirDownstreamReachAndEndNode) {
    read(1, "# river reaches\n"
            "R1  'Upper reach'  R2  'not used'  N2\n"
            "  # a comment after blanks\n"
            "\n"
            "R2, \"Lower reach\", R3, x, N4\n"
            "R3  Bottom  NA  x  NOWHERE\n");
    EXPECT_EQ(nreach, 3);
    struct Want {
        const char *id, *name;
        int to, end;
    } want[] = {{"R1", "Upper reach", 2, 2}, {"R2", "Lower reach", 3, 4}, {"R3", "Bottom", 0, 0}};
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(rchcom.rchidr(n), want[n - 1].id) << n;
        EXPECT_EQ(rchcom.rchnamer(n), want[n - 1].name) << n;
        EXPECT_EQ(rchcom.nrchto(n), want[n - 1].to) << n;
        EXPECT_EQ(rchcom.nrchend(n), want[n - 1].end) << n;
    }
    // Defaults: the next reach slot, and every node in reach 1.
    EXPECT_EQ(rchcom.rchidr(4), "NA");
    EXPECT_EQ(rchcom.rchnamer(4), "NA");
    EXPECT_EQ(rchcom.nrchto(4), 0);
    for (int is : {1, 4, ind.maxsta}) {
        EXPECT_EQ(rchcom.irch(is), 1);
        EXPECT_EQ(rchcom.rchid(is), "Reach_01");
    }
    const std::string head =
        "\n" + std::string(72, '_') + "\n  GetRch; River Reach File (*.rch); iget =     1\n";
    EXPECT_EQ(screen, head);
    EXPECT_EQ(log(), head +
                         "\n  GetRch; Number of reaches (*.rch) =     3\n"
                         "    # Reach ID     Reach Name               ReachTo       nrchend"
                         "   rchto\n"
                         " ____ ____________ ________________________ ____________ ________"
                         " _______\n" +
                         row(1, "R1", "Upper reach", "R2", 2, 2) + "\n" +
                         row(2, "R2", "Lower reach", "R3", 4, 3) + "\n" +
                         row(3, "R3", "Bottom", "NA", 0, 0) + "\n");
    EXPECT_FALSE(io::isOpen(55));
}

TEST_F(Reaches, ADownstreamIdGivenTwiceMeansTheLaterReach) {
    read(1, "R1 One DUP x N1\nDUP Two END x N2\nDUP Three END x N3\n");
    EXPECT_EQ(rchcom.nrchto(1), 3);
    EXPECT_EQ(rchcom.nrchto(2), 0);
}

TEST_F(Reaches, ReachDataFileAssignsNodesAndDefinesOnlyUndefinedReaches) {
    read(1, "R1 'Upper reach' R2 x N2\nR2 'Lower reach' END x N4\n");
    read(2, "# nodes\n"
            "N1 'Upper reach' 1 R1\n"
            "N3 Other 2 XX\n"    // reach 2 keeps the river reach file's ID and name
            "N4 Fourth 4 R4\n"   // reach 4 was not defined: this record defines it
            "N2 Again 4 R4b\n"); // and the first record that did keeps it
    EXPECT_EQ(nreach, 4);
    struct Node {
        int is, irch;
        const char* rchid;
    } nodes[] = {{1, 1, "R1"}, {2, 4, "R4b"}, {3, 2, "XX"}, {4, 4, "R4"}};
    for (const auto& n : nodes) {
        EXPECT_EQ(rchcom.irch(n.is), n.irch) << n.is;
        EXPECT_EQ(rchcom.rchid(n.is), n.rchid) << n.is;
    }
    EXPECT_EQ(rchcom.rchidr(2), "R2");
    EXPECT_EQ(rchcom.rchnamer(2), "Lower reach");
    EXPECT_EQ(rchcom.rchidr(4), "R4");
    EXPECT_EQ(rchcom.rchnamer(4), "Fourth");
    EXPECT_EQ(rchcom.rchidr(3), "NA");
    EXPECT_TRUE(has(log(), "\n  GetRch; Number of nodes (is) =     4\n")) << log();
    EXPECT_FALSE(io::isOpen(55));

    // The largest reach number read counts, also below the river reach file's count.
    read(2, "N1 'Upper reach' 1 R1\n");
    EXPECT_EQ(nreach, 1);
}

TEST_F(Reaches, AnUnreadableReachDataRecordEndsTheReadingQuietly) {
    read(2, "N1 One 1 R1\nN2 Two two R2\nN3 Three 3 R3\n");
    EXPECT_EQ(nreach, 1);
    EXPECT_EQ(rchcom.irch(1), 1);
    EXPECT_EQ(rchcom.irch(3), 0); // not reached
    EXPECT_FALSE(has(log(), "Number of nodes"));
    EXPECT_FALSE(io::isOpen(55));
}

TEST_F(Reaches, StopsWithTheirMessages) {
    struct Case {
        int iget, maxrch;
        std::string file, lines;
    } cases[] = {
        {2, 150, "N1 One 1 R1\nNX Two 1 R1\n",
         " GetRch; Problem reach ID    = NX          \n"
         "         Cannot be found in the river network file (*.rin)\n"
         "         Recommend you revise the reach data (*.rch) or\n"
         "         the river network (*.rin) file\n"},
        {2, 150, "N1 One 0 R0\n", " GetRch; Problem reach number =     0 for river node N1"},
        {2, 150, "N1 One -2 R0\n", " GetRch; Problem reach number =    -2 for river node N1"},
        // A reach number beyond the limit: the whole file is read first.
        {2, 2, "N1 One 3 R3\nN2 Two 1 R1\n",
         "\n  GetRch; Number of nodes (is) =     2\n"
         " GetRch; Problem the number of reaches =     3\n"
         "         Exceeds the maximum =     2\n"
         "         Recommend you revise the reach data (*.rch)\n"},
        // More reach records than the tables hold are refused, not cut short.
        {1, 2, "R1 A R2 x N1\nR2 B R3 x N2\nR3 C END x N3\n",
         " GetRch; Problem the number of reaches =     3\n"
         "         Exceeds the maximum =     2\n"},
        // A reach record with too few values, or an open quote, at the end of the file.
        {1, 150, "R1 A R2 x N1\nR2 B R3\n",
         " GetRch; Problem reading river reach record    2\n"
         "         The file ends before the record's five values\n"},
        {1, 150, "R1 'A R2 x N1\n", " GetRch; Problem reading river reach record    1\n"},
    };
    for (const auto& c : cases) {
        io::closeAll();
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        testsupport::expectStop1([&] { read(c.iget, c.file, c.maxrch); });
        const std::string l = log();
        EXPECT_TRUE(has(l, c.lines)) << l;
        EXPECT_TRUE(has(l, "\n" + std::string(72, '_') + "\n  GetRch; Stopped in GetRch\n")) << l;
        EXPECT_TRUE(has(screen, "  Stopped in GetRch, see the log file (*.log)\n Stop 1\n"))
            << screen;
    }
}
