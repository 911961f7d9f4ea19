// dattim: the current local date (year, month, day) and time (hour, minute, second,
// hundredths of a second).
#include "control.h"

void dattim(FVec<int, 3>& idat, FVec<int, 4>& itim) {
    LocalTime t = localNow();
    idat(1) = t.year;
    idat(2) = t.month;
    idat(3) = t.day;
    itim(1) = t.hour;
    itim(2) = t.minute;
    itim(3) = t.second;
    itim(4) = t.millisecond / 10;
}
