// divrplr: operating rule type 33 ("Reuse Plan Exchange"). The water reuse plan np = iopsou(3)
// holds in account iopsou(2) of reservoir nr = iopsou(1) goes by exchange to a destination
// upstream of the reservoir or on another branch: a user of a diversion, one or the first n
// accounts of a reservoir, or an instream flow station with its reach. The destination takes the
// water at its node (or at its first carrier's) and the reservoir releases as much at its own
// node, which gains no free flow; the exchange is limited by the least free flow from the take-out
// node down to the node above the exchange point iexpoint(l2), by the destination's demand or
// room (as divresr), the account's water above the minimum content, the room under the maximum
// release and the plan's storage. A depletion release ("Depletion") gives only the user's
// consumptive share. The plan, the destination and the instream station must be on. The returns
// of a user, or the whole delivery to any other destination, go to the reuse plan ireuse when the
// rule names one. The carriers limit the release by their room (setcarl). Bookings: the
// destination (user: usemon, divreq, divmon, qdiv 26 and 38, or 20 when carried; reservoir: accou
// by ownership into accr 4 carried or 18, qres 4 or 18, qdiv 21 and 38, or 20 and 38 at the
// reservoir when carried; instream: its demands, qdiv 30 and 38), the carriers (setqdivc: their
// divmon and their nodes' columns), the source (cursto, curown, projtf, qres and accr 8, qdiv 30
// or 26 less and 38 more at its node) and the plan (psuply, psto2). The source and the plan are
// booked on every path once the switch is on, with the amounts as they stand. divo gains the
// release. Reasons: 1 switch off; 2 the reservoir off; 3 no reservoir supply; 4 no plan supply;
// 5 no demand; 6 the plan or the destination off; 8 no exchange potential; 0 exchanged. The log
// gets the off codes, the carrier and the delivery's column 20 on every call that reaches them.
// Trace with ichk 133 for the rule named ccall.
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
    chekres(ind.nlog, ind.maxres, in, 22, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown,
            rs2.cursto, cid.cresid);
}

void traceHeader(const ReuseRelease& r) {
    const int nlog = ind.nlog;
    const int l2 = r.l2;
    std::string l = reuseTraceTitle(r, "  DivRplR (Type 33); Operation Right ID = ");
    l.append(" Reuse (Y/N) = No");
    l.append(" Diversion Type ").append(oprc.cdivtyp(l2).view());
    io::writeLine(nlog, l);
    io::writeLine(nlog, "");
    TraceTitles h;
    h.field("Type", 13);
    h.field("Year", 5);
    h.field("Mon", 5);
    for (const char* n : {"Day", "iwx", "iw", "l2", "nd", "iuse", "iDep"}) h.field(n, 5);
    for (const char* n : {"DivEff", "Demand", "AlocfsR", "AlocfsP", "Alocfs", "Divalo", "Pavail",
                          "AlocfsC", "Relact", "Divact"})
        h.field(n, 8);
    h.field("iwhy", 8);
    h.write(nlog, 45);
}

void traceLine(const ReuseRelease& r) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = r.fac;
    const int idcd = r.idcd;
    int imcd = 0;
    float q20 = -1.0f, qother = -1.0f;
    if (idcd > 0) {
        imcd = idcd;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, idcd, sy2.ndnnod(idcd), imcd, "DivRplR");
        const FArray<float, 2>& q = sy3.qdiv;
        q20 = q(20, idcd) * fac;
        qother = (q(21, idcd) + q(23, idcd) + q(26, idcd) + q(29, idcd) + q(30, idcd) +
                  q(31, idcd)) *
                 fac;
    }
    const bool div = r.ndtype == 3 && r.iuse > 0;
    const float eff = div ? dv3.diveff(mon, r.iuse) : -1.0f;
    const float relact = r.moved ? std::abs(r.relact) * fac : -1.0f;
    const float divact = r.moved ? r.divact * fac : -1.0f;
    const char* f = daycom.iday == 1
                        ? "(1x,a12, i5, 1x,a4, 7i5, 10f8.3, i8, 1x,a45, 3i5, 20f8.3)"
                        : "(1x,a12, i5, 1x,a4, 7i5, 10f8.1, i8, 1x,a45, 3i5, 20f8.1)";
    io::writeFmt(nlog, f, FStr<12>("DivRplR"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 ind.iwx, r.iw, r.l2, r.nd, r.ndtype == 3 ? r.iuse : r.irow, r.depletion ? 1 : 0,
                 eff, r.demand * fac, r.alocfsr * fac, r.alocfsp * fac, r.alocfs0 * fac,
                 r.divalo * fac, r.pavail * fac, r.moved ? r.alocfs * fac : -1.0f, relact, divact,
                 r.iwhy, FStr<45>(r.cwhy.view()), imcd, idcd, r.idcdc, q20, qother);
}

void why(ReuseRelease& r, const int& code, const char* text) {
    r.iwhy = code;
    r.cwhy = text;
}

// Steps 1 to 12: the exchange, which ends at the first reason that applies. reached6: the call
// came to the off test (ishort is set only from there on).
void exchange(ReuseRelease& r, bool& reached6) {
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 2>& qdiv = sy3.qdiv;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = r.l2;
    const float fac = r.fac;
    const FStr<12>& id = cid.corid(l2);
    const int nlog = ind.nlog;

    // Step 1: the reuse plan, the source plan and the source reservoir.
    r.ipuse = opr1.ireuse(l2);
    r.np = opr2.iopsou(3, l2);
    const int nr = r.nr;
    if (rs1.iressw(nr) == 0) return why(r, 2, "Source Reservoir is off");

    // Steps 2 and 3: the source account.
    r.iown = accountIndex("DivRplR", id, nr, opr2.iopsou(2, l2));
    r.iscd = rs2.irssta(nr);
    check(0, nr);
    reuseReservoirSupply(r);
    if (r.alocfsr < small) return why(r, 3, "Supply Res is empty");

    // Step 4: the plan, whose switch is tested with the destination's.
    int ioff = (int)plancom.pon(r.np) == 0 ? 1 : 0;
    reusePlanSupply(r);
    if (r.alocfsp <= small) return why(r, 4, "Plan Supply = 0");
    r.alocfs = std::min(r.alocfsr, r.alocfsp);
    r.alocfs0 = r.alocfs;

    // Step 5: the destination and its demand.
    const int off = reuseDestination(r, true);
    if (off > 0) ioff = off;
    reuseDemand(r);
    if (r.divalo <= small) return why(r, 5, "Demand or Capacity = 0");

    // Step 6: the plan or the destination off.
    reached6 = true;
    if (ioff > 0) {
        io::writeList(nlog, " divRplR; ioff", ioff);
        return why(r, 6, "Plan or Div or Res is off");
    }

    // Step 7: the carriers.
    if (opr2.intern(l2, 1) > 0) {
        reuseCarrierNode(r);
        io::writeList(nlog, " DivRplR; ncarry, ncarid, idcd, idcdc");
        io::writeList(nlog, " DivRplR;", r.ncarry, opr2.intern(l2, 1), r.idcd, r.idcdc);
    }
    float divcarry = 0.0f;
    setcarl(l2, opr2.intern, opr2.oprlossc, r.ncarry, r.ncnum, 0, opr2.internt, r.opreff1,
            dv1.divcap, dv1.divmon, divcarry, r.alocfs);

    // Step 8: the least free flow of the exchange reach, above the exchange point.
    const int idcd = r.idcd;
    const int iexp = opr2.iexpoint(l2);
    int imcd = idcd, iss = idcd;
    for (int n = 1; n <= r.ndnd && iss > 0; ++n) {
        if (iss == iexp) break;
        if (avail(iss) < avail(imcd)) imcd = iss;
        iss = idncod(iss);
    }
    r.pavail = std::max(0.0f, avail(imcd));

    // Step 9: the amount; a depletion release goes on with whatever it comes to.
    r.moved = true;
    if (r.depletion) {
        reuseDepletion(r, r.pavail);
    } else {
        r.divact = std::max(0.0f, std::min({r.pavail, r.alocfs, r.divalo}));
        r.relact = -r.divact;
        if (r.divact <= small) return why(r, 8, "Exchange potential = 0");
    }
    r.iwhy = 0;

    // Step 10: the release at the reservoir, then the take-out at the destination. The
    // reservoir's node keeps its free flow through both: the exchange reach ends above it, so a
    // take-out that passed it would leave it short of what the reach was allowed.
    const float avres = avail(r.iscd);
    takout(avail, sy2b.river, sy2b.avinp, idncod, r.relact, sy2.ndnnod(r.iscd), r.iscd);
    availSet(avail, r.iscd, avres);
    if (r.ndtype == 2 || r.ndtype == 3) {
        takout(avail, sy2b.river, sy2b.avinp, idncod, r.divact, r.ndnd, idcd);
        availSet(avail, r.iscd, avres);
    } else if (r.ndtype == 1) {
        takou2(r.icx, ind.maxsta, avail, idncod, r.divact, ifr.ndnifs(r.nd), ifr.ifrsta(r.nd));
    }
    r.divactl = r.divact * r.oprefft;
    r.oprlosx = (1.0f - r.oprefft) * r.divact;

    // Step 11: the returns, or the delivery credited to the reuse plan.
    reuseReturns(r, false);

    // Step 12: the destination.
    const bool carried = opr2.intern(l2, 1) > 0;
    int icx = r.icx;
    if (r.ndtype == 3) {
        reuseUserBooking(r);
        // A carried delivery arrives from the carrier; the carriers' own columns are booked
        // with the chain below.
        if (!carried) {
            qdiv(26, r.idcdx) = qdiv(26, r.idcdx) + r.divact;
            qdiv(38, r.idcdx) = qdiv(38, r.idcdx) + r.divact;
        } else {
            qdiv(20, r.idcdx) = qdiv(20, r.idcdx) + r.divactl;
        }
    } else if (r.ndtype == 2) {
        const int nrd = r.nrd;
        const float divaf = r.divact * fac * r.oprefft;
        rs2.cursto(nrd) = rs2.cursto(nrd) + divaf;
        // The account booking and the steps after it name the caller 133.
        icx = 100 + r.icx;
        accou(nrd, rs2.ownmon, rs1.curown, account.accr, carried ? 4 : 18, rs1.ownmax, r.irow,
              r.nro, r.cursa, divaf, 0);
        sy3.qres(carried ? 4 : 18, nrd) = sy3.qres(carried ? 4 : 18, nrd) + divaf;
        if (!carried) {
            qdiv(21, idcd) = qdiv(21, idcd) + r.divact;
            qdiv(38, idcd) = qdiv(38, idcd) + r.divact;
        } else {
            qdiv(20, r.idcdx) = qdiv(20, r.idcdx) + r.divact;
            qdiv(38, r.idcdx) = qdiv(38, r.idcdx) + r.divact;
        }
        check(1, nrd);
    } else if (r.ndtype == 1) {
        reuseInstreamBooking(r);
        qdiv(38, idcd) = qdiv(38, idcd) + r.divact;
    }
    io::writeList(nlog, " DivRplR #3a; qdiv(20,idcd)", qdiv(20, idcd) * fac);
    if (r.ncarry > 0) {
        float effmaxt1 = 0.0f;
        setqdivc({l2, r.ncarry, r.ncnum, r.opreff1}, r.iscd, r.idcdx, r.divact, effmaxt1, icx);
    }
}

// Step 13: the source plan, and the source account once it is known, give up the release.
void bookSource(const ReuseRelease& r) {
    const float fac = r.fac;
    reusePlanGives(r);
    if (r.iown <= 0) return;
    const int nr = r.nr;
    const float actacf = r.relact * fac;
    rs2.cursto(nr) = rs2.cursto(nr) + actacf;
    rs1.curown(r.iown) = rs1.curown(r.iown) + actacf;
    rs2.projtf(nr) = rs2.projtf(nr) - r.relact;
    sy3.qres(8, nr) = sy3.qres(8, nr) - actacf;
    account.accr(8, r.iown) = account.accr(8, r.iown) - actacf;
    FArray<float, 2>& qdiv = sy3.qdiv;
    const int c = opr2.intern(r.l2, 1) > 0 ? 26 : 30;
    qdiv(c, r.iscd) = qdiv(c, r.iscd) - r.divact;
    qdiv(38, r.iscd) = qdiv(38, r.iscd) + r.divact;
}
} // namespace

void divrplr(const int& iw, const int& l2, int& ishort, float& divactx, float& divacty,
             int& ncallx) {
    ishort = 0;
    divactx = 0.0f;
    divacty = 0.0f;
    ReuseRelease r;
    r.icx = 33;
    r.iw = iw;
    r.l2 = l2;
    r.fac = ruleFac();
    r.iwhy = -1;
    r.cwhy = "N/A";
    const bool traced = ruleTraced(133, cid.corid(l2), iw);
    reuseReleaseSetup(r);
    chekava(ind.numsta, sy2b.avail, "divrplr");

    bool reached6 = false;
    if (!ruleSwitchOff(l2, r.iwhy, r.cwhy, "Monthly Switch is off")) {
        exchange(r, reached6);
        bookSource(r);
        if (r.iwhy == 0) divactx = divacty = r.divact;
    }

    // Step 14: the shortage, the rule's total, the trace and the exit check.
    if (reached6 && r.divalo > r.divact + small) ishort = 1;
    opr2.divo(l2) = opr2.divo(l2) - r.relact;
    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1) traceHeader(r);
        traceLine(r);
    }
    chekava(ind.numsta, sy2b.avail, "divrplr");
}
