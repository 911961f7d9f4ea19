// The rules of well augmentation plans and recharge wells: the in-priority well supply (type
// 43), which credits the flow left below the plan's node to the plan's demand without moving
// water, and the recharge well (type 44), which pumps a well right into reservoir accounts as far
// as the river below the well allows. The network, the wells, the reservoir, the plan and the
// rule slots are laid into the blocks by hand; the step factor is 10 af per cfs (factor 1, a
// month of 10 days) so the expected values are exact hand arithmetic.
#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "rights/rights.h"

using namespace testsupport::text;
using testsupport::expectStop1;
using testsupport::ModelTest;

namespace {

//   1 U ── 2 P ── 3 B ── 4 O (outlet)
// Plan PA (a well augmentation plan, type 2) at P; rule 1 "IP1" of type 43 names it.
class InPrioritySupply : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"P", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = 10;
            sy1.iyrmo(m) = 2000;
        }
        charx.xmonam(1) = "JAN";
        ind.factor = 1.0f;
        ind.mon = 1;
        ind.iyr = 2000;
        ind.iwx = 1;
        daycom.iday = 0;

        plancom.nplan = 1;
        plancom.pid(1) = "PA";
        plancom.iplntyp(1) = 2;
        plancom.ipsta(1) = 2;
        plancom.pon(1) = 1.0f;

        ind.numopr = 1;
        cid.corid(1) = "IP1";
        opr2.ityopr(1) = 43;
        opr2.ioprsw(1) = 1;
        opr2.iopdes(1, 1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
    }
    static void flows(const std::vector<float>& q) {
        for (int n = 1; n <= 4; ++n) {
            sy2b.avail(n) = q[(size_t)n - 1];
            sy2b.river(n) = q[(size_t)n - 1] + 1.0f;
            sy2b.avinp(n) = q[(size_t)n - 1] + 2.0f;
        }
    }
    void run(int& ncallx) { welprity(1, 1, ncallx); }
};

} // namespace

// The credit is the least avail from P to the outlet (U above it does not count), up to the
// demand left; nothing in the river changes.
TEST_F(InPrioritySupply, CreditsTheFlowBelowThePlanUpToItsDemand) {
    const struct Case {
        const char* what;
        float pon, pdem;
        std::vector<float> avail;
        float pdemAfter, divoAfter;
    } cases[] = {
        {"demand 10, least 4 at B", 1.0f, 10.0f, {0.5f, 9.0f, 4.0f, 12.0f}, 6.0f, 4.0f},
        {"demand 3 below the flow", 1.0f, 3.0f, {0.5f, 9.0f, 4.0f, 12.0f}, 0.0f, 3.0f},
        {"least exactly 0.001: no credit", 1.0f, 10.0f, {5.0f, 9.0f, 0.001f, 12.0f}, 10.0f, 0.0f},
        {"demand 0.0005: no credit", 1.0f, 0.0005f, {5.0f, 9.0f, 4.0f, 12.0f}, 0.0005f, 0.0f},
        {"plan off: no credit", 0.0f, 10.0f, {5.0f, 9.0f, 4.0f, 12.0f}, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        plancom.pon(1) = c.pon;
        plancom.pdem(1) = c.pdem;
        plancom.pdemt(1) = c.pdem;
        flows(c.avail);
        int ncallx = 0;
        run(ncallx);
        EXPECT_FLOAT_EQ(plancom.pdem(1), c.pdemAfter);
        EXPECT_FLOAT_EQ(opr2.divo(1), c.divoAfter);
        EXPECT_FLOAT_EQ(plancom.pdemt(1), c.pdem);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(sy2b.avail(n), c.avail[(size_t)n - 1]) << n;
            EXPECT_EQ(sy2b.river(n), c.avail[(size_t)n - 1] + 1.0f) << n;
            EXPECT_EQ(sy2b.avinp(n), c.avail[(size_t)n - 1] + 2.0f) << n;
        }
        EXPECT_EQ(ncallx, 0);
        TearDown();
    }
}

// A second visit in the step (after a restart) credits again against the demand that is left.
TEST_F(InPrioritySupply, ASecondVisitCreditsWhatIsLeft) {
    plancom.pdem(1) = 10.0f;
    flows({0.5f, 9.0f, 4.0f, 12.0f});
    int ncallx = 0;
    run(ncallx);
    run(ncallx);
    EXPECT_FLOAT_EQ(plancom.pdem(1), 2.0f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 8.0f);
    run(ncallx);
    EXPECT_FLOAT_EQ(plancom.pdem(1), 0.0f);
    EXPECT_FLOAT_EQ(opr2.divo(1), 10.0f);
}

// The trace of the rule named by ccall (ichk 143): one heading, then a line a call, values in af
// (x 10); a call that does not reach a value shows -1.
TEST_F(InPrioritySupply, TraceLines) {
    ind.ichk = 143;
    charx.ccall = "IP1";
    plancom.pdem(1) = 10.0f;
    flows({0.5f, 9.0f, 4.0f, 12.0f});
    int ncallx = 0;
    run(ncallx);
    plancom.pon(1) = 0.0f;
    run(ncallx);
    EXPECT_EQ(ncallx, 2);
    const std::string lg = log();
    EXPECT_EQ(count(lg, "  WelPrity (Type 43); Operation Right ID = IP1"), 1) << lg;
    auto f8 = [](float v) {
        char b[16];
        std::snprintf(b, sizeof b, "%8.1f", v);
        return std::string(b);
    };
    // The label is written a12, so right-aligned.
    const std::string head = "    WelPrity  2000 JAN     0 PA           P            ";
    // avail1 40, demand 100 -> 60, divo 0 -> 40.
    EXPECT_TRUE(hasLine(lg, head + "B           " + "    1    1    1    3" + f8(40) + f8(100) +
                                f8(40) + f8(60) + f8(0) + f8(40) + f8(40) + f8(40) + "    0 " +
                                pad("NA", 48)))
        << lg;
    // The plan off: nothing searched.
    EXPECT_TRUE(hasLine(lg, head + "NA          " + "    1    1    1   -1" + f8(-1) + f8(60) +
                                f8(-1) + f8(60) + f8(40) + f8(-1) + f8(40) + f8(-1) + "    1 " +
                                pad("Well Augmentation Plan is off", 48)))
        << lg;
}

TEST_F(InPrioritySupply, Stops) {
    const std::string stopLines = "    Stopped in WelPrity\n    See the *.log file\n";
    { // no destination plan
        opr2.iopdes(1, 1) = 0;
        flows({5.0f, 9.0f, 4.0f, 12.0f});
        int ncallx = 0;
        expectStop1([&] { run(ncallx); });
        EXPECT_TRUE(has(log(), "\n  WelPrity; Problem with plan ID (ip)\n"
                               "            Opr Id = IP1          ip =     0\n"
                               "    Stopped in WelPrity\n"))
            << log();
        EXPECT_TRUE(has(screen, stopLines)) << screen;
    }
    TearDown();
    SetUp();
    { // -0.001 cfs above the plan: within the entry check's tolerance, not this rule's
        plancom.pdem(1) = 10.0f;
        flows({-0.001f, 9.0f, 4.0f, 12.0f});
        int ncallx = 0;
        expectStop1([&] { run(ncallx); });
        EXPECT_TRUE(has(log(), "\n  WelPrity; Problem Avail1 is negative\n"
                               " Opr Id = IP1          2000 JAN     0 imcd =     1 Avail1 = "
                               "    -0.001\n"))
            << log();
        EXPECT_TRUE(has(screen, stopLines)) << screen;
        EXPECT_FLOAT_EQ(plancom.pdem(1), 10.0f);
    }
}

// ---- the recharge well (type 44) ---------------------------------------------------------------

namespace {

//   1 U ── 2 W ── 3 B ── 4 O (outlet)
// Well W1 at W (capacity 40 cfs) with right WR1 (decree 50 cfs); its depletion is all at W in
// the month of pumping (table 1). Reservoir R1 with two accounts. Rule 1 "RW1" of type 44 pumps
// WR1 into R1. Return-node positions equal node numbers.
class RechargeWell : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 4}, {"W", 3, 3}, {"B", 4, 2}, {"O", 0, 1}});
        for (int n = 1; n <= 4; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
            callcom.imcdl(n) = -1;
        }
        ind.nstrtn = 4;
        for (int m = 1; m <= 12; ++m) {
            sy1.mthday(m) = 10;
            sy1.iyrmo(m) = 2000;
        }
        charx.xmonam(1) = "JAN";
        ind.factor = 1.0f;
        ind.ioptio = 2;
        ind.mon = 1;
        ind.iyr = 2000;
        ind.iwx = 1;
        ind.imo = 1;
        ind.ndlymx = ind.ndlymxx = 12;
        daycom.iday = 0;
        dv2.divchk = 0.01f;
        // Table 1 all in the month; table 2 half now, half next month.
        sy3.dlyrat(1, 1) = 100.0f;
        ind.ndly(1) = 1;
        sy3.dlyrat(1, 2) = 50.0f;
        sy3.dlyrat(2, 2) = 50.0f;
        ind.ndly(2) = 2;
        ind.numdly = 2;

        wel.iwell = 1;
        wel.numdivw = 1;
        welc.cdividw(1) = "W1";
        wel.idivsww(1) = 1;
        wel.idvstaw(1) = 2;
        wel.divcapw(1) = 40.0f;
        wel.numdvrw = 1;
        welc.crigidw(1) = "WR1";
        wel.idivcow(1, 1) = 1;
        wel.dcrdivw(1) = 50.0f;
        wel.idvrsww(1) = 1;
        wel.nrtnw2(1) = 1;
        wel.nrtnw2(2) = 2;
        wel.irnstaw2(1) = 2;
        wel.pcttotw2(1) = 100.0f;
        wel.irtndlw2(1) = 1;

        ind.numres = 1;
        cid.cresid(1) = "R1";
        rs2.irssta(1) = 4;
        rs1.iressw(1) = 1;
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        ind.numown = 2;

        ind.numopr = 1;
        cid.corid(1) = "RW1";
        opr2.ityopr(1) = 44;
        opr2.ioprsw(1) = 1;
        opr2.iopsou(1, 1) = 1;
        opr2.iopdes(1, 1) = 1;
        opr2.iopdes(2, 1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        sy2.nwrord(1, 1) = 5;
        sy2.nwrord(2, 1) = 1;

        // By default the first case below: account 1 of 100 af holding 20, account 2 of 200
        // holding 50, capacity and target 500 af.
        reservoir(100, 20, 200, 50, 500, 500);
        flows({9, 20, 6, 30});
    }
    static void reservoir(float cap1, float cont1, float cap2, float cont2, float volmax,
                          float tarmax) {
        rs1.ownmax(1) = cap1;
        rs1.curown(1) = cont1;
        rs1.ownmax(2) = cap2;
        rs1.curown(2) = cont2;
        rs2.cursto(1) = cont1 + cont2;
        rs1.volmax(1) = volmax;
        rs3.tarmax(1) = tarmax;
    }
    static void flows(const std::vector<float>& q) {
        for (int n = 1; n <= 4; ++n) {
            sy2b.avail(n) = sy2b.river(n) = q[(size_t)n - 1];
            sy2b.avinp(n) = 0.0f;
        }
    }
    void run(int& ncallx) { welrech(1, 1, ncallx); }
    void run() {
        int ncallx = 0;
        run(ncallx);
    }
};

} // namespace

// The pumping is the least of the flow below the well, the accounts' free space, the room below
// the target (not with iressw 3) and the capacity (af / 10, grossed up for the loss), the decree
// left and the capacity left. The reservoir and its accounts get the amount net of the loss,
// qres column 2 the gross; the depletion comes off W and every node below it.
TEST_F(RechargeWell, PumpsIntoTheAccountsAsFarAsTheLimitsAllow) {
    const struct Case {
        const char* what;
        int code;
        float cap1, cont1, cap2, cont2, volmax, tarmax;
        int iressw;
        float loss;
        std::vector<float> avail;
        float decree, capacity;
        float divact, own1, own2, qres2;
        std::vector<float> after; // U, W, B, O
        int imcdl;
    } cases[] = {
        // Room 80 af = 8 cfs; 6 cfs free at B below the well: 60 af stored, 2 cfs short, B
        // dry and so the call location.
        {"one account, the river below the well",
         1,
         100,
         20,
         200,
         50,
         500,
         500,
         1,
         0,
         {9, 20, 6, 30},
         50,
         40,
         6,
         80,
         50,
         60,
         {9, 14, 0, 24},
         3},
        // The second account's 20 af: 2 cfs.
        {"the second account's free space",
         2,
         100,
         20,
         200,
         180,
         500,
         500,
         1,
         0,
         {9, 20, 16, 30},
         50,
         40,
         2,
         20,
         200,
         20,
         {9, 18, 14, 28},
         -1},
        // Both accounts, 200 af of room = 20 cfs; the decree of 12 cfs: 120 af split by
        // capacity, 100 : 300. Short by 8 with water left below: no call node.
        {"two accounts by ownership, the decree",
         -2,
         100,
         50,
         300,
         150,
         1000,
         1000,
         1,
         0,
         {9, 30, 30, 30},
         12,
         40,
         12,
         80,
         240,
         120,
         {9, 18, 18, 18},
         0},
        {"two accounts, the well's capacity",
         -2,
         100,
         50,
         300,
         150,
         1000,
         1000,
         1,
         0,
         {9, 30, 30, 30},
         50,
         6,
         6,
         65,
         195,
         60,
         {9, 24, 24, 24},
         0},
        // 30 af below the target.
        {"the target",
         1,
         100,
         20,
         200,
         50,
         500,
         100,
         1,
         0,
         {9, 20, 20, 30},
         50,
         40,
         3,
         50,
         50,
         30,
         {9, 17, 17, 27},
         -1},
        // iressw 3: the target does not count, the account's 80 af do.
        {"iressw 3 passes the target",
         1,
         100,
         20,
         200,
         50,
         500,
         100,
         3,
         0,
         {9, 20, 20, 30},
         50,
         40,
         8,
         100,
         50,
         80,
         {9, 12, 12, 22},
         -1},
        // iressw 3 and 30 af below the capacity.
        {"the capacity",
         1,
         100,
         20,
         200,
         50,
         100,
         0,
         3,
         0,
         {9, 20, 20, 30},
         50,
         40,
         3,
         50,
         50,
         30,
         {9, 17, 17, 27},
         -1},
        // 8 cfs of room with a loss of 20 percent: 10 cfs pumped, 80 af stored, 100 af in qres.
        {"a loss of 20 percent",
         1,
         100,
         20,
         200,
         50,
         500,
         500,
         1,
         20,
         {9, 20, 20, 30},
         50,
         40,
         10,
         100,
         50,
         100,
         {9, 10, 10, 20},
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opr2.iopdes(2, 1) = c.code;
        reservoir(c.cap1, c.cont1, c.cap2, c.cont2, c.volmax, c.tarmax);
        rs1.iressw(1) = c.iressw;
        opr2.oprloss(1) = c.loss;
        flows(c.avail);
        wel.dcrdivw(1) = c.decree;
        wel.divcapw(1) = c.capacity;
        run();
        EXPECT_NEAR(opr2.divo(1), c.divact, 1e-5f);
        for (float v : {wel.divdw(1), wel.divmonw(1), wel.usemonw(1), wel.carryw(1),
                        sy3.qdiv(18, 2), sy3.qdiv(24, 2), sy3.qdiv(25, 2)})
            EXPECT_NEAR(v, c.divact, 1e-5f);
        EXPECT_NEAR(rs1.curown(1), c.own1, 1e-4f);
        EXPECT_NEAR(rs1.curown(2), c.own2, 1e-4f);
        EXPECT_NEAR(account.accr(2, 1), c.own1 - c.cont1, 1e-4f);
        EXPECT_NEAR(account.accr(2, 2), c.own2 - c.cont2, 1e-4f);
        EXPECT_NEAR(rs2.cursto(1), c.own1 + c.own2, 1e-4f);
        EXPECT_NEAR(sy3.qres(2, 1), c.qres2, 1e-4f);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_NEAR(sy2b.avail(n), c.after[(size_t)n - 1], 1e-5f) << "avail " << n;
            EXPECT_NEAR(sy2b.river(n), c.after[(size_t)n - 1], 1e-5f) << "river " << n;
        }
        EXPECT_EQ(callcom.imcdl(2), c.imcdl);
        EXPECT_EQ(wel.gw2riv(2), 0.0f);
        TearDown();
    }
}

// Each reason leaves everything as it was; the trace line ends with the reason (ichk 144).
TEST_F(RechargeWell, ReasonsForNotPumping) {
    const struct Case {
        int iwhy;
        const char* cwhy;
        void (*change)();
    } cases[] = {
        {1, "Monthly switch Off", [] { opr1.imonsw(1, 1) = 0; }},
        {2, "Source Well Structure is off", [] { wel.idivsww(1) = 0; }},
        {3, "Source Well Right is off", [] { wel.idvrsww(1) = 0; }},
        {4, "Destination Reservoir is Off", [] { rs1.iressw(1) = 0; }},
        {5, "Res Destination Capacity (Demand) = zero", [] { rs1.curown(1) = 100.0f; }},
        {6, "Res Demand (Demand) = zero", [] { rs3.tarmax(1) = 70.0f; }},
        {8, "Available flow (AvailX) equals zero", [] { sy2b.avail(2) = 0.001f; }},
        {9, "Available flow (AvailX) equals zero", [] { sy2b.avail(4) = 0.0f; }},
        {10, "Remaining Well Decree is zero", [] { wel.divdw(1) = 50.0f; }},
        {11, "Remaining Well Capacity is zero", [] { wel.divmonw(1) = 40.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cwhy);
        SetUp();
        ind.ichk = 144;
        charx.ccall = "RW1";
        c.change();
        if (c.iwhy == 5) rs2.cursto(1) = 150.0f; // the account is full
        const float own1 = rs1.curown(1), avail4 = sy2b.avail(4);
        run();
        EXPECT_EQ(opr2.divo(1), 0.0f);
        EXPECT_EQ(rs1.curown(1), own1);
        EXPECT_EQ(sy2b.avail(4), avail4);
        EXPECT_EQ(sy3.qres(2, 1), 0.0f);
        EXPECT_TRUE(has(log(), i5(c.iwhy) + " " + pad(c.cwhy, 48) + "\n")) << log();
        TearDown();
    }
}

// The trace of the first case above: heading once, then the line (af, x 10).
TEST_F(RechargeWell, TraceLine) {
    ind.ichk = 144;
    charx.ccall = "RW1";
    int ncallx = 0;
    run(ncallx);
    EXPECT_EQ(ncallx, 1);
    const std::string lg = log();
    EXPECT_TRUE(has(lg, "  WelRech (Type 44); Operation Right ID = RW1          Destination Type"
                        " = Reservoir    Carrier (Y/N) = No  Plan (Y/N) = No \n"))
        << lg;
    EXPECT_TRUE(has(lg, "  WelRech     iyr  mon  idy Source_ID      Iter#  Right#     Nwe     Nwr"
                        "      Nr  Demand  AvailX DcrDivZ DivCapZ DivMonx   divdw  gw2riv   Pdem1"
                        "   Pdem2 DIVACT"))
        << lg;
    EXPECT_TRUE(hasLine(lg, "  WelRech    2000 JAN     0 W1                 1       1       1"
                            "       1       1    80.0    60.0   500.0   400.0     0.0    60.0"
                            "     0.0    -1.0    -1.0    60.0    0 " +
                                pad("NA", 48)))
        << lg;
}

// Depletion at U, above the well: U goes negative and ground water makes it up (gw2riv), the
// nodes below gaining the same.
TEST_F(RechargeWell, GroundWaterMakesUpANodeTheDepletionDroveNegative) {
    wel.irnstaw2(1) = 1;
    flows({2, 20, 6, 30});
    run();
    EXPECT_NEAR(opr2.divo(1), 6.0f, 1e-5f);
    EXPECT_NEAR(wel.gw2riv(1), 4.0f, 1e-5f);
    // 6 off U and below, then 4 back on.
    const float want[] = {0, 18, 4, 28};
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(sy2b.avail(n), want[n - 1], 1e-5f) << n;
}

// With plan PA in the reuse-plan slot the depletion (half now, half next month) is charged to
// it: the net 3 cfs at W raises pobl(imo), pdem and pdemt, next month's half goes to pobl(2),
// and pdem falls by the 6 cfs pumped.
TEST_F(RechargeWell, APlanIsChargedTheDepletionAndCreditedThePumping) {
    plancom.nplan = 1;
    plancom.pid(1) = "PA";
    plancom.iplntyp(1) = 2;
    plancom.pon(1) = 1.0f;
    plancom.pdem(1) = plancom.pdemt(1) = 10.0f;
    opr1.ireuse(1) = 1;
    wel.irtndlw2(1) = 2;
    run();
    EXPECT_NEAR(opr2.divo(1), 6.0f, 1e-5f);
    EXPECT_NEAR(plancom.pdrive(1), 6.0f, 1e-5f);
    EXPECT_NEAR(plancom.pobl(1, 1), 3.0f, 1e-5f);
    EXPECT_NEAR(plancom.pobl(2, 1), 3.0f, 1e-5f);
    EXPECT_NEAR(plancom.pdemt(1), 13.0f, 1e-5f);
    EXPECT_NEAR(plancom.pdem(1), 7.0f, 1e-5f);
    const float want[] = {9, 17, 3, 27};
    for (int n = 1; n <= 4; ++n) EXPECT_NEAR(sy2b.avail(n), want[n - 1], 1e-5f) << n;
    EXPECT_NEAR(rs1.curown(1), 80.0f, 1e-4f);
}

// An account code of 0, or one past the reservoir's two accounts, stops the run before
// anything is booked.
TEST_F(RechargeWell, AnAccountOutsideTheReservoirStops) {
    const struct Case {
        int code;
        const char* accounts;
    } cases[] = {{0, "0 to 0"}, {3, "3 to 3"}, {-3, "1 to 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetUp();
        opr2.iopdes(2, 1) = c.code;
        expectStop1([&] { run(); });
        const std::string lg = log();
        EXPECT_TRUE(has(lg, std::string("  WelRech; Problem right or rule RW1 uses accounts ") +
                                c.accounts + " of reservoir R1\n"))
            << lg;
        EXPECT_TRUE(has(lg, "          The reservoir has     2 accounts\n")) << lg;
        EXPECT_EQ(rs1.curown(1), 20.0f);
        EXPECT_EQ(opr2.divo(1), 0.0f);
        TearDown();
    }
}
