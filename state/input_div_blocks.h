// Blocks of the diversion stations: structures, users, owners, return tables. Flows cfs, areas
// acres, efficiencies and return percentages percent (0 to 100). Every structure has exactly one
// user, so user nu of structure nd is nu = nd and arrays of structures and of users share one
// index. A first-entry index ptr gives item i the entries ptr(i) .. ptr(i + 1) - 1.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Diversion structures and their users.
struct Dv1 {
    FArray<float, 1> divcap; // (maxdiv) capacity of structure nd (cfs)
    FArray<float, 1> area;   // (maxdiv) irrigated area (acres), never negative
    FArray<int, 1> nduser;   // (maxdiv, used to numdiv + 1) first-entry index of the users
    FArray<int, 1> idvcom;   // (maxuse) demand data code: 1 monthly, 2 average-year demand,
                             // 3 monthly IWR, 4 average-year IWR, 5 no demand data
    FArray<int, 1> idvsta;   // (maxdiv) river node of structure nd
    FArray<float, 1> divmon; // (maxdiv) diverted by all rights and rules in the step (cfs)
    FArray<float, 1> usemon; // (maxuse) delivered to user nu in the step (cfs)
    FArray<int, 1> idivsw;   // (maxdiv) on/off switch: 0 off, non-zero on
    FArray<float, 1> demsrc; // (maxuse) demand source code (an integer stored as a real)
    FArray<float, 1> rloss;  // (maxdiv) return flow of the step that never reaches the river
    FArray<int, 1> idivco2;  // (maxdiv) well that supplements the structure, 0 none
    FArray<int, 1> idvdre;   // (maxsta) baseflow: diversion of each diversion-to-recharge record
    FArray<float, 2> drechm; // (13, maxdiv) baseflow: the year's monthly diversion to recharge
    FArray<float, 2> drechd; // (32, maxdiv) baseflow: the month's daily diversion to recharge
    FArray<float, 1> drech;  // (maxdiv) baseflow: diversion to recharge of the step
    FArray<float, 2> dusem;  // (13, maxdiv) baseflow: monthly historic diversion less recharge
    FArray<float, 1> duse;   // (maxdiv) baseflow: historic diversion less recharge of the step
    void dimension();
};
extern Dv1 dv1;

// Return tables of the users and the reoperation controls.
struct Dv2 {
    FArray<int, 1> nrtn;     // (maxuse, used to numuse + 1) first-entry index of return entries
    FArray<int, 1> irnsta;   // (maxrtn) river node that receives return entry k
    FArray<int, 1> irtndl;   // (maxrtn) delay table of entry k: number as read, later position
    FArray<int, 1> irturn;   // (maxuse) use type: 3 carrier, 4 transmountain, other ordinary
    FArray<float, 1> pcttot; // (maxrtn) percent of the user's return flow going to irnsta(k)
    FArray<float, 1> pctlos; // (maxrtn, indexed by structure) return loss percent
    int iretsw;              // 1 when a right or rule diverted above 0.001 cfs in this pass
    int ireop;               // reoperation flag: a return reached a non-downstream node
    int ireopx;              // reoperation control of the control file (negative: -af/month)
    float divchk;            // reoperation threshold (cfs) derived from ireopx
    float divchkc;           // threshold of the last immediate return; nothing sets it
    float divchkr;           // immediate return of the last return entry handled
    void dimension();
};
extern Dv2 dv2;

// Owners of diversion structures.
struct Divownc {
    int numownd;                 // owner entries read
    int maxownd;                 // limit of owner entries
    FArray<int, 1> ndown;        // (maxownd, by structure up to numdiv + 1) first-entry index
    FArray<FStr<24>, 1> divnamo; // (maxownd) owner name
    FArray<float, 1> divownp;    // (maxownd) owner's share of the diversion, a fraction 0..1
    FArray<float, 1> divownq;    // (maxownd) owner's share of the step's diversion (cfs)
    void dimension();
};
extern Divownc divownc;
