// sjripmo: the monthly release pattern of the recovery program's mode isjmode (af by month in
// the order of the year type cyr1, element 13 the total). Only April, May and June release:
// nothing in mode 1, 26381 and 87620 af in May and June in modes 2 and 3, 3174, 163440 and
// 177387 af from April to June in modes 6, 7 and 11. June is what is left of the annual volume
// plus 1 af, so the totals are 114001 and 344001 af. April stands at position 4 of a calendar
// year ("  CYR", also any other text), 7 of a water year ("  WYR") and 6 of a year from
// November ("  IYR").
#include "compacts.h"

void sjripmo(const int& isjmode, FVec<float, 13>& sjrelm, const FStr<5>& cyr1) {
    for (int m = 1; m <= 13; ++m) sjrelm(m) = 0.0f;
    int apr = 4;
    if (cyr1 == FStr<5>("  WYR")) apr = 7;
    if (cyr1 == FStr<5>("  IYR")) apr = 6;
    if (isjmode == 2 || isjmode == 3) {
        sjrelm(apr + 1) = 26381.0f;
        sjrelm(apr + 2) = 114000.0f - 26381.0f + 1.0f;
    } else if (isjmode == 6 || isjmode == 7 || isjmode == 11) {
        sjrelm(apr) = 3174.0f;
        sjrelm(apr + 1) = 163440.0f;
        sjrelm(apr + 2) = 344000.0f - 3174.0f - 163440.0f + 1.0f;
    }
    float total = 0.0f;
    for (int m = 1; m <= 12; ++m) total = total + sjrelm(m);
    sjrelm(13) = total;
}
