// takou2: a reservation of divact cfs at river node iscd: avail alone drops at iscd and at each
// of the next ndns - 1 nodes on the walk to the outlet; the water stays in the river. Instream
// rights use it on the flow state, the trial computations on the trial copy avtemp. isub names
// the caller (-1 release with a downstream diversion, -2 largest diversion with own returns, 40,
// 48, 49, 201 rules) in the warning of a walk that reaches the end of the network first.
#include "accounting.h"

#include <algorithm>

#include "walkspeed/walkspeed.h"

void takou2(const int& isub, const int& /*maxsta*/, FArray<float, 1>& avail,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd) {
    walkAvailWay(avail, iscd, std::max(ndns, 1));
    avail(iscd) -= divact;
    if (idncod(iscd) == 0 || ndns <= 1) return;

    int n = idncod(iscd);
    int nd = 1; // nodes done, iscd included
    // Run by run while the nodes are within the arrays; the loop below takes over (and reports
    // a node outside them) where that no longer holds.
    if (avail.lbound() == 1 && idncod.lbound() == 1) {
        float* av = avail.data();
        int done = 0;
        riverRuns(idncod.data(), std::min(avail.extent(), idncod.extent()), n, done, ndns - 1,
                  [&](const int& a, const int& e) {
                      riverRunSub(av + (a - 1), e - a + 1, divact);
                  });
        nd += done;
        if (nd == ndns) return;
    }
    // n is 0 here only when the runs met the end of the network before ndns nodes.
    while (n != 0) {
        avail(n) -= divact;
        ++nd;
        if (nd == ndns) return;
        n = idncod(n);
    }
    const int nlog = ind.nlog;
    io::writeList(nlog, "  Takou2; Warning isub, iscd, ndns, iss, nd = ", isub, iscd, ndns, 0, nd);
    io::writeList(nlog, "  Note -1 is rivrtn, -2 is rtnmax",
                  " 48 id powresP, 49 is divrplp2, 201 is ifrrigx");
}
