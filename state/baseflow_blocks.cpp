#include "common.h"

Vir1 vir1;

void Vir1::dimension() {
    diverx.dimension("diverx", ind.maxdiv);
    diverwx.dimension("diverwx", wel.maxdivw);
}
