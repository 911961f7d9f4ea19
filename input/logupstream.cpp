// logUpstreamHead, logUpstreamRow: the check-file list of the return entries that enter the river
// at or above their own structure (a warning of the return readers).
#include "control/control.h"
#include "input/input.h"

void logUpstreamHead(const int& nchk, LineHead head, std::string_view line1,
                     std::string_view line2) {
    logHead(nchk, head);
    io::writeLine(nchk, line1);
    io::writeLine(nchk, line2);
    io::writeLine(nchk, "");
    io::writeLine(nchk, "    # Well ID      Well Name                Type         River ID     "
                        "Return ID");
    io::writeLine(nchk, " ____ ____________ ________________________ ____________ ____________ "
                        "____________");
}

void logUpstreamRow(const int& nchk, const int& n, const FStr<12>& id, const FStr<24>& name,
                    const FStr<12>& kind, const FStr<12>& metId, const FStr<12>& nodeId) {
    io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a12,1x,a12)", n, id, name, kind, metId, nodeId);
}
