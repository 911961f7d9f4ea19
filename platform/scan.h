// Fast scans of a run of 4-byte reals for the per-entry checks of the flow arrays, which look at
// every river node several times a visit of a right. The values are compared exactly as a plain
// loop compares them (a not-a-number is never below the limit); only the order of the work
// differs: a block of values is tested at once (wide::firstBelow), and a block is looked at value
// by value only when it holds a hit.
#pragma once

// Index (0-based) of the first of p[0..n-1] below `limit`; n when there is none (n <= 0: n).
int firstBelow(const float* p, int n, float limit);
