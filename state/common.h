// The global blocks of the model state and the fixed limits. Every block is a struct type with one
// global instance named like the block, registered next to its definition (registry.h); a block's
// arrays are dimensioned from the limits by its dimension() call, made once at start-up
// (resetState).
#pragma once

#include "farray.h"
#include "platform/fstr.h"
#include "registry.h"

// Delay-table sizes fixed in the declarations.
constexpr int max_delay_tables = 525;
constexpr int max_delay_value_months = 240;
constexpr int max_delay_value_days = 7320;

// Run-wide scalars: limits, counts, control values, time indices, unit factors, unit numbers.
struct Ind {
    int maxsta, numsta, maxres, numres, maxdiv, numdiv, maxrtn, maxrtna, numrtn, maxdly, numdly;
    int maxpre, numpre, maxeva, numeva, maxrun, numrun, numrung, maxrai, numrai, maxept, numept;
    int maxnwr, ntorig, maxfrr, numfrr, maxifr, numifr, maxrsr, numrsr, maxdvr, numdvr;
    int maxown, numown, maxuse, numuse, numpwr, maxopr, numopr, ndivin, nwrtot, nstrtn, nrsact;
    int moneva, mondiv, iopout, iopflo, iresop, ioptio, mon, imo, iyr, iystr, iyend, interv;
    int nummin;
    float factor, rfacto, dfacto, ffacto, cfacto, efacto, pfacto, wfacto;
    float rfacto1, dfacto1, ffacto1, cfacto1, efacto1, pfacto1, wfacto1;
    float dfactoa, dfactoi, dfactoo, ffactoa;
    int nwrite, ioprtn, icondem, maxbas, numbas, maxacc, ichk, ichk99, iystr0, iyend0;
    int maxdlm, maxrep, maxrea, numrea, maxio, maxoprin, maxparm, maxqdiv;
    int ndlymx, ndlymxd, ndlymxx, ndlymxm, numtop, idallx, icall, io99;
    float ftot;
    int monisf, nisfinm, nrgfor, maxrg, maxfn, maxgrp, numgrp, iwx, maxfile, infile;
    int nchk, nlog, ntmp, isigfig, ndivo, nreso, nwelo, maxopr2;
    int nrvrep, ibrrep; // replacement-rule bookkeeping, reset by the data-set driver
    FArray<float, 1> fmo, fdy, faf; // (13)
    FArray<int, 1> ndly;            // (maxdly)

    void dimension();
};
extern Ind ind;

#include "accounting_blocks.h"
#include "baseflow_blocks.h"
#include "check_blocks.h"
#include "control_blocks.h"
#include "driver_blocks.h"
#include "input_blocks.h"
#include "monthly_blocks.h"
#include "results_blocks.h"
#include "rules_blocks.h"
#include "timeseries_blocks.h"

// Every limit and fixed unit number at its start-up value.
void initLimits();

// Every registered block back to its start-up state: scalars 0, limits set, arrays dimensioned
// and zeroed.
void resetState();
