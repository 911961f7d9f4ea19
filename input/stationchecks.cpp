// Checks and warnings that the diversion and well station readers share; the caller passes its
// own name and words, and stops the run where a check fails.
#include "control/control.h"
#include "input/input.h"

#include <string>

// Each line goes through logAndScreen, and the function then returns normally, so a caller that
// must not go on with an unknown node has to act on that itself.
void logNodeNotFound(const int& nlog, std::string_view who, std::string_view kind,
                     std::string_view fileWords, const FStr<12>& id, const FStr<12>& node) {
    std::string l = "  ";
    l.append(who).append("; Problem for ").append(kind).append(" id = ").append(id.view());
    logAndScreen(nlog, l);
    logAndScreen(nlog, std::string("          in the ").append(fileWords).append(" "));
    logAndScreen(nlog, std::string("          the river location (cgoto) = ").append(node.view()));
    logAndScreen(nlog, "          cannot be found in the network file (*.rin)");
    logAndScreen(nlog, "          (If the id looks ok, Check to be sure it");
    logAndScreen(nlog, "          does not contain a tab character");
}

// Looks through the twelve months of column col and returns true at the first one over the limit,
// so a station gets at most one warning however many months offend. Nothing is written, not even
// the heading, when it returns false.
bool transmountainOver100(const int& nlog, std::string_view lead, LineHead head,
                          const FArray<float, 2>& eff, const int& col, const FStr<12>& id) {
    for (int i = 1; i <= 12; ++i) {
        // Efficiencies are percents, and the margin absorbs rounding: 100.0005 passes, 100.01 is
        // reported, and values under 100 pass.
        if (eff(i, col) - 100.0f > 0.001f) {
            logHead(nlog, head);
            io::writeLine(nlog, std::string(lead).append(id.view()).append(
                                    " type = 4 which indicates transmountain, but"));
            io::writeLine(nlog, "          efficiency is not 100%."
                                "          To do; Change type or efficiency data to 100%");
            return true;
        }
    }
    return false;
}

// Warns only; unlike baseflowDemandType it changes no setting.
void baseflowAnnual(const int& nlog, std::string_view who, LineHead head) {
    logHead(nlog, head);
    io::writeLine(nlog, std::string("  ").append(who).append(
                            "; Warning, Annual diversions not used in base flow calcs"));
    io::writeLine(nlog, "");
}

void baseflowDemandType(const int& nlog, std::string_view who, LineHead head) {
    // idemtyp is shared state, so once one reader has reset it, a later call finds 1 and stays
    // silent.
    if (wel.idemtyp == 1) return;
    // Historic diversions and pumping are then taken as they are.
    wel.idemtyp = 1;
    logHead(nlog, head);
    io::writeLine(nlog, std::string("  ").append(who).append(
                            "; Warning, for baseflow calculations reset control"));
    io::writeLine(nlog, "          variable icondem (idemtyp) = 1 to insure no ");
    io::writeLine(nlog, "          adjustments to historic diversion and well");
    io::writeLine(nlog, "          pumping data");
}
