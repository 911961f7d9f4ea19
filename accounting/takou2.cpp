// takou2: a reservation of divact cfs at river node iscd: avail alone drops at iscd and at each
// of the next ndns - 1 nodes on the walk to the outlet; the water stays in the river. Instream
// rights use it on the flow state, the trial computations on the trial copy avtemp. isub names
// the caller (-1 release with a downstream diversion, -2 largest diversion with own returns, 40,
// 48, 49, 201 rules) in the warning of a walk that reaches the end of the network first.
#include "accounting.h"

void takou2(const int& isub, const int& /*maxsta*/, FArray<float, 1>& avail,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd) {
    avail(iscd) -= divact;
    if (idncod(iscd) == 0 || ndns <= 1) return;

    int n = idncod(iscd);
    int nd = 1; // nodes done, iscd included
    for (;;) {
        avail(n) -= divact;
        ++nd;
        if (nd == ndns) return;
        n = idncod(n);
        if (n == 0) break;
    }
    const int nlog = ind.nlog;
    io::writeList(nlog, "  Takou2; Warning isub, iscd, ndns, iss, nd = ", isub, iscd, ndns, 0, nd);
    io::writeList(nlog, "  Note -1 is rivrtn, -2 is rtnmax",
                  " 48 id powresP, 49 is divrplp2, 201 is ifrrigx");
}
