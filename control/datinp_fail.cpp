// The failure handling of the data-set input driver and its steps: a read error or an early end
// in the file on unit nf (named by charx.filena), and the common failure stop.
#include "control.h"

#include <string>

void datinp_stop() { stopIn("Datinp"); }

void datinp_eof(const int& nf) {
    int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeFmt(nlog, "(a,i4,a)", " Datinp; Problem. End of file # ", nf, " encountered");
    io::writeLine(nlog, std::string("   File name: ").append(charx.filena.trim()));
    datinp_stop();
}

void datinp_readerr(const int& nf) {
    int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    if (!logReadProblem(nlog, " Datinp;", nf, charx.filena)) datinp_eof(nf);
    datinp_stop();
}
