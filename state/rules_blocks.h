// Blocks of the operating rule input.
#pragma once

#include "farray.h"

// The replacement reservoir table and the source and destination kinds of each rule.
struct Repx {
    FArray<int, 1> ireptyp; // (maxdiv) replacement code of each diversion structure
    void dimension();
};
extern Repx repx;
