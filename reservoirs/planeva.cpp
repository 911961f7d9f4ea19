// planeva: the share of the step's reservoir evaporation that falls on the water a reuse plan
// (type 3 or 5, switched on) keeps in a reservoir account. Called at the end of a step after
// evasec has charged the accounts (accr column 24, af). The account is found through the rules
// of the plan's reuse list iplnopre: types 24, 25, 27 and 28 store the plan's water in their
// destination account (the reservoir stored negative in iopdes(1), the account in iopdes(2)),
// types 26, 32 and 33 release it from their source account (iopsou(1), iopsou(2)), type 38 keeps
// it in its destination reservoir's account iopsou(2). The first listed rule that names no
// account ends the plan's search. The plan's share c (af) is its part of the account's content
// before the evaporation, at most all of it, and all the evaporation up to the plan's storage
// when the account is left empty; it lowers the storage psto2 (af, not below 0) and the supply of
// the step psuply (cfs), and pevap becomes c in cfs. A plan tied to several accounts is charged
// for each and keeps the last share in pevap. An account position outside the reservoir's own
// accounts stops the run.
#include "reservoirs.h"

#include <algorithm>
#include <cmath>

namespace {

// The account through which rule kx holds the plan's water; 0 when the rule names none.
int planAccount(const int& kx) {
    const int ityp = opr2.ityopr(kx);
    const FStr<12>& id = cid.corid(kx);
    switch (ityp) {
    case 24:
    case 25:
    case 27:
    case 28:
        if (opr2.iopdes(1, kx) == 0) return 0;
        return accountIndex("PlanEva", id, -opr2.iopdes(1, kx), opr2.iopdes(2, kx));
    case 26:
    case 32:
    case 33:
        if (opr2.iopsou(1, kx) == 0) return 0;
        return accountIndex("PlanEva", id, opr2.iopsou(1, kx), opr2.iopsou(2, kx));
    case 38:
        if (opr2.iopdes(1, kx) == 0) return 0;
        return accountIndex("PlanEva", id, -opr2.iopdes(1, kx), opr2.iopsou(2, kx));
    default:
        return 0;
    }
}

} // namespace

void planeva() {
    const float fac = ruleFac();
    for (int np = 1; np <= plancom.nplan; ++np) {
        if (plancom.pon(np) == 0.0f) continue;
        const int ityp = plancom.iplntyp(np);
        if (ityp != 3 && ityp != 5) continue;
        for (int k = 1; k <= ind.numopr; ++k) {
            const int kx = plancom.iplnopre(np, k);
            if (kx <= 0) continue;
            const int ira = planAccount(kx);
            if (ira == 0) break;

            const float evap0 = account.accr(24, ira);
            const float curown1 = rs1.curown(ira);
            float& psto2 = plancom.psto2(np);
            float c = 0.0f;
            if (std::abs(evap0) < 0.001f) {
                c = 0.0f;
            } else if (curown1 < 0.001f) {
                // The account is empty after the evaporation.
                c = std::max(std::min(evap0, psto2), 0.0f);
                psto2 = std::max(psto2 - c, 0.0f);
            } else {
                const float curown2 = curown1 + evap0; // the content before the evaporation
                if (curown2 > 0.001f) {
                    c = std::min(psto2 / curown2, 1.0f) * evap0;
                    psto2 = std::max(psto2 - c, 0.0f);
                }
            }
            plancom.pevap(np) = c / fac;
            plancom.psuply(np) = plancom.psuply(np) - c / fac;
        }
    }
}
