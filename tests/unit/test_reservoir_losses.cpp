// Reservoir losses of the step: the table interpolation, evaporation (a dry month, a wet month,
// the limits and the empty reservoir), seepage with its returns through a two-month return table
// and its repeated calls, and the seepage return routine. The reservoir and the network are laid
// into the blocks by hand; the expected values are worked by hand.
#include "support.h"

#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

namespace {
// 61.4885 af per cfs in a 31-day month.
constexpr float kFactor = 1.9835f;
constexpr float kFac31 = 31.0f * kFactor;
} // namespace

// One reservoir R1 at node 1 of the stem R ── B ── O (outlet), with two accounts and the
// area-capacity-seepage table
//   content  0     1000  2000 af
//   area     50    100   150  acres
//   seepage  2     12    22   af per month
// one evaporation station EV1 and one precipitation station PR1 (weights 100 %), January of a
// calendar year (31 days). Its seepage returns to B: one entry of 100 % on the two-month delay
// table 60 %, 40 %; B is return node 1.
class ReservoirLosses : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"R", 2, 3}, {"B", 3, 2}, {"O", 0, 1}});
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = kFactor;
        ind.ioptio = 2;
        ind.mon = 1;
        ind.iyr = 1990;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 6;

        ind.numres = 1;
        cid.cresid(1) = "R1";
        rs1.iressw(1) = 1;
        rs2.irssta(1) = 1;
        rs1.volmax(1) = 2000.0f;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        ind.numown = 2;
        rs1.nrange(1) = 3;
        const float content[3] = {0.0f, 1000.0f, 2000.0f}, area[3] = {50.0f, 100.0f, 150.0f},
                    seep[3] = {2.0f, 12.0f, 22.0f};
        for (int k = 1; k <= 3; ++k) {
            rs1.conten(k, 1) = rs1.sepcon(k, 1) = content[k - 1];
            rs1.suarea(k, 1) = area[k - 1];
            rs1.sepage(k, 1) = seep[k - 1];
        }

        ind.numeva = ind.numpre = 1;
        cid.cevaid(1) = "EV1";
        cid.cpreid(1) = "PR1";
        rs1.nevapo(1) = 1;
        rs1.nevapo(2) = 2;
        rs1.nprecp(1) = 1;
        rs1.nprecp(2) = 2;
        cid.cevar(1) = "EV1";
        cid.cprer(1) = "PR1";
        rs1.weigev(1) = 100.0f;
        rs1.weigpr(1) = 100.0f;

        plancom.nrtnrp(1) = 1;
        plancom.nrtnrp(2) = 2;
        plancom.irnstarp(1) = 2;
        plancom.pcttotrp(1) = 100.0f;
        plancom.irtndlrp(1) = 1;
        plancom.irnordrp(2) = 1;
        sy3.dlyrat(1, 1) = 60.0f;
        sy3.dlyrat(2, 1) = 40.0f;
        ind.ndly(1) = 2;
        ind.numdly = 1;
        for (int n = 1; n <= 3; ++n) {
            sy2b.avail(n) = 10.0f;
            sy2b.river(n) = 20.0f;
            sy2b.avinp(n) = 30.0f;
        }
    }
    // Both accounts: capacity, content, evaporation share; the reservoir's contents follow.
    static void accounts(float max1, float own1, float pct1, float max2, float own2, float pct2,
                         float volint) {
        rs1.ownmax(1) = max1;
        rs1.curown(1) = own1;
        rs1.pcteva(1) = pct1;
        rs1.ownmax(2) = max2;
        rs1.curown(2) = own2;
        rs1.pcteva(2) = pct2;
        rs2.cursto(1) = own1 + own2;
        rs2.volint(1) = volint;
    }
};

// ---- interp ---------------------------------------------------------------------------------

TEST_F(ReservoirLosses, InterpolatesInsideTheTableAndSnapsAtItsEnds) {
    struct Case {
        float xx, yy, xxAfter;
    };
    // The first interval whose upper point is at or above xx; below 0.001 af the value becomes 0,
    // less than 0.1 af above the last point it becomes that point.
    const std::vector<Case> cases = {
        {500.0f, 75.0f, 500.0f}, {1000.0f, 100.0f, 1000.0f}, {1500.0f, 125.0f, 1500.0f},
        {0.0005f, 50.0f, 0.0f},  {2000.0f, 150.0f, 2000.0f}, {2000.05f, 150.0f, 2000.0f},
        {-0.0005f, 50.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float xx = c.xx, yy = -1.0f;
        interp(rs1.conten, rs1.suarea, 1, xx, yy, rs1.nrange(1), 1, 1, cid.cresid(1));
        EXPECT_NEAR(yy, c.yy, 1e-4f) << c.xx;
        EXPECT_EQ(xx, c.xxAfter) << c.xx;
    }
}

TEST_F(ReservoirLosses, InterpStopsOutsideTheTable) {
    struct Case {
        float xx;
        std::string valueLine;
    };
    // A table that starts at 100 af (a value below 0.001 af would first become 0).
    rs1.sepcon(1, 1) = 100.0f;
    const std::vector<Case> cases = {
        {50.0f, "         value =         50.0000 table value =        100.0000\n"},
        {2000.5f, "         value =       2000.5000 table value =       2000.0000\n"},
    };
    for (const auto& c : cases) {
        screen.clear();
        logStart = log().size();
        float xx = c.xx, yy = 0.0f;
        expectStop1(
            [&] { interp(rs1.sepcon, rs1.sepage, 1, xx, yy, rs1.nrange(1), 2, 1, cid.cresid(1)); });
        const std::string l = newLog();
        for (const std::string& t : {screen, l}) {
            EXPECT_TRUE(
                has(t, " Interp; Problem capacity is not bounded by area-cap data\n" + c.valueLine))
                << t;
        }
        EXPECT_TRUE(has(screen, "    Stopped in Interp\n    See the *.log file\n")) << screen;
        EXPECT_TRUE(has(l, "  Stopped in Interp for counter =     1 ID = R1          \n"
                           "  icall =     2 where 1 = Evasec, 2 = Sepsec & 3 = RgRg\n"))
            << l;
    }
}

TEST_F(ReservoirLosses, InterpStopsOnAFlatIntervalAndOnATooShortTable) {
    // Points 2 and 3 only 0.0005 af apart: the interval used divides by (almost) zero.
    rs1.conten(3, 1) = 1000.0005f;
    float xx = 1000.0002f, yy = 0.0f;
    expectStop1(
        [&] { interp(rs1.conten, rs1.suarea, 1, xx, yy, rs1.nrange(1), 1, 1, cid.cresid(1)); });
    std::string l = log();
    EXPECT_TRUE(has(l, " Interp; Problem for counter     1 ID = R1          \n"
                       "         division by zero because the area capacity\n"
                       "         curve does not increase when interpolating for \n"
                       "         value (xx) =   1000.000\n"
                       "         To Do; Revise *.res\n"))
        << l;
    EXPECT_TRUE(has(l, "                #        Area(x)  or Seepage(y)\n"
                       "         ________ ______________ ______________\n"
                       "                1          0.000         50.000\n"))
        << l;

    // One point has no interval at all.
    logStart = l.size();
    xx = 0.0f;
    expectStop1([&] { interp(rs1.conten, rs1.suarea, 1, xx, yy, 1, 1, 1, cid.cresid(1)); });
    l = newLog();
    EXPECT_TRUE(has(l, "at least 2 are needed")) << l;
    EXPECT_TRUE(has(l, "  Stopped in Interp for counter =     1 ID = R1")) << l;
}

// ---- evaporation ----------------------------------------------------------------------------

TEST_F(ReservoirLosses, EvaporationChargesTheContentAndTheAccounts) {
    struct Case {
        const char* what;
        float evaprt, preprt;
        float max1, own1, pct1, max2, own2, pct2, volint, volmax;
        float evap, cursto, own1After, own2After, accr1, accr2;
    };
    const std::vector<Case> cases = {
        // Dry month, areas 150 (volint 2000) and 100 (cursto 1000): 0.4 ft x 125 ac = 50 af,
        // shared by content 600 : 400.
        {"dry", 0.5f, 0.1f, 600, 600, 0, 1400, 400, 0, 2000, 2000, 50, 950, 570, 380, 30, 20},
        // The same loss of 0.4 x 100 = 40 af by fixed percents 25 and 75.
        {"percent", 0.5f, 0.1f, 600, 600, 25, 1400, 400, 75, 1000, 2000, 40, 960, 590, 370, 10, 30},
        // Wet month, a gain of 40 af: the full account takes none of its share (24 af), the
        // second pass puts that on the last account: 16 + 24.
        {"wet", 0.5f, 0.9f, 600, 600, 0, 1400, 400, 0, 1000, 2000, -40, 1040, 600, 440, 0, -40},
        // A gain of 0.4 x 149.5 = 59.8 af with 10 af of free space: the gain is 10 af, and so is
        // what the content gains (volmax 2500 would let it take all 59.8).
        {"gain limited by free space", 0.5f, 0.9f, 600, 600, 0, 1400, 1390, 0, 1990, 2500, -10,
         2000, 600, 1400, 0, -10},
        // 0.0005 ft x 100 ac = 0.05 af: shown, not charged.
        {"small", 0.5f, 0.4995f, 600, 600, 0, 1400, 400, 0, 1000, 2000, 0.05f, 1000, 600, 400, 0,
         0},
        // Empty reservoir in a dry month: nothing to take, evap 0.
        {"empty dry", 0.5f, 0.1f, 600, 0, 0, 1400, 0, 0, 0, 2000, 0, 0, 0, 0, 0, 0},
        // Empty reservoir in a wet month, a gain of 0.4 x 50 = 20 af: there is no content to
        // share by (0 / 0), so every share by content is 0 and the second pass gives the gain to
        // the last account.
        {"empty wet", 0.5f, 0.9f, 600, 0, 0, 1400, 0, 0, 0, 2000, -20, 20, 0, 20, 0, -20},
    };
    for (const auto& c : cases) {
        accounts(c.max1, c.own1, c.pct1, c.max2, c.own2, c.pct2, c.volint);
        rs1.volmax(1) = c.volmax;
        sy2a.evaprt(1, 1) = c.evaprt;
        sy2a.preprt(1, 1) = c.preprt;
        account.accr(24, 1) = account.accr(24, 2) = 0.0f;
        evasec();
        EXPECT_NEAR(rs2.evap(1), c.evap, 2e-3f) << c.what;
        EXPECT_NEAR(rs2.cursto(1), c.cursto, 2e-3f) << c.what;
        EXPECT_NEAR(rs1.curown(1), c.own1After, 2e-3f) << c.what;
        EXPECT_NEAR(rs1.curown(2), c.own2After, 2e-3f) << c.what;
        EXPECT_NEAR(account.accr(24, 1), c.accr1, 2e-3f) << c.what;
        EXPECT_NEAR(account.accr(24, 2), c.accr2, 2e-3f) << c.what;
    }
}

TEST_F(ReservoirLosses, EvaporationInTheBaseflowModeOnlyComputes) {
    accounts(600, 600, 0, 1400, 400, 0, 1000);
    sy2a.evaprt(1, 1) = 0.5f;
    sy2a.preprt(1, 1) = 0.1f;
    ind.ioptio = 1;
    evasec();
    EXPECT_NEAR(rs2.evap(1), 40.0f, 1e-3f);
    EXPECT_EQ(rs2.cursto(1), 1000.0f);
    EXPECT_EQ(rs1.curown(1), 600.0f);
    EXPECT_EQ(account.accr(24, 2), 0.0f);
}

TEST_F(ReservoirLosses, EvaporationStopsOnAnUnknownStation) {
    accounts(600, 600, 0, 1400, 400, 0, 1000);
    cid.cevar(1) = "EV9";
    expectStop1([] { evasec(); });
    const std::string l = log();
    const std::string msg = " Evasec; Cannot find Evap or Ppt Id for reservoir R1          "
                            "         Evap id = EV9         \n"
                            "         Ppt id  = NA          \n";
    EXPECT_TRUE(has(screen, msg)) << screen;
    EXPECT_TRUE(has(l, msg + " EV9          EV1         \n")) << l;
    EXPECT_TRUE(has(screen, " Stopped in Evasec, see the log file (*.log)\n")) << screen;
    EXPECT_TRUE(has(l, "  Stopped in Evasec\n")) << l;
}

// ---- seepage --------------------------------------------------------------------------------

// 12 af of seepage at 1000 af, charged by content: the first account takes 600 / 1000 of 12
// (7.2), the second 400 / 1000 of what is left (1.92), and the backward pass takes the remaining
// 2.88 from the last account. The seepage returns to B as 12 / 61.4885 cfs: 60 % this month
// (at B and O), 40 % next month, in February's 28 days.
TEST_F(ReservoirLosses, SeepageIsChargedAndReturnedToTheNodeBelow) {
    accounts(600, 600, 0, 1400, 400, 0, 1000);
    float seept = -1.0f;
    sepsec(seept, 0, "Execut");
    EXPECT_NEAR(seept, 12.0f, 1e-4f);
    EXPECT_NEAR(rs1.sepact(1), 12.0f, 1e-4f);
    EXPECT_NEAR(rs1.sepact1(1), 12.0f, 1e-4f);
    EXPECT_NEAR(rs2.cursto(1), 988.0f, 1e-3f);
    EXPECT_NEAR(rs1.curown(1), 592.8f, 1e-3f);
    EXPECT_NEAR(rs1.curown(2), 395.2f, 1e-3f);
    EXPECT_NEAR(account.accr(25, 1), 7.2f, 1e-4f);
    EXPECT_NEAR(account.accr(25, 2), 4.8f, 1e-4f);

    const float cfs = 12.0f / kFac31; // 0.195158 cfs
    const float now = 0.6f * cfs;
    EXPECT_NEAR(sy2b.avail(1), 10.0f, 1e-6f);
    EXPECT_NEAR(sy2b.river(1), 20.0f, 1e-6f);
    EXPECT_NEAR(sy2b.avinp(1), 30.0f, 1e-6f);
    EXPECT_NEAR(sy2b.avail(2), 10.0f + now, 1e-5f);
    EXPECT_NEAR(sy2b.river(2), 20.0f + now, 1e-5f);
    EXPECT_NEAR(sy2b.avinp(2), 30.0f, 1e-6f);
    for (int n = 3; n <= 3; ++n) {
        EXPECT_NEAR(sy2b.avail(n), 10.0f + now, 1e-5f);
        EXPECT_NEAR(sy2b.river(n), 20.0f + now, 1e-5f);
        EXPECT_NEAR(sy2b.avinp(n), 30.0f + now, 1e-5f);
    }
    EXPECT_NEAR(sy3.retur(1, 1), now, 1e-6f);
    EXPECT_NEAR(sy3.retur(2, 1), 0.4f * cfs * 31.0f / 28.0f, 1e-6f);
    EXPECT_EQ(sy3.retur(3, 1), 0.0f);
    EXPECT_EQ(plancom.rlossr(1), 0.0f);

    // A second pass at the lower content finds 11.88 af, less than the 12 charged: nothing new,
    // nothing returned.
    sepsec(seept, 0, "Execut");
    EXPECT_EQ(seept, 0.0f);
    EXPECT_NEAR(rs1.sepact(1), 12.0f, 1e-4f);
    EXPECT_NEAR(sy3.retur(1, 1), now, 1e-6f);
    EXPECT_EQ(rs1.nsepcal(1), 2);

    // A storage right fills 500 af into the second account: 16.88 af at 1488 af, so the third
    // pass charges the 4.88 af increase and returns it.
    rs1.curown(2) += 500.0f;
    rs2.cursto(1) += 500.0f;
    sepsec(seept, 0, "Execut");
    EXPECT_NEAR(seept, 4.88f, 1e-3f);
    EXPECT_NEAR(rs1.sepact(1), 16.88f, 1e-3f);
    EXPECT_NEAR(sy3.retur(1, 1), 0.6f * 16.88f / kFac31, 1e-5f);
}

// The table gives 2 af at an empty reservoir. What the content cannot cover is not charged and
// does not count as new seepage, so the driver's passes end.
TEST_F(ReservoirLosses, SeepageOfAnEmptyReservoirEndsThePasses) {
    struct Case {
        const char* what;
        float own1;
        float seept1; // the first pass
    };
    const std::vector<Case> cases = {
        {"empty", 0.0f, 0.0f},
        {"nearly empty", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        accounts(600, c.own1, 0, 1400, 0, 0, 0);
        rs1.nsepcal(1) = 0;
        rs1.sepact(1) = rs1.sepact1(1) = 0.0f;
        float seept = -1.0f;
        sepsec(seept, 0, "Execut");
        EXPECT_NEAR(seept, c.seept1, 1e-6f) << c.what;
        EXPECT_NEAR(rs1.sepact(1), c.own1, 1e-6f) << c.what;
        EXPECT_EQ(rs2.cursto(1), 0.0f) << c.what;
        EXPECT_EQ(rs1.curown(1), 0.0f) << c.what;
        // The next pass finds 2 af at 0 af, of which the content covers nothing.
        sepsec(seept, 0, "Execut");
        EXPECT_EQ(seept, 0.0f) << c.what;
        EXPECT_NEAR(rs1.sepact(1), c.own1, 1e-6f) << c.what;
    }
}

TEST_F(ReservoirLosses, SeepageOfAReservoirThatIsOffIsNotCharged) {
    accounts(600, 600, 0, 1400, 400, 0, 1000);
    rs1.iressw(1) = 0;
    float seept = -1.0f;
    sepsec(seept, 0, "Execut");
    EXPECT_EQ(seept, 0.0f);
    EXPECT_EQ(rs1.nsepcal(1), 1);
    EXPECT_EQ(rs2.cursto(1), 1000.0f);
    EXPECT_EQ(sy2b.avail(2), 10.0f);
}

// ---- seepage returns ------------------------------------------------------------------------

TEST_F(ReservoirLosses, SeepageReturnLossAndItsShortCuts) {
    struct Case {
        const char* what;
        float rettot, pctlos, rlossBefore;
        bool entries;
        float rloss, availB;
    };
    const std::vector<Case> cases = {
        // 10 % of 5 cfs lost; 60 % of 5 cfs now at B.
        {"entries", 5.0f, 10.0f, 1.0f, true, 1.5f, 13.0f},
        // Below 0.001 cfs only the loss is booked.
        {"tiny", 0.0005f, 10.0f, 1.0f, true, 1.00005f, 10.0f},
        // No return entries: the whole seepage is the loss, whatever was there.
        {"no entries", 5.0f, 10.0f, 1.0f, false, 5.0f, 10.0f},
    };
    for (const auto& c : cases) {
        sy2b.avail(2) = 10.0f;
        plancom.nrtnrp(2) = c.entries ? 2 : 1;
        float rloss = c.rlossBefore;
        rtnsecrp(0, 1, c.rettot, c.pctlos, rloss);
        EXPECT_NEAR(rloss, c.rloss, 1e-6f) << c.what;
        EXPECT_NEAR(sy2b.avail(2), c.availB, 1e-5f) << c.what;
    }
}

TEST_F(ReservoirLosses, SeepageReturnCreditsARechargePlan) {
    plancom.iprf(1) = 8;
    float rloss = 0.0f;
    rtnsecrp(1, 1, 5.0f, 0.0f, rloss);
    EXPECT_NEAR(plancom.pdrive(1), 5.0f, 1e-6f);
    EXPECT_NEAR(plancom.psuply(1), 3.0f, 1e-6f);
    EXPECT_NEAR(plancom.psuplyt(1), 3.0f, 1e-6f);
    EXPECT_NEAR(plancom.psup(1, 1), 3.0f, 1e-6f);
    EXPECT_NEAR(plancom.psup(2, 1), 2.0f * 31.0f / 28.0f, 1e-5f);
    // The river gets the same water as without the plan.
    EXPECT_NEAR(sy2b.avail(2), 13.0f, 1e-5f);

    // Another return flag: the plan counts the seepage in pdrive only.
    plancom.iprf(1) = 999;
    rtnsecrp(1, 1, 5.0f, 0.0f, rloss);
    EXPECT_NEAR(plancom.pdrive(1), 10.0f, 1e-6f);
    EXPECT_NEAR(plancom.psuply(1), 3.0f, 1e-6f);
    EXPECT_NEAR(sy2b.avail(2), 16.0f, 1e-5f);
}

// ---- a daily step ---------------------------------------------------------------------------

// A day of January: the month's depths and the month's seepage rate over its 31 days, and the
// returns in cfs of one day (fac = factor) through the daily delay table 60 %, 40 %.
TEST_F(ReservoirLosses, ADailyStepTakesTheMonthOverItsDays) {
    daycom.iday = 1;
    daycom.ido = 4;
    daycom.dlyratd(1, 1) = 60.0f;
    daycom.dlyratd(2, 1) = 40.0f;
    accounts(600, 600, 0, 1400, 400, 0, 1000);

    // 12 / 31 af of seepage, by content 0.6 and 0.4 of the rest as in the monthly case.
    float seept = -1.0f;
    sepsec(seept, 0, "Execut");
    const float seep = 12.0f / 31.0f;
    EXPECT_NEAR(seept, seep, 1e-5f);
    EXPECT_NEAR(rs2.cursto(1), 1000.0f - seep, 1e-3f);
    const float cfs = seep / kFactor;
    EXPECT_NEAR(sy2b.avail(2), 10.0f + 0.6f * cfs, 1e-5f);
    EXPECT_NEAR(daycom.returd(4, 1), 0.6f * cfs, 1e-6f);
    EXPECT_NEAR(daycom.returd(5, 1), 0.4f * cfs, 1e-6f);
    EXPECT_EQ(sy3.retur(1, 1), 0.0f);

    // Net evaporation 0.4 ft / 31 over the area at 999.613 af, 99.981 acres: 1.2901 af.
    sy2a.evaprt(1, 1) = 0.5f;
    sy2a.preprt(1, 1) = 0.1f;
    rs2.volint(1) = rs2.cursto(1);
    evasec();
    EXPECT_NEAR(rs2.evap(1), 0.4f / 31.0f * (50.0f + 0.05f * rs2.volint(1)), 1e-4f);
    EXPECT_NEAR(rs2.evap(1), 1.2901f, 1e-4f);
}
