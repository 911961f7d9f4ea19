// Blocks of the river accounting: the flow state of the step, the delay tables, the future-return
// buffer and the step's accounting matrices, and the shared work arrays. Flows cfs, volumes af.
#pragma once

#include "farray.h"

// The step's flow state per node.
struct Sy2b {
    FArray<float, 2> virinp; // (12, maxsta) base inflow of each stream gauge, per month of the year
    FArray<float, 1> river;  // (maxsta) stream flow at the node
    FArray<float, 1> avinp;  // (maxsta) flow arriving from upstream
    FArray<float, 1> avail;  // (maxsta) flow still free for a junior right or rule
    FArray<float, 1> divreq; // (maxdiv) remaining surface-water demand of each user
    FArray<float, 1> divsw;  // (maxdiv) second remaining demand of each user
    FArray<int, 2> irsord;   // (2, maxsta) (1) reservoir at the node, (2) its rank among those on
    FArray<int, 1> ineg;     // (maxsta) baseflow-mode work array, per-node flags of reports
    FArray<float, 1> qneg;   // (maxsta) baseflow-mode work array
    FArray<float, 2> virinpt; // (12, maxsta) copy of virinp for the daily spreading
    // 1 once a return of the step lowered avail at some node (a negative return share): set by
    // the diversion returns, cleared by the direct flow right before its solver.
    int retneg;
    void dimension();
};
extern Sy2b sy2b;

// Delay tables, the monthly future-return buffer and the step accounting matrices.
struct Sy3 {
    FArray<float, 2> dlyrat; // (maxdlm, maxdly) percent of a return arriving in month k after
    FArray<float, 1> dlytot; // (maxdly) sum of the percents of each table
    FArray<int, 1> irtnid;   // (maxdly) number identifying each table in its file
    FArray<float, 2> retur;  // (maxdlm, maxrtna) returns due by month slot and return-node position
    FArray<float, 2> qdiv;   // (maxqdiv, maxsta) node accounting matrix of the step (cfs)
    FArray<float, 2> qres;   // (maxqdiv, maxres) reservoir accounting matrix of the step (af)
    FArray<float, 1> currtn; // (maxsta) current-step return credit per node
    void dimension();
};
extern Sy3 sy3;

// Shared work arrays: what one routine leaves in them means nothing to the next, except where
// noted.
struct Sy4 {
    FArray<float, 1> avtemp; // (maxsta) trial copy of avail
    FArray<float, 1> avwret; // (maxsta) per-node first-step return shares, per-node limits
    FArray<float, 1> dumx;   // (maxsta) per-node diversion limits
    FArray<int, 1> iwarn;    // (maxsta) warn-once flags of the input readers
    FArray<float, 2> dummy;  // (maxsta, 13)
    FArray<float, 1> dummyd; // (500)
    FArray<float, 2> dum;    // (13, maxsta)
    FArray<float, 2> dum2;   // (13, maxsta)
    FArray<float, 2> dum3;   // (13, maxsta)
    FArray<float, 2> dumown; // (maxown, 2)
    FArray<float, 2> dumrig; // (maxrsr, 2)
    FArray<float, 1> dumusr; // (maxsta)
    FArray<float, 2> dumd;   // (32, maxsta) daily spreading of monthly values
    FArray<int, 1> idum;     // (maxsta)
    FArray<int, 1> idum2;    // (maxsta)
    FArray<float, 1> dumsta; // (maxsta) marks of the network loop check
    void dimension();
};
extern Sy4 sy4;
