// keptLeast: the answer of the downstream minimum dnmfso2 for the walk from a node to the outlet,
// kept from one call to the next while avail does not change. Most visits of the priority walk
// take nothing, and many in a row ask for the least node below their structures on the same
// flows; the walks from different nodes share their lower part, so each node's answer is found
// once and reused: least(n) is n unless the least node below n holds strictly less (the walk's
// own rule, of equal values the most upstream node). The answers are stamped with a generation;
// keptLeastForget starts a new one, so it must be called whenever avail may have changed, or
// keptLeastLowered when only one node's value changed (only the answers of the nodes whose way
// down passes it are then forgotten).
// keptLeast gives an answer only between keptLeastEnable(true) and (false), which the direct
// flow, storage and instream rights set around their work, called from the priority walk (which
// forgets the answers unless the entry before vouched for them) and forgetting them after every
// change of avail they make; elsewhere the callers walk node by node.
#include "internal.h"
#include "accounting/accounting.h"
#include "platform/wide.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {
// Questions of a generation walked before answers are kept.
constexpr int kWalks = 3;

inline KeptLeast& kept() { return keptlst; }
} // namespace

KeptLeast keptlst;
const BlockRegistrar keptlstBlock("keptlst", keptlst);

void KeptLeast::dimension() {
    const size_t n = (size_t)std::max(ind.maxsta, 0) + 1;
    stamp.reserve(n);
    least.reserve(n);
    stack.reserve(2 * n);
}

void keptLeastReset() {
    KeptLeast& k = kept();
    const int numsta = ind.numsta;
    const FArray<int, 1>& idncod = sy2.idncod;
    const FArray<int, 1>& ndnnod = sy2.ndnnod;
    keptlst.enabled = false;
    k.numsta = numsta;
    k.usable = numsta >= 1 && idncod.lbound() == 1 && ndnnod.lbound() == 1 &&
               sy2b.avail.lbound() == 1 && numsta <= idncod.extent() && numsta <= ndnnod.extent() &&
               numsta <= sy2b.avail.extent() && countsReachOutlet(idncod, ndnnod, numsta);
    if ((int)k.stamp.size() != numsta + 1) {
        k.stamp.assign((size_t)std::max(numsta, 0) + 1, 0u);
        k.least.assign((size_t)std::max(numsta, 0) + 1, 0);
    }
    // The network does not change during the step's walks: where each run of nodes that drain
    // into the next number ends, for the walks down it (the table the other walks use too).
    const bool fits = numsta >= 1 && idncod.lbound() == 1 && numsta <= idncod.extent();
    riverRunsKnown(fits ? idncod.data() : nullptr, fits ? numsta : 0);
    keptLeastForget();
}

void keptLeastForget() {
    KeptLeast& k = kept();
    ++keptlst.changes;
    k.nlowered = 0;
    k.answeredSince = false;
    if (++k.gen == kGenEnd) {
        std::fill(k.stamp.begin(), k.stamp.end(), 0u);
        k.gen = 1;
    }
}

void keptLeastLowered(const int& node) {
    KeptLeast& k = kept();
    const int* tin = flowStampsTin();
    const int* tout = flowStampsTout();
    if (tin == nullptr || tout == nullptr || !k.usable || node < 1 || node > k.numsta) {
        keptLeastForget();
        return;
    }
    const KeptLeast::Lowered now{tin[node], tout[node], node};
    ++keptlst.changes;
    k.tin = tin;
    // A lowering whose nodes hold those of the one before, with no answer made between them,
    // takes its place (a reach lowered node by node down the river).
    if (k.nlowered > 0 && !k.answeredSince) {
        KeptLeast::Lowered& last = k.lowered[k.nlowered - 1];
        if (now.tin <= last.tin && last.tout <= now.tout) {
            last = now;
            return;
        }
    }
    if (k.nlowered == kLoweredMax) {
        keptLeastForget();
        return;
    }
    k.lowered[k.nlowered++] = now;
    k.answeredSince = false;
}

bool keptLeastUsable() { return kept().usable; }

namespace {
#ifdef WADIMORA_CHECKED
// The first node y of a..b whose stamp is of generation gen, b + 1 when there is none, by
// looking at each (the check build compares it with the halving below).
int firstKeptScan(const unsigned* stamp, const int& a, const int& b, const unsigned& gen) {
    return wide::firstStamped(stamp, a, b, gen, kSeenBits);
}
#endif

// The first node y of a..b whose stamp is of generation gen, b + 1 when there is none, where b
// is the last node of its run (nodes numbered one after the other). The answers of a generation
// in a run end at the run's last node: a climb enters a run at some node and answers the nodes
// from there to the run's end, or to the first node already answered, whose answers reach the
// end in turn (the check of a lowering keeps the generation, and a climb that stops at a value
// that is no number has answered the nodes below it). So whether the run holds one is seen at
// its last node, and the first is found by halving.
int firstKept(const unsigned* stamp, const int& a, const int& b, const unsigned& gen) {
    const auto kept = [&](const int& n) { return stamp[n] >> kSeenBits == gen; };
    int y = b + 1;
    if (a > b || !kept(b)) {
        // None in the run.
    } else if (kept(a)) {
        // The first node is often kept already (a run below one asked for before).
        y = a;
    } else {
        int lo = a; // not kept; b is
        y = b;
        while (y - lo > 1) {
            const int mid = lo + (y - lo) / 2;
            if (kept(mid))
                y = mid;
            else
                lo = mid;
        }
    }
#ifdef WADIMORA_CHECKED
    if (firstKeptScan(stamp, a, b, gen) != y)
        runtimeError("keptLeast: the answers of a run do not end at its last node " +
                     std::to_string(b));
#endif
    return y;
}

// Whether node y's answer holds: of this generation, and made after every lowering of a node on
// its way down. An answer found to hold past lowerings it had not seen is marked as having seen
// them, so that it is not looked at for them again. When it does not hold, next is the first
// node of the run y..b (nodes numbered one after the other) whose answer may: past a lowered
// node in the run (the nodes above it drain through it too), else past the run.
inline bool holds(KeptLeast& k, const int& y, const int& b, int& next) {
    next = y + 1;
    unsigned& s = k.stamp[(size_t)y];
    if (s >> kSeenBits != k.gen) return false;
    if ((int)(s & kLoweredMax) >= k.nlowered) return true;
    const int t = k.tin[y];
    for (int i = (int)(s & kLoweredMax); i < k.nlowered; ++i)
        if (k.lowered[i].tin <= t && t <= k.lowered[i].tout) {
            const int x = k.lowered[i].node;
            next = x >= y && x <= b ? x + 1 : b + 1;
            return false;
        }
    // Marked so, it counts as an answer made after the last lowering (which another then may
    // not replace).
    s = k.gen << kSeenBits | (unsigned)k.nlowered;
    k.answeredSince = true;
    return true;
}

// The first node y of a..b whose answer holds, b + 1 when there is none (b the last node of its
// run).
int firstHolding(KeptLeast& k, const int& a, const int& b) {
    for (int y = a; y <= b;) {
        y = firstKept(k.stamp.data(), y, b, k.gen);
        int next = y + 1;
        if (y > b || holds(k, y, b, next)) return y;
        y = next;
    }
    return b + 1;
}
} // namespace

bool keptLeast(const int& iscd, int& imcd) {
    KeptLeast& k = kept();
    if (walkPlain() || !keptlst.enabled || !k.usable || iscd < 1 || iscd > k.numsta ||
        riverRunTable.down0 != sy2.idncod.data() || riverRunTable.numsta != k.numsta)
        return false;
    const float* av = sy2b.avail.data() - 1;
    const RiverRunTable::Cell* runs = riverRunTable.cell.data();
    unsigned* stamp = k.stamp.data();
    int* least = k.least.data();
    const unsigned gen = k.gen;
    int next = 0;
    const bool answered = holds(k, iscd, iscd, next);
    bool walk = false;
    if (!answered) {
        // After a change the next few questions are often the last before the one after it: the
        // first questions of a generation are answered by the walk itself, keeping nothing.
        if (k.walked != gen) {
            k.walked = gen;
            k.walks = 0;
        }
        walk = k.walks < kWalks;
    }
    if (walk && k.memoChanges == k.changes && k.memoIscd == iscd) {
        imcd = k.memoImcd;
    } else if (walk) {
        ++k.walks;
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, sy2.ndnnod(iscd), imcd, "KeptLeast");
        k.memoChanges = k.changes;
        k.memoIscd = iscd;
        k.memoImcd = imcd;
    } else if (!answered) {
        // Down the river to the first node with an answer (or past the outlet), noting the runs
        // of nodes numbered one after the other, then back up, each run from its lowest node.
        k.stack.clear();
        int x = iscd, below = 0;
        for (;;) {
            const RiverRunTable::Cell run = runs[x];
            const int e = run.end;
            const int f = firstHolding(k, x, e);
            if (f <= e) {
                below = least[f];
                if (f > x) {
                    k.stack.push_back(x);
                    k.stack.push_back(f - 1);
                }
                break;
            }
            k.stack.push_back(x);
            k.stack.push_back(e);
            x = run.below;
            if (x == 0) break;
        }
        // A value that is no number would be passed over by the walk from a node above it,
        // which this rule cannot give: no answer then for it or above it.
        // Past the outlet nothing holds less than the outlet itself (the infinite start).
        float vb = below != 0 ? av[below] : std::numeric_limits<float>::infinity();
        const unsigned now = gen << kSeenBits | (unsigned)k.nlowered;
        k.answeredSince = true;
        for (size_t r = k.stack.size(); r >= 2; r -= 2)
            if (!riverRunClimb(av + 1, k.stack[r - 2], k.stack[r - 1], below, vb, least, stamp,
                               now))
                return false;
        imcd = least[iscd];
    } else {
        imcd = least[iscd];
    }
#ifdef WADIMORA_CHECKED
    int m = iscd;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, sy2.ndnnod(iscd), m, "KeptLeast");
    if (m != imcd)
        runtimeError("keptLeast: the kept least node " + std::to_string(imcd) + " below node " +
                     std::to_string(iscd) + " is not the walk's " + std::to_string(m));
#endif
    return true;
}

bool riverRunClimb(const float* av0, const int& a, const int& b, int& below, float& vb, int* least,
                   unsigned* stamp, const unsigned& gen) {
    // From the lowest node up; a value that is no number stops the climb, the nodes below it
    // answered. The answer carried up and the bounds in locals, which the stores cannot change.
    int bn = below, y = b;
    float bv = vb;
    const int lo = a;
    const unsigned gn = gen;
    bool numbers = true;
    for (; y >= lo; --y) {
        const float v = av0[y - 1];
        if (v != v) {
            numbers = false;
            break;
        }
        // Without a branch: which node wins follows the flows and cannot be foretold.
        const bool self = !(v > bv);
        bn = self ? y : bn;
        bv = self ? v : bv;
        least[y] = bn;
        stamp[y] = gn;
    }
    below = bn;
    vb = bv;
    return numbers;
}

void dnmfsoKept(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    if (!(ndns == sy2.ndnnod(iscd) && keptLeast(iscd, imcd)))
        dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, ndns, imcd, ccallby);
}
