// outrch: the preliminary reach data *.xrh (unit 22), in the layout of the reach data file, from
// the nreach reaches of the river reach file (rchcom as getrch leaves it). Every river node gets
// the first reach whose end node lies on its walk to the outlet (the node itself included); its
// reach ID is the last reach's ID with characters 7 and 8 set to the reach number in two digits.
// A node with no reach end below it keeps the last reach's number and ID, with a blank name.
// The reach list also goes to the log. Sets rchcom.irch and rchcom.rchid of every node.
//
// The reach number fills two characters of the ID, so more than 99 reaches stop the run, as do
// more than maxrch; a reach file without reaches writes nothing.
#include "check.h"

#include "control/control.h"

#include <algorithm>

namespace {

constexpr int kXrh = 22;
constexpr int kMaxDigits = 99; // the most reaches a two-digit reach number holds

[[noreturn]] void stopOutrch() {
    stopWith("  Stopped in OutRch, see the log file (*.log)", "  OutRch; Stopped in GetRch",
             LineHead::none, LineHead::blankAndRule, ind.nlog);
}

} // namespace

void outrch(const int& nreach) {
    const int nlog = ind.nlog;
    io::writeList(nlog, " OutRch;  numsta, nreach", ind.numsta, nreach);

    if (rchcom.maxrch < nreach) {
        logRule(nlog);
        io::writeFmt(nlog,
                     "(' OutRch; Problem the # of reaches             = ',i5,/,"
                     "'         is less than the number of gages + 1 = ',i5,/,"
                     "'         Recommend you revise the reach dimension')",
                     rchcom.maxrch, nreach);
        stopOutrch();
    }
    if (nreach > kMaxDigits) {
        logRule(nlog);
        io::writeFmt(nlog,
                     "(' OutRch; Problem the # of reaches             = ',i5,/,"
                     "'         is more than a 2 digit reach # allows = ',i5,/,"
                     "'         Recommend you combine reaches')",
                     nreach, kMaxDigits);
        stopOutrch();
    }
    if (nreach < 1) {
        logRule(nlog);
        io::writeLine(nlog, " OutRch; The river reach file holds no reach; *.xrh is not written");
        return;
    }

    for (const char* l : {"#", "# ;", "# Reach data (*.xrh & *.rch) based on the following data",
                          "# Provided in the River Reach File (*.rir)", "# ",
                          "#    # Reach ID     Gage at end of Reach",
                          "# ____ ___________  _______________________"})
        io::writeLine(kXrh, l);
    for (int ir = 1; ir <= nreach; ++ir) {
        io::writeFmt(nlog, "('#',i5,1x, a12, 1x, a24)", ir, rchcom.rchidr(ir), rchcom.rchnamer(ir));
        io::writeFmt(kXrh, "('#',i5,1x, a12, 1x, a24)", ir, rchcom.rchidr(ir), rchcom.rchnamer(ir));
    }
    io::writeLine(kXrh, "#");
    io::writeLine(kXrh, "# Str ID       Reach Name                    Rch # Reach ID          #");
    io::writeLine(kXrh, "# ____________ __________________________ ________ ______________ ____");

    for (int n = 1; n <= ind.numsta; ++n) {
        rchcom.irch(n) = nreach;
        rchcom.rchid(n) = rchcom.rchidr(nreach);
    }
    const FStr<12> templ = rchcom.rchidr(nreach);
    const FStr<24> noName; // a node without a reach end below it

    // The first reach (in file order) ending at each node, so that each walk looks a node up once.
    FArray<int, 1> endsAt;
    endsAt.dimension("endsAt", std::max(ind.numsta, 1));
    for (int ir = nreach; ir >= 1; --ir) {
        const int c = rchcom.nrchend(ir);
        if (c >= 1 && c <= ind.numsta) endsAt(c) = ir;
    }

    for (int j = 1; j <= ind.numsta; ++j) {
        int found = 0;
        int c = j;
        for (int nd = 1; nd <= sy2.ndnnod(j) && found == 0; ++nd) {
            found = endsAt(c);
            c = sy2.idncod(c);
        }
        if (found > 0) {
            FStr<12> id = templ;
            id(7) = (char)('0' + found / 10);
            id(8) = (char)('0' + found % 10);
            rchcom.irch(j) = found;
            rchcom.rchid(j) = id;
        }
        const FStr<24>& name = found > 0 ? rchcom.rchnamer(found) : noName;
        io::writeFmt(kXrh, "('\"',a12,'\"',1x,'\"',a24,'\"',1x,i8,1x,'\"',a12,'\"',i5)",
                     cid.cstaid(j), name, rchcom.irch(j), rchcom.rchid(j), j);
    }
}
