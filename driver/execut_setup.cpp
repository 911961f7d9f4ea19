// execut_setup: everything the simulation does before its first year. Opens the outputs of the
// run in their fixed order (binary files direct access with their record lengths in bytes),
// reads the data set through the readers (stations, rights and rules, the priority list, the plan
// links, the demand check, the monthly series' set-up and in a daily run the daily files), writes
// the headers of the binary files, sets the test mode and the reoperation threshold divchk (cfs),
// and in a daily run opens the output request file. Every output open is checked.
#include "driver.h"

#include <string>

#include "control/control.h"
#include "driver/execut.h"
#include "input/input.h"
#include "reports/reports.h"
#include "results/results.h"
#include "walkspeed/walkspeed.h"
#include "rights/rights.h"
#include "timeseries/timeseries.h"

namespace {

using io::Access;
using io::Status;

// An input the driver opens itself (the response file, the output request file) or *.xtp: a
// failed open stops the run naming the file.
void openNamed(const int& unit, Status status) {
    if (io::open(unit, charx.filena.view(), status) == IoStat::Ok) return;
    for (const int u : {io::kScreen, ind.nlog}) {
        logRule(u);
        io::writeFmt(u, "(a,a72)", "  Execut; Problem opening file: ", charx.filena);
    }
    if (status == Status::Old) logOpenCause(ind.nlog, "  Execut;", charx.filena.view());
    execut_stop();
}

void headers(const int& nf) {
    int in = 0;
    bintop(nf, in, ind.nlog, ind.ichk);
}

} // namespace

void execut_setup(Executx& x) {
    walkNewRun();
    // Step 1: the start lines.
    x.nlogx = ind.nlog;
    const int nlog = ind.nlog;
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, " Subroutine Execut");
    logRule(nlog, {"  Execut; Execut Option", "", ""});

    // Step 2: the trace switches and the start time.
    x.iout = logging.log_iout;
    x.ioutr = logging.log_ioutr;
    x.ioutsp = logging.log_ioutsp;
    x.ioutsep = logging.log_ioutsep;
    x.ioutgvc = logging.log_ioutgvc;
    x.ioutrep = logging.log_ioutrep;
    callcom.ioutc = logging.log_ioutc;
    callcom.ioutcs = logging.log_ioutcs;
    dattim(x.idatx, x.itim1);

    // Step 3: the outputs every run writes.
    execut_open(43, "b43", Status::Replace, Access::Direct, 160);
    execut_open(44, "b44", Status::Replace, Access::Direct, 160);
    execut_open(45, "b45", Status::Replace, Access::Direct, 4);
    execut_open(47, "b47", Status::Replace, Access::Direct, 4);
    execut_open(67, "b67", Status::Replace, Access::Direct, 132);
    execut_open(33, "xdd", Status::Replace);
    execut_open(34, "xre", Status::Replace);
    execut_open(46, "xop", Status::Replace);
    execut_open(48, "xir", Status::Replace);
    execut_open(53, "xca", Status::Replace);
    execut_open(40, "xss", Status::Replace);

    // Step 4: the response file, read on from its head.
    namext(ind.maxfn, charx.filenc, FStr<3>("rsp"), charx.filena);
    execut_logName(nlog, "Response File (*.rsp)", charx.filena);
    openNamed(x.iin, Status::Old);
    skipn(x.iin);

    // Step 5: the control file, the network and the stations, and the header of *.xca.
    datinp(x.iin, 0, ind.maxsta);
    outtop(53, 1, 51);

    // Step 6: the test mode stops the first step's walk at position ichks - 100000.
    x.ichks = 0;
    if (ind.ichk > 100000) {
        x.ichks = ind.ichk;
        ind.ichk = 4;
        logLines(nlog, {"  Execut; Stopped in Execut for Testing", "  Execut;   ichkS, ichk"});
        io::writeList(nlog, x.ichks, ind.ichk);
    }

    // Step 7: provisional factors, reset by every month of the time loop.
    if (daycom.iday == 1) {
        daycom.imd = sy1.mthday(1);
        x.fac = ind.factor;
    } else {
        daycom.imd = 1;
        x.fac = ind.factor * 31.0f;
    }

    // Step 8: the simulated period and the headers of the monthly binary files.
    ind.iystr0 = ind.iystr;
    ind.iyend0 = ind.iyend;
    headers(43);
    headers(44);
    headers(67);

    // Steps 9 to 12: the daily, well and plan outputs the data set asks for, *.xqz and *.b39.
    if (daycom.iday == 1) {
        execut_open(35, "xdy", Status::Replace);
        execut_open(36, "xry", Status::Replace);
        execut_open(49, "b49", Status::Replace, Access::Direct, 160);
        headers(49);
        execut_open(50, "b50", Status::Replace, Access::Direct, 160);
        headers(50);
    }
    if (wel.iwell > 0) {
        execut_open(41, "xwe", Status::Replace);
        execut_open(42, "b42", Status::Replace, Access::Direct, 92);
        headers(42);
        if (daycom.iday == 1) {
            execut_open(37, "xwy", Status::Replace);
            execut_open(65, "b65", Status::Replace, Access::Direct, 92);
            headers(65);
        }
    }
    if (plancom.nplan > 0) {
        execut_open(21, "xpl", Status::Unknown);
        execut_open(68, "b68", Status::Replace, Access::Direct, 180);
        execut_open(29, "xww", Status::Unknown);
    }
    io::writeFmt(nlog, "(a,i5)", "  Execut; iqz ", kalvedo.iqz);
    execut_open(30, "xqz", Status::Unknown);
    execut_open(39, "b39", Status::Replace, Access::Direct, 164);

    // Step 13: the calendar of the first year, and the temporary file *.xtp with ichk 6 or 8.
    year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
    if (ind.ichk == 6 || ind.ichk == 8) {
        namext(ind.maxfn, charx.filenc, FStr<3>("xtp"), charx.filena);
        execut_logName(nlog, "Temporary File (*.xtp)", charx.filena);
        openNamed(unit::dailyTemporary, Status::Unknown);
    }

    // Step 14: the reoperation threshold (cfs): -ireopx af in a 31-day month, in float and in
    // this order; otherwise 0.001 cfs a day or 0.01 cfs a month.
    if (dv2.ireopx < 0) {
        float r = (float)dv2.ireopx;
        r = r * 43560.0f / 24.0f / 3600.0f / 31.0f;
        dv2.divchk = -r;
    } else {
        dv2.divchk = daycom.iday == 1 ? 0.001f : 0.01f;
    }
    if (x.iout == 1) {
        io::writeList(nlog, "  Execut; divchk (af/time step) = ", dv2.divchk, dv2.ireopx,
                      daycom.iday);
        logRule(nlog);
        io::writeList(nlog, "  Execut; FYI Reoperation check = ", dv2.divchk);
        io::writeList(nlog, "                                = ", dv2.divchk * ind.factor * 31.0f);
    }

    // Step 15: the notes of the call trace, once before the time loop.
    if (ind.icall > 0) calldat(-1, 0, 0, x.icallx, x.ishort, x.fac);

    // Step 16: the water rights and operating rules.
    riginp(x.iin, ind.maxres, ind.maxdvr);

    // Step 17: the compact and replacement reservoir outputs.
    if (opr2.irg1 + opr2.irg2 > 0) {
        execut_open(52, "xrg", Status::Replace);
        xrgWriter(1, "Execut");
        execut_open(66, "b66", Status::Replace, Access::Direct, 96);
    }
    if (repx.irepn > 0) {
        execut_open(51, "xrp", Status::Replace);
        outtop(51, 2, 32);
    }

    // Steps 18 and 19: the priority list, the plan links and the plan well and recharge files.
    rigsor(ind.maxnwr);
    setplano();
    charx.filena = charx.filename(slot::Plan_Wells);
    if (!(charx.filena.sub(1, 2) == "-1")) getplnw(wel.maxdvrw);
    charx.filena = charx.filename(slot::Plan_Recharge);
    if (!(charx.filena.sub(1, 2) == "-1")) getplnr();

    // Step 20: the demand check and the set-up of the monthly series.
    int icx = 0;
    demcons(icx);
    mdainp(x.iin, x.i12, x.itarx, x.iter);

    // Step 21: a daily run needs the output request file.
    if (daycom.iday == 1) {
        const bool named = execut_requestFile() && !charx.filena.blank() &&
                           !(charx.filena.sub(1, 2) == "-1");
        if (!named) {
            logRule(nlog, {"  Execut; Problem daily model requires a *.out file"});
            if (ind.infile == 1)
                io::writeLine(nlog, "          The response file names none for the key "
                                    "OutputRequest");
            execut_stop();
        }
        putpath(ind.maxfn, charx.filena, charx.fpath1);
        execut_logName(nlog, "Output Request File (*.out or *.xou)", charx.filena);
        openNamed(22, Status::Old);
        bases.ioutx = 1;
        year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
        dayest(x.iin, x.i12);
    }

    // Every booking routine wraps its slot once after ndlymx; the loop wraps the month slot after
    // ndlymxx. The two must agree in a monthly run, or every lagged return would shift.
    if (daycom.iday == 0 && ind.ndlymxx != ind.ndlymx)
        runtimeError("execut: the month slots (ndlymxx) differ from the delay tables (ndlymx)");

    // The input is read and checked: from here on each output, written, replaces the file of
    // its name.
    io::stageResults();

    // Step 22: the time loop starts before the first year.
    x.i12 = 12;
    ind.iyr = ind.iystr - 1;
    ind.imo = 0;
    daycom.ido = 0;
    io::writeLine(io::kScreen, " Subroutine Execut");
    io::writeLine(io::kScreen, "");
}
