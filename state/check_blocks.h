// The check mode's own work tables: they live from the check's set-up call to its last yearly call
// while the monthly series input and the demand check run in between, so they are kept apart from
// the shared scratch block sy4.
#pragma once

#include "farray.h"

struct Chktab {
    // (13, maxsta + 1) months 1 to 12 of the current yearly table per river node; column
    // numsta + 1 holds the totals over all nodes.
    FArray<float, 2> dum;
    // (13, maxsta + 1) per node the base flow volumes of all years so far, months 1 to 12 and
    // their total in row 13.
    FArray<float, 2> dum2;
    // (13, maxsta + 1) per node the historic flow totals (cleared by the set-up call).
    FArray<float, 2> dum3;
    // (maxsta, 13) per node the annual volumes over all years: 1 direct diversion demand,
    // 2 instream flow demand, 3 base flow of the stream stations at the node, 4 well demand.
    FArray<float, 2> dummy;
    void dimension();
};
extern Chktab chktab;
