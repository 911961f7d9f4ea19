// soilcu: serves one structure's unmet irrigation water requirement diwrreq (cfs) from its soil
// moisture store soils (af): divact (cfs) is what the store gives, at most its content over the
// step and never below 0; the store, the remaining demand divreq (floored at 0) and the
// requirement (not floored) drop by it and the consumptive use dcux grows by it. A content of
// small af or less gives nothing. fac is af per cfs of the step.
#include "driver.h"

#include <algorithm>

void soilcu(const float& small, const float& fac, float& divreq, float& diwrreq, float& soils,
            float& dcux, float& divact) {
    divact = 0.0f;
    if (soils > small) {
        divact = std::max(std::min(soils / fac, diwrreq), 0.0f);
        soils = soils - fac * divact;
        divreq = std::max(divreq - divact, 0.0f);
        diwrreq = diwrreq - divact;
        dcux = dcux + divact;
    }
}
