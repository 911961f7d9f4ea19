#include "common.h"

Daycom daycom;
Daycomc daycomc;
Tsfilec tsfilec;
Effmaxc effmaxc;
Soilc soilc;

void Daycom::dimension() {
    idays.dimension("idays", ind.maxrun);
    idayi.dimension("idayi", ind.maxifr);
}

void Daycomc::dimension() {
    crunidy.dimension("crunidy", ind.maxrun);
    cifridy.dimension("cifridy", ind.maxifr);
}
