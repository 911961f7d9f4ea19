// virgen: the baseflow mode, ioptio 1 (standard) or 9 (-baseflowx: base flows at ungauged
// locations only). Opens the mode's outputs (*.xbi 70, *.xbg 71, *.xbm 72, the scratch file 75,
// *.xbe 76, *.xgn kUnitXgn; after the control file, in a monthly run, the structure summary *.b67
// 67 and *.xss 40), reads the data set (control file, network, stations, rights and operating
// rules), writes the headers, reads the monthly series' set-up and the baseflow inputs, and runs
// the year loop: each year's series, the year's baseflow inputs and the year's base flows
// (vircom). A daily run (iday 1) also opens the daily
// tables (*.xby 73, *.xbx 74, *.xgy 79, *.xey 80) and the daily input files (dayest). Returns
// after the end summary; any failure stops the run.
#include "baseflow.h"

#include <string>

#include "control/control.h"
#include "input/input.h"
#include "reports/reports.h"
#include "results/results.h"
#include "timeseries/timeseries.h"

namespace {

using io::Access;
using io::Status;

[[noreturn]] void virgenStop() { stopIn("Virgen"); }

// An output of the mode on `unit`, the base name with `suffix`; a failed open names the file.
void openOutput(const int& unit, std::string_view suffix, Status status,
                Access access = Access::Sequential, int recl = 0) {
    namext(ind.maxfn, charx.filenc, FStr<3>(suffix), charx.filena);
    if (io::open(unit, charx.filena.view(), status, access, recl) == IoStat::Ok) return;
    const std::string why = io::lastError();
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a72)", " Virgen; Problem opening file: ", charx.filena);
    io::writeLine(ind.nlog, std::string("          ").append(why));
    virgenStop();
}

void trace(std::string_view line) {
    if (ind.ichk == 4) io::writeLine(ind.nlog, line);
}

void endSummary(const int& unit, const bool& daily) {
    io::writeFmt(unit,
                 "(//,72('_'),/, ' Virgen; Baseflow Results ' a8,/"
                 "'   Monthly Base flow information:          *.xbi',/"
                 "'   Monthly Base flow data for simulation:  *.xbm',/"
                 "'   Monthly Base flow at stream gages:      *.xbg',/"
                 "'   Monthly Base flow at stream estimates:  *.xbe')",
                 FStr<8>(daily ? "Daily   " : "Monthly "));
    if (daily)
        io::writeFmt(unit,
                     "(//,72('_'),/, ' Virgen; Baseflow Results ' a8,/"
                     "'   Daily Base flow information:            *.xbx',/"
                     "'   Daily Base flow data for simulation:    *.xby')",
                     FStr<8>("Daily   "));
}

} // namespace

void virgen() {
    const int nlog = ind.nlog;
    int iin = unit::response;
    const bool ungauged = ind.ioptio == 9;

    // Step 1: the option line of the log.
    if (ungauged) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, " Baseflow Option = basefx (Ungaged Locations Only)");
        io::writeLine(nlog, "");
        io::writeLine(nlog, "");
    } else {
        io::writeFmt(nlog, "(/, ' Baseflow Option = base (Standard)',//)");
    }

    // Step 2: the base flow tables and the scratch file.
    openOutput(70, "xbi", Status::Unknown);
    openOutput(71, "xbg", Status::Unknown);
    openOutput(72, "xbm", Status::Unknown);
    if (io::open(75, "", Status::Scratch, Access::Direct, 68) != IoStat::Ok) virgenStop();

    // Step 3: the estimates, the gains and the response file.
    openOutput(76, "xbe", Status::Unknown);
    openOutput(kUnitXgn, "xgn", Status::Unknown);
    namext(ind.maxfn, charx.filenc, FStr<3>("rsp"), charx.filena);
    if (io::open(iin, charx.filena.view(), Status::Old) != IoStat::Ok) {
        io::writeFmt(nlog,
                     "(' Virin; Problem reading file # ', i4,/,"
                     "'   File name: ', a256,/"
                     "'   Problem record (next line):')",
                     iin, charx.filena);
        virgenStop();
    }

    // Step 4: the control file, the network and the stations.
    skipn(iin);
    datinp(iin, 0, ind.maxsta);
    trace(" Virgen; Out of Datinp");
    // Every structure has one user: the baseflow arrays of the users are those of the structures.
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        if (dv1.nduser(nd + 1) - dv1.nduser(nd) != 1)
            runtimeError("virgen: diversion " + std::to_string(nd) + " has not exactly one user");

    // Step 5. Only a monthly run writes the structure summary (*.b67 and *.xss), so a daily run
    // leaves no empty one; the time step is known once the control file is read.
    ind.iystr0 = ind.iystr;
    ind.iyend0 = ind.iyend;
    const bool daily = daycom.iday == 1;
    if (!daily) {
        openOutput(67, "b67", Status::Replace, Access::Direct, 132);
        openOutput(40, "xss", Status::Replace);
        bintop(67, 0, nlog, ind.ichk);
    }

    // Step 6: a daily run's daily tables.
    if (daily) {
        openOutput(73, "xby", Status::Unknown);
        openOutput(74, "xbx", Status::Unknown);
        openOutput(79, "xgy", Status::Unknown);
        openOutput(80, "xey", Status::Unknown);
    }

    // Step 7: the rights and the operating rules.
    trace(" Virgen; Calling Riginp");
    riginp(iin, ind.maxres, ind.maxdvr);
    trace(" Virgen; Back from Riginp");
    trace(" Virgen; Calling Outtop");

    // Step 8: the headers of the tables.
    outtop(70, 1, ungauged ? 37 : 1);
    outtop(71, 0, 29);
    outtop(72, 0, ungauged ? 38 : 15);
    outtop(76, 0, 67);
    if (!ungauged) outtop(kUnitXgn, 0, 64);
    if (daily) {
        outtop(73, ungauged ? -1 : -2, ungauged ? 42 : 41);
        outtop(74, 1, ungauged ? 44 : 43);
    }

    // Step 9: the monthly series' set-up and the baseflow inputs.
    int i12 = 0, itarx = 0, iter = 0;
    trace(" Virgen; Calling Mdainp(0)");
    mdainp(iin, i12, itarx, iter);
    trace(" Virgen; Calling Virin(0)");
    virin(0, iin);

    // Step 10: a daily run's daily input files.
    if (daily) {
        skip(iin, 6);
        if (wel.iwell != 0) skip(iin, 1);
        trace(" Virgen; Calling DayEst");
        year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
        dayest(iin, i12);
        daycom.ido = 0;
    }

    // Step 11: the year and step counters before the first year.
    i12 = 12;
    ind.iyr = ind.iystr - 1;
    ind.imo = 0;
    if (!daily) daycom.ido = 0;
    io::writeLine(io::kScreen, "");

    // Step 12: each year's series, baseflow inputs and base flows.
    // The control file's reader stops on a period that ends before it starts.
    if (ind.iyend < ind.iystr) runtimeError("virgen: the study period ends before it starts");
    for (int iyr = ind.iystr; iyr <= ind.iyend; ++iyr) {
        ind.iyr = iyr;
        trace(" Virgen; Calling Mdainp(12)");
        mdainp(iin, i12, itarx, iter);
        trace(" Virgen; Calling Virin(12)");
        virin(1, iin);
        trace(" Virgen; Calling Vircom(12)");
        vircom(iin, i12, ind.maxsta);
    }

    // Step 13. The scratch file, *.b67 and *.xss are closed as well, so that everything the mode
    // wrote is on disk when the menu takes over.
    for (const int u : {1, 2, 3, 4, 9, 10, 14, 70, 71, 72, 73, 20, 55, 56, 76, kUnitXgn, 25, 77, 78})
        io::close(u);
    for (const int u : {75, 67, 40, 74, 79, 80}) io::close(u);

    // Steps 14 and 15: the end summary and the termination line.
    for (const int u : {io::kScreen, nlog}) {
        endSummary(u, daily);
        io::writeLine(u, "");
        io::writeLine(u, " Virgen; Successful Termination");
    }
    io::flush(io::kScreen);
}
