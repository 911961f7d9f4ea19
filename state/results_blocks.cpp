#include "common.h"

Parmcom parmcom;
const BlockRegistrar parmcomBlock("parmcom", parmcom);

void Parmcom::dimension() {
    paramd.dimension("paramd", ind.maxparm);
    paramr.dimension("paramr", ind.maxparm);
    paramw.dimension("paramw", ind.maxparm);
}

Rchcom rchcom;
const BlockRegistrar rchcomBlock("rchcom", rchcom);
