// welrech: the recharge well (operating rule type 44, rule l2). Well right nwr = iopsou(1) pumps
// its well nwe into recharge storage: the accounts of reservoir nr = iopdes(1) given by
// iopdes(2) (n the n-th account, -n the first n together). Unlike a well right the pumping is
// limited by the river: by avail at the well's node and the least avail from there to the
// outlet; and by the accounts' free space and the reservoir's room below its target (not for
// iressw 3) and below its capacity (af over the step factor, grossed up for the rule's loss
// oprloss percent), the decree left and the capacity left (cfs). The pumping depletes the river
// through the well's depletion table and returns nothing; ground water then makes up every node
// the depletion left below -0.001 cfs (gw2riv). With a plan ipaug = ireuse(l2) the depletion is
// charged to it (depletep), its pdrive rises by the pumping, the net effect at the critical node
// below the well raises pobl(imo), pdem and pdemt, and pdem falls by the pumping. Booked: the
// well and right totals, carryw, qdiv columns 18 and 24, the reservoir content and its accounts
// (accou by ownership, accr column 2) with the net amount, qres column 2 with the gross amount
// (af). A reservoir left short by more than 0.001 cfs records the call location. The amount
// pumped is reported through divo(l2) only. Reasons: 1 monthly or daily switch off, 2 well off,
// 3 right off, 4 reservoir off, 5 no free space, 6 no demand, 8 and 9 no flow at or below the
// well, 10 decree used up, 11 capacity used up. An account position outside the reservoir's
// own accounts stops the run, as does a flow of -0.001 cfs or less left after the ground-water
// step. The trace of the rule named ccall is on with ichk 144 (values af of the step).
#include "rights.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "walkspeed/walkspeed.h"

namespace {

// What the call found, for the trace and the failure report; -1 where not reached (cfs).
struct RwState {
    int iw = 0, l2 = 0, nwr = -1, nwe = -1, nr = -1, iscd = -1, ipaug = 0, iwhy = 0;
    float divreqx1 = -1.0f, availx = -1.0f, dcrdivx = -1.0f, divcapx = -1.0f, divmon0 = -1.0f,
          pdem1 = -1.0f, pdem2 = -1.0f, divact = 0.0f;
    FStr<48> cwhy = "NA";
};

void traceHeading(const RwState& s) {
    const int nlog = ind.nlog;
    const FStr<3> plan = s.ipaug > 0 ? "Yes" : "No";
    io::writeFmt(nlog, "(/,72('_'),/,a,a12,a,a12,a,a3,a,a3)",
                 "  WelRech (Type 44); Operation Right ID = ", cid.corid(s.l2),
                 " Destination Type = ", FStr<12>("Reservoir"), " Carrier (Y/N) = ", FStr<3>("No"),
                 " Plan (Y/N) = ", plan);
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string("  WelRech     iyr  mon  idy Source_ID   ")
                            .append("   Iter#  Right#     Nwe     Nwr      Nr")
                            .append("  Demand  AvailX DcrDivZ DivCapZ DivMonx")
                            .append("   divdw  gw2riv   Pdem1   Pdem2 DIVACT")
                            .append(" iwhy cwhy"));
    io::writeLine(nlog, " __________ ____ ____ ____ ____________ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ ____ ________________________________________________");
}

void traceLine(const RwState& s) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    const FStr<12> well = s.nwe > 0 ? welc.cdividw(s.nwe) : FStr<12>("NA");
    const float divdw = s.nwr > 0 ? wel.divdw(s.nwr) : -1.0f;
    const float gw = s.iscd > 0 ? wel.gw2riv(s.iscd) : -1.0f;
    io::writeFmt(ind.nlog, "(a12, i5, 1x, a4, i5, 1x, a12, 5i8, 10f8.1, i5, 1x, a48)",
                 "  WelRech   ", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, well, ind.iwx, s.iw,
                 s.nwe, s.nwr, s.nr, af(s.divreqx1), af(s.availx), af(s.dcrdivx), af(s.divcapx),
                 af(s.divmon0), af(divdw), af(gw), af(s.pdem1), af(s.pdem2), s.divact * fac, s.iwhy,
                 s.cwhy);
}

// A flow of -0.001 cfs or less left after the ground-water step.
[[noreturn]] void negativeStop(const RwState& s, const int& imcd) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,6i10,f10.2,3i10,3f10.2)", "  WelRech Print 5", ind.iyr, ind.mon, s.iw,
                 sy2.nwrord(1, s.iw), s.nwr, s.nwe, s.divreqx1, s.iscd, s.iscd, imcd, s.divact,
                 avail(imcd), wel.gw2riv(imcd));
    // Every node's flow, ten to a line.
    auto byTen = [&](const char* head, const FArray<float, 1>& q) {
        for (int i1 = 1; i1 <= ind.numsta; i1 += 10) {
            std::string l = head;
            for (int i = i1; i <= std::min(i1 + 9, ind.numsta); ++i) {
                char b[32];
                std::snprintf(b, sizeof b, "%10.2f", q(i));
                l += b;
            }
            io::writeLine(nlog, l);
        }
    };
    byTen(" WelRech: avail  ", avail);
    byTen(" WelRech: river  ", sy2b.river);
    stopPrimitive("WelRech");
}

// Steps 2 to 4: the tests and the limits; false at the first reason that ends the call. Sets
// the accounts (iownx, nrown1) and their free space cursa (af).
bool limits(RwState& s, int& iownx, int& nrown1, float& cursa) {
    const int l2 = s.l2;
    const float fac = ruleFac();
    FArray<float, 1>& avail = sy2b.avail;

    // Step 2: nothing outside the rule's season.
    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Monthly switch Off")) return false;

    // Step 3: the source well right, its well and the well's node.
    s.nwr = opr2.iopsou(1, l2);
    s.nwe = wel.idivcow(1, s.nwr);
    s.iscd = wel.idvstaw(s.nwe);
    const int iscd = s.iscd;
    const int ndns = sy2.ndnnod(iscd);

    // Step 4: the switches, the room in storage, the flow below the well and what is left to pump.
    if (wel.idivsww(s.nwe) == 0) {
        s.iwhy = 2;
        s.cwhy = "Source Well Structure is off";
        return false;
    }
    if (wel.idvrsww(s.nwr) == 0) {
        s.iwhy = 3;
        s.cwhy = "Source Well Right is off";
        return false;
    }
    s.ipaug = opr1.ireuse(l2);
    s.nr = opr2.iopdes(1, l2);
    const int nr = s.nr;
    if (rs1.iressw(nr) == 0) {
        s.iwhy = 4;
        s.cwhy = "Destination Reservoir is Off";
        return false;
    }

    // The accounts: an account code of 0, or one that reaches past the reservoir's own
    // accounts, would book another reservoir's water; the run stops instead.
    const int iacc = opr2.iopdes(2, l2);
    if (iacc < 0) {
        nrown1 = -iacc;
        iownx = accountRun("WelRech", cid.corid(l2), nr, 1, nrown1);
    } else {
        nrown1 = 1;
        iownx = accountIndex("WelRech", cid.corid(l2), nr, iacc);
    }
    chekres(ind.nlog, ind.maxres, 0, 26, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
    cursa = 0.0f;
    for (int n = iownx; n <= iownx + nrown1 - 1; ++n) cursa += rs1.ownmax(n) - rs1.curown(n);
    if (cursa / fac < 0.001f) {
        s.iwhy = 5;
        s.cwhy = "Res Destination Capacity (Demand) = zero";
        return false;
    }

    const float caprem = rs1.volmax(nr) - rs2.cursto(nr);
    if (rs1.iressw(nr) == 3)
        s.divreqx1 = std::max(std::min(caprem, cursa) / fac, 0.0f);
    else
        s.divreqx1 =
            std::max(std::min({rs3.tarmax(nr) - rs2.cursto(nr), caprem, cursa}) / fac, 0.0f);
    const float divreqx2 = s.divreqx1 / (1.0f - opr2.oprloss(l2) / 100.0f);
    if (divreqx2 < 0.001f) {
        s.iwhy = 6;
        s.cwhy = "Res Demand (Demand) = zero";
        return false;
    }

    s.availx = avail(iscd);
    if (s.availx <= 0.001f) {
        s.iwhy = 8;
        s.cwhy = "Available flow (AvailX) equals zero";
        return false;
    }
    int imcd = iscd;
    dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, ndns, imcd, "Welrech");
    s.availx = avail(imcd);
    if (s.availx <= 0.001f) {
        s.iwhy = 9;
        s.cwhy = "Available flow (AvailX) equals zero";
        return false;
    }

    s.dcrdivx = wel.dcrdivw(s.nwr) - wel.divdw(s.nwr);
    if (s.dcrdivx <= 0.001f) {
        s.iwhy = 10;
        s.cwhy = "Remaining Well Decree is zero";
        return false;
    }
    s.divcapx = wel.divcapw(s.nwe) - wel.divmonw(s.nwe);
    s.divmon0 = wel.divmonw(s.nwe);
    if (s.divcapx <= 0.001f) {
        s.iwhy = 11;
        s.cwhy = "Remaining Well Capacity is zero";
        return false;
    }

    // Step 5: the pumping: the least of the flow, the decree, the room grossed up and the capacity.
    s.divact = std::min({s.availx, s.dcrdivx, divreqx2, s.divcapx});
    return true;
}

// Steps 6 to 10: the pumping, its depletion, the plan charge and the bookings.
void pump(RwState& s, const int& iownx, const int& nrown1, const float& cursa) {
    const int l2 = s.l2, nwr = s.nwr, nwe = s.nwe, nr = s.nr, iscd = s.iscd, ipaug = s.ipaug;
    const int ndns = sy2.ndnnod(iscd);
    const float fac = ruleFac();
    const float divact = s.divact;
    FArray<float, 1>& avail = sy2b.avail;

    // Step 6: the depletion of the river; nothing returns to it.
    float depx = 0.0f;
    if (ipaug != 0)
        depletep(divact, depx, nwr, nwe, ipaug);
    else
        deplete(divact, depx, nwr, nwe);

    // Step 7: ground water makes up every node the depletion left negative, in index order.
    int imcd = 1;
    dnmfsow(ind.maxsta, avail, ind.numsta, imcd);
    if (avail(imcd) < -0.001f) {
        float gx = 0.0f;
        gwMakeUp(0.001f, gx);
    }

    // Step 8: the plan is charged the net effect of this pumping at the critical node below
    // the well (negative for a net depletion), without threshold.
    if (ipaug >= 1) {
        s.pdem1 = plancom.pdem(ipaug);
        chargeNetEffect(ipaug, iscd, ndns, divact, "Welrech");
        s.pdem2 = plancom.pdem(ipaug);
    }

    // Step 9: the run stops on a flow of -0.001 cfs or less left anywhere.
    dnmfsow(ind.maxsta, avail, ind.numsta, imcd);
    if (avail(imcd) <= -0.001f) negativeStop(s, imcd);

    // Step 10: the pumping booked to the well, the right, the rule, the plan and the node.
    wel.usemonw(nwe) = wel.usemonw(nwe) + divact;
    wel.divmonw(nwe) = wel.divmonw(nwe) + divact;
    wel.divdw(nwr) = wel.divdw(nwr) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (ipaug > 0) plancom.pdem(ipaug) = plancom.pdem(ipaug) - divact;
    wel.carryw(nwe) = wel.carryw(nwe) + divact;
    sy3.qdiv(18, iscd) = sy3.qdiv(18, iscd) + divact;
    sy3.qdiv(24, iscd) = sy3.qdiv(24, iscd) + divact;

    // The reservoir gets the amount net of the loss; qres shows what was pumped.
    const float divafl = divact * fac * (1.0f - opr2.oprloss(l2) / 100.0f);
    rs2.cursto(nr) = rs2.cursto(nr) + divafl;
    sy3.qres(2, nr) = sy3.qres(2, nr) + divact * fac;
    accou(nr, rs2.ownmon, rs1.curown, account.accr, 2, rs1.ownmax, iownx, nrown1, cursa, divafl, 0);
    chekres(ind.nlog, ind.maxres, 1, 26, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
    if (s.divreqx1 - divact > 0.001f) getcall(iscd, walkCallAt(iscd));
}

} // namespace

void welrech(const int& iw, const int& l2, int& ncallx) {
    // Step 1: the trace switch, and the network checked on the way in.
    const bool iout = ruleTraced(144, cid.corid(l2), iw);
    RwState s;
    s.iw = iw;
    s.l2 = l2;
    chekava(ind.numsta, sy2b.avail, "welrech ");
    for (int n = 1; n <= ind.numsta; ++n) sy4.avtemp(n) = 0.0f;

    int iownx = 0, nrown1 = 0;
    float cursa = 0.0f;
    if (limits(s, iownx, nrown1, cursa)) pump(s, iownx, nrown1, cursa);

    // Step 11: the trace, and the network checked on the way out.
    if (iout) {
        if (ncallx == 0) traceHeading(s);
        ncallx = ncallx + 1;
        traceLine(s);
    }
    chekava(ind.numsta, sy2b.avail, "welrech ");
}
