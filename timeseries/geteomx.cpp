// geteomx: c (af) = the content that stands for reservoir nr at the end of the month before the
// year's first month (vir1.resvol1). cid1 is the reservoir's ID, not used.
#include "timeseries/timeseries.h"

void geteomx(const int& nr, float& c, const FStr<12>& cid1) {
    (void)cid1;
    c = vir1.resvol1(nr);
}
