#include "common.h"

Names names;
Dv1 dv1;
Dv2 dv2;
Wel wel;
Welc welc;
Divownc divownc;
Plancom plancom;

void Dv1::dimension() { idvsta.dimension("idvsta", ind.maxdiv); }

void Wel::dimension() {
    gwmaxr.dimension("gwmaxr", ind.maxsta);
    idvstaw.dimension("idvstaw", maxdivw);
}

void Welc::dimension() { cdividw.dimension("cdividw", wel.maxdivw); }

void Plancom::dimension() {
    ipsta.dimension("ipsta", maxplan);
    pid.dimension("pid", maxplan);
}
