// The stop of a report whose result record cannot be read: the routine's own lines go to the log
// and to the screen as free-form lines, then Stop 1.
#include "reports/reports.h"

#include <string>

void reportReadStop(std::initializer_list<std::string_view> logLines,
                    std::initializer_list<std::string_view> screenLines) {
    for (std::string_view s : logLines) io::writeList(ind.nlog, s);
    for (std::string_view s : screenLines) io::writeList(io::kScreen, s);
    stopRun(1);
}

void reportPeriodCheck(std::string_view name) {
    if (ind.iyend >= ind.iystr) return;
    const std::string who(name);
    io::writeList(ind.nlog, "  " + who + "; Problem the report period ends (" +
                                std::to_string(ind.iyend) + ") before it starts (" +
                                std::to_string(ind.iystr) + ")");
    const std::string log = "  Stopped in " + who;
    const std::string screen = log + "; see the log file (*.log)";
    reportReadStop({log}, {screen});
}
