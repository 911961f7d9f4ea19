// The operating rules that release, exchange and book over reservoir water and that spill and
// reset plans: types 1 (powres, powres2), 5 (resrpl), 6 (rsrspu), 34 (rsrspup), 41 (resrgp),
// 9 (powsea), 29 (powseap), 42 (powsear), 48 (powresp), 49 (divrplp2) and 30 (resrg1p). The step
// factor is 10 af per cfs (factor 1, a month of 10 days) so the arithmetic stays
// exact; the reasons are read from the detailed trace.
#include "support.h"

#include "accounting/accounting.h"
#include "releases/releases.h"
#include "reservoirs/reservoirs.h"

using testsupport::expectStop1;
using testsupport::ModelTest;
using namespace testsupport::text;

namespace {
// N1 -> N2 -> N3 -> N4, the outlet.
const std::vector<testsupport::NetNode> kNet = {
    {"N1", 2, 4}, {"N2", 3, 3}, {"N3", 4, 2}, {"N4", 0, 1}};

struct Acct {
    float cap, cont;
};
} // namespace

class ReservoirRules : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork(kNet);
        ind.factor = 1.0f;
        ind.mon = 1;
        ind.iyr = 2000;
        sy1.mthday(1) = 10;
        sy1.iyrmo(1) = 2000;
        charx.xmonam(1) = "JAN";
        daycom.iday = 0;
        daycom.idy = 1;
        for (int n = 1; n <= 4; ++n) flow(n, 30.0f);
        rs1.nowner(1) = 1;
    }
    void flow(int n, float q) {
        sy2b.avail(n) = q;
        sy2b.river(n) = q;
        sy2b.avinp(n) = q;
    }
    // The next reservoir at node `node` with its accounts (appended after the accounts of the
    // reservoirs before it); the content is their sum, the target the capacity.
    int reservoir(const char* id, int node, float volmax, const std::vector<Acct>& accts) {
        const int nr = ++ind.numres;
        cid.cresid(nr) = id;
        rs2.irssta(nr) = node;
        rs1.iressw(nr) = 1;
        rs1.volmax(nr) = volmax;
        rs1.volmin(nr) = 0.0f;
        rs1.flomax(nr) = 1000.0f;
        rs3.tarmax(nr) = volmax;
        rs2.cursto(nr) = 0.0f;
        const int first = rs1.nowner(nr);
        for (size_t i = 0; i < accts.size(); ++i) {
            const int a = first + (int)i;
            rs1.ownmax(a) = accts[i].cap;
            rs1.curown(a) = accts[i].cont;
            rs2.cursto(nr) += accts[i].cont;
        }
        rs1.nowner(nr + 1) = first + (int)accts.size();
        ind.numown = rs1.nowner(nr + 1) - 1;
        return nr;
    }
    // Rule l of type `type`, on in every month, at walk position l.
    void rule(int l, int type, const char* id) {
        ind.numopr = std::max(ind.numopr, l);
        ind.ntorig = std::max(ind.ntorig, l);
        sy2.nwrord(1, l) = 5;
        sy2.nwrord(2, l) = l;
        opr2.ityopr(l) = type;
        opr2.ioprsw(l) = 1;
        cid.corid(l) = id;
        oprc.ciopsox2(l) = "NA";
        for (int m = 1; m <= 12; ++m) opr1.imonsw(l, m) = 1;
    }
    // Plan np of type t at node `node`, on.
    void plan(int np, const char* id, int t, int node, float psto2 = 0.0f, float psuply = 0.0f) {
        plancom.nplan = std::max(plancom.nplan, np);
        plancom.pid(np) = id;
        plancom.iplntyp(np) = t;
        plancom.ipsta(np) = node;
        plancom.pon(np) = 1.0f;
        plancom.psto2(np) = psto2;
        plancom.psuply(np) = psuply;
    }
    // Diversion nd with its first user iuse (the users before it belong to the structures
    // before it).
    void diversion(int nd, int iuse, float divcap) {
        ind.numdiv = std::max(ind.numdiv, nd);
        dv1.nduser(nd) = iuse;
        dv1.nduser(nd + 1) = iuse + 1;
        dv1.divcap(nd) = divcap;
    }
    void trace(int ichk, const char* id) {
        ind.ichk = ichk;
        charx.ccall = id;
    }
    // The account sums of every reservoir still equal their contents.
    void expectBalanced() {
        for (int nr = 1; nr <= ind.numres; ++nr) {
            float s = 0.0f;
            for (int a = rs1.nowner(nr); a < rs1.nowner(nr + 1); ++a) s += rs1.curown(a);
            EXPECT_FLOAT_EQ(s, rs2.cursto(nr)) << "reservoir " << nr;
        }
    }
    void expectFlows(const std::vector<float>& avail, const std::vector<float>& river) {
        for (int n = 1; n <= 4; ++n) {
            EXPECT_FLOAT_EQ(sy2b.avail(n), avail[(size_t)n - 1]) << "avail at node " << n;
            EXPECT_FLOAT_EQ(sy2b.river(n), river[(size_t)n - 1]) << "river at node " << n;
        }
    }
    int ncallx = 0;
};

// ---- type 1: release to an instream flow --------------------------------------------------------

class InstreamRelease : public ReservoirRules {
  protected:
    // R1 at N1 (accounts of 100 and 300 af), station I1 at N2, rule 1 from R1's first account.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 1, 1000, {{200, 100}, {400, 300}});
        ind.numifr = 1;
        cid.cifrid(1) = "I1";
        ifr.ifrrsw(1) = 1;
        ifr.ifrsta(1) = 2;
        ifr.ndnifb(1) = 1;
        ifr.ndnifs(1) = 2; // N2 and N3
        rule(1, 1, "Isf1");
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopdes(1, 1) = 1;
    }
};

TEST_F(InstreamRelease, ReleaseIsTheLeastOfDemandRoomAndAccountWater) {
    const struct Case {
        const char* what;
        float flowrq, flomax, volmin, release;
    } cases[] = {
        {"the demand", 6, 50, 0, 6},
        // 34 cfs less the river at the station's node (30), not at the reservoir's
        {"the room under the maximum release", 6, 34, 0, 4},
        // the account's 100 af over 10 af per cfs, though the reservoir holds 400 af
        {"the account's water", 20, 50, 0, 10},
        // 400 - 395 = 5 af above the minimum content
        {"the minimum content", 20, 50, 395, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ifr.flowrq(1) = c.flowrq;
        rs1.flomax(1) = c.flomax;
        rs1.volmin(1) = c.volmin;
        float divact = -1.0f;
        powres(1, 1, divact, ncallx);
        const float d = c.release;
        EXPECT_FLOAT_EQ(divact, d);
        EXPECT_FLOAT_EQ(opr2.divo(1), d);
        // No new free flow at the reservoir's node, the station holds the release at its node,
        // the nodes below it have it; the river carries it from the reservoir down.
        expectFlows({30, 30, 30 + d, 30 + d}, {30 + d, 30 + d, 30 + d, 30 + d});
        EXPECT_FLOAT_EQ(sy2b.avinp(2), 30 + d);
        EXPECT_FLOAT_EQ(rs1.curown(1), 100 - 10 * d);
        EXPECT_FLOAT_EQ(rs1.curown(2), 300);
        EXPECT_FLOAT_EQ(account.accr(12, 1), 10 * d);
        EXPECT_FLOAT_EQ(sy3.qres(12, 1), 10 * d);
        EXPECT_FLOAT_EQ(sy3.qdiv(15, 2), d);
        EXPECT_FLOAT_EQ(rs2.projtf(1), d);
        EXPECT_FLOAT_EQ(ifr.flowrq(1), c.flowrq - d);
        expectBalanced();
        TearDown();
    }
}

TEST_F(InstreamRelease, NothingIsReleasedWhenOffEmptyOrWithoutRoom) {
    trace(101, "Isf1");
    const struct Case {
        const char* what;
        int imonsw, iressw, ifrrsw;
        float flowrq, flomax;
        const char* reason;
    } cases[] = {
        {"monthly switch", 0, 1, 1, 6, 50, "       1 Monthly switch Off"},
        {"reservoir off", 1, 0, 1, 6, 50, "       3 Source reservoir is off"},
        {"station off", 1, 1, 0, 6, 50, "       4 Instream Structure is off"},
        {"demand of 0.0005 cfs", 1, 1, 1, 0.0005f, 50, "       5 Instream Demand is zero"},
        // flomax equal to the river at the station: no room, with water and demand
        {"no room", 1, 1, 1, 6, 30, "       0 N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(101, "Isf1");
        opr1.imonsw(1, 1) = c.imonsw;
        rs1.iressw(1) = c.iressw;
        ifr.ifrrsw(1) = c.ifrrsw;
        ifr.flowrq(1) = c.flowrq;
        rs1.flomax(1) = c.flomax;
        float divact = -1.0f;
        powres(1, 1, divact, ncallx);
        EXPECT_FLOAT_EQ(divact, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
        EXPECT_FLOAT_EQ(rs2.cursto(1), 400);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
}

TEST_F(InstreamRelease, ReachVariantHoldsTheReleaseOverTheReach) {
    ifr.flowrq(1) = 6;
    ifr.florqr(1) = 6;
    ifr.florqr(2) = 4;
    float divact = 0.0f;
    powres2(1, 1, divact, ncallx);
    EXPECT_FLOAT_EQ(divact, 6);
    // Unchanged at the reservoir's node and at both reach nodes, raised at the outlet only.
    expectFlows({30, 30, 30, 36}, {36, 36, 36, 36});
    // Each reach node is credited with the whole release; N3's demand goes below 0.
    EXPECT_FLOAT_EQ(ifr.florqr(1), 0);
    EXPECT_FLOAT_EQ(ifr.florqr(2), -2);
    EXPECT_FLOAT_EQ(ifr.qdivr(1), 6);
    EXPECT_FLOAT_EQ(ifr.qdivr(2), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(15, 2), 6);
    EXPECT_FLOAT_EQ(sy3.qres(12, 1), 60);
    expectBalanced();
}

TEST_F(InstreamRelease, ReachVariantOffTouchesNoReachNodeAndTestsStorageFirst) {
    trace(101, "Isf1");
    ifr.flowrq(1) = 6;
    ifr.florqr(1) = 6;
    opr1.imonsw(1, 1) = 0;
    float divact = -1.0f;
    powres2(1, 1, divact, ncallx);
    EXPECT_FLOAT_EQ(ifr.florqr(1), 6);
    EXPECT_FLOAT_EQ(ifr.qdivr(1), 0);
    EXPECT_TRUE(has(log(), "       1 Monthly switch is off")) << log();
    // An empty account and no room: the storage test comes first.
    opr1.imonsw(1, 1) = 1;
    rs1.curown(1) = 0;
    rs2.cursto(1) = 300;
    rs1.flomax(1) = 30;
    powres2(1, 1, divact, ncallx);
    EXPECT_FLOAT_EQ(divact, 0);
    EXPECT_TRUE(has(log(), "       5 Reservoir supply is zero")) << log();
    rs1.curown(1) = 100;
    rs2.cursto(1) = 400;
    powres2(1, 1, divact, ncallx);
    EXPECT_TRUE(has(log(), "       6 Available River Flow is zero")) << log();
    EXPECT_FLOAT_EQ(ifr.qdivr(1), 0);
}

TEST_F(InstreamRelease, AnAccountOutsideTheReservoirStopsNamingTheRule) {
    ifr.flowrq(1) = 6;
    opr2.iopsou(2, 1) = 3;
    float divact = 0.0f;
    expectStop1([&] { powres(1, 1, divact, ncallx); });
    const std::string l = log();
    EXPECT_TRUE(
        has(l, "  PowRes; Problem right or rule Isf1 uses accounts 3 to 3 of reservoir R1\n"))
        << l;
    EXPECT_TRUE(has(l, "          The reservoir has     2 accounts\n")) << l;
    expectStoppedIn("PowRes", l);
}

// ---- types 6 and 34: bookovers ------------------------------------------------------------------

class Bookovers : public ReservoirRules {
  protected:
    // R1 at N1 (accounts 100 of 200 af and 300 of 400 af), R2 at N3 (three empty accounts of 100,
    // 300 and 200 af); rule 1 books R1's second account over.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 1, 1000, {{200, 100}, {400, 300}});
        reservoir("R2", 3, 600, {{100, 0}, {300, 0}, {200, 0}});
        source(1, 2);
        to(2, -3);
    }
    void source(int nr, int slot) {
        opr2.iopsou(1, 1) = nr;
        opr2.iopsou(2, 1) = slot;
    }
    void to(int nr, int slot) {
        opr2.iopdes(1, 1) = nr;
        opr2.iopdes(2, 1) = slot;
    }
    void expectRiverUnchanged() { expectFlows({30, 30, 30, 30}, {30, 30, 30, 30}); }
};

TEST_F(Bookovers, BookoverWithinAReservoirIgnoresTheMinimumAndTheTarget) {
    rule(1, 6, "Bk1");
    to(1, 1);
    rs1.volmin(1) = 390;
    rs3.tarmax(1) = 0;
    rsrspu(1, 1, ncallx);
    // The first account's room, 100 af, limits it.
    EXPECT_FLOAT_EQ(rs1.curown(1), 200);
    EXPECT_FLOAT_EQ(rs1.curown(2), 200);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 400);
    EXPECT_FLOAT_EQ(account.accr(22, 2), 100);
    EXPECT_FLOAT_EQ(account.accr(4, 1), 100);
    EXPECT_FLOAT_EQ(sy3.qres(22, 1), 100);
    EXPECT_FLOAT_EQ(sy3.qres(4, 1), 100);
    EXPECT_FLOAT_EQ(sy3.qres(29, 1), 100);
    EXPECT_FLOAT_EQ(opr2.divo(1), 10);
    expectRiverUnchanged();
    expectBalanced();
}

TEST_F(Bookovers, BookoverIntoTheFirstAccountsOfAnotherReservoirByOwnership) {
    rule(1, 6, "Bk1");
    rsrspu(1, 1, ncallx);
    // 300 af by capacity 100 : 300 : 200.
    EXPECT_FLOAT_EQ(rs1.curown(2), 0);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 100);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 300);
    EXPECT_FLOAT_EQ(rs1.curown(3), 50);
    EXPECT_FLOAT_EQ(rs1.curown(4), 150);
    EXPECT_FLOAT_EQ(rs1.curown(5), 100);
    EXPECT_FLOAT_EQ(sy3.qres(22, 1), 300);
    EXPECT_FLOAT_EQ(sy3.qres(4, 2), 300);
    EXPECT_FLOAT_EQ(sy3.qres(29, 2), 300);
    expectRiverUnchanged();
    expectBalanced();
}

TEST_F(Bookovers, BookoverStopsAtTheDestinationsTargetAndWhenOff) {
    trace(106, "Bk1");
    const struct Case {
        const char* what;
        int imonsw, sourceOn, destOn;
        float tarmax2;
        const char* reason;
        const char* source; // the trace's source ID: "NA" until the source is found on
    } cases[] = {
        {"monthly switch", 0, 1, 1, 600, "       1 Monthly switch is off", "NA"},
        {"source off", 1, 0, 1, 600, "       2 Source Reservoir is off", "NA"},
        {"destination off", 1, 1, 0, 600, "       3 Destination Reservoir is off", "R1"},
        // the accounts have room, the reservoir is at its target
        {"destination at its target", 1, 1, 1, 0,
         "      10 Destination Available (ResAlo) is zero", "R1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(106, "Bk1");
        rule(1, 6, "Bk1");
        opr1.imonsw(1, 1) = c.imonsw;
        rs1.iressw(1) = c.sourceOn;
        rs1.iressw(2) = c.destOn;
        rs3.tarmax(2) = c.tarmax2;
        rsrspu(1, 1, ncallx);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 400);
        EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        const std::string id = (c.source + std::string(12, ' ')).substr(0, 12);
        EXPECT_TRUE(has(log(), " RsrSpu      2000 JAN     1 " + id + " ")) << log();
        EXPECT_TRUE(has(log(), "\n________________________________\n Rsrspu; iout, iw, ioutX"))
            << log();
        TearDown();
    }
}

TEST_F(Bookovers, DiversionCapAllowsWhatTheRuleHasNotYetBookedThroughIt) {
    rule(1, 6, "Bk1");
    diversion(1, 1, 50);
    opr2.iopsou(3, 1) = -11;
    rsrspu(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 30); // the source account's 300 af
    EXPECT_FLOAT_EQ(dv1.divmon(1), 30);
    // A second call with 300 af more in the account: 50 - 30 = 20 cfs.
    rs1.curown(2) = 300;
    rs2.cursto(1) = 400;
    rsrspu(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 50);
    EXPECT_FLOAT_EQ(dv1.divmon(1), 50);
    EXPECT_FLOAT_EQ(rs1.curown(2), 100);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 500);
    expectBalanced();
}

TEST_F(Bookovers, DiversionDemandCapIsTheStructuresOwnUsers) {
    // Structure 1 has users 1 and 2; structure 2's first user is 3.
    rule(1, 6, "Bk1");
    diversion(1, 1, 50);
    dv1.nduser(2) = 3;
    diversion(2, 3, 50);
    sy2b.divreq(2) = 7;
    sy2b.divreq(3) = 5;
    opr2.iopsou(3, 1) = -21;
    opr2.iopsou(4, 1) = 99;
    rsrspu(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
    EXPECT_FLOAT_EQ(dv1.divmon(2), 5);
}

TEST_F(Bookovers, RuleCapAndTheOncePerStepLimit) {
    trace(106, "Bk1");
    // Rule 2 moved 12 cfs, this rule booked 12 already: nothing left to book.
    rule(1, 6, "Bk1");
    rule(2, 6, "BkB");
    opr2.iopsou(3, 1) = -22;
    opr2.divo(1) = 12;
    opr2.divo(2) = 12;
    rsrspu(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 12);
    EXPECT_TRUE(has(log(), "       6 Operational Limit (Caprem) is zero")) << log();

    // Limited to once a step and naming rule 2 as its second source: once rule 2 has been
    // called, switched off as it is, this rule does nothing.
    opr2.iopsou(3, 1) = 0;
    opr2.ioprlim(1) = 1;
    oprc.ciopsox2(1) = "BkB";
    opr1.imonsw(2, 1) = 0;
    rsrspu(2, 2, ncallx);
    EXPECT_EQ(opr2.icallop(1), 1);
    rsrspu(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 12);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
    EXPECT_TRUE(has(log(), "       2 Reoperation limited to once per time step")) << log();
}

TEST_F(Bookovers, ReuseBookoverIsLimitedByTheDiversionsDemandLeft) {
    // Diversion 2 (first user 3): demand 5 cfs, capacity 22 cfs, this rule booked 2 cfs already:
    // min(5 - 2, 22 - 2) = 3 cfs.
    rule(1, 34, "Bu1");
    diversion(1, 1, 50);
    dv1.nduser(2) = 3;
    diversion(2, 3, 22);
    sy2b.divreq(3) = 5;
    opr2.iopsou(4, 1) = 3;
    opr2.iopsou(3, 1) = 2;
    opr2.divo(1) = 2;
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
    EXPECT_FLOAT_EQ(dv1.divmon(2), 3);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 30);
    EXPECT_FLOAT_EQ(sy3.qres(29, 2), 30);
    expectRiverUnchanged();
    expectBalanced();
}

TEST_F(Bookovers, ReuseBookoverIsCappedByTheLimitRulesVolumesAndChargesThem) {
    // Limit rule 2 has 100 af left in the month and 40 in the year, its plan 1 holds 100 af.
    rule(1, 34, "Bu1");
    rule(2, 47, "Lim");
    plan(1, "PL", 12, 2, 100);
    opr2.iopsou(1, 2) = 1;
    opr2.iopsou(5, 1) = 2;
    opr2.ioprlim(1) = 2;
    opr1.oprmaxm(2) = 100;
    opr1.oprmaxa(2) = 40;
    opr1.oprmax(2, 1) = 100;
    opr1.oprmax(2, 13) = 1000;
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 40);
    EXPECT_FLOAT_EQ(opr1.oprmaxm(2), 60);
    EXPECT_FLOAT_EQ(opr1.oprmaxa(2), 0);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 60);
    expectBalanced();
}

TEST_F(Bookovers, ReuseBookoverCreditsTheReusePlanByItsType) {
    for (int t : {4, 3}) {
        SCOPED_TRACE(t);
        SetUp();
        rule(1, 34, "Bu1");
        plan(1, "PR", t, 4, 10, 1);
        opr1.ireuse(1) = 1;
        rsrspup(1, 1, ncallx);
        // 300 af, 30 cfs.
        EXPECT_FLOAT_EQ(plancom.psuply(1), 31);
        EXPECT_FLOAT_EQ(plancom.psuplyt(1), 30);
        EXPECT_FLOAT_EQ(sy3.qdiv(28, 4), 30);
        EXPECT_FLOAT_EQ(plancom.psto2(1), t == 3 ? 310 : 10);
        EXPECT_FLOAT_EQ(plancom.pdrive(1), t == 3 ? 30 : 0);
        TearDown();
    }
}

TEST_F(Bookovers, ReuseBookoverByAPlansStorage) {
    trace(134, "Bu1");
    rule(1, 34, "Bu1");
    opr2.iopsou(4, 1) = 7;
    opr2.iopsou(3, 1) = 1;
    // An empty plan and no limit rule: nothing moves.
    plan(1, "POOP", 9, 2, 0);
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
    EXPECT_TRUE(has(log(), "       7 Plan Limit (CapremP) equals zero")) << log();
    // A winter-water user plan holding 50 af: 50 af move, its storage and supply go to 0.
    plan(1, "PWW", 15, 2, 50, 2);
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 50);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_TRUE(has(log(), "  RsrSpuP; np, iplnX")) << log();
    EXPECT_TRUE(has(log(), " RsrSpuP; np, iplnX, psuply1, divact, psuply(np)")) << log();
}

TEST_F(Bookovers, ReuseBookoverNeedsItsCarrierAndASource) {
    trace(134, "Bu1");
    rule(1, 34, "Bu1");
    diversion(1, 1, 20);
    dv1.divmon(1) = 20;
    opr2.intern(1, 1) = 1;
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
    EXPECT_TRUE(has(log(), "       4 Carrier Limit equals zero")) << log();
    // A source 1 that named no reservoir (index 0) books nothing.
    opr2.intern(1, 1) = 0;
    opr2.iopsou(1, 1) = 0;
    rsrspup(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
    EXPECT_TRUE(has(log(), "       2 Source Reservoir is off")) << log();
}

// What both bookovers take from the source account and how much room the destination accounts
// have: R1's second account (300 af of R1's 400 af) is the source.
TEST_F(Bookovers, SourceWaterAndDestinationRoomOfBothBookovers) {
    const struct Case {
        const char* what;
        int nd, iacc;
        float volmin1, tarmaxd, cont1; // R1's minimum, nd's target, R1's first account
        int idow, nro, irest1;
        float resavl, cursa, room;
    } cases[] = {
        // min(400 - 0, 300); R2's three accounts 100 + 300 + 200 below a target of 600
        {"another reservoir, its first three accounts", 2, -3, 0, 600, 100, 3, 3, 0, 300, 600, 600},
        // min(400 - 250, 300); the second account's 300 af above a target room of 250
        {"another reservoir, its second account alone", 2, 2, 250, 250, 100, 4, 1, -1, 150, 300,
         250},
        // min(400 - 500, 300) and min(-50 - 0, 600), each floored at 0
        {"below the minimum and above the target", 2, -3, 500, -50, 100, 3, 3, 0, 0, 600, 0},
        // the whole account and the accounts' space (100 + 100); minimum and target do not count
        {"within the source reservoir", 1, -2, 390, 0, 100, 1, 2, 0, 300, 200, 200},
        // an account above its capacity counts with its sign: (200 - 250) + (400 - 300)
        {"an account above its capacity", 1, -2, 0, 1000, 250, 1, 2, 0, 300, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rs1.volmin(1) = c.volmin1;
        rs3.tarmax(c.nd) = c.tarmaxd;
        rs1.curown(1) = c.cont1;
        const BookoverAccounts a = bookoverAccounts("RsrSpu", "Bk1", c.nd, c.iacc);
        EXPECT_EQ(a.idow, c.idow);
        EXPECT_EQ(a.nro, c.nro);
        EXPECT_EQ(a.irest1, c.irest1);
        EXPECT_FLOAT_EQ(bookoverSource(1, c.nd, 2), c.resavl);
        float cursa = -1.0f;
        EXPECT_FLOAT_EQ(bookoverRoom(1, c.nd, a, cursa), c.room);
        EXPECT_FLOAT_EQ(cursa, c.cursa);
        TearDown();
    }
}

// ---- type 5: storage exchange -------------------------------------------------------------------

class StorageExchange : public ReservoirRules {
  protected:
    // R1 (the source) at N3 with 100 af in its account and 50 cfs of release room; R2 (the
    // destination) at N1 with two empty accounts of 300 and 100 af. The river carries 30 cfs
    // everywhere, the free flow is 30 at N1, 4 at N2 and 0 from N3 down.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 3, 1000, {{200, 100}});
        reservoir("R2", 1, 400, {{300, 0}, {100, 0}});
        rs1.flomax(1) = 80;
        sy2b.avail(2) = 4;
        sy2b.avail(3) = 0;
        sy2b.avail(4) = 0;
        rule(1, 5, "Sx1");
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopdes(1, 1) = 2;
        opr2.iopdes(2, 1) = -2;
        repx.iopdesr(1) = 2;
    }
};

TEST_F(StorageExchange, ExchangeIsLimitedByTheFreeFlowBetweenTheNodes) {
    // The trial: 30 and 4 above the source, 0 + 10 from the source down: 4 cfs.
    float divactx = 0.0f;
    resrpl(1, 1, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 4);
    EXPECT_FLOAT_EQ(opr2.divo(1), 4);
    // Less water from the destination down to the source, nothing changes below it.
    expectFlows({26, 0, 0, 0}, {26, 26, 30, 30});
    EXPECT_FLOAT_EQ(sy2b.avinp(2), 26);
    EXPECT_FLOAT_EQ(sy2b.avinp(3), 26);
    EXPECT_FLOAT_EQ(sy2b.avinp(4), 30);
    EXPECT_FLOAT_EQ(rs1.curown(1), 60);
    EXPECT_FLOAT_EQ(account.accr(21, 1), 40);
    EXPECT_FLOAT_EQ(sy3.qres(21, 1), 40);
    EXPECT_FLOAT_EQ(rs2.replac(1), -4);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 3), 4);
    // By ownership 3 : 1.
    EXPECT_FLOAT_EQ(rs2.cursto(2), 40);
    EXPECT_FLOAT_EQ(rs1.curown(2), 30);
    EXPECT_FLOAT_EQ(rs1.curown(3), 10);
    EXPECT_FLOAT_EQ(account.accr(3, 2), 30);
    EXPECT_FLOAT_EQ(sy3.qres(3, 2), 40);
    expectBalanced();
}

TEST_F(StorageExchange, ExchangeAtOneNodeLeavesTheRiverAsItWas) {
    rs2.irssta(1) = 2;
    rs2.irssta(2) = 2;
    rs3.tarmax(2) = 50;
    float divactx = 0.0f;
    resrpl(1, 1, divactx, ncallx);
    // The destination's room below its target, 50 af, limits it.
    EXPECT_FLOAT_EQ(divactx, 5);
    expectFlows({30, 4, 0, 0}, {30, 30, 30, 30});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 50);
    expectBalanced();
}

TEST_F(StorageExchange, StorageRightDestinationIsCappedByItsDecreeLeft) {
    trace(105, "Sx1");
    ind.numrsr = 1;
    rs3.ritrem(1) = 20;
    repx.iopdesr(1) = -1;
    float divactx = 0.0f;
    resrpl(1, 1, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 2);
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 20); // not lowered
    rs3.ritrem(1) = 0;
    resrpl(1, 1, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 2);
    EXPECT_TRUE(has(log(), "       8  Remaining Water Right (ritrem1) = zero")) << log();
}

TEST_F(StorageExchange, NothingIsExchangedWhenOffEmptyOrFull) {
    const struct Case {
        const char* what;
        int imonsw;
        float curown1, tarmax2;
        int destNode;
        const char* reason;
    } cases[] = {
        {"monthly switch", 0, 100, 400, 1, "       1 Monthly on off switch is off"},
        {"no source water", 1, 0, 400, 1, "       3 Destination storage available (alocfs) = zero"},
        // below the source the trial carries the release, but the destination's own node is dry
        {"no flow at the destination", 1, 100, 400, 4,
         "       6 Available flow at destination (avail1) = 0"},
        {"destination at its target", 1, 100, 0, 1,
         "       7  Reamining Dest Capacity or target (stoalo) = zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(105, "Sx1");
        opr1.imonsw(1, 1) = c.imonsw;
        rs1.curown(1) = c.curown1;
        rs2.cursto(1) = c.curown1;
        rs3.tarmax(2) = c.tarmax2;
        rs2.irssta(2) = c.destNode;
        float divactx = -1.0f;
        resrpl(1, 1, divactx, ncallx);
        EXPECT_FLOAT_EQ(divactx, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(rs2.cursto(2), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
}

TEST_F(StorageExchange, DailyRunTestsOnlyTheMonthlySwitch) {
    // Day 1 with the switch 15: the rule acts (a daily switch would keep it off until day 15).
    daycom.iday = 1;
    daycom.idy = 1;
    opr1.imonsw(1, 1) = 15;
    float divactx = 0.0f;
    resrpl(1, 1, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 4);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 4); // 1 af per cfs in a daily step
}

// ---- type 41: storage with special limits -------------------------------------------------------

class SpecialStorage : public ReservoirRules {
  protected:
    // R1 at N1 with two empty accounts of 300 and 100 af, storage right 1 with 40 af left, the
    // out-of-priority plans 1 (300 af) and 2 (100 af); rule 1 stores into both accounts.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 1, 1000, {{300, 0}, {100, 0}});
        ind.numrsr = 1;
        rs3.ritrem(1) = 40;
        plan(1, "P9", 9, 1, 300);
        plan(2, "P10", 10, 2, 100);
        rule(1, 41, "Sl1");
        opr2.iopsou(1, 1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopdes(2, 1) = -2;
        opr2.intern(1, 1) = 1;
        opr2.intern(1, 2) = 2;
        for (int n = 1; n <= 4; ++n) callcom.imcdl(n) = -1;
    }
};

TEST_F(SpecialStorage, PlansGiveUpTheStorageInProportion) {
    // A slot of 0 names no plan and does not end the list.
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap);
        SetUp();
        if (gap) {
            opr2.intern(1, 1) = 0;
            opr2.intern(1, 2) = 1;
            opr2.intern(1, 3) = 2;
        }
        resrgp(1, 1, ncallx);
        // 40 af (the decree left): 4 cfs from N1 down.
        expectFlows({26, 26, 26, 26}, {26, 26, 26, 26});
        EXPECT_FLOAT_EQ(plancom.psto2(1), 270);
        EXPECT_FLOAT_EQ(plancom.psto2(2), 90);
        EXPECT_FLOAT_EQ(rs3.ritrem(1), 0);
        EXPECT_FLOAT_EQ(rs1.curown(1), 30);
        EXPECT_FLOAT_EQ(rs1.curown(2), 10);
        EXPECT_FLOAT_EQ(account.accr(1, 1), 30);
        EXPECT_FLOAT_EQ(sy3.qres(1, 1), 40);
        EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 0); // no node column is booked
        EXPECT_FLOAT_EQ(opr2.divo(1), 4);
        EXPECT_EQ(callcom.imcdl(1), -1); // it stored all it was allowed
        expectBalanced();
        TearDown();
    }
}

TEST_F(SpecialStorage, PaperFillStoresAboveTheTarget) {
    rs1.iressw(1) = 3;
    rs3.tarmax(1) = 0;
    resrgp(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 40);
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 0);
    // Without paper fill the target stops it.
    SetUp();
    trace(141, "Sl1");
    rs3.tarmax(1) = 0;
    resrgp(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 0);
    EXPECT_TRUE(has(log(), "       6 Storage above target = 0")) << log();
    // The trace's header: the title and the rule's ID on one line, then the column titles, then
    // the call's lines.
    EXPECT_TRUE(has(log(), "  ResRgP; Standard Reservoir Storage Sl1          Destination "
                           "Type = Reservoir    Source Type = Priority     Carrier (Y/N) = No  "
                           "Reuse Plan (Y/N) = No \n           In  iyr  mon  idy iter cstaid  "
                           "      iressw      iw  nwrord      l2      nr  irsord   iownx    imcd"
                           "  Plimit  Caprem   Cursa  TarCon  StoAlo  AvailX  StoAct    iwhy "
                           "Comment\n           In 2000 JAN     1    0\n"))
        << log();
}

TEST_F(SpecialStorage, DownstreamFlowLimitsTheStorageAndRecordsTheCall) {
    trace(141, "Sl1");
    sy2b.avail(3) = 2;
    resrgp(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 20);
    EXPECT_EQ(callcom.imcdl(1), 3);
    // With no flow below, the call location is recorded too.
    callcom.imcdl(1) = -1;
    resrgp(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 20);
    EXPECT_EQ(callcom.imcdl(1), 3);
    EXPECT_TRUE(has(log(), "       7 Available Downstream Flow = 0")) << log();
    // No plan listed.
    opr2.intern(1, 1) = 0;
    opr2.intern(1, 2) = 0;
    sy2b.avail(3) = 30;
    resrgp(1, 1, ncallx);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 20);
    EXPECT_TRUE(has(log(), "       3 Storage Plan Limit = 0")) << log();
}

TEST_F(SpecialStorage, APlanOfAnotherTypeStops) {
    plancom.iplntyp(2) = 3;
    expectStop1([&] { resrgp(1, 1, ncallx); });
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  ResRgP; Problem a Type 41 Operating Rule requires")) << l;
    EXPECT_TRUE(hasLine(l, "          Out-of-Priority Plan data")) << l;
    EXPECT_TRUE(hasLine(l, "    Stopped in ResRgP")) << l;
    EXPECT_TRUE(has(screen, "    Stopped in ResRgP\n    See the *.log file\n")) << screen;
}

// ---- type 9: release to target ------------------------------------------------------------------

class TargetRelease : public ReservoirRules {
  protected:
    // R1 at N2 (accounts 300 of 400 af and 100 of 200 af, 400 af in all); rule 1 releases it to
    // its target, from all its accounts.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 2, 1000, {{400, 300}, {200, 100}});
        rule(1, 9, "Tgt1");
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 0;
    }
    float release() {
        float divact = -1.0f;
        powsea(1, 1, divact, ncallx);
        return divact;
    }
};

TEST_F(TargetRelease, AllAccountsReleaseByTheirShareOfTheContent) {
    // 40 af above the target, 4 cfs: 30 and 10 af from the accounts.
    rs3.tarmax(1) = 360;
    EXPECT_FLOAT_EQ(release(), 4);
    EXPECT_FLOAT_EQ(rs1.curown(1), 270);
    EXPECT_FLOAT_EQ(rs1.curown(2), 90);
    EXPECT_FLOAT_EQ(account.accr(19, 1), 30);
    EXPECT_FLOAT_EQ(account.accr(19, 2), 10);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 360);
    EXPECT_FLOAT_EQ(rs2.projtf(1), 4);
    EXPECT_FLOAT_EQ(opr1.powrel(1), 4);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 2), 4);
    EXPECT_FLOAT_EQ(opr2.divo(1), 4);
    // The reservoir's node keeps its free flow; the river carries the release from it down.
    expectFlows({30, 30, 34, 34}, {30, 34, 34, 34});
    expectBalanced();
}

TEST_F(TargetRelease, OneAccountReleasesNoMoreThanItHolds) {
    // 150 af above the target, the second account holds 100: 10 cfs, the first is untouched.
    opr2.iopsou(2, 1) = 2;
    rs3.tarmax(1) = 250;
    EXPECT_FLOAT_EQ(release(), 10);
    EXPECT_FLOAT_EQ(rs1.curown(1), 300);
    EXPECT_FLOAT_EQ(rs1.curown(2), 0);
    EXPECT_FLOAT_EQ(account.accr(19, 2), 100);
    EXPECT_FLOAT_EQ(account.accr(19, 1), 0);
    expectBalanced();
}

TEST_F(TargetRelease, NothingIsReleasedAtTheTargetOrWithoutRoom) {
    trace(109, "Tgt1");
    const struct Case {
        const char* what;
        float tarmax, flomax;
        int imonsw;
        const char* reason;
    } cases[] = {
        {"at the target", 400, 1000, 1, "       0 NA"},
        // 0.9 af above it, 0.09 cfs over the step
        {"below 0.1 cfs", 399.1f, 1000, 1, "       0 NA"},
        {"no release room", 300, 30, 1, "       0 NA"},
        {"monthly switch", 300, 1000, 0, "       1 Monthly switch Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace(109, "Tgt1");
        rs3.tarmax(1) = c.tarmax;
        rs1.flomax(1) = c.flomax;
        opr1.imonsw(1, 1) = c.imonsw;
        EXPECT_FLOAT_EQ(release(), 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 400);
        expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
    // A reservoir that is switched off still releases to its target.
    SetUp();
    rs1.iressw(1) = 0;
    rs3.tarmax(1) = 300;
    EXPECT_FLOAT_EQ(release(), 10);
}

TEST_F(TargetRelease, BelowATargetUnderZeroTheContentIsAllThereIs) {
    rs3.tarmax(1) = -50;
    EXPECT_FLOAT_EQ(release(), 40);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(2), 0);
    // Empty: nothing more.
    EXPECT_FLOAT_EQ(release(), 0);
}

TEST_F(TargetRelease, ANegativeAccountStopsOnlyOnceItReleases) {
    opr2.iopsou(2, 1) = -1;
    rs3.tarmax(1) = 400;
    EXPECT_FLOAT_EQ(release(), 0);
    rs3.tarmax(1) = 300;
    expectStop1([&] { release(); });
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  Powsea; Can only make a target release")) << l;
    EXPECT_TRUE(hasLine(l, "to 1 or all accounts. iopsou(2,l2) =    -1")) << l;
    expectStoppedIn("Powsea", l);
}

TEST_F(TargetRelease, TraceLineShowsTheContentsAndTheRelease) {
    trace(109, "Tgt1");
    opr2.iopsou(2, 1) = 1;
    rs3.tarmax(1) = 360;
    release();
    // Content, target, the account before, the excess, the room, the account after (af), the
    // release with four decimals.
    EXPECT_TRUE(has(log(), "  Powsea     2000 JAN     1 R1                 0       1       1"
                           "      400.      360.      300.       40.     9700.      260."
                           "   40.0000       0 NA"))
        << log();
}

// ---- type 29: plan spill ------------------------------------------------------------------------

class PlanSpill : public ReservoirRules {
  protected:
    // R1 at N2 (accounts 100 of 200 af and 300 of 400 af); rule 1 spills R1's first account at
    // the reservoir's node.
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 2, 1000, {{200, 100}, {400, 300}});
        rule(1, 29, "Sp1");
        repx.iopsour(1) = 2;
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopdes(1, 1) = 0;
    }
    float spill() {
        float divact = -1.0f;
        powseap(1, 1, divact, ncallx);
        return divact;
    }
};

TEST_F(PlanSpill, ReservoirSpillByWhereItGoes) {
    const struct Case {
        const char* what;
        int nspill;
        std::vector<float> avail, river;
    } cases[] = {
        // no new free flow at the reservoir's own node
        {"at the reservoir", 0, {30, 30, 40, 40}, {30, 40, 40, 40}},
        {"at a node below", 3, {30, 30, 40, 40}, {30, 30, 40, 40}},
        {"nowhere", -1, {30, 30, 30, 30}, {30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opr2.iopdes(1, 1) = c.nspill;
        EXPECT_FLOAT_EQ(spill(), 10);
        expectFlows(c.avail, c.river);
        // The books change alike: the account's 100 af are a release to target.
        EXPECT_FLOAT_EQ(rs1.curown(1), 0);
        EXPECT_FLOAT_EQ(rs1.curown(2), 300);
        EXPECT_FLOAT_EQ(account.accr(19, 1), 100);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 300);
        EXPECT_FLOAT_EQ(opr1.powrel(1), 10);
        EXPECT_FLOAT_EQ(rs2.projtf(1), 10);
        EXPECT_FLOAT_EQ(opr2.divo(1), 10);
        expectBalanced();
        TearDown();
    }
}

TEST_F(PlanSpill, AllAccountsSpillByTheirShareOfTheContent) {
    // 20 cfs of room under the maximum release, also with no release to the river: 200 af, 50 and
    // 150 of them from the accounts.
    opr2.iopsou(2, 1) = 0;
    opr2.iopdes(1, 1) = -1;
    rs1.flomax(1) = 50;
    EXPECT_FLOAT_EQ(spill(), 20);
    EXPECT_FLOAT_EQ(rs1.curown(1), 50);
    EXPECT_FLOAT_EQ(rs1.curown(2), 150);
    EXPECT_FLOAT_EQ(account.accr(19, 2), 150);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 200);
    expectBalanced();
}

TEST_F(PlanSpill, PlanSpillsAndTheSecondPlanOfAReservoir) {
    // A winter-water supply plan holding 50 af (supply 3 cfs) spills nowhere: 5 cfs, its
    // storage and supply end at 0.
    plan(1, "PWW", 14, 2, 50, 3);
    repx.iopsour(1) = 7;
    opr2.iopdes(1, 1) = -1;
    EXPECT_FLOAT_EQ(spill(), 5);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
    EXPECT_FLOAT_EQ(rs2.cursto(1), 400);

    // A reuse plan of a diversion at N4 (supply 3 cfs) limits the reservoir's spill and books it
    // at its node.
    SetUp();
    plan(1, "PRD", 4, 4, 0, 3);
    opr2.iopsou(3, 1) = 1;
    EXPECT_FLOAT_EQ(spill(), 3);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(36, 4), 3);
    EXPECT_FLOAT_EQ(rs1.curown(1), 70);
    // The second plan off: nothing.
    trace(129, "Sp1");
    plancom.pon(1) = 0;
    EXPECT_FLOAT_EQ(spill(), 0);
    EXPECT_TRUE(has(log(), "       4 Source 2 Plan is off")) << log();
}

TEST_F(PlanSpill, AssociatedRuleGetsTheVolumeBack) {
    // Rule 2 has 90 of its 100 af left in the month and 500 of 1000 in the year; its source is
    // direct right 1 of diversion 1, which took 4 cfs.
    for (const int kind : {13, 2}) {
        SCOPED_TRACE(kind);
        SetUp();
        rule(2, 26, "Dw2");
        opr2.iopsou(5, 1) = 2;
        repx.iopsour(2) = kind;
        opr2.iopsou(1, 2) = 1;
        dv3.idivco(1, 1) = 1;
        dv1.divmon(1) = 4;
        opr1.oprmaxm(2) = 90;
        opr1.oprmax(2, 1) = 100;
        opr1.oprmaxa(2) = 500;
        opr1.oprmax(2, 13) = 1000;
        EXPECT_FLOAT_EQ(spill(), 10);
        EXPECT_FLOAT_EQ(opr1.oprmaxm(2), 100);
        EXPECT_FLOAT_EQ(opr1.oprmaxa(2), 600);
        // Only a diversion right names a structure whose diversion goes back (not below 0).
        EXPECT_FLOAT_EQ(dv1.divmon(1), kind == 13 ? 0 : 4);
        TearDown();
    }
}

TEST_F(PlanSpill, ANegativeAccountOrAnotherSourceKindStops) {
    opr2.iopsou(2, 1) = -1;
    expectStop1([&] { spill(); });
    std::string l = log();
    EXPECT_TRUE(hasLine(l, "  PowseaP; Can only make a release")) << l;
    EXPECT_TRUE(hasLine(l, "to 1 or all accounts. iopsou(2,l2) =    -1")) << l;
    expectStoppedIn("PowseaP", l);

    SetUp();
    repx.iopsour(1) = 3;
    expectStop1([&] { spill(); });
    l = log();
    EXPECT_TRUE(hasLine(l, "           Oprinp variable iopsouR(l2) =     3")) << l;
    expectStoppedIn("PowseaP", l);
}

// ---- type 42: plan reset ------------------------------------------------------------------------

TEST_F(ReservoirRules, PlanResetEmptiesTheStorageAndLowersTheSupply) {
    rule(1, 42, "Pr1");
    opr2.iopsou(1, 1) = -1;
    plan(1, "P9", 9, 2, 600, 100);
    powsear(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 40);
    EXPECT_FLOAT_EQ(opr2.divo(1), 60);
    expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
    // The supply does not go below 0.
    plancom.psto2(1) = 600;
    plancom.psuply(1) = 20;
    powsear(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 120);
    // 0.005 af is 0.0005 cfs over the step: left as it is.
    plancom.psto2(1) = 0.005f;
    powsear(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 0.005f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 120);
}

TEST_F(ReservoirRules, PlanResetTraceNamesTheRuleOrEveryRule) {
    const struct Case {
        int ichk;
        const char* ccall;
        bool line;
    } cases[] = {{142, "Pr1", true}, {142, "Other", false}, {0, "Pr1", false}, {4, "Other", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ichk);
        SetUp();
        rule(1, 42, "Pr1");
        opr2.iopsou(1, 1) = -1;
        plan(1, "P9", 9, 2, 600, 100);
        trace(c.ichk, c.ccall);
        powsear(1, 1, ncallx);
        EXPECT_EQ(has(log(), " PowSeaR     2000 JAN     1 P9          "), c.line) << log();
        TearDown();
    }
}

// ---- type 48: reuse release to a plan; type 30: its re-diversion --------------------------------

class ReuseToAPlan : public ReservoirRules {
  protected:
    // Rule 1 meets the demand of plan D (type 2, at N3, 8 cfs) from the source of each test.
    void SetUp() override {
        ReservoirRules::SetUp();
        rule(1, 48, "Rp1");
        plan(1, "D", 2, 3);
        plancom.pdem(1) = 8.0f;
        opr2.iopdes(1, 1) = 1;
        opr2.iopdes(3, 1) = 0;
    }
    float release() {
        float divact = -1.0f;
        powresp(1, 1, divact, ncallx);
        return divact;
    }
};

// A plan source at N1 with 5 cfs of supply: the types that put water in the river release it at
// N1 (no new free flow there) and hold it at the delivery node N3; a Reuse_Diversion (4) or a
// Recharge_Plan (8) only books the supply over. An Accounting_Plan (11) also books it as a
// negative use at its node.
TEST_F(ReuseToAPlan, APlanSourceMovesWaterByItsType) {
    const struct Case {
        int type;
        std::vector<float> avail, river;
        float qdiv31;
    } cases[] = {
        {4, {30, 30, 30, 30}, {30, 30, 30, 30}, 0},
        {6, {30, 35, 30, 35}, {35, 35, 35, 35}, 0},
        {8, {30, 30, 30, 30}, {30, 30, 30, 30}, 0},
        {11, {30, 35, 30, 35}, {35, 35, 35, 35}, -5},
        {13, {30, 35, 30, 35}, {35, 35, 35, 35}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        plan(2, "S", c.type, 1, 0.0f, 5.0f);
        opr2.iopsou(1, 1) = -2;
        EXPECT_FLOAT_EQ(release(), 5);
        expectFlows(c.avail, c.river);
        EXPECT_FLOAT_EQ(plancom.psuply(2), 0);
        EXPECT_FLOAT_EQ(plancom.pdem(1), 3);
        EXPECT_FLOAT_EQ(sy3.qdiv(31, 1), c.qdiv31);
        EXPECT_FLOAT_EQ(sy3.qdiv(38, 3), 5);
        EXPECT_FLOAT_EQ(opr2.divo(1), 5);
        // Only a reservoir release is kept for re-diversion.
        EXPECT_FLOAT_EQ(plancom.preuse(1), 0);
        TearDown();
    }
}

// A reservoir account at N1 holding 40 af (4 cfs) serves a reservoir reuse plan (type 3), whose
// storage gains the release, and a second plan at N2 whose node holds the release; both demands
// fall. The release is kept as the rule's reusable release.
TEST_F(ReuseToAPlan, AReservoirReleaseIsHeldAtTheSecondPlansNode) {
    reservoir("R1", 1, 100, {{100, 40}});
    opr2.iopsou(1, 1) = 1;
    opr2.iopsou(2, 1) = 1;
    plancom.iplntyp(1) = 3;
    plancom.psto2(1) = 15.0f;
    plan(2, "D2", 2, 2);
    plancom.pdem(2) = 6.0f;
    opr2.iopdes(3, 1) = 2;
    EXPECT_FLOAT_EQ(release(), 4);
    expectFlows({30, 30, 34, 34}, {34, 34, 34, 34});
    EXPECT_FLOAT_EQ(plancom.pdem(1), 4);
    EXPECT_FLOAT_EQ(plancom.pdem(2), 2);
    EXPECT_FLOAT_EQ(plancom.psto2(1), 55);
    EXPECT_FLOAT_EQ(plancom.psto2(2), 0);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 0);
    EXPECT_FLOAT_EQ(sy3.qres(12, 1), 40);
    EXPECT_FLOAT_EQ(account.accr(12, 1), 40);
    EXPECT_FLOAT_EQ(rs2.projtf(1), 4);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 2), 4);
    EXPECT_FLOAT_EQ(plancom.preuse(1), 4);
}

// Nothing moves when a demand is zero, the release room is used up or the source is empty.
TEST_F(ReuseToAPlan, NothingMovesWithoutDemandRoomOrWater) {
    const struct Case {
        const char* what;
        float pdem, flomax, cont;
    } cases[] = {
        {"no demand", 0.0f, 1000.0f, 40.0f},
        {"no release room", 8.0f, 30.0f, 40.0f},
        {"empty account", 8.0f, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        reservoir("R1", 1, 100, {{100, c.cont}});
        rs1.flomax(1) = c.flomax;
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        plancom.pdem(1) = c.pdem;
        EXPECT_FLOAT_EQ(release(), 0);
        expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
        EXPECT_FLOAT_EQ(plancom.pdem(1), c.pdem);
        EXPECT_FLOAT_EQ(rs1.curown(1), c.cont);
        EXPECT_FLOAT_EQ(plancom.preuse(1), 0);
        TearDown();
    }
}

class Rediversion : public ReservoirRules {
  protected:
    // R1 at N2 (account 1: 20 of 100 af, account 2: 10 of 50 af); rule 2 stores into account 1
    // what rule 1 released, 4 cfs (40 af).
    void SetUp() override {
        ReservoirRules::SetUp();
        reservoir("R1", 2, 1000, {{100, 20}, {50, 10}});
        rule(1, 48, "Rp1");
        rule(2, 30, "Re2");
        opr2.iopdes(1, 2) = 1;
        opr2.iopdes(2, 2) = 1;
        opr2.iopsou(1, 2) = 1;
        plancom.preuse(1) = 4.0f;
    }
    void store() { resrg1p(2, 2, ncallx); }
};

TEST_F(Rediversion, StoresTheReleaseWithinRoomAndFlow) {
    const struct Case {
        const char* what;
        float ownmax, volmax, availN3;
        float stored, preuseLeft;
    } cases[] = {
        {"all of it", 100, 1000, 30, 4, 0},
        {"the account's room", 45, 1000, 30, 2.5f, 1.5f},
        {"the reservoir's room", 100, 50, 30, 2, 2},
        {"the free flow below", 100, 1000, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rs1.ownmax(1) = c.ownmax;
        rs1.volmax(1) = c.volmax;
        sy2b.avail(3) = c.availN3;
        store();
        EXPECT_FLOAT_EQ(opr2.divo(2), c.stored);
        EXPECT_FLOAT_EQ(rs1.curown(1), 20 + 10 * c.stored);
        EXPECT_FLOAT_EQ(rs1.curown(2), 10);
        EXPECT_FLOAT_EQ(rs2.cursto(1), 30 + 10 * c.stored);
        EXPECT_FLOAT_EQ(sy3.qres(1, 1), 10 * c.stored);
        EXPECT_FLOAT_EQ(account.accr(1, 1), 10 * c.stored);
        EXPECT_FLOAT_EQ(rs2.ownmon(1), 10 * c.stored);
        EXPECT_FLOAT_EQ(plancom.preuse(1), c.preuseLeft);
        EXPECT_FLOAT_EQ(sy2b.river(2), 30 - c.stored);
        EXPECT_FLOAT_EQ(sy2b.avail(3), c.availN3 - c.stored);
        EXPECT_FLOAT_EQ(sy2b.river(1), 30);
        // No node column and no call location are booked.
        EXPECT_FLOAT_EQ(sy3.qdiv(5, 2), 0);
        expectBalanced();
        TearDown();
    }
}

TEST_F(Rediversion, NothingIsStoredWithoutARelease) {
    plancom.preuse(1) = 0.0f;
    store();
    EXPECT_FLOAT_EQ(opr2.divo(2), 0);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 30);
    expectFlows({30, 30, 30, 30}, {30, 30, 30, 30});
}

class ReuseByExchange : public ReservoirRules {
  protected:
    // Rule 1 meets the demand of plan D (type 2, at N1, 15 cfs) from plan S (type 4, at N3, 20
    // cfs of supply) by exchange; the exchange point is N3.
    void SetUp() override {
        ReservoirRules::SetUp();
        rule(1, 49, "Ex1");
        plan(1, "D", 2, 1);
        plancom.pdem(1) = 15.0f;
        plan(2, "S", 4, 3, 0.0f, 20.0f);
        opr2.iopsou(1, 1) = -2;
        opr2.iopdes(1, 1) = -1;
        opr2.iopdes(3, 1) = 0;
        opr2.iexpoint(1) = 3;
    }
    float exchange() {
        float divactx = -1.0f;
        divrplp2(1, 1, divactx, ncallx);
        return divactx;
    }
};

// The least free flow above the exchange point limits the exchange, and only that reach loses
// free flow; a plan's supply is already in the river.
TEST_F(ReuseByExchange, TheReachAboveTheExchangePointLimitsAndBearsIt) {
    sy2b.avail(2) = 12.0f;
    sy2b.avail(3) = 5.0f; // the exchange point itself is not looked at
    EXPECT_FLOAT_EQ(exchange(), 12);
    expectFlows({18, 0, 5, 30}, {30, 30, 30, 30});
    EXPECT_FLOAT_EQ(plancom.psuply(2), 8);
    EXPECT_FLOAT_EQ(plancom.pdem(1), 3);
    EXPECT_FLOAT_EQ(opr2.divo(1), 12);
}

// At its exchange point the delivery node's own free flow limits the exchange.
TEST_F(ReuseByExchange, ADeliveryAtTheExchangePointIsLimitedByItsOwnFlow) {
    plancom.ipsta(2) = 1;
    opr2.iexpoint(1) = 1;
    sy2b.avail(1) = 7.0f;
    EXPECT_FLOAT_EQ(exchange(), 7);
    expectFlows({7, 30, 30, 30}, {30, 30, 30, 30});
    EXPECT_FLOAT_EQ(plancom.psuply(2), 13);
}

// A potential of at most 0.001 cfs moves nothing but is still reported and recorded.
TEST_F(ReuseByExchange, ATinyPotentialIsReportedButNotMoved) {
    sy2b.avail(2) = 0.0005f;
    EXPECT_FLOAT_EQ(exchange(), 0.0005f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 0.0005f);
    EXPECT_FLOAT_EQ(plancom.psuply(2), 20);
    EXPECT_FLOAT_EQ(plancom.pdem(1), 15);
    EXPECT_FLOAT_EQ(sy2b.avail(1), 30);
}

// An off source plan is reported only after its supply test.
TEST_F(ReuseByExchange, AnOffSourceIsTestedAfterItsSupply) {
    plancom.pon(2) = 0.5f; // a whole-number part of 0 is off
    trace(149, "Ex1");
    EXPECT_FLOAT_EQ(exchange(), 0);
    EXPECT_TRUE(has(log(), "Plan or Div or Res is off")) << log();
    TearDown();
    SetUp();
    plancom.pon(2) = 0.0f;
    plancom.psuply(2) = 0.0f;
    trace(149, "Ex1");
    EXPECT_FLOAT_EQ(exchange(), 0);
    EXPECT_TRUE(has(log(), "Plan Supply = zero")) << log();
    EXPECT_FALSE(has(log(), "Plan or Div or Res is off")) << log();
}
