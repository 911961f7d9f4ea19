// directwr: the direct water right to a plan (operating rule type 26), one visit of the priority
// walk. The rule's percent oprpct of a direct flow right's decree (the source right lr) belongs
// to a changed water right plan np, the rest to the right's own structure nd. The source
// structure diverts its share (its part of the flow at the node, up to its part of the decree,
// capacity and demand), the plan's share is taken out at the source node and credited to the
// plan's supply (no carrier, no return flow, no river-node column), then the source diverts more
// of its own part of the decree up to its demand from the flow left. The rule acts once a time
// step, also across reoperation restarts; with limit code 5 only while the project flag iflow of
// the flow-reservoir control rule (type 51) equals the rule's iopsou(6). Amounts cfs, volumes
// af; fac = af per cfs of the step; the plan has no demand of its own (99999 af over the step).
// divactx = what the call moved, ishort 1 when the plan got less than its allowance. A
// destination that is not a plan, a carrier, a T&C plan, a reuse plan or a diversion type other
// than "Diversion" stops the run. The detailed trace of the rule named ccall is on with ichk 126.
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
const FStr<12> kName = "directwr";

// What the trace and the stop print.
struct Values {
    int iw = 0, l2 = 0, lr = 0, nd = 0, iuse = 0, np = 0, imcdx = 0, imcds = 0, iflowx = 0;
    int iflow = 0, idcd2 = 0, iwhy = 0;
    float availx = 0, divaloe = 0, pavail = 0, oprmax1 = 0, divcap1 = 0, divact0 = 0;
    float divadd = 0, divact1 = 0, divacte = 0;
    FStr<48> cwhy = "NA";
};

// The title line; at a stop it ends after " Flow Reservoir Control = ".
void title(const int& l2, const bool& full) {
    std::string t = "(a,a12,a,a12,a,a8,a,a3,a,a3,a,a12,a,a12,a";
    t += full ? ",a3)" : ")";
    const FStr<3> yes = opr2.ioprlim(l2) == 5 ? "Yes" : "No";
    if (full)
        io::writeFmt(ind.nlog, t, "  DirectWR (Type 26); Operation Right ID = ", cid.corid(l2),
                     " Destination Type = ", FStr<12>("Plan"), " Carrier = ", FStr<8>("No"),
                     " T&C Plan = ", FStr<3>("No"), " Reuse Plan (Y/N) = ", FStr<3>("No"),
                     " Diversion Type = ", oprc.cdivtyp(l2), " Release to River = ", FStr<12>("NA"),
                     " Flow Reservoir Control = ", yes);
    else
        io::writeFmt(ind.nlog, t, "  DirectWR (Type 26); Operation Right ID = ", cid.corid(l2),
                     " Destination Type = ", FStr<12>("Plan"), " Carrier = ", FStr<8>("No"),
                     " T&C Plan = ", FStr<3>("No"), " Reuse Plan (Y/N) = ", FStr<3>("No"),
                     " Diversion Type = ", oprc.cdivtyp(l2), " Release to River = ", FStr<12>("NA"),
                     " Flow Reservoir Control = ");
}

void heading(const int& l2) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    title(l2, true);
    io::writeLine(nlog, "    Iflow   = Flow storage control; 1 = project on, 0 = off");
    io::writeLine(nlog, "    IflowX  = Flow switch; 1 = operate if iflow=1");
    io::writeLine(nlog, "                           0 = do not operate if iflow=1");
    io::writeLine(nlog, "");
    io::writeLine(nlog,
                  "  directwr    iyr mon   day Source ID    Min ID           Iter     Iw  Nwrord"
                  "      l2      lr      nd    iuse     Nd2    Nd2X   Iuse2   ImcdX   ImcdS  nRiver"
                  "  nCarry   iflow  iflowX OprEffT DivreqX2 AvailX DivaloS Dcrdiv2   DivCU  Pavail"
                  " CuLimit Oprmax1  Pfail1 DivCary divCap1 DivCap2   Pdem2 DcrDiv1 Divact0  DivAdd"
                  " Divact1 DivactE  TotDiv    iwhy Comment");
    std::string u = " ___________ ____ ____ ____ ____________ ____________";
    for (int i = 1; i <= 37; ++i) u += " _______";
    u += " __________________________";
    io::writeLine(nlog, u);
}

// One row; label "  DirectWR  ", or "  Problem   " at a stop. The constants of the layout (the
// efficiency 100 percent, the plan's 99999 af and the fillers 0 and -1) are printed as they
// stand; the decree parts are those left after the call's charges.
void row(const Values& v, const float& fac, const char* label) {
    const int mon = ind.mon;
    const int l2 = v.l2;
    float dcrdiv1 = 0.0f, dcrdiv2 = 0.0f;
    splitDecreeLeft(l2, dcrdiv1, dcrdiv2);
    const FStr<12> csource = v.nd > 0 ? cid.cdivid(v.nd) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4, i5, 2(1x,a12),16i8,20F8.0,i8,                1x, a48)",
                 label, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, csource, FStr<12>("NA"),
                 ind.iwx, v.iw, sy2.nwrord(1, v.iw), l2, v.lr, v.nd, v.iuse, v.np, v.np, -1,
                 v.imcdx, v.imcds, 0, 0, v.iflow, v.iflowx, 100.0f, 99999.0f, v.availx * fac,
                 std::max(dcrdiv1 + dcrdiv2, 0.0f) * fac, dcrdiv2 * fac, v.divaloe * fac,
                 v.pavail * fac, 100.0f, v.oprmax1 * fac, 0.0f, -1.0f, v.divcap1, v.divcap1, -1.0f,
                 dcrdiv1 * fac, v.divact0 * fac, v.divadd * fac, v.divact1 * fac, v.divacte * fac,
                 (v.divact1 + v.divacte) * fac, v.iwhy, v.cwhy);
}

// The stop: the rule's lines are in the log.
[[noreturn]] void stop(const Values& v, const float& fac) {
    const int nlog = ind.nlog;
    stopLines("    Stopped in directwr");
    io::writeLine(nlog, "");
    title(v.l2, false);
    row(v, fac, "  Problem   ");
    stopRun(1);
}

[[noreturn]] void problem(const Values& v, const float& fac, std::initializer_list<const char*> l) {
    for (const char* s : l) io::writeLine(ind.nlog, s);
    stop(v, fac);
}

// Negative flow below the source (label "  directwr_2": q divact0, divadd 0) or below the plan's
// node (label "  directwr_3": divact1 and divadd).
[[noreturn]] void negativeStop(const Values& v, const char* label, const int& imcd, const float& q,
                               const float& divadd, const float& fac) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  directwr   Problem negative avail");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  directwr    iyr  mon      Iw  nwrord      l2      lr     ND2   iuse2"
                        "   idcd2   imcd divreqX2 divact1 divactE  divAdd   avail");
    std::string u = " ___________ ____ ____";
    for (int i = 1; i <= 13; ++i) u += " _______";
    io::writeLine(nlog, u);
    io::writeFmt(nlog, "(a12, 2i5, 8i8, 20f8.0)", label, ind.iyr, ind.mon, v.iw,
                 sy2.nwrord(1, v.iw), v.l2, v.lr, v.np, -1, v.idcd2, imcd, 99999.0f, q * fac,
                 v.divacte * fac, divadd * fac, sy2b.avail(imcd) * fac);
    stop(v, fac);
}
} // namespace

void directwr(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx,
              const int& iflow) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    Values v;
    v.iw = iw;
    v.l2 = l2;
    v.iflow = iflow;
    v.iflowx = opr2.iopsou(6, l2);
    const bool traced = ruleTraced(126, cid.corid(l2), iw);

    // Step 1: the step's factor; the results cleared.
    const float fac = ruleFac();
    divactx = 0.0f;
    ishort = 0;

    // Step 2: a destination that is not a plan stops the run.
    if (repx.iopdesr(l2) != 7)
        problem(
            v, fac,
            {"  Directwr; Problem a type 26 operating rule requires the destination be a plan"});

    // Step 3: the limits as a rate and the source's share of the flow.
    v.oprmax1 = std::max(std::min(opr1.oprmaxm(l2), opr1.oprmaxa(l2)), 0.0f) / fac;
    const float pcts = 1.0f - opr1.oprpct(l2) / 100.0f;

    // Step 4: no carriers (the chain's efficiency is then 1).
    if (opr2.intern(l2, 1) > 0)
        problem(v, fac, {"  Directwr; Problem a type 26 operating rule does not allow carriers"});
    {
        int ioprloss = 0, ncarry = 0, nriver = 0, ncnum = 0, internl = 0;
        float oprlost = 0.0f, opreff1 = 1.0f, oprefft = 1.0f, tranloss = 0.0f;
        setloss(nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss, ncarry, nriver, ncnum,
                oprlost, opreff1, oprefft, tranloss, opr2.internt, internl, cid.corid(l2));
    }
    chekava(ind.numsta, avail, FStr<8>("directwr"));

    // Step 5: the switch only suppresses the plan's share (step 20).
    const bool ioff = ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly switch Off");

    int iscd = 0, iuse = 0, ndns = 0, ieff2 = 1;
    float divreqx = 0.0f, dcrdiv1 = 0.0f, dcrdiv2 = 0.0f;

    // Step 6: the project flag of the type 51 rule.
    if (opr2.ioprlim(l2) == 5 && opr2.iopsou(6, l2) != iflow) {
        v.iwhy = 1;
        v.cwhy = "Type 51 Operating Rule Control is off";
        goto end;
    }

    // Step 7: a terms-and-conditions plan or a reuse plan stops the run.
    if (opr2.iopsou(3, l2) > 0)
        problem(v, fac,
                {"  Directwr; Problem a type 26 operating rule does not allow T&C data to be "
                 "evaluated"});
    if (opr1.ireuse(l2) > 0)
        problem(v, fac,
                {"  DirectWR; Warning reuse plan for a type 26",
                 "            is specified but not tested"});

    // Step 8: once a time step.
    v.lr = opr2.iopsou(1, l2);
    v.nd = dv3.idivco(1, v.lr);
    opr2.icallop(l2) = opr2.icallop(l2) + 1;
    if (opr2.icallop(l2) > 1) {
        v.iwhy = 2;
        v.cwhy = "Reoperation not allowed";
        goto end;
    }

    // Step 9: a source structure that is off moves nothing.
    if (dv1.idivsw(v.nd) == 0) {
        v.iwhy = 2;
        v.cwhy = "Source Structure is Off";
        goto end;
    }

    // Step 10: the source's node and user, and the user's demand.
    iscd = dv1.idvsta(v.nd);
    ndns = sy2.ndnnod(iscd);
    iuse = dv1.nduser(v.nd);
    v.iuse = iuse;
    divreqx = userDemand(iuse);

    // Step 11: a diversion type other than "Diversion" stops the run.
    if (!(oprc.cdivtyp(l2).sub(1, 9) == "Diversion"))
        problem(v, fac,
                {"  Directwr; Problem a type 26 operating rule requires the diversion type be "
                 "Diversion"});

    // Step 12: the decree parts left and the source's capacity left.
    splitDecreeLeft(l2, dcrdiv1, dcrdiv2);
    v.divcap1 = dv1.divcap(v.nd) - dv1.divmon(v.nd);

    // Step 13: the plan; one that is off moves nothing.
    v.np = opr2.iopdes(1, l2);
    if (plancom.pon(v.np) <= small) {
        v.iwhy = 4;
        v.cwhy = "Destination Plan is Off";
        goto end;
    }
    v.idcd2 = plancom.ipsta(v.np);

    // Step 14: the flow at the source.
    v.imcdx = leastBelow(iscd, ndns, kName);
    v.availx = avail(v.imcdx);
    if (v.availx <= small) {
        v.iwhy = 6;
        v.cwhy = "Available flow at Source (AvailX) = 0";
        goto end;
    }

    // Step 15: the decree left.
    if (std::max(dcrdiv1 + dcrdiv2, 0.0f) <= small) {
        v.iwhy = 7;
        v.cwhy = "Remaining Decree (Dcrdiv1+Dcrdiv2)= 0";
        goto end;
    }

    {
        // Steps 16 to 18: the source's share of the flow, taken even when it is 0.
        const float divalo = std::max(std::min({v.divcap1, dcrdiv1, divreqx}), 0.0f);
        v.imcds = leastBelow(iscd, ndns, kName);
        v.divact0 = std::min(pcts * avail(v.imcds), divalo);
        divertAtSource(26, v.divact0, l2, iuse, iscd, v.nd, ieff2);
    }

    // Steps 19 and 20: the plan's share, taken at the source with no return flow.
    if (!ioff) {
        const float a2 = avail(leastBelow(iscd, ndns, kName));
        v.divaloe = std::max(std::min(std::min({99999.0f / fac, a2, dcrdiv2}), v.oprmax1), 0.0f);
        if (v.divaloe <= small) {
            v.iwhy = 13;
            v.cwhy = "Demand or remaining water right (DivaloE) = 0";
        } else {
            v.divacte = std::max(std::min(v.divaloe, dcrdiv2), 0.0f);
            dcrdiv2 = std::max(dcrdiv2 - v.divacte, 0.0f);
            if (v.divacte < small) {
                v.iwhy = 16;
                v.cwhy = "changed WR = 0";
            } else {
                takeBelow(v.divacte, iscd);
            }
        }
    }

    {
        // Step 21: a negative flow below the source stops the run.
        const int imcd = leastBelow(iscd, ndns, kName);
        if (avail(imcd) <= -small) negativeStop(v, "  directwr_2", imcd, v.divact0, 0.0f, fac);
    }

    {
        // Step 22: more of the source's own part, from the flow left.
        const float limit =
            std::min({dv1.divcap(v.nd) - dv1.divmon(v.nd), std::max(dcrdiv1 - v.divact0, 0.0f),
                      std::max(divreqx - v.divact0, 0.0f)});
        v.pavail = avail(leastBelow(iscd, ndns, kName));
        v.divadd = std::max(std::min(limit, v.pavail), 0.0f);
        v.divact1 = v.divact0 + v.divadd;
        if (v.divadd > small) divertAtSource(26, v.divadd, l2, iuse, iscd, v.nd, ieff2);
    }

    {
        // Step 23: the flow below the plan's node.
        int imcdn = 0;
        float value = 0.0f;
        if (!cleanBelow(v.idcd2, sy2.ndnnod(v.idcd2), kName, imcdn, value))
            negativeStop(v, "  directwr_3", imcdn, v.divact1, v.divadd, fac);
    }

    // Step 24: the bookings.
    bookSourceUse(iuse, iscd, v.divact1);
    plancom.psuply(v.np) = plancom.psuply(v.np) + v.divacte;
    plancom.psuplyt(v.np) = plancom.psuplyt(v.np) + v.divacte;
    lowerLimits(l2, v.divacte, fac);
    divactx = v.divact1 + v.divacte;
    dv3.divd(v.lr) = dv3.divd(v.lr) + divactx;
    splitDecreeCharge(l2, v.lr, v.divact1, v.divacte);
    opr2.divo(l2) = opr2.divo(l2) + v.divacte;

end:
    // Step 25: the trace row (in a daily run only when something moved).
    if (traced && (daycom.iday != 1 || v.divact1 + v.divacte >= small)) {
        if (ncallx == 0) heading(l2);
        ncallx = ncallx + 1;
        row(v, fac, "  DirectWR  ");
    }

    // Step 26: the return switch and the plan's shortage.
    if (v.np > 0) {
        if (v.divacte > small) dv2.iretsw = 1;
        if (v.divaloe > v.divacte + small) ishort = 1;
        if (ioff) ishort = 0;
    }

    // Steps 27 and 28: the call location below the source; the network checked on the way out.
    if (v.nd > 0 && iscd > 0) getcall(iscd, callcom.imcdl(iscd));
    chekava(ind.numsta, avail, FStr<8>("directwr"));
}
