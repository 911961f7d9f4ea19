// The pieces the split-decree rules (types 24, 25 and 26) share: the decree parts left and their
// charges, the consumptive quotient, the user's demand, the take below a node, the least node of
// a walk, the destination of a bypass or exchange and the clean-up of small negative flows below
// a node after the rule's moves. Flows cfs, volumes af.
#include "operations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

void splitDecreeLeft(const int& l2, float& dcrdiv1, float& dcrdiv2) {
    dcrdiv1 = std::max(opr1.dcrdivs(l2) - opr1.divds(l2), 0.0f);
    dcrdiv2 = std::max(opr1.dcrdive(l2) - opr1.divde(l2), 0.0f);
}

void splitDecreeCharge(const int& l2, const int& lr, const float& source, const float& split) {
    opr1.divds(l2) = opr1.divds(l2) + source;
    opr1.divde(l2) = opr1.divde(l2) + split;
#ifdef WADIMORA_CHECKED
    // The system's zero, and the rounding of the parts' products for a large decree.
    const float decree = dv3.dcrdiv(lr);
    const float tol = 0.001f + 1.0e-5f * std::abs(decree);
    const float s = opr1.dcrdivs(l2), e = opr1.dcrdive(l2);
    std::string what;
    if (std::abs(s + e - decree) > tol)
        what = "its shares " + std::to_string(s) + " and " + std::to_string(e) +
               " do not add up to the decree " + std::to_string(decree);
    else if (opr1.divds(l2) > s + tol)
        what = "the source share " + std::to_string(s) + " is charged " +
               std::to_string(opr1.divds(l2));
    else if (opr1.divde(l2) > e + tol)
        what = "the split-off share " + std::to_string(e) + " is charged " +
               std::to_string(opr1.divde(l2));
    if (!what.empty())
        runtimeError("operating rule " + std::string(cid.corid(l2).trim()) +
                     ": the decree of right " + std::string(cid.crigid(lr).trim()) + ": " + what);
#else
    (void)lr;
#endif
}

float perCulimit(const float& q, const float& culimit) {
    if (!(culimit > 0.0f)) return 0.0f;
    return q / culimit;
}

float userDemand(const int& iuse) { return wel.idemtyp > 3 ? sy2b.divsw(iuse) : sy2b.divreq(iuse); }

void lowerDemand(const int& iuse, const float& q) {
    if (wel.idemtyp <= 3) {
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - q;
    } else {
        sy2b.divreq(iuse) = std::max(sy2b.divreq(iuse) - q, 0.0f);
        sy2b.divsw(iuse) = sy2b.divsw(iuse) - q;
    }
}

void takeBelow(const float& q, const int& iscd) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, q, sy2.ndnnod(iscd), iscd);
}

int leastBelow(const int& iscd, const int& ndns, const FStr<12>& ccallby) {
    int imcd = iscd;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, iscd, ndns, imcd, ccallby);
    return imcd;
}

int splitDestination(const int& l2, const int& ndtype, const int& nd2, const float& fac,
                     const FStr<12>& who, int& idcd2x, int& iuse2, int& iown2, int& nown2,
                     float& cursa, float& divreqx2) {
    divreqx2 = 0.0f;
    switch (ndtype) {
    case 3: {
        idcd2x = dv1.idvsta(nd2);
        if (dv1.idivsw(nd2) == 0) return 3;
        iuse2 = dv1.nduser(nd2) + opr2.iopdes(2, l2) - 1;
        divreqx2 = std::max(std::min(dv1.divcap(nd2) - dv1.divmon(nd2), userDemand(iuse2)), 0.0f);
        return 0;
    }
    case 7:
        idcd2x = plancom.ipsta(nd2);
        if (plancom.pon(nd2) <= 0.001f) return 4;
        divreqx2 = plancom.iplntyp(nd2) == 11 ? 99999.0f / fac : std::max(plancom.pdem(nd2), 0.0f);
        return 0;
    case 2: {
        idcd2x = rs2.irssta(nd2);
        // -n: the first n accounts of the reservoir; n: its n-th account alone.
        const int n = opr2.iopdes(2, l2);
        nown2 = n < 0 ? -n : 1;
        iown2 = n < 0 ? accountRun(who.trim(), cid.corid(l2), nd2, 1, nown2)
                      : accountIndex(who.trim(), cid.corid(l2), nd2, n);
        if (rs1.iressw(nd2) == 0) return 5;
        cursa = 0.0f;
        for (int a = iown2; a <= iown2 + nown2 - 1; ++a)
            cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
        const float room =
            std::min({rs3.tarmax(nd2) - rs2.cursto(nd2), rs1.volmax(nd2) - rs2.cursto(nd2), cursa});
        divreqx2 = std::max(room / fac, 0.0f);
        return 0;
    }
    default:
        return 0;
    }
}

bool cleanBelow(const int& node, const int& ndns, const FStr<12>& ccallby, int& imcd,
                float& value) {
    imcd = leastBelow(node, ndns, ccallby);
    value = sy2b.avail(imcd);
    if (value > -0.001f) return true;
    if (nint(value) < 0) return false;
    availSet(sy2b.avail, imcd, 0.0f);
    return true;
}
