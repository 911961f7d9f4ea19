// setcarl: lowers divalox (cfs, measured at the rule's source) so that no carrier of rule l2's
// chain carries more than its remaining capacity divcap - divmon. The running efficiency e starts
// at opreff1 and drops by each carrier's loss after its test; river slots and the rule's own
// source structure noprs neither limit nor change e. divcarry = the final divalox.
#include "accounting.h"

#include <algorithm>

void setcarl(const int& l2, const FArray<int, 2>& intern, const FArray<float, 2>& oprlossc,
             const int& ncarry, const int& ncnum, const int& noprs, const FArray<int, 2>& internt,
             const float& opreff1, const FArray<float, 1>& divcap, const FArray<float, 1>& divmon,
             float& divcarry, float& divalox) {
    divcarry = divalox;
    if (ncarry <= 0 || ncnum <= 0) return;
    float e = opreff1;
    for (int j = 1; j <= ncnum; ++j) {
        if (internt(l2, j) != 1) continue;
        const int c = intern(l2, j);
        if (c <= 0 || c == noprs) continue;
        const float cap = std::max(0.0f, (divcap(c) - divmon(c)) / e);
        if (divalox > cap) {
            divalox = cap;
            divcarry = cap;
        }
        e = e * (100.0f - oprlossc(l2, j)) / 100.0f;
    }
}
