// ouflow: the yearly stream and demand check tables of the check mode. One block a year in each
// of *.xcb (unit 7, base flow reaching each river node), *.xcd (unit 8, direct diversion demand
// at each node), *.xci (unit 13, instream flow demand) and *.xcw (unit 12, well demand): a
// heading, one line per node with the twelve monthly volumes and their total in thousands, and
// (not in *.xcb) a total line over all nodes.
//
// Flows come in as cfs; a monthly value is cfs x days x a unit factor: unitc (factor for iresop
// 2, 0.001 x factor for iresop 3, else 1: cfs-days) in *.xcb and *.xcd, factor (acre-feet) in
// *.xci and *.xcw. Over the years it adds up, per node, the annual volumes that the summary tables
// print as averages (chktab.dummy columns 1 to 4, each in unitc) and the base flow volumes reaching
// the node (chktab.dum2).
//
// ip 0, the set-up call: the '#' headers, the check tables cleared, and the historic stream
// gauges counted (the records of the first year on unit 18, *.rih; a file that was not opened is
// taken as empty). ip 1, 2, ...: the year iyr; the last year (iyr = iyend) ends with outtbl.
#include "check.h"

#include "reports/reports.h"

namespace {

constexpr int kXcb = 7, kXcd = 8, kXcw = 12, kXci = 13, kRih = 18;

constexpr const char* kHeading = "(/, 'River ID       # Year',6x,11(A4,5X),A4,2X,'TOTAL(KAF)',/,"
                                 " '----------- ---- ----',12(' --------'),'  ----------')";
constexpr const char* kNodeLine = "(a12,I4,i5,1X,12(F8.0,1X),F9.3)";
constexpr const char* kTotalLine = "('Total',11x,i5,1x,12(F8.0,1X),F9.3)";

void heading(const int& nf) { io::writeFmt(nf, kHeading, ioRun(&charx.xmonam(1), 12)); }

// Clears months 1 to 12 of chktab.dum for nodes 1 to nlast.
void clearDum(const int& nlast) {
    for (int i = 1; i <= nlast; ++i)
        for (int k = 1; k <= 12; ++k) chktab.dum(k, i) = 0.0f;
}

// Turns column i of chktab.dum from cfs into volumes with factor c and returns the column's
// total, summed in month order.
float toVolumes(const int& i, const float& c) {
    float ytot = 0.0f;
    for (int k = 1; k <= 12; ++k) {
        chktab.dum(k, i) = (float)sy1.mthday(k) * chktab.dum(k, i) * c;
        ytot += chktab.dum(k, i);
    }
    return ytot;
}

// The node lines of a demand table and its total line from column numsta + 1, with factor c.
void demandLines(const int& nf, const float& c) {
    const int ntot = ind.numsta + 1;
    for (int i = 1; i <= ind.numsta; ++i) {
        const float ytot = toVolumes(i, c);
        io::writeFmt(nf, kNodeLine, cid.cstaid(i), i, ind.iyr, ioRun(&chktab.dum(1, i), 12),
                     0.001f * ytot);
    }
    const float ytot = toVolumes(ntot, c);
    io::writeFmt(nf, kTotalLine, ind.iyr, ioRun(&chktab.dum(1, ntot), 12), 0.001f * ytot);
}

// The set-up call's count of historic stream gauges: the records of the first year of unit 18.
int countGauges() {
    int numhis = 1;
    if (io::isOpen(kRih)) {
        int iyr1 = 0, iyrx = 0;
        FStr<12> cistat;
        if (io::readFmt(kRih, "(i4, 1x, a12, 12f8.0)", iyr1, cistat) == IoStat::Ok) {
            for (int n = 1; n <= ind.numrun; ++n) {
                if (io::readFmt(kRih, "(i4, 1x, a12, 12f8.0)", iyrx, cistat) != IoStat::Ok) break;
                if (iyrx != iyr1) break;
                ++numhis;
            }
        }
    }
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Ouflow; Number of historic stream gages = ',i5)",
                 numhis);
    // Back to the start of the first year; nothing else reads the file in the check mode.
    if (io::isOpen(kRih))
        for (int n = 1; n <= numhis + 1; ++n) io::backspace(kRih);
    return numhis;
}

void setup() {
    outtop(kXcb, 1, 23);
    outtop(kXcd, 1, 24);
    outtop(kXci, 1, 25);
    for (int i = 1; i <= ind.numsta; ++i) {
        for (int k = 1; k <= 13; ++k) {
            chktab.dum2(k, i) = 0.0f;
            chktab.dum3(k, i) = 0.0f;
            chktab.dummy(i, k) = 0.0f;
        }
    }
    countGauges();
}

// *.xcb: the base flow of each stream station added at its node and at every node below it.
void baseFlowTable(const float& unitc) {
    heading(kXcb);
    for (int i = 1; i <= ind.numsta; ++i)
        for (int k = 1; k <= 13; ++k) chktab.dum(k, i) = 0.0f;
    for (int j = 1; j <= ind.numrun; ++j) {
        const int n = sy2.irusta(j);
        int node = n;
        for (int nd = 1; nd <= sy2.ndnnod(n); ++nd) {
            for (int k = 1; k <= 12; ++k) chktab.dum(k, node) += sy2b.virinp(k, j);
            node = sy2.idncod(node);
        }
        float c = 0.0f;
        for (int k = 1; k <= 12; ++k) c += (float)sy1.mthday(k) * sy2b.virinp(k, j) * unitc;
        chktab.dummy(n, 3) += c;
    }
    for (int i = 1; i <= ind.numsta; ++i) {
        float ytot = 0.0f;
        for (int k = 1; k <= 12; ++k) {
            chktab.dum(k, i) = (float)sy1.mthday(k) * chktab.dum(k, i) * unitc;
            chktab.dum2(k, i) += chktab.dum(k, i);
            chktab.dum2(13, i) += chktab.dum(k, i);
            ytot += chktab.dum(k, i);
        }
        io::writeFmt(kXcb, kNodeLine, cid.cstaid(i), i, ind.iyr, ioRun(&chktab.dum(1, i), 12),
                     ytot * 0.001f);
    }
}

// *.xcd: the demand of the ordinary users (use type 3 or less) of the switched-on diversions.
void diversionTable(const float& unitc) {
    heading(kXcd);
    const int ntot = ind.numsta + 1;
    clearDum(ntot);
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        const int n = dv1.idvsta(nd);
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
            if (dv2.irturn(iu) > 3) continue;
            for (int k = 1; k <= 12; ++k) {
                const float d = dv4.diver(k, iu);
                if (d < 0.00001f) continue;
                chktab.dum(k, n) += d;
                chktab.dum(k, ntot) += d;
                chktab.dummy(n, 1) += (float)sy1.mthday(k) * d * unitc;
            }
        }
    }
    demandLines(kXcd, unitc);
}

// *.xci: the instream flow demand of every instream station, printed in acre-feet.
void instreamTable(const float& unitc) {
    heading(kXci);
    const int ntot = ind.numsta + 1;
    clearDum(ntot);
    for (int is = 1; is <= ind.numifr; ++is) {
        const int n = ifr.ifrsta(is);
        for (int k = 1; k <= 12; ++k) {
            const float d = ifr.flowr(k, is);
            if (d < 0.00001f) continue;
            chktab.dum(k, n) += d;
            chktab.dum(k, ntot) += d;
            chktab.dummy(n, 2) += (float)sy1.mthday(k) * d * unitc;
        }
    }
    demandLines(kXci, ind.factor);
}

// *.xcw: the pumping demand of every well, printed in acre-feet; a demand must be above 0.00001.
void wellTable(const float& unitc) {
    heading(kXcw);
    const int ntot = ind.numsta + 1;
    clearDum(ntot);
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        const int n = wel.idvstaw(nw);
        for (int k = 1; k <= 12; ++k) {
            const float d = wel.diverw(k, nw);
            if (d <= 0.00001f) continue;
            chktab.dum(k, n) += d;
            chktab.dum(k, ntot) += d;
            chktab.dummy(n, 4) += (float)sy1.mthday(k) * d * unitc;
        }
    }
    demandLines(kXcw, ind.factor);
}

} // namespace

void ouflow(const int& ip) {
    float unitc = 1.0f;
    if (ind.iresop == 2) unitc = ind.factor;
    if (ind.iresop == 3) unitc = 0.001f * ind.factor;

    if (ip == 0) {
        setup();
        return;
    }
    baseFlowTable(unitc);
    diversionTable(unitc);
    instreamTable(unitc);
    wellTable(unitc);
    // The gauge count is not carried into the yearly calls: the summary tables get none, as
    // nothing in the check mode holds the gauges' nodes or historic totals.
    if (ind.iyr == ind.iyend) {
        int numhis = 0;
        outtbl(numhis);
    }
}
