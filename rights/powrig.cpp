// powrig: a power right of the priority list. The input never creates one; the visit changes
// nothing.
#include "rights.h"

void powrig() {}
