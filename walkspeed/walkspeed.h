// The speed machinery of the priority walk, behind one interface. Most visits of a walk take
// nothing, and a walk that starts again visits every entry before again on flows that mostly did
// not change: the machinery keeps what it found (the least node below each node, the visits that
// took nothing, the runs of the network) while nothing it read changes, and answers from it.
// The allocation routines (the walk, the direct, instream, storage and well rights, the solver and
// the accounting primitives) ask it through the calls declared here and know nothing of how it
// answers. Every call has a plain path, the routine's own steps: node-by-node walks, every visit
// made, nothing kept from one call to the next. The two paths give the same bytes in every
// output; the plain one (walkPlain) is the reference the fast one is compared with.
// Changes are reported in one place: the accounting primitives that change avail (take-out,
// reservation, returns, depletions, the round-off, a rule's own setting through availSet) tell
// the machinery where, so that the round-off and the negative-flow checks look at the nodes that
// changed. An operating rule changes avail only through them, but not what the kept visits read
// of their structures, which are looked at again after it; a power right reports nothing and has
// everything kept forgotten before and after it (every question is a scan while it runs).
#pragma once

#include "platform/fstr.h"
#include "state/farray.h"
#include "walkspeed/mode.h"
#include "walkspeed/runs.h"

// ---- the walks of a step (the walk driver) -----------------------------------------------------
// A new run: what was laid out from the last run's priority list is made again.
void walkNewRun();
// The start and the end of a step's walks (the network and the list do not change between).
void walkStepStart();
void walkStepEnd();
// Entry iw of the list, of right kind l1 (1 instream, 2 storage, 3 direct, 5 rule, 6 well), is
// visited next: a kind that does not report its own changes has everything kept forgotten and
// the call locations the repeats left unrecorded recorded first, so that it may read and set
// avail and the call locations directly. walkEntryDone follows the entry's routine.
void walkEntry(const int& iw, const int& l1);
void walkEntryDone(const int& l1);
// The walk starts again from the top after water moved or a return went upstream (the call
// locations were cleared); a walk ended (the call locations the repeats left are recorded).
void walkRestarted();
void walkEnded();
// The entries from iw0 on (up to n) whose kept visits hold, made as those visits at once, the
// call locations recorded (on the plain path, and where none holds, count 0). Of the last its
// kind (l1) and right (l2), the shortage of the last direct right among them (ishort, unchanged
// when none) and whether a direct, an instream or a well right was among them. The walk's own
// work at an entry (statistics, round-off) is done by the caller first.
struct Repeated {
    int count = 0, l1 = 0, l2 = 0, ishort = 0;
    bool direct = false, instream = false, well = false;
};
Repeated walkRepeat(const int& iw0, const int& n);
// Whether the entry at iw has a kept visit that may hold (the walk's repeats are worth trying).
bool walkMayRepeat(const int& iw);
// The same, changing nothing (for assertions).
bool walkWouldRepeat(const int& iw);

// ---- a clean flow state --------------------------------------------------------------------------
// Whether no value of avail is below 0, as the walk's round-off at the entry left it, with nothing
// run since that may have changed that (never on the plain path, where every round-off and check
// is made): the round-offs and checks that would find nothing are then left out. walkStillClean
// only reads; walkEnteredClean reads and clears (the visit may change avail); walkLeftClean tells
// that the visit leaves no value below 0; walkMarkClean follows the walk's own round-off.
bool walkStillClean();
bool walkEnteredClean();
void walkLeftClean();
void walkMarkClean();

// ---- changes ------------------------------------------------------------------------------------
// The primitives that change avail report it: a is the array they changed (only the flow state's
// avail, sy2b.avail, counts; the trial copies do not).
void walkAvailChanged(const FArray<float, 1>& a);
// avail of the single node was lowered, nothing else changed (an instream reservation).
void walkAvailLowered(const int& node);
// divact was taken at iscd and the next ndns - 1 nodes below (the take-out), or a return only
// raised avail at node and below (no negative share).
void walkAvailTaken(const FArray<float, 1>& a, const int& iscd, const int& ndns,
                    const float& divact);
void walkAvailRaised(const FArray<float, 1>& a, const int& node, const int& count);
// avail is about to change at node alone, or at count nodes from node down the network (a
// change reported with walkAvailChanged has no place: the next questions look at every node).
void walkAvailSet(const FArray<float, 1>& a, const int& node);
void walkAvailWay(const FArray<float, 1>& a, const int& node, const int& count);
// What a visit of a direct, instream or well right reads of its structure, station or well
// changed: structure nd's demand, use or rights' decrees used; instream station nf's reach
// values; well nwe's use, decrees used or demand.
void walkStructureChanged(const int& nd);
void walkStationChanged(const int& nf);
void walkWellChanged(const int& nwe);

// ---- questions ----------------------------------------------------------------------------------
// The index (0-based) of the first node at or after from (0-based) of a(1..numsta) whose value is
// below limit, numsta when none: a scan of the nodes, answered during the walks on the fast path
// from the nodes of the flow state's avail kept below 0 (limit 0 or less).
int walkNextBelow(const FArray<float, 1>& a, const int& numsta, const float& limit,
                  const int& from);
// dnmfso2 on avail: imcd the node of least avail on the walk of ndns nodes from iscd, of equal
// values the most upstream; answered from the least nodes kept while the walk's own rights run.
void walkLeastBelow(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);
// The solver's searches of the least node below iscd (walkLeastBelow, noted for what follows).
void walkSolverLeast(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);
// The solver's last search of the least node below iscd, after its takes: walkLeastBelow, except
// where only whether that node holds more than 0.001 cfs is read afterwards (a direct flow right
// called from the walk, not traced) and no node of the way can hold 0.001 cfs or less (the floor
// of the last search, lowered by the takes since, is above it): imcd is then left as the last
// search found it, a node of the way that holds more than 0.001 cfs like every other.
void walkLeastAfterTake(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby);
// The call location recorded at node n (callcom.imcdl(n)), as the walk has it at its entry: the
// visits a walk repeats at once record theirs when the node's is next read or written. Every use
// of imcdl by a right the walk calls goes through it.
int& walkCallAt(const int& n);
// The walk of dnmfso2 from every node 1..numsta to the outlet at once, on av (any array of the
// nodes): least(n) the node of least av below n, the node the walk finds. False (least then means
// nothing) on the plain path, or when a count ndnnod does not reach exactly the outlet or a value
// is no number: the caller then walks node by node.
bool walkLeastOfAll(const FArray<float, 1>& av, FArray<int, 1>& least);

// ---- visits that took nothing
// -------------------------------------------------------------------- A right whose visit is
// entered clean from the walk and not traced asks first whether a visit it made before and that
// took nothing holds (nothing it read has changed since): if so, the visit is made by that outcome
// (the call location recorded, ishort set for a direct right) and ends at once. Otherwise it is
// made, and its end tells what it found, so that a visit that took nothing is kept for the next
// time (the same entry, the same right). The visit of entry iw, right l2 of kind (the walk's l1): 3
// a direct flow right (divrig) at its structure's node (at), 1 an instream flow right over its
// station's reach (ifrrig2) at the station's node, 6 a well right (welrig3) of well at.
struct VisitKey {
    int kind = 0, iw = 0, l2 = 0, at = 0;
};
// A direct right's repeat sets its shortage (ishort).
bool walkVisitRepeat(const VisitKey& k, int* ishort = nullptr);
// What the visit found, by kind.
struct VisitEnd {
    // A direct right: its structure and user, whether the solver was called, its reasons, the
    // shortage it left, what it took and the node the call location was recorded from (-1 none
    // known).
    int nd = 0, iuse = 0;
    bool solver = false;
    int iwhy = 0, iwhy2 = 0, ishort = 0;
    float divact = 0.0f;
    int mcall = -1;
    // An instream right: its station, whether some reach node reserved water, whether a call
    // location was recorded (from node least), the reach's last node and its least shortfall.
    int nf = 0;
    bool reserved = false, called = false;
    int least = -1, last = 0;
    float actmin = 0.0f;
    // A well right: the diversion it supplements (0 none); kept when it did not pump and wrote
    // no warning (keep).
    int nd2 = 0;
    bool keep = false;
};
void walkVisited(const VisitKey& k, const VisitEnd& e);
