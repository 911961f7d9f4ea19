// bench_read: times the input of one data set the way a simulating run reads it, phase by phase.
//   bench_read RESPONSE_FILE
// Phases: the start-up (model state, dataset log, check and scratch files, response table), the
// data-set input of the simulate mode (stations, water rights, priority list, plan-to-rule cross
// reference, plan links), the set-up (demand check, monthly time-series set-up call) and the
// study years (for each, the year's calendar as the time loop sets it, the yearly time-series
// call and the demand check). The model's screen lines go to standard output; the phase times
// go to standard error, one line each:
//   bench_read: <phase> <seconds>
// The yearly phase adds the number of years and the slowest year. A run stop inside a phase
// ends the program with the stop's status after a line naming the phase.
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>

#include "control/control.h"
#include "driver/driver.h"
#include "input/input.h"
#include "results/results.h"
#include "timeseries/timeseries.h"

namespace {
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void report(const char* phase, double s) {
    std::fprintf(stderr, "bench_read: %s %.6f\n", phase, s);
}

// What ravmon does before a mode: the model state, the dataset log beside the response file,
// the check and scratch files, then the response table read and the report parameters set.
void startup(const std::string& response) {
    resetState();
    loginit();
    cli.iystrcli = -1;
    cli.iyendcli = -1;
    ind.ioptio = 2; // simulate
    charx.filenc = response;
    charx.filena = charx.filenc;
    // The start-up writes getpath's lines to its own log; the harness keeps none until the
    // dataset log is open.
    io::openNull(ind.nlog);
    getpath(ind.maxfn, charx.filenc, charx.fpath1);
    const int units[3] = {ind.nlog, ind.nchk, ind.ntmp};
    const char* ext[3] = {"log", "chk", "tmp"};
    for (int k = 0; k < 3; ++k) {
        FStr<256> name;
        namext(ind.maxfn, charx.filenc, ext[k], name);
        if (io::open(units[k], name.view(), io::Status::Replace) != IoStat::Ok) {
            std::fprintf(stderr, "bench_read: cannot open %s\n", std::string(name.trim()).c_str());
            stopRun(1);
        }
    }
    if (io::open(20, charx.filenc.view(), io::Status::Old) != IoStat::Ok) {
        std::fprintf(stderr, "bench_read: cannot open %s\n", response.c_str());
        stopRun(1);
    }
    skipn(20);
    getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum, charx.filetype,
          charx.filesuf);
    io::close(20);
    setpar(ind.maxparm, ind.nlog, parmcom.paramd, parmcom.paramr, parmcom.paramw);
}

// execut's input order up to the time-series set-up.
void datasetInput() {
    if (io::open(20, charx.filenc.view(), io::Status::Old) != IoStat::Ok) stopRun(1);
    skipn(20);
    datinp(20, 0, ind.maxsta);
    riginp(20, ind.maxres, ind.maxdvr);
    rigsor(ind.maxnwr);
    setplano();
    if (!(charx.filename(63).sub(1, 2) == "-1")) getplnw(wel.maxdvrw);
    if (!(charx.filename(79).sub(1, 2) == "-1")) getplnr();
}

// ---- the monthly time-series reader ----------------------------------------------------------
// The set-up call (call code 0) and the yearly call (call code 12) of mdainp, with the driver's
// target-series state kept between the calls, each followed or preceded by the demand check as
// the driver orders them. mdainp is compiled in once timeseries/mdainp.cpp is in the tree (CMake
// then defines WADIMORA_BENCH_MDAINP); until then the two phases time the calendar and the
// demand check only.
#ifdef WADIMORA_BENCH_MDAINP
int iin = 20, itarx = 0, iter = 0;
#endif

void timeSeriesSetup() {
    int setup = 0;
    demcons(setup);
#ifdef WADIMORA_BENCH_MDAINP
    int i12 = 0;
    mdainp(iin, i12, itarx, iter);
#endif
}

// One study year as the time loop starts it: the year's calendar, the yearly call, then the
// demand check of the year's demands.
void yearlyInput(int iyr) {
    ind.iyr = iyr;
    year(iyr, sy1.iyrmo, sy1.imomo, names.cyr1);
#ifdef WADIMORA_BENCH_MDAINP
    int i12 = 12;
    mdainp(iin, i12, itarx, iter);
#endif
    int yearly = 1;
    demcons(yearly);
}

int run(const std::string& response) {
    const char* phase = "startup";
    try {
        Clock::time_point t0 = Clock::now();
        startup(response);
        report(phase, seconds(t0));

        phase = "dataset";
        t0 = Clock::now();
        datasetInput();
        report(phase, seconds(t0));

        phase = "ts_setup";
        t0 = Clock::now();
        timeSeriesSetup();
        report(phase, seconds(t0));

        phase = "years";
        t0 = Clock::now();
        double slowest = 0.0;
        for (int iyr = ind.iystr; iyr <= ind.iyend; ++iyr) {
            const Clock::time_point ty = Clock::now();
            yearlyInput(iyr);
            const double s = seconds(ty);
            if (s > slowest) slowest = s;
        }
        const double total = seconds(t0);
        std::fprintf(stderr, "bench_read: years %.6f %d %.6f\n", total, ind.iyend - ind.iystr + 1,
                     slowest);
#ifndef WADIMORA_BENCH_MDAINP
        std::fprintf(stderr, "bench_read: note the monthly time-series reader is not built yet;"
                             " ts_setup and years time the calendar and the demand check"
                             " only\n");
#endif
    } catch (const RunStop& s) {
        io::flushAll();
        std::fprintf(stderr, "bench_read: the run stopped in phase %s with status %d\n", phase,
                     s.code);
        return s.code == 0 ? 1 : s.code;
    }
    io::flushAll();
    io::closeAll();
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    runtimeSetup();
    setCommandArguments(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_read RESPONSE_FILE\n");
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (const std::exception& e) {
        runtimeError(e.what());
    }
}
