// The fatal stop of the accounting primitives: the routine has written its problem lines to the
// log; the screen gets the routine's name and the pointer to the log, the log the name again.
// listed: the three lines are written list-directed (one blank more in front), as the rule and
// report routines of the compact, plan and report families write them.
#include "accounting.h"

#include <string>

#include "control/control.h"

void stopPrimitive(std::string_view name, const bool& listed) {
    std::string stopped = "    Stopped in ";
    stopped.append(name);
    if (listed) {
        io::writeList(io::kScreen, stopped);
        io::writeList(io::kScreen, "    See the *.log file");
        io::writeList(ind.nlog, stopped);
        stopRun(1);
    }
    io::writeLine(io::kScreen, stopped);
    stopWith("    See the *.log file", stopped);
}
