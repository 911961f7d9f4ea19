// daydata: reads the month iy1/im1 of the daily file on unit nf into q (32, nmax) and cid
// (nmax): at most nin records of the daily record "(i4,i4,1x,a12,31f8.2)", days 1..31 as read
// (cfs or af), slot 32 the average over the month's imd days. The records of a month follow one
// another; the first record of another month (or a year of 0 after the first record) ends the
// reading and is left to be read again. A read error or the end of the file also ends it,
// without a message: a structure that needs a missing record is stopped by the distribution.
// Every position up to nin that holds no record of this month gets a blank ID, so that no record
// of an earlier month is taken for this month's. ichk1 1 writes the records to the log under the
// label nfx (1..12).
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <algorithm>
#include <string>

namespace {

const char* const kLabel[12] = {"Daily stream file (*.rid)             file 81",
                                "Daily demand file (*.ddd)             file 82",
                                "Daily instream flow file (*.ifd)      file 83",
                                "Daily well demand data (*.wed)        file 84",
                                "Daily reservoir target file (*.tad)   file 85",
                                "Daily reservoir evaporation (*.evd)   file 86",
                                "Daily delay table data (*.dld)        file 87",
                                "Daily historic stream file (*.riy)    file 81",
                                "Daily historic diversion file (*.ddy) file 82",
                                "Daily well pumping file (*.wey)       file 84",
                                "Daily consumptive IWR (*.iwd)         file 86",
                                "Daily historic reservoir EOD (*.eoy)  file 85"};

void heading(int nlog, int nfx) {
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(60, '_'));
    io::writeLine(nlog,
                  std::string("  Daydata; for ") + (nfx >= 1 && nfx <= 12 ? kLabel[nfx - 1] : ""));
    io::writeLine(nlog, "");
    std::string h = "ID                 #   YR  MON";
    for (int k = 1; k <= 31; ++k) h += io::formatLine("(i10)", k);
    io::writeLine(nlog, h + "   Ave-cfs  Total-af");
    std::string u = "____________   _____ ____ ____";
    for (int k = 1; k <= 33; ++k) u += " _________";
    io::writeLine(nlog, u);
}

} // namespace

void daydata(const int& ichk1, const int& nf, const int& nfx, const int& nmax, const int& nin,
             const int& nlog, const int& iy1, const int& im1, const int& imd, FArray<float, 2>& q,
             FArray<FStr<12>, 1>& cid) {
    if (ichk1 == 1) heading(nlog, nfx);
    // Never past the arrays, whatever count the caller asks for.
    const int nread = std::min(nin, nmax);
    int i = 1;
    // A file that is not provided is not open: it has no records.
    for (; i <= nread && io::isOpen(nf); ++i) {
        int iyr = 0, imo = 0;
        FStr<12> id;
        if (io::readFmt(nf, "(i4,i4,1x,a12,31f8.2)", iyr, imo, id, q.seq1(1, 31, i)) != IoStat::Ok)
            break;
        if (ichk1 == 1) io::writeFmt(nlog, "(i4,i4,1x,a12,31f8.2)", iyr, imo, id, q.seq1(1, 31, i));
        if (iyr == 0 && i > 1) break;
        if (iyr != iy1 || imo != im1) {
            // The next month's first record: read again next month.
            io::backspace(nf);
            for (int k = 1; k <= 31; ++k) q(k, i) = 0.0f;
            break;
        }
        cid(i) = id.adjustl();
        float sum = 0.0f;
        for (int k = 1; k <= imd; ++k) sum += q(k, i);
        q(32, i) = sum / (float)imd;
        if (ichk1 == 1)
            io::writeFmt(nlog, "(a12,3x,3i5,32f10.2,f10.0)", cid(i), i, iyr, imo, q.seq1(1, 32, i),
                         q(32, i) * 1.9835f * (float)imd);
    }
    // Positions without a record of this month.
    for (; i <= nread; ++i) cid(i) = FStr<12>();
}
