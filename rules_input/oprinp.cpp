// oprinp: the operating rule input. Opens the operating rule file of response slot 13
// (Operational_Right) on unit 55, or takes its name from the next line of a sequential response
// file on unit iin. This version reads data sets without operating rules: with no file ("-1"),
// or a file holding only comments ('#' as first non-blank character) and blank lines, numopr is
// 0 and the right tables are left as the water right input filled them. A file that holds a rule
// ends the run with a message saying that rules are not supported, Stop 1.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kSlot = slot::Operational_Right;
constexpr int kUnit = unit::shared;

// True when the rest of the file on `unit` holds a line that is neither blank nor a comment.
bool holdsRule(int unit) {
    std::string line;
    while (io::readLine(unit, line) == IoStat::Ok) {
        size_t p = line.find_first_not_of(" \t");
        if (p == std::string::npos) continue;
        if (line[p] == '#') continue;
        return true;
    }
    return false;
}
} // namespace

void oprinp(const int& iin) {
    const int nlog = ind.nlog;
    ind.numopr = 0;
    int isufx = 0, opened = 0;
    getfile(nlog, ind.nchk, iin, ind.infile, ind.maxfile, ind.maxfn, kUnit, isufx, opened,
            charx.filetype(kSlot), charx.filesuf(kSlot), charx.filename(kSlot), charx.fpath1,
            charx.filena);
    if (opened == 0) return;

    const bool rules = holdsRule(kUnit);
    io::close(kUnit);
    if (rules) {
        std::string msg = "  Oprinp; Problem operating rules are not supported in this version: ";
        msg.append(charx.filena.trim());
        logAndScreen(nlog, msg);
        stopIn("Oprinp");
    }
}
