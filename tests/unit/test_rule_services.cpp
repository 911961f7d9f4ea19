// The accounting services of the operating rules: the chain of carriers and river reaches of a
// rule (net efficiency, shape, capacity cut), the volume limits, the bookings into the node
// matrix, the ground-water repair after an alternate-point diversion, the release balanced with
// a downstream diversion, returns of a given amount and to plans, and the obligations of a
// terms-and-conditions plan. Small networks are laid into the blocks by hand; expected values are
// worked by hand in float.
#include "support.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "accounting/accounting.h"

using testsupport::expectStop1;
using testsupport::ModelTest;

namespace {
// A chain slot: kind (0 empty, 1 carrier, 2 river), structure or node, loss percent.
struct Slot {
    int kind, id;
    float loss;
};
void setChain(int l2, const std::vector<Slot>& slots) {
    for (int j = 1; j <= 10; ++j) {
        opr2.internt(l2, j) = 0;
        opr2.intern(l2, j) = 0;
        opr2.oprlossc(l2, j) = 0.0f;
    }
    int j = 1;
    for (const auto& s : slots) {
        opr2.internt(l2, j) = s.kind;
        opr2.intern(l2, j) = s.id;
        opr2.oprlossc(l2, j) = s.loss;
        ++j;
    }
}
} // namespace

class RuleServices : public ModelTest {};

// ---- chain losses and shape --------------------------------------------------------------------
struct LossOut {
    int ioprloss, ncarry, nriver, ncnum, internl;
    float oprefft, tranloss;
};
static LossOut runSetloss(int l2) {
    LossOut o{};
    float oprlost = -1.0f, opreff1 = -1.0f;
    o.ncarry = 0;
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, o.ioprloss, o.ncarry, o.nriver,
            o.ncnum, oprlost, opreff1, o.oprefft, o.tranloss, opr2.internt, o.internl,
            FStr<12>("R1"));
    EXPECT_EQ(oprlost, 0.0f);
    EXPECT_EQ(opreff1, 1.0f);
    return o;
}

TEST_F(RuleServices, ChainEfficiencyAndShape) {
    struct Case {
        const char* what;
        std::vector<Slot> slots;
        float oprloss;
        LossOut want;
    } cases[] = {
        {"two carriers", {{1, 1, 10.0f}, {1, 2, 20.0f}}, 0.0f, {0, 1, 0, 2, 1, 0.72f, 0.0f}},
        {"carrier river carrier",
         {{1, 1, 10.0f}, {2, 4, 0.0f}, {1, 2, 50.0f}},
         0.0f,
         {0, 2, 4, 3, 1, 0.45f, 0.0f}},
        {"carrier river", {{1, 1, 0.0f}, {2, 5, 0.0f}}, 2.5f, {2, 3, 5, 2, 2, 1.0f, 0.025f}},
        // A transit loss below 1 percent counts as none.
        {"transit loss under 1", {{1, 1, 0.0f}}, 0.5f, {0, 1, 0, 1, 1, 1.0f, 0.0f}},
        // The chain is walked only when slot 1 is used.
        {"slot 1 empty", {{0, 0, 0.0f}, {1, 2, 10.0f}}, 0.0f, {0, 0, 0, 0, 0, 1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        setChain(1, c.slots);
        opr2.oprloss(1) = c.oprloss;
        const LossOut o = runSetloss(1);
        EXPECT_EQ(o.ioprloss, c.want.ioprloss) << c.what;
        EXPECT_EQ(o.ncarry, c.want.ncarry) << c.what;
        EXPECT_EQ(o.nriver, c.want.nriver) << c.what;
        EXPECT_EQ(o.ncnum, c.want.ncnum) << c.what;
        EXPECT_EQ(o.internl, c.want.internl) << c.what;
        EXPECT_FLOAT_EQ(o.oprefft, c.want.oprefft) << c.what;
        EXPECT_FLOAT_EQ(o.tranloss, c.want.tranloss) << c.what;
    }
    EXPECT_EQ(log(), "");
}

TEST_F(RuleServices, ChainThatLosesEverythingStops) {
    setChain(1, {{1, 1, 20.0f}, {1, 2, 100.0f}});
    expectStop1([&] { runSetloss(1); });
    EXPECT_EQ(log(), "  SetLoss; Problem with operating rule R1          \n"
                     "           The net carrier efficiency =      0.000\n"
                     "           Recommend you revise losses or turn off\n"
                     "           the operating rule (delivery will be zero\n"
                     "    Stopped in SetLoss\n");
    EXPECT_EQ(screen, "    Stopped in SetLoss\n    See the *.log file\n Stop 1\n");
}

// ---- carrier capacity ---------------------------------------------------------------------------
TEST_F(RuleServices, CarrierCapacityCutAtTheSource) {
    // Carrier 1: 30 cfs free, 20 percent loss; carrier 2: 20 cfs free, which is 25 at the source.
    dv1.divcap(1) = 50.0f;
    dv1.divmon(1) = 20.0f;
    dv1.divcap(2) = 25.0f;
    dv1.divmon(2) = 5.0f;
    dv1.divcap(3) = 0.0f;
    dv1.divmon(3) = 9.0f; // over-full: no room at all
    struct Case {
        const char* what;
        std::vector<Slot> slots;
        int ncarry, ncnum, noprs;
        float opreff1, divalox, want;
    } cases[] = {
        {"second carrier limits", {{1, 1, 20.0f}, {1, 2, 0.0f}}, 1, 2, 0, 1.0f, 40.0f, 25.0f},
        {"below every capacity", {{1, 1, 20.0f}, {1, 2, 0.0f}}, 1, 2, 0, 1.0f, 24.0f, 24.0f},
        {"own source not tested", {{1, 1, 20.0f}, {1, 2, 0.0f}}, 1, 2, 2, 1.0f, 40.0f, 30.0f},
        // A river slot neither limits nor changes the efficiency.
        {"river between", {{1, 1, 20.0f}, {2, 3, 0.0f}, {1, 2, 0.0f}}, 2, 3, 0, 1.0f, 40.0f, 25.0f},
        // The first carrier's efficiency given by the caller: 30 / 0.5 = 60.
        {"opreff1 half", {{1, 1, 0.0f}}, 1, 1, 0, 0.5f, 80.0f, 60.0f},
        {"over-full carrier", {{1, 3, 0.0f}}, 1, 1, 0, 1.0f, 5.0f, 0.0f},
        {"no chain", {{1, 3, 0.0f}}, 0, 1, 0, 1.0f, 5.0f, 5.0f},
    };
    for (const auto& c : cases) {
        setChain(1, c.slots);
        float divalox = c.divalox, divcarry = -1.0f;
        setcarl(1, opr2.intern, opr2.oprlossc, c.ncarry, c.ncnum, c.noprs, opr2.internt, c.opreff1,
                dv1.divcap, dv1.divmon, divcarry, divalox);
        EXPECT_FLOAT_EQ(divalox, c.want) << c.what;
        EXPECT_FLOAT_EQ(divcarry, c.want) << c.what;
    }
}

// ---- volume limits
// -------------------------------------------------------------------------------
TEST_F(RuleServices, VolumeLimitsChargedAndGivenBack) {
    // 10 af left in the month, 8 in the year; 6 cfs at 2 af per cfs moves 12 af.
    float mx = 10.0f, ax = 8.0f, m1 = -1.0f, m2 = -1.0f, psto = 5.0f;
    setlimit(3, 1, 4, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, psto);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(ax, 0.0f);
    EXPECT_EQ(m1, 10.0f);
    EXPECT_EQ(m2, 0.0f);
    EXPECT_EQ(psto, -7.0f); // plan storage is not floored

    // Given back: capped at the monthly maximum 15 and the annual maximum 9.
    setlimit(3, 1, 1, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, psto);
    EXPECT_EQ(mx, 12.0f);
    EXPECT_EQ(ax, 9.0f);
    EXPECT_EQ(m1, 0.0f);
    EXPECT_EQ(m2, 12.0f);
    EXPECT_EQ(psto, 5.0f);
    setlimit(3, 1, 1, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, psto);
    EXPECT_EQ(mx, 15.0f);
    EXPECT_EQ(m2, 15.0f);

    // Charge with the smaller remainder in the month; no plan limit.
    mx = 20.0f, ax = 30.0f, psto = 5.0f;
    setlimit(3, 0, 9, 2.0f, 2.5f, mx, ax, 15.0f, 9.0f, m1, m2, psto);
    EXPECT_EQ(mx, 15.0f);
    EXPECT_EQ(ax, 25.0f);
    EXPECT_EQ(m1, 20.0f);
    EXPECT_EQ(m2, 15.0f);
    EXPECT_EQ(psto, 5.0f);

    // No limit rule, or a code that neither charges nor gives back: nothing changes.
    for (int lopr : {0, 3}) {
        const int code = lopr == 0 ? 4 : 3;
        m1 = m2 = -1.0f;
        setlimit(lopr, 1, code, 2.0f, 2.5f, mx, ax, 15.0f, 9.0f, m1, m2, psto);
        EXPECT_EQ(mx, 15.0f);
        EXPECT_EQ(ax, 25.0f);
        EXPECT_EQ(m1, -1.0f);
        EXPECT_EQ(m2, -1.0f);
        EXPECT_EQ(psto, 5.0f);
    }
}

// ---- bookings into the node matrix and carrier loss returns
// --------------------------------------- A stem 1 U ── 2 A ── 3 B ── 4 O (outlet). Carrier 1 at A,
// carrier 2 at B (each its own user); carrier 1's losses return at B, all in the current month;
// carrier 2 has no return entries.
class Bookings : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"A", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        for (int n = 1; n <= 4; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
            sy2b.avail(n) = 10.0f * (float)n;
            sy2b.river(n) = 10.0f * (float)n + 100.0f;
            sy2b.avinp(n) = 10.0f * (float)n + 200.0f;
        }
        ind.nstrtn = 4;
        ind.numdiv = ind.numuse = 2;
        dv1.idvsta(1) = 2;
        dv1.idvsta(2) = 3;
        cid.cdivid(1) = "C1";
        cid.cdivid(2) = "C2";
        dv2.pctlos(1) = 10.0f;
        dv2.pctlos(2) = 50.0f;
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 2;
        dv2.nrtn(3) = 2;
        dv2.irnsta(1) = 3;
        dv2.pcttot(1) = 100.0f;
        dv2.irtndl(1) = 1;
        sy3.dlyrat(1, 1) = 100.0f;
        ind.ndly(1) = 1;
        ind.numdly = 1;
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = 30;
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.imo = 5;
        ind.ndlymx = ind.ndlymxx = 6;
        dv2.divchk = 0.01f;
    }
    static float base(int n, int which) { return 10.0f * (float)n + 100.0f * (float)which; }
};

TEST_F(Bookings, DeliveryAtSourceAndDestination) {
    struct Case {
        const char* what;
        int icx, ncarry, nd2, iscd, idcdc;
        float divactx, effmaxt1, oprefft;
        std::vector<std::vector<float>> want; // column, node, value
    } cases[] = {
        {"below 0.001 books nothing", 99, 1, 1, 1, 1, 0.0005f, 0.9f, 0.9f, {}},
        {"no carrier", 25, 0, 1, 1, 2, 10.0f, 1.0f, 1.0f, {{26, 4, 10.0f}}},
        {"no carrier, destination not a diversion", 25, 0, 0, 1, 2, 10.0f, 1.0f, 1.0f, {}},
        {"first carrier at the source",
         27,
         1,
         1,
         1,
         1,
         10.0f,
         0.9f,
         0.9f,
         {{31, 1, 10.0f}, {33, 1, 1.0f}, {18, 1, 9.0f}, {20, 4, 9.0f}}},
        {"chain ending in a river reach", 49, 3, 1, 1, 2, 10.0f, 1.0f, 0.5f, {{31, 4, 5.0f}}},
        {"carriers, entering below the source", 26, 2, 1, 1, 2, 10.0f, 1.0f, 0.5f, {{20, 4, 5.0f}}},
    };
    for (const auto& c : cases) {
        for (int k = 1; k <= ind.maxqdiv; ++k)
            for (int n = 1; n <= 4; ++n) sy3.qdiv(k, n) = 0.0f;
        setqdiv(ind.nlog, c.ncarry, c.nd2, c.iscd, 4, c.idcdc, c.divactx, c.effmaxt1, c.oprefft,
                sy3.qdiv, c.icx);
        for (int k = 1; k <= ind.maxqdiv; ++k)
            for (int n = 1; n <= 4; ++n) {
                float want = 0.0f;
                for (const auto& w : c.want)
                    if ((int)w[0] == k && (int)w[1] == n) want = w[2];
                EXPECT_NEAR(sy3.qdiv(k, n), want, 1e-5f)
                    << c.what << " column " << k << " node " << n;
            }
    }
}

TEST_F(Bookings, RuleTypeWithoutSourceColumnStops) {
    expectStop1([&] { setqdiv(ind.nlog, 0, 1, 1, 4, 2, 1.0f, 1.0f, 1.0f, sy3.qdiv, 30); });
    EXPECT_EQ(log(), "  SetQdiv; Problem type of source not defined, nsou =    0\n"
                     "    Stopped in SetQdiv\n    See the *.log file\n");
    EXPECT_EQ(screen, "    Stopped in SetQdiv\n    See the *.log file\n Stop 1\n");
}

// Two carriers of 10 and 20 percent loss, 10 cfs from U to O.
TEST_F(Bookings, CarrierChainWithLossReturns) {
    for (bool withReturns : {true, false}) {
        SetUp();
        setChain(1, {{1, 1, 10.0f}, {1, 2, 20.0f}});
        float effmaxt1 = -1.0f;
        if (withReturns)
            setqdivc({1, 1, 2, 1.0f}, 1, 4, 10.0f, effmaxt1, 11);
        else
            setqdivx({1, 1, 2, 1.0f}, 1, 4, 10.0f, effmaxt1, 11);
        EXPECT_FLOAT_EQ(effmaxt1, 0.8f);
        EXPECT_NEAR(sy3.qdiv(18, 2), 9.0f, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(31, 2), 10.0f, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(33, 2), 1.0f, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(20, 3), 9.0f, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(18, 3), 7.2f, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(32, 3), 1.8f, 1e-5f);
        EXPECT_NEAR(dv1.divmon(1), 10.0f, 1e-5f);
        EXPECT_NEAR(dv1.divmon(2), 9.0f, 1e-5f);
        // Carrier 1's loss of 1 cfs returns at B and below; carrier 2 has no return entries
        // but its return loss is booked.
        const float r = withReturns ? 1.0f : 0.0f;
        EXPECT_NEAR(dv1.rloss(1), withReturns ? 0.1f : 0.0f, 1e-6f);
        EXPECT_NEAR(dv1.rloss(2), withReturns ? 0.9f : 0.0f, 1e-6f);
        EXPECT_NEAR(sy2b.avail(2), base(2, 0), 1e-5f);
        EXPECT_NEAR(sy2b.avail(3), base(3, 0) + r, 1e-5f);
        EXPECT_NEAR(sy2b.river(3), base(3, 1) + r, 1e-5f);
        EXPECT_NEAR(sy2b.avinp(3), base(3, 2), 1e-5f);
        EXPECT_NEAR(sy2b.avail(4), base(4, 0) + r, 1e-5f);
        EXPECT_NEAR(sy2b.river(4), base(4, 1) + r, 1e-5f);
        EXPECT_NEAR(sy2b.avinp(4), base(4, 2) + r, 1e-5f);
        EXPECT_NEAR(sy3.retur(5, 3), r, 1e-5f);
    }
}

// A carrier at the source node is not booked but still loses (and returns) its share; a river
// slot books column 36; the carrier after a river reach counts as a first carrier.
TEST_F(Bookings, CarrierAtTheSourceThenRiverThenCarrier) {
    setChain(1, {{1, 1, 10.0f}, {2, 3, 0.0f}, {1, 2, 20.0f}});
    float effmaxt1 = -1.0f;
    setqdivc({1, 2, 3, 1.0f}, 2, 4, 10.0f, effmaxt1, 11);
    EXPECT_EQ(dv1.divmon(1), 0.0f);
    for (int k : {18, 31, 33}) EXPECT_EQ(sy3.qdiv(k, 2), 0.0f) << k;
    EXPECT_NEAR(sy3.qdiv(36, 3), 9.0f, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(31, 3), 9.0f, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(18, 3), 7.2f, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(33, 3), 1.8f, 1e-5f);
    EXPECT_EQ(sy3.qdiv(20, 3), 0.0f);
    EXPECT_NEAR(dv1.divmon(2), 9.0f, 1e-5f);
    EXPECT_NEAR(sy2b.avail(3), base(3, 0) + 1.0f, 1e-5f);
}

TEST_F(Bookings, GivenAmountReturnsAndTheReoperationFlag) {
    // Returning at the node the water left: avail rises there too.
    rtnxcu(11, 2.0f, 1, 3, 1);
    EXPECT_NEAR(sy2b.avail(3), base(3, 0) + 2.0f, 1e-5f);
    EXPECT_NEAR(sy2b.river(3), base(3, 1) + 2.0f, 1e-5f);
    EXPECT_NEAR(sy2b.avinp(3), base(3, 2), 1e-5f);
    EXPECT_NEAR(sy2b.avinp(4), base(4, 2) + 2.0f, 1e-5f);
    EXPECT_NEAR(dv1.rloss(1), 0.2f, 1e-6f);
    // B is not below B: the flag is set and kept, the return being above the threshold.
    EXPECT_EQ(dv2.ireop, 1);
    EXPECT_NEAR(dv2.divchkr, 2.0f, 1e-6f);
    // At most the threshold: cleared.
    rtnxcu(11, 0.01f, 1, 3, 1);
    EXPECT_EQ(dv2.ireop, 0);
    // Below the node left (A): not set.
    rtnxcu(11, 2.0f, 1, 2, 1);
    EXPECT_EQ(dv2.ireop, 0);

    // Baseflow mode: no flow changes, the buffer still filled, divchkr 0.
    SetUp();
    ind.ioptio = 1;
    rtnxcu(11, 2.0f, 1, 3, 1);
    EXPECT_EQ(sy2b.avail(3), base(3, 0));
    EXPECT_EQ(sy2b.river(4), base(4, 1));
    EXPECT_NEAR(sy3.retur(5, 3), 2.0f, 1e-5f);
    EXPECT_EQ(dv2.divchkr, 0.0f);
    EXPECT_EQ(dv2.ireop, 0);
}

TEST_F(Bookings, GivenAmountReturnWithoutUserStops) {
    expectStop1([&] { rtnxcu(11, 2.0f, 0, 3, 1); });
    // The first two lines are list-directed: a leading blank, texts side by side.
    EXPECT_EQ(log(),
              "   RtnXcu;C1          \n"
              "   RtnXcu; nd, iuse, mon, icx           1           0           2          11\n"
              "  RtnXcu; Problem when called by routine #    11\n"
              "          nd =     1 iuse =     0\n");
    EXPECT_EQ(screen, " Stop 1\n");
}

// ---- ground water for negative flow after an alternate-point diversion
// --------------------------- A stem of eight nodes, 1 above 2 ... above 8 (the outlet), river =
// avail + 100.
class GroundWater : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"N1", 2, 8},
                                 {"N2", 3, 7},
                                 {"N3", 4, 6},
                                 {"N4", 5, 5},
                                 {"N5", 6, 4},
                                 {"N6", 7, 3},
                                 {"N7", 8, 2},
                                 {"N8", 0, 1}});
        for (int n = 1; n <= 8; ++n) {
            sy2b.avail(n) = 10.0f;
            sy2b.river(n) = 110.0f;
            sy2b.avinp(n) = 210.0f;
        }
    }
};

TEST_F(GroundWater, DeficitsRepairedInNodeOrder) {
    // Node 3 short by 2 above node 7 short by 5: node 7 is then short by 3 only.
    sy2b.avail(3) = -2.0f;
    sy2b.avail(7) = -5.0f;
    setgw(39, 0.001f, 2.0f, FStr<12>("R1"));
    const float avail[8] = {10, 10, 0, 12, 12, 12, 0, 15};
    const float river[8] = {110, 110, 112, 112, 112, 112, 115, 115};
    const float avinp[8] = {210, 210, 210, 212, 212, 212, 212, 215};
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FLOAT_EQ(sy2b.avail(n), avail[n - 1]) << n;
        EXPECT_FLOAT_EQ(sy2b.river(n), river[n - 1]) << n;
        EXPECT_FLOAT_EQ(sy2b.avinp(n), avinp[n - 1]) << n;
        EXPECT_FLOAT_EQ(wel.gw2riv(n), n == 3 ? 2.0f : n == 7 ? 3.0f : 0.0f) << n;
    }
    EXPECT_EQ(log(), "  SetGW; Avail after GW adjustments gx =   -6.00000000    \n"
                     "   20.00   20.00    0.00   24.00   24.00   24.00    0.00   30.00\n");
}

TEST_F(GroundWater, NoShortNodeChangesNothing) {
    sy2b.avail(4) = -0.0005f;
    setgw(39, 0.001f, 1.0f, FStr<12>("R1"));
    EXPECT_EQ(sy2b.avail(4), -0.0005f);
    EXPECT_EQ(sy2b.river(5), 110.0f);
    EXPECT_EQ(wel.gw2riv(4), 0.0f);
    // gx is 0 when no node was short.
    EXPECT_EQ(log(), "  SetGW; Avail after GW adjustments gx =    0.00000000    \n"
                     "   10.00   10.00   10.00   -0.00   10.00   10.00   10.00   10.00\n");
}

TEST_F(GroundWater, NodeExactlyAtTheToleranceStops) {
    sy2b.avail(5) = -0.001f;
    expectStop1([&] { setgw(39, 0.001f, 1.0f, FStr<12>("R1")); });
    EXPECT_EQ(wel.gw2riv(5), 0.0f);
    EXPECT_EQ(log(),
              "  SetGW; Avail after GW adjustments gx =    0.00000000    \n"
              "   10.00   10.00   10.00   10.00   -0.00   10.00   10.00   10.00\n"
              "  SetGW; problem with operating rule  isub =          39\n"
              "\n  SetGW: avail  \n"
              "     10.00     10.00     10.00     10.00     -0.00     10.00     10.00     10.00\n"
              "\n  SetGW: river  \n"
              "    110.00    110.00    110.00    110.00    110.00    110.00    110.00    110.00\n"
              "    Stopped in SetGW\n");
    EXPECT_EQ(screen, "    Stopped in SetGW\n    See the *.log file\n Stop 1\n");
}

// ---- release balanced with a downstream diversion
// ------------------------------------------------- A stem 1 R (release) ── 2 C (carrier 1) ── 3 D
// (destination) ── 4 O (outlet).
class ReleaseBalance : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"R", 2, 4}, {"C", 3, 3}, {"D", 4, 2}, {"O", 0, 1}});
        ind.numdiv = 1;
        dv1.idvsta(1) = 2;
        avail({10, 10, 10, 10});
    }
    static void avail(std::initializer_list<float> v) {
        int n = 1;
        for (float x : v) {
            sy2b.avail(n) = x;
            sy2b.river(n) = x + 100.0f;
            sy2b.avinp(n) = x + 200.0f;
            ++n;
        }
    }
    struct Run {
        float relact, divact, divactl, adj = -9.0f, alocfsr = -9.0f, smalln = 0.0f;
        int imcdr = -9;
    };
    static void run(Run& r, int ncnum, int navail, float oprefft, float depfacm) {
        rivrtn({40, 1, ncnum, 0, 1, 0, 0, 0, 3, 3}, 2.0f, oprefft, depfacm, navail,
               {r.relact, r.divact, r.divactl, r.adj, r.alocfsr, r.imcdr, r.smalln},
               FStr<12>("R1"));
    }
};

TEST_F(ReleaseBalance, EnoughWaterKeepsTheCallersAmountsAndBooksTheDestination) {
    setChain(1, {});
    avail({100, 100, 100, 100});
    Run r{-10.0f, 10.0f, 10.0f};
    run(r, 0, 1, 1.0f, 1.0f);
    EXPECT_EQ(r.smalln, -0.001f);
    EXPECT_EQ(r.divact, 10.0f);
    EXPECT_EQ(r.divactl, 10.0f);
    EXPECT_EQ(r.relact, -10.0f);
    EXPECT_EQ(r.adj, 0.0f);
    EXPECT_EQ(r.alocfsr, 10.0f);
    EXPECT_EQ(r.imcdr, 0);
    // The release itself is the caller's; the destination's 10 cfs is taken at D and below.
    const float want[4] = {100, 100, 90, 90};
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(sy2b.avail(n), want[n - 1]) << n;
    EXPECT_EQ(sy2b.avinp(3), 300.0f);
    EXPECT_EQ(sy2b.avinp(4), 290.0f);
}

TEST_F(ReleaseBalance, DestinationCutToItsNodesFlow) {
    // Without carriers the destination takes at most avtemp at its node: -8 + 10 = 2.
    setChain(1, {});
    avail({0, 0, -8, 50});
    Run r{-10.0f, 10.0f, 10.0f};
    run(r, 0, 0, 1.0f, 1.0f);
    EXPECT_EQ(r.divact, 2.0f);
    EXPECT_EQ(r.divactl, 2.0f);
    EXPECT_EQ(r.relact, -2.0f);
    EXPECT_EQ(r.adj, -8.0f);
    EXPECT_EQ(sy2b.avail(3), -8.0f); // compute only
}

TEST_F(ReleaseBalance, CarrierShortBelowItsNodeConverges) {
    // A carrier losing half, a release of half the carrier's diversion: below C the flow falls by
    // 5 of 10, with 3 there the shortfall is 2. Trial 1: divactl 5 - 2 = 3 (growth factor
    // 2 - J = 1), divact 6, relact -3; trial 2: nothing short, no room: the end, limited at C.
    setChain(1, {{1, 1, 50.0f}});
    avail({3, 3, 3, 3});
    Run r{-5.0f, 10.0f, 5.0f};
    run(r, 1, 1, 0.5f, 0.5f);
    EXPECT_EQ(r.divact, 6.0f);
    EXPECT_EQ(r.divactl, 3.0f);
    EXPECT_EQ(r.relact, -3.0f);
    EXPECT_EQ(r.alocfsr, 6.0f);
    EXPECT_EQ(r.imcdr, 2);
    // Booked: the carrier's 6 cfs at C and below; the destination is served by the carrier.
    const float want[4] = {3, -3, -3, -3};
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(sy2b.avail(n), want[n - 1]) << n;
}

TEST_F(ReleaseBalance, BookOnlyLeavesTheFirstCarrierToTheCaller) {
    // Carrier at C (10 percent), then a river reach at D; the destination at O.
    setChain(1, {{1, 1, 10.0f}, {2, 3, 0.0f}});
    float smalln = 0, adj = 0, alocfsr = 0;
    float relact = -10.0f, divact = 10.0f, divactl = 9.0f;
    int imcdr = -9;
    rivrtn({40, 1, 2, 3, 1, 0, 0, 0, 4, 4}, 2.0f, 0.9f, 1.0f, 2,
           {relact, divact, divactl, adj, alocfsr, imcdr, smalln}, FStr<12>("R1"));
    // The reach puts 9 back at D and O; the destination takes 9 at O.
    const float want[4] = {10, 10, 19, 10};
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(sy2b.avail(n), want[n - 1], 1e-5f) << n;
    EXPECT_EQ(divact, 10.0f);
    EXPECT_EQ(alocfsr, -0.5f);
    EXPECT_EQ(imcdr, 0);
}

TEST_F(ReleaseBalance, DryNodeBelowStopsAfterFiveHundredTrials) {
    // O is short by 4 whatever the rule does: the trials end at the limit.
    setChain(1, {{1, 1, 0.0f}});
    avail({10, 10, 10, -4});
    ind.iyr = 2001;
    ind.mon = 3;
    charx.xmonam(3) = "MAR";
    Run r{-10.0f, 10.0f, 10.0f};
    expectStop1([&] { run(r, 1, 1, 1.0f, 1.0f); });
    const std::string rule(72, '_');
    EXPECT_TRUE(testsupport::inOrder(
        log(), {rule + "\n", "  RivRtn; Problem with operating rule R1          \n",
                "          Either the maximum iteration is exceeded or\n",
                "          the minimum available flow is less than zero\n",
                "          iterX =      501 Max iterations =      500\n",
                "  RivRtn; Summary Output. Note:\n", "    IterX =      501\n",
                rule + "\n  Stopped in RivRtn\n"}))
        << log();
    EXPECT_EQ(screen, rule + "\n  Stopped in RivRtn\n  See the *.log file\n Stop 1\n");
    EXPECT_EQ(r.imcdr, 4);
    // The cuts: 10 -> 6 -> 2 -> 0.4 -> 0.08 (growth factor 1 while short), then by the damped
    // shortfall 0.8 * divactl until nothing is left; the release -0 keeps its sign.
    EXPECT_TRUE(testsupport::hasLine(
        log(), "  RivRtn;    2001 MAR     0     501      40       1       3       0       1"
               "       1       3       4       1     20.00     20.00     -0.00      0.00      0.00"
               "     -8.00     -8.00     -8.00     -3.20     -0.64     -0.13 O           "))
        << log();
}

// ---- given returns credited to a plan, and the carrier losses of a carrier rule -----------------
TEST_F(Bookings, GivenReturnsToAPlanWithItsOwnTwoMonthTable) {
    // Plan 1's own table: all of it at O over two months, 40 and 60 percent; February (28 days)
    // into March (31); the second month wraps to slot 1.
    ind.imo = 6;
    sy1.mthday(2) = 28;
    sy1.mthday(3) = 31;
    sy3.dlyrat(1, 2) = 40.0f;
    sy3.dlyrat(2, 2) = 60.0f;
    ind.ndly(2) = 2;
    ind.numdly = 2;
    plancom.iprf(1) = 1;
    plancom.nrtnpp(1) = 1;
    plancom.nrtnpp(2) = 2;
    plancom.irnstapp(1) = 4;
    plancom.pcttotpp(1) = 100.0f;
    plancom.irtndlpp(1) = 2;
    plancom.irnordpp(4) = 4;
    rtnxcup(45, 10.0f, 1, 1, 2, 1, 1);
    const float later = 0.1f * 60.0f * 28.0f / 31.0f;
    EXPECT_NEAR(dv1.rloss(1), 1.0f, 1e-6f); // the structure's lost percent
    EXPECT_EQ(plancom.pdrive(1), 10.0f);
    EXPECT_NEAR(sy2b.avail(4), base(4, 0) + 4.0f, 1e-5f);
    EXPECT_NEAR(sy2b.river(4), base(4, 1) + 4.0f, 1e-5f);
    EXPECT_EQ(sy2b.avinp(4), base(4, 2));
    EXPECT_EQ(sy2b.avail(3), base(3, 0)); // the user's table is not used
    EXPECT_NEAR(plancom.psuply(1), 4.0f, 1e-6f);
    EXPECT_NEAR(plancom.psuplyt(1), 4.0f, 1e-6f);
    EXPECT_NEAR(sy3.retur(6, 4), 4.0f, 1e-6f);
    EXPECT_NEAR(sy3.retur(1, 4), later, 1e-6f);
    EXPECT_NEAR(plancom.psup(6, 1), 4.0f, 1e-6f);
    EXPECT_NEAR(plancom.psup(1, 1), later, 1e-6f);
    EXPECT_EQ(dv2.ireop, 0);
    EXPECT_NEAR(dv2.divchkr, 4.0f, 1e-6f);
}

TEST_F(Bookings, GivenReturnsToAPlanWithoutATableOfItsOwn) {
    // iprf 999: the user's table (all at B this month); the plan is still credited.
    plancom.iprf(1) = 999;
    rtnxcup(45, 2.0f, 1, 1, 2, 1, 1);
    EXPECT_EQ(plancom.pdrive(1), 2.0f);
    EXPECT_NEAR(sy2b.avail(3), base(3, 0) + 2.0f, 1e-5f);
    EXPECT_NEAR(plancom.psuply(1), 2.0f, 1e-6f);
    EXPECT_NEAR(plancom.psuplyt(1), 2.0f, 1e-6f);
    EXPECT_NEAR(plancom.psup(5, 1), 2.0f, 1e-6f);
    EXPECT_NEAR(sy3.retur(5, 3), 2.0f, 1e-6f);

    // A plan table without entries: the loss and pdrive only.
    SetUp();
    plancom.iprf(1) = 1;
    plancom.nrtnpp(1) = plancom.nrtnpp(2) = 1;
    rtnxcup(45, 2.0f, 1, 1, 2, 1, 1);
    EXPECT_NEAR(dv1.rloss(1), 0.2f, 1e-6f);
    EXPECT_EQ(plancom.pdrive(1), 2.0f);
    EXPECT_EQ(plancom.psuply(1), 0.0f);
    EXPECT_EQ(sy2b.avail(3), base(3, 0));
    EXPECT_EQ(sy3.retur(5, 3), 0.0f);
}

TEST_F(Bookings, CarrierRuleLossesReturned) {
    struct Case {
        const char* what;
        std::vector<Slot> slots;
        float divactx, rloss1, rloss2, backAtB, effmaxt1;
    } cases[] = {
        // 100 cfs: carrier 1 returns 10 at B (its own loss 1), carrier 2 loses 18 (loss 9).
        {"two lossy carriers", {{1, 1, 10.0f}, {1, 2, 20.0f}}, 100.0f, 1.0f, 9.0f, 10.0f, 0.8f},
        {"no loss at the first", {{1, 1, 0.0f}, {1, 2, 20.0f}}, 100.0f, 0.0f, 10.0f, 0.0f, 0.8f},
        // 0.0005 cfs lost at carrier 1 is not returned but still leaves the chain: carrier 2
        // loses half of 0.0095.
        {"tiny loss",
         {{1, 1, 5.0f}, {2, 3, 0.0f}, {1, 2, 50.0f}},
         0.01f,
         0.0f,
         0.002375f,
         0.0f,
         0.5f},
    };
    for (const auto& c : cases) {
        SetUp();
        setChain(1, c.slots);
        float effmaxt1 = -1.0f;
        rtncarry({1, 1, (int)c.slots.size(), 1.0f}, 0, c.divactx, effmaxt1, 45);
        EXPECT_NEAR(dv1.rloss(1), c.rloss1, 1e-6f) << c.what;
        EXPECT_NEAR(dv1.rloss(2), c.rloss2, c.rloss2 * 1e-5f + 1e-8f) << c.what;
        EXPECT_NEAR(sy2b.avail(3), base(3, 0) + c.backAtB, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(effmaxt1, c.effmaxt1) << c.what;
    }
}

// ---- returns of a delivery credited to a reuse plan ---------------------------------------------
TEST_F(Bookings, DeliveryReturnsToAReusePlan) {
    for (int ioptio : {2, 1}) {
        SetUp();
        ind.ioptio = ioptio;
        // January of a calendar year into February; 60 percent average efficiency; the user's one
        // entry at B over a table of 50 and 50.
        ind.mon = 1;
        sy1.mthday(1) = 31;
        sy1.mthday(2) = 28;
        dv3.diveff(1, 1) = 60.0f;
        sy3.dlyrat(1, 2) = 50.0f;
        sy3.dlyrat(2, 2) = 50.0f;
        ind.ndly(2) = 2;
        ind.numdly = 2;
        dv2.irtndl(1) = 2;
        int ieff2 = 1;
        rtnsecr(45, 10.0f, 1, 1, 2, 1, ieff2, 7);
        const float now = ioptio == 2 ? 2.0f : 0.0f;
        EXPECT_NEAR(dv1.rloss(1), 0.4f, 1e-6f) << ioptio;
        EXPECT_NEAR(plancom.psuply(7), now, 1e-6f) << ioptio;
        EXPECT_NEAR(plancom.psuplyt(7), now, 1e-6f) << ioptio;
        EXPECT_NEAR(plancom.psup(5, 7), 2.0f, 1e-6f) << ioptio;
        EXPECT_NEAR(plancom.psup(6, 7), 2.0f * 31.0f / 28.0f, 1e-5f) << ioptio;
        EXPECT_NEAR(dv2.divchkr, now, 1e-6f) << ioptio;
        EXPECT_EQ(dv2.ireop, 0) << ioptio;
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(sy2b.avail(n), base(n, 0)) << n;
            EXPECT_EQ(sy2b.river(n), base(n, 1)) << n;
            EXPECT_EQ(sy3.retur(5, n), 0.0f) << n;
        }
    }
}

TEST_F(Bookings, ReusePlanReturnWithoutUserStops) {
    int ieff2 = 1;
    expectStop1([&] { rtnsecr(45, 10.0f, 1, 0, 2, 1, ieff2, 7); });
    EXPECT_EQ(log(),
              "   RtnsecR;C1          \n"
              "   RtnsecR; nd, iuse, mon, icx           1           0           2          45\n"
              "  RtnsecR; Problem when called by routine #    45\n"
              " nd =               1\n");
    EXPECT_EQ(screen, " Stop 1\n");
}

// ---- terms-and-conditions obligations
// ------------------------------------------------------------- T&C plan 1 with a table of its own:
// +60 percent returning over two months into plan 2's reach, and -40 percent of the diversion by a
// 12-month pattern charged to plan 1 itself.
class Obligations : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.mon = 1;
        ind.imo = 5;
        ind.ndlymx = ind.ndlymxx = 12;
        sy3.dlyrat(1, 1) = 50.0f;
        sy3.dlyrat(2, 1) = 50.0f;
        ind.ndly(1) = 2;
        const float pattern[12] = {0, 0, 10, 20, 0, 30, 0, 0, 0, 0, 0, 0};
        for (int m = 1; m <= 12; ++m) sy3.dlyrat(m, 2) = pattern[m - 1];
        ind.ndly(2) = 12;
        ind.numdly = 2;
        plancom.iprf(1) = 1;
        plancom.nrtnpp(1) = 1;
        plancom.nrtnpp(2) = 3;
        plancom.pcttotpp(1) = 60.0f;
        plancom.irtndlpp(1) = 1;
        plancom.irnplan(1) = 2;
        plancom.pcttotpp(2) = -40.0f;
        plancom.irtndlpp(2) = 2;
        plancom.irnplan(2) = 1;
    }
};

TEST_F(Obligations, MonthlyReturnAndDiversionObligations) {
    // 10 cfs with a use of 40 percent: a return of 6, offset 6 (icu 1), T&C type 2.
    float divleft = -1.0f, rettot = -1.0f, pdrivex = 0.0f;
    settc(27, 1, 1, 1, 10.0f, 0.4f, divleft, rettot, 2, pdrivex);
    EXPECT_NEAR(rettot, 6.0f, 1e-5f);
    EXPECT_EQ(divleft, 0.0f);
    EXPECT_EQ(pdrivex, 10.0f);
    // Return obligation: 6 * 0.6 = 3.6 over two months, 1.8 now; plan 1 charged 1.8 - 6, floored.
    EXPECT_EQ(plancom.pdem(1), 0.0f);
    EXPECT_EQ(plancom.pdemt(1), 0.0f);
    EXPECT_NEAR(plancom.pdem(2), 1.8f, 1e-5f);
    EXPECT_NEAR(plancom.pdemt(2), 1.8f, 1e-5f);
    EXPECT_EQ(plancom.pdrive(2), 10.0f);
    for (int p : {1, 2}) {
        EXPECT_NEAR(plancom.pobl(5, p), 1.8f, 1e-5f) << p;
        EXPECT_NEAR(plancom.pobl(6, p), 1.8f * 31.0f / 28.0f, 1e-5f) << p;
    }
    // Diversion obligation: 0.04 per pattern percent; January 0, then March 10 and April 20;
    // the pattern ends in May, so June's 30 is not charged.
    EXPECT_NEAR(plancom.pobl(7, 1), 0.4f, 1e-6f);
    EXPECT_NEAR(plancom.pobl(8, 1), 0.8f * 31.0f / 30.0f, 1e-6f);
    EXPECT_EQ(plancom.pobl(10, 1), 0.0f);
    EXPECT_EQ(plancom.pobl(7, 2), 0.0f);
    EXPECT_EQ(log(), "");

    // Type 0 charges nothing.
    SetUp();
    pdrivex = 0.0f;
    settc(27, 1, 1, 0, 10.0f, 0.4f, divleft, rettot, 0, pdrivex);
    EXPECT_EQ(divleft, 0.0f);
    EXPECT_EQ(pdrivex, 10.0f);
    EXPECT_EQ(plancom.pdem(2), 0.0f);
    EXPECT_EQ(plancom.pobl(5, 1), 0.0f);
}

TEST_F(Obligations, MonthCounterRunsOnOverTheEntries) {
    // Two diversion entries of a 12-month pattern: the second starts again at the current month
    // after one " Adjusting im " line.
    plancom.pcttotpp(1) = -40.0f;
    plancom.irtndlpp(1) = 2;
    plancom.irnplan(1) = 1;
    float retx2 = -1.0f;
    rtnsecc(27, 1, 1, 1, 10.0f, 0.0f, retx2, 0.0f);
    EXPECT_EQ(retx2, 0.0f);
    EXPECT_NEAR(plancom.pobl(7, 1), 0.8f, 1e-6f);
    EXPECT_EQ(log(), "  Adjusting im            1\n"); // list-directed: a leading blank
}

TEST_F(Obligations, DailyPatternTestsDay366BeforeWrapping) {
    daycom.iday = 1;
    daycom.idy = 30;
    daycom.ido = 3;
    ind.ndlymx = 365;
    for (int d = 30; d <= 365; ++d) daycom.dlyratd(d, 2) = 10.0f;
    float retx2 = -1.0f;
    rtnsecc(27, 1, 1, 1, 2.0f, 0.0f, retx2, 0.0f);
    // 40 percent of 2 cfs: 0.008 per pattern percent, 0.08 a day from day 30 through day 365
    // (slots 3 .. 338); day 366 is 0 and ends it.
    EXPECT_NEAR(retx2, 0.08f, 1e-7f);
    EXPECT_NEAR(plancom.pdem(1), 0.08f, 1e-7f);
    EXPECT_NEAR(plancom.pobld(3, 1), 0.08f, 1e-7f);
    EXPECT_NEAR(plancom.pobld(338, 1), 0.08f, 1e-7f);
    EXPECT_EQ(plancom.pobld(339, 1), 0.0f);
    EXPECT_EQ(plancom.pobld(2, 1), 0.0f);

    // A pattern value of 0 at the current day: nothing in the future at all.
    SetUp();
    daycom.iday = 1;
    daycom.idy = 30;
    daycom.ido = 3;
    ind.ndlymx = 365;
    for (int d = 31; d <= 365; ++d) daycom.dlyratd(d, 2) = 10.0f;
    rtnsecc(27, 1, 1, 1, 2.0f, 0.0f, retx2, 0.0f);
    EXPECT_EQ(retx2, 0.0f);
    for (int kk = 1; kk <= 365; ++kk) EXPECT_EQ(plancom.pobld(kk, 1), 0.0f) << kk;
}

TEST_F(Obligations, PlanTableWithoutEntriesStops) {
    plancom.nrtnpp(2) = 1;
    float retx2 = -1.0f;
    expectStop1([&] { rtnsecc(27, 1, 1, 1, 2.0f, 0.0f, retx2, 0.0f); });
    EXPECT_EQ(log(), "\n  RtnSecC; Problem\n"
                     "           For a Mixed Return Pattern two and only two\n"
                     "           return tables are allowed. Number provided =     0\n"
                     "  RtnsecC; Problem when called by routine #    27\n"
                     " iplan =               1\n");
    EXPECT_EQ(screen, " Stop 1\n");
}
