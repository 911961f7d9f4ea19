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
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {
constexpr float small = 0.001f;
const FStr<12> kName = "directby";

// What the trace and the negative-flow tables print.
struct Values {
    int iw = 0, l2 = 0, lr = 0, nd = 0, iuse2 = 0, nd2 = 0, np2 = 0, iuse2x = 0, imcdx = 0,
        idcd2x = 0;
    int idcd2c = 0, idcd2 = 0, iscd = -1, nriver = 0, imcdr = 0, icase = 0, iwhy = 0;
    float divreqx = 0, divreqx2 = 0, divcap1 = 0, availx = 0, divalos = 0, dcrdiv2 = 0;
    float divacts = 0, divcu = 0, divbyp = 0, pavail = 0, culimit = 0, oprmax1 = 0, pfail1 = 0;
    float divcarry = 0, divactb = 0, dcrdiv1 = 0, divact0 = 0, divadd = 0, divact1 = 0;
    FStr<48> cwhy = "NA";
    FStr<12> label = "NA";
    int iptc = 0, ipuse = 0;
};

FStr<3> yesNo(const bool& b) { return b ? FStr<3>("Yes") : FStr<3>("No"); }

void heading(const Values& v) {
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

void row(const Values& v, const float& fac) {
    const int mon = ind.mon;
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
void negativeTable(const Values& v, const char* label, const int& imcd, const float& q,
                   const float& fac) {
    const int nlog = ind.nlog;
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

[[noreturn]] void negativeStop(const Values& v, const int& imcd, const float& fac) {
    negativeTable(v, " DirectBy_20", imcd, v.divactb, fac);
    io::writeList(io::kScreen, "    Stopped in DirectBy");
    io::writeList(io::kScreen, "    See the *.log file");
    io::writeList(ind.nlog, "    Stopped in DirectBy");
    heading(v);
    row(v, fac);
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
} // namespace

void directby(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    Values v;
    v.iw = iw;
    v.l2 = l2;

    // Step 1: the trace switch.
    bases.ioutx = ind.ichk == 125 ? 1 : 0;
    const bool traced = ruleTraced(125, cid.corid(l2), iw);
    if (traced && ncallx == 0) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,a12)", "  DirectBy; Operating Rule ID = ", cid.corid(l2));
    }

    // Step 2.
    const float fac = ruleFac();
    divactx = 0.0f;
    ishort = 0;
    float oprefft = 1.0f;
    v.pavail = v.divcarry = v.divalos = v.divcu = v.divbyp = -1.0f / fac;
    v.nd2 = opr2.iopdes(1, l2);
    const int nd2 = v.nd2;
    const int ndtype = repx.iopdesr(l2);
    if (ndtype == 2) v.label = "Reservoir";
    if (ndtype == 3) v.label = "Diversion";
    if (ndtype == 7) v.label = "Plan";
    v.oprmax1 = std::max(std::min(opr1.oprmaxm(l2), opr1.oprmaxa(l2)), 0.0f) / fac;
    const float pcte = opr1.oprpct(l2) / 100.0f;
    int ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;

    // Step 3.
    int ioprloss = 0, nriver = 0, ncnum = 0, internl = 0;
    float oprlost = 0.0f, opreff1 = 1.0f, tranloss = 0.0f;
    setloss(nlog, 25, l2, fac, ind.maxopr, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss,
            ncarry, nriver, ncnum, oprlost, opreff1, oprefft, tranloss, opr2.internt, internl,
            cid.corid(l2));
    v.nriver = nriver;
    chekava(21, ind.maxsta, ind.numsta, avail, FStr<8>("directby"));

    // Step 4: the switch only suppresses the bypass (step 10).
    const bool ioff = ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly Switch is Off");

    // Step 5.
    v.iptc = opr2.iopsou(3, l2);
    v.ipuse = opr1.ireuse(l2);
    const int iptc = v.iptc, ipuse = v.ipuse;
    if (traced) {
        if (ncallx == 0) heading(v);
        ncallx = ncallx + 1;
    }
    v.lr = opr2.iopsou(1, l2);
    const int lr = v.lr;
    v.nd = dv3.idivco(1, lr);
    const int nd = v.nd;

    int iscd = 0, ndns = 0, iuse = 0, iuse2 = 0, iown2 = 0, nown2 = 0, ndns2 = 0, idep = 0;
    int ieff2 = 1, imcd = 0;
    float diveff1 = 0.0f, cufac = 0.0f, cursa = 0.0f, divactl = 0.0f;
    float cap1 = 0.0f, charge = 0.0f;

    // Step 6.
    if (dv1.idivsw(nd) == 0) {
        v.iwhy = 2;
        v.cwhy = "Source Diversion is Off";
        goto end;
    }

    // Step 7: the source.
    iscd = dv1.idvsta(nd);
    v.iscd = iscd;
    ndns = sy2.ndnnod(iscd);
    iuse = dv1.nduser(nd);
    v.divreqx = userDemand(iuse);
    idep = oprc.cdivtyp(l2).sub(1, 9) == "Depletion" ? 1 : 0;
    diveff1 = dv3.diveff(mon, iuse) / 100.0f;
    v.culimit = 1.0f;
    if (idep == 1) {
        v.culimit = diveff1;
        if (iptc > 0) {
            v.pfail1 = plancom.pfail(iptc);
            const float pe = plancom.peff(mon, iptc) / 100.0f;
            v.culimit = pe > 0.0f ? pe : diveff1;
        }
    }
    cufac = opr1.opreff(mon, l2) / 100.0f;
    splitDecreeLeft(l2, v.dcrdiv1, v.dcrdiv2);
    v.divcap1 = dv1.divcap(nd) - dv1.divmon(nd);

    {
        // Step 8: the destination. Its node is known also when it is off, for the check below
        // it after the source use.
        const int off = splitDestination(l2, ndtype, nd2, fac, kName, v.idcd2x, iuse2, iown2, nown2,
                                         cursa, v.divreqx2);
        if (ndtype == 3) v.iuse2x = v.iuse2 = iuse2;
        if (ndtype == 2) v.iuse2x = iown2;
        if (ndtype == 7) v.np2 = nd2;
        v.idcd2 = v.idcd2x;
        ndns2 = v.idcd2x > 0 ? sy2.ndnnod(v.idcd2x) : 0;
        if (off != 0) {
            v.iwhy = off;
            v.cwhy = off == 3   ? "Destination Diversion is Off"
                     : off == 4 ? "Destination Plan is Off"
                                : "Destination Reservoir is Off";
            goto sourceUse;
        }
    }

    // Step 9: carriers.
    if (ncarry >= 1) {
        const int c = opr2.intern(l2, 1);
        v.idcd2 = v.idcd2c = dv1.idvsta(c);
        ndns2 = sy2.ndnnod(v.idcd2);
        v.divcarry = dv1.divcap(c) - dv1.divmon(c);
    }

    // Step 10.
    if (v.divreqx2 < small) {
        v.iwhy = 7;
        v.cwhy = "Demand at destination (DivreqX2) = 0";
        goto sourceUse;
    }
    if (ioff) {
        v.iwhy = 11;
        v.cwhy = "Monthly exchange switch is off";
        goto sourceUse;
    }

    // Step 11: the flow below the destination, the decree and the source's capacity.
    v.imcdx = leastBelow(v.idcd2, ndns2, kName);
    v.availx = avail(v.imcdx);
    if (v.availx <= -small) negativeTable(v, "**DirectBy_8", v.imcdx, 0.0f, fac);
    if (v.availx <= small) {
        v.iwhy = 8;
        v.cwhy = "Available flow below destination (AvailX) = 0";
        goto end;
    }
    v.divalos = std::max(v.dcrdiv1 + v.dcrdiv2, 0.0f);
    if (v.divalos <= small) {
        v.iwhy = 9;
        v.cwhy = "Remaining Decree (divaloS) = 0";
        goto end;
    }
    if (v.divcap1 <= small) {
        v.iwhy = 10;
        v.cwhy = "Avail capacity (DivCap1) = 0";
        goto end;
    }

    {
        // Step 12: the source share in priority.
        const float divalo =
            std::max(std::min({(1.0f - pcte) * v.divcap1, v.dcrdiv1, v.divreqx}), 0.0f);
        int ioutin = 0, iwhy2 = 0;
        float divactl0 = 0.0f;
        FStr<48> cwhy2;
        const float one = 1.0f;
        const int iresw = 0;
        dsamod(25, ioutin, lr, imcd, iscd, ndns, nd, iuse, ieff2, fac, v.pavail, divalo, v.divact0,
               one, divactl0, iwhy2, v.icase, ishort, iresw, FStr<12>("DirectBy"), cid.corid(l2),
               cwhy2);
        verifyLeast(iscd, ndns, imcd);
        dv1.divmon(nd) = dv1.divmon(nd) + v.divact0;
        v.dcrdiv1 = std::max(v.dcrdiv1 - v.divact0, 0.0f);
        v.divreqx = std::max(v.divreqx - v.divact0, 0.0f);
    }

    // Step 13: a terms-and-conditions plan that failed.
    if (iptc > 0 && plancom.ipfail(iptc) == 1 && plancom.pfail(iptc) > small) {
        v.iwhy = 11;
        v.cwhy = "Plan Failure > 0";
        v.divacts = 0.0f;
        goto sourceUse;
    }

    {
        // Step 14: the flow at the source as the bypass's share of it.
        const float q = avail(leastBelow(iscd, ndns, kName));
        v.divacts = pcte > small ? q / pcte : q;
        if (v.divacts <= small) {
            v.iwhy = 12;
            v.cwhy = "Available Flow at the Source (DivactS) = 0";
            goto sourceUse;
        }
    }

    // Step 15: the bypass allowance; cap1 counts the source share taken in step 12.
    cap1 = dv1.divcap(nd) - dv1.divmon(nd);
    {
        float divalob = 0.0f;
        const float share = v.divacts * pcte;
        if (ndtype == 3) {
            const float cap2 = dv1.divcap(nd2) - dv1.divmon(nd2);
            divalob = std::max(
                std::min(std::min({v.divreqx2, cap2, v.dcrdiv2, cap1, share}) / oprefft, v.oprmax1),
                0.0f);
            int why = 0;
            if (v.dcrdiv2 <= small)
                why = 13;
            else if (cap2 <= small)
                why = 14;
            else if (cap1 <= small)
                why = 15;
            else if (v.oprmax1 <= small)
                why = 16;
            if (why != 0) {
                v.iwhy = why;
                v.cwhy = why == 13   ? "Carrier capacity (divCarry) = 0"
                         : why == 14 ? "Remaining capacity of destination = 0"
                         : why == 15 ? "Remaining capacity at source = 0"
                                     : "Monthly or Annual Limit (oprmax1) = 0";
                goto sourceUse;
            }
        } else if (ndtype == 7) {
            const float m = plancom.iplntyp(nd2) == 11
                                ? std::min({cap1, v.dcrdiv2, share, v.divreqx2})
                                : std::min({cap1, plancom.pdem(nd2), v.divreqx2, v.dcrdiv2, share});
            divalob = std::max(std::min(m / oprefft, v.oprmax1), 0.0f);
            if (v.oprmax1 * fac <= small) {
                v.iwhy = 17;
                v.cwhy = "Monthly or Annual Limit (Oprmax1) = 0";
                goto sourceUse;
            }
        } else if (ndtype == 2) {
            divalob = std::max(
                std::min(std::min({share, v.divreqx2, v.dcrdiv2}) / oprefft, v.oprmax1), 0.0f);
            if (divalob <= small) {
                if (v.dcrdiv2 <= small) {
                    v.iwhy = 18;
                    v.cwhy = "Carrier capacity (divCarry) = 0";
                }
                if (v.oprmax1 <= small) {
                    v.iwhy = 19;
                    v.cwhy = "Monthly or Annual Limit (Oprmax1) = 0";
                }
                goto sourceUse;
            }
        }

        // Step 16: every carrier's capacity left (no carrier is skipped).
        if (ncarry > 0) {
            const int noprs = 0;
            setcarl(nlog, 25, l2, fac, ind.maxopr, ind.maxdiv, opr2.intern, opr2.oprlossc, ncarry,
                    ncnum, noprs, opr2.internt, opreff1, dv1.divcap, dv1.divmon, v.divcarry,
                    divalob);
            if (divalob <= small) {
                v.iwhy = 20;
                v.cwhy = "Carrier capacity (divCarry) = 0";
                goto sourceUse;
            }
        }

        // Step 17.
        if (divalob <= small) {
            v.iwhy = 21;
            v.cwhy = "Bypass = 0";
            goto sourceUse;
        }

        // Step 18: the flow at the bypass point.
        v.divbyp = avail(leastBelow(iscd, ndns, kName));
        if (v.divbyp < small) {
            v.iwhy = 22;
            v.cwhy = "Flow at Bypass Point (DivByP) = 0";
            goto sourceUse;
        }

        // Step 19: the bypass. What it is charged (q / culimit) stays within the split-off part.
        v.divcu = v.divacts * pcte * v.culimit;
        v.divactb = std::max(
            std::min({divalob, v.divbyp, v.divcu, v.dcrdiv2, v.dcrdiv2 * v.culimit}), 0.0f);
    }
    {
        // What the bypass is charged comes off the split-off part once its amount is settled
        // (after a release to the river, which may cut it).
        const float before = v.divactb;
        const float dcrdiv2 = v.dcrdiv2;
        dv1.divmon(nd) = dv1.divmon(nd) + v.divactb;
        divactl = v.divactb * oprefft;
        if (v.divactb < small) {
            v.dcrdiv2 = std::max(dcrdiv2 - perCulimit(v.divactb, v.culimit), 0.0f);
            v.iwhy = 23;
            v.cwhy = "Bypass Flow = 0";
            goto sourceUse;
        }

        int ndnsby = 0;
        if (nriver > 0) {
            // Step 20: released to the river at nriver and taken again at the destination.
            float smalln = 0.0f, relact = 0.0f, adj = 0.0f, alocfsr = 0.0f;
            const float depfacm = idep == 1 ? diveff1 : 1.0f;
            const int navail = 1;
            rivrtn(25, nriver, l2, ndtype, iscd, nd2, iuse2, v.idcd2, v.idcd2x, fac, smalln,
                   oprefft, relact, adj, v.divactb, divactl, ncnum, navail, alocfsr, depfacm,
                   v.imcdr, cid.corid(l2));
            ndnsby = ndns - ndns2;
            // What the release cut is not carried by the source structure.
            dv1.divmon(nd) = dv1.divmon(nd) - (before - v.divactb);
        }
        v.dcrdiv2 = std::max(dcrdiv2 - perCulimit(v.divactb, v.culimit), 0.0f);
        if (nriver > 0 && v.divactb <= small) {
            v.iwhy = 24;
            v.cwhy = "Available flow with River Return = 0";
            goto sourceUse;
        }

        // Step 21.
        if (v.divactb < small) {
            v.iwhy = 25;
            v.cwhy = "Bypass Flow = 0";
            goto sourceUse;
        }

        // Step 22: taken at the first carrier's node, else at the destination's.
        if (nriver <= 0) {
            takeBelow(v.divactb, v.idcd2);
            ndnsby = ndns - ndns2;
        }

        // Step 23: the bypass reach holds the water that passes it (avail only). A release to
        // the river takes the water at the first carrier, below this reach, so the reach is
        // held in that case too.
        if (ndnsby >= 1) takou2(25, ind.maxsta, avail, sy2.idncod, v.divactb, ndnsby, iscd);

        // Step 24: the destination's returns; a reservoir's reuse plan.
        if (ndtype == 3) {
            if (ipuse > 0)
                rtnsecr(25, divactl, l2, iuse2, v.idcd2, nd2, ieff2, ipuse);
            else
                rtnsec(25, divactl, l2, iuse2, v.idcd2, nd2, ieff2);
        } else if (ndtype == 2 && ipuse > 0) {
            divactl = v.divactb * oprefft;
            plancom.psuply(ipuse) = plancom.psuply(ipuse) + divactl;
            plancom.psuplyt(ipuse) = plancom.psuplyt(ipuse) + divactl;
            plancom.psto2(ipuse) = plancom.psto2(ipuse) + divactl * fac;
        }

        // Step 25: the terms-and-conditions obligation of the right's diversion it stands for.
        if (iptc > 0) {
            const float divactt = perCulimit(v.divactb, v.culimit);
            float divleft = 0.0f, rettot = 0.0f;
            settc(nlog, 25, l2, iptc, idep, fac, divactt, cufac, divleft, rettot,
                  opr2.iopsou(4, l2), plancom.pdem(iptc), plancom.pdrive(iptc), cid.cdivid(nd));
        }
    }

sourceUse:
    // Step 26: the source use. A diversion destination that is the source structure takes its
    // bypass out of the source's demand (a reservoir or plan of the same index is another
    // structure).
    if (ndtype == 3 && nd2 == nd) v.divreqx = std::max(v.divreqx - v.divactb, 0.0f);
    {
        const float limit =
            std::min({dv1.divcap(nd) - dv1.divmon(nd), v.dcrdiv1 + v.dcrdiv2, v.divreqx});
        // The trace keeps the solver's pavail of step 12.
        const float pavail = avail(leastBelow(iscd, ndns, kName));
        v.divadd = std::max(std::min(pavail, limit), 0.0f);
    }
    v.divact1 = v.divact0 + v.divadd;
    if (v.divadd > small) {
        takeBelow(v.divadd, iscd);
        rtnsec(25, v.divadd, l2, iuse, iscd, nd, ieff2);
        dv1.divmon(nd) = dv1.divmon(nd) + v.divadd;
    }

    {
        // Step 27: the flow below the destination.
        int imcdn = 0;
        float value = 0.0f;
        if (v.idcd2 > 0 && !cleanBelow(v.idcd2, ndns2, kName, imcdn, value))
            negativeStop(v, imcdn, fac);
    }

    // Step 28: the source's bookings.
    lowerDemand(iuse, v.divact1);
    dv1.usemon(iuse) = dv1.usemon(iuse) + v.divact1;
    if (dv2.irturn(iuse) == 4)
        sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + v.divact1;
    else
        sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + v.divact1;

    // Step 29: the destination's bookings (none of a bypass of 0).
    if (v.divactb > 0.0f) {
        if (ndtype == 3) {
            lowerDemand(iuse2, v.divactb * oprefft);
            dv1.divmon(nd2) = dv1.divmon(nd2) + v.divactb;
            dv1.usemon(iuse2) = dv1.usemon(iuse2) + v.divactb;
        } else if (ndtype == 7) {
            plancom.psuply(nd2) = plancom.psuply(nd2) + v.divactb * oprefft;
            plancom.psuplyt(nd2) = plancom.psuplyt(nd2) + v.divactb * oprefft;
        } else if (ndtype == 2) {
            const float divafl = v.divactb * fac * oprefft;
            rs2.cursto(nd2) = rs2.cursto(nd2) + divafl;
            const int ia = ncarry > 0 ? 4 : 18;
            const int iresty1 = 0;
            accou(ind.maxacc, ind.maxown, nd2, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax,
                  iown2, nown2, cursa, divafl, iresty1, 25, cid.cresid(nd2));
            sy3.qres(ia, nd2) = sy3.qres(ia, nd2) + divafl;
            chekres(nlog, ind.maxres, 1, 17, ind.iyr, mon, nd2, rs1.nowner, rs1.curown, rs2.cursto,
                    cid.cresid);
        }
    }

    {
        // Step 30: the delivery in the node matrix and the carriers.
        float effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
        float rloss = 0.0f;
        const int nd2x = ndtype == 3 ? nd2 : 0;
        const int nr2 = ndtype == 2 ? nd2 : 0;
        setqdiv(nlog, ncarry, nriver, nd2x, nr2, iscd, v.idcd2x, v.idcd2c, v.divactb, tranloss,
                effmaxt1, oprefft, fac, rloss, ind.maxsta, ind.maxdiv, ind.maxqdiv, sy3.qdiv, 25,
                internl, cid.corid(l2));
        if (ncarry > 0)
            setqdivc(nlog, ncarry, ncnum, nd, nd2x, l2, iscd, v.idcd2x, v.idcd2c, nriver, v.divactb,
                     tranloss, effmaxt1, fac, ind.maxsta, ind.maxdiv, ind.maxqdiv, ind.maxopr,
                     opr2.intern, dv1.idvsta, sy3.qdiv, dv1.divmon, plancom.maxrtnpp,
                     plancom.maxplan, opreff1, ipuse, plancom.pctlospp, plancom.rlossp,
                     opr2.oprlossc, opr2.internt, 25, cid.corid(l2));
    }

    {
        // Step 31: limits and results. The source use comes out of the source part left first,
        // the rest out of the split-off part; each amount is charged once.
        opr1.oprmaxm(l2) = std::max(opr1.oprmaxm(l2) - v.divactb * fac, 0.0f);
        opr1.oprmaxa(l2) = std::max(opr1.oprmaxa(l2) - v.divactb * fac, 0.0f);
        charge = perCulimit(v.divactb, v.culimit);
        divactx = charge + v.divact1;
        dv3.divd(lr) = dv3.divd(lr) + divactx;
        const float fromSource = std::min(v.divadd, v.dcrdiv1);
        splitDecreeCharge(l2, lr, v.divact0 + fromSource, charge + (v.divadd - fromSource));
        opr2.divo(l2) = opr2.divo(l2) + v.divactb;
        splitDecreeLeft(l2, v.dcrdiv1, v.dcrdiv2);
    }

end:
    // Step 32.
    if (traced) row(v, fac);

    // Step 33.
    if (nd2 > 0) {
        if (v.divactb > small) dv2.iretsw = 1;
        if (pcte * v.divalos > v.divactb + small) ishort = 1;
    }

    // Step 34.
    if (iscd > 0) getcall(iscd, callcom.imcdl(iscd), nd, FStr<12>("Diversion"));

    // Step 35.
    chekava(21, ind.maxsta, ind.numsta, avail, FStr<8>("directby"));
}
