// skipn: passes over a file's leading '#' lines; the file stands at its first other line.
#include "control.h"

#include <string>

void skipn(const int& nf) {
    int nlog = ind.nlog;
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
    io::writeFmt(nlog, "(a,i4)", " Skipn; Problem reading file # ", nf);
    io::writeLine(nlog, "   File name: N/A, in skipn");
    io::writeLine(nlog, "   Problem record (next line):");
    io::backspace(nf);
    FStr<256> rec256;
    if (io::readFmt(nf, "(a256)", rec256) != IoStat::Ok) return;
    io::writeLine(nlog, rec256.trim());
    stopWith("  Stopped in Skipn, see the log file (*.log)", "  Stopped in Skipn");
}
