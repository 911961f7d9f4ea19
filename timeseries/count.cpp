// count: the number of identifiers in the first year of a monthly time-series file, and the
// file positioned again at the first record of the study's start year.
// The file on unit nf stands at the first record of the start year. inx counts that record and
// every following one whose identifier (columns 6-17) differs from the first, up to the record
// that repeats the first identifier (the next year), at most 1001. The file is then rewound
// and searched again: its leading comments, the header and any comment lines after the header
// are passed over, and the file is left at the first record of year iystr (or of year 0). A
// first year after iystr stops the run; a record that cannot be read, or the end of the file,
// ends the search where the file stands. ctype is not used; rec256 names the file in the
// message.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

void count(const int& nlog, const int& nf, int& inx, const int& iystr, const FStr<16>& ctype,
           const FStr<256>& rec256) {
    (void)ctype;
    constexpr int maxMore = 1000;

    inx = 0;
    FStr<12> id1;
    if (io::readFmt(nf, "(5x,a12)", id1) == IoStat::Ok) {
        inx = 1;
        FStr<12> id;
        for (int k = 1; k <= maxMore; ++k) {
            if (io::readFmt(nf, "(5x,a12)", id) != IoStat::Ok) break;
            if (id == id1) break;
            ++inx;
        }
    }

    io::rewind(nf);
    skipn(nf);
    FStr<1> header;
    if (io::readFmt(nf, "(a1)", header) != IoStat::Ok) return;
    // Comment lines may also stand between the header and the first data record (the header
    // check accepts them there); without this the search would end on such a line.
    skipn(nf);

    int iyr = 0;
    for (;;) {
        if (io::readFmt(nf, "(i5)", iyr) != IoStat::Ok) return;
        if (iyr == 0 || iyr == iystr) {
            io::backspace(nf);
            return;
        }
        if (iyr > iystr) break;
    }

    io::writeLine(nlog, "  Count; Problem with standard monthly file:");
    io::writeLine(nlog, std::string("         ").append(rec256.view()));
    io::writeFmt(nlog, "(a,i5)", "           The simulation start year ", iystr);
    io::writeFmt(nlog, "(a,i5)", "           is outside the period of record provided  ", iyr);
    stopIn("Count", kSeeLogFile, nlog);
}
