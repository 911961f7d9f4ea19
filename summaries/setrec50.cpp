// setrec50: one entry of the list of structures adjusted in the diversion comparison: the
// structure's ID in columns 1 to 12, its name in 14 to 37 and the comment in 39 to 54, blanks
// between.
#include "summaries.h"

void setrec50(const FStr<12>& cdividx, const FStr<24>& divnamx, FStr<54>& recadjx,
              const FStr<16>& rectypx) {
    std::string s(cdividx.view());
    s.append(" ").append(divnamx.view()).append(" ").append(rectypx.view());
    recadjx = s;
}
