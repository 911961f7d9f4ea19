// Station lookups: an ID to its position in a list, and a river node to the structure of a kind
// standing there.
#include "support.h"

#include "control/control.h"
#include "state/idindex.h"

using testsupport::ModelTest;

class Lookups : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ids.dimension("ids", 6);
        const char* v[] = {"A", "B", "A", "C", "Dee", "E"};
        for (int i = 1; i <= 6; ++i) ids(i) = v[i - 1];
    }
    FArray<FStr<12>, 1> ids;
};

TEST_F(Lookups, StafindGivesTheFirstPositionOrZeroQuietly) {
    struct Case {
        const char* cx;
        int nsta, nx;
    } cases[] = {
        {"A", 6, 1},   // twice in the list: the first
        {"B", 6, 2},   {"Dee", 6, 5}, {"E", 6, 6},
        {" C", 6, 0},  // a leading blank counts
        {"c", 6, 0},   // so does letter case
        {"E", 5, 0},   // only the first nsta are searched
        {"A", 0, 0},   {"A", -1, 0}, {"Z", 6, 0},
    };
    for (const auto& c : cases) {
        for (int istop : {1, -3}) {
            int nx = 99;
            stafind(ind.nlog, istop, 3, c.nsta, nx, c.cx, ids, "Caller");
            EXPECT_EQ(nx, c.nx) << c.cx << " nsta " << c.nsta << " istop " << istop;
        }
    }
    // Found IDs never stop, also in the stopping mode.
    int nx = 0;
    stafind(ind.nlog, 0, 3, 6, nx, "C", ids, "Caller");
    EXPECT_EQ(nx, 4);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(screen, "");
}

TEST_F(Lookups, IdIndexAndFindIdAgreeOnFirstAndLastMatch) {
    struct Case {
        const char* cx;
        int first, last;
    } cases[] = {
        {"A", 1, 3}, // twice in the list
        {"B", 2, 2}, {"Dee", 5, 5}, {"E", 6, 6},
        {" C", 0, 0}, {"c", 0, 0}, {"Z", 0, 0}, {"", 0, 0},
    };
    IdIndex index;
    index.build(ids, 6);
    for (const auto& c : cases) {
        FStr<12> id = c.cx;
        EXPECT_EQ(index.find(id, Match::First), c.first) << c.cx;
        EXPECT_EQ(index.find(id, Match::Last), c.last) << c.cx;
        EXPECT_EQ(findId(ids, 6, id, Match::First), c.first) << c.cx;
        EXPECT_EQ(findId(ids, 6, id, Match::Last), c.last) << c.cx;
    }
    // Only the first n are indexed; a rebuild replaces the old index.
    index.build(ids, 2);
    EXPECT_EQ(index.find(FStr<12>("A"), Match::Last), 1);
    EXPECT_EQ(index.find(FStr<12>("E"), Match::First), 0);
    EXPECT_EQ(findId(ids, 2, FStr<12>("A"), Match::Last), 1);
}

TEST_F(Lookups, StafindStopsOnAMissingIdNamingTheKind) {
    struct Case {
        int itype;
        const char* word; // the kind word in its 12 columns
    } cases[] = {{1, "InStream    "}, {2, "Reservoir   "}, {3, "Diversion   "}, {4, "NA          "},
                 {6, "Well        "}, {7, "Plan        "}, {10, "NA          "},
                 {0, "NA          "}, {11, "NA          "}, {-1, "NA          "}};
    const std::string stopped = "  Stopped in Stafind, see the log file (*.log)\n";
    for (const auto& c : cases) {
        // The message goes to the unit passed as the log, here another file than unit 99.
        ASSERT_EQ(io::open(30, path("other.log"), io::Status::Replace), IoStat::Ok);
        screen.clear();
        int nx = 99;
        EXPECT_THROW(stafind(30, 0, c.itype, 6, nx, "XYZ", ids, "GetDiv2"), RunStop);
        io::close(30);
        EXPECT_EQ(nx, 0);
        EXPECT_EQ(testsupport::readFile(dir / "other.log"),
                  "\n" + std::string(72, '_') + "\n" +
                      "  Stafind; Warning A " + c.word + " structure with ID = XYZ         \n" +
                      "           Called by: GetDiv2     \n"
                      "           Could not be found in its station file\n" + stopped)
            << c.itype;
        EXPECT_EQ(screen, stopped + " Stop 1\n") << c.itype;
    }
    EXPECT_EQ(log(), "");
}

TEST_F(Lookups, GetstaFindsTheLastStructureOfTheKindAtTheNode) {
    ind.numdiv = 3;
    const int dnode[] = {5, 7, 5, 9}; // the fourth is beyond the count
    const char* did[] = {"D1", "D2", "D3", "D4"};
    for (int j = 1; j <= 4; ++j) {
        dv1.idvsta(j) = dnode[j - 1];
        cid.cdivid(j) = did[j - 1];
    }
    ind.numrun = 2;
    sy2.irusta(1) = 7;
    sy2.irusta(2) = 8;
    cid.crunid(1) = "G1";
    cid.crunid(2) = "G2";
    ind.numifr = 1;
    ifr.ifrsta(1) = 5;
    cid.cifrid(1) = "I1";
    wel.numdivw = 2;
    wel.idvstaw(1) = 5;
    wel.idvstaw(2) = 6;
    welc.cdividw(1) = "W1";
    welc.cdividw(2) = "W2";
    plancom.nplan = 1;
    plancom.ipsta(1) = 5;
    plancom.pid(1) = "P1";
    // Reservoirs are not a kind of this lookup, even with one at the node.
    ind.numres = 1;
    cid.cresid(1) = "R1";

    struct Case {
        int idiv, n, ifound;
        const char* id;
    } cases[] = {
        {0, 5, 3, "D3"}, {0, 7, 2, "D2"}, {0, 9, 0, ""}, {0, 6, 0, ""},
        {1, 8, 2, "G2"}, {1, 7, 1, "G1"}, {1, 5, 0, ""},
        {3, 5, 1, "I1"}, {3, 7, 0, ""},
        {6, 6, 2, "W2"}, {6, 5, 1, "W1"},
        {7, 5, 1, "P1"}, {7, 6, 0, ""},
        {2, 5, 0, ""},   {4, 5, 0, ""},   {5, 5, 0, ""}, {8, 5, 0, ""}, {-1, 5, 0, ""},
    };
    for (const auto& c : cases) {
        int is1 = -1, ifound = -1;
        FStr<12> idreqx = "junk";
        getsta(c.idiv, c.n, is1, ifound, idreqx);
        EXPECT_EQ(is1, c.n) << c.idiv << " " << c.n;
        EXPECT_EQ(ifound, c.ifound) << c.idiv << " " << c.n;
        EXPECT_EQ(idreqx, c.id) << c.idiv << " " << c.n;
    }
}
