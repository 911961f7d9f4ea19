// outrchr: the reach water budget (*.xrw, unit 22): the surface budget of outbal2 once for each of
// the nreach reaches of rchcom and once more for the whole system (block nreach + 1, "Total"),
// for the study period, from *.b43 (unit 43) and the reservoir total records of *.b44 (unit 44).
//
// A reach's nodes are those that rchcom.irch assigns to it; its Stream Inflow adds the river
// outflow at the end nodes of the reaches that flow into it and the carried water of its
// reservoirs, and its outflow is the river outflow at its own end node (when that node belongs to
// it). The system block takes every node and reservoir, its outflow at the outlets, and its
// reservoirs' carried water reduces Divert (Reservoir to Carrier). From Plan takes value 34 of the
// block's nodes, so the system block is the basin budget of outbal2. The log gets one average row
// per block. cplot "Report      " also writes each block's *.Ywb and *.Ycu rows, "Annual      "
// leaves out the month rows. Every binary record is read once: the months' terms of all blocks
// are gathered in one pass over the records, then the blocks are written one after another.
// Values in the output unit (fmo, ftot); isigfig 0, 1 or 2 gives the decimals, any other value
// leaves out the rows, adjustment rows and notes. sy4.dum is each block's work table while it is
// written.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace budget;

// The span totals of a block.
struct Adjust {
    float adjtst = 0.0f, adjrct = 0.0f, adjtot = 0.0f, adjgain = 0.0f, adjsit = 0.0f;
};

void reachNotes(const Adjust& a, const float& ry) {
    const int nf = 22;
    const float f = ind.ftot;
    for (const char* s :
         {"  Note: (1) Consumptive Use (CU) = Diversion (Divert) * Efficiency + "
          "From Well * Efficiency ",
          "           + max (Reservoir Evaporation (Evap), 0.0).",
          "        (2) Loss is not part of the Stream Water Balance.",
          "            It is the portion of a diversion, well pumping",
          "            and reservoir seepage that does not return to", "            the stream",
          "        (3) Pumping is not part of the Stream Balance.",
          "            Its impact on the stream is included in the From River by "
          "Well and Well Depletion columns",
          "        (4) Salvage is not part of the Stream Water Balance.",
          "            It is the portion of well pumping that does not impact the "
          "stream",
          "        (5) From Plan is water from a reuse plan. ",
          "        (6) Divert does not include diversions by an",
          "            instream flow or a T&C plan. Also for System",
          "            Processing only (e.g. not Reach Processing)",
          "            Divert has been reduced to avoid double",
          "            accounting with reservoir storage as follows:"})
        io::writeLine(nf, s);
    const float zero = 0.0f;
    io::writeFmt(nf, "('              1 ',f8.0,' af/yr for Diverted to Storage.')",
                 a.adjtst * f / ry);
    io::writeFmt(nf, "('              2 ',f8.0,' af/yr for a Diversion Carrier.')", zero);
    io::writeFmt(nf, "('              3 ',f8.0,' af/yr for a Reservoir Carrier.')",
                 a.adjrct * f / ry);
    io::writeFmt(nf, "('              4 ',f8.0,' af/yr for a Plan Carrier.')", zero);
    io::writeFmt(nf, "('                ',f8.0,' af/yr Total')", -a.adjtot * f / ry);
    io::writeLine(nf, "        (7) For Reach processing only, Stream Inflow includes:");
    io::writeFmt(nf, "('              1 ',f8.0,' af/yr of Gain-Loss in this reach &')",
                 a.adjgain * f / ry);
    io::writeFmt(nf, "('              2 ',f8.0,' af/yr for Carrier to Storage.')",
                 a.adjsit * f / ry);
}

} // namespace

void outrchr(const int& nreach, const FStr<12>& cplot) {
    const int nlog = ind.nlog;
    for (int u : {io::kScreen, nlog}) {
        io::writeFmt(u, "(/,72('_'),/, '  OutRchR; Reach Water Balance Report (*.xrw) ')");
        io::writeFmt(u, "('  outRchR; nreach = ',i5,/)", nreach);
    }
    const bool report = cplot == "Report      ";
    const bool annual = cplot == "Annual      ";
    if (report) budgetCsvOpen();
    budgetLayoutCheck(" outRchR", "outRchR");
    outtop(22, 1, 3);
    // The system block's ID and name; the reach table keeps them in its slot after the reaches
    // when it has one.
    const int nblk = nreach + 1;
    if (nblk <= rchcom.maxrch) {
        rchcom.rchidr(nblk) = "Total";
        rchcom.rchnamer(nblk) = "Total";
    }
    if (ind.iyend < ind.iystr) {
        io::writeList(nlog, "  outRchR; Problem the last year " + std::to_string(ind.iyend) +
                                " comes before the first " + std::to_string(ind.iystr));
        budgetStop("outRchR");
    }
    const int nyrs = ind.iyend - ind.iystr + 1;
    const float ry = (float)nyrs;

    // The inflow nodes of each reach (the end nodes of the reaches flowing into it), kept by
    // node as the reaches each node flows into, in reach order; the outflow nodes of each block
    // (a reach's end node, the outlets for the system block), as marks by block and node.
    const int numsta = ind.numsta;
    std::vector<std::vector<int>> inflowTo((size_t)numsta + 1);
    std::vector<char> outflow((size_t)nblk * (numsta + 1), 0);
    const auto at = [&](const int& iz, const int& is) {
        return (size_t)(iz - 1) * (numsta + 1) + is;
    };
    for (int iz = 1; iz <= nreach; ++iz) {
        for (int w = 1; w <= nreach; ++w) {
            const int e = rchcom.nrchend(w);
            if (rchcom.nrchto(w) != iz || e < 1 || e > numsta) continue;
            // A node in the list of a reach counts once, whichever reaches end there.
            if (inflowTo[e].empty() || inflowTo[e].back() != iz) inflowTo[e].push_back(iz);
        }
        const int e = rchcom.nrchend(iz);
        if (e >= 1 && e <= numsta) outflow[at(iz, e)] = 1;
    }
    for (int is = 1; is <= numsta; ++is)
        if (sy2.idncod(is) == 0) outflow[at(nblk, is)] = 1;
    // The reach of each node and reservoir (0 for a reach number outside 1..nreach: only the
    // system block takes them).
    std::vector<int> nodeReach((size_t)numsta + 1, 0);
    for (int is = 1; is <= numsta; ++is) {
        const int r = rchcom.irch(is);
        nodeReach[is] = r >= 1 && r <= nreach ? r : 0;
    }

    // One pass over the records: the month's terms t of every block, kept by block, year and
    // month, and the span totals of every block.
    std::vector<float> terms((size_t)nblk * nyrs * 12 * (kCols + 1), 0.0f);
    const auto termsOf = [&](const int& iz, const int& y, const int& im) {
        return &terms[(((size_t)(iz - 1) * nyrs + y) * 12 + im - 1) * (kCols + 1)];
    };
    std::vector<Adjust> adj((size_t)nblk + 1);
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat2 = datx.dat2;
    const int nres = ind.nrsact + ind.numown;
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        const int y = iy - ind.iystr;
        for (int im = 1; im <= 12; ++im) {
            const float fac = ind.fmo(im);
            float* ts = termsOf(nblk, y, im);
            for (int is = 1; is <= numsta; ++is) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, numsta, is);
                if (binRead(43, irec, dat1, ind.ndivo) != IoStat::Ok)
                    budgetReadStop("outRchR", "outRchR");
                for (int j = 1; j <= 34; ++j) dat1(j) = dat1(j) * fac;
                const bool res = budgetResNode(is);
                for (const int iz : inflowTo[is]) termsOf(iz, y, im)[kIn] += dat1(28);
                const int r = nodeReach[is];
                if (r > 0) {
                    Adjust& a = adj[r];
                    budgetNode(dat1, res, outflow[at(r, is)] != 0, termsOf(r, y, im), a.adjtst,
                               a.adjtot);
                    a.adjgain += dat1(21);
                }
                Adjust& s = adj[nblk];
                budgetNode(dat1, res, outflow[at(nblk, is)] != 0, ts, s.adjtst, s.adjtot);
                s.adjgain += dat1(21);
            }
            if (ind.numres > 0 && ind.nrsact != 0) {
                int k = 0;
                for (int ir = 1; ir <= ind.numres; ++ir) {
                    if (rs1.iressw(ir) == 0) continue;
                    do {
                        ++k;
                        const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nres, k);
                        if (binRead(44, irec, dat2, ind.nreso) != IoStat::Ok)
                            budgetReadStop("outRchR", "outRchR");
                    } while (nint(dat2(27)) != 0);
                    for (int j = 1; j <= 26; ++j) dat2(j) = dat2(j) * fac;
                    const int is = rs2.irssta(ir);
                    const int r = is >= 1 && is <= numsta ? nodeReach[is] : 0;
                    for (const int iz : {r, nblk}) {
                        if (iz == 0) continue;
                        float* t = termsOf(iz, y, im);
                        t[kSep] += dat2(26);
                        t[kLoss] += dat2(25);
                        t[kEvap] += dat2(14);
                        t[kSto] += dat2(16) - dat2(1);
                        t[kCu] += std::max(dat2(14), 0.0f);
                        Adjust& a = adj[iz];
                        if (iz == nblk) {
                            t[kDiv] = std::max(0.0f, t[kDiv] - dat2(24));
                            a.adjrct += dat2(24);
                            a.adjtot -= dat2(24);
                        } else {
                            t[kIn] += dat2(24);
                            a.adjsit += dat2(24);
                        }
                    }
                }
            }
            for (int iz = 1; iz <= nblk; ++iz) budgetTotals(termsOf(iz, y, im));
        }
    }

    // The blocks, one after another.
    const int isig = ind.isigfig;
    const char* fmtRow = budgetRowFormat(isig);
    const char* fmtAve = budgetAveFormat("  AVE", isig);
    const float ftot = ind.ftot;
    const FStr<4> ctot = " TOT";
    float v[kCols + 2];
    for (int iz = 1; iz <= nblk; ++iz) {
        const float riz = (float)iz;
        BudgetBlock b;
        b.iz = iz;
        b.id = iz <= nreach ? rchcom.rchidr(iz) : FStr<12>("Total");
        b.name = iz <= nreach ? rchcom.rchnamer(iz) : FStr<24>("Total");
        for (int c = 1; c <= kCols; ++c)
            for (int m = 1; m <= 13; ++m) sy4.dum(m, c) = 0.0f;
        if (iz == 1) {
            BudgetBlock total;
            total.id = "Total";
            total.name = "Total";
            budgetHeading(nlog, &total, true);
        } else if (iz == nblk) {
            budgetUnderline(nlog, kCols + 1);
        }
        if (annual) budgetHeading(22, &b);
        budgetHeading(ind.ntmp, &b);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            const int y = iy - ind.iystr;
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            io::writeFmt(io::kScreen, "('+', ' Processing Year = ', i5)", iy);
            io::flush(io::kScreen);
            if (!annual) budgetHeading(22, &b);
            float ys[kCols + 1] = {};
            for (int im = 1; im <= 12; ++im) {
                const float* t = termsOf(iz, y, im);
                for (int c = 1; c <= kCols; ++c) {
                    sy4.dum(im, c) += t[c];
                    sy4.dum(13, c) += t[c];
                    ys[c] += t[c];
                    v[c] = t[c];
                }
                v[kCols + 1] = riz;
                if (!annual && fmtRow)
                    io::writeFmt(22, fmtRow, sy1.iyrmo(im), charx.xmonam(im),
                                 ioRun(&v[1], kCols + 1));
            }
            if (!annual) budgetUnderline(22, kCols + 1);
            float row[kCols + 1];
            budgetAnnual(ys, row);
            if (fmtRow) io::writeFmt(22, fmtRow, iy, ctot, ioRun(&row[1], kCols));
        }

        // End of the block.
        const Adjust& a = adj[iz];
        budgetHeading(22, &b);
        v[kCols + 1] = riz;
        if (fmtAve)
            for (int im = 1; im <= 12; ++im) {
                for (int c = 1; c <= kCols; ++c) v[c] = sy4.dum(im, c) / ry;
                io::writeFmt(22, fmtAve, charx.xmonam(im), ioRun(&v[1], kCols + 1));
            }
        budgetUnderline(22, kCols + 1);
        for (int c = 1; c <= kCols; ++c) v[c] = sy4.dum(13, c) * ftot / ry;
        io::writeFmt(nlog, "('  AVE', 1x, a4, 30f12.0)", ctot, ioRun(&v[1], kCols + 1));
        if (fmtAve) {
            io::writeFmt(22, fmtAve, ctot, ioRun(&v[1], kCols + 1));
            io::writeFmt(22, budgetAdjFormat(" (6)", isig), -a.adjtot * ftot / ry,
                         (sy4.dum(13, kDiv) - a.adjtot) * ftot / ry);
            reachNotes(a, ry);
        }
        if (report) {
            budgetYwb(ry, true, riz);
            budgetYcu(ry);
        }
        const float ave = sy4.dum(13, kDel) * ftot / ry;
        io::writeFmt(io::kScreen,
                     "(/,72('_'),/,'  OutRchR; Average Inflow - Outflow = ',f8.0,' Reach = ',f8.0)",
                     ave, riz);
    }
    io::close(113);
    io::close(115);
}
