// reservoirRecords: first column 5 of the bookings qres of every reservoir that is on (any non-zero
// switch), the releases to the river in cfs; then for each of them, in index order, its total
// record and then one record per account, 29 values each (cfs; the last three are the account's
// position in its reservoir, 0 for the total, the number of accounts + 1 and the reservoir index),
// written from record irec + 1 on to channel nf. The reservoir's bookings qres (acre-feet but for
// column 5, the releases to the river in cfs) and its accounts' accr are converted to cfs in
// place as the records are built.
//
// Monthly (fz = faf(mon)): the reservoir's volumes are divided by factor and by the month's days,
// its contents and limits by faf, its accounts' columns by faf. Daily: every volume by fz (the
// daily unit factor with acre-feet output, the factor otherwise: the day's af per cfs); the
// releases to the river are the day's (the daily set-up clears them every day); River_Loss is 0,
// the total release has no column 38, the river release takes Seep_Spill in place of the target
// release, and the carried water (column 20 in place of 29) and the spill (the free flow below
// the reservoir) are kept in carry and spill. With the report option (iopout above 0) the log gets
// the accounts' contents of every reservoir that is on (the month's as they are, the day's in the
// daily unit) and a heading, then a trace line after each reservoir's records: the index, its node
// ID (the daily: its own ID) and its bookings 1 to 18.
#include "results.h"

#include <algorithm>
#include <utility>

#include "accounting/accounting.h"
#include "platform/wide.h"

namespace {
// Column c of a, rows lo..hi, divided by d1 and then, when d2 is given, by d2: each value on its
// own, as a run where the rows lie in the array (else element by element, each index checked).
void divideColumn(FArray<float, 2>& a, const int& c, const int& lo, const int& hi, const float& d1,
                  const float* d2) {
    if (hi < lo) return;
    if (!(a.within(lo, 1) && a.within(hi, 1) && a.within(c, 2))) {
        for (int r = lo; r <= hi; ++r) a(r, c) = d2 ? a(r, c) / d1 / *d2 : a(r, c) / d1;
        return;
    }
    if (d2)
        wide::divideEach(&a(lo, c), hi - lo + 1, d1, *d2);
    else
        wide::divideEach(&a(lo, c), hi - lo + 1, d1);
}

// The report option's trace of the accounts of reservoir nr: their contents, the day's in the
// daily unit fz, ten to a line.
void logAccounts(const bool& daily, const int& nr, const float& fz) {
    const int nlog = ind.nlog;
    const int n1 = rs1.nowner(nr), n2 = rs1.nowner(nr + 1) - 1;
    if (!daily) {
        io::writeFmt(nlog, "(' OUTMON; Reservoir Account Info ',6i7,/,(10f9.0))", ind.iyr, ind.mon,
                     nr, rs2.irssta(nr), n1, n2, rs1.curown.seq(n1, n2));
        return;
    }
    FVec<float, 40> c;
    io::writeFmt(nlog, "(' DayoutR; reservoir account info ',6i7)", ind.iyr, ind.mon, nr,
                 rs2.irssta(nr), n1, n2);
    for (int n = n1; n <= n2; n += 10) {
        const int last = n + 9 < n2 ? n + 9 : n2;
        for (int j = n; j <= last; ++j) c(j - n + 1) = rs1.curown(j) / fz;
        io::writeFmt(nlog, "(10f9.0)", c.seq(1, last - n + 1));
    }
}
} // namespace

void reservoirRecords(const bool& daily, const int& nf, int& irec, const float& fz, Outwork& w) {
    static const FStr<12> kDaily("Dayoutr ");
    // Column 5 of every reservoir that is on: its releases to the river. The report option traces
    // each one's accounts, then heads the bookings' trace.
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        sy3.qres(5, nr) = rs2.projtf(nr) + rs2.replac(nr);
        if (ind.iopout > 0) logAccounts(daily, nr, fz);
    }
    if (ind.iopout > 0)
        io::writeFmt(ind.nlog, daily ? "(' qres ',2i10)" : "(' QRES ',2i10)", ind.iyr, ind.mon);

    const int mon = ind.mon;
    const float factor = ind.factor;
    const float days = (float)sy1.mthday(mon);
    const float faf = ind.faf(mon);
    FVec<float, 40> v, a;

    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        FArray<float, 2>& qr = sy3.qres;
        auto col = [&](int c) { return qr(c, nr); };

        for (int i = 1; i <= 40; ++i) v(i) = 0.0f;
        if (daily) {
            v(1) = rs2.volint(nr) / fz;
            v(14) = resEvapCharged(nr) / fz;
            v(26) = rs1.sepact(nr) / fz;
        } else {
            v(1) = rs2.volint(nr) / factor / days;
            v(14) = rs2.evap(nr) / factor / days;
            v(26) = rs1.sepact(nr) / factor / days;
        }
        // Column 5 is in cfs already.
        for (const auto& [lo, hi] :
             {std::pair{1, std::min(4, ind.maxacc)}, std::pair{6, ind.maxacc}})
            divideColumn(qr, nr, lo, hi, daily ? fz : factor, daily ? nullptr : &days);

        v(2) = col(1);
        v(3) = col(26);
        v(4) = col(3) + col(18) + col(28);
        v(5) = daily ? 0.0f : col(30);
        v(6) = col(2);
        v(7) = col(4);
        v(8) = col(27);
        v(9) = v(4) + v(7) + v(2) + v(6) + v(3) - v(8) - v(5);
        v(10) = col(8) + col(9) + col(12);
        v(11) = col(21);
        v(12) = col(11) + col(16) + col(17) + col(22);
        v(13) = daily ? v(10) + v(11) + v(12) : v(10) + v(11) + v(12) + col(38);
        v(15) = v(26) + opr1.powrel(nr) + col(25);
        v(16) = daily ? rs2.cursto(nr) / fz : rs2.cursto(nr) / faf;

        const int is = rs2.irssta(nr);
        v(19) = sy2b.avinp(is) + w.gai(is) + w.ret(is) + wel.gw2riv(is) - wel.gw2gw(is) - w.dep(is);
        v(22) = sy3.qdiv(25, is);
        v(23) = sy2b.river(is);

        if (daily) {
            // The spill is the free flow below the reservoir, from its own node's free flow.
            w.avt(is) = sy2b.avail(is);
            int im = 0;
            dnmfso2(ind.maxsta, w.avt, sy2.idncod, is, sy2.ndnnod(is), im, kDaily);
            rs2.carry(nr) = v(6) + v(7) - v(8) - col(20);
            rs2.spill(nr) = w.avt(im);
            v(17) = rs3.tarmax(nr) / fz;
            v(18) = account.ritremx(nr) / fz;
            v(24) = rs2.carry(nr);
        } else {
            v(17) = rs3.tarmax(nr) / faf;
            v(18) = account.ritremx(nr) / faf;
            v(24) = v(6) + v(7) - v(8) - col(29);
        }
        // The releases to the river at the reservoir's node; its seepage (in Seep_Spill) reaches
        // the river through its return table, at other nodes or later, and is not among them.
        v(20) = v(10) + v(11) + opr1.powrel(nr);
        v(21) = v(9) - (v(6) + v(7) - v(8));
        v(25) = plancom.rlossr(nr);
        const int n1 = rs1.nowner(nr), n2 = rs1.nowner(nr + 1) - 1;
        v(27) = 0.0f;
        v(28) = (float)(n2 - n1 + 2);
        v(29) = (float)nr;
        ++irec;
        binWrite(nf, irec, v.seq(1, ind.nreso));

        // Room left for the accounts (acre-feet), from their contents before any conversion.
        float sumint = 0.0f;
        for (int n = n1; n <= n2; ++n) sumint = sumint + account.accr(20, n);
        const float tarlim = rs1.volmax(nr) - sumint;

        int ridr = 0;
        for (int n = n1; n <= n2; ++n) {
            FArray<float, 2>& ac = account.accr;
            divideColumn(ac, n, 1, ind.maxacc, daily ? fz : faf, nullptr);
            for (int i = 1; i <= 40; ++i) a(i) = 0.0f;
            a(1) = ac(20, n);
            a(2) = ac(1, n);
            a(3) = ac(26, n);
            a(4) = ac(3, n) + ac(18, n) + ac(28, n);
            a(5) = 0.0f;
            a(6) = ac(2, n);
            a(7) = ac(4, n);
            a(8) = ac(27, n);
            if (daily)
                a(9) = a(2) + a(3) + a(4) + a(6) + a(7) - a(8);
            else
                a(9) = a(6) + a(2) + a(7) + a(4) + a(3) - a(8) - ac(30, n);
            a(10) = ac(8, n) + ac(9, n) + ac(12, n);
            a(11) = ac(21, n);
            a(12) = ac(11, n) + ac(22, n);
            a(13) = a(10) + a(11) + a(12);
            a(14) = ac(24, n);
            a(15) = ac(25, n) + ac(19, n);
            a(16) = daily ? rs1.curown(n) / fz : rs1.curown(n) / faf;
            a(17) = daily ? tarlim / fz : tarlim / faf;
            a(18) = ac(23, n);
            for (int i = 19; i <= 25; ++i) a(i) = v(i);
            a(26) = ac(25, n);
            ++ridr;
            a(27) = (float)ridr;
            a(28) = v(28);
            a(29) = v(29);
            ++irec;
            binWrite(nf, irec, a.seq(1, ind.nreso));
        }
        // Trace of the report option: the reservoir's bookings, now in cfs.
        if (ind.iopout > 0)
            io::writeFmt(ind.nlog, "(i5,1x,a12,18f10.2)", nr,
                         daily ? cid.cresid(nr) : cid.cstaid(is), qr.seq1(1, 18, nr));
    }
}
