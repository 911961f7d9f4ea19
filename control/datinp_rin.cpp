// datinp_rin: the river network step of the data-set input driver. Reads the network file open on
// unit 2 (one node a line, upstream nodes first, each naming the node directly downstream; the
// last node, the outlet, names none), numbers the nodes in file order, links every node to the
// node below it (idncod) and counts the nodes on its path to the end of its downstream walk
// (ndnnod). Stops the run on a read error, a node draining to itself, too many nodes, a file
// without nodes, a last node that drains somewhere and a loop. With well control 2 every node's
// maximum stream loss (gwmaxr, cfs) is the control file's value gwmaxrc. Closes unit 2.
#include "control.h"

#include <string>

namespace {

// The check-file listing of the nodes as read (debug switch ioutn 1 or any check level).
bool listingOn() { return logging.log_ioutn == 1 || ind.ichk > 0; }

// A problem of the network: the message block to both units, in that order, then the stop.
[[noreturn]] void networkStop(int first, int second, std::string_view line) {
    for (int u : {first, second}) logRule(u, {line});
    datinp_stop();
}

} // namespace

void datinp_rin(const float& gwmaxrc) {
    const int nlog = ind.nlog;
    const int nchk = ind.nchk;
    const int maxsta = ind.maxsta;
    const bool listing = listingOn();

    if (listing)
        logRule(nchk, {"  Datinp; Network file (*.rin)", "",
                       "    # ID          Name                    DownStream   "
                       "GWMax    Comment",
                       " ___exb__________eb______________________eb__________ex"
                       "b______exb__________________e"});

    // A line is read into these first and stored only once it is known to be a node that fits.
    FStr<12> id, idDown;
    FStr<24> name;
    float gw = 0.0f;
    int n = 0;
    for (;;) {
        int iocode = 0;
        comment(unit::network, nlog, iocode, nchk, 0);
        if (iocode == 3) datinp_readerr(unit::network);
        if (iocode != 1) break; // a blank line or the end of the file ends the data

        IoStat st =
            io::readFmt(unit::network, "(a12,a24,a12, 1x, 12x, 1x, f8.0)", id, name, idDown, gw);
        if (st == IoStat::Error) datinp_readerr(unit::network);
        if (st == IoStat::End || id.blank()) break;
        const int is = n + 1;

        if (listing)
            io::writeFmt(nchk, "(i5, 1x, a12,a24,a12, 1x, f8.0)", is, id, name, idDown, gw);
        if (wel.iwell == 2) gw = gwmaxrc;

        if (idDown == id) {
            std::string line = "  Datinp; Problem. Network file (*.rin), station ";
            line.append(id.view()).append(" goes to ").append(id.view());
            networkStop(io::kScreen, nlog, line);
        }
        // Tested before anything is stored: node maxsta + 1 has no place in the arrays.
        if (is > maxsta)
            networkStop(nlog, io::kScreen,
                        io::formatLine("(a,i5)",
                                       " Datinp; Problem. Too Many Stations, Maximum = ", maxsta));
        cid.cstaid(is) = id;
        name1.stanam1(is) = name;
        cid.cstadn(is) = idDown;
        wel.gwmaxr(is) = gw;
        n = is;
    }

    ind.numsta = n;
    const int numsta = n;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  Datinp; Number of Network Stations (*.rin) = ", numsta);

    // Every later reader places its stations on a node: a network without one cannot be used.
    if (numsta == 0)
        networkStop(io::kScreen, nlog,
                    "  Datinp; Problem. No river nodes in the network file (*.rin)");
    if (!cid.cstadn(numsta).blank())
        networkStop(io::kScreen, nlog,
                    " Datinp; Problem The last downstream station should be blank");
    io::close(unit::network);

    // Every later reader finds river nodes through this index.
    cid.staidx.build(cid.cstaid, numsta);

    // The first node of that ID is the one below; an ID missing from the network makes the node
    // an outlet of its own.
    for (int is = 1; is <= numsta; ++is) {
        const FStr<12>& dn = cid.cstadn(is);
        sy2.idncod(is) = dn.blank() ? 0 : findNode(dn, Match::First);
    }

    // Path lengths. A node met twice on one walk is a loop. Instead of clearing the marks before
    // every walk, a node is marked with the number of the walk's start node, which no earlier
    // walk used.
    for (int j = 1; j <= numsta; ++j) sy4.dumsta(j) = 0;
    for (int is = 1; is <= numsta; ++is) {
        int count = 1;
        int i = is;
        for (;;) {
            const int j = sy2.idncod(i);
            if (j == 0) break;
            if (sy4.dumsta(j) == is) {
                logRule(nlog, {"  Datinp; Problem the network loops onto itself",
                               std::string("          Check the *.rin file ID = ")
                                   .append(cid.cstaid(j).view())});
                datinp_stop();
            }
            sy4.dumsta(j) = is;
            ++count;
            i = j;
        }
        sy2.ndnnod(is) = count;
    }

    if (logging.log_ioutn == 1 || logging.log_ioutn == 2 || ind.ichk == 1) {
        logRule(nchk, {"  Datinp; River Network Summary", "",
                       "  Is cstaid       cstand         idncod  ndnnod",
                       "____ ___________ ____________    _______ _______"});
        for (int is = 1; is <= numsta; ++is)
            io::writeFmt(nchk, "(i4, 2(1x, a12), 1x, 2i8)", is, cid.cstaid(is), cid.cstadn(is),
                         sy2.idncod(is), sy2.ndnnod(is));
    }
}
