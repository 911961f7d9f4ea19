// carrpl: operating rule type 7 ("Res to a Carrier by Exch"). Account iopsou(2) of reservoir
// iopsou(1) serves the carrier of the type 14 rule l2opr = iopdes(1) by exchange: the water is
// taken out of the river at that rule's take location idcd (the carrier's headgate), and the
// reservoir releases the same amount at its own node, whose free flow it leaves unchanged. The
// amount is limited by the type 14 rule's destination (a user's demand and its structure's and the
// carrier's room, with the efficiency cap iopsou(6); or a reservoir's room below its capacity,
// target and the accounts' free space), by that rule's demand constraint (the carrier's first
// user's divreq, or what is left of its volume divreqa, af), by the account's water, the release
// room flomax less the flow at the reservoir, every carrier's room, and the least free flow from
// idcd to the exchange point iexpoint (included); a user with returns may take what its own
// returns of the step make possible, and with iopsou(4) < 0 the reservoir releases only the net
// depletion at the exchange point. Books the destination, the carriers, the reservoir and its
// account, and lowers the type 14 rule's constraint by what it took (also an amount of 0.001 cfs
// or less, which moves nothing). divactx = divo: the amount taken at idcd (cfs). The reservoirs
// are checked on the way out, also when one of them is off. A type 14 source that is not a water
// right and a negative flow after the moves stop the run. Trace with ichk 107 for the rule named
// ccall.
#include "releases/releases.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "carriers/carriers.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace (af; -1 where not computed).
struct Exch7 {
    int iw = 0, l2 = 0, nd = 0, nr = 0, idcd = 0, imcd = -1, iwhy = 0;
    float fac = 1.0f;
    float avail1 = -1.0f, demand = -1.0f, room = -1.0f, q18in = -1.0f;
    float divact = 0.0f, repact = 0.0f;
    FStr<48> cwhy = "N/A";

    // The working values of the steps. The source: account iown, node ipcd and its nodes ndnp
    // to the outlet. The type 14 rule l2opr (linked: it is one), its carrier ndr and the
    // carrier's first user iusec.
    int iown = 0, ipcd = 0, ndnp = 0, l2opr = 0, ndr = 0, iusec = 0;
    bool linked = false;
    // The destination: a user iuse (tmtn: transmountain) or the accounts iownx .. iownx +
    // nrown1 - 1 of a reservoir (toRes); the take location iloc at node idcd with its nodes ndnd
    // to the outlet; the exchange point iexp.
    bool toRes = false, tmtn = false;
    int iuse = 0, iownx = 0, nrown1 = 0, iloc = 0, ndnd = 0, iexp = 0;
    // The demand divalo, the supply alocfs and the reach's least flow pavail (cfs); the
    // accounts' free space cursa (af).
    float divalo = 0.0f, alocfs = 0.0f, pavail = 0.0f, cursa = 0.0f;
};

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    const int l2opr = opr2.iopdes(1, l2);
    std::string l = " CarRpl(Type 7); Operation Right ID = ";
    l.append(cid.corid(l2).str());
    l.append(" Destination Type = ");
    l.append(l2opr > 0 && opr2.iopdes(1, l2opr) < 0 ? "Reservoir" : "Diversion");
    l.append(" Carrier (Y/N) = ").append(opr2.intern(l2, 1) != 0 ? "Yes" : "No");
    l.append(" Reuse Plan (Y/N) = No");
    io::writeLine(nlog, "");
    io::writeLine(nlog, l);
    io::writeLine(nlog, "");
    TraceTitles h;
    h.field("", 12);
    h.field("Year", 5);
    h.field("Mon", 4, 1, true);
    h.field("Day", 5);
    h.field("Node ID", 12, 1, true);
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "l2", "nd", "nr", "NA", "idcd"})
        h.field(n, 8);
    for (const char* n : {"Avail1", "Demand", "ResRoom", "NA", "Qdiv18i", "Qdiv18", "Divact"})
        h.field(n, 8);
    h.field("iwhy", 8);
    h.write(nlog);
}

void traceLines(const Exch7& e) {
    const int mon = ind.mon;
    const int l2 = e.l2;
    const float fac = e.fac;
    const FStr<12> node = e.idcd > 0 ? cid.cstaid(e.idcd) : FStr<12>("NA");
    const float q18 = e.idcd > 0 ? sy3.qdiv(18, e.idcd) * fac : -1.0f;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12,9i8,7F8.1,i8,1x, a48)",
                 FStr<12>("CarRpl"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, ind.iwx,
                 e.iw, sy2.nwrord(1, e.iw), l2, l2, e.nd, e.nr, -1, e.imcd, e.avail1, e.demand,
                 e.room, -1.0f, e.q18in, q18, e.divact * fac, e.iwhy, e.cwhy);
    const bool toRes = e.nd > 0 && opr2.iopdes(1, opr2.iopdes(1, l2)) < 0;
    const float q4 = toRes ? sy3.qres(4, e.nd) : 0.0f;
    const float q29 = toRes ? sy3.qres(29, e.nd) : 0.0f;
    const int nr = e.nr;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 1x, a12, 20f8.0)", FStr<12>("CarRpl"),
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, node, e.divact * fac,
                 e.repact * fac, q4, q29, nr > 0 ? sy3.qres(8, nr) : 0.0f,
                 nr > 0 ? sy3.qres(9, nr) : 0.0f, nr > 0 ? sy3.qres(18, nr) : 0.0f);
}

// A reason ends the exchange: false, for the step to return.
bool leave(Exch7& e, const int& iwhy, const char* cwhy) {
    e.iwhy = iwhy;
    e.cwhy = cwhy;
    return false;
}

// The least avail on the exchange reach: from idcd down at most ndnd nodes, the exchange point
// itself included; a later node replaces the kept one only when strictly smaller.
int reachLeast(const FArray<float, 1>& a, const int& idcd, const int& ndnd, const int& iexp) {
    int iss = idcd, keep = idcd;
    for (int n = 1; n <= ndnd && iss > 0; ++n) {
        if (a(iss) < a(keep)) keep = iss;
        if (iss == iexp) break;
        iss = sy2.idncod(iss);
    }
    return keep;
}

// The river loses q at node and the ndns - 1 nodes below it (a negative q adds to them).
void takeAt(const int& node, const int& ndns, const float& q) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, q, ndns, node);
}

// Step 1: the flow check and the source reservoir nr with its account iown.
bool sourceReservoir(Exch7& e) {
    chekava(ind.numsta, sy2b.avail, "carrpl  ");
    const int nr = opr2.iopsou(1, e.l2);
    e.nr = nr;
    if (rs1.iressw(nr) == 0) return leave(e, 2, "Source Reservoir is Off");
    e.iown = accountIndex("Carrpl", cid.corid(e.l2), nr, opr2.iopsou(2, e.l2));
    e.ipcd = rs2.irssta(nr);
    e.ndnp = sy2.ndnnod(e.ipcd);
    chekres(ind.nlog, ind.maxres, 0, 7, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
    return true;
}

// Step 2: the linked type 14 rule l2opr, its source right's structure ndr and first user iusec.
void linkedRule(Exch7& e) {
    const int nlog = ind.nlog;
    const int l2opr = opr2.iopdes(1, e.l2);
    e.l2opr = l2opr;
    e.linked = opr2.ityopr(l2opr) == 14;
    const int nwrc = -opr2.iopsou(1, l2opr);
    if (e.linked && opr2.iopsou(1, l2opr) >= 0) {
        io::writeList(nlog, " Carrpl; problem source is not a water right");
        io::writeList(nlog, " Carrpl; nwrc = ", nwrc);
        stopPrimitive("Carrpl");
    }
    e.ndr = nwrc > 0 ? dv3.idivco(1, nwrc) : 0;
    e.iusec = e.ndr > 0 ? dv1.nduser(e.ndr) : 0;
}

// Step 3: the destination of the type 14 rule, a user of diversion nd or accounts of reservoir
// nd.
bool readDestination(Exch7& e) {
    const int l2opr = e.l2opr;
    const FStr<12>& id = cid.corid(e.l2);
    int nd = opr2.iopdes(1, l2opr);
    e.toRes = nd < 0;
    if (!e.toRes) {
        e.nd = nd;
        e.iuse = userIndex("Carrpl", id, nd, opr2.iopdes(2, l2opr));
    } else {
        nd = -nd;
        e.nd = nd;
        if (rs1.iressw(nd) == 0) return leave(e, 3, "Destination Reservoir is Off");
        destinationAccounts("Carrpl", id, nd, opr2.iopdes(2, l2opr), e.iownx, e.nrown1);
        chekres(ind.nlog, ind.maxres, 0, 7, ind.iyr, ind.mon, nd, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    }
    return true;
}

// Step 4: the take location idcd. A reservoir there has no structure whose room limits the
// demand.
void takeLocation(Exch7& e) {
    e.iloc = opr2.iopsou(3, e.l2opr);
    const int iloc = e.iloc;
    int idcd = 0;
    if (iloc > 0) {
        idcd = rs2.irssta(iloc);
        e.ndr = 0;
    } else if (iloc < 0) {
        e.ndr = -iloc;
        idcd = dv1.idvsta(e.ndr);
    } else {
        idcd = dv1.idvsta(e.ndr);
    }
    e.idcd = idcd;
    e.q18in = sy3.qdiv(18, idcd) * e.fac;
    e.ndnd = sy2.ndnnod(idcd);
}

// Step 5: the demand divalo: a user's demand and room (and the efficiency cap), or a reservoir's
// room.
bool demand(Exch7& e) {
    const FArray<float, 1>& avail = sy2b.avail;
    const float fac = e.fac;
    const int nd = e.nd, idcd = e.idcd, iuse = e.iuse, ndr = e.ndr;
    float& divalo = e.divalo;
    e.avail1 = avail(idcd) * fac;
    if (!e.toRes) {
        e.demand = sy2b.divreq(iuse) * fac;
        if (sy2b.divreq(iuse) <= 0.001f) return leave(e, 4, "Demand is Zero");
        if (avail(idcd) <= 0.001f)
            return leave(e, 5, "Available Flow at destination (avail1) is Zero");
        divalo = std::min(dv1.divcap(nd) - dv1.divmon(nd), sy2b.divreq(iuse));
        if (ndr > 0) divalo = std::min(divalo, dv1.divcap(ndr) - dv1.divmon(ndr));
        const int ireltyp = std::min((int)tsfilec.effmax(nd), opr2.iopsou(6, e.l2));
        if (ireltyp >= 1) {
            const float diwr = effmaxc.diwrreq(nd);
            if (diwr <= 0.001f)
                divalo = 0.0f;
            else
                divalo = std::min(divalo, diwr / ((float)ireltyp / 100.0f));
        }
        divalo = std::max(divalo, 0.0f);
    } else {
        if (avail(idcd) <= 0.001f)
            return leave(e, 5, "Available Flow at destination (avail1) is Zero");
        e.cursa = accountsRoom(e.iownx, e.nrown1);
        divalo = std::max(0.0f, std::min({rs3.tarmax(nd) - rs2.cursto(nd),
                                          rs1.volmax(nd) - rs2.cursto(nd), e.cursa}) /
                                    fac);
        e.room = divalo * fac;
        if (divalo <= 0.001f) return leave(e, 6, "Destination Reservoir Demand is Zero");
    }
    return true;
}

// Step 6: the type 14 rule's constraint.
bool constraint(Exch7& e) {
    if (!e.linked) return true;
    const int l2opr = e.l2opr;
    float& divalo = e.divalo;
    if (opr2.iopsou(4, l2opr) == 1)
        divalo = std::min(divalo, sy2b.divreq(e.iusec));
    else
        divalo = std::min(divalo, opr2.divreqa(l2opr) / e.fac);
    divalo = std::max(divalo, 0.0f);
    if (divalo <= 0.001f) return leave(e, 7, "Demand is Zero");
    return true;
}

// Step 7: the supply alocfs: the account's water, the release room and every carrier's room.
bool supply(Exch7& e) {
    const int nr = e.nr;
    const float rplalo =
        std::max(0.0f, std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(e.iown)));
    if (rplalo < 1.0f) return leave(e, 8, "Available Supply is Zero");
    float& alocfs = e.alocfs;
    alocfs = std::max(0.0f, std::min({rs1.flomax(nr) - sy2b.river(e.ipcd), rplalo / e.fac,
                                      e.divalo}));
    for (int i = 1; i <= 10 && opr2.intern(e.l2opr, i) != 0; ++i) {
        const int cr = opr2.intern(e.l2opr, i);
        alocfs = std::min(alocfs, dv1.divcap(cr) - dv1.divmon(cr));
    }
    alocfs = std::max(alocfs, 0.0f);
    return true;
}

// Step 8: the exchange reach's least flow pavail and the amount divact.
bool exchangeReach(Exch7& e) {
    e.iexp = opr2.iexpoint(e.l2);
    e.imcd = reachLeast(sy2b.avail, e.idcd, e.ndnd, e.iexp);
    e.pavail = std::max(0.0f, sy2b.avail(e.imcd));
    e.divact = std::min({e.pavail, e.divalo, e.alocfs});
    // An amount of 0.001 cfs or less moves nothing but is kept: the exit records it and takes
    // it off the type 14 rule's constraint.
    if (e.divact <= 0.001f) return leave(e, 9, "Divact is Zero");
    return true;
}

// Step 9, the own-return reach: a user whose demand exceeds the reach's least flow (or with the
// depletion option) takes what its own returns of the step make possible; with iopsou(4) < 0
// the reservoir releases only the net depletion at the exchange point.
void ownReturnReach(Exch7& e, int& ieff2) {
    FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int idcd = e.idcd, ndnd = e.ndnd, iuse = e.iuse;
    FArray<float, 1>& avwret = sy4.avwret;
    FArray<float, 1>& dumx = sy4.dumx;
    FArray<float, 1>& avtemp = sy4.avtemp;
    for (int n = 1; n <= ind.numsta; ++n) {
        avwret(n) = 0.0f;
        dumx(n) = 0.0f;
    }
    {
        int iss = idcd;
        for (int n = 1; n <= ndnd && iss > 0; ++n) {
            avtemp(iss) = avail(iss);
            iss = idncod(iss);
        }
    }
    addOwnReturns(dv2.nrtn(iuse), dv2.nrtn(iuse + 1) - 1);
    {
        int iss = idcd;
        for (int n = 1; n <= ndnd && iss > 0; ++n) {
            const float s = (1.0f - dv3.diveff(ind.mon, iuse) / 100.0f) * avwret(iss);
            if (std::abs(s - 1.0f) <= 0.001f) {
                avwret(iss) = 1.0e10f;
            } else {
                dumx(iss) = 1.0f - s;
                avwret(iss) = avtemp(iss) / (1.0f - s);
            }
            iss = idncod(iss);
        }
        avwret(idcd) = avtemp(idcd);
    }
    e.imcd = reachLeast(avwret, idcd, ndnd, e.iexp);
    float& divact = e.divact;
    divact = std::min({e.alocfs, e.divalo, avwret(e.imcd)});
    takeAt(idcd, ndnd, divact);
    const float avsave = avail(e.ipcd);
    e.repact = -divact;
    if (opr2.iopsou(4, e.l2) < 0) e.repact = -divact * dumx(e.iexp);
    takeAt(e.ipcd, e.ndnp, e.repact);
    availSet(avail, e.ipcd, avsave);
    rtnsec(1, divact, e.l2opr, iuse, idcd, e.nd, ieff2);
}

// Step 9: the river moves: the take-out at idcd and the release repact at the reservoir, whose
// own node keeps its free flow.
void riverMoves(Exch7& e) {
    FArray<float, 1>& avail = sy2b.avail;
    const int nd = e.nd, iuse = e.iuse;
    const float divact = e.divact;
    e.repact = -divact;
    e.tmtn = !e.toRes && dv2.irturn(iuse) == 4;
    const bool noRet = !e.toRes && dv2.nrtn(iuse) > dv2.nrtn(iuse + 1) - 1;
    int ieff2 = 1;
    if (e.toRes || noRet || e.tmtn || (e.divalo <= e.pavail && opr2.iopsou(4, e.l2) >= 0)) {
        const float avsave = avail(e.ipcd);
        takeAt(e.idcd, e.ndnd, divact);
        takeAt(e.ipcd, e.ndnp, e.repact);
        availSet(avail, e.ipcd, avsave);
        if (!e.toRes) {
            if (e.tmtn) sy2.qstern(nd) = sy2.qstern(nd) - divact;
            rtnsec(1, divact, e.l2opr, iuse, e.idcd, nd, ieff2);
        }
    } else {
        ownReturnReach(e, ieff2);
    }
}

// Step 10: no negative flow below the take location.
void noNegativeFlow(const Exch7& e) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    const int l2 = e.l2, l2opr = e.l2opr, idcd = e.idcd, iuse = e.iuse;
    int imcdx = idcd;
    dnmfso2(ind.maxsta, avail, sy2.idncod, idcd, e.ndnd, imcdx, "Carrpl");
    if (avail(imcdx) <= -0.001f) {
        io::writeFmt(nlog, "(a,a12,1x,a24)", "  Carrpl; Print 5 for operation right ",
                     cid.corid(l2), names.nameo(l2));
        io::writeLine(nlog, "     iyr     mon      iw  nwrord      l2    iuse   l2opr   iresw"
                            "    idcd    imcd iexpoin iopsou4 iopdes1 iopdes2");
        io::writeFmt(nlog, "(14i8)", ind.iyr, ind.mon, e.iw, sy2.nwrord(1, e.iw), l2, iuse,
                     l2opr, e.toRes ? 1 : 0, idcd, imcdx, e.iexp, opr2.iopsou(4, l2),
                     opr2.iopdes(1, l2opr), opr2.iopdes(2, l2opr));
        io::writeFmt(nlog, "(112x, 20f16.4)", iuse > 0 ? sy2b.divreq(iuse) : 0.0f, e.divact,
                     avail(imcdx));
        io::writeFmt(nlog, "(' carrpl: avail  ',10f10.2)", ioRun(&avail(1), ind.numsta));
        io::writeFmt(io::kScreen, "(' carrpl: avail  ',10f10.2)", ioRun(&avail(1), ind.numsta));
        stopPrimitive("Carrpl");
    }
}

// Step 11: the destination and, but for a transmountain user, the carriers.
void bookDestination(const Exch7& e) {
    const float fac = e.fac;
    const int nd = e.nd, idcd = e.idcd, iuse = e.iuse, iloc = e.iloc, l2opr = e.l2opr;
    const float divact = e.divact;
    if (e.toRes) {
        const float divaf = divact * fac;
        rs2.cursto(nd) = rs2.cursto(nd) + divaf;
        const int mode = 0;
        accou(nd, rs2.ownmon, rs1.curown, account.accr, 4, rs1.ownmax, e.iownx, e.nrown1, e.cursa,
              divaf, mode);
        sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
        sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;
    } else {
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        const int idnd = dv1.idvsta(nd);
        if (idnd != idcd) sy3.qdiv(20, idnd) = sy3.qdiv(20, idnd) + divact;
        if (e.tmtn)
            sy3.qdiv(10, idcd) = sy3.qdiv(10, idcd) + divact;
        else
            sy3.qdiv(7, idcd) = sy3.qdiv(7, idcd) + divact;
    }
    if (!e.tmtn) {
        for (int i = 1; i <= 10 && opr2.intern(l2opr, i) != 0; ++i) {
            const int cr = opr2.intern(l2opr, i);
            dv1.divmon(cr) = dv1.divmon(cr) + divact;
            // The carrier that is the take location's diversion is booked at idcd below; a
            // reservoir take location names no diversion to skip.
            if (!(iloc < 0 && cr == -iloc))
                sy3.qdiv(18, dv1.idvsta(cr)) = sy3.qdiv(18, dv1.idvsta(cr)) + divact;
        }
        sy3.qdiv(18, idcd) = sy3.qdiv(18, idcd) + divact;
        if (e.toRes) sy3.qdiv(15, idcd) = sy3.qdiv(15, idcd) + divact;
    }
}

// Step 12: the source reservoir and its account, by the release repact.
void bookSource(const Exch7& e) {
    const int nr = e.nr, iown = e.iown;
    const float repact = e.repact;
    const float actacf = repact * e.fac;
    rs2.cursto(nr) = rs2.cursto(nr) + actacf;
    rs2.replac(nr) = rs2.replac(nr) - repact;
    rs1.curown(iown) = rs1.curown(iown) + actacf;
    if (e.tmtn) {
        sy3.qres(9, nr) = sy3.qres(9, nr) - actacf;
        account.accr(9, iown) = account.accr(9, iown) - actacf;
    } else {
        sy3.qres(8, nr) = sy3.qres(8, nr) - actacf;
        account.accr(8, iown) = account.accr(8, iown) - actacf;
    }
}

// Steps 1 to 12: the exchange, which ends at the first reason that applies.
void exchange(Exch7& e) {
    if (!sourceReservoir(e)) return;
    linkedRule(e);
    if (!readDestination(e)) return;
    takeLocation(e);
    if (!demand(e)) return;
    if (!constraint(e)) return;
    if (!supply(e)) return;
    if (!exchangeReach(e)) return;
    riverMoves(e);
    noNegativeFlow(e);
    bookDestination(e);
    bookSource(e);
}
} // namespace

void carrpl(const int& iw, const int& l2, float& divactx, int& ncallx) {
    divactx = 0.0f;
    Exch7 e;
    e.iw = iw;
    e.l2 = l2;
    e.fac = ruleFac();
    const bool traced = ruleTraced(107, cid.corid(l2), iw);

    int iwhyOff = 0;
    FStr<48> cwhyOff = "N/A";
    if (ruleSwitchOff(l2, iwhyOff, cwhyOff, "Monthly switch is off")) {
        // Off: nothing is read or moved; only the trace runs, with the reason unchanged.
        if (traced) {
            ncallx = ncallx + 1;
            if (ncallx == 1) traceHeader(l2);
            traceLines(e);
        }
        return;
    }

    exchange(e);

    // Step 13: the type 14 rule's constraint, divo, the trace and the reservoirs' checks.
    const int l2opr = e.l2opr;
    const float divact = e.divact;
    if (e.linked) {
        if (opr2.iopsou(4, l2opr) == 1) {
            const int ndr = dv3.idivco(1, -opr2.iopsou(1, l2opr));
            const int iusec = dv1.nduser(ndr);
            sy2b.divreq(iusec) = sy2b.divreq(iusec) - divact;
        } else {
            opr2.divreqa(l2opr) = opr2.divreqa(l2opr) - divact * e.fac;
        }
    }
    opr2.divo(l2) = opr2.divo(l2) + divact;
    divactx = divact;
    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1) traceHeader(l2);
        traceLines(e);
    }
    // The checks run also after a reservoir was found off; a destination is known from step 3 on.
    if (e.nr > 0)
        chekres(ind.nlog, ind.maxres, 1, 7, ind.iyr, ind.mon, e.nr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    if (e.nd > 0 && l2opr > 0 && opr2.iopdes(1, l2opr) < 0)
        chekres(ind.nlog, ind.maxres, 1, 7, ind.iyr, ind.mon, e.nd, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
}
