// keptVisits: the visits of the priority walk that took nothing, kept for a step by the entry's
// position in the list. A walk that starts again (a well that pumped, a return upstream, a
// seepage pass) visits every entry before again, most of them on flows and values that did not
// change for them: such a visit is made by its outcome alone. What a kept visit read:
// - a direct flow right: the flows on its way down (flowStamps tells when they may have changed
//   for it) and its structure's own values (its users' demand, its use, its rights' decrees
//   used, its transmountain limit), changed only by its own rights taking water, by the wells
//   that supplement it and by entries of other kinds;
// - a well right that did not pump: its well's values (demand, use, its rights' decrees used) and
//   the demand of the diversion it supplements, changed by its well's rights pumping, by that
//   diversion's rights and its other wells and by entries of other kinds.
// A visit kept before the last forgetting (base) holds not.
#include "keptvisits.h"

#include <algorithm>
#include <vector>

#include "accounting/accounting.h"

namespace {
struct Kept {
    bool on = false;
    bool active = false; // visits are kept and repeated (from the first walk again of the step)
    unsigned base = 1;
    std::vector<KeptVisit> visit;   // by position iw in the list
    std::vector<unsigned> own;      // own[nd]: the count of the last change of structure nd
    std::vector<unsigned> wellOwn;  // wellOwn[nwe]: the same for well nwe
};
Kept kept;

inline bool holds(KeptVisit& v, const unsigned* st) {
    if (v.seq < kept.base) return false;
    if (v.kind == 3) {
        if (v.seq < kept.own[(size_t)v.nd]) return false;
        if (v.seq < st[v.check] && !flowStampsUnchanged(v.seq, v.iscd, v.scope)) return false;
    } else if (v.kind == 6) {
        if (v.seq < kept.wellOwn[(size_t)v.nwe]) return false;
        if (v.nd2 > 0 && v.seq < kept.own[(size_t)v.nd2]) return false;
    } else {
        return false;
    }
    v.seq = flowStampsCount();
    return true;
}
} // namespace

void keptVisitsStep(const bool& on, const int& ntorig) {
    kept.on = on && flowStampsOn() && ntorig >= 1;
    kept.active = false;
    if (!kept.on) return;
    // The step's count goes on from the last step's: a new base forgets what that step kept.
    // When the count started again (or the tables' sizes changed) everything is cleared.
    const unsigned base = flowStampsNext();
    const size_t nown = (size_t)std::max(ind.numdiv, 0) + 1;
    const size_t nwell = (size_t)std::max(wel.numdivw, 0) + 1;
    if (base <= kept.base || kept.visit.size() != (size_t)ntorig + 1 || kept.own.size() != nown ||
        kept.wellOwn.size() != nwell) {
        kept.visit.assign((size_t)ntorig + 1, KeptVisit{});
        kept.own.assign(nown, 0u);
        kept.wellOwn.assign(nwell, 0u);
    }
    kept.base = base;
}

bool keptVisitsOn() { return kept.on; }

void keptVisitsAgain() {
    if (kept.on) kept.active = true;
}

void keptVisitsForget() {
    if (kept.on) kept.base = flowStampsNext();
}

void keptVisitsStructureChanged(const int& nd) {
    if (kept.on && nd >= 1 && nd < (int)kept.own.size()) kept.own[(size_t)nd] = flowStampsNext();
}

void keptVisitsWellChanged(const int& nwe) {
    if (kept.on && nwe >= 1 && nwe < (int)kept.wellOwn.size())
        kept.wellOwn[(size_t)nwe] = flowStampsNext();
}

bool keptVisitsStructureKnown(const int& nd) {
    return nd >= 1 && nd < (int)kept.own.size();
}

bool keptVisitsWellKnown(const int& nwe) {
    return nwe >= 1 && nwe < (int)kept.wellOwn.size();
}

KeptVisit* keptVisitAt(const int& iw) {
    if (!kept.active || iw < 1 || iw >= (int)kept.visit.size()) return nullptr;
    return &kept.visit[(size_t)iw];
}

bool keptVisitHolds(KeptVisit& v) {
    const unsigned* st = flowStampsData();
    return kept.active && st != nullptr && holds(v, st);
}

bool keptVisitMayHold(const int& iw) {
    return kept.active && iw >= 1 && iw < (int)kept.visit.size() &&
           kept.visit[(size_t)iw].seq >= kept.base;
}

Repeated keptVisitsRepeat(const int& iw0, const int& n) {
    Repeated r;
    const unsigned* st = flowStampsData();
    FArray<int, 1>& imcdl = callcom.imcdl;
    if (!kept.active || iw0 < 1 || st == nullptr || imcdl.lbound() != 1 ||
        imcdl.extent() < ind.numsta)
        return r;
    int* call = imcdl.data() - 1;
    const int top = std::min(n, (int)kept.visit.size() - 1);
    int iw = iw0;
    for (; iw <= top; ++iw) {
        KeptVisit& v = kept.visit[(size_t)iw];
        if (!holds(v, st)) break;
        r.l1 = v.kind;
        r.l2 = v.l2;
        if (v.kind == 3) {
            keptVisitCall(v, call[v.iscd]);
            r.ishort = v.ishort;
            r.direct = true;
        } else {
            r.well = true;
        }
    }
    r.count = iw - iw0;
    return r;
}
