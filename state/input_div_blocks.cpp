/*
 * Defines the diversion station blocks and sizes them from the limits in ind, except the owner
 * tables, whose limit maxownd is a member of the block itself. Each limit has to be set before
 * dimension() reads it.
 */
#include "common.h"

Dv1 dv1;
const BlockRegistrar dv1Block("dv1", dv1);
Dv2 dv2;
const BlockRegistrar dv2Block("dv2", dv2);
Divownc divownc;
const BlockRegistrar divowncBlock("divownc", divownc);

void Dv1::dimension() {
    const int md = ind.maxdiv, mu = ind.maxuse;
    divcap.dimension("divcap", md);
    area.dimension("area", md);
    nduser.dimension("nduser", md);
    idvcom.dimension("idvcom", mu);
    idvsta.dimension("idvsta", md);
    divmon.dimension("divmon", md);
    usemon.dimension("usemon", mu);
    idivsw.dimension("idivsw", md);
    demsrc.dimension("demsrc", mu);
    rloss.dimension("rloss", md);
    idivco2.dimension("idivco2", md);
    idvdre.dimension("idvdre", ind.maxsta);
    drechm.dimension("drechm", 13, md);
    drechd.dimension("drechd", 32, md);
    drech.dimension("drech", md);
    dusem.dimension("dusem", 13, md);
    duse.dimension("duse", md);
}

void Dv2::dimension() {
    const int mr = ind.maxrtn, mu = ind.maxuse;
    // With 3 entries for user 1 and 2 for user 2, nrtn holds 1, 4, 6: user 2 owns entries 4 and 5,
    // and the 6 is the end mark that needs the extra element.
    nrtn.dimension("nrtn", mu + 1); // first-entry index: one more than there are users
    irnsta.dimension("irnsta", mr);
    irtndl.dimension("irtndl", mr);
    irturn.dimension("irturn", mu);
    pcttot.dimension("pcttot", mr);
    pctlos.dimension("pctlos", mr);
}

void Divownc::dimension() {
    // Holds one slot per structure plus an end mark, so maxownd must reach numdiv + 1 even when
    // few owners are read.
    ndown.dimension("ndown", maxownd);
    divnamo.dimension("divnamo", maxownd);
    divownp.dimension("divownp", maxownd);
    divownq.dimension("divownq", maxownd);
}
