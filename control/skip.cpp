// skip: passes over n lines of a file (the sequential response file). The end of the file is
// logged and the run goes on; a read error stops it.
#include "control.h"

namespace {
void endOfFile(int nlog, int nf) {
    io::writeFmt(nlog, "(a,i4,a)", " Skip; End of file # ", nf, " encountered");
    io::writeLine(nlog, "   File name: N/A, inside skip");
}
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
            io::writeFmt(nlog, "(a,i4)", " Skip; Problem reading file # ", nf);
            io::writeLine(nlog, "   File name: N/A, inside skip");
            io::writeLine(nlog, "   Problem record (next line):");
            io::backspace(nf);
            FStr<256> rec256;
            if (io::readFmt(nf, "(a256)", rec256) != IoStat::Ok) {
                endOfFile(nlog, nf);
                return;
            }
            io::writeLine(nlog, rec256.trim());
            stopWith("  Stopped in Skip, see the log file (*.log)", "  Stopped in Skip");
        }
    }
}
