// The rules of well augmentation plans: the in-priority well supply (type 43), which credits the
// flow left below the plan's node to the plan's demand without moving water. The network, the
// plan and the rule slots are laid into the blocks by hand; the step factor is 10 af per cfs
// (factor 1, a month of 10 days) so the expected values are exact hand arithmetic.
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
