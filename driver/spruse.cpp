// spruse: operating rule type 21, wells with sprinkler use (cfs). At the rule's turn every
// switched-on well right of a switched-on well with sprinkler acreage this year (areasp 0.001
// acres or more) and ground-water mode 1 runs through the well right routine, in right order;
// what they pump is added to the rule's amount divo(l2). divact ends with the last right's
// pumping. The rule's monthly switch imonsw(l2, mon): 0 off; in a daily run a positive n is on
// from day n, a negative -n on through day n. A qualifying well without a sprinkler efficiency
// stops the run. The trace is on with ichk 121 (af of the step). When the plan well file links
// any right, the rights go through the plan variant.
#include "driver.h"

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/execut.h"
#include "rights/rights.h"

void spruse(const int& iw, const int& l2, float& divact, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;

    // Step 1: the rule's switch for the month (and in a daily run for the day).
    const int isw = opr1.imonsw(l2, mon);
    if (isw == 0) return;
    if (daycom.iday == 1) {
        if (isw > 0 && daycom.idy < isw) return;
        if (isw < 0 && daycom.idy > -isw) return;
    }

    // Step 2: each qualifying well right pumps through the well right routine.
    const int ispruse = 1;
    float retx = 0.0f;
    for (int k = 1; k <= wel.numdvrw; ++k) {
        divact = 0.0f;
        const int nw = wel.idivcow(1, k);
        if (wel.idivsww(nw) == 0 || wel.idvrsww(k) == 0 || tsfilec.areasp(nw) < 0.001f) continue;
        if (tsfilec.effmaxs(nw) < 0.001f) {
            io::writeFmt(nlog,
                         "('  SprUse; Problem simulating baseflow with sprinkler',"
                         "      ' use first (isprink=1)',/"
                         "                                       9x,'but no sprinkler eff data "
                         "for id ', a12)",
                         welc.cdividw(nw));
            stopWith("  Stopped in SprUse, see the log file (*.log)", "  Stopped in SprUse");
        }
        if (tsfilec.igwmode(nw) == 1) {
            if (plancom.iplanwon != 0)
                welrig3p(iw, k, ispruse, retx, divact, ncallx);
            else
                welrig3(iw, k, ispruse, retx, divact, ncallx);
            opr2.divo(l2) = opr2.divo(l2) + divact;
        }
        if (ind.ichk == 121) {
            io::writeFmt(nlog, "(/,'  SprUse;',/,                                            "
                               "'      nw       k igwmode divreqw  divact    divo',/              "
                               "' _______ _______ _______ _______ _______ _______')");
            io::writeFmt(nlog, "(3i8, 20f8.0)", nw, k, tsfilec.igwmode(nw), wel.divreqw(nw) * fac,
                         divact * fac, opr2.divo(l2) * fac);
        }
    }
}
