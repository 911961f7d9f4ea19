// The walk's calls of the machinery: the step's and each entry's set-up, the clean flow state,
// the changes the primitives report and the questions on the flow state.
#include "internal.h"

#include "accounting/accounting.h"

WalkState walkst;
const BlockRegistrar walkstBlock("walkst", walkst);

void walkNewRun() { keptVisitsNewRun(); }

void walkStepStart() {
    walkst = WalkState{};
    keptLeastReset();
    flowStampsReset();
    keptVisitsStep(!walkPlain(), ind.ntorig);
}

void walkStepEnd() {
    walkst = WalkState{};
    keptLeastEnable(false);
    // The run table of the network is for the walks only (keptLeastReset laid it out).
    riverRunsKnown(nullptr, 0);
    keptVisitsStep(false, 0);
}

namespace {
// The instream, storage, direct and well rights report every change they make of avail (through
// the primitives), of what their visits read and of the call locations.
bool reports(const int& l1) { return l1 == 1 || l1 == 2 || l1 == 3 || l1 == 6; }
} // namespace

void walkEntry(const int& iw, const int& l1) {
    keptVisitsAt(iw);
    if (!reports(l1)) {
        walkst.clean = false;
        keptLeastForget();
        keptVisitsForget();
    }
    // The instream, storage and direct rights may be answered from the least nodes kept.
    keptLeastEnable(l1 == 1 || l1 == 2 || l1 == 3);
}

void walkEntryDone(const int& l1) {
    keptLeastEnable(false);
    // A well right tied to plans leaves the least nodes to be found again.
    if (!reports(l1) || (l1 == 6 && plancom.iplanwon != 0)) {
        walkst.clean = false;
        keptLeastForget();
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

Repeated walkRepeat(const int& iw0, const int& n) {
    if (walkPlain()) return Repeated{};
    flowStampsSync();
    return keptVisitsRepeat(iw0, n);
}

bool walkMayRepeat(const int& iw) { return keptVisitMayHold(iw); }

bool walkStillClean() { return walkst.clean && !walkPlain(); }

bool walkEnteredClean() {
    const bool c = walkStillClean();
    walkst.clean = false;
    return c;
}

void walkLeftClean() { walkst.clean = !walkPlain(); }

void walkMarkClean() { walkst.clean = !walkPlain(); }

void walkAvailChanged(const FArray<float, 1>& a) {
    if (&a == &sy2b.avail) keptLeastForget();
}

void walkAvailLowered(const int& node) { keptLeastLowered(node); }

void walkStructureChanged(const int& nd) { keptVisitsStructureChanged(nd); }

void walkStationChanged(const int& nf) { keptVisitsStationChanged(nf); }

void walkWellChanged(const int& nwe) { keptVisitsWellChanged(nwe); }

void walkLeastBelow(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    dnmfsoKept(iscd, ndns, imcd, ccallby);
}

int& walkCallAt(const int& n) { return keptVisitsCallAt(n); }
