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
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"

namespace {
constexpr float small = 0.001f;
const FStr<12> kName = "directex";

// What the trace and the negative-flow table print.
struct Values {
    int iw = 0, l2 = 0, lr = 0, nd = 0, iuse2 = 0, iuse = 0, nd2 = 0, iuse2x = 0, imcdx = 0,
        imcds = 0;
    int nriver = 0, ncarry = 0, imcdr = 0, idcd2 = 0;
    float oprefft = 1, divreqx2 = 0, availx = 0, divalos = 0, dcrdiv2 = 0, divcu = 0, pavail = 0;
    float culimit = 0, tclimit = 0, oprmax1 = 0, pfail1 = 0, divcarry = 0, divcap1 = 0;
    float divcap2 = 0, dcrdiv1 = 0, divact0 = 0, divadd = 0, divact1 = 0, divacte = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> label = "NA", criver = "NA";
    int iptc = 0, ipuse = 0;
};

FStr<3> yesNo(const bool& b) { return b ? FStr<3>("Yes") : FStr<3>("No"); }

void heading(const Values& v) {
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
void row(const Values& v, const float& fac, const char* label) {
    const int mon = ind.mon;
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
[[noreturn]] void negativeStop(const Values& v, const char* label, const int& imcd, const float& q1,
                               const float& q2, const float& fac) {
    const int nlog = ind.nlog;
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
    io::writeList(io::kScreen, "    Stopped in DirectEx");
    io::writeList(io::kScreen, "    See the *.log file");
    io::writeList(nlog, "    Stopped in DirectEx");
    heading(v);
    row(v, fac, "  Problem   ");
    stopRun(1);
}
} // namespace

void directex(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    Values v;
    v.iw = iw;
    v.l2 = l2;

    // Step 1: set-up.
    bases.ioutx = 0;
    callcom.ioutc = 0;
    const bool traced = ruleTraced(124, cid.corid(l2), iw);
    const float fac = ruleFac();
    divactx = 0.0f;
    ishort = 0;
    v.divcarry = -1.0f / fac;
    v.nd2 = opr2.iopdes(1, l2);
    const int nd2 = v.nd2;
    const int ndtype = repx.iopdesr(l2);
    if (ndtype == 2) v.label = "Reservoir";
    if (ndtype == 3) v.label = "Diversion";
    if (ndtype == 7) v.label = "Plan";
    const float pcts = 1.0f - opr1.oprpct(l2) / 100.0f;
    v.oprmax1 = std::max(std::min(opr1.oprmaxm(l2), opr1.oprmaxa(l2)), 0.0f) / fac;
    int ncarry = opr2.intern(l2, 1) > 0 ? 1 : 0;
    int ioprloss = 0, nriver = 0, ncnum = 0, internl = 0;
    float oprlost = 0.0f, opreff1 = 1.0f, tranloss = 0.0f;
    setloss(nlog, 24, l2, fac, ind.maxopr, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss,
            ncarry, nriver, ncnum, oprlost, opreff1, v.oprefft, tranloss, opr2.internt, internl,
            cid.corid(l2));
    const float oprefft = v.oprefft;
    v.nriver = nriver;
    v.ncarry = ncarry;
    if (nriver > 0) v.criver = cid.cstaid(nriver);
    chekava(20, ind.maxsta, ind.numsta, avail, FStr<8>("directex"));

    // Step 2: the switch only suppresses the exchange (step 10).
    const bool ioff = ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly switch Off");

    // Step 3.
    v.iptc = opr2.iopsou(3, l2);
    v.ipuse = opr1.ireuse(l2);
    const int iptc = v.iptc, ipuse = v.ipuse;
    v.lr = opr2.iopsou(1, l2);
    const int lr = v.lr;
    v.nd = dv3.idivco(1, lr);
    const int nd = v.nd;

    int iscd = 0, ndns = 0, iuse = 0, iuse2 = 0, iown2 = 0, nown2 = 0, ndns2 = 0, idep = 0;
    int ieff2 = 1, idcd2c = 0, idcd2x = 0;
    float diveff1 = 0.0f, cufac = 0.0f, cursa = 0.0f, divactl = 0.0f, divaloe = 0.0f;
    float divreqx = 0.0f, sourceLeft = 0.0f;

    // Step 4.
    if (dv1.idivsw(nd) == 0) {
        v.iwhy = 2;
        v.cwhy = "Source Structure is Off";
        goto end;
    }

    // Step 5: the source.
    iscd = dv1.idvsta(nd);
    ndns = sy2.ndnnod(iscd);
    iuse = dv1.nduser(nd);
    v.iuse = iuse;
    divreqx = userDemand(iuse);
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
    v.tclimit = idep == 1 ? v.culimit : diveff1;
    cufac = opr1.opreff(mon, l2) / 100.0f;
    splitDecreeLeft(l2, v.dcrdiv1, v.dcrdiv2);
    v.divcap1 = dv1.divcap(nd) - dv1.divmon(nd);
    v.divcap2 = v.divcap1;

    {
        // Step 6: the destination; one that is off moves nothing.
        const int off = splitDestination(l2, ndtype, nd2, fac, kName, idcd2x, iuse2, iown2, nown2,
                                         cursa, v.divreqx2);
        if (ndtype == 3) v.iuse2x = v.iuse2 = iuse2;
        if (ndtype == 2) v.iuse2x = iown2;
        if (off != 0) {
            v.iwhy = off;
            v.cwhy = off == 3   ? "Destination Structure is Off"
                     : off == 4 ? "Destination Plan is Off"
                                : "Destination Reservoir is Off";
            goto end;
        }
    }

    // Step 7: carriers.
    v.idcd2 = idcd2x;
    ndns2 = sy2.ndnnod(idcd2x);
    if (ncarry >= 1) {
        const int c = opr2.intern(l2, 1);
        v.idcd2 = idcd2c = dv1.idvsta(c);
        ndns2 = sy2.ndnnod(v.idcd2);
        v.divcarry = dv1.divcap(c) - dv1.divmon(c);
    }

    // Step 8: the flow at the source, the decree and the source's capacity.
    v.imcdx = leastBelow(iscd, ndns, kName);
    v.availx = avail(v.imcdx);
    if (v.availx <= small) {
        v.iwhy = 6;
        v.cwhy = "Available flow at Source (AvailX) = 0";
        goto end;
    }
    v.divalos = std::max(v.dcrdiv1 + v.dcrdiv2, 0.0f);
    if (v.divalos <= small) {
        v.iwhy = 7;
        v.cwhy = "Remaining Decree (Dcrdiv1+Dcrdiv2)= 0";
        goto end;
    }
    if (v.divcap1 <= small) {
        v.iwhy = 10;
        v.cwhy = "Remaining capacity at source (DivCap1) = 0";
        goto end;
    }

    {
        // Step 9: the source share, taken even when it is 0.
        const float divalo = std::max(std::min({v.dcrdiv1, pcts * v.divcap1, divreqx}), 0.0f);
        v.imcds = leastBelow(iscd, ndns, kName);
        v.divact0 = std::min(avail(v.imcds), divalo);
        takeBelow(v.divact0, iscd);
        rtnsec(24, v.divact0, l2, iuse, iscd, nd, ieff2);
        dv1.divmon(nd) = dv1.divmon(nd) + v.divact0;
        v.divcap2 = v.divcap1 - v.divact0;
        sourceLeft = std::max(v.dcrdiv1 - v.divact0, 0.0f);
    }

    // Steps 10 and 11.
    if (ioff) {
        v.iwhy = 11;
        v.cwhy = "Monthly exchange switch is off";
        goto sourceUse;
    }
    if (iptc > 0 && plancom.ipfail(iptc) == 1 && plancom.pfail(iptc) > small) {
        v.iwhy = 12;
        v.cwhy = "T&C Plan Failure > 0";
        goto sourceUse;
    }

    {
        // Step 12: the exchange potential, from the first carrier's node or the destination's
        // down to the outlet.
        const float a = avail(leastBelow(v.idcd2, ndns2, kName));

        // Step 13: the exchange allowance.
        const float cap1 = dv1.divcap(nd) - dv1.divmon(nd);
        if (ndtype == 3) {
            divaloe = std::max(std::min(std::min({dv1.divcap(nd2) - dv1.divmon(nd2), v.dcrdiv2, a,
                                                  cap1, v.divreqx2}) /
                                            oprefft,
                                        v.oprmax1),
                               0.0f);
        } else if (ndtype == 7) {
            const float m = plancom.iplntyp(nd2) == 11
                                ? std::min({a, cap1, v.divreqx2, v.dcrdiv2})
                                : std::min({a, cap1, v.divreqx2, v.dcrdiv2, plancom.pdem(nd2)});
            divaloe = std::max(std::min(m / oprefft, v.oprmax1), 0.0f);
        } else if (ndtype == 2) {
            divaloe =
                std::max(std::min(std::min({a, v.dcrdiv2, v.divreqx2}) / oprefft, v.oprmax1), 0.0f);
        }

        // Step 14: every carrier's capacity left.
        if (ncarry > 0) {
            const int noprs = 0;
            setcarl(nlog, 24, l2, fac, ind.maxopr, ind.maxdiv, opr2.intern, opr2.oprlossc, ncarry,
                    ncnum, noprs, opr2.internt, opreff1, dv1.divcap, dv1.divmon, v.divcarry,
                    divaloe);
        }
    }

    // Step 15.
    if (divaloe <= small) {
        v.iwhy = 13;
        v.cwhy = "Demand, Capacity or Exchange Potential = 0";
        goto sourceUse;
    }

    {
        // Step 16: the exchange. What it is charged (q / culimit) stays within the split-off
        // part, which it comes off once its amount is settled (after a release to the river).
        v.divcu = v.culimit * divaloe;
        v.divacte = std::max(std::min({divaloe, v.divcu, v.dcrdiv2, v.dcrdiv2 * v.culimit}), 0.0f);
        const float before = v.divacte;
        const float dcrdiv2 = v.dcrdiv2;
        dv1.divmon(nd) = dv1.divmon(nd) + v.divacte;
        v.divcap2 = v.divcap2 - v.divacte;
        divactl = v.divacte * oprefft;
        if (v.divacte < small) {
            v.dcrdiv2 = std::max(dcrdiv2 - perCulimit(v.divacte, v.culimit), 0.0f);
            v.iwhy = 16;
            v.cwhy = "Exchange = 0";
            goto sourceUse;
        }

        if (nriver > 0) {
            // Step 17: released to the river at nriver and taken again at the destination.
            float smalln = 0.0f, relact = 0.0f, adj = 0.0f, alocfsr = 0.0f;
            const float depfacm = idep == 1 ? diveff1 : 1.0f;
            const int navail = 1;
            rivrtn(24, nriver, l2, ndtype, iscd, nd2, iuse2, v.idcd2, idcd2x, fac, smalln, oprefft,
                   relact, adj, v.divacte, divactl, ncnum, navail, alocfsr, depfacm, v.imcdr,
                   cid.corid(l2));
            // What the release cut is not carried by the source structure.
            dv1.divmon(nd) = dv1.divmon(nd) - (before - v.divacte);
            v.divcap2 = v.divcap2 + (before - v.divacte);
        }
        v.dcrdiv2 = std::max(dcrdiv2 - perCulimit(v.divacte, v.culimit), 0.0f);
        if (nriver > 0 && v.divacte <= small) {
            v.iwhy = 15;
            v.cwhy = "Available flow with River Return = zero";
            goto sourceUse;
        }

        // Step 18: the exchanged water leaves the river at the destination's side only.
        if (nriver <= 0) takeBelow(v.divacte, v.idcd2);

        // Step 19: the destination's returns and the terms-and-conditions obligation.
        if (ndtype == 3) {
            if (ipuse > 0)
                rtnsecr(24, divactl, l2, iuse2, v.idcd2, nd2, ieff2, ipuse);
            else
                rtnsec(24, divactl, l2, iuse2, v.idcd2, nd2, ieff2);
        }
        if (iptc > 0) {
            const float divactt = perCulimit(v.divacte, v.culimit);
            float divleft = 0.0f, rettot = 0.0f;
            settc(nlog, 24, l2, iptc, idep, fac, divactt, cufac, divleft, rettot,
                  opr2.iopsou(4, l2), plancom.pdem(iptc), plancom.pdrive(iptc), cid.cdivid(nd));
        }
    }

sourceUse : {
    // Step 20: the source use, after a check below the source.
    const int imcd = leastBelow(iscd, ndns, kName);
    if (avail(imcd) <= -small) negativeStop(v, "  DirectEx_2", imcd, v.divact0, 0.0f, fac);
    float demand = std::max(divreqx - v.divact0, 0.0f);
    // A diversion destination that is the source structure takes its exchange out of the
    // source's demand (a reservoir or plan of the same index is another structure).
    if (ndtype == 3 && nd2 == nd) demand = std::max(demand - v.divacte, 0.0f);
    v.pavail = avail(imcd);
    const float limit = std::min({dv1.divcap(nd) - dv1.divmon(nd), sourceLeft + v.dcrdiv2, demand});
    v.divadd = std::max(std::min(limit, v.pavail), 0.0f);
    v.divact1 = v.divact0 + v.divadd;
    if (v.divadd > small) {
        takeBelow(v.divadd, iscd);
        rtnsec(24, v.divadd, l2, iuse, iscd, nd, ieff2);
        dv1.divmon(nd) = dv1.divmon(nd) + v.divadd;
    }
}

    {
        // Step 21: the flow below the destination.
        int imcdn = 0;
        float value = 0.0f;
        if (!cleanBelow(v.idcd2, ndns2, kName, imcdn, value))
            negativeStop(v, "  DirectEx_3", imcdn, v.divact1, v.divadd, fac);
    }

    // Step 22: the source's bookings.
    lowerDemand(iuse, v.divact1);
    dv1.usemon(iuse) = dv1.usemon(iuse) + v.divact1;
    if (dv2.irturn(iuse) == 4)
        sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + v.divact1;
    else
        sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + v.divact1;

    // Step 23: the destination's bookings (none of an exchange of 0); a reservoir stores the
    // whole exchange, its carrier losses not taken off.
    if (v.divacte > 0.0f) {
        if (ndtype == 3) {
            lowerDemand(iuse2, v.divacte * oprefft);
            dv1.divmon(nd2) = dv1.divmon(nd2) + v.divacte;
            dv1.usemon(iuse2) = dv1.usemon(iuse2) + v.divacte;
        } else if (ndtype == 7) {
            plancom.psuply(nd2) = plancom.psuply(nd2) + v.divacte * oprefft;
            plancom.psuplyt(nd2) = plancom.psuplyt(nd2) + v.divacte * oprefft;
        } else if (ndtype == 2) {
            const float divafl = v.divacte * fac;
            rs2.cursto(nd2) = rs2.cursto(nd2) + divafl;
            const int ia = ncarry > 0 ? 4 : 18;
            const int iresty1 = 0;
            accou(ind.maxacc, ind.maxown, nd2, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax,
                  iown2, nown2, cursa, divafl, iresty1, 124, cid.cresid(nd2));
            sy3.qres(ia, nd2) = sy3.qres(ia, nd2) + divafl;
            chekres(nlog, ind.maxres, 1, 17, ind.iyr, mon, nd2, rs1.nowner, rs1.curown, rs2.cursto,
                    cid.cresid);
        }
    }

    {
        // Step 24: the delivery in the node matrix and the carriers; a reservoir's reuse plan.
        float effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
        if (ndtype != 7) sy3.qdiv(38, iscd) = sy3.qdiv(38, iscd) + v.divacte;
        float rloss = 0.0f;
        const int nd2x = ndtype == 3 ? nd2 : 0;
        const int nr2 = ndtype == 2 ? nd2 : 0;
        setqdiv(nlog, ncarry, nriver, nd2x, nr2, iscd, idcd2x, idcd2c, v.divacte, tranloss,
                effmaxt1, oprefft, fac, rloss, ind.maxsta, ind.maxdiv, ind.maxqdiv, sy3.qdiv, 24,
                internl, cid.corid(l2));
        if (ncarry > 0)
            setqdivc(nlog, ncarry, ncnum, nd, nd2x, l2, iscd, idcd2x, idcd2c, nriver, v.divacte,
                     tranloss, effmaxt1, fac, ind.maxsta, ind.maxdiv, ind.maxqdiv, ind.maxopr,
                     opr2.intern, dv1.idvsta, sy3.qdiv, dv1.divmon, plancom.maxrtnpp,
                     plancom.maxplan, opreff1, ipuse, plancom.pctlospp, plancom.rlossp,
                     opr2.oprlossc, opr2.internt, 24, cid.corid(l2));
        if (ndtype == 2 && ipuse > 0) {
            plancom.psuply(ipuse) = plancom.psuply(ipuse) + divactl;
            plancom.psuplyt(ipuse) = plancom.psuplyt(ipuse) + divactl;
            plancom.psto2(ipuse) = plancom.psto2(ipuse) + divactl * fac;
        }
    }

    {
        // Step 25: limits and results. The source use comes out of the source part left first,
        // the rest out of the split-off part; each amount is charged once.
        opr1.oprmaxm(l2) = std::max(opr1.oprmaxm(l2) - v.divacte * fac, 0.0f);
        opr1.oprmaxa(l2) = std::max(opr1.oprmaxa(l2) - v.divacte * fac, 0.0f);
        const float charge = perCulimit(v.divacte, v.culimit);
        divactx = v.divact1 + charge;
        dv3.divd(lr) = dv3.divd(lr) + divactx;
        const float fromSource = std::min(v.divadd, sourceLeft);
        splitDecreeCharge(l2, lr, v.divact0 + fromSource, charge + (v.divadd - fromSource));
        divactl = v.divacte * oprefft;
        opr2.divo(l2) = opr2.divo(l2) + v.divacte;
        splitDecreeLeft(l2, v.dcrdiv1, v.dcrdiv2);
    }

end:
    // Step 26.
    if (traced && (daycom.iday != 1 || v.divact1 + v.divacte >= small)) {
        if (ncallx == 0) heading(v);
        ncallx = ncallx + 1;
        row(v, fac, "  DirectEx  ");
    }
    if (nd2 > 0) {
        if (v.divacte > small) dv2.iretsw = 1;
        if (divaloe > v.divacte + small) ishort = 1;
        if (ioff) ishort = 0;
    }
    if (iscd > 0) getcall(iscd, callcom.imcdl(iscd), nd, FStr<12>("Diversion"));
    chekava(20, ind.maxsta, ind.numsta, avail, FStr<8>("directex"));
}
