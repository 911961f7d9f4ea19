// The system clock.
#pragma once

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// The current local date and time.
LocalTime localNow();
