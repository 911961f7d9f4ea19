// coeffa: the share ca of a structure's area served by a well: areax / areat (acres), at most 1,
// when the total area areat is above small; otherwise 1 when izero != 0 and 0 when it is 0.
// iout is set to 0 (the routine writes nothing).
#include "driver.h"

#include <algorithm>

void coeffa(const float& areax, const float& areat, const float& small, float& ca, const int& izero,
            int& iout) {
    iout = 0;
    ca = izero != 0 ? 1.0f : 0.0f;
    if (areat > small) ca = std::min(areax / areat, 1.0f);
}
