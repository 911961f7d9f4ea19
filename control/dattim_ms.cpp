// dattim_ms: a stamp as milliseconds from 2020-01-01 00:00:00.000 (negative before 2020).
// 29 February counts in a leap year, so elapsed times across 1 March come out right.
#include "control.h"

long long dattim_ms(const FVec<int, 3>& idate, const FVec<int, 4>& itime) {
    static const int days_in_month_prev[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 303, 334};
    constexpr long long ms_in_day = 86400000LL;
    constexpr long long ms_in_hour = 3600000LL;
    int year = idate(1);
    long long ms = 0;
    for (int y = 2020; y < year; ++y) ms += (isleapyear(y) ? 366 : 365) * ms_in_day;
    for (int y = year; y < 2020; ++y) ms -= (isleapyear(y) ? 366 : 365) * ms_in_day;
    int month = idate(2);
    if (month >= 1 && month <= 12) {
        ms += days_in_month_prev[month - 1] * ms_in_day;
        if (month > 2 && isleapyear(year)) ms += ms_in_day;
    }
    ms += (idate(3) - 1) * ms_in_day;
    ms += itime(1) * ms_in_hour;
    ms += itime(2) * 60000LL;
    ms += itime(3) * 1000LL;
    ms += itime(4) * 10LL;
    return ms;
}
