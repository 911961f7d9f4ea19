// getipy2: the current year's records of the irrigation practice file of version 1 (two areas:
// ground water and sprinkler) on unit iin2; the reader is getipy_read. Its lines are signed
// "GetIpy2".
#include "timeseries/timeseries.h"

void getipy2(const int& iin2) { getipy_read(iin2, 1); }
