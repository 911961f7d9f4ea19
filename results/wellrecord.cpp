// wellRecord: the 19 values of well nw for the step (cfs): demand, supply from the well, surface
// water and soil, shortages, consumptive use, soil, return, loss and carried water, use, and the
// well's effect on the river and ground water. A well that supplies diversion nd (idivcow2(nw))
// reports the diversion's demand, its surface water (totothw of the diversion less the well's
// pumping; totothw is 0 unless the diversion is the first structure at its node) and the
// diversion's use with the well's; a well of its own reports its own. dem and cudem are the
// step's demand and consumptive demand: the month's or the day's, of the well or its diversion.
// wellRecords writes the record of every well: the month's to *.b42 (channel 42), with daily the
// day's to *.b65 (channel 65), at the step's record numbers.
#include "results.h"

void wellRecord(const int& nw, const float& dem, const float& cudem, const Outwork& w,
                FVec<float, 40>& v) {
    for (int i = 1; i <= 40; ++i) v(i) = 0.0f;
    const int nd = wel.idivcow2(nw);
    const float divmonw = wel.divmonw(nw), dcuw = effmaxc.dcuw(nw), qdivsw = soilc.qdivsw(nw),
                rlossw = wel.rlossw(nw), carryw = wel.carryw(nw), rdepw = wel.rdepw(nw),
                rlossw2 = wel.rlossw2(nw);
    v(1) = dem;
    v(2) = cudem;
    v(3) = divmonw;
    v(13) = carryw;
    v(16) = divmonw - rdepw - rlossw2;
    v(17) = rlossw2;
    if (nd == 0) {
        v(4) = 0.0f;
        v(5) = soilc.qdivswo(nw);
        v(6) = v(3) + v(4) + v(5);
        v(7) = v(1) - v(6) > 0.0f ? v(1) - v(6) : 0.0f;
        v(8) = v(2) - effmaxc.dcutw(nw);
        v(9) = effmaxc.dcutw(nw);
        v(10) = qdivsw;
        v(11) = divmonw - dcuw - qdivsw - rlossw - carryw;
        v(12) = rlossw;
        v(14) = v(9) + v(10) + v(11) + v(12) + v(13);
        v(15) = rdepw;
        v(18) = soilc.qdivswo(nw);
        v(19) = rdepw + v(16) + v(17) + v(18);
    } else {
        v(4) = w.totothw(nd) - divmonw;
        v(5) = soilc.qdivso(nd);
        v(6) = v(3) + v(4) + v(5);
        v(7) = v(1) - v(6) > 0.0f ? v(1) - v(6) : 0.0f;
        v(8) = v(2) - effmaxc.dcut(nd);
        v(9) = effmaxc.dcut(nd);
        v(10) = soilc.qdivs(nd) + qdivsw;
        v(11) = v(4) - effmaxc.dcu(nd) - soilc.qdivs(nd) - dv1.rloss(nd) + divmonw - dcuw - qdivsw -
                rlossw - carryw;
        v(12) = dv1.rloss(nd) + rlossw;
        v(14) = effmaxc.dcut(nd) + soilc.qdivs(nd) + qdivsw + v(11) + v(12) + v(13);
        v(15) = v(4) + rdepw;
        v(18) = soilc.qdivso(nd);
        v(19) = rdepw + v(4) + v(16) + v(17) + v(18);
    }
}

void wellRecords(const bool& daily, const Outwork& w) {
    const int mon = ind.mon, idy = daycom.idy;
    FVec<float, 40> v;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        const int nd = wel.idivcow2(nw);
        if (daily) {
            if (nd > 0)
                wellRecord(nw, daycom.divertd(idy, nd), daycom.diveritd(idy, nd), w, v);
            else
                wellRecord(nw, daycomc.diverdxw(idy, nw), daycom.diveridw(idy, nw), w, v);
            binWrite(65, binDayRecord(ind.numtop, ind.iystr, ind.iyr, mon, idy, wel.numdivw, nw),
                     v.seq(1, ind.nwelo));
        } else {
            if (nd > 0)
                wellRecord(nw, dv4.divert(mon, nd), dv4.diverirt(mon, nd), w, v);
            else
                wellRecord(nw, wel.diverw(mon, nw), wel.diverirw(mon, nw), w, v);
            binWrite(42, binRecord(ind.numtop, ind.iystr, ind.iyr, mon, wel.numdivw, nw),
                     v.seq(1, ind.nwelo));
        }
    }
}
