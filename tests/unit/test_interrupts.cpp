// Interrupt requests of a simulation: a caught SIGINT or SIGTERM only marks the run, which stops
// at its next check with one line naming the signal and the month (or saying the time loop was
// over), and exit status 1.
#include "support.h"

#include <csignal>

#include "control/control.h"

using testsupport::has;

namespace {

class Interrupts : public testsupport::ModelTest {
  protected:
    // The signals as this test process had them, given back afterwards.
    void SetUp() override {
        ModelTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            sigaction(kSignals[i], nullptr, &saved[i]);
            std::signal(kSignals[i], SIG_DFL);
        }
        ind.mon = 2;
        sy1.iyrmo(2) = 1990;
        charx.xmonam(2) = "NOV ";
    }
    void TearDown() override {
        interruptsRelease();
        for (int i = 0; i < 2; ++i) sigaction(kSignals[i], &saved[i], nullptr);
        ModelTest::TearDown();
    }
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    struct sigaction saved[2]{};
};

} // namespace

TEST_F(Interrupts, ARequestStopsTheRunAtItsNextCheckNamingTheMonth) {
    struct Case {
        int sig;
        bool afterLastMonth;
        const char* line;
    } cases[] = {
        {SIGINT, false, "  Execut; Run interrupted by SIGINT in year 1990 month NOV\n"},
        {SIGTERM, false, "  Execut; Run interrupted by SIGTERM in year 1990 month NOV\n"},
        {SIGTERM, true,
         "  Execut; Run interrupted by SIGTERM after its last month, while it wrote its reports\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        screen.clear();
        interruptsCatch();
        interruptCheck(c.afterLastMonth); // nothing asked yet: the run goes on
        EXPECT_EQ(interruptPending(), 0);
        std::raise(c.sig); // the handler only marks the run
        EXPECT_EQ(interruptPending(), c.sig);
        testsupport::expectStop1([&] { interruptCheck(c.afterLastMonth); });
        EXPECT_TRUE(has(screen, c.line)) << screen;
        EXPECT_TRUE(has(log(), c.line)) << log();
        EXPECT_TRUE(has(screen, " Stop 1\n"));
        interruptsRelease();
    }
}

TEST_F(Interrupts, ASignalIgnoredAtTheStartStaysIgnored) {
    std::signal(SIGINT, SIG_IGN);
    interruptsCatch();
    std::raise(SIGINT);
    EXPECT_EQ(interruptPending(), 0);
    interruptCheck();
    interruptsRelease();
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}
