// The rules that act on instream demands: the downstream call over a station's reach (alone and
// ahead of a junior ditch), the index-flow compact at its station's node only, and the compact
// delivery from an instream right to a plan. The network and the rule slots are laid into the
// blocks by hand; the expected values are worked by hand.
#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "rights/rights.h"

using namespace testsupport::text;
using testsupport::ModelTest;

namespace {

//   1 U ── 2 A ── 3 B ── 4 O (outlet)
// Instream station ISF at U with the reach U, A, B (reach positions 1 to 3) and its right ISF.1
// (decree 30 cfs). Rule 1 is the rule under test, its destination the station; its monthly
// switch is on in February, the month of the step.
class InstreamRules : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"A", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        for (int m = 1; m <= 12; ++m) sy1.iyrmo(m) = 1990;
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.mon = 2;
        ind.iyr = 1990;
        ind.iwx = 1;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        wel.idemtyp = 1;

        cid.cifrid(1) = "ISF";
        name1.xfrnam1(1) = "State line";
        ifr.ifrsta(1) = 1;
        ifr.ndnifb(1) = 1;
        ifr.ndnifs(1) = 3;
        ifr.ifrrsw(1) = 1;
        ifr.flowrq(1) = 10;
        for (int f = 1; f <= 3; ++f) ifr.florqr(f) = 10;
        cid.cisfwr(1) = "ISF.1";
        ifr.iifrco(1) = 1;
        ifr.dcrifr(1) = 30;
        ind.numifr = ind.numfrr = 1;

        cid.corid(1) = "RULE1";
        ind.numopr = 1;
        opr2.ioprsw(1) = 1;
        opr2.iopdes(1, 1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;

        flows({100, 100, 100, 100});
        for (int n = 1; n <= 4; ++n) callcom.imcdl(n) = -1;
    }
    // The flow state at the start of the step: avail = river = the given flows.
    static void flows(const std::vector<float>& q) {
        for (size_t n = 1; n <= q.size(); ++n) {
            sy2b.river((int)n) = sy2b.avail((int)n) = q[n - 1];
            sy2b.avinp((int)n) = 0;
        }
    }
    static void expectNodes(FArray<float, 1>& a, const std::vector<float>& want, const char* what) {
        for (size_t n = 1; n <= want.size(); ++n)
            EXPECT_NEAR(a((int)n), want[n - 1], 1e-5f) << what << " at " << n;
    }
};

// ---- the downstream call ------------------------------------------------------------------------

// The call reserves the whole free flow of every reach node whose requirement is not met and
// books the reach's least node reservation: a node without free flow (or below 0.001 cfs) or
// with its requirement met counts as its reservation; the requirements may go below 0.
TEST_F(InstreamRules, DownstreamCallReservesTheWholeReach) {
    const struct Case {
        const char* what;
        int ndnifs;
        std::vector<float> avail, florqr; // at U, A, B, O and reach positions 1 to 3
        std::vector<float> availAfter, florqrAfter;
        float least;
    } cases[] = {
        {"a node without free flow", 3, {5, 0, 7, 9}, {10, 10, 10}, {0, 0, 0, 9}, {5, 10, 3}, 0},
        {"a node whose requirement is met",
         3,
         {5, 6, 7, 9},
         {0, 10, 10},
         {5, 0, 0, 9},
         {0, 4, 3},
         0},
        {"more than the requirements", 2, {5, 8, 7, 9}, {3, 3, 10}, {0, 0, 7, 9}, {-2, -5, 10}, 5},
        // 0.0005 cfs is not reserved but is the least, and booked.
        {"free flow of 0.0005 at one node",
         3,
         {5, 0.0005f, 7, 9},
         {10, 10, 10},
         {0, 0.0005f, 0, 9},
         {5, 10, 3},
         0.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        flows(c.avail);
        ifr.ndnifs(1) = c.ndnifs;
        for (int f = 1; f <= 3; ++f) ifr.florqr(f) = c.florqr[(size_t)f - 1];
        ifrdown(7, 1, 3, 2.0f, 3, 300.0);
        expectNodes(sy2b.avail, c.availAfter, "avail");
        expectNodes(sy2b.river, c.avail, "river");
        for (int f = 1; f <= 3; ++f) {
            EXPECT_NEAR(ifr.florqr(f), c.florqrAfter[(size_t)f - 1], 1e-5f) << "florqr " << f;
            EXPECT_NEAR(ifr.qdivr(f), c.florqr[(size_t)f - 1] - c.florqrAfter[(size_t)f - 1], 1e-5f)
                << "qdivr " << f;
        }
        EXPECT_NEAR(ifr.flowrq(1), 10 - c.least, 1e-6f);
        EXPECT_NEAR(sy3.qdiv(14, 1), c.least, 1e-6f);
        EXPECT_NEAR(opr2.divo(1), c.least, 1e-6f);
        // Nothing is booked to an instream right, and nothing is recorded as a call.
        EXPECT_EQ(ifr.divi(1), 0.0f);
        for (int f = 1; f <= 3; ++f) EXPECT_EQ(ifr.divir(1, f), 0.0f);
        EXPECT_EQ(callcom.imcdl(1), -1);
    }
    EXPECT_EQ(log(), "");
}

// The monthly switch: 0 in the month changes nothing; in a daily run n is on from day n and -n
// through day n.
TEST_F(InstreamRules, DownstreamCallFollowsItsSwitch) {
    const struct Case {
        int iday, idy, sw;
        bool on;
    } cases[] = {
        {0, 0, 0, false},   {0, 0, 15, true},    {1, 9, 10, false}, {1, 10, 10, true},
        {1, 10, -10, true}, {1, 11, -10, false}, {1, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.iday << " day " << c.idy << " switch " << c.sw);
        SetUp();
        daycom.iday = c.iday;
        daycom.idy = c.idy;
        opr1.imonsw(1, 2) = c.sw;
        flows({5, 8, 7, 9});
        ifrdown(7, 1, 5, 2.0f, 5, -1.0);
        expectNodes(sy2b.avail,
                    c.on ? std::vector<float>{0, 0, 0, 9} : std::vector<float>{5, 8, 7, 9},
                    "avail");
        EXPECT_NEAR(opr2.divo(1), c.on ? 5.0f : 0.0f, 1e-6f);
        EXPECT_NEAR(ifr.flowrq(1), c.on ? 5.0f : 10.0f, 1e-6f);
    }
}

// With ichk 123 the call is listed with the call in force, the right that triggered it and the
// rule's amount so far in af (5 cfs by 2 af per cfs).
TEST_F(InstreamRules, DownstreamCallListing) {
    ind.ichk = 123;
    ind.iwx = 2;
    dcallc.dcall1 = 200.5;
    charx.xmonam(2) = "FEB";
    flows({5, 8, 7, 9});
    ifrdown(7, 1, 3, 2.0f, 3, 300.25);
    EXPECT_EQ(log(), testsupport::joined({
                         "  IfrDown; for  1990 FEB     0",
                         "    IwTemp                  =        7",
                         "    Iteration               =        2",
                         "    L2Temp                  =        1",
                         "    Calling location (l1)   =        3",
                         "    Downstream call Admin # =       200.50000",
                         "    Called prior to Admin # =       300.25000",
                         "    Total Diverted (af)     =       10.0",
                     }));
}

// A ditch DS at A (senior to the call) and a ditch DJ at B (junior to it), each 100 percent
// efficient with a decree and demand of 6 cfs and no return entries. Flows 20, 20, 20, 20; the
// station's requirement 10 at each reach node. The walk runs DS, then DJ; while the call is in
// force it is applied in front of DJ, the first junior right. DS takes 6 either way (avail 14 at
// A and below). In force the call reserves the 14 left at A and B and 20 at U, so DJ gets
// nothing and is short, called out at its own node; out of force DJ takes its 6.
TEST_F(InstreamRules, DownstreamCallOverASeniorAndAJuniorDitch) {
    for (const bool inForce : {true, false}) {
        SCOPED_TRACE(inForce ? "in force" : "out of force");
        SetUp();
        const char* ids[2] = {"DS", "DJ"};
        for (int nd = 1; nd <= 2; ++nd) {
            cid.cdivid(nd) = ids[nd - 1];
            dv1.idvsta(nd) = nd + 1;
            dv1.idivsw(nd) = 1;
            dv1.divcap(nd) = 100;
            dv1.nduser(nd) = nd;
            dv2.nrtn(nd) = 1;
            divownc.ndown(nd) = 1;
            for (int m = 1; m <= 12; ++m) dv3.diveff(m, nd) = 100;
            sy2b.divreq(nd) = sy2b.divsw(nd) = 6;
            cid.crigid(nd) = std::string(ids[nd - 1]) + ".1";
            dv3.idivco(1, nd) = nd;
            dv3.idivco(2, nd) = 1;
            dv3.dcrdiv(nd) = 6;
        }
        dv1.nduser(3) = 3;
        dv2.nrtn(3) = 1;
        divownc.ndown(3) = 1;
        ind.numdiv = ind.numuse = ind.numdvr = 2;
        flows({20, 20, 20, 20});

        int ishort = -1, ncall = 0;
        float divactx = -1;
        divrig(1, 1, ishort, divactx, ncall);
        EXPECT_NEAR(divactx, 6, 1e-5f);
        if (inForce) ifrdown(2, 1, 3, 2.0f, 3, 300.0);
        divrig(2, 2, ishort, divactx, ncall);
        EXPECT_NEAR(divactx, inForce ? 0.0f : 6.0f, 1e-5f);
        EXPECT_EQ(ishort, inForce ? 1 : 0);
        EXPECT_EQ(callcom.imcdl(3), inForce ? 3 : 0);
        expectNodes(sy2b.river,
                    inForce ? std::vector<float>{20, 14, 14, 14} : std::vector<float>{20, 14, 8, 8},
                    "river");
        expectNodes(sy2b.avail,
                    inForce ? std::vector<float>{0, 0, 0, 14} : std::vector<float>{20, 14, 8, 8},
                    "avail");
        EXPECT_NEAR(opr2.divo(1), inForce ? 14.0f : 0.0f, 1e-5f);
    }
}

// ---- the index-flow compact ---------------------------------------------------------------------

// Rule 1 of type 13: the station ISF, the index node U with 50 percent, the instream right 1.
// The amount is the least of the decree left (decree less divo), the demand left and avail at
// the station's node; the nodes below keep their flow even when it is smaller; the reach
// requirements all fall by the amount.
TEST_F(InstreamRules, CompactReservesAtItsStationOnly) {
    const struct Case {
        const char* what;
        int sw;
        float divo, demand, availU;
        float amount;
    } cases[] = {
        {"decree 30, 25 used, demand 10, 8 free", 1, 25, 10, 8, 5},
        {"the flow at the node limits", 1, 0, 10, 4, 4},
        {"the demand limits", 1, 0, 10, 50, 10},
        {"no demand", 1, 0, 0, 50, 0},
        {"decree used up", 1, 30, 10, 50, 0},
        {"decree left below 0.001", 1, 29.9995f, 10, 50, 0},
        {"month switch off", 0, 0, 10, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 50;
        opr2.iopsou(3, 1) = 1;
        opr1.imonsw(1, 2) = c.sw;
        opr2.divo(1) = c.divo;
        ifr.flowrq(1) = c.demand;
        flows({c.availU, 2, 100, 100});
        int ncall = 0;
        ifrrigx(1, 1, ncall);
        EXPECT_EQ(ncall, 1);
        expectNodes(sy2b.avail, {c.availU - c.amount, 2, 100, 100}, "avail");
        expectNodes(sy2b.river, {c.availU, 2, 100, 100}, "river");
        EXPECT_NEAR(ifr.flowrq(1), c.demand - c.amount, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(14, 1), c.amount, 1e-5f);
        EXPECT_NEAR(opr2.divo(1), c.divo + c.amount, 1e-5f);
        for (int f = 1; f <= 3; ++f) {
            EXPECT_NEAR(ifr.florqr(f), 10 - c.amount, 1e-5f) << f;
            EXPECT_NEAR(ifr.qdivr(f), c.amount, 1e-5f) << f;
        }
    }
}

// A second visit in the same step (after a restart) has only the decree left after the first:
// 30 of a demand of 50 the first time, nothing the second.
TEST_F(InstreamRules, CompactSecondVisitUsesTheDecreeLeft) {
    opr2.iopsou(3, 1) = 1;
    ifr.flowrq(1) = 50;
    int ncall = 0;
    ifrrigx(1, 1, ncall);
    ifrrigx(1, 1, ncall);
    EXPECT_EQ(ncall, 2);
    EXPECT_NEAR(sy2b.avail(1), 70, 1e-5f);
    EXPECT_NEAR(ifr.flowrq(1), 20, 1e-5f);
    EXPECT_NEAR(opr2.divo(1), 30, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(14, 1), 30, 1e-5f);
}

// The print flag: 1 with ichk 113, else 0; with the rule named ccall the log gets the heading
// and one line a call (af: 28 days of 1.9835 af per cfs-day).
TEST_F(InstreamRules, CompactListing) {
    opr2.iopsou(1, 1) = 1;
    opr2.iopsou(2, 1) = 50;
    opr2.iopsou(3, 1) = 1;
    ifr.flowrq(1) = 10;
    charx.xmonam(2) = "FEB";
    int ncall = 0;
    bases.ioutx = 1;
    ifrrigx(1, 1, ncall);
    EXPECT_EQ(bases.ioutx, 0);
    EXPECT_EQ(log(), "");

    ind.ichk = 113;
    charx.ccall = "RULE1";
    ncall = 0;
    opr2.divo(1) = 0;
    ifr.flowrq(1) = 10;
    ifrrigx(1, 1, ncall);
    EXPECT_EQ(bases.ioutx, 1);
    // 30 cfs is 1666.14 af, 10 cfs 555.38 af; the index flow 10 / 0.5 = 20 cfs, 1110.76 af;
    // the free flow after the first call is 90 cfs, 4998.42 af.
    const std::string want = " IfrrigX 1990 FEB     0    1    1    1    1    1   50 " +
                             pad("State line", 24) + "    1666.   1111.     50.    555.    555." +
                             "   1666.   4998.    555.    0 " + pad("N/A", 24);
    const std::string text = log();
    EXPECT_TRUE(has(text, "  IfrrigX (Type 13); Operation Right ID = RULE1       ")) << text;
    EXPECT_TRUE(hasLine(text, want)) << text;
}

// ---- the compact delivery to a plan -------------------------------------------------------------

// Rule 1 of type 50: source the instream right 1 (kind 11), destination plan 1 (kind 7) at A.
class CompactToPlan : public InstreamRules {
  protected:
    void SetUp() override {
        InstreamRules::SetUp();
        ishort = -1;
        ncall = 0;
        divactx = -1;
        opr2.iopsou(1, 1) = 1;
        repx.iopsour(1) = 11;
        opr2.iopdes(1, 1) = 1;
        repx.iopdesr(1) = 7;
        sy2.nwrord(1, 1) = 5;
        sy2.nwrord(2, 1) = 1;
        plancom.nplan = 1;
        plancom.ipsta(1) = 2;
        plancom.pon(1) = 1;
        plancom.pid(1) = "PLAN1";
        ifr.dcrifr(1) = 50;
        opr2.divo(1) = 20;
        ifr.flowrq(1) = 40;
        charx.xmonam(2) = "FEB";
        flows({100, 30, 25, 40});
    }
    int ishort = -1, ncall = 0;
    float divactx = -1;
    void run() { ifrrigsp(1, 1, ishort, divactx, ncall); }
};

// Decree 50 with 20 used, station demand 40, least flow below the plan 25 (at B): 25 delivered,
// taken out of the river at A and below; the station's demand falls to 15, the plan's supply
// rises by 25; B is left dry, so the call location at the plan's node is B.
TEST_F(CompactToPlan, DeliversTheLeastOfDecreeDemandAndFlowBelow) {
    plancom.psuply(1) = 1;
    plancom.psuplyt(1) = 2;
    run();
    EXPECT_NEAR(divactx, 25, 1e-5f);
    EXPECT_EQ(ishort, 0);
    expectNodes(sy2b.river, {100, 5, 0, 15}, "river");
    expectNodes(sy2b.avail, {100, 5, 0, 15}, "avail");
    expectNodes(sy2b.avinp, {0, 0, -25, -25}, "avinp");
    EXPECT_NEAR(ifr.flowrq(1), 15, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(31, 2), 25, 1e-5f);
    EXPECT_NEAR(plancom.psuply(1), 26, 1e-5f);
    EXPECT_NEAR(plancom.psuplyt(1), 27, 1e-5f);
    EXPECT_NEAR(opr2.divo(1), 45, 1e-5f);
    EXPECT_EQ(callcom.imcdl(2), 3);
    EXPECT_EQ(log(), "");
}

// The reasons are tested in the order switch, decree, station switch, demand, plan switch,
// flow below; each case also has the next reason's condition, so the first is the one
// reported. Nothing is delivered; the call location at the plan's node (here B, left dry) is
// recorded once the plan is known (from the demand test on).
TEST_F(CompactToPlan, ReasonsInOrder) {
    const struct Case {
        int sw;
        float divo;
        int ifrrsw;
        float demand, pon, availB;
        const char* why;
        int iwhy, call;
    } cases[] = {
        {0, 50, 1, 40, 1, 25, "Monthly Switch is Off", 1, -1},
        {1, 49.9995f, 0, 40, 1, 25, "Remaing decree (dcrdiv1) = 0", 2, -1},
        {1, 20, 0, 0, 1, 25, "Source ISF Right is Off", 3, -1},
        {1, 20, 1, 0.0005f, 0, 0, "Demand at destination (divreq1) = 0", 4, 3},
        {1, 20, 1, 40, 0.001f, 0, "Destination Plan is Off", 5, 3},
        {1, 20, 1, 40, 1, 0.001f, "Available flow below destination (AvailX) = 0", 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        ind.ichk = 150;
        charx.ccall = "RULE1";
        opr1.imonsw(1, 2) = c.sw;
        opr2.divo(1) = c.divo;
        ifr.ifrrsw(1) = c.ifrrsw;
        ifr.flowrq(1) = c.demand;
        plancom.pon(1) = c.pon;
        flows({100, 30, c.availB, 40});
        run();
        EXPECT_EQ(divactx, 0.0f);
        EXPECT_EQ(ishort, 0);
        expectNodes(sy2b.river, {100, 30, c.availB, 40}, "river");
        expectNodes(sy2b.avail, {100, 30, c.availB, 40}, "avail");
        EXPECT_EQ(plancom.psuply(1), 0.0f);
        EXPECT_NEAR(ifr.flowrq(1), c.demand, 1e-6f);
        EXPECT_NEAR(opr2.divo(1), c.divo, 1e-6f);
        EXPECT_EQ(callcom.imcdl(2), c.call);
        EXPECT_EQ(ncall, 1);
        const std::string text = log();
        EXPECT_TRUE(has(text, "  IfrRigSP (Type 50); Operation Right ID = RULE1        "
                              "Destination Type = Plan         Carrier (Y/N) = No "))
            << text;
        char iwhy[16];
        std::snprintf(iwhy, sizeof iwhy, "%8d ", c.iwhy);
        EXPECT_TRUE(has(text, iwhy + pad(c.why, 48) + "\n")) << text;
    }
}

// A traced delivery: the line shows the station, the walk count, the positions and the
// amounts in af (28 days of 1.9835 af per cfs-day: 40 cfs 2221.52, 30 cfs 1666.14, 25 cfs
// 1388.45; the plan's supply 25 cfs after the delivery).
TEST_F(CompactToPlan, TraceLine) {
    ind.ichk = 150;
    charx.ccall = "RULE1";
    run();
    const std::string one = "       1";
    const std::string want = "  IfrRigSP   1990 FEB     0 ISF         " + one + one + one + one +
                             one + "       3   2222.   1666.   1666.   1388.   1388.   1388." +
                             "       0 " + pad("NA", 48);
    EXPECT_TRUE(hasLine(log(), want)) << log();
}

// A least flow below the plan of exactly -0.001 cfs passes the entry check (only flows below
// -0.001 stop it); the log gets the negative-flow block and the rule delivers nothing, the run
// goes on.
TEST_F(CompactToPlan, NegativeFlowBelowThePlanIsReported) {
    flows({100, 30, -0.001f, 40});
    run();
    EXPECT_EQ(divactx, 0.0f);
    const std::string text = log();
    EXPECT_TRUE(testsupport::inOrder(text, {"\n  IfrRigSP; Problem negative avail\n",
                                            " **IfrRigSP_8    1990       2       1       5       1"
                                            "       1       1      -1       2       3       0"
                                            "   2222.      0.     -0.\n"}))
        << text;
    expectNodes(sy2b.river, {100, 30, -0.001f, 40}, "river");
}

// A destination that is not a plan, or a source that is not an instream right, stops the run
// when the rule is reached with its switch on (and, for the destination, decree left and the
// station on): the cause and the stop lines in the log, the trace heading and line after them.
TEST_F(CompactToPlan, WrongSourceOrDestinationStops) {
    const struct Case {
        int iopsour, iopdesr;
        const char* cause;
    } cases[] = {
        {11, 2, "            The destination is not a plan (destination kind 2)"},
        {3, 7, "            The source is not an instream flow right (source kind 3)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        SetUp();
        repx.iopsour(1) = c.iopsour;
        repx.iopdesr(1) = c.iopdesr;
        testsupport::expectStop1([&] { run(); });
        const std::string text = log();
        EXPECT_TRUE(testsupport::inOrder(
            text, {"  IfrRigSP; Problem with Operation Right ID = RULE1\n",
                   std::string(c.cause) + "\n", "    Stopped in IfrRigSP\n",
                   "  IfrRigSP (Type 50); Operation Right ID = RULE1", "  IfrRigSP   1990 FEB"}))
            << text;
        EXPECT_TRUE(has(screen, "    Stopped in IfrRigSP\n    See the *.log file\n")) << screen;
        expectNodes(sy2b.river, {100, 30, 25, 40}, "river");
    }
}

} // namespace
