#include "common.h"

Wel wel;
Welc welc;
Welr welr;

void Wel::dimension() {
    gwmaxr.dimension("gwmaxr", ind.maxsta);
    idvstaw.dimension("idvstaw", maxdivw);
}

void Welc::dimension() { cdividw.dimension("cdividw", wel.maxdivw); }

void Welr::dimension() {}
