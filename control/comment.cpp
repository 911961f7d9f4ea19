// comment: passes over '#' lines before a data record. iocode 1: a data record follows (the file
// stands at it); 2: end of file or a blank line (consumed); 3: read error. With nchkout > 0 the
// comments are copied to the check file, with nchkout 1 under a heading.
#include "control.h"

#include <string>

void comment(const int& nf, const int& nlog, int& iocode, const int& nchk, const int& nchkout) {
    (void)nlog;
    iocode = 0;
    bool first = true;
    FStr<80> rec;
    for (;;) {
        IoStat st = io::readFmt(nf, "(a80)", rec);
        if (st == IoStat::Error) {
            iocode = 3;
            return;
        }
        if (st == IoStat::End) {
            iocode = 2;
            return;
        }
        rec = rec.adjustl();
        if (rec.blank()) {
            iocode = 2;
            return;
        }
        if (rec(1) == '#') {
            if (nchkout > 0) {
                if (nchkout == 1 && first) {
                    io::writeLine(nchk, "#");
                    io::writeLine(nchk, "# ____________________________________________________________");
                }
                io::writeLine(nchk, rec.trim());
            }
            first = false;
            continue;
        }
        io::backspace(nf);
        iocode = 1;
        return;
    }
}
