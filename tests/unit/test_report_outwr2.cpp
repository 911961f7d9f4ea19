// The structure data block: the three kinds, the capacity and rights lines with their 30- and
// 31-day volumes, the counting of instream rights with diversion rights, the last structure
// winning, and no block where there is no right.
#include "support.h"

#include "reports/reports.h"

using testsupport::lines;

namespace {

// Fixture that fills the shared model arrays by hand and captures what outwr2 writes for one
// structure. The helpers only add entries, so each test states its whole data set before it calls
// block.
class Outwr2 : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // Acre-feet per cfs flowing for one day; times 30 and 31 days it gives the 59.505 and
        // 61.4885 behind the expected volumes.
        ind.factor = 1.9835f;
        ind.numsta = 3;
    }
    // Unit 30 is closed before the file is read back, so buffered output is complete. Replace
    // empties the file on every call, so a test can call block repeatedly without seeing earlier
    // lines.
    std::vector<std::string> block(int itype, int is, int nid) {
        const std::string f = path("block.txt");
        EXPECT_EQ(io::open(30, f, io::Status::Replace), IoStat::Ok);
        outwr2(itype, is, nid, 30);
        io::close(30);
        return lines(testsupport::readFile(f));
    }
    // The count is raised to nd, not incremented, so setting the same diversion again does not
    // inflate it.
    void diversion(int nd, int node, float cap) {
        ind.numdiv = std::max(ind.numdiv, nd);
        dv1.idvsta(nd) = node;
        dv1.divcap(nd) = cap;
    }
    // The count goes up first because the tables start at 1. Rights are appended in call order,
    // and several may name the same diversion nd.
    void divRight(int nd, float dcr) {
        ++ind.numdvr;
        dv3.idivco(1, ind.numdvr) = nd;
        dv3.dcrdiv(ind.numdvr) = dcr;
    }
    void wellRight(int nw, float dcr) {
        ++wel.numdvrw;
        wel.idivcow(1, wel.numdvrw) = nw;
        wel.dcrdivw(wel.numdvrw) = dcr;
    }
};

// Heading for flow structures only; the reservoir block has a single af column, since its amounts
// are already volumes.
const std::string kHead = "    STRUCTURE DATA            :     #       cfs     af@30     af@31";
const std::string kUnder = std::string(32, ' ') + "_____ _________ _________ _________";

} // namespace

TEST_F(Outwr2, DiversionWithRightsAndTiedWell) {
    // c30 = 59.505, c31 = 61.4885: 125 cfs gives 7438.1 and 7686.1 af; 40 + 20.25 = 60.25 cfs
    // gives 3585.2 and 3704.7; the well of 10 cfs 595.05 and 614.9, its rights of 4 + 2.5 cfs
    // 386.8 and 399.7.
    diversion(1, 2, 125.0f);
    divRight(1, 40.0f);
    divRight(1, 20.25f);
    wel.numdivw = 1;
    wel.divcapw(1) = 10.0f;
    // Ties diversion 1 to well 1; the block asked for by node 2 then shows that well's lines too.
    dv1.idivco2(1) = 1;
    wellRight(1, 4.0f);
    // The sum of 6.5 cfs prints as 6., a tie rounded to even, while the volumes come from the
    // unrounded 6.5.
    wellRight(1, 2.5f);
    const std::vector<std::string> want = {
        "",
        kHead,
        kUnder,
        "      Diversion Capacity      :     1      125.     7438.     7686.",
        "      Diversion Rights        :     2       60.     3585.     3705.",
        "      Well Capacity           :     1       10.      595.      615.",
        "      Well Rights             :     2        6.      387.      400.",
        "  ",
    };
    EXPECT_EQ(block(1, 2, 0), want);
}

TEST_F(Outwr2, InstreamRightOnlyShowsCapacityZero) {
    // 20 cfs: 1190.1 and 1229.8 af; no diversion, so the well lines are zeros (the capacity line
    // keeps its constant 1).
    ind.numifr = 1;
    ifr.ifrsta(1) = 3;
    ind.numfrr = 1;
    ifr.iifrco(1) = 1;
    ifr.dcrifr(1) = 20.0f;
    diversion(1, 2, 125.0f); // elsewhere
    // Were this right at node 2 picked up, the rights line would show 2 and 60. instead of 1 and
    // 20.
    divRight(1, 40.0f);
    const std::vector<std::string> want = {
        "",
        kHead,
        kUnder,
        "      Diversion Capacity      :     1        0.        0.        0.",
        "      Diversion Rights        :     1       20.     1190.     1230.",
        "      Well Capacity           :     1        0.        0.        0.",
        "      Well Rights             :     0        0.        0.        0.",
        "  ",
    };
    EXPECT_EQ(block(1, 3, 0), want);
}

TEST_F(Outwr2, DiversionAndInstreamAtOneNodeCountTogether) {
    diversion(1, 2, 125.0f);
    divRight(1, 40.0f);
    ind.numifr = 1;
    ifr.ifrsta(1) = 2;
    ind.numfrr = 1;
    ifr.iifrco(1) = 1;
    ifr.dcrifr(1) = 20.0f;
    const std::vector<std::string> got = block(1, 2, 0);
    ASSERT_EQ(got.size(), 8u);
    // The instream right leaves the capacity at 0 despite the diversion's 125 cfs, yet the rights
    // add up: 40 + 20 = 60 cfs, 60 x 59.505 = 3570.3 af.
    EXPECT_EQ(got[3], "      Diversion Capacity      :     1        0.        0.        0.");
    EXPECT_EQ(got[4], "      Diversion Rights        :     2       60.     3570.     3689.");
}

TEST_F(Outwr2, ReservoirsLastMatchWins) {
    ind.numres = 2;
    rs2.irssta(1) = 2;
    rs2.irssta(2) = 2;
    rs1.volmax(1) = 1000.0f;
    rs1.volmax(2) = 250.0f;
    ind.numrsr = 3;
    rs3.iresco(1, 1) = 2;
    rs3.dcrres(1) = 300.0f;
    // The right listed last belongs to reservoir 1, and the expected capacity is that reservoir's
    // 1000, neither the 250 of reservoir 2 nor the sum 1250. The rights of both are still added.
    rs3.iresco(1, 2) = 1;
    rs3.dcrres(2) = 800.5f; // total 1100.75
    rs3.iresco(1, 3) = 1;
    rs3.dcrres(3) = 0.25f;
    const std::vector<std::string> want = {
        "",
        "    STRUCTURE DATA            :     #        af",
        "                                _____ _________",
        "      Capacity                :     1     1000.",
        "      Reservoir Rights        :     3     1101.",
        "  ",
    };
    EXPECT_EQ(block(2, 2, 0), want);
}

// Wells are chosen by the third argument, here 2, with the node given as 0. The 1.5 cfs right
// prints as 2. but gives 1.5 x 59.505 = 89.3 af.
TEST_F(Outwr2, WellKind) {
    wel.numdivw = 2;
    wel.divcapw(2) = 3.0f;
    wellRight(2, 1.5f);
    const std::vector<std::string> want = {
        "",
        kHead,
        kUnder,
        "      Well Capacity           :     1        3.      179.      184.",
        "      Well Rights             :     1        2.       89.       92.",
        "  ",
    };
    EXPECT_EQ(block(6, 0, 2), want);
}

TEST_F(Outwr2, NothingWithoutRights) {
    diversion(1, 2, 125.0f);
    wel.numdivw = 1;
    wel.divcapw(1) = 10.0f;
    // Capacities alone produce no output, not even the heading. Kind 3 is none of the kinds tested
    // above and must also leave the file empty.
    for (int itype : {1, 2, 6, 3}) EXPECT_TRUE(block(itype, 2, 1).empty()) << itype;
}
