#include "common.h"

Dv1 dv1;
Dv2 dv2;
Divownc divownc;

void Dv1::dimension() { idvsta.dimension("idvsta", ind.maxdiv); }
