#include "common.h"

Plancom plancom;

void Plancom::dimension() {
    ipsta.dimension("ipsta", maxplan);
    pid.dimension("pid", maxplan);
}
