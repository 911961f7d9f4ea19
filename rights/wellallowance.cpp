// wellAllowance: what a well right may pump in the step (cfs), shared by the well right and its
// plan variant. The demand: with demand type 0 none; a well of its own asks its own demand
// divreqw; a well supplementing a diversion asks its own demand under demand type 1 and the
// diversion user's demand divreq otherwise. It splits into a sprinkler and a flood part by the
// ground-water land-use shares (all flood when they sum to 0.001 or less). The right is then
// limited by its decree left and the well's capacity left; iwhy 2, 3, 4 name the first of demand,
// decree and capacity that is 0.001 cfs or less (0: the right pumps).
#include "rights.h"

WellAllowance wellAllowance(const int& l2, const int& nwe, const int& nd2, const int& iuse,
                            const int& idemtyp) {
    WellAllowance w;
    float fspr = 0.0f, fflood = 0.0f;
    if (idemtyp >= 1) {
        if (nd2 == 0) {
            w.divreqx = wel.divreqw(nwe);
            fspr = newcu.areagsw(nwe);
            fflood = newcu.areagfw(nwe);
        } else {
            w.divreqx = idemtyp == 1 ? wel.divreqw(nwe) : sy2b.divreq(iuse);
            fspr = newcu.areags(nd2);
            fflood = newcu.areagf(nd2);
        }
    }
    if (fspr + fflood > 0.001f) {
        w.divsprx = w.divreqx * fspr;
        w.divothx = w.divreqx * fflood;
    } else {
        w.divsprx = 0.0f;
        w.divothx = w.divreqx;
    }
    w.dcrdivx = wel.dcrdivw(l2) - wel.divdw(l2);
    w.divcapx = wel.divcapw(nwe) - wel.divmonw(nwe);
    if (w.divreqx <= 0.001f) {
        w.iwhy = 2;
        w.cwhy = "Demand is zero";
    } else if (w.dcrdivx <= 0.001f) {
        w.iwhy = 3;
        w.cwhy = "Remaining decree is zero";
    } else if (w.divcapx <= 0.001f) {
        w.iwhy = 4;
        w.cwhy = "Remaining capacity is zero";
    }
    return w;
}
