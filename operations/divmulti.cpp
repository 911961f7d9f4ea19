// divmulti: the multiple ownership (operating rule type 46), one visit of the priority walk. The
// supply of the step of source plan nsp = iopsou(1) (psuply) is shared among ndes = oprlimit
// destination plans iopdes(2k - 1) by their percentages ropdes(2k): each destination's supply
// and storage rise by its share, the source's fall by it. Only the destination plans that are
// on (the whole part of pon not 0) are paid, as the rule input checks that their percentages add
// up to 100; when they add up to 0 nothing moves. A winter water storage supply source (plan
// type 14) pays its user plans (type 15) their percentage less what they already diverted to
// irrigate (psupdd, af); a user that diverted more than its percentage is held at what it
// diverted and the excess is taken from the other users in proportion to their percentages; the
// volumes the users diverted then come off the source's supply too. Nothing moves in the river;
// no amount goes to the driver. Amounts cfs, volumes af; fac = af per cfs of the step. Reasons:
// 0 shared; 1 switch off; 2 source off; 3 source supply zero; 4 the plans that are on have no
// percentage. The detailed trace of the rule named ccall is on with ichk 146.
#include "operations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
const FStr<8> kName = "divmulti";

struct Values {
    int iw = 0, l2 = 0, nsp = 0, ndes = 0;
    float alocfs = 0.0f, divactt = 0.0f, psuplyd = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> destType = "NA";
};

bool planOn(const int& np) { return std::trunc(plancom.pon(np)) != 0.0f; }

void heading(const Values& v) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3)",
                 "  DivMulti (Type 46); Operation Right ID = ", cid.corid(v.l2),
                 " Destination Type = ", v.destType, " Carrier (Y/N) = ", FStr<3>("No"),
                 " Associated Plan (Y/N) = ", FStr<3>("No"));
    io::writeLine(nlog, std::string("  DivMulti    iyr  mon  idy Source_ID   ")
                            .append("   Iter#  Right#     nsP    ndes")
                            .append("  alocfs  divact psuplyD")
                            .append(" iopdes1       % iopdes3       % iopdes5       %")
                            .append(" iopdes7       % iopdes9       %  DIVACT")
                            .append(" iwhy cwhy"));
    std::string u = "____________ ____ ____ ____ ____________";
    for (int i = 0; i < 18; ++i) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

void line(const Values& v, const float& fac) {
    const int mon = ind.mon, l2 = v.l2;
    const FStr<12> src = v.nsp > 0 ? plancom.pid(v.nsp) : FStr<12>("NA");
    FVec<int, 5> ides;
    FVec<float, 5> pct;
    for (int j = 1; j <= 5; ++j) {
        ides(j) = opr2.iopdes(2 * j - 1, l2);
        pct(j) = opr2.ropdes(l2, 2 * j);
    }
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,1x,a12,4i8,3f8.1,5(i8,f8.2),f8.1,i5,1x,a48)",
                 FStr<12>("  DivMulti  "), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src,
                 ind.iwx, v.iw, v.nsp, v.ndes, v.alocfs * fac, v.divactt * fac, v.psuplyd * fac,
                 ides(1), pct(1), ides(2), pct(2), ides(3), pct(3), ides(4), pct(4), ides(5),
                 pct(5), v.divactt * fac, v.iwhy, v.cwhy);
}

void overAllotted(const int& ndp, const float& alocfs, const float& pct, const float& balance,
                  const float& fac) {
    const int mon = ind.mon;
    for (const int u : {ind.nlog, io::kScreen}) {
        io::writeLine(u, "");
        io::writeLine(u, "");
        io::writeLine(u, "  DivMulti; Warning:");
        io::writeFmt(u, "(a,i5,a,a4,a,a12)", "    Year ", sy1.iyrmo(mon), " Month ",
                     charx.xmonam(mon), " WWSP User Plan ID = ", plancom.pid(ndp));
        io::writeLine(u, "    Diverted more to irrigate than its allotment");
        io::writeFmt(u, "(a,f8.0)", "      Total Allotment    = ", alocfs * fac);
        io::writeFmt(u, "(a,f8.0)", "      Percent            = ", pct * 100.0f);
        io::writeFmt(u, "(a,f8.0)", "      Allotment to user  = ", pct * alocfs * fac);
        io::writeFmt(u, "(a,f8.0)", "      Divert to Irrigate = ", plancom.psupdd(ndp));
        io::writeFmt(u, "(a,f8.0)", "      Over allotment     = ", balance * fac);
        io::writeLine(u, "    Simulation is continuing by removing the over allotment");
        io::writeLine(u, "    from other users based on their percent allotment.");
        io::writeLine(u, "    Recommend you verify the over allocation is correct.");
    }
}

[[noreturn]] void negativeStop(const Values& v, const int& imcd, const float& fac) {
    const int nlog = ind.nlog, n = ind.numsta;
    io::writeLine(nlog, "");
    logRule(nlog, {"  DivMulti; Problem Negative Available Flow "});
    io::writeFmt(nlog, "(a,i5,a,f10.3)", "            Imcd = ", imcd, " Avail (af) = ",
                 sy2b.avail(imcd) * fac);
    io::writeFmt(nlog, "(/,'  DivMulti; avail  ',/,(10f10.2))", sy2b.avail.seq(1, n));
    io::writeFmt(nlog, "(/,'  DivMulti; river  ',/,(10f10.2))", sy2b.river.seq(1, n));
    heading(v);
    line(v, fac);
    stopPrimitive("DivMulti", true);
}

// Steps 2 to 10; returns at the first reason that applies.
void share(Values& v, const float& fac) {
    const int l2 = v.l2;

    // Steps 2 to 5.
    const int nsp = opr2.iopsou(1, l2);
    v.nsp = nsp;
    const float alocfs = plancom.psuply(nsp);
    v.alocfs = alocfs;
    if (ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly switch Off")) return;
    if (plancom.pon(nsp) == 0.0f) {
        v.iwhy = 2;
        v.cwhy = "Source Plan is off";
        return;
    }
    if (alocfs < 0.001f) {
        v.iwhy = 3;
        v.cwhy = "Source Plan = zero";
        return;
    }
    v.destType = "Plan";

    // Step 6; a destination that is off takes no part.
    const int ndes = std::min((int)opr2.oprlimit(l2), max_rule_slots / 2);
    v.ndes = ndes;
    FVec<int, max_rule_slots> inegp{};
    FVec<float, max_rule_slots> pct1{}, pct2{}, pctx{};
    float pctpt = 0.0f, psuplyx = 0.0f, psuplydt = 0.0f, total = 0.0f;
    int inegpt = 0;
    for (int k = 1; k <= ndes; ++k)
        if (planOn(opr2.iopdes(2 * k - 1, l2))) total = total + opr2.ropdes(l2, 2 * k);
    if (!(total > 0.0f)) {
        v.iwhy = 4;
        v.cwhy = "Destination Plans on have no percent";
        return;
    }

    // Step 7: the winter water users that diverted more than their allotment.
    const bool winter = plancom.iplntyp(nsp) == 14;
    if (winter) {
        for (int k = 1; k <= ndes; ++k) {
            const int ndp = opr2.iopdes(2 * k - 1, l2);
            if (!planOn(ndp)) continue;
            const float pct = opr2.ropdes(l2, 2 * k) / 100.0f;
            pctx(2 * k) = pct1(2 * k) = pct2(2 * k) = pct;
            pctpt = pctpt + pct;
            const float psuplyd = plancom.psupdd(ndp) / fac;
            v.psuplyd = psuplyd;
            psuplyx = psuplyx + psuplyd;
            const float balance = pct * alocfs - psuplyd;
            if (balance < -0.001f) {
                inegpt = inegpt + 1;
                inegp(2 * k) = 1;
                pctpt = pctpt - pct;
                psuplydt = psuplydt + balance;
                overAllotted(ndp, alocfs, pct, balance, fac);
            }
        }
        if (inegpt > 0) {
            opr2.divowwx(l2) = 1.0f;
            for (int k = 1; k <= ndes; ++k) {
                const int ndp = opr2.iopdes(2 * k - 1, l2);
                if (!planOn(ndp)) continue;
                const float psuplyd = plancom.psupdd(ndp) / fac;
                const float balance = alocfs * pctx(2 * k) - psuplyd;
                if (inegp(2 * k) == 1)
                    pct2(2 * k) = pct1(2 * k) - balance / alocfs;
                else if (pctpt > 0.0f)
                    pct2(2 * k) = pct1(2 * k) + (pct1(2 * k) / pctpt) * (psuplydt / alocfs);
                // With no percentage left among the other users there is nobody to take the
                // excess from: they keep their (zero) share.
                pctx(2 * k) = pct2(2 * k);
            }
        }
    }

    // Step 8: each destination's share, less what a winter water user already diverted.
    float divactt = 0.0f;
    for (int k = 1; k <= ndes; ++k) {
        const int ndp = opr2.iopdes(2 * k - 1, l2);
        if (!planOn(ndp)) continue;
        const float pct = winter ? pctx(2 * k) : opr2.ropdes(l2, 2 * k) / 100.0f;
        float divact1 = alocfs * pct;
        const float psuplyd = plancom.iplntyp(ndp) == 15 ? plancom.psupdd(ndp) / fac : 0.0f;
        v.psuplyd = psuplyd;
        divact1 = divact1 - psuplyd;
        divactt = divactt + divact1;
        if (divact1 < -0.001f) {
            divactt = divactt - divact1;
            divact1 = 0.0f;
        }
        plancom.psuply(ndp) = plancom.psuply(ndp) + divact1;
        plancom.psuplyt(ndp) = plancom.psuplyt(ndp) + divact1;
        plancom.psto2(ndp) = plancom.psto2(ndp) + divact1 * fac;
        plancom.psuply(nsp) = plancom.psuply(nsp) - divact1;
        plancom.psto2(nsp) = plancom.psto2(nsp) - divact1 * fac;
        opr2.divoww(k, l2) = opr2.divoww(k, l2) + divact1;
    }
    v.divactt = divactt;

    // Step 9: a winter water source's supply loses what its users diverted.
    if (winter) plancom.psuply(nsp) = std::max(0.0f, plancom.psuply(nsp) - psuplyx);

    // Step 10: no negative free flow; the rule's total.
    int imcd = 1;
    dnmfsow(ind.maxsta, sy2b.avail, ind.numsta, imcd);
    if (ind.numsta >= 1 && sy2b.avail(imcd) <= -0.001f) negativeStop(v, imcd, fac);
    opr2.divo(l2) = opr2.divo(l2) + divactt;
}
} // namespace

void divmulti(const int& iw, const int& l2, int& ncallx) {
    const float fac = ruleFac();
    Values v;
    v.iw = iw;
    v.l2 = l2;
    bases.ioutx = 0;

    // Step 1: the trace switch and a check of the free flow.
    const bool traced = ruleTraced(146, cid.corid(l2), iw);
    chekava(ind.numsta, sy2b.avail, kName);
    share(v, fac);

    // Step 11: the trace, and the check again.
    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1) heading(v);
        line(v, fac);
    }
    chekava(ind.numsta, sy2b.avail, kName);
}
