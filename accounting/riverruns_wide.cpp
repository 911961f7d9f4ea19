// The wide forms of the run kernels: sixteen values an instruction where the processor has the
// 512-bit vector instructions (asked once, at start-up), the 128-bit forms elsewhere. Each wide
// form makes the same single operations on the same values as its 128-bit form (a sum or
// difference each value on its own, a least by comparisons only), so the answers are the same
// bit for bit; the last, shorter block is masked, and the callers leave the shortest stretches to
// the 128-bit forms.
#include "accounting.h"
#include "riverruns_wide.h"

// The compiler's own 512-bit headers leave lanes undefined on purpose, which it then warns of.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#define WIDE __attribute__((target("avx512f,avx512cd,avx512bw,avx512dq,avx512vl")))

namespace {
bool detect() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
           __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
           __builtin_cpu_supports("avx512vl");
}
const bool kWideAvailable = detect();
} // namespace

bool riverRunsWideOn = kWideAvailable;

bool riverRunsWide(const bool& on) {
    riverRunsWideOn = on && kWideAvailable;
    return riverRunsWideOn;
}

namespace {
inline __mmask16 firstLanes(const int& n) { return (__mmask16)((1u << n) - 1u); }

// p[i] + d (Add) or p[i] - d for i = 0..n-1 in each of the K arrays ps, each value on its own;
// the lanes past the end are neither read, computed nor written.
template <bool Add> WIDE inline __m512 sumOf(const __m512& v, const __m512& d) {
    return Add ? _mm512_add_ps(v, d) : _mm512_sub_ps(v, d);
}
template <bool Add> WIDE inline __m512 sumOf(const __mmask16& m, const __m512& v, const __m512& d) {
    return Add ? _mm512_maskz_add_ps(m, v, d) : _mm512_maskz_sub_ps(m, v, d);
}
template <bool Add, int K>
WIDE void runSums(float* const (&ps)[K], const int& n, const float& d) {
    const __m512 dv = _mm512_set1_ps(d);
    int i = 0;
    for (; i + 16 <= n; i += 16)
        for (float* p : ps) _mm512_storeu_ps(p + i, sumOf<Add>(_mm512_loadu_ps(p + i), dv));
    if (i < n) {
        const __mmask16 m = firstLanes(n - i);
        for (float* p : ps)
            _mm512_mask_storeu_ps(p + i, m, sumOf<Add>(m, _mm512_maskz_loadu_ps(m, p + i), dv));
    }
}
} // namespace

WIDE void riverRunSumsWide(float* const (&ps)[1], const int& n, const float& d, const bool& add) {
    add ? runSums<true>(ps, n, d) : runSums<false>(ps, n, d);
}
WIDE void riverRunSumsWide(float* const (&ps)[2], const int& n, const float& d, const bool& add) {
    add ? runSums<true>(ps, n, d) : runSums<false>(ps, n, d);
}
WIDE void riverRunSumsWide(float* const (&ps)[3], const int& n, const float& d, const bool& add) {
    add ? runSums<true>(ps, n, d) : runSums<false>(ps, n, d);
}

// The least value of p[0..len - 1] (len 16 or more) in m; false when one is no number.
WIDE bool runMinWide(const float* p, const int& len, float& m) {
    __m512 mn = _mm512_loadu_ps(p);
    __mmask16 nan = _mm512_cmp_ps_mask(mn, mn, _CMP_UNORD_Q);
    int k = 16;
    for (; k + 16 <= len; k += 16) {
        const __m512 v = _mm512_loadu_ps(p + k);
        mn = _mm512_min_ps(mn, v);
        nan |= _mm512_cmp_ps_mask(v, v, _CMP_UNORD_Q);
    }
    if (k < len) {
        // The lanes past the end keep the least so far.
        const __mmask16 t = firstLanes(len - k);
        const __m512 v = _mm512_mask_loadu_ps(mn, t, p + k);
        mn = _mm512_min_ps(mn, v);
        nan |= _mm512_mask_cmp_ps_mask(t, v, v, _CMP_UNORD_Q);
    }
    if (nan != 0) return false;
    m = _mm512_reduce_min_ps(mn);
    return true;
}

// The first i of p[0..len - 1] with p[i] == m (there is one).
WIDE int firstEqualWide(const float* p, const int& len, const float& m) {
    const __m512 mv = _mm512_set1_ps(m);
    int k = 0;
    for (; k + 16 <= len; k += 16) {
        const __mmask16 e = _mm512_cmp_ps_mask(_mm512_loadu_ps(p + k), mv, _CMP_EQ_OQ);
        if (e != 0) return k + __builtin_ctz((unsigned)e);
    }
    const __mmask16 t = firstLanes(len - k);
    const __mmask16 e =
        _mm512_mask_cmp_ps_mask(t, _mm512_maskz_loadu_ps(t, p + k), mv, _CMP_EQ_OQ);
    return k + __builtin_ctz((unsigned)e);
}

WIDE int firstKeptWide(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
                       const int& shift) {
    const __m512i g = _mm512_set1_epi32((int)gen);
    int y = a;
    for (; y + 15 <= b; y += 16) {
        const __m512i v = _mm512_loadu_si512(reinterpret_cast<const void*>(stamp + y));
        const __mmask16 e = _mm512_cmpeq_epi32_mask(_mm512_srli_epi32(v, (unsigned)shift), g);
        if (e != 0) return y + __builtin_ctz((unsigned)e);
    }
    if (y <= b) {
        const __mmask16 t = firstLanes(b - y + 1);
        const __m512i v = _mm512_maskz_loadu_epi32(t, reinterpret_cast<const void*>(stamp + y));
        const __mmask16 e =
            _mm512_mask_cmpeq_epi32_mask(t, _mm512_srli_epi32(v, (unsigned)shift), g);
        if (e != 0) return y + __builtin_ctz((unsigned)e);
    }
    return b + 1;
}

// Blocks of sixteen nodes from b up, while at least sixteen are left: as the four-node blocks of
// riverRunClimb. Lane i is node y0 + i, which drains into y0 + i + 1; the least value at or below
// each lane (the suffix minimum, folded with the value carried from below) is made in four
// steps, each taking the least of a lane and the lane 1, 2, 4 or 8 further down (the last lane
// where that runs past the block, which the least leaves alone). A node is its own answer when
// its value equals that least; the others take the first such node below them in the block, or
// the answer carried from below. Gives the lowest node not yet answered (a - 1 when all are);
// stops before a block holding a value that is no number.
WIDE int climbBlocksWide(const float* av0, const int& a, const int& b, int& below, float& vb,
                         int* least, unsigned* stamp, const unsigned& gen) {
    int y = b;
    if (y - a + 1 < 16) return y;
    const __m512i lane = _mm512_set_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    const __m512i last = _mm512_set1_epi32(15);
    const __m512i down1 = _mm512_min_epi32(_mm512_add_epi32(lane, _mm512_set1_epi32(1)), last);
    const __m512i down2 = _mm512_min_epi32(_mm512_add_epi32(lane, _mm512_set1_epi32(2)), last);
    const __m512i down4 = _mm512_min_epi32(_mm512_add_epi32(lane, _mm512_set1_epi32(4)), last);
    const __m512i down8 = _mm512_min_epi32(_mm512_add_epi32(lane, _mm512_set1_epi32(8)), last);
    const __m512i g = _mm512_set1_epi32((int)gen);
    const __m512i k31 = _mm512_set1_epi32(31);
    __m512 vbv = _mm512_set1_ps(vb);
    __m512i bel = _mm512_set1_epi32(below);
    for (; y - 15 >= a; y -= 16) {
        const int y0 = y - 15;
        const __m512 v = _mm512_loadu_ps(av0 + (y0 - 1));
        if (_mm512_cmp_ps_mask(v, v, _CMP_UNORD_Q) != 0) break;
        __m512 s = _mm512_min_ps(v, _mm512_permutexvar_ps(down1, v));
        s = _mm512_min_ps(s, _mm512_permutexvar_ps(down2, s));
        s = _mm512_min_ps(s, _mm512_permutexvar_ps(down4, s));
        s = _mm512_min_ps(s, _mm512_permutexvar_ps(down8, s));
        s = _mm512_min_ps(s, vbv);
        const __mmask16 self = _mm512_cmp_ps_mask(v, s, _CMP_EQ_OQ);
        // Lane i: the bits of the own answers at or below it, their lowest one isolated, its
        // place found from its leading zeros.
        const __m512i x = _mm512_srlv_epi32(_mm512_set1_epi32((int)(unsigned)self), lane);
        const __m512i lowest = _mm512_and_si512(x, _mm512_sub_epi32(_mm512_setzero_si512(), x));
        const __m512i at = _mm512_add_epi32(
            _mm512_add_epi32(lane, _mm512_sub_epi32(k31, _mm512_lzcnt_epi32(lowest))),
            _mm512_set1_epi32(y0));
        const __m512i ans = _mm512_mask_mov_epi32(bel, _mm512_test_epi32_mask(x, x), at);
        _mm512_storeu_si512(reinterpret_cast<void*>(least + y0), ans);
        _mm512_storeu_si512(reinterpret_cast<void*>(stamp + y0), g);
        bel = _mm512_set1_epi32(_mm512_cvtsi512_si32(ans));
        vbv = _mm512_set1_ps(_mm512_cvtss_f32(s));
    }
    below = _mm512_cvtsi512_si32(bel);
    vb = _mm512_cvtss_f32(vbv);
    return y;
}

WIDE void addStepsWide(float* to, const float* rat, const float* days, const int& n,
                       const float& cnst, const float& now) {
    const __m512 c = _mm512_set1_ps(cnst), w = _mm512_set1_ps(now);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m512 v = _mm512_div_ps(_mm512_mul_ps(_mm512_mul_ps(c, _mm512_loadu_ps(rat + i)), w),
                                       _mm512_loadu_ps(days + i));
        _mm512_storeu_ps(to + i, _mm512_add_ps(_mm512_loadu_ps(to + i), v));
    }
    if (i < n) {
        const __mmask16 m = firstLanes(n - i);
        const __m512 v = _mm512_maskz_div_ps(
            m, _mm512_maskz_mul_ps(m, _mm512_maskz_mul_ps(m, c, _mm512_maskz_loadu_ps(m, rat + i)), w),
            _mm512_mask_loadu_ps(_mm512_set1_ps(1.0f), m, days + i));
        _mm512_mask_storeu_ps(to + i, m, _mm512_maskz_add_ps(m, _mm512_maskz_loadu_ps(m, to + i), v));
    }
}

WIDE int firstDifferWide(const float* a, const float* b, const int& k, const int& n) {
    int i = k;
    for (; i + 16 <= n; i += 16) {
        const __mmask16 d = _mm512_cmpneq_epi32_mask(
            _mm512_loadu_si512(reinterpret_cast<const void*>(a + i)),
            _mm512_loadu_si512(reinterpret_cast<const void*>(b + i)));
        if (d != 0) return i + __builtin_ctz((unsigned)d);
    }
    if (i < n) {
        const __mmask16 m = firstLanes(n - i);
        const __mmask16 d = _mm512_mask_cmpneq_epi32_mask(
            m, _mm512_maskz_loadu_epi32(m, a + i), _mm512_maskz_loadu_epi32(m, b + i));
        if (d != 0) return i + __builtin_ctz((unsigned)d);
    }
    return n;
}
