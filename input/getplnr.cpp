// getplnr: reads the plan recharge file (*.plr), which ties reservoirs to recharge plans: the
// plan named for a reservoir receives the reservoir's seepage as a return.
//
// The file is free-format on unit 55, one record per reservoir: plan ID, a text that is not
// used, reservoir ID, reservoir account ('#' lines are comments anywhere; a blank line, the end
// of the file or a record cut short by it ends the data). iresp(reservoir) gets the plan (its
// index in the plan table); a reservoir named by several records keeps the plan of the last one.
// A reservoir or plan that is switched off is accepted, with the lookup's warning in the log.
//
// Fatal: a reservoir or plan ID that is not found, an account below 1, a plan that is not a
// recharge plan (type 8), more than maxown records, a file that cannot be opened or read.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;
const FStr<12> kName = "GetPlnR";

[[noreturn]] void stop() {
    stopAfterRules("  GetPlnR;  Stopped in GetPlnR, see the log file (*.log)",
                   "  GetPlnR; Stopped in GetPlnR");
}

[[noreturn]] void readProblem(const FStr<256>& filena) {
    logLinkProblem(" GetPlnR;", filena);
    stop();
}

// The index of the ID cx in the table of kind itype (2 reservoir, 7 plan) through the rule
// lookup, which here misses quietly (0) and leaves the report to the reader; the record number
// k stands for the rule index.
int find(int itype, int k, FStr<12>& cx) {
    const int ityopr1 = -1, iacc = 0, istop = 1;
    const float rops2 = 0.0f;
    int idumx = 0, ion = 0, iprinto = 0, iops2 = 0, nx = 0, ioprsw1 = 1, index = 0;
    oprfind(ityopr1, itype, idumx, k, ion, iprinto, index, iops2, nx, cx, iacc, istop, rops2,
            ioprsw1, kName);
    return index;
}

// The two problems of a record whose IDs were found: its account or its plan's type.
void recordProblem(const FStr<12>& cplan, const FStr<12>& cres, const char* what, int value) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeLine(nlog, "  GetPlnR; Problem with the Plan Reservoir file (*.plR)");
    io::writeFmt(nlog, "(10x,a,a12)", " For Plan ID               = ", cplan);
    io::writeFmt(nlog, "(10x,a,a12)", " and Reservoir Station ID  = ", cres);
    io::writeFmt(nlog, "(10x,a,i3)", what, value);
}
} // namespace

void getplnr() {
    const int nlog = ind.nlog, nchk = ind.nchk;
    const std::string b10(10, ' '), b12(12, ' ');

    for (int r = 1; r <= ind.numres; ++r) rs1.iresp(r) = 0;

    FStr<256> filena = charx.filename(slot::Plan_Recharge).sub(1, 72);
    putpath(ind.maxfn, filena, charx.fpath1);
    if (io::open(kUnit, filena.view(), io::Status::Old) != IoStat::Ok) readProblem(filena);
    skipn(kUnit);
    logRule(nlog);
    io::writeLine(nlog, "  GetPlnR; Plan Recharge File (*.plr) ");
    io::writeLine(nlog, std::string("    ").append(filena.trim()));

    int naccepted = 0;
    for (;;) {
        int iocode = 0;
        comment(kUnit, nlog, iocode, nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem(filena);

        FStr<12> cplan, cunused, cres;
        int iacct = 0;
        const IoStat st = io::readList(kUnit, cplan, cunused, cres, iacct);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem(filena);
        if (naccepted >= ind.maxown) {
            logRule(nlog);
            io::writeLine(nlog, "  GetPlnR; Problem number of Plan Reservoirs exceeds the");
            io::writeFmt(nlog, "(a,i5)", " dimension of ", ind.maxown);
            io::writeLine(nlog, b10 + " Revise RavmoN and Common.");
            stop();
        }
        cplan = cplan.adjustl();
        cres = cres.adjustl();

        const int k = naccepted + 1;
        const int ires = find(2, k, cres);
        if (ires == 0) {
            logRule(nlog);
            io::writeLine(nlog, "  GetPlnR;  Warning the Plan Recharge file (*.plr)");
            io::writeLine(nlog,
                          std::string(b12).append("has a Reservoir ID = ").append(cres.view()));
            io::writeLine(nlog, b12 + "that is not in the Reservoir Station File (*.res)");
            io::writeLine(nlog, b12 + "Recommend you revise the Plan Recharge File (*.plr)");
            io::writeLine(nlog, b12 + "or the Reservoir Station File (*.res)");
            stop();
        }

        if (iacct < 1) {
            recordProblem(cplan, cres, " The account               = ", iacct);
            io::writeLine(nlog, b10 + " It should be > 0");
            io::writeLine(nlog, b10 + " Recommend you revise the Plan res file (*.plR)");
            stop();
        }

        const int iplan = find(7, k, cplan);
        if (iplan == 0) {
            logRule(nlog);
            io::writeLine(nlog, "  GetPlnR;  Warning the Plan Recharge file (*.plr)");
            io::writeLine(nlog, std::string(b12)
                                    .append("has a Plan ID = ")
                                    .append(cplan.view())
                                    .append(b12)
                                    .append(" that is not in the plan Plan File (*.pln)"));
            io::writeLine(nlog, b12 + "Recommend you revise the Plan Recharge File (*.plr)");
            io::writeLine(nlog, b12 + "or the Plan Station File (*.pln)");
            stop();
        }

        ++naccepted;
        rs1.iresp(ires) = iplan;

        if (plancom.iplntyp(iplan) != 8) {
            recordProblem(cplan, cres, " The Plan Type             = ", plancom.iplntyp(iplan));
            io::writeLine(nlog, b10 + " It should be  type =   8 (recharge)");
            io::writeLine(nlog, b10 + " Recommend you revise the Plan res file (*.plR) or");
            io::writeLine(nlog, b10 + " the Plan Station file (*.pln)");
            stop();
        }
    }

    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a,i5)", "  GetPlnR;  ",
                 "Number of Plan Reservoirs Combinations     = ", naccepted);
    io::close(kUnit);
}
