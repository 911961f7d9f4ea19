#include "common.h"

Chkcom chkcom;
const BlockRegistrar chkcomBlock("chkcom", chkcom);

void Chkcom::dimension() {
    const int ms = ind.maxsta;
    dummy.dimension("dummy", ms, 13);
    // One column more than nodes: the column numsta + 1 holds totals over all nodes.
    dum2.dimension("dum2", 13, ms + 1);
    dum3.dimension("dum3", 13, ms + 1);
}
