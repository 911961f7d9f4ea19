// divcarl: operating rule type 45 ("Carrier with Loss"). Takes river water at the node iscd of
// its source (diversion structure iopsou(1) > 0; direct right -iopsou(1) at its structure or at
// the administration diversion -iopsou(3); storage right -iopsou(1) at its reservoir or at the
// administration diversion) and carries it through the slots intern(l2, 1..10) (carriers that
// lose oprlossc percent of what enters them, river returns where the water runs in the river
// again) to user iopdes(2) of diversion iopdes(1) > 0, or into account iopdes(2) (n) or the first
// n accounts (-n) of reservoir -iopdes(1). The allowance at the source: the destination's demand
// or room (capacity, target and the accounts' free space) grossed up by the carriers' net
// efficiency oprefft, a right's decree left, the source's room (a structure serving a user
// without a miscellaneous limit), the miscellaneous limit of ioprlim (2 a reservoir's target, 3 a
// diversion's demand, 4 and 14 the volumes left of one or two type 47 rules, 7 the water of the
// spill account; 5 operates only while the type 51 flag iflow equals iopsou(6)), every carrier's
// room, oprlimit and, with a river return, the flow below it. The diversion solver dsamod takes
// what the river below the source gives; each carrier's loss returns to the river through the
// carrier's own return table (credited to the recharge or WWSP plan ireuse), and what those
// returns make available is taken in further passes (at most 21). Books the destination (cursto,
// qres and accr through accou, af; or usemon, divreq, divmon), the source (divmon, divd, or
// ritrem by what is stored), divo, the limits and the plans, and qdiv through setqdiv and
// setqdivx. divactx: the amount taken at the source (cfs). ishort: 1 for a delivery to a
// consumptive user (use type up to 3), or when no water reaches the source for one. A plan of
// another type, a source without a node, a negative flow below the source or the destination
// after the delivery, and a shortfall while water is left there stop the run. Trace with ichk
// 145 for the rule named ccall.
#include "carriers/carriers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {
constexpr float small = 0.001f;
// The round-off check's caller code of this routine (its name "DivCarL " in roundof's table).
constexpr int kRoundofCaller = 11;

// What a call found, kept for the trace and the messages. Flows cfs (printed as af), the
// contents af; the trace quantities start at -1/fac (-1 af printed) until a call sets them.
struct Carl {
    int iw = 0, l2 = 0;
    float fac = 1.0f;
    int ns1 = 0, nd2 = 0, iplan = 0, imcd = 0, iscd = 0, nriver = 0, iflow = 0, iuse = 0;
    int icase = 0, iwhy = 0, imcdr = 0, iterc = 0;
    float availx = 0, divcap1 = 0, divcapx = 0, divcapd = 0, divcapy = 0, caprem1 = 0,
          caprem2 = 0, caprem3 = 0, ritrem1 = 0, ritrem2 = 0, dcrrem1 = 0, dcrrem2 = 0,
          divreqx1 = 0, divreqx2 = 0, divalo = 0;
    float cursto1 = -1.0f, cursto2 = -1.0f;
    float oprefft = 1.0f, oprlost = 0.0f, divact = 0.0f, divactl = 0.0f;
    FStr<51> cwhy = "NA";

    void start(const float& f) {
        fac = f;
        const float m = -1.0f / f;
        for (float* v : {&availx, &divcap1, &divcapx, &divcapd, &divcapy, &caprem1, &caprem2,
                         &caprem3, &ritrem1, &ritrem2, &dcrrem1, &dcrrem2, &divreqx1, &divreqx2})
            *v = m;
        divalo = m;
    }
};

const char* yesNo(const bool& b) { return b ? "Yes" : "No"; }

// The destination's ID as the rule names it (diversion iopdes(1) > 0, reservoir -iopdes(1)).
FStr<12> destinationId(const int& l2) {
    const int n = opr2.iopdes(1, l2);
    if (n > 0) return cid.cdivid(n);
    if (n < 0) return cid.cresid(-n);
    return FStr<12>("NA");
}

void traceHeader(const int& l2) {
    const int nlog = ind.nlog;
    const int np = opr1.ireuse(l2);
    const int ptype = np > 0 ? plancom.iplntyp(np) : 0;
    const int kind = repx.iopsour(l2);
    const int code = opr2.ioprlim(l2);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  DivCarL (Type 45); Note:");
    std::string l = "  -Operation Right ID = ";
    l.append(cid.corid(l2).str());
    l.append(" -Destination Type = ").append(opr2.iopdes(1, l2) < 0 ? "Reservoir" : "Diversion");
    l.append(" -Source Type = ")
        .append(kind == 12 ? "Res_Right" : kind == 13 ? "Div_Right" : "Structure");
    io::writeLine(nlog, l);
    l = " -Carrier (Y/N) = ";
    l.append(yesNo(opr2.intern(l2, 1) > 0));
    l.append(" -Plan (Y/N) = ").append(yesNo(np > 0));
    l.append(" -Plan Type = ").append(ptype == 8 ? "Recharge" : ptype == 14 ? "WWSP" : "NA");
    io::writeLine(nlog, l);
    l = " -Shared Water = ";
    l.append(yesNo(code == 2 || code == 3 || code == 4 || code == 14));
    l.append(" -Flow Reservoir Control = ").append(yesNo(code == 5));
    l.append(" -WWSP Plan Operation = ").append(yesNo(ptype == 14));
    io::writeLine(nlog, l);
    logLines(nlog,
             {"  Capacity terms (af): DivCap1 = source capacity, DivCapX = source capacity left,",
              "    DivCapD = destination capacity, DivCapY = miscellaneous limit, CapRem1 = source",
              "    capacity left where it limits, CapRem2 = destination room after the carrier",
              "    losses, CapRem3 = allowance after the carrier capacities"});
    io::writeLine(nlog, "");
    TraceTitles h;
    h.field("", 12);
    h.field("Year", 5);
    h.field("Mon", 4, 1, true);
    h.field("Day", 5);
    h.field("Dest ID", 12, 1, true);
    h.field("River ID", 12, 1, true);
    for (const char* n : {"iwx", "iw", "nwrord", "l2", "lr", "ns1", "nd2", "iplan", "imcd",
                          "ndloc", "iscd", "ioprlim", "nriver", "iflow", "iflowx"})
        h.field(n, 8);
    for (const char* n : {"AvailX", "OprLimit", "Eff%", "DivCap1", "DivCapX", "DivCapD",
                          "DivCapY", "CapRem1", "CapRem2", "CapRem3", "CurSto1", "CurSto2",
                          "RitRem1", "RitRem2", "OprPct1", "DcrRem1", "DcrRem2", "DivReqX1",
                          "OprLoss", "DivReqX2", "DivAlo", "OprLost", "Eff%", "DivactL", "Divact"})
        h.field(n, 8);
    for (const char* n : {"icase", "iwhy"}) h.field(n, 8);
    h.write(nlog);
}

void traceLine(const Carl& c) {
    const int mon = ind.mon;
    const int l2 = c.l2;
    const float f = c.fac;
    const FStr<12> river = c.imcdr > 0 ? cid.cstaid(c.imcdr) : FStr<12>("NA");
    const FStr<48> cwhy = c.cwhy;
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 2(1x,a12),15i8,25F8.0,2i8,1x, a48)",
                 FStr<12>("DivCarL"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 destinationId(l2), river, ind.iwx, c.iw, sy2.nwrord(1, c.iw), l2, l2, c.ns1,
                 c.nd2, c.iplan, c.imcd, opr2.iopsou(3, l2), c.iscd, opr2.ioprlim(l2), c.nriver,
                 c.iflow, opr2.iopsou(6, l2), c.availx * f, opr2.oprlimit(l2) * f,
                 100.0f * c.oprefft, c.divcap1 * f, c.divcapx * f, c.divcapd * f, c.divcapy * f,
                 c.caprem1 * f, c.caprem2 * f, c.caprem3 * f, c.cursto1, c.cursto2,
                 c.ritrem1 * f, c.ritrem2 * f, 100.0f, c.dcrrem1 * f, c.dcrrem2 * f,
                 c.divreqx1 * f, opr2.oprloss(l2), c.divreqx2 * f, c.divalo * f, c.oprlost * f,
                 100.0f * c.oprefft, c.divactl * f, c.divact * f, c.icase, c.iwhy, cwhy);
}

// The fatal stop: the trace header and a line marked "Problem" whatever the trace switch, then
// the stop lines.
[[noreturn]] void fatal(Carl& c, float& divactx) {
    c.cwhy = "Problem";
    traceHeader(c.l2);
    traceLine(c);
    divactx = c.divact;
    io::writeLine(io::kScreen, "  Stopped in DivCarL");
    stopWith("    See the *.log file", "    Stopped in DivCarL", LineHead::none,
             LineHead::blankAndRule);
}

// The first lines of the two check messages: a blank line, the rule and icase, the problem.
void checkHead(const Carl& c, const char* problem) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,i5)", "  DivCarL; Problem ID = ", cid.corid(c.l2), " Icase = ",
                 c.icase);
    io::writeLine(nlog, problem);
}

void leave(Carl& c, const int& iwhy, const char* cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
}

// dsamod's reason replaces the routine's own.
void takeReason(Carl& c, const int& iwhy, const FStr<48>& cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
}

// The set-up, the allowance, the delivery and its bookings; a reason ends it with nothing moved.
// ishort as the routine's; divactx is set only by a fatal stop.
void deliver(Carl& c, int& ishort, float& divactx) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int l2 = c.l2;
    const float fac = c.fac;
    const FStr<12>& id = cid.corid(l2);
    const int code = opr2.ioprlim(l2);

    // Set-up 4: the plan, tested before the switch.
    const int np = opr1.ireuse(l2);
    if (np > 0) {
        const int ptype = plancom.iplntyp(np);
        if (ptype == 8 || ptype == 14) {
            c.iplan = np;
        } else {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,i5)", "  DivCarL; Problem the plan type = ", ptype);
            io::writeLine(nlog, "         For a rechrge plan it must be an type 8");
            io::writeLine(nlog, "         For a WWSP plan it must be a type 14 and the reuse");
            // The plan's index and type.
            io::writeFmt(nlog, "(a,2i5)", "         and second destination should be plans, not ",
                         np, ptype);
            fatal(c, divactx);
        }
    }

    // Set-up 5: the switches.
    {
        FStr<48> why = "NA";
        int iwhy = 0;
        if (ruleSwitchOff(l2, iwhy, why, "Monthly switch is off")) return takeReason(c, iwhy, why);
    }
    if (code == 5 && opr2.iopsou(6, l2) != c.iflow)
        return leave(c, 1, "Type 51 Operating Rule Control is off");

    // Set-up 6: the carriers.
    int ieff2 = 1;
    int ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;
    int ioprloss = 0, nriver = 0, ncnum = 0, internl = 0;
    float opreff1 = 1.0f, oprefft = 1.0f, tranloss = 0.0f;
    setloss(nlog, 45, l2, fac, ind.maxopr, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss,
            ncarry, nriver, ncnum, c.oprlost, opreff1, oprefft, tranloss, opr2.internt, internl,
            id);
    c.oprefft = oprefft;
    c.nriver = nriver;

    // Set-up 7 to 9: the source.
    const int kind = repx.iopsour(l2);
    const int ndloc = opr2.iopsou(3, l2);
    int ns1 = 0, nsr = 0, iscd = 0, irit = 0, idcd2c = 0;
    // The diversion of a storage right's administration location (0 at its reservoir).
    int nsadm = 0;
    if (opr2.iopsou(1, l2) > 0) {
        ns1 = opr2.iopsou(1, l2);
        iscd = dv1.idvsta(ns1);
        c.ns1 = ns1;
        c.iscd = iscd;
        c.divcap1 = dv1.divcap(ns1);
        if (dv1.idivsw(ns1) == 0) return leave(c, 2, "Source Structure Off");
        irit = 0;
    } else if (kind == 13) {
        nsr = -opr2.iopsou(1, l2);
        const int nds = dv3.idivco(1, nsr);
        const int nadm = std::abs(ndloc);
        ns1 = nadm == 0 || nadm == nds ? nds : nadm;
        iscd = dv1.idvsta(ns1);
        c.ns1 = ns1;
        c.iscd = iscd;
        c.divcap1 = dv1.divcap(ns1);
        if (dv1.idivsw(ns1) == 0) return leave(c, 3, "Source Diversion Structure Off");
        irit = 1;
    } else {
        nsr = -opr2.iopsou(1, l2);
        if (ndloc == 0) {
            ns1 = rs3.iresco(1, nsr);
            iscd = rs2.irssta(ns1);
        } else {
            ns1 = std::abs(ndloc);
            nsadm = ns1;
            iscd = dv1.idvsta(ns1);
            idcd2c = iscd;
        }
        c.ns1 = ns1;
        c.iscd = iscd;
        irit = -1;
        if (iscd == 0) {
            io::writeList(nlog, " DivCarL; Problem with corid ", id, ndloc, ns1, iscd);
            stopRun(1);
        }
    }
    const int ndns = sy2.ndnnod(iscd);

    // Set-up 10 and 11: the destination.
    int iresw = -1, nd2 = 0, nr2 = 0, idcd2 = 0, idcd2x = 0, iuse = 0;
    int iownx = 0, nrown1 = 0, iresty1 = 0;
    if (opr2.iopdes(1, l2) < 0) {
        iresw = 1;
        nd2 = nr2 = -opr2.iopdes(1, l2);
        c.nd2 = nd2;
        idcd2 = idcd2x = rs2.irssta(nr2);
        if (rs1.iressw(nr2) == 0) return leave(c, 4, "Destination Reservoir is Off");
        const int iacc = opr2.iopdes(2, l2);
        if (iacc > 0) {
            nrown1 = 1;
            iownx = accountIndex("DivCarL", id, nr2, iacc);
            iresty1 = -1;
        } else {
            nrown1 = -iacc;
            iownx = accountRun("DivCarL", id, nr2, 1, nrown1);
            iresty1 = 0;
        }
        chekres(nlog, ind.maxres, 0, 45, ind.iyr, ind.mon, nr2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    } else {
        iresw = 0;
        nd2 = opr2.iopdes(1, l2);
        c.nd2 = nd2;
        idcd2 = idcd2x = dv1.idvsta(nd2);
        if (dv1.idivsw(nd2) == 0) return leave(c, 5, "Destination diversion is Off");
        iuse = userIndex("DivCarL", id, nd2, opr2.iopdes(2, l2));
        c.iuse = iuse;
        c.divreqx1 = sy2b.divreq(iuse);
        c.divreqx2 = sy2b.divreq(iuse) / oprefft;
        c.divcapd = dv1.divcap(nd2);
        if (sy2b.divreq(iuse) < small)
            return leave(c, 6, "Destination Diversion Demand (Demand1) is Zero");
        c.caprem2 = std::max(0.0f, (dv1.divcap(nd2) - oprefft * dv1.divmon(nd2)) / oprefft);
        if (c.caprem2 <= small)
            return leave(c, 7, "Remaining Destination Capacity (Caprem2) is Zero");
    }

    // Set-up 12.
    if (opr2.intern(l2, 1) > 0) idcd2c = dv1.idvsta(opr2.intern(l2, 1));
    nodesCopy(sy4.avtemp, avail);
    c.availx = sy4.avtemp(iscd);
    if (c.availx <= small) {
        if (iresw == 0 && dv2.irturn(iuse) <= 3) ishort = 1;
        return leave(c, 8, "Available flow (AvailX) equals zero");
    }

    // Allowance 13 to 16, at the source.
    float& divalo = c.divalo;
    float cursa = 0.0f;
    if (iresw == 1) {
        for (int a = iownx; a <= iownx + nrown1 - 1; ++a)
            cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
        c.caprem2 = cursa / fac / oprefft;
        const float volrem = rs1.volmax(nr2) - rs2.cursto(nr2);
        const float tarrem = rs3.tarmax(nr2) - rs2.cursto(nr2);
        if (irit >= 0) {
            if (c.caprem2 < small)
                return leave(c, 9, "Remaininig Destination Capacity (CapRem2) = zero");
            const float room = rs1.iressw(nr2) == 3 ? std::min(volrem, cursa) / fac
                                                    : std::min({tarrem, volrem, cursa}) / fac;
            c.divreqx1 = std::max(0.0f, room);
            divalo = c.divreqx2 = c.divreqx1 / oprefft;
            if (divalo < small) return leave(c, 10, "Res Demand (Demand1) = zero");
            c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
            if (irit == 1) {
                c.dcrrem1 = std::max(0.0f, std::min(dv3.dcrdiv(nsr) - dv3.divd(nsr),
                                                    dv3.dcrdiv(nsr)));
                divalo = std::min(divalo, c.dcrrem1);
                if (c.dcrrem1 < small)
                    return leave(c, 12, "Remaining source right * Ownership (DcrRem1) = zero");
            }
        } else {
            if (c.caprem2 < small)
                return leave(c, 13, "Remaining Destination Capacity (CapRem2) = zero");
            if (rs1.iressw(nr2) == 3) {
                divalo = std::min(volrem, cursa) / fac;
                c.caprem2 = volrem / fac / oprefft;
                if (c.caprem2 < small)
                    return leave(c, 14, "Remaining Max Storage (CapRem2) = zero");
            } else {
                divalo = std::max(0.0f, std::min({tarrem, volrem, cursa}) / fac);
                c.caprem2 = volrem / fac / oprefft;
                if (c.caprem2 < small)
                    return leave(c, 14, "Remaining Max Storage (CapRem2) = zero");
                c.caprem2 = tarrem / fac / oprefft;
                if (c.caprem2 < small)
                    return leave(c, 15, "Available Target Storage (CapRem2) = zero");
            }
            c.divreqx1 = divalo;
            c.ritrem1 = rs3.ritrem(nsr) / fac;
            divalo = c.divreqx2 = std::min(c.ritrem1, divalo) / oprefft;
            if (c.ritrem1 < small) return leave(c, 16, "Destination Res Right (RitRem1) = zero");
        }
    } else if (irit == 0) {
        divalo = std::min(c.divreqx2, c.caprem2);
        c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
        if (code == 0) {
            c.caprem1 = opr2.iopsou(5, l2) > 0 ? std::min(c.divcapx, c.divcap1) : c.divcapx;
            divalo = std::min(divalo, c.caprem1);
            if (c.caprem1 < small)
                return leave(c, 18, "Source (Carrier) Capacity (CapRem1) = zero");
        }
        divalo = std::max(0.0f, divalo);
        if (divalo < small) return leave(c, 19, "Div Destination demand (Demand2) = zero");
    } else if (irit == 1) {
        divalo = std::min(c.divreqx2, c.caprem2);
        c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
        c.dcrrem1 = dv3.dcrdiv(nsr) - dv3.divd(nsr);
        divalo = std::min(divalo, c.dcrrem1);
        if (c.dcrrem1 < small) return leave(c, 21, "Remaining source right (DcrRem1) = zero");
    }
    // A storage right serving a diversion gets no allowance here (the rule input refuses the
    // combination): divalo keeps its -1/fac and a later test ends the call.

    // Allowance 17: the miscellaneous limit.
    if (code == 2) {
        c.divcapy = std::max(0.0f, rs3.tarmax(opr2.iopsou(5, l2)) / fac - opr2.divo(l2));
        divalo = std::min(divalo, c.divcapy);
        if (c.divcapy < small) return leave(c, 22, "Misc. Reservoir Limit (DivCapY) = zero");
    } else if (code == 3) {
        // The limiting diversion's demand is that of its (first) user.
        c.divcapy = std::max(0.0f, sy2b.divreq(dv1.nduser(opr2.iopsou(5, l2))));
        divalo = std::min(divalo, c.divcapy);
        if (c.divcapy < small) return leave(c, 23, "Misc. Diversion Limit (DivCapY) = zero");
    } else if (code == 4 || code == 14) {
        const int lopr = opr2.iopsou(5, l2);
        if (lopr > 0) {
            c.divcapy = std::min(opr1.oprmaxm(lopr), opr1.oprmaxa(lopr)) / fac;
            const int lopr2 = opr2.iopsou(6, l2);
            if (code == 14 && lopr2 > 0)
                c.divcapy =
                    std::min(c.divcapy, std::min(opr1.oprmaxm(lopr2), opr1.oprmaxa(lopr2)) / fac);
            divalo = std::min(divalo, c.divcapy);
            if (c.divcapy < small)
                return leave(c, 24, "Monthly or Annual Limit (DivCapY) = zero");
        }
    } else if (code == 7) {
        const int ispill = accountIndex("DivCarL", id, nd2, opr2.iopsou(6, l2));
        c.divcapy = std::max(0.0f, rs1.curown(ispill) / fac);
        divalo = std::min(divalo, c.divcapy);
        if (c.divcapy < small) return leave(c, 25, "Spill Rule (DivCapY) = zero");
    }

    // Allowance 18: the carriers' room.
    if (ncarry > 0) {
        float divcarry = 0.0f;
        const int noprs = 0;
        setcarl(nlog, 45, l2, fac, ind.maxopr, ind.maxdiv, opr2.intern, opr2.oprlossc, ncarry,
                ncnum, noprs, opr2.internt, opreff1, dv1.divcap, dv1.divmon, divcarry, divalo);
        c.caprem3 = divalo;
        if (divcarry < small) return leave(c, 26, "Carrier Capacity (DivCarry) = zero");
    }

    // Allowance 19.
    divalo = std::max(0.0f, std::min(opr2.oprlimit(l2), divalo));
    if (divalo < small) return leave(c, 27, "Type 47 Operating Rule Limit = zero");

    // Allowance 20: the river return.
    const int ndtype = repx.iopdesr(l2);
    const int iuser = iresw == 1 ? -1 : iuse;
    float smalln = -0.001f, relact = 0.0f, adj = 0.0f, alocfsr = -1.0f;
    const float depfacm = 1.0f;
    if (nriver > 0) {
        float divalol = divalo * oprefft;
        const int navail = 0;
        rivrtn(45, nriver, l2, ndtype, iscd, nd2, iuser, idcd2, idcd2x, fac, smalln, oprefft,
               relact, adj, divalo, divalol, ncnum, navail, alocfsr, depfacm, c.imcdr, id);
        if (divalo <= small) return leave(c, 28, "Available flow with River Return = zero");
    }

    // Delivery 1: the first diversion.
    float& divact = c.divact;
    float& divactl = c.divactl;
    int ioutin = 0, iwhy = 0;
    FStr<48> why = "NA";
    float pavail = 0.0f;
    const FStr<12> caller = "DivCarL";
    dsamod(45, ioutin, l2, c.imcd, iscd, ndns, nd2, iuser, ieff2, fac, pavail, divalo, divact,
           oprefft, divactl, iwhy, c.icase, ishort, iresw, caller, id, why);
    takeReason(c, iwhy, why);

    // Delivery 2: the carriers' losses return, and what they make available is taken.
    float effmaxt1 = 1.0f;
    const auto returnLosses = [&](const float& q) {
        rtncarry(nlog, ncarry, ncnum, ns1, nd2, l2, iscd, idcd2x, idcd2c, c.iplan, nriver, q,
                 tranloss, effmaxt1, fac, ind.maxdiv, ind.maxqdiv, ind.maxopr, opr2.intern,
                 dv1.idvsta, wel.maxrtnw, wel.maxdivw, opreff1, opr2.oprlossc, opr2.internt, 45,
                 id);
    };
    if (ncarry > 0) {
        returnLosses(divact);
        float divmore = 0.0f;
        c.iterc = 0;
        do {
            c.iterc += 1;
            returnLosses(divmore);
            const float divalo1 = divalo - divact;
            if (divalo1 > small) {
                float divmorel = 0.0f;
                dsamod(45, ioutin, l2, c.imcd, iscd, ndns, nd2, iuser, ieff2, fac, pavail,
                       divalo1, divmore, oprefft, divmorel, iwhy, c.icase, ishort, iresw, caller,
                       id, why);
                takeReason(c, iwhy, why);
                divact = std::min(divact + divmore, divalo);
                divactl = divact * oprefft;
            } else {
                divmore = 0.0f;
            }
        } while (divmore > small && c.iterc <= 20);
    }

    // Delivery 3.
    if (divact < small) return leave(c, 29, "Diversion (divact) = 0");

    // Delivery 4: the river return.
    if (nriver > 0) {
        const int navail = 2;
        relact = 0.0f;
        int imcdr = 0;
        rivrtn(45, nriver, l2, ndtype, iscd, nd2, iuser, idcd2, idcd2x, fac, smalln, oprefft,
               relact, adj, divact, divactl, ncnum, navail, alocfsr, depfacm, imcdr, id);
    }

    // Delivery 5.
    if (iuse > 0 && dv2.irturn(iuse) <= 3) ishort = 1;

    // Delivery 6 and 7: the node accounting.
    effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
    float rloss = 0.0f;
    setqdiv(nlog, ncarry, nriver, nd2, nr2, iscd, idcd2x, idcd2c, divact, tranloss, effmaxt1,
            oprefft, fac, rloss, ind.maxsta, ind.maxdiv, ind.maxqdiv, sy3.qdiv, 45, internl, id);
    if (ncarry > 0) {
        const int nsx = irit == -1 ? 0 : ns1;
        setqdivx(nlog, ncarry, ncnum, nsx, nd2, l2, iscd, idcd2x, idcd2c, nriver, divact,
                 tranloss, effmaxt1, fac, ind.maxsta, ind.maxdiv, ind.maxqdiv, ind.maxopr,
                 opr2.intern, dv1.idvsta, sy3.qdiv, dv1.divmon, plancom.maxrtnpp, plancom.maxplan,
                 opreff1, c.iplan, plancom.pctlospp, plancom.rlossp, opr2.oprlossc, opr2.internt,
                 45, id);
    }

    // Delivery 8: the checks.
    int imcd1 = iscd, imcd2 = idcd2x;
    dnmfso2(ind.maxsta, avail, idncod, iscd, ndns, imcd1, caller);
    dnmfso2(ind.maxsta, avail, idncod, idcd2x, sy2.ndnnod(idcd2x), imcd2, caller);
    const float availc1 = avail(imcd1), availc2 = avail(imcd2);
    const int mon = ind.mon;
    if (std::min(availc1, availc2) < -small) {
        checkHead(c, "           Negative available flow");
        io::writeLine(nlog, "  IYR  MON Dest ID      "
                            "      IW      L2   IterC    IUSE    iscd    imcd    imcd"
                            "    DIVREQ    Divact   OprLosT    AvailX     Avail");
        io::writeFmt(nlog, "(' ____ ____ ____________',7(' _______'),5(' _________'))");
        io::writeFmt(nlog, "(i5,1x,a4,1x,a12,1x,7i8,5F10.2)", sy1.iyrmo(mon), charx.xmonam(mon),
                     destinationId(l2), c.iw, l2, c.iterc, iuse, iscd, c.imcd, c.imcd,
                     c.divreqx1 * fac, divact * fac, c.oprlost * fac, c.availx * fac,
                     availc1 * fac);
        fatal(c, divactx);
    }
    const int ishortc = std::fabs(divalo - divact) > small ? 1 : 0;
    if (ishortc == 1 && std::min(availc1, availc2) > small) {
        checkHead(c, "           Available flow but a constrained shortage ");
        io::writeLine(nlog, "  IYR  MON Dest ID      "
                            "      IW      L2   IterC    IUSE    iscd  idcd2x"
                            "   imcd1   imcd2  ishort"
                            "    DIVREQ    DivAlo    Divact    ShortC   OprLosT"
                            "    AvailX   AvailC1   AvailC2");
        io::writeFmt(nlog, "(' ____ ____ ____________',9(' _______'),8(' _________'))");
        io::writeFmt(nlog, "(i5,1x,a4,1x,a12,1x,9i8,8F10.2)", sy1.iyrmo(mon), charx.xmonam(mon),
                     destinationId(l2), c.iw, l2, c.iterc, iuse, iscd, idcd2x, imcd1, imcd2,
                     ishortc, c.divreqx1 * fac, divalo * fac, divact * fac,
                     std::fabs(divalo - divact) * fac, c.oprlost * fac, c.availx * fac,
                     availc1 * fac, availc2 * fac);
        fatal(c, divactx);
    }

    // Delivery 9: the destination.
    const float divafl = divact * fac * oprefft;
    if (iresw == 1) {
        c.cursto1 = rs2.cursto(nr2);
        rs2.cursto(nr2) = rs2.cursto(nr2) + divafl;
        const int ia = ncarry == 1 ? 2 : 18;
        sy3.qres(ia, nr2) = sy3.qres(ia, nr2) + divafl;
        accou(ind.maxacc, ind.maxown, nr2, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax,
              iownx, nrown1, cursa, divafl, iresty1, 45, cid.cresid(nr2));
        chekres(nlog, ind.maxres, 1, 45, ind.iyr, ind.mon, nr2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
        c.cursto2 = rs2.cursto(nr2);
    } else {
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact * oprefft;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact * oprefft;
        dv1.divmon(nd2) = dv1.divmon(nd2) + divact;
    }

    // Delivery 10: the source.
    if (irit == 0) {
        dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
    } else if (irit == 1) {
        dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
        dv3.divd(nsr) = dv3.divd(nsr) + divact;
        c.dcrrem2 = dv3.dcrdiv(nsr) - dv3.divd(nsr);
    } else {
        rs3.ritrem(nsr) = rs3.ritrem(nsr) - divafl;
        c.ritrem2 = rs3.ritrem(nsr) / fac;
        if (nsadm > 0) dv1.divmon(nsadm) = dv1.divmon(nsadm) + divact;
    }

    // Delivery 11.
    opr2.divo(l2) = opr2.divo(l2) + divact;

    // Delivery 12: the limits.
    if (code == 3) {
        const int lim = opr2.iopsou(5, l2);
        if (lim != nd2) {
            const int u = dv1.nduser(lim);
            sy2b.divreq(u) = std::max(0.0f, sy2b.divreq(u) - divact);
            if (wel.idemtyp > 3) sy2b.divsw(u) = sy2b.divsw(u) - divact;
        }
    } else if (code == 4 || code == 14) {
        const auto charge = [&](const int& lopr, const int& iplim) {
            float oprmaxm1 = 0.0f, oprmaxm2 = 0.0f, psto1 = 0.0f, psto2 = 0.0f;
            float& p2 = iplim > 0 ? plancom.psto2(iplim) : psto2;
            const float& p1 = iplim > 0 ? plancom.psto1(iplim) : psto1;
            setlimit(nlog, 45, lopr, iplim, code, fac, divact, opr1.oprmaxm(lopr),
                     opr1.oprmaxa(lopr), opr1.oprmax(lopr, ind.mon), opr1.oprmax(lopr, 13),
                     oprmaxm1, oprmaxm2, p1, p2, id);
        };
        const int lopr = opr2.iopsou(5, l2);
        if (lopr > 0) charge(lopr, opr2.iopsou(1, lopr));
        if (code == 14 && opr2.iopsou(6, l2) > 0) charge(opr2.iopsou(6, l2), 0);
    } else if (code == 7) {
        const int ispill = accountIndex("DivCarL", id, nr2, opr2.iopsou(6, l2));
        const float relact7 = -divact;
        const float avsave = avail(idcd2);
        takout(ind.maxsta, avail, sy2b.river, sy2b.avinp, sy2.qtribu, idncod, relact7,
               sy2.ndnnod(idcd2), idcd2);
        availSet(avail, idcd2, avsave);
        const float relaf = relact7 * fac;
        sy3.qres(8, nr2) = sy3.qres(8, nr2) + divact * fac;
        sy3.qdiv(37, idcd2) = sy3.qdiv(37, idcd2) + divact;
        sy3.qdiv(38, iscd) = sy3.qdiv(38, iscd) + divact;
        rs2.cursto(nr2) = rs2.cursto(nr2) - divact * fac;
        const float cursa0 = 0.0f;
        const int nro = 1, mode = -1;
        accou(ind.maxacc, ind.maxown, nr2, rs2.ownmon, rs1.curown, account.accr, 8, rs1.ownmax,
              ispill, nro, cursa0, relaf, mode, 45, cid.cresid(nr2));
        c.cursto2 = rs2.cursto(nr2);
    }
}
} // namespace

void divcarl(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx,
             const int& iflow) {
    // Set-up 1 to 3.
    int nbug = 0;
    roundof(sy2b.avail, ind.numsta, kRoundofCaller, 1, nbug);
    const bool traced = ruleTraced(145, cid.corid(l2), iw);
    ishort = 0;
    divactx = 0.0f;
    Carl c;
    c.iw = iw;
    c.l2 = l2;
    c.iflow = iflow;
    c.start(ruleFac());

    deliver(c, ishort, divactx);

    // Exit 13.
    divactx = c.divact;

    // Exit 14: the plans, with what was taken (0 after an early exit).
    const int np = opr1.ireuse(l2);
    if (np > 0 && plancom.iplntyp(np) == 14) {
        const int npu = opr2.ioprlim(l2) == 6 ? opr2.iopsou(5, l2) : 0;
        plancom.psuply(np) = plancom.psuply(np) + c.divact;
        plancom.psuplyt(np) = plancom.psuplyt(np) + c.divact;
        if (npu > 0) {
            plancom.psuply(npu) = plancom.psuply(npu) + c.divact;
            plancom.psuplyt(npu) = plancom.psuplyt(npu) + c.divact;
            plancom.psupdd(npu) = plancom.psupdd(npu) + c.divact * c.fac;
        } else {
            plancom.psto2(np) = plancom.psto2(np) + c.divact * c.fac;
        }
    }

    // Exit 15.
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(c);
    }

    // Exit 16 to 18.
    if (c.divact > small) dv2.iretsw = 1;
    if (c.iwhy != 1 && c.iscd > 0) {
        const FStr<12> ctype = opr2.iopdes(1, l2) > 0 ? "Diversion" : "Reservoir";
        getcall(c.iscd, callcom.imcdl(c.iscd), c.nd2, ctype);
    }
    chekava(45, ind.maxsta, ind.numsta, sy2b.avail, FStr<8>("divcarl "));
    int nbug2 = 0;
    roundof(sy2b.avail, ind.numsta, kRoundofCaller, 2, nbug2);
}
