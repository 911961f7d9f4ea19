// The machinery's own declarations, shared by its files and its tests; the allocation routines
// use walkspeed.h.
#pragma once

#include <cstddef>

#include "platform/platform.h"
#include "state/common.h"
#include "state/registry.h"
#include "state/walk_blocks.h"
#include "walkspeed/walkspeed.h"


// The walk of dnmfso2 from every node 1..numsta to the outlet at once: least(n) the node of least
// avail below n, the same node the walk finds. False (least then means nothing) when a count
// ndnnod does not reach exactly the outlet or a value is NaN: the caller then walks node by node.
bool dnmfsoAll(const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
               const FArray<int, 1>& ndnnod, const int& numsta, FArray<int, 1>& least);
// The answers of dnmfso2 for walks from a node to the outlet (ndns = ndnnod), kept while avail
// does not change. keptLeastReset at the start of a step's walks checks the network, lays out
// its run table (riverRunsKnown) and forgets every answer; keptLeastForget must follow every change
// of avail while answers are taken; keptLeast gives imcd only while enabled (keptLeastEnable),
// false otherwise or when it cannot (the caller then walks).
void keptLeastReset();
void keptLeastForget();
// avail of the single node was lowered (nothing else changed): only the answers of the nodes
// whose way down passes it are forgotten (every answer, when the network's places are not known
// or too many nodes were lowered since the last forgetting).
void keptLeastLowered(const int& node);
// Whether keptLeast may answer (set at every visit of the walk: kept inline).
inline void keptLeastEnable(const bool& on) { keptlst.enabled = on; }
bool keptLeast(const int& iscd, int& imcd);
// A count that changes with every keptLeastForget and keptLeastLowered: whenever avail changed
// (read at every visit: kept inline).
inline unsigned keptLeastGeneration() { return keptlst.changes; }
// Whether the kept answers can be given: every count ndnnod reaches exactly the outlet (set by
// keptLeastReset).
bool keptLeastUsable();
// Which nodes' avail changed during a step's walks in a way that can change a visit that took
// nothing at a call node holding 0.001 cfs or less (flowstamps.cpp). flowStampsReset at the
// start of the walks copies avail; flowStampsSync compares avail with the copy when the kept
// least nodes were forgotten since it last did, numbers the changes that matter with a count that
// runs on from step to step, stamps their nodes and the nodes below them, and returns the count;
// flowStampsData() is the stamps by node (a number below the step's first: none in the step;
// null when the stamps are off); flowStampsNext takes the next number for a change of something
// else. flowStampsUnchanged(seq, iscd, m): no change numbered above seq on the way down from
// iscd to m (m 0: to the outlet); flowStampsOutlet(n): the outlet n drains to (0 when off).
void flowStampsReset();
bool flowStampsOn();
unsigned flowStampsSync();
// avail changed since the kept least nodes' generation gen0 (keptLeastGeneration) only quietly:
// every value that changed was above 0.001 before and after. A comparison with the copy would find
// nothing to look at, so when the copy was compared at gen0 it counts as compared now (the copy
// keeps values on the same side of 0.001 instead of the new ones, which the comparisons treat
// alike).
void flowStampsQuiet(const unsigned& gen0);
unsigned flowStampsCount();
unsigned flowStampsNext();
bool flowStampsUnchanged(const unsigned& seq, const int& iscd, const int& m);
int flowStampsOutlet(const int& n);
// A kept visit of a direct right at iscd that the changes since seq on its way down leave as it
// was, by the nodes' values now: held at its call node m at 0, m still at 0 and every other node
// changed between iscd and m above 0, iscd with side 1 above 0.001 and with side -1 at 0.001 or
// less; with m 0 (nothing at 0.001 or less on its way), every node changed on the whole way down
// above 0.001. False also past 128 changes.
bool flowStampsStillHeld(const unsigned& seq, const int& iscd, const int& m, const int& side);
// The places of the nodes in the network (null when the stamps are off): the nodes whose way down
// passes node n, n itself too, are those m with tin[m] in tin[n]..tout[n].
const int* flowStampsTin();
const int* flowStampsTout();
// The depth of node n: how many nodes lie below it on its way down (null when off). Of two nodes
// on one way down, the lower has the smaller depth.
const int* flowStampsDepth();
// A count that changes whenever the places of the nodes are made again (another network).
unsigned flowStampsPlacings();
const FlowStampEvent* flowStampsEvents(size_t& n);
const unsigned* flowStampsData();
// The up stamps by place (null when off): up[tin[n]] above seq tells that some change numbered
// above seq lies on the way down from n.
const unsigned* flowStampsUp();
// The climb of keptLeast up a run of nodes a..b numbered one after the other (each drains into
// the next, values av0[a - 1..b - 1]), from b up to a: least[y] the node of least value from y
// down to the river's end, of equal values the most upstream, carried in (below, vb) from the
// node below b (below 0 and vb infinite past the outlet); stamp[y] = gen for each node answered.
// False at a value that is no number, the nodes below it answered and it and those above not.
bool riverRunClimb(const float* av0, const int& a, const int& b, int& below, float& vb, int* least,
                   unsigned* stamp, const unsigned& gen);
// dnmfso2 on avail, answered from the kept least nodes when the walk goes to the outlet
// (ndns = ndnnod(iscd)) and answers may be taken.
void dnmfsoKept(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);
// True when every count ndnnod(1..numsta) reaches exactly the outlet along idncod.
bool countsReachOutlet(const FArray<int, 1>& idncod, const FArray<int, 1>& ndnnod,
                       const int& numsta);

// ---- kept visits (keptvisits.cpp) -----------------------------------------------------------
// The visits of the priority walk kept for a step (keptvisits.cpp): a visit of a direct flow
// right, an instream reach right or a well right that took nothing, kept by its position in the
// list, which a later visit of the same entry would repeat while nothing it read has changed
// since. Used by divrig, ifrrig2 and welrig3 (which keep and repeat their own visits) and by the
// walk (which repeats a stretch of them at once).

// At the start of a step's walks, after flowStampsReset: forget the last step's visits; on, keep
// visits in this step's walks of the ntorig entries of the list.
void keptVisitsStep(const bool& on, const int& ntorig);
// A new run's set-up: the lists of the entries by structure and well are made again.
void keptVisitsNewRun();
// The walk starts again after water moved (a well that pumped, a return upstream): from now on
// visits are kept and repeated. The step's first walk keeps none, nor do the seepage passes:
// most steps walk once or twice, and comparing the flows after every change would cost more
// than a repeat could save.
void keptVisitsAgain();
// Forget every kept visit: something that may change what they read runs next, and may read or
// write any call location directly (what the stretches had still to record is recorded first).
void keptVisitsForget();
// A routine that reports none of its changes runs next (an operating rule): every kept visit is
// looked at again, a direct right's holding only while the values of its right and structure it
// read are as they were and its flows' changes (which the comparison of the flows finds) leave
// it, the others' not at all; the call locations the stretches left are recorded first.
void keptVisitsOtherRuns();
// Structure nd's own values (its users' demand, its use, its rights' decrees used) changed: the
// visits of its rights and of the wells that supplement it are forgotten.
void keptVisitsStructureChanged(const int& nd);
// Instream station nf's reach values (what its rights reserved at each node) changed: the
// visits of its rights are forgotten.
void keptVisitsStationChanged(const int& nf);
// Well nwe's values (its use, its rights' decrees used, its demand) changed: the visits of its
// rights are forgotten.
void keptVisitsWellChanged(const int& nwe);
// Whether a visit of entry iw may be kept now.
bool keptVisitsTaken(const int& iw);
// Whether entry iw's kept visit holds (after flowStampsSync): one that no change of the flows
// can have moved since it last held does, any other is tested; if so it is copied to v and marked
// as found to hold now.
bool keptVisitHolds(const int& iw, KeptVisit& v);
// Keeps v as entry iw's visit at the step's flow count seq, or forgets entry iw's.
void keptVisitKeep(const int& iw, const unsigned& seq, const KeptVisit& v);
void keptVisitDrop(const int& iw);
// Whether entry iw has a kept visit that may hold.
bool keptVisitMayHold(const int& iw);
// The same, as an assertion asks it: nothing is forgotten.
bool keptVisitWouldHold(const int& iw);
// The call location recorded at node n (callcom.imcdl(n)) as the walk has it at its current
// entry: the visits a walk repeats in a stretch record theirs only when the node's location is
// next read or written, or when the walk ends. Every use of imcdl during the walks goes through
// it; keptVisitsAt tells the entry the walk is at (the stretches lie before it).
int& keptVisitsCallAt(const int& n);
void keptVisitsAt(const int& iw);
// The walk starts again with every call location cleared: what the stretches had still to
// record is dropped.
void keptVisitsCallsCleared();
// A walk ended: the stretches record their call locations.
void keptVisitsWalkEnd();
// The call location a kept direct-right visit with call node call records.
inline void keptVisitCall(const int& call, int& imcd1) {
    if (call == 0)
        imcd1 = 0;
    else if (!(imcd1 > 0))
        imcd1 = call;
}

// A direct right's kept visit (again 1 or 2) made again on the flows as they are now, from what
// it reads of the visit (its node, reason, transmountain limit, the structure nd read only for
// that, and outlet), without the structure's values it read, which have not changed since: false
// when the visit would take water or find no flow at its node (nothing was done then); else its
// call location is recorded in imcd1, keep tells whether it is kept again and, if so, now holds
// its call, check and scope nodes.
struct KeptCall {
    int call = 0, check = 0, scope = 0;
};
bool divrigAgainAt(const int& iscd, const int& again, const bool& transmountain, const int& nd,
                   const int& outlet, int& imcd1, bool& keep, KeptCall& now);
// Whether entry iw has a kept visit that its structure's values still allow but that its flows
// may not: the one a walk repeating it would make again with divrigAgainAt, copied to v.
bool keptVisitAgainOf(const int& iw, KeptVisit& v);

// The entries iw0, iw0 + 1, ... (up to n) whose kept visits hold (after flowStampsSync), made
// as those visits: the call locations recorded (those of a stretch that no change reached when
// next used, see keptVisitsCallAt); a direct right whose flows changed is made again with
// divrigAgainAt where it can be. Gives how many; of the last its
// kind (l1) and right (l2), the shortage of the last direct right among them (ishort, unchanged
// when none) and whether a direct, an instream or a well right was among them.
Repeated keptVisitsRepeat(const int& iw0, const int& n);

// ---- the changes of avail and its nodes below 0 (availlog.cpp) -------------------------------
// What changed where, and the nodes below 0 (the block availlg, state/walk_blocks.h).
// The step's walks start (after flowStampsReset) and end.
void availLogStep(const bool& on);
// A change of avail (the flow state's) at count nodes from node down the network; at a place
// not known.
void availLogWay(const int& node, const int& count);
void availLogAll();
// The flow stamps' reader: whether it must compare every node; else the nodes (0-based, in
// order, each once) of the ways since it last looked, in nodes. availLogStampsRead marks the ways
// read (also after a comparison of every node).
bool availLogStampsAll();
const std::vector<int>& availLogStampsNodes();
void availLogStampsRead();
// The index (0-based) of the first node at from or after (from 0-based) whose avail is below
// limit, numsta when none, as a scan of the nodes finds it.
int availNextBelow(const FArray<float, 1>& avail, const int& numsta, const float& limit,
                   const int& from);
// Whether no node's avail is below 0 (false when that is not known at once).
bool availNoneBelow();
