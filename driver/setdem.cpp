// setdem: the demand that the alternate structure of an alternate point rule can serve in the
// step (cfs), read from the step's demands as the rights and rules have lowered them so far.
// An alternate diversion (nd > 0) serves its user iuse's demand left: divreq under demand types
// 1 to 3, divsw under 4 and 5; nothing else is set. An alternate well nw (nd <= 0; nd2 the
// diversion it supplements, 0 for a sole source well) serves its own pumping demand divreqw, or
// under demand types 2 to 5 a supplemental well the supplemented user's demand left (divreq of
// diversion nd2 when the well has no ground-water area). The well's demand splits by its
// ground-water land use (the supplemented diversion's fractions, or the sole source well's own):
// divsprx the sprinkler part, divothx the flood part, all of it flood when the ground-water area
// areat is 0.001 or less; diwrgs1 and diwrgf1 are what the parts consume at the sprinkler and
// flood efficiencies. effa, effs1, efff1 are the well's month, sprinkler and flood efficiencies
// as fractions. isub, fac and ncallx are not used. Changes nothing but its results.
#include "driver.h"

void setdem(const int& isub, const int& nd, const int& nw, const int& nd2, const int& iuse,
            const float& fac, float& effa, float& effs1, float& efff1, float& areat, float& divreqx,
            float& divsprx, float& divothx, float& diwrgs1, float& diwrgf1, int& ncallx) {
    (void)isub;
    (void)fac;
    (void)ncallx;
    const int idemtyp = wel.idemtyp;

    if (nd > 0) {
        divreqx = idemtyp <= 3 ? sy2b.divreq(iuse) : sy2b.divsw(iuse);
        return;
    }

    // Step 1: the well's month, sprinkler and flood efficiencies as fractions.
    effa = wel.diveffw(ind.mon, nw) / 100.0f;
    effs1 = tsfilec.effmaxs(nw) / 100.0f;
    efff1 = tsfilec.effmaxw(nw) / 100.0f;

    // Step 2: the sprinkler and flood areas and their total.
    float sprinkler = 0.0f, flood = 0.0f;
    if (nd2 > 0) {
        sprinkler = newcu.areags(nd2);
        flood = newcu.areagf(nd2);
    } else {
        sprinkler = newcu.areagsw(nw);
        flood = newcu.areagfw(nw);
    }
    areat = flood + sprinkler;

    // Step 3: the demand the well serves.
    divreqx = wel.divreqw(nw);
    if (nd2 > 0 && idemtyp >= 2) divreqx = areat <= 0.001f ? sy2b.divreq(nd2) : sy2b.divreq(iuse);

    // Steps 4 and 5: the demand split into its sprinkler and flood parts, and what each consumes.
    if (areat > 0.001f) {
        divsprx = divreqx * sprinkler;
        divothx = divreqx * flood;
    } else {
        divsprx = 0.0f;
        divothx = divreqx;
    }
    diwrgs1 = effs1 * divsprx;
    diwrgf1 = efff1 * divothx;
}
