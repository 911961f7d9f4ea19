// Blocks of the baseflow estimation that other subsystems read.
#pragma once

#include "farray.h"

// Work vectors of a step (cfs): the demand of each diversion user and the pumping of each well
// for the month; in the baseflow mode the historic diversion and the historic pumping.
struct Vir1 {
    FArray<float, 1> diverx;  // (maxdiv)
    FArray<float, 1> diverwx; // (maxdivw)
    void dimension();
};
extern Vir1 vir1;
