// The run kernels in their two forms (wide.h): the SSE2 form where the build has it, the portable
// form everywhere else. Each SSE2 form makes the same single operations on the same values as
// the portable one, and where it looks for a value it finds the one the portable loop finds.
#include "wide.h"

#include <algorithm>
#include <bit>

#ifndef WADIMORA_WIDE_GROUPS
#define WADIMORA_WIDE_GROUPS 0xff
#endif
#define SSE2_GROUP(g) (WADIMORA_WIDE_SSE2 && ((WADIMORA_WIDE_GROUPS >> (g)) & 1))

#if WADIMORA_WIDE_SSE2
#include <emmintrin.h>
#endif

namespace wide {
namespace {
// Whether a and b hold the same bits.
inline bool sameBits(const float& a, const float& b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
// A change from a to b that the comparison passes over.
inline bool passedOver(const float& a, const float& b) {
    return (a > 0.001f && b > 0.001f) || (a == 0.0f && b == 0.0f);
}

// n values of each of the K arrays ps raised (Add) or lowered by d: eight and then four at a time
// in the SSE2 form.
template <bool Add, int K> void sums(float* const (&ps)[K], const int& n, const float& d) {
    int i = 0;
#if SSE2_GROUP(0)
    const __m128 dv = _mm_set1_ps(d);
    const auto sum = [&dv](float* p) {
        const __m128 x = _mm_loadu_ps(p);
        _mm_storeu_ps(p, Add ? _mm_add_ps(x, dv) : _mm_sub_ps(x, dv));
    };
    for (; i + 8 <= n; i += 8)
        for (float* p : ps) {
            sum(p + i);
            sum(p + i + 4);
        }
    for (; i + 4 <= n; i += 4)
        for (float* p : ps) sum(p + i);
#endif
    for (; i < n; ++i)
        for (float* p : ps) p[i] = Add ? p[i] + d : p[i] - d;
}
} // namespace

void addEach(float* p, int n, float d) { sums<true, 1>({p}, n, d); }
void subEach(float* p, int n, float d) { sums<false, 1>({p}, n, d); }
void addEach(float* p, float* q, int n, float d) { sums<true, 2>({p, q}, n, d); }
void addEach(float* p, float* q, float* r, int n, float d) { sums<true, 3>({p, q, r}, n, d); }
void subEach(float* p, float* q, float* r, int n, float d) { sums<false, 3>({p, q, r}, n, d); }

void addAtMost0(float* p, int n, float d) {
    int i = 0;
#if SSE2_GROUP(0)
    // minps(0, x) gives 0 only where 0 < x (x itself where x is NaN or a zero), as std::min(x, 0)
    // does.
    const __m128 dv = _mm_set1_ps(d), zero = _mm_setzero_ps();
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(p + i, _mm_min_ps(zero, _mm_add_ps(_mm_loadu_ps(p + i), dv)));
#endif
    for (; i < n; ++i) p[i] = std::min(p[i] + d, 0.0f);
}

void divideEach(float* p, int n, float d1) {
    int i = 0;
#if SSE2_GROUP(7)
    const __m128 v1 = _mm_set1_ps(d1);
    for (; i + 4 <= n; i += 4) _mm_storeu_ps(p + i, _mm_div_ps(_mm_loadu_ps(p + i), v1));
#endif
    for (; i < n; ++i) p[i] = p[i] / d1;
}

void divideEach(float* p, int n, float d1, float d2) {
    int i = 0;
#if SSE2_GROUP(7)
    const __m128 v1 = _mm_set1_ps(d1), v2 = _mm_set1_ps(d2);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(p + i, _mm_div_ps(_mm_div_ps(_mm_loadu_ps(p + i), v1), v2));
#endif
    for (; i < n; ++i) p[i] = p[i] / d1 / d2;
}

void addShares(float* to, const float* rat, const float* days, int n, float cnst, float now) {
    int i = 0;
#if SSE2_GROUP(5)
    const __m128 c = _mm_set1_ps(cnst), w = _mm_set1_ps(now);
    for (; i + 4 <= n; i += 4) {
        const __m128 v =
            _mm_div_ps(_mm_mul_ps(_mm_mul_ps(c, _mm_loadu_ps(rat + i)), w), _mm_loadu_ps(days + i));
        _mm_storeu_ps(to + i, _mm_add_ps(_mm_loadu_ps(to + i), v));
    }
#endif
    for (; i < n; ++i) to[i] = to[i] + cnst * rat[i] * now / days[i];
}

int firstLeast(const float* p, int n) {
    if (n < 1) return -1;
#if SSE2_GROUP(1)
    if (n >= 8) {
        // The least value first, four lanes at a time, then its first place.
        __m128 mn = _mm_loadu_ps(p);
        __m128 nan = _mm_cmpunord_ps(mn, mn);
        int k = 4;
        for (; k + 4 <= n; k += 4) {
            const __m128 v = _mm_loadu_ps(p + k);
            mn = _mm_min_ps(mn, v);
            nan = _mm_or_ps(nan, _mm_cmpunord_ps(v, v));
        }
        if (_mm_movemask_ps(nan) != 0) return -1;
        mn = _mm_min_ps(mn, _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(1, 0, 3, 2)));
        mn = _mm_min_ps(mn, _mm_shuffle_ps(mn, mn, _MM_SHUFFLE(2, 3, 0, 1)));
        // A least of 0 may be either zero: the first value equal to it is the first zero.
        float m = _mm_cvtss_f32(mn);
        for (; k < n; ++k) {
            const float v = p[k];
            if (v != v) return -1;
            if (v < m) m = v;
        }
        int i = 0;
        while (!(p[i] == m)) ++i;
        return i;
    }
#endif
    float m = p[0];
    if (m != m) return -1;
    int at = 0;
    for (int k = 1; k < n; ++k) {
        const float v = p[k];
        if (v != v) return -1;
        if (v < m) {
            m = v;
            at = k;
        }
    }
    return at;
}

int firstBelow(const float* p, int n, float limit) {
    int i = 0;
#if SSE2_GROUP(6)
    // Sixteen values a step, four compares folded into one test.
    const __m128 lim = _mm_set1_ps(limit);
    for (; i + 16 <= n; i += 16) {
        const __m128 b0 = _mm_cmplt_ps(_mm_loadu_ps(p + i), lim);
        const __m128 b1 = _mm_cmplt_ps(_mm_loadu_ps(p + i + 4), lim);
        const __m128 b2 = _mm_cmplt_ps(_mm_loadu_ps(p + i + 8), lim);
        const __m128 b3 = _mm_cmplt_ps(_mm_loadu_ps(p + i + 12), lim);
        if (_mm_movemask_ps(_mm_or_ps(_mm_or_ps(b0, b1), _mm_or_ps(b2, b3))) != 0) break;
    }
#else
    // Blocks of 64 values tested with no branch, which a compiler may turn into vector compares.
    constexpr int kBlock = 64;
    for (; i + kBlock <= n; i += kBlock) {
        int hit = 0;
        for (int k = 0; k < kBlock; ++k) hit |= p[i + k] < limit;
        if (hit) break;
    }
#endif
    for (; i < n; ++i)
        if (p[i] < limit) return i;
    return n;
}

int firstStamped(const unsigned* stamp, int a, int b, unsigned gen, int shift) {
    int y = a;
#if SSE2_GROUP(2)
    const __m128i g = _mm_set1_epi32((int)gen);
    const __m128i s = _mm_cvtsi32_si128(shift);
    for (; y + 7 <= b; y += 8) {
        const __m128i lo =
            _mm_srl_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(stamp + y)), s);
        const __m128i hi =
            _mm_srl_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(stamp + y + 4)), s);
        const unsigned m = (unsigned)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lo, g))) |
                           (unsigned)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(hi, g))) << 4;
        if (m != 0) return y + std::countr_zero(m);
    }
#endif
    for (; y <= b; ++y)
        if (stamp[y] >> shift == gen) return y;
    return b + 1;
}

int nextAround(const int* tin, const int* tout, int from, int n, int ti, int lo, int hi) {
    int k = std::max(from, 0);
#if SSE2_GROUP(3)
    const __m128i tiv = _mm_set1_epi32(ti), lov = _mm_set1_epi32(lo), hiv = _mm_set1_epi32(hi);
    for (; k + 4 <= n; k += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tin + k));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tout + k));
        const __m128i off =
            _mm_or_si128(_mm_or_si128(_mm_cmpgt_epi32(a, tiv), _mm_cmpgt_epi32(tiv, b)),
                         _mm_or_si128(_mm_cmpgt_epi32(lov, a), _mm_cmpgt_epi32(a, hiv)));
        const unsigned m = ~(unsigned)_mm_movemask_ps(_mm_castsi128_ps(off)) & 0xFu;
        if (m != 0) return k + std::countr_zero(m);
    }
#endif
    for (; k < n; ++k)
        if (tin[k] <= ti && ti <= tout[k] && lo <= tin[k] && tin[k] <= hi) return k;
    return n;
}

std::uint64_t keysAtMost(const int* key, int n, int d) {
    std::uint64_t m = 0;
    int i = 0;
#if SSE2_GROUP(4)
    const __m128i dv = _mm_set1_epi32(d);
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + i));
        const unsigned above = (unsigned)_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, dv)));
        m |= (std::uint64_t)(~above & 0xFu) << i;
    }
#endif
    for (; i < n; ++i) m |= (std::uint64_t)(key[i] <= d) << i;
    return m;
}

void fillEach(unsigned* p, int n, unsigned v) {
    int i = 0;
#if SSE2_GROUP(3)
    const __m128i x = _mm_set1_epi32((int)v);
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), x);
#endif
    for (; i < n; ++i) p[i] = v;
}

int copyChanges(float* copy, const float* now, int n, int* look, float* was) {
    int c = 0, k = 0;
#if SSE2_GROUP(3)
    // Four at a time: a block whose bits are the same is passed at once.
    const __m128 tiny = _mm_set1_ps(0.001f), zero = _mm_setzero_ps();
    for (; k + 4 <= n; k += 4) {
        const __m128i bi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(now + k));
        const __m128i ai = _mm_loadu_si128(reinterpret_cast<const __m128i*>(copy + k));
        const int same = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(ai, bi)));
        if (same == 0xF) continue;
        const __m128 a = _mm_castsi128_ps(ai), b = _mm_castsi128_ps(bi);
        _mm_storeu_ps(copy + k, b);
        const __m128 above = _mm_and_ps(_mm_cmpgt_ps(a, tiny), _mm_cmpgt_ps(b, tiny));
        const __m128 zeros = _mm_and_ps(_mm_cmpeq_ps(a, zero), _mm_cmpeq_ps(b, zero));
        const int lk = ~(same | _mm_movemask_ps(_mm_or_ps(above, zeros))) & 0xF;
        if (lk == 0) continue;
        alignas(16) float a4[4];
        _mm_store_ps(a4, a);
        for (int i = 0; i < 4; ++i)
            if ((lk >> i) & 1) {
                look[c] = k + i;
                was[c++] = a4[i];
            }
    }
#endif
    for (; k < n; ++k) {
        if (sameBits(copy[k], now[k])) continue;
        const float a = copy[k];
        copy[k] = now[k];
        if (passedOver(a, now[k])) continue;
        look[c] = k;
        was[c++] = a;
    }
    return c;
}

namespace {
#if SSE2_GROUP(2)
// For a block of four nodes (lane i is node y0 + i, which drains into y0 + i + 1) whose bits m
// mark the nodes that are their own answer: the lane of the first such node at or below each
// lane, -1 where there is none in the block (the answer comes from below it).
struct FirstSelf {
    alignas(16) int lane[16][4];
};
constexpr FirstSelf makeFirstSelf() {
    FirstSelf t{};
    for (int m = 0; m < 16; ++m)
        for (int i = 0; i < 4; ++i) {
            int j = i;
            while (j < 4 && !((m >> j) & 1)) ++j;
            t.lane[m][i] = j < 4 ? j : -1;
        }
    return t;
}
constexpr FirstSelf kFirstSelf = makeFirstSelf();
#endif

// Whether av0[y0 - 1..y0 + 2] are all numbers.
inline bool blockOfNumbers(const float* av0, const int& y0) {
    const float* v = av0 + (y0 - 1);
    return v[0] == v[0] && v[1] == v[1] && v[2] == v[2] && v[3] == v[3];
}
} // namespace

int climbBlocks(const float* av0, int a, int b, int& below, float& vb, int* least, unsigned* stamp,
                unsigned gen) {
    if (b - a + 1 < 8 || vb != vb) return b;
    int y = b;
#if SSE2_GROUP(2)
    // Four nodes at a time from the lowest: the least value at or below each node of the block
    // (the suffix minimum folded with the value carried from below); a node is its own answer
    // when its value equals that least, which is !(v > least below) for values that are numbers
    // (-0 and +0 compare equal either way).
    __m128 vbv = _mm_set1_ps(vb);
    __m128i bel = _mm_set1_epi32(below);
    const __m128i g = _mm_set1_epi32((int)gen);
    int selves = 0;
    for (; y - 3 >= a; y -= 4) {
        const int y0 = y - 3;
        const __m128 v = _mm_loadu_ps(av0 + (y0 - 1));
        if (_mm_movemask_ps(_mm_cmpunord_ps(v, v)) != 0) break;
        __m128 s = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 2, 1)));
        s = _mm_min_ps(s, _mm_shuffle_ps(s, s, _MM_SHUFFLE(3, 3, 3, 2)));
        s = _mm_min_ps(s, vbv);
        const int m = _mm_movemask_ps(_mm_cmpeq_ps(v, s));
        selves |= m;
        const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(kFirstSelf.lane[m]));
        const __m128i fromBelow = _mm_cmplt_epi32(t, _mm_setzero_si128());
        const __m128i ans =
            _mm_or_si128(_mm_and_si128(fromBelow, bel),
                         _mm_andnot_si128(fromBelow, _mm_add_epi32(t, _mm_set1_epi32(y0))));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(least + y0), ans);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(stamp + y0), g);
        bel = _mm_shuffle_epi32(ans, _MM_SHUFFLE(0, 0, 0, 0));
        vbv = _mm_shuffle_ps(s, s, _MM_SHUFFLE(0, 0, 0, 0));
    }
    // The value carried is the answer's own (the least folded may hold the other zero).
    below = _mm_cvtsi128_si32(bel);
    if (selves != 0) vb = av0[below - 1];
#else
    int bn = below;
    float bv = vb;
    for (; y - 3 >= a && blockOfNumbers(av0, y - 3); y -= 4)
        for (int x = y; x > y - 4; --x) {
            const float v = av0[x - 1];
            const bool self = !(v > bv);
            bn = self ? x : bn;
            bv = self ? v : bv;
            least[x] = bn;
            stamp[x] = gen;
        }
    below = bn;
    vb = bv;
#endif
    return y;
}
} // namespace wide
