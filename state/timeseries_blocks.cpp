#include "common.h"

Daycom daycom;
const BlockRegistrar daycomBlock("daycom", daycom);
Daycomc daycomc;
const BlockRegistrar daycomcBlock("daycomc", daycomc);
Tsfilec tsfilec;
const BlockRegistrar tsfilecBlock("tsfilec", tsfilec);
Effmaxc effmaxc;
const BlockRegistrar effmaxcBlock("effmaxc", effmaxc);
Soilc soilc;
const BlockRegistrar soilcBlock("soilc", soilc);

void Daycom::dimension() {
    idays.dimension("idays", ind.maxrun);
    idayi.dimension("idayi", ind.maxifr);
    idayd.dimension("idayd", ind.maxdiv);
    idaydw.dimension("idaydw", wel.maxdivw);
    idayr.dimension("idayr", ind.maxres);
    returd.dimension("returd", maxdld, ind.maxrtna);
}

void Daycomc::dimension() {
    crunidy.dimension("crunidy", ind.maxrun);
    cifridy.dimension("cifridy", ind.maxifr);
    cdividy.dimension("cdividy", ind.maxdiv);
    cdividyw.dimension("cdividyw", wel.maxdivw);
    cresidy.dimension("cresidy", ind.maxres);
}
