// virout: the text tables of the baseflow mode and its scratch file (unit 75, records of the 17
// terms, af). ityp 1, at the end of each month of a monthly run: one row per gauge of the
// "Naturalized Flow Information" table in *.xbi, the 17 terms in acre-feet for the month, and
// the same values as scratch record irec (raised by one before each record). ityp 2, at the
// end of each year: the yearly lines (12 months in acre-feet and the year's total) of every
// reported node in *.xbm, of the gauges in *.xbg with their negative parts in *.xgn, and of the
// estimated nodes in *.xbe. ityp 4, once after the last year: the period averages and the
// negative-flow summaries (virout_ave). The daily kinds (3, 5) belong to the daily baseflow run;
// other kinds write nothing. A gauge month whose gauged flow is the missing mark (-999 af)
// shows -999 as its base flows (columns 8 and 9).
#include "baseflow.h"

#include <cmath>
#include <string>

#include "control/control.h"

namespace {

// The 17 terms of node n, in the order of the table's columns.
void terms(const int& n, FVec<float, 17>& t) {
    t(1) = vir2.tempq(n);
    t(2) = vir2.tempi(n);
    t(3) = vir2.tempd(n);
    t(4) = vir2.tempr(n);
    t(5) = vir2.tempw(n);
    t(6) = vir2.temps(n);
    t(7) = vir2.tempe(n);
    t(8) = vir2.temph(n);
    t(9) = vir2.tempno(n);
    t(10) = vir2.tempts(n);
    t(11) = vir2.tempfs(n);
    t(12) = vir2.tempcu(n);
    t(13) = vir2.templ(n);
    t(14) = vir2.tempp(n);
    t(15) = vir2.tempdre(n);
    t(16) = vir2.tempuse(n);
    t(17) = vir2.temprre(n);
}

void monthRows(int& irec) {
    const int mon = ind.mon;
    const float fx = ind.faf(mon);
    FVec<float, 17> t;
    for (int g = 1; g <= ind.numrun; ++g) {
        const int n = sy2.irusta(g);
        terms(n, t);
        if ((int)(vir2.tempq(n) * ind.faf(mon) - 0.5f) == -999) {
            t(8) = -999.0f / ind.faf(mon);
            t(9) = -999.0f / ind.faf(mon);
        }
        for (int i = 1; i <= 17; ++i) t(i) = t(i) * fx;
        io::writeFmt(70, "(i4, 1x,a4, i5, 1x, a12, 9f10.0, ' |',8f10.0,1x, a24)", sy1.iyrmo(mon),
                     charx.xmonam(mon), sy1.mthday(mon), cid.cstaid(n), t.seq(1, 17),
                     name1.stanam1(n));
        ++irec;
        // The scratch records are numbered by year, month and gauge; the averages find them so.
        const int want = ind.numrun * ((ind.iyr - ind.iystr) * 12 + mon - 1) + g;
        if (irec != want)
            runtimeError("virout: scratch record " + std::to_string(irec) + " where " +
                         std::to_string(want) + " belongs");
        if (io::writeRec(75, irec, t.seq(1, 17)) != IoStat::Ok)
            runtimeError("virout: the scratch file refused record " + std::to_string(irec) + ": " +
                         io::lastError());
    }
}

void yearLines() {
    const char* layout = "(i4,1x, a12,14F8.0, '  Base Flow')";
    for (int n = 1; n <= ind.numsta; ++n) {
        const int kind = vir1.ibout(n);
        if (kind <= 0) continue;
        float t = 0.0f, u = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            bases.qhisto(m, n) = bases.qhisto(m, n) * ind.faf(m);
            if (std::fabs(bases.qhisto(m, n) + 999.0f) < 0.1f || t < -0.01f)
                t = -999.0f;
            else
                t = t + bases.qhisto(m, n);
            sy4.dum3(m, n) = sy4.dum3(m, n) * ind.faf(m);
            u = u + sy4.dum3(m, n);
        }
        io::writeFmt(72, layout, ind.iyr, cid.cstaid(n), bases.qhisto.seq1(1, 12, n), t);
        if (kind == 1) {
            io::writeFmt(71, layout, ind.iyr, cid.cstaid(n), bases.qhisto.seq1(1, 12, n), t);
            io::writeFmt(81, layout, ind.iyr, cid.cstaid(n), sy4.dum3.seq1(1, 12, n), u);
        } else if (kind == 2) {
            io::writeFmt(76, layout, ind.iyr, cid.cstaid(n), bases.qhisto.seq1(1, 12, n), t);
        }
    }
}

} // namespace

void virout(const int& ityp, int& irec) {
    if (ind.ichk == 4)
        for (const int u : {io::kScreen, ind.nlog}) io::writeList(u, " Virout; iyr, ityp ", ind.iyr, ityp);
    if (ityp == 1) monthRows(irec);
    if (ityp == 2) yearLines();
    if (ityp == 4) virout_ave(irec);
}
