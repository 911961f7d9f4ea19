// dnmfsow: the node imcd of least avail over the whole network, nodes 1..numsta (for effects that
// can reach any node). The test is strict, so of equal values the lowest node number wins; with
// numsta < 1 the result is 1.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void dnmfsow(const int& /*maxsta*/, const FArray<float, 1>& avail, const int& numsta, int& imcd) {
    imcd = 1;
    // The nodes are one run of the array.
    if (!walkPlain() && numsta >= 1 && avail.lbound() == 1 && numsta <= avail.extent()) {
        float vleast = avail(1);
        riverRunLeast(avail.data(), 1, numsta, imcd, vleast);
        return;
    }
    for (int is = 1; is <= numsta; ++is)
        if (avail(imcd) > avail(is)) imcd = is;
}
