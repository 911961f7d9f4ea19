// Blocks of the diversion stations: structures, users, owners, return tables.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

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

// Owners of diversion structures.
struct Divownc {
    int maxownd;
    void dimension() {}
};
extern Divownc divownc;
