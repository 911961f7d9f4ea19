// dayset: the set-up of one daily time step of a daily run, called by the time loop at the start
// of every day (idy, and ido advanced) before the walk of the priority list. On the first day of
// the month it clears the month's accumulators of daymon and takes the month's operating-rule
// limits (monthStart). Every day it clears the results of the previous step; loads the day's
// instream demands and, through demand, the demands of the diversions and wells; builds the
// flow state from the day's base flows and from the returns less the depletions that fall due
// in today's slot ido of the daily circular buffers, with the ground-water exchange of gwsub;
// sets the reservoirs' targets and account columns 20 (content) and 23 (remaining decree) and
// clears their releases to the river of the previous day (projtf, replac, powrel); resets
// the storage rights of the reservoirs with a negative administration month (one fill a day);
// takes the day's downstream call; loads the plans' obligations, supplies and imports; clears the
// call markers; and sets the demands of the percent-of-flow instream rules (type 13), traced in
// the log with ichk 113. Flows cfs, volumes af.
#include "timeseries.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "walkspeed/runs.h"
#include "walkspeed/walkspeed.h"

namespace {

// x cfs enters the network at node n: at n itself (qtribu, river) and at every node below it
// (river, avinp).
void inflow(const int& n, const float& x) {
    sy2.qtribu(n) = sy2.qtribu(n) + x;
    sy2b.river(n) = sy2b.river(n) + x;
    int m = sy2.idncod(n);
    if (m == 0) return;
    for (int k = 1, nd = sy2.ndnnod(m); k <= nd; ++k) {
        sy2b.river(m) = sy2b.river(m) + x;
        sy2b.avinp(m) = sy2b.avinp(m) + x;
        m = sy2.idncod(m);
    }
}

// The day's inflows in one go, as the start-of-month set-up makes the month's: each entry adds its
// amount to every node below its entry node, so each node's sums depend only on the order of the
// entries. The nodes are laid out in runs that follow idncod (each run a stretch of river, node
// after node, laid out afresh each day from idncod itself: it costs little beside the walks), the
// sums are made in that layout, where a stretch is a contiguous block, and put back by node after
// the last entry: each node gets the same additions in the same order as the walk node by node.
struct DayInflows {
    int n = 0;
    std::vector<int> seq, pos, end;
    std::vector<float> r, a;
};

// How many entries of the return buffers ahead their memory is asked for.
constexpr int kAhead = 16;

int placeOf(const DayInflows& f, const int& node) { return f.pos[(size_t)node - 1]; }

// false when the arrays or the network do not allow the layout (the walk node by node then runs,
// reporting what is wrong as it always did).
bool layInflows(DayInflows& f, const int& numsta) {
    f.n = numsta;
    if (f.n < 1 || sy2.idncod.lbound() != 1 || sy2.idncod.extent() < f.n ||
        sy2.ndnnod.lbound() != 1 || sy2.ndnnod.extent() < f.n || sy2b.river.lbound() != 1 ||
        sy2b.river.extent() < f.n || sy2b.avinp.lbound() != 1 || sy2b.avinp.extent() < f.n)
        return false;
    const int* down = sy2.idncod.data();
    for (int x = 0; x < f.n; ++x)
        if (down[x] < 0 || down[x] > f.n) return false;
    layRiverRuns(down, f.n, f.seq, f.pos);
    f.end.assign((size_t)f.n + 1, 0);
    // end[p]: the last place of the run that holds place p.
    for (int q = f.n - 1; q >= 0; --q) {
        const int next = down[f.seq[(size_t)q] - 1];
        f.end[(size_t)q] =
            q + 1 < f.n && next != 0 && next == f.seq[(size_t)q + 1] ? f.end[(size_t)q + 1] : q;
    }
    f.r.assign((size_t)f.n, 0.0f);
    f.a.assign((size_t)f.n, 0.0f);
    return true;
}

// inflow(node, x) on the layout. The count of nodes below must stay on the network; otherwise
// false, with nothing added below the node (the caller then walks node by node, which reports
// it).
bool addInflow(DayInflows& f, const int& node, const float& x) {
    const int* down = sy2.idncod.data();
    const int* ndn = sy2.ndnnod.data();
    if (node < 1 || node > f.n) return false;
    const int d = down[node - 1];
    if (d != 0) {
        int count = ndn[d - 1];
        for (int p = placeOf(f, d); count > 0;) {
            const int e = std::min(f.end[(size_t)p], p + count - 1);
            count -= e - p + 1;
            if (count == 0) break;
            const int next = down[f.seq[(size_t)e] - 1];
            if (next == 0) return false;
            p = placeOf(f, next);
        }
    }
    // Every sum starts at +0 and gets only these additions, so none of them is ever -0 (a sum is
    // -0 only of two -0): adding a zero of either sign leaves each the same bits.
    if (x == 0.0f) return true;
    sy2.qtribu(node) = sy2.qtribu(node) + x;
    f.r[(size_t)placeOf(f, node)] += x;
    if (d == 0) return true;
    int count = ndn[d - 1];
    for (int p = placeOf(f, d); count > 0;) {
        const int e = std::min(f.end[(size_t)p], p + count - 1);
        riverRunAdd2(f.r.data() + p, f.a.data() + p, e - p + 1, x);
        count -= e - p + 1;
        if (count > 0) p = placeOf(f, down[f.seq[(size_t)e] - 1]);
    }
    return true;
}

// The sums back by node.
void storeInflows(const DayInflows& f) {
    for (int x = 1; x <= f.n; ++x) {
        sy2b.river(x) = f.r[(size_t)placeOf(f, x)];
        sy2b.avinp(x) = f.a[(size_t)placeOf(f, x)];
    }
}

// The first and one past the last account filled by storage right k.
int firstAccount(const int& k) { return rs1.nowner(rs3.iresco(1, k)) + rs3.iresco(2, k) - 1; }

// The first day of the month.
void monthStart() {
    const int numsta = ind.numsta;
    // 1. Nodes and return nodes.
    for (int n = 1; n <= numsta; ++n) {
        daycom.riverm(n) = 0.0f;
        daycom.availm(n) = 0.0f;
        daycom.avinpm(n) = 0.0f;
        daycom.gw2rivm(n) = 0.0f;
        daycom.gw2gwm(n) = 0.0f;
        for (int k = 1; k <= daycom.qdivm.extent(1); ++k) daycom.qdivm(k, n) = 0.0f;
    }
    for (int u = 1; u <= ind.nstrtn; ++u) {
        daycom.returm(u) = 0.0f;
        wel.deplm(u) = 0.0f;
    }
    // 2. and 3. Users and diversions.
    for (int iu = 1; iu <= ind.numuse; ++iu) daycom.divreqm(iu) = 0.0f;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        daycom.rlossm(nd) = 0.0f;
        daycom.qdivsm(nd) = 0.0f;
        daycom.qdivsom(nd) = 0.0f;
    }
    // 4. Wells.
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        daycom.divmonwm(nw) = 0.0f;
        daycom.divreqwm(nw) = 0.0f;
        daycom.rlosswm(nw) = 0.0f;
        daycom.rlossw2m(nw) = 0.0f;
        daycom.rdepwm(nw) = 0.0f;
        daycom.qdivswm(nw) = 0.0f;
        daycom.qdivswom(nw) = 0.0f;
        wel.divreqw(nw) = 0.0f;
    }
    // 5. Instream stations and their reach nodes.
    for (int i = 1; i <= ind.numifr; ++i) {
        daycom.flowrqm(i) = 0.0f;
        for (int j = ifr.ndnifb(i), j2 = ifr.ndnifb(i) + ifr.ndnifs(i) - 1; j <= j2; ++j)
            daycom.qdivrm(j) = 0.0f;
    }
    // 6. Account slots: column 20 starts the month with the account's content.
    daycom.qresm.clear();
    for (int a = 1; a <= ind.maxown; ++a) {
        for (int k = 1; k <= ind.maxacc; ++k) daycom.accrm(k, a) = 0.0f;
        daycom.accrm(20, a) = rs1.curown(a);
    }
    // 7. Remaining decrees at the start of the month: the reservoir's sum leaves out the
    // out-of-priority rights; column 23 of an account is set by the last right that fills it.
    for (int nr = 1; nr <= ind.numres; ++nr) daycom.ritremm(nr) = 0.0f;
    for (int k = 1; k <= ind.numrsr; ++k) {
        if (rs3.ityrsr(k) != -1)
            daycom.ritremm(rs3.iresco(1, k)) = daycom.ritremm(rs3.iresco(1, k)) + rs3.ritrem(k);
        const int a1 = firstAccount(k);
        for (int a = a1; a < a1 + account.nrown(k); ++a) daycom.accrm(23, a) = rs3.ritrem(k);
    }
    // 8. Reservoirs.
    for (int nr = 1; nr <= ind.numres; ++nr) {
        daycom.evapm(nr) = 0.0f;
        daycom.sepactm(nr) = 0.0f;
        daycom.volintm(nr) = rs2.cursto(nr);
        plancom.rlossrm(nr) = 0.0f;
        daycom.projtfm(nr) = 0.0f;
        daycom.replacm(nr) = 0.0f;
        daycom.powrelm(nr) = 0.0f;
    }
    // 9. to 11. Rules, users, wells.
    for (int k = 1; k <= ind.numopr; ++k) daycom.divom(k) = 0.0f;
    for (int iu = 1; iu <= ind.numuse; ++iu) {
        dv1.usemon(iu) = 0.0f;
        daycom.dcum(iu) = 0.0f;
        daycom.dcutm(iu) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.usemonw(nw) = 0.0f;
        daycom.dcuwm(nw) = 0.0f;
        daycom.dcutwm(nw) = 0.0f;
    }
    // 12. Plans: the storage shown for each day is the storage at the start of the month.
    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pdemm(np) = 0.0f;
        plancom.pdemtm(np) = 0.0f;
        plancom.psuplym(np) = 0.0f;
        plancom.psuplytm(np) = 0.0f;
        plancom.pevapm(np) = 0.0f;
        plancom.pwellcm(np) = 0.0f;
        plancom.pdrivem(np) = 0.0f;
        plancom.psupddm(np) = 0.0f;
        impcom.pimportm(np) = 0.0f;
        impcom.pimportt(np) = 0.0f;
        plancom.psto1m(np) = plancom.psto1(np);
    }
    // 13. The rules' limits of the month, and of the year in its first month.
    const int mon = ind.mon;
    for (int k = 1; k <= ind.numopr; ++k) {
        opr1.oprmaxm(k) = opr1.oprmax(k, mon);
        if (mon == 1) opr1.oprmaxa(k) = opr1.oprmax(k, 13);
    }
}

// Every day, steps 1 to 7: the results of the previous step cleared, the day's instream demands.
void clearStep() {
    const int idy = daycom.idy;
    for (int k = 1; k <= ind.numfrr; ++k) ifr.divi(k) = 0.0f;
    clearDivir();
    for (int k = 1; k <= ind.numrsr; ++k) rs3.divr(k) = 0.0f;
    for (int nr = 1; nr <= ind.numres; ++nr) account.ritremx(nr) = 0.0f;
    for (int k = 1; k <= ind.numdvr; ++k) dv3.divd(k) = 0.0f;
    for (int k = 1; k <= wel.numdvrw; ++k) wel.divdw(k) = 0.0f;
    for (int k = 1; k <= ind.numopr; ++k) {
        opr2.divo(k) = 0.0f;
        opr1.divds(k) = 0.0f;
        opr1.divde(k) = 0.0f;
        opr2.icallop(k) = 0;
    }
    for (int iu = 1; iu <= ind.numuse; ++iu) {
        effmaxc.dcu(iu) = 0.0f;
        effmaxc.dcut(iu) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        effmaxc.dcuw(nw) = 0.0f;
        effmaxc.dcutw(nw) = 0.0f;
    }
    for (int i = 1; i <= ind.numifr; ++i) {
        const float f = daycom.flowrd(idy, i);
        ifr.flowrq(i) = f;
        for (int j = ifr.ndnifb(i), j2 = ifr.ndnifb(i) + ifr.ndnifs(i) - 1; j <= j2; ++j) {
            ifr.florqr(j) = f;
            ifr.qdivr(j) = 0.0f;
        }
    }
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        dv1.divmon(nd) = 0.0f;
        dv1.rloss(nd) = 0.0f;
        soilc.qdivs(nd) = 0.0f;
        soilc.qdivso(nd) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.divmonw(nw) = 0.0f;
        wel.rlossw(nw) = 0.0f;
        wel.rlossw2(nw) = 0.0f;
        wel.rdepw(nw) = 0.0f;
        wel.carryw(nw) = 0.0f;
        soilc.qdivsw(nw) = 0.0f;
        soilc.qdivswo(nw) = 0.0f;
    }
}

// Steps 9 to 14: the flow state of the day from nothing.
void flows() {
    const int numsta = ind.numsta;
    const int idy = daycom.idy, ido = daycom.ido;
    for (int n = 1; n <= numsta; ++n) {
        sy2b.river(n) = 0.0f;
        sy2b.avinp(n) = 0.0f;
        sy2.qtribu(n) = 0.0f;
    }
    for (int nd = 1; nd <= ind.numdiv; ++nd) sy2.qstern(nd) = 0.0f;
    DayInflows lay;
    bool laid = !walkPlain() && layInflows(lay, numsta);
    // An entry the layout cannot take sends it and every entry after it to the walk node by node,
    // after the sums so far are put back.
    const auto enter = [&](const int& n, const float& x) {
        if (laid && addInflow(lay, n, x)) return;
        if (laid) storeInflows(lay);
        laid = false;
        inflow(n, x);
    };
    for (int g = 1; g <= ind.numrun; ++g) enter(sy2.irusta(g), daycom.virind(idy, g));
    // The flow at each diversion after the base flows, before today's returns.
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        if (dv1.idvsta(nd) != 0)
            sy2.qstern(nd) = laid && dv1.idvsta(nd) >= 1 && dv1.idvsta(nd) <= numsta
                                 ? lay.r[(size_t)placeOf(lay, dv1.idvsta(nd))]
                                 : sy2b.river(dv1.idvsta(nd));
    // Today's slot of the return buffers is one value a column: the columns some entries on are
    // asked for ahead.
    const int nstrtn = ind.nstrtn;
    const bool ahead = laid && nstrtn > kAhead && daycom.returd.within(ido, 1) &&
                       wel.depld.within(ido, 1) && daycom.returd.within(1, 2) &&
                       daycom.returd.within(nstrtn, 2) && wel.depld.within(1, 2) &&
                       wel.depld.within(nstrtn, 2);
    const float* r = ahead ? &daycom.returd(ido, 1) : nullptr;
    const float* d = ahead ? &wel.depld(ido, 1) : nullptr;
    const long rs = daycom.returd.extent(1), ds = wel.depld.extent(1);
    for (int u = 1; u <= nstrtn; ++u) {
        if (ahead && u + kAhead <= nstrtn) {
            __builtin_prefetch(r + (long)(u + kAhead - 1) * rs);
            __builtin_prefetch(d + (long)(u + kAhead - 1) * ds);
        }
        enter(sy2.istrtn(u), daycom.returd(ido, u) - wel.depld(ido, u));
    }
    if (laid) storeInflows(lay);
    gwsub();
    // The node table in one clearing where its columns of the nodes are one stretch.
    FArray<float, 2>& qdiv = sy3.qdiv;
    const bool whole = !walkPlain() && numsta >= 1 && qdiv.lbound(1) == 1 &&
                       qdiv.extent(1) == ind.maxqdiv && qdiv.within(1, 2) && qdiv.within(numsta, 2);
    if (whole) std::fill_n(&qdiv(1, 1), (size_t)ind.maxqdiv * (size_t)numsta, 0.0f);
    for (int n = 1; n <= numsta; ++n) {
        sy3.currtn(n) = 0.0f;
        if (!whole)
            for (int k = 1; k <= ind.maxqdiv; ++k) sy3.qdiv(k, n) = 0.0f;
    }
}

// Steps 15 to 17: reservoirs and accounts; column 20 holds the day's starting content,
// column 23 the remaining decrees of the rights filling the account. The releases to the river
// (projtf, replac, powrel) start each day at 0, so that the day's reservoir record shows the
// day's releases; daymon keeps the month's sums.
void reservoirs() {
    const int idy = daycom.idy;
    for (int nr = 1; nr <= ind.numres; ++nr) {
        rs2.evap(nr) = 0.0f;
        rs1.sepact(nr) = 0.0f;
        rs1.sepact1(nr) = 0.0f;
        rs1.nsepcal(nr) = 0;
        rs2.volint(nr) = rs2.cursto(nr);
        rs3.tarmax(nr) = daycom.targetd(idy, nr);
        plancom.rlossr(nr) = 0.0f;
        rs2.projtf(nr) = 0.0f;
        rs2.replac(nr) = 0.0f;
        opr1.powrel(nr) = 0.0f;
    }
    sy3.qres.clear();
    for (int a = 1; a <= ind.maxown; ++a) {
        for (int k = 1; k <= ind.maxacc; ++k) account.accr(k, a) = 0.0f;
        account.accr(20, a) = rs1.curown(a);
    }
    for (int k = 1; k <= ind.numrsr; ++k) {
        const int nr = rs3.iresco(1, k);
        if (rs3.ityrsr(k) != -1) account.ritremx(nr) = account.ritremx(nr) + rs3.ritrem(k);
        const int a1 = firstAccount(k);
        for (int a = a1; a < a1 + account.nrown(k); ++a)
            account.accr(23, a) = account.accr(23, a) + rs3.ritrem(k);
    }
}

// Step 18: the one-fill reset of reservoir nr (administration month negative). The
// rights in force draw, in priority order, on the content of the reservoir's accounts: first-
// fill rights on the first-fill accounts (s1), second-fill rights on the others (s2); each keeps
// as its remaining decree what the content left unfilled. Out-of-priority rights get their
// whole decree.
void oneFill(const int& nr) {
    float s1 = 0.0f, s2 = 0.0f;
    for (int a = rs1.nowner(nr); a <= rs1.nowner(nr + 1) - 1; ++a) {
        if (account.n2own(a) > 1)
            s2 = s2 + rs1.curown(a);
        else
            s1 = s1 + rs1.curown(a);
    }
    for (int k = 1; k <= ind.maxrsr; ++k) {
        gen1.tot1x(k) = 0.0f;
        gen1.tot2x(k) = 0.0f;
    }
    for (int k = 1; k <= ind.numopr; ++k) opr1.divopr(k) = 0.0f;

    const int iyr = ind.iyr;
    for (int ip = 1; ip <= ind.ntorig; ++ip) {
        if (sy2.nwrord(1, ip) != 2) continue;
        const int k = sy2.nwrord(2, ip);
        if (rs3.iresco(1, k) != nr) continue;
        const bool inForce = (rs3.iresopr(k) > 0 && iyr >= rs3.irsrsw(k)) ||
                             (rs3.iresopr(k) < 0 && iyr + rs3.irsrsw(k) <= 0);
        if (!inForce) continue;
        if (rs3.ityrsr(k) == -1) {
            rs3.ritrem(k) = rs3.dcrres(k);
            continue;
        }
        const bool second = account.n2fill(k) > 1;
        float& s = second ? s2 : s1;
        const float d = rs3.dcrres(k);
        if (second)
            gen1.tot2x(k) = d;
        else
            gen1.tot1x(k) = d;
        const float r = d - s;
        if (r >= -0.1f) {
            rs3.ritrem(k) = r;
            s = std::max(s - d, 0.0f);
        } else {
            rs3.ritrem(k) = 0.0f;
            s = s - d;
        }
        rs3.ritpaper(k) = rs3.ritrem(k);
    }
}

// Step 20: each plan's obligation, supply and import of the day. Plans of types 3, 5,
// 9 and 14 carry their supply from day to day, and their storage starts at yesterday's end.
void plans() {
    const int ido = daycom.ido;
    const int mon = ind.mon;
    for (int np = 1; np <= plancom.nplan; ++np) {
        plancom.pdem(np) = plancom.pfail(np) / ind.factor + plancom.pobld(ido, np);
        plancom.pdemt(np) = plancom.pdem(np);
        plancom.pevap(np) = 0.0f;
        plancom.pwellc(np) = 0.0f;
        plancom.pdrive(np) = 0.0f;
        const float s = plancom.psupd(ido, np);
        const int t = plancom.iplntyp(np);
        if (t == 3 || t == 5 || t == 9 || t == 14) {
            plancom.psuply(np) = plancom.psuply(np) + s;
            plancom.psuplyt(np) = s;
            plancom.psto1(np) = plancom.psto2(np);
        } else {
            plancom.psuply(np) = s;
            plancom.psuplyt(np) = s;
        }
        impcom.pimport(np) = impcom.pimportx(mon, np);
        impcom.pimportt(np) = 0.0f;
    }
}

// Step 22: the percent-of-flow instream rules (type 13) set their station's demand of
// the day to a percent of the river at their source node; 0 in a month the rule is off.
void type13() {
    const int nlog = ind.nlog;
    const int mon = ind.mon, idy = daycom.idy;
    const float factor = ind.factor;
    for (int k = 1; k <= ind.numopr; ++k) {
        if (opr2.ityopr(k) != 13 || opr2.ioprsw(k) == 0) continue;
        const int i = opr2.iopdes(1, k);
        const int isx = opr2.iopsou(1, k);
        float riverx = -1.0f, cp = 0.0f, q = 0.0f;
        if (opr1.imonsw(k, mon) != 0) {
            riverx = sy2b.river(isx);
            cp = (float)opr2.iopsou(2, k);
            q = riverx * cp / 100.0f;
        }
        ifr.flowrq(i) = q;
        daycom.flowrd(idy, i) = q;

        if (ind.ichk == 113) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a)",
                         " DaySet; (Type 13); Operation Right ID = ", cid.corid(k),
                         " Demand Calculations");
            io::writeLine(nlog, std::string(79, ' ') + "  IndexQ  Factor  Demand");
            io::writeLine(nlog, " DaySet    Yr   Mo  Day Iter   On   nf ifcd  isx iso2"
                                "  riverx      cp  avindx Name                     ");
            io::writeLine(nlog, "         ____ ____ ____ ____ ____ ____ ____ ____ ____"
                                " _______ _______ _______ ________________________ ");
            io::writeFmt(nlog, "(a8, i5, 1x, a4, 7i5, 3f8.0, 1x, a24)", " DaySet ", sy1.iyrmo(mon),
                         charx.xmonam(mon), idy, ind.iwx, opr1.imonsw(k, mon), i, ifr.ifrsta(i),
                         isx, opr2.iopsou(2, k), riverx * factor, cp, q * factor, name1.xfrnam1(i));
        }
    }
}

} // namespace

void dayset() {
    if (daycom.idy == 1) monthStart();

    // Steps 1 to 7: the previous step's results cleared, the day's instream demands.
    clearStep();
    // Step 8: the day's demands of the diversions and wells.
    demand(1, ind.maxdiv, wel.maxdivw);
    // Steps 9 to 14: the day's flow state from the base flows and the returns due.
    flows();
    // Steps 15 to 17: the reservoirs' targets and account columns.
    reservoirs();
    // Step 18: the one-fill reset of the reservoirs with a negative administration month.
    for (int nr = 1; nr <= ind.numres; ++nr)
        if (rs1.iressw(nr) != 0 && (int)rs3.rdate(nr) < 0) oneFill(nr);
    // Step 19: the day's downstream call.
    if (dcallc.idcall != 0) dcallc.dcall1 = dcallc.dcalld(daycom.idy);
    // Step 20: the plans' obligations, supplies and imports.
    plans();
    // Step 21: the call markers cleared.
    for (int n = 1; n <= ind.numsta; ++n) callcom.imcdl(n) = -1;
    // Step 22: the demands of the percent-of-flow instream rules.
    if (opr2.isetopr(13) == 1) type13();
}
