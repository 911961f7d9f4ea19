// closs: return-flow loss percentages of every diversion, well, reservoir and plan.
#include "input/input.h"

void closs(int& icx) { (void)icx; }
