// The common fatal stops of the model's routines: the routine's own lines are already in the log;
// these name the routine on the screen and in the log and end the run with Stop 1.
#include "control.h"

#include <string>

const char* const kRule72 =
    "________________________________________________________________________";

void stopWith(std::string_view screenLine, std::string_view logLine, LineHead screenHead,
              LineHead nlogHead, const int& nlog) {
    logHead(io::kScreen, screenHead);
    io::writeLine(io::kScreen, screenLine);
    logHead(nlog, nlogHead);
    io::writeLine(nlog, logLine);
    stopRun(1);
}

void stopAfterRules(std::string_view screenLine, std::string_view logLine) {
    stopWith(screenLine, logLine, LineHead::blankAndRule, LineHead::blankAndRule);
}

void stopIn(std::string_view name, std::string_view seeLog, const int& nlog, const bool& listed) {
    std::string screen = "  Stopped in ";
    screen.append(name).append(seeLog);
    std::string log = "  Stopped in ";
    log.append(name);
    if (listed) {
        io::writeList(io::kScreen, screen);
        io::writeList(nlog, log);
        stopRun(1);
    }
    stopWith(screen, log, LineHead::none, LineHead::none, nlog);
}
