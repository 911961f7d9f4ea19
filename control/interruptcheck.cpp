// interruptCheck: a point of a simulation where an interrupt request (SIGINT or SIGTERM, caught
// while the simulation runs) ends it. One line to the screen and the log says which signal
// stopped the run and in which month (the calendar year and the name of month ind.mon), then
// the run stops with status 1, every file flushed. The monthly writer asks once a month's
// records are written, so the result files then hold every month up to that one; the daily
// writer asks after each day. afterLastMonth: the request came after the time loop, while the
// run wrote its reports.
#include "control.h"

#include <string>

void interruptCheck(const bool& afterLastMonth) {
    const int sig = interruptPending();
    if (sig == 0) return;
    std::string line = "  Execut; Run interrupted by " + interruptName(sig);
    if (afterLastMonth) {
        line += " after its last month, while it wrote its reports";
    } else {
        const int mon = ind.mon;
        line += " in year " + std::to_string(sy1.iyrmo(mon)) + " month " +
                std::string(charx.xmonam(mon).trim());
    }
    logAndScreen(ind.nlog, line);
    stopRun(1);
}
