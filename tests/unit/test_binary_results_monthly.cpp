// The monthly result writer on hand-built networks: the station record value by value, item
// codes and structure counts, the call location, reservoir total and account records, well
// records of both forms, rule, rule detail and reach records, structure summary and plan records,
// the bookings left in the model state and the writer's stops. Records are read back from the
// files through the reader of the result files.
#include "binary_results_support.h"

#include <functional>

using binsupport::BinaryResultsTest;
using binsupport::expectStop1;
using binsupport::floatAt;
using binsupport::list;
using testsupport::has;
using testsupport::pad;

// The stem network (binsupport::kStem); April (30 days) of 1990, the first year, with factor 2:
// faf = 60, month index 3.
class BinaryMonthly : public BinaryResultsTest {
  protected:
    void SetUp() override {
        BinaryResultsTest::SetUp();
        network(binsupport::kStem);
    }
    void april() { month(1990, 4); }
    // Record of item k of April in a file with a header and nper items a month.
    int rec(int nper, int k) { return binRecord(ind.numtop, 1990, 1990, 4, nper, k); }
    std::vector<float> station(int is) { return values(43, rec(ind.numsta, is), 38); }
};

// ---- station records ---------------------------------------------------------------------------

TEST_F(BinaryMonthly, StationRecordValueByValue) {
    diversion(1, 2, "D1");
    openMonthly();
    ASSERT_EQ(ind.numtop, 133); // 5 nodes + 1 diversion + 127
    stationInputs();
    dv4.divert(4, 1) = 300.0f;
    dv4.diverirt(4, 1) = 150.0f;
    april();

    // Column c holds c: priority 8 + 14 + 5 - 16, storage 10 + 15 + 7 - 21, other 21 + 23 + 26 +
    // 29 + 30 + 31 + 34, total supply 194 + 22 + 35 + 24 + 20 + 2 - 18 - 32 - 33 = 214, return
    // 214 - 100 - 3 - 4, inflow 500 + 36 + 6 - 1 + 25, divert 214 - (35 + 20 - 45 - 32) - 24 +
    // 33 - 2, free flow the least of 50, 40, 30, 45.
    EXPECT_EQ(station(2), list({300, 150, 11,  11, 194, 33, 24,  35, 20, 32,  83, 2,   214,
                                86,  50,  100, 4,  107, 3,  500, 0,  36, -25, 5,  566, 243,
                                25,  400, 30,  14, 45,  22, 0,   35, 1,  1,   0,  -1}));
    // A node with nothing on it.
    std::vector<float> none(39, 0.0f);
    none[29] = 30.0f;
    none[37] = none[38] = -1.0f;
    EXPECT_EQ(station(1), none);
    // What the record leaves in the model state.
    EXPECT_EQ(sy2.totsup(2), 212.0f);
    EXPECT_EQ(callcom.ccallr(2), -1.0f);
    EXPECT_EQ(sy3.qdiv(4, 2), 5.0f + 6 + 8 + 9 + 16);
    EXPECT_EQ(sy3.qdiv(1, 2), 301.0f);
    EXPECT_EQ(sy3.qdiv(2, 2), 302.0f);
    EXPECT_EQ(sy3.qdiv(3, 2), 3.0f);
    EXPECT_EQ(sy3.qdiv(11, 2), 18.0f);
    // The records lie at numtop + 3 x 5 + node; nothing beyond the month.
    EXPECT_EQ(rec(5, 5), 133 + 15 + 5);
    EXPECT_FALSE(exists(43, rec(5, 5) + 1));
}

TEST_F(BinaryMonthly, ItemCodesAndStructureCounts) {
    struct Case {
        const char* what;
        std::function<void()> place;
        int node;
        float code, count;
    } cases[] = {
        {"gauge 3 and diversion 7",
         [&] {
             for (int k = 1; k <= 3; ++k) gauge(k, k == 3 ? 3 : 1, "G" + std::to_string(k));
             for (int nd = 1; nd <= 7; ++nd)
                 diversion(nd, nd == 7 ? 3 : 5, "D" + std::to_string(nd));
         },
         3, -7.0f, 1.0f},
        {"gauge 3 alone",
         [&] {
             for (int k = 1; k <= 3; ++k) gauge(k, k == 3 ? 3 : 1, "G" + std::to_string(k));
         },
         3, -10003.0f, 0.0f},
        {"diversion 7 and reservoir 2",
         [&] {
             for (int nd = 1; nd <= 7; ++nd)
                 diversion(nd, nd == 7 ? 3 : 5, "D" + std::to_string(nd));
             reservoir(1, 5, "R1", 1);
             reservoir(2, 3, "R2", 1);
         },
         3, 7502.0f, 2.0f},
        {"a diversion and a plan of the same ID",
         [&] {
             diversion(1, 3, "X1");
             plan(1, 3, "X1", 3);
         },
         3, 10001.0f, 1.0f},
        {"instream flow 2 after a diversion",
         [&] {
             diversion(1, 3, "D1");
             instream(1, 5, "F1", 1);
             instream(2, 3, "F2", 2);
         },
         3, 5002.0f, 2.0f},
        {"well 2 of its own at a gauge",
         [&] {
             gauge(1, 3, "G1");
             well(1, 5, "W1", 0);
             well(2, 3, "W2", 0);
         },
         3, -12502.0f, 1.0f},
        {"a reservoir at a gauge",
         [&] {
             gauge(1, 3, "G1");
             reservoir(1, 3, "R1", 2);
         },
         3, -7501.0f, 1.0f},
        {"a gauge upstream only", [&] { gauge(1, 1, "G1"); }, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.place();
        sy2b.avinp(3) = 10.0f;
        sy2b.river(3) = 100.0f;
        openMonthly();
        april();
        const std::vector<float> v = station(c.node);
        EXPECT_EQ(v[35], c.code);
        EXPECT_EQ(v[36], c.count);
        // At a reservoir or a plan the river diversion is inflow - outflow - by well, unfloored.
        if (ind.numres > 0 || plancom.nplan > 0) {
            EXPECT_EQ(v[25], 10.0f);
            EXPECT_EQ(v[26], -90.0f);
        }
    }
}

TEST_F(BinaryMonthly, WellOfItsOwnAtADiversionNode) {
    diversion(1, 3, "D1");
    well(1, 3, "W1", 0);
    dv4.divert(4, 1) = 20.0f;
    dv4.diverirt(4, 1) = 10.0f;
    effmaxc.dcut(1) = 4.0f;
    wel.diverw(4, 1) = 8.0f;
    wel.diverirw(4, 1) = 6.0f;
    effmaxc.dcutw(1) = 2.0f;
    wel.rlossw(1) = 1.0f;
    sy3.qdiv(8, 3) = 12.0f;
    openMonthly();
    april();
    const std::vector<float> v = station(3);
    // The well's demands and shortage replace the diversion's; use and return are the well's:
    // 12 - 2 - 1 - 0.
    EXPECT_EQ(v[1], 8.0f);
    EXPECT_EQ(v[2], 6.0f);
    EXPECT_EQ(v[15], 4.0f);
    EXPECT_EQ(v[16], 2.0f);
    EXPECT_EQ(v[18], 9.0f);
    EXPECT_EQ(v[19], 1.0f);
    EXPECT_EQ(v[35], 12501.0f);
    EXPECT_EQ(v[36], 2.0f);
    // Without an efficiency the node's limited demand is the well's demand ...
    EXPECT_EQ(account.demcon(4, 3), 8.0f);
    // ... with one, what is left to pump over the efficiency, plus the use.
    wel.diveffw(4, 1) = 50.0f;
    wel.divmonw(1) = 2.0f;
    soilc.qdivswo(1) = 1.0f;
    wel.usemonw(1) = 0.5f;
    april();
    EXPECT_EQ(account.demcon(4, 3), (8.0f - 2 - 1) / 0.5f + 0.5f);
}

TEST_F(BinaryMonthly, CallLocationAndControllingRight) {
    // Diversion D1 at TRIB recorded its call at LOW, where the structure of the case takes
    // `divpri` by priority.
    struct Right {
        int of;
        float decree;
    };
    struct Case {
        const char* what;
        int imcdl, strtype;
        float divpri;
        std::vector<Right> rights; // of the kind of strtype, in right order
        float location, right;
    } cases[] = {
        {"rights of 10 and 5, supply 8: the second also meets it",
         4,
         2,
         8.0f,
         {{2, 10}, {2, 5}},
         4.0f,
         5.0f},
        {"another diversion's right between them",
         4,
         2,
         8.0f,
         {{2, 10}, {3, 50}, {2, 5}},
         4.0f,
         5.0f},
        {"rights short of the supply", 4, 2, 12.0f, {{2, 10}}, 4.0f, -1.0f},
        {"a diversion right equal to the supply", 4, 2, 8.0f, {{2, 8}}, 4.0f, 8.0f},
        {"an instream right equal to the supply", 4, 5001, 8.0f, {{1, 8}}, 4.0f, 8.0f},
        {"a reservoir right equal to the supply", 4, 7501, 8.0f, {{1, 8}}, 4.0f, -1.0f},
        {"a reservoir right above the supply", 4, 7501, 8.0f, {{1, 9}}, 4.0f, 9.0f},
        {"water left downstream", 0, 2, 8.0f, {{2, 10}}, 0.0f, -1.0f},
        {"nothing recorded", -1, 2, 8.0f, {{2, 10}}, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        diversion(1, 2, "D1");
        diversion(2, 5, "D2");
        diversion(3, 5, "D3");
        reservoir(1, 5, "R1", 1);
        instream(1, 5, "F1", 1);
        openMonthly();
        callcom.imcdl(2) = c.imcdl;
        callcom.istrtype(4) = c.strtype;
        sy3.qdiv(8, 4) = c.divpri;
        int k = 0;
        for (const Right& r : c.rights) {
            ++k;
            dv3.idivco(1, k) = ifr.iifrco(k) = rs3.iresco(1, k) = r.of;
            dv3.dcrdiv(k) = ifr.dcrifr(k) = rs3.dcrres(k) = r.decree;
        }
        ind.numdvr = c.strtype <= 5000 ? k : 0;
        ind.numfrr = c.strtype > 5000 && c.strtype <= 7500 ? k : 0;
        ind.numrsr = c.strtype > 7500 ? k : 0;
        april();
        const std::vector<float> v = station(2);
        EXPECT_EQ(v[37], c.location);
        EXPECT_EQ(v[38], c.right);
        EXPECT_EQ(callcom.ccallr(2), c.right);
        // The lookup by itself, testing every right, finds the same right and names the
        // structure at the call location.
        float right = 0;
        FStr<12> id;
        outcalls(c.imcdl, 1, right, "Diversion", id);
        EXPECT_EQ(right, c.right);
        const char* at = c.strtype == 5001 ? "F1" : c.strtype == 7501 ? "R1" : "D2";
        EXPECT_EQ(id, c.right < 0 ? "NA" : at);
    }
    // A node with only a gauge keeps -1 whatever its recorded location.
    TearDown();
    SetUp();
    gauge(1, 1, "G1");
    openMonthly();
    callcom.imcdl(1) = 0;
    april();
    EXPECT_EQ(station(1)[37], -1.0f);
    EXPECT_EQ(station(1)[38], -1.0f);
}

// Structures at two nodes that record the same call location are given the same right; the
// next month's records look again, at that month's supply.
TEST_F(BinaryMonthly, CallLookupsOfOneNodeInAMonthAndTheNext) {
    diversion(1, 2, "D1");
    diversion(3, 3, "D3");
    diversion(2, 4, "D2");
    openMonthly();
    callcom.imcdl(2) = 4;
    callcom.imcdl(3) = 4;
    callcom.istrtype(4) = 2;
    // D2's rights of 6 and 4 in right order: a supply of 8 is reached by the second (6 + 4).
    dv3.idivco(1, 1) = dv3.idivco(1, 2) = 2;
    dv3.dcrdiv(1) = 6.0f;
    dv3.dcrdiv(2) = 4.0f;
    ind.numdvr = 2;
    sy3.qdiv(8, 4) = 8.0f;
    april();
    EXPECT_EQ(station(2)[38], 4.0f);
    EXPECT_EQ(station(3)[38], 4.0f);
    // A supply of 12 is beyond both.
    sy3.qdiv(8, 4) = 12.0f;
    april();
    EXPECT_EQ(station(2)[38], -1.0f);
    EXPECT_EQ(station(3)[38], -1.0f);
}

// ---- reservoir, well, rule and reach records ----------------------------------------------------

TEST_F(BinaryMonthly, ReservoirAndAccountRecords) {
    reservoir(1, 3, "R1", 3);
    reservoir(2, 4, "R2", 1, false);
    reservoir(3, 5, "R3", 1);
    openMonthly();
    ASSERT_EQ(ind.numtop, 135);
    FArray<float, 2>& q = sy3.qres;
    q(1, 1) = 1200;
    q(26, 1) = 60;
    q(3, 1) = 120;
    q(18, 1) = 60;
    q(2, 1) = 180;
    q(4, 1) = 240;
    q(27, 1) = 60;
    q(8, 1) = 300;
    q(38, 1) = 120;
    q(25, 1) = 60;
    q(1, 2) = 600; // of the reservoir that is off
    rs2.volint(1) = 600;
    rs2.evap(1) = 120;
    rs1.sepact(1) = 60;
    opr1.powrel(1) = 0.5f;
    rs2.cursto(1) = 1800;
    rs3.tarmax(1) = 2400;
    account.ritremx(1) = 300;
    rs2.projtf(1) = 1.5f;
    rs2.replac(1) = 0.5f;
    plancom.rlossr(1) = 0.25f;
    rs1.volmax(1) = 3000;
    sy2b.avinp(3) = 10;
    sy2b.river(3) = 100;
    FArray<float, 2>& a = account.accr;
    a(20, 1) = 600;
    a(20, 2) = 300;
    a(20, 3) = 300;
    rs1.curown(1) = 900;
    rs1.curown(2) = 600;
    rs1.curown(3) = 300;
    a(1, 1) = 120;
    a(2, 1) = 60;
    a(30, 1) = 30;
    a(25, 1) = 60;
    a(19, 1) = 120;
    a(23, 1) = 180;
    a(24, 1) = 30;
    april();

    // A month holds nrsact + numown = 2 + 5 positions: R1 and its 3 accounts, R3 and its one;
    // the account of R2, which is off, leaves the last position unwritten.
    const int base = 135 + 3 * 7;
    EXPECT_EQ(rec(7, 1), base + 1);
    // Volumes over factor and days (2 x 30), contents and limits over faf (60).
    EXPECT_EQ(values(44, base + 1, 29),
              list({10, 20, 1, 3,  0,    3,  4, 1,   30, 5,     0, 0, 7, 2, 2.5f,
                    30, 40, 5, 10, 5.5f, 24, 0, 100, 6,  0.25f, 1, 0, 4, 1}));
    // Accounts: the room left 3000 - 1200 af is the same for all three.
    EXPECT_EQ(values(44, base + 2, 29),
              list({10, 2,  0, 0,  0,    1,  0, 0,   2.5f, 0,     0, 0, 0, 0.5f, 3,
                    15, 30, 3, 10, 5.5f, 24, 0, 100, 6,    0.25f, 1, 1, 4, 1}));
    for (int n = 2; n <= 3; ++n) {
        const std::vector<float> v = values(44, base + 1 + n, 29);
        EXPECT_EQ(v[1], 5.0f);
        EXPECT_EQ(v[16], n == 2 ? 10.0f : 5.0f);
        EXPECT_EQ(v[17], 30.0f);
        EXPECT_EQ(v[27], (float)n);
    }
    // R3 takes the place R2 would have had.
    const std::vector<float> r3 = values(44, base + 5, 29);
    EXPECT_EQ(r3[27], 0.0f);
    EXPECT_EQ(r3[28], 2.0f);
    EXPECT_EQ(r3[29], 3.0f);
    EXPECT_EQ(values(44, base + 6, 29)[27], 1.0f);
    EXPECT_FALSE(exists(44, base + 7));
    // The bookings are left in cfs; column 5 holds the releases to the river.
    EXPECT_EQ(q(5, 1), 2.0f);
    EXPECT_EQ(q(1, 1), 20.0f);
    EXPECT_EQ(a(1, 1), 2.0f);
    EXPECT_EQ(q(1, 2), 600.0f);
}

TEST_F(BinaryMonthly, NoReservoirsWritesNoReservoirRecords) {
    diversion(1, 2, "D1");
    openMonthly();
    sy3.qres(1, 1) = 5.0f;
    april();
    EXPECT_FALSE(exists(44, ind.numtop + 1));
    EXPECT_EQ(sy3.qres(1, 1), 5.0f);
    // Nor instream reach, well or plan records.
    EXPECT_FALSE(exists(47, 1));
    EXPECT_FALSE(exists(42, ind.numtop + 1));
    EXPECT_FALSE(exists(68, 1));
}

TEST_F(BinaryMonthly, WellRecordsOfBothForms) {
    diversion(1, 3, "D1");
    diversion(2, 3, "D2");
    well(1, 3, "W1", 2); // supplies D2, the second structure at MID
    well(2, 5, "W2", 0); // of its own
    openMonthly();
    ASSERT_EQ(ind.numtop, 136);
    dv4.divert(4, 2) = 20;
    dv4.diverirt(4, 2) = 12;
    wel.divmonw(1) = 6;
    effmaxc.dcuw(1) = 2;
    wel.rdepw(1) = 4;
    wel.diverw(4, 2) = 10;
    wel.diverirw(4, 2) = 6;
    wel.divmonw(2) = 8;
    soilc.qdivswo(2) = 1;
    effmaxc.dcutw(2) = 4;
    soilc.qdivsw(2) = 0.5f;
    effmaxc.dcuw(2) = 3;
    wel.rlossw(2) = 0.25f;
    wel.carryw(2) = 0.75f;
    wel.rdepw(2) = 5;
    wel.rlossw2(2) = 1;
    april();
    // The diversion is not the first structure at its node: its surface water is minus the
    // well's pumping.
    EXPECT_EQ(values(42, rec(2, 1), 19),
              list({20, 12, 6, -6, 0, 0, 20, 12, 0, 0, -2, 0, 0, -2, -2, 2, 0, 0, 0}));
    // Of its own: total supply 8 + 1, return 8 - 3 - 0.5 - 0.25 - 0.75, to ground water
    // 8 - 5 - 1; the last value equals pumping plus soil.
    EXPECT_EQ(values(42, rec(2, 2), 19),
              list({10, 6, 8, 0, 1, 9, 1, 2, 4, 0.5f, 3.5f, 0.25f, 0.75f, 9, 5, 2, 1, 1, 9}));
}

TEST_F(BinaryMonthly, RuleAndReachRecordsOfTwoMonths) {
    instream(1, 3, "F1", 3);
    ASSERT_EQ(ind.numrea, 4); // three reach nodes and the one more position a month
    ind.numopr = 10;
    openMonthly();
    for (int mon = 1; mon <= 2; ++mon) {
        for (int k = 1; k <= 10; ++k) {
            opr2.divo(k) = (float)(10 * (mon - 1) + k);
            for (int j = 1; j <= 40; ++j) opr2.divoww(j, k) = (float)(100 * mon * k + j);
            opr2.divowwx(k) = -opr2.divo(k);
        }
        for (int i = 1; i <= 3; ++i) ifr.qdivr(i) = 0.5f * (float)(i + 3 * (mon - 1));
        month(1990, mon);
    }
    for (int r = 1; r <= 20; ++r) EXPECT_EQ(values(45, r, 1)[1], (float)r) << r;
    EXPECT_FALSE(exists(45, 21));
    const std::vector<float> d = values(39, 12, 41); // month 2, rule 2
    EXPECT_EQ(d[1], 401.0f);
    EXPECT_EQ(d[40], 440.0f);
    EXPECT_EQ(d[41], -12.0f);
    const float reach[8] = {0.5f, 1.0f, 1.5f, 0.0f, 2.0f, 2.5f, 3.0f};
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(values(47, r, 1)[1], reach[r - 1]) << r;
    EXPECT_FALSE(exists(47, 8));
}

// ---- structure summary and plan records ----------------------------------------------------

TEST_F(BinaryMonthly, StructureSummaryRecords) {
    diversion(1, 2, "D1", false);
    diversion(2, 4, "D2");
    well(1, 4, "W1", 2);
    well(2, 5, "W2", 0);
    openMonthly();
    ASSERT_EQ(wel.numdxw, 3);
    dv1.area(1) = 100;
    newcu.areasf(1) = 0.5f;
    newcu.areass(1) = 0.25f;
    newcu.areagf(1) = 0.125f;
    newcu.areags(1) = 0.125f;
    newcu.efff(1) = 0.5f;
    newcu.effs(1) = 0.75f;
    tsfilec.effmaxt(1) = 80;
    dv4.diverirt(4, 1) = 3;
    soilc.soils(1) = 30;

    dv1.area(2) = 10;
    sy3.qdiv(8, 4) = 10;
    dv4.divert(4, 2) = 7;
    dv4.diverirt(4, 2) = 5;
    wel.divmonw(1) = 4;
    tsfilec.effmaxt(2) = 50;
    effmaxc.dcu(2) = 2;
    soilc.qdivs(2) = 1;
    dv1.rloss(2) = 0.5f;
    tsfilec.divcapwa(1) = 9;
    effmaxc.dcuw(1) = 1;
    soilc.qdivsw(1) = 1;
    wel.rlossw(1) = 0.5f;
    soilc.soils(2) = 60;
    soilc.qdivso(2) = 0.25f;
    effmaxc.dcut(2) = 2.25f;

    wel.areaw(2) = 40;
    newcu.areagfw(2) = 0.75f;
    newcu.areagsw(2) = 0.25f;
    wel.diverw(4, 2) = 3;
    wel.diverirw(4, 2) = 2;
    newcu.efffw(2) = 0.5f;
    newcu.effsw(2) = 0.5f;
    tsfilec.divcapwa(2) = 5;
    soilc.soilsw(2) = 120;
    april();

    // The diversion that is off still has its record; nothing delivered, so no efficiency.
    EXPECT_EQ(values(67, rec(3, 1), 33),
              list({50, 25, 12.5f, 12.5f, 100, 0, 3, 50,   75, 0, 80, 0, 0, 0, 0, 0, 0,
                    0,  0,  0,     0,     0,   0, 0, 0.5f, 0,  0, 0,  0, 3, 1, 1, 0}));
    // The node's supply without soil is 10, the well pumped 4: surface water 6, conveyance loss
    // half of it, actual efficiencies 100 x 3 / 6 and 100 x 2 / 4.
    EXPECT_EQ(values(67, rec(3, 2), 33),
              list({0, 0, 0, 0, 10,   7,    5,  0, 0, 6,     50,    3, 2,     1, 2.5f, 0.5f, 50,
                    4, 9, 1, 1, 1.5f, 0.5f, 50, 1, 3, 0.25f, 2.25f, 4, 1.75f, 2, 2,    1}));
    // The well of its own after the diversions.
    EXPECT_EQ(values(67, rec(3, 3), 33),
              list({0, 0, 30, 10, 40, 3, 2, 50, 50, 0, 0, 0, 0, 0, 0, 0, 0,
                    0, 5, 0,  0,  0,  0, 0, 2,  0,  0, 0, 0, 2, 3, 0, 2}));
    EXPECT_FALSE(exists(67, rec(3, 3) + 1));
}

// A diversion without a well after one with a well has no well values, and a well of its own
// after a diversion has no values of the diversion: no record keeps a value of the one before.
TEST_F(BinaryMonthly, StructureSummaryRecordsKeepNothingOfTheOneBefore) {
    diversion(1, 2, "D1", false);
    diversion(2, 4, "D2", false);
    well(1, 2, "W1", 1);
    well(2, 5, "W2", 0);
    openMonthly();
    ASSERT_EQ(wel.numdxw, 3);
    dv1.area(1) = 100;
    newcu.areasf(1) = 1;
    tsfilec.effmaxt(1) = 50;
    soilc.qdivs(1) = 2;
    effmaxc.dcu(1) = 1;
    dv1.rloss(1) = 0.5f;
    wel.divmonw(1) = 4;
    tsfilec.divcapwa(1) = 9;
    effmaxc.dcuw(1) = 1;
    wel.rlossw(1) = 0.5f;
    april();

    // D1: surface water 0 - 4 pumped, half of it lost; the well's return 4 - 1 - 0.5 and its
    // efficiency 100 x 1 / 4.
    EXPECT_EQ(values(67, rec(3, 1), 33),
              list({100, 0, 0, 0, 100,  0,    0,  0, 0, -4, 50, -2, 1,  2, -7.5f, 0.5f, 0,
                    4,   9, 1, 0, 2.5f, 0.5f, 25, 0, 2, 0,  0,  -5, -2, 2, 1,     1}));
    EXPECT_EQ(values(67, rec(3, 2), 33), list({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}));
    EXPECT_EQ(values(67, rec(3, 3), 33), list({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2}));
}

TEST_F(BinaryMonthly, PlanRecordsByType) {
    // January (31 days) with factor 1.9835: 61.4885 af per cfs.
    calendar(1.9835f);
    plan(1, 4, "P1", 1);
    plan(2, 5, "P3", 3);
    plan(3, 5, "P2", 2, false);
    plan(4, 3, "P4", 4);
    plan(5, 3, "P5", 16);
    ind.numopr = 3;
    openMonthly();
    const float fac = 31.0f * 1.9835f;
    plancom.maxplnu = 25;
    opr2.divo(1) = 4;
    opr2.divo(2) = 3;
    opr2.divo(3) = 1;
    // A type 1 plan with a demand of 10 and two deliveries, failure switch on.
    plancom.pdemt(1) = 10;
    plancom.iplnoprs(1, 1) = 1;
    plancom.iplnoprs(1, 2) = 2;
    plancom.ipfail(1) = 1;
    // A type 3 plan with its storage.
    plancom.psuplyt(2) = 2;
    plancom.psto1(2) = 5 * fac;
    plancom.psto2(2) = 4 * fac;
    plancom.ipfail(2) = 1;
    plancom.pfail(2) = 50;
    // A type 2 plan that is off: no leading values; its failure amount is cleared.
    plancom.iplnoprs(3, 1) = 1;
    plancom.pfail(3) = 7;
    // A type 4 plan with more rules than columns.
    plancom.psuplyt(4) = 0.5f;
    for (int i = 1; i <= 25; ++i) plancom.iplnoprs(4, i) = 3;
    month(1990, 1);

    FArray<float, 1> d;
    d.dimension("d", 28);
    FStr<12> cpid, cnode;
    int iyear = 0;
    FStr<4> cmon;
    FStr<3> f1, f2;
    float pfail = 0, s1 = 0, s2 = 0;
    ASSERT_EQ(binReadPlan(68, 1, 1, cpid, cnode, iyear, cmon, d, f1, f2, pfail, s1, s2),
              IoStat::Ok);
    EXPECT_EQ(cpid, "P1");
    EXPECT_EQ(cnode, "LOW");
    EXPECT_EQ(iyear, 1990);
    EXPECT_EQ(cmon, "JAN");
    // Deliveries 4 and 3 in values 3 and 4, the unmet 10 - 7 in value 23, the demand in 24.
    for (int i = 1; i <= 28; ++i) {
        const float want = i == 2 ? 10 : i == 3 ? 4 : i == 4 ? 3 : i == 23 ? 3 : i == 24 ? 10 : 0;
        EXPECT_EQ(d(i), want) << i;
    }
    EXPECT_EQ(f1, " On");
    EXPECT_EQ(f2, " On");
    EXPECT_NEAR(pfail, 184.4655f, 1e-3f);
    EXPECT_NEAR(plancom.pfail(1), 184.4655f, 1e-3f);
    // The record's bytes: IDs, year, month, 28 values, the flags at 144 and 147, the amount at 150.
    const std::string b = bytes(68).substr(0, 180);
    EXPECT_EQ(b.substr(0, 32),
              pad("P1", 12) + pad("LOW", 12) + std::string("\xC6\x07\0\0", 4) + "JAN ");
    EXPECT_EQ(b.substr(144, 6), " On On");
    EXPECT_NEAR(floatAt(b, 150), 184.4655f, 1e-3f);
    EXPECT_EQ(b.substr(154), std::string(26, '\0'));

    ASSERT_EQ(binReadPlan(68, 2, 3, cpid, cnode, iyear, cmon, d, f1, f2, pfail, s1, s2),
              IoStat::Ok);
    EXPECT_EQ(d(1), 2.0f);
    EXPECT_NEAR(s1, 5.0f, 1e-5f);
    EXPECT_NEAR(s2, 4.0f, 1e-5f);
    EXPECT_EQ(pfail, 50.0f);
    EXPECT_TRUE(f1.blank());
    EXPECT_EQ(bytes(68).substr(180 + 132, 48), std::string(48, '\0'));

    ASSERT_EQ(binReadPlan(68, 3, 2, cpid, cnode, iyear, cmon, d, f1, f2, pfail, s1, s2),
              IoStat::Ok);
    EXPECT_EQ(d(1), 4.0f);
    EXPECT_EQ(d(2), 0.0f);
    EXPECT_EQ(d(23), -4.0f);
    EXPECT_EQ(d(24), 0.0f);
    EXPECT_EQ(f1, "Off");
    EXPECT_EQ(f2, "Off");
    EXPECT_EQ(pfail, 0.0f);
    EXPECT_EQ(plancom.pfail(3), 0.0f);

    ASSERT_EQ(binReadPlan(68, 4, 4, cpid, cnode, iyear, cmon, d, f1, f2, pfail, s1, s2),
              IoStat::Ok);
    EXPECT_EQ(d(1), 0.5f);
    for (int i = 2; i <= 20; ++i) EXPECT_EQ(d(i), 1.0f) << i;
    EXPECT_EQ(d(21), 6.0f);
    EXPECT_EQ(d(22), 25.0f);

    // A type outside 1 to 15: logged, no record.
    EXPECT_TRUE(has(log(), "\n OutPlnMo; Problem cannot find a supply or demand for \n"
                           "           Plan number     5 Plan Type    16 Plan ID P5          \n"))
        << log();
    EXPECT_FALSE(exists(68, 5));
}

// ---- bookings and stops ---------------------------------------------------------------------

TEST_F(BinaryMonthly, BookingsOfInstreamFlowsPlansAndSmallDemands) {
    diversion(1, 2, "D1");
    instream(1, 3, "F1", 1);
    instream(2, 3, "F2", 1);
    plan(1, 4, "P1", 1);
    plan(2, 4, "P2", 5);
    openMonthly();
    ifr.flowr(4, 1) = 3;
    ifr.flowr(4, 2) = 5;
    ifr.flowrq(1) = 1;
    ifr.flowrq(2) = 2;
    plancom.pdemt(1) = 4;
    plancom.pdem(1) = 1.5f;
    plancom.pdemt(2) = 100; // type 5: not a demand
    dv4.divert(4, 1) = 0.000001f;
    sy2b.divreq(1) = 9;
    april();
    // The second instream flow's demand stays; both remaining demands are added.
    EXPECT_EQ(sy3.qdiv(12, 3), 5.0f);
    EXPECT_EQ(sy3.qdiv(11, 3), 3.0f);
    EXPECT_EQ(station(3)[1], 8.0f);
    EXPECT_EQ(sy3.qdiv(12, 4), 4.0f);
    EXPECT_EQ(sy3.qdiv(11, 4), 1.5f);
    EXPECT_EQ(station(4)[1], 4.0f);
    // A demand of 0.000001 cfs books nothing but is the node's demand.
    EXPECT_EQ(sy3.qdiv(1, 2), 0.0f);
    EXPECT_EQ(sy3.qdiv(2, 2), 0.0f);
    EXPECT_EQ(sy3.qdiv(11, 2), 0.0f);
    EXPECT_EQ(station(2)[1], 0.000001f);
}

TEST_F(BinaryMonthly, StopsOnItemCodeLimitsAndUserIndex) {
    diversion(1, 2, "D1");
    diversion(2, 3, "D2");
    openMonthly();
    dv1.nduser(2) = 3; // diversion 1 has users 1 and 2
    expectStop1([&] { april(); });
    EXPECT_TRUE(has(log(), "  Outmon; Problem, user ID (iu) does not equal Ditch ID (nd)\n"
                           "          iu =     2 nd =     1\n    Stopped in Outmon\n"))
        << log();
    EXPECT_TRUE(has(screen, "    Stopped in Outmon\n    See the *.log file\n Stop 1\n"));

    screen.clear();
    ind.numres = 2501;
    expectStop1([&] { april(); });
    std::string counts;
    for (int v : {2, 5000, 0, 2500, 2501, 2500})
        counts += " " + testsupport::rjust(std::to_string(v), 11);
    EXPECT_TRUE(has(log(), counts + "\n    Stopped in Outmon\n")) << log();
}

TEST_F(BinaryMonthly, TraceLinesOfTheReportOption) {
    diversion(1, 2, "D1");
    reservoir(1, 3, "R1", 2);
    openMonthly();
    for (const binsupport::Channel& c : binsupport::kDaily) open(c);
    rs1.curown(1) = 900;
    rs1.curown(2) = 300;
    callcom.imcdl(2) = 0;
    ind.iopout = 1;
    april();
    const std::string l = log();
    EXPECT_TRUE(has(l, " QDIV       1990         4\n")) << l;
    // Node, its ID, the structure the lookup named, the call location and right.
    EXPECT_TRUE(has(l, "    2 " + pad("TRIB", 12) + " " + pad("NA", 12) + "   0.00  -1.00\n"));
    EXPECT_TRUE(has(l,
                    " OUTMON; Reservoir Account Info    1990      4      1      3      1      2\n"
                    "     900.     300.\n QRES       1990         4\n"));
    EXPECT_TRUE(has(l, "    1 " + pad("MID", 12) + "      0.00"));

    ind.mon = 4;
    daycom.idy = 1;
    daycom.ido = 1;
    dayoutr(ind.maxsta);
    const std::string d = log().substr(l.size());
    EXPECT_TRUE(has(d, " qdiv       1990         4\n")) << d;
    // The day's contents by the day's factor (2 af per cfs).
    EXPECT_TRUE(has(d,
                    " DayoutR; reservoir account info    1990      4      1      3      1      2\n"
                    "     450.     150.\n qres       1990         4\n"));
    EXPECT_TRUE(has(d, "    1 " + pad("R1", 12) + "      0.00"));
}
