// Water-right and plan operations: the operating rules that act on the yield of a direct flow
// right whose decree is split by the rule's percentage into a source part (dcrdivs, kept by the
// right's own structure) and a split-off part (dcrdive), bypassed downstream (type 25), taken by
// exchange elsewhere (type 24) or credited to a changed water right plan (type 26). What the
// calls of a time step charged to the two parts is in divds and divde. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// ---- the split-decree rules --------------------------------------------------------------------
// Direct flow bypass (type 25), one visit of the priority walk: the source structure diverts its
// own share in priority (through the diversion solver), the bypassed share leaves the river
// further down at the destination (a diversion user, reservoir accounts or a plan), directly or
// through carriers (with losses, or a release to the river and its recapture), and the source
// structure then diverts what is left of the whole decree. divactx (cfs) is what the call charged
// to the source right; ishort 1 when the destination or the source share stayed short. ncallx
// counts the traced calls (ichk 125 and ccall the rule's ID).
void directby(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// Direct flow exchange (type 24): as the bypass, but the split-off share is diverted by the
// destination at its own node (or the first carrier's) as far as the river from there down to
// the outlet has water free for it; the source share is taken without the solver. A reservoir
// destination that is off moves nothing. Traced with ichk 124.
void directex(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// Direct water right to a plan (type 26): the source structure diverts its share, the plan's
// share is taken out at the source node and credited to the plan's supply, then the source
// diverts more of its own share up to its demand. Once a time step; with limit code 5 only while
// the project flag iflow of the type 51 rule equals the rule's iopsou(6). divactx = what the
// call moved (cfs). Traced with ichk 126.
void directwr(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx,
              const int& iflow);

// ---- the reservoir-account rules ---------------------------------------------------------------
// Direct flow storage (type 16): the percentage iopsou(4) of direct right iopsou(1)'s allowance
// is stored in account iopdes(2) (or the first -iopdes(2) accounts) of reservoir iopdes(1), the
// rest held in the river from the reservoir down to the right's structure; the right is charged
// the whole allowance used. divactx = the amount stored (cfs), ishort 0. Traced with ichk 116.
void directfs(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// Out-of-priority bookover (type 8): books stored water from account iopsou(2) of reservoir
// iopsou(1) over to the accounts iopdes(2) of reservoir iopdes(1) (charging its junior right
// intern(1)) or back to the out-of-priority plan ireuse (-iopdes(1)), within the plan's volume
// above what the senior right iopsou(3) can still store, the destination's room and the source
// account's water; the plan's volume shrinks by the amount. divactx = the volume as a rate (cfs,
// 0 below 0.001). Traced with ichk 108.
void oopbook2(const int& iw, const int& l2, float& divactx, int& ncallx);
// Out-of-priority diversion (type 38): a diversion user or reservoir accounts (iopdes) divert
// out of priority against the senior storage right iopsou(1), whose remaining decree drops by
// the volume; the destination's own right iopsou(3) (a direct right, or minus a storage right)
// limits it, up to ten carriers carry it, and the plan ireuse records it. divactx = the amount
// (cfs); ishort 1 when a diversion stayed short of its share. Traced with ichk 138.
void oopdiv(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// Multiple reservoir bookover (type 52): the content of account iopsou(2) of reservoir
// iopsou(1) is booked over to oprlimit accounts of the same reservoir by percent or volume
// (cdivtyp), each capped by a rate and its free space, feeding the tied winter water plans.
// Once a time step; no amount goes to the driver. Traced with ichk 152.
void divmultr(const int& iw, const int& l2, int& ncallx);

// ---- the plan and alternate-point rules --------------------------------------------------------
// Alternate point diversion (type 39): the direct flow right iopsou(1) diverted at its priority
// at another diversion (iopsou(3) > 0) or pumped at a well (-iopsou(3)) for the diversion
// iopdes(1), charged to the right's decree; ground water makes up the free flow a well leaves
// negative. divactx the amount (cfs), ishort 1 when the destination stayed short. Traced with
// ichk 139.
void divalt(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx);
// Import with reuse (type 35): import plan iopsou(1)'s import of the step enters the river at its
// node and is taken out at the destination plan iopdes(1)'s node (or the first carrier's) for
// that plan's supply, within the carriers' capacities and the free flow at the delivery point.
// divact the amount (cfs), ishort 1 when less than the allowance. Traced with ichk 135.
void divimpr(const int& iw, const int& l2, int& ishort, float& divact, int& ncallx);
// Multiple ownership (type 46): source plan iopsou(1)'s supply shared among the destination plans
// that are on by their percentages (winter water users less what they diverted); only plan
// supply and storage move, no amount goes to the driver. Traced with ichk 146.
void divmulti(const int& iw, const int& l2, int& ncallx);

// ---- helpers shared by the split-decree rules (splitdecree.cpp) --------------------------------
// The source part and the split-off part of rule l2's decree not yet charged in the step.
void splitDecreeLeft(const int& l2, float& dcrdiv1, float& dcrdiv2);
// Charges a call of rule l2 to the two parts of the decree of its source right lr: source to
// divds, split to divde. Every amount is charged once, to the part it was taken from, so that a
// later call of the step sees exactly what is left; the check build stops the run when the parts
// do not add up to the right's decree or a part is overdrawn.
void splitDecreeCharge(const int& l2, const int& lr, const float& source, const float& split);
// q taken as the source right's diversion it stands for, q / culimit, with the consumptive
// fraction culimit of a depletion rule: 0 when culimit is 0 or less (such a rule moves nothing).
float perCulimit(const float& q, const float& culimit);
// The demand of diversion user iuse that the rules serve: divsw under demand types 4 and 5,
// else divreq.
float userDemand(const int& iuse);
// Lowers the demand of user iuse by q: divreq alone under demand types 1 to 3 (not floored),
// else divreq floored at 0 and divsw.
void lowerDemand(const int& iuse, const float& q);
// Takes q out of the river at node iscd and the nodes below it, to the outlet.
void takeBelow(const float& q, const int& iscd);
// The node of least avail on the walk of ndns nodes from iscd.
int leastBelow(const int& iscd, const int& ndns, const FStr<12>& ccallby);
// The destination of a bypass or exchange rule l2 (kind ndtype, index nd2): its node idcd2x, its
// user iuse2 (a diversion) or first account iown2 and account count nown2 (a reservoir), and its
// demand or room divreqx2 (cfs over the step factor fac). Returns 0 when the destination is on,
// 3 a diversion, 4 a plan and 5 a reservoir that is off (the node is known in every case). who
// names the rule in the account check.
int splitDestination(const int& l2, const int& ndtype, const int& nd2, const float& fac,
                     const FStr<12>& who, int& idcd2x, int& iuse2, int& iown2, int& nown2,
                     float& cursa, float& divreqx2);
// The clean-up below a node after a rule's moves: the least avail on the walk of ndns nodes from
// node is looked at (imcd, its value avail(imcd) before the clean-up in value); a value of
// -0.001 or less whose nearest integer is 0 or more is set to 0 at that node. False when the
// nearest integer is negative: the caller stops the run.
bool cleanBelow(const int& node, const int& ndns, const FStr<12>& ccallby, int& imcd, float& value);
