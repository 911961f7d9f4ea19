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
