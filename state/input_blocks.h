// Blocks of the station and water right input.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Names of rights and rules, the year type and the unit labels.
struct Names {
    FStr<5> cyr1;                                     // year type "  CYR", "  WYR", "  IYR"
    FStr<5> cunitm, cunitd, cunitm2, cunitd2, cunitdx; // output unit labels
    void dimension() {}
};
extern Names names;

// Diversion structures.
struct Dv1 {
    FArray<int, 1> idvsta; // (maxdiv) river node of diversion j
    void dimension();
};
extern Dv1 dv1;

// Diversion return tables and the reoperation controls.
struct Dv2 {
    int ireopx;
    void dimension() {}
};
extern Dv2 dv2;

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

// Owners of diversion structures.
struct Divownc {
    int maxownd;
    void dimension() {}
};
extern Divownc divownc;

// Plans.
struct Plancom {
    int maxplan, maxplnt, maxrtnpp, maxrtnrp;
    int nplan;
    FArray<int, 1> ipsta;      // (maxplan) river node of plan j
    FArray<FStr<12>, 1> pid;   // (maxplan) plan IDs
    void dimension();
};
extern Plancom plancom;
