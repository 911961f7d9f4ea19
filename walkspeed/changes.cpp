// The changes of the flow state as the primitives report them, and the questions on it.
#include "walkspeed.h"

#include "accounting/accounting.h"

void walkAvailChanged(const FArray<float, 1>& a) {
    if (&a == &sy2b.avail) keptLeastForget();
}

void walkAvailLowered(const int& node) { keptLeastLowered(node); }

void walkLeastBelow(const int& iscd, const int& ndns, int& imcd, const FStr<12>& ccallby) {
    dnmfsoKept(iscd, ndns, imcd, ccallby);
}
