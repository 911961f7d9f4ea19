// The carrier delivery, type 11 (divcar). The step factor is 10 af per cfs (factor 1, a month of
// 10 days); the reasons are read from the detailed trace.
//
//   N1(1) -> N2(2) -> N3(3) -> N4(4) -> N5(5), the outlet
//
// Structures (each its own user): S1 at N1 (capacity 40, returns all to N2 within the month), the
// carriers C1 at N2 (capacity 8) and C2 at N3 (capacity 30), the destination D at N4 (capacity
// 50, demand 20, 40 % efficient, no returns). Reservoirs R0 at N1 and R at N5 (an empty account
// of 90 af, capacity 1000). Direct right 1 of S1 (decree 15), storage right 1 of R. 30 cfs
// everywhere.
#include "support.h"

#include "carriers/carriers.h"

using testsupport::expectAvail;
using testsupport::expectStop1;
using testsupport::ModelTest;
using namespace testsupport::text;

namespace {
enum { S1 = 1, C1 = 2, C2 = 3, D = 4 };
} // namespace

class CarrierRules : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::ruleStepOnStraightRiver(30.0f);
        testsupport::straightRiverUser(S1, "S1", 1, 40, 0, 40);
        testsupport::straightRiverUser(C1, "C1", 2, 8, 0, 40);
        testsupport::straightRiverUser(C2, "C2", 3, 30, 0, 40);
        testsupport::straightRiverUser(D, "D", 4, 50, 20, 40);
        // S1's one return entry (entry 1, to N2); the others have none.
        dv2.nrtn(1) = 1;
        for (int u = 2; u <= 5; ++u) dv2.nrtn(u) = 2;
        dv2.irnsta(1) = 2;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        rs1.nowner(1) = 1;
        testsupport::straightRiverReservoir("R0", 1, {{100, 0}});
        testsupport::straightRiverReservoir("R", 5, {{90, 0}});
        ind.numdvr = 1;
        dv3.idivco(1, 1) = S1;
        dv3.dcrdiv(1) = 15;
        ind.numrsr = 1;
        rs3.iresco(1, 1) = 2;
        rs3.ritrem(1) = 500;
        // Rule 1: from S1 through C1 and C2 to D.
        testsupport::firstRule(11, "Car1");
        repx.iopsour(1) = 3;
        opr2.iopsou(1, 1) = S1;
        opr2.iopdes(1, 1) = D;
        opr2.iopdes(2, 1) = 1;
        opr2.intern(1, 1) = C1;
        opr2.intern(1, 2) = C2;
        opr2.oprlimit(1) = 9999;
    }
    // Rule 1 to the reservoir R's account, without carriers.
    static void toReservoir() {
        opr2.iopdes(1, 1) = -2;
        opr2.iopdes(2, 1) = 1;
        opr2.intern(1, 1) = 0;
        opr2.intern(1, 2) = 0;
    }
    void trace() { testsupport::traceRule(111, "Car1"); }
    float run() {
        float divactx = -1.0f;
        divcar(1, 1, ishort, divactx, ncallx);
        return divactx;
    }
    int ishort = -1, ncallx = 0;
};

TEST_F(CarrierRules, DeliveryFromAHeadgateThroughTwoCarriers) {
    // C1's 8 cfs of room limit it; the river loses it at S1's headgate.
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_EQ(ishort, 0);
    expectAvail({22, 22, 22, 22, 22});
    for (const int nd : {S1, C1, C2, D}) EXPECT_FLOAT_EQ(dv1.divmon(nd), 8) << nd;
    EXPECT_FLOAT_EQ(dv1.usemon(D), 8);
    EXPECT_FLOAT_EQ(sy2b.divreq(D), 12);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 8); // the first carrier is not at the headgate
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 3), 8);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 4), 8);
    EXPECT_FLOAT_EQ(opr2.divo(1), 8);
    // The rule's limit, and the least flow below the headgate.
    SetUp();
    opr2.oprlimit(1) = 5;
    EXPECT_FLOAT_EQ(run(), 5);
    SetUp();
    sy2b.avail(3) = 6;
    EXPECT_FLOAT_EQ(run(), 6);
    EXPECT_NEAR(sy2b.avail(3), 0, 1e-5f);
}

TEST_F(CarrierRules, ReservoirDestinationLosesItsTransitLoss) {
    // 90 af of account space, 9 cfs over the step, grossed up by the 10 % loss: 10 cfs are taken,
    // 1 returns through S1's return table (to N2), 90 af reach the account.
    toReservoir();
    opr2.oprloss(1) = 10;
    EXPECT_FLOAT_EQ(run(), 10);
    expectAvail({20, 21, 21, 21, 21});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 90);
    EXPECT_FLOAT_EQ(rs1.curown(2), 90);
    EXPECT_FLOAT_EQ(account.accr(2, 2), 90);
    EXPECT_FLOAT_EQ(sy3.qres(2, 2), 90);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 10);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 10);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 0); // no carrier, a structure source
    // With a recharge plan the loss leaves the river.
    SetUp();
    toReservoir();
    opr2.oprloss(1) = 10;
    plancom.nplan = 1;
    plancom.iplntyp(1) = 8;
    opr1.ireuse(1) = 1;
    EXPECT_FLOAT_EQ(run(), 10);
    expectAvail({20, 20, 20, 20, 20});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 90);
}

TEST_F(CarrierRules, APlanOfAnotherTypeStops) {
    plancom.nplan = 1;
    plancom.iplntyp(1) = 3;
    opr1.ireuse(1) = 1;
    expectStop1([&] { run(); });
    const std::string l = log();
    EXPECT_TRUE(hasLine(l, " Divcar; Problem the plan type must be an 8")) << l;
    EXPECT_TRUE(hasLine(l, "for recharge, not the value specified =     3")) << l;
    EXPECT_TRUE(has(l, "  DivCar (Type 11); Operation Right ID = Car1")) << l;
    EXPECT_TRUE(has(l, "       0       0 Problem")) << l;
    EXPECT_TRUE(has(screen, "    Stopped in Divcar\n    See the *.log file\n")) << screen;
}

TEST_F(CarrierRules, OwnReturnsLetAUserTakeMoreThanTheLeastFlow) {
    // D returns 60 % of what it takes to N5, where 3 cfs are free: it can take 3 / 0.4 = 7.5 and
    // stays short.
    opr2.intern(1, 1) = 0;
    opr2.intern(1, 2) = 0;
    dv2.nrtn(D) = 1; // D shares S1's entry, to N5
    dv2.nrtn(S1) = 2;
    dv2.irnsta(1) = 5;
    sy2b.avail(5) = 3;
    EXPECT_NEAR(run(), 7.5f, 1e-4f);
    EXPECT_EQ(ishort, 1);
    EXPECT_NEAR(sy2b.avail(5), 0, 1e-4f);
    EXPECT_NEAR(dv1.divmon(D), 7.5f, 1e-4f);
}

TEST_F(CarrierRules, TransmountainUserIsLimitedByQstern) {
    dv2.irturn(D) = 4;
    sy2.qstern(D) = 5;
    EXPECT_FLOAT_EQ(run(), 5);
    EXPECT_FLOAT_EQ(sy2.qstern(D), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(8, 1), 5);
}

TEST_F(CarrierRules, DirectRightSourceIsLimitedByItsDecreeLeft) {
    trace();
    repx.iopsour(1) = 13;
    opr2.iopsou(1, 1) = -1;
    dv3.divd(1) = 12;
    EXPECT_FLOAT_EQ(run(), 3);
    EXPECT_FLOAT_EQ(dv3.divd(1), 15);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 3);
    EXPECT_FLOAT_EQ(run(), 0);
    EXPECT_TRUE(has(log(), "      21 Source right (RitRem1) = zero")) << log();
    // Operated at the reservoir R0: S1's switch and room play no part and S1 is not charged.
    SetUp();
    repx.iopsour(1) = 13;
    opr2.iopsou(1, 1) = -1;
    opr2.iopsou(3, 1) = 1;
    dv1.idivsw(S1) = 0;
    dv1.divmon(S1) = 40;
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(dv3.divd(1), 8);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 40);
    EXPECT_FLOAT_EQ(dv1.divmon(D), 8);
}

TEST_F(CarrierRules, StorageRightSourceChargesItsDecreeWithWhatIsStored) {
    // Storage right 1 of R, taken at S1's headgate through C1: 50 af of decree left, 5 cfs.
    trace();
    repx.iopsour(1) = 12;
    opr2.iopsou(1, 1) = -1;
    opr2.iopsou(3, 1) = -S1;
    opr2.iopdes(1, 1) = -2;
    opr2.intern(1, 2) = 0;
    rs3.ritrem(1) = 50;
    EXPECT_FLOAT_EQ(run(), 5);
    EXPECT_FLOAT_EQ(rs3.ritrem(1), 0);
    EXPECT_FLOAT_EQ(rs2.cursto(2), 50);
    EXPECT_FLOAT_EQ(dv1.divmon(C1), 5);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 1), 5);
    // To a user: no limits defined, nothing goes.
    opr2.iopdes(1, 1) = D;
    rs3.ritrem(1) = 50;
    EXPECT_FLOAT_EQ(run(), 0);
    EXPECT_TRUE(has(log(), "      22 Carrier Capacity (CapRem3) = zero")) << log();
    // Without a carrier it stops.
    opr2.intern(1, 1) = 0;
    expectStop1([&] { run(); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  DivCar (Type 11); Problem with Operation Right ID = Car1")) << l;
    EXPECT_TRUE(hasLine(l, "         The source is a reservoir right but no carrier is")) << l;
}

TEST_F(CarrierRules, StorageRightSourceHasNoStructureToReturnItsLossThrough) {
    // 45 af of decree left, 4.5 cfs, grossed up by the 10 % loss: 5 cfs are taken at S1's
    // headgate through C1 and 45 af stored; the 0.5 cfs lost leave the river, since a storage
    // right has no return table of its own.
    repx.iopsour(1) = 12;
    opr2.iopsou(1, 1) = -1;
    opr2.iopsou(3, 1) = -S1;
    opr2.iopdes(1, 1) = -2;
    opr2.intern(1, 2) = 0;
    opr2.oprloss(1) = 10;
    rs3.ritrem(1) = 45;
    EXPECT_FLOAT_EQ(run(), 5);
    expectAvail({25, 25, 25, 25, 25});
    EXPECT_FLOAT_EQ(rs2.cursto(2), 45);
    EXPECT_FLOAT_EQ(account.accr(2, 2), 45);
    EXPECT_NEAR(rs3.ritrem(1), 0, 1e-4f);
}

TEST_F(CarrierRules, DeliveryToTheOperatingStructureItself) {
    opr2.iopdes(1, 1) = S1;
    sy2b.divreq(S1) = 20;
    EXPECT_FLOAT_EQ(run(), 8);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 16);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 1), 0);
}

TEST_F(CarrierRules, NothingIsDeliveredWhenOffOrFull) {
    const struct Case {
        const char* what;
        int imonsw, sourceOn, destOn;
        float demand, avail1, divmonC1;
        int ishort;
        const char* reason;
    } cases[] = {
        {"monthly switch", 0, 1, 1, 20, 30, 0, 0, "       1 Monthly switch is off"},
        {"source off", 1, 0, 1, 20, 30, 0, 0, "       2 Source Structure Off"},
        {"destination off", 1, 1, 0, 20, 30, 0, 0, "       5 Destination diversion is Off"},
        {"no demand", 1, 1, 1, 0, 30, 0, 0,
         "       6 Destination Diversion Demand (Demand1) is Zero"},
        {"dry headgate", 1, 1, 1, 20, 0, 0, 1, "       8 Available flow (AvailX) equals zero"},
        {"full carrier", 1, 1, 1, 20, 30, 8, 0, "      22 Carrier Capacity (CapRem3) = zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        trace();
        opr1.imonsw(1, 1) = c.imonsw;
        dv1.idivsw(S1) = c.sourceOn;
        dv1.idivsw(D) = c.destOn;
        sy2b.divreq(D) = c.demand;
        sy2b.avail(1) = c.avail1;
        dv1.divmon(C1) = c.divmonC1;
        EXPECT_FLOAT_EQ(run(), 0);
        EXPECT_EQ(ishort, c.ishort);
        EXPECT_FLOAT_EQ(opr2.divo(1), 0);
        EXPECT_FLOAT_EQ(dv1.divmon(D), 0);
        EXPECT_TRUE(has(log(), c.reason)) << log();
        TearDown();
    }
}

// The destination accounts a rule names and their free space, on a third reservoir R3 whose
// accounts 3, 4 and 5 have 40, 40 and 0 af of room.
TEST_F(CarrierRules, DestinationAccountsAndTheirRoom) {
    const int nr = testsupport::straightRiverReservoir("R3", 5, {{50, 10}, {40, 0}, {30, 30}});
    struct Case {
        int iacc, iown, nro;
        float room;
    };
    for (const Case& k : {Case{-2, 3, 2, 80}, Case{-3, 3, 3, 80}, Case{2, 4, 1, 40},
                          Case{3, 5, 1, 0}, Case{-1, 3, 1, 40}}) {
        int iown = -1, nro = -1;
        destinationAccounts("DivCar", cid.corid(1), nr, k.iacc, iown, nro);
        EXPECT_EQ(iown, k.iown) << k.iacc;
        EXPECT_EQ(nro, k.nro) << k.iacc;
        EXPECT_FLOAT_EQ(accountsRoom(iown, nro), k.room) << k.iacc;
    }
    // An account slot of 0 names the one account 0, which the reservoir has not: the run stops.
    expectStop1([&] {
        int iown = 0, nro = 0;
        destinationAccounts("DivCar", cid.corid(1), nr, 0, iown, nro);
    });
}

// The split channel, type 19 (divcar2), on the same network: S1's water is taken at the node of
// the split-location structure C1 (N2) and carried through C2 to D.
class SplitChannel : public CarrierRules {
  protected:
    void SetUp() override {
        CarrierRules::SetUp();
        opr2.ityopr(1) = 19;
        opr2.iopsou(5, 1) = C1;
        opr2.intern(1, 1) = C2;
        opr2.intern(1, 2) = 0;
    }
    float run19() {
        float divactx = -1.0f;
        divcar2(1, 1, ishort, divactx);
        return divactx;
    }
};

TEST_F(SplitChannel, TakeOutAtTheSplitNodeLimitedByAReservoirAccount) {
    // R0's account holds 60 af: 6 cfs over the step, less than D's demand (20), S1's and C2's
    // room. They leave the river at N2; the split-location structure is neither limited nor
    // charged, the account is not drawn, and D's delivery from a carrier is booked once.
    opr2.iopsou(3, 1) = 1;
    opr2.iopsou(4, 1) = 1;
    rs1.curown(1) = 60;
    EXPECT_FLOAT_EQ(run19(), 6);
    EXPECT_EQ(ishort, 0);
    expectAvail({30, 24, 24, 24, 24});
    EXPECT_FLOAT_EQ(rs1.curown(1), 60);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 6);
    EXPECT_FLOAT_EQ(dv1.divmon(C1), 0);
    EXPECT_FLOAT_EQ(dv1.divmon(C2), 6);
    EXPECT_FLOAT_EQ(dv1.divmon(D), 6);
    EXPECT_FLOAT_EQ(dv1.usemon(D), 6);
    EXPECT_FLOAT_EQ(sy2b.divreq(D), 14);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 2), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 2), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 3), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 4), 6);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 1), 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 6);
    // An account at zero stops the delivery without a message.
    SetUp();
    opr2.iopsou(3, 1) = 1;
    opr2.iopsou(4, 1) = 1;
    rs1.curown(1) = 0;
    EXPECT_FLOAT_EQ(run19(), 0);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 2), 0);
    EXPECT_EQ(log().find("Divcar2"), std::string::npos) << log();
}

TEST_F(SplitChannel, ASourceStructureThatIsTheDestinationIsChargedOnce) {
    // S1 serves its own user: 10 cfs of demand, less than its room (40), C2's (30) and the flow
    // below N2 (30). S1's diversion grows by the 10 cfs once, as the source, and no delivery
    // from a carrier is booked at its node; C2 carries the 10 cfs.
    opr2.iopdes(1, 1) = S1;
    sy2b.divreq(S1) = 10;
    EXPECT_FLOAT_EQ(run19(), 10);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 10);
    EXPECT_FLOAT_EQ(sy3.qdiv(19, 1), 0);
    EXPECT_FLOAT_EQ(dv1.divmon(C2), 10);
    EXPECT_FLOAT_EQ(sy3.qdiv(18, 3), 10);
    EXPECT_FLOAT_EQ(sy3.qdiv(5, 2), 10);
    EXPECT_FLOAT_EQ(dv1.divmon(D), 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 10);
}

TEST_F(SplitChannel, DirectRightSourceIsLimitedByItsDecreeLeft) {
    // Right 1 of S1: 15 cfs of decree, 4 of it diverted already in the step.
    opr2.iopsou(1, 1) = -1;
    dv3.divd(1) = 4;
    EXPECT_FLOAT_EQ(run19(), 11);
    EXPECT_FLOAT_EQ(dv3.divd(1), 15);
    EXPECT_FLOAT_EQ(dv1.divmon(S1), 11);
}

TEST_F(SplitChannel, OffOrShortDoesNothingAndAReservoirDestinationStops) {
    opr1.imonsw(1, 1) = 0;
    EXPECT_FLOAT_EQ(run19(), 0);
    EXPECT_FLOAT_EQ(opr2.divo(1), 0);
    expectAvail({30, 30, 30, 30, 30});
    // No water at the split node: the user is short.
    SetUp();
    sy2b.avail(2) = 0;
    EXPECT_FLOAT_EQ(run19(), 0);
    EXPECT_EQ(ishort, 1);
    // A destination reservoir that is off: nothing; one that is on stops the run.
    SetUp();
    opr2.iopdes(1, 1) = -2;
    rs1.iressw(2) = 0;
    EXPECT_FLOAT_EQ(run19(), 0);
    rs1.iressw(2) = 1;
    expectStop1([&] { run19(); });
    EXPECT_TRUE(has(log(), " Divcar2; IUSE = 0\n")) << log();
    EXPECT_TRUE(has(screen, "    Stopped in Divcar2\n")) << screen;
}
