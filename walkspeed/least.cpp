// The least nodes of walks down the river, run by run: the least of a run of nodes numbered one
// after the other, a walk of dnmfso2 run by run, and the walks from every node at once.
#include "internal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "accounting/accounting.h"
#include "platform/wide.h"

// The run's least value and its first node are found at once (wide::firstLeast); a run holding
// a value that is no number (which the strict test passes over) is taken node by node.
void riverRunLeast(const float* av0, const int& a, const int& b, int& least, float& vleast) {
    const float* p = av0 + (a - 1);
    const int len = b - a + 1;
    if (len >= 8 && vleast == vleast) {
        const int i = wide::firstLeast(p, len);
        if (i >= 0) {
            if (vleast > p[i]) {
                least = a + i;
                vleast = p[i];
            }
            return;
        }
    }
    for (int i = 0; i < len; ++i) {
        const float v = p[i];
        if (vleast > v) {
            least = a + i;
            vleast = v;
        }
    }
}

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

bool dnmfsoAll(const FArray<float, 1>& avail, const FArray<int, 1>& idncod,
               const FArray<int, 1>& ndnnod, const int& numsta, FArray<int, 1>& least) {
    // The walk's answer for every node at once holds only where the walk from a node is the node
    // followed by the walk from the node below it: every count ndnnod reaches exactly the outlet,
    // and no value is NaN (a NaN at the head of a walk would stay the least of that walk alone).
    for (int n = 1; n <= numsta; ++n)
        if (std::isnan(avail(n))) return false;
    if (!countsReachOutlet(idncod, ndnnod, numsta)) return false;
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

bool countsReachOutlet(const FArray<int, 1>& idncod, const FArray<int, 1>& ndnnod,
                       const int& numsta) {
    // Read in place when both arrays hold the nodes (the walks' set-up asks every step).
    if (numsta >= 1 && idncod.lbound() == 1 && ndnnod.lbound() == 1 && numsta <= idncod.extent() &&
        numsta <= ndnnod.extent()) {
        const int* down = idncod.data() - 1;
        const int* count = ndnnod.data() - 1;
        for (int n = 1; n <= numsta; ++n) {
            const int d = down[n];
            if (d == 0) {
                if (count[n] != 1) return false;
            } else if (d < 1 || d > numsta || count[n] != count[d] + 1) {
                return false;
            }
        }
        return true;
    }
    for (int n = 1; n <= numsta; ++n) {
        const int d = idncod(n);
        if (d == 0) {
            if (ndnnod(n) != 1) return false;
        } else if (d < 1 || d > numsta || ndnnod(n) != ndnnod(d) + 1) {
            return false;
        }
    }
    return true;
}

bool walkLeastOfAll(const FArray<float, 1>& av, FArray<int, 1>& least) {
    return !walkPlain() && dnmfsoAll(av, sy2.idncod, sy2.ndnnod, ind.numsta, least);
}
