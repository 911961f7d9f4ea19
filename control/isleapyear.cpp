// isleapyear: true for a leap year of the Gregorian calendar.
#include "control.h"

bool isleapyear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
