// Plan evaporation: a reuse plan's share of the evaporation its reservoir account was charged in
// the step, found through the rules of the plan's reuse list. The accounts' evaporation
// (accr column 24) and contents are laid in by hand as the reservoir evaporation leaves them;
// the step factor is 10 af per cfs (factor 1, a month of 10 days).
#include "support.h"

#include <string>

#include "reservoirs/reservoirs.h"

using namespace testsupport::text;
using testsupport::expectStop1;
using testsupport::ModelTest;

namespace {

// Reservoir R1 with two accounts; plan 1 "RP", a reuse plan of type 3; rule 1 "ST1" of type 27
// stores the plan's water in account 2 of R1 (destination stored as -1). The plan's reuse list
// has an empty place first, then rule 1.
class PlanEvaporation : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        testsupport::setNetwork({{"N1", 2, 2}, {"N2", 0, 1}});
        sy1.mthday(1) = 10;
        ind.factor = 1.0f;
        ind.mon = 1;
        daycom.iday = 0;

        ind.numres = 1;
        cid.cresid(1) = "R1";
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        ind.numown = 2;
        rs1.ownmax(1) = rs1.ownmax(2) = 500.0f;

        plancom.nplan = 1;
        plancom.pid(1) = "RP";
        plancom.iplntyp(1) = 3;
        plancom.pon(1) = 1.0f;
        plancom.psuply(1) = 5.0f;

        ind.numopr = 2;
        rule(1, "ST1", 27);
        opr2.iopdes(1, 1) = -1;
        opr2.iopdes(2, 1) = 2;
        plancom.iplnopre(1, 1) = 0;
        plancom.iplnopre(1, 2) = 1;
    }
    static void rule(int k, const char* id, int type) {
        cid.corid(k) = id;
        opr2.ityopr(k) = type;
    }
    // Account a after the evaporation: its content and the evaporation charged to it.
    static void account2(int a, float after, float evap) {
        rs1.curown(a) = after;
        account.accr(24, a) = evap;
    }
};

} // namespace

// The plan's share is its part of the account's content before the evaporation (at most the
// whole), or, for an account left empty, the evaporation up to what the plan holds.
TEST_F(PlanEvaporation, ThePlanTakesItsShareOfItsAccount) {
    const struct Case {
        const char* what;
        float psto, after, evap;
        float share; // af
    } cases[] = {
        // 40 of the 100 af held before: 0.4 x 10.
        {"a share of the account", 40.0f, 90.0f, 10.0f, 4.0f},
        // A gain of 10 on 100 af before: the plan gains 0.4 x 10.
        {"a gain", 40.0f, 110.0f, -10.0f, -4.0f},
        // 150 af in the plan, 100 af in the account before: all of the evaporation.
        {"the plan above the content", 150.0f, 90.0f, 10.0f, 10.0f},
        // The account emptied by 10 af of evaporation; the plan held 4.
        {"the account emptied", 4.0f, 0.0f, 10.0f, 4.0f},
        // 0.0005 af of evaporation is none.
        {"no evaporation", 40.0f, 99.9995f, 0.0005f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        plancom.psto2(1) = c.psto;
        account2(2, c.after, c.evap);
        account2(1, 300.0f, 50.0f); // another account's evaporation is not the plan's
        planeva();
        EXPECT_NEAR(plancom.psto2(1), c.psto - c.share, 1e-4f);
        EXPECT_NEAR(plancom.pevap(1), c.share / 10.0f, 1e-5f);
        EXPECT_NEAR(plancom.psuply(1), 5.0f - c.share / 10.0f, 1e-5f);
        EXPECT_EQ(rs1.curown(2), c.after);
        TearDown();
    }
}

// The account is found by the rule's type: the destination account of types 24, 25, 27 and 28,
// the source account of types 26, 32 and 33, and for type 38 the destination reservoir with the
// source account. A plan that is off, or not a reuse plan of type 3 or 5, is left alone; the
// first rule of the list that names no account ends the plan's search.
TEST_F(PlanEvaporation, TheRulesOfThePlanNameItsAccount) {
    const struct Case {
        const char* what;
        int type, des1, des2, sou1, sou2;
        float pon;
        int ptype;
        bool firstNoAccount;
        float share;
    } cases[] = {
        {"type 24, destination account", 24, -1, 2, 0, 0, 1.0f, 3, false, 4.0f},
        {"type 32, source account", 32, 0, 0, 1, 2, 1.0f, 5, false, 4.0f},
        {"type 38, destination reservoir, source account", 38, -1, 1, 0, 2, 1.0f, 3, false, 4.0f},
        {"type 27, its destination account 1 holds nothing of the plan's", 27, -1, 1, 0, 0, 1.0f, 3,
         false, 0.0f},
        {"the plan off", 27, -1, 2, 0, 0, 0.0f, 3, false, 0.0f},
        {"a plan of type 4", 27, -1, 2, 0, 0, 1.0f, 4, false, 0.0f},
        {"a rule without an account first", 27, -1, 2, 0, 0, 1.0f, 3, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        opr2.ityopr(1) = c.type;
        opr2.iopdes(1, 1) = c.des1;
        opr2.iopdes(2, 1) = c.des2;
        opr2.iopsou(1, 1) = c.sou1;
        opr2.iopsou(2, 1) = c.sou2;
        plancom.pon(1) = c.pon;
        plancom.iplntyp(1) = c.ptype;
        if (c.firstNoAccount) {
            rule(2, "NONE", 12);
            plancom.iplnopre(1, 1) = 2;
        }
        plancom.psto2(1) = 40.0f;
        account2(2, 90.0f, 10.0f); // 40 of 100 af before: a share of 4
        account2(1, 300.0f, 0.0f); // no evaporation
        planeva();
        EXPECT_NEAR(plancom.psto2(1), 40.0f - c.share, 1e-4f);
        EXPECT_NEAR(plancom.psuply(1), 5.0f - c.share / 10.0f, 1e-5f);
        EXPECT_NEAR(plancom.pevap(1), c.share / 10.0f, 1e-5f);
        TearDown();
    }
}

// Two rules tie the plan to both accounts: charged for each, pevap keeps the last share.
TEST_F(PlanEvaporation, APlanInTwoAccountsIsChargedForEach) {
    ind.numopr = 3;
    rule(2, "ST2", 25);
    opr2.iopdes(1, 2) = -1;
    opr2.iopdes(2, 2) = 1;
    plancom.iplnopre(1, 3) = 2;
    plancom.psto2(1) = 40.0f;
    account2(2, 90.0f, 10.0f);  // 40 of 100: 4, leaving 36
    account2(1, 180.0f, 20.0f); // 36 of 200: 0.18 x 20 = 3.6
    planeva();
    EXPECT_NEAR(plancom.psto2(1), 32.4f, 1e-4f);
    EXPECT_NEAR(plancom.psuply(1), 5.0f - 0.4f - 0.36f, 1e-5f);
    EXPECT_NEAR(plancom.pevap(1), 0.36f, 1e-5f);
}

// A rule whose account position is not one of the reservoir's accounts stops the run.
TEST_F(PlanEvaporation, AnAccountOutsideTheReservoirStops) {
    opr2.iopdes(2, 1) = 3;
    plancom.psto2(1) = 40.0f;
    account2(2, 90.0f, 10.0f);
    expectStop1([] { planeva(); });
    const std::string lg = log();
    EXPECT_TRUE(
        has(lg, "  PlanEva; Problem right or rule ST1 uses accounts 3 to 3 of reservoir R1"))
        << lg;
    EXPECT_TRUE(has(lg, "          The reservoir has     2 accounts")) << lg;
    EXPECT_FLOAT_EQ(plancom.psto2(1), 40.0f);
}
