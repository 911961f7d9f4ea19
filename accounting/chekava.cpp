// chekava: the negative-flow check that rights and rules make on entry and on exit. Keeps the
// running least avail over nodes 1..numsta (from 99999.9) and stops the run at the first node
// where it falls below the tolerance of -0.001 cfs, naming that node and the caller subtypx. The
// acre-feet in the message are for a 31-day month whatever the step. icall is not used.
#include "accounting.h"

void chekava(const int& /*icall*/, const int& /*maxsta*/, const int& numsta,
             const FArray<float, 1>& avail, const FStr<8>& subtypx) {
    float avmin = 99999.9f;
    for (int is = 1; is <= numsta; ++is) {
        if (!(avail(is) < avmin)) continue;
        avmin = avail(is);
        if (avmin < -0.001f) {
            const float af = avail(is) * 61.4885f;
            io::writeFmt(ind.nlog,
                         "(/,'    ChekAva; ','Checking Avail going into or out of routine ',a8,/,"
                         "13x,'Negative avail at node ',i5,'. Avail = ',f10.3,' cfs',f10.3,' af')",
                         subtypx, is, avail(is), af);
            stopPrimitive("ChekAva");
        }
    }
}
