// The named reservoir's storage program on a network laid into the blocks by hand: the flow
// partition (type 54, qzflow) by its date windows and by the monthly partition data, and the
// storage (type 53, qzstore) into the base-flow and enhanced accounts with the tributary share.
// Expected values are worked by hand in the comments.
#include "support.h"

#include <initializer_list>
#include <string>

#include "compacts/compacts.h"
#include "control/control.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

//   1 G ── 2 R ── 3 D ── 4 O (outlet)
//          5 T ──┘
// G the partition gauge, T the tributary gauge, R the reservoir RES (1) with the accounts BASE (1)
// and ENH (2) of 1000 af each, capacity and target 3000 af, empty. Rule 1 is the flow partition
// F54, rule 2 the storage S53 (destinations BASE and ENH, 50 % of T's flow). Monthly steps have
// 10 days at factor 1 (fac = 10 af per cfs), daily steps factor 2 (fac = 2).
class KalvedoRules : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"G", 2, 4}, {"R", 3, 3}, {"D", 4, 2}, {"O", 0, 1}, {"T", 2, 4}});
        testsupport::calendarYear(1990);
        static const char* const wyr[13] = {"OCT", "NOV", "DEC", "JAN", "FEB", "MAR", "APR",
                                            "MAY", "JUN", "JUL", "AUG", "SEP", "TOT"};
        for (int m = 1; m <= 13; ++m) charx.xmonam(m) = std::string(wyr[m - 1]) + " ";
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 10;
        names.cyr1 = "  WYR";
        ind.factor = 1.0f;
        ind.iyr = 1990;
        ind.mon = 1;
        daycom.iday = 0;
        daycom.idy = 1;

        ind.numres = 1;
        ind.numown = 2;
        cid.cresid(1) = "RES";
        rs1.iressw(1) = 1;
        rs2.irssta(1) = 2;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        rs1.ownmax(1) = rs1.ownmax(2) = 1000;
        rs1.volmax(1) = rs3.tarmax(1) = 3000;

        ind.numopr = 2;
        cid.corid(1) = "F54";
        cid.corid(2) = "S53";
        opr2.ityopr(1) = 54;
        opr2.ityopr(2) = 53;
        for (int k = 1; k <= 2; ++k) {
            opr2.ioprsw(k) = 1;
            for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
            opr2.iopsou(1, k) = 1;
            opr2.iopsou(3, k) = 5;
            opr2.iopsou(4, k) = 50;
            oprc.ciopsox(1, k) = "G";
        }
        // Partition windows: operation 1 November to 31 March, base flow 28 November to 2
        // December (across the month's end), enhanced 3 to 31 December.
        const int w[12] = {11, 1, 3, 31, 11, 28, 12, 2, 12, 3, 12, 31};
        for (int i = 1; i <= 12; ++i) opr2.iopdes(i, 1) = w[i - 1];
        opr2.iopsou(5, 2) = 1;
        opr2.iopdes(1, 2) = 1;
        opr2.iopdes(2, 2) = 1;
        opr2.iopdes(3, 2) = 1;
        opr2.iopdes(4, 2) = 2;
        opr2.oprlimit(2) = 3.0f;
    }
    static void flows(std::initializer_list<float> v) {
        int n = 0;
        for (float f : v) {
            ++n;
            sy2b.avail(n) = sy2b.river(n) = sy2b.avinp(n) = f;
        }
    }
    // One daily step of the partition: model month mon (October is 1), day idy, flow q at G.
    void day(const int& mon, const int& idy, const float& q) {
        daycom.iday = 1;
        ind.factor = 2.0f;
        ind.mon = mon;
        daycom.idy = idy;
        opr2.icallop(1) = 0;
        sy2b.avail(1) = q;
        sy2b.avail(5) = 8.0f;
        int ncallx = 0;
        qzflow(1, 1, ncallx, pctb, pcte, aveb, avee, rday1, rday2);
    }
    void expectSplit(const float& b, const float& e, const char* what) {
        EXPECT_NEAR(pctb, b, 1e-4f) << what;
        EXPECT_NEAR(pcte, e, 1e-4f) << what;
        EXPECT_EQ(opr2.ropdes(1, 1), pctb) << what;
        EXPECT_EQ(opr2.ropdes(1, 2), pcte) << what;
        EXPECT_EQ(opr2.ropdes(1, 3), aveb) << what;
        EXPECT_EQ(opr2.ropdes(1, 4), avee) << what;
        EXPECT_NEAR(opr2.divo(1), pctb / 2.0f, 1e-4f) << what;
    }
    float pctb = 0, pcte = 0, aveb = 0, avee = 0, rday1 = 0, rday2 = 0;
};

// ---- flow partition (type 54), daily ------------------------------------------------------------

// A water year: model month 1 is October (monx 10), 2 November, 3 December, 4 January (monx 13).
TEST_F(KalvedoRules, DailyPartitionFollowsItsWindows) {
    day(1, 15, 70);
    expectSplit(0, 0, "October, before the program");
    day(2, 27, 70);
    expectSplit(100, 0, "27 November, before the base-flow window");
    // The base-flow window runs over the month's end: 10 + 20 + 30 are a running sum of 3 days,
    // then 40 and 50: the mean on 2 December is 150 / 5 = 30.
    day(2, 28, 10);
    day(2, 29, 20);
    day(2, 30, 30);
    EXPECT_FLOAT_EQ(aveb, 60.0f);
    EXPECT_FLOAT_EQ(rday1, 3.0f);
    expectSplit(100, 0, "30 November, averaging");
    day(3, 1, 40);
    day(3, 2, 50);
    EXPECT_FLOAT_EQ(aveb, 30.0f);
    EXPECT_FLOAT_EQ(rday1, 5.0f);
    expectSplit(100, 0, "2 December, the base-flow average");
    // Tributary share of every call: 50 % of T's 8 cfs.
    EXPECT_FLOAT_EQ(opr2.ropdes(1, 5), 4.0f);

    // Enhanced window: 60 cfs against the base 30 is 50 / 50; 20 cfs is all base flow.
    day(3, 3, 60);
    EXPECT_FLOAT_EQ(avee, 60.0f);
    expectSplit(50, 50, "3 December");
    day(3, 4, 20);
    expectSplit(100, 0, "4 December, below the base");
    // 31 December: the sum 60 + 20 + 100 over 3 days is 60; the split by the day's 100 cfs
    // (30 %) is made again with the average: 100 x 30 / 60 = 50.
    day(3, 31, 100);
    EXPECT_FLOAT_EQ(avee, 60.0f);
    EXPECT_FLOAT_EQ(rday2, 3.0f);
    expectSplit(50, 50, "31 December");
    // January to the middle of March keep the base-flow percent; after the 15th all base flow;
    // April is after the program.
    day(4, 5, 500);
    expectSplit(50, 50, "January");
    day(6, 15, 500);
    expectSplit(50, 50, "15 March");
    day(6, 16, 500);
    expectSplit(100, 0, "16 March");
    day(7, 1, 500);
    expectSplit(0, 0, "April");
}

// A day switched off leaves -1 for both averages and 0 percents; the next day's running sum
// starts again from nothing, and a split against it divides by no flow of 0.001 cfs or less.
TEST_F(KalvedoRules, DailySwitchedOffDayIsNoShare) {
    const int w[12] = {11, 1, 3, 31, 11, 1, 11, 2, 11, 3, 12, 31};
    for (int i = 1; i <= 12; ++i) opr2.iopdes(i, 1) = w[i - 1];
    day(2, 1, 40);
    day(2, 2, 40);
    EXPECT_FLOAT_EQ(aveb, 40.0f);
    opr1.imonsw(1, 3) = 2; // December from its 2nd day
    day(3, 1, 50);
    expectSplit(0, 0, "1 December, off");
    EXPECT_FLOAT_EQ(aveb, -1.0f);
    EXPECT_FLOAT_EQ(avee, -1.0f);
    // 2 December: the enhanced sum starts at 50 (day 1 of its count); the base average -1
    // counts as 0: all of the 50 cfs is enhanced (not -2 % and 102 %).
    day(3, 2, 50);
    EXPECT_FLOAT_EQ(avee, 50.0f);
    EXPECT_FLOAT_EQ(rday2, 1.0f);
    expectSplit(0, 100, "2 December");
    // No flow: all base flow, no division.
    day(3, 3, 0);
    expectSplit(100, 0, "3 December, no flow");
}

// A later call of the step keeps the percents and stores them again, with the tributary share of
// the current flow.
TEST_F(KalvedoRules, SecondCallOfTheStepKeepsTheSplit) {
    day(3, 3, 60); // enhanced window, no base average yet: all enhanced
    expectSplit(0, 100, "first call");
    sy2b.avail(1) = 10.0f;
    sy2b.avail(5) = 20.0f;
    int ncallx = 0;
    qzflow(1, 1, ncallx, pctb, pcte, aveb, avee, rday1, rday2);
    expectSplit(0, 100, "second call");
    EXPECT_FLOAT_EQ(avee, 60.0f);
    EXPECT_FLOAT_EQ(opr2.ropdes(1, 5), 10.0f); // 50 % of 20
}

// The window check stops the run with the last failing test's code.
TEST_F(KalvedoRules, DailyWindowCheckStops) {
    struct Case {
        const char* name;
        int w[12];
        const char* cyr;
        int code;
        const char* operation; // the period of operation as printed
    } cases[] = {
        {"calendar year", {11, 1, 3, 31, 11, 28, 12, 2, 12, 3, 12, 31}, "  CYR", 11,
         "Period of operation     =  11  1 -   3 31"},
        {"base window backwards", {11, 1, 3, 31, 12, 1, 11, 30, 12, 3, 12, 31}, "  WYR", 2,
         "Period of operation     =  11  1 -   3 31"},
        {"enhanced days backwards", {11, 1, 3, 31, 11, 1, 11, 5, 12, 9, 12, 3}, "  WYR", 8,
         "Period of operation     =  11  1 -   3 31"},
        {"base ends before the program", {10, 1, 12, 31, 10, 1, 11, 5, 12, 1, 12, 20}, "  WYR", 4,
         "Period of operation     =  10  1 -  12 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int i = 1; i <= 12; ++i) opr2.iopdes(i, 1) = c.w[i - 1];
        names.cyr1 = c.cyr;
        expectStop1([&] { day(3, 1, 10); });
        const std::string l = log();
        // No empty line before the message, no indent on its lines.
        const std::string head = "  QZFlow; Daily mode with code = " + testsupport::i5(c.code) +
                                 "\n"
                                 "This routine requires a WYR or IYR year type and \n"
                                 "assumes the starting and ending period of operation occur in "
                                 "the same year \n"
                                 "and the starting and ending baseflow and enhanced baseflow "
                                 "averaging periods increase\n"
                                 "For example if the beginning month and ending month are the "
                                 "same\n"
                                 "the beginning day must be less than the ending day\n" +
                                 c.operation + "\n";
        for (const std::string* where : {&l, static_cast<const std::string*>(&screen)}) {
            EXPECT_TRUE(has(*where, head)) << *where;
            EXPECT_FALSE(has(*where, "\n\n  QZFlow;")) << *where;
            EXPECT_TRUE(has(*where, "\nRecommend you revise operating rule type 54 input\n"));
        }
        EXPECT_TRUE(has(l, "\n     Stopped in QZFlow\n")) << l;
    }
}

// The detailed line of a traced day, cfs.
TEST_F(KalvedoRules, DailyTraceLine) {
    ind.ichk = 154;
    charx.ccall = "F54";
    day(3, 3, 60);
    // G and T, 1990 DEC day 3, mon 3, monx 12, case 5; flow 60, base 0, enhanced sum 60, 0 and 1
    // days, 0 / 100 %, stored 0 and 60, T's flow 8.
    EXPECT_TRUE(has(log(), "G            T            1990 DEC     3    3   12    5     60.      "
                           "0.     60.      0.      1.      0.    100.      0.     60.      8.    "
                           "0 NA"))
        << log();
}

// ---- flow partition (type 54), monthly ----------------------------------------------------------

TEST_F(KalvedoRules, MonthlyPartitionFromThePartitionFile) {
    kalvedo.iqz = 1;
    kalvedo.cqzid(1) = "G";
    kalvedo.cqz(1, 1) = 60.0f;
    flows({100, 120, 90, 90, 20});
    int ncallx = 0;
    qzflow(1, 1, ncallx, pctb, pcte, aveb, avee, rday1, rday2);
    // 60 % base, 40 % enhanced (also written into the second record); averages -1 / fac; the
    // tributary share 50 % of 20; divo = 60 / 10.
    EXPECT_FLOAT_EQ(pctb, 60.0f);
    EXPECT_FLOAT_EQ(pcte, 40.0f);
    EXPECT_FLOAT_EQ(kalvedo.cqz(1, 2), 40.0f);
    EXPECT_FLOAT_EQ(aveb, -0.1f);
    EXPECT_FLOAT_EQ(avee, -0.1f);
    EXPECT_FLOAT_EQ(opr2.ropdes(1, 5), 10.0f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 6.0f);
    EXPECT_EQ(ncallx, 1);

    // Switched off for the month: no percents.
    opr2.icallop(1) = 0;
    opr1.imonsw(1, 1) = 0;
    qzflow(1, 1, ncallx, pctb, pcte, aveb, avee, rday1, rday2);
    EXPECT_FLOAT_EQ(pctb, 0.0f);
    EXPECT_FLOAT_EQ(pcte, 0.0f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 0.0f);
}

TEST_F(KalvedoRules, MonthlyPartitionStops) {
    struct Case {
        const char* name;
        const char* id;
        float pct;
        std::string want;
    } cases[] = {
        {"another ID", "H", 60.0f,
         "The Kalvedo Flow (*.qzm) ID        = H           \n"
         "does not equal the type 54 source 1 ID = G           \n"
         "Recommend you revise the input data\n"},
        {"no base flow percent", "G", 0.001f,
         "The Baseflow percent specified must be  greater than zero\n"
         "But the value provided      =     0.00\n"
         "Recommend you confirm the Monthly Kalvedofile (*.qzm) has been provided or if the "
         "baseflow\n"
         "% is less than or equal to zero in a monthwhen the operating rule monthly switch is "
         "on\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        kalvedo.iqz = 1;
        kalvedo.cqzid(1) = c.id;
        kalvedo.cqz(1, 1) = c.pct;
        int ncallx = 0;
        expectStop1([&] { qzflow(1, 1, ncallx, pctb, pcte, aveb, avee, rday1, rday2); });
        const std::string l = log();
        // No empty line before the message, no indent on its lines.
        EXPECT_TRUE(has(l, "  QZFlow; Monthly mode with code (iqz)=     1\n" + c.want))
            << testing::PrintToString(l);
        EXPECT_FALSE(has(l, "\n\n  QZFlow;")) << testing::PrintToString(l);
        EXPECT_TRUE(has(l, "\n     Stopped in QZFlow\n")) << l;
    }
}

// ---- storage (type 53) ----------------------------------------------------------------------

// G 100 cfs, T 20, R 120; a senior diversion at D left 90 at D and O. The partition left 60 %
// base and 40 % enhanced.
class KalvedoStorage : public KalvedoRules {
  protected:
    void SetUp() override {
        KalvedoRules::SetUp();
        flows({100, 120, 90, 90, 20});
        partition(60, 40);
        opr2.ropdes(1, 3) = -0.1f;
        opr2.ropdes(1, 4) = -0.1f;
        opr2.ropdes(1, 5) = 10.0f;
    }
    static void partition(const float& b, const float& e) {
        opr2.ropdes(1, 1) = b;
        opr2.ropdes(1, 2) = e;
    }
    static void store() {
        opr2.icallop(2) = 0;
        int ncallx = 0;
        qzstore(1, 2, ncallx);
    }
};

TEST_F(KalvedoStorage, StoresBaseEnhancedAndTributaryShares) {
    store();
    // Least flow below G and below R: 90 (at D). G + T = 120 lose 30 before the reservoir:
    // G's 100 becomes 100 - 100 x 30 / 120 = 75, T's 20 becomes 15.
    // Base: 60 % of 75 = 45 cfs (450 af) into BASE. Enhanced: 40 % of 75 = 30 (300 af) into
    // ENH. Tributary: 50 % of 15 = 7.5 (75 af) into BASE. Together 82.5 cfs taken at R.
    EXPECT_FLOAT_EQ(rs1.curown(1), 525.0f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 300.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 825.0f);
    EXPECT_FLOAT_EQ(opr2.divo(2), 82.5f);
    // avail: R 120 - 82.5, D and O 90 - 82.5; G and T untouched.
    const float want[5] = {100, 37.5f, 7.5f, 7.5f, 20};
    for (int n = 1; n <= 5; ++n) EXPECT_NEAR(sy2b.avail(n), want[n - 1], 1e-4f) << n;
    EXPECT_FLOAT_EQ(sy3.qres(18, 1), 825.0f);
    EXPECT_FLOAT_EQ(account.accr(18, 1), 525.0f);
    EXPECT_FLOAT_EQ(account.accr(18, 2), 300.0f);
    EXPECT_FLOAT_EQ(sy3.qdiv(26, 2), 82.5f);
    // Detail: G's flow 100, the averages -0.1 / 10, the percents 60 / 10 and 40 / 10, the
    // tributary share 10 as the partition left it, BASE 45 + 7.5, ENH 30; the least flow below R
    // 90.
    const float detail[9] = {100, -0.01f, -0.01f, 6, 4, 10, 52.5f, 30, 0};
    for (int j = 1; j <= 9; ++j) EXPECT_NEAR(opr2.divoww(j, 2), detail[j - 1], 1e-5f) << j;
    EXPECT_FLOAT_EQ(opr2.divowwx(2), 90.0f);

    // A later call of the step stores nothing more.
    int ncallx = 0;
    qzstore(1, 2, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(2), 82.5f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 825.0f);
}

// The tributary share goes into BASE within the space BASE and the reservoir have after the
// enhanced part: the room is used once.
TEST_F(KalvedoStorage, TributaryShareUsesTheRoomOnce) {
    struct Case {
        const char* name;
        float baseCap, target;
        float base, enh, total;
    } cases[] = {
        // Target 800 af: room 80 cfs; base 45 (450 af), enhanced min(30, (800 - 450) / 10 =
        // 35) = 30; the tributary's 7.5 finds (800 - 750) / 10 = 5: 500 af in BASE, 800 in RES.
        {"reservoir target", 1000, 800, 500, 300, 800},
        // BASE of 480 af: base 45 (450 af); the tributary finds (480 - 450) / 10 = 3 cfs.
        {"base account", 480, 3000, 480, 300, 780},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        rs1.ownmax(1) = c.baseCap;
        rs3.tarmax(1) = c.target;
        store();
        EXPECT_NEAR(rs1.curown(1), c.base, 1e-3f);
        EXPECT_NEAR(rs1.curown(2), c.enh, 1e-3f);
        EXPECT_NEAR(rs2.cursto(1), c.total, 1e-3f);
        EXPECT_NEAR(opr2.divo(2), c.total / 10.0f, 1e-4f);
        EXPECT_NEAR(sy2b.avail(2), 120.0f - c.total / 10.0f, 1e-4f);
    }
}

// Nothing by percent, or no room: each destination's first part is 0; the tributary share is
// stored all the same while there is room.
TEST_F(KalvedoStorage, ZeroSharesAndFullAccounts) {
    // Partition switched off (0 / 0): only the tributary's 7.5 cfs, into BASE.
    partition(0, 0);
    store();
    EXPECT_FLOAT_EQ(rs1.curown(1), 75.0f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 0.0f);
    EXPECT_FLOAT_EQ(opr2.divo(2), 7.5f);

    // ENH full and BASE full: nothing at all.
    TearDown();
    SetUp();
    rs1.curown(1) = rs1.curown(2) = 1000;
    rs2.cursto(1) = 2000;
    store();
    EXPECT_FLOAT_EQ(rs2.cursto(1), 2000.0f);
    EXPECT_FLOAT_EQ(opr2.divo(2), 0.0f);
    EXPECT_FLOAT_EQ(sy2b.avail(2), 120.0f);
}

// No free flow below the gauge: nothing stored and the detail of the step left as it was; none
// below the reservoir: nothing stored after the detail was written.
TEST_F(KalvedoStorage, NoFreeFlowStoresNothing) {
    opr2.divoww(1, 2) = -7.0f;
    sy2b.avail(3) = 0.0f;
    store();
    EXPECT_FLOAT_EQ(opr2.divoww(1, 2), -7.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 0.0f);

    // Below R only: G's own walk passes R, so both are 0 when D is; a reservoir on T's side of
    // the junction shows the second test: put RES at T, whose walk is T, R, D, O.
    TearDown();
    SetUp();
    opr2.iopsou(1, 2) = 2; // the gauge at R, the reservoir at T
    rs2.irssta(1) = 5;
    sy2b.avail(5) = 0.0f;
    store();
    EXPECT_FLOAT_EQ(opr2.divoww(1, 2), 120.0f);
    EXPECT_FLOAT_EQ(opr2.divowwx(2), 0.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 0.0f);
    EXPECT_FLOAT_EQ(opr2.divo(2), 0.0f);
}

// A destination account above its capacity stops the run; by the rounding of a fill to the brim
// (0.1 af or less) it is only full.
TEST_F(KalvedoStorage, AccountAboveItsCapacity) {
    rs1.curown(1) = 1000.05f;
    rs2.cursto(1) = 1000.05f;
    store();
    // BASE takes nothing; ENH 30 cfs; the tributary finds no space in BASE.
    EXPECT_FLOAT_EQ(rs1.curown(1), 1000.05f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 300.0f);

    TearDown();
    SetUp();
    rs1.curown(1) = 1001.0f;
    rs2.cursto(1) = 1001.0f;
    expectStop1([] { store(); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  QZStore; Warning destination account storage   =    1001. is greater "
                       "than the accoount capacity =    1000.\n"
                       "          Excess storage is left at source.\n"))
        << l;
    EXPECT_TRUE(has(l, "\n     Stopped in QZStore\n")) << l;
}

TEST_F(KalvedoStorage, Stops) {
    struct Case {
        const char* name;
        int nopr, ndr;
        const char* want;
    } cases[] = {
        {"no flow partition rule", 2, 1,
         "  QZStore; Problem the flow partition rule (nopr) =     2 is not a type 54 rule\n"},
        {"no reservoir", 1, 0, "  QZStore; Problem destination reservoir (ndr) =     0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        opr2.iopsou(5, 2) = c.nopr;
        opr2.iopdes(1, 2) = c.ndr;
        expectStop1([] { store(); });
        const std::string l = log();
        EXPECT_TRUE(has(l, c.want)) << l;
        EXPECT_TRUE(has(l, "  QZStore (Type 53); Operation Right ID = S53")) << l;
        EXPECT_TRUE(has(l, "\n     Stopped in QZStore\n")) << l;
    }
}
