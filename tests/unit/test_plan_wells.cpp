// Wells tied to augmentation plans: the depletion and returns whose lagged parts become the
// plan's future obligations and whose current parts are recorded node by node in avtemp; the well
// right that charges its plan with the net depletion below the well; the augmentation well rule
// (type 37) that pumps for a plan's demand. The
// network is laid into the blocks by hand and every expected value is worked by hand from the
// described arithmetic.
#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "rights/rights.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

namespace {

// A stem U -> W -> B -> O (outlet), the well W1 at W; return-node positions equal node numbers.
// January (31 days) of 1990 in month slot 11 of 12; plan 1 is the well's augmentation plan.
class AugmentedWells : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        model();
    }
    // A fresh model state for the next case of a table.
    static void fresh() {
        resetState();
        model();
    }
    static void model() {
        testsupport::setNetwork({{"U", 2, 4}, {"W", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        for (int n = 1; n <= ind.numsta; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
        }
        ind.nstrtn = ind.numsta;
        testsupport::calendarYear(1990);
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.iyr = 1990;
        ind.mon = 1;
        ind.imo = 11;
        ind.ndlymx = ind.ndlymxx = 12;
        dv2.divchk = 0.01f;
        // Table 1 spreads over three steps, table 2 delivers all in the first.
        sy3.dlyrat(1, 1) = 50.0f;
        sy3.dlyrat(2, 1) = 30.0f;
        sy3.dlyrat(3, 1) = 20.0f;
        daycom.dlyratd(1, 1) = 50.0f;
        daycom.dlyratd(2, 1) = 30.0f;
        daycom.dlyratd(3, 1) = 20.0f;
        ind.ndly(1) = 3;
        sy3.dlyrat(1, 2) = 100.0f;
        daycom.dlyratd(1, 2) = 100.0f;
        ind.ndly(2) = 1;
        ind.numdly = 2;

        // W1 at W, sole source: demand 6, capacity 8, efficiency 75; right R1 of 10 cfs.
        wel.iwell = 1;
        wel.numdivw = 1;
        wel.idemtyp = 1;
        welc.cdividw(1) = "W1";
        wel.idivsww(1) = 1;
        wel.idvstaw(1) = 2;
        wel.divcapw(1) = 8.0f;
        wel.divreqw(1) = 6.0f;
        for (int m = 1; m <= 12; ++m) wel.diveffw(m, 1) = 75.0f;
        tsfilec.effmaxw(1) = 75.0f;
        wel.numdvrw = 1;
        welc.crigidw(1) = "R1";
        wel.idivcow(1, 1) = 1;
        wel.dcrdivw(1) = 10.0f;
        wel.idvrsww(1) = 1;
        // Depletion: all at W by table 1; returns: all at B by table 2.
        depletionTable({{2, 100.0f, 1}});
        returnTable({{3, 100.0f, 2}});
        for (int n = 1; n <= ind.numsta; ++n) callcom.imcdl(n) = -1;
        sy2.nwrord(1, 1) = 6;
        sy2.nwrord(2, 1) = 1;

        plancom.nplan = 1;
        plancom.pid(1) = "P1";
        plancom.pon(1) = 1.0f;
        plancom.iplntyp(1) = 2;
        plancom.iplanwon = 1;
    }
    struct Entry {
        int node;
        float pct;
        int table;
    };
    static void depletionTable(const std::vector<Entry>& e) {
        wel.nrtnw2(1) = 1;
        wel.nrtnw2(2) = 1 + (int)e.size();
        for (size_t i = 0; i < e.size(); ++i) {
            wel.irnstaw2((int)i + 1) = e[i].node;
            wel.pcttotw2((int)i + 1) = e[i].pct;
            wel.irtndlw2((int)i + 1) = e[i].table;
        }
    }
    static void returnTable(const std::vector<Entry>& e) {
        wel.nrtnw(1) = 1;
        wel.nrtnw(2) = 1 + (int)e.size();
        for (size_t i = 0; i < e.size(); ++i) {
            wel.irnstaw((int)i + 1) = e[i].node;
            wel.pcttotw((int)i + 1) = e[i].pct;
            wel.irtndlw((int)i + 1) = e[i].table;
        }
    }
    // One visit of well right 1 from the walk; the amount pumped.
    float pumpRight(int* ncall = nullptr) {
        int n = 0;
        float retx = -9.0f, divact = -9.0f;
        welrig3p(1, 1, 0, retx, divact, ncall ? *ncall : n);
        lastRet = retx;
        return divact;
    }
    // Rule 1 of type 37: right R1 pumps for plan `dest`, charging plan `source` (0 none).
    static void rule(int source, int dest) {
        ind.numopr = 1;
        cid.corid(1) = "AUG1";
        opr2.ityopr(1) = 37;
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(3, 1) = source;
        opr2.iopdes(1, 1) = dest;
        opr1.imonsw(1, 1) = 1;
        plancom.nplan = 2;
        plancom.pid(2) = "P2";
        plancom.pon(2) = 1.0f;
        plancom.iplntyp(2) = 1;
    }
    float runRule(int* ncall = nullptr) {
        int n = 0;
        float retx = -9.0f, divact = -9.0f;
        welaugp(1, 1, retx, divact, ncall ? *ncall : n);
        lastRet = retx;
        return divact;
    }
    float lastRet = 0.0f;
    static void flows(float v) {
        for (int n = 1; n <= ind.numsta; ++n) {
            sy2b.avail(n) = sy2b.river(n) = v;
            sy2b.avinp(n) = 0.0f;
            sy4.avtemp(n) = 0.0f;
        }
    }
};

void expectNodes(const FArray<float, 1>& a, std::initializer_list<float> want, const char* what) {
    int n = 0;
    for (float w : want) {
        ++n;
        EXPECT_NEAR(a(n), w, 1e-5f) << what << " " << n;
    }
}

// Where the parts of a three-step depletion of 6 cfs pumped go (0.06 cfs a percent): 3 now
// (50 %), then 1.8 and 1.2. Monthly, in slots 11, 12 and 1 (wrapped): the buffer gets all three
// (February's share x 31 / 28), the plan only the two lagged ones. Daily, in day slots 12, 1 and
// 2: no rescaling, the daily plan slots only. In the baseflow mode the current share does not
// reach the river (avtemp, depx and ireop stay 0) but the buffer and the plan get the same.
TEST_F(AugmentedWells, DepletionLaggedPartsBecomePlanObligations) {
    struct Case {
        const char* what;
        int iday, ioptio;
        float now; // the current share taken off the river
    };
    const Case cases[] = {
        {"monthly", 0, 2, 3.0f},
        {"daily", 1, 2, 3.0f},
        {"baseflow", 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        daycom.iday = c.iday;
        daycom.ido = 12;
        ind.ioptio = c.ioptio;
        flows(10.0f);
        dv2.divchk = 100.0f;       // the flag does not depend on the threshold here
        plancom.pobl(2, 1) = 0.5f; // an obligation booked earlier stays and grows
        float depx = -1.0f;
        depletep(6.0f, depx, 1, 1, 1);
        EXPECT_NEAR(depx, c.now, 1e-5f);
        EXPECT_EQ(dv2.ireop, c.now > 0.0f ? 1 : 0);
        expectNodes(sy2b.avail, {10.0f, 10.0f - c.now, 10.0f - c.now, 10.0f - c.now}, "avail");
        expectNodes(sy4.avtemp, {0.0f, -c.now, -c.now, -c.now}, "avtemp");
        EXPECT_NEAR(sy3.qdiv(25, 2), c.now, 1e-5f);
        if (c.iday == 0) {
            EXPECT_NEAR(wel.depl(11, 2), 3.0f, 1e-5f);
            EXPECT_NEAR(wel.depl(12, 2), 1.8f * 31.0f / 28.0f, 1e-5f);
            EXPECT_NEAR(wel.depl(1, 2), 1.2f, 1e-5f);
            EXPECT_EQ(plancom.pobl(11, 1), 0.0f);
            EXPECT_NEAR(plancom.pobl(12, 1), 1.8f * 31.0f / 28.0f, 1e-5f);
            EXPECT_NEAR(plancom.pobl(1, 1), 1.2f, 1e-5f);
            EXPECT_EQ(plancom.pobld(1, 1), 0.0f);
        } else {
            EXPECT_NEAR(wel.depld(12, 2), 3.0f, 1e-5f);
            EXPECT_NEAR(wel.depld(1, 2), 1.8f, 1e-5f);
            EXPECT_NEAR(wel.depld(2, 2), 1.2f, 1e-5f);
            EXPECT_EQ(plancom.pobld(12, 1), 0.0f);
            EXPECT_NEAR(plancom.pobld(1, 1), 1.8f, 1e-5f);
            EXPECT_NEAR(plancom.pobld(2, 1), 1.2f, 1e-5f);
            EXPECT_EQ(plancom.pobl(12, 1), 0.0f);
            EXPECT_EQ(plancom.pobl(1, 1), 0.0f);
        }
        EXPECT_FLOAT_EQ(plancom.pobl(2, 1), 0.5f);
    }
}

// Two entries: half at W over three months (0.03 a percent: 1.5 now), half at U all in the
// month (3 now, nothing lagged). depx is the sum 4.5; avtemp falls at each entry's node and below
// it: U -3, W, B and O -4.5. Only the lagged parts of the first entry reach the plan.
TEST_F(AugmentedWells, DepletionSumsTheCurrentPartsOfAllEntries) {
    depletionTable({{2, 50.0f, 1}, {1, 50.0f, 2}});
    flows(10.0f);
    float depx = 0.0f;
    depletep(6.0f, depx, 1, 1, 1);
    EXPECT_NEAR(depx, 4.5f, 1e-5f);
    expectNodes(sy4.avtemp, {-3.0f, -4.5f, -4.5f, -4.5f}, "avtemp");
    expectNodes(sy2b.avail, {7.0f, 5.5f, 5.5f, 5.5f}, "avail");
    EXPECT_NEAR(sy2b.avinp(2), -3.0f, 1e-5f); // the node's own inflow feels only U's share
    EXPECT_NEAR(wel.rdepw(1), 4.5f, 1e-5f);
    EXPECT_EQ(plancom.pobl(11, 1), 0.0f);
    EXPECT_NEAR(plancom.pobl(12, 1), 0.9f * 31.0f / 28.0f, 1e-5f);
    EXPECT_NEAR(plancom.pobl(1, 1), 0.6f, 1e-5f);
}

// Returns of 10 cfs pumped at 75 %: 2.5 returns, 10 % of it is lost (0.25), 90 % goes to B
// over three months (0.0225 a percent): 1.125 now, 0.675 x 31 / 28 and 0.45 later, taken off the
// plan's slots 12 and 1 (below 0: nothing was owed). The use is the single-efficiency split even
// though the well has ground-water land fractions. A return at the outlet (no node below it)
// raises only the outlet.
TEST_F(AugmentedWells, ReturnsCreditThePlanSlots) {
    struct Case {
        const char* what;
        int node;
        std::initializer_list<float> avail, avtemp;
    };
    const Case cases[] = {
        {"at B", 3, {10.0f, 10.0f, 11.125f, 11.125f}, {0.0f, 0.0f, 1.125f, 1.125f}},
        {"at the outlet", 4, {10.0f, 10.0f, 10.0f, 11.125f}, {0.0f, 0.0f, 0.0f, 1.125f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        newcu.areagfw(1) = 0.5f;
        newcu.areagsw(1) = 0.5f;
        wel.pctlosw(1) = 10.0f;
        returnTable({{c.node, 90.0f, 1}});
        flows(10.0f);
        float retx = -1.0f, rlossx = -1.0f, cuact = -1.0f;
        rtnsecwp(10.0f, retx, rlossx, cuact, 1, 0, 1, 0, 1);
        EXPECT_NEAR(cuact, 7.5f, 1e-5f);
        EXPECT_NEAR(rlossx, 0.25f, 1e-6f);
        EXPECT_NEAR(retx, 1.125f, 1e-5f);
        expectNodes(sy2b.avail, c.avail, "avail");
        expectNodes(sy4.avtemp, c.avtemp, "avtemp");
        EXPECT_NEAR(sy3.retur(11, c.node), 1.125f, 1e-5f);
        EXPECT_NEAR(sy3.retur(12, c.node), 0.675f * 31.0f / 28.0f, 1e-5f);
        EXPECT_EQ(plancom.pobl(11, 1), 0.0f);
        EXPECT_NEAR(plancom.pobl(12, 1), -0.675f * 31.0f / 28.0f, 1e-5f);
        EXPECT_NEAR(plancom.pobl(1, 1), -0.45f, 1e-5f);
        EXPECT_EQ(dv2.ireop, 1);
    }
}

// The flag after the returns: 25 cfs pumped at 75 % return 6.25, all now at B: cleared when the
// share is no more than the threshold (6.25 itself), kept above it; the baseflow mode books no
// current share (divchkr 0, flag 0). A well without return entries returns at once: the flag
// and rlossx 0, cuact the caller's.
TEST_F(AugmentedWells, ReturnFlagAndWellsWithoutReturns) {
    struct Case {
        const char* what;
        float divchk;
        int ioptio, entries, ireop;
        float divchkr, cuact;
    };
    const Case cases[] = {
        {"share equal to the threshold", 6.25f, 2, 1, 0, 6.25f, 18.75f},
        {"share above the threshold", 6.2f, 2, 1, 1, 6.25f, 18.75f},
        {"baseflow mode", 0.0f, 9, 1, 0, 0.0f, 18.75f},
        {"no return entries", 0.01f, 2, 0, 0, -3.0f, -5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        if (c.entries == 0) returnTable({});
        ind.ioptio = c.ioptio;
        dv2.divchk = c.divchk;
        dv2.ireop = 1;
        dv2.divchkr = -3.0f;
        flows(10.0f);
        float retx = -1.0f, rlossx = -1.0f, cuact = -5.0f;
        rtnsecwp(25.0f, retx, rlossx, cuact, 1, 0, 1, 0, 1);
        EXPECT_EQ(dv2.ireop, c.ireop);
        EXPECT_FLOAT_EQ(dv2.divchkr, c.divchkr);
        EXPECT_FLOAT_EQ(cuact, c.cuact);
        EXPECT_EQ(rlossx, 0.0f);
        EXPECT_FLOAT_EQ(retx, c.ioptio == 2 && c.entries ? 6.25f : 0.0f);
    }
}

// A tied right pumps 6 cfs (demand 6 < capacity 8 < decree 10). Depletion 0.06 a percent: 3
// now at W, 1.8 x 31 / 28 in February and 1.2 in March, which become the plan's obligations of
// slots 12 and 1. The use is 75 %: 1.5 returns at B now. Net effect below the well: W -3, B and
// O -1.5, so the net depletion is 3 (at W) and goes to the current slot and the total demand.
// How much of it is plan demand depends on what ground water restored: with 10 cfs in the river
// nothing (all 3 well credit); with 2 cfs, W at -1 is made up by 1 (1 demand, 2 credit); with a
// dry river, W at -3 is made up by 3 (all 3 demand).
TEST_F(AugmentedWells, TiedRightChargesItsPlan) {
    struct Case {
        float river, restored, pwellc, pdem;
        std::initializer_list<float> avail;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 3.0f, 0.4f, {10.0f, 7.0f, 8.5f, 8.5f}},
        {2.0f, 1.0f, 2.0f, 1.4f, {2.0f, 0.0f, 1.5f, 1.5f}},
        {0.0f, 3.0f, 0.0f, 3.4f, {0.0f, 0.0f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.river);
        fresh();
        plancom.iplanw(1) = 1;
        plancom.pdem(1) = plancom.pdemt(1) = 0.4f; // set at the start of the step
        flows(c.river);
        EXPECT_FLOAT_EQ(pumpRight(), 6.0f);
        EXPECT_NEAR(lastRet, 1.5f, 1e-5f);
        expectNodes(sy2b.avail, c.avail, "avail");
        EXPECT_NEAR(wel.gw2riv(2), c.restored, 1e-5f);
        EXPECT_NEAR(plancom.pobl(11, 1), 3.0f, 1e-5f);
        EXPECT_NEAR(plancom.pobl(12, 1), 1.8f * 31.0f / 28.0f, 1e-5f);
        EXPECT_NEAR(plancom.pobl(1, 1), 1.2f, 1e-5f);
        EXPECT_NEAR(plancom.pdemt(1), 3.4f, 1e-5f);
        EXPECT_NEAR(plancom.pwellc(1), c.pwellc, 1e-5f);
        EXPECT_NEAR(plancom.pdem(1), c.pdem, 1e-5f);
        EXPECT_FLOAT_EQ(plancom.pdrive(1), 6.0f);
        EXPECT_NEAR(wel.depl(11, 2), 3.0f, 1e-5f);
        EXPECT_FLOAT_EQ(wel.divdw(1), 6.0f);
        EXPECT_FLOAT_EQ(wel.divreqw(1), 0.0f);
        EXPECT_FLOAT_EQ(sy3.qdiv(24, 2), 6.0f);
    }
}

// The trace of a tied right (ichk 206): the heading once, then the line in af (x 1.9835 x 31):
// the case of 10 cfs in the river above, the plan's demand 0.4 unchanged, its well credit 0 to 3.
TEST_F(AugmentedWells, TiedRightTraceLine) {
    plancom.iplanw(1) = 1;
    plancom.pdem(1) = 0.4f;
    flows(10.0f);
    ind.ichk = 206;
    charx.ccall = "R1";
    ind.iwx = 1;
    int ncall = 0;
    pumpRight(&ncall);
    const float f = 1.9835f * 31.0f;
    auto f81 = [](float v) {
        char b[32];
        std::snprintf(b, sizeof b, "%8.1f", (double)v);
        return std::string(b);
    };
    std::string want = "  WelRig3P   1990 JAN     0 W1          ";
    for (int v : {1, 1, 6, 1, 1, 1, 1}) want += testsupport::rjust(std::to_string(v), 8);
    // divreqx, avail0, avail1, avail2, decree left, capacity left, pumped before and after,
    // divdw, net depletion, restored, well credit before and after, demand before and after,
    // divact.
    for (float v : {6.0f * f, 10.0f * f, 7.0f * f, 7.0f * f, 10.0f * f, 8.0f * f, 0.0f, 6.0f * f,
                    6.0f * f, 3.0f * f, 0.0f, 0.0f, 3.0f * f, 0.4f * f, 0.4f * f, 6.0f * f})
        want += f81(v);
    want += "    0 " + std::string(45, ' ');
    const std::string text = log();
    EXPECT_TRUE(has(text, "\n  WelRig3P:  Well Right ID = R1           Destination Type = "
                          "Diversion   \n  WelRig3P    iyr  mon  idy Str_ID      "))
        << text;
    EXPECT_TRUE(testsupport::hasLine(text, want)) << text << "\n" << want;
    EXPECT_EQ(ncall, 1);
}

// The net effect is counted on the path from the well down only, and a net gain or a net
// depletion of 0.001 cfs or less charges nothing; pdrive still gets the pumping. 6 cfs pumped,
// 1.5 returned. (a) Depletion 10 % at W now (0.6), returns at U: U +1.5, W, B, O +0.9. (b) The
// whole depletion at U (3 now, an upstream node): W, B, O -3 + 1.5 at B: least -3 at W. (c), (d)
// Depletion 25 % at W now (1.5), and at W the returns of the pumping less 0.0009 or 0.0011.
TEST_F(AugmentedWells, NetDepletionIsTakenBelowTheWell) {
    struct Case {
        const char* what;
        Entry depletion, returns;
        float pobl1;
    };
    const float pct9 = 100.0f * (1.5f - 0.0009f) / 1.5f, pct11 = 100.0f * (1.5f - 0.0011f) / 1.5f;
    const Case cases[] = {
        {"returns above the well", {2, 10.0f, 2}, {1, 100.0f, 2}, 0.0f},
        {"depletion above the well", {1, 100.0f, 1}, {3, 100.0f, 2}, 3.0f},
        {"net depletion 0.0009", {2, 25.0f, 2}, {2, pct9, 2}, 0.0f},
        {"net depletion 0.0011", {2, 25.0f, 2}, {2, pct11, 2}, 0.0011f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        plancom.iplanw(1) = 1;
        depletionTable({c.depletion});
        returnTable({c.returns});
        flows(10.0f);
        EXPECT_FLOAT_EQ(pumpRight(), 6.0f);
        EXPECT_NEAR(plancom.pobl(11, 1), c.pobl1, 2e-6f);
        EXPECT_NEAR(plancom.pdemt(1), c.pobl1, 2e-6f);
        EXPECT_NEAR(plancom.pwellc(1), c.pobl1, 2e-6f);
        EXPECT_EQ(plancom.pdem(1), 0.0f);
        EXPECT_FLOAT_EQ(plancom.pdrive(1), 6.0f);
    }
}

// A right not tied to a plan in a data set with plan wells: it pumps, depletes and returns as a
// well right and charges no plan. The well supplements diversion D1 under demand type 2: 8 cfs
// (capacity) against the diversion's demand 15 lowers that demand by the 8 pumped (no efficiency
// ratio), the well's own demand 4 to 0 (floored) and the sprinkler requirement 10 to 2.
// Depletion 4 now at W, use 75 %: 2 returns at B.
TEST_F(AugmentedWells, RightWithoutPlanChargesNoPlan) {
    ind.numdiv = 1;
    cid.cdivid(1) = "D1";
    dv1.nduser(1) = 1;
    wel.idivcow2(1) = 1;
    wel.idemtyp = 2;
    wel.divreqw(1) = 4.0f;
    sy2b.divreq(1) = 15.0f;
    newcu.diwrgs(1) = 10.0f;
    flows(10.0f);
    sy4.avtemp(3) = 9.0f;
    EXPECT_FLOAT_EQ(pumpRight(), 8.0f);
    expectNodes(sy2b.avail, {10.0f, 6.0f, 8.0f, 8.0f}, "avail");
    EXPECT_NEAR(wel.depl(12, 2), 2.4f * 31.0f / 28.0f, 1e-5f);
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 7.0f);
    EXPECT_FLOAT_EQ(wel.divreqw(1), 0.0f);
    EXPECT_FLOAT_EQ(newcu.diwrgs(1), 2.0f);
    EXPECT_EQ(sy4.avtemp(3), 0.0f); // zeroed on entry, not touched by the plain routines
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(plancom.pobl(k, 1), 0.0f) << k;
    EXPECT_EQ(plancom.pdrive(1), 0.0f);
    EXPECT_EQ(plancom.pwellc(1), 0.0f);
    EXPECT_EQ(plancom.pdemt(1), 0.0f);
    EXPECT_EQ(callcom.imcdl(2), -1); // no call location for a supplemental well
}

// Plan P2's demand met by the augmentation well rule without a source plan: the least of the
// plan demand, the decree left (10, or as set) and the capacity left (8, or as set); the demand
// test is strict (below 0.001), the decree and capacity tests include 0.001. The pumping is
// booked to the right, well, rule and node and taken off P2's demand; plan 1 is not touched.
// For 5 cfs: depletion 2.5 now at W, 1.25 returns at B.
TEST_F(AugmentedWells, AugmentationWellMeetsThePlanDemand) {
    struct Case {
        const char* what;
        float pdem, decree, capacity, pumped;
        const char* why;
    };
    const Case cases[] = {
        {"plan demand", 5.0f, 10.0f, 8.0f, 5.0f, "NA"},
        {"decree left", 9.0f, 6.0f, 8.0f, 6.0f, "NA"},
        {"capacity left", 9.0f, 10.0f, 7.0f, 7.0f, "NA"},
        {"demand 0.0009", 0.0009f, 10.0f, 8.0f, 0.0f, "Plan Demand (DIVREQx) = 0"},
        {"demand 0.001", 0.001f, 10.0f, 8.0f, 0.001f, "NA"},
        {"decree 0.001", 9.0f, 0.001f, 8.0f, 0.0f, "Remaining Well Decree is zero"},
        {"capacity 0.001", 9.0f, 10.0f, 0.001f, 0.0f, "Remaining Well Capacity is zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        rule(0, 2);
        ind.ichk = 137;
        charx.ccall = "AUG1";
        plancom.pdem(2) = c.pdem;
        wel.dcrdivw(1) = c.decree;
        wel.divcapw(1) = c.capacity;
        flows(10.0f);
        const std::string before = log();
        EXPECT_FLOAT_EQ(runRule(), c.pumped);
        EXPECT_EQ(lastRet, 0.0f);
        const float dep = c.pumped * 0.5f, ret = c.pumped * 0.25f;
        expectNodes(sy2b.avail, {10.0f, 10.0f - dep, 10.0f - dep + ret, 10.0f - dep + ret},
                    "avail");
        EXPECT_NEAR(plancom.pdem(2), c.pdem - c.pumped, 1e-6f);
        EXPECT_FLOAT_EQ(opr2.divo(1), c.pumped);
        EXPECT_FLOAT_EQ(wel.divdw(1), c.pumped);
        EXPECT_FLOAT_EQ(wel.divmonw(1), c.pumped);
        EXPECT_FLOAT_EQ(wel.usemonw(1), c.pumped);
        EXPECT_FLOAT_EQ(sy3.qdiv(24, 2), c.pumped);
        EXPECT_EQ(plancom.pdem(1), 0.0f);
        EXPECT_EQ(plancom.pobl(12, 1), 0.0f);
        EXPECT_EQ(plancom.pdrive(1), 0.0f);
        const std::string added = log().substr(before.size());
        EXPECT_TRUE(has(added, testsupport::pad(c.why, 48))) << added;
    }
}

// The reasons before the demand, in their order; nothing is pumped or charged.
TEST_F(AugmentedWells, AugmentationWellReasons) {
    struct Case {
        const char* what;
        int monsw, wellOn, rightOn;
        float planOn;
        int iwhy;
        const char* why;
    };
    const Case cases[] = {
        {"month off", 0, 0, 0, 0.0f, 1, "Monthly switch Off"},
        {"well off", 1, 0, 0, 0.0f, 1, "Source Well Structure is off"},
        {"right off", 1, 1, 0, 0.0f, 2, "Source Well Right is off"},
        {"plan off", 1, 1, 1, 0.0f, 3, "Destination Plan is off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        rule(1, 2);
        ind.ichk = 137;
        charx.ccall = "AUG1";
        opr1.imonsw(1, 1) = c.monsw;
        wel.idivsww(1) = c.wellOn;
        wel.idvrsww(1) = c.rightOn;
        plancom.pon(2) = c.planOn;
        plancom.pdem(2) = 5.0f;
        flows(10.0f);
        const std::string before = log();
        EXPECT_FLOAT_EQ(runRule(), 0.0f);
        expectNodes(sy2b.avail, {10.0f, 10.0f, 10.0f, 10.0f}, "avail");
        EXPECT_FLOAT_EQ(plancom.pdem(2), 5.0f);
        EXPECT_EQ(plancom.pdrive(1), 0.0f);
        const std::string added = log().substr(before.size());
        EXPECT_TRUE(has(added, testsupport::rjust(std::to_string(c.iwhy), 5) + " " +
                                   testsupport::pad(c.why, 48)))
            << added;
    }
}

// With a source plan the net effect of the pumping below the well is charged to it, with no
// threshold. 6 cfs pumped for P2 (demand 9, decree 6): depletion 3 now at W and the lagged 1.8
// x 31 / 28 and 1.2 to plan 1's slots 12 and 1; net effect W -3, B and O -1.5: plan 1's current
// slot, demand and total demand rise by 3. With the returns above the well (depletion 10 % now,
// 0.6; returns 1.5 at U) the net effect is a gain of 0.9 at every node of the path, which
// lowers them by 0.9. Source and destination the same plan: its demand 9 rises by the 3 and
// falls by the 6 pumped.
TEST_F(AugmentedWells, AugmentationWellChargesItsSourcePlan) {
    struct Case {
        const char* what;
        int dest;
        bool gain;
        float net, pdem1, pdem2;
    };
    const Case cases[] = {
        {"net depletion", 2, false, 3.0f, 3.4f, 3.0f},
        {"net gain", 2, true, -0.9f, -0.5f, 3.0f},
        {"source is the destination", 1, false, 3.0f, 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        rule(1, c.dest);
        plancom.pdem(1) = c.dest == 1 ? 9.0f : 0.4f;
        plancom.pdem(2) = c.dest == 2 ? 9.0f : 0.0f;
        wel.dcrdivw(1) = 6.0f;
        if (c.gain) {
            depletionTable({{2, 10.0f, 2}});
            returnTable({{1, 100.0f, 2}});
        }
        flows(10.0f);
        EXPECT_FLOAT_EQ(runRule(), 6.0f);
        EXPECT_NEAR(plancom.pobl(11, 1), c.net, 1e-5f);
        EXPECT_NEAR(plancom.pdemt(1), c.net, 1e-5f);
        EXPECT_NEAR(plancom.pdem(1), c.pdem1, 1e-5f);
        EXPECT_NEAR(plancom.pdem(2), c.pdem2, 1e-5f);
        EXPECT_FLOAT_EQ(plancom.pdrive(1), 6.0f);
        EXPECT_NEAR(plancom.pobl(12, 1), c.gain ? 0.0f : 1.8f * 31.0f / 28.0f, 1e-5f);
        EXPECT_FLOAT_EQ(opr2.divo(1), 6.0f);
    }
}

} // namespace
