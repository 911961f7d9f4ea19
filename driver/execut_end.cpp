// execut_end: the end of a simulation. Closes the readers' input units, writes the reoperation
// statistics, the performance lines and the processing time to the log, writes the text reports
// from the binary results (not with option 8), lists the outputs of the run on the screen and in
// the log, warns about exchange, bypass and depletion rules, and ends with "  Execut; Successful
// Termination". The elapsed time is taken from the date and time of the two clock readings, so a
// run across midnight or longer than a day is shown right.
#include "driver.h"

#include <string>

#include "control/control.h"
#include "driver/execut.h"
#include "reports/reports.h"

namespace {

void closeUnits(std::initializer_list<int> units) {
    for (const int u : units) io::close(u);
}

// The six lines of the processing time (ctimed minutes over n years), values in w columns.
void timeLines(const float& ctimed, const int& n, const char* fmtValue) {
    const int nlog = ind.nlog;
    const float secs = ctimed * 60.0f;
    const float hours = ctimed / 60.0f;
    const float fn = (float)n;
    const float v[6] = {secs, secs / fn, ctimed, ctimed / fn, hours, hours / fn};
    const char* const unitText[6] = {" seconds", " seconds per year", " minutes",
                                     " minutes per year", " hours", " hours per year"};
    for (int i = 0; i < 6; ++i) {
        std::string f = "(41x,'= ',";
        f.append(fmtValue).append(",a)");
        io::writeFmt(nlog, f, v[i], unitText[i]);
    }
}

float elapsedMinutes(const Executx& x) {
    const long long ms = dattim_ms(x.idat2, x.itim2) - dattim_ms(x.idatx, x.itim1);
    return (float)((double)ms / 60000.0);
}

void requestList() {
    const int nlog = ind.nlog;
    bases.ioutx = 0;
    // A missing record of the older form counts as a blank name.
    if (!execut_requestFile()) charx.filena = "";
    if (charx.filena.sub(1, 5) == "     ") {
        logRule(nlog, {"  Execut; No *.out file found, will print all stations"});
        return;
    }
    putpath(ind.maxfn, charx.filena, charx.fpath1);
    execut_logName(nlog, "Output Request File 2 (*.out or *.xou)", charx.filena);
    logRule(io::kScreen, {"  Execut; "});
    if (io::open(22, charx.filena.view(), io::Status::Old) == IoStat::Ok) bases.ioutx = 1;
}

void reports() {
    logRule(io::kScreen, {"  Execut; Writing reports"});
    logRule(ind.nlog, {"  Execut; Writing reports"});
    if (daycom.iday == 1)
        bases.ioutx = 1; // the request list of the set-up stays open for the daily reports
    else
        requestList();
    outres();
    outdivw();
    outopr();
    outxss();
    if (ifr.ireach == 1) outifr();
    if (wel.iwell > 0) outwel();
    if (opr2.irg1 + opr2.irg2 > 0) outrg();
    if (plancom.nplan > 0) {
        outpln();
        outww();
    }
    if (kalvedo.iqz > 0) outqz();
    if (daycom.iday == 1) {
        daydivo();
        dayreso();
        if (wel.iwell > 0) daywelo();
    }
}

void outputList(const int& unit) {
    logRule(unit, {"  Execut; Successful Run output files are:", ""});
    if (ind.ioptio == 8) {
        logLines(unit, {" No standard reports generated", " To get them run report -xst"});
        return;
    }
    const bool daily = daycom.iday == 1;
    struct Line {
        const char* text;
        bool on;
    };
    const Line lines[] = {
        {" Diversion output:             *.xdd", true},
        {" Reservoir output:             *.xre", true},
        {" Operating Rule Info:          *.xop", true},
        {" Instream Reach Info:          *.xir", true},
        {" Structure Summary:            *.xss", true},
        {" Call (Control) Summary:       *.xca", true},
        {" Well output:                  *.xwe", wel.iwell > 0},
        {" DOZER Output:                 *.xsj", sjripc.isjrip > 0},
        {" Plan Output:                  *.xpl", plancom.nplan > 0},
        {" WWSP Output:                  *.xww", plancom.nplan > 0},
        {" Kalvedo Output;               *.xqz", kalvedo.iqz > 0},
        {" Replacement Reservoir Output: *.xrp", repx.irepn > 0},
        {" Rio Grande Compact Info:      *.xrg", opr2.irg1 + opr2.irg2 > 0},
        {" Daily Diversion output:       *.xdy", daily},
        {" Daily Reservoir output:       *.xry", daily},
        {" Daily Well output:            *.xwy", daily && wel.iwell > 0},
        {" Daily Naturalized Streamflow  *.xtp", daily && ind.ichk == 8},
        {" Note, other daily data not available", daily},
    };
    for (const Line& l : lines)
        if (l.on) io::writeLine(unit, l.text);
}

void warnings() {
    const int nlog = ind.nlog;
    if (opr2.iexchang == 1)
        logRule(nlog, {"  Execut; Warning at least one EXCHANGE or BYPASS ",
                       "          (Type 24 or 25) Operating rule was specified."});
    if (opr2.ideplete == 1)
        logRule(nlog, {"  Execut; Warning at least one operating rule specified a ",
                       "          Plan or reservoir release to meet a structures ",
                       "          DEPLETION not its DIVERSION (Types 27,28,32 or 33)"});
    if (opr2.iexchang == 1 || opr2.ideplete == 1)
        logRule(nlog, {"  Execut; These activities typically require an engineering",
                       "          analysis to insure no injury occurs. Note:",
                       "          1. Wadimora can provide an estimate of the",
                       "             associated Terms and Conditions and weather they",
                       "             are satisfied in the plan output file (*.xpl).",
                       "          2. Wadimora assumes the user is applying these",
                       "             rules properly because this information is often",
                       "             negotiated from historic ditch operations"});
}

} // namespace

void execut_end(Executx& x) {
    const int nlog = ind.nlog;
    const int n = ind.iyend - ind.iystr + 1;

    // Step 1: the input units of the readers closed.
    closeUnits({1, 2, 3, 4, 55});
    if (daycom.iday == 1) closeUnits({13, 14, 15, 16});
    if (ind.nwrite > 0) io::close(24);

    // Step 2: the step with the most reoperations.
    const FStr<4> monName = x.monmax >= 1 && x.monmax <= 12 ? charx.xmonam(x.monmax) : FStr<4>();
    for (const int u : {io::kScreen, nlog}) {
        logRule(u);
        io::writeFmt(u, "(a,i5,a,a4,a,i4)", "  Execut; On Year ", x.iyrmax, " Month ", monName,
                     " Day ", x.idymax);
        io::writeFmt(u, "(a,i5)", "          The maximum number of reoperations  ", x.iwxmax);
    }

    // Step 3: averages over the months of the study period, in float.
    logRule(nlog, {"  Execut; Performance Info:"});
    io::writeFmt(nlog, "(a,i12)", "    Reoperation switch (ireopx fr *.ctl) = ", dv2.ireopx);
    io::writeFmt(nlog, "(a,f16.3)", "    Reoperation comparison (cfs)         = ", dv2.divchk);
    io::writeFmt(nlog, "(a,f16.3)", "    Reoperation comparison (af/mo)       = ",
                 dv2.divchk * x.fac);
    io::writeFmt(nlog, "(a,f16.3)", "    Ave reoperations per month           = ",
                 (float)x.iwxt / (float)n / 12.0f);
    io::writeFmt(nlog, "(a,f16.3)", "    Ave calls to replace per month       = ",
                 (float)x.nrepcalt / (float)n / 12.0f);

    // Step 4: the time to process.
    dattim(x.idat2, x.itim2);
    x.ctimed = elapsedMinutes(x);
    logRule(nlog, {"  Execut; Time to Process:"});
    timeLines(x.ctimed, n, "f12.3");

    // Steps 5 and 6. An interrupt asked for while the reports were written ends the run here.
    if (ind.ioptio != 8) reports();
    interruptCheck(true);
    dattim(x.idat2, x.itim2);
    x.ctimed = elapsedMinutes(x);

    // Steps 7 and 8: the list of output files and the warnings.
    outputList(io::kScreen);
    outputList(nlog);
    warnings();

    // Steps 9 to 11: the outputs closed, the time to process and report, the end lines.
    closeUnits({9, 10, 12, 14, 15, 20, 24, 25, 31, 36, 37, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                51, 52, 53, 55, 65, 67, 77});
    logRule(nlog, {"  Execut; Time to Process & Report:"});
    timeLines(x.ctimed, n, "f15.3");
    interruptCheck(true);
    logRule(nlog, {"  Execut; Successful Termination"});
    logRule(io::kScreen, {"  Execut; Successful Termination"});
}
