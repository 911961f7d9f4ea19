// Instream flow rights at a point and over a reach: a scripted step with a reach instream right
// senior to a ditch inside its reach, in both modes; what each mode reserves node by node and
// books at the station; the cases that reserve nothing; the call location. The network is laid
// into the blocks by hand and the expected values are worked by hand.
#include "support.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "rights/rights.h"

using testsupport::ModelTest;

//   1 U ── 2 A ── 3 B ── 4 O (outlet)
//          │
//   5 G ───┘
// Instream station ISF at U with the reach U, A, B (reach nodes 1 to 3); its right 1 has a
// decree of 8 cfs and the station a demand of 8. The ditch DA at A (100 percent efficient, no
// return entries) has a decree and demand of 6. Flows: 3 cfs at U, 10 more from G at A: 3, 13,
// 13, 13, 10.
class InstreamRights : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"A", 3, 3}, {"B", 4, 2}, {"O", 0, 1}, {"G", 2, 4}});
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        wel.idemtyp = 1;

        cid.cifrid(1) = "ISF";
        ifr.ifrsta(1) = 1;
        ifr.ndnifb(1) = 1;
        ifr.ndnifs(1) = 3;
        ifr.ifrrsw(1) = 1;
        ifr.flowrq(1) = 8;
        for (int f = 1; f <= 3; ++f) ifr.florqr(f) = 8;
        cid.cisfwr(1) = "ISF.1";
        ifr.iifrco(1) = 1;
        ifr.dcrifr(1) = 8;
        ind.numifr = ind.numfrr = 1;

        cid.cdivid(1) = "DA";
        dv1.idvsta(1) = 2;
        dv1.idivsw(1) = 1;
        dv1.divcap(1) = 100;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        dv2.nrtn(1) = dv2.nrtn(2) = 1;
        divownc.ndown(1) = divownc.ndown(2) = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 100;
        sy2b.divreq(1) = sy2b.divsw(1) = 6;
        cid.crigid(1) = "DA.1";
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.dcrdiv(1) = 6;
        ind.numdiv = ind.numuse = ind.numdvr = 1;

        flows({3, 13, 13, 13, 10});
        for (int n = 1; n <= 5; ++n) callcom.imcdl(n) = -1;
    }
    // The flow state at the start of the step: avail = river; avinp 100 everywhere, to show that
    // the reservations leave it.
    static void flows(std::initializer_list<float> river) {
        int n = 0;
        for (float v : river) {
            ++n;
            sy2b.river(n) = sy2b.avail(n) = v;
            sy2b.avinp(n) = 100;
        }
    }
    static void expectNodes(FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-5f) << what << " at node " << n;
        }
    }
};

// The instream right is senior to the ditch at A inside its reach. At a point it reserves the
// least free flow of the reach, 3 cfs (at U), at every reach node, and the ditch gets its 6 of
// the 10 left at A. Over the reach each node reserves what it can: 3 at U, 8 at A and at B; the
// station is booked the least, 3; the ditch finds 5 free at A and B and is short, called out at
// its own node. Both times the instream right is short, called out at U.
TEST_F(InstreamRights, ReachRightSeniorToADitchInsideTheReach) {
    const struct Case {
        int ireach;
        std::vector<float> avail, river;
        float ditch;
        int ditchShort, ditchCall;
        std::vector<float> florqr, qdivr;
    } cases[] = {
        {0, {0, 4, 4, 7, 10}, {3, 7, 7, 7, 10}, 6, 0, 0, {8, 8, 8}, {0, 0, 0}},
        {1, {0, 0, 0, 8, 10}, {3, 8, 8, 8, 10}, 5, 1, 2, {5, 0, 0}, {3, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ireach);
        SetUp();
        ifr.ireach = c.ireach;
        int ncall = 0;
        if (c.ireach == 0)
            ifrrig(1, 1, ncall);
        else
            ifrrig2(1, 1, ncall);
        EXPECT_NEAR(ifr.flowrq(1), 5, 1e-5f);
        EXPECT_NEAR(ifr.divi(1), 3, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(14, 1), 3, 1e-5f);
        EXPECT_EQ(callcom.imcdl(1), 1);
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(sy2b.avinp(n), 100.0f) << n;

        int ishort = -1;
        float divactx = -1;
        divrig(2, 1, ishort, divactx, ncall);
        EXPECT_NEAR(divactx, c.ditch, 1e-5f);
        EXPECT_EQ(ishort, c.ditchShort);
        EXPECT_EQ(callcom.imcdl(2), c.ditchCall);
        for (int n = 1; n <= 5; ++n) {
            EXPECT_NEAR(sy2b.avail(n), c.avail[(size_t)n - 1], 1e-5f) << "avail " << n;
            EXPECT_NEAR(sy2b.river(n), c.river[(size_t)n - 1], 1e-5f) << "river " << n;
        }
        for (int f = 1; f <= 3; ++f) {
            EXPECT_NEAR(ifr.florqr(f), c.florqr[(size_t)f - 1], 1e-5f) << "florqr " << f;
            EXPECT_NEAR(ifr.qdivr(f), c.qdivr[(size_t)f - 1], 1e-5f) << "qdivr " << f;
            EXPECT_NEAR(ifr.divir(1, f), c.qdivr[(size_t)f - 1], 1e-5f) << "divir " << f;
        }
    }
    EXPECT_EQ(log(), "");
}

// At a point: rights that reserve nothing and record no call; a reach whose least free flow is
// 0.0009 cfs reserves nothing, books nothing and records the call; a right asking for no more
// than the reach has is not short and records nothing.
TEST_F(InstreamRights, AtAPoint) {
    const struct Case {
        const char* what;
        float divi, flowrq;
        int ifrrsw;
        float availU;
        float reserved;
        int call;
    } cases[] = {
        {"decree used up", 8, 8, 1, 3, 0, -1},
        {"station demand below 0.001", 0, 0.0009f, 1, 3, 0, -1},
        {"station off", 0, 8, 0, 3, 0, -1},
        {"least free flow 0.0009", 0, 1, 1, 0.0009f, 0, 1},
        {"enough on the reach", 0, 2, 1, 3, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        flows({c.availU, 13, 13, 13, 10});
        ifr.divi(1) = c.divi;
        ifr.flowrq(1) = c.flowrq;
        ifr.ifrrsw(1) = c.ifrrsw;
        int ncall = 0;
        ifrrig(1, 1, ncall);
        expectNodes(sy2b.avail, {c.availU - c.reserved, 13 - c.reserved, 13 - c.reserved, 13, 10},
                    "avail");
        expectNodes(sy2b.river, {c.availU, 13, 13, 13, 10}, "river");
        EXPECT_NEAR(ifr.divi(1), c.divi + c.reserved, 1e-6f);
        EXPECT_NEAR(ifr.flowrq(1), c.flowrq - c.reserved, 1e-6f);
        EXPECT_NEAR(sy3.qdiv(14, 1), c.reserved, 1e-6f);
        EXPECT_EQ(callcom.imcdl(1), c.call);
    }
}

// Over a reach: each node is limited by its own free flow and its own decree and demand left;
// the station is booked the least node amount.
TEST_F(InstreamRights, OverAReach) {
    const struct Case {
        const char* what;
        std::vector<float> avail;
        int ndnifs;
        float divir2;
        int ifrrsw;
        std::vector<float> reserved; // at U, A, B
        float booked;
        int call;
    } cases[] = {
        // One node: its own free flow limits it, not the 1 cfs at A below.
        {"a reach of one node", {5, 1, 13, 13, 10}, 1, 0, 1, {5, 0, 0}, 5, 1},
        {"second node without free flow", {9, 0, 13, 13, 10}, 3, 0, 1, {8, 0, 8}, 0, 2},
        // Node A has its decree used up: the station is booked 0 although U and B reserved.
        {"decree used up at one node", {9, 13, 13, 13, 10}, 3, 8, 1, {8, 0, 8}, 0, 0},
        {"station off", {9, 13, 13, 13, 10}, 3, 0, 0, {0, 0, 0}, 0, -1},
        // Below 0.001 at every node: nothing off avail, yet 0.0005 booked.
        {"free flow of 0.0005",
         {0.0005f, 0.0005f, 0.0005f, 13, 10},
         3,
         0,
         1,
         {0, 0, 0},
         0.0005f,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ifr.ireach = 1;
        bases.ioutx = 1;
        int n = 0;
        for (float v : c.avail) {
            ++n;
            sy2b.avail(n) = sy2b.river(n) = v;
        }
        ifr.ndnifs(1) = c.ndnifs;
        ifr.divir(1, 2) = c.divir2;
        ifr.ifrrsw(1) = c.ifrrsw;
        int ncall = 0;
        ifrrig2(1, 1, ncall);
        EXPECT_EQ(bases.ioutx, 0);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(sy2b.avail(i), c.avail[(size_t)i - 1] - c.reserved[(size_t)i - 1], 1e-6f)
                << "avail " << i;
            EXPECT_EQ(sy2b.river(i), c.avail[(size_t)i - 1]) << "river " << i;
            if (i <= c.ndnifs) {
                EXPECT_NEAR(ifr.florqr(i), 8 - c.reserved[(size_t)i - 1], 1e-6f) << i;
                EXPECT_NEAR(ifr.qdivr(i), c.reserved[(size_t)i - 1], 1e-6f) << i;
            }
        }
        EXPECT_NEAR(ifr.divi(1), c.booked, 1e-6f);
        EXPECT_NEAR(ifr.flowrq(1), 8 - c.booked, 1e-6f);
        EXPECT_NEAR(sy3.qdiv(14, 1), c.booked, 1e-6f);
        EXPECT_EQ(callcom.imcdl(1), c.call);
    }
}
