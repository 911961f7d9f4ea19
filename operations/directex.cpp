// directex: the direct flow exchange (operating rule type 24), one visit of the priority walk.
// The decree of a direct flow right lr (the source right) is split by the rule's percent oprpct:
// the source structure nd keeps the source part, the split-off part is diverted by exchange by
// the destination nd2 (a diversion user, reservoir accounts or a plan, by iopdesr) at its own
// node, or at its first carrier's, as far as the river from there down to the outlet has water
// free for it; the exchange counts against the source structure's capacity. The call diverts the
// source share at the source node (no return maximisation), the exchange, then the source use:
// what the destination did not take of the whole decree left, diverted by the source structure.
// Every amount is charged once to the decree part it came from, so that a later call of the step
// moves only what is left. A destination that is off (a diversion, a plan or a reservoir) moves
// nothing. A depletion exchange takes only the consumptive part (culimit) of its allowance and
// charges the right q / culimit for an exchange q; a culimit of 0 exchanges nothing. The driver
// calls the rule only while the walk count is within a negative limit code. Amounts cfs, volumes
// af; fac = af per cfs of the step. divactx = the amount charged to the source right, ishort 1
// when the exchange stayed short. The detailed trace of the rule named ccall is on with ichk 124.
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "direct_shared.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.001f;
const FStr<12> kName = "directex";

// The state of one call: what an exchange and a bypass keep alike, and what the exchange's trace
// and steps add to it.
struct Exchange : SplitMove {
    int imcdx = 0, imcds = 0;
    float availx = 0, divalos = 0, divcu = 0, pavail = 0, tclimit = 0, divcap2 = 0, divacte = 0;
    FStr<12> criver = "NA";
    float pcts = 0.0f, divaloe = 0.0f, sourceLeft = 0.0f;
};

FStr<3> yesNo(const bool& b) { return b ? FStr<3>("Yes") : FStr<3>("No"); }

void heading(const Exchange& v) {
    const int nlog = ind.nlog;
    const int l2 = v.l2;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a8,a,a3,a,a3,a,a12,a,a12)",
                 "  DirectEx (Type 24); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", v.label,
                 " Carrier = ", FStr<8>(opr2.intern(l2, 1) > 0 ? "Yes" : "No"),
                 " T&C Plan = ", yesNo(v.iptc > 0), " Reuse Plan (Y/N) = ", yesNo(v.ipuse > 0),
                 " Diversion Type = ", oprc.cdivtyp(l2), " Release to River = ", v.criver);
    io::writeLine(nlog,
                  "  DirectEx    iyr mon   day Source ID    Min ID           Iter     Iw  Nwrord"
                  "      l2      lr      nd    iuse     Nd2    Nd2X  Iuse2X   ImcdX   ImcdS  nRiver"
                  "  nCarry OprEffT DivreqX2 AvailX DivaloS Dcrdiv2   DivCU  Pavail CuLimit TcLimit"
                  " Oprmax1  Pfail1 DivCary divCap1 DivCap2   Pdem2 DcrDiv1 Divact0  DivAdd Divact1"
                  " DivactE  TotDiv    iwhy Comment");
    std::string u = " ___________ ____ ____ ____ ____________ ____________";
    for (int i = 1; i <= 36; ++i) u += " _______";
    u += " __________________________";
    io::writeLine(nlog, u);
}

// One row; label "  DirectEx  ", or "  Problem   " at a stop.
void row(const Exchange& v, const char* label) {
    const int mon = ind.mon;
    const float fac = v.fac;
    const FStr<12> csource = v.nd > 0 ? cid.cdivid(v.nd) : FStr<12>("NA");
    const FStr<12> cmin = v.imcdr > 0 ? cid.cstaid(v.imcdr) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,1x,a12,1x,a12,14i8,21f8.0,i8,1x,a48)", label,
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csource, cmin, ind.iwx, v.iw,
                 sy2.nwrord(1, v.iw), v.l2, v.lr, v.nd, v.iuse, v.nd2, v.nd2, v.iuse2x, v.imcdx,
                 v.imcds, v.nriver, v.ncarry, v.oprefft * 100.0f, v.divreqx2 * fac, v.availx * fac,
                 v.divalos * fac, v.dcrdiv2 * fac, v.divcu * fac, v.pavail * fac,
                 v.culimit * 100.0f, v.tclimit * 100.0f, v.oprmax1 * fac, v.pfail1,
                 v.divcarry * fac, v.divcap1, v.divcap2, -1.0f, v.dcrdiv1 * fac, v.divact0 * fac,
                 v.divadd * fac, v.divact1 * fac, v.divacte * fac, (v.divact1 + v.divacte) * fac,
                 v.iwhy, v.cwhy);
}

// Negative flow below the source (label "  DirectEx_2", before the source use: q1 divact0,
// q2 0) or below the destination (label "  DirectEx_3": divact1 and divadd).
[[noreturn]] void negativeStop(const Exchange& v, const char* label, const int& imcd,
                               const float& q1, const float& q2) {
    const int nlog = ind.nlog;
    const float fac = v.fac;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  DirectEx   Problem negative avail");
    io::writeLine(nlog, "  DirectEx    iyr  mon      Iw  nwrord      l2      lr     ND2   iuse2"
                        "   idcd2   imcd divreqX2 divact1 divactE  divAdd   avail");
    std::string u = " ___________ ____ ____";
    for (int i = 1; i <= 13; ++i) u += " _______";
    io::writeLine(nlog, u);
    io::writeFmt(nlog, "(a12,2i5,8i8,5f8.0)", label, ind.iyr, ind.mon, v.iw, sy2.nwrord(1, v.iw),
                 v.l2, v.lr, v.nd2, v.iuse2, v.idcd2, imcd, v.divreqx2 * fac, q1 * fac,
                 v.divacte * fac, q2 * fac, sy2b.avail(imcd) * fac);
    stopLines("    Stopped in DirectEx");
    heading(v);
    row(v, "  Problem   ");
    stopRun(1);
}

// Step 1: set-up: the trace switches, the results cleared, the destination kind, the source's
// percent, the limits as a rate and the carrier summary; the network checked on the way in.
void setUp(Exchange& e, int& ishort, float& divactx) {
    const int l2 = e.l2;
    bases.ioutx = 0;
    callcom.ioutc = 0;
    e.traced = ruleTraced(124, cid.corid(l2), e.iw);
    e.fac = ruleFac();
    const float fac = e.fac;
    divactx = 0.0f;
    ishort = 0;
    e.divcarry = -1.0f / fac;
    e.nd2 = opr2.iopdes(1, l2);
    e.ndtype = repx.iopdesr(l2);
    if (e.ndtype == 2) e.label = "Reservoir";
    if (e.ndtype == 3) e.label = "Diversion";
    if (e.ndtype == 7) e.label = "Plan";
    e.pcts = 1.0f - opr1.oprpct(l2) / 100.0f;
    e.oprmax1 = std::max(std::min(opr1.oprmaxm(l2), opr1.oprmaxa(l2)), 0.0f) / fac;
    e.ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;
    int ioprloss = 0;
    float oprlost = 0.0f;
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss, e.ncarry, e.nriver,
            e.ncnum, oprlost, e.opreff1, e.oprefft, e.tranloss, opr2.internt, e.internl,
            cid.corid(l2));
    if (e.nriver > 0) e.criver = cid.cstaid(e.nriver);
    chekava(ind.numsta, sy2b.avail, FStr<8>("directex"));
}

// Step 3: the plans, the source right and its structure.
void readSourceRight(Exchange& e) {
    const int l2 = e.l2;
    e.iptc = opr2.iopsou(3, l2);
    e.ipuse = opr1.ireuse(l2);
    e.lr = opr2.iopsou(1, l2);
    e.nd = dv3.idivco(1, e.lr);
}

// Step 4: a source structure that is off moves nothing.
bool sourceOn(Exchange& e) {
    if (dv1.idivsw(e.nd) == 0) {
        e.leave(2, "Source Structure is Off");
        return false;
    }
    return true;
}

// Step 5: the source: its node and user, the demand, the consumptive fraction, the decree parts
// left and the capacity left; the trace's limit of the obligation (the consumptive fraction of a
// depletion exchange, else the user's efficiency).
void readSource(Exchange& e) {
    readSplitSource(e);
    e.tclimit = e.idep == 1 ? e.culimit : e.diveff1;
    e.divcap2 = e.divcap1;
}

// Step 6: the destination; one that is off moves nothing.
bool destinationOn(Exchange& e) {
    const int off = splitDestination(e.l2, e.ndtype, e.nd2, e.fac, kName, e.idcd2x, e.iuse2,
                                     e.iown2, e.nown2, e.cursa, e.divreqx2);
    if (e.ndtype == 3) e.iuse2x = e.iuse2;
    if (e.ndtype == 2) e.iuse2x = e.iown2;
    if (off != 0) {
        e.leave(off, off == 3   ? "Destination Structure is Off"
                     : off == 4 ? "Destination Plan is Off"
                                : "Destination Reservoir is Off");
        return false;
    }
    return true;
}

// Step 7: carriers.
void readCarrier(Exchange& e) {
    e.idcd2 = e.idcd2x;
    e.ndns2 = sy2.ndnnod(e.idcd2x);
    readFirstCarrier(e);
}

// Step 8: the flow at the source, the decree and the source's capacity (false: nothing moves).
bool roomAtSource(Exchange& e) {
    e.imcdx = leastBelow(e.iscd, e.ndns, kName);
    e.availx = sy2b.avail(e.imcdx);
    if (e.availx <= small) {
        e.leave(6, "Available flow at Source (AvailX) = 0");
        return false;
    }
    e.divalos = std::max(e.dcrdiv1 + e.dcrdiv2, 0.0f);
    if (e.divalos <= small) {
        e.leave(7, "Remaining Decree (Dcrdiv1+Dcrdiv2)= 0");
        return false;
    }
    if (e.divcap1 <= small) {
        e.leave(10, "Remaining capacity at source (DivCap1) = 0");
        return false;
    }
    return true;
}

// Steps 4 to 8: the source and the destination read, and whether anything can move (false:
// nothing moves at all).
bool readyToMove(Exchange& e) {
    if (!sourceOn(e)) return false;
    readSource(e);
    if (!destinationOn(e)) return false;
    readCarrier(e);
    return roomAtSource(e);
}

// Step 9: the source share, taken even when it is 0.
void takeShare(Exchange& e) {
    const int nd = e.nd;
    const float divalo = std::max(std::min({e.dcrdiv1, e.pcts * e.divcap1, e.divreqx}), 0.0f);
    e.imcds = leastBelow(e.iscd, e.ndns, kName);
    e.divact0 = std::min(sy2b.avail(e.imcds), divalo);
    divertAtSource(24, e.divact0, e.l2, e.iuse, e.iscd, nd, e.ieff2);
    e.divcap2 = e.divcap1 - e.divact0;
    e.sourceLeft = std::max(e.dcrdiv1 - e.divact0, 0.0f);
}

// Steps 10 and 11: the switch off or a failed terms-and-conditions plan leave the exchange out
// (false).
bool exchangeOn(Exchange& e) {
    if (e.ioff) {
        e.leave(11, "Monthly exchange switch is off");
        return false;
    }
    if (e.iptc > 0 && plancom.ipfail(e.iptc) == 1 && plancom.pfail(e.iptc) > small) {
        e.leave(12, "T&C Plan Failure > 0");
        return false;
    }
    return true;
}

// Steps 12 to 15: the exchange potential and the exchange allowance divaloe (false: nothing to
// exchange).
bool exchangeAllowance(Exchange& e) {
    const int nd2 = e.nd2;
    const float oprefft = e.oprefft;

    // Step 12: the exchange potential, from the first carrier's node or the destination's down to
    // the outlet.
    const float a = sy2b.avail(leastBelow(e.idcd2, e.ndns2, kName));

    // Step 13: the exchange allowance.
    const float cap1 = dv1.divcap(e.nd) - dv1.divmon(e.nd);
    if (e.ndtype == 3) {
        e.divaloe = std::max(
            std::min(std::min({dv1.divcap(nd2) - dv1.divmon(nd2), e.dcrdiv2, a, cap1, e.divreqx2}) /
                         oprefft,
                     e.oprmax1),
            0.0f);
    } else if (e.ndtype == 7) {
        const float m = plancom.iplntyp(nd2) == 11
                            ? std::min({a, cap1, e.divreqx2, e.dcrdiv2})
                            : std::min({a, cap1, e.divreqx2, e.dcrdiv2, plancom.pdem(nd2)});
        e.divaloe = std::max(std::min(m / oprefft, e.oprmax1), 0.0f);
    } else if (e.ndtype == 2) {
        e.divaloe =
            std::max(std::min(std::min({a, e.dcrdiv2, e.divreqx2}) / oprefft, e.oprmax1), 0.0f);
    }

    // Step 14: every carrier's capacity left.
    if (e.ncarry > 0) carriersRoom(e, e.divaloe);

    // Step 15: nothing to exchange.
    if (e.divaloe <= small) {
        e.leave(13, "Demand, Capacity or Exchange Potential = 0");
        return false;
    }
    return true;
}

// Steps 16 and 17: the exchange, counted against the source structure, a release to the river,
// and the charge to the split-off part (false: nothing was exchanged).
bool settleExchange(Exchange& e) {
    const int nd = e.nd;
    // Step 16: the exchange. What it is charged (q / culimit) stays within the split-off part,
    // which it comes off once its amount is settled (after a release to the river).
    e.divcu = e.culimit * e.divaloe;
    e.divacte = std::max(std::min({e.divaloe, e.divcu, e.dcrdiv2, e.dcrdiv2 * e.culimit}), 0.0f);
    const float before = e.divacte;
    const float dcrdiv2 = e.dcrdiv2;
    dv1.divmon(nd) = dv1.divmon(nd) + e.divacte;
    e.divcap2 = e.divcap2 - e.divacte;
    e.divactl = e.divacte * e.oprefft;
    if (e.divacte < small) {
        e.dcrdiv2 = std::max(dcrdiv2 - perCulimit(e.divacte, e.culimit), 0.0f);
        e.leave(16, "Exchange = 0");
        return false;
    }

    if (e.nriver > 0) {
        // Step 17: released to the river at nriver and taken again at the destination.
        releaseToRiver(e, 24, e.divacte, before);
        e.divcap2 = e.divcap2 + (before - e.divacte);
    }
    e.dcrdiv2 = std::max(dcrdiv2 - perCulimit(e.divacte, e.culimit), 0.0f);
    if (e.nriver > 0 && e.divacte <= small) {
        e.leave(15, "Available flow with River Return = zero");
        return false;
    }
    return true;
}

// Steps 18 and 19: the exchanged water leaves the river, the destination's returns and the
// terms-and-conditions obligation.
void deliverExchange(Exchange& e) {
    // Step 18: the exchanged water leaves the river at the destination's side only.
    if (e.nriver <= 0) takeBelow(e.divacte, e.idcd2);

    // Step 19: the destination's returns and the terms-and-conditions obligation.
    destinationReturns(e, 24);
    if (e.iptc > 0) bookObligation(e, 24, e.divacte);
}

// Steps 10 to 19: the exchange, unless a reason leaves it out; the source use follows in every
// case.
void moveExchange(Exchange& e) {
    if (!exchangeOn(e)) return;
    if (!exchangeAllowance(e)) return;
    if (!settleExchange(e)) return;
    deliverExchange(e);
}

// Step 20: the source use, after a check below the source.
void useAtSource(Exchange& e) {
    const int nd = e.nd;
    const int imcd = leastBelow(e.iscd, e.ndns, kName);
    if (sy2b.avail(imcd) <= -small) negativeStop(e, "  DirectEx_2", imcd, e.divact0, 0.0f);
    float demand = std::max(e.divreqx - e.divact0, 0.0f);
    // A diversion destination that is the source structure takes its exchange out of the
    // source's demand (a reservoir or plan of the same index is another structure).
    if (e.ndtype == 3 && e.nd2 == nd) demand = std::max(demand - e.divacte, 0.0f);
    e.pavail = sy2b.avail(imcd);
    const float limit =
        std::min({dv1.divcap(nd) - dv1.divmon(nd), e.sourceLeft + e.dcrdiv2, demand});
    e.divadd = std::max(std::min(limit, e.pavail), 0.0f);
    e.divact1 = e.divact0 + e.divadd;
    if (e.divadd > small) divertAtSource(24, e.divadd, e.l2, e.iuse, e.iscd, nd, e.ieff2);
}

// Step 21: the flow below the destination.
void checkBelowDestination(const Exchange& e) {
    int imcdn = 0;
    float value = 0.0f;
    if (!cleanBelow(e.idcd2, e.ndns2, kName, imcdn, value))
        negativeStop(e, "  DirectEx_3", imcdn, e.divact1, e.divadd);
}

// Step 24: the delivery in the node matrix and the carriers; a reservoir's reuse plan.
void bookDelivery(Exchange& e) {
    const int iscd = e.iscd;
    if (e.ndtype != 7) sy3.qdiv(38, iscd) = sy3.qdiv(38, iscd) + e.divacte;
    bookCarriedDelivery(e, 24, e.divacte);
    if (e.ndtype == 2 && e.ipuse > 0) creditReusePlan(e);
}

// Step 25: limits and results. The source use comes out of the source part left first, the rest
// out of the split-off part; each amount is charged once.
void chargeRight(Exchange& e, float& divactx) {
    const int l2 = e.l2;
    const float fac = e.fac;
    lowerLimits(l2, e.divacte, fac);
    const float charge = perCulimit(e.divacte, e.culimit);
    divactx = e.divact1 + charge;
    dv3.divd(e.lr) = dv3.divd(e.lr) + divactx;
    const float fromSource = std::min(e.divadd, e.sourceLeft);
    splitDecreeCharge(l2, e.lr, e.divact0 + fromSource, charge + (e.divadd - fromSource));
    e.divactl = e.divacte * e.oprefft;
    opr2.divo(l2) = opr2.divo(l2) + e.divacte;
    splitDecreeLeft(l2, e.dcrdiv1, e.dcrdiv2);
}

// Step 26: every path ends here: the trace row, the return switch and the shortage, the call
// location below the source, the network checked on the way out.
void endCall(const Exchange& e, int& ishort, int& ncallx) {
    if (e.traced && (daycom.iday != 1 || e.divact1 + e.divacte >= small)) {
        if (ncallx == 0) heading(e);
        ncallx = ncallx + 1;
        row(e, "  DirectEx  ");
    }
    if (e.nd2 > 0) {
        if (e.divacte > small) dv2.iretsw = 1;
        if (e.divaloe > e.divacte + small) ishort = 1;
        if (e.ioff) ishort = 0;
    }
    if (e.iscd > 0) getcall(e.iscd, callcom.imcdl(e.iscd));
    chekava(ind.numsta, sy2b.avail, FStr<8>("directex"));
}
} // namespace

void directex(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    Exchange e;
    e.iw = iw;
    e.l2 = l2;
    setUp(e, ishort, divactx);
    // Step 2: the switch only suppresses the exchange (step 10).
    e.ioff = ruleSwitchOff(l2, e.iwhy, e.cwhy, "Monthly switch Off");
    readSourceRight(e);
    if (readyToMove(e)) {
        takeShare(e);
        moveExchange(e);
        useAtSource(e);
        checkBelowDestination(e);
        // Steps 22 and 23: the source's bookings, and the destination's (none of an exchange of
        // 0; a reservoir stores the whole exchange, its carrier losses not taken off).
        bookSourceUse(e.iuse, e.iscd, e.divact1);
        bookSplitDestination(e, e.divacte, e.divacte * e.fac);
        bookDelivery(e);
        chargeRight(e, divactx);
    }
    endCall(e, ishort, ncallx);
}
