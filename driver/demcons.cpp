// demcons: decree totals and the yearly demand limited by the decrees and the capacity.
#include "driver/driver.h"

void demcons(int& ioptiox) { (void)ioptiox; }
