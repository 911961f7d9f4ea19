// stafind: the position nx of the 12-character ID cx in the list cstaidx(1..nsta), compared in
// all 12 characters (callers left-adjust the ID); the first match wins, 0 when it is absent.
// istop 0: a missing ID is reported in the log and stops the run; any other value: the caller
// deals with nx = 0. itype (1 instream, 2 reservoir, 3 diversion, 6 well, 7 plan, others "NA")
// only names the kind in the message; ccallby names the caller.
#include "control.h"

#include <string>

namespace {
const char* const kKindWord[10] = {"InStream", "Reservoir", "Diversion", "NA", "NA",
                                   "Well",     "Plan",      "NA",        "NA", "NA"};
} // namespace

void stafind(const int& nlog, const int& istop, const int& itype, const int& nsta, int& nx,
             const FStr<12>& cx, const FArray<FStr<12>, 1>& cstaidx, const FStr<12>& ccallby) {
    for (int i = 1; i <= nsta; ++i) {
        if (cstaidx(i) == cx) {
            nx = i;
            return;
        }
    }
    nx = 0;
    if (istop != 0) return;

    const FStr<12> word = (itype >= 1 && itype <= 10) ? kKindWord[itype - 1] : "NA";
    std::string line = "  Stafind; Warning A ";
    line.append(word.view()).append(" structure with ID = ").append(cx.view());
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, line);
    io::writeLine(nlog, std::string(11, ' ').append("Called by: ").append(ccallby.view()));
    io::writeLine(nlog, std::string(11, ' ').append("Could not be found in its station file"));
    const char* stopped = "  Stopped in Stafind, see the log file (*.log)";
    io::writeLine(io::kScreen, stopped);
    io::writeLine(nlog, stopped);
    stopRun(1);
}
