// ifrrigx: the index-flow compact (operating rule type 13, rule l2). The rule serves the demand
// of its instream station nf = iopdes(1) (the compact's delivery point) under the decree of the
// instream right isr = iopsou(3), at the station's own node only: it reserves the least of the
// decree left (the decree less divo, what the rule already took in this step), the station's
// demand left (flowrq) and avail at the node, lowering avail there (river and avinp stay) and
// never looking at the nodes below. An amount below 0.001 cfs is not reserved. The amount is
// booked to flowrq, qdiv column 14 of the node and divo, and taken off the requirement of every
// reach node of the station (florqr, qdivr). Reasons: 1 monthly (or daily) switch off, 2 decree
// used up, 3 nothing to reserve (demand or avail 0). ncallx rises by one a call.
// Sets the shared print flag ioutx (1 with ichk 113, else 0); the rule named ccall is then
// listed in the log (af by the step's factor). cfs.
#include "rights.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

void ifrrigx(const int& iw, const int& l2, int& ncallx) {
    (void)iw;
    FArray<float, 1>& avail = sy2b.avail;

    // Step 1: the trace switch and the shared print flag.
    bases.ioutx = ind.ichk == 113 ? 1 : 0;
    const bool iout = bases.ioutx == 1 && cid.corid(l2) == charx.ccall;

    // Step 2: the reason's starting value.
    int iwhy = -1;
    FStr<48> cwhy = "N/A";

    const int nf = opr2.iopdes(1, l2);
    const int ifcd = ifr.ifrsta(nf);
    const int isr = opr2.iopsou(3, l2);
    const float flowrq0 = ifr.flowrq(nf);
    const float avail0 = avail(ifcd);
    float cp = 0.0f, avindx = 0.0f, aloifr = 0.0f, actwrq = 0.0f;

    // Step 3: nothing outside the rule's season.
    if (!ruleSwitchOff(l2, iwhy, cwhy, "Month switch is off")) {
        // Step 4 (the trace only).
        cp = (float)opr2.iopsou(2, l2) / 100.0f;
        if (cp > 0.001f) avindx = ifr.flowrq(nf) / cp;

        // Step 5: the instream right's decree left after what the rule took.
        aloifr = std::max(ifr.dcrifr(isr) - opr2.divo(l2), 0.0f);
        if (aloifr < 0.001f) {
            iwhy = 2;
            cwhy = "Remaining decree is zero";
        } else {
            // Step 6: the least of the decree, the demand and the flow at the node.
            actwrq = std::min({aloifr, ifr.flowrq(nf), avail(ifcd)});
            if (actwrq < 0.001f) {
                iwhy = 3;
                cwhy = "Demand is zero";
                actwrq = 0.0f;
            } else {
                // Step 7: the reservation at the station's node alone.
                iwhy = 0;
                availSet(avail, ifcd, std::max(avail(ifcd) - actwrq, 0.0f));
                ifr.flowrq(nf) = std::max(ifr.flowrq(nf) - actwrq, 0.0f);
                sy3.qdiv(14, ifcd) = sy3.qdiv(14, ifcd) + actwrq;
            }
        }
    }

    // Step 8: the rule's total and every reach node's requirement, in every case.
    opr2.divo(l2) = opr2.divo(l2) + actwrq;
    if (ind.numifr > 0) {
        const int ib = ifr.ndnifb(nf);
        const int ie = ib + ifr.ndnifs(nf) - 1;
        for (int i = ib; i <= ie; ++i) {
            ifr.florqr(i) = ifr.florqr(i) - actwrq;
            ifr.qdivr(i) = ifr.qdivr(i) + actwrq;
        }
    }

    // Step 9: the count of calls and the trace.
    ncallx = ncallx + 1;
    if (iout) {
        const int nlog = ind.nlog;
        const int mon = ind.mon;
        const float fac = ruleFac();
        if (ncallx == 1) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12)",
                         "  IfrrigX (Type 13); Operation Right ID = ", cid.corid(l2));
            const char* kHead = "(a8,a5,1x,a4,7a5,1x,a24,1x,8a8,a5,1x,a)";
            io::writeFmt(nlog, kHead, " IfrrigX", "iyr", "mon ", "idy", "iter", "On", "nf", "ifcd",
                         "Src1", "Pcnt", FStr<24>("Name"), "dcrifr", "avindx", "Pcnt", "Demand0",
                         "Demand0", "aloifr", "avail0", "actwrq", "iwhy", "cwhy");
            const FStr<24> u24 = "________________________";
            io::writeFmt(nlog, kHead, " _______", "____", "____", "____", "____", "____", "____",
                         "____", "____", "____", u24, "_______", "_______", "_______", "_______",
                         "_______", "_______", "_______", "_______", "____", u24);
        }
        io::writeFmt(nlog, "(' IfrrigX',i5,1x,a4,7i5,1x,a24,1x,8f8.0,i5,1x,a24)", sy1.iyrmo(mon),
                     charx.xmonam(mon), daycom.idy, ind.iwx, opr1.imonsw(l2, mon), nf, ifcd,
                     opr2.iopsou(1, l2), opr2.iopsou(2, l2), name1.xfrnam1(nf),
                     ifr.dcrifr(isr) * fac, avindx * fac, cp * 100.0f, flowrq0 * fac, flowrq0 * fac,
                     aloifr * fac, avail0 * fac, actwrq * fac, iwhy, cwhy);
    }
}
