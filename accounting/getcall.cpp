// getcall: the call location of the structure at river node iscd, recorded after it took water.
// imcd1 is imcdl(iscd): -1 nothing recorded in the step yet, 0 water was left below at the last
// record, else the node that limits the structure. It becomes the first node of least avail on
// the walk from iscd to the outlet when that flow is 0.001 cfs or less, a location already
// recorded for the structure in the step staying, and 0 otherwise.
// getcallAt records the same from the least node imcd of that walk, when the caller has it;
// getcallLeast is getcall giving that node too (least).
#include "accounting.h"

#include "walkspeed/walkspeed.h"

void getcall(const int& iscd, int& imcd1) {
    int least = -1;
    getcallLeast(iscd, imcd1, least);
}

void getcallLeast(const int& iscd, int& imcd1, int& least) {
    least = iscd;
    walkLeastBelow(iscd, sy2.ndnnod(iscd), least, "Getcall");
    getcallAt(least, imcd1);
}

void getcallAt(const int& imcd, int& imcd1) {
    const int imcd0 = imcd1;
    if (sy2b.avail(imcd) > 0.001f)
        imcd1 = 0;
    else if (imcd0 > 0)
        imcd1 = imcd0;
    else
        imcd1 = imcd;
}
