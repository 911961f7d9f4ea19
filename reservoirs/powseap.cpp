// powseap: operating rule type 29 ("Plan Spill"). Gives water held for a plan back to the river:
// the water of reservoir nr = iopsou(1) (source kind 2), of its account iopsou(2) or of all its
// accounts (iopsou(2) = 0), as much as the room under its maximum release (flomax less the river
// at its node) allows and, with a second plan np2 = iopsou(3), as much as that plan's water; or
// the water of plan nps = iopsou(1) (source kind 7). A plan's water is its supply psuply (cfs),
// or its storage psto2 over the step's af per cfs for plan types 3, 5, 14 and 15. The spill
// enters the river at the source's node (iopdes(1) = 0; that node gains no free flow), at river
// node iopdes(1), or nowhere (-1: only the books change). A reservoir spill is booked as a
// release to target (cursto, the accounts' curown and accr(19) in af, projtf and powrel in cfs;
// all accounts by their share of the content); the plan acted on loses the spill from its supply
// and, for the storage types, its storage, and plans of types 4, 6 and 11 book it in qdiv(36) at
// the spill node. Associated rule lopr = iopsou(5) gets the spilled volume back into its monthly
// and annual limits (up to their maxima) and, when its source is a diversion right, its
// structure's diversion of the step divmon is lowered by the spill. divact: the spill (cfs).
// A source kind other than 2 or 7 and a negative account stop the run. Reasons: 0 spilled; 1
// switch off; 2 reservoir off; 3 plan off; 4 second plan off; 5 no reservoir water; 6 no release
// room; 7 no plan water; 8 no water in the second plan. Trace with ichk 129 for the rule named
// ccall; with ichk 94 every type 29 rule traces every call.
#include "reservoirs.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"

namespace {
// What a call found, for its trace; -1 where not computed.
struct Spill {
    int iw = 0, l2 = 0, nr = 0, nps = 0, np2 = 0, iwhy = 0;
    float ravcfs1 = -1.0f, ravcfs2 = -1.0f, ravcfs3 = -1.0f, ravcfs4 = -1.0f;
    float oprmaxm0 = -1.0f, oprmaxm1 = -1.0f;
    FStr<48> cwhy = "NA";
};

// The water of plan np (cfs).
float planWater(const int& np, const float& fac) {
    const int t = plancom.iplntyp(np);
    if (t == 3 || t == 5 || t == 14 || t == 15) return plancom.psto2(np) / fac;
    return plancom.psuply(np);
}

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    const int nspill = opr2.iopdes(1, l2);
    const FStr<12> kind = repx.iopsour(l2) == 7 ? "Plan" : "Reservoir";
    const FStr<12> where = nspill > 0 ? cid.cstaid(nspill) : FStr<12>("NA");
    const FStr<3> physical = nspill > 0 ? "Yes" : "No";
    io::writeFmt(nlog,
                 "(/,'  PowSeaP; Plan Spill  Source Type = ',a12,' Spill Location = ',a12,"
                 "' Physical Release (Y/N) = ',a3)",
                 kind, where, physical);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "              iyr  mon  idy Source ID     iwx   iw   l2   nr  nps  np2"
                        " RavCfs1 RavCfs2 RavCfs3 RavCfs4 OprMaxM OprMaxX  DivAct    iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ ____ ____ ____ ____ ____ ____"
                        " _______ _______ _______ _______ _______ _______ _______ _______"
                        " ________________________");
}

void traceLine(const Spill& s, const float& divact) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    FStr<12> src = "NA";
    if (s.nr > 0) src = cid.cresid(s.nr);
    if (s.nps > 0) src = plancom.pid(s.nps);
    io::writeFmt(nlog, "(a12, i5,1x,a4, i5, 1x, a12, 6i5, 7f8.1, i8, 1x, a48)",
                 FStr<12>(" PowSeaP"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src, ind.iwx,
                 s.iw, s.l2, s.nr, s.nps, s.np2, af(s.ravcfs1), af(s.ravcfs2), af(s.ravcfs3),
                 af(s.ravcfs4), s.oprmaxm0, s.oprmaxm1, divact * fac, s.iwhy, s.cwhy);
    // The free flow of the first nodes (as many as there are, at most five).
    const int n = std::min(5, ind.numsta);
    FVec<float, 5> v;
    for (int i = 1; i <= n; ++i) v(i) = sy2b.avail(i) * fac;
    io::writeFmt(nlog, "(20f8.0)", v.seq(1, n));
}

[[noreturn]] void sourceKindProblem(const int& ns) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "  PowseaP; problem the source type must be a ");
    io::writeLine(nlog, "           reservoir (2) or plan (7) but from ");
    io::writeFmt(nlog, "(a,i5)", "           Oprinp variable iopsouR(l2) = ", ns);
    stopIn("PowseaP");
}

// Steps 3 to 12: the spill, which ends at the first reason that applies.
void spill(Spill& s, float& divact) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    const int l2 = s.l2;
    const float fac = ruleFac();

    // Step 2: the monthly and daily switch.
    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Monthly switch is off")) return;

    // Steps 3 and 4.
    const int nspill = opr2.iopdes(1, l2);
    const int ndsp = nspill > 0 ? sy2.ndnnod(nspill) : 0;
    const int ns = repx.iopsour(l2);
    if (ns == 2)
        s.nr = opr2.iopsou(1, l2);
    else if (ns == 7)
        s.nps = opr2.iopsou(1, l2);
    else
        sourceKindProblem(ns);
    int np2 = opr2.iopsou(3, l2);
    s.np2 = np2;
    const int nr = s.nr, nps = s.nps;

    // Step 5: the off tests of the sources.
    if (ns == 2 && rs1.iressw(nr) == 0) {
        s.iwhy = 2;
        s.cwhy = "Reservoir source is off";
        return;
    }
    if (ns == 7 && plancom.pon(nps) <= 0.001f) {
        s.iwhy = 3;
        s.cwhy = "Source 1 Plan is off";
        return;
    }
    if (np2 > 0 && plancom.pon(np2) <= 0.001f) {
        s.iwhy = 4;
        s.cwhy = "Source 2 Plan is off";
        return;
    }

    // Steps 6 and 7: the source's node and the rate.
    const int iacc = opr2.iopsou(2, l2);
    int iscd = 0, iscdp = 0, iown = 0;
    float rate = 0.0f;
    if (ns == 2) {
        if (iacc >= 1) iown = accountIndex("PowseaP", cid.corid(l2), nr, iacc);
        iscd = rs2.irssta(nr);
        float w = iacc < 1 ? std::max(rs2.cursto(nr), 0.0f)
                           : std::max(std::min(rs1.curown(iown), rs2.cursto(nr)), 0.0f);
        s.ravcfs1 = w / fac;
        if (s.ravcfs1 <= 0.001f) {
            s.iwhy = 5;
            s.cwhy = "Source 1 Reservoir storage is zero";
            return;
        }
        s.ravcfs2 = std::max(rs1.flomax(nr) - sy2b.river(iscd), 0.0f);
        if (s.ravcfs2 <= 0.001f) {
            s.iwhy = 6;
            s.cwhy = "Source 1 Reservoir Maximum Release is zero";
            return;
        }
        rate = std::min(s.ravcfs1, s.ravcfs2);
        if (np2 > 0) {
            iscdp = plancom.ipsta(np2);
            s.ravcfs4 = planWater(np2, fac);
            rate = std::min(s.ravcfs4, rate);
            if (rate <= 0.001f) {
                s.iwhy = 8;
                s.cwhy = "Source 2 Plan Supply is zero";
                return;
            }
        }
    } else {
        np2 = 0;
        s.np2 = 0;
        iscd = plancom.ipsta(nps);
        iscdp = iscd;
        s.ravcfs3 = planWater(nps, fac);
        if (s.ravcfs3 <= 0.001f) {
            s.iwhy = 7;
            s.cwhy = "Source 1 Plan Supply is zero";
            return;
        }
        rate = s.ravcfs3;
    }
    const int ndns = sy2.ndnnod(iscd);

    // Steps 8 and 9.
    divact = std::max(rate, 0.0f);
    if (nspill == 0) {
        const float relact = -divact;
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndns, iscd);
        availSet(avail, iscd, avail(iscd) - divact);
    } else if (nspill > 0) {
        const float relact = -divact;
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndsp, nspill);
    }
    const float relaf = divact * fac;

    // Step 10: the bookings of a reservoir source.
    if (ns == 2) {
        const float cursto1 = rs2.cursto(nr);
        rs2.cursto(nr) = rs2.cursto(nr) - relaf;
        rs2.projtf(nr) = rs2.projtf(nr) + divact;
        opr1.powrel(nr) = opr1.powrel(nr) + divact;
        if (iacc > 0) {
            rs1.curown(iown) = rs1.curown(iown) - relaf;
            account.accr(19, iown) = account.accr(19, iown) + relaf;
        } else if (iacc == 0) {
            float ct = 0.0f;
            for (int n = rs1.nowner(nr); n <= rs1.nowner(nr + 1) - 1; ++n) {
                const float c = rs1.curown(n) / cursto1 * relaf;
                rs1.curown(n) = rs1.curown(n) - c;
                account.accr(19, n) = account.accr(19, n) + c;
                ct = ct + c;
            }
            const float small2 = 0.1f;
            if (std::fabs(ct - relaf) > small2) {
                for (const int u : {io::kScreen, nlog}) {
                    io::writeLine(u, " PowseaP; Problem in allocating release ");
                    io::writeLine(u, "        to accounts ct, relaf, ct-relaf, small2");
                    io::writeFmt(u, "(10x, 20f8.0)", ct, relaf, ct - relaf, small2);
                }
            }
        } else {
            io::writeLine(nlog, "  PowseaP; Can only make a release");
            io::writeFmt(nlog, "(a,i5)", "to 1 or all accounts. iopsou(2,l2) = ", iacc);
            stopIn("PowseaP");
        }
        chekres(nlog, ind.maxres, 1, 9, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);
    }

    // Step 11: the plan acted on, the source plan or the second plan of a reservoir.
    const int np = ns == 7 ? nps : np2;
    if (np > 0) {
        plancom.psuply(np) = std::max(plancom.psuply(np) - divact, 0.0f);
        const int t = plancom.iplntyp(np);
        if (t == 3 || t == 5 || t == 14 || t == 15)
            plancom.psto2(np) = std::max(plancom.psto2(np) - relaf, 0.0f);
        if (t == 4 || t == 6 || t == 11) {
            if (nspill > 0)
                sy3.qdiv(36, nspill) = sy3.qdiv(36, nspill) + divact;
            else if (nspill == 0)
                sy3.qdiv(36, iscdp) = sy3.qdiv(36, iscdp) + divact;
        }
    }

    // Step 12. Only a diversion right as the associated rule's source names a structure whose
    // diversion the spill gives back.
    const int lopr = opr2.iopsou(5, l2);
    if (lopr > 0) {
        s.oprmaxm0 = opr1.oprmaxm(lopr);
        s.oprmaxm1 = opr1.oprmaxm(lopr) + relaf;
        opr1.oprmaxm(lopr) = std::min(opr1.oprmaxm(lopr) + relaf, opr1.oprmax(lopr, ind.mon));
        opr1.oprmaxa(lopr) = std::min(opr1.oprmaxa(lopr) + relaf, opr1.oprmax(lopr, 13));
        if (repx.iopsour(lopr) == 13) {
            const int nds = dv3.idivco(1, opr2.iopsou(1, lopr));
            dv1.divmon(nds) = std::max(dv1.divmon(nds) - divact, 0.0f);
        }
    }
}
} // namespace

void powseap(const int& iw, const int& l2, float& divact, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: the set-up and the trace switches.
    divact = 0.0f;
    Spill s;
    s.iw = iw;
    s.l2 = l2;
    const bool named = cid.corid(l2) == charx.ccall;
    const bool traced = (ind.ichk == 129 && named) || ind.ichk == 94;
    if (ind.ichk == 94) io::writeList(nlog, " PowseaP; Type 29");
    if (traced && named && ncallx == 0) {
        io::writeLine(nlog, std::string(72, '_'));
        io::writeFmt(nlog, "(a,a12)", "  PowSeaP; ID = ", cid.corid(l2));
    }

    spill(s, divact);

    // Step 13: the rule's total and the trace, on every path.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(s, divact);
    }
}
