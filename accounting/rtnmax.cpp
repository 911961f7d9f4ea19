// rtnmax: the largest diversion pavail (cfs) user iuse can take at river node iscd when the part
// of it that returns within the step (return entries iri..ire) counts. e is the share of the
// diversion that returns: 1 less the efficiency (average, or variable with ieff2 != 0 under
// ieffmax 1; iter 2 then counts the whole diversion as returning; a use type 3 carrier always
// takes the average and sets ieff2 0). Each node of the ndns nodes from iscd limits the
// diversion to its avail over the share that does not come back there at once; iscd itself
// gets no credit. The least limit (at 0 or above) is then tried on the trial copy avtemp: the
// trial returns go in (rtnsecx), the diversion comes out (takou2), and a least avtemp below the
// tolerance small corrects pavail by that value (so a value between 0 and small raises it).
// ccallby names the caller in the downstream search; corid1 is passed to the trial; ioutz is
// not used.
#include "accounting.h"

#include <algorithm>

#include "walkspeed/walkspeed.h"

bool avtempLeftoversRead() { return plancom.nplan > 0 || plancom.iplanwon != 0 || ind.numopr > 0; }

void rtnmax(const int& iter, const int& iuse, const int& iri, const int& ire, const int& iscd,
            const int& ndns, const float& small, float& pavail, int& ieff2, const int& /*ioutz*/,
            const FStr<12>& ccallby, const FStr<12>& corid1) {
    const int mon = ind.mon;
    const int numsta = ind.numsta;
    const bool daily = daycom.iday != 0;
    pavail = 0.0f;

    float e;
    if (dv2.irturn(iuse) == 3) {
        ieff2 = 0;
        e = 1.0f - dv3.diveff(mon, iuse) / 100.0f;
    } else if (effmaxc.ieffmax > 0 && effmaxc.ieffmax != 2 && ieff2 != 0) {
        const float areasf = newcu.areasf(iuse), areass = newcu.areass(iuse);
        const float areagf = newcu.areagf(iuse), areags = newcu.areags(iuse);
        if (areasf + areass + areagf + areags < 1e-8f)
            e = 1.0f - tsfilec.effmax(iuse) / 100.0f;
        else
            e = 1.0f - newcu.effc(iuse) * (newcu.efff(iuse) * (areasf + areagf) +
                                           newcu.effs(iuse) * (areass + areags));
        if (iter == 2) e = 1.0f;
    } else {
        e = 1.0f - dv3.diveff(mon, iuse) / 100.0f;
    }

    FArray<float, 1>& avtemp = sy4.avtemp;
    FArray<float, 1>& avwret = sy4.avwret;
    FArray<float, 1>& dumx = sy4.dumx;
    const FArray<int, 1>& idncod = sy2.idncod;
    if (avwret.lbound() == 1 && dumx.lbound() == 1 && avtemp.lbound() == 1 &&
        sy2b.avail.lbound() == 1 && numsta <= avwret.extent() && numsta <= dumx.extent() &&
        numsta <= avtemp.extent() && numsta <= sy2b.avail.extent()) {
        // Of the two work arrays only the nodes of the walk from iscd are read, each after it
        // is set there: the shares below are added to avwret cleared on that walk, and dumx
        // gets its limits on it. Of the trial copy, too, only that walk is read here; the trial
        // returns add to it elsewhere as well, unread. What the copy holds elsewhere is read
        // after this only by the plan and rule routines that take over the trial state as it
        // was left; where none of them can run, only the walk's nodes are copied.
        const bool whole = avtempLeftoversRead();
        if (whole) std::copy_n(sy2b.avail.data(), (size_t)std::max(numsta, 0), avtemp.data());
        int n = iscd, done = 0;
        if (idncod.lbound() == 1) {
            float* w = avwret.data();
            float* t = avtemp.data();
            const float* a0 = sy2b.avail.data();
            const int top =
                std::min({avwret.extent(), idncod.extent(), avtemp.extent(), sy2b.avail.extent()});
            riverRuns(idncod.data(), top, n, done, ndns, [&](const int& a, const int& e) {
                std::fill(w + (a - 1), w + e, 0.0f);
                if (!whole) std::copy(a0 + (a - 1), a0 + e, t + (a - 1));
            });
        }
        for (int j = done + 1; j <= ndns && n > 0; ++j, n = idncod(n)) {
            avwret(n) = 0.0f;
            if (!whole) avtemp(n) = sy2b.avail(n);
        }
    } else {
        for (int n = 1; n <= numsta; ++n) {
            avwret(n) = 0.0f;
            dumx(n) = 0.0f;
            avtemp(n) = sy2b.avail(n);
        }
    }

    // Share of the diversion back within the step at each node.
    for (int k = iri; k <= ire; ++k) {
        const int t = dv2.irtndl(k);
        const float share =
            (daily ? daycom.dlyratd(1, t) : sy3.dlyrat(1, t)) * dv2.pcttot(k) / 10000.0f;
        if (share > 1e-8f) {
            int n = dv2.irnsta(k), done = 0;
            const int ndn = sy2.ndnnod(n);
            if (avwret.lbound() == 1 && idncod.lbound() == 1) {
                float* w = avwret.data();
                riverRuns(idncod.data(), std::min(avwret.extent(), idncod.extent()), n, done, ndn,
                          [&](const int& a, const int& e) {
                              riverRunAdd(w + (a - 1), e - a + 1, share);
                          });
            }
            for (int j = done + 1; j <= ndn; ++j) {
                avwret(n) += share;
                n = idncod(n);
            }
            avwret(iscd) = 1.0f;
        }
    }

    // Limit of each node on the path; a walk that runs off the network is left to the
    // downstream search below to report.
    int counted = 0;
    {
        const auto limit = [&](float& d, const float& w, const float& t) {
            d = 1000000.0f;
            const float b = 1.0f - e * w;
            if (b > 1e-8f) {
                d = t / b;
                ++counted;
            }
        };
        // Run by run where the nodes lie within the arrays, then node by node.
        int n = iscd, done = 0;
        if (dumx.lbound() == 1 && avwret.lbound() == 1 && avtemp.lbound() == 1 &&
            idncod.lbound() == 1) {
            float* d = dumx.data();
            const float* w = avwret.data();
            const float* t = avtemp.data();
            const int top =
                std::min({dumx.extent(), avwret.extent(), avtemp.extent(), idncod.extent()});
            riverRuns(idncod.data(), top, n, done, ndns, [&](const int& a, const int& b) {
                for (int k = a - 1; k < b; ++k) limit(d[k], w[k], t[k]);
            });
        }
        for (int j = done + 1; j <= ndns && n > 0; ++j, n = idncod(n))
            limit(dumx(n), avwret(n), avtemp(n));
    }
    dumx(iscd) = avtemp(iscd);

    int imcd = iscd;
    if (counted > 0) {
        dnmfso2(ind.maxsta, dumx, idncod, iscd, ndns, imcd, ccallby);
        pavail = std::max(dumx(imcd), 0.0f);
    } else {
        pavail = avtemp(iscd);
    }

    // Trial on the copy, which still holds avail (the limits above only read it): the returns
    // of pavail come in, pavail goes out.
    const int icx = 100, isub = -2;
    float rettot = 0.0f, ret1 = 0.0f;
    rtnsecx(icx, pavail, iuse, iscd, iuse, ieff2, rettot, ret1, corid1);
    takou2(isub, ind.maxsta, avtemp, idncod, pavail, ndns, iscd);

    dnmfso2(ind.maxsta, avtemp, idncod, iscd, ndns, imcd, ccallby);
    const float m = avtemp(imcd);
    if (m <= small) pavail = pavail + m;
}
