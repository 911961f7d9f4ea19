// Direct flow rights and the diversion solver: a scripted step over a hand-ordered list of rights
// on a small network with a tributary junction, the cases that divert nothing, the demand types,
// a transmountain user, owner shares, the solver's outcomes and its passes with the user's own
// returns, and the call location recorded after each right. The network is laid into the blocks
// by hand and the expected allocations are worked by hand.
#include "support.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "walkspeed/internal.h"
#include "driver/driver.h"
#include "rights/rights.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

//   1 U ── 2 A ──┐
//                3 J ── 4 B ── 5 O (outlet)
//          6 T ──┘
// Structures DA at A, DB at B and DT at T (structure = user 1, 2, 3), 100 percent efficient, no
// return entries. Rights: 1 DB.1 (decree 12), 2 DA.1 (8), 3 DT.1 (5), 4 DB.2 (2). Base flows 10
// cfs at U and 4 at T: river 10, 10, 14, 14, 14, 4 at U, A, J, B, O, T.
class DirectRights : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork(
            {{"U", 2, 5}, {"A", 3, 4}, {"J", 4, 3}, {"B", 5, 2}, {"O", 0, 1}, {"T", 3, 4}});
        for (int n = 1; n <= 6; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
        }
        ind.nstrtn = 6;
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        wel.idemtyp = 1;
        dv2.divchk = 0.01f;
        sy3.dlyrat(1, 1) = 100; // a return arrives in the month of the diversion
        ind.ndly(1) = 1;
        ind.numdly = 1;
        structure(1, "DA", 2, 8);
        structure(2, "DB", 4, 12);
        structure(3, "DT", 6, 5);
        dv1.nduser(4) = 4;
        dv2.nrtn(4) = 1;
        divownc.ndown(4) = 1;
        ind.numdiv = ind.numuse = 3;
        right(1, "DB.1", 2, 12);
        right(2, "DA.1", 1, 8);
        right(3, "DT.1", 3, 5);
        right(4, "DB.2", 2, 2);
        ind.numdvr = 4;
        flows({10, 10, 14, 14, 14, 4}, {0, 10, 14, 14, 14, 0});
        for (int n = 1; n <= 6; ++n) callcom.imcdl(n) = -1;
    }
    static void structure(int nd, const char* id, int node, float demand) {
        cid.cdivid(nd) = id;
        dv1.idvsta(nd) = node;
        dv1.idivsw(nd) = 1;
        dv1.divcap(nd) = 100;
        dv1.nduser(nd) = nd;
        dv2.nrtn(nd) = 1;
        divownc.ndown(nd) = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, nd) = 100;
        sy2b.divreq(nd) = demand;
        sy2b.divsw(nd) = demand;
    }
    static void right(int l, const char* id, int nd, float decree) {
        cid.crigid(l) = id;
        dv3.idivco(1, l) = nd;
        dv3.idivco(2, l) = 1;
        dv3.dcrdiv(l) = decree;
    }
    // The flow state at the start of the step: avail = river.
    static void flows(std::initializer_list<float> river, std::initializer_list<float> avinp) {
        int n = 0;
        for (float v : river) {
            ++n;
            sy2b.river(n) = sy2b.avail(n) = v;
        }
        n = 0;
        for (float v : avinp) sy2b.avinp(++n) = v;
        for (int nd = 1; nd <= 3; ++nd) sy2.qstern(nd) = sy2b.river(dv1.idvsta(nd));
    }
    static void expectNodes(FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-4f) << what << " at node " << n;
        }
    }
    struct Visit {
        int ishort;
        float divactx;
    };
    // One visit of direct right l2 at walk position iw.
    static Visit visit(int iw, int l2) {
        Visit v{-9, -9.0f};
        int ncallx = 0;
        divrig(iw, l2, v.ishort, v.divactx, ncallx);
        return v;
    }
};

// The senior right at B takes its decree; the junior ditch upstream at A gets only what B left
// below it, so B calls A out; the junior on the tributary finds nothing free at B below the
// junction and is called out by B too.
TEST_F(DirectRights, SeniorDownstreamCallsOutJuniorsUpstreamAndOnTheTributary) {
    const struct {
        int l2;
        int ishort;
        float divact;
        int node, imcdl;
    } steps[] = {{1, 0, 12, 4, 0}, {2, 1, 2, 2, 4}, {3, 1, 0, 6, 4}};
    int iw = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "right " << s.l2);
        const Visit v = visit(++iw, s.l2);
        EXPECT_EQ(v.ishort, s.ishort);
        EXPECT_NEAR(v.divactx, s.divact, 1e-5f);
        EXPECT_EQ(callcom.imcdl(s.node), s.imcdl);
    }
    expectNodes(sy2b.avail, {10, 8, 12, 0, 0, 4}, "avail");
    expectNodes(sy2b.river, {10, 8, 12, 0, 0, 4}, "river");
    expectNodes(sy2b.avinp, {0, 10, 12, 12, 0, 0}, "avinp");
    EXPECT_NEAR(sy3.qdiv(5, 4), 12, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(5, 2), 2, 1e-5f);
    EXPECT_EQ(sy3.qdiv(5, 6), 0.0f);
    const float divreq[3] = {6, 0, 5}, divd[3] = {12, 2, 0}, use[3] = {2, 12, 0};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(sy2b.divreq(k), divreq[k - 1], 1e-5f) << k;
        EXPECT_NEAR(dv3.divd(k), divd[k - 1], 1e-5f) << k;
        EXPECT_NEAR(dv1.usemon(k), use[k - 1], 1e-5f) << k;
        EXPECT_NEAR(dv1.divmon(k), use[k - 1], 1e-5f) << k;
        EXPECT_NEAR(effmaxc.dcu(k), use[k - 1], 1e-5f) << k; // all of it consumed
    }
    EXPECT_EQ(dv2.iretsw, 1);
    EXPECT_EQ(log(), "");
}

// Rights that divert nothing: the flow state and the demands stay, the call location is still
// recorded (B has no free flow in these cases, so A's location is B).
TEST_F(DirectRights, RightsThatDivertNothing) {
    const struct Case {
        const char* what;
        int idivsw;
        float demand, decree, divd, divcap, divmon;
        int irturn;
        float availA;
        int ishort;
    } cases[] = {
        {"structure off", 0, 8, 8, 0, 100, 0, 0, 10, 0},
        {"demand below 0.001", 1, 0.0009f, 8, 0, 100, 0, 0, 10, 0},
        {"decree left exactly 0.001", 1, 8, 0.002f, 0.001f, 100, 0, 0, 10, 0},
        {"capacity left exactly 0.001", 1, 8, 8, 0, 0.002f, 0.001f, 0, 10, 0},
        {"no free flow at the node", 1, 8, 8, 0, 100, 0, 0, 0.001f, 1},
        {"no free flow, transmountain", 1, 8, 8, 0, 100, 0, 4, 0.001f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        flows({10, c.availA, 14, 0, 0, 4}, {0, 10, 14, 14, 14, 0});
        dv1.idivsw(1) = c.idivsw;
        sy2b.divreq(1) = sy2b.divsw(1) = c.demand;
        dv3.dcrdiv(2) = c.decree;
        dv3.divd(2) = c.divd;
        dv1.divcap(1) = c.divcap;
        dv1.divmon(1) = c.divmon;
        dv2.irturn(1) = c.irturn;
        const Visit v = visit(1, 2);
        EXPECT_EQ(v.ishort, c.ishort);
        EXPECT_EQ(v.divactx, 0.0f);
        EXPECT_EQ(sy2b.avail(2), c.availA);
        EXPECT_EQ(sy2b.river(2), c.availA);
        EXPECT_EQ(sy2b.divreq(1), c.demand);
        EXPECT_EQ(dv3.divd(2), c.divd);
        EXPECT_EQ(dv1.divmon(1), c.divmon);
        EXPECT_EQ(sy3.qdiv(5, 2), 0.0f);
        EXPECT_EQ(callcom.imcdl(2), 4);
        EXPECT_EQ(dv2.iretsw, 0);
    }
}

// Demand types 4 and 5 divert the surface-water demand divsw and floor divreq at 0; types 1 to
// 3 divert divreq and leave divsw alone. A transmountain user is limited by the flow at its node
// at the start of the step, lowers it by what it takes and is booked in column 8.
TEST_F(DirectRights, DemandTypesAndTransmountainUser) {
    const struct Case {
        int idemtyp, irturn;
        float qstern, divact, divreq, divsw, qstern2;
        int col, ishort;
    } cases[] =
        {
            {1, 0, 14, 2, 0, 6, 14, 5, 0}, {3, 0, 14, 2, 0, 6, 14, 5, 0},
            {4, 0, 14, 6, 0, 0, 14, 5, 0}, {5, 0, 14, 6, 0, 0, 14, 5, 0},
            {4, 4, 5, 5, 0, 1, 0, 8, 1}, // 6 allowed, 5 at the node at the step's start
        };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "demand type " << c.idemtyp << " use " << c.irturn);
        SetUp();
        wel.idemtyp = c.idemtyp;
        dv2.irturn(2) = c.irturn;
        sy2.qstern(2) = c.qstern;
        sy2b.divreq(2) = 2;
        sy2b.divsw(2) = 6;
        const Visit v = visit(1, 1);
        EXPECT_NEAR(v.divactx, c.divact, 1e-5f);
        EXPECT_EQ(v.ishort, c.ishort);
        EXPECT_NEAR(sy2b.divreq(2), c.divreq, 1e-5f);
        EXPECT_NEAR(sy2b.divsw(2), c.divsw, 1e-5f);
        EXPECT_NEAR(sy2.qstern(2), c.qstern2, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(c.col, 4), c.divact, 1e-5f);
        EXPECT_EQ(sy3.qdiv(c.col == 5 ? 8 : 5, 4), 0.0f);
        EXPECT_NEAR(sy2b.avail(4), 14 - c.divact, 1e-5f);
    }
}

// Owners of DB: shares 0.6 and 0.5 are applied as they stand; the two rights of the structure in
// one step add up. A diversion of exactly 0.001 cfs neither splits nor sets iretsw; a shortfall of
// exactly 0.001 cfs is not short. A structure with one owner is not split.
TEST_F(DirectRights, OwnerSharesAndTheSmallestAmounts) {
    divownc.ndown(1) = 1; // DA: owner 1 alone
    divownc.ndown(2) = 2; // DB: owners 2 and 3
    divownc.ndown(3) = 4;
    divownc.ndown(4) = 4;
    divownc.divownp(1) = 1.0f;
    divownc.divownp(2) = 0.6f;
    divownc.divownp(3) = 0.5f;
    divownc.numownd = 3;

    Visit v = visit(1, 1);
    EXPECT_NEAR(v.divactx, 12, 1e-5f);
    EXPECT_NEAR(divownc.divownq(2), 7.2f, 1e-5f);
    EXPECT_NEAR(divownc.divownq(3), 6.0f, 1e-5f);
    sy2b.divreq(2) = 2;
    v = visit(2, 4);
    EXPECT_NEAR(v.divactx, 2, 1e-5f);
    EXPECT_NEAR(divownc.divownq(2), 8.4f, 1e-5f);
    EXPECT_NEAR(divownc.divownq(3), 7.0f, 1e-5f);

    SetUp();
    divownc.ndown(1) = 1; // DA: owner 1 alone
    divownc.ndown(2) = divownc.ndown(3) = divownc.ndown(4) = 2;
    divownc.divownp(1) = 1.0f;
    v = visit(1, 2);
    EXPECT_NEAR(v.divactx, 8, 1e-5f);
    EXPECT_EQ(divownc.divownq(1), 0.0f);

    SetUp();
    divownc.ndown(2) = 1;
    divownc.ndown(3) = 3;
    divownc.ndown(4) = 3;
    divownc.divownp(1) = divownc.divownp(2) = 0.5f;
    sy2b.divreq(2) = 0.001f;
    v = visit(1, 1);
    EXPECT_EQ(v.divactx, 0.001f);
    EXPECT_EQ(v.ishort, 0);
    EXPECT_EQ(dv2.iretsw, 0);
    EXPECT_EQ(divownc.divownq(1), 0.0f);

    SetUp();
    flows({10, 10, 14, 2, 2, 4}, {0, 10, 14, 14, 2, 0});
    sy2b.divreq(1) = 2.001f; // 2 free at B
    v = visit(1, 2);
    EXPECT_NEAR(v.divactx, 2, 1e-6f);
    EXPECT_EQ(v.ishort, 0);
}

// The owner listing of the node named by the detailed output switch.
TEST_F(DirectRights, OwnerListingOfTheTracedNode) {
    divownc.ndown(2) = 1;
    divownc.ndown(3) = 3;
    divownc.ndown(4) = 3;
    divownc.divnamo(1) = "North";
    divownc.divnamo(2) = "South";
    divownc.divownp(1) = 0.75f;
    divownc.divownp(2) = 0.25f;
    divownc.divownq(1) = 1.0f;
    const FStr<4> feb = "FEB";
    accdiv(ind.nlog, divownc.maxownd, 2, 4.0f, divownc.ndown, divownc.divownp, divownc.divownq,
           10.0f, -4, 4, 1990, feb, divownc.divnamo);
    const std::string l = log();
    EXPECT_TRUE(has(l, "  AccDiv;  Detailed allocation of a diversion to owners\n")) << l;
    // 4 cfs x 0.75 added to 1 cfs: 4 cfs; 40 af diverted, 75 percent, 40 af.
    EXPECT_TRUE(has(l, "           1990 FEB     2    1 North                         40.0      "
                       "75.0      40.0       4.0\n"))
        << l;
    EXPECT_TRUE(has(l, "           1990 FEB     2    2 Total                         40.0     "
                       "100.0      50.0       5.0\n"))
        << l;
    EXPECT_NEAR(divownc.divownq(2), 1.0f, 1e-6f);
}

// The solver on its own: its outcome codes and what each books.
TEST_F(DirectRights, SolverOutcomes) {
    const struct Case {
        const char* what;
        int iscd, nd, iresw;
        float divalo, eff;
        float divact;
        int icase, iwhy;
        const char* cwhy;
        float dcu;
        int ireop; // set to 1 before; the return routine clears it, as the solver does below 0.001
    } cases[] = {
        {"enough without returns", 4, 2, 0, 12, 100, 12, 2, 0, "NA", 12, 0},
        {"allowance below 0.001", 4, 2, 0, 0.0009f, 100, 0, 0, 2,
         "DsaMod Available diversion (divalo) is zero", 0, 0},
        {"no returns (iresw 1): least of allowance and flow", 2, 1, 1, 20, 100, 10, 1, 0, "NA", 0,
         1},
        {"the least flow below the tributary", 6, 3, 0, 5, 100, 4, 4, 0, "NA", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, c.nd) = c.eff;
        dv2.ireop = 1;
        int ioutin = 7, imcd = 0, ieff2 = 1, iwhy = -1, icase = -1, ishort = 0;
        float pavail = 0, divact = -1, divactl = -1;
        FStr<48> cwhy;
        const FStr<12> by = "DivRig", id = "R";
        dsamod({5, 1, c.iscd, sy2.ndnnod(c.iscd), c.nd, c.nd, c.iresw, c.divalo, 1.0f}, ieff2,
               57.0f, ishort, {ioutin, imcd, pavail, divact, divactl, icase, iwhy, cwhy}, {by, id});
        EXPECT_EQ(ioutin, 0);
        EXPECT_NEAR(divact, c.divact, 1e-5f);
        EXPECT_EQ(divactl, divact);
        EXPECT_EQ(icase, c.icase);
        EXPECT_EQ(iwhy, c.iwhy);
        EXPECT_EQ(cwhy, c.cwhy);
        EXPECT_EQ(ishort, 0);
        EXPECT_NEAR(effmaxc.dcu(c.nd), c.dcu, 1e-5f); // iresw 1 books no use
        EXPECT_NEAR(sy2b.river(c.iscd),
                    (c.iscd == 4   ? 14
                     : c.iscd == 2 ? 10
                                   : 4) -
                        c.divact,
                    1e-5f);
        EXPECT_EQ(dv2.ireop, c.ireop);
    }
}

// The solver returns the least node of the way down as a walk after its last take finds it, for
// every caller: DB at B takes from 14 cfs at B and O, half of it returning at the node of its one
// return entry.
TEST_F(DirectRights, TheSolversLeastNodeIsTheWalksAfterItsTake) {
    const struct Case {
        const char* what;
        float divalo;
        int returnNode; // 0: no return entry
        float percent;
    } cases[] = {
        {"flow left, no returns", 12, 0, 100},
        {"flow left, a return below", 12, 5, 100},
        {"flow left, a return at its own node", 12, 4, 100},
        {"a return upstream raises nodes off the way", 12, 2, 100},
        {"a return share below 0", 12, 5, -100},
        {"the whole flow taken", 14, 0, 100},
        {"0.0005 left", 13.9995f, 0, 100},
        {"nothing taken", 0.0009f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        keptLeastReset();
        flowStampsReset();
        if (c.returnNode != 0) {
            for (int m = 1; m <= 12; ++m) dv3.diveff(m, 2) = 50;
            dv2.nrtn(2) = 1;
            dv2.nrtn(3) = dv2.nrtn(4) = 2;
            dv2.irnsta(1) = c.returnNode;
            dv2.pcttot(1) = c.percent;
            dv2.irtndl(1) = 1;
        }
        sy2b.retneg = 0;
        int ioutin = 0, imcd = 0, ieff2 = 1, iwhy = -1, icase = -1, ishort = 0;
        float pavail = 0, divact = -1, divactl = -1;
        FStr<48> cwhy;
        dsamod({25, 1, 4, sy2.ndnnod(4), 2, 2, 0, c.divalo, 1.0f}, ieff2, 57.0f, ishort,
               {ioutin, imcd, pavail, divact, divactl, icase, iwhy, cwhy}, {"DirectBy", "R"});
        int least = 4;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, 4, sy2.ndnnod(4), least, "Test");
        EXPECT_EQ(imcd, least);
        riverRunsKnown(nullptr, 0);
    }
}

// A dry path gives reason 1 first; a user whose efficiency this month is 0 passes that test and
// the allowance test, and the own-return maximum then finds nothing (reason 5).
TEST_F(DirectRights, SolverOnADryPath) {
    for (float eff : {100.0f, 0.0f}) {
        SCOPED_TRACE(eff);
        SetUp();
        flows({10, 10, 14, 0, 0, 4}, {0, 10, 14, 14, 0, 0});
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = eff;
        int ioutin = 0, imcd = 0, ieff2 = 1, iwhy = -1, icase = -1, ishort = 0;
        float pavail = 0, divact = -1, divactl = -1;
        FStr<48> cwhy;
        dsamod({5, 2, 2, 4, 1, 1, 0, 8.0f, 1.0f}, ieff2, 57.0f, ishort,
               {ioutin, imcd, pavail, divact, divactl, icase, iwhy, cwhy}, {"DivRig", "DA.1"});
        EXPECT_EQ(divact, 0.0f);
        EXPECT_EQ(icase, 0);
        EXPECT_EQ(iwhy, eff > 0 ? 1 : 5);
        EXPECT_EQ(cwhy, eff > 0 ? "DsaMod Available flow (pavail) is zero"
                                : "DsaMod Available downstream flow (pavail) = 0");
        EXPECT_EQ(imcd, 4);
        EXPECT_EQ(sy2b.avail(2), 10.0f);
    }
}

// Passes with the user's own returns. DB takes 8 of the 10 cfs at B, leaving 2. DA (decree and
// demand 10) at A returns to B what it does not consume; under variable efficiency it consumes
// at most half of a diversion and at most its requirement of 1 cfs. The own-return maximum
// counts half as returning: 4 cfs, whose 3 cfs of returns leave 1 free at B. Each pass then takes
// 0.8 of the least of the shortfall and what the own-return maximum allows (2, 2, 2, then the 1.2
// left at A, ...): 4 + 1.6 + 1.6 + 1.6 + 0.96 + 0.192 + 0.0384 + 0.00768 + 0.001536 = 9.999616,
// when the shortfall is below 0.001. The caller of type 45 stops after the first take.
TEST_F(DirectRights, PassesWithOwnReturns) {
    for (int icx : {5, 45}) {
        SCOPED_TRACE(icx);
        SetUp();
        flows({10, 10, 10, 10, 10, 0}, {0, 10, 10, 10, 10, 0});
        sy2b.divreq(2) = sy2b.divsw(2) = 8;
        sy2b.divreq(1) = sy2b.divsw(1) = 10;
        dv3.dcrdiv(2) = 10;
        dv2.nrtn(2) = 2; // DA returns all to B in the month of the diversion
        dv2.nrtn(3) = dv2.nrtn(4) = 2;
        dv2.irnsta(1) = 4;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        effmaxc.ieffmax = 1;
        tsfilec.effmax(1) = 50;
        effmaxc.diwrreq(1) = 1;
        Visit v = visit(1, 1);
        ASSERT_NEAR(v.divactx, 8, 1e-5f);

        if (icx == 5) {
            v = visit(2, 2);
            EXPECT_NEAR(v.divactx, 9.999616f, 1e-4f);
            EXPECT_EQ(v.ishort, 0);
            EXPECT_EQ(callcom.imcdl(2), 2); // the last cfs at A itself
        } else {
            int ioutin = 0, imcd = 0, ieff2 = 1, iwhy = -1, icase = -1, ishort = 0;
            float pavail = 0, divact = -1, divactl = -1;
            FStr<48> cwhy;
            dsamod({45, 2, 2, 4, 1, 1, 0, 10.0f, 1.0f}, ieff2, 57.0f, ishort,
                   {ioutin, imcd, pavail, divact, divactl, icase, iwhy, cwhy}, {"DivCarL", "C45"});
            EXPECT_EQ(icase, 5);
            EXPECT_NEAR(divact, 4, 1e-5f);
            EXPECT_NEAR(pavail, 1, 1e-5f);
            EXPECT_EQ(imcd, 4);
        }
        const float taken = icx == 5 ? 9.999616f : 4;
        // 1 cfs consumed, the rest back at B.
        EXPECT_NEAR(effmaxc.dcu(1), 1, 1e-5f);
        EXPECT_NEAR(sy2b.avail(2), 10 - taken, 1e-4f);
        EXPECT_NEAR(sy2b.avail(3), 10 - taken, 1e-4f);
        EXPECT_NEAR(sy2b.avail(4), 1, 1e-4f);
        EXPECT_NEAR(sy2b.river(4), 1, 1e-4f);
        EXPECT_NEAR(sy3.retur(1, 4), taken - 1, 1e-4f);
    }
    EXPECT_FALSE(has(log(), "DsaMod;")) << log();
}

// The solver's own caller name in the downstream search: "DsaMod-" and five characters.
TEST_F(DirectRights, SolverNamesItselfInTheDownstreamSearch) {
    int ioutin = 0, imcd = 0, ieff2 = 1, iwhy = 0, icase = 0, ishort = 0;
    float pavail = 0, divact = 0, divactl = 0;
    FStr<48> cwhy;
    expectStop1([&] {
        dsamod({5, 1, 4, 3, 2, 2, 0, 12.0f, 1.0f}, ieff2, 57.0f, ishort,
               {ioutin, imcd, pavail, divact, divactl, icase, iwhy, cwhy}, {"DivRig", "DB.1"});
    });
    EXPECT_TRUE(has(log(), " DnmFso2; Problem with iss or imcd DsaMod-DivRi")) << log();
    EXPECT_TRUE(has(screen, "    Stopped in DnmFso2\n")) << screen;
}

// The call location: a location recorded earlier in the step stays while the flow below is
// exhausted; water left below clears it.
TEST_F(DirectRights, CallLocationKeepsTheFirstAndClearsWithWaterLeft) {
    const struct Case {
        float availJ, availB;
        int before, after;
    } cases[] = {
        {5, 0.0005f, -1, 4},       // the least flow below A is at B
        {0.0005f, 0.0005f, -1, 3}, // of equal least flows at J and B, J is first
        {0, 5, 4, 4},              // another exhausted node: the first location stays
        {5, 0.002f, 4, 0},         // water left below: no call, whatever was recorded
    };
    for (const Case& c : cases) {
        flows({10, 10, c.availJ, c.availB, 5, 4}, {0, 10, 14, 14, 14, 0});
        callcom.imcdl(2) = c.before;
        getcall(2, callcom.imcdl(2));
        EXPECT_EQ(callcom.imcdl(2), c.after) << c.availJ << " " << c.availB;
    }
}

// The trace of the right named ccall (ichk 203): labelled lines on the first visit, the header
// and one line per visit, amounts in af of the month (28 days x 1.9835).
TEST_F(DirectRights, TraceOfTheNamedRight) {
    ind.ichk = 203;
    charx.ccall = "DB.1";
    sy1.iyrmo(2) = 1990;
    charx.xmonam(2) = "FEB";
    int ishort = 0, ncallx = 0;
    float divactx = 0;
    divrig(1, 1, ishort, divactx, ncallx);
    divrig(2, 2, ishort, divactx, ncallx); // another right: not traced
    EXPECT_EQ(ncallx, 1);
    const std::string l = log();
    EXPECT_TRUE(has(l, " DivRig_1; ccall iw, ioutiw ")) << l;
    EXPECT_TRUE(has(l, "  DivRig; Right ID = DB.1         Destination Type = Diversion   ")) << l;
    // 12 cfs demanded and taken, 2 left at B, capacity 100, 14 found below B.
    EXPECT_TRUE(has(l, "  Divrig Out 1990 FEB     0    0 DB.1                1       0       1"
                       "       0       0       2       2       4    666.    111.      0.   5554."
                       "    666.    666.    778.    666.    0 NA"))
        << l;
    EXPECT_EQ(testsupport::count(l, "Divrig Out"), 1);
}

// The pass limit: with 100 cfs at A and a demand of 100, each pass takes 1.6 cfs (0.8 of the 2
// that the own-return maximum allows against the 1 cfs free at B), so 25 passes end with 44 cfs
// taken (4 + 25 x 1.6), flow left below and the right short: the warning, and the take kept.
TEST_F(DirectRights, PassLimit) {
    flows({100, 100, 100, 100, 100, 0}, {0, 100, 100, 100, 100, 0});
    sy2b.divreq(2) = sy2b.divsw(2) = 98;
    dv3.dcrdiv(1) = 98;
    sy2b.divreq(1) = sy2b.divsw(1) = 100;
    dv3.dcrdiv(2) = 100;
    dv2.nrtn(2) = dv2.nrtn(3) = dv2.nrtn(4) = 2;
    dv2.irnsta(1) = 4;
    dv2.pcttot(1) = 100;
    dv2.irtndl(1) = 1;
    effmaxc.ieffmax = 1;
    tsfilec.effmax(1) = 50;
    effmaxc.diwrreq(1) = 1;
    ASSERT_NEAR(visit(1, 1).divactx, 98, 1e-4f);
    const Visit v = visit(2, 2);
    EXPECT_NEAR(v.divactx, 44, 1e-3f);
    EXPECT_EQ(v.ishort, 1);
    EXPECT_NEAR(sy2b.avail(2), 56, 1e-3f);
    EXPECT_NEAR(sy2b.avail(4), 1, 1e-4f);
    EXPECT_EQ(callcom.imcdl(2), 0); // 1 cfs is still free below
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n   DsaMod; Warning_2 Short   = ")) << l;
    EXPECT_TRUE(has(l, "Iscd    =            2 ndns    =            4 Imcd    =            4"))
        << l;
}
