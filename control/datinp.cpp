// datinp: reads the non-time-series part of a data set: the control file, the river network and
// every station file, in a fixed order, each opened on its own unit through getfile; then checks
// the network's outlets and the diversion return tables. iin: the open response file; inx 1 reads
// the control file only; numstax: the station limit handed to the station readers.
#include "control.h"

#include <string>

#include "input/input.h"

namespace {
// Writes one title to both the screen and the log; screenFirst changes only which of the two units
// gets it first.
void heading(const char* text, bool screenFirst) {
    const int units[2] = {screenFirst ? io::kScreen : ind.nlog, screenFirst ? ind.nlog : io::kScreen};
    for (int u : units) logRule(u, {text});
}

// Opens the file of response slot `slotNo` (a slot:: name) on unit `unitNo` (a unit:: name); a
// file that is not provided is connected to nothing, so that its reader meets the end of the
// data at once. Returns the file's version; `given` tells whether the file is provided.
int openSlot(const int& iin, int slotNo, int unitNo, int& given) {
    // Starts at 0, which the callers' version < 2 test counts as the older layout.
    int isufx = 0;
    getfile(ind.nlog, ind.nchk, iin, ind.infile, ind.maxfile, ind.maxfn, unitNo, isufx, given,
            charx.filetype(slotNo), charx.filesuf(slotNo), charx.filename(slotNo), charx.fpath1,
            charx.filena);
    if (given == 0) io::openNull(unitNo);
    return isufx;
}

// Must run before datinp_ctl, which sets iopout from a negative ichk; running it later would wipe
// that value.
void startingValues() {
    ind.numrtn = 0;
    ind.nstrtn = 0;
    ind.numdiv = 0;
    ind.numres = 0;
    ind.numifr = 0;
    ind.numsta = 0;
    ind.iopout = 0;
    ind.ioprtn = 1;
    ind.nwrite = 0;
    ind.nrvrep = 0;
    ind.ibrrep = 999999;
    wel.numdivw = 0;
    plancom.nplan = 0;
    // The loop covers the whole capacity maxsta because numsta has just been set to 0 and no
    // network has been read yet.
    for (int n = 1; n <= ind.maxsta; ++n) sy2.irnord(n) = 0;
}

// The future-return and plan buffers back to zero.
void clearBuffers() {
    int nlog = ind.nlog;
    bool trace = ind.ichk == 4;
    if (trace) io::writeList(nlog, "Datinp initialize monthly return flow arrays");
    sy3.retur.clear();
    // Comparing with 1 is enough for a time step code of 2 as well: the control step has already
    // turned 2 into 1 and set idaydem. This is why the buffers can be cleared only after
    // datinp_ctl.
    if (daycom.iday == 1) {
        if (trace) io::writeList(nlog, "Datinp initialize daily return flow arrays");
        daycom.returd.clear();
    }
    if (trace) io::writeList(nlog, "Datinp initialize MONTHLY plan arrays");
    plancom.pobl.clear();
    plancom.psup.clear();
    if (daycom.iday == 1) {
        if (trace) io::writeList(nlog, "Datinp initialize DAILY plan arrays");
        plancom.pobld.clear();
        plancom.psupd.clear();
    }
    plancom.ipnode.clear();
}

void nodeSummary() {
    int nlog = ind.nlog;
    // What remains of the station count after each kind of activity is taken off. A node with two
    // activities is subtracted twice: 10 nodes with 4 inflows, 4 diversions, 2 reservoirs and 1
    // instream node give 10 - 11 = -1. The supplemental and sole source wells are left out of the
    // sum because the line for numdivw already reports the well total.
    int other = ind.numsta - ind.numrun - ind.numdiv - ind.numifr - ind.numres - wel.numdivw -
                plancom.nplan;
    logRule(nlog, {"  Datinp; River Node Summary", ""});
    const char* f = "(a,i5)";
    io::writeFmt(nlog, f, "  Number of Inflow nodes                    = ", ind.numrun);
    io::writeFmt(nlog, f, "  Number of Diversion nodes                 = ", ind.numdiv);
    io::writeFmt(nlog, f, "  Number of Reservoir nodes                 = ", ind.numres);
    io::writeFmt(nlog, f, "  Number of Minimum Instream nodes          = ", ind.numifr);
    io::writeFmt(nlog, f, "  Number of Well nodes Total                = ", wel.numdivw);
    io::writeFmt(nlog, f, "  Number of Supplemental Well nodes         = ", wel.numdivws);
    io::writeFmt(nlog, f, "  Number of Sole Source Well nodes          = ", wel.numdivwx);
    io::writeFmt(nlog, f, "  Number of Plans                           = ", plancom.nplan);
    io::writeFmt(nlog, f, "  Number of Other nodes (1)                 = ", other);
    io::writeLine(nlog, "  _________________________________________________");
    io::writeFmt(nlog, f, "  Total of River nodes                      = ", ind.numsta);
    logLines(nlog,
             {"", "  (1) May be negative if multiple activities occur at the  same node", "", ""});
}

// Diversion returns that do not go downstream are listed in the check file (the first one of
// each diversion); a diversion whose node has no node below it cannot return water and stops
// the run.
void returnChecks(int iout) {
    int nlog = ind.nlog, nchk = ind.nchk;
    if (iout == 1) io::writeList(nlog, " Datinp; Return Checks");
    if (ind.ichk == 4) io::writeList(nlog, " Datinp; Check return flows");
    int listed = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        int d = dv1.idvsta(nd);
        // nrtn holds start positions, so the entries of nd end just before those of nd + 1: starts
        // of 5 and 8 give entries 5, 6 and 7, and equal starts give none. The table therefore
        // needs a valid start at numdiv + 1 too.
        int ibeg = dv2.nrtn(nd), iend = dv2.nrtn(nd + 1) - 1;
        for (int e = ibeg; e <= iend; ++e) {
            int r = dv2.irnsta(e);
            if (r <= 0) {
                // An entry without a receiving node is reported and left out of the check.
                io::writeList(nlog, "  Datinp; nd, idcd, irni, irne, ircd");
                io::writeList(nlog, "        ", nd, d, ibeg, iend, r);
                continue;
            }
            // Without a river node there is no place to start from, and d must not be used as a
            // subscript below. The test comes after the one on r, so a missing receiving node is
            // still reported for such a diversion.
            if (d <= 0) continue;
            int w = sy2.idncod(d);
            // Reached only for a diversion that has a return entry with a receiving node; a
            // diversion at the end of the network without such returns does not stop the run.
            if (w == 0) {
                const std::string at = std::string("          at river node ")
                                           .append(cid.cstaid(d).view())
                                           .append(" To fix:");
                logLines(nlog,
                         {kRule72, "  Datinp; Problem ndnnt=0 (number of downstream nodes = 0)", at,
                          "          1. Check that it supposed to have a downstream ",
                          "             node that goes nowhere",
                          "          2. If OK, revise *.rin to have its downstream ",
                          "              node go to a blank just like the last node",
                          "              in the network"});
                datinp_stop();
            }
            bool downstream = false;
            int i = w;
            // Follows the downstream links from w, the first node below the diversion, for at most
            // ndnnod(w) nodes. With links 4 to 5 to 6 to 7, a diversion at 4 and ndnnod(5) = 3,
            // the nodes compared are 5, 6 and 7: a return to 6 is found at k = 2, while a return
            // to 3 is never met. A return to node 4 itself also counts as not downstream, since
            // the walk starts below it. The count bounds the walk, and i > 0 ends it early where
            // the links run out.
            for (int k = 1; k <= sy2.ndnnod(w) && i > 0; ++k) {
                if (i == r) {
                    downstream = true;
                    break;
                }
                i = sy2.idncod(i);
            }
            if (downstream) continue;
            // The pointer in the log and the table heading are written once, just before the first
            // diversion listed, so a run without such returns leaves no empty table. The same
            // counter numbers the rows.
            if (listed == 0) {
                logRule(nlog);
                logCheckPointer(nlog, "  Datinp;", "Upstream Return Flows", 32);
                logRule(nchk, {"  Datinp; Warning the following structure(s) return water"});
                static const char* const note[] = {
                    "to at least one non-downstream node. Only the first",
                    "non-downstream occurrence is printed per structure.",
                    "Note, a non-downstream return is OK but it can cause",
                    "the system to reoperate and impact performance if",
                    "the immediate (current month or days) return flow",
                    "exceeds the prescribed tolerance (see Performance Info",
                    "in the *.log file)",
                };
                for (const char* l : note) io::writeLine(nchk, std::string(10, ' ').append(l));
                logLines(nchk,
                         {"", "    # Str ID       Str Name                 Located at   Returns to",
                          " ____ ____________ ________________________ ____________ ____________"});
            }
            ++listed;
            io::writeFmt(nchk, "(i5,1x, a12, 1x, a24, 1x, a12, 1x a12)", listed, cid.cdivid(nd),
                         name1.divnam1(nd), cid.cstaid(d), cid.cstaid(r));
            break; // only the first non-downstream return of a diversion
        }
    }
}
} // namespace

void datinp(const int& iin, const int& inx, const int& numstax) {
    int nlog = ind.nlog;
    io::writeList(io::kScreen, " Subroutine Datinp");
    int iout = logging.log_iout;
    callcom.ioutc = logging.log_ioutc;
    startingValues();

    // Carries the maximum stream loss from the control file to the network step; nothing else here
    // uses it.
    float gwmaxrc = 0.0f;
    datinp_ctl(iin, gwmaxrc);
    // Leaves with the control values set and the station counts still at the zeros of
    // startingValues; no other file is opened and no network check is made.
    if (inx == 1) {
        if (ind.ichk == 4) io::writeList(nlog, " Datinp; return");
        return;
    }

    int given = 0;
    heading("  Datinp; River Network File (*.rin)", false);
    openSlot(iin, slot::River_Network, unit::network, given);
    datinp_rin(gwmaxrc);

    heading("  Datinp; Reservoir Station File (*.res)", true);
    int version = openSlot(iin, slot::Reservoir_Station, unit::reservoirStations, given);
    // The reader is not passed `given`, so numres enters it holding the provided flag instead of
    // the zero from startingValues. nodeSummary later prints this same field as the number of
    // reservoir nodes.
    ind.numres = given;
    if (iout == 1) io::writeList(nlog, "  Datinp; iresX ", version);
    // The file's version selects the reader: 0 and 1 go to getres, 2 and above to getres2. A file
    // that is not provided still goes through one of them, on a unit that ends at once. The
    // diversion and well files are handled the same way.
    if (version < 2) {
        getres(iin, inx, numstax);
    } else {
        getres2(iin, inx, numstax);
    }

    heading("  Datinp; Diversion Station File (*.dds)", true);
    version = openSlot(iin, slot::Diversion_Station, unit::diversionStations, given);
    if (version < 2) {
        getdiv(iin, inx, numstax);
    } else {
        getdiv2(iin, inx, numstax);
    }

    clearBuffers();

    heading("  Datinp; River Station File (*.ris)", false);
    // This file and the instream, well and plan files take turns on the shared unit, so each must
    // be read completely before the next openSlot.
    openSlot(iin, slot::StreamGage_Station, unit::shared, given);
    datinp_ris();

    heading("  Datinp; Instream Flow Station File (*.ifs) ", true);
    openSlot(iin, slot::Instreamflow_Station, unit::shared, given);
    datinp_ifs();

    heading("  Datinp; Well Station File (*.wes) ", true);
    version = openSlot(iin, slot::Well_Station, unit::shared, given);
    if (version < 2) {
        getwel(iin, inx, numstax);
    } else {
        getwel2(iin, inx, numstax);
    }

    heading("  Datinp; Plan Station File (*.pln) ", true);
    openSlot(iin, slot::Plan_Data, unit::shared, given);
    if (ind.ichk == 4) io::writeList(nlog, " Datinp; Calling GetPln");
    getpln(numstax);

    heading("  Datinp; River Gage File (*.rig) ", true);
    openSlot(iin, slot::RiverGage_Structure, unit::gageStructures, given);
    if (ind.ichk == 4) io::writeList(nlog, " Datinp; Calling GetRig");
    // Unlike the readers above, this one is skipped when its file is not provided instead of being
    // run on an empty unit.
    if (given == 1) getrig();

    if (iout == 1) io::writeList(nlog, " Datinp; network checks");
    datinp_outlets();
    if (iout == 1) io::writeList(nlog, " Datinp; General Information");

    nodeSummary();
    // Needs the downstream links and node counts of the network as well as the diversions' nodes
    // and return table, so it cannot move ahead of the readers.
    returnChecks(iout);

    // Clearing comes after all the station readers, so that daily IDs they have stored do not
    // outlast this setting.
    if (ind.ichk == 20) {
        io::writeList(nlog, "  Datinp; Warning daily ID data overridden");
        daycom.idayr.clear();
        daycom.idayd.clear();
        daycom.idayi.clear();
        daycom.idaydw.clear();
        daycom.idays.clear();
    }
    if (ind.ichk == 4) io::writeList(nlog, " Datinp; return");
}
