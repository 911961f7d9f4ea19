// The carrier with loss, type 45 (divcarl). The step factor is 10 af per cfs (factor 1, a month of
// 10 days); the reasons are read from the detailed trace.
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet
//
// Structures (each its own user): the source S1 at N1 (capacity 40, no returns), the carriers C1
// at N2 (capacity 40, loses 10 %, its loss returns to N3 within the month) and C2 at N3 (capacity
// 40, loses 20 %, its loss returns to N4), the destination D at N4 (capacity 50, demand 20,
// consumes what it gets). Reservoir R at N5: accounts of 90 af (empty) and 50 af (holding 30),
// capacity and target 1000 af. Direct right 1 of S1 (decree 15), storage right 1 of R (500 af
// left). 30 cfs everywhere. The net efficiency of C1 and C2 is 0.9 x 0.8 = 0.72.
#include "support.h"

#include <cmath>
#include <functional>

#include "carriers/carriers.h"

using testsupport::expectAvail;
using testsupport::expectStop1;
using testsupport::ModelTest;
using namespace testsupport::text;

namespace {
enum { S1 = 1, C1 = 2, C2 = 3, D = 4 };
} // namespace

class CarrierLoss : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        testsupport::straightRiverUser(S1, "S1", 1, 40, 0, 100);
        testsupport::straightRiverUser(C1, "C1", 2, 40, 0, 100);
        testsupport::straightRiverUser(C2, "C2", 3, 40, 0, 100);
        testsupport::straightRiverUser(D, "D", 4, 50, 20, 100);
        // Return entries: C1's (entry 1) to N3, C2's (entry 2) to N4; S1 and D have none.
        dv2.nrtn(S1) = 1;
        dv2.nrtn(C1) = 1;
        dv2.nrtn(C2) = 2;
        dv2.nrtn(D) = 3;
        dv2.nrtn(D + 1) = 3;
        dv2.irnsta(1) = 3;
        dv2.irnsta(2) = 4;
        for (int e = 1; e <= 2; ++e) {
            dv2.pcttot(e) = 100;
            dv2.irtndl(e) = 1;
        }
        rs1.nowner(1) = 1;
        testsupport::straightRiverReservoir("R", 5, {{90, 0}, {50, 30}});
        ind.numdvr = 1;
        dv3.idivco(1, 1) = S1;
        dv3.dcrdiv(1) = 15;
        ind.numrsr = 1;
        rs3.iresco(1, 1) = 1;
        rs3.ritrem(1) = 500;
        // Rule 1: from S1 through C1 and C2 to D.
        testsupport::firstRule(45, "Cl1");
        repx.iopsour(1) = 3;
        repx.iopdesr(1) = 3;
        opr2.iopsou(1, 1) = S1;
        opr2.iopdes(1, 1) = D;
        opr2.iopdes(2, 1) = 1;
        carrier(1, C1, 10);
        carrier(2, C2, 20);
        opr2.oprlimit(1) = 9999;
        for (int n = 1; n <= 5; ++n) callcom.imcdl(n) = -1;
    }
    static void carrier(int slot, int nd, float loss) {
        opr2.intern(1, slot) = nd;
        opr2.internt(1, slot) = 1;
        opr2.oprlossc(1, slot) = loss;
    }
    static void noCarriers() {
        for (int s = 1; s <= 2; ++s) {
            opr2.intern(1, s) = opr2.internt(1, s) = 0;
            opr2.oprlossc(1, s) = 0;
        }
    }
    // Rule 1 into R's first account.
    static void toReservoir() {
        opr2.iopdes(1, 1) = -1;
        opr2.iopdes(2, 1) = 1;
        repx.iopdesr(1) = 2;
    }
    void trace() { testsupport::traceRule(145, "Cl1"); }
    float run(int iflow = 0) {
        float divactx = -1.0f;
        divcarl(1, 1, ishort, divactx, ncallx, iflow);
        return divactx;
    }
    int ishort = -1, ncallx = 0;
};

TEST_F(CarrierLoss, LossesOfTwoCarriersReturnThroughTheirTables) {
    // D's 20 cfs of demand at the source: 20 / 0.72 = 27.78 cfs; C1's room at the source is
    // 40, C2's 40 / 0.9 = 44.4, S1's 40: the demand limits. 27.78 are taken at N1; C1 loses
    // 2.778 (back at N3), C2 loses 0.2 x 25 = 5 (back at N4); D gets 20.
    const float q = 20.0f / 0.72f;
    EXPECT_NEAR(run(), q, 1e-4f);
    EXPECT_EQ(ishort, 1); // a consumptive user, even when served
    expectAvail({30 - q, 30 - q, 30 - q + 0.1f * q, 30 - q + 0.28f * q, 30 - q + 0.28f * q});
    EXPECT_NEAR(dv1.usemon(D), 20, 1e-4f);
    EXPECT_NEAR(sy2b.divreq(D), 0, 1e-4f);
    EXPECT_NEAR(dv1.divmon(D), q, 1e-4f); // at the source amount
    EXPECT_NEAR(dv1.divmon(S1), q, 1e-4f);
    EXPECT_NEAR(dv1.divmon(C1), q, 1e-4f);
    EXPECT_NEAR(dv1.divmon(C2), 0.9f * q, 1e-4f);
    // The first carrier: 31 in from the river, 18 carried, 33 lost; the second: 20 in after a
    // carrier, 18 carried, 32 lost; the destination 20 by a carrier.
    EXPECT_NEAR(sy3.qdiv(31, 2), q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(18, 2), 0.9f * q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(33, 2), 0.1f * q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(20, 3), 0.9f * q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(18, 3), 20, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(32, 3), 5, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(20, 4), 20, 1e-4f);
    EXPECT_NEAR(opr2.divo(1), q, 1e-4f);
    EXPECT_EQ(dv2.iretsw, 1);
    EXPECT_EQ(callcom.imcdl(1), 0); // water is left below the source
}

TEST_F(CarrierLoss, WhatTheReturnedLossesMakeAvailableIsTakenInPasses) {
    // 6 cfs are free at the outlet. Each take is the free flow p times 0.72 (the solver's share
    // for a user with carriers); 0.28 of p stays in the river and the losses of the take, 0.1 and
    // 0.18 of it, come back above the outlet: the next pass finds p' = (1 - 0.72^2) p = 0.4816 p.
    // So the takes are t_k = 4.32 x 0.4816^k for k = 0 .. 9 (p_9 = 6 x 0.4816^9 = 0.008364).
    // C1's loss on t_9 (0.0006) is below 0.001 and stays lost: p_10 = (0.28 + 0.18 x 0.72) p_9
    // = 0.4096 p_9 and t_10 = 0.72 p_10 = 0.002466; no loss of t_10 is returned, and the last
    // pass finds 0.28 p_10 = 0.000959 cfs, below 0.001: the solver's reason 1 ends the passes.
    // In all 4.32 (1 - 0.4816^10) / 0.5184 + t_10 = 8.32774 + 0.00247 = 8.33021 cfs, of which
    // 0.72 reach D: 5.99775.
    trace();
    sy2b.avail(5) = 6;
    const float p9 = 6.0f * std::pow(0.4816f, 9.0f);
    const float total = 4.32f * (1.0f - std::pow(0.4816f, 10.0f)) / 0.5184f + 0.72f * 0.4096f * p9;
    EXPECT_NEAR(run(), total, 2e-5f);
    EXPECT_NEAR(sy2b.avail(5), 0.28f * 0.4096f * p9, 2e-6f);
    EXPECT_NEAR(dv1.usemon(D), 0.72f * total, 2e-5f);
    EXPECT_EQ(callcom.imcdl(1), -1); // reason 1: no call record
    // The solver's icase 0 and reason 1 of the last pass.
    EXPECT_TRUE(has(log(), "       0       1 DsaMod Available flow (pavail) is zero")) << log();
}

TEST_F(CarrierLoss, TwentyOnePassesStillShortWithWaterLeftStop) {
    // One carrier losing 80 %: p' = (1 - 0.2^2) p = 0.96 p, and after 21 passes the outlet still
    // holds about 2 cfs while the allowance (20 / 0.2 = 100) is far from met: the shortage check
    // stops the run.
    noCarriers();
    carrier(1, C1, 80);
    dv1.divcap(C1) = 500;
    dv1.divcap(S1) = 500;
    dv1.divcap(D) = 500;
    sy2b.avail(5) = 6;
    expectStop1([&] { run(); });
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  DivCarL; Problem ID = Cl1          Icase =     5")) << l;
    EXPECT_TRUE(hasLine(l, "           Available flow but a constrained shortage ")) << l;
    EXPECT_TRUE(has(l, "  IYR  MON Dest ID            IW      L2   IterC    IUSE    iscd  idcd2x"
                       "   imcd1   imcd2  ishort    DIVREQ    DivAlo    Divact    ShortC   OprLosT"
                       "    AvailX   AvailC1   AvailC2\n"))
        << l;
    EXPECT_TRUE(has(l, " 2000 JAN  D                   1       1      21       4       1       4"
                       "       5       5       1"))
        << l;
    EXPECT_TRUE(has(l, "  DivCarL (Type 45); Note:")) << l;
    EXPECT_TRUE(has(l, "       5       0 Problem")) << l; // the trace line of the stop
    EXPECT_TRUE(has(l, "\n" + std::string(72, '_') + "\n    Stopped in DivCarL\n")) << l;
    EXPECT_TRUE(has(screen, "  Stopped in DivCarL\n    See the *.log file\n")) << screen;
}

TEST_F(CarrierLoss, ARiverReturnPutsTheCarriedWaterBackAndTakesItAtTheDestination) {
    // C1 (10 %) carries to a river return at N3; D takes from the river at N4. D's 20 cfs are
    // 20 / 0.9 = 22.22 at the source; the river-return trial finds no shortfall (the least flow
    // below C1's node, 7.78 at N2, is its limiting node). 22.22 are taken at N1, C1's loss of
    // 2.22 comes back at N3, the 20 carried run in the river from N3 and D takes them at N4:
    // N1 and N2 keep 7.78, N3 30, N4 and N5 10.
    trace();
    opr2.intern(1, 2) = 3;
    opr2.internt(1, 2) = 2;
    opr2.oprlossc(1, 2) = 0;
    const float q = 20.0f / 0.9f;
    EXPECT_NEAR(run(), q, 1e-4f);
    expectAvail({30 - q, 30 - q, 30, 10, 10});
    EXPECT_NEAR(dv1.usemon(D), 20, 1e-4f);
    EXPECT_NEAR(dv1.divmon(C1), q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(31, 2), q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(18, 2), 20, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(33, 2), 0.1f * q, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(36, 3), 20, 1e-4f); // passing the river slot
    EXPECT_NEAR(sy3.qdiv(31, 4), 20, 1e-4f); // arriving through a chain that ends in the river
    // The trace names the node the river-return trial found, and nriver 3.
    EXPECT_TRUE(has(log(), "D            N2          ")) << log();
    EXPECT_TRUE(has(log(), "       0       3       0       0    300.")) << log();
}

TEST_F(CarrierLoss, ReservoirDestinationStoresWhatArrives) {
    // Account 1 has 90 af of room: 9 cfs at R, 9 / 0.72 = 12.5 at the source. The losses 1.25
    // (to N3) and 2.25 (to N4) come back; 90 af are stored, by a carrier (columns 2).
    toReservoir();
    EXPECT_NEAR(run(), 12.5f, 1e-4f);
    EXPECT_EQ(ishort, 0);
    expectAvail({17.5f, 17.5f, 18.75f, 21, 21});
    EXPECT_NEAR(rs2.cursto(1), 120, 1e-3f);
    EXPECT_NEAR(rs1.curown(1), 90, 1e-3f);
    EXPECT_NEAR(account.accr(2, 1), 90, 1e-3f);
    EXPECT_NEAR(sy3.qres(2, 1), 90, 1e-3f);
    EXPECT_NEAR(sy3.qdiv(20, 5), 9, 1e-4f);
    EXPECT_NEAR(dv1.divmon(S1), 12.5f, 1e-4f);
    EXPECT_FLOAT_EQ(dv1.divmon(D), 0);
}

TEST_F(CarrierLoss, StorageRightAtAnAdministrationDiversionWithoutCarriers) {
    // Storage right 1 of R taken at S1's headgate, no carrier: 50 af of decree left (5 cfs)
    // under the 90 af of room. Without a carrier the storage is booked in columns 18, and the
    // take counts at N1 as from the river by other and carried water.
    toReservoir();
    noCarriers();
    repx.iopsour(1) = 12;
    opr2.iopsou(1, 1) = -1;
    opr2.iopsou(3, 1) = -S1;
    rs3.ritrem(1) = 50;
    EXPECT_FLOAT_EQ(run(), 5);
    expectAvail({25, 25, 25, 25, 25});
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 0);
    EXPECT_FLOAT_EQ(rs1.curown(1), 50);
    EXPECT_FLOAT_EQ(account.accr(18, 1), 50);
    EXPECT_FLOAT_EQ(sy3.qres(18, 1), 50);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(26, 1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(20, 5), 5);
}

TEST_F(CarrierLoss, DirectRightSourceIsLimitedByItsDecreeLeft) {
    // 15 cfs of decree, 12 used: 3 at the source.
    repx.iopsour(1) = 13;
    opr2.iopsou(1, 1) = -1;
    dv3.divd(1) = 12;
    EXPECT_NEAR(run(), 3, 1e-5f);
    EXPECT_NEAR(dv3.divd(1), 15, 1e-5f);
    EXPECT_NEAR(dv1.divmon(S1), 3, 1e-5f);
    EXPECT_NEAR(dv1.usemon(D), 2.16f, 1e-5f);
}

TEST_F(CarrierLoss, VolumeLimitsOfOneOrTwoLimitRulesAreCharged) {
    // Limit rule 2 has 50 af left in the month and 30 in the year, its plan 1 100 af: 3 cfs;
    // after the take both are charged 30 af and the plan too.
    ind.numopr = 3;
    plancom.nplan = 1;
    plancom.psto2(1) = 100;
    opr2.ityopr(2) = opr2.ityopr(3) = 47;
    opr2.iopsou(1, 2) = 1;
    opr1.oprmaxm(2) = 50;
    opr1.oprmaxa(2) = 30;
    opr1.oprmax(2, 1) = 50;
    opr1.oprmax(2, 13) = 30;
    opr2.ioprlim(1) = 4;
    opr2.iopsou(5, 1) = 2;
    EXPECT_NEAR(run(), 3, 1e-5f);
    EXPECT_NEAR(opr1.oprmaxm(2), 20, 1e-4f);
    EXPECT_NEAR(opr1.oprmaxa(2), 0, 1e-4f);
    EXPECT_NEAR(plancom.psto2(1), 70, 1e-4f);
    // Nothing is left in the year now.
    trace();
    EXPECT_FLOAT_EQ(run(), 0);
    EXPECT_TRUE(has(log(), "      24 Monthly or Annual Limit (DivCapY) = zero")) << log();
    // Code 14: a second rule 3 with 25 af left this month: 2.5 cfs; both are charged, the
    // second without a plan.
    // Code 14: with 30 af in the year again, rule 2 has 20 af left (2 cfs), the second rule 3
    // 25 af (2.5 cfs): 2 cfs, charged to both, the second without a plan.
    opr1.oprmaxa(2) = 30;
    opr1.oprmaxm(3) = 25;
    opr1.oprmaxa(3) = 100;
    opr2.ioprlim(1) = 14;
    opr2.iopsou(6, 1) = 3;
    EXPECT_NEAR(run(), 2, 1e-5f);
    EXPECT_NEAR(opr1.oprmaxm(2), 0, 1e-4f);
    EXPECT_NEAR(opr1.oprmaxa(2), 10, 1e-4f);
    EXPECT_NEAR(plancom.psto2(1), 50, 1e-4f);
    EXPECT_NEAR(opr1.oprmaxm(3), 5, 1e-4f);
    EXPECT_NEAR(opr1.oprmaxa(3), 80, 1e-4f);
}

TEST_F(CarrierLoss, DiversionDemandLimitLowersTheLimitingDiversion) {
    // Code 3 with S1 as the limiting diversion (4 cfs of demand): 4 cfs, and S1's demand is met.
    opr2.ioprlim(1) = 3;
    opr2.iopsou(5, 1) = S1;
    sy2b.divreq(S1) = 4;
    EXPECT_NEAR(run(), 4, 1e-5f);
    EXPECT_NEAR(sy2b.divreq(S1), 0, 1e-5f);
    EXPECT_NEAR(sy2b.divreq(D), 20 - 2.88f, 1e-5f);
}

TEST_F(CarrierLoss, SpillRuleMovesTheSpillAccountIntoTheDestinationAccount) {
    // Storage right 1 of R at its reservoir, into account 1, the spill account 2 holding 30 af
    // (3 cfs): 3 cfs are taken at N5 and stored (30 af in account 1, columns 18 without a
    // carrier), and the same 3 cfs are released from account 2 to the river at N5, whose free
    // flow stays as it was after the take.
    toReservoir();
    noCarriers();
    repx.iopsour(1) = 12;
    opr2.iopsou(1, 1) = -1;
    opr2.ioprlim(1) = 7;
    opr2.iopsou(5, 1) = 1;
    opr2.iopsou(6, 1) = 2;
    EXPECT_FLOAT_EQ(run(), 3);
    EXPECT_FLOAT_EQ(rs1.curown(1), 30);
    EXPECT_FLOAT_EQ(rs1.curown(2), 0);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 30);
    EXPECT_FLOAT_EQ(account.accr(8, 2), -30);
    EXPECT_FLOAT_EQ(sy3.qres(8, 1), 30);
    EXPECT_FLOAT_EQ(sy3.qdiv(37, 5), 3);
    EXPECT_FLOAT_EQ(sy3.qdiv(38, 5), 3);
    EXPECT_FLOAT_EQ(sy2b.avail(5), 27);
    EXPECT_FLOAT_EQ(sy2b.river(5), 30);
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 470);
}

TEST_F(CarrierLoss, LossesCreditARechargePlanAndWwspPlansGetTheTake) {
    // A recharge plan takes the carrier losses: they still return to the river (the plan has no
    // table of its own) and the plan's pdrive and supply record them.
    plancom.nplan = 2;
    plancom.iplntyp(1) = 8;
    plancom.iprf(1) = 999;
    opr1.ireuse(1) = 1;
    const float q = 20.0f / 0.72f;
    EXPECT_NEAR(run(), q, 1e-4f);
    EXPECT_NEAR(plancom.pdrive(1), 0.28f * q, 1e-4f);
    EXPECT_NEAR(plancom.psuply(1), 0.28f * q, 1e-4f);
    EXPECT_NEAR(sy2b.avail(5), 30 - 0.72f * q, 1e-4f);
    // A WWSP supply plan without a user plan also gains the take as storage (af); with a user
    // plan (code 6) the user plan gains the supply and the day's running supply instead.
    SetUp();
    plancom.nplan = 2;
    plancom.iplntyp(1) = 14;
    plancom.iprf(1) = 999;
    opr1.ireuse(1) = 1;
    EXPECT_NEAR(run(), q, 1e-4f);
    EXPECT_NEAR(plancom.psuply(1), 0.28f * q + q, 1e-3f);
    EXPECT_NEAR(plancom.psto2(1), q * 10, 1e-3f);
    SetUp();
    plancom.nplan = 2;
    plancom.iplntyp(1) = 14;
    plancom.iplntyp(2) = 15;
    plancom.iprf(1) = 999;
    opr1.ireuse(1) = 1;
    opr2.ioprlim(1) = 6;
    opr2.iopsou(5, 1) = 2;
    EXPECT_NEAR(run(), q, 1e-4f);
    EXPECT_NEAR(plancom.psto2(1), 0, 1e-4f);
    EXPECT_NEAR(plancom.psuply(2), q, 1e-4f);
    EXPECT_NEAR(plancom.psuplyt(2), q, 1e-4f);
    EXPECT_NEAR(plancom.psupdd(2), q * 10, 1e-3f);
}

TEST_F(CarrierLoss, APlanOfAnotherTypeStops) {
    plancom.nplan = 1;
    plancom.iplntyp(1) = 3;
    opr1.ireuse(1) = 1;
    expectStop1([&] { run(); });
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  DivCarL; Problem the plan type =     3")) << l;
    EXPECT_TRUE(hasLine(l, "         For a rechrge plan it must be an type 8")) << l;
    EXPECT_TRUE(hasLine(l, "         For a WWSP plan it must be a type 14 and the reuse")) << l;
    EXPECT_TRUE(hasLine(l, "         and second destination should be plans, not     1    3")) << l;
    EXPECT_TRUE(has(l, "       0       0 Problem")) << l;
    EXPECT_EQ(screen, "  Stopped in DivCarL\n    See the *.log file\n Stop 1\n");
}

TEST_F(CarrierLoss, NothingMovesForEachReason) {
    const struct Case {
        const char* what;
        std::function<void()> set;
        int iflow;
        int ishort;
        const char* reason;
    } cases[] = {
        {"monthly switch", [] { opr1.imonsw(1, 1) = 0; }, 0, 0, "       1 Monthly switch is off"},
        {"type 51 control", [] { opr2.ioprlim(1) = 5; opr2.iopsou(6, 1) = 1; }, 0, 0,
         "       1 Type 51 Operating Rule Control is off"},
        {"source off", [] { dv1.idivsw(S1) = 0; }, 0, 0, "       2 Source Structure Off"},
        {"destination off", [] { dv1.idivsw(D) = 0; }, 0, 0,
         "       5 Destination diversion is Off"},
        {"no demand", [] { sy2b.divreq(D) = 0; }, 0, 0,
         "       6 Destination Diversion Demand (Demand1) is Zero"},
        {"destination full", [] { dv1.divmon(D) = 50 / 0.72f; }, 0, 0,
         "       7 Remaining Destination Capacity (Caprem2) is Zero"},
        {"dry source", [] { sy2b.avail(1) = 0; }, 0, 1,
         "       8 Available flow (AvailX) equals zero"},
        {"source full", [] { dv1.divmon(S1) = 40; }, 0, 0,
         "      18 Source (Carrier) Capacity (CapRem1) = zero"},
        {"carrier full", [] { dv1.divmon(C2) = 40; }, 0, 0,
         "      26 Carrier Capacity (DivCarry) = zero"},
        {"reservoir full", [] {
             toReservoir();
             rs1.curown(1) = 90;
             rs2.cursto(1) = 120;
         }, 0, 0,
         "       9 Remaininig Destination Capacity (CapRem2) = zero"},
        {"right used", [] { repx.iopsour(1) = 13; opr2.iopsou(1, 1) = -1; dv3.divd(1) = 15; }, 0,
         0, "      21 Remaining source right (DcrRem1) = zero"},
        {"storage right left", [] {
             toReservoir();
             repx.iopsour(1) = 12;
             opr2.iopsou(1, 1) = -1;
             rs3.ritrem(1) = 0;
         }, 0, 0, "      16 Destination Res Right (RitRem1) = zero"},
        {"storage right to a user", [] { repx.iopsour(1) = 12; opr2.iopsou(1, 1) = -1; }, 0, 0,
         "      26 Carrier Capacity (DivCarry) = zero"},
        {"storage right to a user, no carrier", [] {
             noCarriers();
             repx.iopsour(1) = 12;
             opr2.iopsou(1, 1) = -1;
         }, 0, 0, "      27 Type 47 Operating Rule Limit = zero"},
    };
    for (const Case& k : cases) {
        SetUp();
        trace();
        k.set();
        EXPECT_FLOAT_EQ(run(k.iflow), 0) << k.what;
        EXPECT_EQ(ishort, k.ishort) << k.what;
        EXPECT_FLOAT_EQ(opr2.divo(1), 0) << k.what;
        EXPECT_FLOAT_EQ(sy2b.avail(5), 30) << k.what;
        EXPECT_TRUE(has(log(), k.reason)) << k.what << "\n" << log();
    }
    // With the type 51 flag equal to iopsou(6) the rule runs.
    SetUp();
    opr2.ioprlim(1) = 5;
    opr2.iopsou(6, 1) = 1;
    EXPECT_NEAR(run(1), 20.0f / 0.72f, 1e-4f);
}

TEST_F(CarrierLoss, TraceHeaderAndLine) {
    trace();
    run();
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, "  DivCarL (Type 45); Note:")) << l;
    EXPECT_TRUE(hasLine(l, "  -Operation Right ID = Cl1          -Destination Type = Diversion"
                           " -Source Type = Structure"))
        << l;
    EXPECT_TRUE(hasLine(l, " -Carrier (Y/N) = Yes -Plan (Y/N) = No -Plan Type = NA")) << l;
    EXPECT_TRUE(hasLine(l, " -Shared Water = No -Flow Reservoir Control = No"
                           " -WWSP Plan Operation = No"))
        << l;
    // The line: name, year, month, day, destination, no river-return node; then the integers
    // iwx 0, iw 1, kind 5, l2 1 twice, ns1 1, nd2 4, no plan, imcd 1, ndloc 0, iscd 1, code 0,
    // no river, iflow 0, iflowx 0; then af: AvailX 300, OprLimit 99990, 72 %, DivCap1 400,
    // DivCapX 400, DivCapD 500, DivCapY -1, CapRem1 400, CapRem2 694, CapRem3 278, CurSto -1 -1,
    // RitRem -1 -1, 100, DcrRem -1 -1, DivReqX1 200, OprLoss 0, DivReqX2 278, DivAlo 278,
    // OprLost 0, 72 %, DivactL 200, Divact 278; icase 2, reason 0.
    EXPECT_TRUE(has(l, "DivCarL      2000 JAN     1 D            NA                 0       1"
                       "       5       1       1       1       4       0       1       0       1"
                       "       0       0       0       0    300.  99990.     72.    400.    400."
                       "    500.     -1.    400.    694.    278.     -1.     -1.     -1.     -1."
                       "    100.     -1.     -1.    200.      0.    278.    278.      0.     72."
                       "    200.    278.       2       0 NA"))
        << l;
    // The trace counter: one header a step.
    EXPECT_EQ(ncallx, 1);
}
