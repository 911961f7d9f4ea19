#include "common.h"

Ind ind;
const BlockRegistrar indBlock("ind", ind);

std::vector<BlockEntry>& blockRegistry() {
    // Built on first use, so blocks of every file can register during start-up in any order.
    static std::vector<BlockEntry> entries;
    return entries;
}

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

// Every block is renewed before the limits are set (the limits are members of blocks), and
// every block is dimensioned after, from the limits alone.
void resetState() {
    for (const BlockEntry& e : blockRegistry()) e.renew(e.block);
    initLimits();
    for (const BlockEntry& e : blockRegistry()) e.dimension(e.block);
}
