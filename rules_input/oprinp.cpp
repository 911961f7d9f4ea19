// oprinp: the operating rule input. Reads the operating rule file (response slot 13,
// Operational_Right, unit 55) into the rule record and checks the rules against each other.
//
// Set-up: the scratch unit of the administration-number table rewound, the heading to the log
// and the screen, the run-wide members and every slot at their set-up values (oprinp_setup);
// the file opened through getfile, which gives its format version (the file's name comes from
// the next line of the response file on unit iin in the sequential form). A file not provided
// ("-1") returns at once with numopr = 0. A file without a version line is sniffed by chkver;
// a version other than 1 or 2 stops the run.
// Cards: each card fills the next slot (oprinp_card) and the section of the rule's type
// completes it (oprinp_type), until the end of the data.
// After the last card: the summary (oprinp_sum), the cross-rule checks (oprinp_chk), the file
// closed. Every fatal problem ends the run with the reader's stop.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kSlot = slot::Operational_Right;
constexpr int kUnit = unit::shared;

// The echo of the cards read, with the diagnostic switch IOUT at 1: its heading.
void echoHeading(const int& nlog) {
    io::writeLine(nlog, " Subroutine Oprinp");
    io::writeLine(nlog, "  Oprinp; Operating right data read (or estimated)");
    io::writeLine(nlog, std::string("# ID        Name                    NA                  ") +
                            "  Admin#   # Str  On/Off Dest Id     Dest Ac  Sou1 Id     " +
                            "Sou1 Ac  Sou2 Id     Sou2 Ac     Type Reuse Plan   " +
                            "DivType       Loss(%)   Limit   ioBeg   ioEnd    #");
}

// Only versions 1 and 2 have a card layout; a file without a version line is read in both.
[[noreturn]] void badVersion(const int& nlog, const int& version) {
    logRule(nlog);
    io::writeFmt(nlog, "(a,i5)",
                 "  Oprinp; Problem the operating rule file (*.opr) version = ", version);
    io::writeLine(nlog, "          The versions supported are 1 and 2; a file without");
    io::writeLine(nlog, "          #FileFormatVersion is read as version 2, else version 1.");
    oprinp_stop();
}
} // namespace

void oprinp(const int& iin) {
    const int nlog = ind.nlog;

    io::rewind(ind.ntmp);
    for (int u : {nlog, (int)io::kScreen}) {
        logRule(u);
        io::writeLine(u, "  Oprinp; Operational Right File (*.opr) ");
    }
    oprinp_setup();
    OprRead r;
    ind.numopr = 0;

    int version = 0, opened = 0;
    getfile(nlog, ind.nchk, iin, ind.infile, ind.maxfile, ind.maxfn, kUnit, version, opened,
            charx.filetype(kSlot), charx.filesuf(kSlot), charx.filename(kSlot), charx.fpath1,
            charx.filena);
    if (opened == 0) return;
    if (version != 0 && version != 1 && version != 2) badVersion(nlog, version);
    if (version == 0) {
        int nx = 0;
        chkver(nlog, kUnit, slot::Operational_Right, nx, charx.filena);
    }
    r.version = version;
    if (logging.log_iout == 1) echoHeading(nlog);

    buildRuleIndexes();
    while (oprinp_card(r)) oprinp_type(r);

    oprinp_sum(r);
    oprinp_chk(r.iprinto);
    dropRuleIndexes();
    io::close(kUnit);
}
