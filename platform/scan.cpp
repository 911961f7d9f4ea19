#include "scan.h"

// Built twice, for the processors with 8-wide vector compares and for all others; the loader
// picks one at start-up. A compare gives the same answer in either, so the results do not
// depend on the processor.
__attribute__((target_clones("avx2", "default"))) int firstBelow(const float* p, int n,
                                                                 float limit) {
    constexpr int kBlock = 64;
    int i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        int hit = 0;
        for (int k = 0; k < kBlock; ++k) hit |= p[i + k] < limit;
        if (hit) break;
    }
    for (; i < n; ++i)
        if (p[i] < limit) return i;
    return n;
}
