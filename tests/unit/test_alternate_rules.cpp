// The plan and alternate-point rules where an end-to-end case cannot reach the fault: the
// multiple ownership (type 46) with a destination plan that is off, with winter water users that
// diverted more than their share, with no percentage among the plans that are on; the import
// with reuse (type 35) delivered on another branch; the compact delivery (type 40) to a diversion
// whose river does not pass the plan. Expected amounts are worked by hand in the comments.
#include "support.h"

#include <initializer_list>

#include "compacts/compacts.h"
#include "operations/operations.h"

using testsupport::ModelTest;

// The network A(1) -> B(2) -> C(3) -> J(6) -> O(7) with the tributary T(4) -> U(5) -> J; 50 cfs
// free at every node. January of a monthly run: fac = 1.9835 x 31 = 61.4885 af per cfs. Rule 1
// is on every month.
class PlanRule : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setStemAndTributary();
        testsupport::calendarYear(1990);
        ind.factor = 1.9835f;
        ind.iyr = 1990;
        ind.mon = 1;
        ind.imo = 1;
        daycom.idy = 1;
        wel.idemtyp = 1;
        for (int n = 1; n <= 7; ++n) sy2b.river(n) = sy2b.avail(n) = 50;
        ind.numopr = 1;
        cid.corid(1) = "R1";
        opr2.ioprsw(1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        sy2.nwrord(1, 1) = 5;
        sy2.nwrord(2, 1) = 1;
    }
    // Plans np = 1, 2, ... with the given types and switches, all at node B.
    static void plans(std::initializer_list<std::pair<int, float>> typeAndOn) {
        int np = 0;
        for (const auto& [t, on] : typeAndOn) {
            ++np;
            plancom.pid(np) = "P" + std::to_string(np);
            plancom.iplntyp(np) = t;
            plancom.pon(np) = on;
            plancom.ipsta(np) = 2;
        }
        plancom.nplan = np;
    }
    // Rule 1 shares plan 1 among the destination plans 2, 3, ... by the given percentages.
    static void owners(std::initializer_list<float> pct) {
        opr2.iopsou(1, 1) = 1;
        int k = 0;
        for (float p : pct) {
            ++k;
            opr2.iopdes(2 * k - 1, 1) = k + 1;
            opr2.ropdes(1, 2 * k) = p;
        }
        opr2.oprlimit(1) = (float)k;
    }
};

// A destination plan that is off gets nothing: with 60 and 40 percent on and 25 percent off, the
// 10 cfs of the source give 6 and 4, and the source ends at 0 (not at -2.5).
TEST_F(PlanRule, multipleOwnershipPaysOnlyTheDestinationsThatAreOn) {
    plans({{11, 1}, {11, 1}, {11, 1}, {11, 0}});
    owners({60, 40, 25});
    plancom.psuply(1) = 10;
    int ncallx = 0;
    divmulti(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psuply(2), 6);
    EXPECT_FLOAT_EQ(plancom.psuply(3), 4);
    EXPECT_FLOAT_EQ(plancom.psuply(4), 0);
    EXPECT_NEAR(plancom.psuply(1), 0, 1e-5);
    EXPECT_NEAR(plancom.psto2(1), -10 * 61.4885f, 1e-2);
    EXPECT_NEAR(opr2.divo(1), 10, 1e-5);
    EXPECT_FLOAT_EQ(opr2.divoww(3, 1), 0);
}

// Winter water: users A 50 %, B 30 % and C 20 % that diverted 3 cfs (184.4655 af) of a 10 cfs
// supply. C's balance is 2 - 3 = -1: its share becomes 30 %, A and B give up the excess 50 : 30,
// ending at 43.75 and 26.25 %; they get 4.375 and 2.625 cfs, C nothing; the supply ends at
// max(0, 10 - 7 - 3) = 0; one warning names C.
TEST_F(PlanRule, multipleOwnershipRebalancesAnOverAllottedWinterWaterUser) {
    plans({{14, 1}, {15, 1}, {15, 1}, {15, 1}});
    owners({50, 30, 20});
    plancom.psuply(1) = 10;
    plancom.psupdd(4) = 3 * 61.4885f;
    int ncallx = 0;
    divmulti(1, 1, ncallx);
    EXPECT_NEAR(plancom.psuply(2), 4.375f, 1e-4);
    EXPECT_NEAR(plancom.psuply(3), 2.625f, 1e-4);
    EXPECT_NEAR(plancom.psuply(4), 0, 1e-4);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_FLOAT_EQ(opr2.divowwx(1), 1);
    const std::string text = log();
    EXPECT_TRUE(testsupport::has(text, "  DivMulti; Warning:"));
    EXPECT_TRUE(testsupport::has(text, " WWSP User Plan ID = P4"));
}

// With no percentage among the plans that are on nothing moves; and a winter water user that
// diverted more while every other user has 0 % keeps the others at 0 (no division by 0).
TEST_F(PlanRule, multipleOwnershipWithoutPercentagesMovesNothing) {
    plans({{11, 1}, {11, 1}, {11, 0}});
    owners({0, 100});
    plancom.psuply(1) = 10;
    int ncallx = 0;
    divmulti(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 10);
    EXPECT_FLOAT_EQ(plancom.psuply(2), 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 0);

    resetState();
    SetUp();
    plans({{14, 1}, {15, 1}, {15, 1}});
    owners({0, 100});
    plancom.psuply(1) = 10;
    plancom.psupdd(3) = 12 * 61.4885f; // C diverted 12 of its 10
    divmulti(1, 1, ncallx);
    EXPECT_FLOAT_EQ(plancom.psuply(2), 0);
    EXPECT_NEAR(plancom.psuply(3), 0, 1e-4);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
}

// An import at A delivered to a plan at U on the tributary: the import runs down the stem and
// never reaches T or U, so the 80 cfs of the import are held to the 30 cfs free at U, and no node
// goes below 0. A keeps its 50; B and C carry 50 + 30; U falls to 0; J and O get the 30 from the
// stem and lose the 30 taken at U: 50.
TEST_F(PlanRule, importOnAnotherBranchIsHeldToTheFreeFlowThere) {
    plans({{7, 1}, {11, 1}});
    plancom.ipsta(1) = 1;
    plancom.ipsta(2) = 5;
    sy2b.avail(5) = 30;
    opr2.iopsou(1, 1) = 1;
    opr2.iopdes(1, 1) = 2;
    impcom.pimport(1) = 80;
    int ishort = 0, ncallx = 0;
    float divact = 0;
    divimpr(1, 1, ishort, divact, ncallx);
    EXPECT_FLOAT_EQ(divact, 30);
    EXPECT_EQ(ishort, 1);
    const float want[8] = {0, 50, 80, 80, 50, 0, 50, 50};
    for (int n = 1; n <= 7; ++n) EXPECT_FLOAT_EQ(sy2b.avail(n), want[n]) << "node " << n;
    EXPECT_FLOAT_EQ(impcom.pimport(1), 50);
    EXPECT_FLOAT_EQ(plancom.psuply(2), 30);
}

// The compact plan at B and a short diversion at U on the tributary: U's river never passes B,
// so there is no exchange: nothing moves and the plan keeps its supply.
TEST_F(PlanRule, compactDeliveryNeedsThePlanBelowTheDiversion) {
    plans({{11, 1}});
    opr2.iopsou(1, 1) = 1;
    repx.iopdesr(1) = 3;
    opr2.iexpoint(1) = 2;
    plancom.psuply(1) = 10;
    cid.cdivid(1) = "D";
    dv1.idvsta(1) = 5;
    dv1.idivsw(1) = 1;
    dv1.divcap(1) = 40;
    dv1.nduser(1) = 1;
    sy2b.divreq(1) = 20;
    dv3.idivco(1, 1) = 1;
    dv3.idivco(2, 1) = 1;
    dv3.dcrdiv(1) = 30;
    ind.numdiv = ind.numuse = ind.numdvr = 1;
    int ishort = 0, nd = 1, ncallx = 0;
    float divactx = -1;
    splatte(1, 1, 1, ishort, nd, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 0);
    EXPECT_EQ(ishort, 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 10);
    for (int n = 1; n <= 7; ++n) EXPECT_FLOAT_EQ(sy2b.avail(n), 50) << "node " << n;
    EXPECT_EQ(ncallx, 0);
}

// The compact delivery to a diversion by exchange: D at A (the river A -> B -> C -> J -> O) is
// still 10 cfs short, the plan at C holds 10. D takes its 10 at A, the take runs on to the
// outlet and the plan's release at C offsets it from C down: A and B keep 40, C receives 40 from
// B and passes 40 + the 10 released = 50 as before, and J and O keep 50. The plan's release is
// booked at C (column 36, the node's return flow), so C's record closes: 40 + 10 = 50.
TEST_F(PlanRule, compactExchangeToADiversionLeavesTheRiverBelowThePlanAsItWas) {
    plans({{11, 1}});
    plancom.ipsta(1) = 3;
    for (int n = 1; n <= 7; ++n) sy2b.avinp(n) = 50;
    opr2.iopsou(1, 1) = 1;
    repx.iopdesr(1) = 3;
    opr2.iexpoint(1) = 3;
    plancom.psuply(1) = 10;
    cid.cdivid(1) = "D";
    dv1.idvsta(1) = 1;
    dv1.idivsw(1) = 1;
    dv1.divcap(1) = 40;
    dv1.nduser(1) = 1;
    dv1.nduser(2) = 2;
    dv3.diveff(1, 1) = 100;
    sy2b.divreq(1) = 10;
    dv3.idivco(1, 1) = 1;
    dv3.idivco(2, 1) = 1;
    dv3.dcrdiv(1) = 30;
    ind.numdiv = ind.numuse = ind.numdvr = 1;
    ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
    int ishort = 0, nd = 1, ncallx = 0;
    float divactx = 0;
    splatte(1, 1, 1, ishort, nd, divactx, ncallx);
    EXPECT_FLOAT_EQ(divactx, 10);
    EXPECT_EQ(ishort, 0);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(36, 3), 10);
    //                       A   B   C   T   U   J   O
    const float river[8] = {0, 40, 40, 50, 50, 50, 50, 50};
    const float avinp[8] = {0, 50, 40, 40, 50, 50, 50, 50};
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FLOAT_EQ(sy2b.river(n), river[n]) << "node " << n;
        EXPECT_FLOAT_EQ(sy2b.avail(n), river[n]) << "node " << n;
        EXPECT_FLOAT_EQ(sy2b.avinp(n), avinp[n]) << "node " << n;
    }
    // Every node's inflow from above is the outflow of the node above it plus what joins.
    EXPECT_FLOAT_EQ(sy2b.avinp(2), sy2b.river(1));
    EXPECT_FLOAT_EQ(sy2b.avinp(3) + sy3.qdiv(36, 3), sy2b.river(3));
    EXPECT_FLOAT_EQ(sy2b.avinp(6), sy2b.river(3) + sy2b.river(5) - 50);
}

// The compact delivery to an instream flow, the plan at C with 20 cfs and 5 cfs free at A: the
// release at C reaches a station at C (its free flow 50 + 20 - 20 = 50, C's river and every node
// below 70) or at J below it (C and O free 70, J 50); it never reaches a station at A above the
// plan or at U on the tributary: there nothing moves (reason 18, the plan keeps its 20), where
// reserving the 20 at A would leave A at 5 - 20 = -15 and stop the run.
TEST_F(PlanRule, compactDeliveryToAnInstreamFlowOnlyBelowThePlan) {
    struct Case {
        int node;
        float divactx, river[8], avail[8];
    };
    //                     A   B   C   T   U   J   O
    const Case cases[] = {{3, 20, {0, 5, 50, 70, 50, 50, 70, 70}, {0, 5, 50, 50, 50, 50, 70, 70}},
                          {6, 20, {0, 5, 50, 70, 50, 50, 70, 70}, {0, 5, 50, 70, 50, 50, 50, 70}},
                          {1, 0, {0, 5, 50, 50, 50, 50, 50, 50}, {0, 5, 50, 50, 50, 50, 50, 50}},
                          {5, 0, {0, 5, 50, 50, 50, 50, 50, 50}, {0, 5, 50, 50, 50, 50, 50, 50}}};
    ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
    plans({{11, 1}});
    plancom.ipsta(1) = 3;
    opr2.iopsou(1, 1) = 1;
    repx.iopdesr(1) = 1;
    opr2.iopdes(1, 1) = 1;
    ind.numifr = 1;
    cid.cifrid(1) = "I";
    for (const Case& c : cases) {
        for (int n = 1; n <= 7; ++n) sy2b.river(n) = sy2b.avail(n) = n == 1 ? 5.0f : 50.0f;
        ifr.ifrsta(1) = c.node;
        plancom.psuply(1) = 20;
        int ishort = 0, nd = 0, ncallx = 0;
        float divactx = -1;
        splatte(1, 1, 1, ishort, nd, divactx, ncallx);
        EXPECT_FLOAT_EQ(divactx, c.divactx) << "station at node " << c.node;
        EXPECT_FLOAT_EQ(plancom.psuply(1), 20 - c.divactx) << "station at node " << c.node;
        for (int n = 1; n <= 7; ++n) {
            EXPECT_FLOAT_EQ(sy2b.river(n), c.river[n]) << "station " << c.node << " node " << n;
            EXPECT_FLOAT_EQ(sy2b.avail(n), c.avail[n]) << "station " << c.node << " node " << n;
        }
        EXPECT_EQ(ncallx, c.divactx > 0 ? 1 : 0);
    }
}

// A compact rule whose source is no plan stops the run: its problem line, the trace heading and
// line in the log, then the stop lines, written list-directed (one blank before each text).
TEST_F(PlanRule, compactDeliveryWithoutAPlanStops) {
    repx.iopdesr(1) = 3;
    cid.cdivid(1) = "D";
    int ishort = 0, nd = 1, ncallx = 0;
    float divactx = 0;
    testsupport::expectStop1([&] { splatte(1, 1, 1, ishort, nd, divactx, ncallx); });
    const std::string l = log();
    EXPECT_TRUE(testsupport::inOrder(l, {"  SCompact Problem; wrong source type\n",
                                         "  SPlatte (Type 40); Operation Right ID = R1   ",
                                         "\n     Stopped in SPlatte\n"}))
        << l;
    EXPECT_TRUE(testsupport::text::has(
        screen, "     Stopped in SPlatte\n     See the *.log file\n Stop 1\n"))
        << screen;
}
