// flowres: the flow-reservoir control (operating rule type 51), one visit of the priority walk.
// A project operates (iflow 1) only while every reservoir account the rule lists holds water:
// the first call of a time step with the rule's monthly switch on sets iflow to 1, or to 0 when a
// listed account's content curown is below 0.001 af (every account is looked at). A rule whose
// destination kind is not a reservoir, a later call of the step and a switch that is off leave
// iflow as it is. divo = iflow / fac (af per cfs of the step), assigned. The detailed trace, in a
// monthly run with ichk 151 and ccall the rule's ID, writes one line per listed account after the
// header (the first traced call of the step) or a blank line; from the third traced call of the
// step the summary line alone.
#include "compacts.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

namespace {
void header(const int& l2, const FStr<12>& label) {
    const int nlog = ind.nlog;
    io::writeFmt(
        nlog, "(a,a12,a,a12,a,a,a3)", "  FlowRes (Type 51); Operation Right ID = ", cid.corid(l2),
        " Destination Type = ", label, " Carrier (Y/N) = ", " T&C Plan (Y/N) = ", FStr<3>("No"));
    io::writeFmt(nlog, "(20x,a,a3,a,a12,a,a,a3)", " Reuse Plan (Y/N) = ", FStr<3>("No"),
                 " Diversion Type = ", oprc.cdivtyp(l2),
                 " Called by Replace = ", " Release to River = ", FStr<3>("No"));
    io::writeFmt(nlog, "(20x,a,a)", " icallOP = Number of calls this time step;  ",
                 " iflow = Project is operating (1) or 0=not operating (0)");
    io::writeLine(nlog, "");
    io::writeLine(nlog, " FlowRes      Iyr  Imo  Idy   nR  nRa Reservoir Name           Res_ID   "
                        "     Account  Cursto icallOP   iflow iwhy cwhy");
    io::writeLine(nlog,
                  " ___________ ____ ____ ____ ____ ____ ________________________ ____________"
                  " ________ _______ _______ _______ ____ _________________________");
}
} // namespace

void flowres(const int& iw, const int& l2, int& iflow, int& ncallx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const int ndes = std::min(std::max((int)opr2.oprlimit(l2), 0), max_rule_slots / 2);
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> label = "NA";

    // Step 1. The shared print flag is this rule's trace switch too, off.
    bases.ioutx = 0;
    chekava(ind.numsta, sy2b.avail, FStr<8>("flowres"));

    // Steps 2 to 5: the switch, one call a step, and the listed accounts.
    if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly Switch = zero")) {
        // iflow as it is.
    } else if (opr2.icallop(l2) = opr2.icallop(l2) + 1; opr2.icallop(l2) > 1) {
        iwhy = 1;
        cwhy = "Limited to one call per time step";
    } else if (repx.iopdesr(l2) == 2) {
        label = "Reservoir";
        iflow = 1;
        cwhy = "Project is operating";
        for (int n = 1; n <= ndes; ++n) {
            const int nr = opr2.iopdes(2 * n - 1, l2);
            const int ia = accountIndex("FlowRes", cid.corid(l2), nr, opr2.iopdes(2 * n, l2));
            if (rs1.curown(ia) < 0.001f) {
                iflow = 0;
                iwhy = 3;
                cwhy = "Reservoir account storage is < 0";
            }
        }
    }

    // Step 6: the free flow checked again and divo set from iflow.
    chekava(ind.numsta, sy2b.avail, FStr<8>("flowres"));
    const float fac = ruleFac();
    opr2.divo(l2) = (float)iflow / fac;

    // The detailed trace.
    if (daycom.iday == 0 && ruleTraced(151, cid.corid(l2), iw)) {
        ncallx = ncallx + 1;
        if (ncallx <= 2) {
            if (ncallx == 1)
                header(l2, label);
            else
                io::writeLine(nlog, "");
        }
        if (ncallx == 1) {
            for (int n = 1; n <= ndes; ++n) {
                const int nr = opr2.iopdes(2 * n - 1, l2);
                const int ia = accountIndex("FlowRes", cid.corid(l2), nr, opr2.iopdes(2 * n, l2));
                io::writeFmt(nlog, "(a12,i5,1x,a4,3i5,1x,a24,1x,a12,1x,i8,f8.0,2i8,i5,1x,a48)",
                             " FlowRes    ", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, nr,
                             iflow, name1.resnam1(nr), cid.cresid(nr), iflow, rs1.curown(ia),
                             opr2.icallop(l2), iflow, iwhy, cwhy);
            }
        } else {
            io::writeFmt(nlog, "(a,a12,a48,a,i5)",
                         " FlowRes (Type 51); Operation Right ID = ", cid.corid(l2), cwhy,
                         " Number of calls = ", opr2.icallop(l2));
        }
    }
}
