// outspd: the daily selected parameter report, one value of the daily binary records for the
// structures of one data type that the output control file (unit 22) names: the daily matrix
// file *.xds (unit 21), per structure a line per month of its 31 day slots and the month's sum
// and an average line, and the daily column file *.xd2 (unit 24), a line per day. Values are
// those of *.b49 (station types), *.b50 (a reservoir's total record) or *.b65 (wells), times
// fdy(m), whole numbers. The day slots after a month's last day show 0. A data type this report
// does not know, or a list that finds nothing, leaves the two files with their headers.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

namespace {

[[noreturn]] void stop() {
    reportReadStop({"  Stopped in Outspd"}, {"  Stopped in Outspd; see the log file (*.log)"});
}

[[noreturn]] void readStop(const int& nf) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,i5)", "  Outspd; Problem with binary data file = ", nf);
    io::writeLine(nlog, "          where 49 = Daily Direct diversion");
    io::writeLine(nlog, "                50 = Daily Reservoir");
    io::writeLine(nlog, "                65 = Daily Wells");
    stop();
}

// The headings of table ip1 of structure id (name) in both files.
void headings(const int& dtype, const FStr<12>& id, const FStr<24>& name, const FStr<24>& ptype,
              const int& ip1) {
    const FStr<20> par(ptype.sub(1, 20));
    const FStr<5>& cunitd = names.cunitd;
    io::writeLine(21, "");
    io::writeLine(21, "\f");
    io::writeLine(24, "");
    io::writeLine(24, "");
    for (int u : {21, 24}) outsp_label(u, dtype == 2, id, name, par, ip1, cunitd);
    static const int days[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    io::writeFmt(21, "('ID          Year   Mon',31(4x,i4),'   TOTAL')", ioRun(&days[0], 31));
    io::writeFmt(21, "('____________ ____ ____',32(' _______'))");
    io::writeLine(24, "ID           Year  Mon  Day   Value");
    io::writeLine(24, "____________ ____ ____ ____ _______");
}

// What the tables share: the value it of the records, the records, the number of months and the
// work lines.
struct Tables {
    int it = 0;
    OutspRecords rec;
    float nmon = 0.0f;
    FVec<float, 32> line, ave;
};

// The days of month im of year iy of the structure whose records are at k: a column line per
// day, the day slots and the month's sum in the work line, the averages' sums.
void monthValues(Tables& t, const int& iy, const int& im, const FStr<12>& id, const int& k) {
    const int nf = t.rec.nf, nval = t.rec.nval;
    FArray<float, 1>& dat = *t.rec.dat;
    FVec<float, 32>& line = t.line;
    FVec<float, 32>& ave = t.ave;
    const int ndays = sy1.mthday(im);
    for (int d = 1; d <= 32; ++d) line(d) = 0.0f;
    for (int d = 1; d <= ndays; ++d) {
        const int irec = binDayRecord(ind.numtop, ind.iystr0, iy, im, d, t.rec.nper, k);
        if (binRead(nf, irec, dat, nval) != IoStat::Ok) readStop(nf);
        line(d) = dat(t.it) * ind.fdy(im);
    }
    for (int d = 1; d <= ndays; ++d) {
        io::writeFmt(24, "(a12, i5, i5, i5, f8.0)", id, sy1.iyrmo(im), sy1.imomo(im), d, line(d));
        ave(d) = ave(d) + line(d);
        line(32) = line(32) + line(d);
        ave(32) = ave(32) + line(d);
    }
}

// The table of structure id, its records at k: a matrix line per month and the average line.
void table(Tables& t, const FStr<12>& id, const int& k) {
    FVec<float, 32>& ave = t.ave;
    for (int d = 1; d <= 32; ++d) ave(d) = 0.0f;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int im = 1; im <= 12; ++im) {
            monthValues(t, iy, im, id, k);
            io::writeFmt(21, "(a12, i5, i5, 32f8.0)", id, sy1.iyrmo(im), sy1.imomo(im),
                         t.line.seq(1, 32));
        }
    }
    for (int d = 1; d <= 32; ++d) ave(d) = ave(d) / t.nmon;
    io::writeFmt(21, "(/,a12, '  AVE',5X, 32F8.0)", id, ave.seq(1, 32));
}

} // namespace

void outspd() {
    // The report's values are converted by fdy alone: the run's factor stays as the control file
    // gave it.
    reportPeriodCheck("Outspd");
    outtop(21, 2, 46);
    outtop(24, 2, 47);
    int iid = 0;
    FStr<24> ftype, ptype;
    getin(9, iid, ind.maxsta, ind.idallx, bases.idtype, ftype, ptype, cid.idreq);

    const int dtype = outsp_type(ftype, true);
    if (dtype < 0) return;
    if (outsp_noReservoirs(dtype)) stop();
    int it = 0;
    getpar(dtype == 3 ? 0 : dtype, it, ptype);
    // The daily station record has no value for the water from plans: its values are those the
    // name list names.
    const int maxit = dtype == 2 ? ind.nreso - 3 : dtype == 6 ? ind.nwelo : ind.ndivo - 1;
    if (it > maxit) outsp_parStop("Outspd", ptype, it, maxit, true);
    const int npos = outsp_positions(dtype, iid);
    if (npos <= 0) return;

    Tables t;
    t.it = it;
    t.rec = outsp_records(dtype, true);
    t.nmon = 12.0f * (float)(ind.iyend - ind.iystr + 1);
    outsp_tables(dtype, npos,
                 [&](const FStr<12>& id, const FStr<24>& name, const int& k, const int& ip1) {
                     headings(dtype, id, name, ptype, ip1);
                     table(t, id, k);
                 });
}
