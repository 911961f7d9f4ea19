#include "common.h"

Names names;
Rs3 rs3;
Dv3 dv3;

void Rs3::dimension() { rdate.dimension("rdate", ind.maxres); }

void Dv3::dimension() {
    diveff.dimension("diveff", 12, ind.maxdvr);
    divefc.dimension("divefc", ind.maxdvr);
}
