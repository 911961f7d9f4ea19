// divresr: operating rule type 32 ("Reuse Plan Direct"). The water reuse plan np = iopsou(3)
// holds in account iopsou(2) of reservoir nr = iopsou(1) is released to a destination below the
// reservoir: a user of a diversion, one or the first n accounts of a reservoir, or an instream
// flow station with its reach, directly or through the carriers intern(l2, 1..10), which take the
// destination's place in the river and lose part of the water. The amount: the destination's
// demand (a user's demand and the structure's room, capped at the efficiency cap by the unmet
// requirement) or room, the account's water above the minimum content, the room under the
// maximum release, the plan's storage and the carriers' room; a depletion release ("Depletion")
// gives only the user's consumptive share, no more than the least free flow below the take-out
// node. The delivery is taken out at the take-out node and the release put in at the reservoir's
// node, which gains no free flow; an instream station holds the delivery from the free flow of its
// reach; a conduit release ("To_Conduit") moves no river flow. The returns of a user, or the whole
// delivery to any other destination, go to the reuse plan ireuse when the rule names one (the
// plan's node's column 28 shows its total supply). Bookings: the destination (user: usemon,
// divreq, divmon, qdiv 26, 20 or 20 and 22; reservoir: accou by ownership into accr 4 carried, 22
// conduit or 26, qres 4 or 22, qdiv 20), the carriers (setqdivc), the source (cursto, curown,
// projtf, qdiv 38, qres and accr 8, or 11 for a conduit) and the plan (psuply, psto2). divo gains
// the release. Reasons: 1 switch off; 2 no source plan or the reservoir off; 3 and 4 the
// destination off; 5 no demand; 6 no room; 7 no reservoir supply; 8 no plan supply; 9 nothing to
// deliver. Trace with ichk 132 for the rule named ccall.
#include "releases/releases.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.001f;

void check(const int& in, const int& nr) {
    chekres(ind.nlog, ind.maxres, in, 21, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown,
            rs2.cursto, cid.cresid);
}

void traceHeader(const ReuseRelease& r) {
    const int nlog = ind.nlog;
    const int l2 = r.l2;
    std::string l = reuseTraceTitle(r, "  DivResR (Type 32); Operation Right ID = ");
    l.append(" Reuse (Y/N) = ").append(opr1.ireuse(l2) > 0 ? "Yes" : "No");
    l.append(" Diversion Type = ").append(oprc.cdivtyp(l2).view());
    io::writeLine(nlog, l);
    io::writeLine(nlog, "");
    TraceTitles h;
    h.field("Type", 13);
    h.field("Year", 5);
    h.field("Mon", 5);
    h.field("Day", 5);
    h.field("Source ID", 13);
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "nd", "nrd", "nd", "idcd", "iuse", "ipuse",
                          "EffCap", "Effmax", "ireltyp", "Demand", "DivCap", "DivReq", "Relalo",
                          "Divmon", "AlocfsR", "AlocfsP", "Pavail", "Relact", "Divact", "iwhy"})
        h.field(n, 8);
    h.write(nlog, 45);
}

void traceLine(const ReuseRelease& r) {
    const int mon = ind.mon;
    const int l2 = r.l2;
    const float fac = r.fac;
    const bool div = r.ndtype == 3 && r.nd > 0;
    const int node = r.nr > 0 ? rs2.irssta(r.nr) : 0;
    const FStr<12> source = node > 0 ? cid.cstaid(node) : FStr<12>("NA");
    const float effmax = div ? tsfilec.effmax(r.nd) : -1.0f;
    const float ireltyp = r.ireltyp >= 0 ? (float)r.ireltyp : -1.0f;
    const float divmon = div ? dv1.divmon(r.nd) * fac : -1.0f;
    const float relact = r.moved ? std::abs(r.relact) * fac : -1.0f;
    const float divact = r.moved ? r.divact * fac : -1.0f;
    io::writeFmt(ind.nlog, "(1x,a12, i5,1x,a4, i5, 1x, a12, 10i8,13F8.1,i8,1x, a45, 20f8.0)",
                 FStr<12>(" DivResR_Out"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, source,
                 ind.iwx, r.iw, r.iw > 0 ? sy2.nwrord(1, r.iw) : 0, l2, r.nd, r.nrd, r.nd, r.idcd,
                 r.iuse, r.ipuse, (float)opr2.iopsou(6, l2), effmax, ireltyp, r.demand * fac,
                 r.capLimit * fac, r.reqLimit * fac, r.relalo, divmon, r.alocfsr * fac,
                 r.alocfsp * fac, r.pavail * fac, relact, divact, r.iwhy,
                 FStr<45>(r.cwhy.view()));
}

void why(ReuseRelease& r, const int& code, const char* text) {
    r.iwhy = code;
    r.cwhy = text;
}

// Steps 1 to 16: the release, which ends at the first reason that applies.
void release(ReuseRelease& r) {
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 2>& qdiv = sy3.qdiv;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = r.l2;
    const float fac = r.fac;
    const FStr<12>& id = cid.corid(l2);

    if (ruleSwitchOff(l2, r.iwhy, r.cwhy, "Monthly switch is off")) return;

    // Step 1: the reuse plan of the destination and the source plan.
    r.ipuse = opr1.ireuse(l2);
    r.np = opr2.iopsou(3, l2);
    if (r.np == 0) return why(r, 2, "Source Plan is equal to 0");

    // Step 2: the source reservoir.
    const int nr = r.nr;
    if (rs1.iressw(nr) == 0) return why(r, 2, "Source Reservoir is off");
    r.iown = accountIndex("DivResR", id, nr, opr2.iopsou(2, l2));
    r.iscd = rs2.irssta(nr);
    check(0, nr);

    // Steps 3 and 4: the destination and the take-out node.
    const int off = reuseDestination(r, false);
    if (off == 3) return why(r, 3, "Destination Res is off");
    if (off == 2) return why(r, 4, "Destination Div is off");
    reuseCarrierNode(r);

    // Step 5: the demand.
    reuseDemand(r);
    if (r.ndtype == 3 && r.divalo <= small) return why(r, 5, "Demand (divalo) is zero");
    if (r.ndtype == 2 && r.divalo < small) return why(r, 6, "Destination Res is full (divalo)");

    // Step 6: the supply.
    reuseReservoirSupply(r);
    if (r.alocfsr < small) return why(r, 7, "Supply Res (alocfsR)is empty");
    reusePlanSupply(r);
    if (r.alocfsp < small) return why(r, 8, "Plan Supply (alocfsP) equals 0");
    r.alocfs = std::min(r.alocfsr, r.alocfsp);
    r.alocfs0 = r.alocfs;
    float divcarry = 0.0f;
    setcarl(l2, opr2.intern, opr2.oprlossc, r.ncarry, r.ncnum, 0, opr2.internt, r.opreff1,
            dv1.divcap, dv1.divmon, divcarry, r.alocfs);

    // Step 7: the amount.
    if (r.depletion) {
        int imcd = r.idcd;
        if (r.idcd > 0) dnmfso2(ind.maxsta, avail, idncod, r.idcd, r.ndnd, imcd, "DivResR");
        r.pavail = r.idcd > 0 ? avail(imcd) : 0.0f;
        reuseDepletion(r, r.pavail);
    } else {
        r.divact = std::max(0.0f, std::min(r.divalo, r.alocfs));
        r.relact = -r.divact;
    }
    r.moved = true;
    if (r.divact <= small) return why(r, 9, "Demand (divact) is zero");

    // Steps 8 and 9: the river; a conduit leaves it alone, an instream station holds the
    // delivery from the free flow of its reach.
    if (!r.conduit) {
        if (r.ndtype == 2 || r.ndtype == 3)
            takout(avail, sy2b.river, sy2b.avinp, idncod, r.divact, r.ndnd, r.idcd);
        const float avres = avail(r.iscd);
        takout(avail, sy2b.river, sy2b.avinp, idncod, r.relact, sy2.ndnnod(r.iscd), r.iscd);
        availSet(avail, r.iscd, avres);
    }
    if (r.ndtype == 1)
        takou2(r.icx, ind.maxsta, avail, idncod, r.divact, ifr.ndnifs(r.nd), ifr.ifrsta(r.nd));

    // Steps 10 and 11: the losses, the returns and the destination's reuse plan.
    r.divactl = r.divact * r.oprefft;
    r.oprlosx = (1.0f - r.oprefft) * r.divact;
    reuseReturns(r, true);

    // Steps 12 to 14: the destination.
    const bool carried = opr2.intern(l2, 1) > 0;
    if (r.ndtype == 3) {
        reuseUserBooking(r);
        const int n = r.idcdx;
        if (r.conduit) {
            qdiv(20, n) = qdiv(20, n) + r.divactl;
            qdiv(22, n) = qdiv(22, n) + r.divactl;
        } else if (carried) {
            qdiv(20, n) = qdiv(20, n) + r.divactl;
        } else {
            qdiv(26, n) = qdiv(26, n) + r.divactl;
        }
        if (carried && r.idcdc == r.idcdx) {
            qdiv(20, n) = qdiv(20, n) + r.divact;
            qdiv(18, n) = qdiv(18, n) + r.divactl;
            qdiv(33, n) = qdiv(33, n) + r.oprlosx;
        }
    } else if (r.ndtype == 2) {
        const int nrd = r.nrd;
        const float divaf = r.divactl * fac;
        rs2.cursto(nrd) = rs2.cursto(nrd) + divaf;
        const int ia = carried ? 4 : r.conduit ? 22 : 26;
        accou(nrd, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax, r.irow, r.nro, r.cursa,
              divaf, 0);
        qdiv(20, r.idcd) = qdiv(20, r.idcd) + r.divactl;
        if (r.conduit) qdiv(22, r.idcd) = qdiv(22, r.idcd) + r.divactl;
        const int col = carried || r.conduit ? 4 : 22;
        sy3.qres(col, nrd) = sy3.qres(col, nrd) + divaf;
    } else if (r.ndtype == 1) {
        reuseInstreamBooking(r);
    }

    // Step 15: the carriers.
    if (r.ncarry > 0) {
        float effmaxt1 = 0.0f;
        setqdivc({l2, r.ncarry, r.ncnum, r.opreff1}, r.iscd, r.idcdx, r.divact, effmaxt1, r.icx);
    }

    // Step 16: the source account and the plan that owns its water.
    const float actacf = r.relact * fac;
    rs2.cursto(nr) = rs2.cursto(nr) + actacf;
    rs1.curown(r.iown) = rs1.curown(r.iown) + actacf;
    rs2.projtf(nr) = rs2.projtf(nr) - r.relact;
    qdiv(38, r.iscd) = qdiv(38, r.iscd) + r.divact;
    const int col = r.conduit ? 11 : 8;
    sy3.qres(col, nr) = sy3.qres(col, nr) - actacf;
    account.accr(col, r.iown) = account.accr(col, r.iown) - actacf;
    reusePlanGives(r);
}
} // namespace

void divresr(const int& iw, const int& l2, int& ishort, float& divact, int& ncallx) {
    const int nlog = ind.nlog;
    ishort = 0;
    divact = 0.0f;
    ReuseRelease r;
    r.icx = 32;
    r.iw = iw;
    r.l2 = l2;
    r.fac = ruleFac();
    r.iwhy = 0;
    r.cwhy = "N/A";
    const bool traced = ruleTraced(132, cid.corid(l2), iw);
    if (traced && ncallx == 0)
        io::writeFmt(nlog, "(/,72('_'),/,a,a12)", "  DivResR; ID = ", cid.corid(l2));
    reuseReleaseSetup(r);
    chekava(ind.numsta, sy2b.avail, "divresr");

    release(r);

    // Step 17: the shortage, the amount, the rule's total, the exit checks, the trace.
    ishort = r.divalo > r.divact + small ? 1 : 0;
    if (r.iwhy == 0) divact = r.divact;
    opr2.divo(l2) = opr2.divo(l2) - r.relact;
    chekava(ind.numsta, sy2b.avail, "divresr");
    check(1, r.nr);
    if (r.nrd > 0) check(1, r.nrd);
    if (traced) {
        if (ncallx == 0) {
            traceHeader(r);
            ncallx = ncallx + 1;
        }
        traceLine(r);
    }
}
