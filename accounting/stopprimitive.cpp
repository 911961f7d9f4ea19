// The fatal stop of the accounting primitives: the routine has written its problem lines to the
// log; the screen gets the routine's name and the pointer to the log, the log the name again.
#include "accounting.h"

#include <string>

#include "control/control.h"

void stopPrimitive(std::string_view name) {
    std::string stopped = "    Stopped in ";
    stopped.append(name);
    io::writeLine(io::kScreen, stopped);
    stopWith("    See the *.log file", stopped);
}
