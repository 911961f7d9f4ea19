// year: the calendar year iyrmo(k) and calendar month imomo(k) of each model month k = 1 to 12
// of model year iyr, the year named by the study period (for a water or irrigation year the
// calendar year in which it ends). Slot 13, the year's total, holds iyr and 13. A year type
// other than "  WYR" and "  IYR" gives the calendar year.
#include "control.h"

void year(const int& iyr, FArray<int, 1>& iyrmo, FArray<int, 1>& imomo, const FStr<5>& cyr1) {
    for (int k = 1; k <= 13; ++k) {
        iyrmo(k) = iyr;
        imomo(k) = k;
    }
    int lead = 0; // model months that fall in the calendar year before iyr
    if (cyr1 == "  WYR")
        lead = 3;
    else if (cyr1 == "  IYR")
        lead = 2;
    for (int k = 1; k <= 12; ++k) {
        if (k <= lead) {
            iyrmo(k) = iyr - 1;
            imomo(k) = 12 - lead + k;
        } else {
            imomo(k) = k - lead;
        }
    }
}
