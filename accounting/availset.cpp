// availSet: avail at node n set to v by a rule's own step (a value kept and put back, a node
// emptied), reported to the walk's machinery like every change the primitives make.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void availSet(FArray<float, 1>& avail, const int& n, const float& v) {
    walkAvailSet(avail, n);
    avail(n) = v;
}
