// availLog: the places of the changes of avail during a step's walks, for the questions asked
// after every rule and at every entry: whether and where avail is below 0 (the round-off, the
// negative-flow checks), and which nodes the flow stamps compare. The primitives that change avail
// report the way of nodes they changed (walk.cpp); the nodes below 0 are kept in a list that
// holds every node below 0 and perhaps some that no longer are: a way reported is looked at when
// the next question comes, and a node of the list that is 0 or more is dropped then. A change of
// unknown place (or more nodes changed than the network holds) has the next question scan every
// node, as the plain path always does.
#include "internal.h"

#include <algorithm>
#include <string>

#include "platform/scan.h"

AvailLog availlg;
const BlockRegistrar availlgBlock("availlg", availlg);

void AvailLog::dimension() {
    const size_t n = (size_t)std::max(ind.maxsta, 0) + 1;
    ways.reserve(n);
    below.reserve(n);
    inBelow.reserve(n);
    nodes.reserve(n);
    mark.reserve(n);
}

namespace {
AvailLog& lg() { return availlg; }

// At most this many ways are held for a reader that has not looked: past it, it scans.
constexpr size_t kWaysMax = 4096;

// The ways both readers have looked at are dropped; past kWaysMax, the slower reader scans.
void compact(AvailLog& g) {
    const size_t n = g.ways.size();
    const size_t negAt = g.negAll ? n : g.negAt;
    const size_t stampsAt = g.stampsAll || !g.stampsRead ? n : g.stampsAt;
    const size_t m = std::min(negAt, stampsAt);
    if (m == n) {
        g.ways.clear();
        g.negAt = g.stampsAt = 0;
        return;
    }
    if (n <= kWaysMax) return;
    if (m > 0) {
        g.ways.erase(g.ways.begin(), g.ways.begin() + (long)m);
        g.negAt = negAt - m;
        g.stampsAt = stampsAt - m;
        if (g.ways.size() <= kWaysMax) return;
    }
    g.negAll = g.negAll || g.negAt < g.ways.size();
    g.stampsAll = g.stampsAll || (g.stampsRead && g.stampsAt < g.ways.size());
    g.ways.clear();
    g.negAt = g.stampsAt = 0;
    g.negNodes = g.stampsNodes = 0;
}

// The nodes of a way, within 1..numsta.
template <class F> void eachOfWay(const int* down, const int numsta, int n, int count, F f) {
    for (; count > 0 && n >= 1 && n <= numsta; --count) {
        f(n);
        n = down[n - 1];
    }
}

void addBelow(AvailLog& g, const int& n) {
    if (g.inBelow[(size_t)n]) return;
    g.inBelow[(size_t)n] = 1;
    if (!g.below.empty() && g.below.back() > n) g.sorted = false;
    g.below.push_back(n);
}

// The list of the nodes below 0 brought up to the ways reported, those no longer below 0
// dropped, in node order.
void negRead(AvailLog& g) {
    const float* av = sy2b.avail.data() - 1;
    const int numsta = g.numsta;
    if (g.negAll || g.negNodes > numsta) {
        for (const int n : g.below) g.inBelow[(size_t)n] = 0;
        g.below.clear();
        g.sorted = true;
        for (int k = firstBelow(av + 1, numsta, 0.0f); k < numsta;
             k += 1 + firstBelow(av + k + 2, numsta - k - 1, 0.0f))
            addBelow(g, k + 1);
        g.negAll = false;
    } else {
        const int* down = sy2.idncod.data();
        for (size_t i = g.negAt; i < g.ways.size(); ++i)
            eachOfWay(down, numsta, g.ways[i].first, g.ways[i].second, [&](const int& n) {
                if (av[n] < 0.0f) addBelow(g, n);
            });
    }
    g.negAt = g.ways.size();
    g.negNodes = 0;
    compact(g);
    size_t k = 0;
    for (const int n : g.below) {
        if (av[n] < 0.0f)
            g.below[k++] = n;
        else
            g.inBelow[(size_t)n] = 0;
    }
    g.below.resize(k);
    if (!g.sorted) {
        std::sort(g.below.begin(), g.below.end());
        g.sorted = true;
    }
}

// Whether the list may answer for avail over numsta nodes.
bool answers(const AvailLog& g, const FArray<float, 1>& avail, const int& numsta) {
    return g.on && g.untracked == 0 && !walkPlain() && &avail == &sy2b.avail &&
           numsta == g.numsta && numsta >= 1;
}

int scanBelow(const FArray<float, 1>& avail, const int& numsta, const float& limit,
              const int& from) {
    if (from >= numsta) return numsta;
    return from + firstBelow(avail.data() + from, numsta - from, limit);
}
} // namespace

void availLogStep(const bool& on) {
    AvailLog& g = lg();
    const int numsta = ind.numsta;
    g.ways.clear();
    g.negAt = g.stampsAt = 0;
    g.negNodes = g.stampsNodes = 0;
    g.negAll = g.stampsAll = true;
    for (const int n : g.below)
        if ((size_t)n < g.inBelow.size()) g.inBelow[(size_t)n] = 0;
    g.below.clear();
    g.sorted = true;
    g.untracked = 0;
    const FArray<float, 1>& avail = sy2b.avail;
    const FArray<int, 1>& idncod = sy2.idncod;
    g.on = on && !walkPlain() && numsta >= 1 && avail.lbound() == 1 && numsta <= avail.extent() &&
           idncod.lbound() == 1 && numsta <= idncod.extent();
    g.numsta = g.on ? numsta : 0;
    if (!g.on) {
        g.stampsRead = false;
        return;
    }
    g.inBelow.assign((size_t)numsta + 1, 0);
    if (g.mark.size() != (size_t)numsta) {
        g.mark.assign((size_t)numsta, 0u);
        g.markGen = 0;
    }
    // The flow stamps copied avail just now.
    g.stampsRead = flowStampsOn();
    g.stampsAll = false;
}

void availLogWay(const int& node, const int& count) {
    AvailLog& g = lg();
    if (!g.on) return;
    g.ways.emplace_back(node, count);
    g.negNodes += count;
    g.stampsNodes += count;
    if (g.ways.size() > kWaysMax) compact(g);
}

void availLogAll() {
    AvailLog& g = lg();
    if (!g.on) return;
    g.negAll = true;
    g.stampsAll = g.stampsRead;
    compact(g);
}

bool availLogStampsAll() {
    const AvailLog& g = lg();
    return !g.on || g.stampsAll || g.stampsNodes > g.numsta / 4;
}

const std::vector<int>& availLogStampsNodes() {
    AvailLog& g = lg();
    g.nodes.clear();
    if (++g.markGen == 0) {
        std::fill(g.mark.begin(), g.mark.end(), 0u);
        g.markGen = 1;
    }
    const int* down = sy2.idncod.data();
    for (size_t i = g.stampsAt; i < g.ways.size(); ++i)
        eachOfWay(down, g.numsta, g.ways[i].first, g.ways[i].second, [&](const int& n) {
            if (g.mark[(size_t)n - 1] == g.markGen) return;
            g.mark[(size_t)n - 1] = g.markGen;
            g.nodes.push_back(n - 1);
        });
    std::sort(g.nodes.begin(), g.nodes.end());
    return g.nodes;
}

void availLogStampsRead() {
    AvailLog& g = lg();
    if (!g.on) return;
    g.stampsAll = false;
    g.stampsAt = g.ways.size();
    g.stampsNodes = 0;
    compact(g);
}

int availNextBelow(const FArray<float, 1>& avail, const int& numsta, const float& limit,
                   const int& from) {
    AvailLog& g = lg();
    // Only limits at or below 0 are answered from the list (a node below them is below 0).
    if (!answers(g, avail, numsta) || !(limit <= 0.0f) || from < 0)
        return scanBelow(avail, numsta, limit, from);
    negRead(g);
    const float* av = avail.data() - 1;
    int k = numsta;
    const auto at = std::lower_bound(g.below.begin(), g.below.end(), from + 1);
    for (auto it = at; it != g.below.end(); ++it)
        if (av[*it] < limit) {
            k = *it - 1;
            break;
        }
#ifdef WADIMORA_CHECKED
    const int s = scanBelow(avail, numsta, limit, from);
    if (s != k)
        runtimeError("availNextBelow: the kept nodes below 0 give node " + std::to_string(k + 1) +
                     ", the scan node " + std::to_string(s + 1));
#endif
    return k;
}

bool availNoneBelow() {
    AvailLog& g = lg();
    if (!answers(g, sy2b.avail, ind.numsta)) return false;
    negRead(g);
    return g.below.empty();
}
