// getctlc: finds the key ctypex in the keyed control file on unit nf ("Key = value" lines in any
// order) and returns its value. itype 0: an integer into ix; 1: a real into rx; 2: a text of 12
// into cx; 3: a text of 80 into cy (a title; blanks inside it are kept). The file is rewound for
// every key. A line's key word matches when it equals the beginning of the key sought, so an
// abbreviation ("Title") answers every key it begins. A blank line or a "Stop" line ends the
// search without a value and hides every line after it. iok 0: a key missing at the end of the
// file stops the run; 1: optional, logged when a blank or "Stop" line ends the search; any other
// value: optional and silent. The values come back as 0, 0.0 or blank when the key is missing;
// cy is changed only when a title is found.
#include "control.h"

#include <string>

namespace {
[[noreturn]] void getctlcStop(int nlog) {
    stopWith("  Stopped in GetCtlC", "  GetCtlC; Stopped in GetCtlC, see the log file (*.log)",
             LineHead::none, LineHead::rule, nlog);
}
// A value that cannot be read: the problem line, then the key and the text that failed (the
// whole line when it gives no value).
[[noreturn]] void readProblem(int nlog, const FStr<24>& key, int itype, std::string_view value,
                              std::string_view line) {
    io::writeLine(nlog, "  GetCtlC;   GetCtlC; Problem reading data");
    std::string l = std::string("  GetCtlC; Key ").append(key.trim());
    if (value.empty()) {
        l.append(": no value in the line \"").append(trimRight(line)).append("\"");
    } else {
        l.append(": \"").append(value).append(itype == 0 ? "\" cannot be read as an integer"
                                                         : "\" cannot be read as a real number");
    }
    io::writeLine(nlog, l);
    getctlcStop(nlog);
}
} // namespace

void getctlc(const int& nlog, const int& nf, const int& iok, const int& itype,
             const FStr<24>& ctypex, int& ix, float& rx, FStr<12>& cx, FStr<80>& cy) {
    rx = 0.0f;
    cx.clear();
    if (itype == 0) ix = 0;
    if (itype < 0 || itype > 3) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,a,a,i5,a)", "  GetCtlC; ", "Problem", " Case ", itype,
                     " not available");
        getctlcStop(nlog);
    }

    const FStr<24> key = ctypex.adjustl();
    io::rewind(nf);
    FStr<132> rec;
    for (;;) {
        IoStat st = io::readFmt(nf, "(a132)", rec);
        if (st != IoStat::Ok) {
            if (iok == 0) getctlcStop(nlog);
            return;
        }
        if (rec(1) == '#') continue;
        rec = rec.adjustl();

        if (rec.blank() || rec.sub(1, 4) == "Stop") {
            if (iok == 1)
                io::writeFmt(nlog, "(a,a24,a)", "  GetCtlC; Data type ", key, " NOT FOUND");
            return;
        }

        // The key word runs to the first blank or '=', at most 24 characters.
        const std::string_view line = rec.view();
        size_t kend = line.find_first_of(" =");
        if (kend == std::string_view::npos) kend = line.size();
        const size_t nkey = kend < 24 ? kend : 24;
        if (nkey == 0) {
            io::writeLine(nlog, "  GetCtlC; Problem; an equal (=) sign is not provided");
            getctlcStop(nlog);
        }
        if (line.substr(0, nkey) != key.view().substr(0, nkey)) continue;
        const FStr<24> word(line.substr(0, nkey));

        // The value: the run of non-blank characters after the first '=' that follows the key.
        size_t v0 = line.find('=', nkey);
        if (v0 != std::string_view::npos) v0 = line.find_first_not_of(' ', v0 + 1);
        if (v0 == std::string_view::npos) {
            logLines(nlog, {"  GetCtlC;   GetCtlC; Problem; reading a data value",
                            "  GetCtlC;   GetCtlC; Chek an equal (=) sign provided"});
            if (itype <= 1) readProblem(nlog, key, itype, {}, line);
            return;
        }
        size_t v1 = line.find(' ', v0);
        if (v1 == std::string_view::npos) v1 = line.size();
        const std::string_view value = line.substr(v0, v1 - v0);

        switch (itype) {
        case 0:
            if (io::readListText(value, ix) != IoStat::Ok) readProblem(nlog, key, 0, value, line);
            io::writeFmt(nlog, "(a,a24,a,i8)", "  GetCtlC; Data type ", word,
                         " Integer Value  = ", ix);
            break;
        case 1:
            if (io::readListText(value, rx) != IoStat::Ok) readProblem(nlog, key, 1, value, line);
            io::writeFmt(nlog, "(a,a24,a,f8.0)", "  GetCtlC; Data type ", word,
                         " Real Value     = ", rx);
            break;
        case 2:
            cx = value;
            io::writeFmt(nlog, "(a,a24,a,a12)", "  GetCtlC; Data type ", word,
                         " Char*12 Value  = ", cx);
            break;
        default:
            // A title that starts after column 53 runs past the 132 characters read: the
            // columns beyond the line are blank.
            cy = line.substr(v0);
            io::writeFmt(nlog, "(a,a24,a,a80)", "  GetCtlC; Data type ", word,
                         " Char*80 Value = ", cy);
            break;
        }
        return;
    }
}
