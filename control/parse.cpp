// parse: reads the command-line arguments, in any order: the primary option (mode), the
// secondary option (a report number or -NoLog), the response file's base name, the study-period
// overrides, the report mode's station, data type and parameter, and the debug switches. Asks
// for the base name on the keyboard when a mode needs a data set and none was given.
#include "control.h"

#include <string>

namespace {
// Turns the argument list into the settings of the run in one pass from left to right. An argument
// is tried against the primary table, then the secondary table, then the options with a value and
// the debug switches; what is left without a leading '-' is the response file. Mistakes do not end
// the pass: they are logged and gathered in a shared notes object that outlives the call. After
// the loop come the option list for -help, the prompt for a base name still blank, and the summary
// in the log.
struct Primary {
    const char* want;
    const char* wantx;
};
// The order matters: the place of an entry, counted from 1, is the number parse returns in ioptio,
// and its tests for 5, 6 and 7 rely on -version, -help and -update keeping their places. Entry 15
// stands for "no option" in the summary.
const Primary kPrimary[15] = {
    {"-baseflow", "-base"}, {"-simulate", "-sim"}, {"-report", "-rep"},
    {"-check", "-chk"},     {"-version", "-v"},    {"-help", "-h"},
    {"-update", "-up"},     {"-simulatex", "-simx"}, {"-baseflowx", "-basex"},
    {"-warranty", "-w"},    {"-conditions", "-c"}, {"-contact", "-cx"},
    {"-test", "-t"},        {"", ""},              {"N/A", "N/A"},
};
// One secondary option. The value, not the place in the table, is what parse returns in ioptio2;
// the title serves the option list of -help.
struct Secondary {
    const char* want2;
    const char* title;
    int value;
};
// Several options may share a value: -xsu, -xcu and -xsh all give 10, -xdc and -xsc both give 9. A
// caller that sees only ioptio2 cannot tell these apart.
const Secondary kSecondary[25] = {
    {"-xbn", "Base flow information at stream gauge locations", 1},
    {"-xnm", "Detailed node accounting", 2},
    {"-xwb", "Water Budget", 3},
    {"-xwr", "Water rights list sorted by basin rank", 4},
    {"-xsu", "Water Supply Summary", 10},
    {"-xrg", "Reservoir Graph", 6},
    {"-xdg", "Diversion Graph", 7},
    {"-xrc", "Reservoir Comparison", 8},
    {"-xdc", "Diversion Comparison", 9},
    {"-xcu", "Consumptive Use Summary for the CU model or other", 10},
    {"-xrx", "River data Summary", 11},
    {"-xsc", "Stream Comparison", 9},
    {"-xst", "Standard diversion (*.xdd) and reservoir (*.xre)", 13},
    {"-xsh", "Shortage Summary", 10},
    {"-xdl", "Structure List", 15},
    {"-xsp", "Selected Parameter", 16},
    {"-xwg", "Well Graph", 17},
    {"-xwc", "Well Comparison", 18},
    {"-xds", "Daily Selected Parameter", 19},
    {"-NoLog", "NoLog", 20},
    {"-xpl", "Plan", 21},
    {"-xwp", "Well Structure to Plan", 22},
    {"-xpw", "Plan to Well Structure", 23},
    {"-xrw", "Reach Water Balance Report", 24},
    {"NA", "NA", 25},
};

// A title as stored: one leading blank, padded to 50 characters.
FStr<50> titleh(int k) { return FStr<50>(std::string(" ") + kSecondary[k - 1].title); }

// A problem of the command line, as the screen shows it, kept for the end of the run.
void note(std::string line) { commandLineNotes().problems.push_back(std::move(line)); }

// Takes the argument after an option that needs a value; false when there is none.
bool valueArgument(int& i, int nlog, FStr<256>& value) {
    // An empty text means there is no further argument; i then stays where it is, and the caller
    // reports the missing value.
    std::string a = commandArgument(i + 1);
    if (a.empty()) return false;
    // i is the loop counter of parse: moving it on here keeps the value from being read again as
    // an argument of its own.
    ++i;
    value = a;
    io::writeList(nlog, "    arg: ", value.trim());
    return true;
}

// Reads the value after a year option into year. With a missing or unreadable value, year keeps
// what the caller had in it, and the problem goes to the screen, the log and the notes.
void yearOption(int& i, int nlog, const char* opt, const char* which, int& year) {
    FStr<256> value;
    if (!valueArgument(i, nlog, value)) {
        std::string msg = std::string(opt) + " is missing year YYYY";
        io::writeList(io::kScreen, msg);
        io::writeList(nlog, "    " + msg);
        note(msg);
        return;
    }
    // The number is read into a local first, so that a failed read cannot disturb year.
    int y = 0;
    if (io::readListText(value.trim(), y) != IoStat::Ok) {
        std::string msg = std::string(opt) + " uses invalid year: ";
        io::writeList(io::kScreen, msg, value.trim());
        io::writeList(nlog, "    " + msg, value.trim());
        note(msg + std::string(value.trim()));
        return;
    }
    year = y;
    io::writeList(nlog, std::string("    ") + which + " from command line; ", year);
}

// The same for an option whose value is a text; `missing` completes the problem message and
// `taken` leads the log line. Without a value, id is left unchanged.
void idOption(int& i, int nlog, const char* opt, const char* missing, const char* taken,
              FStr<12>& id) {
    FStr<256> value;
    if (!valueArgument(i, nlog, value)) {
        std::string msg = std::string(opt) + missing;
        io::writeList(io::kScreen, msg);
        io::writeList(nlog, "    " + msg);
        note(msg);
        return;
    }
    // Only the first 12 characters count; a longer value is cut without a message.
    id = value.sub(1, 12);
    io::writeList(nlog, taken, id);
}
} // namespace

// The static object is made at the first call and shared by every caller; the reference lets parse
// and note change it in place.
CommandLineNotes& commandLineNotes() {
    static CommandLineNotes notes;
    return notes;
}

void parse(const int& nlog, int& ioptio, int& ioptio2, FStr<256>& filenc, FStr<12>& getid,
           int& iystrcli, int& iyendcli) {
    io::writeList(nlog, "Parse; parsing command line");
    // The outputs start from "not given", except iystrcli and iyendcli: those keep the caller's
    // values unless a valid -iystr or -iyend follows.
    ioptio = 0;
    ioptio2 = 0;
    filenc.clear();
    getid.clear();
    // Drops the notes of an earlier call, so that they describe this command line only.
    commandLineNotes() = {};
    FStr<12> datatype, parameter;
    io::writeList(nlog, "  Parsing command line using flexible order.");

    for (int i = 1;; ++i) {
        std::string a = commandArgument(i);
        if (a.empty()) break;
        FStr<256> arg = a;
        io::writeList(nlog, "  arg: ", "\"", arg, "\"");

        // 0 means no match yet; both table searches stop at the first entry that fits.
        int found = 0;
        for (int k = 1; k <= 15 && found == 0; ++k)
            if (arg == kPrimary[k - 1].want || arg == kPrimary[k - 1].wantx) found = k;
        if (found > 0) {
            // A later primary option replaces an earlier one: "-sim -rep" ends with ioptio 3. The
            // notes keep the spelling as typed, here "-rep".
            ioptio = found;
            commandLineNotes().primary = arg.trim();
            io::writeList(nlog, "    ioptio = ", ioptio);
            continue;
        }
        for (int k = 1; k <= 25 && found == 0; ++k)
            if (arg == kSecondary[k - 1].want2) found = k;
        if (found > 0) {
            ioptio2 = kSecondary[found - 1].value;
            io::writeList(nlog, "    ioptio2 = ", ioptio2);
            continue;
        }
        if (arg == "-iystr") {
            yearOption(i, nlog, "-iystr", "iystr", iystrcli);
        } else if (arg == "-iyend") {
            yearOption(i, nlog, "-iyend", "iyend", iyendcli);
        } else if (arg == "-station") {
            idOption(i, nlog, "-station", " is missing id", "    station id from command line; ",
                     getid);
        } else if (arg == "-datatype") {
            idOption(i, nlog, "-datatype", " is missing type",
                     "    data type from command line; ", datatype);
        } else if (arg == "-parameter") {
            idOption(i, nlog, "-parameter", " is missing type",
                     "    parameter from command line; ", parameter);
        } else if (arg.len_trim() > 6 && arg.sub(1, 6) == "--log=") {
            // Columns 7 to 26 are the 20 characters after "--log=": "--log=ioutp=1" passes on
            // "ioutp=1".
            FStr<20> loginfo = arg.sub(7, 26);
            int ierror = 0;
            logsetlevel(loginfo, ierror);
            // Only a missing '=' or a level that is not an integer comes here. For an unknown
            // switch name logsetlevel writes its own log line and leaves ierror 0, so nothing is
            // added to the notes.
            if (ierror == 1) {
                io::writeList(nlog, "Error in syntax (should be similar to --log=ioutp=1): ",
                              arg.trim());
                note("Error in syntax (should be similar to --log=ioutp=1): " +
                     std::string(arg.trim()));
            }
        } else if (arg(1) == '-') {
            // An unknown option does not stop the run; the next argument is still read.
            io::writeList(io::kScreen, "Unrecognized option: ", arg.trim());
            io::writeList(nlog, "    Unrecognized option: ", arg.trim());
            note("Unrecognized option: " + std::string(arg.trim()));
        } else {
            // The name ends before the first ".rsp": for "data/run.rsp" p is 9 and filenc becomes
            // "data/run". Without ".rsp" the whole argument is the name, and a second name
            // replaces the first.
            int p = findex(arg.view(), ".rsp");
            filenc = p > 0 ? arg.sub(1, p - 1) : arg.view();
            io::writeList(nlog, "    response file without .rsp; ", filenc.trim());
        }
    }

    if (ioptio == 6) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, " Primary options are:");
        for (const Primary& p : kPrimary)
            io::writeFmt(nlog, "(2x,a12,' or ',a12)", FStr<12>(p.want), FStr<12>(p.wantx));
        io::writeLine(nlog, "");
        io::writeLine(nlog, " Secondary options are:");
        for (int k = 1; k <= 25; ++k)
            io::writeFmt(nlog, "(i5,2x,a10,a50)", k, FStr<10>(kSecondary[k - 1].want2), titleh(k));
    }

    // -version, -help and -update go on without a data set. A command line with no primary option
    // (ioptio 0) does ask for the name.
    if (ioptio != 5 && ioptio != 6 && ioptio != 7 && filenc.blank()) {
        // The answer is kept as typed; the cut at ".rsp" applies to arguments only.
        io::writeList(io::kScreen, "Enter base file name without .rsp (ravmon, oskel, etc)");
        io::writeList(nlog);
        // The end of the keyboard input, as at every prompt but the main menu, ends the run with
        // status 1; an empty line is an empty answer.
        const IoStat st = io::readFmt(io::kKeyboard, "(a256)", filenc);
        if (st == IoStat::End) {
            logAndScreen(nlog, " Parse; End of the keyboard input at the base name prompt");
            stopRun(1);
        }
        // A read error counts as an empty answer, so the caller can still receive a blank name.
        if (st != IoStat::Ok) filenc.clear();
    }

    // 20 is -NoLog. It leaves out this summary only; the lines written during the pass are already
    // in the log.
    if (ioptio2 != 20) {
        // With no primary option the summary shows entry 15, "N/A", since 0 is no place in the
        // table.
        int shown = ioptio == 0 ? 15 : ioptio;
        int shown2 = ioptio2 == 0 ? 25 : ioptio2;
        FStr<12> primary = shown >= 1 && shown <= 15 ? kPrimary[shown - 1].want : "";
        FStr<12> secondary = shown2 >= 1 && shown2 <= 25 ? kSecondary[shown2 - 1].want2 : "";
        io::writeList(nlog);
        io::writeList(nlog, "  Parse Results:");
        io::writeList(nlog, "  Response File Name:      ", filenc);
        io::writeList(nlog, "  Primary Option:          ", primary);
        io::writeList(nlog, "  Secondary Option:        ", secondary);
        io::writeList(nlog, "  Station (if any):        ", getid);
        io::writeList(nlog, "  Data type (if any):      ", datatype);
        io::writeList(nlog, "  Parameter type (if any): ", parameter);
    }
    // The display entries "N/A" (15) and "NA" (25) given as arguments mean no option.
    if (ioptio == 15) ioptio = 0;
    if (ioptio2 == 25) ioptio2 = 0;
    io::writeList(nlog, " Parse; Return");
}
