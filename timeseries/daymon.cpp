// daymon: the month's accumulation of a daily run. itype 0, at the end of each day (after the
// walk and the end-of-step routines): adds the day's results into the month's accumulators of
// daycom (and deplm, rlossrm and the plans' month sums), has the day's binary records written by
// dayoutr (not with the detail switch ichk99 30) and empties today's slot ido of the daily
// circular buffers (returns, depletions, plan obligations and supplies). itype 1, once after the
// month's last day: turns the accumulators back into the model's step arrays, so that the
// month's writers see the month as in a monthly run: flows (cfs, the reservoirs' releases to the
// river among them) become the month's averages over its imd days, volumes (evaporation,
// seepage, the account columns, af) the month's totals, and contents (volint, ritremx, account
// columns 20 and 23) the values at the start of the month. Any other itype does nothing.
#include "timeseries.h"

#include "results/results.h"
#include "walkspeed/mode.h"
#include "walkspeed/walkspeed.h"

namespace {

// to(i) += from(i) for i = first..last, element by element, where both arrays hold those indexes
// (false, nothing added, otherwise: the caller's loop then reports the index).
bool addRange(FArray<float, 1>& to, const FArray<float, 1>& from, const int& first,
              const int& last) {
    if (last < first) return true;
    if (!to.within(first) || !to.within(last) || !from.within(first) || !from.within(last))
        return false;
    float* __restrict t = &to(first);
    const float* __restrict f = &from(first);
    const int n = last - first + 1;
    for (int i = 0; i < n; ++i) t[i] += f[i];
    return true;
}

// to(k, j) += from(k, j) for every k of the first dimension and j = first..last, element by
// element, where both arrays have the same first dimension and hold those columns.
bool addColumns(FArray<float, 2>& to, const FArray<float, 2>& from, const int& first,
                const int& last) {
    if (last < first) return true;
    if (to.lbound(1) != from.lbound(1) || to.extent(1) != from.extent(1) || to.extent(1) < 1 ||
        !to.within(first, 2) || !to.within(last, 2) || !from.within(first, 2) ||
        !from.within(last, 2))
        return false;
    float* __restrict t = &to(to.lbound(1), first);
    const float* __restrict f = &from(from.lbound(1), first);
    const long n = (long)to.extent(1) * (last - first + 1);
    for (long i = 0; i < n; ++i) t[i] += f[i];
    return true;
}

// Whether a holds indexes 1..n.
bool holds(const FArray<float, 1>& a, const int& n) { return a.within(1) && a.within(n); }

// The nodes' sums of the day in whole arrays; false when one of them does not hold the nodes
// (the node-by-node loop then runs, from the start: nothing has been added).
bool addNodes() {
    const int n = ind.numsta;
    if (n < 1) return true;
    if (!holds(daycom.riverm, n) || !holds(sy2b.river, n) || !holds(daycom.availm, n) ||
        !holds(sy2b.avail, n) || !holds(daycom.avinpm, n) || !holds(sy2b.avinp, n) ||
        !holds(daycom.gw2rivm, n) || !holds(wel.gw2riv, n) || !holds(daycom.gw2gwm, n) ||
        !holds(wel.gw2gw, n) || daycom.qdivm.lbound(1) != 1 || sy3.qdiv.lbound(1) != 1 ||
        daycom.qdivm.extent(1) != sy3.qdiv.extent(1) || !daycom.qdivm.within(1, 2) ||
        !daycom.qdivm.within(n, 2) || !sy3.qdiv.within(1, 2) || !sy3.qdiv.within(n, 2))
        return false;
    addRange(daycom.riverm, sy2b.river, 1, n);
    addRange(daycom.availm, sy2b.avail, 1, n);
    addRange(daycom.avinpm, sy2b.avinp, 1, n);
    addRange(daycom.gw2rivm, wel.gw2riv, 1, n);
    addRange(daycom.gw2gwm, wel.gw2gw, 1, n);
    addColumns(daycom.qdivm, sy3.qdiv, 1, n);
    return true;
}

// Today's slot ido of the return buffers returd and depld, for return positions 1..n: one value a
// column, so each is a line of memory of its own; the lines some positions on are asked for
// ahead. Gives the two slots' first values and the distance between positions, or false when
// the buffers do not hold them.
constexpr int kAhead = 16;

bool returnSlots(const int& ido, const int& n, float*& r, float*& d, long& rs, long& ds) {
    FArray<float, 2>& ret = daycom.returd;
    FArray<float, 2>& dep = wel.depld;
    if (n < 1 || !ret.within(ido, 1) || !dep.within(ido, 1) || !ret.within(1, 2) ||
        !ret.within(n, 2) || !dep.within(1, 2) || !dep.within(n, 2))
        return false;
    r = &ret(ido, 1);
    d = &dep(ido, 1);
    rs = ret.extent(1);
    ds = dep.extent(1);
    return true;
}

// returm(u) += returd(ido, u) and deplm(u) += depld(ido, u), u = 1..n.
bool addReturns(const int& ido, const int& n) {
    float *r, *d;
    long rs, ds;
    if (!returnSlots(ido, n, r, d, rs, ds) || !holds(daycom.returm, n) || !holds(wel.deplm, n))
        return false;
    float* rm = &daycom.returm(1);
    float* dm = &wel.deplm(1);
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(r + (i + kAhead) * rs);
            __builtin_prefetch(d + (i + kAhead) * ds);
        }
        rm[i] += r[i * rs];
        dm[i] += d[i * ds];
    }
    return true;
}

// returd(ido, u) = 0 and depld(ido, u) = 0, u = 1..n.
bool clearReturns(const int& ido, const int& n) {
    float *r, *d;
    long rs, ds;
    if (!returnSlots(ido, n, r, d, rs, ds)) return false;
    for (int i = 0; i < n; ++i) {
        if (i + kAhead < n) {
            __builtin_prefetch(r + (i + kAhead) * rs, 1);
            __builtin_prefetch(d + (i + kAhead) * ds, 1);
        }
        r[i * rs] = 0.0f;
        d[i * ds] = 0.0f;
    }
    return true;
}

// The reach nodes of instream station i.
int firstReach(const int& i) { return ifr.ndnifb(i); }
int lastReach(const int& i) { return ifr.ndnifb(i) + ifr.ndnifs(i) - 1; }

// The end of a day.
void addDay() {
    const int ido = daycom.ido;
    const bool whole = !walkPlain();
    // 1. Nodes and return nodes.
    for (int n = whole && addNodes() ? ind.numsta + 1 : 1; n <= ind.numsta; ++n) {
        daycom.riverm(n) = daycom.riverm(n) + sy2b.river(n);
        daycom.availm(n) = daycom.availm(n) + sy2b.avail(n);
        daycom.avinpm(n) = daycom.avinpm(n) + sy2b.avinp(n);
        daycom.gw2rivm(n) = daycom.gw2rivm(n) + wel.gw2riv(n);
        daycom.gw2gwm(n) = daycom.gw2gwm(n) + wel.gw2gw(n);
        for (int k = 1; k <= daycom.qdivm.extent(1); ++k)
            daycom.qdivm(k, n) = daycom.qdivm(k, n) + sy3.qdiv(k, n);
    }
    for (int u = whole && addReturns(ido, ind.nstrtn) ? ind.nstrtn + 1 : 1; u <= ind.nstrtn; ++u) {
        daycom.returm(u) = daycom.returm(u) + daycom.returd(ido, u);
        wel.deplm(u) = wel.deplm(u) + wel.depld(ido, u);
    }
    // 2. Diversions that are on, and their users.
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        daycom.rlossm(nd) = daycom.rlossm(nd) + dv1.rloss(nd);
        daycom.dcum(nd) = daycom.dcum(nd) + effmaxc.dcu(nd);
        daycom.dcutm(nd) = daycom.dcutm(nd) + effmaxc.dcut(nd);
        daycom.qdivsm(nd) = daycom.qdivsm(nd) + soilc.qdivs(nd);
        daycom.qdivsom(nd) = daycom.qdivsom(nd) + soilc.qdivso(nd);
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu)
            daycom.divreqm(iu) = daycom.divreqm(iu) + sy2b.divreq(iu);
    }
    // 3. Every well, whatever its switch.
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        daycom.divreqwm(nw) = daycom.divreqwm(nw) + wel.divreqw(nw);
        daycom.divmonwm(nw) = daycom.divmonwm(nw) + wel.divmonw(nw);
        daycom.rlosswm(nw) = daycom.rlosswm(nw) + wel.rlossw(nw);
        daycom.rlossw2m(nw) = daycom.rlossw2m(nw) + wel.rlossw2(nw);
        daycom.rdepwm(nw) = daycom.rdepwm(nw) + wel.rdepw(nw);
        daycom.dcuwm(nw) = daycom.dcuwm(nw) + effmaxc.dcuw(nw);
        daycom.dcutwm(nw) = daycom.dcutwm(nw) + effmaxc.dcutw(nw);
        daycom.qdivswm(nw) = daycom.qdivswm(nw) + soilc.qdivsw(nw);
        daycom.qdivswom(nw) = daycom.qdivswom(nw) + soilc.qdivswo(nw);
    }
    // 4. Instream stations and their reach nodes.
    for (int i = 1; i <= ind.numifr; ++i) {
        daycom.flowrqm(i) = daycom.flowrqm(i) + ifr.flowrq(i);
        for (int j = firstReach(i); j <= lastReach(i); ++j)
            daycom.qdivrm(j) = daycom.qdivrm(j) + ifr.qdivr(j);
    }
    // 5. Every reservoir position. The evaporation is what the day took out of the reservoir,
    // its accounts' evaporation: a day's evaporation of 0.1 af or less is computed but not
    // charged, and the month's record would otherwise show a loss its contents never had.
    const int mr = ind.maxres;
    const bool resWhole = whole && mr >= 1 && holds(plancom.rlossrm, mr) &&
                          holds(plancom.rlossr, mr) && holds(daycom.sepactm, mr) &&
                          holds(rs1.sepact, mr);
    if (resWhole) {
        addRange(plancom.rlossrm, plancom.rlossr, 1, mr);
        addRange(daycom.sepactm, rs1.sepact, 1, mr);
    }
    for (int nr = resWhole ? mr + 1 : 1; nr <= ind.maxres; ++nr) {
        plancom.rlossrm(nr) = plancom.rlossrm(nr) + plancom.rlossr(nr);
        daycom.sepactm(nr) = daycom.sepactm(nr) + rs1.sepact(nr);
    }
    for (int nr = 1; nr <= ind.numres; ++nr)
        daycom.evapm(nr) = daycom.evapm(nr) + resEvapCharged(nr);
    // The day's releases to the river of every reservoir.
    for (int nr = 1; nr <= ind.numres; ++nr) {
        daycom.projtfm(nr) = daycom.projtfm(nr) + rs2.projtf(nr);
        daycom.replacm(nr) = daycom.replacm(nr) + rs2.replac(nr);
        daycom.powrelm(nr) = daycom.powrelm(nr) + opr1.powrel(nr);
    }
    // 6. Account slots; columns 20 and 23 keep their start-of-month values.
    if (!(whole && daycom.qresm.lbound(1) == 1 && daycom.qresm.lbound(2) == 1 &&
          addColumns(daycom.qresm, sy3.qres, 1, daycom.qresm.extent(2))))
        for (int a = 1; a <= daycom.qresm.extent(2); ++a)
            for (int k = 1; k <= daycom.qresm.extent(1); ++k)
                daycom.qresm(k, a) = daycom.qresm(k, a) + sy3.qres(k, a);
    for (int a = 1; a <= ind.maxown; ++a)
        for (int k = 1; k <= ind.maxacc; ++k)
            if (k != 20 && k != 23) daycom.accrm(k, a) = daycom.accrm(k, a) + account.accr(k, a);
    // 7. Operating rules.
    for (int k = 1; k <= ind.numopr; ++k) daycom.divom(k) = daycom.divom(k) + opr2.divo(k);
    // 8. Plans; the starting storage shown for the day is the storage at the start of the month.
    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pdemm(np) = plancom.pdemm(np) + plancom.pdem(np);
        plancom.pdemtm(np) = plancom.pdemtm(np) + plancom.pdemt(np);
        plancom.psuplym(np) = plancom.psuplym(np) + plancom.psuply(np);
        plancom.psuplytm(np) = plancom.psuplytm(np) + plancom.psuplyt(np);
        impcom.pimportm(np) = impcom.pimportm(np) + impcom.pimportt(np);
        plancom.pevapm(np) = plancom.pevapm(np) + plancom.pevap(np);
        plancom.pwellcm(np) = plancom.pwellcm(np) + plancom.pwellc(np);
        plancom.pdrivem(np) = plancom.pdrivem(np) + plancom.pdrive(np);
        plancom.psupddm(np) = plancom.psupddm(np) + plancom.psupdd(np);
        plancom.psto1(np) = plancom.psto1m(np);
    }
    // 9. The day's binary records.
    if (ind.ichk99 != 30) dayoutr(ind.maxsta);
    // 10. Today's slot is free for what falls due ndlymxd days on.
    for (int u = whole && clearReturns(ido, ind.nstrtn) ? ind.nstrtn + 1 : 1; u <= ind.nstrtn;
         ++u) {
        daycom.returd(ido, u) = 0.0f;
        wel.depld(ido, u) = 0.0f;
    }
    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pobld(ido, np) = 0.0f;
        plancom.psupd(ido, np) = 0.0f;
    }
}

// The end of the month.
void endMonth() {
    const float b = (float)daycom.imd;
    for (int n = 1; n <= ind.numsta; ++n) {
        sy2b.river(n) = daycom.riverm(n) / b;
        sy2b.avail(n) = daycom.availm(n) / b;
        sy2b.avinp(n) = daycom.avinpm(n) / b;
        wel.gw2riv(n) = daycom.gw2rivm(n) / b;
        wel.gw2gw(n) = daycom.gw2gwm(n) / b;
        for (int k = 1; k <= daycom.qdivm.extent(1); ++k) sy3.qdiv(k, n) = daycom.qdivm(k, n) / b;
    }
    const int imo = ind.imo;
    for (int u = 1; u <= ind.nstrtn; ++u) {
        sy3.retur(imo, u) = daycom.returm(u) / b;
        wel.depl(imo, u) = wel.deplm(u) / b;
    }
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (dv1.idivsw(nd) == 0) continue;
        dv1.rloss(nd) = daycom.rlossm(nd) / b;
        effmaxc.dcu(nd) = daycom.dcum(nd) / b;
        effmaxc.dcut(nd) = daycom.dcutm(nd) / b;
        soilc.qdivs(nd) = daycom.qdivsm(nd) / b;
        soilc.qdivso(nd) = daycom.qdivsom(nd) / b;
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu)
            sy2b.divreq(iu) = daycom.divreqm(iu) / b;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.divreqw(nw) = daycom.divreqwm(nw) / b;
        wel.divmonw(nw) = daycom.divmonwm(nw) / b;
        wel.rlossw(nw) = daycom.rlosswm(nw) / b;
        wel.rlossw2(nw) = daycom.rlossw2m(nw) / b;
        wel.rdepw(nw) = daycom.rdepwm(nw) / b;
        effmaxc.dcuw(nw) = daycom.dcuwm(nw) / b;
        effmaxc.dcutw(nw) = daycom.dcutwm(nw) / b;
        soilc.qdivsw(nw) = daycom.qdivswm(nw) / b;
        soilc.qdivswo(nw) = daycom.qdivswom(nw) / b;
    }
    for (int i = 1; i <= ind.numifr; ++i) {
        ifr.flowrq(i) = daycom.flowrqm(i) / b;
        for (int j = firstReach(i); j <= lastReach(i); ++j) ifr.qdivr(j) = daycom.qdivrm(j) / b;
    }
    for (int nr = 1; nr <= ind.numres; ++nr) {
        rs2.volint(nr) = daycom.volintm(nr);
        rs2.evap(nr) = daycom.evapm(nr);
        rs1.sepact(nr) = daycom.sepactm(nr);
        account.ritremx(nr) = daycom.ritremm(nr);
        plancom.rlossr(nr) = plancom.rlossrm(nr) / b;
        rs2.projtf(nr) = daycom.projtfm(nr) / b;
        rs2.replac(nr) = daycom.replacm(nr) / b;
        opr1.powrel(nr) = daycom.powrelm(nr) / b;
    }
    for (int a = 1; a <= daycom.qresm.extent(2); ++a)
        for (int k = 1; k <= daycom.qresm.extent(1); ++k) sy3.qres(k, a) = daycom.qresm(k, a);
    for (int a = 1; a <= ind.maxown; ++a)
        for (int k = 1; k <= ind.maxacc; ++k) account.accr(k, a) = daycom.accrm(k, a);
    for (int k = 1; k <= ind.numopr; ++k) opr2.divo(k) = daycom.divom(k) / b;
    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pdem(np) = plancom.pdemm(np) / b;
        plancom.pdemt(np) = plancom.pdemtm(np) / b;
        plancom.psuply(np) = plancom.psuplym(np) / b;
        plancom.psuplyt(np) = plancom.psuplytm(np) / b;
        plancom.pevap(np) = plancom.pevapm(np) / b;
        plancom.pwellc(np) = plancom.pwellcm(np) / b;
        plancom.pdrive(np) = plancom.pdrivem(np) / b;
        plancom.psupdd(np) = plancom.psupddm(np) / b;
        impcom.pimport(np) = impcom.pimportm(np) / b;
    }
}

} // namespace

void daymon(const int& itype) {
    if (itype == 0)
        addDay();
    else if (itype == 1)
        endMonth();
}
