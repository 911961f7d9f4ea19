#include "scan.h"

#include <immintrin.h>

namespace {
// Blocks of 64 values tested with no branch, which the compiler turns into vector compares.
int firstBelowPlain(const float* p, int n, float limit) {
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

// Where the processor has the 256-bit vector compares: 32 values a step, four compares folded
// into one test.
__attribute__((target("avx2"))) int firstBelowWide(const float* p, int n, float limit) {
    const __m256 lim = _mm256_set1_ps(limit);
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256 b0 = _mm256_cmp_ps(_mm256_loadu_ps(p + i), lim, _CMP_LT_OQ);
        const __m256 b1 = _mm256_cmp_ps(_mm256_loadu_ps(p + i + 8), lim, _CMP_LT_OQ);
        const __m256 b2 = _mm256_cmp_ps(_mm256_loadu_ps(p + i + 16), lim, _CMP_LT_OQ);
        const __m256 b3 = _mm256_cmp_ps(_mm256_loadu_ps(p + i + 24), lim, _CMP_LT_OQ);
        if (_mm256_movemask_ps(_mm256_or_ps(_mm256_or_ps(b0, b1), _mm256_or_ps(b2, b3))) != 0)
            break;
    }
    for (; i < n; ++i)
        if (p[i] < limit) return i;
    return n;
}

const bool kWide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
} // namespace

// A compare gives the same answer in either form, so the results do not depend on the processor.
int firstBelow(const float* p, int n, float limit) {
    return kWide ? firstBelowWide(p, n, limit) : firstBelowPlain(p, n, limit);
}
