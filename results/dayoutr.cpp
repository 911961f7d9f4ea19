// dayoutr: the daily result writer, called at the end of each day of a daily run after the day
// has been added into the month's totals. Writes the day's station records (*.b49, channel 49),
// reservoir total and account records (*.b50, 50) and well records (*.b65, 65), in that order.
// Every month keeps 31 day slots in each file: records of day idy of month m = (iyr - iystr) x
// 12 + mon - 1 are numtop + (m x 31 + idy - 1) x n + k for the n item positions k of a day. After
// the month's last day each file's records are followed by all-zero filler records for the day
// slots after it, before the next file is written. A simulation asked to stop (an interrupt
// request) ends after the day's records.
//
// The daily station record holds 37 values: values 1 to 33 of the monthly record, then the item
// code, the number of structures, the call location and the call right. Reservoir volumes are
// divided by fz, the acre-feet in one cfs over the day: the daily unit factor when the output is
// in acre-feet (iresop 2), else the factor itself; so the day's volumes and contents stand in the
// frame of its flows (cfs), and each record closes its storage and its station balance.
// Leaves in the model state the day's qdiv bookings, demcon of wells of their own, ccallr of
// every node, qres and accr of the reservoirs that are on divided by fz, and carry and spill.
#include "results.h"

#include "control/control.h"
#include "state/scratch_blocks.h"

namespace {

// Filler records of the day slots after the month's last day: n records of nval zeros a slot.
void fillers(const int& nf, const int& n, const int& nval) {
    const int mon = ind.mon, days = sy1.mthday(mon);
    if (daycom.idy != days || 31 - days <= 0) return;
    for (int d = days + 1; d <= 31; ++d)
        for (int k = 1; k <= n; ++k)
            binWrite(nf, binDayRecord(ind.numtop, ind.iystr, ind.iyr, mon, d, n, k),
                     datx.dat1.seq(1, nval));
}

void stationRecords(Outwork& w) {
    if (ind.iopout > 0) io::writeFmt(ind.nlog, "(' qdiv ',2i10)", ind.iyr, ind.mon);
    FVec<float, 40> v;
    FStr<12> ccallid;
    const bool inPlace = stationNodesInPlace(w);
    for (int is = 1; is <= ind.numsta; ++is) {
        stationRecord(is, true, w, v, ccallid, inPlace);
        const int rec =
            binDayRecord(ind.numtop, ind.iystr, ind.iyr, ind.mon, daycom.idy, ind.numsta, is);
        binWrite(49, rec, v.seq(1, 33), v.seq(35, 38));
    }
    fillers(49, ind.numsta, ind.ndivo);
}

void reservoirs(const float& fz, Outwork& w) {
    if (ind.numres == 0 || ind.nrsact == 0) return;
    const int nper = ind.nrsact + ind.numown;
    int irec = binDayRecord(ind.numtop, ind.iystr, ind.iyr, ind.mon, daycom.idy, nper, 1) - 1;
    reservoirRecords(true, 50, irec, fz, w);
    fillers(50, nper, ind.nreso);
}

void wells(const Outwork& w) {
    if (wel.numdivw <= 0) return;
    wellRecords(true, w);
    fillers(65, wel.numdivw, ind.nwelo);
}

} // namespace

void dayoutr(const int& maxstax) {
    const int mon = ind.mon;
    // The day's factor: faf(mon), the month's, would show the day's volumes in thirtieths.
    const float fz = ind.iresop == 2 ? ind.fdy(mon) : ind.factor;
    for (int i = 1; i <= ind.maxio; ++i) datx.dat1(i) = 0.0f;

    Outwork& w = scratch.dayoutrWork;
    w.reset(maxstax);
    stationIndex(w);
    stationWork(true, w);
    stationRecords(w);
    reservoirs(fz, w);
    wells(w);
    // The day is in the daily result files: an interrupted run may stop here.
    interruptCheck();
}
