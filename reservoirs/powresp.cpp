// powresp: operating rule type 48 ("Reuse to a Plan Direct"). Meets the remaining demand pdem of
// destination plan npd = iopdes(1) (and of a second plan npd2 = iopdes(3), whose node then becomes
// the delivery node) from account iopsou(2) of reservoir iopsou(1), within the room under its
// maximum release and the content above its minimum, or from the supply psuply of plan
// -iopsou(1). The release enters the river at the source's node (adding nothing to the free flow
// there) and is reserved at the delivery node alone; a Reuse_Diversion (4) or Recharge_Plan (8)
// source is only booked over. A recharge plan source first brings the step's seepage up to date.
// A reservoir source also adds the release to the rule's reusable release preuse(l2), which a
// re-diversion rule (type 30) stores again downstream. divact: the release (cfs). Reasons: 0
// released; 1 switch off; 2 reservoir off; 3 plan off; 5 a plan's demand is zero; 6 no release
// room; 7 no source water. Trace with ichk 148 for the rule named ccall.
#include "reservoirs.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "platform/runtime.h"

namespace {
// What a call found, for its trace. Amounts in cfs, -1/fac where not reached.
struct Release {
    int iw = 0, l2 = 0, nr = 0, np = 0, npd = 0, iwhy = 0;
    FStr<48> cwhy = "NA";
    float cursto1 = 0, volmin1 = 0, above1 = 0, curown2 = 0, flomax1 = 0, river1 = 0, availr = 0;
    float floavl = 0, divo1 = 0, pdem1 = 0, pdem21 = 0, pdem2 = 0, pdem22 = 0, psuply1 = 0;
    float psuply2 = 0, avail1 = 0, avail2 = 0;
};

void release(Release& s, float& divact) {
    const int l2 = s.l2;
    const float fac = ruleFac();
    FArray<float, 1>& avail = sy2b.avail;

    // The source's kind.
    const int isou = opr2.iopsou(1, l2);
    int nr = 0, np = 0;
    if (isou > 0)
        nr = isou;
    else
        np = -isou;
    s.nr = nr;
    s.np = np;

    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Month switch is off")) return;

    // The source.
    int iscd = 0, iown = 0;
    if (nr > 0) {
        if (rs1.iressw(nr) == 0) {
            s.iwhy = 2;
            s.cwhy = "Source reservoir is off";
            return;
        }
        iown = accountIndex("PowResP", cid.corid(l2), nr, opr2.iopsou(2, l2));
        iscd = rs2.irssta(nr);
    } else {
        if (plancom.pon(np) <= 0.001f) {
            s.iwhy = 3;
            s.cwhy = "Source plan is off";
            return;
        }
        iscd = plancom.ipsta(np);
        s.psuply1 = plancom.psuply(np);
        if (plancom.iplntyp(np) == 8) {
            float seept = 0.0f;
            sepsec(seept, 0, "PowResP     ");
        }
    }
    const int ndns = sy2.ndnnod(iscd);

    // The destination plans.
    const int npd = opr2.iopdes(1, l2);
    const int npd2 = opr2.iopdes(3, l2);
    s.npd = npd;
    int idcd = plancom.ipsta(npd);
    s.pdem1 = plancom.pdem(npd);
    float floavl = plancom.pdem(npd);
    if (plancom.pdem(npd) <= 0.001f) {
        s.iwhy = 5;
        s.cwhy = "Total Plan Demand is zero";
        return;
    }
    if (npd2 > 0) {
        idcd = plancom.ipsta(npd2);
        s.pdem21 = plancom.pdem(npd2);
        floavl = std::min(floavl, plancom.pdem(npd2));
        if (plancom.pdem(npd2) <= 0.001f) {
            s.iwhy = 5;
            s.cwhy = "Secondary Plan Demand is zero";
            return;
        }
    }
    s.floavl = floavl;

    // The amount.
    if (nr > 0) {
        s.cursto1 = rs2.cursto(nr) / fac;
        s.volmin1 = rs1.volmin(nr) / fac;
        s.above1 = (rs2.cursto(nr) - rs1.volmin(nr)) / fac;
        s.flomax1 = rs1.flomax(nr) / fac;
        s.river1 = sy2b.river(iscd);
        s.availr = std::max(rs1.flomax(nr) - sy2b.river(iscd), 0.0f);
        if (s.availr <= 0.001f) {
            s.iwhy = 6;
            s.cwhy = "Water supply is zero";
            return;
        }
        const float resavl =
            std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)), 0.0f) / fac;
        if (resavl <= 0.001f) {
            s.iwhy = 7;
            s.cwhy = "Source Plan supply is zero";
            return;
        }
        divact = std::min(std::min(resavl, s.availr), floavl);
    } else {
        if (plancom.psuply(np) <= 0.001f) {
            s.iwhy = 7;
            s.cwhy = "Source Plan supply is zero";
            return;
        }
        divact = std::min(plancom.psuply(np), floavl);
    }

    // The river: the release enters at the source's node and is held at the delivery node.
    const int ptype = np > 0 ? plancom.iplntyp(np) : 0;
    if (nr > 0 || (ptype != 4 && ptype != 8)) {
        const float availx = avail(iscd);
        const float relact = -divact;
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
        availSet(avail, iscd, availx);
        s.avail1 = avail(idcd);
#ifdef WADIMORA_CHECKED
        // The input puts both plans below the source: the reservation lies on the release path.
        int n = iscd;
        for (int i = 1; i <= ndns && n > 0 && n != idcd; ++i) n = sy2.idncod(n);
        if (n != idcd)
            runtimeError("powresp: rule " + std::string(cid.corid(l2).trim()) +
                         " reserves its release at a node off its release path");
#endif
        const int one = 1;
        takou2(48, ind.maxsta, avail, sy2.idncod, divact, one, idcd);
        s.avail2 = avail(idcd);
    }

    // The bookings.
    const float relaf = divact * fac;
    if (nr > 0) {
        rs2.cursto(nr) = rs2.cursto(nr) - relaf;
        rs2.projtf(nr) = rs2.projtf(nr) + divact;
        rs1.curown(iown) = rs1.curown(iown) - relaf;
        sy3.qres(12, nr) = sy3.qres(12, nr) + relaf;
        account.accr(12, iown) = account.accr(12, iown) + relaf;
        s.cursto1 = rs2.cursto(nr) / fac;
        s.curown2 = rs1.curown(iown) / fac;
    } else {
        plancom.psuply(np) = plancom.psuply(np) - divact;
        if (ptype == 11) sy3.qdiv(31, iscd) = sy3.qdiv(31, iscd) - divact;
        s.psuply2 = plancom.psuply(np);
    }
    for (const int p : {npd, npd2}) {
        if (p <= 0) continue;
        plancom.pdem(p) = plancom.pdem(p) - divact;
        const int t = plancom.iplntyp(p);
        if (t == 3 || t == 5) plancom.psto2(p) = std::max(plancom.psto2(p) + relaf, 0.0f);
    }
    s.pdem2 = plancom.pdem(npd);
    if (npd2 > 0) s.pdem22 = plancom.pdem(npd2);
    sy3.qdiv(38, idcd) = sy3.qdiv(38, idcd) + divact;
    if (nr > 0) plancom.preuse(l2) = plancom.preuse(l2) + divact;
}

void traceLine(const Release& s, const float& divact) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    const FStr<12> src = s.nr > 0 ? cid.cresid(s.nr) : plancom.pid(s.np);
    const int l2 = s.l2;
    if (s.nr > 0) {
        io::writeFmt(ind.nlog, "(a12, i5,1x,a4, 2i5, 1x, a12,4i5, 17f12.2, i5, 1x, a48)",
                     FStr<12>(" PowResP"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx,
                     src, s.np, s.nr, opr2.iopdes(1, l2), s.npd, s.cursto1 * fac, s.volmin1 * fac,
                     s.above1 * fac, s.curown2 * fac, s.flomax1 * fac, s.river1 * fac,
                     s.availr, s.floavl * fac, s.divo1 * fac, opr2.divo(l2) * fac,
                     s.pdem1 * fac, s.pdem21 * fac, s.pdem2 * fac, s.pdem22 * fac,
                     s.avail1 * fac, s.avail2 * fac, divact * fac, s.iwhy, s.cwhy);
    } else {
        io::writeFmt(ind.nlog, "(a12, i5,1x,a4, 2i5, 1x, a12,4i5, 12f12.2, i5,1x, a48)",
                     FStr<12>(" PowResP"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx,
                     src, s.np, s.nr, opr2.iopdes(1, l2), s.npd, s.psuply1 * fac, s.floavl * fac,
                     s.divo1 * fac, opr2.divo(l2) * fac, s.pdem1 * fac, s.pdem21 * fac,
                     s.pdem2 * fac, s.pdem22 * fac, s.psuply2, s.avail1 * fac, s.avail2 * fac,
                     divact * fac, s.iwhy, s.cwhy);
    }
}
} // namespace

void powresp(const int& iw, const int& l2, float& divact, int& ncallx) {
    const int nlog = ind.nlog;
    const float fac = ruleFac();
    divact = 0.0f;
    const bool traced = ruleTraced(148, cid.corid(l2), iw);
    if (traced && ncallx == 0) {
        io::writeLine(nlog, std::string(72, '_'));
        io::writeFmt(nlog, "(a,a12)", "  PowResP; ID = ", cid.corid(l2));
    }

    // Every amount column of the trace starts at -1 af.
    Release s;
    s.iw = iw;
    s.l2 = l2;
    const float none = -1.0f / fac;
    for (float* v : {&s.cursto1, &s.volmin1, &s.above1, &s.curown2, &s.flomax1, &s.river1,
                     &s.floavl, &s.pdem1, &s.pdem21, &s.pdem2, &s.pdem22, &s.psuply1, &s.avail1,
                     &s.avail2})
        *v = none;
    s.availr = -1.0f;
    s.psuply2 = -1.0f;
    s.divo1 = opr2.divo(l2);

    chekava(ind.numsta, sy2b.avail, "powresp ");
    release(s, divact);

    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (traced) {
        ncallx = ncallx + 1;
        traceLine(s, divact);
    }
    chekava(ind.numsta, sy2b.avail, "powresp ");
}
