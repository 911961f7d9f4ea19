// bomsec_res: the reservoirs and accounts at the start of a month (af throughout).
// A. At a reservoir's administration month (every month when the integer part of rdate is
//    negative, and at the first step of the run) the remaining decrees of its storage rights are
//    reset: the content of its first-fill and of its second-fill accounts is charged against the
//    decrees of the rights of that fill class that are on this year, most senior first.
// B. An out-of-priority storage right stops the run (the first in file order).
// C. The month's minimum content and target of every target row; a target below -0.1 asks for
//    an even drawdown to the next target above 0.1 (this year's later months, then next year's
//    table). A row without such a target keeps the content, or the minimum content when that is
//    higher, and the log says so naming the reservoir.
// D. The step values of every reservoir that is on, with its account columns cleared and
//    column 20 seeded with the account's content.
// E. The one-fill constraint: ritremx of each reservoir and column 23 of each account get the
//    remaining decrees of the rights that fill them (every right, on or off).
// F. qmains(1) and ownmon of every account.
// istart is 1 at the first step of the run. Traces: ioutr 1 to 3 the decree resets and column
// 23, ioutt 1 the targets, ichk 94 the progress lines.
#include "driver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// Whether storage right l is on in year iyr by its switch.
bool rightOnThisYear(const int& l) {
    const int sw = rs3.iresopr(l);
    if (sw == 0) return false;
    if (sw > 0) return ind.iyr >= rs3.irsrsw(l);
    return ind.iyr <= -rs3.irsrsw(l);
}

// A.
void resetDecrees(const int& istart, const int& ioutr) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    // The storage rights in priority order with their walk positions, taken from the priority
    // list once per call and put by reservoir (in that order within each), so that each
    // reservoir visits its own rights without the whole list.
    std::vector<std::pair<int, int>> storage, byRes;
    std::vector<int> first, at;
    for (int iw = 1; iw <= ind.ntorig; ++iw)
        if (sy2.nwrord(1, iw) == 2) storage.emplace_back(iw, sy2.nwrord(2, iw));
    const int numres = std::max(ind.numres, 0);
    first.assign((size_t)numres + 2, 0);
    const auto reservoirOf = [&](const int& l) {
        const int r = rs3.iresco(1, l);
        return r >= 1 && r <= numres ? r : 0; // 0: of no reservoir visited below
    };
    for (const auto& [iw, l] : storage) ++first[(size_t)reservoirOf(l) + 1];
    for (int r = 1; r <= numres + 1; ++r) first[(size_t)r] += first[(size_t)r - 1];
    byRes.resize(storage.size());
    at.assign(first.begin(), first.end() - 1);
    for (const auto& e : storage) byRes[(size_t)at[(size_t)reservoirOf(e.second)]++] = e;

    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (ioutr == 1)
            io::writeFmt(nlog, "(' Bomsec; nr, cresid', i5, 1x, a12, f5.1)", nr, cid.cresid(nr),
                         rs3.rdate(nr));
        if (rs1.iressw(nr) == 0) continue;
        const int iadm = (int)rs3.rdate(nr); // truncated toward zero: -0.5 is month 0
        if (!(iadm == mon || iadm < 0 || istart == 1)) continue;

        // Steps 1 to 3: the content of the first-fill and second-fill accounts, the sums cleared.
        float cursto1 = 0.0f, cursto2 = 0.0f;
        for (int a = rs1.nowner(nr); a <= rs1.nowner(nr + 1) - 1; ++a) {
            if (account.n2own(a) <= 1) cursto1 += rs1.curown(a);
            if (account.n2own(a) >= 2) cursto2 += rs1.curown(a);
        }
        for (int l = 1; l <= ind.maxrsr; ++l) {
            gen1.tot1x(l) = 0.0f;
            gen1.tot2x(l) = 0.0f;
        }
        for (int k = 1; k <= ind.numopr; ++k) opr1.divopr(k) = 0.0f;

        // Step 4: that content charged against the decrees of the rights on, most senior first.
        for (int k = first[(size_t)nr]; k < first[(size_t)nr + 1]; ++k) {
            const auto& [iw, l] = byRes[(size_t)k];
            if (!rightOnThisYear(l)) continue;
            if (ioutr == 1) {
                io::writeList(nlog, " Bomsec; nr,l2,irsrsw(l2),dcrres(l2)");
                io::writeList(nlog, nr, l, rs3.irsrsw(l), rs3.dcrres(l));
            }
            if (rs3.ityrsr(l) == -1) {
                rs3.ritrem(l) = rs3.dcrres(l);
                continue;
            }
            const bool first = account.n2fill(l) <= 1;
            float& c = first ? cursto1 : cursto2;
            float& t = first ? gen1.tot1x(l) : gen1.tot2x(l);
            const float dcr = rs3.dcrres(l);
            t = t + dcr;
            if (dcr - c >= -0.1f) {
                rs3.ritrem(l) = dcr - c;
                c = std::max(c - t, 0.0f);
            } else {
                rs3.ritrem(l) = 0.0f;
                c = c - dcr;
            }
            rs3.ritpaper(l) = rs3.ritrem(l);
            if (ioutr == 2)
                io::writeList(nlog, " Bomsec; reset ", cid.cresid(nr), cid.creswr(l),
                              sy1.iyrmo(mon), mon, iw, l, account.n2fill(l), nr, rs3.iresco(1, l),
                              rs3.rdate(nr), dcr, first ? gen1.tot1x(l) : gen1.tot2x(l),
                              rs2.cursto(nr), cursto1, cursto2, rs3.ritrem(l), rs3.ritpaper(l),
                              account.ritremx(nr));
        }
    }
}

// B.
void outOfPriority() {
    const int nlog = ind.nlog;
    for (int l = 1; l <= ind.numrsr; ++l) {
        if (rs3.ityrsr(l) != -1) continue;
        io::writeLine(
            nlog, std::string("  Bomsec; Problem reservoir right ").append(cid.creswr(l).view()));
        logLines(nlog,
                 {"          is an Out-of-Priority water right.",
                  "          Out-of-Priority diversions to a reservoir or",
                  "          diversion are now controlled by a type 38", "          operating rule",
                  "          Recommend you delete the OOP reservoir right",
                  "          and add a type 38 operating rule"});
        bomsec_stop();
    }
}

// C.
void monthlyTargets(const int& ioutt) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    float rnextar = 0.0f;
    for (int im = 1; im <= ind.nummin; ++im) {
        const int nr = rs3.irsmin(im);
        rs1.volmin(nr) = rs3.conmin(mon, im);
        rs3.tarmax(nr) = rs3.targetx(mon, im);
        if (rs3.targetx(mon, im) < -0.1f) {
            int n = 1;
            bool found = false;
            for (int m = mon; m <= 12 && !found; ++m) {
                const float v = rs3.targetx(m, im);
                if (v < -0.1f) n = n + 1;
                if (v > 0.1f) {
                    rnextar = v;
                    found = true;
                }
            }
            for (int m = 1; m <= 12 && !found; ++m) {
                const float v = rs3.targetn(m, im);
                if (v < -0.1f) n = n + 1;
                if (v > 0.1f) {
                    rnextar = v;
                    found = true;
                }
            }
            const float cursto = rs2.cursto(nr);
            if (found) {
                rs3.tarmax(nr) =
                    std::max(cursto - (cursto - rs3.targetx(mon, im) - rnextar) / (float)n,
                             rs3.conmin(mon, im));
            } else {
                // No target to draw down to: the reservoir holds what it has.
                rs3.tarmax(nr) = std::max(cursto, rs3.conmin(mon, im));
                logRule(nlog);
                io::writeLine(nlog, std::string("  Bomsec; Warning reservoir ")
                                        .append(cid.cresid(nr).view())
                                        .append(" has a negative target in month ")
                                        .append(charx.xmonam(mon).trim()));
                io::writeLine(nlog, "          and no positive target later this year or next"
                                    " year to draw down to");
                io::writeFmt(
                    nlog, "(a,f12.2)",
                    "          Target set to the content or minimum (af) = ", rs3.tarmax(nr));
            }
            rs3.targetx(mon, im) = rs3.tarmax(nr);
            if (ioutt == 1) io::writeList(nlog, " Bomsec; ", mon, cursto, rs3.tarmax(nr), rnextar);
        }
        if (ioutt == 1) {
            io::writeList(nlog, " Bomsec; mon, nm, im, cresid(im) ... ");
            io::writeList(nlog, mon, im, nr, cid.cresid(nr), rs3.tarmax(nr), rs3.targetx(mon, im));
        }
    }
}

// D.
void reservoirResets() {
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        rs2.projtf(nr) = 0.0f;
        rs2.replac(nr) = 0.0f;
        opr1.powrel(nr) = 0.0f;
        account.ritremx(nr) = 0.0f;
        rs2.volint(nr) = rs2.cursto(nr);
        rs1.sepact(nr) = 0.0f;
        rs1.sepact1(nr) = 0.0f;
        rs1.nsepcal(nr) = 0;
        plancom.rlossr(nr) = 0.0f;
        for (int a = rs1.nowner(nr); a <= rs1.nowner(nr + 1) - 1; ++a) {
            for (int i = 1; i <= ind.maxacc; ++i) account.accr(i, a) = 0.0f;
            account.accr(20, a) = rs1.curown(a);
        }
    }
}

// E.
void oneFillConstraint(const int& ioutr) {
    for (int l = 1; l <= ind.numrsr; ++l) {
        const int nr = rs3.iresco(1, l);
        account.ritremx(nr) = account.ritremx(nr) + rs3.ritrem(l);
        const int first =
            accountRun("Bomsec", cid.creswr(l), nr, rs3.iresco(2, l), account.nrown(l));
        for (int a = first; a <= first + account.nrown(l) - 1; ++a) {
            account.accr(23, a) = account.accr(23, a) + rs3.ritrem(l);
            if (ioutr == 3)
                io::writeList(ind.nlog, " Bomsec; one fill ", l, cid.creswr(l), nr, a,
                              rs3.ritrem(l), account.accr(23, a), account.ritremx(nr));
        }
    }
}
} // namespace

void bomsec_res(const int& istart) {
    const int nlog = ind.nlog;
    const bool progress = ind.ichk == 94;
    const int ioutr = logging.log_ioutr;
    const int ioutt = logging.log_ioutt;

    if (ind.numres > 0) {
        if (progress) io::writeLine(nlog, "  Bomsec; 3 Reservoirs");
        resetDecrees(istart, ioutr);
        if (progress) io::writeLine(nlog, "  Bomsec; End of Reservoir Loop");
        if (progress) io::writeList(nlog, "  Bomsec; X OOP right ", ind.numrsr);
        outOfPriority();
    }
    if (ind.numres != 0 && ind.nummin != 0) {
        if (progress) io::writeLine(nlog, "  Bomsec; 6 Monthly Reservoirs ");
        monthlyTargets(ioutt);
    }
    if (ind.numres != 0) {
        if (progress) io::writeLine(nlog, "  Bomsec; 8 Reservoirs ");
        reservoirResets();
    }
    oneFillConstraint(ioutr);
    for (int a = 1; a <= ind.numown; ++a) {
        rs2.qmains(1, a) = 0.0f;
        rs2.ownmon(a) = 0.0f;
    }
}
