// The carrier with reuse, type 31 (divcarr). The step factor is 10 af per cfs (factor 1, a month
// of 10 days); the reasons are read from the detailed trace.
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet
//
// Structures (each its own user): S1 at N1 (capacity 40, no demand), the carriers C1 at N2
// (capacity 8) and C2 at N3 (capacity 30), the destination D at N4 (capacity 50, demand 20, 40 %
// efficient, its one return entry all to N5 within the month). The reservoir R at N5 (an empty
// account of 90 af, capacity and target 1000 af). Direct right 1 of S1 (decree 15 cfs). The reuse
// plan P (type 4) at N5. 30 cfs free everywhere.
#include "support.h"

#include <functional>

#include "carriers/carriers.h"

using testsupport::expectAvail;
using testsupport::ModelTest;
using namespace testsupport::text;

namespace {
enum { S1 = 1, C1 = 2, C2 = 3, D = 4 };
} // namespace

class CarrierReuse : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        testsupport::straightRiverUser(S1, "S1", 1, 40, 0, 40);
        testsupport::straightRiverUser(C1, "C1", 2, 8, 0, 40);
        testsupport::straightRiverUser(C2, "C2", 3, 30, 0, 40);
        testsupport::straightRiverUser(D, "D", 4, 50, 20, 40);
        // D's one return entry (entry 1, to N5); the others have none.
        for (int u = 1; u <= 4; ++u) dv2.nrtn(u) = 1;
        dv2.nrtn(5) = 2;
        dv2.irnsta(1) = 5;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        rs1.nowner(1) = 1;
        testsupport::straightRiverReservoir("R", 5, {{90, 0}});
        ind.numdvr = 1;
        dv3.idivco(1, 1) = S1;
        dv3.dcrdiv(1) = 15;
        plancom.nplan = 1;
        plancom.iplntyp(1) = 4;
        plancom.ipsta(1) = 5;
        // Rule 1: right 1 through C1 and C2 to D, returns to P.
        testsupport::firstRule(31, "CarR");
        repx.iopsour(1) = 13;
        opr2.iopsou(1, 1) = 1;
        opr2.iopdes(1, 1) = D;
        opr2.iopdes(2, 1) = 1;
        opr2.intern(1, 1) = C1;
        opr2.intern(1, 2) = C2;
        opr1.ireuse(1) = 1;
    }
    // Rule 1 into R's account, without carriers.
    static void toReservoir() {
        opr2.iopdes(1, 1) = -1;
        opr2.iopdes(2, 1) = 1;
        opr2.intern(1, 1) = 0;
        opr2.intern(1, 2) = 0;
    }
    void trace() { testsupport::traceRule(131, "CarR"); }
    float run() {
        float divactx = -1.0f;
        divcarr(1, 1, ishort, divactx, ncallx);
        return divactx;
    }
    int ishort = -1, ncallx = 0;
};

TEST_F(CarrierReuse, ReturnsOfTheUserGoToThePlanNotTheRiver) {
    // The least of D's demand (20), its room (50) and the decree (15), S1's room (40) and the
    // carriers' (8 and 30) is C1's 8 cfs; the river has 30. D uses 40 % of the 8: the other 4.8
    // cfs are its return, all within the month, so the plan's supply of the step and the month's
    // slot of its lagged supply rise by 4.8; N5 gets nothing back.
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_EQ(ishort, 0);
    expectAvail({22, 22, 22, 22, 22});
    EXPECT_FLOAT_EQ(plancom.psuply(1), 4.8f);
    EXPECT_FLOAT_EQ(plancom.psuplyt(1), 4.8f);
    EXPECT_FLOAT_EQ(plancom.psup(1, 1), 4.8f);
    EXPECT_FLOAT_EQ(sy3.qdiv(28, 5), 4.8f); // the plan node shows the plan's supply
    for (const int nd : {S1, C1, C2, D}) EXPECT_FLOAT_EQ(dv1.divmon(nd), 8) << nd;
    EXPECT_FLOAT_EQ(dv1.usemon(D), 8);
    EXPECT_FLOAT_EQ(sy2b.divreq(D), 12);
    EXPECT_FLOAT_EQ(dv3.divd(1), 8);
    EXPECT_FLOAT_EQ(opr2.divo(1), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 3), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 4), 8);
    // Without a plan the 4.8 cfs come back to the river at N5 (22 + 4.8).
    SetUp();
    opr1.ireuse(1) = 0;
    EXPECT_FLOAT_EQ(run(), 8);
    expectAvail({22, 22, 22, 22, 26.8f});
    EXPECT_FLOAT_EQ(plancom.psuplyt(1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(28, 5), 0);
}

TEST_F(CarrierReuse, TransmountainUserHasItsQsternLowered) {
    // With the plan: no return booking at all; qstern 20 - 8.
    dv2.irturn(D) = 4;
    sy2.qstern(D) = 20;
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(sy2.qstern(D), 12);
    EXPECT_FLOAT_EQ(plancom.psuplyt(1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(28, 5), 0);
    expectAvail({22, 22, 22, 22, 22});
    // Without one, qstern falls by the same 8.
    SetUp();
    opr1.ireuse(1) = 0;
    dv2.irturn(D) = 4;
    sy2.qstern(D) = 20;
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(sy2.qstern(D), 12);
}

TEST_F(CarrierReuse, ReservoirDestinationIsLimitedByTheDecreeLeft) {
    // 90 af of account space (9 cfs over the step), but 10 of the right's 15 cfs are used: 5 cfs
    // are taken at N1, 50 af reach the account; no returns, nothing for the plan.
    toReservoir();
    dv3.divd(1) = 10;
    EXPECT_FLOAT_EQ(run(), 5);
    expectAvail({25, 25, 25, 25, 25});
    EXPECT_FLOAT_EQ(rs2.cursto(1), 50);
    EXPECT_FLOAT_EQ(rs1.curown(1), 50);
    EXPECT_FLOAT_EQ(account.accr(2, 1), 50);
    EXPECT_FLOAT_EQ(sy3.qres(2, 1), 50);
    EXPECT_FLOAT_EQ(dv3.divd(1), 15);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 5);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 5), 0);
    EXPECT_FLOAT_EQ(plancom.psuplyt(1), 0);
    // With the decree to spare, the account's 90 af (9 cfs) limit it.
    SetUp();
    toReservoir();
    EXPECT_FLOAT_EQ(run(), 9);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 90);
    // Below the target only: 40 af of room under a target of 40 af (4 cfs); paper fill
    // (iressw 3) ignores the target.
    SetUp();
    toReservoir();
    rs3.tarmax(1) = 40;
    EXPECT_FLOAT_EQ(run(), 4);
    SetUp();
    toReservoir();
    rs3.tarmax(1) = 40;
    rs1.iressw(1) = 3;
    EXPECT_FLOAT_EQ(run(), 9);
}

TEST_F(CarrierReuse, ReservoirDestinationOverItsFirstAccounts) {
    // iopdes(2) = -2: R's two accounts, 90 af (empty) and 60 af (30 in it). Free space 90 + 30 =
    // 120 af, 12 cfs over the step, below the decree's 15: 12 cfs are taken, 120 af stored. By
    // ownership the accounts get 90 / 150 x 120 = 72 and min(60 / 150 x 120, 30) = 30; the 18 af
    // left go by the room left (18 and 0) to the first: 90 and 60 af.
    toReservoir();
    opr2.iopdes(2, 1) = -2;
    ind.numown = 2;
    rs1.nowner(2) = 3;
    rs1.ownmax(2) = 60;
    rs1.curown(2) = 30;
    rs2.cursto(1) = 30;
    EXPECT_FLOAT_EQ(run(), 12);
    EXPECT_FLOAT_EQ(rs2.cursto(1), 150); // 30 + 120
    EXPECT_NEAR(rs1.curown(1), 90, 1e-3f);
    EXPECT_NEAR(rs1.curown(2), 60, 1e-3f);
    EXPECT_NEAR(account.accr(2, 1), 90, 1e-3f);
    EXPECT_NEAR(account.accr(2, 2), 30, 1e-3f);
    EXPECT_FLOAT_EQ(sy3.qres(2, 1), 120);
    expectAvail({18, 18, 18, 18, 18}); // 30 - 12
}

TEST_F(CarrierReuse, TheFirstEmptyCarrierSlotEndsTheList) {
    // C1 (8 cfs of room) in slot 1, slot 2 empty, the full C2 in slot 3: C2 neither limits the
    // amount nor carries it; C1's 8 cfs are delivered.
    opr2.intern(1, 2) = 0;
    opr2.intern(1, 3) = C2;
    dv1.divmon(C2) = 30;
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(dv1.divmon(C1), 8);
    EXPECT_FLOAT_EQ(dv1.divmon(C2), 30);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 3), 0);
}

TEST_F(CarrierReuse, TheLeastLimitSetsTheAmount) {
    const struct Case {
        const char* what;
        std::function<void()> set;
        float divact;
    } cases[] = {
        // Carriers with 5, 3 and 8 cfs of room left: 3.
        {"three carriers", [] {
             dv1.divmon(C1) = 3;
             dv1.divmon(C2) = 27;
             opr2.intern(1, 3) = S1;
             dv1.divmon(S1) = 32;
         }, 3},
        {"decree left", [] { dv3.divd(1) = 12; }, 3},         // 15 - 12
        {"user's demand", [] { sy2b.divreq(D) = 2; }, 2},
        {"destination room", [] { dv1.divmon(D) = 49; }, 1}, // 50 - 49
        {"source room", [] { dv1.divmon(S1) = 35; }, 5},     // 40 - 35
        {"least flow below", [] { sy2b.avail(3) = 6; }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.set();
        EXPECT_FLOAT_EQ(run(), c.divact);
        EXPECT_FLOAT_EQ(opr2.divo(1), c.divact);
        TearDown();
    }
}

TEST_F(CarrierReuse, NothingIsDeliveredWhenOffOrDry) {
    const struct Case {
        const char* what;
        std::function<void()> set;
        int ishort;
        const char* reason;
    } cases[] = {
        {"monthly switch", [] { opr1.imonsw(1, 1) = 0; }, 0, "       1 Monthly Switch Off"},
        {"before its first day", [] {
             daycom.iday = 1;
             daycom.idy = 5;
             opr1.imonsw(1, 1) = 10;
         }, 0, "       1 Daily switch Off"},
        {"after its last day", [] {
             daycom.iday = 1;
             daycom.idy = 12;
             opr1.imonsw(1, 1) = -10;
         }, 0, "       1 Daily switch Off"},
        {"source off", [] { dv1.idivsw(S1) = 0; }, 0, "       2 Source Structure Off"},
        {"reservoir off", [] {
             toReservoir();
             rs1.iressw(1) = 0;
         }, 0, "       3 Destination Reservoir is Off"},
        {"diversion off", [] { dv1.idivsw(D) = 0; }, 0, "       4 Destination diversion is Off"},
        {"no demand", [] { sy2b.divreq(D) = 0; }, 0, "       5 Destination capacity is zero"},
        {"no room", [] { dv1.divmon(D) = 50; }, 0, "       5 Destination capacity is zero"},
        {"dry headgate", [] { sy2b.avail(1) = 0; }, 1,
         "       6 Available flow at source equals zero"},
        {"dry headgate, reservoir", [] {
             toReservoir();
             sy2b.avail(1) = 0;
         }, 0, "       6 Available flow at source equals zero"},
        {"full carrier", [] { dv1.divmon(C1) = 8; }, 0,
         "       7 Available downstream flow or demand equals zero"},
        {"dry below", [] { sy2b.avail(4) = 0; }, 0,
         "       7 Available downstream flow or demand equals zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace();
        c.set();
        EXPECT_FLOAT_EQ(run(), 0);
        EXPECT_EQ(ishort, c.ishort);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(dv1.divmon(S1), 0);
        EXPECT_FLOAT_EQ(plancom.psuplyt(1), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
}

TEST_F(CarrierReuse, TraceHeaderOnceThenABlankLineBeforeEachCall) {
    trace();
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(run(), 0); // D has 12 of demand left, but C1 is full
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n DivCarR (Type 31); Operation Right ID = CarR")) << l;
    EXPECT_TRUE(hasLine(l, " Destination Type = Diversion Carrier (Y/N) = Yes Reuse (Y/N) = Yes"))
        << l;
    // The first call, in af: the least flow 30 x 10, the destination's limit min(50, 20, 15) x 10,
    // the amount 8 x 10, the plan's supply 4.8 x 10; iwx 0, iw 1, right kind 5, l2 and lr 1, D 4,
    // the plan 1, the least node N1.
    EXPECT_TRUE(has(l, "DivCarR      2000 JAN     1 N1                 0       1       5"
                       "       1       1       4       1       1   300.0   150.0    80.0"
                       "    48.0    80.0      -1 N/A   "))
        << l;
    // The second, after a blank line: C1 is full, so nothing passes the carriers (reason 7). The
    // river has 22 left, the destination's limit is min(42, 12, 15 - 8) = 7 (70 af), and the
    // plan keeps its 48 af.
    EXPECT_TRUE(has(l, "\n\nDivCarR      2000 JAN     1 N1                 0       1       5"
                       "       1       1       4       1       1   220.0    70.0     0.0"
                       "    48.0     0.0       7 Available downstream flow or demand equals zero"))
        << l;
    EXPECT_EQ(ncallx, 2);
    EXPECT_EQ(l.find("DivCarR (Type 31)"), l.rfind("DivCarR (Type 31)")) << l;
}

TEST_F(CarrierReuse, TraceOfAnEarlyExitAndARuleWithoutAPlan) {
    // Switched off before the destination is read: its type is not known yet; no river test
    // (-1), no limits computed (0), no plan to show (-1).
    trace();
    opr1.ireuse(1) = 0;
    opr1.imonsw(1, 1) = 0;
    EXPECT_FLOAT_EQ(run(), 0);
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, " Destination Type = N/A Carrier (Y/N) = Yes Reuse (Y/N) = No")) << l;
    EXPECT_TRUE(has(l, "       4       0      -1    -1.0     0.0     0.0    -1.0     0.0       1 "
                       "Monthly Switch Off"))
        << l;
}
