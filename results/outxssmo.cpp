// outxssmo: the structure summary records of the month (*.b67, channel 67), 33 values for every
// diversion (on or off) at numtop + m x numdxw + nd, then for every well that supplies no
// diversion at numtop + m x numdxw + numdiv + j (j counting those wells). Flows in cfs; areas,
// efficiencies (percent) and the conveyance efficiency are divided by the month's output factor
// fmo, so that a report that multiplies every value by fmo prints them unchanged; the soil
// moisture content (af) is divided by faf.
//
// The surface water of a diversion (totothw, a work list of this writer) is, in a simulation, the
// supply without soil moisture of its node; in the baseflow mode the historic diversion of its
// user plus the historic pumping of its wells, and the wells' pumping divmonw is set from their
// historic pumping first. Values 31 to 33: the kind (1 diversion, 2 diversion with a
// supplemental well, 3 well of its own), the diversion index and the well index.
#include "results.h"

namespace {

// Actual efficiency, percent: use and water to the soil over what was delivered.
float efficiency(float use, float soil, float delivered) {
    return delivered > 0.001f ? 100.0f * (use + soil) / delivered : 0.0f;
}

// Values 3 to 9 of a structure of irrigated area `area`: the ground-water flood and sprinkler
// areas (shares gf and gs of the area), the area, the demand and the consumptive demand, the
// flood and sprinkler efficiencies (efff, effs, fractions), areas and efficiencies over fmo.
void areaValues(float area, float gf, float gs, float dem, float cudem, float efff, float effs,
                float fmo, FVec<float, 40>& v) {
    v(3) = area * gf / fmo;
    v(4) = area * gs / fmo;
    v(5) = area / fmo;
    v(6) = dem;
    v(7) = cudem;
    v(8) = 100.0f * efff / fmo;
    v(9) = 100.0f * effs / fmo;
}

// Values 18 to 24 of well nw: its pumping, capacity, consumptive use, water to the soil, return
// (what is left of the pumping), loss and actual efficiency (over fmo).
void wellValues(int nw, float fmo, FVec<float, 40>& v) {
    const float divmonw = wel.divmonw(nw), dcuw = effmaxc.dcuw(nw), qdivsw = soilc.qdivsw(nw),
                rlossw = wel.rlossw(nw);
    v(18) = divmonw;
    v(19) = tsfilec.divcapwa(nw);
    v(20) = dcuw;
    v(21) = qdivsw;
    v(22) = divmonw - dcuw - qdivsw - rlossw;
    v(23) = rlossw;
    v(24) = efficiency(dcuw, qdivsw, divmonw) / fmo;
}

} // namespace

void outxssmo(const int& numstax) {
    const int mon = ind.mon;
    if (ind.ichk == 94) io::writeLine(ind.nlog, " OutXssMo");

    FArray<float, 1> totothw;
    totothw.dimension("totothw", numstax);
    if (ind.ioptio == 2 || ind.ioptio == 8) {
        for (int nd = 1; nd <= ind.numdiv; ++nd) totothw(nd) = sy2.totsup(dv1.idvsta(nd));
    } else if (ind.ioptio == 1 || ind.ioptio == 9) {
        for (int nw = 1; nw <= wel.numdivw; ++nw) wel.divmonw(nw) = vir1.diverwx(nw);
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            totothw(nd) = vir1.diverx(dv1.nduser(nd));
            for (int nw = 1; nw <= wel.numdivw; ++nw)
                if (wel.idivcow2(nw) == nd) totothw(nd) = totothw(nd) + vir1.diverwx(nw);
        }
    }

    const float fmo = ind.fmo(mon), faf = ind.faf(mon);
    const int base = binRecord(ind.numtop, ind.iystr, ind.iyr, mon, wel.numdxw, 1) - 1;
    // Every record sets each of its 33 values, a structure kind without a value setting it to 0
    // (no value is left from the structure before).
    FVec<float, 40> v;

    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nw = dv1.idivco2(nd);
        const float area = dv1.area(nd);
        const float dcu = effmaxc.dcu(nd), qdivs = soilc.qdivs(nd), rloss = dv1.rloss(nd);
        v(1) = area * newcu.areasf(nd) / fmo;
        v(2) = area * newcu.areass(nd) / fmo;
        areaValues(area, newcu.areagf(nd), newcu.areags(nd), dv4.divert(mon, nd),
                   dv4.diverirt(mon, nd), newcu.efff(nd), newcu.effs(nd), fmo, v);
        v(10) = nw > 0 ? totothw(nd) - wel.divmonw(nw) : totothw(nd);
        v(11) = tsfilec.effmaxt(nd) / fmo;
        v(12) = (1.0f - tsfilec.effmaxt(nd) / 100.0f) * v(10);
        v(13) = dcu;
        v(14) = qdivs;
        v(15) = v(10) - dcu - qdivs - rloss;
        v(16) = rloss;
        v(17) = efficiency(dcu, qdivs, v(10)) / fmo;
        v(25) = soilc.soils(nd) / faf;
        v(27) = soilc.qdivso(nd);
        v(28) = effmaxc.dcut(nd);
        v(32) = (float)nd;
        if (nw > 0) {
            const float dcuw = effmaxc.dcuw(nw);
            wellValues(nw, fmo, v);
            v(26) = dcu + dcuw;
            v(29) = v(22) + v(15);
            v(30) = dv4.diverirt(mon, nd) - dcu - dcuw - soilc.qdivso(nd);
            v(31) = 2.0f;
            v(33) = (float)nw;
        } else {
            for (int i = 18; i <= 24; ++i) v(i) = 0.0f;
            v(33) = 0.0f;
            v(26) = dcu;
            v(29) = v(15);
            v(30) = dv4.diverirt(mon, nd) - dcu - soilc.qdivso(nd);
            v(31) = 1.0f;
        }
        binWrite(67, base + nd, v.seq(1, 33));
    }

    int j = 0;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        ++j;
        const float dcuw = effmaxc.dcuw(nw);
        v(1) = 0.0f;
        v(2) = 0.0f;
        for (int i = 10; i <= 17; ++i) v(i) = 0.0f;
        v(32) = 0.0f;
        areaValues(wel.areaw(nw), newcu.areagfw(nw), newcu.areagsw(nw), wel.diverw(mon, nw),
                   wel.diverirw(mon, nw), newcu.efffw(nw), newcu.effsw(nw), fmo, v);
        wellValues(nw, fmo, v);
        v(25) = soilc.soilsw(nw) / faf;
        v(26) = dcuw;
        v(27) = soilc.qdivswo(nw);
        v(28) = effmaxc.dcutw(nw);
        v(29) = v(22);
        v(30) = wel.diverirw(mon, nw) - dcuw - soilc.qdivswo(nw);
        v(31) = 3.0f;
        v(33) = (float)nw;
        binWrite(67, base + ind.numdiv + j, v.seq(1, 33));
    }
}
