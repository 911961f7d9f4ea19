#include "common.h"

Chktab chktab;
const BlockRegistrar chktabBlock("chktab", chktab);

void Chktab::dimension() {
    const int ms = ind.maxsta;
    dum.dimension("dum", 13, ms + 1);
    dum2.dimension("dum2", 13, ms + 1);
    dum3.dimension("dum3", 13, ms + 1);
    dummy.dimension("dummy", ms, 13);
}
