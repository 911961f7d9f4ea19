/*
 * Defines the global blocks for administration numbers, names, storage rights and direct diversion
 * rights, and sizes their arrays from the limits in ind. The limits are read when dimension()
 * runs, so they must be set by then. Arrays of different blocks share an index: storage right k
 * has its number in rrsnk(k), its name in namer(k) and its decree in dcrres(k).
 */
#include "common.h"

Right right;
// Objects in one source file are constructed in the order written, so each block must stay above
// the registrar that is handed it.
const BlockRegistrar rightBlock("right", right);
Names names;
const BlockRegistrar namesBlock("names", names);
Rs3 rs3;
const BlockRegistrar rs3Block("rs3", rs3);
Dv3 dv3;
const BlockRegistrar dv3Block("dv3", dv3);

void Right::dimension() {
    rfrnk.dimension("rfrnk", ind.maxfrr);
    rrsnk.dimension("rrsnk", ind.maxrsr);
    rdvnk.dimension("rdvnk", ind.maxdvr);
    ropnk.dimension("ropnk", ind.maxopr);
    reprnk.dimension("reprnk", ind.maxrep);
}

void Names::dimension() {
    namei.dimension("namei", ind.maxfrr);
    namer.dimension("namer", ind.maxrsr);
    named.dimension("named", ind.maxdvr);
    nameo.dimension("nameo", ind.maxopr);
}

void Rs3::dimension() {
    dcrres.dimension("dcrres", ind.maxrsr);
    iresco.dimension("iresco", 2, ind.maxrsr);
    ritrem.dimension("ritrem", ind.maxrsr);
    ritpaper.dimension("ritpaper", ind.maxrsr);
    divr.dimension("divr", ind.maxrsr);
    ityrsr.dimension("ityrsr", ind.maxrsr);
    irsrsw.dimension("irsrsw", ind.maxrsr);
    irsrsw1.dimension("irsrsw1", ind.maxrsr);
    iresopr.dimension("iresopr", ind.maxrsr);
    // From here on the index is a reservoir or a target record slot instead of a storage right,
    // hence the other limit.
    irsmin.dimension("irsmin", ind.maxres);
    nextnr.dimension("nextnr", ind.maxres);
    itarget.dimension("itarget", ind.maxres);
    conmin.dimension("conmin", 12, ind.maxres);
    targetx.dimension("targetx", 12, ind.maxres);
    conminn.dimension("conminn", 12, ind.maxres);
    targetn.dimension("targetn", 12, ind.maxres);
    tarmax.dimension("tarmax", ind.maxres);
    rdate.dimension("rdate", ind.maxres);
}

void Dv3::dimension() {
    dcrdiv.dimension("dcrdiv", ind.maxdvr);
    idivco.dimension("idivco", 2, ind.maxdvr);
    // Indexed by user although sized by the right limit, so maxdvr must not be smaller than the
    // number of users.
    diveff.dimension("diveff", 12, ind.maxdvr);
    divefc.dimension("divefc", ind.maxdvr);
    idvrsw.dimension("idvrsw", ind.maxdvr);
    idvrsw1.dimension("idvrsw1", ind.maxdvr);
    divd.dimension("divd", ind.maxdvr);
    idrgst.dimension("idrgst", ind.maxdvr);
}
