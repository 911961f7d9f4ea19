// chekav2: the node imcd of least avail over nodes 1..numsta and that value avmin (from 99999;
// the test is strict, so of equal values the first node stays; imcd 0 when numsta < 1). With
// istop 1 a least value below -0.001 cfs stops the run naming imcd and the caller subtypx; any
// other istop only reports. fac (af per cfs of the step) gives the acre-feet of the message.
#include "accounting.h"

void chekav2(const int& numsta, const int& istop, const float& fac, const FArray<float, 1>& avail,
             int& imcd, float& avmin, const FStr<8>& subtypx) {
    avmin = 99999.0f;
    imcd = 0;
    for (int is = 1; is <= numsta; ++is) {
        if (avail(is) < avmin) {
            avmin = avail(is);
            imcd = is;
        }
    }
    if (istop == 1 && avmin < -0.001f) {
        const float af = avmin * fac;
        io::writeFmt(ind.nlog,
                     "(/,'    ChekAva2; ','Checking Avail going into or out of routine ',a8,/,"
                     "13x,'Negative avail at node ',i5,'. Avail = ',f10.3,' cfs',f10.3,' af')",
                     subtypx, imcd, avmin, af);
        stopPrimitive("ChekAv2");
    }
}
