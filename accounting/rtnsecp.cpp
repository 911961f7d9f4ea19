// rtnsecp: the obligation of a terms-and-conditions plan iplan that comes from the return rettot
// (cfs) of a delivery: each entry of the plan's return table with a percent of at least -0.001
// (or of user iuse's table when the plan has none of its own, iprf 999) charges its current-step
// share less the offset divleft to the plan's demand pdem and pdemt (floored at 0; the offset is
// taken from every entry), the share itself to the plan at the entry's node when that is another
// plan (whose pdrive becomes pdrivex), and every step of its delay table to the lagged
// obligations pobl (month slots, with the days factor) or pobld (day slots) of both. retx1 = the
// sum of the current shares. A return below 0.001 cfs charges nothing.
#include "accounting.h"

#include <algorithm>

void rtnsecp(const int& iplan, const int& iuse, const float& rettot, const float& divleft,
             float& retx1, const float& pdrivex) {
    dv2.ireop = 0;
    retx1 = 0.0f;
    const bool own = plancom.iprf(iplan) != 999;
    const int iri = own ? plancom.nrtnpp(iplan) : dv2.nrtn(iuse);
    const int ire = own ? plancom.nrtnpp(iplan + 1) - 1 : dv2.nrtn(iuse + 1) - 1;
    if (rettot < 0.001f || ire < iri) return;

    const bool daily = daycom.iday != 0;
    for (int irn = iri; irn <= ire; ++irn) {
        const float pct = own ? plancom.pcttotpp(irn) : dv2.pcttot(irn);
        if (pct < -0.001f) continue;
        const int idly = own ? plancom.irtndlpp(irn) : dv2.irtndl(irn);
        const float const_ = rettot * pct / 10000.0f;
        const float ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));

        plancom.pdem(iplan) = std::max(plancom.pdem(iplan) + ret - divleft, 0.0f);
        plancom.pdemt(iplan) = std::max(plancom.pdemt(iplan) + ret - divleft, 0.0f);
        retx1 += ret;
        const int q = plancom.irnplan(irn);
        const bool other = q != iplan;
        if (other) {
            plancom.pdem(q) += ret;
            plancom.pdemt(q) += ret;
            plancom.pdrive(q) = pdrivex;
        }

        FArray<float, 2>& obl = daily ? plancom.pobld : plancom.pobl;
        for (int j = 1, nj = ind.ndly(idly); j <= nj; ++j) {
            const int kk = futureSlot(j, daily);
            const float share = futureShare(const_, j, idly, daily);
            obl(kk, iplan) += share;
            if (other) obl(kk, q) += share;
        }
    }
}
