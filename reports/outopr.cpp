// outopr: the operating rule summary *.xop (unit 46) from the operating rule binary file *.b45
// (unit 45, no header, one value a rule and month: the amount moved, cfs).
//
// Per rule, in rule order (switched-off rules included) or in the order of the output request
// list (bases.ioutx 1), a page with the rule's IDs, type,
// administration number and years, then one line per year of the study period: the twelve
// monthly amounts times fmo(m) and the year's total (the sum of the months times ftot: the
// twelve-month average for cfs, the sum otherwise), and an average line, each month value divided
// by the number of years as it is added. isigfig 0 writes no decimals, any other value one.
// A record that cannot be read stops the run as the diversion summary does.
#include "reports/reports.h"

#include "results/results.h"

namespace {

void pageHead(const int& k) {
    io::writeFmt(46,
                 "(/,' Operational Right Summary ',a5,/,/,"
                 "' ID = ',a12,'       Name = ',a24,' Opr Type = ',i4,'   Admin # = ',f16.5,/,"
                 "' Source 1 = ',a12,' Destination = ',a12,'      Year On = ',i5,"
                 "'   Year Off = ',i5)",
                 names.cunitm, cid.corid(k), names.nameo(k), opr2.ityopr(k), right.ropnk(k),
                 oprc.ciopsox(1, k), oprc.ciopdex(1, k), opr2.iobeg(k), opr2.ioend(k));
    io::writeFmt(46, "('YEAR',13(4x,a4))", ioRun(&charx.xmonam(1), 13));
    io::writeFmt(46, "('____',13(' _______'))");
}

} // namespace

void outopr() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,'  Subroutine ',a8)", "OutOpr  ");
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Subroutine ',a8)", "OutOpr  ");
    outtop(46, 1, 20);
    reportPeriodCheck("Outopr");

    const char* fmtYear = ind.isigfig == 0 ? "(i4,13f8.0)" : "(i4,13f8.1)";
    const char* fmtAvg = ind.isigfig == 0 ? "('AVG ',13f8.0)" : "('AVG ',13f8.1)";
    const float ry = (float)(ind.iyend - ind.iystr + 1);
    FArray<float, 1> dat;
    dat.dimension("dat", 1);
    float v[14], ave[14];

    // The requested rules in list order, else every rule in rule order.
    int iid = 0;
    const bool listed = reportRequest(3, iid);
    const int nentry = listed ? iid : ind.numopr;
    for (int i = 1; i <= nentry; ++i) {
        int k = i;
        if (listed) {
            int is = 0, ir2 = 0;
            getid(3, is, k, ir2, cid.idreq(i));
            if (k < 1) continue; // names no operating rule
        }
        pageHead(k);
        for (int m = 1; m <= 13; ++m) ave[m] = 0.0f;
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            v[13] = 0.0f;
            for (int m = 1; m <= 12; ++m) {
                const int irec = binRecord(0, ind.iystr0, iy, m, ind.numopr, k);
                if (binRead(45, irec, dat, 1) != IoStat::Ok)
                    reportReadStop({"   Outopr; Requested data exceeds binary file size",
                                    "    Stopped in Outopr"},
                                   {"    Stopped in Outopr", "    See the *.log file"});
                v[m] = dat(1) * ind.fmo(m);
                v[13] += v[m] * ind.ftot;
                const float q = v[m] / ry;
                ave[m] += q;
                ave[13] += q * ind.ftot;
            }
            io::writeFmt(46, fmtYear, iy, ioRun(&v[1], 13));
        }
        io::writeFmt(46, fmtAvg, ioRun(&ave[1], 13));
    }
}
