// skipn: passes over a file's leading '#' lines; the file stands at its first other line.
#include "control.h"

void skipn(const int& nf) {
    FStr<132> rec;
    for (;;) {
        IoStat st = io::readFmt(nf, "(a132)", rec);
        if (st == IoStat::End) return;
        if (st == IoStat::Error) break;
        if (rec(1) != '#') {
            io::backspace(nf);
            return;
        }
    }
    // A record that cannot be read again returns: the caller meets the problem at its next read.
    if (!logReadProblem(ind.nlog, " Skipn;", nf, "N/A, in skipn", ProblemText{})) return;
    stopIn("Skipn");
}
