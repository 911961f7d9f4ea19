#include "common.h"

Callcom callcom;

void Callcom::dimension() { istrtype.dimension("istrtype", ind.maxsta); }
