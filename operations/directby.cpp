// directby: the direct flow bypass (operating rule type 25), one visit of the priority walk. The
// decree of a direct flow right lr (the source right) is split by the rule's percent oprpct: the
// source structure nd keeps the source part, the split-off part is bypassed at nd and taken
// further down the river by the destination nd2 (a diversion user, reservoir accounts or a plan,
// by iopdesr), directly, through carriers with their losses, or released to the river at a node
// and taken again. The call lets the source structure divert its own share in priority (the
// diversion solver, with its own returns counted), moves the bypassed share, then lets the source
// structure divert what the destination did not take of the whole decree left (its source use,
// without return maximisation). Every amount is charged once to the decree part it came from, so
// a later call of the step (a reoperation restart) moves only what is left. A depletion bypass
// (diversion type "Depletion") bypasses only the consumptive part (culimit) of the flow and
// charges the right q / culimit for a bypass q; a culimit of 0 bypasses nothing. Amounts cfs,
// volumes af; fac = af per cfs of the step. divactx = the amount charged to the source right (the
// driver's reoperation test), ishort 1 when the destination or the source share stayed short.
// The detailed trace of the rule named ccall is on with ichk 125 (ncallx counts its calls).
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "direct_shared.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {
constexpr float small = 0.001f;
const FStr<12> kName = "directby";

// The state of one call: what a bypass and an exchange keep alike, and what the bypass's trace and
// steps add to it.
struct Bypass : SplitMove {
    int np2 = 0, imcdx = 0, icase = 0, ndnsby = 0;
    float availx = 0, divalos = 0, divacts = 0, divcu = 0, divbyp = 0, pavail = 0, divactb = 0;
    float pcte = 0.0f, divalob = 0.0f;
};

FStr<3> yesNo(const bool& b) { return b ? FStr<3>("Yes") : FStr<3>("No"); }

void heading(const Bypass& v) {
    const int nlog = ind.nlog;
    const int l2 = v.l2;
    io::writeLine(nlog, "");
    io::writeFmt(
        nlog, "(a,a12,a,a12,a,a3,a,a3,a,a3,a,a12,a,f8.2)",
        "  DirectBy (Type 25); Operation Right ID = ", cid.corid(l2),
        " Destination Type = ", v.label, " Carrier (Y/N) = ", yesNo(opr2.intern(l2, 1) > 0),
        " T&C Plan (Y/N) = ", yesNo(v.iptc > 0), " Reuse Plan (Y/N) = ", yesNo(v.ipuse > 0),
        " Diversion Type = ", oprc.cdivtyp(l2), " Ownership % ", opr1.oprpct(l2));
    io::writeLine(nlog,
                  "  DirectBy    iyr mon   day Source ID    Min ID          Iter      Iw  nwrord"
                  "      l2      lr     Nd2     np2  iuse2X   imcdX  idcd2X  idcd2C   idcd2    iscd"
                  "  nRiver DivReqX DivReqX2 divcap1 availX divaloS dcrdiv2 divactS   divCU  divByP"
                  "  pavail culimit oprmax1  pfail1 divCary DIVACTB dcrdiv1   PdemX divact0 divAdd"
                  " DivAct1    iwhy Comment");
    std::string u = " ___________ ____ ____ ____ ____________ ____________";
    for (int i = 1; i <= 35; ++i) u += " _______";
    u += " __________________________";
    io::writeLine(nlog, u);
}

void row(const Bypass& v) {
    const int mon = ind.mon;
    const float fac = v.fac;
    const FStr<12> csource = v.nd > 0 ? cid.cdivid(v.nd) : FStr<12>("NA");
    const FStr<12> cmin = v.imcdr > 0 ? cid.cstaid(v.imcdr) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,1x,a12,1x,a12,14i8,20f8.0,i8,2x,a48)", "  DirectBy  ",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csource, cmin, ind.iwx, v.iw,
                 sy2.nwrord(1, v.iw), v.l2, v.lr, v.nd2, v.np2, v.iuse2x, v.imcdx, v.idcd2x,
                 v.idcd2c, v.idcd2, v.iscd, v.nriver, v.divreqx * fac, v.divreqx2 * fac,
                 v.divcap1 * fac, v.availx * fac, v.divalos * fac, v.dcrdiv2 * fac, v.divacts * fac,
                 v.divcu * fac, v.divbyp * fac, v.pavail * fac, v.culimit * 100.0f, v.oprmax1 * fac,
                 v.pfail1, v.divcarry * fac, v.divactb * fac, -1.0f, v.dcrdiv1 * fac,
                 v.divact0 * fac, v.divadd * fac, v.divact1 * fac, v.iwhy, v.cwhy);
}

// The negative-flow table (label " DirectBy_20" after the moves, "**DirectBy_8" before the
// bypass): the node imcd found and its avail, with the amount q printed after divreqx2.
void negativeTable(const Bypass& v, const char* label, const int& imcd, const float& q) {
    const int nlog = ind.nlog;
    const float fac = v.fac;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  DirectBy; Problem negative avail");
    io::writeLine(nlog, "  DirectBy    iyr  mon      Iw  nwrord      l2      lr     ND2   iuse2"
                        "   idcd2    imcd   icase divreqx divactB   avail");
    std::string u = " ___________ ____ ____";
    for (int i = 1; i <= 12; ++i) u += " _______";
    io::writeLine(nlog, u);
    io::writeFmt(nlog, "(a12,2i5,9i8,3f8.0)", label, ind.iyr, ind.mon, v.iw, sy2.nwrord(1, v.iw),
                 v.l2, v.lr, v.nd2, v.iuse2, v.idcd2, imcd, v.icase, v.divreqx2 * fac, q * fac,
                 sy2b.avail(imcd) * fac);
}

[[noreturn]] void negativeStop(const Bypass& v, const int& imcd) {
    negativeTable(v, " DirectBy_20", imcd, v.divactb);
    stopLines("    Stopped in DirectBy");
    heading(v);
    row(v);
    stopRun(1);
}

// In the check build: the solver names the least node below the source after its take.
void verifyLeast([[maybe_unused]] const int& iscd, [[maybe_unused]] const int& ndns,
                 [[maybe_unused]] const int& imcd) {
#ifdef WADIMORA_CHECKED
    const int m = leastBelow(iscd, ndns, FStr<12>("DirectBy-chk"));
    if (m != imcd)
        runtimeError("directby: the solver's least node " + std::to_string(imcd) +
                     " is not the least node below the source, " + std::to_string(m));
#endif
}

// Step 1: the trace switch, and the opening lines of a traced call before the first.
void openTrace(Bypass& b, const int& ncallx) {
    const int nlog = ind.nlog;
    bases.ioutx = ind.ichk == 125 ? 1 : 0;
    b.traced = ruleTraced(125, cid.corid(b.l2), b.iw);
    if (b.traced && ncallx == 0) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,a12)", "  DirectBy; Operating Rule ID = ", cid.corid(b.l2));
    }
}

// Steps 2 and 3: the results cleared, the destination kind, the limits as a rate, the percent
// bypassed and the carrier summary; the network checked on the way in.
void readRule(Bypass& b, int& ishort, float& divactx) {
    const int l2 = b.l2;
    // Step 2: the destination kind and the limits.
    b.fac = ruleFac();
    const float fac = b.fac;
    divactx = 0.0f;
    ishort = 0;
    b.pavail = b.divcarry = b.divalos = b.divcu = b.divbyp = -1.0f / fac;
    b.nd2 = opr2.iopdes(1, l2);
    b.ndtype = repx.iopdesr(l2);
    if (b.ndtype == 2) b.label = "Reservoir";
    if (b.ndtype == 3) b.label = "Diversion";
    if (b.ndtype == 7) b.label = "Plan";
    b.oprmax1 = std::max(std::min(opr1.oprmaxm(l2), opr1.oprmaxa(l2)), 0.0f) / fac;
    b.pcte = opr1.oprpct(l2) / 100.0f;
    b.ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;

    // Step 3: the carriers.
    int ioprloss = 0;
    float oprlost = 0.0f;
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss, b.ncarry, b.nriver,
            b.ncnum, oprlost, b.opreff1, b.oprefft, b.tranloss, opr2.internt, b.internl,
            cid.corid(l2));
    chekava(ind.numsta, sy2b.avail, FStr<8>("directby"));
}

// Step 5: the plans, the trace heading of the first traced call, the source right and its
// structure.
void readSourceRight(Bypass& b, int& ncallx) {
    const int l2 = b.l2;
    b.iptc = opr2.iopsou(3, l2);
    b.ipuse = opr1.ireuse(l2);
    if (b.traced) {
        if (ncallx == 0) heading(b);
        ncallx = ncallx + 1;
    }
    b.lr = opr2.iopsou(1, l2);
    b.nd = dv3.idivco(1, b.lr);
}

// Step 6: a source structure that is off moves nothing.
bool sourceOn(Bypass& b) {
    if (dv1.idivsw(b.nd) == 0) {
        b.leave(2, "Source Diversion is Off");
        return false;
    }
    return true;
}

// Steps 8 to 10: the destination, the first carrier, and whether the destination wants water
// (false: the source use follows).
bool destinationWants(Bypass& b) {
    const int l2 = b.l2;
    const int nd2 = b.nd2;
    const int ndtype = b.ndtype;

    // Step 8: the destination. Its node is known also when it is off, for the check below it
    // after the source use.
    const int off = splitDestination(l2, ndtype, nd2, b.fac, kName, b.idcd2x, b.iuse2, b.iown2,
                                     b.nown2, b.cursa, b.divreqx2);
    if (ndtype == 3) b.iuse2x = b.iuse2;
    if (ndtype == 2) b.iuse2x = b.iown2;
    if (ndtype == 7) b.np2 = nd2;
    b.idcd2 = b.idcd2x;
    b.ndns2 = b.idcd2x > 0 ? sy2.ndnnod(b.idcd2x) : 0;
    if (off != 0) {
        b.leave(off, off == 3   ? "Destination Diversion is Off"
                     : off == 4 ? "Destination Plan is Off"
                                : "Destination Reservoir is Off");
        return false;
    }

    // Step 9: carriers.
    readFirstCarrier(b);

    // Step 10: no demand at the destination, or the switch off.
    if (b.divreqx2 < small) {
        b.leave(7, "Demand at destination (DivreqX2) = 0");
        return false;
    }
    if (b.ioff) {
        b.leave(11, "Monthly exchange switch is off");
        return false;
    }
    return true;
}

// Step 11: the flow below the destination, the decree and the source's capacity (false: nothing
// moves at all).
bool roomToMove(Bypass& b) {
    b.imcdx = leastBelow(b.idcd2, b.ndns2, kName);
    b.availx = sy2b.avail(b.imcdx);
    if (b.availx <= -small) negativeTable(b, "**DirectBy_8", b.imcdx, 0.0f);
    if (b.availx <= small) {
        b.leave(8, "Available flow below destination (AvailX) = 0");
        return false;
    }
    b.divalos = std::max(b.dcrdiv1 + b.dcrdiv2, 0.0f);
    if (b.divalos <= small) {
        b.leave(9, "Remaining Decree (divaloS) = 0");
        return false;
    }
    if (b.divcap1 <= small) {
        b.leave(10, "Avail capacity (DivCap1) = 0");
        return false;
    }
    return true;
}

// Step 12: the source share in priority, through the diversion solver.
void shareInPriority(Bypass& b, int& ishort) {
    const int nd = b.nd;
    const float divalo =
        std::max(std::min({(1.0f - b.pcte) * b.divcap1, b.dcrdiv1, b.divreqx}), 0.0f);
    int ioutin = 0, iwhy2 = 0, imcd = 0;
    float divactl0 = 0.0f;
    FStr<48> cwhy2;
    const float one = 1.0f;
    const int iresw = 0;
    dsamod({25, b.lr, b.iscd, b.ndns, nd, b.iuse, iresw, divalo, one}, b.ieff2, b.fac, ishort,
           {ioutin, imcd, b.pavail, b.divact0, divactl0, b.icase, iwhy2, cwhy2},
           {FStr<12>("DirectBy"), cid.corid(b.l2)});
    verifyLeast(b.iscd, b.ndns, imcd);
    dv1.divmon(nd) = dv1.divmon(nd) + b.divact0;
    b.dcrdiv1 = std::max(b.dcrdiv1 - b.divact0, 0.0f);
    b.divreqx = std::max(b.divreqx - b.divact0, 0.0f);
}

// Steps 13 and 14: a failed terms-and-conditions plan, and the flow at the source as the bypass's
// share of it (false: the source use follows).
bool flowAtSource(Bypass& b) {
    // Step 13: a terms-and-conditions plan that failed.
    if (b.iptc > 0 && plancom.ipfail(b.iptc) == 1 && plancom.pfail(b.iptc) > small) {
        b.leave(11, "Plan Failure > 0");
        b.divacts = 0.0f;
        return false;
    }

    // Step 14: the flow at the source as the bypass's share of it.
    const float q = sy2b.avail(leastBelow(b.iscd, b.ndns, kName));
    b.divacts = b.pcte > small ? q / b.pcte : q;
    if (b.divacts <= small) {
        b.leave(12, "Available Flow at the Source (DivactS) = 0");
        return false;
    }
    return true;
}

// Steps 15 to 17: the bypass allowance divalob, by the destination's kind and the carriers' room
// (false: the source use follows).
bool bypassAllowance(Bypass& b) {
    const int nd2 = b.nd2;
    const float oprefft = b.oprefft;
    const int ndtype = b.ndtype;

    // Step 15: the bypass allowance; cap1 counts the source share taken in step 12.
    const float cap1 = dv1.divcap(b.nd) - dv1.divmon(b.nd);
    const float share = b.divacts * b.pcte;
    if (ndtype == 3) {
        const float cap2 = dv1.divcap(nd2) - dv1.divmon(nd2);
        b.divalob = std::max(
            std::min(std::min({b.divreqx2, cap2, b.dcrdiv2, cap1, share}) / oprefft, b.oprmax1),
            0.0f);
        int why = 0;
        if (b.dcrdiv2 <= small)
            why = 13;
        else if (cap2 <= small)
            why = 14;
        else if (cap1 <= small)
            why = 15;
        else if (b.oprmax1 <= small)
            why = 16;
        if (why != 0) {
            b.leave(why, why == 13   ? "Carrier capacity (divCarry) = 0"
                         : why == 14 ? "Remaining capacity of destination = 0"
                         : why == 15 ? "Remaining capacity at source = 0"
                                     : "Monthly or Annual Limit (oprmax1) = 0");
            return false;
        }
    } else if (ndtype == 7) {
        const float m = plancom.iplntyp(nd2) == 11
                            ? std::min({cap1, b.dcrdiv2, share, b.divreqx2})
                            : std::min({cap1, plancom.pdem(nd2), b.divreqx2, b.dcrdiv2, share});
        b.divalob = std::max(std::min(m / oprefft, b.oprmax1), 0.0f);
        if (b.oprmax1 * b.fac <= small) {
            b.leave(17, "Monthly or Annual Limit (Oprmax1) = 0");
            return false;
        }
    } else if (ndtype == 2) {
        b.divalob =
            std::max(std::min(std::min({share, b.divreqx2, b.dcrdiv2}) / oprefft, b.oprmax1), 0.0f);
        if (b.divalob <= small) {
            if (b.dcrdiv2 <= small) b.leave(18, "Carrier capacity (divCarry) = 0");
            if (b.oprmax1 <= small) b.leave(19, "Monthly or Annual Limit (Oprmax1) = 0");
            return false;
        }
    }

    // Step 16: every carrier's capacity left (no carrier is skipped).
    if (b.ncarry > 0) {
        carriersRoom(b, b.divalob);
        if (b.divalob <= small) {
            b.leave(20, "Carrier capacity (divCarry) = 0");
            return false;
        }
    }

    // Step 17: nothing to bypass.
    if (b.divalob <= small) {
        b.leave(21, "Bypass = 0");
        return false;
    }
    return true;
}

// Steps 18 and 19: the flow at the bypass point and the bypass (false: the source use follows).
bool bypassFlow(Bypass& b) {
    // Step 18: the flow at the bypass point.
    b.divbyp = sy2b.avail(leastBelow(b.iscd, b.ndns, kName));
    if (b.divbyp < small) {
        b.leave(22, "Flow at Bypass Point (DivByP) = 0");
        return false;
    }

    // Step 19: the bypass. What it is charged (q / culimit) stays within the split-off part.
    b.divcu = b.divacts * b.pcte * b.culimit;
    b.divactb =
        std::max(std::min({b.divalob, b.divbyp, b.divcu, b.dcrdiv2, b.dcrdiv2 * b.culimit}), 0.0f);
    return true;
}

// Steps 19 to 21: the bypass counted against the source structure, a release to the river, and
// the charge to the split-off part (false: the source use follows).
bool settleBypass(Bypass& b) {
    const int nd = b.nd;
    // What the bypass is charged comes off the split-off part once its amount is settled (after a
    // release to the river, which may cut it).
    const float before = b.divactb;
    const float dcrdiv2 = b.dcrdiv2;
    dv1.divmon(nd) = dv1.divmon(nd) + b.divactb;
    b.divactl = b.divactb * b.oprefft;
    if (b.divactb < small) {
        b.dcrdiv2 = std::max(dcrdiv2 - perCulimit(b.divactb, b.culimit), 0.0f);
        b.leave(23, "Bypass Flow = 0");
        return false;
    }

    if (b.nriver > 0) {
        // Step 20: released to the river at nriver and taken again at the destination.
        releaseToRiver(b, 25, b.divactb, before);
        b.ndnsby = b.ndns - b.ndns2;
    }
    b.dcrdiv2 = std::max(dcrdiv2 - perCulimit(b.divactb, b.culimit), 0.0f);
    if (b.nriver > 0 && b.divactb <= small) {
        b.leave(24, "Available flow with River Return = 0");
        return false;
    }

    // Step 21: nothing left to bypass.
    if (b.divactb < small) {
        b.leave(25, "Bypass Flow = 0");
        return false;
    }
    return true;
}

// Steps 22 to 25: the bypass leaves the river, the bypass reach holds it, the destination's
// returns and the terms-and-conditions obligation.
void deliverBypass(Bypass& b) {
    // Step 22: taken at the first carrier's node, else at the destination's.
    if (b.nriver <= 0) {
        takeBelow(b.divactb, b.idcd2);
        b.ndnsby = b.ndns - b.ndns2;
    }

    // Step 23: the bypass reach holds the water that passes it (avail only). A release to the
    // river takes the water at the first carrier, below this reach, so the reach is held in that
    // case too.
    if (b.ndnsby >= 1) takou2(25, ind.maxsta, sy2b.avail, sy2.idncod, b.divactb, b.ndnsby, b.iscd);

    // Step 24: the destination's returns; a reservoir's reuse plan.
    destinationReturns(b, 25);
    if (b.ndtype == 2 && b.ipuse > 0) {
        b.divactl = b.divactb * b.oprefft;
        creditReusePlan(b);
    }

    // Step 25: the terms-and-conditions obligation of the right's diversion it stands for.
    if (b.iptc > 0) bookObligation(b, 25, b.divactb);
}

// Steps 8 to 25: the bypass. False when nothing moves at all (step 11); else the source use
// follows, after the bypass or after the reason that stopped it.
bool moveBypass(Bypass& b, int& ishort) {
    if (!destinationWants(b)) return true;
    if (!roomToMove(b)) return false;
    shareInPriority(b, ishort);
    if (!flowAtSource(b)) return true;
    if (!bypassAllowance(b)) return true;
    if (!bypassFlow(b)) return true;
    if (!settleBypass(b)) return true;
    deliverBypass(b);
    return true;
}

// Step 26: the source use. A diversion destination that is the source structure takes its bypass
// out of the source's demand (a reservoir or plan of the same index is another structure).
void useAtSource(Bypass& b) {
    const int nd = b.nd;
    if (b.ndtype == 3 && b.nd2 == nd) b.divreqx = std::max(b.divreqx - b.divactb, 0.0f);
    {
        const float limit =
            std::min({dv1.divcap(nd) - dv1.divmon(nd), b.dcrdiv1 + b.dcrdiv2, b.divreqx});
        // The trace keeps the solver's pavail of step 12.
        const float pavail = sy2b.avail(leastBelow(b.iscd, b.ndns, kName));
        b.divadd = std::max(std::min(pavail, limit), 0.0f);
    }
    b.divact1 = b.divact0 + b.divadd;
    if (b.divadd > small) divertAtSource(25, b.divadd, b.l2, b.iuse, b.iscd, nd, b.ieff2);
}

// Step 27: the flow below the destination.
void checkBelowDestination(const Bypass& b) {
    int imcdn = 0;
    float value = 0.0f;
    if (b.idcd2 > 0 && !cleanBelow(b.idcd2, b.ndns2, kName, imcdn, value)) negativeStop(b, imcdn);
}

// Step 31: limits and results. The source use comes out of the source part left first, the rest
// out of the split-off part; each amount is charged once.
void chargeRight(Bypass& b, float& divactx) {
    const int l2 = b.l2;
    const float fac = b.fac;
    lowerLimits(l2, b.divactb, fac);
    const float charge = perCulimit(b.divactb, b.culimit);
    divactx = charge + b.divact1;
    dv3.divd(b.lr) = dv3.divd(b.lr) + divactx;
    const float fromSource = std::min(b.divadd, b.dcrdiv1);
    splitDecreeCharge(l2, b.lr, b.divact0 + fromSource, charge + (b.divadd - fromSource));
    opr2.divo(l2) = opr2.divo(l2) + b.divactb;
    splitDecreeLeft(l2, b.dcrdiv1, b.dcrdiv2);
}

// Steps 32 to 35: every path ends here.
void endCall(const Bypass& b, int& ishort) {
    // Step 32: the trace row.
    if (b.traced) row(b);

    // Step 33: the return switch, and the shortage of the destination or the source share.
    if (b.nd2 > 0) {
        if (b.divactb > small) dv2.iretsw = 1;
        if (b.pcte * b.divalos > b.divactb + small) ishort = 1;
    }

    // Step 34: the call location below the source.
    if (b.iscd > 0) getcall(b.iscd, callcom.imcdl(b.iscd));

    // Step 35: the network checked on the way out.
    chekava(ind.numsta, sy2b.avail, FStr<8>("directby"));
}
} // namespace

void directby(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    Bypass b;
    b.iw = iw;
    b.l2 = l2;
    openTrace(b, ncallx);
    readRule(b, ishort, divactx);
    // Step 4: the switch only suppresses the bypass (step 10).
    b.ioff = ruleSwitchOff(l2, b.iwhy, b.cwhy, "Monthly Switch is Off");
    readSourceRight(b, ncallx);
    if (sourceOn(b)) {
        // Step 7: the source.
        readSplitSource(b);
        if (moveBypass(b, ishort)) {
            useAtSource(b);
            checkBelowDestination(b);
            // Steps 28 to 30: the source's bookings, the destination's (none of a bypass of 0;
            // a reservoir stores what arrives) and the delivery's in the node matrix and the
            // carriers.
            bookSourceUse(b.iuse, b.iscd, b.divact1);
            bookSplitDestination(b, b.divactb, b.divactb * b.fac * b.oprefft);
            bookCarriedDelivery(b, 25, b.divactb);
            chargeRight(b, divactx);
        }
    }
    endCall(b, ishort);
}
