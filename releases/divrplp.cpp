// divrplp: operating rule type 28 ("Plan Use Exchange"), also called by the replacement
// reservoirs (type 10, irep > 0) for a diversion served by exchange. The twin of divresp2 for a
// destination upstream of the source or on another branch: the destination takes the water at
// its node (or its first carrier's) and the source releases as much at its own node, as far as
// the least free flow of the exchange reach allows: from the take-out node down, stopping above
// the exchange point iexpoint for a diversion release, to the outlet for a depletion release
// (which releases the consumptive share diveff1 of the diversion). The set-up, the limits, the
// river operations and the bookings are the plan use steps (planuse.cpp) in their exchange form.
// divo(l2) gains the release. Reasons (cwhy): see the plan use steps, and 11 "Exchange
// potential = 0", 17 "Available flow with River return = 0", 18 "Available flow with River
// Return = zero"; a call that reached the release amount reports 0 "N/A". Trace with ichk 128
// for the rule named ccall.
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
    planUseTraceTitle(p, "  DivRplP (Type 28); Operation Right ID = ");
    io::writeLine(nlog, "");
    std::string t = "             Iyr  Imo  Day Source ID    Dest ID      Min ID      ";
    for (const char* n : {"Iter", "iwx", "l2", "ndX", "iuseX", "iDep"})
        t.append(std::string(5 - std::min<size_t>(5, std::string(n).size()), ' ')).append(n);
    t.append("  nCarry");
    for (const char* n : {"DivEff1", "OprEffT", "Divreq1", "Alocfs1", "Alocfs2", "Alocfs3",
                          "Alocfs4", "Alocfs5", "Alocfs6", "Alocfs", "divaloX", "Pavail",
                          "Oprmax1", "Oprmax2", "Divcary", "RelAct", "DIVACT"})
        t.append(std::string(8 - std::min<size_t>(8, std::string(n).size()), ' ')).append(n);
    t.append(" iwhy cwhy");
    io::writeLine(nlog, t);
}

// One line of the trace, beginning with label.
void traceLine(const PlanUse& p, const char* label = "  DivrplP   ") {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = p.fac;
    const FStr<12> csour = p.nsr > 0 ? cid.cresid(p.nsr) : plancom.pid(p.nsp);
    const FStr<12> cdest = oprc.ciopdex(1, p.l2);
    const FStr<12> cmin = p.imcdr > 0 ? cid.cstaid(p.imcdr) : FStr<12>("NA");
    const float divreq1 = p.divreq1 < 0.0f ? -1.0f : p.divreq1 * fac;
    const float pavail = p.pavail < 0.0f ? -1.0f : p.pavail * fac;
    const FStr<48> cwhy = p.cwhy.view();
    // The node of least free flow below the take-out node.
    int imcd = 0;
    if (p.idcd > 0) dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, p.idcd, sy2.ndnnod(p.idcd), imcd,
                            "Divrplp");
    if (daycom.iday != 1) {
        io::writeFmt(nlog,
                     "(a12, i5, 1x,a4, i5, 3(1x,a12), 6i5, i8, 17f8.1, i5, 1x,a48, 2i5, 20f8.1)",
                     label, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csour, cdest,
                     cmin, ind.iwx, p.iw, p.l2, p.nd, p.iuse, p.idep, p.ncarry,
                     p.diveff1 * 100.0f, p.oprefft * 100.0f, divreq1, p.alocfs1 * fac,
                     p.alocfs2 * fac, p.alocfs3 * fac, p.alocfs4 * fac, p.alocfs5 * fac,
                     p.alocfs6 * fac, p.alocfs * fac, p.divalo * fac, pavail, p.oprmaxm1,
                     p.oprmaxm2, p.divcarry * fac, std::abs(p.relact * fac), p.divact * fac,
                     p.iwhy, cwhy, imcd, p.ishortx, p.qdiv31);
    } else {
        io::writeFmt(nlog, "(a12, i5, 1x,a4, i5, 2(1x,a12), 6i5, i8, 17f8.3, i5, 1x,a48)",
                     label, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csour, cdest,
                     ind.iwx, p.iw, p.l2, p.nd, p.iuse, p.idep, p.ncarry, p.diveff1 * 100.0f,
                     p.oprefft * 100.0f, divreq1, p.alocfs1 * fac, p.alocfs2 * fac,
                     p.alocfs3 * fac, p.alocfs4 * fac, p.alocfs5 * fac, p.alocfs6 * fac,
                     p.alocfs * fac, p.divalo * fac, pavail, p.oprmaxm1, p.oprmaxm2,
                     p.divcarry * fac, std::abs(p.relact * fac), p.divact * fac, p.iwhy, cwhy);
    }
    if (imcd > 0 && p.divact * fac > small && sy2b.avail(imcd) * fac < -small)
        io::writeLine(nlog, " ***** Problem");
}

} // namespace

void divrplpStopTrace(const PlanUse& p) {
    traceHeader(p);
    traceLine(p, "  DivrplP_X ");
}

namespace {
// The exchange: the release amount and, once it is known, the river operations and bookings.
void release(PlanUse& p) {
    const FArray<float, 1>& avail = sy2b.avail;
    // Step 1: the release as far as the supply, the demand and the carriers allow.
    p.divact = std::max(0.0f, std::min(p.alocfs, p.divalo));
    if (p.ncarry > 0) p.divact = std::max(0.0f, std::min(p.divact, p.divcarry));

    // Step 2: the exchange reach from the take-out node down.
    int imcd = p.idcd;
    int n = p.idcd;
    const int iexp = opr2.iexpoint(p.l2);
    for (int k = 1, ndn = sy2.ndnnod(p.idcd); k <= ndn && n > 0; ++k, n = sy2.idncod(n)) {
        if (p.idep == 0 && n == iexp) break;
        if (avail(n) < avail(imcd)) imcd = n;
    }
    p.pavail = std::max(0.0f, avail(imcd));

    if (p.idep == 0) {
        // Step 3: a diversion release, within the exchange potential.
        p.divact = std::max(0.0f, std::min({p.pavail, p.divalo, p.alocfs}));
        p.relact = -p.divact;
        if (p.divact <= small) {
            p.iwhy = 11;
            p.cwhy = "Exchange potential = 0";
            return;
        }
    } else {
        // Step 4: a depletion release, within the exchange potential.
        p.divact = std::max(0.0f, std::min(p.alocfs, p.divalo));
        if (p.pavail < p.divact) p.divact = p.pavail;
        p.relact = -p.divact * p.diveff1;
        if (p.divact <= small) {
            p.iwhy = 17;
            p.cwhy = "Available flow with River return = 0";
            return;
        }
    }
    // Steps 5 to 7.
    p.iwhy = 0;
    p.divactl = p.divact * p.oprefft;
    planUseDeliver(p);
}
} // namespace

void divrplp(const int& iw, const int& l2, int& ishort, const int& irep, float& /*tranlim*/,
             float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up and the trace switch.
    ishort = 0;
    divactx = 0.0f;
    divacty = 0.0f;
    PlanUse p;
    p.icx = 28;
    p.iw = iw;
    p.l2 = l2;
    p.irep = irep;
    p.fac = ruleFac();
    p.iwhy = -1;
    p.cwhy = "N/A";
    p.traced = ruleTraced(128, cid.corid(l2), iw);
    if (p.traced && ncallx == 0)
        io::writeFmt(nlog, "(/,72('_'),/,a,a12)", "  DivRplP; ID = ", cid.corid(l2));

    // Steps 2 to 11.
    planUseSetup(p);
    if (planUseLimits(p, dcrdivx, divdx)) release(p);

    // Step 12: the amounts, the rule's total, the end bookings and the trace, on every path.
    planUseAmounts(p, ishort, divactx, divacty);
    if (p.relact < -small) opr2.divo(l2) = opr2.divo(l2) - p.relact;
    planUseEnd(p);
    p.ishortx = ishort;
    if (p.traced && !(irep == 1 && p.divact < small)) {
        if (ncallx == 0) traceHeader(p);
        ncallx = ncallx + 1;
        traceLine(p);
    }
    chekava(ind.numsta, sy2b.avail, "divrplp");
}
