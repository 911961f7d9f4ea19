// getver: the format version of an open input file from its leading comments: a line
// "#FileFormatVersion n" or "# FileFormatVersion n" (0 when there is none). Leaves the file at
// its first data line; the last version line read counts.
#include "control.h"

void getver(const int& nlog, const int& iin2, int& nfmt, const FStr<256>& filena) {
    (void)filena;
    nfmt = 0;
    FStr<132> rec;
    for (;;) {
        if (io::readFmt(iin2, "(a132)", rec) != IoStat::Ok) return;
        if (rec(1) != '#') {
            io::backspace(iin2);
            return;
        }
        IoStat st = IoStat::Ok;
        if (rec.sub(1, 18) == "#FileFormatVersion") {
            io::backspace(iin2);
            FStr<20> word;
            st = io::readList(iin2, word, nfmt);
        } else if (rec.sub(1, 19) == "# FileFormatVersion") {
            io::backspace(iin2);
            FStr<1> hash;
            FStr<20> word;
            st = io::readList(iin2, hash, word, nfmt);
        }
        if (st != IoStat::Ok) {
            logRule(nlog, {"  GetVer; Problem reading version number",
                           "    Recommend you check the format looks like the following"
                           " (note no =)",
                           "    #FileFormatVersion 2 or # FileFormatVersion"});
            const char* stopped = "  GetVer;  Stopped in GetVer, see the log file (*.log)";
            stopWith(stopped, stopped, LineHead::blankAndRule, LineHead::blankAndRule, nlog);
        }
    }
}
