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

void headings(const int& dtype, const FStr<12>& id, const FStr<24>& name, const FStr<24>& ptype,
              const int& ip1) {
    const FStr<20> par(ptype.sub(1, 20));
    const FStr<5>& cunitd = names.cunitd;
    io::writeLine(21, "");
    io::writeLine(21, "\f");
    io::writeLine(24, "");
    io::writeLine(24, "");
    for (int u : {21, 24}) {
        if (dtype == 2) {
            io::writeFmt(u, "('Reservoir ID  : ',a12)", id);
            io::writeFmt(u, "('Reservoir Name: ',a24)", name);
            io::writeFmt(u, "('Parameter     : ',a20)", par);
            io::writeFmt(u, "('Table         : ',1x,i4)", ip1);
            io::writeFmt(u, "('Units         : ',a5)", cunitd);
        } else {
            io::writeFmt(u, "('Station ID  : ',a12)", id);
            io::writeFmt(u, "('Station Name: ',a24)", name);
            io::writeFmt(u, "('Parameter   : ',a20)", par);
            io::writeFmt(u, "('Table       : ',1x,i4)", ip1);
            io::writeFmt(u, "('Units       : ',a5)", cunitd);
        }
        io::writeLine(u, "");
    }
    static const int days[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    io::writeFmt(21, "('ID          Year   Mon',31(4x,i4),'   TOTAL')", ioRun(&days[0], 31));
    io::writeFmt(21, "('____________ ____ ____',32(' _______'))");
    io::writeLine(24, "ID           Year  Mon  Day   Value");
    io::writeLine(24, "____________ ____ ____ ____ _______");
}

} // namespace

void outspd() {
    const int nlog = ind.nlog;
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
    if (dtype == 2 && (ind.numres == 0 || ind.nrsact == 0)) {
        io::writeList(nlog, " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        stop();
    }
    int it = 0;
    getpar(dtype == 3 ? 0 : dtype, it, ptype);
    const int maxit = dtype == 2 ? ind.nreso - 3 : dtype == 6 ? ind.nwelo : ind.ndivo - 1;
    if (it > maxit) outsp_parStop("Outspd", ptype, it, maxit, true);
    const bool listed = ind.idallx != 0;
    const int npos = listed ? iid : dtype == 2 ? ind.numres : dtype == 6 ? wel.numdivw : ind.numsta;
    if (npos <= 0) return;

    const int nf = dtype == 2 ? 50 : dtype == 6 ? 65 : 49;
    const int nval = dtype == 2 ? ind.nreso : dtype == 6 ? ind.nwelo : ind.ndivo;
    const int nper = dtype == 2 ? ind.nrsact + ind.numown : dtype == 6 ? wel.numdivw : ind.numsta;
    const float nmon = 12.0f * (float)(ind.iyend - ind.iystr + 1);
    FArray<float, 1>& dat = dtype == 2 ? datx.dat2 : datx.dat1;
    FVec<float, 32> line, ave;
    int ip1 = 0;
    for (int i = 1; i <= npos; ++i) {
        int ist = 0, idx = 0;
        FStr<24> name;
        if (!outsp_pick(dtype, i, ist, idx, name)) continue;
        const int k = dtype == 2 ? binResPosition(idx) : dtype == 6 ? idx : ist;
        const FStr<12> id = cid.idreq(i);
        ++ip1;
        headings(dtype, id, name, ptype, ip1);
        for (int d = 1; d <= 32; ++d) ave(d) = 0.0f;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int im = 1; im <= 12; ++im) {
                const int ndays = sy1.mthday(im);
                for (int d = 1; d <= 32; ++d) line(d) = 0.0f;
                for (int d = 1; d <= ndays; ++d) {
                    const int irec = binDayRecord(ind.numtop, ind.iystr0, iy, im, d, nper, k);
                    if (binRead(nf, irec, dat, nval) != IoStat::Ok) readStop(nf);
                    line(d) = dat(it) * ind.fdy(im);
                }
                for (int d = 1; d <= ndays; ++d) {
                    io::writeFmt(24, "(a12, i5, i5, i5, f8.0)", id, sy1.iyrmo(im), sy1.imomo(im), d,
                                 line(d));
                    ave(d) = ave(d) + line(d);
                    line(32) = line(32) + line(d);
                    ave(32) = ave(32) + line(d);
                }
                io::writeFmt(21, "(a12, i5, i5, 32f8.0)", id, sy1.iyrmo(im), sy1.imomo(im),
                             line.seq(1, 32));
            }
        }
        for (int d = 1; d <= 32; ++d) ave(d) = ave(d) / nmon;
        io::writeFmt(21, "(/,a12, '  AVE',5X, 32F8.0)", id, ave.seq(1, 32));
    }
}
