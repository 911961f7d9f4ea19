// chekava: the negative-flow check that rights and rules make on entry and on exit. Keeps the
// running least avail over nodes 1..numsta (from 99999.9) and stops the run at the first node
// where it falls below the tolerance of -0.001 cfs, naming that node and the caller subtypx. The
// acre-feet in the message are for a 31-day month whatever the step.
#include "accounting.h"

#include "walkspeed/walkspeed.h"

namespace {
void negativeAt(int is, const FArray<float, 1>& avail, const FStr<8>& subtypx) {
    const float af = avail(is) * 61.4885f;
    io::writeFmt(ind.nlog,
                 "(/,'    ChekAva; ','Checking Avail going into or out of routine ',a8,/,"
                 "13x,'Negative avail at node ',i5,'. Avail = ',f10.3,' cfs',f10.3,' af')",
                 subtypx, is, avail(is), af);
    stopPrimitive("ChekAva");
}
} // namespace

void chekava(const int& numsta, const FArray<float, 1>& avail, const FStr<8>& subtypx) {
    // The running least value first falls below the tolerance at the first node below it (the
    // start value is far above it), so that node is asked of the walk's machinery (a scan in
    // blocks, or the nodes it keeps below 0): rights and rules make this check on every visit.
    if (avail.lbound() == 1 && numsta <= avail.extent()) {
        const int k = walkNextBelow(avail, numsta, -0.001f, 0);
        if (k < numsta) negativeAt(k + 1, avail, subtypx);
        return;
    }
    float avmin = 99999.9f;
    for (int is = 1; is <= numsta; ++is) {
        if (!(avail(is) < avmin)) continue;
        avmin = avail(is);
        if (avmin < -0.001f) negativeAt(is, avail, subtypx);
    }
}
