// The steps that the plan use rules share, types 27 (divresp2) and 28 (divrplp): the decoding of
// the rule's slots, the chain of source, rule and destination limits, the river operations once
// the amounts are known, and the bookings at the destination, at the source and at the end of
// every call. Where the exchange differs, p.icx (28) says so:
// - limits: "at most 0.001" for the plan source and the limit rule; a reservoir destination has
//   no room tests and no entry check; a source or destination that is off is reason 9 without a
//   log line; an out-of-priority reuse plan does not cap the destination;
// - river: the source node's free flow is not restored; a plan destination takes its water out;
//   the returns start at the take-out node;
// - bookings: a reservoir destination by ownership in column 4 (loss 27) with any carrier, else
//   18 (loss 30); column 38 for every plan type; the source's release in column 21;
// - end: the node accounting on every path; no transit loss.
#include "releases/releases.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.001f;

bool exchange(const PlanUse& p) { return p.icx == 28; }

const char* routineName(const PlanUse& p) { return exchange(p) ? "DivrplP" : "DivResP2"; }

void why(PlanUse& p, const int& code, const char* text) {
    p.iwhy = code;
    p.cwhy = text;
}

// The plan source's or the limit rule's volume is gone: below 0.001 for type 27, at most 0.001
// for type 28.
bool gone(const PlanUse& p, const float& v) { return exchange(p) ? v <= small : v < small; }

void check(const PlanUse& p, const int& in, const int& nr) {
    chekres(ind.nlog, ind.maxres, in, exchange(p) ? 20 : 19, ind.iyr, ind.mon, nr, rs1.nowner,
            rs1.curown, rs2.cursto, cid.cresid);
}

// A changed water right plan whose changed-right rule names a plan without a node: the values,
// the trace header and a line of the call as far as it got, then the stop.
[[noreturn]] void changedRightProblem(const PlanUse& p) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    if (exchange(p)) {
        io::writeFmt(nlog, "(a,a)", " DivRplP_2;   lopr26    lr26    nd26  iscd26",
                     "   ndns26    nsp1   iscd1  ndns26");
        io::writeFmt(nlog, "(a12,8i8)", " DivRplP_2;", p.lopr26, p.lr26, p.nd26, p.iscd26,
                     p.ndns26, p.nsp, p.iscd1, p.ndns26);
        io::writeLine(nlog, " Problemm with source water right reporting");
    } else {
        io::writeLine(nlog,
                      " DivResP2_2;   lopr26     lr26     nd26   iscd26   ndns26   iscd1   ndns26");
        io::writeFmt(nlog, "(a12,7i8)", "  DivResP2_2", p.lopr26, p.lr26, p.nd26, p.iscd26,
                     p.ndns26, p.iscd1, p.ndns26);
        io::writeLine(nlog, " Problem with source water right reporting");
    }
    if (exchange(p))
        divrplpStopTrace(p);
    else
        divresp2StopTrace(p);
    stopPrimitive(routineName(p));
}
} // namespace

void planUseSetup(PlanUse& p) {
    const int l2 = p.l2;
    const int mon = ind.mon;
    const float fac = p.fac;
    const FStr<12>& id = cid.corid(l2);
    const char* who = routineName(p);

    // The values not computed yet.
    p.divact = p.divcarry = p.alocfsr = -1.0f / fac;
    p.alocfs1 = p.alocfs2 = p.alocfs3 = p.alocfs4 = p.alocfs5 = p.alocfs6 = -1.0f / fac;
    p.alocfs = -1.0f / fac;
    p.relact = p.divalo = p.cursa = 0.0f;

    // Step 2: the destination.
    p.nd = opr2.iopdes(1, l2);
    p.ndtype = repx.iopdesr(l2);
    if (p.ndtype == 3) {
        p.iuse = userIndex(who, id, p.nd, opr2.iopdes(2, l2));
        p.diveff1 = dv3.diveff(mon, p.iuse) / 100.0f;
    }

    // Step 3: the source, the carrier flag, the reuse plan and the optional plan.
    if (opr2.iopsou(1, l2) > 0) {
        p.nsr = opr2.iopsou(1, l2);
    } else {
        p.nsp = -opr2.iopsou(1, l2);
    }
    p.ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;
    if (p.nsr > 0 || plancom.iplntyp(p.nsp) != 11) p.ipuse = opr1.ireuse(l2);
    const int ip3 = opr2.iopsou(3, l2);
    if (ip3 > 0) {
        if (plancom.iplntyp(ip3) == 1) p.iptc = ip3;
        if (plancom.iplntyp(ip3) == 15) p.ipww = ip3;
    }

    // Step 4: the diversion type, the consumptive share and the carriers.
    p.idep = oprc.cdivtyp(l2).sub(1, 9) == "Depletion" ? 1 : 0;
    if (p.idep == 1) {
        // Only a diversion is a depletion destination (the rule input makes sure of it).
        p.depfac = p.ndtype == 3 ? tsfilec.effmax(p.nd) / 100.0f : 1.0f;
        p.zeroEff = !(p.diveff1 > 0.0f) || !(p.depfac > 0.0f);
    }
    p.cufac = opr1.opreff(mon, l2) / 100.0f;
    p.ieff2 = 1;
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, p.ioprloss, p.ncarry, p.nriver,
            p.ncnum, p.oprlost, p.opreff1, p.oprefft, p.tranloss, opr2.internt, p.internl, id);
    chekava(ind.numsta, sy2b.avail, exchange(p) ? "divrplp" : "divresp2");
    nodesCopy(sy4.avtemp, sy2b.avail);

    // Step 5: the changed water right behind a plan of type 13.
    if (p.nsp > 0 && plancom.iplntyp(p.nsp) == 13) {
        p.lopr26 = opr2.iopsou(7, l2);
        if (p.lopr26 > 0) {
            p.lr26 = opr2.iopsou(1, p.lopr26);
            p.nd26 = dv3.idivco(1, p.lr26);
            p.iscd26 = dv1.idvsta(p.nd26);
            p.ndns26 = sy2.ndnnod(p.iscd26);
            const int ip = opr2.iopdes(1, p.lopr26);
            p.iscd1 = ip > 0 ? plancom.ipsta(ip) : 0;
            if (p.iscd1 == 0) changedRightProblem(p);
        }
    }
}

bool planUseLimits(PlanUse& p, const float& dcrdivx, const float& divdx) {
    const int l2 = p.l2;
    const float fac = p.fac;
    const FStr<12>& id = cid.corid(l2);
    const char* who = routineName(p);
    const bool x = exchange(p);

    // Step 6: the monthly and daily switch.
    {
        FStr<48> cwhy;
        if (ruleSwitchOff(l2, p.iwhy, cwhy, x ? "Monthly Switch is off" : "Monthly Switch = zero")) {
            p.cwhy = cwhy.view();
            return false;
        }
    }

    // Step 7: the source.
    if (p.nsp > 0) {
        const int nsp = p.nsp;
        if ((int)plancom.pon(nsp) == 0) p.ioff = 1;
        p.iscd = plancom.ipsta(nsp);
        p.ndns = sy2.ndnnod(p.iscd);
        const float oprpct1 = opr1.oprpct(l2) / 100.0f;
        p.alocfs1 = std::max(0.0f, std::min(std::max(0.0f, oprpct1 * plancom.psuplyt(nsp) -
                                                                opr2.divo(l2)),
                                            plancom.psuply(nsp)));
        p.alocfs = p.alocfs1;
        if (gone(p, p.alocfs1)) {
            why(p, 2, x ? "Plan Supply = zero" : "Source Plan (alocfs1) = zero");
            return false;
        }
    } else {
        const int nsr = p.nsr;
        if (rs1.iressw(nsr) == 0) p.ioff = 2;
        p.iscd = rs2.irssta(nsr);
        p.ndns = sy2.ndnnod(p.iscd);
        p.iown = accountIndex(who, id, nsr, opr2.iopsou(2, l2));
        p.alocfs1 = rs1.curown(p.iown) / fac;
        p.alocfs = p.alocfs1;
        if (p.alocfs1 < small) {
            why(p, 3, x ? "Source Reservoir (curown) = zero"
                        : "Source Reservoir (curown or alocfs1) = zero");
            return false;
        }
        p.alocfs2 = std::max(0.0f, std::min(rs1.flomax(nsr) - sy2b.river(p.iscd), p.alocfs1));
        p.alocfs = p.alocfs2;
        if (p.alocfs2 < small) {
            why(p, 4, x ? "Maximum river discharge  = zero"
                        : "Maximum Available Streamflow (alocfs2) = zero");
            return false;
        }
        if (p.ipww > 0) {
            p.alocfs3 = std::max(0.0f, std::min(plancom.psto2(p.ipww) / fac, p.alocfs2));
            p.alocfs = p.alocfs3;
            if (p.alocfs3 < small) {
                why(p, 4, "WWSP User Supply = zero");
                return false;
            }
        }
    }

    // Step 8: the rule limits.
    const int code = opr2.ioprlim(l2);
    if ((code == 2 || code == 4 || code == 7 || code == 9) && opr2.iopsou(5, l2) > 0) {
        p.lopr5 = opr2.iopsou(5, l2);
        p.oprmaxm1 = std::min(opr1.oprmaxm(p.lopr5), opr1.oprmaxa(p.lopr5));
        p.alocfs4 = std::min(p.alocfs, p.oprmaxm1 / fac);
        p.alocfs = p.alocfs4;
        if (gone(p, p.alocfs4)) {
            why(p, 5, x ? "Monthly or Annual Limit (OprMaxM1) = zero"
                        : "Mon or Ann Limit (OprMaxM1 or alocfs4) = zero");
            return false;
        }
    }
    if ((code == 3 || code == 4 || code == 8 || code == 9) && opr2.iopsou(6, l2) > 0) {
        p.lopr6 = opr2.iopsou(6, l2);
        p.oprmaxm1 =
            std::max(0.0f, std::max(0.0f, fac * opr2.divo(p.lopr6)) - fac * opr2.divo(l2));
        p.alocfs5 = std::min(p.alocfs, p.oprmaxm1 / fac);
        p.alocfs = p.alocfs5;
        if (p.alocfs5 < small) {
            why(p, 6, x ? "Operating Rule Limit (OprMaxM1 or alocfs3) = 0"
                        : "Operating Rule Limit (OprMaxM1 or alocfs4) = zero");
            return false;
        }
    }
    if (p.lopr26 > 0) {
        p.alocfs6 =
            std::min(p.alocfs, std::max(0.0f, dv1.divcap(p.nd26) - dv1.divmon(p.nd26)));
        p.alocfs = p.alocfs6;
        if (p.alocfs6 < small) {
            why(p, 7, "Original source capacity = zero");
            return false;
        }
    }
    // Only the consumptive part of a depletion release comes from the source; a zero
    // efficiency moves nothing.
    if (p.idep == 1) p.alocfs = p.zeroEff ? 0.0f : p.alocfs / p.diveff1;

    // Step 9: the destination.
    const int nd = opr2.iopdes(1, l2);
    p.nd = nd;
    if (p.ndtype == 3) {
        if (dv1.idivsw(nd) == 0) p.ioff = 2;
        p.idcd = p.idcdx = dv1.idvsta(nd);
        p.divreq1 = sy2b.divreq(p.iuse);
        const float room = dv1.divcap(nd) - dv1.divmon(nd);
        p.divalo = std::min(p.divreq1 / p.oprefft, room);
        if (p.irep > 0) p.divalo = std::min(p.divalo, dcrdivx - divdx);
        if (p.irep > 0 && dcrdivx - divdx < small) {
            why(p, x ? 6 : 8, x ? "Remaining decree (DcrRem) is 0" : "Remaining Decree (DcrRem) is 0");
            return false;
        }
        if (p.divreq1 < small) {
            why(p, x ? 7 : 9, "Destination Demand (divreq1) is 0");
            return false;
        }
        if (room < small) {
            why(p, x ? 8 : 10, "Destination Capacity (divcap-divmon) is 0");
            return false;
        }
        p.divalo = std::max(0.0f, p.divalo);
    } else if (p.ndtype == 2) {
        if (rs1.iressw(nd) == 0) p.ioff = 3;
        p.idcd = p.idcdx = rs2.irssta(nd);
        const int n = opr2.iopdes(2, l2);
        if (n > 0) {
            p.irow = accountIndex(who, id, nd, n);
            p.nro = 1;
            p.irest1 = -1;
        } else {
            p.nro = -n;
            p.irow = accountRun(who, id, nd, 1, p.nro);
            p.irest1 = 0;
        }
        p.cursa = 0.0f;
        for (int a = p.irow; a <= p.irow + std::max(p.nro, 1) - 1; ++a)
            p.cursa = p.cursa + (rs1.ownmax(a) - rs1.curown(a));
        if (!x && p.cursa / fac < small) {
            why(p, 11, "Available Storage in accounts (cursa) is 0");
            return false;
        }
        p.divalo = std::max(0.0f, std::min({rs1.volmax(nd) - rs2.cursto(nd),
                                            rs3.tarmax(nd) - rs2.cursto(nd), p.cursa}) /
                                      fac) /
                   p.oprefft;
        if (!x) {
            if ((rs1.volmax(nd) - rs2.cursto(nd)) / fac < small) {
                why(p, 12, "Available Storage in reservoir (volmax-cursto) is 0");
                return false;
            }
            if ((rs3.tarmax(nd) - rs2.cursto(nd)) / fac < small) {
                why(p, 13, "Available Target in reservoir (tarmax-cursto) is 0");
                return false;
            }
            check(p, 0, nd);
        }
    } else if (p.ndtype == 7) {
        if ((int)plancom.pon(nd) == 0) p.ioff = 2;
        p.idcd = p.idcdx = plancom.ipsta(nd);
        const int t = plancom.iplntyp(nd);
        p.divalo = t == 1 || t == 2 ? plancom.pdem(nd) / p.oprefft : 99999.0f / fac / p.oprefft;
    } else {
        if (ifr.ifrrsw(nd) == 0) p.ioff = 2;
        p.idcd = p.idcdx = ifr.ifrsta(nd);
        p.divalo = ifr.flowrq(nd);
    }
    p.ndndx = sy2.ndnnod(p.idcdx);
    if (opr2.intern(l2, 1) > 0) {
        p.idcd = p.idcdc = dv1.idvsta(opr2.intern(l2, 1));
        p.ndndc = sy2.ndnnod(p.idcdc);
    }

    // Step 10: off, nothing to take, the out-of-priority plan, the carriers.
    if (p.ioff > 0) {
        if (!x) io::writeList(ind.nlog, " DivResP2; ioff = ", p.ioff);
        why(p, x ? 9 : 14, "Plan or Div or Res is off");
        return false;
    }
    if (p.divalo <= small) {
        why(p, x ? 10 : 15, x ? "Demand or Capacity = 0" : "Demand or Capacity (divalo)=0");
        return false;
    }
    if (!x && p.ipuse > 0 && plancom.iplntyp(p.ipuse) == 9) {
        p.pstox = plancom.psto2(p.ipuse) / fac;
        p.divalo = std::min(p.divalo, p.pstox);
        if (p.pstox <= small) {
            why(p, 16, "OOP Plan Demand (PstoX) = 0");
            return false;
        }
    }
    if (p.ncarry > 0) {
        const int noprs = p.lopr6 > 0 ? dv3.idivco(1, opr2.iopsou(1, p.lopr6)) : 0;
        setcarl(l2, opr2.intern, opr2.oprlossc, p.ncarry, p.ncnum, noprs, opr2.internt, p.opreff1,
                dv1.divcap, dv1.divmon, p.divcarry, p.divalo);
        if (p.divcarry < small) {
            why(p, x ? 12 : 17, "Carrier capacity (Divcarry) = 0");
            return false;
        }
    }
    return true;
}

bool planUseRiverReturn(PlanUse& p) {
    if (p.nriver <= 0) return true;
    float smalln = 0.0f, adj = 0.0f;
    const float depfacm = p.idep == 1 ? p.diveff1 : 1.0f;
    const int navail = 1;
    rivrtn({p.icx, p.l2, p.ncnum, p.nriver, p.iscd, p.ndtype, p.nd, p.iuse, p.idcd, p.idcdx}, p.fac,
           p.oprefft, depfacm, navail,
           {p.relact, p.divact, p.divactl, adj, p.alocfsr, p.imcdr, smalln}, cid.corid(p.l2));
    if (p.divact <= small) {
        if (exchange(p))
            why(p, 18, "Available flow with River Return = zero");
        else
            why(p, 21, "Available flow with Carrier (alocfsR) = zero");
        return false;
    }
    return true;
}

void planUseRiver(PlanUse& p) {
    FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = p.l2;
    const bool x = exchange(p);

    // The release at the source (or at the changed right's structure); the source node's own
    // free flow is kept by the direct release.
    const float avsave = avail(p.iscd);
    if (p.lopr26 > 0)
        takout(avail, sy2b.river, sy2b.avinp, idncod, p.relact, p.ndns26, p.iscd26);
    else
        takout(avail, sy2b.river, sy2b.avinp, idncod, p.relact, p.ndns, p.iscd);
    if (!x) availSet(avail, p.iscd, avsave);

    // The destination's take-out.
    const bool takesOut = p.ndtype == 3 || p.ndtype == 2 || (x && p.ndtype == 7);
    if (takesOut && p.nriver == 0) {
        if (p.ncarry == 0)
            takout(avail, sy2b.river, sy2b.avinp, idncod, p.divact, p.ndndx, p.idcdx);
        else
            takout(avail, sy2b.river, sy2b.avinp, idncod, p.divact, p.ndndc, p.idcdc);
    } else if (p.ndtype == 1) {
        // The water stays in the river, held from the free flow over the reach.
        takou2(p.icx, ind.maxsta, avail, idncod, p.divact, ifr.ndnifs(p.nd), ifr.ifrsta(p.nd));
    }

    // The returns of a diversion destination.
    if (p.ndtype == 3) {
        if (p.ipuse <= 0)
            rtnsec(p.icx, p.divactl, l2, p.iuse, x ? p.idcd : p.idcdx, p.nd, p.ieff2);
        else if (plancom.iplntyp(p.ipuse) != 9)
            rtnsecr(p.icx, p.divactl, l2, p.iuse, p.idcd, p.nd, p.ieff2, p.ipuse);
    }
}

void planUseBook(PlanUse& p) {
    const float fac = p.fac;
    const int nd = p.nd;
    const bool x = exchange(p);
    FArray<float, 2>& qdiv = sy3.qdiv;
    FArray<float, 2>& qres = sy3.qres;
    FArray<float, 2>& accr = account.accr;

    // B1: the reuse plan.
    if (p.ipuse > 0) {
        const int ip = p.ipuse;
        if (plancom.iplntyp(ip) != 9) {
            if (p.ndtype == 2) {
                plancom.psuply(ip) = plancom.psuply(ip) + p.divactl;
                plancom.psuplyt(ip) = plancom.psuplyt(ip) + p.divactl;
                plancom.psto2(ip) = plancom.psto2(ip) + p.divactl * fac;
            }
        } else {
            float s = std::max(0.0f, plancom.psto2(ip) - p.divactl * fac);
            if (s <= small) s = 0.0f;
            plancom.psto2(ip) = s;
        }
    }

    // B2 to B5: the destination.
    if (p.ndtype == 3) {
        dv1.usemon(p.iuse) = dv1.usemon(p.iuse) + p.divact;
        sy2b.divreq(p.iuse) = sy2b.divreq(p.iuse) - p.divactl;
        dv1.divmon(nd) = dv1.divmon(nd) + p.divact;
        if (p.ncarry == 0) qdiv(38, p.idcd) = qdiv(38, p.idcd) + p.divact;
    } else if (p.ndtype == 2) {
        const float divafl =
            x ? p.divact * fac * p.oprefft : p.divact * fac * p.oprefft * (1.0f - p.tranloss);
        const float resloss = std::max(0.0f, p.divact * fac - divafl);
        int ia = 18, il = 30;
        if (x) {
            if (p.ncarry > 0) ia = 4, il = 27;
        } else if (p.ncarry == 1 || p.ncarry == 2) {
            ia = 4, il = 27;
        } else if (p.ncarry == 3) {
            il = 0;
        }
        rs2.cursto(nd) = rs2.cursto(nd) + divafl;
        accou(nd, rs2.ownmon, rs1.curown, accr, ia, rs1.ownmax, p.irow, p.nro, p.cursa, divafl,
              x ? 0 : p.irest1);
        qres(ia, nd) = qres(ia, nd) + divafl + resloss;
        accr(ia, p.irow) = accr(ia, p.irow) + resloss;
        if (il > 0) {
            qres(il, nd) = qres(il, nd) + resloss;
            accr(il, p.irow) = accr(il, p.irow) + resloss;
        }
        qdiv(38, p.idcd) = qdiv(38, p.idcd) + p.divact;
        check(p, 1, nd);
    } else if (p.ndtype == 7) {
        plancom.psuply(nd) = std::max(0.0f, plancom.psuply(nd) + p.divactl);
        plancom.pdrive(nd) = plancom.pdrive(nd) + p.divactl;
        plancom.psuplyt(nd) = plancom.psuplyt(nd) + p.divactl;
        const int t = plancom.iplntyp(nd);
        if (t == 1 || t == 2) {
            plancom.pdem(nd) = plancom.pdem(nd) - p.divact;
            qdiv(30, p.idcd) = qdiv(30, p.idcd) + p.divact;
        }
        if (t == 1 || t == 2 || x) qdiv(38, p.idcd) = qdiv(38, p.idcd) + p.divact;
        if (p.ncarry == 0) {
            qdiv(31, p.idcd) = qdiv(31, p.idcd) + p.divact;
            p.qdiv31 = qdiv(31, p.idcd) * fac;
        }
    } else {
        ifr.flowrq(nd) = std::max(0.0f, ifr.flowrq(nd) - p.divactl);
        for (int f = ifr.ndnifb(nd); f <= ifr.ndnifb(nd) + ifr.ndnifs(nd) - 1; ++f) {
            ifr.florqr(f) = ifr.florqr(f) - p.divact;
            ifr.qdivr(f) = ifr.qdivr(f) + p.divact;
        }
        qdiv(30, p.idcd) = qdiv(30, p.idcd) + p.divact;
        qdiv(38, p.idcd) = qdiv(38, p.idcd) + p.divact;
    }

    // S: the source.
    if (p.nsp > 0) {
        const int nsp = p.nsp;
        const int iscd = p.iscd;
        plancom.psuply(nsp) = std::max(0.0f, plancom.psuply(nsp) + p.relact);
        const int t = plancom.iplntyp(nsp);
        if (t == 3 || t == 5) {
            plancom.psto2(nsp) = std::max(0.0f, plancom.psto2(nsp) + p.relact * fac);
        } else if (t == 4 || t == 6) {
            qdiv(36, iscd) = qdiv(36, iscd) - p.relact;
        } else if (t == 11) {
            qdiv(38, iscd) = qdiv(38, iscd) - p.relact;
            qdiv(31, iscd) = qdiv(31, iscd) + p.relact;
            if (x && p.traced) {
                io::writeLine(ind.nlog, " DivRplP; nsp, iscd, cstaid, qdiv38");
                io::writeFmt(ind.nlog, "(a,2i5,1x,a12,f8.2)", " DivRplP;", nsp, iscd,
                             cid.cstaid(iscd), qdiv(38, iscd) * fac);
            }
        } else if (t == 13 && p.lopr26 > 0) {
            qdiv(38, iscd) = qdiv(38, iscd) - p.relact;
            qdiv(38, p.iscd1) = qdiv(38, p.iscd1) - p.relact;
            if (opr2.intern(p.l2, 1) != p.nd26)
                qdiv(38, p.iscd26) = qdiv(38, p.iscd26) - p.relact;
        }
    } else {
        const int nsr = p.nsr;
        const int col = x ? 21 : 12;
        rs2.cursto(nsr) = rs2.cursto(nsr) + p.relact * fac;
        rs1.curown(p.iown) = rs1.curown(p.iown) + p.relact * fac;
        qres(col, nsr) = qres(col, nsr) + p.divact * fac;
        accr(col, p.iown) = accr(col, p.iown) + p.divact * fac;
        qdiv(38, p.iscd) = qdiv(38, p.iscd) + p.divact;
        check(p, 1, nsr);
    }
}

void planUseEnd(PlanUse& p) {
    const int nlog = ind.nlog;
    const int l2 = p.l2;
    const float fac = p.fac;
    const bool x = exchange(p);

    // E1 to E3: the node accounting and the carriers.
    float effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
    const int nd2 = p.ndtype == 3 ? p.nd : 0;
    if (x || p.idcdx > 0) {
        setqdiv(nlog, p.ncarry, nd2, p.iscd, p.idcdx, p.idcdc, p.divact, effmaxt1, p.oprefft,
                sy3.qdiv, p.icx);
    }
    if (p.ncarry > 0)
        setqdivc({l2, p.ncarry, p.ncnum, p.opreff1}, p.iscd, p.idcdx, p.divact, effmaxt1, p.icx);

    // E4: the transit loss, at the destination's node.
    if (!x && p.idcdx > 0 && p.tranloss > small) {
        const int c = p.ncarry == 0 ? 33 : 32;
        sy3.qdiv(c, p.idcdx) = sy3.qdiv(c, p.idcdx) + p.divact * effmaxt1 * p.tranloss;
    }

    // E5: the changed right's structure carries the release.
    if (p.nd26 > 0 && p.lopr26 > 0 && opr2.intern(l2, 1) != p.nd26)
        dv1.divmon(p.nd26) = std::max(0.0f, dv1.divmon(p.nd26) + p.divact);

    // E6: the limit rule.
    const int code = opr2.ioprlim(l2);
    if ((code == 2 || code == 4 || code == 7 || code == 9) && opr2.iopsou(5, l2) > 0) {
        const int lopr5 = opr2.iopsou(5, l2);
        const int iplim = opr2.iopsou(1, lopr5);
        float psto2x = 0.0f;
        float& psto2 = iplim > 0 ? plancom.psto2(iplim) : psto2x;
        setlimit(lopr5, iplim, code, fac, p.divact, opr1.oprmaxm(lopr5), opr1.oprmaxa(lopr5),
                 opr1.oprmax(lopr5, ind.mon), opr1.oprmax(lopr5, 13), p.oprmaxm1, p.oprmaxm2,
                 psto2);
    }

    // E7: the terms and conditions plan.
    if (p.iptc > 0) {
        const int iptc = p.iptc;
        float divactt = p.divact;
        if (p.idep == 1) divactt = p.zeroEff ? 0.0f : p.divact / p.depfac;
        float rettot = divactt * (1.0f - p.cufac);
        float divleft = p.idep == 1 ? rettot : 0.0f;
        settc(p.icx, l2, iptc, p.idep, divactt, p.cufac, divleft, rettot, opr2.iopsou(4, l2),
              plancom.pdrive(iptc));
    }

    // E8: the winter-water user plan.
    if (p.ipww > 0) {
        const int ip = p.ipww;
        plancom.psuply(ip) = std::max(0.0f, plancom.psuply(ip) - p.divact);
        plancom.psto2(ip) = std::max(0.0f, plancom.psto2(ip) - p.divact * fac);
    }
}
