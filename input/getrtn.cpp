// getrtn: reads the free-format return file open on unit in2 (after its leading comments) into
// the caller's return table. Each record gives a structure ID (one of cdividw(1..numdivw); kind
// ityp 0 diversion, 1 reservoir), the ID of the river node that receives the return, the percent
// of the structure's return flow going there and a delay table number; '#' lines are comments
// anywhere. The end of the file, or a record that cannot be read, ends the entries; a record past
// maxrtnw stops the run. The entries come back grouped by structure, each structure's entries in
// file order, from position 1 of pcttotw, irtndlw and irnstaw; nrtnx(i + 1) holds the entry count
// of structure i and numrtnx the number of entries. A structure ID or a node ID that names
// nothing, and a return to a node without a node below it, stop the run; a return that the same
// structure can divert again is listed in the log. cgoto and cirtndlw(1 .. maxsta) are blanked.
// maxdvrw, in1, iin2, iloss, interv, pctlosw and filena are not used; nw, ji, je are scratch.
#include "control/control.h"
#include "input/input.h"

#include <string>
#include <vector>

namespace {
// Entries in file order, kept between calls so that a data set read again allocates nothing.
struct Work {
    std::vector<int> str, dly, node, next;
    std::vector<float> pct;
};
Work work;

[[noreturn]] void stop() { stopIn("GetRtn"); }

void ruleHead(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}
} // namespace

void getrtn(const int& maxrtnw, const int& maxsta, const int& maxdivw, const int& maxdvrw,
            const int& in1, const int& in2, int& nw, int& ji, int& je, const int& nlog,
            const int& iin2, const int& numsta, const int& ityp, const int& iloss,
            const int& interv, FArray<float, 1>& pcttotw, const FArray<float, 1>& pctlosw,
            FArray<int, 1>& irtndlw, FArray<int, 1>& irnstaw, int& numrtnx, FArray<int, 1>& nrtnx,
            const int& numdivw, const FArray<int, 1>& ndnnod, const FArray<int, 1>& idncod,
            FStr<12>& cgoto, const FArray<FStr<24>, 1>& divnamw1,
            const FArray<FStr<12>, 1>& cdividw, const FArray<FStr<12>, 1>& cstaid,
            const FArray<FStr<12>, 1>& cstadn, const FStr<256>& filena,
            FArray<FStr<12>, 1>& cirtndlw) {
    (void)maxdvrw;
    (void)in1;
    (void)iin2;
    (void)iloss;
    (void)interv;
    (void)pctlosw;
    (void)filena;
    const FStr<12> ccallby = "GetRtn";
    const char* kind = ityp == 1 ? "Reservoir" : "Diversion";
    const char* stSuffix = ityp == 1 ? "*.res" : "*.dst";
    const char* rtSuffix = ityp == 1 ? "*.rrf" : "*.drf";

    cgoto.clear();
    for (int i = 1; i <= maxsta; ++i) cirtndlw(i).clear();
    ji = 0;
    je = 0;
    numrtnx = 0;
    for (int i = 1; i <= maxdivw; ++i) nrtnx(i) = 0;
    const size_t ne = maxrtnw > 0 ? (size_t)maxrtnw : 0;
    if (work.str.size() < ne) {
        work.str.resize(ne);
        work.dly.resize(ne);
        work.node.resize(ne);
        work.pct.resize(ne);
    }

    int iwarn = 0; // rows of the availability table
    FStr<12> first, cx, cnode;
    float pct = 0.0f;
    int idly = 0;
    for (int j = 1;; ++j) {
        first.clear();
        IoStat st = io::readList(in2, first);
        while (st == IoStat::Ok && first(1) == '#') {
            first.clear();
            st = io::readList(in2, first);
        }
        if (st != IoStat::Ok) break;
        // Every record counts: one past the table's end is not dropped unnoticed.
        if (j > maxrtnw) {
            for (int u : {nlog, (int)io::kScreen}) {
                ruleHead(u);
                io::writeFmt(u, "(a,i5)",
                             " GetRtn; Problem. Too MANY RETURN FLOW STATIONS, MAX = ", maxrtnw);
            }
            stop();
        }
        io::writeList(nlog, "  GetRtn; RF or Dep ", first);
        io::backspace(in2);
        cx.clear();
        cnode.clear();
        pct = 0.0f;
        idly = 0;
        if (io::readList(in2, cx, cnode, pct, idly) != IoStat::Ok) break;
        io::writeList(nlog, "  GetRtn; ", j, cx, cnode, pct, idly);

        cx = cx.adjustl();
        int s = 0;
        stafind(nlog, 1, 3, numdivw, s, cx, cdividw, ccallby);
        if (s == 0) {
            ruleHead(nlog);
            io::writeLine(nlog, std::string("  GetRtn; Problem the ")
                                    .append(kind)
                                    .append(" Return Flow file (")
                                    .append(rtSuffix)
                                    .append(")"));
            io::writeLine(nlog, std::string("          has a Stateion ID = ")
                                    .append(cx.view())
                                    .append(" that cannot be"));
            io::writeLine(nlog, std::string("          found in the ")
                                    .append(kind)
                                    .append(" Station File (")
                                    .append(stSuffix)
                                    .append(")"));
            stop();
        }
        nw = s;
        nrtnx(s + 1) += 1;
        numrtnx += 1;

        int node = 0;
        stafind(nlog, 0, 7, numsta, node, cnode, cstaid, ccallby);
        if (cstadn(node).blank()) {
            for (int u : {nlog, (int)io::kScreen}) {
                ruleHead(u);
                io::writeLine(u, std::string("  GetRtn:  Problem the ")
                                     .append(kind)
                                     .append(" station return flow to ")
                                     .append(cnode.view())
                                     .append("           from structure ")
                                     .append(cx.view())
                                     .append(" cannot be the most down"));
                io::writeLine(u, "           stream node in the network ");
                io::writeLine(u, "           Recommend you add another node to the river "
                                 "network (*.rin) file");
            }
            stop();
        }

        // Availability: a walk from the node below the receiving node that meets the structure
        // means the structure can divert its own return again.
        int n = idncod(node);
        const int walk = n > 0 ? ndnnod(n) : 0;
        for (int c = 1; c <= walk && n > 0; ++c) {
            if (cstaid(n) == cdividw(s)) {
                if (iwarn == 0) {
                    ruleHead(nlog);
                    io::writeLine(nlog, std::string("  GetRtn;  Warning the ")
                                            .append(kind)
                                            .append(", station file has a return "));
                    io::writeLine(nlog, "           location that is available to the diverter:");
                    io::writeLine(nlog, "    # Str_ID       Str_Name                 River_ID     "
                                        " Return_ID");
                    io::writeLine(nlog, " ____ ____________ ________________________ _____________"
                                        " ___________");
                }
                ++iwarn;
                io::writeFmt(nlog, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", iwarn, cdividw(s),
                             divnamw1(s), cx, cnode);
                break;
            }
            n = idncod(n);
        }

        const size_t e = (size_t)j - 1;
        work.str[e] = s;
        work.pct[e] = pct;
        work.dly[e] = idly;
        work.node[e] = node;
    }

    ruleHead(nlog);
    io::writeFmt(nlog, "(a,a,a,a,i5)", "  GetRtn; Total number of ", kind, " Return Flow ",
                 "Locations = ", numrtnx);

    // Grouped by structure: a cursor per structure from the running sums of the counts.
    const size_t nd = numdivw > 0 ? (size_t)numdivw + 1 : 1;
    if (work.next.size() < nd) work.next.resize(nd);
    int pos = 1;
    for (int i = 1; i <= numdivw; ++i) {
        work.next[(size_t)i] = pos;
        pos += nrtnx(i + 1);
    }
    for (int k = 1; k <= numrtnx; ++k) {
        const size_t e = (size_t)k - 1;
        const int p = work.next[(size_t)work.str[e]]++;
        pcttotw(p) = work.pct[e];
        irtndlw(p) = work.dly[e];
        irnstaw(p) = work.node[e];
    }

    ruleHead(nlog);
    io::writeLine(
        nlog, std::string("  GetRtn; ").append(kind).append(" Return Flow Data Summary (iout=2)"));
    io::writeLine(nlog, "       #      Nx   NrtnX  pcttot  irnsta");
    io::writeLine(nlog, " _______ _______ _______ _______ _______");
    int k = 0;
    for (int i = 1; i <= numdivw; ++i) {
        const int cnt = nrtnx(i + 1);
        for (int c = 1; c <= cnt; ++c) {
            ++k;
            io::writeFmt(nlog, "(3i8,f8.0,i8)", k, i, cnt, pcttotw(k), irnstaw(k));
            if (irnstaw(k) == 0) stop();
        }
    }

    ruleHead(nlog);
    io::writeFmt(nlog, "(a,a,a,a,i5)", "  GetRtn; Total Number of ", kind, "Return Flows ",
                 "Locations read = ", numrtnx);
}
