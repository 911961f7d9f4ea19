// outifr: the instream reach summary *.xir (unit 48) from the diversion binary file *.b43
// (unit 43) and the instream reach binary file *.b47 (unit 47, no header, one value a reach node
// and month: the amount held there, cfs).
//
// Per instream flow, in index order (or in the order of the output request list when bases.ioutx
// is 1): a page of the total supply (value 13 of *.b43) at its
// upstream node, then, for an instream reach, a page per reach node of the amount held there,
// walking the nodes downstream from the upstream node. Each page holds one line per year of the
// study period: the twelve months times fmo(m) and the year's total (the sum of the months times
// ftot), and an average line, each value divided by the number of years as it is added. Values
// are written without decimals whatever isigfig.
#include "reports/reports.h"

#include "results/results.h"

namespace {

void pageHead(const int& i) {
    io::writeFmt(48,
                 "(/,'Instream Reach Summary ',a5,/,/,'Name _ ',a24,' ID _ ',a12,"
                 "' On(1)/Off(0) _ ',i3)",
                 names.cunitm, name1.xfrnam1(i), cid.cifrid(i), ifr.ifrrsw(i));
}
void yearHead() {
    io::writeFmt(48, "(/,'YEAR',13(4x,a4))", ioRun(&charx.xmonam(1), 13));
    io::writeFmt(48, "('____',13(' _______'))");
}
// A node's ID and name; blanks past the network's ends.
void nodeText(const int& n, FStr<12>& id, FStr<24>& name) {
    id.clear();
    name.clear();
    if (n < 1 || n > ind.numsta) return;
    id = cid.cstaid(n);
    name = name1.stanam1(n);
}

// The year table of one page: value iv of record (y, m, k) of channel nf, nper items a month.
void yearTable(const int& nf, const int& numtop, const int& nper, const int& k, const int& nval,
               const int& iv, FArray<float, 1>& dat) {
    const float ry = (float)(ind.iyend - ind.iystr + 1);
    float v[14], ave[14];
    for (int m = 1; m <= 13; ++m) ave[m] = 0.0f;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        v[13] = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            const int irec = binRecord(numtop, ind.iystr0, iy, m, nper, k);
            if (binRead(nf, irec, dat, nval) != IoStat::Ok) {
                if (nf == 43)
                    reportReadStop({"  Outifr; Problem with binary diversion data *.b43",
                                    "  Stopped in Outifr"},
                                   {"  Stopped in Outifr; see the log file (*.log)"});
                reportReadStop(
                    {"  Outifr; Problem with binary instream data *.b47", "  Stopped in Outifr"},
                    {"  Stopped in Outifr; see the log file (*.log)"});
            }
            v[m] = dat(iv) * ind.fmo(m);
            v[13] += v[m] * ind.ftot;
            const float q = v[m] / ry;
            ave[m] += q;
            ave[13] += q * ind.ftot;
        }
        io::writeFmt(48, "(i4,13f8.0)", iy, ioRun(&v[1], 13));
    }
    io::writeFmt(48, "('AVG ',13f8.0)", ioRun(&ave[1], 13));
}

} // namespace

void outifr() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,' Subroutine ',a8)", "Outifr");
    outtop(48, 1, 27);
    reportPeriodCheck("Outifr");

    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    FStr<12> id;
    FStr<24> name;
    // The requested instream flows in list order, else every instream flow in index order.
    int iid = 0;
    const bool listed = reportRequest(4, iid);
    const int nentry = listed ? iid : ind.numifr;
    for (int ient = 1; ient <= nentry; ++ient) {
        int i = ient;
        if (listed) {
            int isx = 0, ir2 = 0;
            getid(-2, isx, i, ir2, cid.idreq(ient));
            if (i < 1) continue; // names no instream flow
        }
        const int is = ifr.ifrsta(i);
        pageHead(i);
        nodeText(is, id, name);
        io::writeFmt(48, "('Minimum Data  ',7x,' At ',a12,1x,a24)", id, name);
        yearHead();
        if (is < 1 || is > ind.numsta)
            reportReadStop(
                {"  Outifr; Problem with binary diversion data *.b43", "  Stopped in Outifr"},
                {"  Stopped in Outifr; see the log file (*.log)"});
        yearTable(43, ind.numtop, ind.numsta, is, ind.ndivo, 13, dat);

        int n = 0, ns = is;
        for (int k = ifr.ndnifb(i); k <= ifr.ndnifb(i) + ifr.ndnifs(i) - 1; ++k) {
            ++n;
            pageHead(i);
            nodeText(ns, id, name);
            io::writeFmt(48, "('Subreach Data ',i3,'/',i3,' At ',a12,1x,a24)", n, ifr.ndnifs(i), id,
                         name);
            yearHead();
            yearTable(47, 0, ind.numrea, k, 1, 1, dat);
            ns = ns >= 1 && ns <= ind.numsta ? sy2.idncod(ns) : 0;
        }
    }
}
