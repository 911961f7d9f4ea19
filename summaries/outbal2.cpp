// outbal2: the water budget of the basin (*.xwb, unit 27) for the years iys to iye and, with
// wells on (iwell above 0), its ground-water budget (*.xgw, unit 28), from the river node records
// of *.b43 (unit 43) and the reservoir total records of *.b44 (unit 44). Values in the monthly
// output unit: each value read is multiplied by fmo(m), a year's row by ftot (the mean for cfs).
//
// Each month sums over the river nodes the stream inflows (reach gain, returns, ground-water
// storage, soil moisture, plans) and outflows (Divert, river by well, depletion, the river
// outflow at the outlets, soil moisture), then over the reservoirs that are on their
// evaporation, seepage, loss and change of content. Divert leaves out the river diversions at
// reservoir nodes (Diversion to Storage, above 0.01) and the reservoirs' carried water (Reservoir
// to Carrier, when above 0.01 in size); the adjustment rows and the notes give both. Rows per
// year: twelve month rows (not with cplot "Annual      ") and a total row; after the span twelve
// average rows and an average total row. isigfig 0, 1 or 2 gives the decimals; any other value
// leaves out the rows, the adjustment rows and the surface notes. cplot "Report      " also
// writes the average budget *.Ywb and the consumptive use *.Ycu. The work table is sy4.dum:
// columns 1 to 21 the surface budget, 22 to 34 the ground-water budget (25 and 31, the terms not
// modelled, hold -1). Leaves iyrmo and imomo at the last year.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace budget;

// Ground-water columns: 1 recharge, 2 river by well, 3 depletion, 4 other inflows, 5 total
// inflow, 6 pumping, 7 return, 8 loss, 9 to/from storage, 10 other outflows, 11 total outflow,
// 12 delta, 13 salvage; in sy4.dum at 21 + n.
constexpr int kGw = 13;
constexpr int kGwOff = kCols;

// The surface notes: six values, each times ftot / ry.
void surfaceNotes(const float& adjtst, const float& adjrct, const float& adjtot, const float& ry) {
    const int nf = 27;
    const float ftot = ind.ftot;
    for (const char* s :
         {"  Note: (1) Consumptive Use (CU) = Diversion (Divert) * Efficiency + From Well * "
          "Efficiency ",
          "           + max (Reservoir Evaporation (Evap), 0.0).",
          "        (2) Loss is not part of the Stream Water Balance. ",
          "            It is the portion of a diversion, well pumping and reservoir seepage that "
          "does not return to the stream.",
          "        (3) Pumping is not part of the Stream Balance.",
          "            Its impact on the stream is included in the From River by Well and Well "
          "Depletion columns.",
          "        (4) Salvage is not part of the Stream Water Balance.",
          "            It is the portion of well pumping that does not impact the stream.",
          "        (5) From Plan is water imported to the system by a Type 35 operating rule",
          "        (6) Divert does not include diversions by an instream flow or a T&C plan. ",
          "            To avoid double accounting with reservoir storage it has been reduced as "
          "follows:"})
        io::writeLine(nf, s);
    const float zero = 0.0f;
    const struct {
        const char* label;
        float v;
    } adj[6] = {{"              Diversion to Storage                      ", adjtst},
                {"              Diversion to Carrier                      ", zero},
                {"              Reservoir to Carrier                      ", adjrct},
                {"              Reservoir Release when storage change = 0 ", zero},
                {"              Plan Carrier                              ", zero},
                {"              Total                                     ", -adjtot}};
    for (const auto& a : adj) io::writeFmt(nf, "(a56,f8.0,' af/yr')", a.label, a.v * ftot / ry);
    io::writeLine(nf, "        (7) Divert does include diversions by a administration plan.  "
                      "This may be tracked ");
    io::writeLine(nf, "            at a later date but it will require the Nurdax, a time series "
                      "processor, be updated");
}

void groundWaterNotes() {
    for (const char* s :
         {"",
          "  Note: (1) Recharge = Divert + Pumping - CU - Soil Moisture Change. Recharge and CU "
          "are for both surface and ground water. CU does not include reservoir evaporation.",
          "        (2) Other Inflows to ground water not modeled include natural stream loss, "
          "precipitation  recharge, boundary inflow, etc.",
          "        (3) Other Outflows from ground water not modeled include natural stream gain, "
          "boundary, outflow, CU by native species, etc.",
          "        (4) Delta is Total Inflow - Total Outflow but remember Other Inflows and Other "
          "Outflows are not included. Also it takes some time before return",
          "            flows & depletions impact the system",
          "        (5) Salvage is not part of the Ground Water Balance because it is a net change "
          "from non benefical (e.g. Native ET, etc.) to Consumptive Use"})
        io::writeLine(28, s);
}

} // namespace

void outbal2(const int& iys, const int& iye, const FStr<12>& cplot) {
    const int nlog = ind.nlog;
    for (int u : {io::kScreen, nlog}) io::writeFmt(u, "(/,72('_'),/'  Subroutine Outbal2')");
    const bool report = cplot == "Report      ";
    const bool annual = cplot == "Annual      ";
    const bool gw = wel.iwell > 0;

    // Start.
    if (report) budgetCsvOpen();
    budgetLayoutCheck(" Outbal2", "OutBal2");
    outtop(27, 1, 3);
    if (gw) outtop(28, 1, 34);
    for (int c = 1; c <= kCols + kGw; ++c)
        for (int m = 1; m <= 13; ++m) sy4.dum(m, c) = 0.0f;
    std::vector<char> outlet((size_t)ind.numsta + 1, 0);
    for (int is = 1; is <= ind.numsta; ++is) outlet[is] = sy2.idncod(is) == 0;
    float adjtst = 0.0f, adjrct = 0.0f, adjtot = 0.0f;
    if (annual) budgetHeading(27, nullptr);
    budgetHeading(ind.ntmp, nullptr);
    if (iye < iys) {
        io::writeList(nlog, "  Outbal2; Problem the last year " + std::to_string(iye) +
                                " comes before the first " + std::to_string(iys));
        budgetStop("OutBal2");
    }
    const float ry = (float)(iye - iys + 1);

    const int isig = ind.isigfig;
    const char* fmtRow = budgetRowFormat(isig);
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat2 = datx.dat2;
    const int nres = ind.nrsact + ind.numown;
    const FStr<4> ctot = "Tot ";

    for (int iy = iys; iy <= iye; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        io::writeFmt(io::kScreen, "('+', ' Processing Year = ', i5)", iy);
        io::flush(io::kScreen);
        if (!annual) {
            budgetHeading(27, nullptr);
            if (gw) budgetGwHeading();
        }
        float ys[kCols + 1] = {}, ygw[kGw + 1] = {};
        for (int im = 1; im <= 12; ++im) {
            float t[kCols + 1] = {};
            const float fac = ind.fmo(im);
            for (int is = 1; is <= ind.numsta; ++is) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, ind.numsta, is);
                if (binRead(43, irec, dat1, ind.ndivo) != IoStat::Ok)
                    budgetReadStop("Outbal2", "OutBal2");
                for (int j = 1; j <= 34; ++j) dat1(j) = dat1(j) * fac;
                budgetNode(dat1, budgetResNode(is), outlet[is] != 0, t, adjtst, adjtot);
            }
            // The recharge term takes the consumptive use at the nodes, without the reservoirs'
            // evaporation.
            const float tcuNode = t[kCu];
            if (ind.numres > 0 && ind.nrsact != 0) {
                int k = 0;
                for (int ir = 1; ir <= ind.numres; ++ir) {
                    if (rs1.iressw(ir) == 0) continue;
                    // The reservoir's total record: the month's next one whose account is 0.
                    do {
                        ++k;
                        const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nres, k);
                        if (binRead(44, irec, dat2, ind.nreso) != IoStat::Ok)
                            budgetReadStop("Outbal2", "OutBal2");
                    } while (nint(dat2(27)) != 0);
                    for (int j = 1; j <= 26; ++j) dat2(j) = dat2(j) * fac;
                    t[kSep] += dat2(26);
                    t[kLoss] += dat2(25);
                    t[kEvap] += dat2(14);
                    t[kSto] += dat2(16) - dat2(1);
                    const float adjrc = dat2(24);
                    t[kDiv] = std::max(0.0f, t[kDiv] - adjrc);
                    if (std::fabs(adjrc) > kSmall) {
                        adjrct += adjrc;
                        adjtot -= adjrc;
                    }
                    t[kCu] += std::max(dat2(14), 0.0f);
                }
            }
            budgetTotals(t);
            float g[kGw + 1];
            const float trech = t[kDiv] + t[kPump] - tcuNode - t[kDelsm];
            g[1] = trech;
            g[2] = t[kWell];
            g[3] = t[kDep];
            g[4] = -1.0f;
            g[5] = t[kWell] + trech + t[kDep];
            g[6] = t[kPump];
            g[7] = t[kRet];
            g[8] = t[kLoss];
            g[9] = t[kGwin];
            g[10] = -1.0f;
            g[11] = t[kRet] + t[kPump] + t[kLoss] + t[kGwin];
            g[12] = g[5] - g[11];
            g[13] = t[kSal];

            for (int c = 1; c <= kCols; ++c) {
                sy4.dum(im, c) += t[c];
                sy4.dum(13, c) += t[c];
                ys[c] += t[c];
            }
            for (int c = 1; c <= kGw; ++c) {
                if (c == 4 || c == 10) {
                    sy4.dum(im, kGwOff + c) = -1.0f;
                    sy4.dum(13, kGwOff + c) = -1.0f;
                    continue;
                }
                sy4.dum(im, kGwOff + c) += g[c];
                sy4.dum(13, kGwOff + c) += g[c];
                ygw[c] += g[c];
            }
            if (!annual && fmtRow) {
                io::writeFmt(27, fmtRow, sy1.iyrmo(im), charx.xmonam(im), ioRun(&t[1], kCols));
                if (gw)
                    io::writeFmt(28, fmtRow, sy1.iyrmo(im), charx.xmonam(im), ioRun(&g[1], kGw));
            }
        }
        // Year end.
        float row[kCols + 1];
        budgetAnnual(ys, row);
        if (!annual) budgetUnderline(27, kCols);
        if (fmtRow) io::writeFmt(27, fmtRow, sy1.iyrmo(13), ctot, ioRun(&row[1], kCols));
        if (gw) {
            float grow[kGw + 1];
            for (int c = 1; c <= kGw; ++c) grow[c] = ygw[c] * ind.ftot;
            grow[12] = (ygw[5] - ygw[11]) * ind.ftot;
            grow[4] = -1.0f;
            grow[10] = -1.0f;
            if (!annual) budgetGwUnderline();
            if (fmtRow) io::writeFmt(28, fmtRow, sy1.iyrmo(13), ctot, ioRun(&grow[1], kGw));
        }
    }

    // End of the span: the averages.
    const float ftot = ind.ftot;
    const char* fmtAve = budgetAveFormat("Ave  ", isig);
    float v[kCols + kGw + 1];
    budgetHeading(27, nullptr);
    if (fmtAve)
        for (int im = 1; im <= 12; ++im) {
            for (int c = 1; c <= kCols; ++c) v[c] = sy4.dum(im, c) / ry;
            io::writeFmt(27, fmtAve, charx.xmonam(im), ioRun(&v[1], kCols));
        }
    budgetUnderline(27, kCols);
    if (fmtAve) {
        for (int c = 1; c <= kCols; ++c) v[c] = sy4.dum(13, c) * ftot / ry;
        io::writeFmt(27, fmtAve, ctot, ioRun(&v[1], kCols));
        io::writeFmt(27, budgetAdjFormat(" (6,7)", isig), -adjtot * ftot / ry,
                     (sy4.dum(13, kDiv) - adjtot) * ftot / ry);
        surfaceNotes(adjtst, adjrct, adjtot, ry);
    }
    if (report) {
        budgetYwb(ry, false, 0.0f);
        budgetYcu(ry);
    }
    if (gw) {
        budgetGwHeading();
        if (fmtAve)
            for (int im = 1; im <= 12; ++im) {
                for (int c = 1; c <= kGw; ++c) v[c] = sy4.dum(im, kGwOff + c) / ry;
                io::writeFmt(28, fmtAve, charx.xmonam(im), ioRun(&v[1], kGw));
            }
        budgetGwUnderline();
        for (int c = 1; c <= kGw; ++c) v[c] = sy4.dum(13, kGwOff + c) * ftot / ry;
        io::writeFmt(28, "('Ave  ', 1x, a4, 30f12.0)", ctot, ioRun(&v[1], kGw));
        groundWaterNotes();
    }
    const float ave = sy4.dum(13, kDel) * ftot / ry;
    for (int u : {io::kScreen, nlog})
        io::writeFmt(u, "(/,72('_'),/,'  Outbal2; Average Inflow - Outflow = ',f8.0)", ave);
    io::close(113);
    io::close(115);
}
