// setlimit: charges (codes 2, 4, 7, 9, 14) or gives back (code 1) the volume divact * fac (af)
// against the monthly remainder oprmaxmx and the annual remainder oprmaxax of limit rule lopr;
// with iplim > 0 the plan storage psto2x moves by the same volume, unbounded. A charge floors
// the remainders at 0 and gives oprmaxm2 = the lesser remainder; a give-back caps them at the
// maxima oprmaxx and oprmax13 and gives oprmaxm2 = the monthly remainder. oprmaxm1 = the
// monthly remainder before. lopr <= 0 or another code changes nothing.
#include "accounting.h"

#include <algorithm>

void setlimit(const int& lopr, const int& iplim, const int& ioprlimx, const float& fac,
              const float& divact, float& oprmaxmx, float& oprmaxax, const float& oprmaxx,
              const float& oprmax13, float& oprmaxm1, float& oprmaxm2, float& psto2x) {
    if (lopr <= 0) return;
    const int c = ioprlimx;
    if (c == 2 || c == 4 || c == 7 || c == 9 || c == 14) {
        oprmaxm1 = oprmaxmx;
        const float v = divact * fac;
        oprmaxmx = std::max(0.0f, oprmaxmx - v);
        oprmaxax = std::max(0.0f, oprmaxax - v);
        oprmaxm2 = std::min(oprmaxmx, oprmaxax);
        if (iplim > 0) psto2x = psto2x - v;
    } else if (c == 1) {
        oprmaxm1 = oprmaxmx;
        const float v = divact * fac;
        oprmaxmx = std::min(oprmaxmx + v, oprmaxx);
        oprmaxm2 = oprmaxmx;
        oprmaxax = std::min(oprmaxax + v, oprmax13);
        if (iplim > 0) psto2x = psto2x + v;
    }
}
