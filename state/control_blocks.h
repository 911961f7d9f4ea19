// Blocks of run control: file names and the response table, command-line years, debug switches.
#pragma once

#include "farray.h"
#include "idindex.h"
#include "platform/fstr.h"

// File-name state, version texts, month names and the response table.
struct Charx {
    FStr<256> filena, filenc, fpath1;
    FStr<10> vdate;
    FStr<16> ver;
    FStr<12> ccall;
    FArray<FStr<4>, 1> xmonam;      // (14)
    FArray<FStr<40>, 1> filetype;   // (maxfile)
    FArray<FStr<256>, 1> filename;  // (maxfile)
    FArray<FStr<5>, 1> filesuf;     // (maxfile)
    FStr<256> rec256;
    void dimension();
};
extern Charx charx;

// Unit-number hint of each response-table slot.
struct Filenum {
    FArray<int, 1> ifilenum; // (maxfile)
    // 1 where the slot names a file (not "-1") that the time-series opening did not find.
    FArray<int, 1> inotfound; // (maxfile)
    void dimension();
};
extern Filenum filenum;

// Study-period years given on the command line (-1 when not given).
struct Cli {
    int iystrcli, iyendcli;
    void dimension() {}
};
extern Cli cli;

// Debug switches set by --log=NAME=LEVEL, all 0 at start.
struct Logging {
    int log_iout01, log_iout02, log_iout03, log_iout04, log_iout05, log_iout06, log_iout6,
        log_iout07, log_iout8, log_iout09, log_iout10, log_iout11, log_iout12, log_iout13,
        log_iout14, log_iout15, log_iout16, log_iout17, log_iout18, log_iout19, log_iout20,
        log_iout21, log_iout22, log_iout23, log_iout24, log_iout25, log_iout26, log_iout27,
        log_iout28, log_iout29, log_iout30, log_iout31, log_iout32, log_iout33, log_iout34,
        log_iout35, log_iout36, log_iout37, log_iout38, log_iout39, log_iout40, log_iout41,
        log_iout42, log_iout43, log_iout45, log_iout45x, log_iout46, log_iout47, log_iout48,
        log_iout49, log_iout50, log_iout51, log_iout52, log_iout54, log_iout, log_iouta,
        log_ioutadj, log_ioutb, log_ioutc, log_ioutcr, log_ioutcs, log_ioutcu, log_ioutcx,
        log_ioutd, log_ioute, log_ioutef, log_ioutev, log_ioutf, log_ioutg1, log_ioutg,
        log_ioutgvc, log_ioutgx, log_iouthg1, log_iouthg, log_iouti, log_ioutin, log_ioutir,
        log_ioutiw, log_ioutqz, log_ioutl, log_ioutlim, log_ioutn, log_ioutng, log_ioutout,
        log_ioutp, log_ioutp1, log_ioutppt, log_ioutprf, log_ioutpu, log_ioutpuc, log_ioutq,
        log_ioutr, log_ioutre2, log_ioutre, log_ioutrep, log_ioutrf, log_ioutrgf, log_ioutrgs,
        log_ioutro, log_ioutrtn, log_iouts, log_ioutsep, log_ioutsm, log_ioutso, log_ioutsp,
        log_ioutt, log_iouttar, log_iouturm, log_ioutw1, log_ioutw, log_ioutwr, log_ioutx,
        log_iouty, log_ioutz;
    void dimension() {}
};
extern Logging logging;

// The accepted switch names in the order they are tested, and the switch of each.
struct LogSwitchName {
    const char* name;
    int Logging::*member;
};
extern const LogSwitchName kLogSwitchNames[115];

// The calendar of the year type and the page counters of the reports.
struct Sy1 {
    FArray<int, 1> mthday; // (12) days of model month 1..12
    FArray<int, 1> ipage, iline; // (20)
    FArray<int, 1> iyrmo, imomo; // (13) calendar year and month of model month 1..12
    void dimension();
};
extern Sy1 sy1;

// The two title lines of the control file.
struct Sy1c {
    FArray<FStr<80>, 1> headin1; // (2)
    void dimension();
};
extern Sy1c sy1c;

// The recovery-program rule's switch and yearly data, and the year's decision that the rule's
// deciding call leaves for its later calls of the year (af): the water above the target and
// reserves, the spill, the two together, the annual volume, the mode and the pattern by month
// in the year type's order (13: the total).
struct Sjripc {
    int isjrip, isjpertb;
    float sjmina, sjrela, sjpertb;
    FArray<float, 2> sjtarget; // (12, maxres) copy of the maximum targets of each target slot, af
    float sjavail, sjspill, sjavsp, sjrel;
    int isjmode;
    FVec<float, 13> sjrelm;
    void dimension();
};
extern Sjripc sjripc;

// The network and its per-node lists.
struct Sy2 {
    FArray<int, 1> idncod, ndnnod; // (maxsta)
    FArray<int, 1> irusta;         // (maxrun)
    FArray<int, 1> istrtn;         // (maxsta + 5)
    FArray<int, 1> irnord;         // (maxsta)
    FArray<int, 2> nwrord;         // (2, maxnwr)
    FArray<float, 1> qstern;       // (maxdiv)
    FArray<float, 1> qtribu;       // (maxsta)
    FArray<int, 1> istaru;         // (maxsta)
    FArray<int, 1> irudnd;         // (maxrun)
    FArray<float, 1> totsup;       // (maxsta)
    void dimension();
};
extern Sy2 sy2;

// 12-character IDs.
struct Cid {
    FArray<FStr<12>, 1> cstaid, crunid, cifrid, cresid, cdivid, cstadn;
    IdIndex staidx; // index of the river node IDs cstaid(1..numsta), built once the network is read
    FStr<12> cgoto;
    FArray<FStr<12>, 1> corid, crigid, cntern, cevaid, cpreid, cevar, cprer, ownnam, creswr, copid;
    FArray<FStr<12>, 1> cretid, idreq, cirtndl, cirtndlw, cirtndl2, cirtnid, cisfwr;
    void dimension();
};
extern Cid cid;

// 24-character names.
struct Name1 {
    FArray<FStr<24>, 1> divnam1, divnamw1, resnam1, runnam1, stanam1, xfrnam1, pname1, usenam1;
    void dimension();
};
extern Name1 name1;

// Gauge structures.
struct Gage {
    int ngage;
    FArray<FStr<12>, 1> crunidg; // (maxrun)
    FArray<int, 1> irustag;      // (maxrun)
    FArray<FStr<24>, 1> runnamg; // (maxrun)
    void dimension();
};
extern Gage gage;

// Instream flow stations, their rights and reaches.
struct Ifr {
    FArray<float, 1> dcrifr;             // (maxfrr)
    FArray<int, 1> iifrsw, iifrsw1;      // (maxfrr)
    FArray<float, 1> divi;               // (maxfrr)
    FArray<int, 1> ndnifs, ndnifb, ifrsta; // (maxifr)
    FArray<int, 1> iifrco;               // (maxfrr)
    FArray<float, 2> flowr, flowrx;      // (12, maxifr)
    FArray<float, 1> flowrq;             // (maxifr)
    FArray<int, 1> ifrrsw, ifrst2;       // (maxifr)
    FArray<float, 1> florqr;             // (maxrea)
    FArray<float, 2> divir;              // (maxfrr, maxrea)
    FArray<float, 1> qdivr;              // (maxrea)
    int ireach;
    FArray<int, 1> iifcom;               // (maxifr)
    FArray<float, 1> demconi;            // (maxifr)
    void dimension();
};
extern Ifr ifr;
