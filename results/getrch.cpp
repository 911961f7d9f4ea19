// getrch: reads a reach file open on unit 55 into the reach tables and closes the unit; nreach is
// the number of reaches. iget 1: the river reach file (*.rir), one reach a record: reach ID, reach
// name, ID of the reach it flows into, a text not used, ID of the river node at its downstream
// end; the tables are first set to their defaults (every node in reach 1 "Reach_01", every reach
// "NA" with no downstream reach and no end node). iget 2: the reach data file (*.rch), one river
// node a record: node ID, reach name, reach number (1 to maxrch), reach ID; a reach not yet
// defined takes its ID and name from its first node record. Both files are free format; a record
// whose first value begins with '#' is a comment. More than maxrch reaches stop the run after the
// file; so do a node ID that is no river node and a reach number below 1. An unreadable river
// reach record stops the run; an unreadable reach data record ends the reading quietly.
#include "results.h"

#include "control/control.h"

#include <algorithm>
#include <string>

namespace {
constexpr int kUnit = 55;

[[noreturn]] void stopGetrch(const int& nlog) {
    stopWith("  Stopped in GetRch, see the log file (*.log)", "  GetRch; Stopped in GetRch",
             LineHead::none, LineHead::blankAndRule, nlog);
}

// The first value of the next record: false at the end of the file (or a record that cannot be
// read, which `bad` reports). The file is left at the start of the record unless it is a comment.
enum class Next { record, end, bad };
Next nextRecord() {
    for (;;) {
        FStr<12> first;
        const IoStat st = io::readList(kUnit, first);
        if (st == IoStat::End) return Next::end;
        if (st == IoStat::Error) return Next::bad;
        if (first(1) == '#') continue;
        io::backspace(kUnit);
        return Next::record;
    }
}

void checkCount(const int& nlog, const int& nreach, const int& maxrch) {
    if (nreach <= maxrch) return;
    io::writeFmt(nlog,
                 "(' GetRch; Problem the number of reaches = ',i5,/,"
                 "'         Exceeds the maximum = ',i5,/,"
                 "'         Recommend you revise the reach data (*.rch)')",
                 nreach, maxrch);
    stopGetrch(nlog);
}

// River reach file.
void readReaches(const int& nlog, const int& maxsta, const int& maxrch, int& nreach,
                 FArray<int, 1>& irch, FArray<int, 1>& nrchto, FArray<int, 1>& nrchend,
                 FArray<FStr<12>, 1>& rchid, FArray<FStr<12>, 1>& rchidr,
                 FArray<FStr<24>, 1>& rchnamer) {
    for (int is = 1; is <= maxsta; ++is) {
        irch(is) = 1;
        rchid(is) = "Reach_01";
    }
    FArray<FStr<12>, 1> rchto; // downstream reach ID of each reach while the file is read
    rchto.dimension("rchto", maxrch);
    for (int n = 1; n <= maxrch; ++n) {
        nrchto(n) = 0;
        nrchend(n) = 0;
        rchidr(n) = "NA";
        rchnamer(n) = "NA";
        rchto(n) = "END";
    }

    // Every record is counted, so that a file of more than maxrch reaches is refused whole
    // rather than cut short.
    int ng = 0;
    for (;;) {
        const Next nx = nextRecord();
        if (nx == Next::end) break;
        FStr<12> id, down, endid;
        FStr<24> name, unused;
        const IoStat st =
            nx == Next::bad ? IoStat::Error : io::readList(kUnit, id, name, down, unused, endid);
        if (st != IoStat::Ok) {
            io::writeFmt(nlog, "(' GetRch; Problem reading river reach record',i5)", ng + 1);
            if (st == IoStat::End)
                io::writeLine(nlog, "         The file ends before the record's five values");
            else
                logProblemRecord(nlog, kUnit);
            stopGetrch(nlog);
        }
        ++ng;
        if (ng > maxrch) continue;
        rchidr(ng) = id;
        rchnamer(ng) = name;
        rchto(ng) = down;
        int is = 0, ir = 0, ir2 = 0;
        getid(4, is, ir, ir2, endid);
        nrchend(ng) = is;
    }
    nreach = ng;
    checkCount(nlog, nreach, maxrch);

    io::writeFmt(nlog, "(/,'  GetRch; Number of reaches (*.rch) = ',i5)", nreach);
    io::writeFmt(nlog, "('    # Reach ID     Reach Name               ReachTo       nrchend   "
                       "rchto')");
    io::writeFmt(nlog, "(' ____ ____________ ________________________ ____________ ________ "
                       "_______')");
    for (int n = 1; n <= nreach; ++n) {
        // The last reach of that ID.
        nrchto(n) = findId(rchidr, nreach, rchto(n), Match::Last);
        io::writeFmt(nlog, "(i5,1x,a12,1x,a24,1x,a12,1x,2i8)", n, rchidr(n), rchnamer(n), rchto(n),
                     nrchend(n), nrchto(n));
    }
}

// Reach data file.
void readNodes(const int& nlog, const int& maxrch, int& nreach, FArray<int, 1>& irch,
               FArray<FStr<12>, 1>& rchid, FArray<FStr<12>, 1>& rchidr,
               FArray<FStr<24>, 1>& rchnamer) {
    nreach = 0;
    int count = 0;
    for (;;) {
        const Next nx = nextRecord();
        if (nx == Next::bad) return;
        if (nx == Next::end) break;
        ++count;
        FStr<12> node, rid;
        FStr<24> name;
        int ireach = 0;
        if (io::readList(kUnit, node, name, ireach, rid) != IoStat::Ok) return;

        int is = 0, ir = 0, ir2 = 0;
        getid(4, is, ir, ir2, node);
        if (is < 1) {
            std::string line = " GetRch; Problem reach ID    = ";
            line.append(node.view());
            logLines(nlog, {line, "         Cannot be found in the river network file (*.rin)",
                            "         Recommend you revise the reach data (*.rch) or",
                            "         the river network (*.rin) file"});
            stopGetrch(nlog);
        }
        // A reach number below 1 would index the reach tables below their start.
        if (ireach < 1) {
            io::writeFmt(nlog,
                         "(' GetRch; Problem reach number = ',i5,' for river node ',a12,/,"
                         "'         Reach numbers start at 1',/,"
                         "'         Recommend you revise the reach data (*.rch)')",
                         ireach, node);
            stopGetrch(nlog);
        }
        irch(is) = ireach;
        rchid(is) = rid;
        nreach = std::max(nreach, ireach);
        if (ireach <= maxrch && rchidr(ireach).sub(1, 2) == "NA") {
            rchidr(ireach) = rid;
            rchnamer(ireach) = name;
        }
    }
    io::writeFmt(nlog, "(/,'  GetRch; Number of nodes (is) = ',i5)", count);
}
} // namespace

void getrch(const int& nlog, const int& iget, const int& maxsta, const int& maxrch, int& nreach,
            FArray<int, 1>& irch, FArray<int, 1>& nrchto, FArray<int, 1>& nrchend,
            FArray<FStr<12>, 1>& rchid, FArray<FStr<12>, 1>& rchidr, FArray<FStr<24>, 1>& rchnamer,
            const FArray<FStr<12>, 1>& cstaid) {
    (void)cstaid; // the river nodes are looked up through getid
    for (int unit : {io::kScreen, nlog})
        io::writeFmt(unit, "(/,72('_'),/,'  GetRch; River Reach File (*.rch); iget = ',i5)", iget);

    if (iget == 1)
        readReaches(nlog, maxsta, maxrch, nreach, irch, nrchto, nrchend, rchid, rchidr, rchnamer);
    else if (iget == 2)
        readNodes(nlog, maxrch, nreach, irch, rchid, rchidr, rchnamer);

    checkCount(nlog, nreach, maxrch);
    io::close(kUnit);
}
