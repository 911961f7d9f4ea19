// The run table of the network and the run kernels: networks are mostly numbered down the
// river, so a walk to the outlet passes runs of nodes numbered one after the other, which the
// primitives change run by run, each run a block of the arrays. On the walk's plain path the
// walks hand over no run (riverRuns does nothing) and the callers go node by node.
#pragma once

#include <algorithm>
#include <vector>

#include "state/common.h"
#include "state/walk_blocks.h"
#include "walkspeed/mode.h"

// The river nodes 1..n laid out in runs that follow down (the next node below each node, 0 none):
// seq[p], p = 0..n-1, the nodes, a run node after node down the river until it meets a node laid
// out before (seq[n] = 0); pos[node - 1] the place of each node.
void layRiverRuns(const int* down, const int& n, std::vector<int>& seq, std::vector<int>& pos);
// Networks are mostly numbered down the river, so a walk to the outlet passes runs of nodes
// numbered one after the other (idncod(k) = k + 1), which the walks below treat as one block of
// each array, node by node in the same order. down0[k - 1] is idncod(k). riverRunEnd gives the
// last node e of the run from node a, at most last: idncod(k) = k + 1 for every k from a to e - 1.
// While the network's run table is set (riverRunsKnown, for the walks of a step) the end comes
// from it instead of the scan.
// Makes the table from idncod(1..numsta) (down0), or clears it (numsta 0); the network must not
// change while it is set.
void riverRunsKnown(const int* down0, const int& numsta);
inline int riverRunScan(const int* down0, const int& a, const int& last) {
    int k = a;
    while (k + 8 <= last) {
        int bad = 0;
        for (int i = 0; i < 8; ++i) bad |= down0[k + i - 1] != k + i + 1;
        if (bad) break;
        k += 8;
    }
    while (k < last && down0[k - 1] == k + 1) ++k;
    return k;
}
// The run's end e as above, with the node e drains to in below (as idncod(e) has it).
inline int riverRunEnd(const int* down0, const int& a, const int& last, int& below) {
    if (down0 == riverRunTable.down0 && a >= 1 && a <= riverRunTable.numsta) {
        const RiverRunTable::Cell c = riverRunTable.cell[(size_t)a];
        const int e = std::max(a, std::min(c.end, last));
        below = e == c.end ? c.below : down0[e - 1];
        return e;
    }
    const int e = riverRunScan(down0, a, last);
    below = down0[e - 1];
    return e;
}
inline int riverRunEnd(const int* down0, const int& a, const int& last) {
    int below = 0;
    return riverRunEnd(down0, a, last, below);
}
// p[0..n-1] lowered (riverRunSub) or raised (riverRunAdd) by d, each value on its own: the same
// single sums as a loop of p[i] -= d or p[i] += d.
void riverRunSub(float* p, const int& n, const float& d);
void riverRunAdd(float* p, const int& n, const float& d);
// The same on two or three arrays (apart) at once.
void riverRunAdd2(float* p, float* q, const int& n, const float& d);
void riverRunSub3(float* p, float* q, float* r, const int& n, const float& d);
void riverRunAdd3(float* p, float* q, float* r, const int& n, const float& d);
// p[0..n-1] raised by d and held at 0 or below: std::min(p[i] + d, 0.0f), each value on its own
// (a value that is no number, or -0, stays as the sum left it).
void riverRunAddAtMost0(float* p, const int& n, const float& d);
// Nodes a..e of av0 (av0[a - 1..e - 1]) raised by d, all but node skip (a diverting node, whose
// own returns do not raise it).
inline void riverRunAddBut(float* av0, const int& a, const int& e, const int& skip,
                           const float& d) {
    if (skip >= a && skip <= e) {
        riverRunAdd(av0 + (a - 1), skip - a, d);
        riverRunAdd(av0 + skip, e - skip, d);
    } else {
        riverRunAdd(av0 + (a - 1), e - a + 1, d);
    }
}
// The least of nodes a..b (values av0[a - 1..b - 1]) folded into the least so far (least,
// vleast) with the walks' strict test, so that of equal values the earlier node stays and a
// value that is no number is passed over.
void riverRunLeast(const float* av0, const int& a, const int& b, int& least, float& vleast);
// The walk of count nodes from node n, run by run: body(a, e) for each run of nodes a..e, while
// the nodes are within 1..top. On return done counts the nodes handed over and n is the node
// below the last of them; the caller walks on node by node from there when done < count.
template <class Body>
[[gnu::always_inline]] inline void riverRuns(const int* down0, const int& top, int& n, int& done, const int& count,
                      Body&& body) {
    if (walkPlain()) return;
    while (done < count && n >= 1 && n <= top) {
        int below = 0;
        const int e = riverRunEnd(down0, n, std::min(top, n + (count - done) - 1), below);
        body(n, e);
        done += e - n + 1;
        n = below;
    }
}
// The flow state of the count nodes from node n down the river (avail, river and avinp) raised
// (add) or lowered by d, run by run, then node by node where the nodes leave the arrays (whose
// checked look-up then stops the run, as a walk node by node would).
void riverFlowsBelow(int n, const int& count, const float& d, const bool& add);

// True when river node ircd is one of the ndnnt nodes below node idcd (the walk starts at the
// node below idcd). A return that lands elsewhere (upstream, on another branch or at idcd itself)
// makes the walk of the priority list start again.
inline bool returnsBelow(const int& idcd, const int& ircd, const int& ndnnt) {
    int n = sy2.idncod(idcd);
    int k = 1;
    // Run by run while the network's run table is set: ircd is one of the nodes a..e of a run.
    const FArray<int, 1>& idncod = sy2.idncod;
    if (riverRunTable.down0 != nullptr && riverRunTable.down0 == idncod.data() &&
        idncod.lbound() == 1) {
        const int* down0 = idncod.data();
        const int top = std::min(riverRunTable.numsta, idncod.extent());
        while (k <= ndnnt && n >= 1 && n <= top) {
            const int e = riverRunEnd(down0, n, std::min(top, n + (ndnnt - k)));
            if (ircd >= n && ircd <= e) return true;
            k += e - n + 1;
            n = down0[e - 1];
        }
    }
    for (; k <= ndnnt; ++k) {
        if (n == ircd) return true;
        n = sy2.idncod(n);
    }
    return false;
}


// The walk of dnmfso2 on avail from iss (visit nd 1, least imcd = iss) made run by run as far as
// the run table reaches within ndns visits: iss, nd and imcd then as the walk node by node leaves
// them after those visits (unchanged on the plain path, or where the arrays do not allow it).
[[gnu::always_inline]] inline void walkLeastRuns(const FArray<float, 1>& avail, const FArray<int, 1>& idncod, const int& ndns,
                   int& iss, int& nd, int& imcd) {
    // Run by run while each step is one the walk node by node would make without a stop: a node
    // within both arrays and not 0.
    const float* av = avail.data();
    const int* down = idncod.data();
    const int dn = idncod.extent();
    if (walkPlain() || nd != 1 || ndns <= 0 || avail.lbound() != 1 || idncod.lbound() != 1 ||
        dn > avail.extent() || iss < 1 || iss > dn)
        return;
    int least = imcd;
    float vleast = av[iss - 1];
    int done = 0;
    riverRuns(down, dn, iss, done, ndns,
              [&](const int& a, const int& e) { riverRunLeast(av, a, e, least, vleast); });
    nd = done + 1;
    imcd = least;
}

