// Blocks of the data check mode.
#pragma once

#include "farray.h"

// The check mode's per-node totals over the study years, kept from the set-up call of the yearly
// check tables to the summary tables of the last year. They live apart from the shared scratch
// tables (sy4) because the time-series input and the demand check run between the yearly calls.
struct Chkcom {
    FArray<float, 2> dummy; // (maxsta, 13) annual volumes summed over the years: 1 direct
                            // diversion demand, 2 instream demand, 3 base flow of the stream
                            // stations at the node, 4 well demand
    FArray<float, 2> dum2;  // (13, maxsta + 1) base flow reaching each node: months, 13 total
    FArray<float, 2> dum3;  // (13, maxsta + 1) historic flow totals per node (kept zero)
    void dimension();
};
extern Chkcom chkcom;
