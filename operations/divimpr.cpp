// divimpr: the import with reuse (operating rule type 35), one visit of the priority walk. The
// import still left in the step of import plan np = iopsou(1) (pimport) is put into the river at
// the import plan's node, where the free flow stays as it was, and taken out again at the
// delivery point (the destination plan nd = iopdes(1)'s node, or the first carrier's), then
// credited to the destination plan's supply. The amount is limited by the import left, by every
// carrier's capacity left, by the plan's allowance (99999 af over the step) and by the free flow
// at and below the delivery point that the import does not reach (so a delivery on another
// branch, or above the import plan's node, never leaves a node short). Amounts cfs; fac = af per
// cfs of the step. divact = the amount moved (the driver's reoperation test), ishort 1 when the
// allowance was not met. Reasons: -1 moved (set as the river is changed, and kept); 1 switch
// off; 2 import plan off; 3 no import left; 5 destination plan off; 8 nothing to move; 9 no free
// flow at the delivery point. The detailed trace of the rule named ccall is on with ichk 135.
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
const FStr<8> kName = "divimpr ";

struct Values {
    int np = 0, nd = 0, iscd = 0;
    float alocfs = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy = "N/A"; // shown in 45 columns
};

void heading(const int& l2) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a12,a,a3,a,a3,a,a12)",
                 "  DivImpR (Type 35); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", FStr<12>("Plan"), " Source Type = ",
                 FStr<12>("Import Plan"), " Carrier (Y/N) = ",
                 FStr<3>(opr2.intern(l2, 1) > 0 ? "Yes" : "No"), " Plan (Y/N) = ", FStr<3>("No"),
                 " Plan Type = ", FStr<12>("NA"));
    io::writeLine(nlog, std::string(" DivImpR      iyr mon   day ID          ")
                            .append("    Iter      Iw  nwrord      l2      ns      nd")
                            .append("    iuse   ipUse")
                            .append(" Eff_opr Eff_max iRelTyp  Demand Cap-cfs     IWR")
                            .append("  Divmax  Relalo  Divmon  DIVACT    iwhy")
                            .append(" Comment"));
    std::string u = " ___________ ____ ____ ____ ____________";
    for (int i = 0; i < 19; ++i) u += " _______";
    u += " __________________________";
    io::writeLine(nlog, u);
}

void line(const int& iw, const int& l2, const Values& v, const float& divact, const float& fac) {
    const int mon = ind.mon;
    const FStr<12> cnode = v.iscd > 0 ? cid.cstaid(v.iscd) : FStr<12>("NA");
    const int ipuse = opr1.ireuse(l2);
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,1x,a12,8i8,10f8.1,i8,1x,a45)", " DivImpR    ",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, cnode, ind.iwx, iw,
                 sy2.nwrord(1, iw), l2, 0, v.nd, 0, ipuse, (float)opr2.iopsou(6, l2), -1.0f, 0.0f,
                 -1.0f, -1.0f, -1.0f, -1.0f, v.alocfs * fac, -1.0f, divact * fac, v.iwhy, v.cwhy);
}

// The least free flow on the walk of ndnd nodes from the delivery node idcd over the nodes the
// import, entering below the import plan's node iscd, does not reach: the nodes before the walk
// meets the river below iscd (iscd itself included, where the free flow is kept as it was).
// 1e10 when the whole walk lies below iscd.
float unreachedLeast(const int& iscd, const int& idcd, const int& ndnd) {
    float least = 1.0e10f;
    int p = iscd; // iscd's own walk, kept at the depth of n
    int n = idcd;
    for (int i = 1; i <= ndnd && n > 0; ++i) {
        while (p > 0 && sy2.ndnnod(p) > sy2.ndnnod(n)) p = sy2.idncod(p);
        if (p == n && n != iscd) break; // from here on the import is in the river
        least = std::min(least, sy2b.avail(n));
        n = sy2.idncod(n);
    }
    return least;
}

// Steps 3 to 12; returns at the first reason that applies.
void move(const int& l2, const float& fac, Values& v, float& divalo, float& divact) {
    // Step 3: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly switch is off")) return;

    // Step 4: the import plan and the import left in the step.
    const int np = opr2.iopsou(1, l2);
    v.np = np;
    const int iscd = plancom.ipsta(np);
    v.iscd = iscd;
    const int ndns = sy2.ndnnod(iscd);
    float alocfs = impcom.pimport(np);
    v.alocfs = alocfs;
    if (plancom.pon(np) == 0.0f) {
        v.iwhy = 2;
        v.cwhy = "Source Plan (import) is off";
        return;
    }
    if (alocfs < 0.001f) {
        v.iwhy = 3;
        v.cwhy = "Import is zero";
        return;
    }

    // Step 5: the destination plan.
    const int nd = opr2.iopdes(1, l2);
    v.nd = nd;
    int idcd = plancom.ipsta(nd);
    int ndnd = sy2.ndnnod(idcd);
    if (plancom.pon(nd) <= 0.001f) {
        v.iwhy = 5;
        v.cwhy = "Destination Plan is Off";
        return;
    }

    // Step 6: with a carrier, the delivery point is the first carrier's node.
    if (opr2.intern(l2, 1) > 0) {
        idcd = dv1.idvsta(opr2.intern(l2, 1));
        ndnd = sy2.ndnnod(idcd);
    }

    // Step 7: a plan takes any amount.
    divalo = 99999.0f / fac;

    // Step 8: every carrier's capacity left.
    for (int i = 1; i <= 10; ++i) {
        const int c = opr2.intern(l2, i);
        if (c == 0) break;
        alocfs = std::min(alocfs, dv1.divcap(c) - dv1.divmon(c));
    }
    v.alocfs = alocfs;

    // Step 9, with the free flow at the delivery point that the import does not reach.
    divact = std::max(0.0f, std::min(alocfs, divalo));
    if (divact <= 0.001f) {
        v.iwhy = 8;
        v.cwhy = "Demand is zero";
        return;
    }
    const float pavail = unreachedLeast(iscd, idcd, ndnd);
    if (pavail < divact) {
        divact = std::max(0.0f, pavail);
        if (divact <= 0.001f) {
            v.iwhy = 9;
            v.cwhy = "Avail flow at the delivery (Pavail) = 0";
            return;
        }
    }
    const float relact = -divact;

    // Step 10: into the river at the import plan's node, out again at the delivery point.
    v.iwhy = -1;
    const float kept = sy2b.avail(iscd);
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
    availSet(sy2b.avail, iscd, kept);
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndnd, idcd);

    // Step 11: the destination plan's supply.
    plancom.psuply(nd) = plancom.psuply(nd) + divact;
    plancom.psuplyt(nd) = plancom.psuplyt(nd) + divact;

    // Step 12: the bookings: the destination, the carriers and the import plan.
    if (opr2.intern(l2, 1) > 0) {
        const int ipd = plancom.ipsta(nd);
        sy3.qdiv(20, ipd) = sy3.qdiv(20, ipd) + divact;
    }
    sy3.qdiv(31, idcd) = sy3.qdiv(31, idcd) + divact;
    for (int i = 1; i <= 10; ++i) {
        const int c = opr2.intern(l2, i);
        if (c == 0) break;
        dv1.divmon(c) = dv1.divmon(c) + divact;
        const int n = dv1.idvsta(c);
        sy3.qdiv(18, n) = sy3.qdiv(18, n) + divact;
    }
    impcom.pimport(np) = std::max(0.0f, impcom.pimport(np) - divact);
    impcom.pimportt(np) = impcom.pimportt(np) + divact;
    sy3.qdiv(35, iscd) = sy3.qdiv(35, iscd) + divact;
    sy3.qdiv(18, iscd) = sy3.qdiv(18, iscd) + divact;
}
} // namespace

void divimpr(const int& iw, const int& l2, int& ishort, float& divact, int& ncallx) {
    // Step 1: set-up; nothing moved yet.
    const float fac = ruleFac();
    divact = 0.0f;
    ishort = 0;
    float divalo = 0.0f;
    Values v;
    const bool traced = ruleTraced(135, cid.corid(l2), iw);

    // Step 2: no negative free flow before the move.
    chekava(ind.numsta, sy2b.avail, kName);
    move(l2, fac, v, divalo, divact);

    // Step 13: the shortage, the rule's total, the check again and the trace.
    if (divalo > divact + 0.001f) ishort = 1;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    chekava(ind.numsta, sy2b.avail, kName);
    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1) heading(l2);
        line(iw, l2, v, divact, fac);
    }
}
