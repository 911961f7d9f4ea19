// The daily step set-up and the month's accumulation of a daily run: the day's flow state from
// base flows and the returns and depletions due today, the month's averages, totals and
// start-of-month values, the reservoirs' releases of the day and their mean, the one-fill reset
// of the storage rights, the plans' daily supply, the percent-of-flow instream rules and their
// trace. The network is laid into the blocks by hand; expected values are worked by hand.
#include "support.h"

#include <string>

#include "timeseries/timeseries.h"

using testsupport::has;
using testsupport::ModelTest;
using testsupport::text::i5;
using testsupport::text::pad;

//   1 A ── 2 B ── 3 C (outlet)
// A gauge at A; the diversion D1 (one user) at B; B is return node 1; reservoir R1 with one
// account; a 30-day month, the first of the year.
class DailyStep : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"A", 2, 3}, {"B", 3, 2}, {"C", 0, 1}});
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 30;
        for (int m = 1; m <= 12; ++m) sy1.iyrmo(m) = 1990;
        charx.xmonam(1) = "JAN";
        ind.factor = 1.9835f;
        ind.iyr = ind.iystr = 1990;
        ind.mon = 1;
        ind.imo = 1;
        ind.ndlymxd = 40;
        ind.ichk99 = 30; // no daily binary records
        daycom.iday = 1;
        daycom.imd = 30;
        daycom.idy = 1;
        daycom.ido = 1;
        ind.numrun = 1;
        sy2.irusta(1) = 1;
        ind.nstrtn = 1;
        sy2.istrtn(1) = 2;
        ind.numdiv = ind.numuse = 1;
        dv1.idvsta(1) = 2;
        dv1.idivsw(1) = 1;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        ind.numres = 1;
        rs1.iressw(1) = 1;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 2;
        rs3.rdate(1) = 10.0f;
    }
    // Runs the day idy: its slot is ido = idy.
    static void day(int idy) {
        daycom.idy = idy;
        daycom.ido = idy;
        dayset();
    }
};

// The day's base flow enters at the gauge and flows down (avinp not at the gauge itself); a
// return less a depletion due today enters at its return node and below it; the diversion's
// qstern is the flow after the base flows, before the returns. The end of the day empties the
// slot and keeps its amounts in the month's sums.
TEST_F(DailyStep, BaseFlowsAndTodaysReturnsMakeTheFlowState) {
    const struct Case {
        float ret, dep;
        float river[3], avinp[3];
    } cases[] = {
        {0, 0, {10, 10, 10}, {0, 10, 10}},
        {5, 2, {10, 13, 13}, {0, 10, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "return " << c.ret << " depletion " << c.dep);
        SetUp();
        daycom.virind(4, 1) = 10.0f;
        daycom.virind(1, 1) = 99.0f; // another day's base flow
        daycom.returd(4, 1) = c.ret;
        wel.depld(4, 1) = c.dep;
        daycom.returd(5, 1) = 7.0f; // due tomorrow
        sy2b.river(3) = 50.0f;      // what the previous day left
        day(4);
        for (int n = 1; n <= 3; ++n) {
            EXPECT_FLOAT_EQ(sy2b.river(n), c.river[n - 1]) << n;
            EXPECT_FLOAT_EQ(sy2b.avinp(n), c.avinp[n - 1]) << n;
            EXPECT_FLOAT_EQ(sy2b.avail(n), c.river[n - 1]) << n;
        }
        EXPECT_FLOAT_EQ(sy2.qtribu(1), 10.0f);
        EXPECT_FLOAT_EQ(sy2.qtribu(2), c.ret - c.dep);
        EXPECT_FLOAT_EQ(sy2.qstern(1), 10.0f);

        daymon(0);
        EXPECT_EQ(daycom.returd(4, 1), 0.0f);
        EXPECT_EQ(wel.depld(4, 1), 0.0f);
        EXPECT_EQ(daycom.returd(5, 1), 7.0f);
        EXPECT_FLOAT_EQ(daycom.returm(1), c.ret);
        EXPECT_FLOAT_EQ(wel.deplm(1), c.dep);
    }
}

// A 30-day month: flows become the month's averages, evaporation and the account columns its
// totals (the reservoir's evaporation that of its accounts: on days 21 to 30 the 0.08 af computed
// is not charged, 0.1 af or less, so the month lost 20 x 2 = 40 af), the account's content (column
// 20), the remaining decree (column 23 and ritremx) and the reservoir content the values at the
// start of the month. What an earlier month left in the accumulators is cleared on the first day.
TEST_F(DailyStep, TheMonthEndsWithAveragesTotalsAndStartingValues) {
    ind.numopr = 1;
    opr1.oprmax(1, 1) = 500.0f;
    opr1.oprmax(1, 13) = 4000.0f;
    rs1.curown(1) = 50.0f;
    rs2.cursto(1) = 50.0f;
    ind.numrsr = 1;
    rs3.iresco(1, 1) = 1;
    rs3.iresco(2, 1) = 1;
    account.nrown(1) = 1;
    rs3.ityrsr(1) = 1;
    rs3.ritrem(1) = 40.0f;
    daycom.riverm(2) = 999.0f;
    daycom.evapm(1) = 999.0f;
    daycom.accrm(1, 1) = 999.0f;
    for (int d = 1; d <= 30; ++d) daycom.diverd(d, 1) = d <= 15 ? 4.0f : 8.0f;
    for (int d = 1; d <= 10; ++d) daycom.returd(d, 1) = 6.0f;

    for (int d = 1; d <= 30; ++d) {
        day(d);
        // What the day's walk leaves behind.
        sy2b.river(2) = d <= 15 ? 10.0f : 20.0f;
        rs2.evap(1) = d <= 20 ? 2.0f : 0.08f;
        account.accr(24, 1) = d <= 20 ? 2.0f : 0.0f;
        sy3.qdiv(5, 2) = (float)d;
        opr2.divo(1) = d == 1 ? 3.0f : 0.0f;
        account.accr(1, 1) = 4.0f;
        if (d == 10) {
            rs1.curown(1) = 80.0f;
            rs2.cursto(1) = 80.0f;
            rs3.ritrem(1) = 10.0f;
        }
        daymon(0);
    }
    EXPECT_EQ(opr1.oprmaxm(1), 500.0f);
    EXPECT_EQ(opr1.oprmaxa(1), 4000.0f);
    daymon(1);

    EXPECT_FLOAT_EQ(sy2b.river(2), 15.0f);  // (15 x 10 + 15 x 20) / 30
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 6.0f);  // (15 x 4 + 15 x 8) / 30
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 2), 15.5f); // (1 + ... + 30) / 30
    EXPECT_NEAR(opr2.divo(1), 0.1f, 1e-6f); // 3 / 30
    EXPECT_FLOAT_EQ(sy3.retur(1, 1), 2.0f); // 10 x 6 / 30
    EXPECT_FLOAT_EQ(rs2.evap(1), 40.0f);    // 20 x 2 charged, a total
    EXPECT_FLOAT_EQ(account.accr(24, 1), 40.0f);
    EXPECT_FLOAT_EQ(account.accr(1, 1), 120.0f); // 30 x 4, a total
    EXPECT_FLOAT_EQ(account.accr(20, 1), 50.0f); // content on the first day
    EXPECT_FLOAT_EQ(account.accr(23, 1), 40.0f); // remaining decree on the first day
    EXPECT_FLOAT_EQ(account.ritremx(1), 40.0f);
    EXPECT_FLOAT_EQ(rs2.volint(1), 50.0f);
}

// The reservoirs' releases to the river (to their target, by the river-release rules, by the
// replacement rule) start each day at 0, so that the day's record holds the day's release; the
// month's record gets the mean of the days. R1 releases 45 cfs to its target on day 1 only, its
// river-release rules 6 cfs on days 1 to 10 and 3 cfs on days 11 to 30, and its replacement
// rule takes back 1.5 cfs every day (a negative tally): means 45 / 30 = 1.5, (10 x 6 + 20 x 3) /
// 30 = 4 and -1.5. A reservoir that is off books nothing and keeps 0.
TEST_F(DailyStep, ReleasesToTheRiverAreTheDaysAndTheMonthKeepsTheirMean) {
    ind.numres = 2;
    rs1.iressw(2) = 0;
    rs1.nowner(3) = 2;
    opr1.powrel(1) = 99.0f; // what the month's start left standing is the day's set-up's to clear
    rs2.projtf(1) = 99.0f;
    rs2.replac(1) = 99.0f;
    daycom.powrelm(1) = 999.0f; // an earlier month's sums
    for (int d = 1; d <= 30; ++d) {
        day(d);
        EXPECT_EQ(opr1.powrel(1), 0.0f) << d;
        EXPECT_EQ(rs2.projtf(1), 0.0f) << d;
        EXPECT_EQ(rs2.replac(1), 0.0f) << d;
        // The day's walk.
        if (d == 1) opr1.powrel(1) = opr1.powrel(1) + 45.0f;
        rs2.projtf(1) = rs2.projtf(1) + (d <= 10 ? 6.0f : 3.0f);
        rs2.replac(1) = rs2.replac(1) - 1.5f;
        daymon(0);
    }
    daymon(1);
    EXPECT_FLOAT_EQ(opr1.powrel(1), 1.5f);
    EXPECT_FLOAT_EQ(rs2.projtf(1), 4.0f);
    EXPECT_FLOAT_EQ(rs2.replac(1), -1.5f);
    EXPECT_EQ(opr1.powrel(2), 0.0f);
    EXPECT_EQ(rs2.projtf(2), 0.0f);
    EXPECT_EQ(rs2.replac(2), 0.0f);
}

// Reservoirs with a negative administration month fill once a day: the rights in force, in
// priority order, take what the first-fill accounts hold before their remaining decree counts;
// an out-of-priority right gets its whole decree; a right switched off is not taken. The
// remaining decrees shown for the day (column 23, ritremx) are those before the reset, the
// out-of-priority right's left out of ritremx. A positive administration month resets nothing.
TEST_F(DailyStep, OneFillResetTakesThePoolInPriorityOrder) {
    const struct Case {
        const char* what;
        float rdate;
        int ityrsr2, iresopr1;
        float ritrem1, ritrem2, ritremx;
    } cases[] = {
        {"two standard rights", -1.0f, 1, 1, 30, 0, 23},
        {"administration month 5", 5.0f, 1, 1, 11, 12, 23},
        {"second right out of priority", -1.0f, -1, 1, 0, 60, 11},
        {"first right switched off", -1.0f, 1, 0, 11, 0, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rs1.curown(1) = 100.0f;
        account.n2own(1) = 1;
        ind.numrsr = 2;
        const float decree[2] = {70.0f, 60.0f};
        const float remaining[2] = {11.0f, 12.0f};
        for (int k = 1; k <= 2; ++k) {
            rs3.iresco(1, k) = 1;
            rs3.iresco(2, k) = 1;
            account.nrown(k) = 1;
            account.n2fill(k) = 1;
            rs3.dcrres(k) = decree[k - 1];
            rs3.ritrem(k) = remaining[k - 1];
            rs3.ityrsr(k) = 1;
            rs3.iresopr(k) = 1;
            rs3.irsrsw(k) = 1;
        }
        rs3.ityrsr(2) = c.ityrsr2;
        rs3.iresopr(1) = c.iresopr1;
        rs3.rdate(1) = c.rdate;
        // A direct right first, then right 2 (60 af), then right 1 (70 af).
        ind.ntorig = 3;
        sy2.nwrord(1, 1) = 3;
        sy2.nwrord(2, 1) = 1;
        sy2.nwrord(1, 2) = 2;
        sy2.nwrord(2, 2) = 2;
        sy2.nwrord(1, 3) = 2;
        sy2.nwrord(2, 3) = 1;
        day(1);
        EXPECT_FLOAT_EQ(rs3.ritrem(1), c.ritrem1);
        EXPECT_FLOAT_EQ(rs3.ritrem(2), c.ritrem2);
        EXPECT_FLOAT_EQ(account.ritremx(1), c.ritremx);
        EXPECT_FLOAT_EQ(account.accr(23, 1), 23.0f);
        EXPECT_FLOAT_EQ(account.accr(20, 1), 100.0f);
        if (c.rdate < 0 && c.ityrsr2 == 1 && c.iresopr1 == 1) {
            EXPECT_FLOAT_EQ(rs3.ritpaper(1), 30.0f);
            EXPECT_FLOAT_EQ(rs3.ritpaper(2), 0.0f);
            EXPECT_FLOAT_EQ(gen1.tot1x(1), 70.0f);
            EXPECT_FLOAT_EQ(gen1.tot1x(2), 60.0f);
        }
    }
}

// Plans of types 3, 5, 9 and 14 add the supply due today to what they hold; the others take it
// as their supply. The demand is the failure amount as a rate plus today's obligation.
TEST_F(DailyStep, PlanSuppliesAddOrReplaceByType) {
    const struct Case {
        int type;
        float psuply;
    } cases[] = {{3, 6}, {14, 6}, {1, 2}, {15, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        plancom.nplan = 1;
        plancom.iplntyp(1) = c.type;
        plancom.psuply(1) = 4.0f;
        plancom.psupd(1, 1) = 2.0f;
        plancom.pfail(1) = 2.0f * 1.9835f;
        plancom.pobld(1, 1) = 1.0f;
        day(1);
        EXPECT_FLOAT_EQ(plancom.psuply(1), c.psuply);
        EXPECT_FLOAT_EQ(plancom.psuplyt(1), 2.0f);
        EXPECT_FLOAT_EQ(plancom.pdem(1), 3.0f);
        daymon(0);
        EXPECT_EQ(plancom.psupd(1, 1), 0.0f);
        EXPECT_EQ(plancom.pobld(1, 1), 0.0f);
    }
}

// A percent-of-flow instream rule (type 13) sets the day's demand of its station to its percent
// of the river at the source node after today's base flows and returns; 0 in a month it is off.
// With ichk 113 the log shows the calculation in af.
TEST_F(DailyStep, PercentOfFlowRuleSetsTheDaysInstreamDemand) {
    const struct Case {
        int imonsw;
        float demand;
        const char* values; // source flow, percent and demand in af, f8.0 each
    } cases[] = {
        {1, 6.0f, "     30.     40.     12."}, // 40 % of 15 cfs; 15 x 1.9835, 6 x 1.9835
        {0, 0.0f, "     -2.      0.      0."}, // off: -1 x 1.9835
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imonsw);
        SetUp();
        daycom.virind(3, 1) = 10.0f;
        daycom.returd(3, 1) = 5.0f;
        ind.numifr = 1;
        ifr.ifrsta(1) = 3;
        ifr.ndnifb(1) = 1;
        ifr.ndnifs(1) = 1;
        name1.xfrnam1(1) = "Low flow";
        daycom.flowrd(3, 1) = 25.0f;
        ind.numopr = 1;
        cid.corid(1) = "R13";
        opr2.ityopr(1) = 13;
        opr2.ioprsw(1) = 1;
        opr2.isetopr(13) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopsou(1, 1) = 2;
        opr2.iopsou(2, 1) = 40;
        opr1.imonsw(1, 1) = c.imonsw;
        ind.ichk = 113;
        ind.iwx = 1;
        day(3);
        EXPECT_FLOAT_EQ(ifr.flowrq(1), c.demand);
        EXPECT_FLOAT_EQ(daycom.flowrd(3, 1), c.demand);
        EXPECT_FLOAT_EQ(ifr.florqr(1), 25.0f); // the reach node keeps the day's demand as read

        const std::string data = std::string(" DaySet ") + " 1990 JAN " + i5(3) + i5(1) +
                                 i5(c.imonsw) + i5(1) + i5(3) + i5(2) + i5(40) + c.values + " " +
                                 pad("Low flow", 24);
        EXPECT_TRUE(has(log(), testsupport::joined({
                                   "",
                                   " DaySet; (Type 13); Operation Right ID = R13         "
                                   " Demand Calculations",
                                   std::string(79, ' ') + "  IndexQ  Factor  Demand",
                                   " DaySet    Yr   Mo  Day Iter   On   nf ifcd  isx iso2"
                                   "  riverx      cp  avindx Name                     ",
                                   "         ____ ____ ____ ____ ____ ____ ____ ____ ____"
                                   " _______ _______ _______ ________________________ ",
                                   data,
                               })))
            << log();
    }
}

// Without ichk 113 nothing goes to the log; daymon with any code but 0 and 1 changes nothing.
TEST_F(DailyStep, QuietTraceAndOtherCodesDoNothing) {
    ind.numopr = 1;
    opr2.ityopr(1) = 13;
    opr2.ioprsw(1) = 1;
    opr2.isetopr(13) = 1;
    opr2.iopdes(1, 1) = 1;
    opr1.imonsw(1, 1) = 1;
    ind.numifr = 1;
    ifr.ndnifb(1) = 1;
    ifr.ndnifs(1) = 1;
    opr2.iopsou(1, 1) = 1;
    day(1);
    EXPECT_EQ(log(), "");

    sy2b.river(2) = 3.0f;
    daycom.riverm(2) = 7.0f;
    daycom.returd(1, 1) = 5.0f;
    rs2.evap(1) = 2.0f;
    for (int code : {2, -1}) {
        daymon(code);
        EXPECT_EQ(sy2b.river(2), 3.0f);
        EXPECT_EQ(daycom.riverm(2), 7.0f);
        EXPECT_EQ(daycom.returd(1, 1), 5.0f);
        EXPECT_EQ(daycom.evapm(1), 0.0f);
        EXPECT_EQ(rs2.evap(1), 2.0f);
    }
}
