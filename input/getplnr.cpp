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
constexpr int kUnit = 55;
constexpr int kSlotPlr = 79; // Plan_Recharge in the response table
const FStr<12> kName = "GetPlnR";

void head(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

[[noreturn]] void stop() {
    head(io::kScreen);
    io::writeLine(io::kScreen, "  GetPlnR;  Stopped in GetPlnR, see the log file (*.log)");
    head(ind.nlog);
    io::writeLine(ind.nlog, "  GetPlnR; Stopped in GetPlnR");
    stopRun(1);
}

// A file that cannot be opened, or a line or record that cannot be read: the message, then, for
// an open file, the line the reader stopped at.
[[noreturn]] void readProblem(const FStr<256>& filena, bool opened) {
    const int nlog = ind.nlog;
    head(nlog);
    if (!opened) {
        io::writeFmt(nlog, "(a,i4)", " GetPlnR; Problem reading file # ", kUnit);
        io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
        io::writeLine(nlog, "   Problem record (next line):");
    } else {
        if (!logReadProblem(nlog, " GetPlnR;", kUnit, filena)) {
            head(nlog);
            io::writeFmt(nlog, "(a,i4,a)", " GetPlnR; Problem. End of file # ", kUnit,
                         " encountered");
            io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
        }
    }
    stop();
}

// The two problems of a record whose IDs were found: its account or its plan's type.
void recordProblem(const FStr<12>& cplan, const FStr<12>& cres, const char* what, int value) {
    const int nlog = ind.nlog;
    head(nlog);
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

    FStr<256> filena = charx.filename(kSlotPlr).sub(1, 72);
    putpath(ind.maxfn, filena, charx.fpath1);
    if (io::open(kUnit, filena.view(), io::Status::Old) != IoStat::Ok) readProblem(filena, false);
    skipn(kUnit);
    head(nlog);
    io::writeLine(nlog, "  GetPlnR; Plan Recharge File (*.plr) ");
    io::writeLine(nlog, std::string("    ").append(filena.trim()));

    int naccepted = 0;
    for (;;) {
        int iocode = 0;
        comment(kUnit, nlog, iocode, nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem(filena, true);

        FStr<12> cplan, cunused, cres;
        int iacct = 0;
        const IoStat st = io::readList(kUnit, cplan, cunused, cres, iacct);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem(filena, true);
        if (naccepted >= ind.maxown) {
            head(nlog);
            io::writeLine(nlog, "  GetPlnR; Problem number of Plan Reservoirs exceeds the");
            io::writeFmt(nlog, "(a,i5)", " dimension of ", ind.maxown);
            io::writeLine(nlog, b10 + " Revise RavmoN and Common.");
            stop();
        }
        cplan = cplan.adjustl();
        cres = cres.adjustl();

        // Both lookups miss quietly; a miss is reported here. The record number stands for the
        // rule index of the lookup.
        const int k = naccepted + 1;
        const int ityopr1 = -1, iacc = 0, istop = 1;
        const float rops2 = 0.0f;
        int idumx = 0, ion = 0, iprinto = 0, iops2 = 0, nx = 0, ioprsw1 = 1;
        int ires = 0;
        oprfind(ityopr1, 2, idumx, k, ion, iprinto, ires, iops2, nx, cres, iacc, istop, rops2,
                ioprsw1, kName);
        if (ires == 0) {
            head(nlog);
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

        int iplan = 0;
        oprfind(ityopr1, 7, idumx, k, ion, iprinto, iplan, iops2, nx, cplan, iacc, istop, rops2,
                ioprsw1, kName);
        if (iplan == 0) {
            head(nlog);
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
