// The failure handling of the data-set input driver and its steps: a read error or an early end
// in the file on unit nf (named by charx.filena), and the common failure stop.
#include "control.h"

void datinp_stop() { stopIn("Datinp"); }

void datinp_eof(const int& nf) {
    const int nlog = ind.nlog;
    logRule(nlog);
    logEndOfFile(nlog, " Datinp; Problem. End of file # ", nf, charx.filena.view());
    datinp_stop();
}

void datinp_readerr(const int& nf) {
    const int nlog = ind.nlog;
    logRule(nlog);
    if (!logReadProblem(nlog, " Datinp;", nf, charx.filena)) datinp_eof(nf);
    datinp_stop();
}
