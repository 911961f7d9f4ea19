// virout: the text tables of the baseflow mode and its scratch file (unit 75, records of the 17
// terms, af). ityp 1, at the end of each month of a monthly run: one row per gauge of the
// "Naturalized Flow Information" table in *.xbi, the 17 terms in acre-feet for the month, and
// the same values as scratch record irec (raised by one before each record). ityp 2, at the
// end of each year: the yearly lines (12 months in acre-feet and the year's total) of every
// reported node in *.xbm, of the gauges in *.xbg with their negative parts in *.xgn, and of the
// estimated nodes in *.xbe. ityp 4, once after the last year: the period averages and the
// negative-flow summaries (virout_ave). ityp 5, each day of a daily run: one row per gauge of
// the daily table *.xbx (cfs; with ichk 25 only the traced gauge ccall), and the day's scratch
// records in acre-feet for the day, the month's day slots after its last day filled with
// records of zeros. ityp 3, at the end of each month of a daily run: each reported node's 31
// daily base flows and the month's volume in *.xby, of the gauges also in *.xgy and of the
// estimated nodes in *.xey. Other kinds write nothing. A gauge month whose gauged flow is the missing mark (-999 af)
// shows -999 as its base flows (columns 8 and 9).
#include "baseflow.h"

#include <algorithm>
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

void scratch(const int& irec, FVec<float, 17>& t) {
    if (io::writeRec(75, irec, t.seq(1, 17)) != IoStat::Ok)
        runtimeError("virout: the scratch file refused record " + std::to_string(irec) + ": " +
                     io::lastError());
}

void monthRows(int& irec) {
    const int mon = ind.mon;
    const float fx = ind.faf(mon);
    FVec<float, 17> t;
    for (int g = 1; g <= ind.numrun; ++g) {
        const int n = sy2.irusta(g);
        terms(n, t);
        if (missingStep(vir2.tempq(n), ind.faf(mon))) {
            t(8) = -999.0f / ind.faf(mon);
            t(9) = -999.0f / ind.faf(mon);
        }
        for (int i = 1; i <= 17; ++i) t(i) = t(i) * fx;
        io::writeFmt(70, "(i4, 1x,a4, i5, 1x, a12, 9f10.0, ' |',8f10.0,1x, a24)", sy1.iyrmo(mon),
                     charx.xmonam(mon), sy1.mthday(mon), cid.cstaid(n), t.seq(1, 17),
                     name1.stanam1(n));
        // A daily run keeps its days in the scratch file, not the month's rows.
        if (daycom.iday == 1) continue;
        ++irec;
        // The scratch records are numbered by year, month and gauge; the averages find them so.
        const int want = ind.numrun * ((ind.iyr - ind.iystr) * 12 + mon - 1) + g;
        if (irec != want)
            runtimeError("virout: scratch record " + std::to_string(irec) + " where " +
                         std::to_string(want) + " belongs");
        scratch(irec, t);
    }
}

void dayRows(int& irec) {
    const int mon = ind.mon;
    const int idy = daycom.idy;
    const float fx = ind.faf(mon);
    FVec<float, 17> t;
    for (int g = 1; g <= ind.numrun; ++g) {
        const int n = sy2.irusta(g);
        terms(n, t);
        t(8) = t(1) - t(2) + t(3) - t(4) + t(5) + t(6) + t(7);
        t(9) = std::max(t(8), 0.0f);
        if (missingStep(vir2.tempq(n), fx)) {
            t(8) = -999.0f / fx;
            t(9) = -999.0f / fx;
        }
        if (!(ind.ichk == 25 && !(cid.cstaid(n) == charx.ccall)))
            io::writeFmt(74, "(i4, 1x,a4, i5, 1x, a12, 9f10.2, ' |',8f10.2,1x, a24)",
                         sy1.iyrmo(mon), charx.xmonam(mon), idy, cid.cstaid(n), t.seq(1, 17),
                         name1.stanam1(n));
        ++irec;
        const int want =
            ind.numrun * ((ind.iyr - ind.iystr) * 372 + (mon - 1) * 31 + idy - 1) + g;
        if (irec != want)
            runtimeError("virout: scratch record " + std::to_string(irec) + " where " +
                         std::to_string(want) + " belongs");
        for (int i = 1; i <= 17; ++i) t(i) = t(i) * ind.factor;
        scratch(irec, t);
    }
    const int nd = sy1.mthday(mon);
    if (idy != nd || nd >= 31) return;
    FVec<float, 17> zero;
    for (int i = 1; i <= 17; ++i) zero(i) = 0.0f;
    for (int d = nd + 1; d <= 31; ++d) {
        for (int g = 1; g <= ind.numrun; ++g) {
            ++irec;
            io::writeFmt(ind.nlog, "(' Virout; Year  Mon  Day Irec',/,9x, 4i5)", sy1.iyrmo(mon),
                         sy1.imomo(mon), idy, irec);
            scratch(irec, zero);
        }
    }
}

void monthDays() {
    const int mon = ind.mon;
    const float fx = ind.faf(mon);
    const char* layout = "(2i4, 1x, a12, 31f8.2, f8.0)";
    for (int n = 1; n <= ind.numsta; ++n) {
        const int kind = vir1.ibout(n);
        if (kind <= 0) continue;
        const float vol = vir1.qhistod(32, n) * fx;
        for (const int u : {73, kind == 1 ? 79 : kind == 2 ? 80 : 0}) {
            if (u == 0) continue;
            io::writeFmt(u, layout, sy1.iyrmo(mon), sy1.imomo(mon), cid.cstaid(n),
                         vir1.qhistod.seq1(1, 31, n), vol);
        }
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
            io::writeFmt(kUnitXgn, layout, ind.iyr, cid.cstaid(n), sy4.dum3.seq1(1, 12, n), u);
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
    if (ityp == 3) monthDays();
    if (ityp == 5) dayRows(irec);
    if (ityp == 2) yearLines();
    if (ityp == 4) virout_ave(irec);
}
