// Carrier deliveries: the operating rule routines that deliver a structure's, a right's or a
// reservoir right's water through carrier structures. Flows cfs, volumes af.
#pragma once

#include <string>

#include "control/control.h"
#include "platform/platform.h"
#include "state/common.h"

// Type 11: takes river water at the headgate of its source (diversion structure iopsou(1) > 0,
// direct right -iopsou(1) or storage right -iopsou(1), at the operating location iopsou(3)),
// carries it through the structures intern(l2, 1..10) and delivers it to user iopdes(2) of
// diversion iopdes(1) or into account iopdes(2) (n, or the first n for -n) of reservoir
// -iopdes(1), losing oprloss percent on the way to a reservoir (returned through the source
// structure's return table unless the rule names a recharge plan). Limited by the destination's
// demand and room, the source's capacity and decree, every carrier's room, the limit oprlimit and
// the least free flow below the headgate (counting a user's own returns of the step). ishort: 1
// when no water reaches the headgate or the downstream flow leaves the user short; divactx: the
// amount taken at the source (cfs); ncallx: the trace counter ncall(11).
void divcar(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);

// Type 14: takes river water at the headgate of source structure iopsou(1) > 0, or of the
// structure of direct right -iopsou(1), and carries it through intern(l2, 1..10) to user
// iopdes(2) of diversion iopdes(1) or into account iopdes(2) (n, or the first n for -n) of
// reservoir -iopdes(1), like type 11 without loss, limit or operating location, and capped by
// the rule's demand constraint: the source structure's remaining demand (iopsou(4) = 1) or what is
// left of the rule's constrained volume divreqa (af), which it lowers by what it takes. ishort,
// divactx (cfs at the headgate) and ncallx (ncall(14)) as for type 11.
void divcar1(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);

// Type 31: takes the water of direct right iopsou(1) at the headgate of the right's structure and
// carries it without loss through intern(l2, 1..10) to user iopdes(2) of diversion iopdes(1) or
// into account iopdes(2) (n, or the first n for -n) of reservoir -iopdes(1), in one step, as far
// as the destination's demand or room, the right's decree left, the structure's and every
// carrier's room and the least free flow below the headgate allow. With a reuse plan ireuse a
// user's returns are credited to the plan (rtnsecr) instead of the river. ishort: 1 when no water
// reaches the headgate of a user (use type up to 3); divactx: the amount taken (cfs); ncallx: the
// trace counter ncall(31).
void divcarr(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);

// Type 19 (split channel): takes the water of source structure iopsou(1) > 0, or of the structure
// of direct right -iopsou(1), at the node of the split-location structure iopsou(5) and carries
// it through intern(l2, 1..10) to user iopdes(2) of diversion iopdes(1), limited also by the
// water of account iopsou(4) of reservoir iopsou(3) when that is not 0. Silent on every early
// exit. ishort and divactx (cfs at the split node) as for type 11. The rule input refuses the
// type when it is on.
void divcar2(const int& iw, const int& l2, int& ishort, float& divactx);

// Type 45 (carrier with loss): takes river water at the node of its source (diversion structure
// iopsou(1) > 0, or direct right or storage right -iopsou(1), at the administration diversion
// -iopsou(3) when it names one) and carries it through the carriers and river returns
// intern(l2, 1..10), each carrier losing oprlossc percent, to user iopdes(2) of diversion
// iopdes(1) or into account iopdes(2) (n, or the first n for -n) of reservoir -iopdes(1). The
// carriers' losses return to the river through their own return tables (credited to the plan
// ireuse, a recharge or WWSP plan), and what they make available is taken again. Limited as well
// by the miscellaneous limit ioprlim (a reservoir's target, a diversion's demand, one or two
// type 47 volume limits, the spill account) and, with code 5, on only while the type 51 flag
// iflow equals iopsou(6). ishort: 1 for a delivery to a consumptive user; divactx: the amount
// taken at the source (cfs); ncallx: the trace counter ncall(45).
void divcarl(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx,
             const int& iflow);

// The bookings of an amount divact (cfs) taken at headgate iscd of structure nd1 and delivered
// without loss: into accounts iownx, nrown1 of reservoir nd2 (divact x fac af: cursto, qres(2),
// and accr(2) through accou with free space cursa) when toReservoir, else to
// user iuse (usemon up, divreq down); then qdiv(18) and qdiv(5) at iscd and divmon of nd1.
void bookDelivered(bool toReservoir, const int& nd2, const int& iuse, const int& iownx,
                   const int& nrown1, const float& cursa, const int& iscd, const int& nd1,
                   const float& divact, const float& fac);

// The bookings of an amount divact (cfs) that rule l2 carries: divmon of each carrier
// intern(l2, 1..10), up to the first empty slot, and qdiv(18) at its node; then, when
// toDestination (a user reached through a structure other than the source), qdiv(19) at the node
// of destination structure nd2 and its divmon.
void bookCarried(const int& l2, const float& divact, bool toDestination, const int& nd2);

// The destination accounts of reservoir nr that a rule names by iacc: the first -iacc accounts
// when iacc is negative, else account iacc alone (who and id name the routine and the rule in
// the stop on an account the reservoir has not). iown: the first; nro: their count.
void destinationAccounts(const char* who, const FStr<12>& id, const int& nr, const int& iacc,
                         int& iown, int& nro);

// The free space (af) of accounts iown .. iown + nro - 1, summed in that order.
float accountsRoom(const int& iown, const int& nro);
// Adds the current-step share of return entries iri..ire (their delay table's first step times
// the entry's percent) to sy4.avwret at each entry's node and every node below it.
void addOwnReturns(const int& iri, const int& ire);

// The head of a carrier delivery's trace: a blank line, the line `rule` followed by rule l2's ID,
// the line of its kinds `kinds` and a blank line.
void carrierTraceHead(const char* rule, const int& l2, const std::string& kinds);

// The titles of the columns every carrier delivery's trace line starts with: the routine, the
// year, the month, the day and the node (or station) named `node`.
TraceTitles carrierTitles(const char* node);
