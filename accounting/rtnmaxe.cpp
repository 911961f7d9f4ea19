// rtnmaxe: the largest diversion pavail (cfs) user iuse can take at river node iscd counting the
// fraction pcts of its returns within the step (return entries iri..ire) that do not land at a
// plan's node; the out-of-priority diversion rule's variant of rtnmax, without a trial. e is 1
// less the average efficiency (ieffmax < 1 or 2) or the maximum efficiency; iter 2 counts the
// whole diversion as returning. Each of the ndns nodes from iscd limits the diversion to its
// trial flow over the share that does not come back there at once (no limit where that share is
// within small of 0); iscd itself gets no credit, though with the switch ioprtn on its
// current-step return credit currtn is added to its flow (not for a use type 4).
// ccallby names the caller in the downstream search.
#include "accounting.h"

#include <algorithm>
#include <cmath>

void rtnmaxe(const int& iter, const int& iuse, const int& iri, const int& ire, const int& iscd,
             const int& ndns, const float& small, const float& pcts, float& pavail,
             const FStr<12>& ccallby) {
    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;

    float e;
    if (effmaxc.ieffmax < 1 || effmaxc.ieffmax == 2)
        e = 1.0f - dv3.diveff(mon, iuse) / 100.0f;
    else
        e = 1.0f - tsfilec.effmax(iuse) / 100.0f;

    FArray<float, 1>& avtemp = sy4.avtemp;
    FArray<float, 1>& avwret = sy4.avwret;
    const FArray<int, 1>& idncod = sy2.idncod;
    for (int n = 1; n <= ind.numsta; ++n) {
        avwret(n) = 0.0f;
        avtemp(n) = sy2b.avail(n);
    }
    if (ind.ioprtn != 0 && dv2.irturn(iuse) != 4) avtemp(iscd) += sy3.currtn(iscd);

    for (int k = iri; k <= ire; ++k) {
        const int r = dv2.irnsta(k);
        if (plancom.ipnode(r) > 0) continue;
        const int t = dv2.irtndl(k);
        const float share =
            (daily ? daycom.dlyratd(1, t) : sy3.dlyrat(1, t)) * dv2.pcttot(k) / 10000.0f * pcts;
        int n = r;
        for (int j = 1, ndn = sy2.ndnnod(r); j <= ndn; ++j) {
            avwret(n) += share;
            n = idncod(n);
        }
    }

    // A walk that runs off the network is left to the downstream search below to report.
    const float scale = iter == 2 ? 1.0f : e;
    for (int j = 1, n = iscd; j <= ndns && n > 0; ++j, n = idncod(n)) {
        const float u = avwret(n) * scale;
        if (std::fabs(u - 1.0f) <= small)
            avwret(n) = 1e10f;
        else
            avwret(n) = avtemp(n) / (1.0f - u);
    }

    avwret(iscd) = avtemp(iscd);
    int imcd = iscd;
    dnmfso2(ind.maxsta, avwret, idncod, iscd, ndns, imcd, ccallby);
    pavail = std::max(0.0f, avwret(imcd));
}
