// divres: operating rules of type 2 ("Res to Diversion, etc.") and type 3 ("Res to Carrier").
// Releases account iopsou(2) of reservoir nr = iopsou(1) to user iopdes(2) of diversion nd =
// iopdes(1), or to account iopdes(2) (n, or the first n for -n) of reservoir -iopdes(1),
// through the carriers intern(lr, 1..10). The allowance: a user's remaining demand and the
// structure's room, capped by the unmet requirement at the efficiency cap (the smaller of the
// structure's whole maximum efficiency and iopsou(6), percent) when that is 1 or more; a
// reservoir's room below its capacity and its target and its accounts' free space. The supply:
// the account's water above the minimum content, the room under the maximum release (flomax
// less the river at the reservoir's node), each carrier's room and, with a second source
// iopsou(3), its account abs(iopsou(4))'s water. Type 2 takes the delivery out at the take-out
// node (the first carrier's, else the destination's) and puts the release in at the
// reservoir's node, which gains no free flow; type 3 moves no river flow. A negative iopsou(4)
// makes it a depletion release, computed from the flows as found: the user's consumptive share
// (structure's maximum efficiency), or the delivery less the least flow below the take-out node
// when more; for type 2 to a user that is not transmountain, less the user's returns of the step
// at the least trial node below, never below 0, so the source never gains water. Books the
// destination (accou by ownership into accr 4 carried or 26, qres 4 and 29 or 26; or rtnsec,
// usemon, divreq, divmon, qdiv 20, 22, 7 or 10), the carriers (divmon, qdiv 18, not for a
// transmountain user), and the source (cursto, curown, projtf, qdiv 38, qres and accr 11 for type
// 3, 8 or 9 for type 2, qmains(2) of a second source account). divactx: the release, divacty:
// the delivery, divo: the release. Reasons: 0 delivered; 1 switch off; 2 source off; 3 second
// source off; 4 destination reservoir off; 5 destination diversion off; 6 and 7 no demand or
// room; 8 no source water; 9 nothing to deliver. ishort: 1 when the allowance exceeds the
// delivery by more than 0.001 cfs, which every early exit does. Trace with ichk 102 or 103 for
// the rule named ccall; ichk 94 writes progress lines.
#include "releases/releases.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace: af (efficiencies in percent), -1 where not computed.
struct Release {
    int iw = 0, lr = 0, nr = 0, nd = 0, irep = 0, ishort = 0, iwhy = 0;
    bool toReservoir = false;
    float fac = 1.0f;
    float demand = -1.0f, caprem = -1.0f, cursto1 = -1.0f, diwr = -1.0f, effx = -1.0f;
    float effmaxnd = -1.0f, divmax = -1.0f, pavail = -1.0f, alocfs = -1.0f, qres29 = -1.0f;
    // The working values the exit reads (cfs).
    float divalo = 0.0f, divact = 0.0f, relact = 0.0f;
    FStr<48> cwhy = "NA";
};

void check(const int& in, const int& nr) {
    chekres(ind.nlog, ind.maxres, in, 2, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}

void traceHeader(const int& lr, const int& irep) {
    const int nlog = ind.nlog;
    const char* yn[2] = {"No", "Yes"};
    io::writeFmt(nlog, "(/,72('_'),/,a,a12)", "  DivRes (Type 2 &3); Operation Right ID = ",
                 cid.corid(lr));
    std::string l = " Destination Type = ";
    l.append(opr2.iopdes(1, lr) < 0 ? "Reservoir" : "Diversion");
    l.append(" Carrier (Y/N) = ").append(yn[opr2.intern(lr, 1) > 0]);
    l.append(" Reuse Plan (Y/N) = ").append(yn[opr1.ireuse(lr) > 0]);
    l.append(" Release Type = ").append(opr2.iopsou(4, lr) < 0 ? "Depletion" : "Diversion");
    l.append(" Called by Replace = ").append(yn[irep != 0]);
    io::writeLine(nlog, l);
    io::writeLine(nlog, "");
    // The titles over the line's fields, each right-aligned and underlined in its width.
    TraceTitles h;
    h.field("Type", 6);
    h.field("Year", 6);
    h.field("Mon", 4, 2, true);
    h.field("Day", 6);
    h.field("Source ID", 12, 1, true);
    h.field("Dest ID", 12, 1, true);
    h.field("iwx", 6, 1);
    for (const char* n : {"lr", "nr", "nd", "irep"}) h.field(n, 6);
    h.field("ishort", 8);
    for (const char* n : {"Demand", "Capacity", "Cursto1", "Diwrreq", "Eff_Cap", "Effx",
                          "Eff_max", "Divmax", "Pavail", "NA", "NA", "NA", "NA", "Alocfs",
                          "Divmon", "Release", "Qres29", "Divact"})
        h.field(n, 12);
    h.field("iwhy", 5);
    h.write(nlog);
}

void traceLine(const Release& r) {
    const int mon = ind.mon;
    const int lr = r.lr;
    const float& fac = r.fac;
    const FStr<12> dest = oprc.ciopdex(1, lr);
    const int ndx = r.nd != 0 ? r.nd : opr2.iopdes(1, lr);
    const bool div = !r.toReservoir && r.nd > 0;
    const float divmon = div ? dv1.divmon(r.nd) * fac : -1.0f;
    io::writeFmt(ind.nlog, "(2i6,2x,a4,i6,1x,a12,1x, a12,1x,5i6, i8, 18f12.0, i5, 1x, a48)", 2,
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, cid.cresid(r.nr), dest, ind.iwx,
                 lr, r.nr, ndx, r.irep, r.ishort, r.demand, r.caprem,
                 r.cursto1, r.diwr, (float)opr2.iopsou(6, lr), r.effx, r.effmaxnd, r.divmax,
                 r.pavail, -1.0f, -1.0f, -1.0f, -1.0f, r.alocfs, divmon, -r.relact * fac,
                 r.qres29, r.divact * fac, r.iwhy, r.cwhy);
}

// The part of a depletion release that the user's returns of the step give back at the least
// trial node below the take-out node idcd (ndnd nodes): each return entry's first-step share of
// what is not consumed (effx percent) is counted at its node and every node below it, except
// at idcd itself, whose free flow its own diversion's returns never raise.
float returnsAtTheLeastNode(const int& iuse, const int& idcd, const int& ndnd, const float& divact,
                            const float& effx) {
    const FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    FArray<float, 1>& avwret = sy4.avwret;
    const FArray<int, 1>& idncod = sy2.idncod;
    const bool daily = daycom.iday == 1;

    int n = idcd;
    for (int k = 1; k <= ndnd && n > 0; ++k, n = idncod(n)) avtemp(n) = avail(n);
    nodesClear(avwret);
    for (int irn = dv2.nrtn(iuse); irn <= dv2.nrtn(iuse + 1) - 1; ++irn) {
        const int idly = dv2.irtndl(irn);
        const float dly1 = daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly);
        const float w = dly1 * dv2.pcttot(irn) / 10000.0f * (1.0f - effx / 100.0f);
        n = dv2.irnsta(irn);
        for (int k = 1, ndn = sy2.ndnnod(n); k <= ndn && n > 0; ++k, n = idncod(n))
            avwret(n) = avwret(n) + w;
    }
    avwret(idcd) = 0.0f;
    n = idcd;
    for (int k = 1; k <= ndnd && n > 0; ++k, n = idncod(n))
        avtemp(n) = avtemp(n) + divact * avwret(n);
    int imcd = idcd;
    dnmfso2(ind.maxsta, avtemp, idncod, idcd, ndnd, imcd, "DivRes");
    return std::min(divact * avwret(imcd), avtemp(imcd));
}

// In the check build: the take-out node of a type 2 rule lies on the walk from the reservoir's
// node (the rule input makes sure of it).
void takeOutBelowSource([[maybe_unused]] const int& lr, [[maybe_unused]] const int& ipcd,
                        [[maybe_unused]] const int& idcd) {
#ifdef WADIMORA_CHECKED
    int n = ipcd;
    for (int k = 1, ndn = sy2.ndnnod(ipcd); k <= ndn && n > 0; ++k, n = sy2.idncod(n))
        if (n == idcd) return;
    runtimeError("divres: the take-out node of rule " + std::string(cid.corid(lr).trim()) +
                 " is not below its reservoir");
#endif
}

void progress(const std::string& what) {
    if (ind.ichk == 94) io::writeLine(ind.nlog, " Divres; " + what);
}

// Steps 2 to 13: the release, which ends at the first reason that applies.
void release(Release& r) {
    FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int lr = r.lr;
    const int ityp = opr2.ityopr(lr);
    const float fac = r.fac;
    const FStr<12>& id = cid.corid(lr);
    const int nr = r.nr;

    // Step 2: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(lr, r.iwhy, r.cwhy, "Monthly switch is off")) return;

    // Step 3: the source reservoir and its account.
    if (rs1.iressw(nr) == 0) {
        r.iwhy = 2;
        r.cwhy = "Source Reservoir is off";
        return;
    }
    const int iown = accountIndex("DivRes", id, nr, opr2.iopsou(2, lr));
    check(0, nr);
    const int ipcd = rs2.irssta(nr);
    const int ndnp = sy2.ndnnod(ipcd);
    progress("2, nr, iown, ipcd " + std::to_string(nr) + " " + std::to_string(iown) + " " +
             std::to_string(ipcd));

    // Step 4: the second source, when there is one.
    const int nra = opr2.iopsou(3, lr);
    int iowna = 0;
    if (nra != 0) {
        if (rs1.iressw(nra) == 0) {
            r.iwhy = 3;
            r.cwhy = "Source Reservoir 2 is off";
            return;
        }
        iowna = accountIndex("DivRes", id, nra, std::abs(opr2.iopsou(4, lr)));
    }
    progress("3, nra, iowna " + std::to_string(nra) + " " + std::to_string(iowna));

    // Step 5: the destination: a reservoir's accounts or a diversion's user.
    int nd = 0, iuse = 0, irow = 0, nrown1 = 0;
    float effx = -1.0f;
    if (opr2.iopdes(1, lr) < 0) {
        nd = -opr2.iopdes(1, lr);
        r.nd = nd;
        r.toReservoir = true;
        if (rs1.iressw(nd) == 0) {
            r.iwhy = 4;
            r.cwhy = "Destination Reservoir is off";
            return;
        }
        const int iacc = opr2.iopdes(2, lr);
        nrown1 = iacc < 0 ? -iacc : 1;
        irow = iacc < 0 ? accountRun("DivRes", id, nd, 1, nrown1)
                        : accountIndex("DivRes", id, nd, iacc);
        r.demand = 0.0f;
    } else {
        nd = opr2.iopdes(1, lr);
        r.nd = nd;
        if (dv1.idivsw(nd) == 0) {
            r.iwhy = 5;
            r.cwhy = "Destination Diversion is off";
            return;
        }
        iuse = userIndex("DivRes", id, nd, opr2.iopdes(2, lr));
        r.demand = sy2b.divreq(iuse) * fac;
        r.caprem = (dv1.divcap(nd) - dv1.divmon(nd)) * fac;
        // The maximum efficiency is the structure's, whose users share it.
        effx = tsfilec.effmax(nd);
        r.effx = effx;
        r.effmaxnd = tsfilec.effmax(nd);
    }
    progress("4, nd, iuse, irow, nrown1 " + std::to_string(nd) + " " + std::to_string(iuse) + " " +
             std::to_string(irow) + " " + std::to_string(nrown1));

    // Step 6: the take-out node: the first carrier's, else the destination's.
    const int ncar1 = opr2.intern(lr, 1);
    const int idcd = ncar1 > 0 ? dv1.idvsta(ncar1) : r.toReservoir ? rs2.irssta(nd) : dv1.idvsta(nd);
    const int ndnd = sy2.ndnnod(idcd);
    if (ityp == 2) takeOutBelowSource(lr, ipcd, idcd);
    progress("5, idcd, ndnd " + std::to_string(idcd) + " " + std::to_string(ndnd));

    // Step 7: the allowance: the user's demand and room, or the reservoir's room.
    float cursa = 0.0f;
    if (!r.toReservoir) {
        if (sy2b.divreq(iuse) <= 0.001f) {
            r.iwhy = 6;
            r.cwhy = "Demand is zero";
            return;
        }
        float divalo = std::min(dv1.divcap(nd) - dv1.divmon(nd), sy2b.divreq(iuse));
        // The efficiency cap, a whole percent; the unmet requirement is the structure's.
        const int cap = std::min((int)tsfilec.effmax(nd), opr2.iopsou(6, lr));
        if (cap >= 1) {
            const float diwr = effmaxc.diwrreq(nd);
            r.diwr = diwr * fac;
            if (diwr <= 0.001f) {
                divalo = 0.0f;
            } else {
                const float divmax = diwr / ((float)cap / 100.0f);
                r.divmax = divmax * fac;
                divalo = std::min(divalo, divmax);
            }
        }
        r.divalo = std::max(divalo, 0.0f);
        if (r.divalo <= 0.001f) {
            r.iwhy = 7;
            r.cwhy = "Demand is zero";
            return;
        }
    } else {
        for (int a = irow; a <= irow + nrown1 - 1; ++a)
            cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
        r.divalo = std::max(0.0f, std::min({rs1.volmax(nd) - rs2.cursto(nd),
                                             rs3.tarmax(nd) - rs2.cursto(nd), cursa}) /
                                      fac);
    }
    const float divalo = r.divalo;
    progress("6, ipcd, ndnp " + std::to_string(ipcd) + " " + std::to_string(ndnp));

    // Step 8: the supply: the source's water, the maximum release and the carriers.
    const float cursto1 = std::min(rs2.cursto(nr) - rs1.volmin(nr), rs1.curown(iown));
    r.cursto1 = cursto1;
    if (std::max(cursto1, 0.0f) < 0.001f) {
        r.iwhy = 8;
        r.cwhy = "Source reservoir storage = zero";
        return;
    }
    float alocfs = std::max(0.0f, std::min({std::max(cursto1, 0.0f) / fac,
                                             rs1.flomax(nr) - sy2b.river(ipcd), divalo}));
    for (int i = 1; i <= 10 && opr2.intern(lr, i) != 0; ++i) {
        const int c = opr2.intern(lr, i);
        alocfs = std::min(alocfs, dv1.divcap(c) - dv1.divmon(c));
    }
    if (nra != 0) alocfs = std::max(0.0f, std::min(alocfs, rs1.curown(iowna) / fac));
    r.alocfs = alocfs * fac;
    float divact = std::max(0.0f, std::min(divalo, alocfs));
    float relact = -divact;
    r.divact = divact;
    r.relact = relact;

    // Step 9: a depletion release: the consumptive share or what the river lacks, less returns.
    if (opr2.iopsou(4, lr) < 0) {
        int imcd = idcd;
        dnmfso2(ind.maxsta, avail, idncod, idcd, ndnd, imcd, "DivRes");
        const float pavail = std::max(0.0f, avail(imcd));
        r.pavail = pavail * fac;
        const float cu = divact * effx / 100.0f;
        relact = divact > pavail ? -std::max(cu, divact - pavail) : -cu;
        r.relact = relact;
        if (divact <= 0.001f) {
            r.iwhy = 9;
            r.cwhy = "Demand is zero";
            return;
        }
        if (ityp == 2 && !r.toReservoir && dv2.irturn(iuse) != 4 &&
            dv2.nrtn(iuse) < dv2.nrtn(iuse + 1)) {
            relact = relact + returnsAtTheLeastNode(iuse, idcd, ndnd, divact, effx);
            // The returns never turn the release into a storage.
            relact = std::min(relact, 0.0f);
            r.relact = relact;
        }
    } else if (divact <= 0.001f) {
        r.iwhy = 9;
        r.cwhy = "Demand is zero";
        return;
    }

    // Step 10: type 2 only: out at the take-out node, in at the reservoir's.
    if (ityp == 2) {
        const float avres = avail(ipcd);
        takout(avail, sy2b.river, sy2b.avinp, idncod, divact, ndnd, idcd);
        takout(avail, sy2b.river, sy2b.avinp, idncod, relact, ndnp, ipcd);
        availSet(avail, ipcd, avres);
    }

    // Step 11: the destination's bookings.
    bool transmountain = false;
    if (r.toReservoir) {
        const float divaf = divact * fac;
        const bool carried = opr2.intern(lr, 1) >= 1;
        rs2.cursto(nd) = rs2.cursto(nd) + divaf;
        accou(nd, rs2.ownmon, rs1.curown, account.accr, carried ? 4 : 26, rs1.ownmax, irow, nrown1,
              cursa, divaf, 0);
        if (carried) {
            sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
            sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;
            r.qres29 = sy3.qres(29, nd);
        } else {
            sy3.qres(26, nd) = sy3.qres(26, nd) + divaf;
        }
    } else {
        int ieff2 = 1;
        rtnsec(4, divact, lr, iuse, idcd, nd, ieff2);
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        const int idnd = dv1.idvsta(nd);
        if (ityp == 3 || opr2.intern(lr, 1) > 0) sy3.qdiv(20, idnd) = sy3.qdiv(20, idnd) + divact;
        if (ityp == 3) sy3.qdiv(22, idnd) = sy3.qdiv(22, idnd) + divact;
        transmountain = dv2.irturn(iuse) == 4;
        if (transmountain)
            sy3.qdiv(10, idcd) = sy3.qdiv(10, idcd) + divact;
        else if (ityp == 2)
            sy3.qdiv(7, idcd) = sy3.qdiv(7, idcd) + divact;
    }

    // Step 12: the carriers' bookings, but for a transmountain user.
    if (!transmountain) {
        for (int i = 1; i <= 10 && opr2.intern(lr, i) != 0; ++i) {
            const int c = opr2.intern(lr, i);
            dv1.divmon(c) = dv1.divmon(c) + divact;
            sy3.qdiv(18, dv1.idvsta(c)) = sy3.qdiv(18, dv1.idvsta(c)) + divact;
        }
    }

    // Step 13: the source's bookings.
    const float actacf = relact * fac;
    if (ityp == 3) {
        sy3.qres(11, nr) = sy3.qres(11, nr) - actacf;
        account.accr(11, iown) = account.accr(11, iown) - actacf;
    }
    sy3.qdiv(38, ipcd) = sy3.qdiv(38, ipcd) + divact;
    rs2.cursto(nr) = rs2.cursto(nr) + actacf;
    rs1.curown(iown) = rs1.curown(iown) + actacf;
    rs2.projtf(nr) = rs2.projtf(nr) - relact;
    if (nra != 0 && iowna > 0 && iowna != iown) rs2.qmains(2, iowna) = rs2.qmains(2, iowna) + actacf;
    if (ityp == 2) {
        const int col8 = r.toReservoir ? 8 : 9;
        sy3.qres(col8, nr) = sy3.qres(col8, nr) - actacf;
        account.accr(col8, iown) = account.accr(col8, iown) - actacf;
    }
    progress("7");
}
} // namespace

void divres(const int& iw, const int& lr, int& ishort, const int& irep, float& divactx,
            float& divacty, int& ncallx) {
    const int nlog = ind.nlog;

    // Step 1: set-up, the trace switches and a check of the free flow.
    divactx = 0.0f;
    divacty = 0.0f;
    ishort = 0;
    Release r;
    r.iw = iw;
    r.lr = lr;
    r.irep = irep;
    r.fac = ruleFac();
    r.nr = opr2.iopsou(1, lr);
    r.divact = -1.0f / r.fac;
    const bool ichkOn = ind.ichk == 102 || ind.ichk == 103;
    const int ioutiw = cid.corid(lr) == charx.ccall ? iw : 0;
    const bool traced = ichkOn && ioutiw == iw;
    if (ichkOn) {
        io::writeFmt(nlog, "(/, 72('_'),/ '  DivRes; ID = ', a12)", cid.corid(lr));
        io::writeFmt(nlog, "(a,2i5,1x,a12,1x,a12)", "  DivRes; iout, ioutiw", 1, ioutiw,
                     cid.cresid(r.nr), charx.ccall);
    }
    if (ind.ichk == 94) {
        io::writeFmt(nlog, "(a,a12)", " DivRes; Type 2 or 3 Processing ", cid.corid(lr));
        io::writeLine(nlog, " Divres; Entering");
        progress("1, lr " + std::to_string(lr));
    }
    chekava(ind.numsta, sy2b.avail, "divres");

    release(r);

    // Step 14: the shortage, the results, the checks and the trace.
    ishort = r.divalo > r.divact + 0.001f ? 1 : 0;
    r.ishort = ishort;
    if (r.divact <= 0.001f) {
        r.divact = 0.0f;
        r.relact = 0.0f;
    }
    divactx = -r.relact;
    divacty = r.divact;
    opr2.divo(lr) = opr2.divo(lr) - r.relact;
    chekava(ind.numsta, sy2b.avail, "divres");
    check(1, r.nr);
    if (traced) {
        if (ncallx == 0) traceHeader(lr, irep);
        ncallx = ncallx + 1;
        traceLine(r);
    }
}
