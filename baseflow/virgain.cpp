// virgain: with gains (stream flow type iopflo 2), the base flow of the step at each gauge
// becomes its gain, the part that does not come from the gauges above it (cfs, in place in
// qhistox). The gauges are taken in list order: a gauge's gain is its total less the gains of
// the gauges taken before it whose way down passes it, and its own gain is then added at every
// gauge on its way down (itself included). So the gains are right when every gauge comes after
// all the gauges above it in the list.
#include "baseflow.h"

#include "control/control.h"

void virgain() {
    if (ind.ichk == 4) logAndScreen(ind.nlog, " VirGain");
    for (int n = 1; n <= ind.numsta; ++n) vir2.flowx(n) = 0.0f;
    for (int ir = 1; ir <= ind.numrun; ++ir) {
        const int is = sy2.irusta(ir);
        vir1.virinpx(is) = vir1.qhistox(is);
        vir1.qhistox(is) = 0.0f;
    }
    for (int ir = 1; ir <= ind.numrun; ++ir) {
        int is = sy2.irusta(ir);
        const float gain = vir1.virinpx(is) - vir2.flowx(is);
        vir1.qhistox(is) = gain;
        const int ndns = sy2.ndnnod(is);
        for (int k = 1; k <= ndns; ++k) {
            if (sy2.istaru(is) != 0) vir2.flowx(is) = vir2.flowx(is) + gain;
            is = sy2.idncod(is);
        }
    }
}
