// reportOption: one option of the report mode. Option 13 writes the standard reports (diversion,
// reservoir, operating rule, instream reach, structure and, with wells, well summaries, and in a
// daily run the daily summaries) from the binary files the driver opened, selecting structures
// through the output request file when the data set names one; option 1 lists the river node and
// reservoir binary files; option 2 the detailed node accounting and its average; option 3 the
// water budget; options 5, 10 and 14 the consumptive use, shortage, supply, reach and reservoir
// evaporation summaries; options 6, 7 and 17 the graph data of reservoirs, diversions and wells;
// options 8, 9 and 12, and 18 the reservoir, diversion and stream, and well comparisons with the
// historic files; option 11 the river data summary; option 15 the structure list; options 16 and
// 19 the monthly and daily selected parameter reports; option 4 the water right list; option 21
// the plan summary; option 22 the well augmentation plan summary; option 24 the reach water
// budget; option 20 writes nothing; option 23 says its report is not available. With compact
// rules the standard reports include the compact report *.xrg from the compact binary file *.b66,
// which must exist; *.xrg is also the name of the reservoir graph data, and the later of the two
// replaces the other.
#include "results.h"

#include "check/check.h"
#include "control/control.h"
#include "control/slots.h"
#include "input/input.h"
#include "reports/reports.h"
#include "summaries/summaries.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using io::Status;

// The compact binary file *.b66 (no header, records of 96 bytes), status old; a file that cannot
// be opened stops the report naming it.
void openCompactFile() {
    FStr<256> name;
    namext(ind.maxfn, charx.filenc, FStr<3>("b66"), name);
    if (io::open(66, name.view(), Status::Old, io::Access::Direct, 96) != IoStat::Ok)
        reportOpenStop(name);
}

// Opens output suffix on unit nf beside the base name, status unknown; returns its name.
FStr<256> openOutput(const int& nf, const char* suffix) {
    FStr<256> name;
    namext(ind.maxfn, charx.filenc, FStr<3>(suffix), name);
    if (io::open(nf, name.view(), Status::Unknown) != IoStat::Ok) reportOpenStop(name);
    return name;
}

// The common end of an option: the titles of the files written, to the log and the screen.
void logTitles(std::initializer_list<const char*> titles) {
    logRule(ind.nlog);
    for (const char* t : titles) {
        std::string line = "  Report; ";
        line.append(FStr<39>(t).view());
        logAndScreen(ind.nlog, line);
    }
}

// The plan result file: its size, and the plans its first month lists, those of the data set in
// their order (each record carries its plan's ID).
void checkPlans() {
    const int nplan = plancom.nplan;
    reportCoverage(68, 180, 0, nplan, "plan");
    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    for (int np = 1; np <= nplan; ++np) {
        FStr<12> cpid, cnode;
        FStr<4> cmon;
        FStr<3> c1, c2;
        int iyear = 0;
        float pfail = 0.0f, s1 = 0.0f, s2 = 0.0f;
        if (binReadPlan(68, np, plancom.iplntyp(np), cpid, cnode, iyear, cmon, dat, c1, c2, pfail,
                        s1, s2) != IoStat::Ok)
            return;
        if (!(cpid == plancom.pid(np)))
            reportMismatch(68, "plan " + std::to_string(np) + " is " + std::string(cpid.view()) +
                                   " in the file and " + std::string(plancom.pid(np).view()) +
                                   " in the data set");
    }
}

// Every headed result file the standard reports read holds the months they need. A reservoir
// file keeps no records while every reservoir is off; the daily files keep 31 day slots a month.
void checkHeadedCoverage() {
    const long long nres = ind.nrsact > 0 ? (long long)ind.nrsact + ind.numown : 0;
    struct Bin {
        int nf, recl;
        bool on;
        long long nper;
        const char* what;
    } bins[] = {
        {42, 92, wel.iwell > 0, wel.numdivw, "well record"},
        {43, 160, true, ind.numsta, "river node record"},
        {44, 160, true, nres, "reservoir or account record"},
        {67, 132, true, wel.numdxw, "structure record"},
        {49, 160, daycom.iday == 1, 31LL * ind.numsta, "daily river node record"},
        {50, 160, daycom.iday == 1, 31 * nres, "daily reservoir or account record"},
        {65, 92, daycom.iday == 1 && wel.iwell > 0, 31LL * wel.numdivw, "daily well record"},
    };
    for (const Bin& b : bins)
        if (b.on) reportCoverage(b.nf, b.recl, ind.numtop, b.nper, b.what);
}

// The river node and reservoir files (and with wells the well file) hold the months a budget or
// summary reads.
void checkSummaryCoverage(const bool& wells) {
    const long long nres = ind.nrsact > 0 ? (long long)ind.nrsact + ind.numown : 0;
    reportCoverage(43, 160, ind.numtop, ind.numsta, "river node record");
    reportCoverage(44, 160, ind.numtop, nres, "reservoir or account record");
    if (wells && wel.iwell > 0) reportCoverage(42, 92, ind.numtop, wel.numdivw, "well record");
}

// Option 3: the surface and, with wells on, the ground-water budget.
void waterBalance(ReportRun& run) {
    checkSummaryCoverage(false);
    run.fileno = openOutput(27, "xwb");
    openOutput(28, "xgw");
    outbal2(ind.iystr, ind.iyend, run.cplot);
    if (wel.iwell > 0)
        logTitles({"Surface Water Balance:  *.xwb", "Ground Water Balance:   *.xgw"});
    else
        logTitles({"Surface Water Balance:  *.xwb"});
    io::close(27);
    io::close(28);
}

// Options 5, 10 and 14: the consumptive use set and the reservoir evaporation summary.
void consumptiveUse(ReportRun& run) {
    checkSummaryCoverage(true);
    run.fileno = openOutput(33, "xcu");
    openOutput(34, "xsh");
    openOutput(35, "xsu");
    openOutput(36, "xev");
    openOutput(37, "xwd");
    outcu(run.nreach);
    outrev();
    logTitles({"Total Consumptive Use: *.xcu", "Total Reservoir Evap:  *.xev",
               "Total Shortage:        *.xsh", "Total Supply:          *.xsu",
               "Total by WD:           *.xwd"});
    for (int u : {33, 34, 35, 36, 37}) io::close(u);
}

// Option 24: the reach water budget, of the reaches the reach files give (none without them:
// the system block alone). The output stays open until the driver's final close.
void reachBalance(ReportRun& run) {
    logRule(ind.nlog, {"  Report; Reach Water Balance (*.xrw) "});
    checkSummaryCoverage(false);
    run.fileno = openOutput(22, "xrw");
    const int nreach = run.reachFiles ? run.nreach : 0;
    outrchr(nreach, run.cplot);
    logTitles({"Reach Water Balance:      *.xrw"});
}

// The stop of an option whose data set has none of the structures it reports.
[[noreturn]] void noStructures(const int& count) {
    io::writeFmt(ind.nlog, "('  Report; Problem number of structures for report =',i8)", count);
    reportStop();
}

// Opens the historic file of response slot k on unit nf at the study's first year (file kind
// ityp), with its unit factor in c; when the file is real and its factor differs from the
// control file's c1, the warning names it by label. A file not given or blank leaves the unit
// closed.
void historicOpen(const int& nf, const int& k, const int& ityp, float& c, const float& c1,
                  const char* label) {
    io::close(nf);
    charx.rec256 = charx.filename(k);
    int idummy = 0, nfmt = 0;
    const int ifinr = 20, nann = 0, ioptiox = 0, nx = 999, idayx = 0;
    chekpor(ifinr, nf, ind.nlog, nann, ioptiox, nx, ind.iystr, daycom.imstr, idayx, ityp, c,
            names.cyr1, ind.maxfn, ind.infile, idummy, nfmt, charx.fpath1, charx.rec256);
    charx.filena = charx.rec256;
    if (idummy != 0 || std::fabs(c - c1) <= 0.001f) return;
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(72, '-'));
    io::writeFmt(nlog, "(a,a5)", "  Mdainp; WARNING FILE ", FStr<5>(label));
    io::writeFmt(nlog, "(a,f10.4)", "          HAS A UNIT CONVERSION FACTOR         = ", c);
    io::writeFmt(nlog, "(a,f10.4)", "          WHILE THE CONTROL FILE HAS A FACTOR  = ", c1);
    io::writeFmt(nlog, "(a,f10.4)", "          THE TIME SERIES DATA CONTROLS FACTOR = ", c);
    io::writeLine(nlog, "          Note the above override was implemented in Wadimora Version "
                        "11.02");
}

// Options 6, 7 and 17: the graph data of the -station ID, then of each ID typed at the prompt
// until a blank ID, "0" or the end of the keyboard input (the file then holds what was asked
// for). With none of the option's structures in the data set the run stops.
void plotLoop(ReportRun& run) {
    const int nlog = ind.nlog;
    // With wells off the data set plots no well (the well results were not written).
    const int nwells = wel.iwell > 0 ? wel.numdivw : 0;
    const int count = run.iopt == 6 ? ind.numres : run.iopt == 7 ? ind.numdiv : nwells;
    if (count == 0) noStructures(count);
    const char* suffix = run.iopt == 6 ? "xrg" : run.iopt == 7 ? "xdg" : "xwg";
    const char* prompt = run.iopt == 6   ? " Enter the reservoir ID to Plot or 0 to stop"
                         : run.iopt == 7 ? " Enter the Diversion ID to Plot or 0 to stop"
                                         : " Enter the well ID to Plot or 0 to stop";
    checkSummaryCoverage(run.iopt == 17);
    run.fileno = openOutput(9, suffix);
    if (run.iopt == 6) xrgWriter(2, "Report");
    FStr<12> id = run.cplot;
    for (;;) {
        if (id.blank()) {
            io::writeLine(io::kScreen, " ");
            io::writeLine(io::kScreen, prompt);
            io::writeLine(io::kScreen, " ");
            io::flush(io::kScreen);
            if (io::readFmt(io::kKeyboard, "(a12)", id) != IoStat::Ok) {
                io::writeLine(nlog, "  Report; End of the keyboard input at the plot prompt");
                break;
            }
            if (run.iopt != 6) io::writeList(nlog, id);
        }
        if (id.blank() || id == "0") break;
        if (run.iopt == 6) outpltr(run.igui, run.istop, id);
        if (run.iopt == 7) outpltd(run.igui, run.istop, id);
        if (run.iopt == 17) outpltw(run.igui, run.istop, id);
        id.clear();
    }
    io::close(9);
    if (run.iopt == 7) logTitles({"Diversion Plot:  *.xdg"});
    if (run.iopt == 17) logTitles({"Well Plot:  *.xwg"});
}

// Option 2: the detailed node accounting, then its averaged form, on the same unit.
void nodeAccounting(ReportRun& run) {
    checkSummaryCoverage(false);
    run.fileno = openOutput(16, "xnm");
    outsyt(ind.iystr, ind.iyend);
    logTitles({"Node Accounting: *.xnm"});
    io::close(16);
    openOutput(16, "xna");
    outsyta(ind.iystr, ind.iyend);
    logTitles({"Ave Node Accounting: *.xna"});
    io::close(16);
}

// Options 16 and 19: the monthly and the daily selected parameter reports of the output control
// file named in the response file.
void selectedParameter(ReportRun& run) {
    const int nlog = ind.nlog;
    const bool daily = run.iopt == 19;
    const char* option = daily ? "-xds" : "-xsp";
    if (daily && daycom.iday != 1) {
        logAndScreen(nlog, std::string("  Report; Problem the daily selected parameter report (") +
                               option + ") needs a daily run;");
        logAndScreen(nlog, "          this data set's run was monthly (its control file's time "
                           "step); use -xsp for its monthly report");
        reportStop();
    }
    charx.filena = charx.filename(slot::OutputRequest);
    if (charx.filena.sub(1, 2) == "-1") {
        logAndScreen(nlog, std::string("  Report; Problem the selected parameter report (") +
                               option + ") reads the output request file,");
        logAndScreen(nlog, "          key OutputRequest, which the response file does not give");
        reportStop();
    }
    if (daily) io::writeLine(nlog, std::string(" Report; *.out = ").append(charx.filena.trim()));
    const auto logName = [&] {
        io::writeFmt(nlog, "(/,'  Report; Output Control File (*.out or *.xou)',/,5x,a72)",
                     charx.filena);
    };
    logName();
    putpath(ind.maxfn, charx.filena, charx.fpath1);
    logName();
    if (!daily) io::writeFmt(nlog, "(a256)", charx.filena);
    if (io::open(22, charx.filena.view(), Status::Old) != IoStat::Ok) reportOpenStop(charx.filena);
    if (!daily)
        checkSummaryCoverage(true);
    else if (daycom.iday == 1)
        checkHeadedCoverage();
    run.fileno = openOutput(21, daily ? "xds" : "xsp");
    openOutput(24, daily ? "xd2" : "xs2");
    if (daily) {
        outspd();
        logTitles(
            {"Daily Special Parameter (Matrix): *.xds", "Daily Special Parameter (Column): *.xd2"});
    } else {
        outsp();
        logTitles(
            {"Special Parameter Rep. (Matrix): *.xsp", "Special Parameter Rep. (Column): *.xs2"});
    }
    io::close(21);
    io::close(24);
}

// Option 1: the listing of the river node and reservoir binary files.
void binaryListing(ReportRun& run) {
    checkSummaryCoverage(false);
    run.fileno = openOutput(25, "xbn");
    openOutput(26, "xbr");
    outsys(ind.iystr, ind.iyend);
    logTitles({"Binary Output:  *.xbn and *.xbr"});
    io::close(25);
    io::close(26);
}

// Option 22: the well augmentation plan summary, from the well results with the well rights and
// the plan well file read. The output stays open until the driver's final close.
void wellPlanSummary(ReportRun& run) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, " Report; Calling Well Plan output (outWelP)");
    // With wells off the well results were not written.
    if (wel.iwell <= 0) noStructures(0);
    reportCoverage(42, 92, ind.numtop, wel.numdivw, "well record");
    // The report is built from the plan well file: without it the run stops before its output.
    if (charx.filename(slot::Plan_Wells).sub(1, 2) == "-1") {
        logAndScreen(nlog, "  Report; Problem the well to plan summary (-xwp) reads the plan well "
                           "file,");
        logAndScreen(nlog, "          key Plan_Wells, which the response file does not give");
        reportStop();
    }
    run.fileno = openOutput(22, "xwp");
    if (ind.ichk == 4) io::writeLine(nlog, " Report; Calling riginp");
    riginp(20, ind.maxres, ind.maxdvr);
    charx.filena = charx.filename(slot::Plan_Wells);
    getplnw(wel.maxdvrw);
    bases.ioutx = 0;
    outwelp();
    logTitles({"Well to Plan Summary:      *.xwp"});
}

// Option 8: the reservoir comparison with the historic end-of-month contents.
void reservoirComparison(ReportRun& run) {
    if (ind.numres == 0) noStructures(ind.numres);
    io::writeLine(ind.nlog, "EOM Content File (*.eom) ");
    historicOpen(55, slot::Reservoir_Historic_Monthly, 25, ind.cfacto, ind.cfacto1, "*.eom");
    checkSummaryCoverage(false);
    run.fileno = openOutput(9, "xrc");
    outresc(run.cplot);
    logTitles({"Reservoir Comparison:  *.xrc"});
    io::close(9);
}

// Options 9 and 12: the diversion and stream comparisons with the historic diversions and gauge
// flows.
void diversionComparison(ReportRun& run) {
    const int nlog = ind.nlog;
    // The pages of the blank form carry each diversion's rights: they are read as option 13 reads
    // them, before the historic files are opened (the rule input uses units of its own).
    if (run.cplot.blank()) riginp(20, ind.maxres, ind.maxdvr);
    logRule(nlog, {"  Report; Historic Streamflow File (*.rih) "});
    historicOpen(3, slot::StreamGage_Historic_Monthly, 8, ind.rfacto, ind.rfacto1, "*.rih");
    io::writeLine(nlog, "  Historic Diversion File (*.ddh) ");
    logRule(nlog, {"  Report; Historic Diversion File (*.ddh) "});
    historicOpen(4, slot::Diversion_Historic_Monthly, 9, ind.dfacto, ind.dfacto1, "*.ddh");
    checkSummaryCoverage(false);
    run.fileno = openOutput(9, "xdc");
    openOutput(10, "xsc");
    outdivc(run.cplot, run.nreach);
    logTitles({"Diversion Comparison:  *.xdc", "Streamflow comparison: *.xsc"});
    io::close(9);
    io::close(10);
}

// Option 11: the river data summary with the first year of the historic gauge flows.
void riverSummary(ReportRun& run) {
    logAndScreen(ind.nlog, "  Historic Streamflow Report: *.xrx");
    historicOpen(3, slot::StreamGage_Historic_Monthly, 8, ind.rfacto, ind.rfacto1, "*.rih");
    run.fileno = openOutput(33, "xrx");
    outriv();
    logTitles({"River Summary: *.xrx"});
    io::close(33);
}

// Option 18: the well comparison with the historic pumping. With wells off the data set reports
// no well (the well results were not written).
void wellComparison(ReportRun& run) {
    const int nwells = wel.iwell > 0 ? wel.numdivw : 0;
    if (nwells == 0) noStructures(nwells);
    if (run.cplot.blank()) riginp(20, ind.maxres, ind.maxdvr);
    io::writeLine(ind.nlog, "  Historic Well Pumping (*.weh) ");
    historicOpen(3, slot::Well_Historic_Monthly, 11, ind.wfacto, ind.wfacto1, "*.weh");
    checkSummaryCoverage(true);
    run.fileno = openOutput(9, "xwc");
    outwelc(run.cplot, run.nreach);
    logTitles({"Well Comparison:  *.xwc"});
    io::close(9);
    io::close(3);
}

void standardReports(ReportRun& run) {
    const int nlog = ind.nlog;
    const bool daily = daycom.iday == 1;
    logAndScreen(nlog, "  Report_0; Standard Report (*.xst)");
    checkHeadedCoverage();
    run.fileno = openOutput(33, "xdd");
    openOutput(34, "xre");
    openOutput(46, "xop");
    openOutput(48, "xir");
    if (wel.iwell > 0) openOutput(41, "xwe");
    openOutput(40, "xss");
    if (plancom.nplan > 0) {
        openOutput(21, "xpl");
        openOutput(29, "xww");
    }
    if (daily) {
        openOutput(35, "xdy");
        openOutput(36, "xry");
        openOutput(37, "xwy");
    }

    logAndScreen(nlog, "  Report_1; calling riginp");
    riginp(20, ind.maxres, ind.maxdvr);
    // The rule file says whether there are compact rules. Their binary file is opened first, so
    // that a missing one leaves *.xrg (perhaps the reservoir graph data) as it is.
    const bool compacts = opr2.irg1 + opr2.irg2 > 0;
    if (compacts) {
        openCompactFile();
        openOutput(52, "xrg");
        xrgWriter(1, "Report");
    }
    reportCoverage(45, 4, 0, ind.numopr, "operating rule");
    if (ifr.ireach == 1) reportCoverage(47, 4, 0, ind.numrea, "instream reach node");
    if (plancom.nplan > 0) checkPlans();

    bases.ioutx = 0;
    io::writeFmt(io::kScreen, "(a,i5)", "  Report_2; infile = ", ind.infile);
    io::writeFmt(nlog, "(a,i5)", "  Report_2; infile = ", ind.infile);
    charx.filena = charx.filename(slot::OutputRequest);
    io::writeLine(nlog, std::string(" Report; *.out = ").append(charx.filena.trim()));
    logAndScreen(nlog, std::string("  Report_3; filena = ").append(charx.filena.sub(1, 5)));
    if (!(charx.filena.sub(1, 5) == "     ")) {
        putpath(ind.maxfn, charx.filena, charx.fpath1);
        io::writeFmt(nlog, "(/,'  Report; Output Control File (*.out or *.xou)',/,5x,a72)",
                     charx.filena);
        if (io::open(22, charx.filena.view(), Status::Old) == IoStat::Ok) bases.ioutx = 1;
    }
    if (bases.ioutx == 0)
        io::writeLine(nlog, "  Report; No *.out file found, will print all stations");

    logAndScreen(nlog, "  Report_4; outres");
    outres();
    outdivw();
    outopr();
    outxss();
    if (daily) {
        daydivo();
        dayreso();
        // As at the end of a simulation: the daily well file exists only with wells on.
        if (wel.iwell > 0) daywelo();
    }
    if (wel.iwell == 1) outwel();
    if (ifr.ireach == 1) outifr();
    if (compacts) outrg();
    if (plancom.nplan > 0) {
        setplano();
        outpln();
    }

    std::vector<const char*> t = {
        "Diversion Summary:         *.xdd", "Reservoir Summary:         *.xre",
        "Operating Rule Summary:    *.xop", "Instream Reach Summary:    *.xir"};
    if (wel.iwell > 0) t.push_back("Well Summary:              *.xwe");
    t.push_back("Structure Summary:         *.xss");
    if (compacts) t.push_back("Rio Grande Compact Info:   *.xrg");
    if (plancom.nplan > 0) t.push_back("Plan Summary:              *.xpl");
    if (daily) {
        t.push_back("Daily Diversion output in: *.xdy");
        t.push_back("Daily Reservoir output in: *.xry");
        if (wel.iwell > 0) t.push_back("Daily Well output in:      *.xwy");
    }
    logRule(nlog);
    for (const char* x : t) {
        std::string line = "  Report; ";
        line.append(FStr<39>(x).view());
        logAndScreen(nlog, line);
    }
    for (int u : {33, 34, 35, 36, 37, 40, 41, 46, 48, 52, 66}) io::close(u);
}

void structureList(ReportRun& run) {
    run.fileno = openOutput(33, "xdl");
    outtop(33, 1, 22);
    io::writeLine(33, "");
    io::writeLine(33, "");
    io::writeLine(33, "    # ID           Name                     Cap (cfs)");
    io::writeLine(33, " ---- ------------ ------------------------ ---------");
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        io::writeFmt(33, "(i5,1x,a12,1x,a24,1x,f8.0)", nd, cid.cdivid(nd), name1.divnam1(nd),
                     dv1.divcap(nd));
    logTitles({"Diversion List:      *.xdl"});
    io::close(33);
}

// Option 4: the water right list from the rights and rules read again, in priority order.
void waterRightList(ReportRun& run) {
    run.fileno = openOutput(11, "xwr");
    riginp(20, ind.maxres, ind.maxdvr);
    rigsor(ind.maxnwr);
    const int idat = 0;
    outdeb(idat, run.nreach);
    logTitles({"Water Right:  *.xwr"});
    io::close(11);
}

// Option 21: the plan summary from the plan file, with the rules read again and the plans'
// rule lists built from them. The output stays open until the driver's final close.
void planSummary(ReportRun& run) {
    io::writeLine(ind.nlog, " Report; Calling plan output (outpln)");
    run.fileno = openOutput(21, "xpl");
    riginp(20, ind.maxres, ind.maxdvr);
    checkPlans();
    setplano();
    outpln();
    logTitles({"Plan Summary:      *.xpl"});
}

} // namespace

void reportOption(ReportRun& run) {
    switch (run.iopt) {
    case 3:
        waterBalance(run);
        break;
    case 5:
    case 10:
    case 14:
        consumptiveUse(run);
        break;
    case 24:
        reachBalance(run);
        break;
    case 8:
        reservoirComparison(run);
        break;
    case 9:
    case 12:
        diversionComparison(run);
        break;
    case 11:
        riverSummary(run);
        break;
    case 1:
        binaryListing(run);
        break;
    case 2:
        nodeAccounting(run);
        break;
    case 6:
    case 7:
    case 17:
        plotLoop(run);
        break;
    case 16:
    case 19:
        selectedParameter(run);
        break;
    case 18:
        wellComparison(run);
        break;
    case 4:
        waterRightList(run);
        break;
    case 13:
        standardReports(run);
        break;
    case 15:
        structureList(run);
        break;
    case 20:
        break;
    case 21:
        planSummary(run);
        break;
    case 22:
        wellPlanSummary(run);
        break;
    case 23:
        io::writeLine(io::kScreen, " Augmentation Plan to Well Report (*.xpw) is not available");
        break;
    default: // report() takes an option of 1 to 24 only
        runtimeError("reportOption: option " + std::to_string(run.iopt) + " outside 1 to 24");
    }
}
