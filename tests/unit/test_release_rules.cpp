// The reservoir releases to users: types 2 and 3 (divres) and type 4 (divrpl). The step factor
// is 10 af per cfs (factor 1, a month of 10 days) so the arithmetic stays exact; the reasons are
// read from the detailed trace.
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet
//
// Reservoir R1 at N1 (accounts of 200 and 100 af, capacity 500 each), R2 at N4 (200 af in one
// account), R3 at N5 (empty accounts of 300 and 100 af). Diversion D1 at N3 (user 1, capacity 50,
// demand 12, 40 % efficient, all returns to N4 within the month), D2 at N2 (user 2, the same, its
// returns to N3), the carrier C1 at N2 (user 3, capacity 6). 30 cfs everywhere.
#include "support.h"

#include "releases/releases.h"

using testsupport::expectAvail;
using testsupport::expectStop1;
using testsupport::ModelTest;
using namespace testsupport::text;

class ReleaseRules : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        rs1.nowner(1) = 1;
        reservoir("R1", 1, {{500, 200}, {500, 100}});
        reservoir("R2", 4, {{500, 200}});
        reservoir("R3", 5, {{300, 0}, {100, 0}});
        diversion(1, "D1", 3, 50, 12, 4);
        diversion(2, "D2", 2, 50, 12, 3);
        diversion(3, "C1", 2, 6, 0, 0);
        dv2.nrtn(4) = 3;
    }
    void flow(int n, float q) {
        sy2b.avail(n) = q;
        sy2b.river(n) = q;
        sy2b.avinp(n) = q;
    }
    void reservoir(const char* id, int node, const std::vector<std::pair<float, float>>& accts) {
        rs1.flomax(testsupport::straightRiverReservoir(id, node, accts)) = 1000;
    }
    // Structure nd = user nd at `node`; a return node 0 means no return entry.
    void diversion(int nd, const char* id, int node, float cap, float demand, int retNode) {
        testsupport::straightRiverUser(nd, id, node, cap, demand, 40);
        tsfilec.effmax(nd) = 40;
        // Entry nd for a structure with returns (the entries of D1 and D2 are 1 and 2).
        dv2.nrtn(nd) = nd <= 2 ? nd : 3;
        dv2.nrtn(nd + 1) = nd <= 2 ? nd + 1 : 3;
        if (retNode > 0) {
            dv2.irnsta(nd) = retNode;
            dv2.pcttot(nd) = 100;
            dv2.irtndl(nd) = 1;
        }
    }
    // Rule 1 of `type` from R1's first account to destination `dest` (user or account `acc`).
    void rule(int type, int dest, int acc) {
        testsupport::firstRule(type, "Rel1");
        oprc.ciopdex(1, 1) = dest > 0 ? cid.cdivid(dest) : cid.cresid(-dest);
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopdes(1, 1) = dest;
        opr2.iopdes(2, 1) = acc;
    }
    void trace(int ichk) { testsupport::traceRule(ichk, "Rel1"); }
    struct Result {
        int ishort;
        float divactx, divacty;
    };
    Result run() {
        Result r{-1, -1.0f, -1.0f};
        float dcrdivx = 9.0f, divdx = 9.0f;
        if (opr2.ityopr(1) == 4)
            divrpl(1, 1, r.ishort, dcrdivx, divdx, r.divactx, r.divacty, ncallx);
        else
            divres(1, 1, r.ishort, 0, r.divactx, r.divacty, ncallx);
        return r;
    }
    void expectRiver(const std::vector<float>& v) {
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(sy2b.river(n), v[(size_t)n - 1], 1e-4f) << "river at node " << n;
    }
    void expectBalanced() {
        for (int nr = 1; nr <= ind.numres; ++nr) {
            float s = 0.0f;
            for (int a = rs1.nowner(nr); a < rs1.nowner(nr + 1); ++a) s += rs1.curown(a);
            EXPECT_NEAR(s, rs2.cursto(nr), 1e-3f) << "reservoir " << nr;
        }
    }
    int ncallx = 0;
};

// ---- type 2
// --------------------------------------------------------------------------------------

TEST_F(ReleaseRules, DiversionReleaseDeliversWhatItReleases) {
    rule(2, 1, 1);
    const Result r = run();
    // The demand, 12 cfs: the release runs from N1 down, D1 takes it at N3 and returns 60 % of
    // it to N4 within the month; N1 gains no free flow.
    EXPECT_EQ(r.ishort, 0);
    EXPECT_FLOAT_EQ(r.divactx, 12);
    EXPECT_FLOAT_EQ(r.divacty, 12);
    EXPECT_FLOAT_EQ(opr2.divo(1), 12);
    expectAvail({30, 42, 30, 37.2f, 37.2f});
    expectRiver({42, 42, 30, 37.2f, 37.2f});
    EXPECT_FLOAT_EQ(rs1.curown(1), 80);
    EXPECT_FLOAT_EQ(rs1.curown(2), 100);
    EXPECT_FLOAT_EQ(account.accr(9, 1), 120);
    EXPECT_FLOAT_EQ(sy3.qres(9, 1), 120);
    EXPECT_FLOAT_EQ(rs2.projtf(1), 12);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 1), 12);
    EXPECT_FLOAT_EQ(sy3.qdiv(7, 3), 12);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 3), 0);
    EXPECT_FLOAT_EQ(dv1.usemon(1), 12);
    EXPECT_FLOAT_EQ(dv1.divmon(1), 12);
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 0);
    expectBalanced();
}

TEST_F(ReleaseRules, DepletionReleaseByTheFlowBelowAndTheSameStepReturns) {
    // D1 consumes 40 % of 12 cfs, 4.8; the least flow below N3 is at N4 (avail4), where D1's
    // returns (60 %, 7.2 cfs) arrive within the month.
    const struct Case {
        const char* what;
        float avail3, avail4, release;
        std::vector<float> avail;
    } cases[] = {
        // ample flow, N3 the least: the consumptive share
        {"the consumptive share", 28, 30, 4.8f, {30, 34.8f, 20.8f, 30, 30}},
        // 2 cfs at N4: the shortfall 10, less the 7.2 cfs of returns there
        {"the shortfall less the returns", 30, 2, 2.8f, {30, 32.8f, 20.8f, 0, 28}},
        // 5 cfs at N4: the shortfall 7 less 7.2 would be a storage; nothing is released
        {"returns that would reverse the release", 30, 5, 0, {30, 30, 18, 0.2f, 25.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rule(2, 1, 1);
        opr2.iopsou(4, 1) = -1;
        sy2b.avail(3) = c.avail3;
        sy2b.avail(4) = c.avail4;
        const Result r = run();
        EXPECT_EQ(r.ishort, 0);
        EXPECT_NEAR(r.divactx, c.release, 1e-4f);
        EXPECT_FLOAT_EQ(r.divacty, 12);
        EXPECT_NEAR(opr2.divo(1), c.release, 1e-4f);
        expectAvail(c.avail);
        EXPECT_NEAR(rs1.curown(1), 200 - 10 * c.release, 1e-3f);
        EXPECT_NEAR(account.accr(9, 1), 10 * c.release, 1e-3f);
        EXPECT_FLOAT_EQ(dv1.usemon(1), 12);
        EXPECT_FLOAT_EQ(sy3.qdiv(38, 1), 12); // the delivery, not the release
        expectBalanced();
        TearDown();
    }
}

TEST_F(ReleaseRules, DepletionReturnsToTheDiversionsOwnNodeDoNotCount) {
    // D1 returns to its own node, where the least flow is: its returns never raise the free flow
    // there, so the release covers the shortfall 12 - 8 = 4 or the consumptive share 4.8.
    rule(2, 1, 1);
    opr2.iopsou(4, 1) = -1;
    dv2.irnsta(1) = 3;
    sy2b.avail(3) = 8;
    const Result r = run();
    EXPECT_NEAR(r.divactx, 4.8f, 1e-4f);
    // N3: 8 - 12 + 4.8; N4 and N5 get the 7.2 of returns.
    expectAvail({30, 34.8f, 0.8f, 30, 30});
}

TEST_F(ReleaseRules, ReleaseToTwoAccountsThroughACarrierWithCapacity) {
    // To R3's two accounts, through C1 (N2, 6 cfs of room): R3 has room for 400 af (40 cfs), R1's
    // account 20 cfs; the carrier limits it to 6. The river carries it from N1 to N2 only.
    rule(2, -3, -2);
    opr2.intern(1, 1) = 3;
    const Result r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divactx, 6);
    EXPECT_FLOAT_EQ(r.divacty, 6);
    expectAvail({30, 30, 30, 30, 30});
    expectRiver({36, 30, 30, 30, 30});
    // By ownership 3 : 1, as storage from a carrier.
    EXPECT_FLOAT_EQ(rs2.cursto(3), 60);
    EXPECT_FLOAT_EQ(rs1.curown(4), 45);
    EXPECT_FLOAT_EQ(rs1.curown(5), 15);
    EXPECT_FLOAT_EQ(account.accr(4, 4), 45);
    EXPECT_FLOAT_EQ(account.accr(4, 5), 15);
    EXPECT_FLOAT_EQ(sy3.qres(4, 3), 60);
    EXPECT_FLOAT_EQ(sy3.qres(29, 3), 60);
    EXPECT_FLOAT_EQ(sy3.qres(26, 3), 0);
    EXPECT_FLOAT_EQ(dv1.divmon(3), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 6);
    EXPECT_FLOAT_EQ(sy3.qres(8, 1), 60);
    EXPECT_FLOAT_EQ(account.accr(8, 1), 60);
    EXPECT_FLOAT_EQ(rs1.curown(1), 140);
    expectBalanced();
    // Without the carrier the room below R3's target limits it: 150 af, storage from the river.
    SetUp();
    rule(2, -3, -2);
    rs3.tarmax(3) = 150;
    EXPECT_FLOAT_EQ(run().divactx, 15);
    EXPECT_FLOAT_EQ(sy3.qres(26, 3), 150);
    EXPECT_FLOAT_EQ(account.accr(26, 4), 112.5f);
    expectRiver({45, 45, 45, 45, 30});
    // A full reservoir: reason 9 and no shortage.
    trace(102);
    rs3.tarmax(3) = 150;
    const Result full = run();
    EXPECT_EQ(full.ishort, 0);
    EXPECT_FLOAT_EQ(full.divactx, 0);
    EXPECT_TRUE(has(log(), "    9 Demand is zero")) << log();
}

TEST_F(ReleaseRules, TypeThreeMovesNoRiverFlowButTheReturns) {
    rule(3, 1, 1);
    opr2.intern(1, 1) = 3;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 6);
    // Only D1's returns, 60 % of 6, from N4 down.
    expectAvail({30, 30, 30, 33.6f, 33.6f});
    expectRiver({30, 30, 30, 33.6f, 33.6f});
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 3), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(22, 3), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(7, 2), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 6);
    EXPECT_FLOAT_EQ(dv1.divmon(3), 6);
    EXPECT_FLOAT_EQ(sy3.qres(11, 1), 60);
    EXPECT_FLOAT_EQ(account.accr(11, 1), 60);
    EXPECT_FLOAT_EQ(sy3.qres(9, 1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 1), 6);
}

TEST_F(ReleaseRules, TransmountainUserChargesNoCarrier) {
    rule(2, 1, 1);
    opr2.intern(1, 1) = 3;
    dv2.irturn(1) = 4;
    run();
    EXPECT_FLOAT_EQ(sy3.qdiv(10, 2), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(7, 2), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 3), 6);
    EXPECT_FLOAT_EQ(dv1.divmon(3), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 0);
}

TEST_F(ReleaseRules, EfficiencyCapIsARealPercent) {
    // A cap of 40 % (the structure's 40, the rule's 50) and 2 cfs of unmet requirement: 5 cfs.
    rule(2, 1, 1);
    opr2.iopsou(6, 1) = 50;
    effmaxc.diwrreq(1) = 2;
    EXPECT_FLOAT_EQ(run().divacty, 5);
    // No requirement left: nothing, reason 7.
    SetUp();
    trace(102);
    rule(2, 1, 1);
    opr2.iopsou(6, 1) = 50;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divacty, 0);
    EXPECT_EQ(r.ishort, 1);
    EXPECT_TRUE(has(log(), "    7 Demand is zero")) << log();
}

TEST_F(ReleaseRules, SecondSourceAccountLimitsTheRelease) {
    // R2's account holds 50 af (5 cfs); only R1's account is drawn down.
    rule(2, 1, 1);
    rs1.curown(3) = 50;
    rs2.cursto(2) = 50;
    opr2.iopsou(3, 1) = 2;
    opr2.iopsou(4, 1) = 1;
    EXPECT_FLOAT_EQ(run().divactx, 5);
    EXPECT_FLOAT_EQ(rs1.curown(1), 150);
    EXPECT_FLOAT_EQ(rs1.curown(3), 50);
    EXPECT_FLOAT_EQ(rs2.qmains(2, 3), -50);
}

TEST_F(ReleaseRules, NothingIsReleasedWhenOffEmptyOrWithoutRoom) {
    const struct Case {
        const char* what;
        int imonsw, sourceOn, destOn;
        float curown1, flomax;
        const char* reason;
    } cases[] = {
        {"monthly switch", 0, 1, 1, 200, 1000, "    1 Monthly switch is off"},
        {"source off", 1, 0, 1, 200, 1000, "    2 Source Reservoir is off"},
        {"destination off", 1, 1, 0, 200, 1000, "    5 Destination Diversion is off"},
        {"empty account", 1, 1, 1, 0, 1000, "    8 Source reservoir storage = zero"},
        // the river at N1 already carries the maximum release
        {"no release room", 1, 1, 1, 200, 30, "    9 Demand is zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(102);
        rule(2, 1, 1);
        opr1.imonsw(1, 1) = c.imonsw;
        rs1.iressw(1) = c.sourceOn;
        dv1.idivsw(1) = c.destOn;
        rs1.curown(1) = c.curown1;
        rs2.cursto(1) = c.curown1 + 100;
        rs1.flomax(1) = c.flomax;
        const Result r = run();
        // The early exits report the destination short.
        EXPECT_EQ(r.ishort, 1);
        EXPECT_FLOAT_EQ(r.divactx, 0);
        EXPECT_FLOAT_EQ(r.divacty, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        expectAvail({30, 30, 30, 30, 30});
        EXPECT_FLOAT_EQ(dv1.divmon(1), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        EXPECT_TRUE(has(log(), "  DivRes; ID = Rel1")) << log();
        TearDown();
    }
}

TEST_F(ReleaseRules, TraceLineShowsTheCall) {
    trace(103);
    rule(2, 1, 1);
    run();
    const std::string l = log();
    EXPECT_TRUE(has(l, "  DivRes (Type 2 &3); Operation Right ID = Rel1")) << l;
    EXPECT_TRUE(has(l, " Destination Type = Diversion Carrier (Y/N) = No Reuse Plan (Y/N) = No"
                       " Release Type = Diversion Called by Replace = No"))
        << l;
    // Type 2, year, month, day, R1, D1, walk 0, rule 1, R1, D1, irep 0, not short, then the
    // demand, the room, the account's water (af) ... the release, qres(29) not booked, the
    // delivery, reason 0.
    const auto f = [](const char* v) { return rjust(v, 12); };
    EXPECT_TRUE(has(l, "     2  2000  JAN      1 " + pad("R1", 12) + " " + pad("D1", 12) + " " +
                           "     0     1     1     1     0       0" + f("120.") + f("500.") +
                           f("200.")))
        << l;
    EXPECT_TRUE(has(l, f("120.") + f("-1.") + f("120.") + "    0 NA")) << l;
}

TEST_F(ReleaseRules, AUserOutsideTheStructureStops) {
    rule(2, 1, 2);
    Result r{};
    expectStop1([&] { r = run(); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  DivRes; Problem rule Rel1 names user 2 of diversion D1\n")) << l;
    EXPECT_TRUE(has(l, "          The diversion has     1 users\n")) << l;
    expectStoppedIn("DivRes", l);
}

// ---- type 4
// ---------------------------------------------------------------------------------------

class ExchangeRules : public ReleaseRules {
  protected:
    // R2 (at N4, 200 af) supplies D2 (at N2, upstream) by exchange; the exchange point is N4, the
    // reach N2 and N3.
    void SetUp() override {
        ReleaseRules::SetUp();
        rule(4, 2, 1);
        opr2.iopsou(1, 1) = 2;
        opr2.iexpoint(1) = 4;
    }
};

TEST_F(ExchangeRules, ExchangeWithAmpleFlowOnTheReach) {
    // The demand, 12: taken at N2, released at N4 (whose free flow is kept), D2's returns (7.2)
    // from N3 down. A shortage at the exchange point itself does not limit it.
    for (const float a4 : {30.0f, 0.0f}) {
        SCOPED_TRACE(a4);
        SetUp();
        sy2b.avail(4) = a4;
        const Result r = run();
        EXPECT_EQ(r.ishort, 0);
        EXPECT_FLOAT_EQ(r.divactx, 12);
        EXPECT_FLOAT_EQ(r.divacty, 12);
        expectAvail({30, 18, 25.2f, a4 + 7.2f, 37.2f});
        expectRiver({30, 18, 25.2f, 37.2f, 37.2f});
        EXPECT_FLOAT_EQ(sy3.qdiv(7, 2), 12);
        EXPECT_FLOAT_EQ(sy3.qdiv(21, 2), 12);
        EXPECT_FLOAT_EQ(account.accr(21, 3), 120);
        EXPECT_FLOAT_EQ(sy3.qres(21, 2), 120);
        EXPECT_FLOAT_EQ(rs2.replac(2), 12);
        EXPECT_FLOAT_EQ(rs1.curown(3), 80);
        EXPECT_FLOAT_EQ(rs2.cursto(2), 80);
        EXPECT_FLOAT_EQ(dv1.usemon(2), 12);
        EXPECT_FLOAT_EQ(opr2.divo(1), 12);
        TearDown();
    }
}

TEST_F(ExchangeRules, ReachAboveTheExchangePointLimitsItWithTheOwnReturns) {
    // 4 cfs at N3: D2's returns of the step (60 % of what it takes) come back at N3, which can
    // bear 4 / (1 - 0.6) = 10 cfs; without return entries only the 4 cfs.
    for (const bool returns : {true, false}) {
        SCOPED_TRACE(returns);
        SetUp();
        sy2b.avail(3) = 4;
        if (!returns) dv2.nrtn(3) = 2;
        const Result r = run();
        const float d = returns ? 10 : 4;
        EXPECT_EQ(r.ishort, 1);
        EXPECT_FLOAT_EQ(r.divacty, d);
        EXPECT_FLOAT_EQ(r.divactx, d);
        EXPECT_NEAR(sy2b.avail(3), 0, 1e-4f);
        TearDown();
    }
}

TEST_F(ExchangeRules, DepletionExchangeTakesBackWhatIsNotNeeded) {
    // The full release of 12, then the consumptive share 4.8 stays: 7.2 cfs are taken back at N4
    // (whose free flow is kept).
    opr2.iopsou(4, 1) = -1;
    const Result r = run();
    EXPECT_NEAR(r.divactx, 4.8f, 1e-4f);
    EXPECT_FLOAT_EQ(r.divacty, 12);
    expectAvail({30, 18, 25.2f, 37.2f, 30});
    expectRiver({30, 18, 25.2f, 30, 30});
    EXPECT_NEAR(account.accr(21, 3), 48, 1e-3f);
    EXPECT_NEAR(rs2.replac(2), 4.8f, 1e-4f);
    EXPECT_NEAR(rs1.curown(3), 152, 1e-3f);
    EXPECT_NEAR(opr2.divo(1), 4.8f, 1e-4f);
}

TEST_F(ExchangeRules, DepletionExchangeKeepsWhatTheRiverBelowTheExchangePointLacks) {
    // D2 without return entries. After the full release of 12 the least flow from the exchange
    // point N4 down is N5's own: with 3 cfs there the release becomes 12 - 3 = 9, more than the
    // consumptive share 4.8, and the 3 cfs are taken back at N4 (N5 ends at 0); with none there
    // the full release stays.
    const struct Case { float avail5, release, river4; } cases[] = {{3, 9, 27}, {0, 12, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avail5);
        SetUp();
        opr2.iopsou(4, 1) = -1;
        dv2.nrtn(3) = 2;
        flow(5, c.avail5);
        const Result r = run();
        EXPECT_NEAR(r.divactx, c.release, 1e-4f);
        EXPECT_FLOAT_EQ(r.divacty, 12);
        EXPECT_EQ(r.ishort, 0);
        expectAvail({30, 18, 18, 30, 0});
        EXPECT_NEAR(sy2b.river(4), c.river4, 1e-4f);
        EXPECT_NEAR(sy2b.river(5), 0, 1e-4f);
        EXPECT_NEAR(rs1.curown(3), 200 - 10 * c.release, 1e-3f);
        EXPECT_NEAR(sy3.qres(21, 2), 10 * c.release, 1e-3f);
        EXPECT_NEAR(opr2.divo(1), c.release, 1e-4f);
        TearDown();
    }
}

TEST_F(ExchangeRules, DepletionThatWouldStoreTakesTheWholeReleaseBack) {
    // A negative efficiency makes the "release" a storage: it is taken back whole, the reservoir
    // gains nothing.
    opr2.iopsou(4, 1) = -1;
    tsfilec.effmax(2) = -10;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 0);
    EXPECT_FLOAT_EQ(r.divacty, 12);
    EXPECT_FLOAT_EQ(rs1.curown(3), 200);
    EXPECT_FLOAT_EQ(rs2.replac(2), 0);
    // D2's 12 come out at N2 and 7.2 of them come back from N3 down: N5 has 25.2.
    expectRiver({30, 18, 25.2f, 25.2f, 25.2f});
    EXPECT_TRUE(has(log(), "  Divrpl; Warning operation right Rel1")) << log();
    EXPECT_TRUE(has(log(), "To do; turn off the depletion option")) << log();
}

TEST_F(ExchangeRules, TransmountainUserWithoutReturnsLowersQstern) {
    dv2.irturn(2) = 4;
    dv2.nrtn(3) = 2;
    sy2.qstern(2) = 30;
    const Result r = run();
    EXPECT_FLOAT_EQ(r.divacty, 12);
    EXPECT_FLOAT_EQ(sy2.qstern(2), 18);
    EXPECT_FLOAT_EQ(sy3.qdiv(10, 2), 12);
    EXPECT_FLOAT_EQ(sy3.qdiv(7, 2), 0);
}

TEST_F(ExchangeRules, NothingIsExchangedWhenOffOrDry) {
    const struct Case {
        const char* what;
        int imonsw, sourceOn;
        float avail2, divreq, curown;
        int ishort;
        const char* reason;
    } cases[] = {
        {"monthly switch", 0, 1, 30, 12, 200, 0, "    1 Monthly switch Off"},
        {"reservoir off", 1, 0, 30, 12, 200, 0, "    2 Reservoir is off"},
        {"dry diversion node", 1, 1, 0, 12, 200, 0, "    4 Avail at diversion (avail1) is zero"},
        {"no demand", 1, 1, 30, 0, 200, 0, "    7 Demand (divreq1) is zero"},
        {"empty account", 1, 1, 30, 12, 0, 1, "    9 Reservoir supply (alocfs) is zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(104);
        opr1.imonsw(1, 1) = c.imonsw;
        rs1.iressw(2) = c.sourceOn;
        sy2b.avail(2) = c.avail2;
        sy2b.divreq(2) = c.divreq;
        rs1.curown(3) = c.curown;
        rs2.cursto(2) = c.curown;
        const Result r = run();
        EXPECT_EQ(r.ishort, c.ishort);
        EXPECT_FLOAT_EQ(r.divactx, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(dv1.divmon(2), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
}

TEST_F(ExchangeRules, NegativeFlowBelowTheDiversionOnEntryStops) {
    // -0.001 passes the entry check of the whole network but not this rule's.
    sy2b.avail(3) = -0.001f;
    Result r{};
    expectStop1([&] { r = run(); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Divrpl; Print 1\n")) << l;
    EXPECT_TRUE(has(l, " DivRpl (Type 4); Operation Right ID = Rel1")) << l;
    EXPECT_TRUE(has(l, "    Stopped in Divrpl\n")) << l;
    EXPECT_TRUE(has(screen, "    Stopped in Divrpl\n    See the *.log file\n")) << screen;
}

// The rule input puts a type 2 take-out node below the source and an exchange point below the
// exchange's diversion; the check build holds the routines to it.
TEST_F(ReleaseRules, TakeOutAboveTheSourceEndsTheCheckBuild) {
    rule(2, 1, 1);
    opr2.iopsou(1, 1) = 2; // R2 at N4, below D1
    EXPECT_DEATH(run(), "divres: the take-out node of rule Rel1 is not below its reservoir");
}

TEST_F(ExchangeRules, ExchangePointOffTheWayEndsTheCheckBuild) {
    opr2.iexpoint(1) = 1; // N1, above D2
    EXPECT_DEATH(run(), "divrpl: the exchange point of rule Rel1 is not below its diversion");
}
