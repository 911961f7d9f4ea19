// divresp2: operating rule type 27 ("Plan Use Direct"), also called by the replacement
// reservoirs (type 10, irep > 0). Water held in a reservoir account or credited to a plan is
// released to the river at the source's node and delivered downstream, directly or through
// carriers, to a diversion, a reservoir, a plan or an instream flow. The set-up, the limits, the
// river operations and the bookings are the plan use steps (planuse.cpp); this file holds the
// release amount, the end and the trace.
//
// The release amount: a diversion release takes from the source what the destination can take
// (the least of the supply alocfs and the room divalo); a depletion release takes the
// consumptive share (diveff1) of a diversion limited besides by the least free flow below the
// source (above the exchange point), less what earlier calls of the rule released in the step.
// divo(l2) gains the release. Reasons (cwhy): see the plan use steps, and 18 "Available flow
// for a dep demand (pavail) = 0", 19 "Demand (divalo) or Available Flow (alocfs) = 0", 20
// "Available flow without River Return (alocfs)= zero", 21 "Available flow with Carrier
// (alocfsR) = zero". Trace with ichk 127 for the rule named ccall.
#include "releases/releases.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.001f;

void traceHeader(const PlanUse& p) {
    const int nlog = ind.nlog;
    planUseTraceTitle(p, "  DivResP2 (Type 27); Operation Right ID = ");
    for (const char* n :
         {"    Note: Alocfs1 = Plan source, Alocfs2 = Reservoir source,",
          "          Alocfs3 = WWSP plan limit, Alocfs4 = Monthly limit,",
          "          Alocfs5 = Operating rule limit, Alocfs6 = Capacity of the source structure,",
          "          Alocfs = Final supply, AloCfsR = Capacity with carriers and returns,",
          "          Divreq1 = Demand without loss, Divreq0 = Demand with loss"})
        io::writeLine(nlog, n);
    io::writeLine(nlog, "");
    std::string t = "                Iyr  Imo  Idy Source ID    Dest ID      Min ID      ";
    for (const char* n : {"Iter", "iw", "l2", "nd", "ndD", "ndR", "nsP", "iuse", "iDep", "nRiv",
                          "ncary"})
        t.append(std::string(6 - std::min<size_t>(6, std::string(n).size()), ' ')).append(n);
    for (const char* n : {"Alocfs1", "Alocfs2", "Alocfs3", "Alocfs4", "Alocfs5", "Alocfs6",
                          "Alocfs", "AlocfsR", "Cursa", "DivReq1", "OprEffT", "DivReq0", "Pavail",
                          "divaloX", "divCary", "PstoX", "Oprmax1", "Oprmax2", "RELACT", "DIVACT"})
        t.append(std::string(8 - std::min<size_t>(8, std::string(n).size()), ' ')).append(n);
    t.append("    iwhy cwhy");
    io::writeLine(nlog, t);
}

// One line of the trace, beginning with label.
void traceLine(const PlanUse& p, const char* label = "  DivResP2  ") {
    const int mon = ind.mon;
    const float fac = p.fac;
    const FStr<12> csour = p.nsr > 0 ? cid.cresid(p.nsr) : plancom.pid(p.nsp);
    FStr<12> cdest = oprc.ciopdex(1, p.l2);
    const FStr<12> cmin = p.imcdr > 0 ? cid.cstaid(p.imcdr) : FStr<12>("NA");
    const float divreq1 = p.divreq1 < 0.0f ? -1.0f : p.divreq1 * fac;
    const float divreq0 = p.divreq1 < 0.0f ? -1.0f : p.divreq1 / p.oprefft * fac;
    const float pavail = p.pavail < 0.0f ? -1.0f : p.pavail * fac;
    const float pstox = p.pstox < 0.0f ? -1.0f : p.pstox * fac;
    const FStr<48> cwhy = p.cwhy.view();
    io::writeFmt(ind.nlog, "(a12, i5, 1x,a4,i5, 3(1x,a12), 11i6, 20f8.0, i8, 1x,a48)",
                 label, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csour, cdest,
                 cmin, ind.iwx, p.iw, p.l2, p.nd, p.ndtype == 3 ? p.nd : 0,
                 p.ndtype == 2 ? p.nd : 0, p.nsp, p.iuse, p.idep, p.nriver, p.ncarry,
                 p.alocfs1 * fac, p.alocfs2 * fac, p.alocfs3 * fac, p.alocfs4 * fac,
                 p.alocfs5 * fac, p.alocfs6 * fac, p.alocfs * fac, p.alocfsr * fac, p.cursa,
                 divreq1, p.oprefft * 100.0f, divreq0, pavail, p.divalo * fac, p.divcarry * fac,
                 pstox, p.oprmaxm1, p.oprmaxm2, -p.relact * fac, p.divact * fac, p.iwhy, cwhy);
}

} // namespace

void divresp2StopTrace(const PlanUse& p) {
    traceHeader(p);
    traceLine(p, "  DivResP2_X");
}

namespace {
// Step 11: the release amount and, once it is known, the river operations and the bookings.
void release(PlanUse& p) {
    const FArray<float, 1>& avail = sy2b.avail;
    if (p.idep == 0) {
        p.pavail = p.divalo;
        p.divact = std::max(0.0f, std::min(p.alocfs, p.divalo));
        p.relact = -p.divact;
        if (p.divact <= small) {
            p.iwhy = 19;
            p.cwhy = "Demand (divalo) or Available Flow (alocfs) = 0";
            return;
        }
    } else {
        // The least free flow below the source, above the exchange point.
        int imcd = p.iscd;
        int n = p.iscd;
        const int iexp = opr2.iexpoint(p.l2);
        for (int k = 1; k <= p.ndns && n > 0; ++k, n = sy2.idncod(n)) {
            if (n == iexp) break;
            if (avail(n) < avail(imcd)) imcd = n;
        }
        p.pavail = p.zeroEff ? 0.0f
                             : std::max(0.0f, std::max(0.0f, avail(imcd)) -
                                                  opr2.divo(p.l2) / p.diveff1);
        if (p.pavail <= small) {
            p.divact = 0.0f;
            p.iwhy = 18;
            p.cwhy = "Available flow for a dep demand (pavail) = 0";
            return;
        }
        p.divact = std::max(0.0f, std::min({p.alocfs, p.divalo, p.pavail}));
        p.relact = -p.divact * p.diveff1;
    }
    p.divactl = p.divact * p.oprefft * (1.0f - p.tranloss);
    if (p.divact <= small) {
        p.iwhy = 20;
        p.cwhy = "Available flow without River Return (alocfs)= zero";
        return;
    }
    planUseDeliver(p);
}
} // namespace

void divresp2(const int& iw, const int& l2, int& ishort, const int& irep, float& tranlim,
              float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up and the trace switch.
    tranlim = 0.0f;
    ishort = 0;
    divactx = 0.0f;
    divacty = 0.0f;
    PlanUse p;
    p.icx = 27;
    p.iw = iw;
    p.l2 = l2;
    p.irep = irep;
    p.fac = ruleFac();
    p.iwhy = 0;
    p.cwhy = "NA";
    p.traced = ruleTraced(127, cid.corid(l2), iw);
    if (p.traced && daycom.iday != 1 && ncallx == 0)
        io::writeFmt(nlog, "(/,72('_'),/,a,a12)", "  DivResP2; ID = ", cid.corid(l2));

    // Steps 2 to 11.
    planUseSetup(p);
    if (planUseLimits(p, dcrdivx, divdx)) release(p);

    // Step 12: the amounts, the rule's total, the end bookings and the trace, on every path.
    planUseAmounts(p, ishort, divactx, divacty);
    if (p.divact > small) opr2.divo(l2) = opr2.divo(l2) - p.relact;
    planUseEnd(p);
    if (p.traced && (daycom.iday != 1 || p.divact >= small)) {
        if (ncallx == 0) traceHeader(p);
        ncallx = ncallx + 1;
        traceLine(p);
    }
    chekava(ind.numsta, sy2b.avail, "divresp2");
}
