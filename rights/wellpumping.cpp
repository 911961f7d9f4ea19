// What a well right pumps and what the pumping does to the river and to the well's totals, shared
// by the well right (welrig3) and its plan variant (welrig3p): the amount within the allowance,
// the stream depletion of the pumping, its split into the sprinkler and the flood part and the
// returns of each, and the booking of the amount pumped.
#include "rights.h"

#include <algorithm>

#include "accounting/accounting.h"

float wellPumpAmount(const WellAllowance& w) {
    return std::max(std::min({w.dcrdivx, w.divcapx, w.divreqx}), 0.0f);
}

float wellPumpEffects(const float& divact, const float& divspr, const int& l2, const int& nwe,
                      const int& nd2, const int& ipaug) {
    float depx = 0.0f;
    if (ipaug == 0)
        deplete(divact, depx, l2, nwe);
    else
        depletep(divact, depx, l2, nwe, ipaug);

    const float divsprx = std::min(divact, divspr);
    const float divothx = std::max(divact - divsprx, 0.0f);
    float retx1 = 0.0f, retx2 = 0.0f, rlossx1 = 0.0f, rlossx2 = 0.0f, cuact = 0.0f;
    const int ieff2 = 1;
    if (divsprx > 0.001f) {
        if (ipaug == 0)
            rtnsecw(divsprx, retx1, rlossx1, cuact, nwe, nd2, ieff2, 1);
        else
            rtnsecwp(divsprx, retx1, rlossx1, cuact, nwe, nd2, ieff2, 1, ipaug);
    }
    if (divothx > 0.001f) {
        if (ipaug == 0)
            rtnsecw(divothx, retx2, rlossx2, cuact, nwe, nd2, ieff2, 0);
        else
            rtnsecwp(divothx, retx2, rlossx2, cuact, nwe, nd2, ieff2, 0, ipaug);
    }
    return retx1 + retx2;
}

void wellPumpBook(const int& nwe, const int& l2, const int& iscd, const float& divact) {
    wel.usemonw(nwe) = wel.usemonw(nwe) + divact;
    wel.divmonw(nwe) = wel.divmonw(nwe) + divact;
    wel.divdw(l2) = wel.divdw(l2) + divact;
    sy3.qdiv(24, iscd) = sy3.qdiv(24, iscd) + divact;
}
