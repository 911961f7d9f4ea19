// Blocks of the operating rule input: the rule table (one slot k = 1..numopr per rule) with its
// limits, switches, source and destination codes and IDs, and the replacement bookkeeping.
// Flows cfs, volumes acre-feet (af).
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Slots of a rule's source and destination lists, of its plan list (type 41) and of the plan
// slots of a type-52 rule.
constexpr int max_rule_slots = 40;
constexpr int max_rule_plan_slots = 20;
// Rule types 1..54.
constexpr int max_rule_types = 54;

// Per-rule limits, monthly switches, step amounts and the reuse plan.
struct Opr1 {
    FArray<float, 2> oprmax;  // (maxopr, 13) limit per month (1..12, year-type order), year (13)
    FArray<float, 1> oprmaxm; // (maxopr) monthly limit in force
    FArray<float, 1> oprmaxa; // (maxopr) annual limit in force
    FArray<int, 2> imonsw;    // (maxopr, 12) switch per month
    FArray<float, 1> divds;   // (maxopr) step amount at the source
    FArray<float, 1> divde;   // (maxopr) step amount at the destination
    FArray<float, 1> divopr;  // (maxopr) step amount of the rule
    FArray<int, 1> ireuse;    // (maxopr) index of the reuse plan, 0 none
    FArray<float, 1> powrel;  // (maxres) release of each reservoir to its target in the step (cfs)
    void dimension();
};
extern Opr1 opr1;

// Rule types, switches, source and destination codes, carriers and plan lists; the step amount
// and call flag of each rule; the forecast and spill values of the instream stations.
struct Opr2 {
    FArray<int, 1> ityopr;     // (maxopr) type of each rule, 1..54
    FArray<int, 1> ioprsw;     // (maxopr) on/off switch, 0 off
    FArray<int, 1> ioprlim;    // (maxopr) types 46 and 52: number of destinations
    FArray<int, 2> iopsou;     // (40, maxopr) source codes
    FArray<int, 2> iopdes;     // (40, maxopr) destination codes; type 46: odd slots 2j-1
    FArray<int, 2> intern;     // (maxopr, 40) type 41: plans that limit the rule, 0 none
    FArray<int, 1> isetopr;    // (54) 1 when at least one rule of the type was read
    FArray<float, 1> divo;     // (maxopr) amount moved in the step (cfs)
    FArray<int, 1> icallop;    // (maxopr) call flag of the step
    FArray<float, 2> forecast; // (13, maxifr) forecast of each instream station by month (cfs)
    FArray<float, 1> rgspill;  // (maxifr) spill value of each instream station (a month number)
    FArray<float, 2> divoww;   // (maxopr2, maxopr) per-destination amounts of the month (cfs)
    FArray<float, 1> divowwx;  // (maxopr) the rule's extra detail value of the month
    FArray<int, 1> iobeg;      // (maxopr) first year the rule operates
    FArray<int, 1> ioend;      // (maxopr) last year the rule operates
    void dimension();
};
extern Opr2 opr2;

// IDs named by each rule.
struct Oprc {
    FArray<FStr<12>, 1> creusex;  // (maxopr) reuse plan
    FArray<FStr<12>, 2> ciopdex;  // (40, maxopr) destinations: slot 1 the first; type 52 odd slots
    FArray<FStr<12>, 1> ciopdex2; // (maxopr) a second destination
    FArray<FStr<12>, 2> ciopsox;  // (40, maxopr) sources: slot 1 the first
    FArray<FStr<12>, 1> ciopsox2, ciopsox5, ciopsox6; // (maxopr) further sources
    void dimension();
};
extern Oprc oprc;

// The plans of the type-52 rules and the replacement code of each diversion structure.
struct Repx {
    FArray<int, 2> ioppln;  // (20, maxopr) type 52: plan of destination j in slot 2j-1
    FArray<int, 1> ireptyp; // (maxdiv) replacement code of each diversion structure
    void dimension();
};
extern Repx repx;
