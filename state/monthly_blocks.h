// Blocks of the monthly time-series input: the climate values of the year, the reservoir content
// that stands before the year's first month, the plan imports, and the reader's own state kept
// from its set-up call to its yearly calls. Flows cfs, climate values feet, volumes acre-feet.
#pragma once

#include "farray.h"
#include "idindex.h"

// Climate stations of the year and the record buffers of the monthly reader.
struct Sy2a {
    FArray<float, 2> preprt; // (12, 1001) precipitation of climate station m by month, ft
    FArray<float, 2> evaprt; // (12, 1001) evaporation of climate station n by month, ft
    FArray<float, 1> runoff; // (12) the base flow record being read
    FArray<float, 1> diverm; // (12) the demand, instream or well record being read
    void dimension();
};
extern Sy2a sy2a;

// The baseflow mode's working arrays of a step (cfs unless said; by river node unless said), and
// the reservoir contents of its bookkeeping; the raw demands of the step, which the demand
// routine of the simulation fills and the baseflow mode uses for its own purpose.
struct Vir1 {
    FArray<float, 1> qhistox; // (maxsta) flow of the step, built from the gauges and naturalized
    FArray<float, 1> virinpx; // (maxsta) by gauge: its historic increment of the step; by node in
                              // the gain distribution: the gauge totals
    FArray<float, 1> rtnacux; // (maxsta) returns arriving in the step, cumulative down the river
    FArray<float, 1> divacux; // (maxsta) historic diversions at the node
    FArray<float, 1> dumz;    // (maxsta) imports at the node (positive)
    FArray<float, 1> dumr;    // (maxsta) diversions to recharge at the node
    FArray<float, 1> dumu;    // (maxsta) diversions to use at the node
    FArray<float, 1> diverx;  // (maxdiv) demand (historic diversion) of the step of each diversion
    FArray<float, 1> diwrx;   // (maxdiv) irrigation water requirement of the step
    FArray<float, 1> diverwx; // (maxdivw) demand (historic pumping) of the step of each well
    FArray<float, 1> diwrwx;  // (maxdivw) irrigation water requirement of the step of each well
    FArray<float, 1> resvolx; // (maxres) historic content at the end of the step, af
    FArray<float, 1> resvol1; // (maxres) content before the year's first month, by reservoir, af
    FArray<float, 1> qdivsx;  // (maxsta) water put into soil moisture at the node
    FArray<float, 1> qdivsox; // (maxsta) water taken from soil moisture at the node
    FArray<float, 1> qcux;    // (maxsta) consumptive use at the node
    FArray<float, 1> qloss;   // (maxsta) losses at the node
    FArray<float, 1> qpump;   // (maxsta) well pumping at the node
    FArray<float, 2> qhistod; // (32, maxsta) daily run: the day's base flow; 32 the month's
    FArray<int, 1> ibout;     // (maxsta) output kind: 1 gauge, 2 estimated node, 0 not reported
    void dimension();
};
extern Vir1 vir1;

// The print flag shared by the reports and several routines: 1 when the output request list is
// open on unit 22 and the report writers select their items from it.
// qhisto: the baseflow mode's base flow of each node for each month of the current year (12,
// maxsta), cfs (acre-feet once the year's tables are written).
// resvol: the baseflow mode's end-of-month contents of each reservoir for the year, af (12,
// maxres), which the daily input spreads in place of the maximum targets.
// idtype: the type code of each entry of the request list cid.idreq (maxsta), set by getin.
struct Bases {
    FArray<float, 2> qhisto;
    FArray<float, 2> resvol;
    FArray<int, 1> idtype;
    int ioutx;
    void dimension();
};
extern Bases bases;

// Plan imports (cfs).
struct Impcom {
    FArray<float, 2> pimportx; // (13, maxplan) import of plan np in month im of the year
    FArray<float, 1> pimport;  // (maxplan) import still available in the step
    FArray<float, 1> pimportt; // (maxplan) import used in the step
    FArray<float, 1> pimportm; // (maxplan) sum of the daily imports of the month
    void dimension();
};
extern Impcom impcom;

// State of the monthly time-series reader from its set-up call to its yearly calls.
struct MdainpState {
    int monppt = 0;       // precipitation mode: -1 not decided, 0 monthly file, 1 average-year file
    int numovr = 0;       // override records per year in the demand override file, 0 not used
    float ffactom = 0.0f; // unit factor of the monthly instream demand file
    float rgfacto = 0.0f; // unit factor of the forecast series file
    int nfmtipy = 0;      // layout version of the irrigation practice file: 1 two areas, else four
    FArray<int, 1> iwarnw; // (maxdivw) 1 once a well's negative pumping has been listed
    // Station IDs by position, first match, built when the set-up call opens the files.
    IdIndex gauges;     // crunid(1..numrun)
    IdIndex instream;   // cifrid(1..numifr)
    IdIndex wells;      // cdividw(1..numdivw)
    IdIndex reservoirs; // cresid(1..numres)
    IdIndex diversions; // cdivid(1..numdiv)
    IdIndex plans;      // pid(1..nplan); the demand input takes the last plan of an ID
    void dimension();
};
extern MdainpState mdainpState;
