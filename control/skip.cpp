// skip: passes over n lines of a file (the sequential response file). The end of the file is
// logged and the run goes on; a read error stops it.
#include "control.h"

namespace {
// The file is not named: skip only knows its unit.
constexpr std::string_view kName = "N/A, inside skip";

void endOfFile(int nlog, int nf) { logEndOfFile(nlog, " Skip; End of file # ", nf, kName); }
} // namespace

void skip(const int& nf, const int& n) {
    int nlog = ind.nlog;
    FStr<1> rec;
    for (int i = 1; i <= n; ++i) {
        IoStat st = io::readFmt(nf, "(a1)", rec);
        if (st == IoStat::End) {
            endOfFile(nlog, nf);
            return;
        }
        if (st == IoStat::Error) {
            if (!logReadProblem(nlog, " Skip;", nf, kName, ProblemText{})) {
                endOfFile(nlog, nf);
                return;
            }
            stopIn("Skip");
        }
    }
}
