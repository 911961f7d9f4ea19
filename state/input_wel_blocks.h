// Blocks of the well stations: wells, well rights, return and depletion tables, ground-water terms
// and the future-depletion buffers. Flows cfs, areas acres, efficiencies and percents 0 to 100.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Wells and well rights; also the well and carrier limits.
struct Wel {
    int iwell;    // well switch: 0 no wells, -1 well input skipped, above 0 wells on
    int numdivw;  // wells read
    int numdxw;   // structures of the summary: the diversions plus the sole-source wells
    int numrtnw;  // well return entries
    int numrtnw2; // well depletion entries
    int numdivws; // supplemental wells (tied to a diversion)
    int numdivwx; // sole-source wells
    int maxrtnw, maxdivw, maxdvrw, maxwr; // limits: entries of each table, wells, well rights
    int numdvrw;  // well rights
    int iprimary; // 1 when some well has a primary value of 1 or more
    int idemtyp;  // demand type (icondem, 1 to 5)
    int maxcary;  // limit of carriers of an operating rule
    FArray<int, 1> idivsww;    // (maxdivw) on/off switch of well nw
    FArray<float, 1> divcapw;  // (maxdivw) pumping capacity
    FArray<int, 1> idvstaw;    // (maxdivw) river node of well nw
    FArray<int, 1> idvcomw;    // (maxdivw) demand data code of well nw
    FArray<float, 1> areaw;    // (maxdivw) irrigated area
    FArray<float, 2> diveffw;  // (12, maxdivw) monthly efficiency, year-type month order
    FArray<int, 1> irturnw;    // (maxrtnw, by well) use type; 4 transmountain
    FArray<float, 1> demsrcw;  // (maxdivw) demand source code
    FArray<int, 1> nrtnw;      // (maxdivw + 1) first-entry index of the return entries
    FArray<float, 1> pcttotw;  // (maxrtnw) percent of the return flow to irnstaw(k)
    FArray<float, 1> pctlosw;  // (maxrtnw, by well) return loss percent
    FArray<int, 1> irtndlw;    // (maxrtnw) delay table of return entry k
    FArray<int, 1> nrtnw2;     // (maxrtnw, by well up to maxdivw + 1) index of depletion entries
    FArray<float, 1> pcttotw2; // (maxrtnw) percent of the pumping depleting irnstaw2(k)
    FArray<float, 1> pctlosw2; // (maxrtnw, by well) depletion loss percent
    FArray<int, 1> irtndlw2;   // (maxrtnw) delay table of depletion entry k
    FArray<int, 1> irnstaw;    // (maxrtnw) river node of return entry k
    FArray<int, 1> irnstaw2;   // (maxrtnw) river node of depletion entry k
    FArray<float, 2> diverw;   // (12, maxdivw) the year's monthly pumping demand
    FArray<float, 2> diverirw; // (12, maxdivw) the year's monthly irrigation water requirement
    FArray<float, 1> divreqw;  // (maxdivw) pumping demand still unmet in the step
    FArray<float, 1> rlossw;   // (maxdivw) return flow lost in the step
    FArray<float, 1> rlossw2;  // (maxdivw) depletion lost in the step
    FArray<int, 1> idivcow2;   // (maxdivw) diversion the well supplements, 0 sole source
    FArray<float, 1> carryw;   // (maxdivw) pumping for rules (alternate point, recharge)
    FArray<float, 1> rdepw;    // (maxdivw) river depletion of the step
    FArray<float, 1> dcrdivw;  // (maxdvrw) decreed rate of well right k
    FArray<int, 1> idvrsww;    // (maxdvrw) on/off switch of well right k
    FArray<int, 1> idvrsww1;   // (maxdvrw) switch of well right k as read
    FArray<int, 2> idivcow;    // (2, maxdvrw) (1, k) the well of right k; (2, k) 1
    FArray<float, 1> usemonw;  // (maxdvrw, by well) delivered to the use in the step
    FArray<float, 1> divdw;    // (maxdvrw) pumped under right k in the step
    FArray<float, 1> divmonw;  // (maxdvrw, by well) pumped by the well in the step
    FArray<float, 1> gwstor;   // (maxsta) ground-water storage at node i
    FArray<float, 1> gw2riv;   // (maxsta) ground water to the river in the step
    FArray<float, 1> gw2gw;    // (maxsta) river to ground water in the step
    FArray<float, 1> gwmaxr;   // (maxsta) maximum stream loss of each river node
    FArray<float, 2> depl;     // (240, maxrtna) future depletions by month slot and return node
    FArray<float, 2> depld;    // (7320, maxrtna) the same by day slot
    FArray<float, 1> deplm;    // (maxrtna) the month's sum of the daily depletions
    void dimension();
};
extern Wel wel;

// Well and well right IDs and names.
struct Welc {
    FArray<FStr<24>, 1> namedw;  // (maxdvrw) name of well right k
    FArray<FStr<12>, 1> cdividw; // (maxdivw) ID of well nw, left-adjusted
    FArray<FStr<12>, 1> crigidw; // (maxdvrw) ID of well right k
    void dimension();
};
extern Welc welc;

// Administration numbers of well rights and each well's primary value.
struct Welr {
    FArray<double, 1> rdvnkw;  // (maxdvrw)
    FArray<double, 1> primary; // (maxdivw)
    void dimension();
};
extern Welr welr;
