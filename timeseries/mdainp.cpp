// mdainp: the monthly time-series input.
//
// Set-up call (i12 not 12), once before the time loop: every monthly file of the data set is
// found through the response file (iin is read only in the sequential form, one line per file
// in the order below), opened on its own unit for the whole run, checked and moved to the first
// record of the study's start year, and the data that does not change from year to year is
// read: average-year climate and demand series, delay tables with the resolution of every
// return table's reference, soil moisture capacities. Order: precipitation, evaporation, base
// flow, diversion demand, demand override, the average-year climate values, average-year demand,
// monthly and average-year instream demand, well demand, delay tables, reservoir targets, then
// the recovery-program, irrigation practice, irrigation water requirement, soil, downstream
// call, spill, forecast and partition series.
//
// Yearly call (i12 12), at the start of each year iyr: the year's records of every open file,
// matched to their stations, converted and stored: climate values in feet, flows in cfs (a
// factor from the file's header turns af/month into cfs), reservoir targets in acre-feet, all in
// the year type's month order. Order: climate, base flow, diversion demands and imports,
// reservoir targets, instream demands, spill and forecast, well demands, irrigation practice,
// recovery program, downstream call, irrigation water requirement, partition, and last the total
// demand of every diversion user. itarx and iter carry the reservoir target reader's state
// between calls (the caller keeps them).
#include "timeseries/timeseries.h"

namespace {

void setup(const int& iin, int& itarx, int& iter) {
    ind.iyr = 0;
    // Warn-once marks of negative demands and pumping hold for the run; plan imports start
    // from nothing.
    for (int nu = 1; nu <= ind.maxuse; ++nu) sy4.iwarn(nu) = 0;
    mdainpState.iwarnw.clear();
    impcom.pimportx.clear();
    if (logging.log_ioutsm == 2 || logging.log_ioutsm == 3) {
        io::writeLine(ind.nlog, "  Mdainp; Soil Moisture Data");
        io::writeLine(ind.nlog,
                      "  Structure     Year    # ID                 Area       AWC   Content");
    }

    mdainp_climate(iin, 0);
    mdainp_base(iin, 0);
    mdainp_dem(iin, 0);
    mdainp_climate(iin, 1);
    io::close(mdainpFile::unitAnnual);
    mdainp_dem(iin, 1);
    mdainp_isf(iin, 0);
    mdainp_well(iin, 0);
    mdainp_dly(iin);
    mdainp_tar(iin, 0, itarx, iter);
    mdainp_open(iin);
}

void yearly(const int& iin, int& itarx, int& iter) {
    mdainp_climate(iin, 12);
    mdainp_base(iin, 12);
    mdainp_dem(iin, 12);
    mdainp_tar(iin, 12, itarx, iter);
    mdainp_isf(iin, 12);
    mdainp_rg(iin, 12);
    mdainp_well(iin, 12);
    mdainp_ipy(iin, 12);
    mdainp_sjr(iin, 12);
    mdainp_call(iin, 12);
    mdainp_iwr(iin, 12);
    mdainp_qz(iin, 12);
    mdainp_dem(iin, 13);
    if (ind.ichk == 94 || ind.ichk == 4) io::writeLine(ind.nlog, "  Mdainp; return");
}

} // namespace

void mdainp(int& iin, int& i12, int& itarx, int& iter) {
    if (logging.log_iouttar == 1) {
        io::writeLine(ind.nlog, "  Mdainp;  iyr iin  i12 itarx");
        io::writeList(ind.nlog, ind.iyr, iin, i12, itarx);
    }
    if (i12 == 12) {
        yearly(iin, itarx, iter);
    } else {
        setup(iin, itarx, iter);
    }
}
