// The run table of the network: for every node the last node of the run of nodes numbered one
// after the other that starts there (idncod(k) = k + 1 along it). The walks of a step ask for
// run ends thousands of times on the same network; the table answers in one look-up what the
// scan finds node by node.
#include "accounting.h"
#include "riverruns_wide.h"

#include <emmintrin.h>

#include <string>

RiverRunTable riverRunTable;

void riverRunsKnown(const int* down0, const int& numsta) {
    RiverRunTable& t = riverRunTable;
    if (down0 == nullptr || numsta < 1) {
        t.down0 = nullptr;
        t.numsta = 0;
        return;
    }
    t.end.resize((size_t)numsta + 1);
    t.end[(size_t)numsta] = numsta;
    for (int k = numsta - 1; k >= 1; --k)
        t.end[(size_t)k] = down0[k - 1] == k + 1 ? t.end[(size_t)k + 1] : k;
    t.down0 = down0;
    t.numsta = numsta;
}

void riverRunTableCheck(const int* down0, const int& a, const int& last, const int& e) {
    const int s = riverRunScan(down0, a, last);
    if (s != e)
        runtimeError("riverRunEnd: the run table gives node " + std::to_string(e) + " from node " +
                     std::to_string(a) + ", the scan " + std::to_string(s));
}

void riverRunSub(float* p, const int& n, const float& d) {
    if (riverRunsWideOn && n >= 16) {
        riverRunSubWide(p, n, d);
        return;
    }
    const float v = d;
    const __m128 dv = _mm_set1_ps(v);
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_ps(p + i, _mm_sub_ps(_mm_loadu_ps(p + i), dv));
    for (; i < n; ++i) p[i] -= v;
}

namespace {
template <bool Add> void runSums3(float* p, float* q, float* r, const int& n, const float& d) {
    if (riverRunsWideOn && n >= 8) {
        if (Add)
            riverRunAdd3Wide(p, q, r, n, d);
        else
            riverRunSub3Wide(p, q, r, n, d);
        return;
    }
    const __m128 dv = _mm_set1_ps(d);
    const auto sum = [&dv](const __m128& x) { return Add ? _mm_add_ps(x, dv) : _mm_sub_ps(x, dv); };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        _mm_storeu_ps(p + i, sum(_mm_loadu_ps(p + i)));
        _mm_storeu_ps(q + i, sum(_mm_loadu_ps(q + i)));
        _mm_storeu_ps(r + i, sum(_mm_loadu_ps(r + i)));
    }
    for (; i < n; ++i) {
        p[i] = Add ? p[i] + d : p[i] - d;
        q[i] = Add ? q[i] + d : q[i] - d;
        r[i] = Add ? r[i] + d : r[i] - d;
    }
}
} // namespace

void riverRunSub3(float* p, float* q, float* r, const int& n, const float& d) {
    runSums3<false>(p, q, r, n, d);
}

void riverRunAdd3(float* p, float* q, float* r, const int& n, const float& d) {
    runSums3<true>(p, q, r, n, d);
}

void riverRunAdd(float* p, const int& n, const float& d) {
    if (riverRunsWideOn && n >= 16) {
        riverRunAddWide(p, n, d);
        return;
    }
    const float v = d;
    const __m128 dv = _mm_set1_ps(v);
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_ps(p + i, _mm_add_ps(_mm_loadu_ps(p + i), dv));
    for (; i < n; ++i) p[i] += v;
}
