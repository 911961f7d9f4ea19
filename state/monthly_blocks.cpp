/*
 * Creates the global blocks of the monthly input and sizes their arrays. Each registrar hands its
 * block to the registry, whose reset rebuilds the block and later calls dimension(). The limits in
 * ind, wel and plancom must therefore be set between those two steps, since the extents are read
 * from them at that moment.
 */
#include "common.h"

Sy2a sy2a;
const BlockRegistrar sy2aBlock("sy2a", sy2a);
Vir1 vir1;
const BlockRegistrar vir1Block("vir1", vir1);
Bases bases;
const BlockRegistrar basesBlock("bases", bases);
Impcom impcom;
const BlockRegistrar impcomBlock("impcom", impcom);
MdainpState mdainpState;
const BlockRegistrar mdainpStateBlock("mdainpState", mdainpState);

void Sy2a::dimension() {
    preprt.dimension("preprt", 12, 1001);
    evaprt.dimension("evaprt", 12, 1001);
    runoff.dimension("runoff", 12);
    diverm.dimension("diverm", 12);
}

void Vir1::dimension() {
    const int ms = ind.maxsta;
    qhistox.dimension("qhistox", ms);
    virinpx.dimension("virinpx", ms);
    rtnacux.dimension("rtnacux", ms);
    divacux.dimension("divacux", ms);
    dumz.dimension("dumz", ms);
    dumr.dimension("dumr", ms);
    dumu.dimension("dumu", ms);
    diverx.dimension("diverx", ind.maxdiv);
    diwrx.dimension("diwrx", ind.maxdiv);
    diverwx.dimension("diverwx", wel.maxdivw);
    diwrwx.dimension("diwrwx", wel.maxdivw);
    resvolx.dimension("resvolx", ind.maxres);
    resvol1.dimension("resvol1", ind.maxres);
    qdivsx.dimension("qdivsx", ms);
    qdivsox.dimension("qdivsox", ms);
    qcux.dimension("qcux", ms);
    qloss.dimension("qloss", ms);
    qpump.dimension("qpump", ms);
    // The day is the first index; rows 1 to 31 cover the longest month, which leaves row 32 free
    // for the month's value.
    qhistod.dimension("qhistod", 32, ms);
    ibout.dimension("ibout", ms);
}

void Bases::dimension() {
    qhisto.dimension("qhisto", 12, ind.maxsta);
    resvol.dimension("resvol", 12, ind.maxres);
    idtype.dimension("idtype", ind.maxsta);
}

void Impcom::dimension() {
    pimportx.dimension("pimportx", 13, plancom.maxplan);
    pimport.dimension("pimport", plancom.maxplan);
    pimportt.dimension("pimportt", plancom.maxplan);
    pimportm.dimension("pimportm", plancom.maxplan);
}

// Only the array needs a size: rebuilding the block restores the scalars to their in-class
// defaults, and the indexes are filled later by the set-up call.
void MdainpState::dimension() { iwarnw.dimension("iwarnw", wel.maxdivw); }
