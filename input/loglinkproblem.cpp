// logLinkProblem: the reading problem of a plan link file (*.plw, *.plr) on unit 55.
#include "control/control.h"
#include "input/input.h"

#include <string>

void logLinkProblem(std::string_view who, const FStr<256>& filena) {
    const int nlog = ind.nlog, unit = unit::shared;
    logRule(nlog);
    // A file that could not be opened left the unit closed: there is no line to show.
    if (!logReadProblem(nlog, who, unit, filena) && io::isOpen(unit)) {
        logRule(nlog);
        logEndOfFile(nlog, std::string(who).append(" Problem. End of file # "), unit,
                     filena.view());
    }
}
