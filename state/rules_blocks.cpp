#include "common.h"

Repx repx;

void Repx::dimension() { ireptyp.dimension("ireptyp", ind.maxdiv); }
