// mdainp_open: the set-up of the series after the reservoir targets, in this order: the
// recovery-program series (unit 15, with its output), irrigation practice (unit 10), irrigation
// water requirement (unit 14), soil parameters (unit 55, read here), and, in the keyed response
// form only, the downstream call (unit 90), spill (unit 61), forecast (unit 64) and partition
// (unit 88) series.
#include "timeseries/timeseries.h"

void mdainp_open(const int& iin) {
    mdainp_sjr(iin, 0);
    mdainp_ipy(iin, 0);
    mdainp_iwr(iin, 0);
    mdainp_soil(iin);
    // The older sequential response form names none of the remaining series.
    kalvedo.iqz = 0;
    if (ind.infile == 0) return;
    mdainp_call(iin, 0);
    mdainp_rg(iin, 0);
    mdainp_qz(iin, 0);
}
