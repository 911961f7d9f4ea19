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

    // The working values of the steps. The chain (setloss): ncarry, ncnum, internl, ioprloss,
    // the first slot's efficiency opreff1 and the transit loss tranloss; ieff2 the diversion
    // solver's efficiency switch.
    int ncarry = 0, ncnum = 0, internl = 0, ioprloss = 0, ieff2 = 1;
    float opreff1 = 1.0f, tranloss = 0.0f;
    // The source: irit 0 a structure, 1 a direct right nsr, -1 a storage right nsr; nsadm the
    // diversion of a storage right's administration location (0 at its reservoir); ndns the
    // nodes from iscd to the outlet; idcd2c the first carrier's node (or that administration
    // diversion's).
    int irit = 0, nsr = 0, nsadm = 0, ndns = 0, idcd2c = 0;
    // The destination: iresw 1 the reservoir nr2, 0 a diversion, -1 not yet read; its nodes
    // idcd2 and idcd2x; the accounts iownx .. iownx + nrown1 - 1 (iresty1 the booking mode) and
    // their free space cursa (af); the destination kind ndtype and the user iuser for the
    // solvers (-1 for a reservoir).
    int iresw = -1, nr2 = 0, idcd2 = 0, idcd2x = 0, iownx = 0, nrown1 = 0, iresty1 = 0;
    int ndtype = 0, iuser = 0;
    float cursa = 0.0f;
    // The river return's values, kept from its limit to its booking.
    float smalln = -0.001f, relact = 0.0f, adj = 0.0f, alocfsr = -1.0f;
    // The diversion solver's values, kept from call to call.
    int ioutin = 0, dsaIwhy = 0;
    float pavail = 0.0f;
    FStr<48> dsaWhy = "NA";
    // The volume stored in a reservoir destination (af).
    float divafl = 0.0f;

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
    TraceTitles h = carrierTitles("Dest ID");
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

// A reason ends the call with nothing moved: false, for the step to return.
bool leave(Carl& c, const int& iwhy, const char* cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
    return false;
}

// dsamod's reason replaces the routine's own.
void takeReason(Carl& c, const int& iwhy, const FStr<48>& cwhy) {
    c.iwhy = iwhy;
    c.cwhy = cwhy;
}

// Set-up 4: the plan, tested before the switch: a recharge (type 8) or WWSP (type 14) plan, any
// other type stops the run.
void checkPlan(Carl& c, float& divactx) {
    const int nlog = ind.nlog;
    const int np = opr1.ireuse(c.l2);
    if (np <= 0) return;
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

// Set-up 5: the switches, and the type 51 control of code 5.
bool switchedOn(Carl& c) {
    const int l2 = c.l2;
    {
        FStr<48> why = "NA";
        int iwhy = 0;
        if (ruleSwitchOff(l2, iwhy, why, "Monthly switch is off")) {
            takeReason(c, iwhy, why);
            return false;
        }
    }
    if (opr2.ioprlim(l2) == 5 && opr2.iopsou(6, l2) != c.iflow)
        return leave(c, 1, "Type 51 Operating Rule Control is off");
    return true;
}

// Set-up 6: the carriers and river returns of the chain and its net efficiency oprefft.
void setUpCarriers(Carl& c) {
    c.ieff2 = 1;
    c.ncarry = opr2.intern(c.l2, 1) > 0 ? 1 : 0;
    float oprefft = 1.0f;
    setloss(ind.nlog, c.l2, opr2.intern, opr2.oprloss, opr2.oprlossc, c.ioprloss, c.ncarry,
            c.nriver, c.ncnum, c.oprlost, c.opreff1, oprefft, c.tranloss, opr2.internt, c.internl,
            cid.corid(c.l2));
    c.oprefft = oprefft;
}

// Set-up 7 to 9: the source ns1 and the node iscd where the water is taken.
bool readSource(Carl& c) {
    const int l2 = c.l2;
    const int kind = repx.iopsour(l2);
    const int ndloc = opr2.iopsou(3, l2);
    int ns1 = 0, iscd = 0;
    if (opr2.iopsou(1, l2) > 0) {
        ns1 = opr2.iopsou(1, l2);
        iscd = dv1.idvsta(ns1);
        c.ns1 = ns1;
        c.iscd = iscd;
        c.divcap1 = dv1.divcap(ns1);
        if (dv1.idivsw(ns1) == 0) return leave(c, 2, "Source Structure Off");
        c.irit = 0;
    } else if (kind == 13) {
        c.nsr = -opr2.iopsou(1, l2);
        const int nds = dv3.idivco(1, c.nsr);
        const int nadm = std::abs(ndloc);
        ns1 = nadm == 0 || nadm == nds ? nds : nadm;
        iscd = dv1.idvsta(ns1);
        c.ns1 = ns1;
        c.iscd = iscd;
        c.divcap1 = dv1.divcap(ns1);
        if (dv1.idivsw(ns1) == 0) return leave(c, 3, "Source Diversion Structure Off");
        c.irit = 1;
    } else {
        c.nsr = -opr2.iopsou(1, l2);
        if (ndloc == 0) {
            ns1 = rs3.iresco(1, c.nsr);
            iscd = rs2.irssta(ns1);
        } else {
            ns1 = std::abs(ndloc);
            c.nsadm = ns1;
            iscd = dv1.idvsta(ns1);
            c.idcd2c = iscd;
        }
        c.ns1 = ns1;
        c.iscd = iscd;
        c.irit = -1;
        if (iscd == 0) {
            io::writeList(ind.nlog, " DivCarL; Problem with corid ", cid.corid(l2), ndloc, ns1,
                          iscd);
            stopRun(1);
        }
    }
    c.ndns = sy2.ndnnod(iscd);
    return true;
}

// Set-up 10: a reservoir destination nr2 and its accounts.
bool reservoirDestination(Carl& c) {
    const int l2 = c.l2;
    const FStr<12>& id = cid.corid(l2);
    c.iresw = 1;
    c.nd2 = c.nr2 = -opr2.iopdes(1, l2);
    const int nr2 = c.nr2;
    c.idcd2 = c.idcd2x = rs2.irssta(nr2);
    if (rs1.iressw(nr2) == 0) return leave(c, 4, "Destination Reservoir is Off");
    const int iacc = opr2.iopdes(2, l2);
    if (iacc > 0) {
        c.nrown1 = 1;
        c.iownx = accountIndex("DivCarL", id, nr2, iacc);
        c.iresty1 = -1;
    } else {
        c.nrown1 = -iacc;
        c.iownx = accountRun("DivCarL", id, nr2, 1, c.nrown1);
        c.iresty1 = 0;
    }
    chekres(ind.nlog, ind.maxres, 0, 45, ind.iyr, ind.mon, nr2, rs1.nowner, rs1.curown,
            rs2.cursto, cid.cresid);
    return true;
}

// Set-up 11: a user of diversion nd2, its demand and its structure's room (at the source, after
// the carriers' losses).
bool userDestination(Carl& c) {
    const int l2 = c.l2;
    const float oprefft = c.oprefft;
    c.iresw = 0;
    const int nd2 = opr2.iopdes(1, l2);
    c.nd2 = nd2;
    c.idcd2 = c.idcd2x = dv1.idvsta(nd2);
    if (dv1.idivsw(nd2) == 0) return leave(c, 5, "Destination diversion is Off");
    const int iuse = userIndex("DivCarL", cid.corid(l2), nd2, opr2.iopdes(2, l2));
    c.iuse = iuse;
    c.divreqx1 = sy2b.divreq(iuse);
    c.divreqx2 = sy2b.divreq(iuse) / oprefft;
    c.divcapd = dv1.divcap(nd2);
    if (sy2b.divreq(iuse) < small)
        return leave(c, 6, "Destination Diversion Demand (Demand1) is Zero");
    c.caprem2 = std::max(0.0f, (dv1.divcap(nd2) - oprefft * dv1.divmon(nd2)) / oprefft);
    if (c.caprem2 <= small) return leave(c, 7, "Remaining Destination Capacity (Caprem2) is Zero");
    return true;
}

// Set-up 10 and 11: the destination.
bool readDestination(Carl& c) {
    return opr2.iopdes(1, c.l2) < 0 ? reservoirDestination(c) : userDestination(c);
}

// Set-up 12: the first carrier's node, the copy of the flows and the water at the source.
bool waterAtSource(Carl& c, int& ishort) {
    if (opr2.intern(c.l2, 1) > 0) c.idcd2c = dv1.idvsta(opr2.intern(c.l2, 1));
    nodesCopy(sy4.avtemp, sy2b.avail);
    c.availx = sy4.avtemp(c.iscd);
    if (c.availx <= small) {
        if (c.iresw == 0 && dv2.irturn(c.iuse) <= 3) ishort = 1;
        return leave(c, 8, "Available flow (AvailX) equals zero");
    }
    return true;
}

// Allowance 13: a reservoir destination served by a structure or a direct right: its room and
// a right's decree left.
bool roomForRiver(Carl& c, const float& volrem, const float& tarrem) {
    const float fac = c.fac;
    const float oprefft = c.oprefft;
    const float cursa = c.cursa;
    const int nr2 = c.nr2, ns1 = c.ns1, nsr = c.nsr;
    float& divalo = c.divalo;
    if (c.caprem2 < small) return leave(c, 9, "Remaininig Destination Capacity (CapRem2) = zero");
    const float room = rs1.iressw(nr2) == 3 ? std::min(volrem, cursa) / fac
                                            : std::min({tarrem, volrem, cursa}) / fac;
    c.divreqx1 = std::max(0.0f, room);
    divalo = c.divreqx2 = c.divreqx1 / oprefft;
    if (divalo < small) return leave(c, 10, "Res Demand (Demand1) = zero");
    c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
    if (c.irit == 1) {
        c.dcrrem1 = std::max(0.0f, std::min(dv3.dcrdiv(nsr) - dv3.divd(nsr), dv3.dcrdiv(nsr)));
        divalo = std::min(divalo, c.dcrrem1);
        if (c.dcrrem1 < small)
            return leave(c, 12, "Remaining source right * Ownership (DcrRem1) = zero");
    }
    return true;
}

// Allowance 14: a reservoir destination served by a storage right: its room (its capacity, and
// its target but in paper fill) and the right's decree left.
bool roomForStorageRight(Carl& c, const float& volrem, const float& tarrem) {
    const float fac = c.fac;
    const float oprefft = c.oprefft;
    const float cursa = c.cursa;
    float& divalo = c.divalo;
    if (c.caprem2 < small) return leave(c, 13, "Remaining Destination Capacity (CapRem2) = zero");
    if (rs1.iressw(c.nr2) == 3) {
        divalo = std::min(volrem, cursa) / fac;
        c.caprem2 = volrem / fac / oprefft;
        if (c.caprem2 < small) return leave(c, 14, "Remaining Max Storage (CapRem2) = zero");
    } else {
        divalo = std::max(0.0f, std::min({tarrem, volrem, cursa}) / fac);
        c.caprem2 = volrem / fac / oprefft;
        if (c.caprem2 < small) return leave(c, 14, "Remaining Max Storage (CapRem2) = zero");
        c.caprem2 = tarrem / fac / oprefft;
        if (c.caprem2 < small) return leave(c, 15, "Available Target Storage (CapRem2) = zero");
    }
    c.divreqx1 = divalo;
    c.ritrem1 = rs3.ritrem(c.nsr) / fac;
    divalo = c.divreqx2 = std::min(c.ritrem1, divalo) / oprefft;
    if (c.ritrem1 < small) return leave(c, 16, "Destination Res Right (RitRem1) = zero");
    return true;
}

// Allowance 15: a user served by a structure: its demand and room, and the source's room when
// no miscellaneous limit applies.
bool userFromStructure(Carl& c) {
    const int l2 = c.l2, ns1 = c.ns1;
    float& divalo = c.divalo;
    divalo = std::min(c.divreqx2, c.caprem2);
    c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
    if (opr2.ioprlim(l2) == 0) {
        c.caprem1 = opr2.iopsou(5, l2) > 0 ? std::min(c.divcapx, c.divcap1) : c.divcapx;
        divalo = std::min(divalo, c.caprem1);
        if (c.caprem1 < small) return leave(c, 18, "Source (Carrier) Capacity (CapRem1) = zero");
    }
    divalo = std::max(0.0f, divalo);
    if (divalo < small) return leave(c, 19, "Div Destination demand (Demand2) = zero");
    return true;
}

// Allowance 16: a user served by a direct right: its demand and room, and the right's decree
// left.
bool userFromRight(Carl& c) {
    const int ns1 = c.ns1, nsr = c.nsr;
    float& divalo = c.divalo;
    divalo = std::min(c.divreqx2, c.caprem2);
    c.divcapx = std::max(0.0f, dv1.divcap(ns1) - dv1.divmon(ns1));
    c.dcrrem1 = dv3.dcrdiv(nsr) - dv3.divd(nsr);
    divalo = std::min(divalo, c.dcrrem1);
    if (c.dcrrem1 < small) return leave(c, 21, "Remaining source right (DcrRem1) = zero");
    return true;
}

// Allowance 13 to 16: the allowance divalo at the source, by destination and source.
bool allowanceAtSource(Carl& c) {
    if (c.iresw == 1) {
        const int nr2 = c.nr2;
        c.cursa = accountsRoom(c.iownx, c.nrown1);
        c.caprem2 = c.cursa / c.fac / c.oprefft;
        const float volrem = rs1.volmax(nr2) - rs2.cursto(nr2);
        const float tarrem = rs3.tarmax(nr2) - rs2.cursto(nr2);
        return c.irit >= 0 ? roomForRiver(c, volrem, tarrem)
                           : roomForStorageRight(c, volrem, tarrem);
    }
    if (c.irit == 0) return userFromStructure(c);
    if (c.irit == 1) return userFromRight(c);
    // A storage right serving a diversion gets no allowance here (the rule input refuses the
    // combination): divalo keeps its -1/fac and a later test ends the call.
    return true;
}

// Allowance 17: the miscellaneous limit divcapy of ioprlim.
bool miscLimit(Carl& c) {
    const int l2 = c.l2;
    const float fac = c.fac;
    const int code = opr2.ioprlim(l2);
    float& divalo = c.divalo;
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
        const int ispill = accountIndex("DivCarL", cid.corid(l2), c.nd2, opr2.iopsou(6, l2));
        c.divcapy = std::max(0.0f, rs1.curown(ispill) / fac);
        divalo = std::min(divalo, c.divcapy);
        if (c.divcapy < small) return leave(c, 25, "Spill Rule (DivCapY) = zero");
    }
    return true;
}

// Allowance 18: the carriers' room.
bool carriersRoom(Carl& c) {
    if (c.ncarry <= 0) return true;
    float divcarry = 0.0f;
    const int noprs = 0;
    setcarl(c.l2, opr2.intern, opr2.oprlossc, c.ncarry, c.ncnum, noprs, opr2.internt, c.opreff1,
            dv1.divcap, dv1.divmon, divcarry, c.divalo);
    c.caprem3 = c.divalo;
    if (divcarry < small) return leave(c, 26, "Carrier Capacity (DivCarry) = zero");
    return true;
}

// Allowance 19: the rule's flow limit oprlimit.
bool ruleLimit(Carl& c) {
    c.divalo = std::max(0.0f, std::min(opr2.oprlimit(c.l2), c.divalo));
    if (c.divalo < small) return leave(c, 27, "Type 47 Operating Rule Limit = zero");
    return true;
}

// Allowance 20: the river return: the flow below the destination, with the carried water back
// in the river at the return, limits the allowance.
bool riverReturnLimit(Carl& c) {
    c.ndtype = repx.iopdesr(c.l2);
    c.iuser = c.iresw == 1 ? -1 : c.iuse;
    if (c.nriver <= 0) return true;
    const float depfacm = 1.0f;
    float divalol = c.divalo * c.oprefft;
    const int navail = 0;
    rivrtn({45, c.l2, c.ncnum, c.nriver, c.iscd, c.ndtype, c.nd2, c.iuser, c.idcd2, c.idcd2x},
           c.fac, c.oprefft, depfacm, navail,
           {c.relact, c.divalo, divalol, c.adj, c.alocfsr, c.imcdr, c.smalln}, cid.corid(c.l2));
    if (c.divalo <= small) return leave(c, 28, "Available flow with River Return = zero");
    return true;
}

// The diversion solver takes up to q at the source: divq and its arriving part divql.
void solverTakes(Carl& c, const float& q, float& divq, float& divql, int& ishort) {
    const FStr<12> caller = "DivCarL";
    dsamod({45, c.l2, c.iscd, c.ndns, c.nd2, c.iuser, c.iresw, q, c.oprefft}, c.ieff2, c.fac,
           ishort, {c.ioutin, c.imcd, c.pavail, divq, divql, c.icase, c.dsaIwhy, c.dsaWhy},
           {caller, cid.corid(c.l2)});
    takeReason(c, c.dsaIwhy, c.dsaWhy);
}

// The carriers' losses on q return to the river (and to the plan).
void returnLosses(const Carl& c, const float& q, float& effmaxt1) {
    rtncarry({c.l2, c.ncarry, c.ncnum, c.opreff1}, c.iplan, q, effmaxt1, 45);
}

// Delivery 1 and 2: the first diversion; with carriers, their losses return and what they make
// available is taken, in at most 21 passes.
void divert(Carl& c, int& ishort) {
    float& divact = c.divact;
    float& divactl = c.divactl;
    const float divalo = c.divalo;
    solverTakes(c, divalo, divact, divactl, ishort);
    if (c.ncarry <= 0) return;
    float effmaxt1 = 1.0f;
    returnLosses(c, divact, effmaxt1);
    float divmore = 0.0f;
    c.iterc = 0;
    do {
        c.iterc += 1;
        returnLosses(c, divmore, effmaxt1);
        const float divalo1 = divalo - divact;
        if (divalo1 > small) {
            float divmorel = 0.0f;
            solverTakes(c, divalo1, divmore, divmorel, ishort);
            divact = std::min(divact + divmore, divalo);
            divactl = divact * c.oprefft;
        } else {
            divmore = 0.0f;
        }
    } while (divmore > small && c.iterc <= 20);
}

// Delivery 3: something was taken.
bool waterTaken(Carl& c) {
    if (c.divact < small) return leave(c, 29, "Diversion (divact) = 0");
    return true;
}

// Delivery 4 and 5: the river return's booking; a consumptive user marks the call.
void riverReturn(Carl& c, int& ishort) {
    if (c.nriver > 0) {
        const float depfacm = 1.0f;
        const int navail = 2;
        c.relact = 0.0f;
        int imcdr = 0;
        rivrtn({45, c.l2, c.ncnum, c.nriver, c.iscd, c.ndtype, c.nd2, c.iuser, c.idcd2, c.idcd2x},
               c.fac, c.oprefft, depfacm, navail,
               {c.relact, c.divact, c.divactl, c.adj, c.alocfsr, imcdr, c.smalln}, cid.corid(c.l2));
    }

    // Delivery 5: a consumptive user.
    if (c.iuse > 0 && dv2.irturn(c.iuse) <= 3) ishort = 1;
}

// Delivery 6 and 7: the node accounting of the delivery and of every carrier.
void nodeAccounting(const Carl& c) {
    const int nlog = ind.nlog;
    const int l2 = c.l2;
    float effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
    setqdiv(nlog, c.ncarry, c.nd2, c.iscd, c.idcd2x, c.idcd2c, c.divact, effmaxt1, c.oprefft,
            sy3.qdiv, 45);
    if (c.ncarry > 0) {
        setqdivx({l2, c.ncarry, c.ncnum, c.opreff1}, c.iscd, c.idcd2x, c.divact, effmaxt1, 45);
    }
}

// Delivery 8: the checks: no negative flow below the source or the destination, and no
// shortage while water is left there.
void checkFlows(Carl& c, float& divactx) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    const int l2 = c.l2;
    const float fac = c.fac;
    const int iscd = c.iscd, idcd2x = c.idcd2x;
    const float divalo = c.divalo, divact = c.divact;
    const FStr<12> caller = "DivCarL";
    int imcd1 = iscd, imcd2 = idcd2x;
    dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, c.ndns, imcd1, caller);
    dnmfso2(ind.maxsta, avail, sy2.idncod, idcd2x, sy2.ndnnod(idcd2x), imcd2, caller);
    const float availc1 = avail(imcd1), availc2 = avail(imcd2);
    const int mon = ind.mon;
    if (std::min(availc1, availc2) < -small) {
        checkHead(c, "           Negative available flow");
        io::writeLine(nlog, "  IYR  MON Dest ID      "
                            "      IW      L2   IterC    IUSE    iscd    imcd    imcd"
                            "    DIVREQ    Divact   OprLosT    AvailX     Avail");
        io::writeFmt(nlog, "(' ____ ____ ____________',7(' _______'),5(' _________'))");
        io::writeFmt(nlog, "(i5,1x,a4,1x,a12,1x,7i8,5F10.2)", sy1.iyrmo(mon), charx.xmonam(mon),
                     destinationId(l2), c.iw, l2, c.iterc, c.iuse, iscd, c.imcd, c.imcd,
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
                     destinationId(l2), c.iw, l2, c.iterc, c.iuse, iscd, idcd2x, imcd1, imcd2,
                     ishortc, c.divreqx1 * fac, divalo * fac, divact * fac,
                     std::fabs(divalo - divact) * fac, c.oprlost * fac, c.availx * fac,
                     availc1 * fac, availc2 * fac);
        fatal(c, divactx);
    }
}

// Delivery 9: the destination: what arrives into the reservoir's accounts, or the user's use and
// its structure's diversion (at the source amount).
void bookDestination(Carl& c) {
    const float fac = c.fac;
    const float oprefft = c.oprefft;
    const float divact = c.divact;
    c.divafl = divact * fac * oprefft;
    const float divafl = c.divafl;
    if (c.iresw == 1) {
        const int nr2 = c.nr2;
        c.cursto1 = rs2.cursto(nr2);
        rs2.cursto(nr2) = rs2.cursto(nr2) + divafl;
        const int ia = c.ncarry == 1 ? 2 : 18;
        sy3.qres(ia, nr2) = sy3.qres(ia, nr2) + divafl;
        accou(nr2, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax, c.iownx, c.nrown1, c.cursa,
              divafl, c.iresty1);
        chekres(ind.nlog, ind.maxres, 1, 45, ind.iyr, ind.mon, nr2, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
        c.cursto2 = rs2.cursto(nr2);
    } else {
        const int iuse = c.iuse, nd2 = c.nd2;
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact * oprefft;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact * oprefft;
        dv1.divmon(nd2) = dv1.divmon(nd2) + divact;
    }
}

// Delivery 10 and 11: the source (a structure's diversion, a direct right's divd, a storage
// right's decree left by what was stored) and the rule's divo.
void bookSource(Carl& c) {
    const int ns1 = c.ns1, nsr = c.nsr;
    const float divact = c.divact;
    if (c.irit == 0) {
        dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
    } else if (c.irit == 1) {
        dv1.divmon(ns1) = dv1.divmon(ns1) + divact;
        dv3.divd(nsr) = dv3.divd(nsr) + divact;
        c.dcrrem2 = dv3.dcrdiv(nsr) - dv3.divd(nsr);
    } else {
        rs3.ritrem(nsr) = rs3.ritrem(nsr) - c.divafl;
        c.ritrem2 = rs3.ritrem(nsr) / c.fac;
        if (c.nsadm > 0) dv1.divmon(c.nsadm) = dv1.divmon(c.nsadm) + divact;
    }

    // Delivery 11: the rule's divo.
    opr2.divo(c.l2) = opr2.divo(c.l2) + divact;
}

// Delivery 12, code 7: the spill account releases what was stored, to the river below the
// reservoir (whose own node keeps its free flow).
void spillRelease(Carl& c) {
    FArray<float, 1>& avail = sy2b.avail;
    const float fac = c.fac;
    const int nr2 = c.nr2, idcd2 = c.idcd2;
    const float divact = c.divact;
    const int ispill = accountIndex("DivCarL", cid.corid(c.l2), nr2, opr2.iopsou(6, c.l2));
    const float relact7 = -divact;
    const float avsave = avail(idcd2);
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, relact7, sy2.ndnnod(idcd2), idcd2);
    availSet(avail, idcd2, avsave);
    const float relaf = relact7 * fac;
    sy3.qres(8, nr2) = sy3.qres(8, nr2) + divact * fac;
    sy3.qdiv(37, idcd2) = sy3.qdiv(37, idcd2) + divact;
    sy3.qdiv(38, c.iscd) = sy3.qdiv(38, c.iscd) + divact;
    rs2.cursto(nr2) = rs2.cursto(nr2) - divact * fac;
    const float cursa0 = 0.0f;
    const int nro = 1, mode = -1;
    accou(nr2, rs2.ownmon, rs1.curown, account.accr, 8, rs1.ownmax, ispill, nro, cursa0, relaf,
          mode);
    c.cursto2 = rs2.cursto(nr2);
}

// Delivery 12: the limits of ioprlim: the limiting diversion's demand, the type 47 volumes, or
// the spill account.
void bookLimits(Carl& c) {
    const int l2 = c.l2;
    const float fac = c.fac;
    const int code = opr2.ioprlim(l2);
    const float divact = c.divact;
    if (code == 3) {
        const int lim = opr2.iopsou(5, l2);
        if (lim != c.nd2) {
            const int u = dv1.nduser(lim);
            sy2b.divreq(u) = std::max(0.0f, sy2b.divreq(u) - divact);
            if (wel.idemtyp > 3) sy2b.divsw(u) = sy2b.divsw(u) - divact;
        }
    } else if (code == 4 || code == 14) {
        const auto charge = [&](const int& lopr, const int& iplim) {
            float oprmaxm1 = 0.0f, oprmaxm2 = 0.0f, psto2 = 0.0f;
            float& p2 = iplim > 0 ? plancom.psto2(iplim) : psto2;
            setlimit(lopr, iplim, code, fac, divact, opr1.oprmaxm(lopr), opr1.oprmaxa(lopr),
                     opr1.oprmax(lopr, ind.mon), opr1.oprmax(lopr, 13), oprmaxm1, oprmaxm2, p2);
        };
        const int lopr = opr2.iopsou(5, l2);
        if (lopr > 0) charge(lopr, opr2.iopsou(1, lopr));
        if (code == 14 && opr2.iopsou(6, l2) > 0) charge(opr2.iopsou(6, l2), 0);
    } else if (code == 7) {
        spillRelease(c);
    }
}

// The set-up, the allowance, the delivery and its bookings; a reason ends it with nothing moved.
// ishort as the routine's; divactx is set only by a fatal stop.
void deliver(Carl& c, int& ishort, float& divactx) {
    checkPlan(c, divactx);
    if (!switchedOn(c)) return;
    setUpCarriers(c);
    if (!readSource(c)) return;
    if (!readDestination(c)) return;
    if (!waterAtSource(c, ishort)) return;
    if (!allowanceAtSource(c)) return;
    if (!miscLimit(c)) return;
    if (!carriersRoom(c)) return;
    if (!ruleLimit(c)) return;
    if (!riverReturnLimit(c)) return;
    divert(c, ishort);
    if (!waterTaken(c)) return;
    riverReturn(c, ishort);
    nodeAccounting(c);
    checkFlows(c, divactx);
    bookDestination(c);
    bookSource(c);
    bookLimits(c);
}
} // namespace

void divcarl(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx,
             const int& iflow) {
    // Set-up 1 to 3: the round-off check, the trace switch and the call's starting values.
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

    // Exit 13: the amount taken.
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

    // Exit 15: the trace.
    if (traced) {
        if (ncallx == 0) traceHeader(l2);
        ncallx = ncallx + 1;
        traceLine(c);
    }

    // Exit 16 to 18: the walk's flag, the call location and the checks of the flows.
    if (c.divact > small) dv2.iretsw = 1;
    if (c.iwhy != 1 && c.iscd > 0) {
        getcall(c.iscd, callcom.imcdl(c.iscd));
    }
    chekava(ind.numsta, sy2b.avail, FStr<8>("divcarl "));
    int nbug2 = 0;
    roundof(sy2b.avail, ind.numsta, kRoundofCaller, 2, nbug2);
}
