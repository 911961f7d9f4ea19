// dnmfso2: the node imcd of least avail on the walk of ndns nodes from iscd (callers pass
// ndnnod(iscd) for the walk to the outlet, or a shorter count). The test is strict, so of equal
// values the most upstream node is kept; with ndns <= 0 the result is iscd. A walk that runs off
// the network before ndns nodes, or a node 0, means the caller's count or node is wrong: the run
// stops naming the caller ccallby.
#include "accounting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Rights and rules walk to the outlet several times a visit, and a walk that follows idncod
// node by node waits for each load before the next. The nodes are therefore also laid out in
// runs that follow idncod (seq, with pos the place of each node in it), built from the array
// itself, so that a walk reads its next node from the run while it checks it against idncod.
// Every step is checked, so a layout that no longer matches idncod costs time only: a walk that
// leaves its run more often than a matching layout would have it lets the layout be built anew.
struct Layout {
    const int* data = nullptr; // the idncod the layout was built from
    int n = 0;
    std::vector<int> seq; // seq[p], p = 0..n-1: nodes; seq[n] = 0, the end
    std::vector<int> pos; // pos[node - 1]
    int walks = 0;        // walks since it was built
    bool stale = false;
};

Layout& layoutFor(const FArray<int, 1>& idncod) {
    static Layout l;
    const int n = idncod.extent();
    const bool rebuild = l.data != idncod.data() || l.n != n || (l.stale && l.walks >= 64);
    if (!rebuild) return l;
    l.data = idncod.data();
    l.n = n;
    layRiverRuns(idncod.data(), n, l.seq, l.pos);
    l.walks = 0;
    l.stale = false;
    return l;
}

// The steps of the walk along the layout, from node iscd (step 1) while the steps stay within
// the layout, at most ndns. On return nd is the next step, iss its node, least and vleast the
// least node so far and its value.
void layoutWalk(Layout& l, const float* av, const int* down, int dn, int iscd, int ndns, int& nd,
                int& iss, int& least, float& vleast) {
    const int* seq = l.seq.data();
    const int* pos = l.pos.data();
    int p = pos[iscd - 1], leaves = 0, step = 1, lst = iscd, node = iscd;
    float vl = av[iscd - 1];
    for (;;) {
        node = seq[p];
        const float v = av[node - 1];
        if (vl > v) {
            lst = node;
            vl = v;
        }
        const int next = down[node - 1];
        node = next;
        if (++step > ndns) break;
        if (next == seq[p + 1] && next != 0) {
            ++p;
            continue;
        }
        ++leaves;
        if (next < 1 || next > dn) break; // the walk below takes it from here
        p = pos[next - 1];
    }
    if (l.walks < 1000000) ++l.walks;
    if (leaves > 8 + ndns / 4) l.stale = true;
    nd = step;
    iss = node;
    least = lst;
    vleast = vl;
}

} // namespace

void layRiverRuns(const int* down, const int& n, std::vector<int>& seq, std::vector<int>& pos) {
    seq.assign((size_t)std::max(n, 0) + 1, 0);
    pos.assign((size_t)std::max(n, 0), -1);
    int p = 0;
    for (int x = 1; x <= n; ++x)
        for (int y = x; y >= 1 && y <= n && pos[(size_t)y - 1] < 0; y = down[y - 1]) {
            pos[(size_t)y - 1] = p;
            seq[(size_t)p++] = y;
        }
}

void dnmfso2(const int& /*maxsta*/, const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
             const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    // The walk keeps its nodes and the least value so far in locals and reads the arrays
    // through their storage, each index checked against the bounds (an index outside them is
    // reported by the array itself).
    const float* av = avail.data();
    const int* down = idncod.data();
    const int alo = avail.lbound(), an = avail.extent();
    const int dlo = idncod.lbound(), dn = idncod.extent();
    int least = iscd, iss = iscd;
    float vleast = 0.0f;
    int nd = 1;

    // Along the layout, while each step is one the walk below would make without a stop: a
    // node of the layout is within both arrays and not 0.
    if (ndns > 0 && alo == 1 && dlo == 1 && dn <= an && iscd >= 1 && iscd <= dn)
        layoutWalk(layoutFor(idncod), av, down, dn, iscd, ndns, nd, iss, least, vleast);

    for (; nd <= ndns; ++nd) {
        if (iss == 0 || least == 0) {
            imcd = least;
            const int nlog = ind.nlog;
            io::writeList(nlog, " DnmFso2; Problem with iss or imcd ", ccallby, iss, imcd);
            io::writeFmt(nlog,
                         "(72('_'),/,'  DnmFso2; Problem undefined data when called by ',a12,/,"
                         "'             nd iscd ndns imcd  iss',/,9x,20i5)",
                         ccallby, nd, iscd, ndns, imcd, iss);
            stopPrimitive("DnmFso2");
        }
        if ((unsigned)(iss - alo) >= (unsigned)an) (void)avail(iss);
        const float v = av[iss - alo];
        if (nd == 1) vleast = v; // the start node is the least so far
        if (vleast > v) {
            least = iss;
            vleast = v;
        }
        if ((unsigned)(iss - dlo) >= (unsigned)dn) (void)idncod(iss);
        iss = down[iss - dlo];
    }
    imcd = least;
}

bool dnmfsoAll(const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
               const FArray<int, 1>& ndnnod, const int& numsta, FArray<int, 1>& least) {
    // The walk's answer for every node at once holds only where the walk from a node is the node
    // followed by the walk from the node below it: every count ndnnod reaches exactly the outlet,
    // and no value is NaN (a NaN at the head of a walk would stay the least of that walk alone).
    for (int n = 1; n <= numsta; ++n) {
        if (std::isnan(avail(n))) return false;
        const int d = idncod(n);
        if (d == 0) {
            if (ndnnod(n) != 1) return false;
        } else if (d < 1 || d > numsta || ndnnod(n) != ndnnod(d) + 1) {
            return false;
        }
    }
    for (int n = 1; n <= numsta; ++n) least(n) = 0;
    std::vector<int> stack;
    stack.reserve((size_t)std::max(numsta, 0));
    for (int n = 1; n <= numsta; ++n) {
        for (int x = n; x != 0 && least(x) == 0; x = idncod(x)) stack.push_back(x);
        while (!stack.empty()) {
            const int x = stack.back();
            stack.pop_back();
            const int d = idncod(x);
            // As in the walk: a node below takes over only when its value is strictly less.
            least(x) = d != 0 && avail(x) > avail(least(d)) ? least(d) : x;
        }
    }
    return true;
}
