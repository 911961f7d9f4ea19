// evasec: the net evaporation of the step of every reservoir that is on, at the end of the step.
// The depth is evaporation less precipitation of the reservoir's climate stations (feet, each
// station's monthly value weighted in percent; a daily step takes the month's value over its
// days), over the mean of the surface areas (acres) at the step's first content volint and at the
// content cursto: evap(nr), af, negative for a gain. In a simulation the loss is limited to what
// the evaporating accounts hold and a gain to their free space, and is charged to cursto (kept
// within 0 and volmax) and to the accounts (accr(24, account)): a fixed percent (pcteva above
// 0.1) or a share by content (0 to 0.1); an account whose pcteva is negative as an integer takes
// none. What the first pass cannot place goes, from the last evaporating account backwards, to
// the accounts that can take it. Net evaporation of 0.1 af or less is shown but not charged. The
// baseflow modes (ioptio 1, 9) compute evap(nr) only. Nothing is booked into qres.
#include "reservoirs.h"

#include <cmath>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "control/control.h"
#include "state/scratch_blocks.h"

namespace {

constexpr float small = 0.1f;

// The working values of one reservoir, kept for the detailed output and the closure message.
struct EvapWork {
    int icase = 0;
    float evap0 = 0.0f, rain0 = 0.0f, area0 = 0.0f;
    float evap1 = 0.0f, evap2 = 0.0f, evap3 = 0.0f;
    float sum = 0.0f, sumx = 0.0f, cursto0 = 0.0f, ev = 0.0f;
};

// The contents of the accounts as the reservoir's charge began, for the detailed output; its
// storage is kept from call to call, so a step allocates nothing.
std::vector<float>& ownBefore = scratch.evasecBefore;

// A climate station ID of the reservoir's list that is not among the stations read: the IDs and
// the stations in the log, then the stop. Exactly one of cevar1 and cprer1 is the missing ID;
// the other is "NA".
[[noreturn]] void stationMissing(const int& nr, const FStr<12>& cevar1, const FStr<12>& cprer1) {
    const int nlog = ind.nlog;
    for (int u : {(int)io::kScreen, nlog}) {
        io::writeFmt(u,
                     "(' Evasec; Cannot find Evap or Ppt Id for reservoir ', a12,        "
                     "'         Evap id = ',a12,/                                       "
                     "'         Ppt id  = ', a12)",
                     cid.cresid(nr), cevar1, cprer1);
    }
    for (int k = 1; k <= ind.numeva; ++k) io::writeFmt(nlog, "(2(1x,a12))", cevar1, cid.cevaid(k));
    for (int k = 1; k <= ind.numpre; ++k) io::writeFmt(nlog, "(2(1x,a12))", cprer1, cid.cpreid(k));
    stopWith(" Stopped in Evasec, see the log file (*.log)", "  Stopped in Evasec");
}

// The weighted depth (feet) of entries i1..i2 of a climate list: weight (percent) times the
// month's value of every station whose ID matches, a daily step taking the month's value over
// its days. An entry without a station stops the run.
float depth(const int& nr, const int& i1, const int& i2, const FArray<FStr<12>, 1>& cent,
            const FArray<float, 1>& weig, const FArray<float, 2>& rate,
            const FArray<FStr<12>, 1>& csta, const int& nsta, const bool& evaporation) {
    const int mon = ind.mon;
    const bool daily = daycom.iday == 1;
    float d = 0.0f;
    for (int i = i1; i <= i2; ++i) {
        bool found = false;
        for (int k = 1; k <= nsta; ++k) {
            if (!(csta(k) == cent(i))) continue;
            found = true;
            float term = weig(i) * rate(mon, k) / 100.0f;
            if (daily) term = term / (float)sy1.mthday(mon);
            d += term;
        }
        if (!found) {
            const FStr<12> na = "NA";
            if (evaporation)
                stationMissing(nr, cent(i), na);
            else
                stationMissing(nr, na, cent(i));
        }
    }
    return d;
}

// The detailed output (ichk 11): the reservoir's heading and line and, in a simulation, a line
// per account and their total.
void detail(const int& nr, const EvapWork& w, const bool& sim) {
    const int nlog = ind.nlog;
    const int iyr = ind.iyr, mon = ind.mon;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a5,1x,a12,4a5,20a12)", "   nr", "ID          ", "  iyr", "  mon", " Res#",
                 "icase", "evap0", "rain0", "area0", "evap1", "evap2", "evap3", "evap(nr)", "sum",
                 "cursto0", "cursto", "ev", "small");
    io::writeFmt(nlog, "(a5,1x,a12,4a5,20a12)", "", "", "", "", "", "", "ft", "ft", "ac", "acft",
                 "acft", "acft", "acft", "acft", "acft", "acft", "acft", "acft");
    io::writeFmt(nlog, "(i5, 1x, a12, 4i5, 2f12.3, 20f12.1)", nr, cid.cresid(nr), iyr, mon, nr,
                 w.icase, w.evap0, w.rain0, w.area0, w.evap1, w.evap2, w.evap3, rs2.evap(nr), w.sum,
                 w.cursto0, rs2.cursto(nr), w.ev, small);
    if (!sim) return;
    const int iri = rs1.nowner(nr), ire = rs1.nowner(nr + 1) - 1;
    float t[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int n = iri; n <= ire; ++n) {
        const float before = ownBefore[(size_t)(n - iri)];
        io::writeFmt(nlog, "(9x,4i5,4f12.3, 20f12.1)", iyr, mon, n, w.icase, w.evap1, w.evap2,
                     w.evap3, rs2.evap(nr), rs1.ownmax(n), before, rs1.curown(n), rs1.pcteva(n),
                     account.accr(24, n));
        t[0] += rs1.ownmax(n);
        t[1] += before;
        t[2] += rs1.curown(n);
        t[3] += rs1.pcteva(n);
        t[4] += account.accr(24, n);
    }
    io::writeFmt(nlog, "(9x,2i5,a5,i5, 4f12.3, 20f12.1)", iyr, mon, "Total", w.icase, w.evap1,
                 w.evap2, w.evap3, rs2.evap(nr), t[0], t[1], t[2], t[3], t[4]);
}

bool evaporates(const int& n) { return (int)rs1.pcteva(n) >= 0; }

// Steps 7 to 13: the charge of the net evaporation to the content and the accounts.
void charge(const int& nr, EvapWork& w, const bool& trace2) {
    const int nlog = ind.nlog;
    const int iri = rs1.nowner(nr), ire = rs1.nowner(nr + 1) - 1;
    float& evap = rs2.evap(nr);
    float& cursto = rs2.cursto(nr);

    // Step 7: the evaporating accounts are held within 0 and their capacity.
    for (int n = iri; n <= ire; ++n) {
        if (!evaporates(n)) continue;
        float& own = rs1.curown(n);
        if (own < 0.0f) own = 0.0f;
        if (own > rs1.ownmax(n)) own = rs1.ownmax(n);
        w.sum += own;
        w.sumx += rs1.ownmax(n) - own;
    }

    // Step 8: a loss at most what they hold, a gain at most their free space; the limited value
    // is the one charged.
    w.evap2 = evap;
    if (evap >= 0.0f) {
        if (w.evap2 > w.sum) w.evap2 = w.sum;
    } else {
        if (w.evap2 < -w.sumx) w.evap2 = -w.sumx;
    }
    evap = w.evap2;

    // Step 9: nothing to charge.
    w.cursto0 = cursto;
    if (std::fabs(evap) <= small) {
        w.icase = 1;
        return;
    }
    if (w.sum <= small && evap > small) {
        evap = 0.0f;
        w.icase = 2;
        return;
    }
    if (w.sumx <= small && evap < small) {
        evap = 0.0f;
        w.icase = 3;
        return;
    }

    // Step 10: the content, kept within 0 and volmax.
    cursto -= evap;
    if (cursto < 0.001f) {
        evap += cursto;
        cursto = 0.0f;
    }
    if (cursto > rs1.volmax(nr)) {
        evap = evap + cursto - rs1.volmax(nr);
        cursto = rs1.volmax(nr);
    }
    w.evap3 = evap;
    w.ev = w.evap3;
    w.icase = 4;

    // Step 11: each account's share. A share by content needs content to share by: with none
    // (sum 0 or less) it is 0 and the second pass places the amount.
    for (int n = iri; n <= ire; ++n) {
        account.accr(24, n) = 0.0f;
        if (!evaporates(n)) continue;
        float c;
        if (rs1.pcteva(n) > 0.1f) {
            c = rs1.pcteva(n) * w.evap3 / 100.0f;
        } else {
            float f = 0.0f;
            if (w.sum > 0.0f) f = rs1.curown(n) / w.sum;
            if (f < 0.0f) f = 0.0f;
            c = f * w.evap3;
        }
        if (std::fabs(c) <= small) continue;
        float& own = rs1.curown(n);
        const float former = own;
        own -= c;
        if (own <= small) {
            c = former;
            own = 0.0f;
        } else if (own > rs1.ownmax(n)) {
            c = c + (own - rs1.ownmax(n));
            own = rs1.ownmax(n);
        }
        w.ev -= c;
        account.accr(24, n) = c;
    }

    // Step 12: the rest, from the last evaporating account backwards.
    if (std::fabs(w.ev) <= small) return;
    w.icase = 5;
    for (int n = ire; n >= iri; --n) {
        if (!evaporates(n)) continue;
        float& own = rs1.curown(n);
        const float ownmax = rs1.ownmax(n);
        own -= w.ev;
        if (trace2) io::writeList(nlog, "  Evasec; irr, ev, c2", n, w.ev, own - ownmax);
        if (own > -small && own <= ownmax + small) {
            account.accr(24, n) += w.ev;
            w.ev = 0.0f;
            w.icase = 6;
            break;
        }
        if (own <= -small) {
            // Emptied: it gives what it held.
            account.accr(24, n) += w.ev + own;
            w.ev = -own;
            own = 0.0f;
        } else {
            // Filled: it takes what fits.
            const float ev1 = w.ev;
            const float cr1 = own - ownmax + w.ev;
            account.accr(24, n) += cr1;
            w.ev = ownmax - own;
            own = ownmax;
            if (trace2) io::writeList(nlog, " Evasec; irr, ev1, cr1, ev", n, ev1, cr1, w.ev);
        }
    }

    // Step 13: what no account could take.
    if (std::fabs(w.ev) > small) {
        io::writeFmt(nlog, "(a,f12.3)", "  Evasec; Problem closure term (ev) = ", w.ev);
        detail(nr, w, true);
        stopWith(" Stopped in Evasec, see the log file (*.log)", "  Stopped in Evasec");
    }
}

} // namespace

void evasec() {
    const int nlog = ind.nlog;
    const bool sim = ind.ioptio != 1 && ind.ioptio != 9;
    bool first = true;

    for (int nr = 1; nr <= ind.numres; ++nr) {
        // The next reservoir's table is fetched while this one is worked on: each table column
        // lies in memory of its own.
        if (nr < ind.numres && rs1.conten.within(nr + 1, 2) && rs1.suarea.within(nr + 1, 2)) {
            __builtin_prefetch(&rs1.conten(1, nr + 1));
            __builtin_prefetch(&rs1.suarea(1, nr + 1));
        }
        if (rs1.iressw(nr) == 0) continue;
        EvapWork w;
        rs2.evap(nr) = 0.0f;
        if (ind.ichk == 11 && first && ind.mon == 1)
            io::writeFmt(nlog, "(a,i5)", "  Evasec; Detailed Evap Data for ichk = ", ind.ichk);

        // Step 1: the entry check of the accounts (not in the baseflow mode).
        if (sim)
            chekres(nlog, ind.maxres, 0, 16, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown,
                    rs2.cursto, cid.cresid);

        // Step 2: the areas at the step's first and current contents.
        float area1 = 0.0f, area2 = 0.0f;
        interp(rs1.conten, rs1.suarea, nr, rs2.volint(nr), area1, rs1.nrange(nr), 1, nr,
               cid.cresid(nr));
        interp(rs1.conten, rs1.suarea, nr, rs2.cursto(nr), area2, rs1.nrange(nr), 1, nr,
               cid.cresid(nr));

        // Steps 3 to 5: the depths and the net evaporation.
        w.evap0 = depth(nr, rs1.nevapo(nr), rs1.nevapo(nr + 1) - 1, cid.cevar, rs1.weigev,
                        sy2a.evaprt, cid.cevaid, ind.numeva, true);
        if (ind.numpre > 0)
            w.rain0 = depth(nr, rs1.nprecp(nr), rs1.nprecp(nr + 1) - 1, cid.cprer, rs1.weigpr,
                            sy2a.preprt, cid.cpreid, ind.numpre, false);
        rs2.evap(nr) = w.evap0 - w.rain0;
        w.area0 = 0.5f * (area1 + area2);
        rs2.evap(nr) = rs2.evap(nr) * w.area0;
        w.evap1 = rs2.evap(nr);
        w.cursto0 = rs2.cursto(nr);

        // Steps 6 to 13.
        if (sim) {
            const int iri = rs1.nowner(nr), ire = rs1.nowner(nr + 1) - 1;
            // Kept for the account lines of the detailed output and of the closure message.
            ownBefore.assign((size_t)(ire >= iri ? ire - iri + 1 : 0), 0.0f);
            for (int n = iri; n <= ire; ++n) ownBefore[(size_t)(n - iri)] = rs1.curown(n);
            charge(nr, w, ind.ichk == 11 && first);
        }

        // Step 14: the detailed output, then the exit check of the accounts.
        if (ind.ichk == 11) detail(nr, w, sim);
        if (sim)
            chekres(nlog, ind.maxres, 1, 16, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown,
                    rs2.cursto, cid.cresid);
        first = false;
    }
}
