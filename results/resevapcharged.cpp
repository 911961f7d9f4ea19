// resEvapCharged: the net evaporation (af) that the step took out of reservoir nr: the sum of its
// accounts' evaporation accr(24, account), nowner(nr) .. nowner(nr + 1) - 1, the amounts the
// content lost. The step's computed evaporation evap(nr) can be more: an amount of 0.1 af or
// less, for the reservoir or for an account's share, is shown there but not charged, which in a
// daily step, where the month's depth is spread over its days, can be every day's evaporation.
// Read before the records convert accr to cfs.
#include "results.h"

float resEvapCharged(const int& nr) {
    float e = 0.0f;
    for (int n = rs1.nowner(nr); n <= rs1.nowner(nr + 1) - 1; ++n) e += account.accr(24, n);
    return e;
}
