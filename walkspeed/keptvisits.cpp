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
// A walk that starts again does not look at every kept visit: the changes of the flows mark the
// visits they may have moved (Watch), and a stretch of unmarked entries is passed at once, its
// call locations recorded when their nodes' are next used (Calls).
#include "internal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "accounting/accounting.h"
#include "platform/wide.h"

using namespace walkkv;

KeptVisits keptvs;
const BlockRegistrar keptvsBlock("keptvs", keptvs);

void KeptVisits::dimension() {
    const size_t n = (size_t)std::max(ind.maxnwr, 0) + 1;
    kept.hot.reserve(n);
    kept.cold.reserve(n);
    kept.vals.reserve(n);
    kept.before.reserve(n);
    kept.entry.reserve(n);
    Watch& w = kept.watch;
    for (std::vector<int>* v : {&w.node, &w.slotOf, &w.next, &w.prev, &w.at})
        v->reserve(n);
    w.firstHere.reserve(n);
    w.bits.reserve((n >> 6) + 1);
    const size_t slotsAll = ((n >> slots::shift) + 1) << slots::shift;
    for (SlotKeys* t : {&w.held, &w.any}) {
        t->key.reserve(slotsAll);
        t->low.reserve((n >> slots::shift) + 1);
    }
    const size_t s = (size_t)std::max(ind.maxsta, 0) + 2;
    w.first.reserve(s);
    calls.cursor.reserve(s);
}

namespace {
Kept& kept = keptvs.kept;
Calls& calls = keptvs.calls;

// The slots of lo..hi of t with a key of d or less, in order, each given to reach (which may
// raise that slot's key); the lows of the blocks passed are set right.
    template <class Reach>
void findKeys(SlotKeys& t, const int& lo, const int& hi, const int& d, Reach& reach) {
    const int b1 = hi >> slots::shift;
    for (int b = lo >> slots::shift; b <= b1; ++b) {
        if (t.low[(size_t)b] > d) continue;
        int* k = t.key.data() + ((size_t)b << slots::shift);
        std::uint64_t m = wide::keysAtMost(k, slots::size, d);
        const int first = b << slots::shift;
        if (lo > first) m &= ~0ull << (lo - first);
        if (hi < first + slots::size - 1) m &= ~0ull >> (first + slots::size - 1 - hi);
        for (; m != 0; m &= m - 1) reach(first + std::countr_zero(m));
        int least = slots::none;
        for (int i = 0; i < slots::size; ++i) least = std::min(least, k[i]);
        t.low[(size_t)b] = least;
    }
}

// The stretches' call locations at node n of the entries before upTo are recorded.
void recordCalls(const int& n, const int& upTo) {
    const Watch& w = kept.watch;
    Calls::Cursor& c = calls.cursor[(size_t)n];
    // Most nodes have one or two rights: none before upTo, nothing to record.
    if (c.firstAt >= upTo) return;
    if (c.walk != calls.walk) {
        c.walk = calls.walk;
        c.k = c.begin;
    }
    const int end = calls.cursor[(size_t)n + 1].begin;
    int& imcd1 = callcom.imcdl(n);
    for (; c.k < end; ++c.k) {
        const int iw = w.byNode.pos[(size_t)c.k];
        if (iw >= upTo) break;
        const Kept::EntryCall& e = kept.entry[(size_t)iw];
        if (iw >= calls.from && e.visited != calls.walk && e.write != Kept::noCall)
            keptVisitCall(e.write, imcd1);
    }
}
// A new walk number from entry `from` on: nothing to record; the number runs from 1 to 255 and
// then again from 1, with every entry's and node's cleared.
void newWalk(const int& from) {
    calls.pending = false;
    calls.from = from;
    if (++calls.walk > 255) {
        for (Kept::EntryCall& e : kept.entry) e.visited = 0;
        for (Calls::Cursor& c : calls.cursor) c.walk = 0;
        calls.walk = 1;
    }
}
// Entry iw is made (or repeated) by itself in this walk and records its own call location.
void visited(const int& iw) {
    if (iw >= 1 && (size_t)iw < kept.entry.size()) kept.entry[(size_t)iw].visited = calls.walk;
}
// Every call location the stretches before entry upTo have still to record (all the walk has
// passed).
void recordAllCalls(const int& upTo) {
    if (calls.pending)
        for (int n = 1; n <= ind.numsta && (size_t)n + 1 < calls.cursor.size(); ++n)
            recordCalls(n, upTo);
}

// Entry iw's kept visit as it stands (cold, with a direct right's call, check and scope nodes
// from its hot cell h).
KeptVisit keptNow(const int& iw, const Hot& h) {
    KeptVisit v = kept.cold[(size_t)iw];
    if (v.kind == 3) {
        v.call = h.call;
        v.check = h.check;
        v.scope = h.scope;
    }
    return v;
}

void markAll() { std::fill(kept.watch.bits.begin(), kept.watch.bits.end(), ~0ull); }
// A direct right's visit held at its call node at 0 (its scope).
bool heldAtZero(const Hot& h) { return h.kind == 3 && h.scope >= 1 && h.scope <= ind.numsta; }
// Entry iw, laid out at its node and holding, is watched for the changes that may move it.
void watchHeld(const int& iw, const Hot& h) {
    Watch& w = kept.watch;
    const int s = w.slotOf[(size_t)iw];
    if (s < 0) return;
    const int* depth = flowStampsDepth();
    if (heldAtZero(h)) {
        w.any.key[(size_t)s] = slots::none;
        w.held.set(s, depth[h.scope]);
        if (w.at[(size_t)iw] != h.scope) {
            w.unlink(iw);
            w.link(iw, h.scope);
        }
    } else {
        w.unlink(iw);
        w.held.key[(size_t)s] = slots::none;
        w.any.set(s, h.scope >= 1 && h.scope <= ind.numsta ? depth[h.scope] : 0);
    }
}

// Entry iw's kept visit (cell h) holds: a direct or instream right's is watched for changes of
// its way down; one at another node than the layout's is laid out again.
void unmark(const int& iw, const Hot& h) {
    Watch& w = kept.watch;
    w.bits[(size_t)iw >> 6] &= ~(1ull << (iw & 63));
    kept.entry[(size_t)iw].write = h.kind == 3 || h.callOp ? h.call : Kept::noCall;
    if (h.check == 0) {
        if (w.slotOf[(size_t)iw] >= 0) {
            w.leave(iw);
            w.unlink(iw);
        }
        return;
    }
    // Kept on flows older than a change already looked at: looked at when next repeated.
    if (h.seq < w.seenCount) {
        w.mark(iw);
        return;
    }
    // At another node than the layout's: laid out again, looked at until then.
    if (w.node[(size_t)iw] != h.iscd) {
        w.node[(size_t)iw] = h.iscd;
        w.layOut = true;
        w.mark(iw);
        return;
    }
    watchHeld(iw, h);
}

// The layout of the rights by the place of their node, and the keys of those whose visits hold,
// made when the walk has passed the entries before at.
void layOut(const int& at) {
    // The stretches' records follow the lists of the entries by node: what the walk passed is
    // recorded, and the walk goes on with a new number from at.
    recordAllCalls(at);
    newWalk(at);
    Watch& w = kept.watch;
    const int* tin = flowStampsTin();
    const int numsta = ind.numsta;
    std::vector<std::pair<int, int>> places, nodes; // (place, entry), (node, entry)
    for (int iw = 1; iw <= kept.ntorig; ++iw) {
        w.slotOf[(size_t)iw] = -1;
        const int n = w.node[(size_t)iw];
        if (n < 1 || n > numsta) continue;
        places.emplace_back(tin[n], iw);
        nodes.emplace_back(n, iw);
    }
    w.byPlace.make(places, numsta);
    w.byNode.make(nodes, numsta);
    const std::vector<int>& bySlot = w.byPlace.pos;
    for (size_t s = 0; s < bySlot.size(); ++s) w.slotOf[(size_t)bySlot[s]] = (int)s;
    w.held.make((int)bySlot.size());
    w.any.make((int)bySlot.size());
    calls.cursor.assign((size_t)numsta + 2, Calls::Cursor{});
    w.firstHere.assign((size_t)kept.ntorig + 1, 0);
    for (int n = 1; n <= numsta + 1; ++n) {
        Calls::Cursor& c = calls.cursor[(size_t)n];
        c.begin = w.byNode.first[(size_t)n];
        c.firstAt = kept.ntorig + 1;
        if (n <= numsta && c.begin < w.byNode.first[(size_t)n + 1]) {
            c.firstAt = w.byNode.pos[(size_t)c.begin];
            w.firstHere[(size_t)c.firstAt] = 1;
        }
    }
    w.first.assign((size_t)numsta + 1, 0);
    w.next.assign((size_t)kept.ntorig + 1, 0);
    w.prev.assign((size_t)kept.ntorig + 1, 0);
    w.at.assign((size_t)kept.ntorig + 1, 0);
    w.layOut = false;
    for (const int iw : bySlot) {
        const Hot& h = kept.hot[(size_t)iw];
        if (!w.marked(iw) && h.check != 0 && h.iscd == w.node[(size_t)iw]) watchHeld(iw, h);
    }
}

// Marks entry iw, moved by a change numbered c, unless kept or held since: its count moves on
// to just before c (the changes before had not moved it, so the look at them begins at c).
void markMoved(const int& iw, const unsigned& c) {
    Hot& h = kept.hot[(size_t)iw];
    if (h.seq >= c || kept.watch.marked(iw)) return;
    kept.watch.mark(iw);
    h.seq = c - 1;
}
// Marks the visits of the slots lo..hi of t with a key of d or less, moved by change c; a
// marked entry met there leaves t.
void markReached(SlotKeys& t, const int& lo, const int& hi, const int& d, const unsigned& c) {
    const Watch& w = kept.watch;
    auto reach = [&](const int& s) {
        const int iw = w.byPlace.pos[(size_t)s];
        if (w.marked(iw))
            t.key[(size_t)s] = slots::none;
        else
            markMoved(iw, c);
    };
    findKeys(t, lo, hi, d, reach);
}

// The step's changes not yet looked at mark the visits they may have moved (the walk has passed
// the entries before at).
void takeChanges(const int& at) {
    Watch& w = kept.watch;
    size_t n = 0;
    const FlowStampEvent* ev = flowStampsEvents(n);
    if (w.seen > n) w.seen = 0;
    if (w.seen == n) return;
    if (w.layOut) layOut(at);
    const int* depth = flowStampsDepth();
    const float* av = sy2b.avail.data() - 1;
    for (; w.seen < n; ++w.seen) {
        const FlowStampEvent& e = ev[w.seen];
        const int lo = w.byPlace.first[(size_t)e.tin];
        const int hi = w.byPlace.first[(size_t)e.tout + 1] - 1;
        w.seenCount = e.count;
        if (lo > hi) continue;
        const int d = depth[e.node];
        markReached(w.any, lo, hi, d, e.count);
        const float a = av[e.node];
        if (a == 0.0f) {
            // Those held at a call node below it.
            if (d >= 1) markReached(w.held, lo, hi, d - 1, e.count);
        } else if (a > 0.0f) {
            // Those held at it, and those of its own node whose side of 0.001 it left.
            for (int iw = w.first[(size_t)e.node]; iw != 0;) {
                const int next = w.next[(size_t)iw];
                if (w.marked(iw))
                    w.unlink(iw);
                else
                    markMoved(iw, e.count);
                iw = next;
            }
            const Lists& at = w.byNode;
            for (int k = at.first[(size_t)e.node]; k < at.first[(size_t)e.node + 1]; ++k) {
                const int iw = at.pos[(size_t)k];
                const Hot& h = kept.hot[(size_t)iw];
                if (w.at[(size_t)iw] != 0 &&
                    ((h.again == 2 && !(a > 0.001f)) || (h.again == 0 && a > 0.001f)))
                    markMoved(iw, e.count);
            }
        } else {
            markReached(w.held, lo, hi, d, e.count);
        }
    }
}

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
    kept.before.assign((size_t)ntorig + 1, Kept::Before{});
    kept.entry.assign((size_t)ntorig + 1, Kept::EntryCall{});
    for (int iw = 1; iw <= ntorig; ++iw) {
        const int l1 = nwrord.within(iw, 2) ? nwrord(1, iw) : 0;
        const Kept::Before& b = kept.before[(size_t)iw - 1];
        kept.before[(size_t)iw] = {l1 == 3 ? iw : b.lastDirect, b.instream + (l1 == 1 ? 1 : 0),
                                   b.wells + (l1 == 6 ? 1 : 0)};
    }
    // The nodes of the direct and instream rights as their visits will find them.
    Watch& w = kept.watch;
    w.node.assign((size_t)ntorig + 1, 0);
    w.slotOf.assign((size_t)ntorig + 1, -1);
    for (int iw = 1; iw <= ntorig && nwrord.within(iw, 2); ++iw) {
        const int l1 = nwrord(1, iw), l2 = nwrord(2, iw);
        int n = 0;
        if (l1 == 3 && dv3.idivco.within(l2, 2)) {
            const int nd = dv3.idivco(1, l2);
            if (nd >= 1 && nd <= numdiv && dv1.idvsta.within(nd)) n = dv1.idvsta(nd);
        } else if (l1 == 1 && ifr.iifrco.within(l2)) {
            const int nf = ifr.iifrco(l2);
            if (nf >= 1 && nf <= numifr && ifr.ifrsta.within(nf)) n = ifr.ifrsta(nf);
        }
        w.node[(size_t)iw] = n;
    }
    w.layOut = true;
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

// The values of its right and structure that direct right l2's visit at structure nd reads
// (besides the flows), as bits and where they are: the right's year switch, decree and amount used, the structure's
// switch, capacity and use, its user's demand and efficiency of the month, and the flow at its
// node at the step's start (a transmountain user's limit).
Kept::DirectValues directValues(const int& l2, const int& nd) {
    Kept::DirectValues d;
    int k = 0;
    const auto keep = [&](const void* p) {
        d.at[k] = p;
        std::memcpy(&d.v[k], p, sizeof(unsigned));
        ++k;
    };
    const int iuse = dv1.nduser(nd) + dv3.idivco(2, l2) - 1;
    keep(&dv3.idvrsw(l2));
    keep(&dv3.dcrdiv(l2));
    keep(&dv3.divd(l2));
    keep(&dv1.idivsw(nd));
    keep(&dv1.divcap(nd));
    keep(&dv1.divmon(nd));
    keep(&sy2.qstern(nd));
    if (iuse >= 1) {
        keep(&sy2b.divreq(iuse));
        keep(&dv3.diveff(ind.mon, iuse));
    }
    return d;
}

// Whether every value of d is as its bits were when it was kept.
bool unchanged(const Kept::DirectValues& d) {
    for (int k = 0; k < 9 && d.at[k] != nullptr; ++k)
        if (std::memcmp(d.at[k], &d.v[k], sizeof(unsigned)) != 0) return false;
    return true;
}

// Whether entry iw's kept visit (cell h) may still hold after the routines that report none of
// their changes ran since it was last found to (see Kept::epoch); one that cannot is forgotten.
bool stillRead(const int& iw, Hot& h) {
    if (h.epoch == kept.epoch) return true;
    if (h.kind == 3 && h.seq != 0 && unchanged(kept.vals[(size_t)iw])) {
        h.epoch = kept.epoch;
        return true;
    }
    h.seq = 0;
    kept.watch.mark(iw);
    return false;
}

void forgetListed(const Lists& l, const int& i) {
    if (!l.known(i)) return;
    for (int k = l.first[(size_t)i]; k < l.first[(size_t)i + 1]; ++k) {
        const int iw = l.pos[(size_t)k];
        kept.hot[(size_t)iw].seq = 0;
        kept.watch.mark(iw);
    }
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
        kept.vals.assign((size_t)ntorig + 1, Kept::DirectValues{});
        kept.ntorig = ntorig;
    }
    kept.base = base;
    // The priority list and the rights' structures and wells do not change during a run.
    if (!kept.listsMade) {
        makeLists(ntorig);
        kept.listsMade = true;
    }
    Watch& w = kept.watch;
    w.bits.assign(((size_t)ntorig >> 6) + 1, ~0ull);
    if (w.placings != flowStampsPlacings()) {
        w.placings = flowStampsPlacings();
        w.layOut = true;
    }
    if (!w.layOut) markAll();
    w.seen = 0;
    newWalk(1);
    w.seenCount = 0;
}

void keptVisitsNewRun() { kept.listsMade = false; }

void keptVisitsAgain() {
    if (kept.on) kept.active = true;
}

namespace {
// What runs next may read or write any call location directly: the stretches passed so far
// record theirs now, and the entry at hand counts as made by itself.
void recordPending() {
    if (!calls.pending) return;
    recordAllCalls(calls.at);
    newWalk(calls.at);
    visited(calls.at);
}
} // namespace

void keptVisitsForget() {
    if (!kept.on) return;
    kept.base = flowStampsNext();
    markAll();
    recordPending();
}

void keptVisitsOtherRuns() {
    if (!kept.on) return;
    markAll();
    ++kept.epoch;
    recordPending();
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
    takeChanges(iw + 1);
    Hot& h = kept.hot[(size_t)iw];
    if (kept.watch.marked(iw)) {
        if (!stillRead(iw, h) || !holds(h, st, up, kept.base)) return false;
        unmark(iw, h);
    }
    h.seq = flowStampsCount();
    v = keptNow(iw, h);
    return true;
}

void keptVisitKeep(const int& iw, const unsigned& seq, const KeptVisit& v) {
    if (!keptVisitsTaken(iw)) return;
    // A direct or instream right's nodes within the network (an instream right's check node 0
    // when it reads no flow), a well's, a station's and a structure's within the lists.
    const auto node = [](const int& n) { return n >= 1 && n <= ind.numsta; };
    // Of the kind of the list's entry (the walk repeats a stretch by the list's kinds).
    bool fits = false;
    if (!sy2.nwrord.within(iw, 2) || sy2.nwrord(1, iw) != v.kind)
        fits = false;
    else if (v.kind == 3)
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
    h.epoch = kept.epoch;
    if (v.kind == 3) kept.vals[(size_t)iw] = directValues(v.l2, v.nd);
    h.check = v.kind == 3 || v.kind == 1 ? v.check : 0;
    h.iscd = v.iscd;
    h.call = v.call;
    h.scope = h.check != 0 ? v.scope : 0;
    const int* tin = flowStampsTin();
    h.ti = h.check != 0 && tin != nullptr ? tin[v.iscd] : 0;
    h.kind = (unsigned char)v.kind;
    h.again = v.kind == 3 ? (unsigned char)v.again : 0;
    h.callOp = v.kind == 1 && v.callOp;
    h.outlet = v.kind == 3 ? v.outlet : 0;
    h.transmountain = v.kind == 3 && v.transmountain;
    kept.cold[(size_t)iw] = v;
    unmark(iw, h);
}

void keptVisitDrop(const int& iw) {
    if (!keptVisitsTaken(iw)) return;
    kept.hot[(size_t)iw].seq = 0;
    kept.watch.mark(iw);
}

bool keptVisitAgainOf(const int& iw, KeptVisit& v) {
    if (!keptVisitsTaken(iw)) return false;
    const Hot& h = kept.hot[(size_t)iw];
    if (h.seq < kept.base || h.again == 0) return false;
    v = keptNow(iw, h);
    return true;
}

bool keptVisitWouldHold(const int& iw) {
    if (!keptVisitsTaken(iw)) return false;
    const Hot& h = kept.hot[(size_t)iw];
    return h.seq >= kept.base &&
           (h.epoch == kept.epoch || (h.kind == 3 && unchanged(kept.vals[(size_t)iw])));
}

bool keptVisitMayHold(const int& iw) {
    if (!keptVisitsTaken(iw)) return false;
    Hot& h = kept.hot[(size_t)iw];
    return h.seq >= kept.base && stillRead(iw, h);
}

int& keptVisitsCallAt(const int& n) {
    if (calls.pending && n >= 1 && (size_t)n + 1 < calls.cursor.size()) recordCalls(n, calls.at);
    return callcom.imcdl(n);
}

void keptVisitsAt(const int& iw) {
    calls.at = iw;
    visited(iw);
}

void keptVisitsCallsCleared() { newWalk(1); }

void keptVisitsWalkEnd() {
    recordAllCalls(kept.ntorig + 1);
    newWalk(1);
}

Repeated keptVisitsRepeat(const int& iw0, const int& n) {
    Repeated r;
    const unsigned* st = flowStampsData();
    const unsigned* up = flowStampsUp();
    FArray<int, 1>& imcdl = callcom.imcdl;
    if (!kept.active || iw0 < 1 || st == nullptr || up == nullptr || imcdl.lbound() != 1 ||
        imcdl.extent() < ind.numsta)
        return r;
    takeChanges(iw0);
    Watch& watch = kept.watch;
    if (watch.layOut) layOut(iw0);
    // The count, the base and the stamps do not change on the way.
    int* call = imcdl.data() - 1;
    const unsigned now = flowStampsCount(), base = kept.base;
    Hot* hot = kept.hot.data();
    const unsigned long long* bits = kept.watch.bits.data();
    const int top = std::min(n, kept.ntorig);
    int iw = iw0;
    Kept::EntryCall* entries = kept.entry.data();
    const unsigned walk = calls.walk;
    // Entry i (cell h) is the first at its node: the stretches before it left nothing to record
    // there.
    const auto firstHere = [&](const int& i, const Hot& h) {
        return watch.firstHere[(size_t)i] != 0 && watch.node[(size_t)i] == h.iscd;
    };
    while (iw <= top) {
        // The entries up to the next marked one hold: their call locations are recorded.
        size_t k = (size_t)iw >> 6;
        unsigned long long m = bits[k] & (~0ull << (iw & 63));
        while (m == 0 && (int)(++k << 6) <= top) m = bits[k];
        const int next = m == 0 ? top + 1 : std::min(top + 1, (int)(k << 6) + std::countr_zero(m));
        if (iw < next) {
            calls.pending = true;
            iw = next;
        }
        if (iw > top) break;
        Hot& h = hot[iw];
        calls.at = iw;
        entries[iw].visited = walk;
        // A marked direct right's visit whose structure's values did not change and whose
        // reason allows is made again from its flows at once: that gives what it would repeat
        // when it holds (most marked visits do not), at less than the test of the changes since.
        // After a routine that reports nothing of what it changes, the values the visit read
        // are compared first (a visit that cannot hold is forgotten).
        if (h.epoch != kept.epoch) stillRead(iw, h);
        const bool againNow = h.kind == 3 && h.seq >= base && h.again != 0;
        if (againNow || !holds(h, st, up, base)) {
            // Flows changed under a visit whose structure's values did not: it is made again
            // from the flows alone where its reason allows, and kept again or forgotten (on its
            // node's call location as the stretches before it leave it).
            if (h.seq < base || h.again == 0) break;
            if (calls.pending && !firstHere(iw, h)) recordCalls(h.iscd, iw);
            // The structure is read only for a transmountain user's limit.
            const int nd = h.transmountain ? kept.cold[(size_t)iw].nd : 0;
            bool keep = false;
            KeptCall again;
            if (h.kind != 3 || !divrigAgainAt(h.iscd, h.again, h.transmountain, nd, h.outlet,
                                              call[h.iscd], keep, again))
                break;
            if (keep) {
                h.seq = now;
                h.check = again.check;
                h.call = again.call;
                h.scope = again.scope;
                unmark(iw, h);
            } else {
                h.seq = 0;
            }
            ++iw;
            continue;
        }
        if (h.kind == 3 || (h.kind == 1 && h.callOp))
            keptVisitCall(h.call, firstHere(iw, h) ? call[h.iscd] : keptVisitsCallAt(h.iscd));
        h.seq = now;
        unmark(iw, h);
        ++iw;
    }
    r.count = iw - iw0;
    if (r.count == 0) return r;
    r.l1 = kept.cold[(size_t)iw - 1].kind;
    r.l2 = kept.cold[(size_t)iw - 1].l2;
    // Every entry repeated is a direct, instream or well right of the list's kind (the others
    // have no kept visit and are marked): the kinds among them follow from the list alone.
    const Kept::Before &from = kept.before[(size_t)iw0 - 1], &to = kept.before[(size_t)iw - 1];
    if (to.lastDirect >= iw0) {
        r.direct = true;
        r.ishort = kept.cold[(size_t)to.lastDirect].ishort;
    }
    r.instream = to.instream > from.instream;
    r.well = to.wells > from.wells;
    return r;
}
