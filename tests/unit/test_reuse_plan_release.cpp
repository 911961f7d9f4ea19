// The reuse plan releases, type 32 (divresr, direct) and type 33 (divrplr, by exchange), on the
// cases a whole run does not show. The step factor is 10 af per cfs (factor 1, a month of 10
// days).
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet, 30 cfs everywhere
//
// Reservoir R1 at N1 (accounts of 200 and 100 af, maximum release 1000 cfs), whose first account
// holds the 80 af (8 cfs) of the reuse plan P1 (type 3); reservoir R2 at N4, empty (two accounts
// of 500 af); diversion D1 at N3 (capacity 50, demand 12, 40 % efficient, all returns to N4
// within the month); the carrier C1 at N2 (capacity 100). Rule 1 releases R1's first account for
// P1 to D1's user.
#include "support.h"

#include <functional>
#include <string>
#include <vector>

#include "releases/releases.h"

using testsupport::has;
using testsupport::ModelTest;

class ReusePlanRelease : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        sy2.nwrord(1, 1) = 5;
        // R1 at N1 and R2 at N4.
        ind.numres = 2;
        cid.cresid(1) = "R1";
        cid.cresid(2) = "R2";
        rs2.irssta(1) = 1;
        rs2.irssta(2) = 4;
        ind.numown = 4;
        for (int r = 1; r <= 2; ++r) {
            rs1.iressw(r) = 1;
            rs1.volmax(r) = rs1.flomax(r) = rs3.tarmax(r) = 1000;
            rs1.nowner(r) = 2 * r - 1;
        }
        rs1.nowner(3) = 5;
        rs1.ownmax(1) = rs1.ownmax(2) = 500;
        rs1.ownmax(3) = rs1.ownmax(4) = 500;
        rs1.curown(1) = 200;
        rs1.curown(2) = 100;
        rs2.cursto(1) = 300;
        // P1 holds 80 af in R1's first account.
        plancom.nplan = 1;
        plancom.pid(1) = "P1";
        plancom.ipsta(1) = 1;
        plancom.iplntyp(1) = 3;
        plancom.pon(1) = 1;
        plancom.psto2(1) = 80;
        plancom.psuply(1) = 8;
        // D1 at N3, the carrier C1 at N2 (its user has no returns).
        ind.numdiv = ind.numuse = 2;
        cid.cdivid(1) = "D1";
        cid.cdivid(2) = "C1";
        dv1.idvsta(1) = 3;
        dv1.idvsta(2) = 2;
        dv1.idivsw(1) = dv1.idivsw(2) = 1;
        dv1.divcap(1) = 50;
        dv1.divcap(2) = 100;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        dv1.nduser(3) = 3;
        divownc.ndown(1) = divownc.ndown(2) = divownc.ndown(3) = 1;
        sy2b.divreq(1) = 12;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = dv3.diveff(m, 2) = 40;
        tsfilec.effmax(1) = tsfilec.effmax(2) = 40;
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = dv2.nrtn(3) = 2;
        dv2.irnsta(1) = 4;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        // Rule 1: type 32 from R1's first account for P1 to D1's user.
        ind.numopr = 1;
        opr2.ityopr(1) = 32;
        opr2.ioprsw(1) = 1;
        cid.corid(1) = "Rr1";
        oprc.cdivtyp(1) = "Diversion";
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopsou(3, 1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopdes(2, 1) = 1;
        repx.iopdesr(1) = 3;
        // The trace of the rule, which shows the reason.
        charx.ccall = "Rr1";
    }
    struct Result {
        int ishort = -1;
        float divactx = -1.0f, divacty = -1.0f;
    };
    Result run() {
        Result r;
        if (opr2.ityopr(1) == 33) {
            ind.ichk = 133;
            divrplr(1, 1, r.ishort, r.divactx, r.divacty, ncallx);
        } else {
            ind.ichk = 132;
            divresr(1, 1, r.ishort, r.divactx, ncallx);
            r.divacty = r.divactx;
        }
        return r;
    }
    void expectAvail(const std::vector<float>& v) {
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(sy2b.avail(n), v[(size_t)n - 1], 1e-4f) << "avail at node " << n;
    }
    void expectRiver(const std::vector<float>& v) {
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(sy2b.river(n), v[(size_t)n - 1], 1e-4f) << "river at node " << n;
    }
    // R2 as the destination: one account (n) or the first n (-n).
    void toR2(int n) {
        opr2.iopdes(1, 1) = 2;
        opr2.iopdes(2, 1) = n;
        repx.iopdesr(1) = 2;
    }
    // The exchange: R1 at N4 below D1 at N2, which has no returns; the exchange point N4.
    void exchangeAbove() {
        opr2.ityopr(1) = 33;
        rs2.irssta(1) = 4;
        dv1.idvsta(1) = 2;
        dv2.nrtn(2) = 1;
        opr2.iexpoint(1) = 4;
    }
    int ncallx = 0;
};

TEST_F(ReusePlanRelease, DirectReleaseToAUserIsLimitedByThePlansStorage) {
    // The account gives 20 cfs (200 af), the plan 8 (80 af), D1 asks 12: 8 cfs. D1 takes them at
    // N3 (22 from N3 down), R1 releases them at N1 (38 below it, N1's free flow kept at 30), and
    // D1 returns 60 % (4.8) at N4: avail 30, 38, 30, 34.8, 34.8; river 38, 38, 30, 34.8, 34.8.
    // R1 and its account lose 80 af, booked as 80 af of storage use; P1 is empty and its supply
    // 8 - 8 = 0; D1 is 4 short.
    const Result r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divactx, 8);
    EXPECT_FLOAT_EQ(opr2.divo(1), 8);
    expectAvail({30, 38, 30, 34.8f, 34.8f});
    expectRiver({38, 38, 30, 34.8f, 34.8f});
    EXPECT_FLOAT_EQ(rs1.curown(1), 120);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 220);
    EXPECT_FLOAT_EQ(sy3.qres(8, 1), 80);
    EXPECT_FLOAT_EQ(account.accr(8, 1), 80);
    EXPECT_FLOAT_EQ(rs2.projtf(1), 8);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 4);
    EXPECT_FLOAT_EQ(dv1.divmon(1), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(26, 3), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 1), 8);
}

TEST_F(ReusePlanRelease, DirectReleaseEndsAtTheFirstReason) {
    // Nothing moves and divo keeps its 1 cfs; ishort is 1 once the demand (12, or 5 under the
    // efficiency cap of 40 % with an unmet requirement of 2) is known.
    const struct Case {
        const char* what;
        std::function<void()> set;
        const char* cwhy;
        int ishort;
    } cases[] = {
        {"switch off", [] { opr1.imonsw(1, 1) = 0; }, "Monthly switch is off", 0},
        {"no source plan", [] { opr2.iopsou(3, 1) = 0; }, "Source Plan is equal to 0", 0},
        {"reservoir off", [] { rs1.iressw(1) = 0; }, "Source Reservoir is off", 0},
        {"reservoir destination off", [&] { toR2(1); rs1.iressw(2) = 0; },
         "Destination Res is off", 0},
        {"diversion off", [] { dv1.idivsw(1) = 0; }, "Destination Div is off", 0},
        {"no demand", [] { sy2b.divreq(1) = 0.001f; }, "Demand (divalo) is zero", 0},
        {"capped, no requirement", [] { opr2.iopsou(6, 1) = 50; effmaxc.diwrreq(1) = 0.0f; },
         "Demand (divalo) is zero", 0},
        {"reservoir full",
         [&] {
             toR2(-2);
             rs1.curown(3) = rs1.curown(4) = 500;
             rs2.cursto(2) = 1000;
         },
         "Destination Res is full (divalo)", 0},
        {"account empty", [] { rs1.curown(1) = 0; rs2.cursto(1) = 100; },
         "Supply Res (alocfsR)is empty", 1},
        // 0.005 af is 0.0005 cfs, below 0.001, though the account is full.
        {"plan nearly empty",
         [] {
             plancom.psto2(1) = 0.005f;
             rs1.curown(1) = 500;
             rs2.cursto(1) = 600;
         },
         "Plan Supply (alocfsP) equals 0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        opr2.divo(1) = 1.0f;
        const float curown = rs1.curown(1);
        const Result r = run();
        EXPECT_EQ(r.ishort, c.ishort);
        EXPECT_FLOAT_EQ(r.divactx, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 1);
        EXPECT_FLOAT_EQ(rs1.curown(1), curown);
        expectAvail({30, 30, 30, 30, 30});
        EXPECT_TRUE(has(log(), c.cwhy)) << log();
    }
}

TEST_F(ReusePlanRelease, EfficiencyCapLimitsTheDemandToTheRequirement) {
    // Cap min(50, 40) = 40 %: an unmet requirement of 2 cfs allows 2 / 0.4 = 5 cfs.
    opr2.iopsou(6, 1) = 50;
    effmaxc.diwrreq(1) = 2.0f;
    const Result r = run();
    EXPECT_EQ(r.ishort, 0);
    EXPECT_FLOAT_EQ(r.divactx, 5);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 30);
}

TEST_F(ReusePlanRelease, DepletionReleaseGivesTheConsumptiveShare) {
    // D1 50 % efficient. The allowance: the supply of 8 cfs over 0.5 = 16, within the demand 12;
    // R1 releases 6, D1 returns 6 at N4: avail 30, 36, 24, 30, 30. With 5 cfs free at N4, the
    // least flow below N3, D1 takes 5 and R1 releases 2.5 (returns 2.5 at N4): avail 30, 32.5,
    // 27.5, 5, 30. divo gains the release.
    const struct Case {
        float availN4, divact, release;
        std::vector<float> avail;
    } cases[] = {{30, 12, 6, {30, 36, 24, 30, 30}}, {5, 5, 2.5f, {30, 32.5f, 27.5f, 5, 30}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.availN4);
        SetUp();
        oprc.cdivtyp(1) = "Depletion";
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 50;
        sy2b.avail(4) = c.availN4;
        const Result r = run();
        EXPECT_FLOAT_EQ(r.divactx, c.divact);
        EXPECT_FLOAT_EQ(opr2.divo(1), c.release);
        EXPECT_FLOAT_EQ(rs1.curown(1), 200 - 10 * c.release);
        EXPECT_FLOAT_EQ(plancom.psto2(1), 80 - 10 * c.release);
        EXPECT_FLOAT_EQ(sy2b.divreq(1), 12 - c.divact);
        expectAvail(c.avail);
    }
}

TEST_F(ReusePlanRelease, DepletionReleaseToAReservoirDeliversNothing) {
    oprc.cdivtyp(1) = "Depletion";
    toR2(1);
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 0);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
    EXPECT_TRUE(has(log(), "Demand (divact) is zero")) << log();
}

TEST_F(ReusePlanRelease, ConduitReleaseToAReservoirMovesNoRiverFlow) {
    // R2's first account has 500 af of room: the plan's 8 cfs go, 80 af, booked in the conduit
    // columns: R2's account column 22 and reservoir column 4, the node columns 20 and 22 at N4,
    // R1's column 11.
    oprc.cdivtyp(1) = "To_Conduit";
    toR2(1);
    const Result r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divactx, 8);
    expectAvail({30, 30, 30, 30, 30});
    expectRiver({30, 30, 30, 30, 30});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 80);
    EXPECT_FLOAT_EQ(rs1.curown(3), 80);
    EXPECT_FLOAT_EQ(account.accr(22, 3), 80);
    EXPECT_FLOAT_EQ(sy3.qres(4, 2), 80);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 4), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(22, 4), 8);
    EXPECT_FLOAT_EQ(sy3.qres(11, 1), 80);
    EXPECT_FLOAT_EQ(account.accr(11, 1), 80);
    EXPECT_FLOAT_EQ(sy3.qres(8, 1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 120);
}

TEST_F(ReusePlanRelease, CarrierLossesLowerWhatAReservoirStores) {
    // Through C1 (20 % loss) into R2's first two accounts: 8 cfs leave R1 (80 af) and enter C1 at
    // N2, which takes the destination's place in the river (N1 gains 8, N2 loses them again);
    // R2 stores 0.8 x 8 x 10 = 64 af, by ownership over its equal accounts (32 each), in column 4.
    // C1 carries 6.4 and loses 1.6.
    toR2(-2);
    opr2.intern(1, 1) = 2;
    opr2.internt(1, 1) = 1;
    opr2.oprlossc(1, 1) = 20;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 8);
    expectAvail({30, 30, 30, 30, 30});
    expectRiver({38, 30, 30, 30, 30});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 64);
    EXPECT_FLOAT_EQ(rs1.curown(3), 32);
    EXPECT_FLOAT_EQ(rs1.curown(4), 32);
    EXPECT_FLOAT_EQ(account.accr(4, 3) + account.accr(4, 4), 64);
    EXPECT_FLOAT_EQ(sy3.qres(4, 2), 64);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 2), 6.4f);
    EXPECT_FLOAT_EQ(dv1.divmon(2), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 6.4f);
    EXPECT_FLOAT_EQ(sy3.qdiv(33, 2), 1.6f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 120);
    EXPECT_FLOAT_EQ(sy3.qres(8, 1), 80);
}

TEST_F(ReusePlanRelease, InstreamDestinationHoldsTheReleaseOverItsReach) {
    // F1 at N3 asks 6 cfs over its reach N3, N4: R1 releases 6 (36 below N1), held from the free
    // flow at N3 and N4.
    ind.numifr = 1;
    ifr.ifrsta(1) = 3;
    ifr.ifrrsw(1) = 1;
    ifr.ndnifb(1) = 1;
    ifr.ndnifs(1) = 2;
    ifr.flowrq(1) = 6;
    ifr.florqr(1) = ifr.florqr(2) = 6;
    opr2.iopdes(1, 1) = 1;
    repx.iopdesr(1) = 1;
    const Result r = run();
    EXPECT_EQ(r.ishort, 0);
    EXPECT_FLOAT_EQ(r.divactx, 6);
    expectAvail({30, 36, 30, 30, 36});
    expectRiver({36, 36, 36, 36, 36});
    EXPECT_FLOAT_EQ(ifr.flowrq(1), 0);
    EXPECT_FLOAT_EQ(ifr.florqr(1), 0);
    EXPECT_FLOAT_EQ(ifr.qdivr(2), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(30, 3), 6);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 20);
}

TEST_F(ReusePlanRelease, DestinationsReusePlanGetsTheReturnsOrTheDelivery) {
    // P2 at N4. A user's returns (60 % of 8 = 4.8) go to a plan of type 4 instead of N4; the
    // whole delivery to R2 (8 cfs, 80 af) to a plan of type 3, whose storage grows too. The
    // plan's node's column 28 shows its total supply.
    plancom.nplan = 2;
    plancom.pid(2) = "P2";
    plancom.ipsta(2) = 4;
    plancom.pon(2) = 1;
    opr1.ireuse(1) = 2;
    for (const bool user : {true, false}) {
        SCOPED_TRACE(user ? "user" : "reservoir");
        plancom.iplntyp(2) = user ? 4 : 3;
        if (!user) toR2(1);
        const Result r = run();
        EXPECT_FLOAT_EQ(r.divactx, 8);
        const float credit = user ? 4.8f : 8.0f;
        EXPECT_FLOAT_EQ(plancom.psuply(2), credit);
        EXPECT_FLOAT_EQ(plancom.psuplyt(2), credit);
        EXPECT_FLOAT_EQ(sy3.qdiv(28, 4), credit);
        EXPECT_FLOAT_EQ(plancom.psto2(2), user ? 0.0f : 80.0f);
        if (user) expectAvail({30, 38, 30, 30, 30});
        SetUp();
        plancom.nplan = 2;
        plancom.pid(2) = "P2";
        plancom.ipsta(2) = 4;
        plancom.pon(2) = 1;
        opr1.ireuse(1) = 2;
    }
}

TEST_F(ReusePlanRelease, ExchangeIsLimitedByTheReachAboveTheExchangePoint) {
    // D1 at N2, R1 at N4, the exchange point N4: the reach N2, N3 has 5 cfs free at N3. R1
    // releases 5 at N4 (35 at N5), D1 takes 5 at N2 (25 from N2 to N3); N4 keeps its free flow,
    // also when it is below the exchange (3 cfs). R1 books 50 af of storage use, P1 30 af left;
    // the reservoir's node books 5 less in column 30 and 5 more in 38, D1's node 5 in 26 and 38.
    for (const float n4 : {30.0f, 3.0f}) {
        SCOPED_TRACE(n4);
        SetUp();
        exchangeAbove();
        sy2b.avail(3) = 5;
        sy2b.avail(4) = n4;
        const Result r = run();
        EXPECT_EQ(r.ishort, 1);
        EXPECT_FLOAT_EQ(r.divactx, 5);
        EXPECT_FLOAT_EQ(r.divacty, 5);
        EXPECT_FLOAT_EQ(opr2.divo(1), 5);
        expectAvail({30, 25, 0, n4, 30});
        expectRiver({30, 25, 25, 30, 30});
        EXPECT_FLOAT_EQ(rs1.curown(1), 150);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 250);
        EXPECT_FLOAT_EQ(sy3.qres(8, 1), 50);
        EXPECT_FLOAT_EQ(plancom.psto2(1), 30);
        EXPECT_FLOAT_EQ(plancom.psuply(1), 3);
        EXPECT_FLOAT_EQ(sy3.qdiv(30, 4), -5);
        EXPECT_FLOAT_EQ(sy3.qdiv(38, 4), 5);
        EXPECT_FLOAT_EQ(sy3.qdiv(26, 2), 5);
        EXPECT_FLOAT_EQ(sy3.qdiv(38, 2), 5);
        EXPECT_FLOAT_EQ(sy2b.divreq(1), 7);
        EXPECT_TRUE(has(log(), " DivRplR #3a; qdiv(20,idcd)")) << log();
    }
}

TEST_F(ReusePlanRelease, ExchangePointAtTheDestinationLooksAtItsNodeAlone) {
    // N3's 1 cfs is not looked at; N2's 4 cfs limit the exchange.
    exchangeAbove();
    opr2.iexpoint(1) = 2;
    sy2b.avail(2) = 4;
    sy2b.avail(3) = 10;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 4);
    expectAvail({30, 0, 6, 30, 30});
}

TEST_F(ReusePlanRelease, ExchangeEndsAtTheFirstReason) {
    const struct Case {
        const char* what;
        std::function<void()> set;
        const char* cwhy;
        int ishort;
    } cases[] = {
        {"switch off", [] { opr1.imonsw(1, 1) = 0; }, "Monthly Switch is off", 0},
        {"reservoir off", [] { rs1.iressw(1) = 0; }, "Source Reservoir is off", 0},
        {"account empty", [] { rs1.curown(1) = 0; rs2.cursto(1) = 100; }, "Supply Res is empty",
         0},
        {"plan empty", [] { plancom.psto2(1) = 0.005f; }, "Plan Supply = 0", 0},
        {"no demand", [] { sy2b.divreq(1) = 0; }, "Demand or Capacity = 0", 0},
        {"plan off", [] { plancom.pon(1) = 0; }, "Plan or Div or Res is off", 1},
        {"diversion off", [] { dv1.idivsw(1) = 0; }, "Plan or Div or Res is off", 1},
        {"no flow", [] { sy2b.avail(3) = 0; }, "Exchange potential = 0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        exchangeAbove();
        c.set();
        const Result r = run();
        EXPECT_EQ(r.ishort, c.ishort);
        EXPECT_FLOAT_EQ(r.divactx, 0);
        EXPECT_FLOAT_EQ(r.divacty, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(rs1.curown(1), c.what == std::string("account empty") ? 0.0f : 200.0f);
        EXPECT_TRUE(has(log(), c.cwhy)) << log();
        EXPECT_EQ(has(log(), " divRplR; ioff"), c.cwhy == std::string("Plan or Div or Res is off"));
    }
}

TEST_F(ReusePlanRelease, ExchangeDepletionWithoutFlowBooksZeros) {
    // No free flow at N3: the allowance is 0, the bookings run with it and the call ends with
    // reason 0; D1 stays short.
    exchangeAbove();
    oprc.cdivtyp(1) = "Depletion";
    sy2b.avail(3) = 0;
    const Result r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divactx, 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 200);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 80);
    expectAvail({30, 30, 0, 30, 30});
    EXPECT_TRUE(has(log(), " DivRplR #3a; qdiv(20,idcd)")) << log();
}

TEST_F(ReusePlanRelease, ExchangeToAReservoirAbove) {
    // R2 moved to N2 as the destination of its first account: 8 cfs (the plan's) stored, 80 af,
    // in column 18; the node columns 21 and 38 at N2.
    exchangeAbove();
    rs2.irssta(2) = 2;
    toR2(1);
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 8);
    expectAvail({30, 22, 22, 30, 30});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 80);
    EXPECT_FLOAT_EQ(account.accr(18, 3), 80);
    EXPECT_FLOAT_EQ(sy3.qres(18, 2), 80);
    EXPECT_FLOAT_EQ(sy3.qdiv(21, 2), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 2), 8);
    EXPECT_FLOAT_EQ(rs1.curown(1), 120);
}

TEST_F(ReusePlanRelease, ExchangeThroughACarrierIsLimitedByItsRoomAndBookedToIt) {
    // D1 moved to N1, served through C1 at N2 (5 cfs of room, a carrier slot as the rule input
    // gives it). The plan's 8 cfs and the reach's 30 are more than C1 holds: 5 cfs are taken at
    // N2 and released at N4. C1 carries them (divmon 5; at N2 5 from the river by other means
    // and 5 carried) and D1 gets them from the carrier. A second call finds C1 full.
    exchangeAbove();
    dv1.idvsta(1) = 1;
    dv1.divcap(2) = 5;
    opr2.intern(1, 1) = 2;
    opr2.internt(1, 1) = 1;
    Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 5);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
    expectAvail({30, 25, 25, 30, 30});
    expectRiver({30, 25, 25, 30, 30});
    EXPECT_FLOAT_EQ(dv1.divmon(2), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(31, 2), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(33, 2), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(26, 1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(26, 4), -5);
    EXPECT_FLOAT_EQ(dv1.usemon(1), 5);
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 7);
    EXPECT_FLOAT_EQ(rs1.curown(1), 150);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 30);
    r = run();
    EXPECT_FLOAT_EQ(r.divactx, 0);
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(dv1.divmon(2), 5);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
}
