// The seasonal water right rule: its season by month and by day window, the limits that divert
// nothing, a short diversion and its call location, the node's return credit, the user's own
// returns, a transmountain user and the stop on negative flow below. The network is laid into
// the blocks by hand; the expected diversions are worked by hand.
#include "support.h"

#include <initializer_list>
#include <string>

#include "driver/driver.h"
#include "rights/rights.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

//   1 A ── 2 B ── 3 O (outlet)
// Ditch D at A (structure = user 1), 100 percent efficient, no return entries, capacity 100,
// demand 8. Direct right D.1 (decree 12) is the source of rule S1 (type 36), whose destination is
// D. Flow 10 cfs at every node.
class SeasonalRight : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"A", 2, 3}, {"B", 3, 2}, {"O", 0, 1}});
        for (int n = 1; n <= 3; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
        }
        ind.nstrtn = 3;
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.iyr = 1990;
        ind.mon = 2;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        wel.idemtyp = 1;
        dv2.divchk = 0.01f;
        sy3.dlyrat(1, 1) = 100; // a return arrives in the month of the diversion
        ind.ndly(1) = 1;
        ind.numdly = 1;
        cid.cdivid(1) = "D";
        dv1.idvsta(1) = 1;
        dv1.idivsw(1) = 1;
        dv1.divcap(1) = 100;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        dv2.nrtn(1) = dv2.nrtn(2) = 1;
        divownc.ndown(1) = divownc.ndown(2) = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 100;
        sy2b.divreq(1) = sy2b.divsw(1) = 8;
        ind.numdiv = ind.numuse = 1;
        cid.crigid(1) = "D.1";
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.dcrdiv(1) = 12;
        ind.numdvr = 1;
        ind.numopr = 1;
        cid.corid(1) = "S1";
        opr2.ityopr(1) = 36;
        opr2.ioprsw(1) = 1;
        opr2.iopsou(1, 1) = 1;
        opr2.iopdes(1, 1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        flows({10, 10, 10});
        for (int n = 1; n <= 3; ++n) callcom.imcdl(n) = -1;
    }
    static void flows(std::initializer_list<float> river) {
        int n = 0;
        for (float v : river) {
            ++n;
            sy2b.river(n) = sy2b.avail(n) = v;
        }
        sy2.qstern(1) = sy2b.river(1);
    }
    static void expectNodes(FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-4f) << what << " at node " << n;
        }
    }
    // One visit of the rule; ishort comes back.
    static int visit() {
        int ishort = -9, ncallx = 0;
        divrigs(1, 1, ishort, ncallx);
        return ishort;
    }
};

// The season: a monthly run diverts all month whenever the switch is not 0; a daily run diverts
// from day 10 with a switch of 10 and through day 10 with -10. In season the demand of 8 is taken
// in full and booked to the user, the structure, the right, the node and the rule.
TEST_F(SeasonalRight, SeasonByMonthAndByDayWindow) {
    const struct Case {
        const char* what;
        int iday, idy, imonsw;
        float divact;
    } cases[] = {
        {"monthly, on", 0, 0, 1, 8},
        {"monthly, off", 0, 0, 0, 0},
        {"monthly, a day window is on all month", 0, 0, 10, 8},
        {"monthly, a through-day window is on all month", 0, 0, -10, 8},
        {"daily, day 9 before a window from day 10", 1, 9, 10, 0},
        {"daily, day 10 of a window from day 10", 1, 10, 10, 8},
        {"daily, day 31 of a window from day 10", 1, 31, 10, 8},
        {"daily, day 1 of a window through day 10", 1, 1, -10, 8},
        {"daily, day 10 of a window through day 10", 1, 10, -10, 8},
        {"daily, day 11 after a window through day 10", 1, 11, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        opr1.imonsw(1, 2) = c.imonsw;
        opr2.divo(1) = 0.5f; // an earlier visit in the step
        const float d = c.divact;
        EXPECT_EQ(visit(), 0);
        EXPECT_NEAR(opr2.divo(1), 0.5f + d, 1e-5f);
        EXPECT_NEAR(dv3.divd(1), d, 1e-5f);
        EXPECT_NEAR(sy2b.divreq(1), 8 - d, 1e-5f);
        EXPECT_NEAR(dv1.usemon(1), d, 1e-5f);
        EXPECT_NEAR(dv1.divmon(1), d, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(5, 1), d, 1e-5f);
        EXPECT_EQ(dv2.iretsw, d > 0 ? 1 : 0);
        expectNodes(sy2b.avail, {10 - d, 10 - d, 10 - d}, "avail");
        expectNodes(sy2b.river, {10 - d, 10 - d, 10 - d}, "river");
    }
}

// What limits the diversion: the zero tests (a demand of exactly 0.001 cfs passes, a decree or
// capacity left of exactly 0.001 does not), a destination that is off, the least flow below, and
// the node's current-step return credit, which lowers the free flow at the node: 0.15 cfs less a
// credit of -0.2 leaves nothing, while without the credit the 0.15 cfs are taken. A short
// destination records its call location: the node below that ran dry, or 0 when water is left.
TEST_F(SeasonalRight, LimitsShortageAndCallLocation) {
    const struct Case {
        const char* what;
        float demand, dcrdiv, divcap;
        int idivsw;
        float avail1, avail2, currtn;
        float divact;
        int ishort, imcdl;
    } cases[] = {
        {"demand of 0.001", 0.001f, 12, 100, 1, 10, 10, 0, 0.001f, 0, -1},
        {"decree left of 0.001", 8, 0.001f, 100, 1, 10, 10, 0, 0, 0, -1},
        {"capacity left of 0.001", 8, 12, 0.001f, 1, 10, 10, 0, 0, 0, -1},
        {"destination off", 8, 12, 100, 0, 10, 10, 0, 0, 0, -1},
        {"capacity limits", 8, 12, 6, 1, 10, 10, 0, 6, 0, -1},
        {"short at its own node", 8, 12, 100, 1, 5, 10, 0, 5, 1, 1},
        {"short below", 8, 12, 100, 1, 10, 3, 0, 3, 1, 2},
        {"return credit leaves nothing", 8, 12, 100, 1, 0.15f, 10, -0.2f, 0, 1, 0},
        {"no return credit", 8, 12, 100, 1, 0.15f, 10, 0, 0.15f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sy2b.divreq(1) = sy2b.divsw(1) = c.demand;
        dv3.dcrdiv(1) = c.dcrdiv;
        dv1.divcap(1) = c.divcap;
        dv1.idivsw(1) = c.idivsw;
        flows({c.avail1, c.avail2, 10});
        sy3.currtn(1) = c.currtn;
        EXPECT_EQ(visit(), c.ishort);
        EXPECT_NEAR(opr2.divo(1), c.divact, 1e-6f);
        EXPECT_NEAR(dv3.divd(1), c.divact, 1e-6f);
        EXPECT_NEAR(sy2b.avail(1), c.avail1 - c.divact, 1e-5f);
        EXPECT_EQ(callcom.imcdl(1), c.imcdl);
    }
}

// Demand types 4 and 5 draw on divsw; divreq is floored at 0.
TEST_F(SeasonalRight, SupplyDemandTypes) {
    wel.idemtyp = 4;
    sy2b.divreq(1) = 3;
    sy2b.divsw(1) = 5;
    EXPECT_EQ(visit(), 0);
    EXPECT_NEAR(opr2.divo(1), 5, 1e-6f);
    EXPECT_EQ(sy2b.divreq(1), 0.0f);
    EXPECT_NEAR(sy2b.divsw(1), 0, 1e-6f);
}

// The user's own returns: at 50 percent efficiency half of what D diverts comes back at B in the
// step. The least flow below is 3 cfs at B, yet D may take 5 (all of A), whose 2.5 cfs of returns
// leave 0.5 cfs at B. Without variable efficiency there is no second step; the 3 cfs still owed
// leave the destination short.
TEST_F(SeasonalRight, OwnReturnsCounted) {
    for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 50;
    dv2.nrtn(2) = 2;
    dv2.irnsta(1) = 2;
    dv2.pcttot(1) = 100;
    dv2.irtndl(1) = 1;
    flows({5, 3, 10});
    EXPECT_EQ(visit(), 1);
    EXPECT_NEAR(opr2.divo(1), 5, 1e-4f);
    expectNodes(sy2b.avail, {0, 0.5f, 7.5f}, "avail");
    expectNodes(sy2b.river, {0, 0.5f, 7.5f}, "river");
    EXPECT_EQ(sy3.currtn(1), 0.0f);
}

// A transmountain user is limited by what is left of its cap (qstern), which goes down, and is
// booked in qdiv column 8; the node's return credit does not apply to it.
TEST_F(SeasonalRight, TransmountainUser) {
    dv2.irturn(1) = 4;
    sy2.qstern(1) = 4;
    sy3.currtn(1) = -3;
    EXPECT_EQ(visit(), 1);
    EXPECT_NEAR(opr2.divo(1), 4, 1e-6f);
    EXPECT_NEAR(sy2.qstern(1), 0, 1e-6f);
    EXPECT_NEAR(sy3.qdiv(8, 1), 4, 1e-6f);
    EXPECT_EQ(sy3.qdiv(5, 1), 0.0f);
    expectNodes(sy2b.avail, {6, 6, 6}, "avail");
}

// Flow below -0.001 cfs left on the path below the diversion stops the run, with the nodes'
// avail and river listed in the log.
TEST_F(SeasonalRight, NegativeFlowBelowStops) {
    dv2.irturn(1) = 4;
    flows({10, 10, -0.3f});
    expectStop1([] { visit(); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Divrig Print 5")) << l;
    EXPECT_TRUE(has(l, "  Divrig: avail  \n")) << l;
    EXPECT_TRUE(has(l, "  Divrig: river  \n")) << l;
    EXPECT_TRUE(has(l, "    Stopped in Divrig\n")) << l;
    EXPECT_TRUE(has(screen, "    Stopped in Divrig\n    See the *.log file\n")) << screen;
}
