// virset: the working arrays of a baseflow step. ityp 0, at the start of month mon of a monthly
// run: clears the step's per-node sums and the seventeen terms, loads the month's historic data
// (each gauge's increment, each diversion's diversion, requirement, recharge and use, each
// well's pumping and requirement, each reservoir's end-of-month content and release to
// recharge) and sets up the step's consumptive use (with variable efficiency the unmet
// requirements and demands and the efficiencies of the step, seteff). ityp 4, at the end of
// that month: stores each node's base flow in qhisto and its negative part in dum3 (the negated
// total base flow when that is at most 0.001 cfs, else 0). The daily kinds (1, 2, 3, 5) belong to
// the daily baseflow run, which this version does not provide; any other ityp does nothing.
#include "baseflow.h"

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
    if (ityp == 4) monthEnd();
}
