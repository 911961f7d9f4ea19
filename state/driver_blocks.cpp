/*
 * Defines and registers the two driver blocks and sizes their arrays, those of callcom by the node
 * limit.
 */
#include "common.h"

Callcom callcom;
const BlockRegistrar callcomBlock("callcom", callcom);
Gen1 gen1;
const BlockRegistrar gen1Block("gen1", gen1);

void Callcom::dimension() {
    istrtype.dimension("istrtype", ind.maxsta);
    imcdl.dimension("imcdl", ind.maxsta);
    ccallr.dimension("ccallr", ind.maxsta);
}

void Gen1::dimension() {
    // Literal bounds: changing ind.maxsta does not resize these vectors.
    tot1x.dimension("tot1x", 5000);
    tot2x.dimension("tot2x", 5000);
    xzero.dimension("xzero", 5000);
}
