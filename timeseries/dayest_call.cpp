// dayest_call: the month's daily calls from the daily downstream call file (unit 90), one record
// a day (year, month, day, the call's administration number): day d's record goes to
// dcallc.dcalld(d) while the day fields run 1, 2, ...; the first record with another day number
// belongs to the next month and is left to be read again. Only the day number is compared. A
// record that cannot be read stops the run, and so does the end of the file before the month's
// last day; after it the file may end (a file that holds the study's days and no more).
#include "control/control.h"
#include "control/slots.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {
[[noreturn]] void problem() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i4)", "  DayEst; Problem reading file # ", unit::downstreamCall);
    io::writeLine(nlog, "          File name: *.cal");
    io::writeLine(nlog, "          Problem record (next line):");
    logProblemRecord(nlog, unit::downstreamCall, 256);
    stopIn("Dayest");
}
} // namespace

void dayest_call() {
    const int nlog = ind.nlog, nf = unit::downstreamCall;
    int iyr = 0, imo = 0, idy = 0;
    double call = 0.0;
    for (int d = 1; d <= 31; ++d) {
        IoStat st = io::readList(nf, iyr, imo, idy, call);
        if (st == IoStat::End && d > sy1.mthday(ind.mon)) return;
        if (st != IoStat::Ok) problem();
        if (idy != d) {
            io::backspace(nf);
            return;
        }
        dcallc.dcalld(d) = call;
    }
    if (logging.log_iout != 1 && ind.ichk != 6) return;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(60, '_'));
    io::writeLine(nlog, "  Dayest; for  Daily Call File (*.cal)             file 90");
    std::string h = "  Dayest;    ID Type   YR  MON";
    for (int k = 1; k <= 31; ++k) h += io::formatLine("(i10)", k);
    io::writeLine(nlog, h);
    io::writeFmt(nlog, "(10x,4i5,31f10.2)", 1, 3, iyr, imo, dcallc.dcalld.seq(1, 31));
}
