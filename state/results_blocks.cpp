#include "common.h"

Parmcom parmcom;

void Parmcom::dimension() {
    paramd.dimension("paramd", ind.maxparm);
    paramr.dimension("paramr", ind.maxparm);
    paramw.dimension("paramw", ind.maxparm);
}

Rchcom rchcom;
