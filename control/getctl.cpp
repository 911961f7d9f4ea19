// getctl: reads one value of the positional control file from unit nf. ityp 0: an integer into
// i (read as a real and truncated toward zero, so "1950.7" gives 1950); 1: a real into r; 2: the
// text of columns 1 to 12 into c. '#' lines and blank lines before the value are passed over;
// anything after the value on its line is a description and is ignored. iok 0: the value is
// required and a missing one (end of file, read error) stops the run; otherwise the requested
// argument comes back as 0, 0.0 or blank.
#include "control.h"


namespace {
[[noreturn]] void getctlStop() {
    stopWith("  Stopped in Getctl", "  Getcl; Stopped in Getctl, see the log file (*.log)",
             LineHead::none, LineHead::rule);
}
} // namespace

void getctl(const int& nf, const int& iok, const int& ityp, int& i, float& r, FStr<12>& c) {
    switch (ityp) {
    case 0: i = 0; break;
    case 1: r = 0.0f; break;
    case 2: c.clear(); break;
    default:
        if (iok == 0) getctlStop();
        return;
    }

    // Pass over comment lines; the free-format read also passes over blank lines.
    FStr<12> first;
    IoStat st;
    for (;;) {
        first.clear();
        st = io::readList(nf, first);
        if (st != IoStat::Ok) break;
        if (first(1) != '#') {
            io::backspace(nf);
            break;
        }
    }

    if (st == IoStat::Ok) {
        if (ityp == 2) {
            st = io::readFmt(nf, "(a12)", c);
        } else {
            float x = 0.0f;
            st = io::readList(nf, x);
            if (st == IoStat::Ok) {
                if (ityp == 1) {
                    r = x;
                } else if (!intFromFile(x, i)) {
                    st = IoStat::Error; // no 4-byte integer holds it
                }
            }
        }
    }
    if (st == IoStat::Ok) return;

    if (iok == 0) getctlStop();
    switch (ityp) {
    case 0: i = 0; break;
    case 1: r = 0.0f; break;
    default: c.clear(); break;
    }
}
