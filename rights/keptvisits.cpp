// keptVisits: the visits of the priority walk that took nothing, kept for a step by the entry's
// position in the list. A walk that starts again after water moved (a well that pumped, a return
// upstream) visits every entry before again, most of them on flows and values that did not
// change for them: such a visit is made by its outcome alone. What a kept visit read:
// - a direct flow right: the flows on its way down (flowStamps tells when they may have changed
//   for it) and its structure's own values (its users' demand, its use, its rights' decrees
//   used, its transmountain limit), changed only by its own rights taking water, by the wells
//   that supplement it and by entries of other kinds;
// - an instream reach right that reserved nothing: the flows on its way down (its reach and,
//   when it records a call location, the way of the call) and its station's reach values,
//   changed only by the station's rights reserving water and by entries of other kinds;
// - a well right that did not pump: its well's values (demand, use, its rights' decrees used) and
//   the demand of the diversion it supplements, changed by its well's rights pumping, by that
//   diversion's rights and its other wells and by entries of other kinds.
// A change of a structure, a station or a well forgets the visits of the entries that read it
// (by lists made from the priority list once a run); anything else that may change what they
// read forgets them all (base: a visit kept before it holds not).
#include "keptvisits.h"

#include <algorithm>
#include <vector>

#include "accounting/accounting.h"

namespace {
// What the walk reads of a kept visit at every repeat, and the rest.
struct Hot {
    unsigned seq = 0; // the step's flow count when kept or last found to hold; 0 none
    int check = 0;    // a direct or instream right: its check node; 0 none (it reads no flow)
    int iscd = 0, call = 0;
    int scope = 0, ti = 0;             // KeptVisit::scope; the place of iscd (flowStampsTin)
    unsigned char kind = 0, again = 0; // KeptVisit::kind, ::again
    bool callOp = false;               // an instream right records a call location
};
// Lists of entry positions by structure or well: pos[first[i]..first[i + 1] - 1].
struct Lists {
    std::vector<int> first, pos;
    void make(const std::vector<std::pair<int, int>>& of, const int& n) {
        first.assign((size_t)n + 2, 0);
        for (const auto& [i, iw] : of) ++first[(size_t)i + 1];
        for (int i = 1; i <= n + 1; ++i) first[(size_t)i] += first[(size_t)i - 1];
        pos.assign(of.size(), 0);
        std::vector<int> at(first.begin(), first.end() - 1);
        for (const auto& [i, iw] : of) pos[(size_t)at[(size_t)i]++] = iw;
    }
    bool known(const int& i) const { return i >= 1 && i + 1 < (int)first.size(); }
};
struct Kept {
    bool on = false;
    bool active = false; // visits are kept and repeated (from the first walk again of the step)
    unsigned base = 0;
    int ntorig = 0;
    bool listsMade = false;
    std::vector<Hot> hot; // by position iw in the list
    std::vector<KeptVisit> cold;
    Lists ofStructure, ofStation, ofWell;
};
Kept kept;

// The entries that read structure nd, station nf or well nwe: the direct rights of nd, the
// instream rights of nf, the well rights of nwe and the well rights of the wells that
// supplement nd.
void makeLists(const int& ntorig) {
    const FArray<int, 2>& nwrord = sy2.nwrord;
    const int numdiv = std::max(ind.numdiv, 0), numdivw = std::max(wel.numdivw, 0);
    const int numifr = std::max(ind.numifr, 0);
    std::vector<std::pair<int, int>> of, stations, wells; // (structure, station or well, position)
    for (int iw = 1; iw <= ntorig; ++iw) {
        if (!nwrord.within(iw, 2)) break;
        const int l1 = nwrord(1, iw), l2 = nwrord(2, iw);
        if (l1 == 1) {
            if (!ifr.iifrco.within(l2)) continue;
            const int nf = ifr.iifrco(l2);
            if (nf >= 1 && nf <= numifr) stations.emplace_back(nf, iw);
        } else if (l1 == 3) {
            if (!dv3.idivco.within(l2, 2)) continue;
            const int nd = dv3.idivco(1, l2);
            if (nd >= 1 && nd <= numdiv) of.emplace_back(nd, iw);
        } else if (l1 == 6) {
            if (!wel.idivcow.within(l2, 2)) continue;
            const int nwe = wel.idivcow(1, l2);
            if (nwe < 1 || nwe > numdivw || !wel.idivcow2.within(nwe)) continue;
            wells.emplace_back(nwe, iw);
            const int nd2 = wel.idivcow2(nwe);
            if (nd2 >= 1 && nd2 <= numdiv) of.emplace_back(nd2, iw);
        }
    }
    kept.ofStructure.make(of, numdiv);
    kept.ofStation.make(stations, numifr);
    kept.ofWell.make(wells, numdivw);
}

// Whether the visit kept at iw (its cell h) holds, with the flow stamps st (after
// flowStampsSync) and the base: a structure's, station's or well's change has already forgotten
// it; a direct right's flows, when its check node was stamped since, are looked at event by
// event. An instream right's are always looked at: a node of its reach that held 0 and gains
// stamps only itself, not the outlet.
// No change on the whole way down (the up stamp) is looked at before the events one by one.
// A direct right's kept visit took nothing for a reason its flows cannot change (again 1), for no
// flow below its node with flow at the node (again 2) or for no flow at its node (again 0): its
// outcome is its call location and that reason, which the nodes changed since tell by their
// values now (its node on its side of 0.001 for again 2 and 0); held at its call node at 0
// (scope), or with nothing at 0.001 or less below it (call 0, again 1).
inline bool directStillHeld(const Hot& h) {
    if (h.scope != 0) {
        const int side = h.again == 2 ? 1 : (h.again == 0 ? -1 : 0);
        return flowStampsStillHeld(h.seq, h.iscd, h.scope, side);
    }
    return h.call == 0 && h.again == 1 && flowStampsStillHeld(h.seq, h.iscd, 0, 0);
}
inline bool holds(const Hot& h, const unsigned* st, const unsigned* up, const unsigned& base) {
    if (h.seq < base) return false;
    if (h.check == 0 || (h.kind == 3 && h.seq >= st[h.check]) || up[h.ti] <= h.seq) return true;
    if (h.kind == 3) return directStillHeld(h);
    return h.scope != 0 && flowStampsUnchanged(h.seq, h.iscd, h.scope);
}

void forgetListed(const Lists& l, const int& i) {
    if (!l.known(i)) return;
    for (int k = l.first[(size_t)i]; k < l.first[(size_t)i + 1]; ++k)
        kept.hot[(size_t)l.pos[(size_t)k]].seq = 0;
}
} // namespace

void keptVisitsStep(const bool& on, const int& ntorig) {
    kept.on = on && flowStampsOn() && ntorig >= 1;
    kept.active = false;
    if (!kept.on) return;
    // The step's count goes on from the last step's: a new base forgets what that step kept.
    // When the count started again (or the list's size changed) everything is cleared.
    const unsigned base = flowStampsNext();
    if (base <= kept.base || kept.ntorig != ntorig) {
        kept.listsMade = false;
        kept.hot.assign((size_t)ntorig + 1, Hot{});
        kept.cold.assign((size_t)ntorig + 1, KeptVisit{});
        kept.ntorig = ntorig;
    }
    kept.base = base;
    // The priority list and the rights' structures and wells do not change during a run.
    if (!kept.listsMade) {
        makeLists(ntorig);
        kept.listsMade = true;
    }
}

void keptVisitsNewRun() { kept.listsMade = false; }

void keptVisitsAgain() {
    if (kept.on) kept.active = true;
}

void keptVisitsForget() {
    if (kept.on) kept.base = flowStampsNext();
}

// Visits are kept only from the first walk again of the step: before it there is none to forget.
void keptVisitsStructureChanged(const int& nd) {
    if (kept.active) forgetListed(kept.ofStructure, nd);
}

void keptVisitsStationChanged(const int& nf) {
    if (kept.active) forgetListed(kept.ofStation, nf);
}

void keptVisitsWellChanged(const int& nwe) {
    if (kept.active) forgetListed(kept.ofWell, nwe);
}

bool keptVisitsTaken(const int& iw) { return kept.active && iw >= 1 && iw <= kept.ntorig; }

bool keptVisitHolds(const int& iw, KeptVisit& v) {
    const unsigned* st = flowStampsData();
    const unsigned* up = flowStampsUp();
    if (!keptVisitsTaken(iw) || st == nullptr || up == nullptr) return false;
    Hot& h = kept.hot[(size_t)iw];
    if (!holds(h, st, up, kept.base)) return false;
    h.seq = flowStampsCount();
    v = kept.cold[(size_t)iw];
    return true;
}

void keptVisitKeep(const int& iw, const unsigned& seq, const KeptVisit& v) {
    if (!keptVisitsTaken(iw)) return;
    // A direct or instream right's nodes within the network (an instream right's check node 0
    // when it reads no flow), a well's, a station's and a structure's within the lists.
    const auto node = [](const int& n) { return n >= 1 && n <= ind.numsta; };
    bool fits = false;
    if (v.kind == 3)
        fits = node(v.check) && node(v.iscd) && kept.ofStructure.known(v.nd);
    else if (v.kind == 1)
        fits = (v.check == 0 || node(v.check)) && node(v.iscd) && kept.ofStation.known(v.nd);
    else if (v.kind == 6)
        fits = kept.ofWell.known(v.nwe) && (v.nd2 == 0 || kept.ofStructure.known(v.nd2));
    if (!fits) {
        keptVisitDrop(iw);
        return;
    }
    Hot& h = kept.hot[(size_t)iw];
    h.seq = seq;
    h.check = v.kind == 3 || v.kind == 1 ? v.check : 0;
    h.iscd = v.iscd;
    h.call = v.call;
    h.scope = h.check != 0 ? v.scope : 0;
    const int* tin = flowStampsTin();
    h.ti = h.check != 0 && tin != nullptr ? tin[v.iscd] : 0;
    h.kind = (unsigned char)v.kind;
    h.again = v.kind == 3 ? (unsigned char)v.again : 0;
    h.callOp = v.kind == 1 && v.callOp;
    kept.cold[(size_t)iw] = v;
}

void keptVisitDrop(const int& iw) {
    if (keptVisitsTaken(iw)) kept.hot[(size_t)iw].seq = 0;
}

bool keptVisitAgainOf(const int& iw, KeptVisit& v) {
    if (!keptVisitsTaken(iw)) return false;
    const Hot& h = kept.hot[(size_t)iw];
    if (h.seq < kept.base || h.again == 0) return false;
    v = kept.cold[(size_t)iw];
    return true;
}

bool keptVisitMayHold(const int& iw) {
    return keptVisitsTaken(iw) && kept.hot[(size_t)iw].seq >= kept.base;
}

Repeated keptVisitsRepeat(const int& iw0, const int& n) {
    Repeated r;
    const unsigned* st = flowStampsData();
    const unsigned* up = flowStampsUp();
    FArray<int, 1>& imcdl = callcom.imcdl;
    if (!kept.active || iw0 < 1 || st == nullptr || up == nullptr || imcdl.lbound() != 1 ||
        imcdl.extent() < ind.numsta)
        return r;
    // The count, the base and the stamps do not change on the way.
    int* call = imcdl.data() - 1;
    const unsigned now = flowStampsCount(), base = kept.base;
    Hot* hot = kept.hot.data();
    const int top = std::min(n, kept.ntorig);
    int iw = iw0, lastDirect = 0;
    for (; iw <= top; ++iw) {
        Hot& h = hot[iw];
        if (!holds(h, st, up, base)) {
            // Flows changed under a visit whose structure's values did not: it is made again
            // from the flows alone where its reason allows, and kept again or forgotten.
            if (h.seq < base || h.again == 0) break;
            KeptVisit& c = kept.cold[(size_t)iw];
            KeptVisit again;
            if (!divrigAgain(c, call[h.iscd], again)) break;
            if (again.kind == 3) {
                c = again;
                h.seq = now;
                h.check = again.check;
                h.call = again.call;
                h.scope = again.scope;
            } else {
                h.seq = 0;
            }
            lastDirect = iw;
            continue;
        }
        if (h.kind == 3) {
            keptVisitCall(h.call, call[h.iscd]);
            lastDirect = iw;
        } else if (h.kind == 1) {
            if (h.callOp) keptVisitCall(h.call, call[h.iscd]);
            r.instream = true;
        } else {
            r.well = true;
        }
        h.seq = now;
    }
    r.count = iw - iw0;
    if (r.count > 0) {
        r.l1 = kept.cold[(size_t)iw - 1].kind;
        r.l2 = kept.cold[(size_t)iw - 1].l2;
    }
    if (lastDirect > 0) {
        r.direct = true;
        r.ishort = kept.cold[(size_t)lastDirect].ishort;
    }
    return r;
}
