// divrpl: operating rule type 4 ("Res Exch to a Diversion"). Account iopsou(2) of reservoir nr =
// iopsou(1) supplies user iopdes(2) of diversion nd = iopdes(1) by exchange: the reservoir
// releases at its node (which gains no free flow) what the diversion takes at its node. The
// allowance is the user's remaining demand and the structure's room, capped by the unmet
// requirement at the efficiency cap (the smaller of the structure's whole maximum efficiency and
// iopsou(6), percent) when that is 1 or more; the supply the account's water above the minimum
// content and the room under the maximum release (flomax less the river at the reservoir's
// node). The exchange reach runs from the diversion's node down to the node above the exchange
// point iexpoint; its least free flow (the upstream node of equal ones) limits the delivery:
// directly for a transmountain user without returns (which lowers qstern) and when it covers
// the allowance, else counting the user's returns of the step, each node bearing its free flow
// over the part of a diversion that does not come back there at once, the diversion's own node
// none. A negative iopsou(4) makes it a depletion release: after the full release, the release
// becomes the consumptive share (structure's maximum efficiency) or what the river below the
// exchange point would lack without it, when more, and the rest is taken back at the
// reservoir's node; a release that would turn into a storage is taken back whole. Books usemon,
// divreq, divmon, qdiv(7) or qdiv(10) and qdiv(21) at the diversion's node (cfs), the account's
// curown and accr(21), the reservoir's cursto and qres(21) (af) and replac (cfs). divactx: the
// release; divacty: the delivery; divo: the release; dcrdivx and divdx come back 0. A negative
// least flow below the diversion on entry, or below the diversion or the reservoir after the
// moves, stops the run. Reasons: 0 delivered; 1 switch off; 2 reservoir off; 3 diversion off; 4
// no flow at the diversion; 7 no demand; 8 no demand or room; 9 no reservoir water; 10 no release
// room; 11 no flow on the reach. ishort: 1 when the allowance exceeds the delivery by more than
// 0.001 cfs. Trace with ichk 104 for the rule named ccall; a daily run traces only deliveries.
#include "releases/releases.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace: af (efficiencies in percent), -1 where not computed.
struct Exchange {
    int iw = 0, lr = 0, nr = 0, nd = 0, iuse = 0, iwhy = 0;
    int ipcd = 0, idcd = 0, imcd = 0;
    float fac = 1.0f;
    float demand = -1.0f, diwr = -1.0f, ireltyp = -1.0f, divmax = -1.0f;
    float avail0 = -1.0f, avail1 = -1.0f, avail2 = -1.0f, avail3 = -1.0f, pavail = -1.0f;
    float alocfs = -1.0f;
    // The working values the exit reads (cfs).
    float divalo = 0.0f, divact = 0.0f, relact = 0.0f;
    FStr<48> cwhy = "NA";
};

void traceHeader(const Exchange& e) {
    const int nlog = ind.nlog;
    const int lr = e.lr;
    io::writeFmt(nlog, "(/,72('_'),/,a,a12)", " DivRpl (Type 4); Operation Right ID = ",
                 cid.corid(lr));
    std::string l = " Destination Type = Diversion Carrier (Y/N) = No Reuse Plan (Y/N) = No";
    l.append(" Release Type = ").append(opr2.iopsou(4, lr) < 0 ? "Depletion" : "Diversion");
    l.append(" Called by Replace = No");
    io::writeLine(nlog, l);
    io::writeFmt(nlog, "(a,i5,a,i5,a,i5)", " Source Location ", e.ipcd, " Destination Location ",
                 e.idcd, " Exchange Location ", opr2.iexpoint(lr));
    io::writeLine(nlog, "");
    TraceTitles h;
    h.field("", 12);
    h.field("Year", 5);
    h.field("Mon", 4, 1, true);
    h.field("Day", 5);
    h.field("Source ID", 12, 1, true);
    h.field("Dest ID", 12, 1, true);
    h.field("iwx", 5, 1);
    for (const char* n : {"lr", "nr", "nd", "ides3"}) h.field(n, 5);
    for (const char* n : {"CapRem", "DcrDivX", "Demand", "Diwrreq", "Divalo", "Eff_Cap",
                          "Eff_max", "Ireltyp", "Divmax", "Avail1", "Pavail", "Alocfs", "Divmon",
                          "Divact"})
        h.field(n, 12);
    h.field("iwhy", 5);
    h.write(nlog);
}

void traceLine(const Exchange& e, const float& dcrdivx) {
    const int mon = ind.mon;
    const int lr = e.lr;
    const float& fac = e.fac;
    const int nd = e.nd;
    const FStr<12> dest = nd > 0 ? cid.cdivid(nd) : oprc.ciopdex(1, lr);
    const float caprem = nd > 0 ? (dv1.divcap(nd) - dv1.divmon(nd)) * fac : -1.0f;
    const float effmaxnd = nd > 0 ? tsfilec.effmax(nd) : -1.0f;
    const float divmon = nd > 0 ? dv1.divmon(nd) * fac : -1.0f;
    io::writeFmt(ind.nlog,
                 "(a12, i5, 1x, a4, i5, 1x,a12,1x,a12,1x, 5i5,14f12.2, i5, 1x, a48)",
                 FStr<12>(" DivRpl     "), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 cid.cresid(e.nr), dest, ind.iwx, lr, e.nr, nd, opr2.iopdes(3, lr), caprem,
                 dcrdivx * fac, e.demand, e.diwr, e.divalo * fac, (float)opr2.iopsou(6, lr),
                 effmaxnd, e.ireltyp, e.divmax, e.avail1, e.pavail, e.alocfs, divmon,
                 e.divact * fac, e.iwhy, e.cwhy);
}

void traceBlock(const Exchange& e, const float& dcrdivx) {
    traceHeader(e);
    traceLine(e, dcrdivx);
}

// Stop A: a negative least flow below the diversion on entry.
[[noreturn]] void negativeOnEntry(const Exchange& e, const float& dcrdivx) {
    const int nlog = ind.nlog;
    const float& fac = e.fac;
    io::writeLine(nlog, "  Divrpl; Print 1");
    io::writeLine(nlog, "  Iyr  Mon   Iw nwrd   Lr Iuse Idcd Imcd    Divreq    Divact     Avail");
    io::writeFmt(nlog, "(8i5, 3f10.2)", ind.iyr, ind.mon, e.iw, sy2.nwrord(1, e.iw), e.lr, e.iuse,
                 e.idcd, e.imcd, sy2b.divreq(e.iuse) * fac, e.divact * fac,
                 sy2b.avail(e.imcd) * fac);
    traceBlock(e, dcrdivx);
    stopPrimitive("Divrpl");
}

// Stop B: a negative least flow below the diversion or the reservoir after the moves.
[[noreturn]] void negativeAfterMoves(const Exchange& e, const float& dcrdivx) {
    const int nlog = ind.nlog;
    const int lr = e.lr;
    const float& fac = e.fac;
    io::writeLine(nlog, "  Divrpl; Print 5 Problem negative avail2 or avail3");
    io::writeFmt(nlog, "(a,a12,a,a12,1x,a24)", " Destination = ", cid.cdivid(e.nd),
                 " Operation right ", cid.corid(lr), names.nameo(lr));
    io::writeLine(nlog, "  Iyr  Mon   Iw nwrd   Lr Iuse    Divreq Idcd Ipcd Imcd Iops4"
                        "    Divact    Avail0    Avail2    Avail3");
    io::writeFmt(nlog, "(6i5, f10.2, 4i5, 4f10.2)", ind.iyr, ind.mon, e.iw, sy2.nwrord(1, e.iw),
                 lr, e.iuse, e.demand, e.idcd, e.ipcd, e.imcd, opr2.iopsou(4, lr),
                 e.divact * fac, e.avail0, e.avail2, e.avail3);
    traceBlock(e, dcrdivx);
    stopPrimitive("Divrpl");
}

// The least free flow of the exchange reach: from idcd down, at most ndnd nodes, stopping
// before the exchange point iexp; the upstream node of equal values.
int reachLeast(const FArray<float, 1>& q, const int& idcd, const int& ndnd, const int& iexp) {
    int imcd = idcd;
    int n = idcd;
    for (int k = 1; k <= ndnd && n > 0 && n != iexp; ++k, n = sy2.idncod(n))
        if (q(n) < q(imcd)) imcd = n;
    return imcd;
}

// In the check build: the exchange point lies on the walk below the diversion, as the rule input
// makes sure.
void exchangePointBelow([[maybe_unused]] const int& lr, [[maybe_unused]] const int& idcd,
                        [[maybe_unused]] const int& ndnd) {
#ifdef WADIMORA_CHECKED
    const int iexp = opr2.iexpoint(lr);
    int n = idcd;
    for (int k = 1; k <= ndnd && n > 0; ++k, n = sy2.idncod(n))
        if (n == iexp && n != idcd) return;
    runtimeError("divrpl: the exchange point of rule " + std::string(cid.corid(lr).trim()) +
                 " is not below its diversion");
#endif
}

// The release at the reservoir's node ipcd (ndnp nodes) and the delivery at the diversion's node
// idcd (ndnd nodes); the reservoir's node keeps its free flow.
void moves(const float& divact, const float& relact, const int& idcd, const int& ndnd,
           const int& ipcd, const int& ndnp) {
    FArray<float, 1>& avail = sy2b.avail;
    const float avres = avail(ipcd);
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndnd, idcd);
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact, ndnp, ipcd);
    availSet(avail, ipcd, avres);
}

// Steps 2 to 13: the exchange, which ends at the first reason that applies.
void exchange(Exchange& e, const float& dcrdivx) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    FArray<float, 1>& avwret = sy4.avwret;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int lr = e.lr;
    const float fac = e.fac;
    const FStr<12>& id = cid.corid(lr);

    // Step 2: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(lr, e.iwhy, e.cwhy, "Monthly switch Off")) return;

    // Step 3: the source reservoir and its account.
    const int nr = opr2.iopsou(1, lr);
    e.nr = nr;
    if (rs1.iressw(nr) == 0) {
        e.iwhy = 2;
        e.cwhy = "Reservoir is off";
        return;
    }
    const int iown = accountIndex("DivRpl", id, nr, opr2.iopsou(2, lr));
    const int ipcd = rs2.irssta(nr);
    const int ndnp = sy2.ndnnod(ipcd);
    e.ipcd = ipcd;

    // Step 4: the destination diversion and its user.
    const int nd = opr2.iopdes(1, lr);
    e.nd = nd;
    if (dv1.idivsw(nd) == 0) {
        e.iwhy = 3;
        e.cwhy = "Diversion is off";
        return;
    }
    const int iuse = userIndex("DivRpl", id, nd, opr2.iopdes(2, lr));
    e.iuse = iuse;
    const int idcd = dv1.idvsta(nd);
    const int ndnd = sy2.ndnnod(idcd);
    e.idcd = idcd;
    e.demand = sy2b.divreq(iuse) * fac;

    // Step 5: free flow at the diversion, and a check of the free flow.
    if (avail(idcd) <= 0.001f) {
        e.iwhy = 4;
        e.cwhy = "Avail at diversion (avail1) is zero";
        return;
    }
    e.avail1 = avail(idcd) * fac;
    // The maximum efficiency is the structure's, whose users share it.
    const float effx = tsfilec.effmax(nd);
    chekava(ind.numsta, avail, "divrpl");

    // Step 6: no negative flow below the diversion on entry.
    int imcd = idcd;
    dnmfso2(ind.maxsta, avail, idncod, idcd, ndnd, imcd, "DivRpl");
    e.imcd = imcd;
    e.avail0 = avail(imcd) * fac;
    if (avail(imcd) <= -0.001f) negativeOnEntry(e, dcrdivx);

    // Step 7: the allowance: the user's demand and room, within the efficiency cap.
    float divalo = std::min(dv1.divcap(nd) - dv1.divmon(nd), sy2b.divreq(iuse));
    // The efficiency cap, a whole percent; the unmet requirement is the structure's.
    const int ireltyp = std::min((int)tsfilec.effmax(nd), opr2.iopsou(6, lr));
    e.ireltyp = (float)ireltyp;
    if (ireltyp >= 1) {
        const float diwr = effmaxc.diwrreq(nd);
        e.diwr = diwr * fac;
        if (diwr <= 0.001f) {
            divalo = 0.0f;
        } else {
            const float divmax = diwr / ((float)ireltyp / 100.0f);
            e.divmax = divmax * fac;
            divalo = std::min(divalo, divmax);
        }
    }
    divalo = std::max(divalo, 0.0f);
    e.divalo = divalo;
    if (sy2b.divreq(iuse) <= 0.001f) {
        e.iwhy = 7;
        e.cwhy = "Demand (divreq1) is zero";
        return;
    }
    if (divalo <= 0.001f) {
        e.iwhy = 8;
        e.cwhy = "Demand or Capacity (divalo) are zero";
        return;
    }

    // Step 8: the supply: the account's water and the room under the maximum release.
    float alocfs = std::max(std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown)), 0.0f) / fac;
    e.alocfs = alocfs * fac;
    if (alocfs <= 0.001f) {
        e.iwhy = 9;
        e.cwhy = "Reservoir supply (alocfs) is zero";
        return;
    }
    alocfs = std::max(0.0f, std::min(alocfs, rs1.flomax(nr) - sy2b.river(ipcd)));
    e.alocfs = alocfs * fac;
    if (alocfs <= 0.001f) {
        e.iwhy = 10;
        e.cwhy = "Available river flow (alocfs) is zero";
        return;
    }

    // Step 9: the exchange reach's least free flow and the delivery, by the user's case.
    const int iexp = opr2.iexpoint(lr);
    exchangePointBelow(lr, idcd, ndnd);
    imcd = reachLeast(avail, idcd, ndnd, iexp);
    e.imcd = imcd;
    const float pavail = std::max(avail(imcd), 0.0f);
    e.pavail = pavail * fac;
    if (pavail <= 0.001f) {
        e.iwhy = 11;
        e.cwhy = "Available flow (Pavail) is zero";
    }
    float divact = std::max(0.0f, std::min({pavail, divalo, alocfs}));
    float relact = 0.0f;
    e.divact = divact;
    int ieff2 = 1;
    const bool noReturns = dv2.nrtn(iuse) >= dv2.nrtn(iuse + 1);
    bool moved = false;
    if (noReturns && dv2.irturn(iuse) == 4) {
        // Case A.
        if (divact > 0.001f) {
            const float avres = avail(ipcd);
            rtnsec(6, divact, lr, iuse, idcd, nd, ieff2);
            takout(avail, sy2b.river, sy2b.avinp, idncod, divact, ndnd, idcd);
            relact = -divact;
            takout(avail, sy2b.river, sy2b.avinp, idncod, relact, ndnp, ipcd);
            availSet(avail, ipcd, avres);
            sy2.qstern(nd) = sy2.qstern(nd) - divact;
            moved = true;
        }
    } else if (divalo <= pavail) {
        // Case B.
        if (divact > 0.001f) {
            relact = -divact;
            moves(divact, relact, idcd, ndnd, ipcd, ndnp);
            rtnsec(6, divact, lr, iuse, idcd, nd, ieff2);
            moved = true;
        }
    } else {
        // Case C: each node of the way bears its free flow over the part of a diversion that does
        // not come back to it within the step.
        const bool daily = daycom.iday == 1;
        nodesClear(avwret);
        int n = idcd;
        for (int k = 1; k <= ndnd && n > 0; ++k, n = idncod(n)) avtemp(n) = avail(n);
        for (int irn = dv2.nrtn(iuse); irn <= dv2.nrtn(iuse + 1) - 1; ++irn) {
            const int idly = dv2.irtndl(irn);
            const float dly1 = daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly);
            const float w = dly1 * dv2.pcttot(irn) / 10000.0f;
            n = dv2.irnsta(irn);
            for (int k = 1, ndn = sy2.ndnnod(n); k <= ndn && n > 0; ++k, n = idncod(n))
                avwret(n) = avwret(n) + w;
        }
        n = idcd;
        for (int k = 1; k <= ndnd && n > 0; ++k, n = idncod(n)) {
            const float share = (1.0f - effx / 100.0f) * avwret(n);
            if (std::fabs(1.0f - share) <= 0.001f)
                avwret(n) = 1.0e10f / fac;
            else
                avwret(n) = avtemp(n) / (1.0f - share);
        }
        avwret(idcd) = avtemp(idcd);
        imcd = reachLeast(avwret, idcd, ndnd, iexp);
        e.imcd = imcd;
        e.pavail = avwret(imcd) * fac;
        divact = std::max(0.0f, std::min({divalo, alocfs, avwret(imcd)}));
        e.divact = divact;
        if (divact > 0.001f) {
            relact = -divact;
            moves(divact, relact, idcd, ndnd, ipcd, ndnp);
            rtnsec(6, divact, lr, iuse, idcd, nd, ieff2);
            moved = true;
        }
    }
    e.relact = relact;

    if (moved) {
        // Step 10: a depletion release: the consumptive share, or what the river would lack.
        if (opr2.iopsou(4, lr) < 0 && divact > 0.001f) {
            int imcdx = iexp;
            dnmfso2(ind.maxsta, avail, idncod, iexp, sy2.ndnnod(iexp), imcdx, "DivRpl");
            const float avail1 = avail(imcdx);
            e.avail1 = avail1 * fac;
            if (avail1 > 0.001f) {
                float relnew = std::min(-divact * effx / 100.0f, avail1 + relact);
                if (relnew > 0.001f) {
                    io::writeFmt(nlog, "(a,1x,a12,1x,a24)", "  Divrpl; Warning operation right",
                                 id, names.nameo(lr));
                    logLines(nlog, {"is running an exchange with ",
                                    "a depletion option on when lots of available flow ",
                                    "exists. This might occur if the diversion does ",
                                    "not have a water right in which case running to ",
                                    "offset a depletion probabaly does not make sense ",
                                    "To do; turn off the depletion option"});
                }
                // A release never turns into a storage: what would, takes the release back whole.
                relnew = std::min(relnew, 0.0f);
                const float repadj = relnew - relact;
                relact = relnew;
                e.relact = relact;
                const float avres = avail(ipcd);
                takout(avail, sy2b.river, sy2b.avinp, idncod, repadj, ndnp, ipcd);
                availSet(avail, ipcd, avres);
            }
        }

        // Step 11: no negative flow below the diversion or the reservoir.
        int m2 = idcd, m3 = ipcd;
        dnmfso2(ind.maxsta, avail, idncod, idcd, ndnd, m2, "DivRpl");
        dnmfso2(ind.maxsta, avail, idncod, ipcd, ndnp, m3, "DivRpl");
        e.avail2 = avail(m2) * fac;
        e.avail3 = avail(m3) * fac;
        if (avail(m2) <= -0.001f || avail(m3) <= -0.001f) {
            e.imcd = avail(m2) <= -0.001f ? m2 : m3;
            negativeAfterMoves(e, dcrdivx);
        }

        // Step 12: the bookings: the user, the diversion and the reservoir.
        const float actacf = relact * fac;
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        const int c = dv2.irturn(iuse) == 4 ? 10 : 7;
        sy3.qdiv(c, idcd) = sy3.qdiv(c, idcd) + divact;
        sy3.qdiv(21, idcd) = sy3.qdiv(21, idcd) + divact;
        account.accr(21, iown) = account.accr(21, iown) - actacf;
        sy3.qres(21, nr) = sy3.qres(21, nr) - actacf;
        rs2.cursto(nr) = rs2.cursto(nr) + actacf;
        rs1.curown(iown) = rs1.curown(iown) + actacf;
        rs2.replac(nr) = rs2.replac(nr) - relact;
    }

    // Step 13: the checks of the free flow and of the reservoir.
    chekava(ind.numsta, avail, "divrpl");
    chekres(nlog, ind.maxres, 1, 4, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
} // namespace

void divrpl(const int& iw, const int& lr, int& ishort, float& dcrdivx, float& divdx, float& divactx,
            float& divacty, int& ncallx) {
    // Step 1: set-up and the trace switch.
    divactx = 0.0f;
    divacty = 0.0f;
    ishort = 0;
    dcrdivx = 0.0f;
    divdx = 0.0f;
    Exchange e;
    e.iw = iw;
    e.lr = lr;
    e.fac = ruleFac();
    e.divact = -1.0f / e.fac;
    e.nr = opr2.iopsou(1, lr); // for the trace; the source is tested after the switch
    const bool traced = ruleTraced(104, cid.corid(lr), iw);
    if (traced && ncallx == 0 && daycom.iday == 0)
        io::writeFmt(ind.nlog, "(/, 72('_'),/ '  DivRpL; ID = ', a12)", cid.corid(lr));

    exchange(e, dcrdivx);

    // Step 14: the results, the shortage and the trace.
    if (e.divact <= 0.001f) {
        e.divact = 0.0f;
        e.relact = 0.0f;
    }
    divactx = -e.relact;
    divacty = e.divact;
    opr2.divo(lr) = opr2.divo(lr) - e.relact;
    ishort = e.divalo > e.divact + 0.001f ? 1 : 0;
    if (traced && !(daycom.iday == 1 && e.divact < 0.001f)) {
        if (ncallx == 0) traceHeader(e);
        ncallx = ncallx + 1;
        traceLine(e, dcrdivx);
    }
}
