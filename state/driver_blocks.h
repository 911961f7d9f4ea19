// Blocks of the simulation driver.
#pragma once

#include "farray.h"

// Call location bookkeeping.
struct Callcom {
    FArray<int, 1> istrtype; // (maxsta) kind of structure at each river node
    void dimension();
};
extern Callcom callcom;
