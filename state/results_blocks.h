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

// One binary result record and its tables while a report is written or a record is filled.
struct Datx {
    FArray<float, 1> dat1; // (maxio) a station or well record; all zeros as a filler record
    void dimension();
};
extern Datx datx;

// Work lists of the monthly and daily result writers: per river node the twelve values that the
// station, reservoir and well records are built from, and per diversion totothw, its node's supply
// without soil moisture when it is the node's first structure (else 0). Flows cfs. A writer
// dimensions them on entry (all 0) and they go when it returns; no global instance.
struct Outwork {
    FArray<float, 1> demx, diwrz, qtosoil, qfrsoil, shortiw, rlossx, rlossx2, ret, dep, gai, ofl,
        avt, totothw;
    void dimension(int numstax);
};

// Reach definitions of the reach reports; the reach limits.
struct Rchcom {
    int maxrch, maxyrs;
    void dimension() {}
};
extern Rchcom rchcom;
