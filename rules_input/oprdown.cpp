// oprdown: checks that a rule's destination node iscd lies on the river at or below its source
// node iss. The walk from iss is followed for ndns2 nodes (the source node included; callers
// pass ndnnod of the source, the whole walk to the outlet). On return iss holds the last node
// examined. A walk that runs past the outlet (a node of 0) ends the search as not found. Not
// found: the message block to the log, the problem line to the screen and the log, Stop 1.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

void oprdown(const int& nlog, const int& maxsta, const int& ndns2, int& iss, const int& iscd,
             const FArray<int, 1>& idncod, const FStr<12>& cidvri, const FStr<12>& csource,
             const FStr<12>& cdest) {
    (void)maxsta;
    const int iss1 = iss;
    for (int n = 1; n <= ndns2 && iss > 0; ++n) {
        if (iss == iscd) return;
        iss = idncod(iss);
    }

    const std::string b11(11, ' ');
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  OprDown; Problem with operational right " + std::string(cidvri.str()));
    logLines(nlog, {b11 + "The destination (reservoir, diversion, plan, ",
                    b11 + "river return, etc.)", b11 + "IS NOT LOCATED PROPERLY from the source",
                    b11 + "For an exchange the destination should be upstream",
                    b11 + "For a direct release or bypass the destination should be downstream."});
    io::writeFmt(nlog, "(11x,a,a12,1x,i5)", "Source River ID and pointer (iss1)      = ", csource,
                 iss1);
    io::writeFmt(nlog, "(11x,a,a12,1x,i5)", "Destination River ID and pointer (iscd) = ", cdest,
                 iscd);
    logAndScreen(nlog, "  Oprdown; PROBLEM see the log file (*.log)");
    stopRun(1);
}
