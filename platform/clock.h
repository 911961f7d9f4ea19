// The system clock.
#pragma once

struct LocalTime {
    int year, month, day, hour, minute, second, millisecond;
};

// The current local date and time.
LocalTime localNow();

// Test hook: while t is not null, localNow() returns *t (outputs stamped with the run's date and
// time can then be compared line by line); nullptr restores the system clock.
void fixLocalTime(const LocalTime* t);
