// Blocks of the river accounting.
#pragma once

#include "farray.h"

// The step's flow state per node.
struct Sy2b {
    void dimension();
};
extern Sy2b sy2b;

// Delay tables, the monthly future-return buffer and the step accounting matrices.
struct Sy3 {
    void dimension();
};
extern Sy3 sy3;

// Shared scratch marks.
struct Sy4 {
    FArray<int, 1> idum, idum2, dumsta, iwarn; // (5000) each
    void dimension();
};
extern Sy4 sy4;
