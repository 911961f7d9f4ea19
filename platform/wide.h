// The kernels of the runs of values that the walks, the future buffers and the records work
// through: sums along a run, the least of a run, comparisons, fills and searches. Each kernel has
// a portable form, the reference. The sums, the least, the comparison of the flows and the daily
// scaled shares also have an SSE2 form (four values an instruction), used where the build has the
// wide forms on (the CMake option WADIMORA_WIDE, which defines the macro of that name for wide.cpp
// alone) and the compiler targets SSE2; the others had one, which paid too little to keep. The two
// forms give the same results bit for bit: the same single operations on the same values (each
// sum of a value on its own), NaN, -0 and +0 treated as the plain loop written below treats them,
// and of equal values the one the plain loop picks.
#pragma once

#include <cstdint>

namespace wide {
// With an SSE2 form:
// p[0..n-1] raised (addEach) or lowered (subEach) by d, each value on its own: p[i] + d, p[i] - d.
void addEach(float* p, int n, float d);
void subEach(float* p, int n, float d);
// The same on two or three arrays that do not overlap.
void addEach(float* p, float* q, int n, float d);
void addEach(float* p, float* q, float* r, int n, float d);
void subEach(float* p, float* q, float* r, int n, float d);
// The index of the first least value of p[0..n-1] (by v < least, so that of equal values, -0 and
// +0 among them, the first stays); -1 when n < 1 or one of the values is NaN.
int firstLeast(const float* p, int n);
// The values now[0..n-1] compared with copy[0..n-1] as bits (a -0 for a +0, or a NaN of another
// kind, is a change): copy takes every value that changed; of the changes, those that are not
// passed over give their index to look and the value copy held to was, in order. A change is
// passed over when both values are above 0.001 or both are 0 (-0 or +0). Gives how many were
// given (at most n).
int copyChanges(float* copy, const float* now, int n, int* look, float* was);

// to[i] = to[i] + cnst * rat[i], i = 0..n-1: the product rounded, then the sum.
void addScaled(float* to, const float* rat, int n, float cnst);

// The portable form alone:
// p[i] = std::min(p[i] + d, 0.0f), i = 0..n-1: 0 where the sum is above 0, else the sum as it is
// (a NaN, a -0 or a +0 among them).
void addAtMost0(float* p, int n, float d);
// p[i] = p[i] / d1, or with d2 p[i] = p[i] / d1 / d2, i = 0..n-1.
void divideEach(float* p, int n, float d1);
void divideEach(float* p, int n, float d1, float d2);
// to[i] = to[i] + cnst * rat[i] * now / days[i], i = 0..n-1, left to right as written.
void addShares(float* to, const float* rat, const float* days, int n, float cnst, float now);
// The index of the first of p[0..n-1] below limit (p[i] < limit: a NaN is never below); n when
// there is none (n <= 0: n).
int firstBelow(const float* p, int n, float limit);
// The first y of a..b with stamp[y] >> shift == gen; b + 1 when there is none.
int firstStamped(const unsigned* stamp, int a, int b, unsigned gen, int shift);
// The first k of from..n-1 with tin[k] <= ti <= tout[k] and lo <= tin[k] <= hi; n when there is
// none.
int nextAround(const int* tin, const int* tout, int from, int n, int ti, int lo, int hi);
// The bits of the keys key[0..n-1] (n at most 64) that are d or less: bit i for key[i].
std::uint64_t keysAtMost(const int* key, int n, int d);
// p[0..n-1] set to v.
void fillEach(unsigned* p, int n, unsigned v);
} // namespace wide
