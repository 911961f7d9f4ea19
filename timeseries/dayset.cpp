// (placeholder until the daily step set-up lands)
#include "timeseries.h"
void dayset() {}
void daymon(const int&) {}
