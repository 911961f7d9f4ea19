// The wide forms of the run kernels: sixteen values an instruction where the processor has the
// 512-bit vector instructions, eight where it has the 256-bit ones (asked once, at start-up), the
// 128-bit forms elsewhere. Each wide form makes the same single operations on the same values as
// its 128-bit form (a sum or difference each value on its own, a least by comparisons only), so
// the answers are the same bit for bit; the callers leave the shortest stretches to the 128-bit
// forms.
#include "internal.h"
#include "accounting/accounting.h"
#include "riverruns_wide.h"

#include <algorithm>
#include <cstring>

// The compiler's own 512-bit headers leave lanes undefined on purpose, which it then warns of.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#define WIDE __attribute__((target("avx512f,avx512cd,avx512bw,avx512dq,avx512vl")))
#define WIDE8 __attribute__((target("avx2")))

namespace {
// 2: the 512-bit instructions, 1: the 256-bit ones, 0: neither.
int detect() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
        __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
        __builtin_cpu_supports("avx512vl"))
        return 2;
    return __builtin_cpu_supports("avx2") ? 1 : 0;
}
const int kWideAvailable = detect();
int wideLevel = kWideAvailable;
} // namespace

bool riverRunsWideOn = kWideAvailable > 0;

int riverRunsWideLevel(const int& level) {
    wideLevel = std::clamp(level, 0, kWideAvailable);
    riverRunsWideOn = wideLevel > 0;
    return wideLevel;
}

bool riverRunsWide(const bool& on) { return riverRunsWideLevel(on ? 2 : 0) > 0; }

namespace {
// The 512-bit forms: sixteen values an instruction, the last, shorter block masked.
WIDE inline __mmask16 firstLanes(const int& n) { return (__mmask16)((1u << n) - 1u); }

// p[i] + d (Add) or p[i] - d for i = 0..n-1 in each of the K arrays ps, each value on its own;
// the lanes past the end are neither read, computed nor written.
template <bool Add> WIDE inline __m512 sumOf(const __m512& v, const __m512& d) {
    return Add ? _mm512_add_ps(v, d) : _mm512_sub_ps(v, d);
}
template <bool Add> WIDE inline __m512 sumOf(const __mmask16& m, const __m512& v, const __m512& d) {
    return Add ? _mm512_maskz_add_ps(m, v, d) : _mm512_maskz_sub_ps(m, v, d);
}
template <bool Add, int K>
WIDE void runSums16(float* const (&ps)[K], const int& n, const float& d) {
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

// The least value of p[0..len - 1] (len 16 or more) in m; false when one is no number.
WIDE bool runMin16(const float* p, const int& len, float& m) {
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
WIDE int firstEqual16(const float* p, const int& len, const float& m) {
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

WIDE int firstKept16(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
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
WIDE int climbBlocks16(const float* av0, const int& a, const int& b, int& below, float& vb,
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

WIDE void addSteps16(float* to, const float* rat, const float* days, const int& n,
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
} // namespace

namespace {
// The 256-bit forms: eight values an instruction, the rest one by one (or, for a least, the last
// eight again).
template <bool Add> WIDE8 inline __m256 sumOf8(const __m256& v, const __m256& d) {
    return Add ? _mm256_add_ps(v, d) : _mm256_sub_ps(v, d);
}
template <bool Add, int K>
WIDE8 void runSums8(float* const (&ps)[K], const int& n, const float& d) {
    const __m256 dv = _mm256_set1_ps(d);
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (float* p : ps) _mm256_storeu_ps(p + i, sumOf8<Add>(_mm256_loadu_ps(p + i), dv));
    for (; i < n; ++i)
        for (float* p : ps) p[i] = Add ? p[i] + d : p[i] - d;
}

// The least of the eight lanes (of numbers).
WIDE8 inline float leastOf8(const __m256& v) {
    __m128 m = _mm_min_ps(_mm256_castps256_ps128(v), _mm256_extractf128_ps(v, 1));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(m);
}

// The values p[k..len - 1] (len at least 8) folded into two leasts carried side by side, sixteen
// values a step, and the lanes of values that are no number into n (one unordered compare tells
// of either of two values). A least taken twice of a value is the same least: the last block is
// the last eight values.
WIDE8 inline void foldLeast8(const float* p, int k, const int& len, __m256 (&m)[2], __m256& n) {
    for (; k + 16 <= len; k += 16) {
        const __m256 a = _mm256_loadu_ps(p + k), b = _mm256_loadu_ps(p + k + 8);
        m[0] = _mm256_min_ps(m[0], a);
        m[1] = _mm256_min_ps(m[1], b);
        n = _mm256_or_ps(n, _mm256_cmp_ps(a, b, _CMP_UNORD_Q));
    }
    for (; k + 8 <= len; k += 8) {
        const __m256 a = _mm256_loadu_ps(p + k);
        m[0] = _mm256_min_ps(m[0], a);
        n = _mm256_or_ps(n, _mm256_cmp_ps(a, a, _CMP_UNORD_Q));
    }
    if (k < len) {
        const __m256 a = _mm256_loadu_ps(p + (len - 8));
        m[1] = _mm256_min_ps(m[1], a);
        n = _mm256_or_ps(n, _mm256_cmp_ps(a, a, _CMP_UNORD_Q));
    }
}
// The least of the two leasts.
WIDE8 inline float leastOf8(const __m256 (&m)[2]) { return leastOf8(_mm256_min_ps(m[0], m[1])); }

WIDE8 bool runMin8(const float* p, const int& len, float& m) {
    const __m256 v0 = _mm256_loadu_ps(p);
    __m256 ms[2] = {v0, v0};
    __m256 n = _mm256_cmp_ps(v0, v0, _CMP_UNORD_Q);
    foldLeast8(p, 8, len, ms, n);
    if (_mm256_movemask_ps(n) != 0) return false;
    m = leastOf8(ms);
    return true;
}

// The first i of 0..len - 1 with p[i] == m, len when there is none; for a long stretch (Long)
// thirty-two values a test on the way to the block that holds it (in the short runs of a walk
// the test's outcome would vary from run to run).
template <bool Long>
WIDE8 inline int firstEqualIn8(const float* p, const int& len, const float& m) {
    const __m256 mv = _mm256_set1_ps(m);
    int k = 0;
    for (; Long && k + 32 <= len; k += 32) {
        const __m256 e0 = _mm256_cmp_ps(_mm256_loadu_ps(p + k), mv, _CMP_EQ_OQ);
        const __m256 e1 = _mm256_cmp_ps(_mm256_loadu_ps(p + k + 8), mv, _CMP_EQ_OQ);
        const __m256 e2 = _mm256_cmp_ps(_mm256_loadu_ps(p + k + 16), mv, _CMP_EQ_OQ);
        const __m256 e3 = _mm256_cmp_ps(_mm256_loadu_ps(p + k + 24), mv, _CMP_EQ_OQ);
        if (_mm256_movemask_ps(_mm256_or_ps(_mm256_or_ps(e0, e1), _mm256_or_ps(e2, e3))) != 0)
            break;
    }
    for (; k + 8 <= len; k += 8) {
        const int e = _mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(p + k), mv, _CMP_EQ_OQ));
        if (e != 0) return k + __builtin_ctz((unsigned)e);
    }
    while (k < len && !(p[k] == m)) ++k;
    return k;
}
WIDE8 int firstEqual8(const float* p, const int& len, const float& m) {
    return firstEqualIn8<true>(p, len, m);
}

// The first node of least value on a walk of runs, the runs taken together: the least of them
// all first, then its first node in the walk's order. As the run-by-run walk, of equal values
// the first is kept and the walk's first node (value vleast) holds unless a node is less.
WIDE8 bool walkLeast8(const float* av0, const int* a, const int* e, const int& nruns, int& least,
                      float& vleast) {
    const __m256 v0 = _mm256_set1_ps(vleast);
    __m256 mv[2] = {v0, v0};
    __m256 n = _mm256_cmp_ps(v0, v0, _CMP_UNORD_Q);
    float ms = vleast;
    bool nans = false;
    for (int k = 0; k < nruns; ++k) {
        const float* p = av0 + (a[k] - 1);
        const int len = e[k] - a[k] + 1;
        if (len >= 8) {
            foldLeast8(p, 0, len, mv, n);
        } else {
            for (int i = 0; i < len; ++i) {
                const float v = p[i];
                nans = nans || v != v;
                ms = v < ms ? v : ms;
            }
        }
    }
    if (nans || _mm256_movemask_ps(n) != 0) return false;
    const float m = std::min(leastOf8(mv), ms);
    if (!(vleast > m)) return true;
    for (int k = 0; k < nruns; ++k) {
        const float* p = av0 + (a[k] - 1);
        const int len = e[k] - a[k] + 1;
        const int i = firstEqualIn8<false>(p, len, m);
        if (i < len) {
            least = a[k] + i;
            vleast = p[i];
            return true;
        }
    }
    return true;
}

WIDE8 int firstKept8(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
                     const int& shift) {
    const __m256i g = _mm256_set1_epi32((int)gen);
    int y = a;
    for (; y + 7 <= b; y += 8) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(stamp + y));
        const int e = _mm256_movemask_ps(
            _mm256_castsi256_ps(_mm256_cmpeq_epi32(_mm256_srli_epi32(v, shift), g)));
        if (e != 0) return y + __builtin_ctz((unsigned)e);
    }
    for (; y <= b; ++y)
        if (stamp[y] >> shift == gen) return y;
    return b + 1;
}

// As climbBlocks16 with blocks of eight: the least at or below each lane in three steps (the
// lane 1, 2 and 4 further down). The lowest bit of the own answers at or below a lane is a power
// of two, whose place is the exponent of the same number as a float.
WIDE8 int climbBlocks8(const float* av0, const int& a, const int& b, int& below, float& vb,
                       int* least, unsigned* stamp, const unsigned& gen) {
    int y = b;
    if (y - a + 1 < 8) return y;
    const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i last = _mm256_set1_epi32(7);
    const __m256i down1 = _mm256_min_epi32(_mm256_add_epi32(lane, _mm256_set1_epi32(1)), last);
    const __m256i down2 = _mm256_min_epi32(_mm256_add_epi32(lane, _mm256_set1_epi32(2)), last);
    const __m256i down4 = _mm256_min_epi32(_mm256_add_epi32(lane, _mm256_set1_epi32(4)), last);
    const __m256i g = _mm256_set1_epi32((int)gen);
    const __m256i zero = _mm256_setzero_si256(), bias = _mm256_set1_epi32(127);
    __m256 vbv = _mm256_set1_ps(vb);
    __m256i bel = _mm256_set1_epi32(below);
    for (; y - 7 >= a; y -= 8) {
        const int y0 = y - 7;
        const __m256 v = _mm256_loadu_ps(av0 + (y0 - 1));
        if (_mm256_movemask_ps(_mm256_cmp_ps(v, v, _CMP_UNORD_Q)) != 0) break;
        __m256 s = _mm256_min_ps(v, _mm256_permutevar8x32_ps(v, down1));
        s = _mm256_min_ps(s, _mm256_permutevar8x32_ps(s, down2));
        s = _mm256_min_ps(s, _mm256_permutevar8x32_ps(s, down4));
        s = _mm256_min_ps(s, vbv);
        const int self = _mm256_movemask_ps(_mm256_cmp_ps(v, s, _CMP_EQ_OQ));
        const __m256i x = _mm256_srlv_epi32(_mm256_set1_epi32(self), lane);
        const __m256i lowest = _mm256_and_si256(x, _mm256_sub_epi32(zero, x));
        const __m256i place = _mm256_sub_epi32(
            _mm256_srli_epi32(_mm256_castps_si256(_mm256_cvtepi32_ps(lowest)), 23), bias);
        const __m256i at = _mm256_add_epi32(_mm256_add_epi32(lane, place), _mm256_set1_epi32(y0));
        const __m256i ans = _mm256_blendv_epi8(at, bel, _mm256_cmpeq_epi32(x, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(least + y0), ans);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(stamp + y0), g);
        bel = _mm256_broadcastd_epi32(_mm256_castsi256_si128(ans));
        vbv = _mm256_broadcastss_ps(_mm256_castps256_ps128(s));
    }
    below = _mm_cvtsi128_si32(_mm256_castsi256_si128(bel));
    vb = _mm_cvtss_f32(_mm256_castps256_ps128(vbv));
    return y;
}

WIDE8 void addSteps8(float* to, const float* rat, const float* days, const int& n,
                     const float& cnst, const float& now) {
    const __m256 c = _mm256_set1_ps(cnst), w = _mm256_set1_ps(now);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 v = _mm256_div_ps(_mm256_mul_ps(_mm256_mul_ps(c, _mm256_loadu_ps(rat + i)), w),
                                       _mm256_loadu_ps(days + i));
        _mm256_storeu_ps(to + i, _mm256_add_ps(_mm256_loadu_ps(to + i), v));
    }
    for (; i < n; ++i) to[i] += cnst * rat[i] * now / days[i];
}

WIDE8 inline __m256i at8(const float* p, const int& i) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
}

// Whether the thirty-two values from i have the same bits in a and in b.
WIDE8 inline bool same32(const float* a, const float* b, const int& i) {
    const __m256i d0 = _mm256_xor_si256(at8(a, i), at8(b, i));
    const __m256i d1 = _mm256_xor_si256(at8(a, i + 8), at8(b, i + 8));
    const __m256i d2 = _mm256_xor_si256(at8(a, i + 16), at8(b, i + 16));
    const __m256i d3 = _mm256_xor_si256(at8(a, i + 24), at8(b, i + 24));
    const __m256i d = _mm256_or_si256(_mm256_or_si256(d0, d1), _mm256_or_si256(d2, d3));
    return _mm256_testz_si256(d, d) != 0;
}

// A change from a to b that is passed over: both above 0.001, or both 0.
inline bool passedOver(const float& a, const float& b) {
    return (a > 0.001f && b > 0.001f) || (a == 0.0f && b == 0.0f);
}

// Thirty-two values a step while all are the same, else eight, the rest one by one.
WIDE8 int changes8(float* copy, const float* now, const int& n, int* look, float* was) {
    const __m256 tiny = _mm256_set1_ps(0.001f), zero = _mm256_setzero_ps();
    int c = 0, i = 0;
    for (;;) {
        while (i + 32 <= n && same32(copy, now, i)) i += 32;
        if (i + 8 > n) break;
        const __m256i ai = at8(copy, i), bi = at8(now, i);
        const int same = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(ai, bi)));
        if (same != 0xFF) {
            const __m256 a = _mm256_castsi256_ps(ai), b = _mm256_castsi256_ps(bi);
            _mm256_storeu_ps(copy + i, b);
            const __m256 above = _mm256_and_ps(_mm256_cmp_ps(a, tiny, _CMP_GT_OQ),
                                               _mm256_cmp_ps(b, tiny, _CMP_GT_OQ));
            const __m256 zeros = _mm256_and_ps(_mm256_cmp_ps(a, zero, _CMP_EQ_OQ),
                                               _mm256_cmp_ps(b, zero, _CMP_EQ_OQ));
            unsigned l = ~(unsigned)(same | _mm256_movemask_ps(_mm256_or_ps(above, zeros))) & 0xFFu;
            if (l != 0) {
                alignas(32) float was8[8];
                _mm256_store_ps(was8, a);
                for (; l != 0; l &= l - 1) {
                    const int j = __builtin_ctz(l);
                    look[c] = i + j;
                    was[c++] = was8[j];
                }
            }
        }
        i += 8;
    }
    for (; i < n; ++i) {
        if (std::memcmp(copy + i, now + i, sizeof(float)) == 0) continue;
        const float a = copy[i];
        copy[i] = now[i];
        if (!passedOver(a, now[i])) {
            look[c] = i;
            was[c++] = a;
        }
    }
    return c;
}
} // namespace

namespace {
template <int K>
void sumsWide(float* const (&ps)[K], const int& n, const float& d, const bool& add) {
    if (wideLevel == 2)
        add ? runSums16<true>(ps, n, d) : runSums16<false>(ps, n, d);
    else
        add ? runSums8<true>(ps, n, d) : runSums8<false>(ps, n, d);
}
} // namespace

void riverRunSumsWide(float* const (&ps)[1], const int& n, const float& d, const bool& add) {
    sumsWide(ps, n, d, add);
}
void riverRunSumsWide(float* const (&ps)[2], const int& n, const float& d, const bool& add) {
    sumsWide(ps, n, d, add);
}
void riverRunSumsWide(float* const (&ps)[3], const int& n, const float& d, const bool& add) {
    sumsWide(ps, n, d, add);
}

bool runMinWide(const float* p, const int& len, float& m) {
    return wideLevel == 2 ? runMin16(p, len, m) : runMin8(p, len, m);
}

int firstEqualWide(const float* p, const int& len, const float& m) {
    return wideLevel == 2 ? firstEqual16(p, len, m) : firstEqual8(p, len, m);
}

bool walkLeastWide(const float* av0, const int* a, const int* e, const int& nruns, int& least,
                   float& vleast) {
    return wideLevel > 0 && walkLeast8(av0, a, e, nruns, least, vleast);
}

int firstKeptWide(const unsigned* stamp, const int& a, const int& b, const unsigned& gen,
                  const int& shift) {
    return wideLevel == 2 ? firstKept16(stamp, a, b, gen, shift)
                          : firstKept8(stamp, a, b, gen, shift);
}

int climbBlocksWide(const float* av0, const int& a, const int& b, int& below, float& vb, int* least,
                    unsigned* stamp, const unsigned& gen) {
    return wideLevel == 2 ? climbBlocks16(av0, a, b, below, vb, least, stamp, gen)
                          : climbBlocks8(av0, a, b, below, vb, least, stamp, gen);
}

void addStepsWide(float* to, const float* rat, const float* days, const int& n, const float& cnst,
                  const float& now) {
    if (wideLevel == 2)
        addSteps16(to, rat, days, n, cnst, now);
    else
        addSteps8(to, rat, days, n, cnst, now);
}

int changesWide(float* copy, const float* now, const int& n, int* look, float* was) {
    return changes8(copy, now, n, look, was);
}
