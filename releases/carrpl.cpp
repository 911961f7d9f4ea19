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

void leave(Exch7& e, const int& iwhy, const char* cwhy) {
    e.iwhy = iwhy;
    e.cwhy = cwhy;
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

// Steps 1 to 12. Returns with the reason of the first exit that applies.
void exchange(Exch7& e, int& l2opr, bool& linked) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = e.l2;
    const float fac = e.fac;
    const FStr<12>& id = cid.corid(l2);

    // Step 1.
    chekava(6, ind.maxsta, ind.numsta, avail, "carrpl  ");
    const int nr = opr2.iopsou(1, l2);
    e.nr = nr;
    if (rs1.iressw(nr) == 0) return leave(e, 2, "Source Reservoir is Off");
    const int iown = accountIndex("Carrpl", id, nr, opr2.iopsou(2, l2));
    const int ipcd = rs2.irssta(nr);
    const int ndnp = sy2.ndnnod(ipcd);
    chekres(nlog, ind.maxres, 0, 7, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);

    // Step 2: the linked type 14 rule.
    l2opr = opr2.iopdes(1, l2);
    linked = opr2.ityopr(l2opr) == 14;
    const int nwrc = -opr2.iopsou(1, l2opr);
    if (linked && opr2.iopsou(1, l2opr) >= 0) {
        io::writeList(nlog, " Carrpl; problem source is not a water right");
        io::writeList(nlog, " Carrpl; nwrc = ", nwrc);
        stopPrimitive("Carrpl");
    }
    int ndr = nwrc > 0 ? dv3.idivco(1, nwrc) : 0;
    const int iusec = ndr > 0 ? dv1.nduser(ndr) : 0;

    // Step 3: the destination.
    int nd = opr2.iopdes(1, l2opr);
    const bool toRes = nd < 0;
    int iuse = 0, iownx = 0, nrown1 = 0;
    if (!toRes) {
        e.nd = nd;
        iuse = userIndex("Carrpl", id, nd, opr2.iopdes(2, l2opr));
    } else {
        nd = -nd;
        e.nd = nd;
        if (rs1.iressw(nd) == 0) return leave(e, 3, "Destination Reservoir is Off");
        const int iacc = opr2.iopdes(2, l2opr);
        if (iacc < 0) {
            nrown1 = -iacc;
            iownx = accountRun("Carrpl", id, nd, 1, nrown1);
        } else {
            nrown1 = 1;
            iownx = accountIndex("Carrpl", id, nd, iacc);
        }
        chekres(nlog, ind.maxres, 0, 7, ind.iyr, ind.mon, nd, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    }

    // Step 4: the take location. A reservoir there has no structure whose room limits the
    // demand.
    const int iloc = opr2.iopsou(3, l2opr);
    int idcd = 0;
    if (iloc > 0) {
        idcd = rs2.irssta(iloc);
        ndr = 0;
    } else if (iloc < 0) {
        ndr = -iloc;
        idcd = dv1.idvsta(ndr);
    } else {
        idcd = dv1.idvsta(ndr);
    }
    e.idcd = idcd;
    e.q18in = sy3.qdiv(18, idcd) * fac;
    const int ndnd = sy2.ndnnod(idcd);

    // Step 5: the demand.
    e.avail1 = avail(idcd) * fac;
    float divalo = 0.0f;
    float cursa = 0.0f;
    if (!toRes) {
        e.demand = sy2b.divreq(iuse) * fac;
        if (sy2b.divreq(iuse) <= 0.001f) return leave(e, 4, "Demand is Zero");
        if (avail(idcd) <= 0.001f)
            return leave(e, 5, "Available Flow at destination (avail1) is Zero");
        divalo = std::min(dv1.divcap(nd) - dv1.divmon(nd), sy2b.divreq(iuse));
        if (ndr > 0) divalo = std::min(divalo, dv1.divcap(ndr) - dv1.divmon(ndr));
        const int ireltyp = std::min((int)tsfilec.effmax(nd), opr2.iopsou(6, l2));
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
        for (int a = iownx; a <= iownx + nrown1 - 1; ++a)
            cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
        divalo = std::max(0.0f, std::min({rs3.tarmax(nd) - rs2.cursto(nd),
                                          rs1.volmax(nd) - rs2.cursto(nd), cursa}) /
                                    fac);
        e.room = divalo * fac;
        if (divalo <= 0.001f) return leave(e, 6, "Destination Reservoir Demand is Zero");
    }

    // Step 6: the type 14 rule's constraint.
    if (linked) {
        if (opr2.iopsou(4, l2opr) == 1)
            divalo = std::min(divalo, sy2b.divreq(iusec));
        else
            divalo = std::min(divalo, opr2.divreqa(l2opr) / fac);
        divalo = std::max(divalo, 0.0f);
        if (divalo <= 0.001f) return leave(e, 7, "Demand is Zero");
    }

    // Step 7: the supply.
    const float rplalo = std::max(0.0f, std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)));
    if (rplalo < 1.0f) return leave(e, 8, "Available Supply is Zero");
    float alocfs = std::max(0.0f, std::min({rs1.flomax(nr) - sy2b.river(ipcd), rplalo / fac,
                                            divalo}));
    for (int i = 1; i <= 10 && opr2.intern(l2opr, i) != 0; ++i) {
        const int cr = opr2.intern(l2opr, i);
        alocfs = std::min(alocfs, dv1.divcap(cr) - dv1.divmon(cr));
    }
    alocfs = std::max(alocfs, 0.0f);

    // Step 8: the exchange reach.
    const int iexp = opr2.iexpoint(l2);
    int imcd = reachLeast(avail, idcd, ndnd, iexp);
    e.imcd = imcd;
    const float pavail = std::max(0.0f, avail(imcd));
    float divact = std::min({pavail, divalo, alocfs});
    e.divact = divact;
    // An amount of 0.001 cfs or less moves nothing but is kept: the exit records it and takes
    // it off the type 14 rule's constraint.
    if (divact <= 0.001f) return leave(e, 9, "Divact is Zero");

    // Step 9: the river moves.
    const auto take = [&](const int& node, const int& ndns, const float& q) {
        takout(ind.maxsta, avail, sy2b.river, sy2b.avinp, sy2.qtribu, idncod, q, ndns, node);
    };
    float repact = -divact;
    const bool tmtn = !toRes && dv2.irturn(iuse) == 4;
    const bool noRet = !toRes && dv2.nrtn(iuse) > dv2.nrtn(iuse + 1) - 1;
    int ieff2 = 1;
    if (toRes || noRet || tmtn || (divalo <= pavail && opr2.iopsou(4, l2) >= 0)) {
        const float avsave = avail(ipcd);
        take(idcd, ndnd, divact);
        take(ipcd, ndnp, repact);
        availSet(avail, ipcd, avsave);
        if (!toRes) {
            if (tmtn) sy2.qstern(nd) = sy2.qstern(nd) - divact;
            rtnsec(1, divact, l2opr, iuse, idcd, nd, ieff2);
        }
    } else {
        // The own-return reach.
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
        for (int ir = dv2.nrtn(iuse); ir <= dv2.nrtn(iuse + 1) - 1; ++ir) {
            const int idl = dv2.irtndl(ir);
            const float first = daycom.iday == 1 ? daycom.dlyratd(1, idl) : sy3.dlyrat(1, idl);
            const float ret = first * dv2.pcttot(ir) / 10000.0f;
            int iss = dv2.irnsta(ir);
            const int ndn = sy2.ndnnod(iss);
            for (int n = 1; n <= ndn && iss > 0; ++n) {
                avwret(iss) = avwret(iss) + ret;
                iss = idncod(iss);
            }
        }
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
        imcd = reachLeast(avwret, idcd, ndnd, iexp);
        e.imcd = imcd;
        divact = std::min({alocfs, divalo, avwret(imcd)});
        take(idcd, ndnd, divact);
        const float avsave = avail(ipcd);
        repact = -divact;
        if (opr2.iopsou(4, l2) < 0) repact = -divact * dumx(iexp);
        take(ipcd, ndnp, repact);
        availSet(avail, ipcd, avsave);
        rtnsec(1, divact, l2opr, iuse, idcd, nd, ieff2);
    }
    e.divact = divact;
    e.repact = repact;

    // Step 10.
    int imcdx = idcd;
    dnmfso2(ind.maxsta, avail, idncod, idcd, ndnd, imcdx, "Carrpl");
    if (avail(imcdx) <= -0.001f) {
        io::writeFmt(nlog, "(a,a12,1x,a24)", "  Carrpl; Print 5 for operation right ", id,
                     names.nameo(l2));
        io::writeLine(nlog, "     iyr     mon      iw  nwrord      l2    iuse   l2opr   iresw"
                            "    idcd    imcd iexpoin iopsou4 iopdes1 iopdes2");
        io::writeFmt(nlog, "(14i8)", ind.iyr, ind.mon, e.iw, sy2.nwrord(1, e.iw), l2, iuse,
                     l2opr, toRes ? 1 : 0, idcd, imcdx, iexp, opr2.iopsou(4, l2),
                     opr2.iopdes(1, l2opr), opr2.iopdes(2, l2opr));
        io::writeFmt(nlog, "(112x, 20f16.4)", iuse > 0 ? sy2b.divreq(iuse) : 0.0f, divact,
                     avail(imcdx));
        io::writeFmt(nlog, "(' carrpl: avail  ',10f10.2)", ioRun(&avail(1), ind.numsta));
        io::writeFmt(io::kScreen, "(' carrpl: avail  ',10f10.2)", ioRun(&avail(1), ind.numsta));
        stopPrimitive("Carrpl");
    }

    // Step 11: the destination.
    if (toRes) {
        const float divaf = divact * fac;
        rs2.cursto(nd) = rs2.cursto(nd) + divaf;
        const int mode = 0;
        accou(ind.maxacc, ind.maxown, nd, rs2.ownmon, rs1.curown, account.accr, 4, rs1.ownmax,
              iownx, nrown1, cursa, divaf, mode, 107, cid.cresid(nd));
        sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
        sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;
    } else {
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        const int idnd = dv1.idvsta(nd);
        if (idnd != idcd) sy3.qdiv(20, idnd) = sy3.qdiv(20, idnd) + divact;
        if (tmtn)
            sy3.qdiv(10, idcd) = sy3.qdiv(10, idcd) + divact;
        else
            sy3.qdiv(7, idcd) = sy3.qdiv(7, idcd) + divact;
    }
    if (!tmtn) {
        for (int i = 1; i <= 10 && opr2.intern(l2opr, i) != 0; ++i) {
            const int cr = opr2.intern(l2opr, i);
            dv1.divmon(cr) = dv1.divmon(cr) + divact;
            // The carrier that is the take location's diversion is booked at idcd below; a
            // reservoir take location names no diversion to skip.
            if (!(iloc < 0 && cr == -iloc))
                sy3.qdiv(18, dv1.idvsta(cr)) = sy3.qdiv(18, dv1.idvsta(cr)) + divact;
        }
        sy3.qdiv(18, idcd) = sy3.qdiv(18, idcd) + divact;
        if (toRes) sy3.qdiv(15, idcd) = sy3.qdiv(15, idcd) + divact;
    }

    // Step 12: the source.
    const float actacf = repact * fac;
    rs2.cursto(nr) = rs2.cursto(nr) + actacf;
    rs2.replac(nr) = rs2.replac(nr) - repact;
    rs1.curown(iown) = rs1.curown(iown) + actacf;
    if (tmtn) {
        sy3.qres(9, nr) = sy3.qres(9, nr) - actacf;
        account.accr(9, iown) = account.accr(9, iown) - actacf;
    } else {
        sy3.qres(8, nr) = sy3.qres(8, nr) - actacf;
        account.accr(8, iown) = account.accr(8, iown) - actacf;
    }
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

    int l2opr = 0;
    bool linked = false;
    exchange(e, l2opr, linked);

    // Step 13.
    const float divact = e.divact;
    if (linked) {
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
