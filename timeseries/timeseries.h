// Time-series input and the daily distribution.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Reads the header record of the time-series file open on unit nf (kind ityp 1 to 90): coeff
// the unit conversion factor (1.9835 af/month, 1/12 inches, 0 internal units, -1 none),
// idummy 1 for a dummy (blank) file, which is closed. Checks the year type against cyr1 and
// leaves the file at its first data record.
void chekts(const int& nlog, const int& nf, const int& ityp, float& coeff, int& idummy,
            const FStr<5>& cyr1);
// Counts the identifiers of the first year of the monthly file on unit nf (inx, at most 1001)
// and positions the file again at the first record of year iystr.
void count(const int& nlog, const int& nf, int& inx, const int& iystr, const FStr<16>& ctype,
           const FStr<256>& rec256);
