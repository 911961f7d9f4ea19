// welrig3p: one visit to well right l2 (cfs) in a data set whose plan well file ties well rights
// to well augmentation plans. The right's well nwe pumps from ground water the least of the
// decree left, the capacity left and the demand it works against (the well's own divreqw, or
// under demand types 2 to 5 the remaining demand of the diversion the well supplements), never
// limited by the river. The pumping depletes the river and returns its unconsumed part (the
// sprinkler part of the demand first, the rest as the flood part); ground water then makes up
// every node left below -0.001 cfs, node by node in index order (gw2riv). A right tied to plan
// ipaug = iplanw(l2) goes through depletep and rtnsecwp, which record the pumping's current
// effect node by node in avtemp and carry the lagged depletion and returns into the plan's
// future obligations; the plan is then charged: pdrive with the pumping, and the net depletion
// pobl1 (the least avtemp on the path from the well to the outlet, counted below -0.001 cfs)
// with the obligation of the current month slot pobl(imo) and the total demand pdemt; of pobl1
// the part up to what ground water restored in this call (gxtot) is plan demand pdem, the rest
// well credit pwellc. A right without plan goes through deplete and rtnsecw and charges no plan.
// The demand falls by the pumping itself: under type 1 the well's, unfloored; under types 2 to 5
// the well's and a supplemented diversion's demand and sprinkler requirement diwrgs, each floored
// at 0. A sole-source well records its call location. Reasons: 1 well off, 2 demand zero,
// 3 decree left zero, 4 capacity left zero (each 0.001 cfs or less). The trace of the right or
// well named ccall is on with ichk 206; traced values are af of the step. ireop is left as the
// last of the depletion and return calls set it. ispruse (1 from the sprinkler rule) is not used.
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

namespace {

// The values of a trace line (af), in their order; -1 where the call did not reach them.
struct Trace {
    float divreqx = -1.0f, avail0 = 0.0f, avail1 = -1.0f, avail2 = -1.0f, dcrdivx = -1.0f,
          divcapx = -1.0f, divmon0 = 0.0f, pobl1 = 0.0f, gxtot = 0.0f, pwellc1 = -1.0f,
          pwellc2 = -1.0f, pdem1 = -1.0f, pdem2 = -1.0f;
};

void traceHeading(const FStr<12>& id) {
    const int nlog = ind.nlog;
    const FStr<12> diversion = "Diversion";
    io::writeFmt(nlog, "(/,a,a12,a,a12)", "  WelRig3P:  Well Right ID = ", id,
                 " Destination Type = ", diversion);
    io::writeLine(nlog, "  WelRig3P    iyr  mon  idy Str_ID      "
                        "     iwx      iw  nwrord      l2     NWR      ND   IpAug"
                        " DivReqx2 Avail0  Avail1  Avail2 DcrDivZ DivCapZ DivMonx"
                        " DivMon2   divdw pNetObl   gxTot pWellC1 pWellC2   Pdem1"
                        "   Pdem2  DIVACT iwhy cwhy");
    std::string u = " ___________ ____ ____ ____ ____________";
    for (int k = 1; k <= 23; ++k) u += " _______";
    u += " ____ " + std::string(45, '_');
    io::writeLine(nlog, u);
}

void traceLine(const int& iw, const int& l2, const int& nwe, const int& ipaug, const Trace& t,
               const float& divact, const int& iwhy, const FStr<48>& cwhy, const float& fac) {
    const int mon = ind.mon;
    const FStr<45> why = cwhy.sub(1, 45);
    io::writeFmt(ind.nlog, "(a12, i5, 1x, a4, i5, 1x, a12, 7i8, 16f8.1, i5, 1x, a45)",
                 "  WelRig3P   ", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, welc.cdividw(nwe),
                 ind.iwx, iw, sy2.nwrord(1, iw), l2, l2, nwe, ipaug, t.divreqx, t.avail0, t.avail1,
                 t.avail2, t.dcrdivx, t.divcapx, t.divmon0, wel.divmonw(nwe) * fac,
                 wel.divdw(l2) * fac, t.pobl1, t.gxtot, t.pwellc1, t.pwellc2, t.pdem1, t.pdem2,
                 divact * fac, iwhy, why);
}

// The least avail over the whole network.
int leastAvail() {
    int imcd = 1;
    dnmfsow(ind.maxsta, sy2b.avail, ind.numsta, imcd);
    return imcd;
}

// A right whose well or plan index lies outside the tables read stops the run, naming the right.
void checkIndices(const int& l2, const int& nwe, const int& ipaug) {
    const bool wellOk = nwe >= 1 && nwe <= wel.numdivw;
    if (wellOk && ipaug >= 0 && ipaug <= plancom.nplan) return;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12)", "  WelRig3P; Problem with well right ", welc.crigidw(l2));
    if (!wellOk)
        io::writeFmt(nlog, "(a,i8,a,i8)", "            Its well index = ", nwe,
                     " is not between 1 and the number of wells ", wel.numdivw);
    else
        io::writeFmt(nlog, "(a,i8,a,i8)", "            Its plan index = ", ipaug,
                     " is not between 0 and the number of plans ", plancom.nplan);
    stopPrimitive("WelRig3P");
}

[[noreturn]] void negativeStop(const int& iw, const int& l2, const int& nwe, const int& iscd,
                               const int& ipaug, const int& imcd, const float& divreqx,
                               const float& divact, const Trace& t, const float& fac) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  WelRig3P: Problem negative avail");
    io::writeLine(nlog, "  WelRig3P:  iyr  mon   iw  nwr   nd iscd iscd imcd"
                        "   divreqx    divact     avail    gw24iv");
    io::writeLine(nlog, "  WelRig3P: ____ ____ ____ ____ ____ ____ ____ ____"
                        " _________ _________ _________ _________");
    io::writeFmt(nlog, "(a11, 8i5, 4f10.2)", "  WelRig3P:", ind.iyr, ind.mon, iw, l2, nwe, iscd,
                 iscd, imcd, divreqx * fac, divact * fac, sy2b.avail(imcd) * fac,
                 wel.gw2riv(imcd) * fac);
    io::writeLine(nlog, " ");
    io::writeFmt(nlog, "(a,f10.2)", " WelRig3P; avail(imcd)", sy2b.avail(imcd));
    traceHeading(welc.crigidw(l2));
    const int iwhy = 0;
    const FStr<48> problem = "Problem";
    traceLine(iw, l2, nwe, ipaug, t, divact, iwhy, problem, fac);
    io::writeLine(io::kScreen, "    Stopped in WelRig3P");
    stopWith("    See the *.log file", "    Stopped in WelRigP3");
}

// Charges plan ipaug with the pumping divact of the well at iscd (ndns nodes to the outlet) and
// its net depletion of the step; gxtot (0 or negative) is what ground water restored.
void chargePlan(const int& ipaug, const int& iscd, const int& ndns, const float& divact,
                const float& gxtot, Trace& t, const float& fac) {
    t.pwellc1 = plancom.pwellc(ipaug) * fac;
    t.pdem1 = plancom.pdem(ipaug) * fac;
    plancom.pdrive(ipaug) = plancom.pdrive(ipaug) + divact;
    int imcp = iscd;
    dnmfso2(ind.maxsta, sy4.avtemp, sy2.idncod, iscd, ndns, imcp, "WelRig3P");
    const float pobl1 = sy4.avtemp(imcp) < -0.001f ? -sy4.avtemp(imcp) : 0.0f;
    plancom.pobl(ind.imo, ipaug) = plancom.pobl(ind.imo, ipaug) + pobl1;
    plancom.pdemt(ipaug) = plancom.pdemt(ipaug) + pobl1;
    const float ppri = std::max(gxtot + pobl1, 0.0f);
    plancom.pwellc(ipaug) = plancom.pwellc(ipaug) + ppri;
    plancom.pdem(ipaug) = plancom.pdem(ipaug) + pobl1 - ppri;
    t.pobl1 = pobl1 * fac;
    t.pwellc2 = plancom.pwellc(ipaug) * fac;
    t.pdem2 = plancom.pdem(ipaug) * fac;
}

} // namespace

void welrig3p(const int& iw, const int& l2, const int& /*ispruse*/, float& retx, float& divact,
              int& ncallx) {
    const int mon = ind.mon;
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    FArray<float, 1>& avail = sy2b.avail;

    // Steps 1 to 3.
    const int nwe = wel.idivcow(1, l2);
    const bool iout =
        ind.ichk == 206 && (charx.ccall == welc.crigidw(l2) || charx.ccall == welc.cdividw(nwe));
    divact = 0.0f;
    retx = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy;
    // Straight after the walk's round-off (the flow state clean) no value is below 0 and the
    // entry check finds nothing.
    if (!walkEnteredClean()) chekava(ind.numsta, avail, "welrig3p");
    for (int n = 1; n <= ind.numsta; ++n) sy4.avtemp(n) = 0.0f;
    const int ipaug = plancom.iplanw(l2);
    checkIndices(l2, nwe, ipaug);
    const int iscd = wel.idvstaw(nwe);
    const int ndns = sy2.ndnnod(iscd);
    Trace t;

    // Steps 4 and 5: the amount allowed.
    int nd2 = 0, iuse = 0;
    float divreqx = 0.0f;
    const int idemtyp = wel.idemtyp;
    if (wel.idivsww(nwe) == 0) {
        iwhy = 1;
        cwhy = "Well is off";
    } else {
        nd2 = wel.idivcow2(nwe);
        if (nd2 > 0) iuse = dv1.nduser(nd2);

        const WellAllowance w = wellAllowance(l2, nwe, nd2, iuse, idemtyp);
        divreqx = w.divreqx;
        const bool pump = takeAllowance(w, nwe, fac, t, iwhy, cwhy);
        if (pump) {
            divact = wellPumpAmount(w);

            // Step 6: the least free flow below the well, for the trace.
            int imcd = iscd;
            dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, ndns, imcd, "Welrig3p");
            t.avail0 = avail(imcd) * fac;

            // Steps 7 to 9.
            retx = wellPumpEffects(divact, w.divsprx, l2, nwe, nd2, ipaug);

            // Step 10: ground water makes up every node the depletion left negative.
            imcd = leastAvail();
            t.avail1 = avail(imcd) * fac;
            float gxtot = 0.0f;
            if (avail(imcd) < -0.001f) {
                float gx = 0.0f;
                gxtot = gwMakeUp(0.001f, gx);
            }
            t.gxtot = gxtot * fac;

            // Step 11: the charge of the well's augmentation plan.
            if (ipaug > 0) chargePlan(ipaug, iscd, ndns, divact, gxtot, t, fac);

            // Step 12: the least flow after the make-up; below -0.001 cfs the run stops.
            imcd = leastAvail();
            t.avail2 = avail(imcd) * fac;
            if (avail(imcd) <= -0.001f)
                negativeStop(iw, l2, nwe, iscd, ipaug, imcd, divreqx, divact, t, fac);

            // Steps 13 to 15.
            wellPumpBook(nwe, l2, iscd, divact);
            walkWellChanged(nwe);
            if (idemtyp == 1) {
                wel.divreqw(nwe) = wel.divreqw(nwe) - divact;
            } else {
                wel.divreqw(nwe) = std::max(wel.divreqw(nwe) - divact, 0.0f);
                if (nd2 > 0) {
                    sy2b.divreq(iuse) = std::max(sy2b.divreq(iuse) - divact, 0.0f);
                    newcu.diwrgs(nd2) = std::max(newcu.diwrgs(nd2) - divact, 0.0f);
                    walkStructureChanged(nd2);
                }
            }
            if (nd2 == 0) getcall(iscd, walkCallAt(iscd));
        }
    }

    // Step 16: the trace and the exit check.
    if (iout) {
        if (ncallx == 0) traceHeading(welc.crigidw(l2));
        ncallx = ncallx + 1;
        traceLine(iw, l2, nwe, ipaug, t, divact, iwhy, cwhy, fac);
    }
    chekava(ind.numsta, avail, "welrig3p");
}
