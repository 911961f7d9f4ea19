// getrtnw: reads entries ji .. je of one well's return table (ityp 0) or depletion table (ityp 1)
// from the well station file on unit 55, one line per entry: the receiving river node (columns
// 37-48), the percent of the well's return flow or pumping (columns 49-56, cfs share in percent)
// and the delay table, a number in columns 57-64, or with interv -999 a 12-character ID in
// columns 57-68 (the number then keeps its previous value). The node must be one of the river
// nodes 1 .. numsta - 1 and must have a node below it. An entry that lies upstream of the well
// is listed in the check file (iprintx counts the rows of all wells and both kinds). Every
// problem but the upstream warning stops the run. cstaid and numsta are the network's: nodes are
// found through its node index.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;

[[noreturn]] void endOfFile(int nlog, int iin2, const FStr<256>& filena) {
    logEndOfFile(nlog, " Getrtnw.f; End of file # ", iin2, filena.view());
    stopIn("Getrtnw");
}

// The messages name the unit iin2 they are given; the failing record is read again, after a
// backspace, from the well station file the entries are read from (the same unit from getwel).
[[noreturn]] void readProblem(int nlog, int iin2, const FStr<256>& filena) {
    logProblemReading(nlog, " Getrtnw.f;", iin2, filena.view());
    if (!logProblemRecord(nlog, kUnit)) endOfFile(nlog, iin2, filena);
    stopIn("Getrtnw");
}

// The first row of the upstream table also writes the pointer line to the log and the table's
// heading to the check file.
void upstreamHeading(int nlog, int nchk, int ityp) {
    io::writeLine(nlog, "");
    logCheckPointer(nlog, "  GetRtnW;",
                    ityp == 0 ? "Well Return Location" : "Well Depletion Location", 32);
    logUpstreamHead(nchk, LineHead::blankAndRule,
                    "  Getrtnw; Warning the following wells have a depletion or ",
                    "           return that is upstream of its location on the river");
}
} // namespace

void getrtnw(const int& nlog, const int& nchk, int& iprintx, const int& nw, const int& ji,
             const int& je, const int& iin2, const int& ityp, const int& interv,
             const WellReturnEntries& entries, const FArray<FStr<12>, 1>& cdividw,
             const FArray<FStr<24>, 1>& divnamw1, const FStr<256>& filena) {
    FArray<float, 1>& pcttotw = entries.pcttot;
    FArray<int, 1>& irtndlw = entries.irtndl;
    FArray<int, 1>& irnstaw = entries.irnsta;
    FArray<FStr<12>, 1>& cirtndlw = entries.cirtndl;
    const int& numsta = ind.numsta;
    const FArray<int, 1>& ndnnod = sy2.ndnnod;
    const FArray<int, 1>& idncod = sy2.idncod;
    const FArray<FStr<12>, 1>& cstaid = cid.cstaid;
    const FArray<FStr<12>, 1>& cstadn = cid.cstadn;
    const FStr<12>& cgoto = cid.cgoto;

    FStr<12> cx;
    for (int k = ji; k <= je; ++k) {
        IoStat st = interv == -999
                        ? io::readFmt(kUnit, "(36x, a12, f8.0, a12)", cx, pcttotw(k), cirtndlw(k))
                        : io::readFmt(kUnit, "(36x, a12, f8.0, i8)", cx, pcttotw(k), irtndlw(k));
        if (st == IoStat::End) endOfFile(nlog, iin2, filena);
        if (st == IoStat::Error) readProblem(nlog, iin2, filena);
        cx = cx.adjustl();

        // The last node of that ID counts, among all but the last node of the network, which
        // cannot receive a return or a depletion. Only an ID that the last node shares needs the
        // scan of the others.
        int node = findNode(cx, Match::Last);
        if (node == numsta) node = findId(cstaid, numsta - 1, cx, Match::Last);
        if (node == 0) {
            std::string l = "  Getrtnw: Return flow to ";
            l.append(cx.view()).append(" from Well ").append(cdividw(nw).view()).append(" ");
            l.append(divnamw1(nw).view());
            logAndScreen(nlog, l);
            logAndScreen(nlog, "           was not found in the river network file (*.rin)");
            stopIn("Getrtnw");
        }
        irnstaw(k) = node;
        if (cstadn(node).blank()) {
            logAndScreen(
                nlog,
                std::string("  Getrtnw: Return flow to ").append(cx.view()).append(" from Well"));
            logAndScreen(nlog, std::string("          ")
                                   .append(cdividw(nw).view())
                                   .append(" ")
                                   .append(divnamw1(nw).view()));
            logAndScreen(nlog, "           cannot be the most downstream node in a ");
            logAndScreen(nlog, "           reach. Add another node to the river "
                               "network (*.rin) file");
            stopIn("Getrtnw");
        }

        // An entry at the well's own node is not upstream of it; otherwise the entry lies
        // upstream when the well's node is on the entry node's way to the outlet.
        if (cx == cgoto) continue;
        if (!walkMeets(node, ndnnod(node), cgoto, cstaid, idncod)) continue;
        if (iprintx == 0) upstreamHeading(nlog, nchk, ityp);
        ++iprintx;
        logUpstreamRow(nchk, iprintx, cdividw(nw), divnamw1(nw),
                       FStr<12>(ityp == 0 ? "Return Flow " : "Depletion   "), cgoto, cx);
    }
}
