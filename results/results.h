// Binary results and the report driver.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

void setpar(const int& maxparm, const int& nlog, FArray<FStr<24>, 1>& paramd,
            FArray<FStr<24>, 1>& paramr, FArray<FStr<24>, 1>& paramw);
void report(int& igui, int& istop, int& ioptio2, FStr<12>& getid, int& nreach);
