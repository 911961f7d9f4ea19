// The plan use rules, type 27 (divresp2) and type 28 (divrplp), on the cases a whole run does
// not show: the depletion release, a zero efficiency, the replacement mode's decree limit and a
// plan source's share. The step factor is 10 af per cfs (factor 1, a month of 10 days).
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet
//
// Reservoir R1 at N1 (accounts of 200 and 100 af), diversion D1 at N3 (capacity 50, demand 12,
// 40 % efficient, all returns to N4 within the month), plan P1 at N1. 30 cfs everywhere.
#include "support.h"

#include "releases/releases.h"

using testsupport::ModelTest;

class PlanUse27 : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        // R1 with 200 and 100 af.
        ind.numres = 1;
        cid.cresid(1) = "R1";
        rs2.irssta(1) = 1;
        rs1.iressw(1) = 1;
        rs1.volmax(1) = rs1.flomax(1) = rs3.tarmax(1) = 1000;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        ind.numown = 2;
        rs1.ownmax(1) = rs1.ownmax(2) = 500;
        rs1.curown(1) = 200;
        rs1.curown(2) = 100;
        rs2.cursto(1) = 300;
        // D1 at N3.
        ind.numdiv = ind.numuse = 1;
        cid.cdivid(1) = "D1";
        dv1.idvsta(1) = 3;
        dv1.idivsw(1) = 1;
        dv1.divcap(1) = 50;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        divownc.ndown(1) = divownc.ndown(2) = 1;
        sy2b.divreq(1) = 12;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 40;
        tsfilec.effmax(1) = 40;
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 2;
        dv2.irnsta(1) = 4;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        // Rule 1: type 27 from R1's first account to D1's user, a diversion release.
        ind.numopr = 1;
        opr2.ityopr(1) = 27;
        opr2.ioprsw(1) = 1;
        cid.corid(1) = "Pu1";
        oprc.ciopdex(1, 1) = "D1";
        oprc.cdivtyp(1) = "Diversion";
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        opr2.iopsou(1, 1) = 1;
        opr2.iopsou(2, 1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopdes(2, 1) = 1;
        repx.iopdesr(1) = 3;
        opr2.iexpoint(1) = 3;
    }
    struct Result {
        int ishort = -1;
        float divactx = -1.0f, divacty = -1.0f;
    };
    Result run(int irep = 0, float dcrdivx = 0.0f, float divdx = 0.0f) {
        Result r;
        float tranlim = -1.0f;
        if (opr2.ityopr(1) == 28)
            divrplp(1, 1, r.ishort, irep, tranlim, dcrdivx, divdx, r.divactx, r.divacty, ncallx);
        else
            divresp2(1, 1, r.ishort, irep, tranlim, dcrdivx, divdx, r.divactx, r.divacty, ncallx);
        return r;
    }
    void expectAvail(const std::vector<float>& v) {
        for (int n = 1; n <= 5; ++n)
            EXPECT_NEAR(sy2b.avail(n), v[(size_t)n - 1], 1e-4f) << "avail at node " << n;
    }
    int ncallx = 0;
};

TEST_F(PlanUse27, DepletionReleaseTakesTheConsumptiveShareFromTheSource) {
    // D1's demand of 12 cfs, 40 % consumed: the source gives 4.8 cfs (48 af) and the river the
    // rest; the least flow above the exchange point (N1, N2: 30) does not limit it. The release
    // columns get the diversion, the account the release; D1 returns 7.2 to N4.
    oprc.cdivtyp(1) = "Depletion";
    const Result r = run();
    EXPECT_EQ(r.ishort, 0);
    EXPECT_FLOAT_EQ(r.divactx, 4.8f);
    EXPECT_FLOAT_EQ(r.divacty, 12);
    EXPECT_FLOAT_EQ(opr2.divo(1), 4.8f);
    EXPECT_FLOAT_EQ(rs1.curown(1), 152);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 252);
    EXPECT_FLOAT_EQ(sy3.qres(12, 1), 120);
    EXPECT_FLOAT_EQ(account.accr(12, 1), 120);
    EXPECT_FLOAT_EQ(sy2b.divreq(1), 0);
    expectAvail({30, 34.8f, 22.8f, 30, 30});
}

TEST_F(PlanUse27, DepletionReleaseIsLimitedByTheFlowAboveTheExchangePoint) {
    // 5 cfs free at N2, less what the rule released earlier in the step over the efficiency
    // (0.8 / 0.4 = 2): 3 cfs diverted, 1.2 released.
    oprc.cdivtyp(1) = "Depletion";
    sy2b.avail(2) = 5.0f;
    opr2.divo(1) = 0.8f;
    const Result r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divacty, 3);
    EXPECT_FLOAT_EQ(r.divactx, 1.2f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 2.0f);
}

TEST_F(PlanUse27, ZeroEfficiencyOfADepletionReleaseMovesNothing) {
    // The user's efficiency of the month, or the structure's maximum efficiency, at 0.
    for (const bool monthly : {true, false}) {
        SCOPED_TRACE(monthly ? "diveff 0" : "effmax 0");
        SetUp();
        oprc.cdivtyp(1) = "Depletion";
        if (monthly)
            dv3.diveff(1, 1) = 0.0f;
        else
            tsfilec.effmax(1) = 0.0f;
        const Result r = run();
        EXPECT_EQ(r.ishort, 1);
        EXPECT_FLOAT_EQ(r.divactx, 0);
        EXPECT_FLOAT_EQ(r.divacty, 0);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(rs1.curown(1), 200);
        EXPECT_FLOAT_EQ(sy2b.divreq(1), 12);
        expectAvail({30, 30, 30, 30, 30});
    }
}

TEST_F(PlanUse27, ReplacementModeIsLimitedToTheRightsDecree) {
    const struct Case {
        int type;
        float dcrdivx, divdx, divacty;
        int ishort;
    } cases[] = {{27, 10, 5, 5, 0}, {27, 10, 9.9995f, 0, 1}, {28, 10, 6, 4, 0}, {28, 8, 8, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " decree " << c.dcrdivx);
        SetUp();
        opr2.ityopr(1) = c.type;
        if (c.type == 28) {
            // D1 above a reservoir at N4, by exchange above N5.
            rs2.irssta(1) = 4;
            opr2.iexpoint(1) = 5;
        }
        const Result r = run(1, c.dcrdivx, c.divdx);
        EXPECT_EQ(r.ishort, c.ishort);
        EXPECT_FLOAT_EQ(r.divacty, c.divacty);
        EXPECT_FLOAT_EQ(r.divactx, c.divacty);
        EXPECT_FLOAT_EQ(opr2.divo(1), c.divacty);
        EXPECT_FLOAT_EQ(rs1.curown(1), 200 - 10 * c.divacty);
    }
}

TEST_F(PlanUse27, PlanSourceGivesItsShareOfTheTotalSupplyOnce) {
    // An accounting plan at N1 with 10 cfs of total supply and 8 left; the rule may use 50 %:
    // 5 cfs, then nothing in a second call of the step.
    plancom.nplan = 1;
    plancom.pid(1) = "P1";
    plancom.ipsta(1) = 1;
    plancom.iplntyp(1) = 11;
    plancom.pon(1) = 1;
    plancom.psuplyt(1) = 10;
    plancom.psuply(1) = 8;
    opr2.iopsou(1, 1) = -1;
    opr2.iopsou(2, 1) = 0;
    opr1.oprpct(1) = 50;
    Result r = run();
    EXPECT_FLOAT_EQ(r.divactx, 5);
    EXPECT_FLOAT_EQ(plancom.psuply(1), 3);
    EXPECT_FLOAT_EQ(sy3.qdiv(31, 1), -5);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
    r = run();
    EXPECT_EQ(r.ishort, 1);
    EXPECT_FLOAT_EQ(r.divactx, 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 5);
}

TEST_F(PlanUse27, ChangedRightPlanWithoutANodeStopsAfterTheTrace) {
    // The source is a changed water right plan P1 (type 13) whose changed-right rule 2 (the
    // right 1 of D1) names the plan P2, which has no node. Both routines write their values, the
    // trace header and one trace line marked _X (with or without the trace switch), then stop.
    const struct Case {
        int type;
        const char *values, *header, *line, *name;
    } cases[] = {{27, "  DivResP2_2       2       1       1       3       3       0       3",
                  "  DivResP2 (Type 27); Operation Right ID = Pu1", "  DivResP2_X", "DivResP2"},
                 {28, " DivRplP_2;       2       1       1       3       3       1       0       3",
                  "  DivRplP (Type 28); Operation Right ID = Pu1", "  DivrplP_X ", "DivrplP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        opr2.ityopr(1) = c.type;
        plancom.nplan = 2;
        plancom.pid(1) = "P1";
        plancom.iplntyp(1) = 13;
        plancom.ipsta(1) = 1;
        plancom.pon(1) = 1;
        plancom.pid(2) = "P2";
        plancom.iplntyp(2) = 11;
        plancom.ipsta(2) = 0;
        opr2.iopsou(1, 1) = -1;
        opr2.iopsou(7, 1) = 2;
        ind.numopr = 2;
        opr2.ityopr(2) = 26;
        cid.corid(2) = "Cr2";
        opr2.iopsou(1, 2) = 1;
        opr2.iopdes(1, 2) = 2;
        ind.numdvr = 1;
        dv3.idivco(1, 1) = 1;
        testsupport::expectStop1([&] { run(); });
        const std::string lg = log();
        const size_t at = lg.find(c.values);
        ASSERT_NE(at, std::string::npos) << lg;
        const size_t head = lg.find(c.header, at);
        ASSERT_NE(head, std::string::npos) << lg;
        const size_t line = lg.find(std::string("\n") + c.line, head);
        ASSERT_NE(line, std::string::npos) << lg;
        const std::string stopped = std::string("    Stopped in ") + c.name + "\n";
        EXPECT_NE(lg.find(stopped, line), std::string::npos) << lg;
        EXPECT_EQ(lg.find("  Stopped in " + std::string(c.name) + ","), std::string::npos) << lg;
        EXPECT_TRUE(testsupport::has(screen, stopped + "    See the *.log file\n")) << screen;
    }
}
