// getrig: reads the gauge structure file open on unit 68 (its name in charx.filena) into block
// gage: per structure its ID (left-adjusted), name and river node. Only columns 1-36 of a line are
// read; '#' lines are comments anywhere, and a blank line, a blank ID or the end of the file ends
// the data. An ID that is not a river node, more than maxrun structures and a read error stop
// the run.
#include "control.h"

#include <string>

namespace {
[[noreturn]] void getrigStop() { stopIn("GetRig"); }

[[noreturn]] void readProblem() {
    logReadProblem(ind.nlog, " GetRig.f;", unit::gageStructures, charx.filena);
    getrigStop();
}
} // namespace

void getrig() {
    const int nlog = ind.nlog;
    gage.ngage = 0;
    for (int u : {io::kScreen, nlog}) logRule(u, {"  GetRig; River Gage File (*.rig) "});

    FStr<12> id;
    FStr<24> name;
    for (;;) {
        int iocode = 0;
        comment(unit::gageStructures, nlog, iocode, ind.nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem();
        IoStat st = io::readFmt(unit::gageStructures, "(a12, a24)", id, name);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem();
        id = id.adjustl();
        if (id.blank()) break;

        // The lists hold maxrun structures; a further one stops the run rather than being lost.
        if (gage.ngage >= ind.maxrun) {
            std::string msg = io::formatLine(
                "(a,i5)", "  GetRig; Problem. Too many gauge structures (*.rig), maximum = ",
                ind.maxrun);
            for (int u : {nlog, io::kScreen}) logRule(u, {msg});
            getrigStop();
        }

        // A node ID given twice in the network: the structure stands on the first of them.
        const int n = findNode(id, Match::First);
        if (n == 0) {
            const std::string msg = std::string("GetRig; station ")
                                        .append(id.view())
                                        .append(" of historic stream file (*.rih)");
            for (int u : {nlog, io::kScreen})
                logLines(u, {msg, "       or RiverGage Station file (*.rig)",
                             "       not found in the network file"});
            getrigStop();
        }
        ++gage.ngage;
        gage.irustag(gage.ngage) = n;
        gage.crunidg(gage.ngage) = id;
        gage.runnamg(gage.ngage) = name;
    }

    logRule(nlog);
    io::writeFmt(nlog, "(a,i5)", "  GetRig; Number of Stream Gages    = ", gage.ngage);
}
