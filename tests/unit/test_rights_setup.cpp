// The month's flow state and set-up for the rights: ground water that makes up negative flow and
// is repaid, the flow state from base flows, returns and depletions due now, the round-off after
// it, the clearing of the step results, the instream demands, the rule limits and admin plan
// limits, the soil moisture cut, the plans and imports, the compact instream demands, and the
// stops of the set-up. The network is laid into the blocks by hand; expected values are worked
// by hand.
#include "support.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "driver/driver.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

namespace {
const std::string kRule(72, '_');
} // namespace

//   1 A ── 2 B ── 3 C (outlet)
//          │
//   4 T ───┘        (a tributary numbered after the confluence)
// Gauges at A and T; the diversion D1 at B; return nodes B (position 1) and T (position 2).
class MonthSetUp : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        testsupport::setNetwork({{"A", 2, 3}, {"B", 3, 2}, {"C", 0, 1}, {"T", 2, 3}});
        const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m) sy1.mthday(m) = days[m - 1];
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.iyr = ind.iystr = 1990;
        ind.mon = 3;
        ind.imo = 3;
        ind.ndlymx = ind.ndlymxx = 12;
        wel.idemtyp = 1;
        ind.numrun = 2;
        sy2.irusta(1) = 1;
        sy2.irusta(2) = 4;
        ind.nstrtn = 2;
        sy2.istrtn(1) = 2;
        sy2.istrtn(2) = 4;
        sy2.irnord(2) = 1;
        sy2.irnord(4) = 2;
        cid.cdivid(1) = "D1";
        name1.divnam1(1) = "Ditch one";
        dv1.idvsta(1) = 2;
        dv1.idivsw(1) = 1;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        ind.numdiv = ind.numuse = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 60;
    }
    static void expectNodes(FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-4f) << what << " at node " << n;
        }
    }
    // The flow state as the set-up builds it before the ground water: river, avinp, qtribu.
    static void built(std::initializer_list<float> river, std::initializer_list<float> avinp,
                      std::initializer_list<float> qtribu) {
        int n = 0;
        for (float v : river) sy2b.river(++n) = v;
        n = 0;
        for (float v : avinp) sy2b.avinp(++n) = v;
        n = 0;
        for (float v : qtribu) sy2.qtribu(++n) = v;
    }
    int iflow = -7;
};

// Ground water, node by node: a deficit is supplied and owed, then repaid as the well switch
// says over the next calls.
TEST_F(MonthSetUp, GroundWaterSuppliesAndIsRepaid) {
    const struct Case {
        const char* what;
        int iwell;
        float gwmaxr;
        std::vector<float> repaid; // gw2gw at A in calls 2, 3, 4, 5
    } cases[] = {
        {"repaid at once", 1, 0, {3, 0, 0, 0}},
        {"1 cfs a step", 2, 1, {1, 1, 1, 0}},
        {"never repaid", 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        wel.iwell = c.iwell;
        wel.gwmaxr(1) = c.gwmaxr;
        // A depletion leaves A at -3 cfs; T brings 10 into B.
        built({-3, 7, 7, 10}, {0, 7, 7, 0}, {-3, 0, 0, 10});
        gwsub();
        EXPECT_NEAR(wel.gw2riv(1), 3, 1e-6f);
        expectNodes(sy2b.river, {0, 10, 10, 10}, "river");
        expectNodes(sy2b.avail, {0, 10, 10, 10}, "avail");
        expectNodes(sy2b.avinp, {0, 10, 10, 0}, "avinp");
        expectNodes(sy2.qtribu, {0, 0, 0, 10}, "qtribu");
        float owed = 3;
        for (size_t call = 0; call < c.repaid.size(); ++call) {
            SCOPED_TRACE(call + 2);
            built({10, 20, 20, 10}, {0, 20, 20, 0}, {10, 0, 0, 10});
            gwsub();
            EXPECT_NEAR(wel.gwstor(1), -owed, 1e-6f);
            const float r = c.repaid[call];
            EXPECT_NEAR(wel.gw2gw(1), r, 1e-6f);
            expectNodes(sy2b.river, {10 - r, 20 - r, 20 - r, 10}, "river");
            expectNodes(sy2b.avail, {10 - r, 20 - r, 20 - r, 10}, "avail");
            expectNodes(sy2b.avinp, {0, 20 - r, 20 - r, 0}, "avinp");
            expectNodes(sy2.qtribu, {10 - r, 0, 0, 10}, "qtribu");
            owed -= r;
        }
    }
}

// Small values are left to the round-off; a small qtribu is cleared. A supply on a tributary
// numbered after the confluence reaches avail below it too.
TEST_F(MonthSetUp, GroundWaterSmallValuesAndNodeOrder) {
    built({10, -0.005f, -0.005f, 0.008f}, {0, 10, -0.005f, 0}, {10, -10.013f, 0, 0.008f});
    gwsub();
    expectNodes(sy2b.river, {10, -0.005f, -0.005f, 0.008f}, "river");
    expectNodes(sy2b.avail, {10, -0.005f, -0.005f, 0.008f}, "avail");
    expectNodes(sy2.qtribu, {10, 0, 0, 0}, "qtribu");
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(wel.gw2riv(n), 0.0f) << n;

    // T at -3 cfs lowers B and C; B and C are visited before T gets its supply.
    SetUp();
    built({10, 7, 7, -3}, {0, 7, 7, 0}, {10, 0, 0, -3});
    gwsub();
    EXPECT_NEAR(wel.gw2riv(4), 3, 1e-6f);
    expectNodes(sy2b.river, {10, 10, 10, 0}, "river");
    expectNodes(sy2b.avail, {10, 10, 10, 0}, "avail");
    expectNodes(sy2b.avinp, {0, 10, 10, 0}, "avinp");
}

// The month's flow state: 100 cfs of base flow at A and 4 at T; at B a return of 5 and a
// depletion of 8 due now; at T a depletion of 6, which leaves T at -2 until ground water makes it
// up. qstern is the flow at the diversion's node from the base flows alone.
TEST_F(MonthSetUp, FlowStateFromBaseFlowsReturnsAndGroundWater) {
    sy2b.virinp(3, 1) = 100;
    sy2b.virinp(3, 2) = 4;
    sy2b.virinp(2, 1) = 999; // another month's base flow
    sy3.retur(3, 1) = 5;
    wel.depl(3, 1) = 8;
    wel.depl(3, 2) = 6;
    sy3.retur(4, 1) = 50; // a later slot
    for (int n = 1; n <= 4; ++n) {
        callcom.imcdl(n) = 2;
        sy3.currtn(n) = 1;
        sy3.qdiv(5, n) = 3;
        sy3.qdiv(39, n) = 3;
    }
    bomsec(iflow);
    expectNodes(sy2b.river, {100, 97, 97, 0}, "river");
    expectNodes(sy2b.avail, {100, 97, 97, 0}, "avail");
    expectNodes(sy2b.avinp, {0, 100, 97, 0}, "avinp");
    expectNodes(sy2.qtribu, {100, 0, 0, 0}, "qtribu");
    EXPECT_NEAR(wel.gw2riv(4), 2, 1e-5f);
    EXPECT_NEAR(sy2.qstern(1), 104, 1e-5f);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(callcom.imcdl(n), -1) << n;
        EXPECT_EQ(sy3.currtn(n), 0.0f) << n;
        EXPECT_EQ(sy3.qdiv(5, n), 0.0f) << n;
        EXPECT_EQ(sy3.qdiv(39, n), 0.0f) << n;
    }
    EXPECT_EQ(sy3.retur(3, 1), 5.0f); // the driver clears the slot at the month's end
    EXPECT_EQ(iflow, -7);
}

// The step matrices are cleared in every row over the network's nodes and the reservoirs in
// use, and nowhere else: the node and the reservoir after them keep their values.
TEST_F(MonthSetUp, StepMatricesClearedOverTheNodesAndReservoirsInUse) {
    ASSERT_GE(sy3.qdiv.extent(2), 5);
    ASSERT_GE(sy3.qres.extent(2), 2);
    ind.numres = 1;
    for (int i = 1; i <= ind.maxqdiv; ++i) {
        for (int n = 1; n <= 5; ++n) sy3.qdiv(i, n) = 3;
        for (int nr = 1; nr <= 2; ++nr) sy3.qres(i, nr) = 4;
    }
    bomsec(iflow);
    for (int i = 1; i <= ind.maxqdiv; ++i) {
        SCOPED_TRACE(i);
        for (int n = 1; n <= 4; ++n) EXPECT_EQ(sy3.qdiv(i, n), 0.0f) << n;
        EXPECT_EQ(sy3.qdiv(i, 5), 3.0f);
        EXPECT_EQ(sy3.qres(i, 1), 0.0f);
        EXPECT_EQ(sy3.qres(i, 2), 4.0f);
    }
}

// A repayment of ground water at T (numbered after B) lowers B and C after their visit: -0.3 cfs
// is rounded off to 0, -0.6 cfs stops the run in the round-off.
TEST_F(MonthSetUp, RoundOffAfterTheGroundWater) {
    for (float owed : {0.3f, 0.6f}) {
        SCOPED_TRACE(owed);
        SetUp();
        sy2b.virinp(3, 2) = 1; // 1 cfs at T, all of it depleted at B
        wel.depl(3, 1) = 1;
        wel.iwell = 1;
        wel.gwstor(4) = -owed;
        if (owed < 0.5f) {
            bomsec(iflow);
            EXPECT_NEAR(wel.gw2gw(4), owed, 1e-6f);
            expectNodes(sy2b.river, {0, 0, 0, 1 - owed}, "river");
            expectNodes(sy2b.avail, {0, 0, 0, 1 - owed}, "avail");
            expectNodes(sy2b.avinp, {0, 1 - owed, 0, 0}, "avinp");
        } else {
            expectStop1([&] { bomsec(iflow); });
            EXPECT_TRUE(has(log(), "   Roundof; Problem at node     2 avail (cfs) = ")) << log();
            EXPECT_TRUE(has(log(), "  Called by Bomsec   at Step     1")) << log();
            EXPECT_TRUE(has(screen, "   Stopped in Roundoff\n")) << screen;
        }
    }
}

// The step results of the previous step are cleared and the month's instream demands set at the
// station and each of its reach nodes.
TEST_F(MonthSetUp, StepResultsClearedAndInstreamDemandsSet) {
    ind.numifr = ind.numfrr = 1;
    ifr.ndnifb(1) = 1;
    ifr.ndnifs(1) = 3;
    ifr.flowr(3, 1) = 7;
    ifr.ifrsta(1) = 1;
    for (int f = 1; f <= 3; ++f) ifr.qdivr(f) = 2;
    ifr.divi(1) = 2;
    ifr.iifrco(1) = 1; // the right of station 1, which booked at its second reach node
    ifr.divir(1, 2) = 2;
    ind.numdvr = 1;
    dv3.divd(1) = 2;
    dv1.divmon(1) = 2;
    dv1.usemon(1) = 2;
    effmaxc.dcu(1) = 2;
    divownc.numownd = 1;
    divownc.divownq(1) = 2;
    bomsec(iflow);
    EXPECT_EQ(ifr.flowrq(1), 7.0f);
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(ifr.florqr(f), 7.0f) << f;
        EXPECT_EQ(ifr.qdivr(f), 0.0f) << f;
    }
    EXPECT_EQ(ifr.divi(1), 0.0f);
    EXPECT_EQ(ifr.divir(1, 2), 0.0f);
    EXPECT_EQ(dv3.divd(1), 0.0f);
    EXPECT_EQ(dv1.divmon(1), 0.0f);
    EXPECT_EQ(dv1.usemon(1), 0.0f);
    EXPECT_EQ(effmaxc.dcu(1), 0.0f);
    EXPECT_EQ(divownc.divownq(1), 0.0f);
}

// Rule limits: the month's limit every month, the annual limit in month 1 of the year; the
// admin plan limits (type 47) in their reset month and after it; the first step of the run
// starts the type-47 annual limit at the plan's storage and takes the project flag of type 51.
TEST_F(MonthSetUp, RuleLimitsAndAdminPlanLimits) {
    ind.numopr = 3;
    opr2.ityopr(1) = 11;
    opr2.ityopr(2) = 47;
    opr2.iopsou(1, 2) = 1; // plan 1
    opr2.iopsou(2, 2) = 4; // reset in calendar month 4
    opr2.ityopr(3) = 51;
    opr2.iopsou(2, 3) = 1;
    opr2.isetopr(47) = 1;
    opr2.isetopr(51) = 3;
    for (int k = 1; k <= 2; ++k) {
        for (int m = 1; m <= 12; ++m) opr1.oprmax(k, m) = 10.0f * (float)m;
        opr1.oprmax(k, 13) = 500;
        opr1.oprmaxa(k) = 55;
    }
    plancom.nplan = 1;
    plancom.iplntyp(1) = 12;
    plancom.psto1(1) = 300;
    plancom.psto2(1) = 320;
    plancom.psuply(1) = 2;
    for (int m = 1; m <= 12; ++m) sy1.imomo(m) = m;
    opr2.divo(1) = 3;
    opr2.divoww(40, 1) = 3;
    opr2.icallop(1) = 1;

    ind.mon = 1; // the first step of the run
    ind.imo = 1;
    bomsec(iflow);
    EXPECT_EQ(iflow, 1);
    EXPECT_EQ(opr1.oprmaxm(1), 10.0f);
    EXPECT_EQ(opr1.oprmaxa(1), 500.0f);
    EXPECT_EQ(opr1.oprmaxa(2), 300.0f); // the plan's starting storage, kept in month 1
    EXPECT_EQ(opr2.divo(1), 0.0f);
    EXPECT_EQ(opr2.divoww(40, 1), 0.0f);
    EXPECT_EQ(opr2.icallop(1), 0);
    // Not the reset month: last month's supply as a rate over this month's days (31 / 31).
    EXPECT_NEAR(plancom.psuplyt(1), 2, 1e-6f);
    EXPECT_EQ(plancom.psto1(1), 320.0f);

    ind.mon = 2; // February follows January: 31 / 28
    ind.imo = 2;
    opr1.oprmaxa(1) = 55;
    bomsec(iflow);
    EXPECT_EQ(opr1.oprmaxm(1), 20.0f);
    EXPECT_EQ(opr1.oprmaxa(1), 55.0f);
    EXPECT_NEAR(plancom.psuplyt(1), 2.0f * (31 * 1.9835f) / (28 * 1.9835f), 1e-5f);

    ind.mon = 4; // the reset month, 30 days
    ind.imo = 4;
    bomsec(iflow);
    EXPECT_EQ(opr1.oprmaxa(2), 500.0f);
    EXPECT_NEAR(plancom.psuply(1), 500 / (30 * 1.9835f), 1e-5f);
    EXPECT_EQ(plancom.psuplyt(1), plancom.psuply(1));
    EXPECT_EQ(plancom.psto1(1), 500.0f);
    EXPECT_EQ(plancom.psto2(1), 500.0f);
    EXPECT_EQ(iflow, 1); // set at the first step only
}

// A type-47 rule whose plan is not of plan type 12 stops the set-up; one without a plan (slot 0)
// is passed over.
TEST_F(MonthSetUp, AdminPlanLimitWithoutAnAdminPlan) {
    ind.numopr = 1;
    opr2.ityopr(1) = 47;
    opr2.isetopr(47) = 1;
    plancom.nplan = 1;
    plancom.iplntyp(1) = 3;
    bomsec(iflow); // plan slot 0
    opr2.iopsou(1, 1) = 1;
    expectStop1([&] { bomsec(iflow); });
    EXPECT_TRUE(has(log(), " Bomsec; Problem with initializing type 47 rule            1"
                           "           3\n"))
        << log();
    EXPECT_TRUE(has(screen, "    Stopped in Bomsec\n    See the *.log file\n")) << screen;
    EXPECT_TRUE(has(log(), "    Stopped in Bomsec\n")) << log();
}

// Soil moisture above the capacity is cut and listed; the first step lists the total.
TEST_F(MonthSetUp, SoilMoistureAboveCapacity) {
    ind.mon = 1;
    soilc.soils(1) = 120;
    soilc.awcr(1) = 100;
    wel.numdivw = 2;
    welc.cdividw(1) = "W1";
    name1.divnamw1(1) = "Well one";
    soilc.soilsw(1) = 50.005f; // within 0.01 of its capacity
    soilc.awcrw(1) = 50;
    welc.cdividw(2) = "W2";
    soilc.soilsw(2) = 90; // supplements a diversion: not checked
    soilc.awcrw(2) = 10;
    wel.idivcow2(2) = 1;
    bomsec(iflow);
    EXPECT_EQ(soilc.soils(1), 100.0f);
    EXPECT_EQ(soilc.soilsw(1), 50.005f);
    EXPECT_EQ(soilc.soilsw(2), 90.0f);
    EXPECT_TRUE(has(log(), "\n" + kRule +
                               "\n  BomSec;  Warning See *.chk for details in year 1990 regarding "
                               "Soil Moisture Storage   \n"
                               "           Note only first occurrence (year) is printed\n"))
        << log();
    EXPECT_TRUE(has(chk(), "\n" + kRule +
                               "\n\n  Bomsec; Soil moisture > AWC.\n"
                               "          This occurs when area gets smaller over time.\n"
                               "          Setting soilM to AWC and balance is lost.\n\n"
                               "     # Structure ID  Soil (af)   AWC (af)  Lost (af) Name\n"
                               " _____ ____________ __________ __________ __________ "
                               "________________________\n"
                               "     1 D1               120.00     100.00      20.00 Ditch one"
                               "               \n"
                               " Total" +
                               std::string(36, ' ') + "     20.00\n"))
        << chk();
}

// Plans: the demand of the month; a type-3 plan carries last month's supply over by the ratio of
// the months' days (31 / 30 into April) and adds the supply due now; a type-15 plan with the
// switch 1 has its winter-water diversions taken off in months 1 and 2; a type-1 plan takes the
// supply due now; a type-12 plan is left alone. Every plan's import of the month is available.
TEST_F(MonthSetUp, PlansAndImports) {
    plancom.nplan = 4;
    const int types[4] = {3, 15, 1, 12};
    for (int np = 1; np <= 4; ++np) {
        plancom.iplntyp(np) = types[np - 1];
        plancom.psuply(np) = 10;
        plancom.psuplyt(np) = 9;
        plancom.psto2(np) = 40;
        plancom.pfail(np) = 30 * 1.9835f; // 1 cfs over April
        plancom.pobl(4, np) = 2;
        plancom.psup(4, np) = 5;
        plancom.psup(1, np) = 5;
        plancom.psup(2, np) = 5;
        plancom.psup(3, np) = 5;
        impcom.pimportx(4, np) = 6;
        impcom.pimportt(np) = 1;
        plancom.pevap(np) = plancom.pwellc(np) = plancom.pdrive(np) = 1;
    }
    plancom.iwwplan = 1;
    plancom.psupdd(2) = 28 * 1.9835f; // 1 cfs over February

    ind.mon = 4;
    ind.imo = 4;
    bomsec(iflow);
    const float carried = 10.0f * (31 * 1.9835f) / (30 * 1.9835f) + 5;
    const float psuply[4] = {carried, carried, 5, 10};
    const float psuplyt[4] = {5, 5, 5, 9};
    for (int np = 1; np <= 4; ++np) {
        SCOPED_TRACE(np);
        EXPECT_NEAR(plancom.pdem(np), 3, 1e-5f);
        EXPECT_EQ(plancom.pdemt(np), plancom.pdem(np));
        EXPECT_NEAR(plancom.psuply(np), psuply[np - 1], 1e-5f);
        EXPECT_EQ(plancom.psuplyt(np), psuplyt[np - 1]);
        EXPECT_EQ(plancom.psto1(np), np <= 2 ? 40.0f : 0.0f);
        EXPECT_EQ(impcom.pimport(np), 6.0f);
        EXPECT_EQ(impcom.pimportt(np), 0.0f);
        EXPECT_EQ(plancom.pevap(np) + plancom.pwellc(np) + plancom.pdrive(np), 0.0f);
    }
    EXPECT_NEAR(plancom.psupdd(2), 28 * 1.9835f, 1e-4f); // not the month after the switch

    // Months 1 and 2 (the month after the switch, and month 1 taken as its own previous month).
    for (int mon : {2, 1}) {
        SCOPED_TRACE(mon);
        ind.mon = ind.imo = mon;
        ind.iyr = 1991;
        plancom.psuply(2) = 3;
        plancom.psupdd(2) = sy1.mthday(mon) * 1.9835f; // 1 cfs of this month
        bomsec(iflow);
        const int prev = mon == 1 ? 12 : mon - 1;
        const float c = 3.0f * (sy1.mthday(prev) * 1.9835f) / (sy1.mthday(mon) * 1.9835f) + 5 - 1;
        EXPECT_NEAR(plancom.psuply(2), c, 1e-5f);
        EXPECT_EQ(plancom.psupdd(2), 0.0f);
    }
}

// The compact rule of type 13 sets its instream flow's demand to a percent of the flow at its
// index node, at most the demand as read; 0 in a month it is off.
TEST_F(MonthSetUp, CompactInstreamDemandsOfType13) {
    const struct Case {
        float index;
        int imonsw;
        float demand;
    } cases[] = {{50, 1, 20}, {100, 1, 30}, {50, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << " " << c.imonsw);
        SetUp();
        sy2b.virinp(3, 1) = c.index;
        ind.numopr = 1;
        opr2.ityopr(1) = 13;
        opr2.ioprsw(1) = 1;
        opr2.isetopr(13) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopsou(1, 1) = 2; // index node B
        opr2.iopsou(2, 1) = 40;
        opr1.imonsw(1, 3) = c.imonsw;
        ind.numifr = 1;
        ifr.ifrsta(1) = 3;
        ifr.ndnifb(1) = ifr.ndnifs(1) = 1;
        ifr.flowr(3, 1) = ifr.flowrx(3, 1) = 30;
        bomsec(iflow);
        EXPECT_NEAR(ifr.flowrq(1), c.demand, 1e-5f);
        EXPECT_NEAR(ifr.flowr(3, 1), c.demand, 1e-5f);
        EXPECT_EQ(ifr.florqr(1), 30.0f); // the reach node keeps the month's demand
    }
}

// The interruptible supply rule's set-up. Its trigger of 1000 af is 16.26 cfs over the 31 days
// of March; with a switch of 2 it is compared with the flow the set-up built at the trigger node
// B from the base flow at A: a dry year (10 cfs) switches the right off (-999) and the rule on
// this year, a wet one (50 cfs) the right on from this year and the rule from next year (still
// on). A switch of -1 turns the rule on and the right too, unless the right is off for good. A
// daily run, whose day counter is 0 in the set-up, keeps both switches, and so does a switch of
// 1; a rule that is off is not set up. Every switched-on rule gets its user's demand of the
// month.
TEST_F(MonthSetUp, InterruptibleSupplyTrigger) {
    const struct Case {
        const char* what;
        float base;
        int imonsw, iday, ioprsw, idvrsw;
        int wantOprsw, wantDvrsw;
        float demopr;
    } cases[] = {
        {"dry year", 10, 2, 0, 1, 1, 1990, -999, 8},
        {"wet year", 50, 2, 0, 1, 1, 1991, 1990, 8},
        {"switch -1 turns both on", 10, -1, 0, 1990, -999, 1, 1, 8},
        {"switch -1 leaves a right that is off", 10, -1, 0, 1990, 0, 1, 0, 8},
        {"daily run", 10, 2, 1, 1, 1, 1, 1, 8},
        {"switch 1", 10, 1, 0, 1991, 1990, 1991, 1990, 8},
        {"rule off", 10, 2, 0, 0, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        daycom.iday = c.iday;
        sy2b.virinp(3, 1) = c.base;
        dv4.diver(3, 1) = 8;
        dv1.divcap(1) = 100;
        ind.numdvr = 1;
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.idvrsw(1) = c.idvrsw;
        ind.numifr = 1;
        ifr.ifrsta(1) = 3;
        ifr.ndnifb(1) = ifr.ndnifs(1) = 1;
        ind.numopr = 1;
        opr2.ityopr(1) = 15;
        opr2.isetopr(15) = 1;
        opr2.ioprsw(1) = c.ioprsw;
        opr2.iopdes(1, 1) = 1;
        opr2.iopsou(1, 1) = 2; // trigger node B
        opr2.iopsou(2, 1) = 1;
        opr2.iopsou(3, 1) = 1000;
        opr1.imonsw(1, 3) = c.imonsw;
        bomsec(iflow);
        ASSERT_NEAR(sy2b.river(2), c.base, 1e-5f);
        EXPECT_EQ(opr2.ioprsw(1), c.wantOprsw);
        EXPECT_EQ(dv3.idvrsw(1), c.wantDvrsw);
        EXPECT_NEAR(opr2.demopr(1), c.demopr, 1e-5f);
    }
}

// The first month of every year restores the constant volume iopsou(2) (af) of the carrier rules
// of type 14 into what is left of it, divreqa, also for a rule that is off; other months, and a
// rule without a volume, keep what is left.
TEST_F(MonthSetUp, CarrierVolumeIsRestoredInTheFirstMonthOfAYear) {
    const struct Case {
        int mon, ioprsw, iopsou2;
        float want;
    } cases[] = {
        {1, 1, 300, 300.0f}, // restored
        {1, 0, 300, 300.0f}, // off: restored all the same, and no stop
        {2, 1, 300, 17.5f},  // not the first month: kept
        {1, 1, 0, 17.5f},    // no volume: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mon " << c.mon << " ioprsw " << c.ioprsw
                                        << " iopsou2 " << c.iopsou2);
        SetUp();
        ind.numopr = 1;
        cid.corid(1) = "R1";
        opr2.ityopr(1) = 14;
        opr2.ioprsw(1) = c.ioprsw;
        opr2.iopsou(2, 1) = c.iopsou2;
        opr2.isetopr(14) = 1;
        opr2.divreqa(1) = 17.5f;
        ind.mon = ind.imo = c.mon;
        bomsec(iflow);
        EXPECT_FLOAT_EQ(opr2.divreqa(1), c.want);
    }
}
