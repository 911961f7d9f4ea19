// divrplp2: operating rule type 49 ("Reuse to a Plan Exchange"). Meets the remaining demand pdem
// of plan npd = -iopdes(1) (and of a second plan npd2 = iopdes(3), whose node then becomes the
// delivery node) by exchange, from account iopsou(2) of reservoir iopsou(1) within its release
// room, or from the supply of plan -iopsou(1). The destination takes the water at its node (or at
// the first carrier's headgate) and the source gives it up at its own; the exchange is limited by
// the least free flow from the delivery node down to the node above the exchange point
// iexpoint(l2), and only that reach loses free flow (by the amount less the carriers' losses). A
// reservoir source releases into the river at its node (adding nothing to the free flow there);
// a plan source's supply is already in the river. divactx: the amount (cfs). Reasons: 0
// exchanged; 1 switch off; 2 empty account; 3 no release room; 4 no plan supply; 5 source off; 7
// and 8 a plan's demand is zero; 9 no demand or capacity; 10 no carrier room; 11 no exchange
// potential. Trace with ichk 149 for the rule named ccall.
#include "releases.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What a call found, for its trace (cfs; -1/fac where not reached).
struct Exchange {
    int iw = 0, l2 = 0, nsr = 0, np = 0, npd = 0, npd2 = 0, iscd = 0, idcd = 0, ndnd = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA"; // printed in 36 columns
    float alocfs0 = 0, alocfs = 0, pavail = 0, divcarry = 0, relact = 0, divactT = 0;
};

void traceHeader(const Exchange& e) {
    const int l2 = e.l2;
    const FStr<12> src = e.nsr > 0 ? "Reservoir" : "Plan";
    const FStr<3> carrier = opr2.intern(l2, 1) > 0 ? "Yes" : "No";
    io::writeLine(ind.nlog, "");
    io::writeFmt(ind.nlog,
                 "('  DivrplP2 (Type 49); Operation Right ID = ',a12,' Source Type = ',a12,"
                 "' Destination Type = ',a12,' Carrier (Y/N) = ',a3,' T&C Plan (Y/N) = ',a3,"
                 "' Reuse Plan (Y/N) = ',a3,' Diversion Type = ',a12)",
                 cid.corid(l2), src, FStr<12>("Plan"), carrier, FStr<3>("No"), FStr<3>("No"),
                 oprc.cdivtyp(l2));
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, "  DivrplP2    iyr mon   day Source ID    Dest ID       iwx   iw   l2"
                            "  npd  AloCfs0  AloCfs  Pavail DivCary  RelAct      NA      NA"
                            "  AvailX  DivAct iwhy Comment");
    io::writeLine(ind.nlog, " ___________ ____ ____ ____ ____________ ____________ ____ ____ ____"
                            " ____ _______ _______ _______ _______ _______ _______ _______ _______"
                            " _______ ____ ____________________________________");
}

void traceLine(const Exchange& e) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = ruleFac();
    FArray<float, 1>& avail = sy2b.avail;
    float availx = -1.0f / fac;
    if (e.idcd > 0) {
        int imcd = 0;
        dnmfso2(ind.maxsta, avail, sy2.idncod, e.idcd, e.ndnd, imcd, cid.corid(e.l2));
        availx = avail(imcd);
    }
    const float qdiv30 = e.idcd > 0 ? sy3.qdiv(30, e.idcd) * fac : -1.0f;
    io::writeList(nlog, " DivrplP2 Out; qdiv30, qdiv35", qdiv30, -1.0f);
    const FStr<12> src = e.nsr > 0 ? cid.cresid(e.nsr) : (e.np > 0 ? plancom.pid(e.np) : "NA");
    const int pd = e.npd2 > 0 ? e.npd2 : e.npd;
    const FStr<12> dest = pd > 0 ? plancom.pid(pd) : FStr<12>("NA");
    const char* f = daycom.iday == 1
                        ? "(a12, i5, 1x,a4, i5, 2(1x,a12), 4i5, 9f8.3, i5, 1x,a36, 2i5, 20f8.3)"
                        : "(a12, i5, 1x,a4, i5, 2(1x,a12), 4i5, 9f8.1, i5, 1x,a36, 2i5, 20f8.1)";
    io::writeFmt(nlog, f, FStr<12>("  DivrplP2  "), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 src, dest, ind.iwx, e.iw, e.l2, e.npd, e.alocfs0 * fac, e.alocfs * fac,
                 e.pavail * fac, e.divcarry * fac, std::abs(e.relact) * fac, -1.0f, -1.0f,
                 availx * fac, e.divactT * fac, e.iwhy, FStr<36>(e.cwhy.view()));
    if (e.divactT * fac > 0.001f && availx * fac < -0.001f) io::writeLine(nlog, "*****");
}

struct Carry {
    int ioprloss = 0, ncarry = 0, nriver = 0, ncnum = 0, internl = 0, idcdc = 0;
    float oprlost = 0, opreff1 = 1, oprefft = 1, tranloss = 0;
};

// Steps 5 to 17; divact is the amount (0 until step 13).
void exchange(Exchange& e, Carry& c, float& divact) {
    const int l2 = e.l2;
    const float fac = ruleFac();
    FArray<float, 1>& avail = sy2b.avail;
    constexpr float small = 0.001f;
    auto why = [&](const int& code, const char* text) {
        e.iwhy = code;
        e.cwhy = text;
    };

    // Step 5: the monthly switch, and the daily one in a daily run.
    if (ruleSwitchOff(l2, e.iwhy, e.cwhy, "Monthly Switch is off")) return;

    // Step 6: the source.
    int ioff = 0, iown = 0;
    const int nsr = e.nsr, np = e.np;
    if (nsr > 0) {
        if (rs1.iressw(nsr) == 0) ioff = 2;
        e.iscd = rs2.irssta(nsr);
        iown = accountIndex("DivrplP2", cid.corid(l2), nsr, opr2.iopsou(2, l2));
        e.alocfs0 = rs1.curown(iown) / fac;
        e.alocfs = e.alocfs0;
        if (e.alocfs < small) return why(2, "Source Reservoir (curown) = zero");
        e.alocfs = std::max(std::min(rs1.flomax(nsr) - sy2b.river(e.iscd), e.alocfs), 0.0f);
        if (e.alocfs < small) return why(3, "Maximum river discharge = zero");
    } else {
        if ((int)plancom.pon(np) == 0) ioff = 1;
        e.iscd = plancom.ipsta(np);
        e.alocfs0 = plancom.psuply(np);
        e.alocfs = std::max(plancom.psuply(np), 0.0f);
        if (e.alocfs <= small) return why(4, "Plan Supply = zero");
    }
    const int iscd = e.iscd;
    const int ndns = sy2.ndnnod(iscd);
    if (ioff > 0) {
        io::writeList(ind.nlog, " DivrplP2; ioff", ioff);
        return why(5, "Plan or Div or Res is off");
    }

    // Steps 7 and 8: the destination plans.
    const int npd = e.npd, npd2 = e.npd2;
    e.idcd = plancom.ipsta(npd);
    e.ndnd = sy2.ndnnod(e.idcd);
    float divalo = plancom.pdem(npd);
    if (npd2 > 0) {
        e.idcd = plancom.ipsta(npd2);
        e.ndnd = sy2.ndnnod(e.idcd);
        divalo = std::min(divalo, plancom.pdem(npd2));
    }
    if (plancom.pdem(npd) <= small) return why(7, "Dest. Total Plan Demand is zero");
    if (npd2 > 0 && plancom.pdem(npd2) <= small) return why(8, "Dest. Second Plan Demand is zero");

    // Steps 9 to 11: the carriers.
    if (opr2.intern(l2, 1) > 0) {
        e.idcd = dv1.idvsta(opr2.intern(l2, 1));
        c.idcdc = e.idcd;
        e.ndnd = sy2.ndnnod(e.idcd);
    }
    const int idcd = e.idcd, ndnd = e.ndnd;
    if (divalo <= small) return why(9, "Demand or Capacity = 0");
    if (c.ncarry > 0) {
        setcarl(l2, opr2.intern, opr2.oprlossc, c.ncarry, c.ncnum, 0, opr2.internt, c.opreff1,
                dv1.divcap, dv1.divmon, e.divcarry, divalo);
        if (e.divcarry < small) return why(10, "Carrier capacity (Divcarry) = 0");
    }

    // Step 12: the least free flow of the exchange reach, above the exchange point.
    const int iexp = opr2.iexpoint(l2);
    int imcd = idcd, iss = idcd;
    for (int n = 1; n <= ndnd && iss > 0; ++n) {
        if (iss == iexp) break;
        if (avail(iss) < avail(imcd)) imcd = iss;
        iss = sy2.idncod(iss);
    }
    e.pavail = std::max(avail(imcd), 0.0f);

    // Step 13: the amount: the demand, the reach's free flow and the supply.
    divact = std::max(std::min(std::min(divalo, e.pavail), e.alocfs), 0.0f);
    e.divactT = divact;
    e.relact = -divact;
    if (divact <= small) return why(11, "Exchange potential = 0");

    // Steps 14 and 15.
    e.iwhy = 0;
    e.cwhy = "NA";
    const float divactl = divact * c.oprefft;
    if (nsr > 0) {
        const float availx = avail(iscd);
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, e.relact, ndns, iscd);
        availSet(avail, iscd, availx);
    }
    takou2(49, ind.maxsta, avail, sy2.idncod, divactl, ndnd, idcd);
    const float back = -divactl;
    takou2(49, ind.maxsta, avail, sy2.idncod, back, sy2.ndnnod(iexp), iexp);

    // Step 16: the destination plans' demand and volume.
    for (const int p : {npd, npd2}) {
        if (p <= 0) continue;
        plancom.pdem(p) = plancom.pdem(p) - divact;
        const int t = plancom.iplntyp(p);
        if (t == 3 || t == 5) plancom.psto2(p) = std::max(plancom.psto2(p) + divact * fac, 0.0f);
    }

    // Step 17: the source's bookings.
    const float relaf = divact * fac;
    if (np > 0) {
        plancom.psuply(np) = std::max(plancom.psuply(np) - divact, 0.0f);
        const int t = plancom.iplntyp(np);
        if (t == 3 || t == 5) plancom.psto2(np) = std::max(plancom.psto2(np) - relaf, 0.0f);
    } else {
        rs2.cursto(nsr) = rs2.cursto(nsr) - relaf;
        rs1.curown(iown) = rs1.curown(iown) - relaf;
        if (c.ncarry == 0) {
            sy3.qres(12, nsr) = sy3.qres(12, nsr) + relaf;
            account.accr(12, iown) = account.accr(12, iown) + relaf;
        } else {
            sy3.qres(11, nsr) = sy3.qres(11, nsr) + relaf;
            account.accr(11, iown) = account.accr(11, iown) + relaf;
            sy3.qdiv(18, iscd) = sy3.qdiv(18, iscd) + divact;
        }
        chekres(ind.nlog, ind.maxres, 1, 49, ind.iyr, ind.mon, nsr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    }
}
} // namespace

void divrplp2(const int& iw, const int& l2, float& divactx, int& ncallx) {
    const float fac = ruleFac();

    // Steps 1 and 2.
    divactx = 0.0f;
    Exchange e;
    e.iw = iw;
    e.l2 = l2;
    e.divactT = -1.0f / fac;
    e.divcarry = -1.0f / fac;
    const bool traced = ruleTraced(149, cid.corid(l2), iw);
    const int isou = opr2.iopsou(1, l2);
    if (isou > 0)
        e.nsr = isou;
    else
        e.np = -isou;
    e.npd = -opr2.iopdes(1, l2);
    e.npd2 = opr2.iopdes(3, l2);
    Carry c;
    c.ncarry = std::max(opr2.intern(l2, 1), 0);

    // Step 3: the carriers' losses and the carrier code.
    setloss(ind.nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, c.ioprloss, c.ncarry, c.nriver,
            c.ncnum, c.oprlost, c.opreff1, c.oprefft, c.tranloss, opr2.internt, c.internl,
            cid.corid(l2));

    // Step 4: no negative free flow on entry.
    chekava(ind.numsta, sy2b.avail, "divrplp2");

    float divact = 0.0f;
    exchange(e, c, divact);
    divactx = divact;

    // Step 18: the rule's total, the carried water and its losses, the trace and a check.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (c.ncarry > 0) {
        float effmaxt1 = 0.0f;
        setqdivc({l2, c.ncarry, c.ncnum, c.opreff1}, e.iscd, 0, divact, effmaxt1, 49);
    }
    if (traced) {
        if (ncallx == 0) traceHeader(e);
        ncallx = ncallx + 1;
        traceLine(e);
    }
    chekava(ind.numsta, sy2b.avail, "divrplp2");
}
