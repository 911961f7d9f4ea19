/*
 * Splits one system clock reading into local calendar fields and milliseconds, unless a fixed time
 * is set.
 */
#include "clock.h"

#include <chrono>
#include <ctime>

namespace {
// Borrowed, not copied: the caller keeps it alive while set.
const LocalTime* fixed = nullptr;
} // namespace

void fixLocalTime(const LocalTime* t) { fixed = t; }

LocalTime localNow() {
    if (fixed) return *fixed;
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    long ms = (long)(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    // Before 1970 the remainder is negative: -1 becomes 999.
    if (ms < 0) ms += 1000;
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, (int)ms};
}
