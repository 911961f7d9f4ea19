// Blocks of the river accounting.
#pragma once

#include "farray.h"

// Shared scratch marks.
struct Sy4 {
    FArray<int, 1> idum, idum2, dumsta, iwarn; // (5000) each
    void dimension();
};
extern Sy4 sy4;
