// Blocks of the binary results: the names of the values of the result records.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Names of the values of the station, reservoir and well records (maxparm each).
struct Parmcom {
    FArray<FStr<24>, 1> paramd, paramr, paramw;
    void dimension();
};
extern Parmcom parmcom;

// Reach definitions of the reach reports; the reach limits.
struct Rchcom {
    int maxrch, maxyrs;
    void dimension() {}
};
extern Rchcom rchcom;
