// getrtnw: reads entries ji .. je of one well's return table (ityp 0) or depletion table (ityp 1)
// from the well station file on unit 55, one line per entry: the receiving river node (columns
// 37-48), the percent of the well's return flow or pumping (columns 49-56, cfs share in percent)
// and the delay table, a number in columns 57-64, or with interv -999 a 12-character ID in
// columns 57-68 (the number then keeps its previous value). The node must be one of the river
// nodes 1 .. numsta - 1 and must have a node below it. An entry that lies upstream of the well
// is listed in the check file (iprintx counts the rows of all wells and both kinds). Every
// problem but the upstream warning stops the run.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = 55;


[[noreturn]] void endOfFile(int nlog, int iin2, const FStr<256>& filena) {
    io::writeFmt(nlog, "(a,i4,a)", " Getrtnw.f; End of file # ", iin2, " encountered");
    io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
    stopIn("Getrtnw");
}

[[noreturn]] void readProblem(int nlog, int iin2, const FStr<256>& filena) {
    io::writeFmt(nlog, "(a,i4)", " Getrtnw.f; Problem reading file # ", iin2);
    io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
    io::writeLine(nlog, "   Problem record (next line):");
    io::backspace(kUnit);
    FStr<256> rec;
    if (io::readFmt(kUnit, "(a256)", rec) != IoStat::Ok) endOfFile(nlog, iin2, filena);
    io::writeLine(nlog, rec.trim());
    stopIn("Getrtnw");
}
} // namespace

void getrtnw(const int& nlog, const int& nchk, int& iprintx, const int& maxrtnw,
             const int& maxsta, const int& maxdivw, const int& maxdvrw, const int& nw,
             const int& ji, const int& je, const int& iin2, const int& numsta, const int& ityp,
             const int& iloss, const int& interv, FArray<float, 1>& pcttotw,
             const FArray<float, 1>& pctlosw, FArray<int, 1>& irtndlw, FArray<int, 1>& irnstaw,
             const FArray<int, 1>& ndnnod, const FArray<int, 1>& idncod, const FStr<12>& cgoto,
             const FArray<FStr<24>, 1>& divnamw1, const FArray<FStr<12>, 1>& cdividw,
             const FArray<FStr<12>, 1>& cstaid, const FArray<FStr<12>, 1>& cstadn,
             const FStr<256>& filena, FArray<FStr<12>, 1>& cirtndlw) {
    // The array sizes are checked by the arrays themselves.
    (void)maxrtnw;
    (void)maxsta;
    (void)maxdivw;
    (void)maxdvrw;
    (void)iloss;
    (void)pctlosw;

    FStr<12> cx;
    for (int k = ji; k <= je; ++k) {
        IoStat st = interv == -999
                        ? io::readFmt(kUnit, "(36x, a12, f8.0, a12)", cx, pcttotw(k), cirtndlw(k))
                        : io::readFmt(kUnit, "(36x, a12, f8.0, i8)", cx, pcttotw(k), irtndlw(k));
        if (st == IoStat::End) endOfFile(nlog, iin2, filena);
        if (st == IoStat::Error) readProblem(nlog, iin2, filena);
        cx = cx.adjustl();

        // The last node of the network cannot receive a return or a depletion.
        int node = 0;
        for (int n = 1; n <= numsta - 1; ++n)
            if (cstaid(n) == cx) node = n;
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
            logAndScreen(nlog, std::string("  Getrtnw: Return flow to ")
                                   .append(cx.view())
                                   .append(" from Well"));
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
        int i = node;
        const int nwalk = ndnnod(node);
        for (int c = 1; c <= nwalk && i > 0; ++c) {
            if (cstaid(i) == cgoto) {
                if (iprintx == 0) {
                    io::writeLine(nlog, "");
                    io::writeFmt(nlog, "(a,a32)",
                                 "  GetRtnW; Warning See *.chk for details regarding: ",
                                 FStr<32>(ityp == 0 ? "Well Return Location"
                                                    : "Well Depletion Location"));
                    io::writeLine(nchk, "");
                    io::writeLine(nchk, kRule72);
                    io::writeLine(nchk,
                                  "  Getrtnw; Warning the following wells have a depletion or ");
                    io::writeLine(nchk, "           return that is upstream of its location on the "
                                        "river");
                    io::writeLine(nchk, "");
                    io::writeLine(nchk, "    # Well ID      Well Name               "
                                        " Type         River ID     Return ID");
                    io::writeLine(nchk, " ____ ____________ ________________________"
                                        " ____________ ____________ ____________");
                }
                ++iprintx;
                io::writeFmt(nchk, "(i5, 1x, a12, 1x, a24, 1x, a12, 1x, a12, 1x, a12)", iprintx,
                             cdividw(nw), divnamw1(nw),
                             FStr<12>(ityp == 0 ? "Return Flow " : "Depletion   "), cgoto, cx);
                break;
            }
            i = idncod(i);
        }
    }
}
