// The stops of the report mode: screen "  Stopped in Report, see log file", log "  Stopped in
// Report", Stop 1, after the routine's own lines.
#include "results.h"

#include "control/control.h"

// Every failure routine here writes its own explanation first and then ends in reportStop, which
// passes the common stop lines to stopIn. All are declared noreturn, so control must never come
// back from stopIn to a caller.
void reportStop() { stopIn("Report", ", see log file"); }

void reportOpenStop(const FStr<256>& name) {
    io::writeFmt(ind.nlog, "(a,a256)", "  Report; Problem opening file: ", name);
    reportStop();
}

void reportNoResults(const FStr<256>& name) {
    // Goes to the log alone; the screen gets only the explanation that follows.
    io::writeFmt(ind.nlog, "(a,a256)", "  Report; Problem opening file: ", name);
    logAndScreen(ind.nlog, std::string("  Report; Problem the data set has no simulation results: ")
                               .append(name.trim())
                               .append(" does not exist"));
    logAndScreen(ind.nlog, "          A simulation (-simulate) of the data set must run before "
                           "its reports");
    reportStop();
}

void reportMismatch(const int& nf, const std::string& what) {
    FStr<256> name;
    // The extension is rebuilt from the unit number: nf 43 gives "b43". Three characters leave
    // room for two digits, so nf must stay below 100.
    namext(ind.maxfn, charx.filenc, FStr<3>("b" + std::to_string(nf)), name);
    std::string line = "  Report; Problem the binary file ";
    line.append(name.trim()).append(" does not belong to this data set:");
    logAndScreen(ind.nlog, line);
    logAndScreen(ind.nlog, "          " + what);
    logAndScreen(ind.nlog, "          Recommend you simulate this data set again");
    reportStop();
}
