// Wells tied to augmentation plans: the depletion and returns whose lagged parts become the
// plan's future obligations and whose current parts are recorded node by node in avtemp. The
// network is laid into the blocks by hand and every expected value is worked by hand from the
// described arithmetic.
#include "support.h"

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
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        static const char* mon[13] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                      "AUG", "SEP", "OCT", "NOV", "DEC", "TOT"};
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = days[m - 1];
            sy1.iyrmo(m) = 1990;
        }
        for (int m = 1; m <= 13; ++m) charx.xmonam(m) = std::string(mon[m - 1]) + " ";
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
        rtnsecwp(10.0f, retx, rlossx, cuact, 1, 2, 1, 0, 1, 0, 1);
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
        rtnsecwp(25.0f, retx, rlossx, cuact, 1, 2, 1, 0, 1, 0, 1);
        EXPECT_EQ(dv2.ireop, c.ireop);
        EXPECT_FLOAT_EQ(dv2.divchkr, c.divchkr);
        EXPECT_FLOAT_EQ(cuact, c.cuact);
        EXPECT_EQ(rlossx, 0.0f);
        EXPECT_FLOAT_EQ(retx, c.ioptio == 2 && c.entries ? 6.25f : 0.0f);
    }
}

} // namespace
