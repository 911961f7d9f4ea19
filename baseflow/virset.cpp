// virset: the working arrays of a baseflow step. ityp 0, at the start of month mon of a monthly
// run: clears the step's per-node sums and the seventeen terms, loads the month's historic data
// (each gauge's increment, each diversion's diversion, requirement, recharge and use, each
// well's pumping and requirement, each reservoir's end-of-month content and release to
// recharge) and sets up the step's consumptive use (with variable efficiency the unmet
// requirements and demands and the efficiencies of the step, seteff). ityp 4, at the end of
// that month: stores each node's base flow in qhisto and its negative part in dum3 (the negated
// total base flow when that is at most 0.001 cfs, else 0). The daily kinds: ityp 1, at the start
// of day idy: clears the step (and on day 1 the month's sums), loads the day's historic data and
// sets up the consumptive use as ityp 0 does; each day takes the month's recharge rates
// (drechm, rrechm) and uses the rest of its diversion (duse = diverx - drech, not below 0), so
// that a month of equal days books the returns a monthly run books. ityp 2, at the end of the day:
// adds the day's terms to the month's sums and keeps the day's base flow of every node (qhistod,
// slot 32 the month's sum). ityp 3, at the end of the month: the terms become the month's daily
// averages. ityp 5, after ityp 3: stores the month's average base flow of every node in qhisto
// and its negative part in dum3; a gauge month whose historic volume is the missing mark (-999
// af) stores -999 af, as a monthly run does. Any other ityp does nothing.
#include "baseflow.h"

#include <algorithm>

#include "control/control.h"
#include "driver/driver.h"

namespace {

void clearStep() {
    for (int n = 1; n <= ind.numsta; ++n) {
        vir1.qhistox(n) = 0.0f;
        vir1.rtnacux(n) = 0.0f;
        vir1.divacux(n) = 0.0f;
        vir1.dumz(n) = 0.0f;
        vir1.dumr(n) = 0.0f;
        vir1.dumu(n) = 0.0f;
        vir2.depacu(n) = 0.0f;
        vir1.qdivsx(n) = 0.0f;
        vir1.qdivsox(n) = 0.0f;
        vir1.qcux(n) = 0.0f;
        vir1.qloss(n) = 0.0f;
        vir1.qpump(n) = 0.0f;
    }
}

void clearTerms() {
    for (FArray<float, 1>* t :
         {&vir2.tempq, &vir2.tempi, &vir2.tempd, &vir2.tempr, &vir2.tempw, &vir2.temps,
          &vir2.tempe, &vir2.temph, &vir2.tempno, &vir2.tempts, &vir2.tempfs, &vir2.tempcu,
          &vir2.templ, &vir2.tempp, &vir2.tempdre, &vir2.tempuse, &vir2.temprre})
        for (int n = 1; n <= ind.numsta; ++n) (*t)(n) = 0.0f;
}

// The consumptive use of the step starts from nothing; with variable efficiency the unmet
// requirement is the step's requirement and the remaining demand its diversion.
void cuSetup() {
    if (effmaxc.ieffmax == 1) {
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
                const float diwrx = vir1.diwrx(iu);
                effmaxc.diwrreq(iu) = diwrx;
                effmaxc.dcu(iu) = 0.0f;
                effmaxc.dcut(iu) = 0.0f;
                sy2b.divreq(iu) = vir1.diverx(iu);
                dv1.rloss(iu) = 0.0f;
                newcu.diwrsf(iu) = diwrx * newcu.areasf(iu);
                newcu.diwrss(iu) = diwrx * newcu.areass(iu);
                newcu.diwrgf(iu) = diwrx * newcu.areagf(iu);
                newcu.diwrgs(iu) = diwrx * newcu.areags(iu);
            }
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            effmaxc.diwrreqw(nw) = vir1.diwrwx(nw);
            effmaxc.dcuw(nw) = 0.0f;
            effmaxc.dcutw(nw) = 0.0f;
            wel.divreqw(nw) = vir1.diverwx(nw);
            wel.rlossw(nw) = 0.0f;
            newcu.diwrgfw(nw) = vir1.diwrwx(nw) * newcu.areagfw(nw);
            newcu.diwrgsw(nw) = vir1.diwrwx(nw) * newcu.areagsw(nw);
        }
        seteff();
    } else {
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
                effmaxc.dcu(iu) = 0.0f;
                effmaxc.dcut(iu) = 0.0f;
                dv1.rloss(iu) = 0.0f;
            }
        }
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            effmaxc.dcuw(nw) = 0.0f;
            effmaxc.dcutw(nw) = 0.0f;
            wel.rlossw(nw) = 0.0f;
        }
    }
}

void monthStart() {
    const int mon = ind.mon;
    clearStep();
    for (int ir = 1; ir <= ind.numrun; ++ir) vir1.virinpx(ir) = sy2b.virinp(mon, ir);
    clearTerms();
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        vir1.diverx(nd) = dv4.diver(mon, nd);
        vir1.diwrx(nd) = effmaxc.diwr(mon, nd);
        soilc.qdivs(nd) = 0.0f;
        soilc.qdivso(nd) = 0.0f;
        dv1.drech(nd) = dv1.drechm(mon, nd);
        dv1.duse(nd) = dv1.dusem(mon, nd);
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        vir1.diverwx(nw) = wel.diverw(mon, nw);
        vir1.diwrwx(nw) = effmaxc.diwrw(mon, nw);
        soilc.qdivsw(nw) = 0.0f;
        soilc.qdivswo(nw) = 0.0f;
    }
    for (int nr = 1; nr <= ind.numres; ++nr) {
        vir1.resvolx(nr) = bases.resvol(mon, nr);
        plancom.rlossr(nr) = 0.0f;
        rs1.rrech(nr) = rs1.rrechm(mon, nr);
    }
    cuSetup();
}

// The seventeen terms of the step with their month's sums, in the same order.
struct TermSum {
    FArray<float, 1>* term;
    FArray<float, 1>* sum;
};
const TermSum kSums[17] = {
    {&vir2.tempq, &vir3.tempqm},     {&vir2.tempi, &vir3.tempim},
    {&vir2.tempd, &vir3.tempdm},     {&vir2.tempr, &vir3.temprm},
    {&vir2.tempw, &vir3.tempwm},     {&vir2.tempe, &vir3.tempem},
    {&vir2.temps, &vir3.tempsm},     {&vir2.temph, &vir3.temphm},
    {&vir2.tempno, &vir3.tempnom},   {&vir2.tempts, &vir3.temptsm},
    {&vir2.tempfs, &vir3.tempfsm},   {&vir2.tempcu, &vir3.tempcum},
    {&vir2.templ, &vir3.templm},     {&vir2.tempp, &vir3.temppm},
    {&vir2.temprre, &vir3.temprrem}, {&vir2.tempdre, &vir3.tempdrem},
    {&vir2.tempuse, &vir3.tempusem}};

void dayStart() {
    const int mon = ind.mon;
    const int idy = daycom.idy;
    if (idy == 1) {
        for (const TermSum& t : kSums)
            for (int n = 1; n <= ind.numsta; ++n) (*t.sum)(n) = 0.0f;
        // The days after the month's end stay 0 in the daily tables, not the last month's.
        for (int n = 1; n <= ind.numsta; ++n)
            for (int d = 1; d <= 32; ++d) vir1.qhistod(d, n) = 0.0f;
    }
    clearStep();
    clearTerms();
    for (int ir = 1; ir <= ind.numrun; ++ir) vir1.virinpx(ir) = daycom.virind(idy, ir);
    for (int n = 1; n <= ind.numsta; ++n) vir1.qhistod(idy, n) = 0.0f;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        vir1.diverx(nd) = daycom.diverd(idy, nd);
        vir1.diwrx(nd) = daycom.diwrd(idy, nd);
        soilc.qdivs(nd) = 0.0f;
        soilc.qdivso(nd) = 0.0f;
        dv1.drech(nd) = dv1.drechm(mon, nd);
        dv1.duse(nd) = std::max(vir1.diverx(nd) - dv1.drech(nd), 0.0f);
        const float diwrx = vir1.diwrx(nd);
        newcu.diwrsf(nd) = diwrx * newcu.areasf(nd);
        newcu.diwrss(nd) = diwrx * newcu.areass(nd);
        newcu.diwrgf(nd) = diwrx * newcu.areagf(nd);
        newcu.diwrgs(nd) = diwrx * newcu.areags(nd);
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        vir1.diverwx(nw) = daycom.diverdw(idy, nw);
        vir1.diwrwx(nw) = daycom.diwrdw(idy, nw);
        soilc.qdivsw(nw) = 0.0f;
        soilc.qdivswo(nw) = 0.0f;
        newcu.diwrgfw(nw) = vir1.diwrwx(nw) * newcu.areagfw(nw);
        newcu.diwrgsw(nw) = vir1.diwrwx(nw) * newcu.areagsw(nw);
    }
    for (int nr = 1; nr <= ind.numres; ++nr) {
        vir1.resvolx(nr) = daycom.targetd(idy, nr);
        rs1.rrech(nr) = rs1.rrechm(mon, nr);
    }
    cuSetup();
}

void dayEnd() {
    const int idy = daycom.idy;
    for (const TermSum& t : kSums)
        for (int n = 1; n <= ind.numsta; ++n) (*t.sum)(n) = (*t.sum)(n) + (*t.term)(n);
    for (int n = 1; n <= ind.numsta; ++n) {
        vir1.qhistod(idy, n) = vir1.qhistox(n);
        vir1.qhistod(32, n) = vir1.qhistod(32, n) + vir1.qhistox(n);
    }
}

void monthAverage() {
    const float imd = (float)daycom.imd;
    for (const TermSum& t : kSums)
        for (int n = 1; n <= ind.numsta; ++n) (*t.term)(n) = (*t.sum)(n) / imd;
    for (int n = 1; n <= ind.numsta; ++n) vir1.qhistod(32, n) = vir1.qhistod(32, n) / imd;
}

void monthStore() {
    const int mon = ind.mon;
    for (int n = 1; n <= ind.numsta; ++n) {
        bases.qhisto(mon, n) = vir1.qhistod(32, n);
        const float th = vir2.temph(n);
        sy4.dum3(mon, n) = th <= 0.001f ? -th : 0.0f;
    }
    // A gauge month whose historic volume is the missing mark (-999 af) is missing in the
    // month's tables as in a monthly run, whatever its days were taken for.
    if (ind.iopflo != 1) return;
    const float fac = ind.faf(mon);
    for (int ir = 1; ir <= ind.numrun; ++ir) {
        const int is = sy2.irusta(ir);
        if (missingStep(vir2.tempq(is), fac)) bases.qhisto(mon, is) = -999.0f / fac;
    }
}

void monthEnd() {
    const int mon = ind.mon;
    for (int n = 1; n <= ind.numsta; ++n) {
        bases.qhisto(mon, n) = vir1.qhistox(n);
        const float th = vir2.temph(n);
        sy4.dum3(mon, n) = th <= 0.001f ? -th : 0.0f;
    }
}

} // namespace

void virset(const int& ityp) {
    if (ind.ichk == 4) logAndScreen(ind.nlog, " VirSet");
    if (ityp == 0) monthStart();
    if (ityp == 1) dayStart();
    if (ityp == 2) dayEnd();
    if (ityp == 3) monthAverage();
    if (ityp == 4) monthEnd();
    if (ityp == 5) monthStore();
}
