#include "common.h"

Names names;
Rs3 rs3;

void Rs3::dimension() { rdate.dimension("rdate", ind.maxres); }
