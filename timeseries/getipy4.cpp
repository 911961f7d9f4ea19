// getipy4: the current year's records of the irrigation practice file of version 2 and above
// (four areas: surface and ground water, flood and sprinkler) on unit iin2; the reader is
// getipy_read. Its lines are signed "GetIpy4".
#include "timeseries/timeseries.h"

void getipy4(const int& iin2) { getipy_read(iin2, 2); }
