// datinp_dailytype: the daily pattern type of a station from its left-adjusted daily ID and its
// own ID: 0; 2 for a daily ID; 1 when it is the station's own ID; -1 for "-1"; 0 for "0"; 3 for
// "3" and 4 for "4", which also take the station's own ID as the daily ID.
#include "control.h"

void datinp_dailytype(const FStr<12>& cidown, FStr<12>& cidy, int& itype) {
    // Each rule overrides the one before it.
    itype = 0;
    if (!cidy.blank()) itype = 2;
    if (cidy == cidown) itype = 1;
    if (cidy == "-1") itype = -1;
    if (cidy == "0") itype = 0;
    if (cidy == "3") {
        itype = 3;
        cidy = cidown;
    }
    if (cidy == "4") {
        itype = 4;
        cidy = cidown;
    }
}
