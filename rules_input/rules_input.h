// Operating rule input.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "state/common.h"

// ---- the rule reader ---------------------------------------------------------------------------

// Reads the operating rule file of response slot 13 (Operational_Right) on unit 55 into the rule
// record (blocks opr1, opr2, oprc, repx with corid, nameo, ropnk); iin is the unit of the open
// response file (20 from every caller), read for the file's name in the sequential response
// form. Every slot first gets its set-up values; then each card (format version 2, 1, or none
// given: each card tried as version 2, then as version 1) fills slot k = 1, 2, ... with the
// fields every rule has, and the section of the rule's type completes it. The data end at the
// end of the file, a blank line, or a card whose ID is blank, "0" or begins "End". Then the
// summary goes to the log and the cross-rule checks run. numopr (block ind) is the number of
// rules; 0 without a file ("-1"), which returns at once. Every fatal problem ends the run.
void oprinp(const int& iin);
// The 25-character label of a rule type (1..54; "" for any other value), as the reports print it.
std::string_view oprTypeName(const int& ityp);

// The reader's state while the operating rule file is read. The section of a rule's type takes
// it as it stands after the card: the slot k, the card's extra-record count and its IDs; it
// passes iprinto to every oprfind call and counts the lines of the administration-number table
// (scratch unit ntmp) in iprinta. Everything here starts at 0 on every reading of the file.
struct OprRead {
    int k = 0;           // slot of the rule being read
    int idumc = 0;       // the card's "# Str" (extra-record count), truncated toward zero
    bool on = true;      // false: the card switched the rule off
    FStr<12> cidvri;     // the rule's ID, left-adjusted
    FStr<12> ciopde;     // destination ID as read ("N/A" becomes "NA")
    FStr<12> ciopso1;    // source 1 ID, left-adjusted
    FStr<12> ciopso2;    // source 2 ID, left-adjusted; blank, "0" or "N/A" become "NA"
    FStr<12> creuse;     // reuse plan ID, left-adjusted; blank or "N/A" become "NA"
    float ciopso1x{};    // source 1 account as read (a real: a percent for some types)
    int iprinto = 0;     // lines of oprfind's switched-off list
    int iprinta = 0;     // lines of the administration-number table
    int koff = 0;        // rules switched off at their card
    int version = 0;     // the file's version: 0 not given, 1 or 2
    bool warned = false; // the version warning has been written
    FStr<12> lastId;     // ID of the last card read
    FVec<int, 60> ntype; // rules of each type 1..maxoprin, off ones included
};

// Set-up of a reading: the run-wide members of the rule input cleared and every slot
// 1..maxopr of the rule record given its set-up values (every member cleared first).
void oprinp_setup();

// Reads the next card of the file on unit 55 into slot r.k (steps of the card: the read by the
// file's version, the defaults and conventions of its fields, the end test on its ID, the years
// from the switch, the IDs left-adjusted and normalised, the type flags and the type check).
// False at the end of the data, with numopr set.
bool oprinp_card(OprRead& r);

// The section of the rule's type: completes slot r.k from the card and the rule's extra records;
// for a rule switched off at its card (r.on false) it only passes over those records.
void oprinp_type(OprRead& r);

// The sections of the rule types, called by oprinp_type with the same contract: reservoir
// releases (types 1, 2, 3, 9), reservoir exchanges and bookover (types 4 to 7).
void oprinp_res(OprRead& r);
void oprinp_exch(OprRead& r);
// The out-of-priority bookover (type 8) and the replacement reservoir (type 10).
void oprinp_oop(OprRead& r);
void oprinp_repl(OprRead& r);
// Reservoir re-diversion, special-limit storage and plan reset (types 30, 41, 42); reuse plan
// delivery (types 31, 32, 33); water-right based rules (types 36, 38, 39); well and augmentation
// plan rules (types 37, 43, 44).
void oprinp_resplan(OprRead& r);
void oprinp_reuse(OprRead& r);
void oprinp_wright(OprRead& r);
void oprinp_well(OprRead& r);
// The carrier rules (types 11, 14, 19) and the compact rules (types 13, 17, 18).
void oprinp_carrier(OprRead& r);
void oprinp_compact(OprRead& r);
// Interruptible supply and direct flow storage (types 15, 16); the recovery program's release
// rule, the sprinkler and soil moisture rules (types 20, 21, 22); the downstream call and the
// compact check (types 23, 40); the direct water right rule (type 26).
void oprinp_supply(OprRead& r);
void oprinp_switch(OprRead& r);
void oprinp_call(OprRead& r);
void oprinp_dwr(OprRead& r);
// Multiple ownership and multiple reservoir bookover (types 46, 52); the compact plan and the
// flow-reservoir control (types 50, 51); the named reservoir's storage program (types 53, 54).
void oprinp_multi(OprRead& r);
void oprinp_flowres(OprRead& r);
void oprinp_qz(OprRead& r);
// The bookover with reuse and the import with reuse (types 34, 35); the carrier with loss (type
// 45); the plan limits and the reuse to a plan, direct and by exchange (types 47, 48, 49).
void oprinp_bookreuse(OprRead& r);
void oprinp_carl(OprRead& r);
void oprinp_planlim(OprRead& r);
// The direct flow exchange and bypass (types 24, 25), the plan use direct and exchange (types
// 27, 28) and the plan spill (type 29).
void oprinp_direx(OprRead& r);
void oprinp_planuse(OprRead& r);
void oprinp_spill(OprRead& r);
// The monthly switches of a rule that reads no other extra record before them (kind 20 of
// oprfind with the card's count); for a rule switched off at its card they are only passed over
// and every month stays on. Returns r.on.
bool oprinp_monthlySwitches(OprRead& r);
// The reader's read-problem stop for a line of the operating rule file that cannot be read
// (the file, the last ID read, the line itself).
[[noreturn]] void oprinp_readProblem(const OprRead& r);
// The extra records of a reservoir release or exchange rule: the monthly switches, then the
// carriers; for a rule switched off at its card they are only passed over and the slots keep
// their set-up values. Returns r.on.
bool oprinp_extraRecords(OprRead& r);
// The same with the carriers of kind carrierKind (21 plain, 23 with their losses, 0 none: the
// monthly switches only).
bool oprinp_switchRecords(OprRead& r, const int& carrierKind);
// The source reservoir of rule r.k (slot 1, account check iacc) with iopsour 2; returns its node.
int oprinp_sourceReservoir(OprRead& r, const int& iacc);
// The number of accounts of reservoir nr (its entries of the running account index nowner).
int oprinp_accounts(const int& nr);
// Stops the run unless the account slot iacct of rule r.k is an account of reservoir nr (ID cres,
// `which` names the slot, e.g. "Source 1"): 1..its number of accounts; with lowest 0 also 0 (all
// accounts); with lowest -1 also -1..-n (its first n accounts).
void oprinp_checkAccount(const OprRead& r, const char* which, const FStr<12>& cres, const int& nr,
                         const int& iacct, const int& lowest);
// The plan that rule n (a rule above r.k, tied to it by an extra record) has resolved as its
// source 1: iopsou(1,n) when its source kind is a plan (7) and the index is 1..nplan; anything
// else (a rule off at its card, a reservoir or right source, a plan stored negated) stops the run
// with a message naming both rules.
int oprinp_associatedPlan(const OprRead& r, const int& n);
// Looks the destination ID of rule r.k up as a structure of kind itype (oprfind, account check
// iacc): when found, its index goes to iopdes(1, k) and the kind to iopdesr(k). Returns the
// index, 0 or less when not found.
int oprinp_destinationOf(OprRead& r, const int& itype, const int& iacc);

// A line of the administration-number table on the scratch unit ntmp (its header before the
// first line of the run): rule r.k with source r.ciopso1, the source right's number rsource, the
// rule's number as read rread and the number it uses, ropnk(r.k). Counts the line in r.iprinta.
void oprinp_adminTable(OprRead& r, const double& rsource, const double& rread);
// Messages shared by several rule types, each written to the log for rule k; the caller stops.
// A count that gives no intern value (types 40 and 41).
void oprinp_noIntern(const int& k);
// The destination right or plan records cannot be read (no head lines).
void oprinp_cannotReadRight(const int& k);
// A plan cplan of type iplntyp1 where another type is wanted.
void oprinp_planWrongType(const int& k, const FStr<12>& cplan, const int& iplntyp1);
// Source 2 ciopso2 missing or "NA".
void oprinp_source2Missing(const int& k, const FStr<12>& ciopso2);
// A source plan cplan of type iplntyp1 that is not a reuse plan of the right kind.
void oprinp_sourcePlanType(const int& k, const FStr<12>& cplan, const int& iplntyp1);
// A diversion type cdivtyp(k) the rule does not take.
void oprinp_divTypeWrong(const int& k);
// The percent of rule r.k (oprpct, from the source 1 account) outside its range; stops the run.
[[noreturn]] void oprinp_percentRange(const OprRead& r);
// A source 2 plan cplan of type iplntyp1 where a T&C plan (or a WWSP plan) is wanted.
void oprinp_tcPlanType(const int& k, const FStr<12>& cplan, const int& iplntyp1);
// A T&C return type iopsou(4,k) outside the range the rule takes.
void oprinp_returnType(const int& k);
// The check of rule r.k's source 2 T&C plan iopsou(3,k) against its return data for the T&C
// return type iopsou(4,k) (chkprf; a mismatch stops the run there).
void oprinp_checkReturns(const OprRead& r);

// The multiple-destination rules (their destination field begins "Multiple" and their Limit counts
// the destination records after the card): "Multiple" in the first eight columns of the
// destination field as read; the messages of a destination field without it, of a count out of
// range (ndes as counted), of a destination record that cannot be read, of a destination
// reservoir (cdest as read) other than the source reservoir csource, and of percents that do not
// sum to 100 (sum). The caller stops.
bool oprinp_isMultiple(const FStr<12>& ciopde);
void oprinp_notMultiple(const int& k);
void oprinp_destinationCount(const int& k, const int& ndes);
void oprinp_cannotReadMultiple(const int& k);
void oprinp_otherReservoir(const int& k, const FStr<12>& csource, const FStr<12>& cdest);
void oprinp_percentSum(const int& k, const float& sum);
// Passes over the comment lines before a record of the file on unit: lines whose first character
// is '#' or, with firstItem, whose first item begins with '#' (lines of blanks passed over too).
// The unit is left at the start of the next line; End when the file ends there.
IoStat oprinp_skipComments(const int& unit, const bool& firstItem);

// After the last card: the administration-number table copied from the scratch unit into the
// log, and the summary of the rules by type, with the counts of rules read, off and active.
void oprinp_sum(const OprRead& r);

// The cross-rule checks after the summary (the sprinkler and soil-moisture switches in the
// simulate modes, the plans that need a spill or a multiple-ownership rule, rules that must
// control a source alone, the pair of the named reservoir's rules) with the reminders between
// them; iprinto is the switched-off list counter of oprfind. A failed check stops the run or
// turns a rule off with a warning.
void oprinp_chk(int& iprinto);

// The reminders that list questionable rules and go on: C5 (rules sharing a limit, check file),
// the bookover within one reservoir (log), C15 (type 46 rules sharing a destination plan), C16
// (plan spills to an unusual place) and C17 (carrier losses on releases to augmentation and
// T&C plans, which it sets to 0), each of the last three a table on the check file.
void oprinp_c5();
void oprinp_book();
void oprinp_c15();
void oprinp_c16();
void oprinp_c17();

// The reader's stop: a blank line, the rule and "  Oprinp;  Stopped in Oprinp, see the log file
// (*.log)" to the screen and the log, then Stop 1.
[[noreturn]] void oprinp_stop();

// The plan-type message that the plan checks of many rule types share: rule k's type and ID, the
// destination ID and plan ID of the calling type, the plan's type and the plan types allowed.
// The caller then stops.
void oprinp_plantype(const int& k, const FStr<12>& cdest, const FStr<12>& cplan,
                     const int& iplntyp1);

// ---- reference resolution and extra records ----------------------------------------------------

// Turns the ID cx into the index iops1 of the table of kind itype, or reads the rule's extra
// records (kinds 20 to 27): see rules_input/oprfind.cpp for the kinds, the account checks, the
// switch handling and the miss modes istop. k is the slot of the rule being read, ion its
// switch-off mode for rights and earlier rules, iprinto the switched-off list counter, ioprsw1
// the rule's switch (callers pass ioprsw(k)), ityopr1 and cidvri its type and ID (only printed);
// rops2 is never read.
void oprfind(const int& ityopr1, const int& itype, const int& idumx, const int& k, const int& ion,
             int& iprinto, int& iops1, int& iops2, int& nx, FStr<12>& cx, const int& iacc,
             const int& istop, const float& rops2, int& ioprsw1, const FStr<12>& cidvri);

// The extra-record kinds 20 to 27 of oprfind (rules_input/oprfind_rec.cpp).
void oprfind_rec(const int& ityopr1, const int& itype, const int& idumx, const int& k, int& iops1,
                 int& iops2, int& nx, FStr<12>& cx, const int& istop, const FStr<12>& cidvri);

// Position of cx in the table of search kind itype (0 to 17; kinds 14 and 15 among the rules
// 1..k-1), the first or the last of equal IDs; 0 when absent.
int oprfind_find(const int& itype, const FStr<12>& cx, const int& k, const Match& m);

// oprfind's stop: "  Stopped in Oprfind, see the log file (*.log)" after a rule, to the screen
// and the log, then Stop 1.
[[noreturn]] void oprfind_stop();

// The report of an earlier rule cx that rule cidvri names but that is not above it in the file.
void oprfind_norule(const FStr<12>& cidvri, const FStr<12>& cx);

// The ID indexes of the rule input (block oprx): built over the station, plan and right tables
// when the reading starts, rule k added once its card is stored, dropped at the end.
void buildRuleIndexes();
void addRuleToIndexes(const int& k);
void dropRuleIndexes();

// A slot of a rule as the echo shows it: the ID as written, the number it resolved to and, for a
// destination or a source, its account.
struct RuleSlotEcho {
    FStr<12> id;
    int n;
    int account = 0;
};
// The resolved slots of a rule for the echo: the rule itself (its ID and type), the destination,
// the two sources, the reuse plan, the loss and limit, the three associated rules and the
// diversion type.
struct RuleEcho {
    RuleSlotEcho rule, destination, source1, source2, reuse;
    float oprloss1, oprlimit;
    RuleSlotEcho assoc1, assoc2, assoc3;
    FStr<12> cdivtyp1;
};
// A diagnostic echo of rule k's resolved slots to unit nlog (not called by the reader): type,
// destination, sources, reuse plan, loss, limit, associated rules, diversion type and the
// carriers of slots 1 to 10 that are set (intern(k, i), named by cntern(i)).
void oprinout(const int& nlog, const int& k, const RuleEcho& r, const FArray<int, 2>& intern,
              const FArray<FStr<12>, 1>& cntern);

// ---- network checks of a rule -----------------------------------------------------------------

// Stops the run unless node iscd lies on the walk of ndns2 nodes from node iss (iss included;
// iss ends as the last node examined). csource and cdest are the nodes' IDs, printed only.
void oprdown(const int& nlog, const int& maxsta, const int& ndns2, int& iss, const int& iscd,
             const FArray<int, 1>& idncod, const FStr<12>& cidvri, const FStr<12>& csource,
             const FStr<12>& cdest);

// The exchange point of destination node idcdd and source node idcds into iopsoux; stops the
// run when there is none.
void oprexp(const int& nlog, const int& maxsta, const int& idcdd, const int& idcds,
            const FArray<int, 1>& idncod, const FArray<int, 1>& ndnnod, int& iopsoux,
            const FStr<12>& cidvri);

// ---- replacement reservoir table ---------------------------------------------------------------

// Registers the type 10 rule k in slot n of the replacement table (block repx, reprnk and reprnkx
// of right), re-sorts the table by administration number and, for every diversion nd, stores in
// irepexp(n, nd) 0 when the reservoir releases to it directly, the river node of the exchange,
// or -1 when the reservoir cannot serve it (a warning in the log; the next diversion follows).
void getrep(const int& n, const int& k);
// The first n slots in order of increasing administration number reprnk into ireprnk (equal
// numbers in slot order), and the smallest number into reprnkx.
void repsort(const int& n, const int& maxrep, FArray<int, 1>& ireprnk,
             const FArray<double, 1>& reprnk, double& reprnkx);

// ---- plan return check and file version sniffing -----------------------------------------------

// Checks the T&C plan iptc (plan return type iprf1) that a rule names as source 2 against its
// return entries nrtnpp/pcttotpp for the card's T&C return type iopsou4 (1 standard, 2 fixed,
// 3 mixed). iprob = 0 on return; a mismatch stops the run. ityopr1 and cidvri are printed.
void chkprf(const int& nlog, const int& iptc, const int& iprf1, const int& ityopr1,
            const int& iopsou4, const int& maxplan, const int& maxrtnpp,
            const FArray<int, 1>& nrtnpp, const FArray<float, 1>& pcttotpp, int& iprob,
            const FStr<12>& cidvri);

// The layout version of a file without a version line, from its first data record on unit inx:
// itype 13 operating rule file (nx = 0), 31 irrigation practice file (nx = 1 or 2). Writes its
// advice to the log and steps back so that the record is read again.
void chkver(const int& nlog, const int& inx, const int& itype, int& nx, const FStr<256>& filena);
