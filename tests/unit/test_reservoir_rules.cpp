// The operating rules that release, exchange and book over reservoir water and that spill and
// reset plans: types 1 (powres, powres2), 5 (resrpl), 6 (rsrspu), 34 (rsrspup), 41 (resrgp),
// 29 (powseap) and 42 (powsear). The step factor is 10 af per cfs (factor 1, a month of 10
// days) so the arithmetic stays exact; the reasons are read from the detailed trace.
#include "support.h"

#include "accounting/accounting.h"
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
    EXPECT_TRUE(has(l, "  PowRes; Problem right or rule Isf1 uses accounts 3 to 3 of reservoir R1\n"))
        << l;
    EXPECT_TRUE(has(l, "          The reservoir has     2 accounts\n")) << l;
    expectStoppedIn("PowRes", l);
}
