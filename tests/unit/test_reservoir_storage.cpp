// Reservoir storage: the account booking (accou), the storage right (resrg1), the frame helpers
// of the rule routines, and the reservoirs and accounts at the start of a month (bomsec_res).
// The step factor is 10 af per cfs (factor 1, a month of 10 days) so the arithmetic stays exact.
#include "support.h"

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"

using testsupport::expectStop1;
using testsupport::ModelTest;
using namespace testsupport::text;

namespace {
// N1 -> N2 -> N3, the outlet.
const std::vector<testsupport::NetNode> kNet = {{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}};

struct Acct {
    float cap, cont;
    int fill = 1;
};
} // namespace

class ReservoirStorage : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork(kNet);
        ind.factor = 1.0f;
        ind.mon = 1;
        ind.iyr = 2000;
        ind.iystr = 1990;
        sy1.mthday(1) = 10;
        sy1.iyrmo(1) = 2000;
        charx.xmonam(1) = "JAN";
        daycom.iday = 0;
        for (int n = 1; n <= 3; ++n) flow(n, 30.0f);
    }
    void flow(int n, float q) {
        sy2b.avail(n) = q;
        sy2b.river(n) = q;
        sy2b.avinp(n) = q;
    }
    // Reservoir 1 "R1" at N1 with its accounts; the content is their sum.
    void reservoir(float volmax, const std::vector<Acct>& accts, int iressw = 1) {
        ind.numres = 1;
        cid.cresid(1) = "R1";
        rs2.irssta(1) = 1;
        sy2b.irsord(2, 1) = 1;
        rs1.iressw(1) = iressw;
        rs1.volmax(1) = volmax;
        rs3.tarmax(1) = volmax;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 1 + (int)accts.size();
        ind.numown = (int)accts.size();
        rs2.cursto(1) = 0.0f;
        for (size_t i = 0; i < accts.size(); ++i) {
            const int a = (int)i + 1;
            rs1.ownmax(a) = accts[i].cap;
            rs1.curown(a) = accts[i].cont;
            account.n2own(a) = accts[i].fill;
            rs2.cursto(1) += accts[i].cont;
        }
    }
    // Storage right l of reservoir 1 filling count accounts from the slot-th, walk position l.
    void right(int l, const char* id, int slot, int count, float ritrem, float dcrres = 0.0f) {
        ind.numrsr = std::max(ind.numrsr, l);
        ind.ntorig = std::max(ind.ntorig, l);
        sy2.nwrord(1, l) = 2;
        sy2.nwrord(2, l) = l;
        cid.creswr(l) = id;
        rs3.iresco(1, l) = 1;
        rs3.iresco(2, l) = slot;
        account.nrown(l) = count;
        rs3.ritrem(l) = ritrem;
        rs3.dcrres(l) = dcrres;
        rs3.ityrsr(l) = 1;
        rs3.iresopr(l) = 1;
        rs3.irsrsw(l) = 1;
        account.n2fill(l) = 1;
    }
    // One visit of the walk to right l.
    void store(int l, float& divx, float& shortx) {
        int ncallx = 0;
        resrg1(l, l, divx, shortx, ncallx);
    }
};

// ---- account booking ---------------------------------------------------------------------------

TEST_F(ReservoirStorage, AccountBookingSplitsByMode) {
    const struct Case {
        const char* what;
        int mode;
        float cap1, cont1, cap2, cont2, cursa, actaf;
        float after1, after2;
    } cases[] = {
        // Free space 100 and 300 of 400: 50 and 150.
        {"by free space", 1, 200, 100, 300, 0, 400, 200, 150, 150},
        // Capacity shares 25 and 75, the first capped at its room of 10; the 15 left go by the
        // room that is left (0 and 225), all to the second.
        {"by capacity, remainder by room", 0, 100, 90, 300, 0, 0, 100, 100, 90},
        // One account takes the whole release.
        {"one account", -1, 100, 60, 300, 50, 0, -40, 20, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        reservoir(1000, {{c.cap1, c.cont1}, {c.cap2, c.cont2}});
        accou(1, rs2.ownmon, rs1.curown, account.accr, 3, rs1.ownmax, 1, 2, c.cursa, c.actaf,
              c.mode);
        EXPECT_FLOAT_EQ(rs1.curown(1), c.after1);
        EXPECT_FLOAT_EQ(rs1.curown(2), c.after2);
        EXPECT_FLOAT_EQ(account.accr(3, 1), c.after1 - c.cont1);
        EXPECT_FLOAT_EQ(account.accr(3, 2), c.after2 - c.cont2);
        EXPECT_FLOAT_EQ(rs2.ownmon(1) + rs2.ownmon(2), c.actaf);
        TearDown();
    }
}

TEST_F(ReservoirStorage, AccountBookingWithNothingToSplitPlacesNothing) {
    // No accounts and 0.05 af: within the tolerance, nothing booked, no report.
    reservoir(1000, {{100, 100}});
    accou(1, rs2.ownmon, rs1.curown, account.accr, 1, rs1.ownmax, 1, 0, 0.0f, 0.05f, 1);
    EXPECT_FLOAT_EQ(rs1.curown(1), 100.0f);
    EXPECT_FALSE(has(log(), "Accou"));
}

TEST_F(ReservoirStorage, FullAccountsCannotTakeABookingAndStop) {
    // Both accounts full, 5 af to place: neither pass can place it.
    reservoir(1000, {{100, 100}, {50, 50}});
    expectStop1([&] {
        accou(1, rs2.ownmon, rs1.curown, account.accr, 1, rs1.ownmax, 1, 2, 1.0f, 5.0f, 1);
    });
    const std::string l = log();
    EXPECT_TRUE(has(l, "\nAccou;              Problem allocating a right to owners \n")) << l;
    EXPECT_TRUE(has(l, "\n               1       2      5.0000      0.0000      5.0000\n")) << l;
    EXPECT_TRUE(has(l, "\n    1    1     100.0     100.0     100.0       0.0       0.0\n")) << l;
    EXPECT_TRUE(has(l, "\nTotal          150.0     150.0     150.0       0.0       0.0\n")) << l;
    EXPECT_TRUE(has(l, "  Stopped in Accou\n"));
    EXPECT_TRUE(has(screen, "  Stopped in Accou, see the log file (*.log)\n"));
}

// ---- storage right -----------------------------------------------------------------------------

TEST_F(ReservoirStorage, TwoRightsFillTwoAccountsInPriority) {
    // Account 1 holds 100 of 300 af, account 2 is empty (500 af); 30 cfs (300 af) in the river.
    reservoir(1000, {{300, 100}, {500, 0}});
    right(1, "RR1", 1, 1, 150); // senior: account 1, 150 af left of its decree
    right(2, "RR2", 2, 1, 1000);
    float divx = -1, shortx = -1;

    // The senior right: its decree limits it: 150 af (15 cfs).
    store(1, divx, shortx);
    EXPECT_FLOAT_EQ(divx, 15.0f);
    EXPECT_FLOAT_EQ(shortx, 900.0f); // not short: the reservoir's room on entry
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 0.0f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 250.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 250.0f);
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(sy2b.avail(n), 15.0f);
    EXPECT_FLOAT_EQ(sy2b.avinp(1), 30.0f); // the node itself keeps its inflow
    EXPECT_FLOAT_EQ(sy2b.avinp(2), 15.0f);

    // The junior right: the river has 15 cfs left, 150 af of its allowance of 500 af.
    store(2, divx, shortx);
    EXPECT_FLOAT_EQ(divx, 15.0f);
    EXPECT_FLOAT_EQ(shortx, 350.0f);
    EXPECT_FLOAT_EQ(rs3.ritrem(2), 850.0f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 250.0f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 150.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 400.0f);
    EXPECT_FLOAT_EQ(account.accr(1, 1), 150.0f);
    EXPECT_FLOAT_EQ(account.accr(1, 2), 150.0f);
    EXPECT_FLOAT_EQ(sy3.qres(1, 1), 300.0f);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 30.0f);
    for (int n = 1; n <= 3; ++n) EXPECT_FLOAT_EQ(sy2b.avail(n), 0.0f);
    EXPECT_EQ(callcom.imcdl(1), 1); // called out at its own node, the most upstream of the ties
}

TEST_F(ReservoirStorage, StorageRightLimitsAndReasons) {
    const struct Case {
        const char* what;
        int iressw;
        float tarmax, cap1, cont1, ritrem, avail2; // avail2: the flow at N2, below the node
        float divx, shortx, ritremAfter, cont1After;
        const char* why;
    } cases[] = {
        {"reservoir off", 0, 1000, 300, 100, 500, 30, 0, 900, 500, 100, "Reservoir is off"},
        {"full account", 1, 1000, 100, 100, 500, 30, 0, 900, 500, 100,
         "Available Storage in accounts (cursa) is 0"},
        // No room below the target: nothing stored and the paper fill not charged.
        {"at its target", 3, 100, 1000, 100, 500, 30, 0, 900, 500, 100,
         "Storage below Target (Tarcon) is 0"},
        {"decree filled", 1, 1000, 1000, 100, 0, 30, 0, 900, 0, 100, "Water Right (Ritrem) is 0"},
        // The least flow is below the node: 5 cfs at N2 limits the storage to 50 af.
        {"downstream flow", 1, 1000, 1000, 100, 500, 5, 5, 450, 450, 150, "N/A"},
        // Paper fill: 100 af of room below the target are stored; the decree is also charged the
        // 400 af above it that the right could take (min(900, 500, 900) - 100).
        {"paper fill", 3, 200, 1000, 100, 500, 30, 10, 900, 0, 200, "N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        reservoir(1000, {{c.cap1, c.cont1}}, c.iressw);
        rs3.tarmax(1) = c.tarmax;
        right(1, "RR1", 1, 1, c.ritrem);
        flow(2, c.avail2);
        ind.ichk = 202;
        charx.ccall = "RR1";
        float divx = -1, shortx = -1;
        int ncallx = 0;
        resrg1(1, 1, divx, shortx, ncallx);
        EXPECT_FLOAT_EQ(divx, c.divx);
        EXPECT_FLOAT_EQ(shortx, c.shortx);
        EXPECT_FLOAT_EQ(rs3.ritrem(1), c.ritremAfter);
        EXPECT_FLOAT_EQ(rs1.curown(1), c.cont1After);
        EXPECT_FLOAT_EQ(rs2.cursto(1), c.cont1After);
        EXPECT_FLOAT_EQ(sy2b.avail(3), 30.0f - c.divx);
        EXPECT_EQ(ncallx, 1);
        const std::string l = log();
        EXPECT_TRUE(has(l, "  ResRg1; Standard Reservoir Storage \n")) << l;
        EXPECT_TRUE(has(
            l,
            "          Reservoir Right ID = RR1          Destination Type = "
            "Reservoir    Source Type = Priority     Carrier (Y/N) = No  Reuse Plan (Y/N) = No \n"))
            << l;
        EXPECT_TRUE(has(l, std::string(c.why))) << l;
        TearDown();
    }
}

TEST_F(ReservoirStorage, StorageRightTraceLine) {
    // The senior right of the first case, traced: one line in the right's layout.
    reservoir(1000, {{300, 100}, {500, 0}});
    right(1, "RR1", 1, 1, 150);
    ind.ichk = 202;
    charx.ccall = "RR1";
    ind.iwx = 1;
    float divx = 0, shortx = 0;
    int ncallx = 0;
    resrg1(1, 1, divx, shortx, ncallx);
    const std::string line = std::string(9, ' ') + " Out" + " 2000" + " JAN " + "    0" + "    1" +
                             " N1          " + "       1" + "       1" + "       2" + "       1" +
                             "       1" + "       1" + "       1" + "       1" + "   1000." +
                             "    250." + "    900." + "   1000." + "    900." + "      0." +
                             "    150." + "      0." + "    200." + "    150." + "      0." +
                             "    300." + "     -1." + "    150." + "       0" + " N/A";
    EXPECT_TRUE(has(log(), line)) << log();
}

TEST_F(ReservoirStorage, AccountAboveCapacityGainsNothing) {
    // One account 10 af over its capacity, the other with 20 af free: the signed free space is
    // 10 af and limits the storage to 10 af; all of it goes to the account with room, so the
    // accounts gain what the reservoir gains.
    reservoir(1000, {{100, 110}, {100, 80}});
    right(1, "RR1", 1, 2, 500);
    float divx = 0, shortx = 0;
    store(1, divx, shortx);
    EXPECT_FLOAT_EQ(divx, 1.0f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 110.0f);
    EXPECT_FLOAT_EQ(rs1.curown(2), 90.0f);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 200.0f);
    EXPECT_FLOAT_EQ(account.accr(1, 2), 10.0f);
}

TEST_F(ReservoirStorage, AccountsPastTheReservoirStopTheRun) {
    // Two accounts from the second of a reservoir of two.
    reservoir(1000, {{100, 0}, {100, 0}});
    right(1, "RR9", 2, 2, 500);
    float divx = 0, shortx = 0;
    expectStop1([&] { store(1, divx, shortx); });
    EXPECT_TRUE(has(log(), "  ResRg1; Problem right or rule RR9 uses accounts 2 to 3 of "
                           "reservoir R1\n          The reservoir has     2 accounts\n"))
        << log();
    EXPECT_FLOAT_EQ(rs1.curown(2), 0.0f);
}

// ---- frame -------------------------------------------------------------------------------------

TEST_F(ReservoirStorage, MonthlyAndDailySwitches) {
    const struct Case {
        int iday, imonsw, idy;
        bool off;
        const char* why;
    } cases[] = {
        {0, 0, 0, true, "Monthly switch is off"},
        {0, -10, 0, false, ""}, // a monthly run: any value but 0 is on
        {1, 10, 9, true, "Daily switch Off"},
        {1, 10, 10, false, ""},
        {1, -10, 10, false, ""},
        {1, -10, 11, true, "Daily switch Off"},
        {1, 40, 31, true, "Daily switch Off"}, // past the month's days: off all month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.imonsw) + " day " + std::to_string(c.idy));
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        opr1.imonsw(1, 1) = c.imonsw;
        int iwhy = 0;
        FStr<48> cwhy = "N/A";
        EXPECT_EQ(ruleSwitchOff(1, iwhy, cwhy, "Monthly switch is off"), c.off);
        EXPECT_EQ(iwhy, c.off ? 1 : 0);
        EXPECT_EQ(cwhy, FStr<48>(c.off ? c.why : "N/A"));
    }
    daycom.iday = 1;
    EXPECT_FLOAT_EQ(ruleFac(), 1.0f);
    daycom.iday = 0;
    EXPECT_FLOAT_EQ(ruleFac(), 10.0f);
}

// ---- start of a month --------------------------------------------------------------------------

TEST_F(ReservoirStorage, AdministrationMonthResetsDecreesInPriority) {
    const struct Case {
        const char* what;
        float rdate;
        int mon;
        float first, second;       // content of the first-fill and the second-fill account
        float senior, junior, sfr; // ritrem after: senior and junior first fill, second fill
    } cases[] = {
        {"800 af", 10, 10, 800, 0, 200, 500, 300},
        {"1200 af", 10, 10, 1200, 0, 0, 300, 300},
        {"the second fill apart", 10, 10, 800, 250, 200, 500, 50},
        // The senior right keeps the small negative rest; the 0.05 af left over go to the junior.
        {"within 0.1 af", 10, 10, 1000.05f, 0, -0.05f, 499.95f, 300},
        {"not the month", 10, 11, 800, 0, 7, 7, 7},
        {"every month", -1, 11, 800, 0, 200, 500, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ind.mon = c.mon;
        reservoir(5000, {{3000, c.first, 1}, {2000, c.second, 2}});
        rs3.rdate(1) = c.rdate;
        right(1, "SEN", 1, 1, 7, 1000);
        right(2, "JUN", 1, 1, 7, 500);
        right(3, "SFR", 2, 1, 7, 300);
        account.n2fill(3) = 2;
        bomsec_res(0);
        EXPECT_NEAR(rs3.ritrem(1), c.senior, 1e-3);
        EXPECT_NEAR(rs3.ritrem(2), c.junior, 1e-3);
        EXPECT_FLOAT_EQ(rs3.ritrem(3), c.sfr);
        if (c.senior != 7) {
            EXPECT_NEAR(rs3.ritpaper(1), c.senior, 1e-3);
        }
        // Column 23 and ritremx sum the remaining decrees; column 20 holds the content.
        EXPECT_NEAR(account.accr(23, 1), c.senior + c.junior, 1e-3);
        EXPECT_FLOAT_EQ(account.accr(23, 2), c.sfr);
        EXPECT_NEAR(account.ritremx(1), c.senior + c.junior + c.sfr, 1e-3);
        EXPECT_FLOAT_EQ(account.accr(20, 1), c.first);
        EXPECT_FLOAT_EQ(rs2.volint(1), c.first + c.second);
        TearDown();
    }
}

TEST_F(ReservoirStorage, ResetChargesInPriorityNotFileOrder) {
    // The second right in the file is the senior one: it is charged the 800 af first.
    ind.mon = 10;
    reservoir(5000, {{3000, 800}});
    rs3.rdate(1) = 10;
    right(1, "LATE", 1, 1, 7, 1000);
    right(2, "EARLY", 1, 1, 7, 500);
    sy2.nwrord(2, 1) = 2;
    sy2.nwrord(2, 2) = 1;
    bomsec_res(0);
    EXPECT_FLOAT_EQ(rs3.ritrem(2), 0.0f);   // 500 - 800 < -0.1: covered, 300 af left over
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 700.0f); // 1000 - 300
}

TEST_F(ReservoirStorage, MonthResetsClearTheStepValues) {
    reservoir(5000, {{3000, 800}});
    rs3.rdate(1) = 10;
    account.accr(1, 1) = 55;
    rs1.sepact(1) = 3;
    rs2.ownmon(1) = 9;
    rs2.qmains(1, 1) = 4;
    bomsec_res(0);
    EXPECT_FLOAT_EQ(account.accr(1, 1), 0.0f);
    EXPECT_FLOAT_EQ(rs1.sepact(1), 0.0f);
    EXPECT_FLOAT_EQ(rs2.ownmon(1), 0.0f);
    EXPECT_FLOAT_EQ(rs2.qmains(1, 1), 0.0f);
}

TEST_F(ReservoirStorage, MonthlyTargets) {
    const struct Case {
        const char* what;
        int mon;
        std::vector<float> thisYear, nextYear;
        float cursto, conmin, tarmax;
        bool warned;
    } cases[] = {
        {"a target", 3, {0, 0, 6000, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {}, 8000, 100, 6000, false},
        // Months 3 to 5 ask for a drawdown to 5000 af in month 6: n = 4,
        // 8000 - (8000 + 1 - 5000) / 4.
        {"a drawdown",
         3,
         {0, 0, -1, -1, -1, 5000, 0, 0, 0, 0, 0, 0},
         {},
         8000,
         100,
         7249.75f,
         false},
        {"kept at the minimum",
         3,
         {0, 0, -1, -1, -1, 5000, 0, 0, 0, 0, 0, 0},
         {},
         8000,
         7500,
         7500,
         false},
        // November and December, then January of next year, to 2000 af in February.
        {"into next year",
         11,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1},
         {-1, 2000},
         5000,
         0,
         4249.75f,
         false},
        {"no target to reach",
         11,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1},
         {-1, 0, -1},
         400,
         100,
         400,
         true},
        {"below its minimum", 11, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1}, {}, 40, 100, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ind.mon = c.mon;
        charx.xmonam(c.mon) = "MON";
        reservoir(10000, {{10000, c.cursto}});
        rs3.rdate(1) = 10;
        ind.nummin = 1;
        rs3.irsmin(1) = 1;
        for (int m = 1; m <= 12; ++m) {
            rs3.targetx(m, 1) = c.thisYear[(size_t)m - 1];
            rs3.targetn(m, 1) = (size_t)m <= c.nextYear.size() ? c.nextYear[(size_t)m - 1] : -1;
            rs3.conmin(m, 1) = c.conmin;
        }
        if (c.nextYear.size() >= 2 && c.nextYear[1] > 0)
            for (int m = 3; m <= 12; ++m) rs3.targetn(m, 1) = 3000;
        bomsec_res(0);
        EXPECT_FLOAT_EQ(rs3.tarmax(1), c.tarmax);
        EXPECT_FLOAT_EQ(rs1.volmin(1), c.conmin);
        EXPECT_FLOAT_EQ(rs3.targetx(c.mon, 1), c.tarmax);
        EXPECT_EQ(has(log(), "  Bomsec; Warning reservoir R1           has a negative target in "
                             "month MON\n"),
                  c.warned)
            << log();
        TearDown();
    }
}

TEST_F(ReservoirStorage, OutOfPriorityStorageRightStops) {
    reservoir(5000, {{3000, 800}});
    right(1, "OOP1", 1, 1, 0, 100);
    rs3.ityrsr(1) = -1;
    expectStop1([] { bomsec_res(0); });
    EXPECT_TRUE(has(log(), "  Bomsec; Problem reservoir right OOP1        \n"
                           "          is an Out-of-Priority water right.\n"))
        << log();
    EXPECT_TRUE(has(screen, "    Stopped in Bomsec\n"));
}
