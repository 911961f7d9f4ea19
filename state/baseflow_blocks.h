// Blocks of the baseflow mode: the terms of the naturalized-flow balance of a step and their
// monthly sums in a daily run, the base-flow estimation coefficients of the ungauged nodes, and
// the state the mode keeps from its set-up to its last year. Flows cfs, volumes af. The step's
// flows and the reservoir contents are in vir1 and bases (monthly_blocks.h).
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// The terms of the step, by river node, each cumulative down the river (a structure's amount is
// added at its node and at every node below it); flowx, delst and depacu are work arrays.
struct Vir2 {
    FArray<float, 1> tempq;   // (maxsta) 1 gauged flow
    FArray<float, 1> tempd;   // (maxsta) 3 historic diversions
    FArray<float, 1> tempr;   // (maxsta) 4 returns and reservoir seepage returns arriving
    FArray<float, 1> tempe;   // (maxsta) 7 reservoir net evaporation
    FArray<float, 1> temps;   // (maxsta) 6 reservoir storage change
    FArray<float, 1> tempi;   // (maxsta) 2 imports
    FArray<float, 1> flowx;   // (maxsta) gain sums of the gain distribution
    FArray<float, 1> delst;   // (maxsta, by reservoir) storage change of the step
    FArray<float, 1> tempw;   // (maxsta) 5 well depletions arriving
    FArray<float, 1> depacu;  // (maxsta) well depletions arriving in the step
    FArray<float, 1> temph;   // (maxsta) 8 base flow at a gauge
    FArray<float, 1> tempno;  // (maxsta) 9 base flow at a gauge, negatives set to 0 (iopflo 1)
    FArray<float, 1> tempts;  // (maxsta) 10 water put into soil moisture
    FArray<float, 1> tempfs;  // (maxsta) 11 water taken from soil moisture
    FArray<float, 1> tempcu;  // (maxsta) 12 consumptive use, reservoir net evaporation included
    FArray<float, 1> templ;   // (maxsta) 13 losses
    FArray<float, 1> tempp;   // (maxsta) 14 well pumping
    FArray<float, 1> temprre; // (maxsta) 17 reservoir releases to recharge
    FArray<float, 1> tempdre; // (maxsta) 15 diversions to recharge
    FArray<float, 1> tempuse; // (maxsta) 16 diversions to use
    void dimension();
};
extern Vir2 vir2;

// The month's sums of the seventeen terms in a daily run, each named after its term.
struct Vir3 {
    FArray<float, 1> tempqm, tempim, tempdm, temprm, tempwm, tempem, tempsm, temphm, tempnom;
    FArray<float, 1> temptsm, tempfsm, tempcum, templm, temppm, temprrem, tempdrem, tempusem;
    void dimension();
};
extern Vir3 vir3;

// The coefficient entries of the base-flow estimate (*.rib): entry k estimates one river node
// from mbase(k) upstream gauges with coefficients cnodm and nbase(k) gain gauges with
// coefficients cnode, the gain terms prorated by month with coeff. The IDs of basefc are turned
// into indexes once, when the gauge list is known: igagen(k) the node of entry k, iupper(j, k)
// and igagex(j, k) the gauge of each term, first match, 0 when there is none.
struct Basef {
    FArray<float, 2> cnode; // (maxbas, maxsta) coefficient of gain gauge j of entry k
    FArray<float, 2> coeff; // (12, maxsta) proration factor of entry k in month m
    FArray<int, 1> nbase;   // (maxsta) gain-gauge terms of entry k
    int nbaset;             // entries read, 0 without *.rib
    FArray<float, 2> cnodm; // (maxbas, maxsta) coefficient of upstream gauge j of entry k
    FArray<int, 1> mbase;   // (maxsta) upstream-gauge terms of entry k
    FArray<int, 1> igagen;  // (maxsta) river node of entry k
    FArray<int, 2> iupper;  // (maxbas, maxsta) gauge of upstream term j of entry k
    FArray<int, 2> igagex;  // (maxbas, maxsta) gauge of gain term j of entry k
    void dimension();
};
extern Basef basef;

// The IDs of the coefficient entries. The two term tables (26 MB each at the limits) are given
// their storage by the baseflow input when a coefficient file is read, so that no other run
// carries them.
struct Basefc {
    FArray<FStr<12>, 1> cgagen; // (maxsta) river node that entry k estimates
    FArray<FStr<12>, 2> cgagex; // (maxbas, maxsta) gain gauge j of entry k
    FArray<FStr<12>, 2> cupper; // (maxbas, maxsta) upstream gauge j of entry k
    void dimension();
};
extern Basefc basefc;

// What the baseflow mode keeps for the whole run: the record counter of the scratch file, the
// records a year, unit factors and names of the two recharge files, the name of the end-of-month
// contents, and the warn-once marks.
struct Virrun {
    int irec;                // records written to the scratch file (unit 75)
    int numrre, numdre;      // records a year of *.rre and *.dre
    float facrre, facdre;    // unit factors of *.rre and *.dre from their headers
    FStr<256> cfileom, cfilrre, cfildre; // the names *.eom, *.rre and *.dre were opened with
    FArray<int, 1> iwarnspr; // (maxdivw) 1 once a well's zero sprinkler efficiency is logged
    FArray<int, 1> iwarnmis; // (maxsta) 1 once a gauge's -999 read as a flow is logged
    void dimension();
};
extern Virrun virrun;
