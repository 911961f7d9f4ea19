// bomsec_rights: the middle of the start-of-month set-up. A. The step results of the diversions
// and their owners, B. of the wells, C. the soil moisture above capacity (bomsec_soil), D. the
// step results of all rights and rules, the monthly limit of every rule, the annual limit in
// month 1 of the year, and the admin plan limits of type 47 (their plan's supply and storage at
// the rule's reset month, the supply carried over as a rate otherwise), E. the users' deliveries
// and consumptive use, F. the month's instream demand at every station and reach node, G. the
// month's efficiencies (seteff) and demands (demand, mode 0). fac and facm1 are af per cfs of this
// and the previous month; istart 1 at the first step of the run. A type-47 rule whose plan is not
// of plan type 12 stops the run; one whose plan slot is 0 or less is passed over.
#include "driver.h"

#include <algorithm>

void clearDivir() {
    // Only the instream rights over a reach write divir, each at its own station's reach nodes
    // (ifrrig2); those entries are cleared in place, and every other entry is still zero. A
    // table of rights by reach nodes has one right's nodes a page apart, so clearing in place
    // keeps its pages instead of mapping them afresh each step.
    const int nfr = std::min(ind.numfrr, ifr.divir.extent(1));
    const int nrea = ifr.divir.extent(2);
    for (int l = 1; l <= nfr; ++l) {
        const int nf = ifr.iifrco(l);
        if (nf < ifr.ndnifb.lbound() || nf > ifr.ndnifb.ubound()) continue;
        const int ib = std::max(ifr.ndnifb(nf), 1);
        const int ie = std::min(ifr.ndnifb(nf) + ifr.ndnifs(nf) - 1, nrea);
        for (int i = ib; i <= ie; ++i) ifr.divir(l, i) = 0.0f;
    }
}

void bomsec_rights(const float& fac, const float& facm1, const int& istart) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const bool progress = ind.ichk == 94;

    // A.
    if (progress) io::writeLine(nlog, "  Bomsec; 10 Diversions ");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        dv1.divmon(nd) = 0.0f;
        dv1.rloss(nd) = 0.0f;
        soilc.qdivs(nd) = 0.0f;
        soilc.qdivso(nd) = 0.0f;
        newcu.diwrsf(nd) = 0.0f;
        newcu.diwrss(nd) = 0.0f;
        newcu.diwrgf(nd) = 0.0f;
        newcu.diwrgs(nd) = 0.0f;
        newcu.cuactsf(nd) = 0.0f;
        newcu.cuactss(nd) = 0.0f;
        newcu.cuactgf(nd) = 0.0f;
        newcu.cuactgs(nd) = 0.0f;
    }
    for (int k = 1; k <= divownc.numownd; ++k) divownc.divownq(k) = 0.0f;

    // B.
    if (progress) io::writeLine(nlog, "  Bomsec; 11 Wells ");
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.divmonw(nw) = 0.0f;
        wel.rlossw(nw) = 0.0f;
        wel.rlossw2(nw) = 0.0f;
        wel.rdepw(nw) = 0.0f;
        wel.carryw(nw) = 0.0f;
        soilc.qdivsw(nw) = 0.0f;
        soilc.qdivswo(nw) = 0.0f;
        newcu.diwrgfw(nw) = 0.0f;
        newcu.diwrgsw(nw) = 0.0f;
        newcu.cuactgfw(nw) = 0.0f;
        newcu.cuactgsw(nw) = 0.0f;
    }

    // C.
    if (progress) io::writeLine(nlog, "  Bomsec; 12 Soil Moisture ");
    bomsec_soil(fac, istart);

    // D1.
    if (progress) io::writeLine(nlog, "  Bomsec; 13 Rights ");
    for (int l = 1; l <= ind.numfrr; ++l) ifr.divi(l) = 0.0f;
    clearDivir();
    for (int l = 1; l <= ind.numrsr; ++l) rs3.divr(l) = 0.0f;
    for (int l = 1; l <= ind.numdvr; ++l) dv3.divd(l) = 0.0f;
    for (int l = 1; l <= wel.numdvrw; ++l) wel.divdw(l) = 0.0f;

    // D2.
    const int numopr = ind.numopr;
    for (int k = 1; k <= numopr; ++k) opr2.divo(k) = 0.0f;
    for (int k = 1; k <= numopr; ++k) {
        opr2.divowwx(k) = 0.0f;
        for (int j = 1; j <= ind.maxopr2; ++j) opr2.divoww(j, k) = 0.0f;
    }

    // D3.
    for (int k = 1; k <= numopr; ++k) {
        opr1.divds(k) = 0.0f;
        opr1.divde(k) = 0.0f;
        opr1.oprmaxm(k) = opr1.oprmax(k, mon);
        plancom.preuse(k) = 0.0f;
        opr2.icallop(k) = 0;
        if (opr2.ityopr(k) == 47) {
            const int np = opr2.iopsou(1, k);
            if (np <= 0) continue;
            if (plancom.iplntyp(np) != 12) {
                io::writeList(nlog, " Bomsec; Problem with initializing type 47 rule ", np,
                              plancom.iplntyp(np));
                bomsec_stop();
            }
            if (opr2.iopsou(2, k) == sy1.imomo(mon)) {
                opr1.oprmaxa(k) = opr1.oprmax(k, 13);
                plancom.psuply(np) = opr1.oprmax(k, 13) / fac;
                plancom.psuplyt(np) = plancom.psuply(np);
                plancom.psto1(np) = opr1.oprmax(k, 13);
                plancom.psto2(np) = opr1.oprmax(k, 13);
            } else {
                plancom.psuplyt(np) = plancom.psuply(np) * facm1 / fac;
                plancom.psto1(np) = plancom.psto2(np);
            }
            if (logging.log_iout47 == 1) {
                io::writeLine(nlog, "");
                io::writeLine(nlog, " Bomsec_2; Type 47 data 1x per month");
                io::writeFmt(nlog, "(a12, 1x, 5i5, 20f8.0)", cid.corid(k), k, np, mon,
                             sy1.iyrmo(mon), sy1.imomo(mon), opr1.oprmaxa(k), opr1.oprmaxm(k),
                             plancom.psto1(np), plancom.psto2(np));
            }
        } else if (mon == 1) {
            opr1.oprmaxa(k) = opr1.oprmax(k, 13);
        }
    }

    // E.
    if (progress) io::writeLine(nlog, "  Bomsec; 14 Diversions ");
    for (int iu = 1; iu <= ind.numuse; ++iu) {
        dv1.usemon(iu) = 0.0f;
        effmaxc.dcu(iu) = 0.0f;
        effmaxc.dcut(iu) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        wel.usemonw(nw) = 0.0f;
        effmaxc.dcuw(nw) = 0.0f;
        effmaxc.dcutw(nw) = 0.0f;
    }

    // F.
    if (progress) io::writeLine(nlog, "  Bomsec; 15 ISF ");
    const bool iouti = logging.log_iouti == 1;
    for (int i = 1; i <= ind.numifr; ++i) {
        ifr.flowrq(i) = ifr.flowr(mon, i);
        const int f1 = ifr.ndnifb(i), f2 = ifr.ndnifb(i) + ifr.ndnifs(i) - 1;
        for (int f = f1; f <= f2; ++f) {
            ifr.florqr(f) = ifr.flowrq(i);
            ifr.qdivr(f) = 0.0f;
            if (iouti)
                io::writeList(nlog, " Bomsec; ni, flowrq ", f, ind.iyr, mon, daycom.idy, i,
                              ifr.florqr(f) * fac, ifr.flowrq(i) * fac);
        }
        if (iouti) io::writeList(nlog, " Bomsec; ni, flowrq Total", i, ifr.flowrq(i) * fac);
    }

    // G.
    if (progress) io::writeLine(nlog, " Bomsec; Calling Seteff");
    seteff();
    if (progress) io::writeLine(nlog, " Bomsec; Out of Seteff");
    if (progress) io::writeLine(nlog, " Bomsec; Calling Demand");
    demand(0, ind.maxdiv, wel.maxdivw);
    if (progress) io::writeLine(nlog, " Bomsec; Out of Demand");
}
