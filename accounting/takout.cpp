// takout: a diversion or release of divact cfs at river node iscd. The water leaves (or, with a
// negative divact, enters) the stream: avail and river drop at iscd, and avail, river and the
// upstream inflow avinp drop at each of the next ndns - 1 nodes on the walk to the outlet.
// avinp(iscd) is not changed. qcheck is passed by the callers and not read. A walk that reaches
// the end of the network before ndns nodes is reported in the log and ends there; the nodes
// visited keep their change.
#include "accounting.h"

void takout(const int& /*maxsta*/, FArray<float, 1>& avail, FArray<float, 1>& river,
            FArray<float, 1>& avinp, const FArray<float, 1>& /*qcheck*/,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd) {
    avail(iscd) -= divact;
    river(iscd) -= divact;
    if (idncod(iscd) == 0 || ndns <= 1) return;

    int n = idncod(iscd);
    for (int nd = 1; nd <= ndns - 1; ++nd) {
        avail(n) -= divact;
        river(n) -= divact;
        avinp(n) -= divact;
        if (nd == ndns - 1) return;
        n = idncod(n);
        if (n == 0) break;
    }
    io::writeList(ind.nlog, "  Takout; Warning iscd, ndns, iss = ", iscd, ndns, 0);
}
