// Blocks of the operating rule input: the rule table (one slot k = 1..numopr per rule) with its
// limits, switches, source and destination codes and IDs, and the replacement bookkeeping.
// Flows cfs, volumes acre-feet (af), losses and efficiencies percent.
//
// Index order is part of the contract with the rule routines: the slot k is the first index of
// imonsw, oprmax, intern, internt, oprlossc and ropdes, and the last index of iopdes, iopsou,
// ciopdex, ciopsox, opreff, ioppln and divoww.
#pragma once

#include "farray.h"
#include "idindex.h"
#include "platform/fstr.h"

// Slots of a rule's source and destination lists (maxopr2), of its carrier list (maxcary), of
// its plan list (type 41) and of the plan slots of a type-52 rule.
constexpr int max_rule_slots = 40;
constexpr int max_rule_plan_slots = 20;
// Rule types 1..54 (the type table has maxoprin = 60 entries, 55..60 undefined).
constexpr int max_rule_types = 54;

// Per-rule limits, monthly switches, efficiencies, step amounts and the reuse plan.
struct Opr1 {
    FArray<float, 2> oprmax; // (maxopr, 13) limit per month (1..12, year-type order), year (13), af
    FArray<float, 1> oprmaxm; // (maxopr) what remains of the monthly limit, af
    FArray<float, 1> oprmaxa; // (maxopr) what remains of the annual limit, af
    FArray<int, 2> imonsw;    // (maxopr, 12) switch per month: 0 off, 1 on (daily: a day number)
    FArray<float, 2> opreff;  // (12, maxopr) monthly efficiencies, percent
    FArray<float, 1> oprpct;  // (maxopr) a percent of types 24 to 28 and 45
    FArray<float, 1> dcrdivs; // (maxopr) decree amounts of types 24 to 26
    FArray<float, 1> dcrdive; // (maxopr)
    FArray<float, 1> divds;   // (maxopr) step amount at the source (used against dcrdivs)
    FArray<float, 1> divde;   // (maxopr) step amount at the destination (against dcrdive)
    FArray<float, 1> divopr;  // (maxopr) step amount of the rule
    FArray<int, 1> ireuse;    // (maxopr) index of the reuse plan, 0 none
    FArray<float, 1> powrel;  // (maxres) release of each reservoir to its target in the step (cfs)
    FArray<float, 1> powreq;  // (maxres) target release each reservoir still has to make (af)
    FArray<int, 1> ipowsw;    // (maxres) year switch of a power right (none is ever read)
    void dimension();
};
extern Opr1 opr1;

// Rule types, switches, years, loss and limit fields, source and destination codes, carriers;
// the step results of each rule; the run-wide flags of the rule input; the compact data and the
// forecast and spill values of the instream stations.
struct Opr2 {
    FArray<int, 1> ityopr;       // (maxopr) type of each rule, 1..54
    FArray<int, 1> ioprsw;       // (maxopr) on/off switch, 0 off
    FArray<int, 1> iobeg;        // (maxopr) first year the rule operates
    FArray<int, 1> ioend;        // (maxopr) last year the rule operates
    FArray<float, 1> oprloss;    // (maxopr) loss percent; -1: carrier losses given per carrier
    FArray<float, 1> oprlimit;   // (maxopr) the limit field (a volume, a code or a count)
    FArray<int, 1> ioprlim;      // (maxopr) the limit field truncated: a limit code or a count
    FArray<int, 2> iopsou;       // (maxopr2, maxopr) source codes
    FArray<int, 2> iopdes;       // (maxopr2, maxopr) destination codes; type 46: odd slots 2j-1
    FArray<int, 2> intern;       // (maxopr, maxcary) carriers in delivery order; type 41: plans
    FArray<int, 2> internt;      // (maxopr, maxcary) kind of each carrier: 1 carrier, 2 return
    FArray<float, 2> oprlossc;   // (maxopr, maxcary) loss percent of each carrier
    FArray<float, 2> ropdes;     // (maxopr, maxcary) per-slot real values (percentages)
    FArray<int, 1> iexpoint;     // (maxopr) river node where an exchange reach ends
    FArray<float, 1> divreqa;    // (maxopr) demand or requirement of the rule at run time
    FArray<int, 1> isetopr;      // (maxoprin) 1 when a rule of the type was read; (51) its slot
    FArray<float, 1> divo;       // (maxopr) amount moved in the step (cfs)
    FArray<float, 2> divoww;     // (40, maxopr) detail values of the rule detail file
    FArray<float, 1> divowwx;    // (maxopr) extra value of the rule detail file
    FArray<int, 1> icallop;      // (maxopr) call flag of the step
    FArray<float, 1> demopr;     // (maxuse) demand of each diversion user available to the rules
    int ideplete;                // 1 when a rule's diversion type begins "Depletion"
    int iexchang;                // 1 when a rule of type 24 or 25 is read
    int numrg, irg1, irg2, isp1; // compact records; flags of types 17 and 18 and of their spill
    FArray<float, 1> qdebt, qdebtx, qcarry; // (maxrg) debt and carry-over per compact record
    FArray<float, 2> qdel, qindex;          // (13, maxrg) delivery and index supply tables
    FArray<float, 2> forecast; // (13, maxifr) forecast of each instream station by month (cfs)
    FArray<float, 1> rgspill;  // (maxifr) spill value of each instream station (a month number)
    void dimension();
};
extern Opr2 opr2;

// The values the compact rules (types 17 and 18) hold from one call to the next, one per compact
// (maxrg slots): the largest need and the largest allowance of the step (cfs, restarted by the
// step's first call) and the November and December index volumes of the year (af).
struct Rgrgc {
    FArray<float, 1> qneed1, aloifr1, qnov, qdec; // (maxrg)
    void dimension();
};
extern Rgrgc rgrgc;

// IDs named by each rule and its diversion type.
struct Oprc {
    FArray<FStr<12>, 1> creusex;  // (maxopr) reuse plan
    FArray<FStr<12>, 2> ciopdex;  // (maxopr2, maxopr) destinations: slot 1 the first
    FArray<FStr<12>, 1> ciopdex2; // (maxopr) a second destination
    FArray<FStr<12>, 2> ciopsox;  // (maxopr2, maxopr) sources: slot 1 the first
    FArray<FStr<12>, 1> ciopsox2, ciopsox5, ciopsox6; // (maxopr) further sources
    FArray<FStr<12>, 1> cdivtyp; // (maxopr) diversion type, "Diversion" when blank
    void dimension();
};
extern Oprc oprc;

// The kinds of each rule's destination and source 1, the plans of the type-52 rules, the
// replacement code of each diversion structure and the replacement reservoir table (rules of
// type 10, slot n = 1..irepn in file order).
struct Repx {
    FArray<int, 1> iopdesr, iopsour; // (maxopr) lookup kind of destination and source 1, 0 none
    FArray<int, 2> ioppln;           // (20, maxopr) type 52: plan of destination j in slot 2j-1
    FArray<int, 1> ireptyp;          // (maxdiv) replacement code of each diversion structure
    int irepn;                       // slots of the replacement table in use
    FArray<int, 1> irepk, irepnr, irepown, irepmax, ireplim; // (maxrep) rule, reservoir, account
    FArray<int, 1> ireprnk; // (maxrep) slot i-th in order of administration number
    FArray<int, 2> irepexp; // (maxrep, maxdiv) 0 direct release to diversion nd, else exchange node
    // The replacement reservoirs' total release and total delivery of the step so far (af),
    // restarted at the step's first call.
    float reltot, divtot;
    void dimension();
};
extern Repx repx;

// ID indexes of the tables an operating rule's references are resolved against, built when the
// rule input starts and dropped when it ends; while `on` is 0 the lookup scans the tables.
struct Oprx {
    int on;
    IdIndex ifr, res, div, well, plan;    // stations: cifrid, cresid, cdivid, cdividw, pid
    IdIndex isfRight, resRight, divRight; // rights: cisfwr, creswr, crigid
    IdIndex wellRight, wellRightCut;      // crigidw, and its IDs cut at the first '.' or 'W'
    IdIndex rule, carrierRule;            // corid of the rules read: all, types 11 and 19
    FArray<FStr<12>, 1> cutw;             // (maxdvrw) the cut well right IDs
    void dimension();
};
extern Oprx oprx;
