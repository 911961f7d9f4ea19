// chkavail: one line of a rule's detailed output: the counter nchka, the flow q and the avail of
// the three nodes n1, n2, n3, each flow times fac.
#include "accounting.h"

void chkavail(const int& nlog, const int& nchka, const FArray<float, 1>& avail, const float& q,
              const int& n1, const int& n2, const int& n3, const float& fac) {
    const float qf = q * fac, a1 = avail(n1) * fac, a2 = avail(n2) * fac, a3 = avail(n3) * fac;
    io::writeFmt(nlog, "(20(i5, f10.2))", nchka, qf, n1, a1, n2, a2, n3, a3);
}
