// ravmon: the main program. Fixes the version, unit numbers and limits, keeps the start-up log
// until the data set is known, reads the command line, checks the response file, opens the
// dataset log, check and scratch files, and runs one mode or the menu. Every run ends with
// "Stop 0" or "Stop 1".
#include "control.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "baseflow/baseflow.h"
#include "check/check.h"
#include "driver/driver.h"
#include "results/results.h"

namespace {
// Recent changes shown by the update option.
const char* const kChanges[] = {
    "",
    "  Recent changes:",
    "    Start-up, command line, response file and mode menu.",
    "    File-name helpers accept '/' as a directory separator.",
};
const char* const kHistory[] = {
    "",
    "  Earlier changes:",
    "    First release of the platform layer and the fixed limits.",
};

struct RunState {
    FStr<256> fnlog;       // dataset log, once opened
    FStr<12> getid;        // -station
    int ioptio2 = 0;
    int igui = 0;
    int istop = 0;
    int nreach = 0;
    int modes = 0;         // modes started
    bool rspexists = false;
    bool iback = false;
    // The dataset log holds its lines until the first mode has read the response file: a run
    // that runs no mode leaves that file as it was (logExisted: whether it was there at all) and
    // its lines go to the start-up log; so do those of a run whose response file names the
    // dataset log as an input (logIsInput).
    bool logHeld = false;
    bool logExisted = true;
    bool logIsInput = false;
    bool startupLog = true;    // ravmon.log could be opened
    bool logDiscarded = false; // -NoLog closed the start-up log
};
RunState* current = nullptr; // the run, for the stop hook

// Whether the lines the dataset log holds are its own: a mode has started and the log is not
// one of its inputs.
bool logKeepsItsLines(const RunState& rs) { return rs.modes > 0 && !rs.logIsInput; }

// Where the log's lines end up: the dataset log once a mode has started, else the start-up log.
bool toDatasetLog(const RunState& rs) {
    return !rs.fnlog.blank() && (!rs.logHeld || logKeepsItsLines(rs));
}

// A run that ends before any mode starts: the lines the dataset log held go to the start-up log,
// which takes all further lines, and the dataset log is left as it was.
void logToStartup(RunState& rs) {
    const int nlog = ind.nlog;
    const std::string text = io::takeHeldLines(nlog);
    io::close(nlog);
    rs.logHeld = false;
    if (!rs.logExisted) {
        std::error_code ec;
        const std::filesystem::path made = io::osName(rs.fnlog.view());
        if (std::filesystem::file_size(made, ec) == 0 && !ec) std::filesystem::remove(made, ec);
    }
    if (io::open(nlog, "ravmon.log", io::Status::Append) != IoStat::Ok) {
        io::openNull(nlog);
        io::writeList(io::kScreen, "Problem opening the startup log file: ravmon.log");
        return;
    }
    const std::string_view all(text);
    for (size_t p = 0; p < all.size();) {
        const size_t e = all.find('\n', p);
        io::writeLine(nlog, all.substr(p, e - p));
        p = e + 1;
    }
}

// The main program's part of every stop: the lines the dataset log holds go to it when a mode
// has started (a stop while the response file is read), else to the start-up log.
void onStop(int&) {
    RunState* rs = current;
    if (!rs || !rs->logHeld) return;
    if (logKeepsItsLines(*rs)) {
        rs->logHeld = false;
        io::releaseLines(ind.nlog);
    } else {
        logToStartup(*rs);
    }
}

// With -NoLog the log discards its lines; a stop that points to the start-up log first adds its
// problem line there, so that the file holds it. False when the start-up log cannot take it.
bool addToStartupLog(std::string_view line) {
    std::FILE* f = std::fopen("ravmon.log", "a");
    if (!f) return false;
    bool ok =
        std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

void responseName() { responseFileName(charx.filena); }

// The stop of the start-up. A file that could not be opened is named with the system's reason
// (why, when given).
[[noreturn]] void errorStop(const RunState& rs, bool fromStep3 = false, std::string_view why = {}) {
    int nlog = ind.nlog;
    std::string problem;
    if (!fromStep3) {
        if (charx.filenc.blank()) {
            problem = " Response file was not provided on command line.";
        } else {
            problem = "  Ravmon; Problem opening file: ";
            problem.append(trimRight(charx.filena.sub(1, 72)));
        }
        logAndScreen(nlog, problem);
        if (!why.empty()) logAndScreen(nlog, std::string("          ").append(why));
    }
    bool inStartupLog = rs.startupLog;
    if (rs.fnlog.blank() && rs.logDiscarded && inStartupLog && !problem.empty()) {
        inStartupLog = addToStartupLog(problem);
        if (inStartupLog && !why.empty())
            inStartupLog = addToStartupLog(std::string("          ").append(why));
    }
    if (toDatasetLog(rs)) {
        io::writeLine(io::kScreen, std::string("  Stopped in Ravmon, see dataset log file: ")
                                       .append(rs.fnlog.trim()));
    } else if (inStartupLog) {
        io::writeLine(io::kScreen, "  Stopped in Ravmon, see startup log file: ravmon.log");
    } else {
        io::writeLine(io::kScreen,
                      "  Stopped in Ravmon, see the lines above (no log file is kept)");
    }
    io::writeLine(nlog, "  Stopped in Ravmon");
    stopRun(1);
}

// Another run of this base name holds the dataset log (process holder, 0 when not known): the
// screen and the log that is open (the start-up log) say so, and the run stops.
[[noreturn]] void runningStop(const long& holder) {
    const std::string who = holder > 0 ? "process " + std::to_string(holder) : "another process";
    logAndScreen(ind.nlog,
                 std::string("  Ravmon; Problem another run of this data set is under way: "
                             "its dataset log ")
                     .append(charx.filena.trim())
                     .append(" is held by ")
                     .append(who));
    logAndScreen(ind.nlog, "          This run stops and leaves that run's files as they are");
    stopRun(1);
}

[[noreturn]] void normalEnd(const RunState& rs) {
    // A command line with a mistake on it that ran no mode did not do what it was meant to.
    int code = 0;
    const CommandLineNotes& notes = commandLineNotes();
    if (rs.modes == 0 && !notes.problems.empty()) {
        code = 1;
        logAndScreen(ind.nlog,
                     "  Ravmon; Problem no mode ran, and the command line had an option it "
                     "could not use:");
        for (const std::string& p : notes.problems) logAndScreen(ind.nlog, "          " + p);
    }
    if (!charx.filenc.blank() && !rs.logHeld) {
        io::writeLine(io::kScreen, std::string(" Ravmon; See detailed messages in dataset log file: ")
                                       .append(rs.fnlog.trim()));
    } else {
        io::writeLine(io::kScreen, " Ravmon; See detailed messages in startup log file: ravmon.log");
    }
    io::flush(io::kScreen);
    stopRun(code);
}

[[noreturn]] void versionText() {
    banner(io::kScreen);
    license();
    stopRun(0);
}

[[noreturn]] void updateText(const RunState& rs) {
    bool nolog = rs.ioptio2 == 20;
    banner(io::kScreen);
    if (!nolog) banner(ind.nlog);
    for (const char* l : kChanges) {
        io::writeLine(io::kScreen, l);
        if (!nolog) io::writeLine(ind.nlog, l);
    }
    if (nolog)
        for (const char* l : kHistory) io::writeLine(io::kScreen, l);
    stopRun(0);
}

void logLabel(const char* label, std::string_view value) {
    io::writeFmt(ind.nlog, "('  RavmoN; ',a48)", FStr<48>(label));
    io::writeLine(ind.nlog, std::string("     ").append(trimRight(value)));
}

// The model state of a fresh run for the next mode of a menu session, so that a mode gives the
// same files whatever ran before it: every block back to its start-up state, with what the start-up
// set kept (the program's version, the base name and its directory, the command line's years
// and log switches, the chosen option, which output wrote *.xrg). The open files stay open.
void freshState() {
    const FStr<16> ver = charx.ver;
    const FStr<10> vdate = charx.vdate;
    const FStr<256> filenc = charx.filenc, fpath1 = charx.fpath1;
    const Cli cliKept = cli;
    const Logging logKept = logging;
    const int ioptio = ind.ioptio;
    const Xrgrun xrgKept = xrgrun;
    resetState();
    charx.ver = ver;
    charx.vdate = vdate;
    charx.filenc = filenc;
    charx.fpath1 = fpath1;
    cli = cliKept;
    logging = logKept;
    ind.ioptio = ioptio;
    xrgrun = xrgKept;
}

// The first mode starts: once the response file names none of them as an input, the dataset log
// gets the lines it held, and the check file and the scratch file are opened (replacing any old
// ones).
void firstMode(RunState& rs) {
    FStr<256> chk, tmp;
    namext(ind.maxfn, charx.filenc, "chk", chk);
    namext(ind.maxfn, charx.filenc, "tmp", tmp);
    if (rs.logHeld) {
        rs.logIsInput = isNamedInput(rs.fnlog.view());
        checkNotAnInput(rs.fnlog.view());
    }
    checkNotAnInput(chk.view());
    checkNotAnInput(tmp.view());
    if (rs.logHeld) {
        rs.logHeld = false;
        io::releaseLines(ind.nlog);
    }
    charx.filena = chk;
    if (io::open(ind.nchk, charx.filena.view(), io::Status::Replace) != IoStat::Ok)
        errorStop(rs, false, io::lastError());
    banner(ind.nchk);
    charx.filena = tmp;
    if (io::open(ind.ntmp, charx.filena.view(), io::Status::Replace) != IoStat::Ok)
        errorStop(rs, false, io::lastError());
    responseName();
}

// Reads the response table and runs the mode of ioptio (1, 2, 3, 4, 8 or 9). The mode's outputs
// are staged: each leaves the file of its name as it is until it is put in place, at its first
// write once the mode has read and checked its input (the simulation after its set-up, the
// report mode from the start) or when the mode ends (the baseflow and check modes, whose results
// are all written as they read). A mode that fails before then changes none of them.
void runMode(RunState& rs) {
    int nlog = ind.nlog;
    responseName();
    logRule(nlog);
    logLabel("Response File (*.rsp)", charx.filena.view());
    logLabel("Path", charx.fpath1(1) == ' ' ? std::string_view("None") : charx.fpath1.view());

    if (io::open(unit::response, charx.filena.view(), io::Status::Old) != IoStat::Ok) errorStop(rs);
    skipn(unit::response);
    getfn(unit::response, nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum,
          charx.filetype, charx.filesuf);
    io::close(unit::response);
    noteResponseInputs();
    if (rs.modes == 1) firstMode(rs);
    setpar(ind.maxparm, nlog, parmcom.paramd, parmcom.paramr, parmcom.paramw);

    const char* word = "";
    switch (ind.ioptio) {
    case 1: case 9: word = "Baseflow"; break;
    case 2: case 8: word = "Simulate"; break;
    case 3: word = "Report"; break;
    default: word = "Check"; break;
    }
    const int ioptio = ind.ioptio;
    std::function<void()> clear;
    if (ioptio != 3) clear = [ioptio] { clearEarlierOutputs(ioptio); };
    io::stageOpen(clear, checkNotAnInput);
    if (ioptio == 3) io::stageResults();
    logRule(nlog);
    io::writeFmt(nlog, "('  Ravmon; Option Specified = ',a10)", FStr<10>(word));
    switch (ind.ioptio) {
    case 1: case 9: virgen(); break;
    case 2: case 8:
        // An interrupt ends the simulation at the end of a day or a month, or once its reports
        // are written, saying so.
        interruptsCatch();
        execut();
        interruptsRelease();
        break;
    case 3: report(rs.igui, rs.istop, rs.ioptio2, rs.getid, rs.nreach); break;
    default: xdebug(rs.nreach); break;
    }
    io::stageClose();
}

// Shows the menu and reads the choice; the end of the keyboard input counts as 0 (STOP).
void menu() {
    static const char* const lines[] = {
        "",
        " Select primary run option by entering number:",
        "",
        "   [0] : STOP",
        "   [1] : Baseflow",
        "   [2] : Simulate",
        "   [3] : Report (prompt will ask for report type)",
        "   [4] : Data Check",
        "   [5] : Version",
        "   [6] : Help",
        "   [7] : Update",
        "   [8] : SimulateX (without reports)",
        "   [9] : BaseflowX (ungaged locations only)",
    };
    for (;;) {
        for (const char* l : lines) io::writeLine(io::kScreen, l);
        io::flush(io::kScreen);
        io::writeList(io::kScreen);
        int choice = 0;
        IoStat st = io::readList(io::kKeyboard, choice);
        if (st == IoStat::End) {
            logAndScreen(
                ind.nlog,
                " Ravmon; End of the keyboard input at the menu; taken as option 0 (STOP)");
            ind.ioptio = 0;
            return;
        }
        if (st == IoStat::Error) {
            io::writeLine(io::kScreen, " ** Invalid option, try again **");
            io::flush(io::kScreen);
            continue;
        }
        ind.ioptio = choice;
        return;
    }
}
} // namespace

void ravmon() {
    RunState rs;
    // The stop hook serves this run only, however it ends.
    struct Serving {
        explicit Serving(RunState& r) {
            current = &r;
            setStopHook(onStop);
        }
        ~Serving() {
            setStopHook(nullptr);
            current = nullptr;
        }
    } serving(rs);
    // A signal that ends the run removes the outputs not yet put in place.
    interruptsRelease();
    resetState();
    charx.ver = "17.0.3";
    charx.vdate = "2021/09/12";
    int nlog = ind.nlog;

    namext(ind.maxfn, "ravmon", "log", charx.filena);
    // A working folder that takes no file does not stop a run whose data set can be written:
    // the run goes on without the start-up log and says so.
    if (io::open(nlog, charx.filena.view(), io::Status::Replace) != IoStat::Ok) {
        const std::string why = io::lastError();
        io::openNull(nlog);
        rs.startupLog = false;
        io::writeLine(io::kScreen, std::string("  Ravmon; Warning the startup log file ")
                                       .append(charx.filena.trim())
                                       .append(" cannot be written: ")
                                       .append(why));
        io::writeLine(io::kScreen, "          The run goes on without a startup log");
    }
    banner(nlog);
    charx.filenc.clear();

    cli.iystrcli = -1;
    cli.iyendcli = -1;
    loginit();
    parse(nlog, ind.ioptio, rs.ioptio2, charx.filenc, rs.getid, cli.iystrcli, cli.iyendcli);

    if (!charx.filenc.blank()) {
        responseName();
        if (io::open(unit::responseTest, charx.filena.view(), io::Status::Old) != IoStat::Ok) {
            logAndScreen(nlog,
                         std::string("Response file does not exist: ").append(charx.filena.trim()));
            errorStop(rs);
        }
        io::close(unit::responseTest);
        rs.rspexists = true;
    }
    getpath(ind.maxfn, charx.filenc, charx.fpath1);
    if (rs.startupLog)
        io::writeLine(io::kScreen, "Startup log file for messages to this point: ravmon.log");

    if (rs.ioptio2 == 20) {
        io::close(nlog);
        io::openNull(nlog);
        rs.logDiscarded = true;
    }

    if (ind.ioptio == 6) {
        banner(io::kScreen);
        io::writeLine(io::kScreen, kRule72);
        io::writeLine(io::kScreen, "");
        io::writeLine(io::kScreen, "        For help with Wadimora see documentation and examples.");
        stopRun(0);
    }
    if (ind.ioptio == 5) versionText();
    if (ind.ioptio == 13) {
        banner(nlog);
        if (rs.ioptio2 == 1 &&
            io::open(unit::testError, "TestError", io::Status::Old) != IoStat::Ok)
            errorStop(rs, true);
        stopRun(0);
    }
    if (rs.ioptio2 != 20) {
        if (!charx.filenc.blank()) {
            namext(ind.maxfn, charx.filenc, "log", charx.filena);
            // A run of the same base name in this folder holds its dataset log: this run stops
            // before it touches any file of that one.
            if (const long holder = io::lockHolder(charx.filena.view())) runningStop(holder);
            io::writeLine(io::kScreen, "  Closing startup log file: ravmon.log");
            io::close(nlog);
            rs.fnlog = charx.filena;
            io::writeLine(io::kScreen,
                          std::string("  Opening dataset log file: ").append(rs.fnlog.trim()));
            // Opened without emptying it, locked, then emptied by the first line written once a
            // mode starts; until then it holds its lines.
            long holder = 0;
            std::error_code ec;
            rs.logExisted = std::filesystem::exists(io::osName(rs.fnlog.view()), ec);
            if (io::open(nlog, rs.fnlog.view(), io::Status::Unknown) != IoStat::Ok) {
                rs.fnlog.clear();
                io::writeList(io::kScreen, "Problem opening the dataset log file: ",
                              charx.filena.trim());
                io::writeLine(io::kScreen, std::string("          ").append(io::lastError()));
                stopRun(1);
            }
            if (!io::lockUnit(nlog, holder)) {
                io::close(nlog);
                io::openNull(nlog);
                runningStop(holder);
            }
            io::holdLines(nlog);
            rs.logHeld = true;
            banner(nlog);
            banner(io::kScreen);
            io::flush(io::kScreen);
        } else {
            logAndScreen(nlog, "No response file was provided. Not opening dataset log file.");
        }
    }
    if (ind.ioptio == 7) updateText(rs);

    // The check and scratch files are opened when the first mode starts.
    rs.iback = false;
    for (;;) {
        if (ind.ioptio == 0) {
            menu();
            rs.iback = true;
            if (ind.ioptio == 0) normalEnd(rs);
        }
        int o = ind.ioptio;
        if (o > 9 || o < 0) {
            io::writeList(io::kScreen, "Invalid option: ", o);
            if (!rs.iback)
                commandLineNotes().problems.push_back("Invalid option: " +
                                                      commandLineNotes().primary);
            ind.ioptio = 0;
            continue;
        }
        if (o == 0) normalEnd(rs);
        if (o == 6) normalEnd(rs);
        if (o == 5) versionText();
        if (o == 7) updateText(rs);
        if (rs.modes++ > 0) freshState();
        runMode(rs);
        if (!rs.iback) normalEnd(rs);
        io::close(unit::response);
        ind.ioptio = 0;
    }
}
