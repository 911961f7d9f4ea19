// oprexp: the exchange point of an exchange rule: the first node of the walk from the source
// node idcds (the source included, the outlet not) that also lies on the walk from the
// destination node idcdd below the destination (the outlet not taken). The node found goes to
// iopsoux (the callers pass iexpoint(k)). A destination on the source's own walk (served
// directly, no exchange) stops the run with the message block; walks that never meet, or a
// node of 0 (a destination or source not found), stop it with the closing line only.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

void oprexp(const int& nlog, const int& maxsta, const int& idcdd, const int& idcds,
            const FArray<int, 1>& idncod, const FArray<int, 1>& ndnnod, int& iopsoux,
            const FStr<12>& cidvri) {
    (void)maxsta;
    if (idcdd > 0 && idcds > 0) {
        const int ndndd = ndnnod(idcdd);
        const int ndndr = ndnnod(idcds);
        int s = idcds;
        for (int n = 1; n <= ndndr - 1 && s > 0; ++n) {
            int d = idcdd;
            for (int m = 1; m <= ndndd - 1 && d > 0; ++m) {
                if (s == d) {
                    if (d != idcdd) {
                        iopsoux = s;
                        return;
                    }
                    logRule(nlog);
                    io::writeLine(nlog, "  OprExp; Problem with Operating Rule " +
                                            std::string(cidvri.str()));
                    io::writeLine(nlog, "          The exchange point cannot be found");
                    io::writeFmt(nlog, "(10x,a,i5,a,i5)", "Source = ", idcds,
                                 " Destination = ", idcdd);
                    logLines(nlog, {"          Recommend you check:",
                                    "            1. Can the destination can be served directly",
                                    "            2. Is your network connected properly"});
                    goto stop;
                }
                d = idncod(d);
            }
            s = idncod(s);
        }
    }
stop:
    logFreeLines(nlog, {" OprExp (Oprinp); Problem see log file (*.log)"});
    stopRun(1);
}
