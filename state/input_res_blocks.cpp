/*
 * Defines the reservoir blocks and sizes their arrays, mostly from limits in ind that must be set
 * before dimension() runs. Many arrays have one element per reservoir, while the accounts of all
 * reservoirs lie end to end in the maxown arrays and nowner tells where each reservoir's accounts
 * begin. Table rows, climate weights and a few other extents are fixed numbers.
 */
#include "common.h"

Rs1 rs1;
const BlockRegistrar rs1Block("rs1", rs1);
Rs2 rs2;
const BlockRegistrar rs2Block("rs2", rs2);
Account account;
const BlockRegistrar accountBlock("account", account);

void Rs1::dimension() {
    const int mr = ind.maxres, mo = ind.maxown;
    volmin.dimension("volmin", mr);
    volmax.dimension("volmax", mr);
    flomax.dimension("flomax", mr);
    deadst.dimension("deadst", mr);
    nowner.dimension("nowner", mr + 1); // first-entry index: one more than reservoirs
    nevapo.dimension("nevapo", mr);
    nprecp.dimension("nprecp", mr);
    iressw.dimension("iressw", mr);
    nrange.dimension("nrange", mr);
    suarea.dimension("suarea", max_area_rows, mr);
    conten.dimension("conten", max_area_rows, mr);
    // With nowner holding 1, 5, 7, reservoir 2 owns accounts 5 and 6 here and in curown and
    // pcteva.
    ownmax.dimension("ownmax", mo);
    curown.dimension("curown", mo);
    pcteva.dimension("pcteva", mo);
    // The weights of all reservoirs share this one list, with nevapo marking where each
    // reservoir's begin, so 1001 bounds their total.
    weigev.dimension("weigev", max_res_climate);
    weigpr.dimension("weigpr", max_res_climate);
    sepcon.dimension("sepcon", max_area_rows, mr);
    sepage.dimension("sepage", max_area_rows, mr);
    sepact.dimension("sepact", mr);
    sepact1.dimension("sepact1", mr);
    nsepcal.dimension("nsepcal", mr);
    iresp.dimension("iresp", mr);
    // Indexed by record, not by reservoir; a record number above 5000 has no slot.
    idvrre.dimension("idvrre", 5000);
    rrechm.dimension("rrechm", 13, mr);
    rrechd.dimension("rrechd", 32, mr);
    rrech.dimension("rrech", mr);
}

void Rs2::dimension() {
    const int mr = ind.maxres;
    irssta.dimension("irssta", mr);
    evap.dimension("evap", mr);
    volint.dimension("volint", mr);
    cursto.dimension("cursto", mr);
    projtf.dimension("projtf", mr);
    spill.dimension("spill", mr);
    carry.dimension("carry", mr);
    ownmon.dimension("ownmon", ind.maxown);
    replac.dimension("replac", mr);
    qmains.dimension("qmains", 2, mr);
}

void Account::dimension() {
    accr.dimension("accr", 39, ind.maxown);
    // The 5000 does not follow maxdiv, so structure numbers used here must stay within it.
    demcon.dimension("demcon", 12, 5000);
    ritremx.dimension("ritremx", ind.maxres);
    nrown.dimension("nrown", ind.maxrsr);
    n2fill.dimension("n2fill", ind.maxrsr);
    n2own.dimension("n2own", ind.maxown);
}
