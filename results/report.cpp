// report: the report mode. Reads the data set again for names and dimensions, opens the binary
// results of an earlier simulation of it and reads their headers, checks that they belong to
// this data set and that the report period lies within the simulated one, sets up the river
// reaches and writes the report of option ioptio2 (1 to 24, or from the menu when it is outside
// that range; 0 at the menu returns at once). getid is the -station value, handed to the option's
// writer; nreach receives the number of reaches. ioptio2 is 0 on return. igui and istop are
// handed on to the writers that take them.
#include "results.h"

#include "control/control.h"
#include "control/slots.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using io::Access;
using io::Status;

void logOptions(const int& ioptio2) {
    io::writeFmt(ind.nlog, "(10x,'Primary report option (ioptio)   = ',i5)", ind.ioptio);
    io::writeFmt(ind.nlog, "(10x,'Secondary report optio (ioptio2) = ',i5)", ioptio2);
}

// Option from the menu: a number 0 to 24. The end of the keyboard input stops the run: no
// report was chosen, and a batch run must not pass for a successful one.
int menuOption() {
    for (;;) {
        reportMenu();
        io::flush(io::kScreen);
        int n = 0;
        const IoStat st = io::readFmt(io::kKeyboard, "(i5)", n);
        if (st == IoStat::End) {
            logAndScreen(ind.nlog, "  Report; End of the keyboard input at the report menu");
            reportStop();
        } else if (st == IoStat::Error) {
            io::writeLine(io::kScreen, "Invalid option: not a number");
            ind.ioptio = 0;
            continue;
        }
        io::writeFmt(ind.nlog, "('  Report from screen option = ',i5)", n);
        if (n >= 0 && n <= 24) return n;
        io::writeFmt(io::kScreen, "('Invalid option: ',i5)", n);
        ind.ioptio = 0;
    }
}

// The counts and IDs of the data set, to compare each binary header with: the header replaces
// them, so they are taken once, before the first header is read.
struct IdList {
    const char* what;
    std::vector<std::string> ids;
};
struct DataSetShape {
    int numsta, numdiv, numifr, numres, numown, nrsact, numrun, numdivw, numdxw;
    std::vector<IdList> lists;
};
template <class A> IdList idList(const char* what, const A& ids, const int& n) {
    IdList l{what, {}};
    for (int i = 1; i <= n; ++i) l.ids.emplace_back(ids(i).view());
    return l;
}
DataSetShape shapeNow() {
    DataSetShape s{ind.numsta, ind.numdiv, ind.numifr,  ind.numres, ind.numown,
                   ind.nrsact, ind.numrun, wel.numdivw, wel.numdxw, {}};
    // In the order of the header's lists.
    s.lists.push_back(idList("river node", cid.cstaid, ind.numsta));
    s.lists.push_back(idList("diversion", cid.cdivid, ind.numdiv));
    s.lists.push_back(idList("instream flow", cid.cifrid, ind.numifr));
    s.lists.push_back(idList("reservoir", cid.cresid, ind.numres));
    s.lists.push_back(idList("stream gauge", cid.crunid, ind.numrun));
    s.lists.push_back(idList("well", welc.cdividw, wel.numdivw));
    return s;
}

// A header that describes another data set: the report would label its numbers wrongly. The
// counts are compared first, then the IDs of every list; the first difference is named.
void checkShape(const int& nf, const DataSetShape& want) {
    const DataSetShape got = shapeNow();
    struct Count {
        const char* name;
        int file, data;
    } counts[] = {{"river nodes", got.numsta, want.numsta},
                  {"diversions", got.numdiv, want.numdiv},
                  {"instream flows", got.numifr, want.numifr},
                  {"reservoirs", got.numres, want.numres},
                  {"reservoir accounts", got.numown, want.numown},
                  {"reservoirs on", got.nrsact, want.nrsact},
                  {"stream gauges", got.numrun, want.numrun},
                  {"wells", got.numdivw, want.numdivw},
                  {"structures of the structure summary", got.numdxw, want.numdxw}};
    std::string what;
    for (const Count& c : counts)
        if (c.file != c.data) {
            what = std::string("the number of ") + c.name + " is " + std::to_string(c.file) +
                   " in the file and " + std::to_string(c.data) + " in the data set";
            break;
        }
    for (size_t l = 0; what.empty() && l < got.lists.size(); ++l) {
        const IdList &a = got.lists[l], &b = want.lists[l];
        for (size_t i = 0; i < a.ids.size(); ++i)
            if (a.ids[i] != b.ids[i]) {
                what = std::string(a.what) + " " + std::to_string(i + 1) + " is " + a.ids[i] +
                       " in the file and " + b.ids[i] + " in the data set";
                break;
            }
    }
    if (what.empty()) return;
    reportMismatch(nf, what);
}

// Opens the binary result file of suffix bNN on unit nf, status old; a failure stops the run
// with the driver's message, or, for a daily file, as an input error: the file layer's reason
// alone, naming the file.
void openBinary(const int& nf, const int& recl, bool daily = false) {
    FStr<256> name;
    namext(ind.maxfn, charx.filenc, FStr<3>("b" + std::to_string(nf)), name);
    if (io::open(nf, name.view(), Status::Old, Access::Direct, recl) == IoStat::Ok) return;
    if (!daily && openCause(name.view()) == "does not exist") reportNoResults(name);
    if (!daily) reportOpenStop(name);
    const std::string line = " Input error: " + io::lastError();
    io::writeLine(ind.nlog, line);
    io::writeLine(io::kScreen, line);
    stopRun(1);
}

void openResults(const DataSetShape& shape) {
    struct Bin {
        int nf, recl;
        bool on, header, daily;
    } bins[] = {
        {42, 92, wel.iwell > 0, true, false},
        {43, 160, true, true, false},
        {44, 160, true, true, false},
        {45, 4, true, false, false},
        {47, 4, true, false, false},
        {67, 132, true, true, false},
        {68, 180, plancom.nplan > 0, false, false},
        {49, 160, daycom.iday == 1, true, true},
        {50, 160, daycom.iday == 1, true, true},
        {65, 92, daycom.iday == 1 && wel.iwell > 0, true, true},
    };
    // *.b66 is opened by the option that reads it, once the rule file has said whether the data
    // set has compact rules.
    for (const Bin& b : bins) {
        if (!b.on) continue;
        openBinary(b.nf, b.recl, b.daily);
        if (!b.header) continue;
        const int in = 1;
        bintop(b.nf, in, ind.nlog, ind.ichk);
        checkShape(b.nf, shape);
    }
}

void logPeriods() {
    io::writeFmt(ind.nlog, "(/,'  Report; Simulation period  = ',2i5)", ind.iystr0, ind.iyend0);
    io::writeFmt(ind.nlog, "('          Reporting period   = ',2i5)", ind.iystr, ind.iyend);
}

void checkPeriod() {
    if (ind.iystr >= ind.iystr0 && ind.iyend <= ind.iyend0) return;
    for (int u : {io::kScreen, ind.nlog}) {
        io::writeLine(u, "");
        io::writeLine(u, "  Report; Report period not within simulation period");
    }
    logPeriods();
    reportStop();
}

void reachSetup(int& nreach) {
    nreach = 1;
    for (int is = 1; is <= ind.maxsta; ++is) {
        rchcom.irch(is) = 1;
        rchcom.rchid(is) = "Reach_01";
    }
    for (int n = 1; n <= rchcom.maxrch; ++n) {
        rchcom.rchidr(n) = "NA";
        rchcom.rchnamer(n) = "NA";
        rchcom.nrchto(n) = 0;
        rchcom.nrchend(n) = 0;
    }
    const bool rir = !(charx.filename(slot::River_Reach).sub(1, 2) == "-1");
    const bool rch = !(charx.filename(slot::Reach_Data).sub(1, 2) == "-1");
    if (rir != rch) {
        logLines(ind.nlog, {"  Report; Problem for REach Reporting boht a:",
                            "          River Reach (*.rir) file and a ",
                            "          Reach Data (*.rch) file must be provided",
                            "          in the response file (*.rsp).",
                            "          For Reach Reporting recommend you provide both",
                            "          For no reach processing recommend you provide none"});
        reportStop();
    }
    if (!rir) return;
    const int nlog = ind.nlog;
    int isufx = 0, numx = 0;
    const auto open = [&](const int& k) {
        getfile(nlog, ind.nchk, 20, ind.infile, ind.maxfile, ind.maxfn, 55, isufx, numx,
                charx.filetype(k), charx.filesuf(k), charx.filename(k), charx.fpath1, charx.filena);
    };
    const auto read = [&](const int& iget) {
        getrch(nlog, iget, ind.maxsta, rchcom.maxrch, nreach, rchcom.irch, rchcom.nrchto,
               rchcom.nrchend, rchcom.rchid, rchcom.rchidr, rchcom.rchnamer, cid.cstaid);
    };
    logRule(nlog, {"  Report; River Reach File (*.rir) "});
    io::writeFmt(nlog, "(9x,a)", charx.filename(slot::River_Reach).trim());
    open(slot::River_Reach);
    read(1);
    io::writeLine(nlog, " ");
    const std::string rchName(charx.filename(slot::Reach_Data).trim());
    io::writeLine(nlog, " Report; Reach Report File (*.rch) " + rchName);
    io::writeLine(io::kScreen, "  Report; Reach Report File (*.rch) " + rchName);
    logRule(nlog, {"  Report; Reach Data File (*.rch) "});
    open(slot::Reach_Data);
    read(2);
}

} // namespace

void report(int& igui, int& istop, int& ioptio2, FStr<12>& getid, int& nreach) {
    const int nlog = ind.nlog;
    // Step 1: only a response file of the keyed form is taken.
    if (ind.infile == 0) {
        logLines(nlog,
                 {"  Report; Problem random response file (*.rsp) ", "          format required. ",
                  "          Recommend you revise response file (*.rsp)"});
        reportStop();
    }
    // Step 2. The run time is measured on a steady clock, which never runs backwards.
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Report Option:");
    logOptions(ioptio2);
    const auto start = std::chrono::steady_clock::now();

    // Step 3: the response file, opened again past its leading comments.
    const int iin = 20;
    namext(ind.maxfn, charx.filenc, FStr<3>("rsp"), charx.filena);
    if (io::open(iin, charx.filena.view(), Status::Old) != IoStat::Ok) reportOpenStop(charx.filena);
    skipn(iin);

    // Step 4. An option chosen at the menu is kept as one from the command line.
    if (ioptio2 < 1 || ioptio2 > 24) ioptio2 = menuOption();
    const int iopt = ioptio2;
    ReportRun run{igui, istop, iopt, getid, FStr<256>("NA"), FStr<256>("NA")};
    if (iopt != 0) {
        // Step 5: the data set read again, the option kept as the output switch.
        datinp(iin, 0, ind.maxsta);
        ind.iopout = iopt;
        // Step 6: the binary files and their headers, and the report period checked.
        if (iopt != 15) {
            const DataSetShape shape = shapeNow();
            openResults(shape);
            logPeriods();
            checkPeriod();
        }
        // Steps 7 to 11: the option lines again, the reaches, the first year and the option.
        logOptions(ioptio2);
        reachSetup(nreach);
        run.nreach = nreach;
        run.reachFiles = !(charx.filename(slot::River_Reach).sub(1, 2) == "-1");
        year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
        reportOption(run);
    }

    // Step 12: the time to report and the line naming the primary output.
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const float ts = (float)secs;
    const int nyrs = ind.iyend - ind.iystr + 1;
    const float perYear = nyrs > 0 ? ts / (float)nyrs : 0.0f;
    io::writeFmt(nlog,
                 "(/,'  Time to Report              = ',f8.3,' seconds  or ',f8.3,' seconds/year')",
                 ts, perYear);
    if (!(run.fileno.sub(1, 2) == "NA")) {
        for (int u : {io::kScreen, nlog})
            io::writeFmt(u,
                         "(/,'  Report; Successful Termination ',/,"
                         "'          Primary output in file:',/,'          ',a)",
                         run.fileno.trim());
    } else if (ioptio2 != 0) {
        for (int u : {io::kScreen, nlog})
            io::writeFmt(u, "(/,'  Report; Requested Report unavailable')");
    }

    // Step 13: the report units closed, the option cleared.
    io::flush(io::kScreen);
    for (int u : {1,  2,  3,  4,  9,  11, 12, 19, 20, 21, 22, 23, 25, 27,
                  28, 33, 34, 35, 36, 37, 42, 43, 44, 45, 46, 47, 48, 67})
        io::close(u);
    ioptio2 = 0;
}
