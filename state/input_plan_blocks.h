// Blocks of the plans.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Plans.
struct Plancom {
    int maxplan, maxplnt, maxrtnpp, maxrtnrp;
    int nplan;
    FArray<int, 1> ipsta;      // (maxplan) river node of plan j
    FArray<FStr<12>, 1> pid;   // (maxplan) plan IDs
    void dimension();
};
extern Plancom plancom;
