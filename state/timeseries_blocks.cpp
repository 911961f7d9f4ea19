#include "common.h"

Daycom daycom;
Daycomc daycomc;
Tsfilec tsfilec;
Effmaxc effmaxc;
Soilc soilc;
Dv4 dv4;
Newcu newcu;

void Daycom::dimension() {
    idays.dimension("idays", ind.maxrun);
    idayi.dimension("idayi", ind.maxifr);
    idayd.dimension("idayd", ind.maxdiv);
    idaydw.dimension("idaydw", wel.maxdivw);
    idayr.dimension("idayr", ind.maxres);
    returd.dimension("returd", maxdld, ind.maxrtna);
    virind.dimension("virind", 32, ind.maxsta);
    diverd.dimension("diverd", 32, ind.maxdiv);
    flowrd.dimension("flowrd", 32, ind.maxifr);
    divertd.dimension("divertd", 32, ind.maxdiv);
    diveritd.dimension("diveritd", 32, ind.maxdiv);
    diveridw.dimension("diveridw", 32, wel.maxdivw);
}

void Daycomc::dimension() {
    crunidy.dimension("crunidy", ind.maxrun);
    cifridy.dimension("cifridy", ind.maxifr);
    cdividy.dimension("cdividy", ind.maxdiv);
    cdividyw.dimension("cdividyw", wel.maxdivw);
    cresidy.dimension("cresidy", ind.maxres);
    diverdxw.dimension("diverdxw", 32, wel.maxdivw);
}

void Dv4::dimension() {
    divert.dimension("divert", 12, ind.maxuse);
    diverirt.dimension("diverirt", 12, ind.maxuse);
}

void Tsfilec::dimension() {
    effmaxt.dimension("effmaxt", ind.maxdiv);
    divcapwa.dimension("divcapwa", wel.maxdivw);
}

void Newcu::dimension() {
    const int md = ind.maxdiv, mw = wel.maxdivw;
    efff.dimension("efff", md);
    effs.dimension("effs", md);
    areasf.dimension("areasf", md);
    areass.dimension("areass", md);
    areagf.dimension("areagf", md);
    areags.dimension("areags", md);
    efffw.dimension("efffw", mw);
    effsw.dimension("effsw", mw);
    areagfw.dimension("areagfw", mw);
    areagsw.dimension("areagsw", mw);
}

void Effmaxc::dimension() {
    dcu.dimension("dcu", ind.maxdiv);
    dcut.dimension("dcut", ind.maxdiv);
    dcuw.dimension("dcuw", wel.maxdivw);
    dcutw.dimension("dcutw", wel.maxdivw);
}

void Soilc::dimension() {
    soils.dimension("soils", ind.maxdiv);
    qdivs.dimension("qdivs", ind.maxdiv);
    qdivso.dimension("qdivso", ind.maxdiv);
    soilsw.dimension("soilsw", wel.maxdivw);
    qdivsw.dimension("qdivsw", wel.maxdivw);
    qdivswo.dimension("qdivswo", wel.maxdivw);
}
