// powsear: operating rule type 42 ("Plan Reset"). Empties the storage of plan nps = -iopsou(1)
// whenever the walk reaches the rule with its switch on: the storage as a rate, ravcfs =
// psto2 / fac (cfs over the step's af per cfs), is taken off psto2 (af, to 0 or the residue of
// the round trip) and off the plan's supply psuply (not below 0); divo gains it. Nothing moves
// in the river and no amount goes to the driver. A storage of 0.001 cfs over the step or less
// stays. Reasons: 0 reset; 1 switch off; 2 plan off; 3 no storage. Trace with ichk 142 for the
// rule named ccall; with ichk 4 every type 42 rule traces every call.
#include "reservoirs.h"

#include <algorithm>

void powsear(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;

    // Step 1: the set-up and the trace switches.
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    const float fac = ruleFac();
    const bool traced = (ind.ichk == 142 && cid.corid(l2) == charx.ccall) || ind.ichk == 4;
    if (ind.ichk == 4) io::writeList(nlog, " PowseaR; Type 42");
    float divact = 0.0f, ravcfs = -1.0f / fac;
    int nps = 0;

    do {
        // Steps 2 and 3.
        if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch is off")) break;
        nps = -opr2.iopsou(1, l2);
        if (plancom.pon(nps) <= 0.001f) {
            iwhy = 2;
            cwhy = "Source 1 Plan is off";
            break;
        }

        // Step 4: the plan's water, in cfs over the step.
        ravcfs = std::max(plancom.psto2(nps) / fac, 0.0f);
        if (ravcfs <= 0.001f) {
            iwhy = 3;
            cwhy = "Source 1 Plan Supply is zero";
            break;
        }

        // Step 5: the storage goes by the round trip through the rate, as the supply does.
        divact = ravcfs;
        plancom.psto2(nps) = std::max(plancom.psto2(nps) - divact * fac, 0.0f);
        plancom.psuply(nps) = std::max(plancom.psuply(nps) - divact, 0.0f);
        if (ind.ichk == 4)
            io::writeList(nlog, "  PowSeaR; nr, npS, ravcfs", opr2.iopsou(1, l2), nps,
                          ravcfs * fac);
    } while (false);

    // Step 6: the rule's total and the trace, on every path.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    if (traced) {
        if (ncallx == 0) {
            io::writeFmt(nlog,
                         "(/,72('_'),/,'  PowSeaR; Plan Reset  Operation Right ID = ',a12,"
                         "' Diversion Type = ',a12)",
                         cid.corid(l2), oprc.cdivtyp(l2));
            io::writeLine(nlog, "");
            io::writeLine(nlog, "              iyr  mon  idy Plan ID       iwx   iw   l2 iops"
                                "  nps  RavCfs  DivAct    iwhy cwhy");
            io::writeLine(nlog, " ___________ ____ ____ ____ ____________ ____ ____ ____ ____"
                                " ____ _______ _______ _______ ________________________");
        }
        ncallx = ncallx + 1;
        const FStr<12> plan = nps > 0 ? plancom.pid(nps) : FStr<12>("NA");
        io::writeFmt(nlog, "(a12, i5,1x,a4, i5, 1x, a12, 5i5, 2f8.1, i8, 1x, a48)",
                     FStr<12>(" PowSeaR"), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, plan,
                     ind.iwx, iw, l2, opr2.iopsou(1, l2), nps, ravcfs * fac, divact * fac, iwhy,
                     cwhy);
    }
}
