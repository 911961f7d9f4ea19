// welprity: the in-priority well supply (operating rule type 43, rule l2). Its destination
// iopdes(1) is a well augmentation plan ip whose demand pdem is the stream depletion its wells
// must make good in the step. At the rule's priority the river can carry part of that depletion:
// the least avail from the plan's node to the outlet. That part (up to the demand) is credited to
// the plan by lowering pdem(ip), and added to divo(l2). No water moves: avail, river and avinp
// stay as they are, so there is no exit check and no call location. Flows cfs; the trace shows
// af of the step. Reasons: 1 plan off, 2 no flow below the plan's node, 3 no demand left (0.001
// cfs or less). No plan (ip 0) and a flow of -0.001 cfs or less anywhere in the network stop the
// run. The trace of the rule named ccall is on with ichk 143; ncallx counts its lines in the step.
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {

// What the call found, for the trace; -1 where the call did not get to it (flows cfs).
struct PrState {
    int iw = 0, l2 = 0, ip = 0, imcd = -1, iwhy = 0;
    float avail1 = -1.0f, pdem0 = -1.0f, pdemx = -1.0f, divo0 = -1.0f;
    FStr<48> cwhy = "NA";
};

void traceHeading(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,a,a12,a,a12,a,a3)",
                 "  WelPrity (Type 43); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", FStr<12>("Plan"), " Carrier (Y/N) = ", FStr<3>("No"));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "              iyr  mon  idy Plan_ID      Plan_Node    Critical_Nd   iwx"
                        "   iw   ip imcd  Avail1   Pdem1   PdemX   Pdem2   Divo1   PdemX   Divo2"
                        "   PdemX iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ ____________ ____________ ____"
                        " ____ ____ ____ _______ _______ _______ _______ _______ _______ _______"
                        " _______ ____ ________________________________________________");
}

void traceLine(const PrState& s) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    const int ip = s.ip;
    const FStr<12> critical = s.imcd > 0 ? cid.cstaid(s.imcd) : FStr<12>("NA");
    // The values after the call are known on every path that gets here.
    const float after = plancom.pdem(ip);
    const float divo1 = opr2.divo(s.l2);
    io::writeFmt(ind.nlog,
                 "(a12, 1x, i5, 1x, a4, i5, 1x, a12, 1x, a12, 1x, a12, 4i5, 8f8.1, i5, 1x, a48)",
                 "  WelPrity", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, plancom.pid(ip),
                 cid.cstaid(plancom.ipsta(ip)), critical, ind.iwx, s.iw, ip, s.imcd, af(s.avail1),
                 af(s.pdem0), af(s.pdemx), af(after), af(s.divo0), af(s.pdemx), af(divo1),
                 af(s.pdemx), s.iwhy, s.cwhy);
}

// Steps 4 to 8: the credit, which ends at the first reason that applies.
void credit(PrState& s) {
    const int ip = s.ip;
    const int l2 = s.l2;
    const int iscd = plancom.ipsta(ip);
    const int ndns = sy2.ndnnod(iscd);
    s.pdem0 = plancom.pdem(ip);
    s.divo0 = opr2.divo(l2);

    // Step 4: no credit while the plan is off.
    if (plancom.pon(ip) == 0.0f) {
        s.iwhy = 1;
        s.cwhy = "Well Augmentation Plan is off";
        return;
    }

    // Step 5: the least flow anywhere; chekava has stopped anything below -0.001 cfs, this
    // catches the value -0.001 itself.
    int imcd = 1;
    dnmfsow(ind.maxsta, sy2b.avail, ind.numsta, imcd);
    if (sy2b.avail(imcd) <= -0.001f) {
        const int nlog = ind.nlog;
        const int mon = ind.mon;
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  WelPrity; Problem Avail1 is negative");
        io::writeFmt(nlog, "(a,a12,i5,1x,a4,i5,a,i5,a,f10.3)", " Opr Id = ", cid.corid(l2),
                     sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, " imcd = ", imcd,
                     " Avail1 = ", sy2b.avail(imcd));
        stopPrimitive("WelPrity");
    }

    // Step 6: the least flow from the plan's node to the outlet.
    imcd = iscd;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, ndns, imcd, "Welprity");
    s.imcd = imcd;
    s.avail1 = sy2b.avail(imcd);
    if (s.avail1 <= 0.001f) {
        s.iwhy = 2;
        s.cwhy = "Available flow (avail1) = zero";
        return;
    }

    // Step 7: the credit: that flow, up to the plan's demand.
    const float pdemx = std::max(std::min(s.avail1, plancom.pdem(ip)), 0.0f);
    s.pdemx = pdemx;
    if (pdemx <= 0.001f) {
        s.iwhy = 3;
        s.cwhy = "Plan demand (pdemX) = zero";
        return;
    }

    // Step 8: the credit taken off the plan's demand and added to the rule's total.
    plancom.pdem(ip) = plancom.pdem(ip) - pdemx;
    opr2.divo(l2) = opr2.divo(l2) + pdemx;
}

} // namespace

void welprity(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the trace switch.
    const bool iout = ruleTraced(143, cid.corid(l2), iw);
    PrState s;
    s.iw = iw;
    s.l2 = l2;

    // Step 2: the run stops on any node below -0.001 cfs.
    chekava(ind.numsta, sy2b.avail, "welprity");

    // Step 3: the destination plan; none stops the run.
    s.ip = opr2.iopdes(1, l2);
    if (s.ip == 0) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  WelPrity; Problem with plan ID (ip)");
        io::writeFmt(nlog, "(a,a12,a,i5)", "            Opr Id = ", cid.corid(l2), " ip = ", s.ip);
        stopPrimitive("WelPrity");
    }

    credit(s);

    // Step 9: the trace of the visit.
    if (iout) {
        ncallx = ncallx + 1;
        if (ncallx == 1) traceHeading(l2);
        traceLine(s);
    }
}
