// The interruptible supply rule at its turn in the walk: the amount it leaves in the river for
// the instream flow (the least of the instream demand left, the flow below the diversion, the
// user's demand left, in consumptive terms when asked, and the decree left), what it books, and
// its monthly and daily switches. The trigger's set-up is tested with the start-of-month set-up.
// The network is laid into the blocks by hand; the amounts are worked by hand.
#include "support.h"

#include <initializer_list>

#include "driver/driver.h"

using testsupport::has;
using testsupport::ModelTest;

//   1 D ── 2 F ── 3 O (outlet)
// Ditch D at node 1 (structure = user 1) with direct right D.1 (decree 20); instream flow F at
// node 2 with a reach of two nodes (florqr 1 and 2). Rule I1 (type 15): destination F, trigger
// node F, source right D.1.
class Interruptible : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"D", 2, 3}, {"F", 3, 2}, {"O", 0, 1}});
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = 1.9835f;
        ind.iyr = 1990;
        ind.mon = 5;
        dv1.idvsta(1) = 1;
        dv1.nduser(1) = 1;
        ind.numdiv = ind.numuse = 1;
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.dcrdiv(1) = 20;
        dv3.idvrsw(1) = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 100;
        ind.numdvr = 1;
        ind.numifr = 1;
        ifr.ifrsta(1) = 2;
        ifr.ndnifb(1) = 1;
        ifr.ndnifs(1) = 2;
        ind.numopr = 1;
        cid.corid(1) = "I1";
        opr2.ityopr(1) = 15;
        opr2.ioprsw(1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopsou(1, 1) = 2;
        opr2.iopsou(2, 1) = 1;
        opr2.iopsou(3, 1) = 500;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
    }
    static void flows(std::initializer_list<float> avail) {
        int n = 0;
        for (float v : avail) {
            ++n;
            sy2b.river(n) = sy2b.avail(n) = v;
        }
    }
    static void expectNodes(FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-4f) << what << " at node " << n;
        }
    }
};

// Instream demand left 10, flow below the diversion 6 (at D), user demand 8, decree left 20: 6
// cfs stay in the river for F; avail drops at F only, the reach demands drop (not below 0), the
// user's demand left drops and the right and the rule count 6. In consumptive terms at 50
// percent the user may take 4 and its demand drops by 8. The decree left (3) limits; a met
// instream demand or no flow below moves nothing.
TEST_F(Interruptible, LeavesTheRightsWaterForTheInstreamFlow) {
    const struct Case {
        const char* what;
        float flowrq, avail1, divd;
        int cu;
        float eff, divact, demopr;
    } cases[] = {
        {"the flow below limits", 10, 6, 0, 0, 100, 6, 2},
        {"consumptive terms at 50 percent", 10, 6, 0, -1, 50, 4, 0},
        {"the efficiency is not used without the flag", 10, 6, 0, 0, 50, 6, 2},
        {"the decree left limits", 10, 20, 17, 0, 100, 3, 5},
        {"the instream demand left limits", 2.5f, 20, 0, 0, 100, 2.5f, 5.5f},
        {"instream demand met", 0.0005f, 20, 0, 0, 100, 0, 8},
        {"no flow below", 10, 0, 0, 0, 100, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        flows({c.avail1, 9, 7});
        ifr.flowrq(1) = c.flowrq;
        ifr.florqr(1) = 10;
        ifr.florqr(2) = 2;
        opr2.demopr(1) = 8;
        dv3.divd(1) = c.divd;
        opr2.iopsou(4, 1) = c.cu;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = c.eff;
        opr2.divo(1) = 1; // an earlier visit of the step
        const float d = c.divact;
        intersup(7, 1, 1);
        EXPECT_NEAR(ifr.flowrq(1), c.flowrq - d, 1e-5f);
        EXPECT_NEAR(ifr.florqr(1), 10 - d, 1e-5f);
        EXPECT_NEAR(ifr.florqr(2), d >= 2 ? 0 : 2 - d, 1e-5f);
        EXPECT_NEAR(opr2.demopr(1), c.demopr, 1e-5f);
        EXPECT_NEAR(dv3.divd(1), c.divd + d, 1e-5f);
        EXPECT_NEAR(opr2.divo(1), 1 + d, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(23, 2), d, 1e-5f);
        expectNodes(sy2b.avail, {c.avail1, 9 - d, 7}, "avail");
        expectNodes(sy2b.river, {c.avail1, 9, 7}, "river");
        // The rule mode leaves the switches alone.
        EXPECT_EQ(opr2.ioprsw(1), 1);
        EXPECT_EQ(dv3.idvrsw(1), 1);
    }
}

// The monthly switch: 0 is off; in a daily run 10 is on from day 10 and -10 through day 10.
TEST_F(Interruptible, MonthlyAndDailySwitches) {
    const struct Case {
        int iday, idy, imonsw;
        float divact;
    } cases[] = {
        {0, 0, 0, 0},    {0, 0, 10, 6},   {1, 9, 10, 0},  {1, 10, 10, 6},
        {1, 10, -10, 6}, {1, 11, -10, 0}, {1, 1, -10, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iday << " day " << c.idy << " switch " << c.imonsw);
        SetUp();
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        opr1.imonsw(1, 5) = c.imonsw;
        flows({6, 9, 7});
        ifr.flowrq(1) = 10;
        opr2.demopr(1) = 8;
        intersup(7, 1, 1);
        EXPECT_NEAR(opr2.divo(1), c.divact, 1e-5f);
        EXPECT_NEAR(ifr.flowrq(1), 10 - c.divact, 1e-5f);
    }
}

// With the detailed output at the instream node the call is traced in the log.
TEST_F(Interruptible, TraceAtTheInstreamNode) {
    ind.iopout = -2;
    name1.xfrnam1(1) = "Fish flow";
    flows({6, 9, 7});
    ifr.flowrq(1) = 10;
    opr2.demopr(1) = 8;
    intersup(7, 1, 1);
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Intersup\n")) << l;
    EXPECT_TRUE(has(l, "  In      1990    1    5    1    1    2    2    1    7    0 Fish flow"))
        << l;
    EXPECT_TRUE(has(l, "  Out     1990    1    5")) << l;
}
