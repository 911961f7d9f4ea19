// The walk's calls of the machinery: the step's and each entry's set-up, the clean flow state,
// the changes the primitives report and the questions on the flow state.
#include "internal.h"

#include <algorithm>
#include <limits>
#include <string>

#include "accounting/accounting.h"

WalkState walkst;
const BlockRegistrar walkstBlock("walkst", walkst);

void walkNewRun() { keptVisitsNewRun(); }

void walkStepStart() {
    walkst = WalkState{};
    keptLeastReset();
    flowStampsReset();
    availLogStep(true);
    keptVisitsStep(!walkPlain(), ind.ntorig);
}

void walkStepEnd() {
    walkst = WalkState{};
    keptLeastEnable(false);
    // The run table of the network is for the walks only (keptLeastReset laid it out).
    riverRunsKnown(nullptr, 0);
    availLogStep(false);
    keptVisitsStep(false, 0);
}

namespace {
// The instream, storage, direct and well rights report every change they make of avail (through
// the primitives), of what their visits read and of the call locations.
bool reports(const int& l1) { return l1 == 1 || l1 == 2 || l1 == 3 || l1 == 6; }
// The operating rules report every change of avail too (through the primitives), but not of what
// the visits read: everything else sets avail as it likes.
bool reportsAvail(const int& l1) { return reports(l1) || l1 == 5; }

// A change of avail, wherever it is: what the least nodes and the solver's floor held is gone.
void availMoved() {
    keptLeastForget();
    walkst.floor = std::numeric_limits<float>::quiet_NaN();
    walkst.quiet = false;
}
} // namespace

void walkEntry(const int& iw, const int& l1) {
    keptVisitsAt(iw);
    if (!reportsAvail(l1)) {
        availLogAll();
        ++availlg.untracked;
    }
    if (!reports(l1)) {
        walkst.clean = false;
        // A rule reports every change of avail (each forgets the least nodes kept): one that
        // changes none leaves them, and the flows need no comparison after it.
        if (!reportsAvail(l1)) keptLeastForget();
        keptVisitsOtherRuns();
    }
    // The instream, storage and direct rights may be answered from the least nodes kept; a
    // direct right that is not traced reads of the solver's last least node only whether it
    // holds more than 0.001 cfs.
    keptLeastEnable(l1 == 1 || l1 == 2 || l1 == 3);
    walkst.looseOk = l1 == 3 && ind.ichk != 203;
}

void walkEntryDone(const int& l1) {
    keptLeastEnable(false);
    walkst.looseOk = false;
    if (!reportsAvail(l1)) {
        --availlg.untracked;
        availLogAll();
    }
    // A well right tied to plans leaves the least nodes to be found again.
    if (!reports(l1) || (l1 == 6 && plancom.iplanwon != 0)) {
        // A rule that leaves no value below 0 leaves the flow state clean.
        walkst.clean = l1 == 5 && availNoneBelow();
        if (l1 != 5) keptLeastForget();
    }
}

void walkRestarted() {
    keptVisitsCallsCleared();
    keptVisitsAgain();
}

void walkEnded() {
    keptVisitsWalkEnd();
    keptLeastForget();
    walkst.clean = false;
}

bool walkStillClean() { return walkst.clean && !walkPlain(); }

bool walkEnteredClean() {
    const bool c = walkStillClean();
    walkst.clean = false;
    return c;
}

void walkLeftClean() { walkst.clean = !walkPlain(); }

void walkMarkClean() { walkst.clean = !walkPlain(); }

Repeated walkRepeat(const int& iw0, const int& n) {
    if (walkPlain()) return Repeated{};
    flowStampsSync();
    return keptVisitsRepeat(iw0, n);
}

bool walkMayRepeat(const int& iw) { return keptVisitMayHold(iw); }

bool walkWouldRepeat(const int& iw) { return keptVisitWouldHold(iw); }

void walkAvailChanged(const FArray<float, 1>& a) {
    if (&a != &sy2b.avail) return;
    availLogAll();
    availMoved();
}

void walkAvailSet(const FArray<float, 1>& a, const int& node) { walkAvailWay(a, node, 1); }

void walkAvailWay(const FArray<float, 1>& a, const int& node, const int& count) {
    if (&a != &sy2b.avail) return;
    availLogWay(node, count);
    availMoved();
}

void walkAvailTaken(const FArray<float, 1>& a, const int& iscd, const int& ndns,
                    const float& divact) {
    if (&a != &sy2b.avail) return;
    availLogWay(iscd, std::max(ndns, 1));
    keptLeastForget();
    if (iscd == walkst.lastIscd && ndns == walkst.lastNdns) {
        const float before = walkst.floor;
        walkst.floor = before - divact;
        walkst.quiet = walkst.quiet && before > 0.001f && walkst.floor > 0.001f;
    } else {
        walkst.floor = std::numeric_limits<float>::quiet_NaN();
        walkst.quiet = false;
    }
}

void walkAvailRaised(const FArray<float, 1>& a, const int& node, const int& count) {
    if (&a != &sy2b.avail) return;
    availLogWay(node, count);
    keptLeastForget();
    // Raised at node and below: quiet when node lies on the solver's last way (which then holds
    // every node raised), whose values were all above 0.001.
    if (walkst.quiet) {
        const int* tin = flowStampsTin();
        const int* tout = flowStampsTout();
        const int s = walkst.lastIscd;
        walkst.quiet = tin != nullptr && tout != nullptr && node >= 1 && node <= ind.numsta &&
                       s >= 1 && s <= ind.numsta && tin[node] <= tin[s] && tin[s] <= tout[node] &&
                       walkst.lastNdns == sy2.ndnnod(s) && walkst.floor > 0.001f;
    }
}

void walkAvailLowered(const int& node) {
    availLogWay(node, 1);
    keptLeastLowered(node);
}

int walkNextBelow(const FArray<float, 1>& a, const int& numsta, const float& limit,
                  const int& from) {
    return availNextBelow(a, numsta, limit, from);
}

void walkStructureChanged(const int& nd) { keptVisitsStructureChanged(nd); }

void walkStationChanged(const int& nf) { keptVisitsStationChanged(nf); }

void walkWellChanged(const int& nwe) { keptVisitsWellChanged(nwe); }

void walkLeastBelow(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    dnmfsoKept(iscd, ndns, imcd, ccallby);
}

void walkSolverLeast(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    dnmfsoKept(iscd, ndns, imcd, ccallby);
    walkst.lastIscd = iscd;
    walkst.lastNdns = ndns;
    walkst.lastImcd = imcd;
    walkst.floor = sy2b.avail(imcd);
}

void walkLeastAfterTake(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    if (!(walkst.looseOk && !walkPlain() && iscd == walkst.lastIscd &&
          ndns == walkst.lastNdns && walkst.floor > 0.001f)) {
        walkSolverLeast(iscd, ndns, imcd, ccallby);
        return;
    }
    imcd = walkst.lastImcd;
#ifdef WADIMORA_CHECKED
    int m = iscd;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, ndns, m, "DsaMod-check");
    const float v = sy2b.avail(m);
    if (!(v > 0.001f && v >= walkst.floor && sy2b.avail(imcd) > 0.001f))
        runtimeError("walkLeastAfterTake: the least node left from before the take (" +
                     std::to_string(imcd) + ") stands not for the walk's (" + std::to_string(m) +
                     ")");
#endif
}

int& walkCallAt(const int& n) { return keptVisitsCallAt(n); }
