// The reservoir-account rules on a network laid into the blocks by hand: the direct flow storage
// (type 16), the out-of-priority bookover (type 8) and diversion (type 38), the multiple
// reservoir bookover (type 52) and the recovery program's release (type 20) with its pattern.
// Expected amounts are worked by hand in the comments.
#include "support.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "compacts/compacts.h"
#include "control/control.h"
#include "operations/operations.h"

using testsupport::expectStop1;
using testsupport::has;
using testsupport::ModelTest;

//   1 U ── 2 R ── 3 D ── 4 L ── 5 O (outlet)
// The reservoir RUP (1) at U has one account of 2000 af; RES (2) at R, 3000 af, has the accounts
// A 1500, B 1000 and C 500 af (accounts 2, 3, 4), all empty. The diversion D (structure and user
// 1) at D, capacity 40 cfs, demand 30, uses all it diverts; its right D.01 has 20 cfs. Storage
// rights: RUP.01 of RUP (2000 af), RES.01 of RES (500 af). Plans: POOP (1, out-of-priority) and
// PWW (2, winter water supply). The flow is 100 cfs at every node. January of a monthly run:
// fac = 1.9835 x 31 = 61.4885 af per cfs.
class AccountRule : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"U", 2, 5}, {"R", 3, 4}, {"D", 4, 3}, {"L", 5, 2}, {"O", 0, 1}});
        for (int n = 1; n <= 5; ++n) {
            sy2.irnord(n) = n;
            sy2.istrtn(n) = n;
        }
        ind.nstrtn = 5;
        testsupport::calendarYear(1990);
        names.cyr1 = "  CYR";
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

        cid.cdivid(1) = "D";
        dv1.idvsta(1) = 3;
        dv1.idivsw(1) = 1;
        dv1.divcap(1) = 40;
        dv1.nduser(1) = 1;
        dv1.nduser(2) = 2;
        dv2.nrtn(1) = dv2.nrtn(2) = 1;
        divownc.ndown(1) = divownc.ndown(2) = 1;
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 100;
        sy2b.divreq(1) = sy2b.divsw(1) = 30;
        dv4.diver(1, 1) = 30;
        ind.numdiv = ind.numuse = 1;
        cid.crigid(1) = "D.01";
        dv3.idivco(1, 1) = 1;
        dv3.idivco(2, 1) = 1;
        dv3.dcrdiv(1) = 20;
        dv3.idvrsw(1) = 1;
        ind.numdvr = 1;

        ind.numres = 2;
        ind.numown = 4;
        ind.nummin = 2;
        const char* res[2] = {"RUP", "RES"};
        for (int r = 1; r <= 2; ++r) {
            cid.cresid(r) = res[r - 1];
            rs1.iressw(r) = 1;
            rs2.irssta(r) = r;
        }
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 2;
        rs1.nowner(3) = 5;
        const float cap[4] = {2000, 1500, 1000, 500};
        for (int a = 1; a <= 4; ++a) rs1.ownmax(a) = cap[a - 1];
        rs1.volmax(1) = rs3.tarmax(1) = 2000;
        rs1.volmax(2) = rs3.tarmax(2) = 3000;
        rs1.flomax(2) = 200;
        ind.numrsr = 2;
        for (int l = 1; l <= 2; ++l) {
            rs3.iresco(1, l) = l;
            rs3.iresco(2, l) = 1;
            rs3.irsrsw(l) = 1;
        }
        rs3.dcrres(1) = 2000;
        rs3.dcrres(2) = 500;

        plancom.nplan = 2;
        plancom.pid(1) = "POOP";
        plancom.iplntyp(1) = 9;
        plancom.pid(2) = "PWW";
        plancom.iplntyp(2) = 14;
        for (int p = 1; p <= 2; ++p) {
            plancom.pon(p) = 1;
            plancom.ipsta(p) = 2;
        }

        sy2.nwrord(1, 1) = 5;
        ind.numopr = 1;
        cid.corid(1) = "R1";
        opr2.ioprsw(1) = 1;
        for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
        flows({100, 100, 100, 100, 100});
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
            EXPECT_NEAR(a(n), v, 1e-3f) << what << " at node " << n;
        }
    }
    // Account a's content; RES holds accounts 2 to 4, its content their sum.
    static void content(const int& a, const float& af) {
        rs1.curown(a) = af;
        const int r = a == 1 ? 1 : 2;
        rs2.cursto(r) = 0;
        for (int k = rs1.nowner(r); k < rs1.nowner(r + 1); ++k)
            rs2.cursto(r) = rs2.cursto(r) + rs1.curown(k);
    }
    static float fac() { return 1.9835f * 31.0f; }
};

// ---- direct flow storage (type 16) ------------------------------------------------------------

// Rule 1 stores pct percent of D.01 in account B of RES (room 1000 af, 16.26 cfs).
static void storageRule(const int& pct) {
    opr2.ityopr(1) = 16;
    opr2.iopsou(1, 1) = 1;
    opr2.iopsou(4, 1) = pct;
    opr2.iopsou(5, 1) = 1;
    opr2.iopdes(1, 1) = 2;
    opr2.iopdes(2, 1) = 2;
}

static float storage() {
    int ishort = -9, ncallx = 0;
    float divactx = -9;
    directfs(1, 1, ishort, divactx, ncallx);
    EXPECT_EQ(ishort, 0);
    return divactx;
}

// 50 percent, 10 cfs of decree left, ample capacity and room, 100 cfs free: the allowance is 20
// cfs; 10 are stored (taken out at R and below), 5 are held in the river from R down to D, and
// the right is charged the whole 20. 1 percent is a real division: of the allowance 10 / 0.01 =
// 1000, the 100 free give 1 cfs stored, 0.99 held and 100 charged. 100 percent: 10 stored, nothing
// held. With the structure D above the reservoir (not on its way down) the bypass is held at
// every node below the reservoir.
TEST_F(AccountRule, StorageOfAShareAndTheBypass) {
    const struct Case {
        const char* what;
        int pct, node;
        float stored, charged;
        std::initializer_list<float> avail, river;
    } cases[] = {
        {"50 percent", 50, 3, 10, 20, {100, 85, 85, 90, 90}, {100, 90, 90, 90, 90}},
        {"1 percent", 1, 3, 1, 100, {100, 98.01f, 98.01f, 99, 99}, {100, 99, 99, 99, 99}},
        {"100 percent", 100, 3, 10, 10, {100, 90, 90, 90, 90}, {100, 90, 90, 90, 90}},
        {"structure above", 50, 1, 10, 20, {100, 85, 85, 85, 85}, {100, 90, 90, 90, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        storageRule(c.pct);
        dv1.idvsta(1) = c.node;
        dv3.divd(1) = 10;
        EXPECT_NEAR(storage(), c.stored, 1e-4f);
        expectNodes(sy2b.avail, c.avail, "avail");
        expectNodes(sy2b.river, c.river, "river");
        EXPECT_NEAR(dv3.divd(1), 10 + c.charged, 1e-3f);
        EXPECT_NEAR(rs2.cursto(2), c.stored * fac(), 1e-2f);
        EXPECT_NEAR(rs1.curown(3), c.stored * fac(), 1e-2f);
        EXPECT_NEAR(sy3.qres(3, 2), c.stored * fac(), 1e-2f);
        EXPECT_NEAR(account.accr(3, 3), c.stored * fac(), 1e-2f);
        EXPECT_NEAR(opr2.divo(1), c.stored, 1e-4f);
        // Nothing is booked to the structure.
        EXPECT_EQ(dv1.divmon(1), 0.0f);
        EXPECT_EQ(sy2b.divreq(1), 30.0f);
    }
}

// Calls that store nothing and change nothing: a percentage of 0, the structure or the
// reservoir off, the month off, no demand this month, the account full or the content at its
// target. The first 2 accounts of RES together (iopdes -2) have 2500 af of room.
TEST_F(AccountRule, StorageThatMovesNothing) {
    const struct Case {
        const char* what;
        void (*set)();
    } cases[] = {
        {"percent 0", [] { opr2.iopsou(4, 1) = 0; }},
        {"structure off", [] { dv1.idivsw(1) = 0; }},
        {"reservoir off", [] { rs1.iressw(2) = 0; }},
        {"month off", [] { opr1.imonsw(1, 1) = 0; }},
        {"no demand", [] { dv4.diver(1, 1) = 0; }},
        {"account full", [] { content(3, 1000); }},
        {"at the target",
         [] {
             content(2, 1000);
             rs3.tarmax(2) = 1000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        storageRule(50);
        c.set();
        const float sto = rs2.cursto(2);
        EXPECT_EQ(storage(), 0.0f);
        expectNodes(sy2b.avail, {100, 100, 100, 100, 100}, "avail");
        EXPECT_EQ(rs2.cursto(2), sto);
        EXPECT_EQ(dv3.divd(1), 0.0f);
    }
    SetUp();
    storageRule(50);
    opr2.iopdes(2, 1) = -2;
    EXPECT_NEAR(storage(), 20, 1e-4f);
    // By capacity: 1500 and 1000 of 2500 af.
    EXPECT_NEAR(rs1.curown(2), 0.6f * 20 * fac(), 1e-2f);
    EXPECT_NEAR(rs1.curown(3), 0.4f * 20 * fac(), 1e-2f);
}

// A daily run tests the month's demand: a day without demand of its own still stores; the day's
// factor is 1.9835 af per cfs. Its daily switch 10 stores from the 10th on.
TEST_F(AccountRule, StorageInADailyRun) {
    daycom.iday = 1;
    storageRule(50);
    sy2b.divreq(1) = sy2b.divsw(1) = 0;
    opr1.imonsw(1, 1) = 10;
    daycom.idy = 9;
    EXPECT_EQ(storage(), 0.0f);
    daycom.idy = 10;
    EXPECT_NEAR(storage(), 20, 1e-4f);
    EXPECT_NEAR(rs2.cursto(2), 20 * 1.9835f, 1e-3f);
}

// The trace (ichk 116, the rule named): the heading, then the In and Out rows of the call of the
// first case above in af: demand 1845, decree left 615 then -615 (10 cfs used, 20 charged),
// capacity 2460, content 0 then 615, room 3000 then 2385 and the account's 1000 then 385, free
// flow 6149, stored 615, held 307, the two together 922.
TEST_F(AccountRule, StorageTrace) {
    ind.ichk = 116;
    charx.ccall = "R1";
    storageRule(50);
    dv3.divd(1) = 10;
    int ishort = 0, ncallx = 0;
    float divactx = 0;
    directfs(1, 1, ishort, divactx, ncallx);
    EXPECT_EQ(ncallx, 1);
    const std::string l = log();
    EXPECT_TRUE(testsupport::inOrder(
        l, {"  DirectFS (Type 16); Operation Right ID = R1           Destination Type = NA      "
            "     Carrier (Y/N) = No  T&C Plan (Y/N) = No  Reuse Plan (Y/N) = No  Diversion Type = "
            "Diversion   \n",
            "  Directfs   Yr   Mo  Day MoOn  ndr  nd1 iuse iscd  nd2 isd2 imcd Max%   Diver",
            "    In     1990 JAN     1    1    1    1    1    3    2    2    0   50   1845.    "
            "615.   2460.      0.   3000.   3000.   3000.   1000.   1000.     -1.      0.      0."
            "      0.    0 NA     ",
            "    Out    1990 JAN     1    1    1    1    1    3    2    2    2   50   1845.   "
            "-615.   2460.    615.   3000.   3000.   2385.    385.    385.   6149.    615.    307."
            "    922.    0 NA     "}))
        << l;
}

// ---- out-of-priority bookover (type 8) --------------------------------------------------------

// Rule 1 books account A of RES over to its account C (room 500 af), charging RES.01, within
// the out-of-priority plan POOP; the senior right RUP.01 of RUP (2000 af).
static void bookoverRule() {
    opr2.ityopr(1) = 8;
    opr2.iopsou(1, 1) = 2;
    opr2.iopsou(2, 1) = 1;
    opr2.iopsou(3, 1) = 1;
    opr1.ireuse(1) = 1;
    opr2.iopdes(1, 1) = 2;
    opr2.iopdes(2, 1) = 3;
    opr2.intern(1, 1) = 2;
}

static float bookover() {
    float divactx = -9;
    int ncallx = 0;
    oopbook2(1, 1, divactx, ncallx);
    return divactx;
}

// The cap is the plan's 500 af less what the senior right can still store: with RUP at 1800 af
// (200 short of the decree) 300 af; at 1500 af nothing (reason 6). A holding 50 af books 50 (the
// source's water); C's 500 af of room book 500 of a 1000 af A. The junior right's remaining
// decree (400) and the plan's volume drop by the amount; RES's content does not change, and
// columns 22, 4 and 29 of qres all get the amount.
TEST_F(AccountRule, BookoverWithinThePlanAboveTheSenior) {
    const struct Case {
        const char* what;
        float rup, a, plan, booked;
    } cases[] = {
        {"cap 300", 1800, 1000, 500, 300},
        {"senior can take it all", 1500, 1000, 500, 0},
        {"source holds 50", 2000, 50, 500, 50},
        {"room 500", 2000, 1000, 800, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        bookoverRule();
        content(1, c.rup);
        content(2, c.a);
        plancom.psto2(1) = c.plan;
        rs3.ritrem(2) = 400;
        EXPECT_NEAR(bookover(), c.booked / fac(), 1e-5f);
        EXPECT_NEAR(rs1.curown(2), c.a - c.booked, 1e-3f);
        EXPECT_NEAR(rs1.curown(4), c.booked, 1e-3f);
        EXPECT_NEAR(rs2.cursto(2), c.a, 1e-3f);
        EXPECT_NEAR(plancom.psto2(1), c.plan - c.booked, 1e-3f);
        EXPECT_NEAR(rs3.ritrem(2), std::max(400 - c.booked, 0.0f), 1e-3f);
        for (const int col : {22, 4, 29}) EXPECT_NEAR(sy3.qres(col, 2), c.booked, 1e-3f) << col;
        EXPECT_NEAR(account.accr(22, 2), c.booked, 1e-3f);
        EXPECT_NEAR(account.accr(4, 4), c.booked, 1e-3f);
        EXPECT_NEAR(opr2.divo(1), c.booked / fac(), 1e-5f);
    }
}

// The trace (ichk 108, the rule named) of the first case above: the Out row gives the source's
// 1000 af and C's 500 af of room, then the rates: caprem = 500 af / 61.4885 = 8.13 cfs, RELAF
// -1, DIVACTx = 300 af / 61.4885 = 4.88 cfs, then the 300 af booked, reason 0.
TEST_F(AccountRule, BookoverTraceGivesTheRates) {
    ind.ichk = 108;
    charx.ccall = "R1";
    bookoverRule();
    content(1, 1800);
    content(2, 1000);
    plancom.psto2(1) = 500;
    rs3.ritrem(2) = 400;
    EXPECT_NEAR(bookover(), 300 / fac(), 1e-5f);
    const std::string l = log();
    EXPECT_TRUE(has(l, "     1000.      500.        8.       -1.        5.      300.    0 NA"))
        << l;
}

// Back to the plan (iopdes -1): as the rule input gives it, without a source reservoir, only the
// plan's volume is settled, by the whole cap (500 - 0). With a source account it books at most
// what the account holds (30 af), so that no account goes below zero. A month that is off books
// nothing.
TEST_F(AccountRule, BookoverToThePlan) {
    bookoverRule();
    opr2.iopdes(1, 1) = -1;
    opr2.iopsou(1, 1) = 0;
    content(1, 2000);
    plancom.psto2(1) = 500;
    EXPECT_NEAR(bookover(), 500 / fac(), 1e-5f);
    EXPECT_EQ(plancom.psto2(1), 0.0f);
    EXPECT_EQ(sy3.qres(22, 2), 0.0f);

    plancom.psto2(1) = 500;
    opr2.iopsou(1, 1) = 2;
    content(2, 30);
    EXPECT_NEAR(bookover(), 30 / fac(), 1e-5f);
    EXPECT_NEAR(rs1.curown(2), 0, 1e-4f);
    EXPECT_NEAR(rs2.cursto(2), 0, 1e-4f);
    EXPECT_NEAR(plancom.psto2(1), 470, 1e-3f);

    opr1.imonsw(1, 1) = 0;
    content(2, 30);
    EXPECT_EQ(bookover(), 0.0f);
    EXPECT_NEAR(plancom.psto2(1), 470, 1e-3f);
}

// A rule without its plan, or sending water to another plan than its own, stops the run.
TEST_F(AccountRule, BookoverStops) {
    bookoverRule();
    opr1.ireuse(1) = 0;
    expectStop1([] { bookover(); });
    std::string l = log();
    EXPECT_TRUE(has(l, "  OopBook2; Problem a Type 8 Operating Rule must be tied to\n"
                       "            an Out-of-Priority Plan\n"
                       "            Recommend you revise the operating rule (*.opr) file\n"
                       "     Stopped in OopBook\n"))
        << l;
    EXPECT_TRUE(has(screen, "     Stopped in OopBook2\n     See the *.log file\n")) << screen;

    SetUp();
    bookoverRule();
    opr2.iopdes(1, 1) = -2;
    opr2.iopsou(1, 1) = 0;
    expectStop1([] { bookover(); });
    l = log();
    EXPECT_TRUE(has(l, "  OopBook2; Problem destination plan ID does not equal the plan ID")) << l;
}

// ---- out-of-priority diversion (type 38) ------------------------------------------------------

// Rule 1 lets D divert against RUP.01 (remaining decree 614.885 af, 10 cfs), charging D.01, and
// records it in POOP.
static void oopRule() {
    opr2.ityopr(1) = 38;
    opr2.iopsou(1, 1) = 1;
    opr2.iopsou(3, 1) = 1;
    opr2.iopdes(1, 1) = 1;
    opr2.iopdes(2, 1) = 1;
    opr1.ireuse(1) = 1;
    oprc.cdivtyp(1) = "Diversion";
    rs3.ritrem(1) = 10 * 1.9835f * 31.0f;
}

static float oopCall(int& ishort) {
    float divactx = -9;
    int ncallx = 0;
    oopdiv(1, 1, ishort, divactx, ncallx);
    return divactx;
}

// D takes the 10 cfs the senior right has left: out of the river at D and below, out of the
// user's demand (30 to 20), into D.01's amount, qdiv 34 at D and the plan's totals; the senior's
// remaining decree is used up. A second call finds it used up (reason 9) and moves nothing.
TEST_F(AccountRule, OutOfPriorityDiversion) {
    oopRule();
    int ishort = -9;
    EXPECT_NEAR(oopCall(ishort), 10, 1e-4f);
    EXPECT_EQ(ishort, 0);
    EXPECT_EQ(dv2.iretsw, 1);
    expectNodes(sy2b.avail, {100, 100, 90, 90, 90}, "avail");
    expectNodes(sy2b.river, {100, 100, 90, 90, 90}, "river");
    EXPECT_NEAR(rs3.ritrem(1), 0, 1e-3f);
    EXPECT_NEAR(sy2b.divreq(1), 20, 1e-4f);
    EXPECT_NEAR(dv1.divmon(1), 10, 1e-4f);
    EXPECT_NEAR(dv1.usemon(1), 10, 1e-4f);
    EXPECT_NEAR(dv3.divd(1), 10, 1e-4f);
    EXPECT_NEAR(sy3.qdiv(34, 3), 10, 1e-4f);
    EXPECT_NEAR(plancom.pdrive(1), 10, 1e-4f);
    EXPECT_NEAR(plancom.psuply(1), 10, 1e-4f);
    EXPECT_NEAR(plancom.psto2(1), 10 * fac(), 1e-2f);
    EXPECT_NEAR(opr2.divo(1), 10, 1e-4f);
    EXPECT_EQ(oopCall(ishort), 0.0f);
    EXPECT_NEAR(dv1.divmon(1), 10, 1e-4f);
}

// The river is the limit: 6 cfs free at L. D's user uses half of what it diverts and returns the
// rest to L at once, so it may divert 6 / (1 - 0.5) = 12 cfs, of which the senior's 10 are left:
// L falls to -4, the return of 5 brings it to 1. The rule's percent left uncredited: 50 lets half
// the return count (6 / (1 - 0.25) = 8 cfs, L at 6 - 8 + 4 = 2), 90 a tenth (6 / 0.95 = 6.3158,
// L at 2.8421; ishort marks the share kept back, 10 x 0.9 > 6.3158), 100 none (reason 14,
// nothing diverted, and short of all 10).
TEST_F(AccountRule, OutOfPriorityDiversionCountsItsReturns) {
    const struct Case {
        float pct, divact;
        int ishort;
        float availL;
    } cases[] = {{0, 10, 0, 1}, {50, 8, 0, 2}, {90, 6.315789f, 1, 2.842105f}, {100, 0, 1, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pct);
        SetUp();
        oopRule();
        for (int m = 1; m <= 12; ++m) dv3.diveff(m, 1) = 50;
        dv2.nrtn(2) = 2;
        dv2.irnsta(1) = 4;
        dv2.pcttot(1) = 100;
        dv2.irtndl(1) = 1;
        opr1.oprpct(1) = c.pct;
        flows({100, 100, 100, 6, 100});
        int ishort = -9;
        EXPECT_NEAR(oopCall(ishort), c.divact, 1e-3f);
        EXPECT_EQ(ishort, c.ishort);
        EXPECT_NEAR(sy2b.avail(4), c.availL, 1e-3f);
        EXPECT_NEAR(dv1.divmon(1), c.divact, 1e-3f);
    }
}

// A reservoir destination: account C of RES (room 500 af) under its right RES.01 (decree 500
// af): the least of the free flow (100), the room (500 af, 8.13 cfs), the source (10 cfs) and the
// decree (8.13): 500 af stored, booked in qres and accr 28 (no carrier); the senior's decree
// falls by 500 af. Through the carrier D (5 cfs of capacity left), taken at D: 5 cfs, booked in
// column 4 and at the carrier's node (qdiv 18), the carrier's amount raised.
TEST_F(AccountRule, OutOfPriorityStorage) {
    oopRule();
    opr2.iopdes(1, 1) = -2;
    opr2.iopdes(2, 1) = 3;
    opr2.iopsou(3, 1) = -2;
    int ishort = -9;
    EXPECT_NEAR(oopCall(ishort), 500 / fac(), 1e-4f);
    EXPECT_EQ(ishort, 0);
    EXPECT_NEAR(rs1.curown(4), 500, 1e-2f);
    EXPECT_NEAR(rs2.cursto(2), 500, 1e-2f);
    EXPECT_NEAR(sy3.qres(28, 2), 500, 1e-2f);
    EXPECT_NEAR(account.accr(28, 4), 500, 1e-2f);
    EXPECT_NEAR(rs3.ritrem(1), 10 * fac() - 500, 1e-2f);
    EXPECT_NEAR(sy2b.avail(2), 100 - 500 / fac(), 1e-3f);
    EXPECT_EQ(sy2b.divreq(1), 30.0f);

    SetUp();
    oopRule();
    opr2.iopdes(1, 1) = -2;
    opr2.iopdes(2, 1) = 3;
    opr2.iopsou(3, 1) = -2;
    opr2.intern(1, 1) = 1;
    dv1.divmon(1) = 35;
    EXPECT_NEAR(oopCall(ishort), 5, 1e-4f);
    EXPECT_NEAR(rs1.curown(4), 5 * fac(), 1e-2f);
    EXPECT_NEAR(sy3.qres(4, 2), 5 * fac(), 1e-2f);
    EXPECT_NEAR(sy3.qdiv(18, 3), 5, 1e-4f);
    EXPECT_NEAR(dv1.divmon(1), 40, 1e-4f);
    expectNodes(sy2b.avail, {100, 100, 95, 95, 95}, "avail");
}

// A destination whose second right is of the other kind cannot run: the run stops naming the
// rule.
TEST_F(AccountRule, OutOfPriorityRightOfTheWrongKindStops) {
    oopRule();
    opr2.iopsou(3, 1) = -2;
    int ishort = 0;
    expectStop1([&] { oopCall(ishort); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  OopDiv; Problem with Operation right = R1          \n"
                       "          Its destination is a diversion but its second source is not a "
                       "direct flow right\n"))
        << l;
    EXPECT_TRUE(has(screen, "     Stopped in OopDiv\n     See the *.log file\n")) << screen;
}

// ---- multiple reservoir bookover (type 52) ----------------------------------------------------

// Rule 1 books account A of RES over to B and C ("Percent" or "Volume"), destination k taking
// share[k] at the rate cap[k] (cfs), C tied to PWW.
static void multiRule(const char* kind, const float& s1, const float& s2, const float& cap1 = 1000,
                      const float& cap2 = 1000) {
    opr2.ityopr(1) = 52;
    oprc.cdivtyp(1) = kind;
    opr2.iopsou(1, 1) = 2;
    opr2.iopsou(2, 1) = 1;
    opr2.oprlimit(1) = 2;
    opr2.iopdes(1, 1) = opr2.iopdes(3, 1) = 2;
    opr2.iopdes(2, 1) = 2;
    opr2.iopdes(4, 1) = 3;
    opr2.ropdes(1, 2) = s1;
    opr2.ropdes(1, 4) = s2;
    opr2.ropdes(1, 1) = cap1;
    opr2.ropdes(1, 3) = cap2;
    repx.ioppln(1, 1) = -1;
    repx.ioppln(3, 1) = 2;
}

static void multi() {
    int ncallx = 0;
    divmultr(1, 1, ncallx);
}

// From A holding 100 af (B and C empty unless said): 50 and 50 percent, 30 and 40 af, a
// destination C with 5 af of room offered 20 (15 go back), a rate cap of 0 for B, and 60 and 60
// af with 10 af of room in C: after what did not fit has gone back A keeps 30 af, and the run
// goes on. C's share feeds PWW's supply and volume; RES's content does not change.
TEST_F(AccountRule, MultipleBookover) {
    const struct Case {
        const char* what;
        const char* kind;
        float s1, s2, cap1, cin;
        float a, b, c;
    } cases[] = {
        {"percent", "Percent", 50, 50, 1000, 0, 0, 50, 50},
        {"volume", "Volume", 30, 40, 1000, 0, 30, 30, 40},
        {"little room", "Volume", 30, 20, 1000, 495, 65, 30, 500},
        {"rate cap 0", "Percent", 50, 50, 0, 0, 50, 0, 50},
        {"spill-back before the test", "Volume", 60, 60, 1000, 490, 30, 60, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        multiRule(c.kind, c.s1, c.s2, c.cap1);
        content(4, c.cin);
        content(2, 100);
        const float sto = rs2.cursto(2);
        multi();
        EXPECT_NEAR(rs1.curown(2), c.a, 1e-3f);
        EXPECT_NEAR(rs1.curown(3), c.b, 1e-3f);
        EXPECT_NEAR(rs1.curown(4), c.c, 1e-3f);
        EXPECT_EQ(rs2.cursto(2), sto);
        const float toC = c.c - c.cin;
        EXPECT_NEAR(sy3.qres(22, 2), 100 - c.a, 1e-3f);
        EXPECT_NEAR(account.accr(4, 4), toC, 1e-3f);
        EXPECT_NEAR(plancom.psto2(2), toC, 1e-3f);
        EXPECT_NEAR(plancom.psuply(2), toC / fac(), 1e-5f);
        EXPECT_NEAR(opr2.divoww(2, 1), toC / fac(), 1e-5f);
        EXPECT_NEAR(opr2.divo(1), (100 - c.a) / fac(), 1e-5f);
    }
}

// 60 and 60 af from 100 with room for both empties A below zero: the run stops. A second call
// of the step books nothing; "percent" in lower case stops the run.
TEST_F(AccountRule, MultipleBookoverLimitsAndStops) {
    multiRule("Volume", 60, 60);
    opr2.iopdes(4, 1) = 2;
    rs1.ownmax(3) = 2000;
    content(2, 100);
    expectStop1([] { multi(); });
    std::string l = log();
    EXPECT_TRUE(has(l, " DivmultR;Problem source storage =     -20. that is < zero\n")) << l;
    EXPECT_TRUE(has(l, "\n     Stopped in divmultR\n")) << l;

    SetUp();
    multiRule("Percent", 50, 50);
    content(2, 100);
    multi();
    content(2, 100);
    multi();
    EXPECT_NEAR(rs1.curown(2), 100, 1e-3f);

    SetUp();
    multiRule("percent", 50, 50);
    expectStop1([] { multi(); });
    l = log();
    EXPECT_TRUE(has(l, "  DivmultR (Type 52); Operation Right ID = R1           Diversion Type = "
                       "percent     \n          The diversion type should be Percent or Volume\n"))
        << l;
}

// ---- recovery program release (type 20) -------------------------------------------------------

// The patterns by mode and year type: April at 4 (calendar year), 7 (water year) or 6 (a year
// from November); totals 0, 114001 and 344001 af.
TEST(RecoveryPattern, ModesAndYearTypes) {
    const struct Case {
        int mode;
        const char* cyr;
        int apr;
        float a, m, j, total;
    } cases[] = {
        {1, "  CYR", 4, 0, 0, 0, 0},
        {2, "  CYR", 4, 0, 26381, 87620, 114001},
        {3, "  WYR", 7, 0, 26381, 87620, 114001},
        {6, "  IYR", 6, 3174, 163440, 177387, 344001},
        {7, "  CYR", 4, 3174, 163440, 177387, 344001},
        {11, "  XYZ", 4, 3174, 163440, 177387, 344001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        FVec<float, 13> p;
        for (int m = 1; m <= 13; ++m) p(m) = -1;
        sjripmo(c.mode, p, FStr<5>(c.cyr));
        float others = 0;
        for (int m = 1; m <= 12; ++m)
            if (m < c.apr || m > c.apr + 2) others += p(m);
        EXPECT_EQ(others, 0.0f);
        EXPECT_EQ(p(c.apr), c.a);
        EXPECT_EQ(p(c.apr + 1), c.m);
        EXPECT_EQ(p(c.apr + 2), c.j);
        EXPECT_EQ(p(13), c.total);
    }
}

// Rule 1 releases RES's accounts (all of them, or one) with the targets of RES in target row 1
// (slot 2 is RUP's), the minimum content sjmina and the release sjrela of the rule's card; the
// decision file is open in the test directory.
class RecoveryRule : public AccountRule {
  protected:
    void SetUp() override {
        AccountRule::SetUp();
        opr2.ityopr(1) = 20;
        opr2.iopsou(1, 1) = 2;
        rs3.irsmin(1) = 2;
        rs3.irsmin(2) = 1;
        rs1.volmax(2) = 400000;
        rs1.flomax(2) = 200;
        rs1.ownmax(2) = 300000;
        rs1.ownmax(3) = 100000;
        sjripc.isjrip = 1;
        sjripc.sjmina = 5000;
        sjripc.sjrela = 10;
        ASSERT_EQ(io::open(unit::recoveryOutput, path("test.xsj"), io::Status::Replace),
                  IoStat::Ok);
    }
    static void targets(const float& now, const float& july) {
        for (int m = 1; m <= 12; ++m) sjripc.sjtarget(m, 1) = m == 7 ? july : now;
    }
    std::string xsj() {
        io::flush(unit::recoveryOutput);
        return testsupport::readFile(dir / "test.xsj");
    }
    static float call(int& isjon) {
        float divact = -9;
        dozer(1, 1, isjon, divact);
        return divact;
    }
};

// The decision in January (fac 61.4885, so sjrela takes 614.885 af): with 100000 af of target,
// sjavail = content - 100000 - 614.885 - 5000. 220700 af give 115085 (isjavail 115), no spill
// (sjspace 79300): mode 2 with a program value of 1, 3 with 0.5; 219700 give 114085 (isjavail
// 114): mode 1. With no target now and a July target of 300000, 150000 af of content lie 50000
// above the room (sjspace -50000): the spill is 49385.115, sjavail 144385.115, both 193770.23:
// mode 11; 250000 af give a spill of 149385.115 and sjavail 244385.115, both 393770.23: mode 7;
// with a July target of 500000 the spill is 349385.115: mode 6.
TEST_F(RecoveryRule, ModeOfTheYear) {
    const struct Case {
        const char* what;
        float content, now, july, pertb;
        int mode;
    } cases[] = {
        {"115 kaf above", 220700, 100000, 100000, 1, 2},
        {"115 kaf above, program 0.5", 220700, 100000, 100000, 0.5f, 3},
        {"114 kaf above", 219700, 100000, 100000, 1, 1},
        {"spill and both below 344000", 150000, 0, 300000, 1, 11},
        {"both 344000 or more", 250000, 0, 300000, 1, 7},
        {"spill 344000 or more", 250000, 0, 500000, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        targets(c.now, c.july);
        sjripc.sjpertb = c.pertb;
        content(2, c.content);
        int isjon = 0;
        EXPECT_EQ(call(isjon), 0.0f); // January has no pattern
        EXPECT_EQ(isjon, 1);
        EXPECT_EQ(sjripc.isjmode, c.mode);
        const std::string x = xsj();
        EXPECT_TRUE(has(x, " San Juan RIP Rule Decision Tree Data \n")) << x;
        EXPECT_TRUE(has(x, testsupport::text::rjust(std::to_string(c.mode), 10) + "         1\n"))
            << x;
    }
}

// A mode 2 year: January decides (a line after the year's header), February and March have no
// pattern and write nothing; April none either; in May 26381 af are released from the two
// accounts in proportion to their contents (200000 and 50000 af: 4/5 and 1/5), limited to
// 100 cfs by the outlet (flomax 200 less the river's 100): 6148.85 af, isjon 2. The release
// raises the river at R and below, not the free flow at R. A second call in May with the outlet
// at its maximum releases nothing and writes no line.
TEST_F(RecoveryRule, ReleasesOfAYear) {
    targets(100000, 100000);
    sjripc.sjpertb = 1;
    content(2, 200000);
    content(3, 50000);
    int isjon = 0;
    for (int m = 1; m <= 4; ++m) {
        ind.mon = m;
        EXPECT_EQ(call(isjon), 0.0f) << m;
    }
    EXPECT_EQ(isjon, 1);
    ind.mon = 5;
    flows({100, 100, 100, 100, 100});
    EXPECT_NEAR(call(isjon), 100, 1e-4f);
    EXPECT_EQ(isjon, 2);
    expectNodes(sy2b.river, {100, 200, 200, 200, 200}, "river");
    expectNodes(sy2b.avail, {100, 100, 200, 200, 200}, "avail");
    const float relaf = 100 * fac();
    EXPECT_NEAR(rs2.cursto(2), 250000 - relaf, 0.05f);
    EXPECT_NEAR(rs1.curown(2), 200000 - 0.8f * relaf, 0.05f);
    EXPECT_NEAR(rs1.curown(3), 50000 - 0.2f * relaf, 0.05f);
    EXPECT_NEAR(account.accr(19, 2), 0.8f * relaf, 0.01f);
    EXPECT_NEAR(opr1.powrel(2), 100, 1e-4f);
    EXPECT_NEAR(opr1.powreq(2), -relaf, 0.01f);
    EXPECT_NEAR(rs2.projtf(2), 100, 1e-4f);
    EXPECT_NEAR(sjripc.sjrelm(5), 26381 - relaf, 0.01f);
    const std::string x = xsj();
    EXPECT_EQ(testsupport::count(x, " San Juan RIP Rule Decision Tree Data "), 1) << x;
    EXPECT_TRUE(testsupport::inOrder(
        x, {" Year  mon     Avail     Spill     Spill    bation   3-years    1-year   2-years "
            "AnnDemand MonDemand    MonRel   EndStor      Mode   Counter\n",
            " 1990 JAN    144385.        0.   144385.        1.        0.        0.        0.   "
            "114000.        0.        0.   250000.         2         1\n",
            " 1990 MAY    144385.        0.   144385.        1.        0.        0.        0.   "
            "114000.    26381.     6149.   243851.         2         2\n"}))
        << x;
    flows({100, 100, 100, 100, 100});
    sy2b.river(2) = 200;
    EXPECT_EQ(call(isjon), 0.0f);
    EXPECT_EQ(testsupport::count(xsj(), " 1990 MAY "), 1);
}

// The year's decision is the routine's, as the year's counter is the driver's: a second rule of
// the kind, called in May after the first decided in January, releases from the pattern decided
// then (26381 af, limited here by the outlet's 100 cfs) and lowers it for both.
TEST_F(RecoveryRule, SecondRuleReleasesFromTheYearsPattern) {
    targets(100000, 100000);
    sjripc.sjpertb = 1;
    content(2, 250000);
    ind.numopr = 2;
    opr2.ityopr(2) = 20;
    opr2.ioprsw(2) = 1;
    opr2.iopsou(1, 2) = 2;
    for (int m = 1; m <= 12; ++m) opr1.imonsw(2, m) = 1;
    int isjon = 0;
    EXPECT_EQ(call(isjon), 0.0f);
    EXPECT_EQ(isjon, 1);
    ind.mon = 5;
    flows({100, 100, 100, 100, 100});
    float divact = -9;
    dozer(1, 2, isjon, divact);
    EXPECT_NEAR(divact, 100, 1e-4f);
    EXPECT_EQ(isjon, 2);
    EXPECT_NEAR(sjripc.sjrelm(5), 26381 - 100 * fac(), 0.01f);
    EXPECT_NEAR(opr2.divo(2), 100, 1e-4f);
}

// A reservoir with no record in the target file has no targets to decide from: the run stops,
// the stop lines written list-directed (one blank before each text).
TEST_F(RecoveryRule, NoTargetRowStops) {
    rs3.irsmin(1) = 1;
    int isjon = 0;
    expectStop1([&] { call(isjon); });
    const std::string l = log();
    EXPECT_TRUE(has(l, "  Dozer; Problem operating rule R1           releases from reservoir RES"))
        << l;
    EXPECT_TRUE(has(screen, "   Stopped in Dozer, see the log file (*.log)\n Stop 1\n")) << screen;
    EXPECT_TRUE(has(l, "\n   Stopped in Dozer\n")) << l;
}
