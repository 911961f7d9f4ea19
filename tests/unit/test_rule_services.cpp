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

using testsupport::ModelTest;

namespace {
template <class F> void expectStop1(F&& f) {
    try {
        f();
        ADD_FAILURE() << "the run did not stop";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.code, 1);
    }
}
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
    setloss(ind.nlog, 0, l2, 1.0f, ind.maxopr, opr2.intern, opr2.oprloss, opr2.oprlossc,
            o.ioprloss, o.ncarry, o.nriver, o.ncnum, oprlost, opreff1, o.oprefft, o.tranloss,
            opr2.internt, o.internl, FStr<12>("R1"));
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
        {"river between", {{1, 1, 20.0f}, {2, 3, 0.0f}, {1, 2, 0.0f}}, 2, 3, 0, 1.0f, 40.0f,
         25.0f},
        // The first carrier's efficiency given by the caller: 30 / 0.5 = 60.
        {"opreff1 half", {{1, 1, 0.0f}}, 1, 1, 0, 0.5f, 80.0f, 60.0f},
        {"over-full carrier", {{1, 3, 0.0f}}, 1, 1, 0, 1.0f, 5.0f, 0.0f},
        {"no chain", {{1, 3, 0.0f}}, 0, 1, 0, 1.0f, 5.0f, 5.0f},
    };
    for (const auto& c : cases) {
        setChain(1, c.slots);
        float divalox = c.divalox, divcarry = -1.0f;
        setcarl(ind.nlog, 0, 1, 1.0f, ind.maxopr, ind.maxdiv, opr2.intern, opr2.oprlossc,
                c.ncarry, c.ncnum, c.noprs, opr2.internt, c.opreff1, dv1.divcap, dv1.divmon,
                divcarry, divalox);
        EXPECT_FLOAT_EQ(divalox, c.want) << c.what;
        EXPECT_FLOAT_EQ(divcarry, c.want) << c.what;
    }
}

// ---- volume limits -------------------------------------------------------------------------------
TEST_F(RuleServices, VolumeLimitsChargedAndGivenBack) {
    // 10 af left in the month, 8 in the year; 6 cfs at 2 af per cfs moves 12 af.
    float mx = 10.0f, ax = 8.0f, m1 = -1.0f, m2 = -1.0f, psto = 5.0f;
    const FStr<12> id("L1");
    setlimit(ind.nlog, 0, 3, 1, 4, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, 0.0f, psto, id);
    EXPECT_EQ(mx, 0.0f);
    EXPECT_EQ(ax, 0.0f);
    EXPECT_EQ(m1, 10.0f);
    EXPECT_EQ(m2, 0.0f);
    EXPECT_EQ(psto, -7.0f); // plan storage is not floored

    // Given back: capped at the monthly maximum 15 and the annual maximum 9.
    setlimit(ind.nlog, 0, 3, 1, 1, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, 0.0f, psto, id);
    EXPECT_EQ(mx, 12.0f);
    EXPECT_EQ(ax, 9.0f);
    EXPECT_EQ(m1, 0.0f);
    EXPECT_EQ(m2, 12.0f);
    EXPECT_EQ(psto, 5.0f);
    setlimit(ind.nlog, 0, 3, 1, 1, 2.0f, 6.0f, mx, ax, 15.0f, 9.0f, m1, m2, 0.0f, psto, id);
    EXPECT_EQ(mx, 15.0f);
    EXPECT_EQ(m2, 15.0f);

    // Charge with the smaller remainder in the month; no plan limit.
    mx = 20.0f, ax = 30.0f, psto = 5.0f;
    setlimit(ind.nlog, 0, 3, 0, 9, 2.0f, 2.5f, mx, ax, 15.0f, 9.0f, m1, m2, 0.0f, psto, id);
    EXPECT_EQ(mx, 15.0f);
    EXPECT_EQ(ax, 25.0f);
    EXPECT_EQ(m1, 20.0f);
    EXPECT_EQ(m2, 15.0f);
    EXPECT_EQ(psto, 5.0f);

    // No limit rule, or a code that neither charges nor gives back: nothing changes.
    for (int lopr : {0, 3}) {
        const int code = lopr == 0 ? 4 : 3;
        m1 = m2 = -1.0f;
        setlimit(ind.nlog, 0, lopr, 1, code, 2.0f, 2.5f, mx, ax, 15.0f, 9.0f, m1, m2, 0.0f, psto,
                 id);
        EXPECT_EQ(mx, 15.0f);
        EXPECT_EQ(ax, 25.0f);
        EXPECT_EQ(m1, -1.0f);
        EXPECT_EQ(m2, -1.0f);
        EXPECT_EQ(psto, 5.0f);
    }
}
