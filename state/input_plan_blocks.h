// Blocks of the plans. Volumes acre-feet (af), flows cfs, efficiencies and shares percent.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Entries of the plan type name table (the types in use are 1..maxplnt).
constexpr int max_plan_type_names = 100;

// Plans: the plan table read from the plan file, the plan and reservoir return tables, the
// plan-to-rule lists and the per-step supply, obligation and storage values of each plan.
struct Plancom {
    int maxplan;  // plan limit, 1440
    int maxplno;  // used by the plan-to-rule lists and plan evaporation
    int maxplnu;  // count kept by the plan-to-rule lists, read by the plan reports
    int nplan;    // number of plans
    int numplan;  // number of plan records read
    int maxplnt;  // number of plan types, 15
    int numplnt;  // counter of the plan report
    FArray<FStr<25>, 1> plntypx; // (100) plan type names, "NA" past the types in use
    FArray<float, 1> pon;        // (maxplan) on/off switch; a whole-number part of 0 is off
    FArray<FStr<12>, 1> pid;     // (maxplan) plan IDs
    FArray<int, 1> ipsta;        // (maxplan) river node of each plan
    // (maxplan, maxopr) plan-to-rule lists: the operating rules that use each plan, six roles.
    FArray<int, 2> iplnopre, iplnoprs, iplnoprr, iplnopru, iplnopro, iplnoprp;
    FArray<float, 2> pobl;       // (240, maxplan) obligations by future monthly slot (circular)
    FArray<float, 1> pdem, pdemt; // (maxplan) plan demand (obligation) of the step, its total
    FArray<float, 2> pobld;      // (maxdld, maxplan) obligations by future daily slot
    FArray<float, 1> pdemm, pdemtm;   // (maxplan) monthly sums of pdem, pdemt in a daily run
    FArray<float, 1> pdrive, pdrivem; // (maxplan) step amount kept by the plan rules, its sum
    FArray<int, 1> iplntyp;      // (maxplan) plan type 1-15
    FArray<int, 1> ipnode;       // (maxsta) plan of type 3, 4, 11 or 13 at each node, 0 none
    FArray<int, 1> ipsource;     // (maxplan) source structure index of each plan
    FArray<float, 2> psup;       // (240, maxplan) supply by future monthly slot (cfs)
    FArray<float, 1> psuply, psuplyt; // (maxplan) plan supply of the step and its total
    FArray<float, 2> psupd;      // (maxdld, maxplan) supply by future daily slot (cfs)
    FArray<float, 1> psuplym, psuplytm; // (maxplan) monthly sums of psuply, psuplyt
    FArray<float, 1> preuse;     // (maxopr) water each rule makes available for reuse
    FArray<float, 2> peff;       // (12, maxplan) monthly efficiencies, or -1 in all months
    FArray<int, 1> iprf;         // (maxplan) return type: -1 own return entries, 1 returns to
                                 // T&C plans, others used by the rules; 999 until read
    FArray<int, 1> ipfail;       // (maxplan) failure switch
    FArray<float, 1> pfail;      // (maxplan) failure percent (T&C and well augmentation plans)
    FArray<int, 1> ipacct;       // (maxplan) source account
    int iplanwon;                // 1 once the plan well file has been opened
    FArray<int, 1> iplanw;       // (maxdvrw) augmentation plan of each well right, 0 none
    FArray<FStr<25>, 1> plntypc; // (maxplan) type name of each plan
    FArray<FStr<12>, 1> psource; // (maxplan) source ID, "Reservoir" / "Diversion", "NA"
    FArray<float, 1> pwellc, pwellcm; // (maxplan) well credit of the step, its monthly sum
    FArray<float, 1> psto1, psto2;    // (maxplan) storage at the start of the step and now (af)
    FArray<float, 1> pevap;           // (maxplan) evaporation charged in the step (af)
    FArray<float, 1> rdvnkwp;         // (maxplan) admin number of the in-priority supply
    FArray<float, 1> psto1m, pevapm;  // (maxplan) monthly copies of psto1 and pevap
    int maxrtnpp;                // limit of plan return entries, 1444
    int numrtnpp;                // number of plan return entries
    FArray<float, 1> rlossp;     // (maxplan) return loss of each plan
    FArray<int, 1> nrtnpp;       // (maxrtnpp) first-entry index of each plan's return entries
    FArray<float, 1> pcttotpp;   // (maxrtnpp) percent of each plan return entry
    FArray<int, 1> irtndlpp;     // (maxrtnpp) delay table of each plan return entry
    FArray<int, 1> irnstapp;     // (maxrtnpp) receiving river node of each plan return entry
    FArray<float, 1> pctlospp;   // (maxrtnpp) lost percent of each plan's return table
    FArray<int, 1> irnordpp;     // (maxrtna) per node: its position in the return-node list
    FArray<int, 1> irnplan;      // (maxrtnpp) T&C plan at each entry's node (return type 1)
    int maxrtnrp;                // limit of reservoir return entries, 1001
    int numrtnrp;                // number of reservoir return entries
    FArray<float, 1> rlossr, rlossrm; // (maxres) return loss of each reservoir, its monthly sum
    FArray<int, 1> nrtnrp;       // (maxrtnrp) first-entry index of each reservoir's entries
    FArray<float, 1> pcttotrp;   // (maxrtnrp) percent of each reservoir return entry
    FArray<int, 1> irtndlrp;     // (maxrtnrp) delay table of each reservoir return entry
    FArray<int, 1> irnstarp;     // (maxrtnrp) receiving river node of each reservoir return entry
    FArray<float, 1> pctlosrp;   // (maxrtnrp) lost percent of each reservoir's return table
    FArray<int, 1> irnordrp;     // (maxrtna) per node: position in the return-node list
    FArray<float, 1> psupdd, psupddm; // (maxplan) plan supply of the day and its monthly sum
    int iwwplan;                 // plan switch of the operating rule input
    void dimension();
};
extern Plancom plancom;
