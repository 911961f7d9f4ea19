/*
 * Defines the river accounting's three global blocks, each paired with a BlockRegistrar that takes
 * its name and the object, and sizes their arrays. The extents come from the limits in ind, so
 * these must hold their final values before a dimension() runs.
 */
#include "common.h"

Sy2b sy2b;
const BlockRegistrar sy2bBlock("sy2b", sy2b);
Sy3 sy3;
const BlockRegistrar sy3Block("sy3", sy3);
Sy4 sy4;
const BlockRegistrar sy4Block("sy4", sy4);

void Sy2b::dimension() {
    const int ms = ind.maxsta;
    virinp.dimension("virinp", 12, ms);
    river.dimension("river", ms);
    avinp.dimension("avinp", ms);
    avail.dimension("avail", ms);
    divreq.dimension("divreq", ind.maxdiv);
    divsw.dimension("divsw", ind.maxdiv);
    irsord.dimension("irsord", 2, ms);
    ineg.dimension("ineg", ms);
    qneg.dimension("qneg", ms);
    virinpt.dimension("virinpt", 12, ms);
}

void Sy3::dimension() {
    dlyrat.dimension("dlyrat", ind.maxdlm, ind.maxdly);
    dlytot.dimension("dlytot", ind.maxdly);
    irtnid.dimension("irtnid", ind.maxdly);
    // Shares its first extent with dlyrat, so each month of a delay table has a slot here; the
    // second counts return-node positions, not tables.
    retur.dimension("retur", ind.maxdlm, ind.maxrtna);
    qdiv.dimension("qdiv", ind.maxqdiv, ind.maxsta);
    qres.dimension("qres", ind.maxqdiv, ind.maxres);
    currtn.dimension("currtn", ind.maxsta);
}

void Sy4::dimension() {
    const int ms = ind.maxsta;
    avtemp.dimension("avtemp", ms);
    avwret.dimension("avwret", ms);
    dumx.dimension("dumx", ms);
    iwarn.dimension("iwarn", ms);
    // Node comes first here but second in dum, dum2 and dum3, so subscripts cannot be carried over
    // unchanged.
    dummy.dimension("dummy", ms, 13);
    dummyd.dimension("dummyd", 500);
    dum.dimension("dum", 13, ms);
    dum2.dimension("dum2", 13, ms);
    dum3.dimension("dum3", 13, ms);
    dumown.dimension("dumown", ind.maxown, 2);
    dumrig.dimension("dumrig", ind.maxrsr, 2);
    dumusr.dimension("dumusr", ms);
    dumd.dimension("dumd", 32, ms);
    idum.dimension("idum", ms);
    idum2.dimension("idum2", ms);
    dumsta.dimension("dumsta", ms);
}
