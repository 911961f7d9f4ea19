// takout: a diversion or release of divact cfs at river node iscd. The water leaves (or, with a
// negative divact, enters) the stream: avail and river drop at iscd, and avail, river and the
// upstream inflow avinp drop at each of the next ndns - 1 nodes on the walk to the outlet.
// avinp(iscd) is not changed. A walk that reaches
// the end of the network before ndns nodes is reported in the log and ends there; the nodes
// visited keep their change.
#include "accounting.h"

#include <algorithm>

#include "walkspeed/walkspeed.h"

void takout(FArray<float, 1>& avail, FArray<float, 1>& river, FArray<float, 1>& avinp,
            const FArray<int, 1>& idncod, const float& divact, const int& ndns, const int& iscd) {
    walkAvailTaken(avail, iscd, ndns, divact);
    avail(iscd) -= divact;
    river(iscd) -= divact;
    if (idncod(iscd) == 0 || ndns <= 1) return;

    int n = idncod(iscd);
    int done = 0; // nodes below iscd lowered
    const int count = ndns - 1;
    // Run by run while the nodes are within the arrays; the loop below takes over (and reports
    // a node outside them) where that no longer holds.
    const int top = std::min({avail.extent(), river.extent(), avinp.extent(), idncod.extent()});
    if (avail.lbound() == 1 && river.lbound() == 1 && avinp.lbound() == 1 && idncod.lbound() == 1) {
        float* av = avail.data();
        float* rv = river.data();
        float* ai = avinp.data();
        riverRuns(idncod.data(), top, n, done, count, [&](const int& a, const int& e) {
            riverRunSub3(av + (a - 1), rv + (a - 1), ai + (a - 1), e - a + 1, divact);
        });
        if (done == count) return;
        if (n == 0) {
            io::writeList(ind.nlog, "  Takout; Warning iscd, ndns, iss = ", iscd, ndns, 0);
            return;
        }
    }
    for (int nd = done + 1; nd <= count; ++nd) {
        avail(n) -= divact;
        river(n) -= divact;
        avinp(n) -= divact;
        if (nd == count) return;
        n = idncod(n);
        if (n == 0) break;
    }
    io::writeList(ind.nlog, "  Takout; Warning iscd, ndns, iss = ", iscd, ndns, 0);
}
