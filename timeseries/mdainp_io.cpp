// Shared services of the monthly time-series input: the heading before each file, the
// unit-factor warning, the call that opens a monthly file, and the record layouts.
//
// Standard monthly record: columns 1-4 year, 6-17 ID, 18-113 twelve values of 8 columns (a
// decimal point in a field overrides the implied one), in the year type's month order; the
// monthly instream demand record carries one more value in columns 124-131 (2 implied decimals).
// Average-year record: columns 6-17 ID, 18-113 twelve values.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <cmath>

void mdainp_heading(std::string_view title) {
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, kRule72);
    io::writeLine(ind.nlog, title);
}

void mdainp_factor(const int& idummy, const float& c, const float& c1, std::string_view suffix) {
    if (idummy != 0 || std::fabs(c - c1) <= 0.001f) return;
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(72, '-'));
    io::writeFmt(nlog, "(a,a5)", "  Mdainp; WARNING FILE ", suffix);
    io::writeFmt(nlog, "(a,f10.4)", "          HAS A UNIT CONVERSION FACTOR         = ", c);
    io::writeFmt(nlog, "(a,f10.4)", "          WHILE THE CONTROL FILE HAS A FACTOR  = ", c1);
    io::writeFmt(nlog, "(a,f10.4)", "          THE TIME SERIES DATA CONTROLS FACTOR = ", c);
    io::writeLine(nlog, "          Note the above override was fully implemented");
    io::writeLine(nlog, "          in Wadimora Versions 10.726 and 11.10");
}

bool mdainp_baseflow() { return ind.ioptio == 1 || ind.ioptio == 9; }

void mdainp_chekpor(const int& iin, const int& unit, const int& slot, const int& nann,
                    const int& ioptiox, const int& nx, const int& ityp, float& c, int& idummy,
                    int* nfmt) {
    if (ind.infile == 1) charx.rec256 = charx.filename(slot);
    int nfmtx = 0;
    chekpor(iin, unit, ind.nlog, nann, ioptiox, nx, ind.iystr, daycom.imstr, 0, ityp, c, names.cyr1,
            ind.maxfn, ind.infile, idummy, nfmtx, charx.fpath1, charx.rec256);
    charx.filena = charx.rec256;
    if (nfmt) *nfmt = nfmtx;
}

namespace {
// A read refused because the file already met its end (the header check or the station count
// may leave a file there) is the end of the data, not a record that cannot be read. After a
// record that cannot be read the file stands after that record, as before.
IoStat endOrError(const int& unit, IoStat st) {
    if (st != IoStat::Error) return st;
    io::backspace(unit);
    FStr<1> c;
    if (io::readFmt(unit, "(a1)", c) == IoStat::End) return IoStat::End;
    return IoStat::Error;
}
} // namespace

IoStat mdainp_record(const int& unit, int& year, FStr<12>& id, IoRun<float> values, float* extra) {
    // A file that is not provided is not open: its series has no records.
    if (!io::isOpen(unit)) return IoStat::End;
    IoStat st = extra ? io::readFmt(unit, "(i4,1x,a12,12f8.0,10x,f8.2)", year, id, values, *extra)
                      : io::readFmt(unit, "(i4,1x,a12,12f8.0)", year, id, values);
    return endOrError(unit, st);
}

IoStat mdainp_average(const int& unit, FStr<12>& id, IoRun<float> values) {
    if (!io::isOpen(unit)) return IoStat::End;
    return endOrError(unit, io::readFmt(unit, "(5x,a12,12f8.0)", id, values));
}
