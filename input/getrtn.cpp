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
// cstaid and numsta are the network's: nodes are found through its node index. nw is scratch;
// ji and je are set to 0.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
const FStr<12> kCaller = "GetRtn";

// Entries in file order, the work of one call: structure, delay table, receiving node and percent
// of each; next is the grouping cursor of each structure.
struct Work {
    FArray<int, 1> str, dly, node, next;
    FArray<float, 1> pct;
};

// The words that name the structure kind in the messages.
struct Kind {
    const char* word;     // "Diversion" or "Reservoir"
    const char* stSuffix; // the station file's
    const char* rtSuffix; // the return file's
};

[[noreturn]] void stop() { stopIn("GetRtn"); }

// Makes the work lists hold n entries and nstr + 1 cursors.
void workSize(Work& work, int n, int nstr) {
    if (work.str.extent() < n) {
        work.str.dimension("getrtn structures", n);
        work.dly.dimension("getrtn delay tables", n);
        work.node.dimension("getrtn nodes", n);
        work.pct.dimension("getrtn percents", n);
    }
    if (work.next.extent() < nstr + 1) work.next.dimension("getrtn cursors", nstr + 1);
}

// Entry j of the file, past its comment lines: structure ID, node ID, percent and delay table,
// each echoed to the log. False at the end of the file or at a record that cannot be read; a
// record past maxrtnw stops the run.
bool nextEntry(int nlog, int in2, int j, int maxrtnw, FStr<12>& cx, FStr<12>& cnode, float& pct,
               int& idly) {
    FStr<12> first;
    if (firstValue(in2, first) != IoStat::Ok) return false;
    // Every record counts: one past the table's end is not dropped unnoticed.
    if (j > maxrtnw) {
        for (int u : {nlog, (int)io::kScreen}) {
            logRule(u);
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
    if (io::readList(in2, cx, cnode, pct, idly) != IoStat::Ok) return false;
    io::writeList(nlog, "  GetRtn; ", j, cx, cnode, pct, idly);
    return true;
}

// The entries kept in file order go to the return table grouped by structure, each structure's
// in file order: a cursor per structure from the running sums of the counts.
void group(Work& work, int numdivw, int numrtnx, const FArray<int, 1>& nrtnx,
           FArray<float, 1>& pcttotw, FArray<int, 1>& irtndlw, FArray<int, 1>& irnstaw) {
    int pos = 1;
    for (int i = 1; i <= numdivw; ++i) {
        work.next(i) = pos;
        pos += nrtnx(i + 1);
    }
    for (int k = 1; k <= numrtnx; ++k) {
        const int p = work.next(work.str(k))++;
        pcttotw(p) = work.pct(k);
        irtndlw(p) = work.dly(k);
        irnstaw(p) = work.node(k);
    }
}

[[noreturn]] void unknownStructure(int nlog, const Kind& kind, const FStr<12>& cx) {
    logRule(nlog);
    io::writeLine(nlog, std::string("  GetRtn; Problem the ")
                            .append(kind.word)
                            .append(" Return Flow file (")
                            .append(kind.rtSuffix)
                            .append(")"));
    io::writeLine(
        nlog,
        std::string("          has a Stateion ID = ").append(cx.view()).append(" that cannot be"));
    io::writeLine(nlog, std::string("          found in the ")
                            .append(kind.word)
                            .append(" Station File (")
                            .append(kind.stSuffix)
                            .append(")"));
    stop();
}

[[noreturn]] void atTheOutlet(int nlog, const Kind& kind, const FStr<12>& cnode,
                              const FStr<12>& cx) {
    for (int u : {nlog, (int)io::kScreen}) {
        logRule(u);
        io::writeLine(u, std::string("  GetRtn:  Problem the ")
                             .append(kind.word)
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

// A row of the availability table (its heading before the first row).
void availableRow(int nlog, const Kind& kind, int& iwarn, const FStr<12>& id, const FStr<24>& name,
                  const FStr<12>& cx, const FStr<12>& cnode) {
    if (iwarn == 0) {
        logRule(nlog);
        io::writeLine(nlog, std::string("  GetRtn;  Warning the ")
                                .append(kind.word)
                                .append(", station file has a return "));
        io::writeLine(nlog, "           location that is available to the diverter:");
        io::writeLine(nlog, "    # Str_ID       Str_Name                 River_ID     "
                            " Return_ID");
        io::writeLine(nlog, " ____ ____________ ________________________ _____________"
                            " ___________");
    }
    ++iwarn;
    io::writeFmt(nlog, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", iwarn, id, name, cx, cnode);
}

// The entry summary: one row per entry, structure by structure.
void summary(int nlog, const Kind& kind, int numdivw, const FArray<int, 1>& nrtnx,
             const FArray<float, 1>& pcttotw, const FArray<int, 1>& irnstaw) {
    logRule(nlog);
    io::writeLine(
        nlog,
        std::string("  GetRtn; ").append(kind.word).append(" Return Flow Data Summary (iout=2)"));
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
}
} // namespace

void getrtn(const int& nlog, const int& in2, const int& ityp, const ReturnTable& table,
            const ReturnOwners& owners, int& nw, int& ji, int& je, FArray<FStr<12>, 1>& cirtndlw) {
    const int& maxrtnw = table.maxrtn;
    FArray<float, 1>& pcttotw = table.pcttot;
    FArray<int, 1>& irtndlw = table.irtndl;
    FArray<int, 1>& irnstaw = table.irnsta;
    int& numrtnx = table.numrtn;
    FArray<int, 1>& nrtnx = table.nrtn;
    const int& maxdivw = owners.maxdiv;
    const int& numdivw = owners.numdiv;
    const FArray<FStr<12>, 1>& cdividw = owners.cdivid;
    const FArray<FStr<24>, 1>& divnamw1 = owners.divnam;
    const int& maxsta = ind.maxsta;
    const FArray<int, 1>& ndnnod = sy2.ndnnod;
    const FArray<int, 1>& idncod = sy2.idncod;
    const FArray<FStr<12>, 1>& cstaid = cid.cstaid;
    const FArray<FStr<12>, 1>& cstadn = cid.cstadn;
    FStr<12>& cgoto = cid.cgoto;
    const Kind kind =
        ityp == 1 ? Kind{"Reservoir", "*.res", "*.rrf"} : Kind{"Diversion", "*.dst", "*.drf"};

    cgoto.clear();
    for (int i = 1; i <= maxsta; ++i) cirtndlw(i).clear();
    ji = 0;
    je = 0;
    numrtnx = 0;
    for (int i = 1; i <= maxdivw; ++i) nrtnx(i) = 0;
    Work work;
    workSize(work, maxrtnw, numdivw);
    // The structures of the file are found through an index; the first of an ID counts.
    IdIndex structures;
    structures.build(cdividw, numdivw);

    int iwarn = 0; // rows of the availability table
    FStr<12> cx, cnode;
    float pct = 0.0f;
    int idly = 0;
    for (int j = 1;; ++j) {
        if (!nextEntry(nlog, in2, j, maxrtnw, cx, cnode, pct, idly)) break;

        // The structure.
        cx = cx.adjustl();
        const int s = structures.find(cx, Match::First);
        if (s == 0) unknownStructure(nlog, kind, cx);
        nw = s;
        nrtnx(s + 1) += 1;
        numrtnx += 1;

        // The receiving node: the first of that ID; the station lookup reports one that is not
        // there. The outlet cannot receive.
        const int node = findNode(cnode, Match::First);
        if (node == 0) stafindMissing(nlog, 7, cnode, kCaller);
        if (cstadn(node).blank()) atTheOutlet(nlog, kind, cnode, cx);

        // Availability: a walk from the node below the receiving node that meets the structure
        // means the structure can divert its own return again.
        const int below = idncod(node);
        if (walkMeets(below, below > 0 ? ndnnod(below) : 0, cdividw(s), cstaid, idncod))
            availableRow(nlog, kind, iwarn, cdividw(s), divnamw1(s), cx, cnode);

        work.str(j) = s;
        work.pct(j) = pct;
        work.dly(j) = idly;
        work.node(j) = node;
    }

    logRule(nlog);
    io::writeFmt(nlog, "(a,a,a,a,i5)", "  GetRtn; Total number of ", kind.word, " Return Flow ",
                 "Locations = ", numrtnx);

    group(work, numdivw, numrtnx, nrtnx, pcttotw, irtndlw, irnstaw);
    summary(nlog, kind, numdivw, nrtnx, pcttotw, irnstaw);
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,a,a,i5)", "  GetRtn; Total Number of ", kind.word, "Return Flows ",
                 "Locations read = ", numrtnx);
}
