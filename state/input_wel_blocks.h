// Blocks of the well stations: wells, well rights, return and depletion tables.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Wells; also the well and carrier limits.
struct Wel {
    int maxwr, maxdivw, maxdvrw, maxrtnw, maxcary;
    int iwell, idemtyp, numdivw;
    FArray<float, 1> gwmaxr; // (maxsta) maximum stream loss of each river node
    FArray<int, 1> idvstaw;  // (maxdivw) river node of well j
    void dimension();
};
extern Wel wel;

// Well IDs.
struct Welc {
    FArray<FStr<12>, 1> cdividw; // (maxdivw)
    void dimension();
};
extern Welc welc;

// Administration numbers of well rights and each well's primary value.
struct Welr {
    void dimension();
};
extern Welr welr;
