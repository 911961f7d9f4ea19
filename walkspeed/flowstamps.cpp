// flowStamps: which nodes' avail changed, and when, during a step's walks, for the visits that
// took nothing with their call node m (the first node of least avail from their node down) at
// 0.001 cfs or less. Such a visit is the same again while its way down keeps its shape: with m
// at 0, while m holds 0, every node above it more than 0 and its own node on the same side of
// 0.001 cfs (every value is 0 or more at the walk's entries); with m above 0, or with no node at
// 0.001 or less (a right with nothing to take records only whether there is one), while no node
// of the whole way down holds 0.001 or less unless it did, with the same value.
// A copy of avail is compared with avail whenever the kept least nodes were forgotten since the
// last comparison (every change of avail in the walks is followed by keptLeastForget). A change
// that can break that shape is an event at its node, numbered with a count that runs on from step
// to step: a node that came to or left 0, crossed 0.001, changed at 0.001 or less, or held or
// holds no number or a value below 0. A value that changed and stays above 0.001, or a 0 that
// changed sign, is none. Each event stamps its node and every node below it down to the outlet
// with its number (a node that held 0 and holds more stamps only itself: it cannot lie above a
// call node at 0), and the up stamp of every node whose way down passes it. A kept visit at count
// seq holds while the stamp of its check node (its call node at 0, else its outlet) is seq or
// less; when the stamp is more, flowStampsUnchanged tells: no up stamp above seq at its node (no
// event on its whole way down), or, held at its call node, no event since seq on its way between
// its node and the call node (looked at one by one).
#include "internal.h"
#include "accounting/accounting.h"
#include "platform/wide.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

FlowStampTables flowst;
const BlockRegistrar flowstBlock("flowst", flowst);

void FlowStampTables::dimension() {
    const size_t n = (size_t)std::max(ind.maxsta, 0) + 1;
    for (std::vector<int>* v : {&tin, &tout, &root, &depth, &first, &next, &placedOn, &changed,
                                &look, &eventTin, &eventTout})
        v->reserve(n);
    copy.reserve(n);
    was.reserve(n);
    stamp.reserve(n);
    up.reserve(n);
    events.reserve(n);
    ranges.reserve(n);
}

namespace {
using Event = FlowStampEvent;
FlowStampTables& fs() { return flowst; }

// The places of the nodes: a walk of the tree from each outlet (a node draining outside the
// network) up through the nodes draining into it, without recursion.
bool placeNodes(FlowStampTables& f, const int* down, const int numsta) {
    f.tin.assign((size_t)numsta + 1, 0);
    f.tout.assign((size_t)numsta + 1, 0);
    f.root.assign((size_t)numsta + 1, 0);
    f.depth.assign((size_t)numsta + 1, 0);
    ++f.placings;
    f.first.assign((size_t)numsta + 1, 0);
    f.next.assign((size_t)numsta + 1, 0);
    for (int n = numsta; n >= 1; --n) {
        const int d = down[n];
        if (d >= 1 && d <= numsta) {
            f.next[(size_t)n] = f.first[(size_t)d];
            f.first[(size_t)d] = n;
        }
    }
    int t = 0;
    std::vector<int> path;
    for (int r = 1; r <= numsta; ++r) {
        const int d = down[r];
        if (d >= 1 && d <= numsta) continue;
        // Depth first: a node gets its tin on the way up, its tout when its upstream is done.
        int n = r;
        f.tin[(size_t)n] = ++t;
        f.root[(size_t)n] = r;
        path.assign(1, n);
        std::vector<int> at(1, f.first[(size_t)n]);
        while (!path.empty()) {
            const int u = at.back();
            if (u == 0) {
                f.tout[(size_t)path.back()] = t;
                path.pop_back();
                at.pop_back();
                continue;
            }
            at.back() = f.next[(size_t)u];
            f.tin[(size_t)u] = ++t;
            f.root[(size_t)u] = r;
            f.depth[(size_t)u] = (int)path.size();
            path.push_back(u);
            at.push_back(f.first[(size_t)u]);
        }
    }
    // Every node placed once: otherwise the network has a loop and the stamps stay off.
    return t == numsta;
}
} // namespace

void flowStampsReset() {
    FlowStampTables& f = fs();
    const int numsta = ind.numsta;
    const FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    const bool fits = !walkPlain() && numsta >= 1 && avail.lbound() == 1 && numsta <= avail.extent() &&
                      idncod.lbound() == 1 && numsta <= idncod.extent() && keptLeastUsable();
    // The count goes on from step to step (what was kept in another step then holds not), and
    // starts again long before it could wrap.
    if (f.count > 0x7fffffffu) f.count = 1;
    f.events.clear();
    f.eventTin.clear();
    f.eventTout.clear();
    if (!fits) {
        f.on = false;
        f.numsta = 0;
        f.placedOn.clear();
        return;
    }
    // The places are made again only for another network.
    if (f.numsta != numsta || f.placedOn.size() != (size_t)numsta ||
        std::memcmp(f.placedOn.data(), idncod.data(), sizeof(int) * (size_t)numsta) != 0) {
        f.placedOn.assign(idncod.data(), idncod.data() + numsta);
        f.numsta = numsta;
        f.placed = placeNodes(f, idncod.data() - 1, numsta);
    }
    f.on = f.placed;
    if (!f.on) return;
    f.copy.assign(avail.data(), avail.data() + numsta);
#ifdef WADIMORA_CHECKED
    f.exact = f.copy;
#endif
    f.look.resize((size_t)numsta);
    f.was.resize((size_t)numsta);
    // The stamps of the steps before are below every count of this one: they are left.
    if (f.stamp.size() != (size_t)numsta + 1 || f.up.size() != (size_t)numsta + 1 ||
        f.count == 1) {
        f.stamp.assign((size_t)numsta + 1, 0u);
        f.up.assign((size_t)numsta + 1, 0u);
    }
    f.compared = keptLeastGeneration();
}

bool flowStampsOn() { return fs().on; }

const int* flowStampsTin() { return fs().on ? fs().tin.data() : nullptr; }
const int* flowStampsTout() { return fs().on ? fs().tout.data() : nullptr; }
const int* flowStampsDepth() { return fs().on ? fs().depth.data() : nullptr; }
unsigned flowStampsPlacings() { return fs().placings; }

const FlowStampEvent* flowStampsEvents(size_t& n) {
    const FlowStampTables& f = fs();
    n = f.on ? f.events.size() : 0;
    return f.events.data();
}

#ifdef WADIMORA_CHECKED
namespace {
// In the check build: every value of now that differs from was (as bits) is above 0.001 in
// both.
void quietCheck(const float* was, const float* now, const int& n, const char* what) {
    for (int i = 0; i < n; ++i)
        if (std::memcmp(was + i, now + i, sizeof(float)) != 0 &&
            !(was[i] > 0.001f && now[i] > 0.001f))
            runtimeError(std::string("flowStamps: ") + what + " changed at node " +
                         std::to_string(i + 1) + " from " + std::to_string(was[i]) + " to " +
                         std::to_string(now[i]) + ", which is no quiet change");
}
} // namespace
#endif

void flowStampsQuiet(const unsigned& gen0) {
    FlowStampTables& f = fs();
    if (!f.on || f.compared != gen0) return;
#ifdef WADIMORA_CHECKED
    const float* av = sy2b.avail.data();
    quietCheck(f.exact.data(), av, f.numsta, "avail");
    f.exact.assign(av, av + f.numsta);
#endif
    f.compared = keptLeastGeneration();
    // The changes since were quiet: the copy keeps values on the same side of 0.001 for them.
    availLogStampsRead();
}

unsigned flowStampsSync() {
    FlowStampTables& f = fs();
    if (!f.on) return f.count;
    const int numsta = f.numsta;
    const float* av = sy2b.avail.data();
    if (keptLeastGeneration() == f.compared) {
#ifdef WADIMORA_CHECKED
        if (std::memcmp(f.exact.data(), av, sizeof(float) * (size_t)numsta) != 0)
            runtimeError("flowStamps: avail changed but the change was not reported");
#endif
        return f.count;
    }
    f.compared = keptLeastGeneration();
#ifdef WADIMORA_CHECKED
    // The copy differs from the last values only where they changed quietly.
    quietCheck(f.exact.data(), f.copy.data(), numsta, "the copy");
    f.exact.assign(av, av + numsta);
#endif
    // The values compared (wide::copyChanges); only the changes found there are looked at one by
    // one.
    float* cp = f.copy.data();
    unsigned* st = f.stamp.data();
    const unsigned now = f.count + 1;
    bool any = false;
    f.changed.clear(); // the event nodes whose change reaches below
    f.ranges.clear();
    const auto event = [&](const int& n, const float& a, const float& b) {
        if (a == 0.0f && b == 0.0f) return;
        if (a > 0.001f && b > 0.001f) return;
        st[n] = now;
        f.events.push_back(Event{now, f.tin[(size_t)n], f.tout[(size_t)n], n});
        f.eventTin.push_back(f.tin[(size_t)n]);
        f.eventTout.push_back(f.tout[(size_t)n]);
        f.ranges.emplace_back(f.tin[(size_t)n], f.tout[(size_t)n]);
        any = true;
        if (!(a == 0.0f && b > 0.0f)) f.changed.push_back(n);
    };
    // The nodes whose changes were reported since the last comparison, or every node.
    int nl = 0;
    if (availLogStampsAll()) {
        nl = wide::copyChanges(cp, av, numsta, f.look.data(), f.was.data());
    } else {
        for (const int k : availLogStampsNodes()) {
            const float a = cp[k], b = av[k];
            if (std::memcmp(&a, &b, sizeof(float)) == 0) continue;
            cp[k] = b;
            if ((a > 0.001f && b > 0.001f) || (a == 0.0f && b == 0.0f)) continue;
            f.look[(size_t)nl] = k;
            f.was[(size_t)nl++] = a;
        }
    }
    availLogStampsRead();
#ifdef WADIMORA_CHECKED
    quietCheck(cp, av, numsta, "the copy after the comparison");
#endif
    for (int c = 0; c < nl; ++c) {
        const int k = f.look[(size_t)c];
        event(k + 1, f.was[(size_t)c], av[k]);
    }
    if (!any) return f.count;
    f.count = now;
    // The nodes whose way down passes an event node: a place range each, nested or apart; the
    // outer ones are stamped.
    std::sort(f.ranges.begin(), f.ranges.end());
    unsigned* up = f.up.data();
    int reach = 0;
    for (const auto& [lo, hi] : f.ranges) {
        if (hi <= reach) continue;
        wide::fillEach(up + lo, hi - lo + 1, now);
        reach = hi;
    }
    // The nodes below, run by run (nodes numbered one after the other), until a run entered at
    // a node already stamped (its own way down is then stamped or will be).
    const int* down0 = sy2.idncod.data();
    for (const int n : f.changed) {
        int d = down0[n - 1];
        while (d >= 1 && d <= numsta && st[d] != now) {
            const int e = riverRunEnd(down0, d, numsta);
            wide::fillEach(st + d, e - d + 1, now);
            d = down0[e - 1];
        }
    }
    return now;
}

namespace {
// The events since seq on the way down from the node placed at ti, at places lo..hi (the nodes
// at or above some node): hit(e) false at one of them gives false. Past 128 events since seq it
// is false too (the visit is then made again rather than the events looked at: a look costs a
// few instructions, a visit made again some hundreds). hit has no other effect, so the order in
// which the events are looked at does not change the answer: the numbers only grow along the
// list, the first event since seq is found by halving, and the events on the way are found
// (wide::nextAround) and handed to hit.
template <class Hit>
bool eventsSince(const FlowStampTables& f, const unsigned& seq, const int& ti, const int& lo,
                 const int& hi, const Hit& hit) {
    const Event* ev = f.events.data();
    const size_t n = f.events.size(), last = n > 128 ? n - 128 : 0; // the last looked at
    if (last > 0 && ev[last - 1].count > seq) return false;
    size_t i = last, top = n;
    while (i < top) {
        const size_t mid = i + (top - i) / 2;
        if (ev[mid].count > seq)
            top = mid;
        else
            i = mid + 1;
    }
    // On the way down from ti (it drains through the node) and within lo..hi.
    const int* tin = f.eventTin.data();
    const int* tout = f.eventTout.data();
    const int ne = (int)n;
    for (int k = wide::nextAround(tin, tout, (int)i, ne, ti, lo, hi); k < ne;
         k = wide::nextAround(tin, tout, k + 1, ne, ti, lo, hi))
        if (!hit(ev[k])) return false;
    return true;
}
} // namespace

bool flowStampsUnchanged(const unsigned& seq, const int& iscd, const int& m) {
    const FlowStampTables& f = fs();
    if (!f.on || iscd < 1 || iscd > f.numsta || m < 0 || m > f.numsta) return false;
    const int ti = f.tin[(size_t)iscd];
    // No event on the way down from iscd at all; else, to the outlet, one there.
    if (f.up[(size_t)ti] <= seq) return true;
    if (m == 0) return false;
    // None on the way down from iscd at or above m.
    return eventsSince(f, seq, ti, f.tin[(size_t)m], f.tout[(size_t)m],
                       [](const Event&) { return false; });
}

bool flowStampsStillHeld(const unsigned& seq, const int& iscd, const int& m, const int& side) {
    const FlowStampTables& f = fs();
    const FArray<float, 1>& avail = sy2b.avail;
    if (!f.on || iscd < 1 || iscd > f.numsta || m < 0 || m > f.numsta || avail.lbound() != 1 ||
        avail.extent() < f.numsta)
        return false;
    const int ti = f.tin[(size_t)iscd];
    if (f.up[(size_t)ti] <= seq) return true;
    // The nodes' values now (a node with several changes is looked at again, to the same end):
    // with m 0 the whole way down, else from iscd down to m.
    const float* av = avail.data() - 1;
    if (m == 0)
        return eventsSince(f, seq, ti, 1, f.numsta,
                           [&](const Event& e) { return av[e.node] > 0.001f; });
    return eventsSince(f, seq, ti, f.tin[(size_t)m], f.tout[(size_t)m], [&](const Event& e) {
        const float a = av[e.node];
        if (e.node == m) return a == 0.0f;
        return a > 0.0f && (e.node != iscd || side == 0 || (a > 0.001f) == (side > 0));
    });
}

int flowStampsOutlet(const int& n) {
    const FlowStampTables& f = fs();
    return f.on && n >= 1 && n <= f.numsta ? f.root[(size_t)n] : 0;
}

const unsigned* flowStampsData() {
    const FlowStampTables& f = fs();
    return f.on ? f.stamp.data() : nullptr;
}

const unsigned* flowStampsUp() {
    const FlowStampTables& f = fs();
    return f.on ? f.up.data() : nullptr;
}

unsigned flowStampsCount() { return fs().count; }

unsigned flowStampsNext() { return ++fs().count; }
