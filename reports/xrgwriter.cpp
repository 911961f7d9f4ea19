// xrgWriter: the compact report (kind 1) and the reservoir graph data (kind 2) are both written
// to the file named *.xrg, so whichever is written later replaces the other. Called when output
// kind opens *.xrg: when the other one wrote the file earlier in this run of the program (a menu
// session that simulates and then writes reports), the log of routine who says that it is
// replaced. A later run cannot tell which of the two the file holds and says nothing.
#include "reports/reports.h"

#include <string>

void xrgWriter(const int& kind, std::string_view who) {
    const int earlier = xrgrun.kind;
    xrgrun.kind = kind;
    if (earlier == 0 || earlier == kind) return;
    const char* const what[3] = {"", "the compact report", "the reservoir graph data"};
    std::string line = "  ";
    line.append(who)
        .append("; Warning *.xrg, ")
        .append(what[earlier])
        .append(" written earlier in this run, is replaced by ")
        .append(what[kind]);
    io::writeLine(ind.nlog, line);
}
