// getrtnx: reads a free-format return file (reservoir *.rrf or plan *.prf, open on unit in2 after
// its leading comments) into the caller's return table. Each record gives a structure ID of kind
// istrtyp (2 reservoir, 7 plan), a receiving river node ID, the percent of the structure's return
// that goes there and a delay table number; '#' lines are comments anywhere. The end of the file,
// or a record that cannot be read, ends the entries. The entries are grouped by structure in file
// order behind the first-entry index nrtnx (structure s owns nrtnx(s) .. nrtnx(s+1) - 1), and
// every receiving node is appended to the shared return-node list istrtn (irnordx(node) = its
// position). A return that enters the river at or above the structure is listed in the check
// file (iprintx counts the rows). A record that cannot be read ends the entries with a warning
// in the log naming the file filena and echoing the record. A structure or node not found, a
// return to the outlet, more than maxrtnx entries or more than maxrtna return nodes stop the
// run. ji and je are set to 0.
#include "control/control.h"
#include "input/input.h"

#include <cstdlib>
#include <string>

namespace {
// Work arrays of one call: per entry as read its structure, percent, delay table and node; per
// structure the placement cursor; per river node a mark; the index of the structure IDs.
struct Work {
    FArray<int, 1> str, dly, node, next;
    FArray<float, 1> pct;
    FArray<char, 1> mark;
    IdIndex ids;
};

void reserve(Work& work, int maxrtnx, int maxsta, int maxdivx) {
    const int ne = maxrtnx > 0 ? maxrtnx : 0;
    const int ns = maxsta > 0 ? maxsta : 0;
    const int nd = maxdivx > 0 ? maxdivx : 0;
    const bool entries = work.str.extent() < ne, structures = work.next.extent() < nd;
    const bool nodes = work.mark.extent() < ns;
    if (!entries && !structures && !nodes) return;
    // The run-time error of a failed allocation names the bytes the work arrays need.
    const std::size_t bytes = (std::size_t)ne * (3 * sizeof(int) + sizeof(float)) +
                              ((std::size_t)nd + 1) * sizeof(int) + (std::size_t)ns * sizeof(char);
    void* room = std::malloc(bytes);
    if (!room) runtimeError("Error allocating " + std::to_string((unsigned long)bytes) + " bytes");
    std::free(room);
    if (entries) {
        work.str.dimension("getrtnx structure", ne);
        work.dly.dimension("getrtnx delay table", ne);
        work.node.dimension("getrtnx node", ne);
        work.pct.dimension("getrtnx percent", ne);
    }
    if (structures) work.next.dimension("getrtnx cursor", nd);
    if (nodes) work.mark.dimension("getrtnx node mark", ns);
}

// A record that cannot be read ends the entries, as the end of the file does; the log says so,
// naming the file and echoing the record, so that the returns left out do not go unnoticed.
void unreadable(const int& nlog, const int& istrtyp, const int& in2, const FStr<256>& filena) {
    const char* word = istrtyp == 2 ? "Reservoir" : istrtyp == 7 ? "Plan" : "NA";
    const char* suffix = istrtyp == 2 ? "*.rrf" : istrtyp == 7 ? "*.prf" : "*.NA ";
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string("  GetRtnX; Warning a record of the ") + word +
                            " return file (" + suffix + ") cannot be read;");
    io::writeLine(nlog, "           it ends the return entries: it and the records after it are"
                        " not read");
    io::writeLine(nlog, std::string("           File name: ").append(filena.trim()));
    logProblemRecord(nlog, in2, ProblemText{.recordLead = "           Record (next line):"});
}

[[noreturn]] void stop(int nlog) {
    logRule(nlog);
    stopWith("  Stopped in GetRtnX, see the log file (*.log)", "  GetRtnX; Stopped in GetRtnX");
}
} // namespace

void getrtnx(const int& nlog, const int& nchk, int& iprintx, const int& istrtyp, const int& in2,
             const FStr<256>& filena, const ReturnTable& table, const ReturnOwners& owners,
             const ReturnNodeList& nodes, int& nw, int& ji, int& je) {
    const int& maxrtnx = table.maxrtn;
    FArray<float, 1>& pcttotx = table.pcttot;
    FArray<int, 1>& irtndlx = table.irtndl;
    FArray<int, 1>& irnstax = table.irnsta;
    int& numrtnx = table.numrtn;
    FArray<int, 1>& nrtnx = table.nrtn;
    const int& maxdivx = owners.maxdiv;
    const int& numdivx = owners.numdiv;
    const FArray<FStr<12>, 1>& cdividx = owners.cdivid;
    const FArray<FStr<24>, 1>& divnamx = owners.divnam;
    const int& maxrtna = nodes.maxrtna;
    int& nstrtn = nodes.nstrtn;
    FArray<int, 1>& istrtn = nodes.istrtn;
    FArray<int, 1>& irnordx = nodes.irnord;
    const int& maxsta = ind.maxsta;
    const int& numsta = ind.numsta;
    const FArray<int, 1>& ndnnod = sy2.ndnnod;
    const FArray<int, 1>& idncod = sy2.idncod;
    const FArray<FStr<12>, 1>& cstaid = cid.cstaid;
    const FArray<FStr<12>, 1>& cstadn = cid.cstadn;
    FStr<12>& cgoto = cid.cgoto;
    const FStr<12> ccallby = "GetRtnX";

    cgoto.clear();
    ji = 0;
    je = 0;
    numrtnx = 0;

    // The first-entry index has one element per structure plus one, in an array of maxrtnx.
    if (maxrtnx < maxdivx) {
        logRule(nlog);
        io::writeLine(nlog, "  GetRtnX; Problem");
        io::writeFmt(nlog, "(11x,a,i5)", "For structure type ", istrtyp);
        io::writeFmt(nlog, "(11x,a)", "  where 1=isf, 2=res, 3=div, 4=power, 6=well and 7=plan");
        io::writeFmt(nlog, "(11x,a,i5)", "The structure dimension (maxDivX)           = ", maxdivx);
        io::writeFmt(nlog, "(11x,a,i5)", "Exceeds the return flow dimension (maxRtnX) = ", maxrtnx);
        io::writeFmt(nlog, "(11x,a)", "Recommend you revise the limits where they are set");
        io::writeFmt(nlog, "(11x,a)", "and in the shared block declarations");
        stop(nlog);
    }
    Work work;
    reserve(work, maxrtnx, maxsta, maxdivx);
    for (int s = 1; s <= maxdivx; ++s) nrtnx(s) = 0;
    // Structures are looked up through an index of this table's IDs and river nodes through the
    // network's (cstaid and numsta are the network's in every call), each the first of equal IDs
    // as the station lookup takes it; a miss gets the station lookup's message and stop.
    work.ids.build(cdividx, numdivx);

    // Entries as read: structure, percent, delay table and node; the structure counts in
    // nrtnx(s + 1).
    FStr<12> first, cx, cnode;
    for (int k = 1;; ++k) {
        // The first value is not cleared between reads: a null one keeps the value before it.
        const IoStat st1 = firstValue(in2, first, true);
        if (st1 == IoStat::Error) unreadable(nlog, istrtyp, in2, filena);
        if (st1 != IoStat::Ok) break;
        io::backspace(in2);
        cx.clear();
        cnode.clear();
        float pct = 0.0f;
        int idly = 0;
        const IoStat st = io::readList(in2, cx, cnode, pct, idly);
        // A record begun but ended by the end of the file before its values (a line of free
        // text) cannot be read either; the file stands after its end, one step behind the record.
        if (st == IoStat::End) io::backspace(in2);
        if (st != IoStat::Ok) unreadable(nlog, istrtyp, in2, filena);
        if (st != IoStat::Ok) break;

        if (k > maxrtnx) {
            logRule(nlog);
            io::writeFmt(nlog, "(a,i5)",
                         " GetRtnX; Problem TOO MANY RETURN FLOW STATIONS, MAXIMUM = ", maxrtnx);
            stop(nlog);
        }

        nw = work.ids.find(cx, Match::First);
        if (nw == 0) stafindMissing(nlog, istrtyp, cx, ccallby);
        const int s = nw;
        nrtnx(s + 1) += 1;
        numrtnx += 1;

        const int node = findNode(cnode, Match::First);
        if (node == 0) stafindMissing(nlog, 0, cnode, ccallby);

        if (cstadn(node).blank()) {
            for (int u : {nlog, (int)io::kScreen}) {
                logRule(u);
                io::writeLine(u, std::string("  GetRtnX: Problem; Return flow to ")
                                     .append(cnode.view())
                                     .append(" from Structure")
                                     .append(cx.view()));
                io::writeLine(u, "           cannot be the most downstream node in a ");
                io::writeLine(u, "           reach. Add another node to the river network (*.rin)"
                                 " file");
            }
            stop(nlog);
        }

        // A return that meets the structure's own ID on its way to the outlet enters the river
        // at or above the structure: a row for every node of that ID on the way.
        const int walk = ndnnod(node);
        const int met = walkMeets(node, walk, cdividx(s), cstaid, idncod, walk);
        for (int m = 1; m <= met; ++m) {
            if (iprintx == 0) {
                io::writeLine(nlog, "");
                logCheckPointer(nlog, "  GetRtnX;", "Well Depletion Location", 32);
                logUpstreamHead(nchk, LineHead::blank,
                                "  GetRtnX; Warning the following well has a depletion or ",
                                "           return flow that is upstream of its location on "
                                "the river");
            }
            iprintx += 1;
            logUpstreamRow(nchk, iprintx, cdividx(s), divnamx(s), FStr<12>("Return Flow "),
                           cdividx(s), cstaid(node));
        }

        work.str(k) = s;
        work.pct(k) = pct;
        work.dly(k) = idly;
        work.node(k) = node;
    }

    // First-entry index from the counts; a structure without entries owns an empty range.
    nrtnx(1) = 1;
    for (int s = 2; s <= numdivx + 1; ++s) nrtnx(s) += nrtnx(s - 1);

    // Entries grouped by structure, each structure's entries in file order.
    for (int s = 1; s <= numdivx; ++s) work.next(s) = nrtnx(s);
    for (int k = 1; k <= numrtnx; ++k) {
        const int p = work.next(work.str(k))++;
        pcttotx(p) = work.pct(k);
        irtndlx(p) = work.dly(k);
        irnstax(p) = work.node(k);
    }

    // Receiving nodes, in node order, appended to the shared list.
    for (int is = 1; is <= numsta; ++is) work.mark(is) = 0;
    for (int k = 1; k <= numrtnx; ++k) work.mark(work.node(k)) = 1;
    if (!appendReturnNodes(work.mark, numsta, maxrtna, nstrtn, istrtn, irnordx)) {
        logRule(nlog);
        io::writeFmt(nlog, "(a,a,i5,9x,a,i5)", " GetRtnX; Problem.",
                     " Number of return stations = ", nstrtn + 1,
                     "Exceeds the dimension = ", maxrtna);
        io::writeLine(nlog, " Recommend you revise the common block size");
        stop(nlog);
    }

    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  GetRtnX; Number of return or depletions read = ", numrtnx);
}
