// settc: the obligations of a delivery divactt (cfs) to a use under terms-and-conditions plan
// iptc. rettot = the return the delivery would make, (1 - cufac) * divactt; the offset divleft
// is 0 (icu 0) or rettot (icu 1), else left; the plan's delivered total pdrivex grows by divactt.
// T&C type iopsou4 1: the return obligation (rtnsecp); 2 or 3: the return obligation, then with
// divleft 0 the diversion obligation (rtnsecc).
#include "accounting.h"

void settc(const int& icx, const int& l2, const int& iptc, const int& icu, const float& divactt,
           const float& cufac, float& divleft, float& rettot, const int& iopsou4, float& pdrivex) {
    rettot = (1.0f - cufac) * divactt;
    if (icu == 0) divleft = 0.0f;
    if (icu == 1) divleft = rettot;
    pdrivex = pdrivex + divactt;
    float retx1 = 0.0f, retx2 = 0.0f;
    if (iopsou4 == 1 || iopsou4 == 2 || iopsou4 == 3)
        rtnsecp(iptc, iptc, rettot, divleft, retx1, pdrivex);
    if (iopsou4 == 2 || iopsou4 == 3) {
        divleft = 0.0f;
        rtnsecc(icx, iptc, iptc, l2, divactt, divleft, retx2, pdrivex);
    }
}
