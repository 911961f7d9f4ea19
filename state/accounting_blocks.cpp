#include "common.h"

Sy2b sy2b;
Sy3 sy3;
Sy4 sy4;

void Sy2b::dimension() {}
void Sy3::dimension() {}

void Sy4::dimension() {
    idum.dimension("idum", 5000);
    idum2.dimension("idum2", 5000);
    dumsta.dimension("dumsta", 5000);
    iwarn.dimension("iwarn", 5000);
}
