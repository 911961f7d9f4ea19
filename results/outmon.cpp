// outmon: the monthly result writer, called after the month's last step (in a daily run after
// the days have been summed into the month). Writes, in this order, the station records of every
// river node (*.b43), the reservoir total and account records (*.b44), the operating rule
// amounts (*.b45) and details (*.b39), the instream reach amounts (*.b47) and the well records
// (*.b42), then runs the structure summary (*.b67) and plan (*.b68) writers; a simulation asked
// to stop (an interrupt request) ends there, the month in every file. Records of month m =
// (iyr - iystr) x 12 + mon - 1; values in cfs (reservoir volumes divided by the month's
// acre-feet per cfs).
//
// Leaves in the model state: qdiv columns 1 to 4, 11 and 12 of the month's bookings, demcon of
// the nodes of wells of their own, totsup and ccallr of every node, qres and accr of the
// reservoirs that are on converted to cfs (column 5 of qres set to the releases to the river),
// and what the structure summary and plan writers set (divmonw in the baseflow mode, pfail).
// The item codes need at most 5000 diversions, 2500 instream flows and 2500 reservoirs; beyond
// that the run stops.
#include "results.h"

#include "accounting/accounting.h"
#include "control/control.h"
#include "state/scratch_blocks.h"

namespace {

// The station records of the month, at numtop + m x numsta + node.
void stationRecords(Outwork& w) {
    const int nlog = ind.nlog;
    if (ind.iopout > 0) io::writeFmt(nlog, "(' QDIV ',2i10)", ind.iyr, ind.mon);
    FVec<float, 40> v;
    FStr<12> ccallid;
    const bool inPlace = stationNodesInPlace(w);
    for (int is = 1; is <= ind.numsta; ++is) {
        stationRecord(is, false, w, v, ccallid, inPlace);
        const int rec = binRecord(ind.numtop, ind.iystr, ind.iyr, ind.mon, ind.numsta, is);
        binWrite(43, rec, v.seq(1, ind.ndivo));
        if (ind.iopout > 0)
            io::writeFmt(nlog, "(i5,1x,a12,1x,a12,2f7.2)", is, cid.cstaid(is), ccallid, v(37),
                         v(38));
    }
}

// The reservoir and account records.
void reservoirs(Outwork& w) {
    if (ind.numres == 0 || ind.nrsact == 0) return;
    const int nper = ind.nrsact + ind.numown;
    // The record before the month's first.
    int irec = binRecord(ind.numtop, ind.iystr, ind.iyr, ind.mon, nper, 1) - 1;
    reservoirRecords(false, 44, irec, ind.faf(ind.mon), w);
}

// Rule amounts, rule details, then the reach amounts of the month.
void rulesAndReaches() {
    const int numopr = ind.numopr;
    for (int k = 1; k <= numopr; ++k)
        binWrite(45, binRecord(0, ind.iystr, ind.iyr, ind.mon, numopr, k), opr2.divo(k));
    for (int k = 1; k <= numopr; ++k)
        binWrite(39, binRecord(0, ind.iystr, ind.iyr, ind.mon, numopr, k),
                 opr2.divoww.seq1(1, ind.maxopr2, k), opr2.divowwx(k));
    if (ind.numifr > 0) {
        // Every reach node of every instream flow in reach order; the month keeps numrea
        // positions, one more than there are reach nodes.
        const int nrea = ifr.ndnifb(ind.numifr) + ifr.ndnifs(ind.numifr) - 1;
        for (int i = 1; i <= nrea; ++i)
            binWrite(47, binRecord(0, ind.iystr, ind.iyr, ind.mon, ind.numrea, i), ifr.qdivr(i));
    }
}

} // namespace

void outmon(const int& numstax) {
    if (ind.numdiv > 5000 || ind.numifr > 2500 || ind.numres > 2500) {
        io::writeList(ind.nlog, ind.numdiv, 5000, ind.numifr, 2500, ind.numres, 2500);
        stopPrimitive("Outmon");
    }

    Outwork& w = scratch.outmonWork;
    w.reset(numstax);
    stationIndex(w);
    stationWork(false, w);
    stationRecords(w);
    reservoirs(w);
    rulesAndReaches();
    wellRecords(false, w);
    outxssmo(numstax);
    outplnmo();
    // The month is in every result file: an interrupted run may stop here.
    interruptCheck();
}
