// The largest diversion that counts its own returns within the step: the per-node limits, the
// trial on the copy avtemp and its correction; and the out-of-priority rule's variant. The
// network is laid into the blocks by hand and the expected values are worked by hand.
#include "support.h"

#include <string>
#include <vector>

#include "accounting/accounting.h"

using testsupport::ModelTest;

namespace {
struct Entry {
    int node;
    float pct;
    int table;
};
} // namespace

//   1 U ── 2 D ── 3 B ── 4 O (outlet)
//                 │
//          5 T ───┘
// The diversion at D (user 1, 60 percent); avail 50, 30, 10, 20, 40; B is the least below D.
class OwnReturns : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"D", 3, 3}, {"B", 4, 2}, {"O", 0, 1}, {"T", 3, 3}});
        for (int n = 1; n <= 5; ++n) sy2.irnord(n) = n;
        ind.numdiv = ind.numuse = 1;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        cid.cdivid(1) = "D1";
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = days[m - 1];
            dv3.diveff(m, 1) = 60;
        }
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 2;
        dv2.divchk = 0.01f;
        table(1, {50, 50}); // half of a return arrives in the month of the diversion
        table(2, {100});
        table(3, {0, 100}); // all of it later
        const float av[5] = {50, 30, 10, 20, 40};
        for (int n = 1; n <= 5; ++n) {
            sy2b.avail(n) = av[n - 1];
            sy2b.river(n) = av[n - 1];
        }
    }
    static void table(int t, std::initializer_list<float> v) {
        int j = 0;
        for (float x : v) sy3.dlyrat(++j, t) = x;
        ind.ndly(t) = j;
    }
    static void entries(const std::vector<Entry>& es) {
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 1 + (int)es.size();
        int k = 0;
        for (const auto& e : es) {
            ++k;
            dv2.irnsta(k) = e.node;
            dv2.pcttot(k) = e.pct;
            dv2.irtndl(k) = e.table;
        }
    }
};

TEST_F(OwnReturns, LargestDiversionWithItsReturns) {
    struct Case {
        const char* what;
        std::vector<Entry> es;
        int iter, ieffmax, irturn;
        float areasf, diwrsf, availD;
        float pavail;
        int ieff2;
    } cases[] = {
        // No returns: the least avail below, 10 at B; the trial leaves 0 there.
        {"limited below, no own returns", {}, 1, 0, 0, 0, 0, 30, 10, 1},
        // e = 0.4, half of the return back now at B and O: 10 / (1 - 0.4 x 0.5) = 12.5; the
        // trial returns 2.5 to B and leaves it at 0.
        {"limited below with own returns", {{3, 100, 1}}, 1, 0, 0, 0, 0, 30, 12.5f, 1},
        {"returns that all come later", {{3, 100, 3}}, 1, 0, 0, 0, 0, 30, 10, 1},
        // No credit at the diverting node itself.
        {"the diverting node is the least", {{3, 100, 1}}, 1, 0, 0, 0, 0, 5, 5, 1},
        // iter 2 counts the whole diversion as returning: D gives no limit (b = 0), B
        // 10 / 0.5 = 20, O 40; the trial's real use of 60 percent of 20 returns 8 x 0.5 = 4,
        // leaving B at 10 + 4 - 20 = -6, which lowers the diversion to 14.
        {"iter 2 and the shortfall of the trial", {{3, 100, 1}}, 2, 1, 0, 0, 0, 30, 14, 1},
        // Land-use split, e = 1 - 0.6 = 0.4: 12.5; the trial uses 7.499 of a potential 7.5,
        // so B keeps 0.0005 cfs, which is added.
        {"a small positive rest is added", {{3, 100, 1}}, 1, 1, 0, 1, 7.499f, 30, 12.5005f, 1},
        // A rest of 0.25 cfs is above the tolerance: no change.
        {"a rest above the tolerance", {{3, 100, 1}}, 1, 1, 0, 1, 7.0f, 30, 12.5f, 1},
        // A carrier takes the average 60 percent although the maximum is 80.
        {"carrier", {{3, 100, 1}}, 1, 1, 3, 0, 0, 30, 12.5f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        entries(c.es);
        effmaxc.ieffmax = c.ieffmax;
        tsfilec.effmax(1) = c.irturn == 3 ? 80 : 60;
        effmaxc.diwrreq(1) = 100;
        dv2.irturn(1) = c.irturn;
        newcu.areasf(1) = c.areasf;
        newcu.effc(1) = 1;
        newcu.efff(1) = 0.6f;
        newcu.diwrsf(1) = c.diwrsf;
        sy2b.avail(2) = c.availD;
        int ieff2 = 1;
        float pavail = -9;
        const int ire = (int)c.es.size();
        rtnmax(c.iter, 1, 1, ire, 2, 3, 0.001f, pavail, ieff2, 0, FStr<12>("DivRig"),
               FStr<12>("R1"));
        EXPECT_NEAR(pavail, c.pavail, 2e-6f);
        EXPECT_EQ(ieff2, c.ieff2);
        // The flow state and the structure's state are untouched.
        EXPECT_EQ(sy2b.avail(3), 10.0f);
        EXPECT_EQ(sy2b.river(3), 10.0f);
        EXPECT_EQ(newcu.diwrsf(1), c.diwrsf);
        EXPECT_EQ(effmaxc.diwrreq(1), 100.0f);
        EXPECT_EQ(dv1.rloss(1), 0.0f);
    }
    EXPECT_EQ(log(), "");
}

// The trial copy is read only on the walk from D (D, B, O); off it (U, T) it is a copy of avail
// only where a plan or rule routine may read it afterwards.
TEST_F(OwnReturns, TrialCopyOffTheWalk) {
    for (const bool plans : {false, true}) {
        SCOPED_TRACE(plans ? "with a plan" : "without plans or rules");
        SetUp();
        entries({{3, 100, 1}});
        effmaxc.diwrreq(1) = 100;
        plancom.nplan = plans ? 1 : 0;
        for (int n = 1; n <= 5; ++n) sy4.avtemp(n) = 999;
        int ieff2 = 1;
        float pavail = -9;
        rtnmax(1, 1, 1, 1, 2, 3, 0.001f, pavail, ieff2, 0, FStr<12>("DivRig"), FStr<12>("R1"));
        EXPECT_NEAR(pavail, 12.5f, 2e-6f);
        // The trial: 12.5 out of D, B and O, 2.5 of its returns back at B and O.
        EXPECT_NEAR(sy4.avtemp(2), 17.5f, 2e-6f);
        EXPECT_NEAR(sy4.avtemp(3), 0.0f, 2e-6f);
        EXPECT_NEAR(sy4.avtemp(4), 10.0f, 2e-6f);
        EXPECT_EQ(sy4.avtemp(1), plans ? 50.0f : 999.0f);
        EXPECT_EQ(sy4.avtemp(5), plans ? 40.0f : 999.0f);
    }
    EXPECT_EQ(log(), "");
}

TEST_F(OwnReturns, OutOfPriorityVariant) {
    struct Case {
        const char* what;
        std::vector<Entry> es;
        int iter, ieffmax, irturn, ioprtn;
        float pcts, availD;
        bool planAtB;
        float pavail;
    } cases[] = {
        {"return share counted", {{3, 100, 1}}, 1, 0, 0, 0, 1, 30, false, 12.5f},
        {"a return at a plan's node does not count", {{3, 100, 1}}, 1, 0, 0, 0, 1, 30, true, 10},
        // pcts 0.5: share 0.25, u = 0.1: 10 / 0.9.
        {"returns scaled by the rule's fraction",
         {{3, 100, 1}},
         1,
         0,
         0,
         0,
         0.5f,
         30,
         false,
         10 / 0.9f},
        // Variable efficiency: e = 1 - 80 / 100 = 0.2; u = 0.1.
        {"maximum efficiency", {{3, 100, 1}}, 1, 1, 0, 0, 1, 30, false, 10 / 0.9f},
        // u = 1 at B and O: no limit there (1e10); D's 30 is the least.
        {"a full immediate return gives no limit", {{3, 100, 2}}, 2, 0, 0, 0, 1, 30, false, 30},
        // u = 2: the limits below are negative, the result 0.
        {"more than the diversion back", {{3, 100, 2}, {3, 100, 2}}, 2, 0, 0, 0, 1, 30, false, 0},
        // The credit of -3 cfs at D under the switch, not for a use type 4.
        {"current-step credit at the diverting node", {}, 1, 0, 0, 1, 1, 5, false, 2},
        {"no credit for a use type 4", {}, 1, 0, 4, 1, 1, 5, false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        entries(c.es);
        effmaxc.ieffmax = c.ieffmax;
        tsfilec.effmax(1) = 80;
        dv2.irturn(1) = c.irturn;
        ind.ioprtn = c.ioprtn;
        sy3.currtn(2) = -3;
        sy2b.avail(2) = c.availD;
        if (c.planAtB) plancom.ipnode(3) = 1;
        float pavail = -9;
        rtnmaxe(c.iter, 1, 1, (int)c.es.size(), 2, 3, 0.001f, c.pcts, pavail, FStr<12>("OopDiv"));
        EXPECT_NEAR(pavail, c.pavail, 2e-6f);
        EXPECT_EQ(sy2b.avail(2), c.availD);
    }
    EXPECT_EQ(log(), "");
}
