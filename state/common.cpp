/*
 * Holds the start-up sizes of the model and the reset that puts its global blocks back to their
 * first state. resetState() makes three passes: it rebuilds the listed blocks, writes the limits,
 * then has the blocks size their arrays from those limits. The limits are themselves fields of the
 * blocks, so the passes depend on that order.
 */
#include "common.h"

#include <new>

Ind ind;

void Ind::dimension() {
    fmo.dimension("fmo", 13);
    fdy.dimension("fdy", 13);
    faf.dimension("faf", 13);
    ndly.dimension("ndly", maxdly);
}

void initLimits() {
    ind.maxsta = 5000;
    ind.maxrun = 5000;
    ind.maxpre = 180;
    ind.maxeva = 180;
    ind.maxrai = 180;
    ind.maxept = 180;
    ind.maxres = 1001;
    ind.maxown = 1001;
    ind.maxdiv = 3060;
    ind.maxuse = 3060;
    ind.maxrtn = 3920;
    ind.maxrtna = 5005;
    ind.maxdly = max_delay_tables;
    ind.maxdlm = max_delay_value_months;
    // Limits are spread over several blocks, here daycom, so renewing one of those blocks wipes
    // its limits as well.
    daycom.maxdld = max_delay_value_days;
    ind.maxifr = 2241;
    ind.maxfrr = 2241;
    ind.maxrsr = 351;
    ind.maxdvr = 6500;
    ind.maxopr = 3701;
    ind.maxopr2 = 40;
    ind.maxnwr = 14991;
    ind.maxbas = 440;
    ind.maxacc = 39;
    ind.maxrep = 25;
    ind.maxrea = 1002;
    ind.maxio = 40;
    ind.maxrg = 5;
    ind.maxfn = 256;
    ind.maxgrp = 57;
    ind.maxfile = 90;
    ind.maxoprin = 60;
    ind.maxparm = 40;
    ind.maxqdiv = 39;
    ind.ndivo = 38;
    ind.nreso = 29;
    ind.nwelo = 19;
    wel.maxwr = 201;
    wel.maxdivw = 402;
    wel.maxdvrw = 13110;
    wel.maxrtnw = 8500;
    wel.maxcary = 40;
    divownc.maxownd = 3060;
    plancom.maxplan = 1440;
    plancom.maxplnt = 15;
    plancom.maxrtnpp = 1444;
    plancom.maxrtnrp = 1001;
    rchcom.maxrch = 150;
    rchcom.maxyrs = 200;

    ind.io99 = 99;
    ind.nlog = 99;
    ind.nchk = 98;
    ind.ntmp = 97;
    ind.numbas = 0;
    ind.numgrp = 0;
}

namespace {
// Destroys a block and builds it anew: value-initialisation zeroes every scalar and frees
// every array.
template <class B> void renew(B& b) {
    b.~B();
    // The empty parentheses matter: without them plain scalars would start with indeterminate
    // values. The object keeps its address, so the global name stays usable.
    new (&b) B();
}
template <class... B> void renewAll(B&... b) { (renew(b), ...); }
template <class... B> void dimensionAll(B&... b) { (b.dimension(), ...); }
} // namespace

// Every block of the model state, in one list.
#define WADIMORA_BLOCKS                                                                          \
    ind, charx, filenum, cli, logging, sy1, sy1c, sjripc, sy2, cid, name1, gage, ifr, names,    \
        dv1, dv2, wel, welc, divownc, plancom, daycom, daycomc, dv4, tsfilec, newcu, effmaxc,   \
        soilc, sy4, callcom, parmcom, rchcom, welr, rs1, rs2, account, rs3, dv3, right, repx,   \
        opr1, opr2, oprc, sy2b, sy3, sy2a, vir1, impcom, mdainpState, dcallc, kalvedo

void resetState() {
    renewAll(WADIMORA_BLOCKS);
    // Must follow the rebuild, which zeroes the limits, and precede the sizing: with ind.maxsta
    // still 0 the per-node arrays would get no elements.
    initLimits();
    dimensionAll(WADIMORA_BLOCKS);
}
