// execut: the simulate mode (ioptio 2 with the text reports, 8 without). The set-up opens the
// run's outputs and reads the whole data set (execut_setup), the time loop steps through the
// years, months and days walking the priority list in every step (execut_loop), and the end of
// the run writes the statistics, the reports and the list of outputs (execut_end). Every stop of
// the driver goes through execut_stop.
#include "driver.h"

#include <string>

#include "control/control.h"
#include "driver/execut.h"

void execut() {
    Executx x;
    execut_setup(x);
    execut_loop(x);
    execut_end(x);
}

void execut_stop() {
    logRule(io::kScreen, {"  Execut; Stopped in Execut"});
    logRule(ind.nlog, {"  Execut; Stopped in Execut"});
    stopRun(1);
}

void execut_open(const int& unit, std::string_view suffix, io::Status status, io::Access access,
                 int recl) {
    namext(ind.maxfn, charx.filenc, FStr<3>(suffix), charx.filena);
    if (io::open(unit, charx.filena.view(), status, access, recl) == IoStat::Ok) return;
    const std::string why = io::lastError();
    for (const int u : {io::kScreen, ind.nlog}) {
        logRule(u);
        io::writeFmt(u, "(a,a72)", "  Execut; Problem opening file: ", charx.filena);
        io::writeLine(u, std::string("          ").append(why));
    }
    execut_stop();
}

void execut_logName(const int& unit, std::string_view label, const FStr<256>& name) {
    logRule(unit);
    io::writeFmt(unit, "('  Execut; ',a40)", FStr<40>(label));
    io::writeFmt(unit, "(5x,a72)", name);
}

bool execut_requestFile() {
    if (ind.infile == 1) {
        charx.filena = charx.filename(slot::OutputRequest);
        return true;
    }
    skip(20, wel.iwell != 0 ? 6 : 5);
    FStr<72> rec;
    if (io::readFmt(20, "(a72)", rec) != IoStat::Ok) return false;
    charx.filena = rec.view();
    return true;
}
