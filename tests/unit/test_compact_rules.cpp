// The interstate compact rules (types 17 and 18, rgrg) and their binary file *.b66: a walk call
// and the end-of-step call of a month, a daily step, the year end with its carry-over, the spill
// month, the stop above the obligation table and the pre-fill of the first step. Every month has
// 10 days at a factor of 1, so f(i) = 10 af per cfs in every month; expected values are worked by
// hand in the comments.
#include "support.h"

#include "compacts/compacts.h"
#include "driver/driver.h"
#include "results/results.h"

#include <filesystem>

using testsupport::ModelTest;

namespace {

// The gauges G1, G2, G3 above the state line S, which drains to O.
class CompactRule : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork(
            {{"G1", 2, 3}, {"S", 3, 2}, {"O", 0, 1}, {"G2", 2, 3}, {"G3", 2, 3}});
        testsupport::calendarYear(1990);
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 10;
        ind.factor = 1.0f;
        ind.iystr = ind.iyend = ind.iyr = 1990;
        ind.mon = 1;
        daycom.iday = 0;
        daycom.idy = 1;
        daycom.imd = 1;
        ind.numifr = 1;
        ifr.ifrsta(1) = 2;
        ind.numopr = 1;
        cid.corid(1) = "RG";
        opr2.ityopr(1) = 17;
        opr2.ioprsw(1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopsou(1, 1) = 1; // G1
        opr2.iopsou(2, 1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        opr2.numrg = 2;
        opr2.irg1 = 1;
        ASSERT_EQ(io::open(66, path("t.b66"), io::Status::Replace, io::Access::Direct, 96),
                  IoStat::Ok);
        // The zeros of the first step (65 records for the year); qcarry starts at 0.
        int iflow = 0;
        bomsec_first(iflow);
    }
    static void flows(int node, float river, float avail) {
        sy2b.river(node) = river;
        sy2b.avail(node) = avail;
    }
    // Values 1 to 24 of record rec of *.b66.
    static FVec<float, 24> record(int rec) {
        FArray<float, 1> d;
        d.dimension("d", 24);
        EXPECT_EQ(binRead(66, rec, d, 24), IoStat::Ok) << rec;
        FVec<float, 24> v;
        for (int i = 1; i <= 24; ++i) v(i) = d(i);
        return v;
    }
    static void expectRecord(int rec, const std::vector<float>& want, float tol) {
        const FVec<float, 24> d = record(rec);
        for (int i = 1; i <= 24; ++i)
            EXPECT_NEAR(d(i), want[(size_t)i - 1], tol) << "record " << rec << " value " << i;
    }
};

// Compact 1 in May (imon 5, fac 10): G1 holds 100 cfs, the state line S 50 cfs of which 40 are
// free; the year so far: index 20, 20, 20, 200 and deliveries 10, 10, 10, 100 cfs; the forecast
// 22440 cfs, a yearly "CBP" volume of 1200 af, a surplus of 1000 af carried (payback year 0).
//   index: qindex(5) = 100; winter volumes qindex(10) = 30000 / 10 = 3000, qindex(11) and (12)
//   12500 / 10 = 1250; qtodate = 200 x 10 / 10 = 200; qdel(5) = 1 x 50 = 50; xtodate = 100.
//   credits: qcbp = 1200 / 12 / 10 x 8 = 80, qnative = 27000 / 10 = 2700, qpaper = 500.
//   fore1 = 22440, adjfor = 22440 - 200 = 22240; qsupply = (222400 + 10 x (60 + 200 + 5500))
//   / 10 = 28000, c = 280000 af; obligation 65000 + 10000 x 30000 / 50000 = 71000 af, 7100 cfs.
//   need = (7100 - 80 - 2700 - 0 - 500 - 1000 / 10) x 10 - 10 x (10 + 10 + 10 + 100) = 35900 af;
//   qneed1 = 3590; c1 = 11 - 5 = 6, aloifr = 3590 / 6 = 598.333 cfs; 40 cfs are free: taken.
// The end-of-step call: taken 40 x 6 = 240 off the need, aloifr = 3350 / 6 = 558.333, nothing
// free; the allowance stays 598.333. Its record (2 x (0 x 13 + 4) + 1 = 9):
//   qjanmar = 300 / 10 = 30; tot = 30 + 100 + 3590 + 80 + 2700 + 0 + 500 + 100 = 7100 cfs;
//   curtail = 100 x 3590 / (22240 + 3000) = 14.2235.
TEST_F(CompactRule, MonthlyWalkAndEndOfStep) {
    ind.mon = 5;
    ind.ichk = 118;
    charx.ccall = "RG";
    opr2.iopsou(8, 1) = 1200;
    opr2.qcarry(1) = 1000;
    opr2.forecast(5, 1) = -22440;
    for (int i = 1; i <= 3; ++i) {
        opr2.qindex(i, 1) = 20;
        opr2.qdel(i, 1) = 10;
    }
    opr2.qindex(4, 1) = 200;
    opr2.qdel(4, 1) = 100;
    flows(1, 100, 100);
    flows(2, 50, 40);
    int nrg = 0;
    rgrg(1, 1, 1, nrg, 0, 0);
    EXPECT_EQ(nrg, 1);
    EXPECT_FLOAT_EQ(opr2.divo(1), 40);
    EXPECT_FLOAT_EQ(sy2b.avail(2), 0);
    EXPECT_FLOAT_EQ(sy2b.river(2), 50);
    EXPECT_NEAR(ifr.flowr(5, 1), 598.333f, 1e-3);
    EXPECT_NEAR(ifr.flowrq(1), 558.333f, 1e-3);
    EXPECT_NEAR(daycom.flowrd(1, 1), 598.333f, 1e-3);
    EXPECT_NEAR(account.demcon(5, 2), 598.333f, 1e-3);
    EXPECT_FLOAT_EQ(sy3.qdiv(14, 2), 40);
    // A walk call before October writes neither a record nor a trace.
    EXPECT_FLOAT_EQ(record(9)(7), 0);
    EXPECT_FALSE(testsupport::has(log(), " Supply  "));

    rgrg(1, 1, 1, nrg, 0, 1);
    EXPECT_EQ(nrg, 2);
    EXPECT_FLOAT_EQ(opr2.divo(1), 40);
    EXPECT_NEAR(ifr.flowr(5, 1), 598.333f, 1e-3);
    expectRecord(9,
                 {224400, 600, 2000, 222400, 30000, 25000, 280000, 71000, 300, 1000, 35900, 800,
                  27000, 0, 5000, 1000, 71000, 5983.33f, 400, 500, 14.2235f, 0, 0, 0},
                 0.02f);
    // The end of the step of the rule named ccall is traced: irg, nrg, year, month, day, then
    // the supply values (cfs).
    const std::string text = log();
    EXPECT_TRUE(testsupport::has(text, " Rio Grande Compact\n"));
    EXPECT_TRUE(testsupport::has(text, " Supply      1    2 1990    5    1 22440.000    60.000"
                                       "   200.000 22240.000  3000.000  2500.000 28000.000\n"))
        << text;
    EXPECT_TRUE(testsupport::has(text, " Deliver     1    2 1990    5    1  7100.000    30.000"
                                       "   100.000  3350.000    80.000  2700.000     0.000"
                                       "   500.000  1000.000   240.000  7100.000    50.000"
                                       "   558.333     0.000    40.000    14.223\n"))
        << text;
}

// Compact 2 on day 3 of April in a daily run: the gauges' means to date count today, (the sum of
// days 1 and 2 + today) / 3: G1 (180 + 120) / 3 = 100, G2 (60 + 30) / 3 = 30, G3 (20 + 10) / 3 =
// 10, S (80 + 40) / 3 = 40; 25 cfs are free at S. Multipliers 1, 1 and 2; "CBP" 600 af a year, a
// second credit of 100 af; a debt of 3000 af that counts from 2000 on (not yet).
//   qindex(4) = 100 + 30 + 2 x 10 = 150; January to March 10 each; winter 8000 / 10 = 800, 400,
//   400; qtodate = xtodate = 0; qdel(4) = 40 (January to March 5 each).
//   qcbp = 600 / 12 / 10 x 9 = 45, qndsc = 10, qnative = 600, qpaper = 500.
//   fore1 = adjfor = 20370; c = 203700 + 10 x (30 + 1600) = 220000 af; obligation 45000 + 30000 x
//   20000 / 50000 = 57000 af, 5700 cfs; need (5700 - 45 - 600 - 10 - 500) x 10 - 150 = 45300 af;
//   c1 = 7: aloifr = 4530 / 7 = 647.143 cfs, 25 taken.
// The end of the day (after the day is added in, riverm / 3): 25 x 7 = 175 off the need, aloifr
// 622.143, nothing free. Record 2 x (0 x 13 + 3) + 2 = 8: qjanmar 15, tot = 15 + 4530 + 45 + 600
// + 10 + 500 = 5700 cfs (no debt), curtail = 100 x 4530 / (20370 + 800) = 21.3982.
TEST_F(CompactRule, DailyStepCountsTodayAndRewritesTheMonth) {
    opr2.ityopr(1) = 18;
    opr2.irg2 = 1;
    daycom.iday = 1;
    daycom.idy = 3;
    daycom.imd = 10;
    ind.mon = 4;
    opr2.iopsou(3, 1) = 4; // G2
    opr2.iopsou(4, 1) = 1;
    opr2.iopsou(5, 1) = 5; // G3
    opr2.iopsou(6, 1) = 2;
    opr2.iopsou(8, 1) = 600;
    opr2.iopsou(10, 1) = 100;
    opr2.qdebt(2) = 2000;
    opr2.qcarry(2) = -3000;
    opr2.forecast(4, 1) = -20370;
    for (int i = 1; i <= 3; ++i) {
        opr2.qindex(i, 2) = 10;
        opr2.qdel(i, 2) = 5;
    }
    const float sums[] = {180, 80, 0, 60, 20}, today[] = {120, 40, 0, 30, 10};
    for (int n = 1; n <= 5; ++n) {
        daycom.riverm(n) = sums[n - 1];
        flows(n, today[n - 1], today[n - 1]);
    }
    sy2b.avail(2) = 25;
    int nrg = 0;
    rgrg(1, 1, 2, nrg, 0, 0);
    EXPECT_FLOAT_EQ(opr2.qindex(4, 2), 150);
    EXPECT_FLOAT_EQ(opr2.qdel(4, 2), 40);
    EXPECT_FLOAT_EQ(opr2.divo(1), 25);
    EXPECT_NEAR(daycom.flowrd(3, 1), 647.143f, 1e-3);
    for (int n = 1; n <= 5; ++n) daycom.riverm(n) += sy2b.river(n);
    rgrg(1, 1, 2, nrg, 0, 1);
    expectRecord(8,
                 {203700, 300, 0, 203700, 8000, 8000, 220000, 57000, 150, 0, 45300, 450, 6000,
                  100, 5000, -3000, 57000, 6471.43f, 250, 400, 21.3982f, 2000, 0, 0},
                 0.02f);
    EXPECT_NEAR(ifr.flowrq(1), 622.143f, 1e-3);

    // The next day's end rewrites the record: 60 cfs at S over four days (120 + 40 + 80) / 4 =
    // 60 is the delivery now, 600 af.
    daycom.idy = 4;
    for (int n = 1; n <= 5; ++n) daycom.riverm(n) += sy2b.river(n);
    daycom.riverm(2) += 80;
    nrg = 0;
    rgrg(1, 1, 2, nrg, 0, 1);
    EXPECT_NEAR(record(8)(20), 600, 0.01f);
}

// The year end of compact 1 after December (imon 12, fac 10): index 2000 cfs in every month, G1
// 2000 today; deliveries 600 in every month, S 600 today; "CBP" 1200 af; 1000 af carried.
//   qtodate = 6 x 2000 = 12000 = fore1, adjfor 0; c = 10 x 11 x 2000 + 2000 x 10 = 240000 af;
//   obligation 60000 + 5000 x 40000 / 50000 = 64000 af (6400 cfs); the need is below 0.
//   xtodate = 8 x 600 = 4800, qjanmar 1800; credits qcbp = 1200 / 12 / 10 = 10, qnative 2700,
//   qpaper 500; tot = 1800 + 4800 + 0 + 10 + 2700 + 500 + 1000 / 10 = 9910 cfs (in general
//   11 x the monthly delivery + 3210 + the carry-over / 10).
//   The year's delivery 12 x 600 x 10 = 72000 af, 7200 cfs: the carry-over gains
//   (7200 - (6400 - 500)) x 10 = 13000 af (at most 90000).
TEST_F(CompactRule, YearEnd) {
    const struct Case {
        const char* name;
        float qdel, carry0, spill;
        int decemberSwitch;
        float carry, oblig;
    } cases[] = {
        {"surplus", 600, 1000, 0, 1, 14000, 64000},
        // 12 x 1500 x 10 = 180000 af delivered: (18000 - 5900) x 10 = 121000, capped at 90000.
        {"surplus capped", 1500, 1000, 0, 1, 91000, 64000},
        // A spill year (month 6, fraction 0.5): no obligation, the surplus is kept as it is...
        {"spill year keeps a surplus", 600, 1000, 6.5f, 1, 1000, 0},
        // ... and a debt becomes 0.
        {"spill year erases a debt", 600, -500, 6.5f, 1, 0, 0},
        // A December switch of 0: no carry-over update and no record.
        {"december off", 600, 1000, 0, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        SetUp();
        ind.mon = 12;
        opr2.iopsou(8, 1) = 1200;
        opr2.qcarry(1) = c.carry0;
        opr2.rgspill(1) = c.spill;
        opr1.imonsw(1, 12) = c.decemberSwitch;
        for (int i = 1; i <= 11; ++i) {
            opr2.qindex(i, 1) = 2000;
            opr2.qdel(i, 1) = c.qdel;
        }
        rgrgc.qnov(1) = 20000;
        flows(1, 2000, 2000);
        flows(2, c.qdel, 0);
        ind.ichk = 118;
        charx.ccall = "RG";
        int nrg = 0;
        rgrg(1, 1, 1, nrg, 1, 1);
        // The year end's line: the carry-over before, the year's index (cfs of December), the
        // obligation, paper credit and net obligation, the year's delivery (cfs), the carry-over
        // after.
        if (c.decemberSwitch == 1 && c.spill == 0 && c.qdel == 600) {
            EXPECT_TRUE(testsupport::has(log(), "Carryover    1    1 1990   12    1     1000."
                                                "    24000.     6400.      500.     5900."
                                                "     7200.    14000.\n"))
                << log();
        }
        EXPECT_NEAR(opr2.qcarry(1), c.carry, 0.01f);
        EXPECT_EQ(ind.mon, 12);
        if (c.decemberSwitch == 0) {
            expectRecord(25, std::vector<float>(24, 0.0f), 0);
            expectRecord(23, std::vector<float>(24, 0.0f), 0);
            continue;
        }
        // The annual record (2 x (0 x 13 + 12) + 1 = 25).
        const float del = c.qdel * 10;
        expectRecord(25,
                     {-1, 60000, 120000, 0, 20000, 40000, 240000, c.oblig, 3 * del, 8 * del, -1,
                      1200, 27000, 0, 5000, c.carry, 11 * del + 32100 + c.carry0, -1, -1,
                      12 * del, -1, 0, c.spill, 0},
                     0.05f);
        // December's record again (record 23): the index supply and December's delivery.
        const FVec<float, 24> dec = record(23);
        EXPECT_NEAR(dec(7), 240000, 0.05f);
        EXPECT_NEAR(dec(20), del, 0.01f);
        EXPECT_NEAR(dec(21), 0, 1e-4);
    }
}

// The spill month's end of step: a surplus above 0.1 af keeps the spill value's fraction, a
// smaller one (or a debt) becomes 0; a daily run adjusts it once, on the last day of the month
// on which the rule is on. In June with spill value 6.25 the demand is 0 from the spill month on.
TEST_F(CompactRule, SpillMonth) {
    const struct Case {
        const char* name;
        int iday, idy;
        float carry0, carry;
        int sw; // the month's switch
    } cases[] = {
        {"monthly surplus", 0, 1, 1000, 250, 1},
        {"monthly small surplus", 0, 1, 0.1f, 0, 1},
        {"monthly debt", 0, 1, -400, 0, 1},
        {"daily, not the last day", 1, 9, 1000, 1000, 1},
        {"daily, the last day", 1, 10, 1000, 250, 1},
        // On from day 3: the last day is still the month's.
        {"daily, on from day 3, the last day", 1, 10, 1000, 250, 3},
        // On through day 8: the rule's last day of the month is day 8, on which the surplus
        // keeps its quarter (the days after it the rule is off and adjusts nothing).
        {"daily, on through day 8, day 7", 1, 7, 1000, 1000, -8},
        {"daily, on through day 8, day 8", 1, 8, 1000, 250, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        SetUp();
        ind.mon = 6;
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        daycom.imd = c.iday == 1 ? 10 : 1;
        opr2.rgspill(1) = 6.25f;
        opr1.imonsw(1, 6) = c.sw;
        opr2.qcarry(1) = c.carry0;
        opr2.forecast(6, 1) = -50000;
        for (int n = 1; n <= 5; ++n) daycom.riverm(n) = 100.0f * (float)c.idy;
        flows(1, 100, 100);
        flows(2, 100, 100);
        int nrg = 0;
        rgrg(1, 1, 1, nrg, 0, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(ifr.flowr(6, 1), 0);
        rgrg(1, 1, 1, nrg, 0, 1);
        EXPECT_NEAR(opr2.qcarry(1), c.carry, 1e-4);
        // Record 2 x 5 + 1 = 11: the carry-over after the adjustment, the spill value.
        EXPECT_NEAR(record(11)(16), c.carry, 1e-4);
        EXPECT_FLOAT_EQ(record(11)(23), 6.25f);
    }
}

// A month switched off changes nothing and writes nothing; an index supply above the table's
// last point (1500000 af) by 0.1 af or more stops the run in the table lookup.
TEST_F(CompactRule, SwitchedOffMonthAndSupplyAboveTheTable) {
    ind.mon = 3;
    opr1.imonsw(1, 3) = 0;
    flows(1, 100, 100);
    flows(2, 50, 50);
    int nrg = 0;
    rgrg(1, 1, 1, nrg, 0, 1);
    EXPECT_EQ(nrg, 1);
    EXPECT_FLOAT_EQ(opr2.qindex(3, 1), 0);
    EXPECT_FLOAT_EQ(sy2b.avail(2), 50);
    EXPECT_FLOAT_EQ(record(5)(7), 0);

    // January: 150000 cfs at G1 is 1500000 af, with the winter volumes 55000 af more.
    ind.mon = 1;
    flows(1, 150000, 150000);
    EXPECT_THROW(rgrg(1, 1, 1, nrg, 0, 0), RunStop);
    const std::string text = log();
    EXPECT_TRUE(testsupport::has(text, " Interp; Problem capacity is not bounded by area-cap data"));
    EXPECT_TRUE(testsupport::has(text, "  Stopped in Interp for counter =     1 ID = RG"));
    EXPECT_TRUE(testsupport::has(text, "  icall =     3 where 1 = Evasec, 2 = Sepsec & 3 = RgRg"));
}

// The first step of the run with compact rules: the carry-over starts at its starting value and
// *.b66 holds 5 x 13 x 3 = 195 records of 24 zeros for the three years.
TEST_F(CompactRule, FirstStepFillsTheFile) {
    ind.iyend = 1992;
    opr2.qdebtx(1) = 250;
    opr2.qdebtx(2) = 9999999;
    int iflow = 0;
    bomsec_first(iflow);
    EXPECT_FLOAT_EQ(opr2.qcarry(1), 250);
    EXPECT_FLOAT_EQ(opr2.qcarry(2), 9999999);
    io::closeAll();
    EXPECT_EQ(std::filesystem::file_size(path("t.b66")), 195u * 96u);
}

} // namespace
