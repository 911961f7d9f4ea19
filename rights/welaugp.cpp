// welaugp: the augmentation well rule (operating rule type 37, rule l2), one visit (cfs). The
// source well right nwr = iopsou(1) pumps from ground water for the demand of destination plan
// nd = iopdes(1): the least of the plan's demand pdem(nd), the right's decree left and its
// well's capacity left, never limited by the river. The pumping depletes the river and returns
// its unconsumed part as the flood part of a well right; ground water then makes up every node
// left below -0.001 cfs, node by node in index order (gw2riv). With a source augmentation plan
// ipaug = iopsou(3) the depletion and returns go through depletep and rtnsecwp (the pumping's
// current effect node by node in avtemp, the lagged parts into the plan's future obligations)
// and the plan is charged: pdrive with the pumping, and pobl of the current month slot, pdem and
// pdemt with the net effect at the node of least avtemp on the path from the well to the outlet,
// with no threshold (a net gain lowers them). Without a source plan deplete and rtnsecw are
// used and no plan but the destination is touched. Then the pumping is booked to the well
// (usemonw, divmonw), the right (divdw), the rule (divo), the node (qdiv column 24) and off the
// destination plan's demand (no floor). Reasons: 1 monthly or daily switch off, well off;
// 2 right off; 3 destination plan off; 4 plan demand below 0.001; 5 decree left, 6 capacity left
// 0.001 cfs or less. retx is set to 0 (the returns are not reported through it). The trace of
// the rule named ccall is on with ichk 137 (af of the step). ireop is left as the return call
// set it.
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {

// What the call found so far, for the trace and the failure report; -1 where not reached.
struct AugState {
    int iw = 0, l2 = 0, nwr = 0, nwe = 0, nd = 0, ipaug = 0, iscd = 0;
    float divreqx = -1.0f, avail1 = -1.0f, avail2 = -1.0f, dcrdivx = -1.0f, divcapx = -1.0f,
          divmonx = -1.0f, pdem1 = -1.0f, pdem2 = -1.0f, divactx = -1.0f, divact = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
};

void traceHeading(const AugState& s) {
    const int nlog = ind.nlog;
    const FStr<12> plan = "Plan";
    const FStr<3> no = "No", attached = s.ipaug > 0 ? "Yes" : "No";
    io::writeFmt(nlog, "(/,a,i3,a,a12,a,a12,a,a3,a,a3)", "  WelAugP; Operation Type = ", 37,
                 " Operation Right ID = ", cid.corid(s.l2), " Destination Type = ", plan,
                 " Carrier (Y/N) = ", no, " Plan (Y/N) = ", attached);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  WelAugP     iyr mon   idy Plan ID          iwx      iw     nwr     nwe"
                        "      nd"
                        " DIVREQx  Avail1  Avail2 DcrDivZ DivCapZ"
                        " DivMonx   divdw  gw2riv   Pdem1   Pdem2"
                        " DIVACTx  DIVACT iwhy cwhy");
    std::string u = " ___________ ____ ____ ____ ____________";
    for (int k = 1; k <= 17; ++k) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

void traceLine(const AugState& s) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    const int nd = opr2.iopdes(1, s.l2);
    const FStr<12> cplan = nd >= 1 && nd <= plancom.nplan ? plancom.pid(nd) : FStr<12>("NA");
    const float divdw = s.nwr > 0 ? wel.divdw(s.nwr) * fac : -1.0f;
    const float gw2riv = s.iscd > 0 ? wel.gw2riv(s.iscd) * fac : -1.0f;
    io::writeFmt(ind.nlog, "(a12, i5, 1x, a4, i5, 1x, a12, 5i8, 12f8.1, i5, 1x, a48)",
                 "  WelAugP   ", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, cplan, ind.iwx,
                 s.iw, s.nwr, s.nwe, s.nd, af(s.divreqx), af(s.avail1), af(s.avail2), af(s.dcrdivx),
                 af(s.divcapx), af(s.divmonx), divdw, gw2riv, af(s.pdem1), af(s.pdem2),
                 af(s.divactx), s.divact * fac, s.iwhy, s.cwhy);
}

// A rule whose source well or a plan lies outside the tables read stops the run.
void checkIndex(const AugState& s, const char* what, const int& value, const int& low,
                const int& high) {
    if (value >= low && value <= high) return;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12)", "  WelAugP; Problem with Operation Right ID = ", cid.corid(s.l2));
    io::writeFmt(nlog, "(a,a,a,i8,a,i3,a,i8)", "            Its ", what, " index = ", value,
                 " is not between ", low, " and ", high);
    stopPrimitive("WelAugP");
}

// Ten values of every node a line, each line beginning with the label; cfs.
void nodeLines(const char* label, const FArray<float, 1>& a) {
    for (int i1 = 1; i1 <= ind.numsta; i1 += 10) {
        const int n = std::min(10, ind.numsta - i1 + 1);
        FVec<float, 10> v;
        for (int j = 1; j <= n; ++j) v(j) = a(i1 + j - 1);
        io::writeFmt(ind.nlog, "(a17,10f10.2)", label, ioRun(&v(1), n));
    }
}

[[noreturn]] void negativeStop(const AugState& s, const int& imcd) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a17, 6i10, f10.2, 3i10, 3f10.2)", "  WelAugP Print 5", ind.iyr, ind.mon,
                 s.iw, sy2.nwrord(1, s.iw), s.nwr, s.nwe, s.divreqx, s.iscd, s.iscd, imcd, s.divact,
                 sy2b.avail(imcd), wel.gw2riv(imcd));
    nodeLines(" WelAugP: avail  ", sy2b.avail);
    nodeLines(" WelAugP: river  ", sy2b.river);
    stopPrimitive("WelAugP");
}

// Steps 2 to 10; the pumping ends at the first reason that applies.
void pump(AugState& s) {
    FArray<float, 1>& avail = sy2b.avail;
    const int l2 = s.l2;

    // Step 2: the source well right, its well and the well's node.
    s.nwr = opr2.iopsou(1, l2);
    if (s.nwr <= 0) return;
    checkIndex(s, "source well right", s.nwr, 1, wel.numdvrw);
    s.nwe = wel.idivcow(1, s.nwr);
    checkIndex(s, "source well", s.nwe, 1, wel.numdivw);
    const int nwe = s.nwe, nwr = s.nwr;
    s.iscd = wel.idvstaw(nwe);
    const int iscd = s.iscd;
    const int ndns = sy2.ndnnod(iscd);
    const int nd2 = wel.idivcow2(nwe);

    // Step 3: the switches, the plan's demand and what is left to pump, each able to end the rule.
    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Monthly switch Off")) return;
    if (wel.idivsww(nwe) == 0) {
        s.iwhy = 1;
        s.cwhy = "Source Well Structure is off";
        return;
    }
    if (wel.idvrsww(nwr) == 0) {
        s.iwhy = 2;
        s.cwhy = "Source Well Right is off";
        return;
    }
    s.ipaug = opr2.iopsou(3, l2);
    s.nd = opr2.iopdes(1, l2);
    checkIndex(s, "source plan", s.ipaug, 0, plancom.nplan);
    checkIndex(s, "destination plan", s.nd, 1, plancom.nplan);
    const int ipaug = s.ipaug, nd = s.nd;
    if (plancom.pon(nd) == 0.0f) {
        s.iwhy = 3;
        s.cwhy = "Destination Plan is off";
        return;
    }
    const float divreqx = plancom.pdem(nd);
    s.divreqx = divreqx;
    if (divreqx < 0.001f) {
        s.iwhy = 4;
        s.cwhy = "Plan Demand (DIVREQx) = 0";
        return;
    }
    const float dcrdivx = wel.dcrdivw(nwr) - wel.divdw(nwr);
    s.dcrdivx = dcrdivx;
    if (dcrdivx <= 0.001f) {
        s.iwhy = 5;
        s.cwhy = "Remaining Well Decree is zero";
        return;
    }
    const float divcapx = wel.divcapw(nwe) - wel.divmonw(nwe);
    s.divcapx = divcapx;
    s.divmonx = wel.divmonw(nwe);
    if (divcapx <= 0.001f) {
        s.iwhy = 6;
        s.cwhy = "Remaining Well Capacity is zero";
        return;
    }

    // Step 4: the pumping: the least of the plan's demand, the decree and the capacity left.
    const float divact = std::max(std::min({divreqx, dcrdivx, divcapx}), 0.0f);
    s.divactx = divact;
    s.divact = divact;

    // Steps 5 and 6: the whole pumping returns as the flood part.
    float depx = 0.0f;
    if (ipaug != 0)
        depletep(divact, depx, nwr, nwe, ipaug);
    else
        deplete(divact, depx, nwr, nwe);
    float retx2 = 0.0f, rlossx2 = 0.0f, cuact2 = 0.0f;
    const int ieff2 = 1, ispr = 0;
    if (ipaug != 0)
        rtnsecwp(divact, retx2, rlossx2, cuact2, nwe, nd2, ieff2, ispr, ipaug);
    else
        rtnsecw(divact, retx2, rlossx2, cuact2, nwe, nd2, ieff2, ispr);

    // Step 7: ground water makes up every node the depletion left negative.
    int imcd = 1;
    dnmfsow(ind.maxsta, avail, ind.numsta, imcd);
    s.avail1 = avail(imcd);
    if (avail(imcd) < -0.001f) {
        float gx = 0.0f;
        gwMakeUp(0.001f, gx);
    }

    // Step 8: the source plan is charged with the net effect below the well, whatever its sign.
    if (ipaug >= 1) {
        s.pdem1 = plancom.pdem(ipaug);
        chargeNetEffect(ipaug, iscd, ndns, divact, "WelAugP");
        s.pdem2 = plancom.pdem(ipaug);
    }

    // Step 9: the run stops on a flow of -0.001 cfs or less left anywhere.
    dnmfsow(ind.maxsta, avail, ind.numsta, imcd);
    s.avail2 = avail(imcd);
    if (avail(imcd) <= -0.001f) negativeStop(s, imcd);

    // Step 10: the pumping booked to the well, the right, the rule, the plan and the node.
    wel.usemonw(nwe) = wel.usemonw(nwe) + divact;
    wel.divmonw(nwe) = wel.divmonw(nwe) + divact;
    wel.divdw(nwr) = wel.divdw(nwr) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    plancom.pdem(nd) = plancom.pdem(nd) - divact;
    sy3.qdiv(24, iscd) = sy3.qdiv(24, iscd) + divact;
}

} // namespace

void chargeNetEffect(const int& ipaug, const int& iscd, const int& ndns, const float& divact,
                     const FStr<12>& ccallby) {
    plancom.pdrive(ipaug) = plancom.pdrive(ipaug) + divact;
    int imcp = iscd;
    dnmfso2(ind.maxsta, sy4.avtemp, sy2.idncod, iscd, ndns, imcp, ccallby);
    const float n = sy4.avtemp(imcp);
    plancom.pobl(ind.imo, ipaug) = plancom.pobl(ind.imo, ipaug) - n;
    plancom.pdem(ipaug) = plancom.pdem(ipaug) - n;
    plancom.pdemt(ipaug) = plancom.pdemt(ipaug) - n;
}

void welaugp(const int& iw, const int& l2, float& retx, float& divact, int& ncallx) {
    FArray<float, 1>& avail = sy2b.avail;

    // Step 1: starting values, and the network checked on the way in.
    AugState s;
    s.iw = iw;
    s.l2 = l2;
    divact = 0.0f;
    retx = 0.0f;
    chekava(ind.numsta, avail, "welaugp");
    for (int n = 1; n <= ind.numsta; ++n) sy4.avtemp(n) = 0.0f;

    pump(s);
    divact = s.divact;

    // Step 11: the trace, and the network checked on the way out.
    if (ruleTraced(137, cid.corid(l2), iw)) {
        if (ncallx == 0) traceHeading(s);
        ncallx = ncallx + 1;
        traceLine(s);
    }
    chekava(ind.numsta, avail, "welaugp");
}
