// The split-decree rules (direct flow exchange, bypass and plan credit, types 24 to 26) and the
// flow-reservoir control (type 51) on a network laid into the blocks by hand: the decree parts
// charged across two calls of a step, what a destination that is off, a consumptive fraction of
// 0 and the once-a-step rule move, the plan credit's stops, the project flag, and the clean-up
// below a node. Expected amounts are worked by hand in the comments.
#include "support.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "compacts/compacts.h"
#include "operations/direct_shared.h"
#include "operations/operations.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

//   1 A ── 2 B ──┐
//                4 J ── 5 O (outlet)
//   3 T ─────────┘
// S (structure and user 1) at A holds the right S.1 of 10 cfs that rule 1 splits; the exchange
// destination D (2) is at T, the bypass destination E (3) at B; all three use what they divert
// (efficiency 100, no return entries), capacities 30, 20, 20, demands 30, 20, 20 cfs. The
// reservoir RES (accounts of 600 and 400 af, empty) and the changed water right plan P are at B.
// January of a monthly run: fac = 1.9835 x 31 af per cfs.
class SplitRule : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"A", 2, 4}, {"B", 4, 3}, {"T", 4, 3}, {"J", 5, 2}, {"O", 0, 1}});
        for (int n = 1; n <= 5; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
            callcom.imcdl(n) = -1;
        }
        ind.nstrtn = 5;
        testsupport::calendarYear(1990);
        ind.factor = 1.9835f;
        ind.ioptio = 2;
        ind.iyr = 1990;
        ind.mon = 1;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        daycom.idy = 1;
        wel.idemtyp = 1;
        dv2.divchk = 0.01f;
        sy3.dlyrat(1, 1) = 100;
        ind.ndly(1) = 1;
        ind.numdly = 1;
        const char* ids[3] = {"S", "D", "E"};
        const int node[3] = {1, 3, 2};
        const float cap[3] = {30, 20, 20};
        for (int k = 1; k <= 3; ++k) {
            cid.cdivid(k) = ids[k - 1];
            dv1.idvsta(k) = node[k - 1];
            dv1.idivsw(k) = 1;
            dv1.divcap(k) = cap[k - 1];
            dv1.nduser(k) = k;
            for (int m = 1; m <= 12; ++m) dv3.diveff(m, k) = 100;
            sy2b.divreq(k) = sy2b.divsw(k) = cap[k - 1];
        }
        dv1.nduser(4) = 4;
        for (int k = 1; k <= 4; ++k) dv2.nrtn(k) = 1;
        for (int k = 1; k <= 4; ++k) divownc.ndown(k) = 1;
        ind.numdiv = ind.numuse = 3;
        cid.crigid(1) = "S.1";
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.dcrdiv(1) = 10;
        ind.numdvr = 1;

        ind.numres = 1;
        ind.numown = 2;
        cid.cresid(1) = "RES";
        rs1.iressw(1) = 1;
        rs2.irssta(1) = 2;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        rs1.ownmax(1) = 600;
        rs1.ownmax(2) = 400;
        rs1.volmax(1) = 1000;
        rs3.tarmax(1) = 1000;

        plancom.nplan = 1;
        plancom.pid(1) = "P";
        plancom.pon(1) = 1;
        plancom.ipsta(1) = 2;
        plancom.iplntyp(1) = 13;

        sy2.nwrord(1, 1) = 5;
        ind.numopr = 1;
        cid.corid(1) = "R1";
        opr2.ioprsw(1) = 1;
        opr2.iopsou(1, 1) = 1;
        opr2.iopdes(2, 1) = 1;
        opr1.oprmaxm(1) = opr1.oprmaxa(1) = 99999;
        oprc.cdivtyp(1) = "Diversion";
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        flows({100, 100, 0, 100, 100});
    }
    // A rule of type ityp splitting pct percent of S.1 off to destination nd2 of kind kind, with
    // the two parts as the rule input sets them.
    static void rule(const int& ityp, const float& pct, const int& kind, const int& nd2) {
        opr2.ityopr(1) = ityp;
        opr1.oprpct(1) = pct;
        repx.iopdesr(1) = kind;
        opr2.iopdes(1, 1) = nd2;
        opr1.dcrdivs(1) = (1.0f - pct / 100.0f) * dv3.dcrdiv(1);
        opr1.dcrdive(1) = (pct * dv3.dcrdiv(1)) / 100.0f;
    }
    static void flows(std::initializer_list<float> v) {
        int n = 0;
        for (float f : v) {
            ++n;
            sy2b.river(n) = sy2b.avail(n) = f;
        }
    }
    static void expectNodes(const FArray<float, 1>& a, std::initializer_list<float> want,
                            const char* what) {
        int n = 0;
        for (float v : want) {
            ++n;
            EXPECT_NEAR(a(n), v, 1e-4f) << what << " at node " << n;
        }
    }
    static float fac() { return 1.9835f * 31.0f; }
    // One call of the rule (its type chooses the routine); divactx comes back.
    static float call(int& ishort, const int& iflow = 1) {
        float divactx = -9;
        int ncallx = 0;
        switch (opr2.ityopr(1)) {
        case 24:
            directex(1, 1, ishort, divactx, ncallx);
            break;
        case 25:
            directby(1, 1, ishort, divactx, ncallx);
            break;
        default:
            directwr(1, 1, ishort, divactx, ncallx, iflow);
        }
        return divactx;
    }
    static float call() {
        int ishort = -9;
        return call(ishort);
    }
};

// An exchange of 50 percent of S.1 (parts 5 and 5) to D, S's capacity and demand 20. Call 1: the
// tributary is dry, so nothing can be exchanged; S diverts its part (5) and then the part split
// off (5) as its source use, charged to the split-off share. Call 2, with 10 cfs come to T, finds
// both parts used: it exchanges nothing, and S.1 stays charged 10 cfs (not 15).
TEST_F(SplitRule, ExchangeChargesTheSourceUseToThePartItTook) {
    rule(24, 50, 3, 2);
    dv1.divcap(1) = 20;
    sy2b.divreq(1) = sy2b.divsw(1) = 20;
    flows({30, 30, 0, 30, 30});
    int ishort = -9;
    EXPECT_NEAR(call(ishort), 10, 1e-5f);
    EXPECT_EQ(ishort, 0);
    EXPECT_NEAR(opr1.divds(1), 5, 1e-5f);
    EXPECT_NEAR(opr1.divde(1), 5, 1e-5f);
    EXPECT_NEAR(dv3.divd(1), 10, 1e-5f);
    EXPECT_NEAR(dv1.divmon(1), 10, 1e-5f);
    EXPECT_EQ(opr2.divo(1), 0.0f);
    expectNodes(sy2b.avail, {20, 20, 0, 20, 20}, "avail after call 1");

    flows({20, 20, 10, 30, 30});
    EXPECT_EQ(call(ishort), 0.0f);
    EXPECT_NEAR(dv3.divd(1), 10, 1e-5f);
    EXPECT_EQ(dv1.divmon(2), 0.0f);
    EXPECT_NEAR(sy2b.divreq(2), 20, 1e-5f);
    expectNodes(sy2b.avail, {20, 20, 10, 30, 30}, "avail after call 2");
}

// What a call of the exchange moves. A reservoir destination that is off moves nothing at all
// (not even the source's share). One that is on stores the whole exchange, 5 cfs after S's 5,
// in the two accounts by their capacities (60 and 40 percent) and books it in qres 18 (no
// carrier). A depletion exchange of a user whose efficiency is 0 has a consumptive fraction of 0:
// it exchanges nothing, and S diverts both parts.
TEST_F(SplitRule, ExchangeToAReservoirAndWithNoConsumptiveUse) {
    rule(24, 50, 2, 1);
    opr2.iopdes(2, 1) = -2;
    rs1.iressw(1) = 0;
    EXPECT_EQ(call(), 0.0f);
    EXPECT_EQ(dv1.divmon(1), 0.0f);
    EXPECT_EQ(rs2.cursto(1), 0.0f);
    expectNodes(sy2b.avail, {100, 100, 0, 100, 100}, "avail, reservoir off");

    SetUp();
    rule(24, 50, 2, 1);
    opr2.iopdes(2, 1) = -2;
    EXPECT_NEAR(call(), 10, 1e-5f);
    const float af = 5 * fac();
    EXPECT_NEAR(rs2.cursto(1), af, 1e-3f);
    EXPECT_NEAR(rs1.curown(1), 0.6f * af, 1e-3f);
    EXPECT_NEAR(rs1.curown(2), 0.4f * af, 1e-3f);
    EXPECT_NEAR(sy3.qres(18, 1), af, 1e-3f);
    EXPECT_NEAR(sy3.qdiv(38, 1), 5, 1e-5f);
    EXPECT_NEAR(opr2.divo(1), 5, 1e-5f);
    expectNodes(sy2b.avail, {95, 90, 0, 90, 90}, "avail, reservoir on");

    SetUp();
    rule(24, 50, 3, 2);
    oprc.cdivtyp(1) = "Depletion";
    for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 0;
    flows({100, 100, 100, 200, 200});
    const float d = call();
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(d, 10, 1e-5f);
    EXPECT_EQ(opr2.divo(1), 0.0f);
    EXPECT_NEAR(opr1.divde(1), 5, 1e-5f);
    EXPECT_EQ(dv1.divmon(2), 0.0f);
}

// A bypass of 40 percent of S.1 (parts 6 and 4) to E, whose demand is 1 cfs. Call 1: S's share
// by priority (6), the bypass (1, held at A as it passes: avail 99 there before the source use),
// then the source use of the 3 cfs split off that E did not take, charged to the split-off share:
// 6 and 4, in all S.1's 10. Call 2, E asking 10 more, finds both parts used.
TEST_F(SplitRule, BypassChargesTheSourceUseToThePartItTook) {
    rule(25, 40, 3, 3);
    sy2b.divreq(3) = sy2b.divsw(3) = 1;
    int ishort = -9;
    EXPECT_NEAR(call(ishort), 10, 1e-5f);
    EXPECT_EQ(ishort, 1); // 0.4 x 10 split off, 1 bypassed
    EXPECT_NEAR(opr1.divds(1), 6, 1e-5f);
    EXPECT_NEAR(opr1.divde(1), 4, 1e-5f);
    EXPECT_NEAR(dv3.divd(1), 10, 1e-5f);
    EXPECT_NEAR(opr2.divo(1), 1, 1e-5f);
    EXPECT_NEAR(dv1.divmon(1), 10, 1e-5f); // 6 + 1 + 3
    EXPECT_NEAR(dv1.usemon(1), 9, 1e-5f);
    EXPECT_NEAR(dv1.usemon(3), 1, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(5, 1), 9, 1e-5f);
    EXPECT_NEAR(sy3.qdiv(26, 2), 1, 1e-5f);
    expectNodes(sy2b.avail, {90, 90, 0, 90, 90}, "avail");
    expectNodes(sy2b.river, {91, 90, 0, 90, 90}, "river");
    EXPECT_NEAR(opr1.oprmaxm(1), 99999 - fac(), 0.01f);

    sy2b.divreq(3) = sy2b.divsw(3) = 10;
    EXPECT_EQ(call(ishort), 0.0f);
    EXPECT_NEAR(dv3.divd(1), 10, 1e-5f);
    EXPECT_NEAR(dv1.usemon(3), 1, 1e-5f);
}

// Bypasses that move nothing: with a percent of 0 the source diverts its decree and nobody is
// short; a depletion bypass of a user whose efficiency is 0 has a consumptive fraction of 0 and
// bypasses nothing (no quotient by it), the source diverting both parts. To an accounting plan
// the bypass is credited to the plan's supply.
TEST_F(SplitRule, BypassWithNothingToBypassAndToAPlan) {
    rule(25, 0, 3, 3);
    int ishort = -9;
    EXPECT_NEAR(call(ishort), 10, 1e-5f);
    EXPECT_EQ(ishort, 0);
    EXPECT_EQ(opr2.divo(1), 0.0f);
    EXPECT_NEAR(opr1.divds(1), 10, 1e-5f);

    SetUp();
    rule(25, 40, 3, 3);
    oprc.cdivtyp(1) = "Depletion";
    for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 0;
    const float d = call(ishort);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_NEAR(d, 10, 1e-5f);
    EXPECT_EQ(opr2.divo(1), 0.0f);
    EXPECT_NEAR(opr1.divde(1), 4, 1e-5f);

    SetUp();
    plancom.iplntyp(1) = 11;
    rule(25, 40, 7, 1);
    EXPECT_NEAR(call(), 10, 1e-5f);
    EXPECT_NEAR(plancom.psuply(1), 4, 1e-5f);
    EXPECT_NEAR(plancom.psuplyt(1), 4, 1e-5f);
}

// The plan credit: S's 60 percent of the flow up to its part (6), the plan's 4 at the source,
// once a time step; with a percent of 0 the plan gets nothing (ishort 0, divo 0); a month that is
// off or a project flag that does not match iopsou(6) under limit code 5 gives the plan nothing,
// the flag also nothing to S.
TEST_F(SplitRule, PlanCreditOnceAStepAndItsSwitches) {
    const struct Case {
        const char* what;
        float pct;
        int imonsw, ioprlim, iflowx, iflow;
        float s, plan;
    } cases[] = {
        {"on", 40, 1, 0, 0, 0, 6, 4},          {"percent 0", 0, 1, 0, 0, 0, 10, 0},
        {"month off", 40, 0, 0, 0, 0, 6, 0},   {"project on", 40, 1, 5, 1, 1, 6, 4},
        {"project off", 40, 1, 5, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rule(26, c.pct, 7, 1);
        opr1.imonsw(1, 1) = c.imonsw;
        opr2.ioprlim(1) = c.ioprlim;
        opr2.iopsou(6, 1) = c.iflowx;
        int ishort = -9;
        EXPECT_NEAR(call(ishort, c.iflow), c.s + c.plan, 1e-5f);
        EXPECT_EQ(ishort, 0);
        EXPECT_NEAR(dv1.usemon(1), c.s, 1e-5f);
        EXPECT_NEAR(plancom.psuply(1), c.plan, 1e-5f);
        EXPECT_NEAR(opr2.divo(1), c.plan, 1e-5f);
        EXPECT_NEAR(sy2b.avail(1), 100 - c.s - c.plan, 1e-4f);
        EXPECT_NEAR(opr1.divds(1) + opr1.divde(1), c.s + c.plan, 1e-5f);
        // The second call of the step moves nothing.
        EXPECT_EQ(call(ishort, c.iflow), 0.0f);
        EXPECT_NEAR(dv1.usemon(1), c.s, 1e-5f);
    }
}

// The plan credit stops on a destination that is not a plan and on a reuse plan (a warning that
// ends the run), with the title line cut after " Flow Reservoir Control = " and a Problem row.
TEST_F(SplitRule, PlanCreditStops) {
    const struct Case {
        const char* what;
        int kind, reuse;
        std::string line;
    } cases[] = {
        {"not a plan", 3, 0,
         "  Directwr; Problem a type 26 operating rule requires the destination be a plan\n"},
        {"reuse plan", 7, 1,
         "  DirectWR; Warning reuse plan for a type 26\n            is specified but not "
         "tested\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        rule(26, 40, 7, 1);
        repx.iopdesr(1) = c.kind;
        opr1.ireuse(1) = c.reuse;
        expectStop1([] { call(); });
        const std::string l = log();
        EXPECT_TRUE(has(l, c.line + "     Stopped in directwr\n\n  DirectWR (Type 26); Operation"))
            << l;
        EXPECT_TRUE(has(l, " Flow Reservoir Control = \n  Problem   ")) << l;
        EXPECT_TRUE(has(screen, "     Stopped in directwr\n     See the *.log file\n")) << screen;
    }
}

// The project flag: every listed account must hold 0.001 af (0.0009 turns the project off); a
// rule whose destination is no reservoir, a month that is off or a second call of the step
// leaves the flag; no account listed leaves the project on. divo = iflow / fac.
TEST_F(SplitRule, ProjectFlag) {
    const struct Case {
        const char* what;
        int kind, imonsw, icallop, naccounts;
        float second;
        int start, iflow;
    } cases[] = {
        {"both hold water", 2, 1, 0, 2, 0.001f, 0, 1},
        {"one holds 0.0009 af", 2, 1, 0, 2, 0.0009f, 1, 0},
        {"no account listed", 2, 1, 0, 0, 0, 0, 1},
        {"no reservoir", 3, 1, 0, 2, 0, 1, 1},
        {"month off", 2, 0, 0, 2, 0, 1, 1},
        {"second call of the step", 2, 1, 1, 2, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opr2.ityopr(1) = 51;
        repx.iopdesr(1) = c.kind;
        opr1.imonsw(1, 1) = c.imonsw;
        opr2.icallop(1) = c.icallop;
        opr2.oprlimit(1) = (float)c.naccounts;
        opr2.iopdes(1, 1) = opr2.iopdes(3, 1) = 1;
        opr2.iopdes(2, 1) = 1;
        opr2.iopdes(4, 1) = 2;
        rs1.curown(1) = 5;
        rs1.curown(2) = c.second;
        int iflow = c.start, ncallx = 0;
        flowres(1, 1, iflow, ncallx);
        EXPECT_EQ(iflow, c.iflow);
        EXPECT_NEAR(opr2.divo(1), (float)c.iflow / fac(), 1e-9f);
    }
}

// The clean-up below a node: the least avail below is -0.3 cfs (set to 0) or -0.6 (the caller
// stops); -0.0005 is left as it is.
TEST_F(SplitRule, CleanUpBelowANode) {
    const struct Case {
        float value;
        bool ok;
        float after;
    } cases[] = {{-0.3f, true, 0}, {-0.6f, false, -0.6f}, {-0.0005f, true, -0.0005f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        flows({10, 10, 10, c.value, 10});
        int imcd = 0;
        float value = 0;
        EXPECT_EQ(cleanBelow(2, 3, FStr<12>("test"), imcd, value), c.ok);
        EXPECT_EQ(imcd, 4);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(sy2b.avail(4), c.after);
    }
}

// The check build stops the run when a charge overdraws a part of the decree.
TEST_F(SplitRule, OverdrawnPartStopsTheCheckBuild) {
    rule(25, 40, 3, 3);
    splitDecreeCharge(1, 1, 6, 4);
    EXPECT_EXIT(splitDecreeCharge(1, 1, 0.5f, 0), ::testing::ExitedWithCode(1),
                "the source share 6.0+ is charged 6.5");
}

// The project flag's trace (a monthly run, ichk 151, the rule named): the first traced call of a
// step writes the header and a line per listed account, the second a blank line and the summary
// line, the third the summary line alone.
TEST_F(SplitRule, ProjectFlagTrace) {
    ind.ichk = 151;
    charx.ccall = "R1";
    name1.resnam1(1) = "Project reservoir";
    opr2.ityopr(1) = 51;
    repx.iopdesr(1) = 2;
    opr2.oprlimit(1) = 1;
    opr2.iopdes(1, 1) = 1;
    opr2.iopdes(2, 1) = 2;
    rs1.curown(2) = 12;
    int iflow = 0, ncallx = 0;
    for (int k = 1; k <= 3; ++k) flowres(1, 1, iflow, ncallx);
    EXPECT_EQ(ncallx, 3);
    const std::string l = log();
    const std::string summary =
        " FlowRes (Type 51); Operation Right ID = R1          Limited to one call per time step"
        "                Number of calls =     ";
    EXPECT_TRUE(testsupport::inOrder(
        l, {"  FlowRes (Type 51); Operation Right ID = R1           Destination Type = "
            "Reservoir    Carrier (Y/N) =  T&C Plan (Y/N) = No \n",
            " FlowRes      Iyr  Imo  Idy   nR  nRa Reservoir Name",
            " FlowRes     1990 JAN     1    1    1 Project reservoir        RES                 1"
            "     12.       1       1    0 Project is operating",
            "\n\n" + summary + "2\n", summary + "3\n"}))
        << l;
    EXPECT_EQ(testsupport::count(l, "Number of calls = "), 2);
}

// A depletion exchange of 50 percent of S.1 (parts 5 and 5) to D, S using half of what it
// diverts (culimit 0.5), flows 100 at A, B, T and 200 at J, O. S diverts its part, 5. The
// exchange allowance is the split-off part, 5 (through the carrier C at B with 20 percent loss:
// 5 / 0.8 = 6.25), and the exchange takes its consumptive half, 2.5 (with the carrier half of
// 6.25 is 3.125, held to the part left times culimit, 5 x 0.5 = 2.5); it is charged
// 2.5 / 0.5 = 5, the whole split-off part, which is then used up, so the source use takes
// nothing more: S.1 is charged 5 + 5 = 10, its decree, S carries 5 + 2.5 = 7.5. (Lowering the
// part left by the 2.5 alone would let the source take 2.5 more, charging S.1 12.5.)
TEST_F(SplitRule, DepletionExchangeNeverOverdrawsTheSplitOffPart) {
    for (const bool carrier : {false, true}) {
        SCOPED_TRACE(carrier ? "through a carrier" : "no carrier");
        SetUp();
        rule(24, 50, 3, 2);
        oprc.cdivtyp(1) = "Depletion";
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 50;
        if (carrier) {
            opr2.intern(1, 1) = 3;
            opr2.internt(1, 1) = 1;
            opr2.oprlossc(1, 1) = 20;
        }
        flows({100, 100, 100, 200, 200});
        int ishort = -9;
        EXPECT_NEAR(call(ishort), 10, 1e-4f);
        EXPECT_NEAR(opr2.divo(1), 2.5f, 1e-4f);
        EXPECT_NEAR(opr1.divds(1), 5, 1e-4f);
        EXPECT_NEAR(opr1.divde(1), 5, 1e-4f);
        EXPECT_NEAR(dv3.divd(1), 10, 1e-4f);
        EXPECT_NEAR(dv1.divmon(1), 7.5f, 1e-4f);
        // A and B lose S's 5; the exchange leaves the river at T (or at C's node B).
        if (carrier)
            expectNodes(sy2b.avail, {95, 92.5f, 100, 192.5f, 192.5f}, "avail");
        else
            expectNodes(sy2b.avail, {95, 95, 97.5f, 192.5f, 192.5f}, "avail");
    }
}

// An exchange of 50 percent of S.1 (parts 5 and 5) released to the river: the carrier C at B (20
// percent loss) takes it, gives it back to the river at J and D, moved to O, takes it there.
// Flows 100 at A, B and J, 8 at O. S diverts its part, 5 (O keeps 3); the exchange potential
// below B is those 3 cfs, the allowance 3 / 0.8 = 3.75, which S's capacity is charged first. The
// release cuts it to q < 3.75: O loses q into C, gets 0.8 q back from J and loses it to D, so it
// keeps 3 - q, which the source use then takes (the split-off part has 5 - q left). S carries
// 5 + (3 - q) + q = 8 whatever q is, not the 3.75 allowed before the cut (that would be
// 11.75 - q); S.1 is charged 8: its source part 5, the split-off part q + (3 - q) = 3, the
// source use coming out of the split-off part as the source part is used up; A keeps
// 100 - 8 + q, B 92, J 92 + 0.8 q, O nothing; D's demand falls by 0.8 q.
TEST_F(SplitRule, ExchangeCutByTheReleaseIsNotCarriedByTheSource) {
    rule(24, 50, 3, 2);
    dv1.idvsta(2) = 5;
    opr2.intern(1, 1) = 3;
    opr2.internt(1, 1) = 1;
    opr2.oprlossc(1, 1) = 20;
    opr2.intern(1, 2) = 4;
    opr2.internt(1, 2) = 2;
    flows({100, 100, 0, 100, 8});
    int ishort = -9;
    EXPECT_NEAR(call(ishort), 8, 1e-3f);
    const float q = opr2.divo(1);
    EXPECT_GT(q, 0.001f);
    EXPECT_LT(q, 3.75f - 0.001f);
    EXPECT_NEAR(dv1.divmon(1), 8, 1e-3f);
    EXPECT_NEAR(opr1.divds(1), 5, 1e-3f);
    EXPECT_NEAR(opr1.divde(1), 3, 1e-3f);
    EXPECT_NEAR(sy2b.divreq(2), 20 - 0.8f * q, 1e-3f);
    expectNodes(sy2b.avail, {92 + q, 92, 0, 92 + 0.8f * q, 0}, "avail");
}

// The destination's bookings the bypass and the exchange share, of a delivery of 5 cfs of which
// a carrier lost 20 percent (4 arrive): E's user 3 has its demand of 20 lowered by the 4 that
// arrive, E's and the user's amounts raised by the 5 delivered; the plan P is credited the 4; the
// reservoir is given the volume it is handed (100 af, whatever the rate), in its two accounts by
// their capacities (60 and 40 af), in qres column 4 through a carrier and 18 from the river. A
// delivery of 0 books nothing.
TEST_F(SplitRule, DestinationBookingsOfADelivery) {
    struct Case {
        const char* what;
        int ndtype, ncarry;
        float q;
        float divreq3, divmon3, usemon3, psuply1, cursto1, curown1, curown2, qres4, qres18;
    };
    const Case cases[] = {
        {"diversion", 3, 1, 5, 16, 5, 5, 0, 0, 0, 0, 0, 0},
        {"plan", 7, 1, 5, 20, 0, 0, 4, 0, 0, 0, 0, 0},
        {"reservoir through a carrier", 2, 1, 5, 20, 0, 0, 0, 100, 60, 40, 100, 0},
        {"reservoir from the river", 2, 0, 5, 20, 0, 0, 0, 100, 60, 40, 0, 100},
        {"nothing to a diversion", 3, 1, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0},
        {"nothing to a reservoir", 2, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SplitMove m;
        m.l2 = 1;
        m.fac = fac();
        m.ndtype = c.ndtype;
        m.nd2 = c.ndtype == 3 ? 3 : 1;
        m.iuse2 = 3;
        m.iown2 = 1;
        m.nown2 = 2;
        m.cursa = 1000;
        m.ncarry = c.ncarry;
        m.oprefft = 0.8f;
        bookSplitDestination(m, c.q, 100.0f);
        EXPECT_NEAR(sy2b.divreq(3), c.divreq3, 1e-5f);
        EXPECT_NEAR(dv1.divmon(3), c.divmon3, 1e-5f);
        EXPECT_NEAR(dv1.usemon(3), c.usemon3, 1e-5f);
        EXPECT_NEAR(plancom.psuply(1), c.psuply1, 1e-5f);
        EXPECT_NEAR(plancom.psuplyt(1), c.psuply1, 1e-5f);
        EXPECT_NEAR(rs2.cursto(1), c.cursto1, 1e-3f);
        EXPECT_NEAR(rs1.curown(1), c.curown1, 1e-3f);
        EXPECT_NEAR(rs1.curown(2), c.curown2, 1e-3f);
        EXPECT_NEAR(sy3.qres(4, 1), c.qres4, 1e-3f);
        EXPECT_NEAR(sy3.qres(18, 1), c.qres18, 1e-3f);
    }
}

// The source's bookings all three rules share, of 7 cfs diverted by S: its user's demand of 30
// falls to 23 and its use rises to 7; the node books the 7 as diversion by priority, in column 8
// for a transmountain user (use type 4), else in column 5.
TEST_F(SplitRule, SourceBookingsByUseType) {
    struct Case {
        int irturn, column, other;
    };
    for (const Case& c : {Case{4, 8, 5}, Case{1, 5, 8}, Case{3, 5, 8}}) {
        SCOPED_TRACE(c.irturn);
        SetUp();
        dv2.irturn(1) = c.irturn;
        bookSourceUse(1, 1, 7.0f);
        EXPECT_NEAR(sy2b.divreq(1), 23, 1e-5f);
        EXPECT_NEAR(dv1.usemon(1), 7, 1e-5f);
        EXPECT_NEAR(sy3.qdiv(c.column, 1), 7, 1e-5f);
        EXPECT_EQ(sy3.qdiv(c.other, 1), 0.0f);
    }
}
