// The run kernels (wide.h): the SSE2 form of those that have one where the build has it, the
// portable form everywhere else. Each SSE2 form makes the same single operations on the same
// values as the portable one, and where it looks for a value it finds the one the portable loop
// finds.
#include "wide.h"

#include <algorithm>
#include <bit>

#if defined(WADIMORA_WIDE) && defined(__SSE2__)
#define WADIMORA_WIDE_SSE2 1
#include <emmintrin.h>
#else
#define WADIMORA_WIDE_SSE2 0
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
#if WADIMORA_WIDE_SSE2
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

int firstLeast(const float* p, int n) {
    if (n < 1) return -1;
#if WADIMORA_WIDE_SSE2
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

int copyChanges(float* copy, const float* now, int n, int* look, float* was) {
    int c = 0, k = 0;
#if WADIMORA_WIDE_SSE2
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

// The kernels below have the portable form alone: an SSE2 form of them paid too little.

void addAtMost0(float* p, int n, float d) {
    for (int i = 0; i < n; ++i) p[i] = std::min(p[i] + d, 0.0f);
}

void divideEach(float* p, int n, float d1) {
    for (int i = 0; i < n; ++i) p[i] = p[i] / d1;
}

void divideEach(float* p, int n, float d1, float d2) {
    for (int i = 0; i < n; ++i) p[i] = p[i] / d1 / d2;
}

void addShares(float* to, const float* rat, const float* days, int n, float cnst, float now) {
    for (int i = 0; i < n; ++i) to[i] = to[i] + cnst * rat[i] * now / days[i];
}

void addScaled(float* to, const float* rat, int n, float cnst) {
    int i = 0;
#if WADIMORA_WIDE_SSE2
    const __m128 c = _mm_set1_ps(cnst);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_ps(to + i, _mm_add_ps(_mm_loadu_ps(to + i), _mm_mul_ps(c, _mm_loadu_ps(rat + i))));
#endif
    for (; i < n; ++i) to[i] = to[i] + cnst * rat[i];
}

int firstBelow(const float* p, int n, float limit) {
    // Blocks of 64 values tested with no branch, which the compiler turns into vector compares;
    // a block is looked at value by value only when it holds a hit.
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

int firstStamped(const unsigned* stamp, int a, int b, unsigned gen, int shift) {
    for (int y = a; y <= b; ++y)
        if (stamp[y] >> shift == gen) return y;
    return b + 1;
}

int nextAround(const int* tin, const int* tout, int from, int n, int ti, int lo, int hi) {
    for (int k = std::max(from, 0); k < n; ++k)
        if (tin[k] <= ti && ti <= tout[k] && lo <= tin[k] && tin[k] <= hi) return k;
    return n;
}

std::uint64_t keysAtMost(const int* key, int n, int d) {
    std::uint64_t m = 0;
    for (int i = 0; i < n; ++i) m |= (std::uint64_t)(key[i] <= d) << i;
    return m;
}

void fillEach(unsigned* p, int n, unsigned v) { std::fill_n(p, std::max(n, 0), v); }
} // namespace wide
