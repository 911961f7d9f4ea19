// getrig: reads the gauge structure file open on unit 68 (its name in charx.filena) into block
// gage: per structure its ID (left-adjusted), name and river node. Only columns 1-36 of a line are
// read; '#' lines are comments anywhere, and a blank line, a blank ID or the end of the file ends
// the data. An ID that is not a river node, more than maxrun structures and a read error stop
// the run.
#include "control.h"

#include <string>

namespace {
constexpr int kUnit = 68;

[[noreturn]] void getrigStop() { stopIn("GetRig"); }

[[noreturn]] void readProblem() {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,i4)", " GetRig.f; Problem reading file # ", kUnit);
    io::writeLine(nlog, std::string("   File name: ").append(charx.filena.trim()));
    io::writeLine(nlog, "   Problem record (next line):");
    io::backspace(kUnit);
    FStr<256> rec;
    if (io::readFmt(kUnit, "(a256)", rec) == IoStat::Ok) io::writeLine(nlog, rec.trim());
    getrigStop();
}
} // namespace

void getrig() {
    const int nlog = ind.nlog;
    gage.ngage = 0;
    for (int u : {io::kScreen, nlog}) {
        io::writeLine(u, "");
        io::writeLine(u, kRule72);
        io::writeLine(u, "  GetRig; River Gage File (*.rig) ");
    }

    FStr<12> id;
    FStr<24> name;
    for (;;) {
        int iocode = 0;
        comment(kUnit, nlog, iocode, ind.nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem();
        IoStat st = io::readFmt(kUnit, "(a12, a24)", id, name);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem();
        id = id.adjustl();
        if (id.blank()) break;

        // The lists hold maxrun structures; a further one stops the run rather than being lost.
        if (gage.ngage >= ind.maxrun) {
            std::string msg = io::formatLine(
                "(a,i5)", "  GetRig; Problem. Too many gauge structures (*.rig), maximum = ",
                ind.maxrun);
            for (int u : {nlog, io::kScreen}) {
                io::writeLine(u, "");
                io::writeLine(u, kRule72);
                io::writeLine(u, msg);
            }
            getrigStop();
        }

        int n = 0;
        for (int j = 1; j <= ind.numsta; ++j) {
            if (cid.cstaid(j) == id) {
                n = j;
                break;
            }
        }
        if (n == 0) {
            for (int u : {nlog, io::kScreen}) {
                io::writeLine(u, std::string("GetRig; station ")
                                     .append(id.view())
                                     .append(" of historic stream file (*.rih)"));
                io::writeLine(u, "       or RiverGage Station file (*.rig)");
                io::writeLine(u, "       not found in the network file");
            }
            getrigStop();
        }
        ++gage.ngage;
        gage.irustag(gage.ngage) = n;
        gage.crunidg(gage.ngage) = id;
        gage.runnamg(gage.ngage) = name;
    }

    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeFmt(nlog, "(a,i5)", "  GetRig; Number of Stream Gages    = ", gage.ngage);
}
