// loginit: every debug switch back to 0.
#include "control.h"

void loginit() { logging = Logging(); }
