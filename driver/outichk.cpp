// (placeholder until the detailed check output lands)
#include "driver.h"
void outichk(const int&, int&, const int&, const int&, const int&, const int&, const int&,
             const float&, const float&, const float&, const float&, const float&, const int&,
             const float&, FStr<12>&) {}
