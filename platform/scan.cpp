#include "scan.h"

#include "wide.h"

// A compare gives the same answer in either form of the kernel, so the results do not depend on
// the build.
int firstBelow(const float* p, int n, float limit) { return wide::firstBelow(p, n, limit); }
