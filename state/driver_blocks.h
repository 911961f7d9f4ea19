// Blocks of the simulation driver.
#pragma once

#include "farray.h"

// Call location bookkeeping.
struct Callcom {
    FArray<int, 1> istrtype; // (maxsta) kind of structure at each river node
    int ioutc;               // call trace switch, copied from the debug switch at input
    int ioutcr;              // trace switch of the call summary
    int ioutcs;              // trace switch of the call location lookup of the result writers
    FArray<int, 1> imcdl;    // (maxsta) call location recorded for the node in the step: -1 none
                             // recorded, 0 water left downstream, else the limiting node
    FArray<float, 1> ccallr; // (maxsta) decree of the controlling right, -1 when none
    void dimension();
};
extern Callcom callcom;

// Work vectors of the start-of-month set-up (af).
struct Gen1 {
    FArray<float, 1> tot1x; // (5000) decree charged to each storage right, first-fill accounts
    FArray<float, 1> tot2x; // (5000) the same for second-fill accounts
    FArray<float, 1> xzero; // (5000) zeros; its first 24 the record of the compact pre-fill
    void dimension();
};
extern Gen1 gen1;
