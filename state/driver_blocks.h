// Blocks of the simulation driver.
#pragma once

#include "farray.h"

// Call location bookkeeping.
struct Callcom {
    FArray<int, 1> istrtype; // (maxsta) kind of structure at each river node
    int ioutc;               // call trace switch, copied from the debug switch at input
    void dimension();
};
extern Callcom callcom;
