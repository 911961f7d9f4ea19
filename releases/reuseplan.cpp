// The steps that the reuse plan releases share, types 32 (divresr, direct) and 33 (divrplr, by
// exchange): the diversion type and the carriers, the supply of the source account and of the
// reuse plan that owns its water, the destination and its demand, the depletion amount, the
// returns credited to the destination's reuse plan, and the bookings at a user, an instream
// station and the source plan. Where the two differ the routines do their own steps; r.icx (32 or
// 33) names the caller in the calls below.
#include "releases/releases.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
const char* routineName(const ReuseRelease& r) { return r.icx == 33 ? "DivRplR" : "DivResR"; }
} // namespace

const char* reuseDestinationKind(const int& ndtype) {
    switch (ndtype) {
    case 1: return "ISF Flow";
    case 2: return "Reservoir";
    case 3: return "Diversion";
    case 7: return "Plan";
    default: return "N/A";
    }
}

void reuseReleaseSetup(ReuseRelease& r) {
    const int l2 = r.l2;
    const float nc = -1.0f / r.fac;
    r.demand = r.capLimit = r.reqLimit = r.alocfsr = r.alocfsp = r.pavail = r.alocfs0 = nc;
    r.relalo = -1.0f;
    const FStr<12>& divtyp = oprc.cdivtyp(l2);
    r.depletion = divtyp.sub(1, 9) == "Depletion";
    // The exchange has no conduit.
    r.conduit = r.icx == 32 && divtyp.sub(1, 10) == "To_Conduit";
    r.nr = opr2.iopsou(1, l2);
    r.ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, r.ioprloss, r.ncarry, r.nriver,
            r.ncnum, r.oprlost, r.opreff1, r.oprefft, r.tranloss, opr2.internt, r.internl,
            cid.corid(l2));
}

void reuseReservoirSupply(ReuseRelease& r) {
    const int nr = r.nr;
    r.relalo = std::max(0.0f, std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(r.iown)));
    r.alocfsr =
        std::max(0.0f, std::min(r.relalo / r.fac, rs1.flomax(nr) - sy2b.river(r.iscd)));
}

void reusePlanSupply(ReuseRelease& r) {
    r.alocfsp = std::max(0.0f, plancom.psto2(r.np) / r.fac);
}

int reuseDestination(ReuseRelease& r, const bool& testInstream) {
    const int l2 = r.l2;
    const FStr<12>& id = cid.corid(l2);
    const char* who = routineName(r);
    r.nd = opr2.iopdes(1, l2);
    r.ndtype = repx.iopdesr(l2);
    const int nd = r.nd;
    int off = 0;
    switch (r.ndtype) {
    case 2: {
        r.nrd = nd;
        r.idcd = rs2.irssta(nd);
        // One account (n) or the first n accounts (-n); the rule input allows no account 0, which
        // stops the run here.
        const int n = opr2.iopdes(2, l2);
        if (n >= 0) {
            r.irow = accountIndex(who, id, nd, n);
            r.nro = 1;
        } else {
            r.nro = -n;
            r.irow = accountRun(who, id, nd, 1, r.nro);
        }
        if (rs1.iressw(nd) == 0) off = 3;
        break;
    }
    case 3:
        r.idcd = dv1.idvsta(nd);
        r.iuse = userIndex(who, id, nd, opr2.iopdes(2, l2));
        if (dv1.idivsw(nd) == 0) off = 2;
        break;
    case 1:
        r.idcd = ifr.ifrsta(nd);
        r.divalo = ifr.flowrq(nd);
        r.demand = r.divalo;
        if (testInstream && ifr.ifrrsw(nd) == 0) off = 2;
        break;
    default:
        break;
    }
    r.idcdx = r.idcd;
    if (r.idcd > 0) r.ndnd = sy2.ndnnod(r.idcd);
    return off;
}

void reuseDemand(ReuseRelease& r) {
    const int nd = r.nd;
    const float fac = r.fac;
    if (r.ndtype == 3) {
        const int iuse = r.iuse;
        r.demand = sy2b.divreq(iuse);
        float divalo = std::min(dv1.divcap(nd) - dv1.divmon(nd), sy2b.divreq(iuse));
        r.capLimit = divalo;
        // The efficiency cap, a whole percent; the maximum efficiency and the unmet requirement
        // are the structure's, which its users share.
        r.ireltyp = std::min(opr2.iopsou(6, r.l2), (int)tsfilec.effmax(nd));
        if (r.ireltyp >= 1) {
            const float diwr = effmaxc.diwrreq(nd);
            if (diwr <= 0.001f) {
                divalo = 0.0f;
            } else {
                r.reqLimit = diwr / ((float)r.ireltyp / 100.0f);
                divalo = std::min(divalo, r.reqLimit);
            }
        }
        r.divalo = std::max(divalo, 0.0f);
    } else if (r.ndtype == 2) {
        const int nrd = r.nrd;
        r.cursa = 0.0f;
        for (int a = r.irow; a <= r.irow + r.nro - 1; ++a)
            r.cursa = r.cursa + (rs1.ownmax(a) - rs1.curown(a));
        r.divalo = std::max(0.0f, std::min({rs3.tarmax(nrd) - rs2.cursto(nrd),
                                            rs1.volmax(nrd) - rs2.cursto(nrd), r.cursa}) /
                                      fac);
        r.demand = r.divalo;
    }
}

void reuseCarrierNode(ReuseRelease& r) {
    const int c = opr2.intern(r.l2, 1);
    if (c > 0) {
        r.idcd = r.idcdc = dv1.idvsta(c);
        r.ndnd = sy2.ndnnod(r.idcd);
    }
}

void reuseDepletion(ReuseRelease& r, const float& pavail) {
    // Only a user has a consumptive share; a zero share moves nothing.
    const float eff = r.ndtype == 3 ? dv3.diveff(ind.mon, r.iuse) / 100.0f : 0.0f;
    if (!(eff > 0.0f)) {
        r.divact = 0.0f;
        r.relact = 0.0f;
        return;
    }
    r.divact = std::max(0.0f, std::min(r.alocfs / eff, r.divalo));
    if (r.divact > pavail) r.divact = pavail;
    r.relact = -r.divact * eff;
}

void reuseReturns(ReuseRelease& r, const bool& setQdiv28) {
    const int ipuse = r.ipuse;
    int ieff2 = 1;
    if (r.ndtype == 3) {
        if (ipuse <= 0) {
            rtnsec(r.icx, r.divactl, r.l2, r.iuse, r.idcd, r.nd, ieff2);
            return;
        }
        rtnsecr(r.icx, r.divactl, r.l2, r.iuse, r.idcd, r.nd, ieff2, ipuse);
    } else if (ipuse > 0) {
        plancom.psuply(ipuse) = plancom.psuply(ipuse) + r.divactl;
        plancom.psuplyt(ipuse) = plancom.psuplyt(ipuse) + r.divactl;
        const int t = plancom.iplntyp(ipuse);
        if (t == 3 || t == 5) plancom.psto2(ipuse) = plancom.psto2(ipuse) + r.divactl * r.fac;
    } else {
        return;
    }
    if (setQdiv28) sy3.qdiv(28, plancom.ipsta(ipuse)) = plancom.psuplyt(ipuse);
}

void reuseUserBooking(const ReuseRelease& r) {
    dv1.usemon(r.iuse) = dv1.usemon(r.iuse) + r.divact;
    sy2b.divreq(r.iuse) = sy2b.divreq(r.iuse) - r.divact;
    dv1.divmon(r.nd) = dv1.divmon(r.nd) + r.divact;
}

void reuseInstreamBooking(const ReuseRelease& r) {
    const int nd = r.nd;
    ifr.flowrq(nd) = std::max(0.0f, ifr.flowrq(nd) - r.divactl);
    for (int f = ifr.ndnifb(nd); f <= ifr.ndnifb(nd) + ifr.ndnifs(nd) - 1; ++f) {
        ifr.florqr(f) = ifr.florqr(f) - r.divact;
        ifr.qdivr(f) = ifr.qdivr(f) + r.divact;
    }
    sy3.qdiv(30, r.idcd) = sy3.qdiv(30, r.idcd) + r.divact;
}

void reusePlanGives(const ReuseRelease& r) {
    const int np = r.np;
    plancom.psuply(np) = std::max(0.0f, plancom.psuply(np) + r.relact);
    const int t = plancom.iplntyp(np);
    if (t == 3 || t == 5) plancom.psto2(np) = std::max(0.0f, plancom.psto2(np) + r.relact * r.fac);
}
