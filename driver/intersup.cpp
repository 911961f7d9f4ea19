// intersup: the interruptible supply rule (type 15), by which a direct diversion right gives its
// water to an instream flow. i12 0 is the start-of-month set-up: when the trigger iopsou(3) (af
// of the step, as cfs) is greater than the river flow at node iopsou(1) as the set-up has just
// built it, the rule is switched on for this year and the right off (idvrsw -999); otherwise the
// rule is on from next year and the right from this one. i12 1 is the rule's place in the
// priority walk: it moves the least of the instream demand left, the flow free at and below the
// right's diversion, what the diversion user may still take (demopr; times its monthly
// efficiency when iopsou(4) is -1, the demand then being in consumptive terms) and the decree
// left. The water stays in the river: avail drops at the instream node only, the instream
// demand and its reach demands drop, and the amount counts as diverted under the right (divd)
// and moved by the rule (divo, qdiv column 23). Flows cfs. Nothing is done when the monthly (or
// in a daily run the day) switch is off; the set-up in a daily run therefore does nothing, since
// the day counter is 0 then. iopout = -(instream node) traces a call in the log (af).
#include "driver.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

namespace {
void traceHead() {
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, "  Intersup");
    io::writeLine(ind.nlog, "           iyr  i12  mon imon   nf ifcd  isx  isr   iw iop4"
                            " Instream name             dcrdiv  diveff    divo  flowrq"
                            "  aloifr  alodiv  divalo  pavail  divact");
}
} // namespace

void intersup(const int& iw, const int& l2, const int& i12) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = ruleFac();
    const int nf = opr2.iopdes(1, l2);
    const int ifcd = ifr.ifrsta(nf);
    const int isx = opr2.iopsou(1, l2);
    const int isr = opr2.iopsou(2, l2);
    const int nd = dv3.idivco(1, isr);
    const int iuse = dv1.nduser(nd);
    const int iscd = dv1.idvsta(nd);
    const int ndns = sy2.ndnnod(iscd);
    const bool cu = opr2.iopsou(4, l2) == -1;
    float aloifr = 0.0f, alodiv = 0.0f, divalo = 0.0f, pavail = 0.0f, divact = 0.0f;

    const bool iout = ind.iopout == -ifcd;
    auto line = [&](const char* label, bool out) {
        const std::string_view lab(label);
        if (!out) {
            io::writeFmt(nlog, "(a9,10i5,1x,a24,4f8.0)", lab, ind.iyr, i12, mon,
                         opr1.imonsw(l2, mon), nf, ifcd, isx, isr, iw, opr2.iopsou(4, l2),
                         name1.xfrnam1(nf), dv3.dcrdiv(isr) * fac, dv3.diveff(mon, nd),
                         opr2.divo(l2) * fac, ifr.flowrq(nf) * fac);
            return;
        }
        io::writeFmt(nlog, "(a9,10i5,1x,a24,9f8.0)", lab, ind.iyr, i12, mon, opr1.imonsw(l2, mon),
                     nf, ifcd, isx, isr, iw, opr2.iopsou(4, l2), name1.xfrnam1(nf),
                     dv3.dcrdiv(isr) * fac, dv3.diveff(mon, nd), opr2.divo(l2) * fac,
                     ifr.flowrq(nf) * fac, aloifr * fac, alodiv * fac, divalo * fac, pavail * fac,
                     divact * fac);
    };
    if (iout) {
        traceHead();
        line("  In     ", false);
    }

    int iwhy = 0;
    FStr<48> cwhy = "NA";
    if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch Off")) {
        // Off this month, or this day of a daily run.
    } else if (i12 == 0) {
        // The trigger against the flow of the month at the trigger node.
        const float q = (float)opr2.iopsou(3, l2) / fac;
        if (q > sy2b.river(isx)) {
            opr2.ioprsw(l2) = ind.iyr;
            dv3.idvrsw(isr) = -999;
        } else {
            opr2.ioprsw(l2) = ind.iyr + 1;
            dv3.idvrsw(isr) = ind.iyr;
        }
    } else {
        // Steps 1 to 5: the least of the instream demand, the free flow, the demand, the decree.
        aloifr = ifr.flowrq(nf);
        if (aloifr >= 0.001f) {
            divalo = opr2.demopr(iuse);
            if (cu) divalo = dv3.diveff(mon, nd) / 100.0f * opr2.demopr(iuse);
            FArray<float, 1>& avtemp = sy4.avtemp;
            for (int n = 1; n <= ind.numsta; ++n) avtemp(n) = sy2b.avail(n);
            int imcd = 0;
            dnmfso2(ind.maxsta, avtemp, sy2.idncod, iscd, ndns, imcd, "Intersup");
            pavail = std::max(avtemp(imcd), 0.0f);
            alodiv = dv3.dcrdiv(isr) - dv3.divd(isr);
            divact = std::min({aloifr, pavail, divalo, alodiv});
            // Step 6: the amount taken at the instream node, booked to the right and the rule.
            if (divact >= 0.001f) {
                availSet(sy2b.avail, ifcd, sy2b.avail(ifcd) - divact);
                ifr.flowrq(nf) = ifr.flowrq(nf) - divact;
                const int f1 = ifr.ndnifb(nf), f2 = ifr.ndnifb(nf) + ifr.ndnifs(nf) - 1;
                for (int f = f1; f <= f2; ++f)
                    ifr.florqr(f) = std::max(ifr.florqr(f) - divact, 0.0f);
                if (cu)
                    opr2.demopr(iuse) = opr2.demopr(iuse) - divact / (dv3.diveff(mon, nd) / 100.0f);
                else
                    opr2.demopr(iuse) = opr2.demopr(iuse) - divact;
                dv3.divd(isr) = dv3.divd(isr) + divact;
                opr2.divo(l2) = opr2.divo(l2) + divact;
                sy3.qdiv(23, ifcd) = sy3.qdiv(23, ifcd) + divact;
            }
        }
    }

    if (iout) line("  Out    ", true);
}
