#include "common.h"

Callcom callcom;
const BlockRegistrar callcomBlock("callcom", callcom);

void Callcom::dimension() { istrtype.dimension("istrtype", ind.maxsta); }
