/*
 * Defines the well blocks and sizes their arrays. The well limits are members of wel itself, and
 * welc and welr read them from there, so wel must have its limits before any of the three is
 * dimensioned. Arrays by river node or return node take that extent from ind.
 */
#include "common.h"

Wel wel;
const BlockRegistrar welBlock("wel", wel);
Welc welc;
const BlockRegistrar welcBlock("welc", welc);
Welr welr;
const BlockRegistrar welrBlock("welr", welr);

void Wel::dimension() {
    idivsww.dimension("idivsww", maxdivw);
    divcapw.dimension("divcapw", maxdivw);
    idvstaw.dimension("idvstaw", maxdivw);
    idvcomw.dimension("idvcomw", maxdivw);
    areaw.dimension("areaw", maxdivw);
    diveffw.dimension("diveffw", 12, maxdivw);
    // Indexed by well though sized by the entry limit, as are pctlosw and pctlosw2, so maxrtnw
    // must be no less than the number of wells.
    irturnw.dimension("irturnw", maxrtnw);
    demsrcw.dimension("demsrcw", maxdivw);
    // One element more than there are wells: well nw owns nrtnw(nw) .. nrtnw(nw + 1) - 1.
    nrtnw.dimension("nrtnw", maxdivw + 1);
    pcttotw.dimension("pcttotw", maxrtnw);
    pctlosw.dimension("pctlosw", maxrtnw);
    irtndlw.dimension("irtndlw", maxrtnw);
    // Sized by the entry limit, unlike nrtnw, so the end mark of the last well fits only when
    // maxrtnw is at least one more than the wells read.
    nrtnw2.dimension("nrtnw2", maxrtnw);
    pcttotw2.dimension("pcttotw2", maxrtnw);
    pctlosw2.dimension("pctlosw2", maxrtnw);
    irtndlw2.dimension("irtndlw2", maxrtnw);
    irnstaw.dimension("irnstaw", maxrtnw);
    irnstaw2.dimension("irnstaw2", maxrtnw);
    diverw.dimension("diverw", 12, maxdivw);
    diverirw.dimension("diverirw", 12, maxdivw);
    divreqw.dimension("divreqw", maxdivw);
    rlossw.dimension("rlossw", maxdivw);
    rlossw2.dimension("rlossw2", maxdivw);
    idivcow2.dimension("idivcow2", maxdivw);
    carryw.dimension("carryw", maxdivw);
    rdepw.dimension("rdepw", maxdivw);
    dcrdivw.dimension("dcrdivw", maxdvrw);
    idvrsww.dimension("idvrsww", maxdvrw);
    idvrsww1.dimension("idvrsww1", maxdvrw);
    idivcow.dimension("idivcow", 2, maxdvrw);
    // Indexed by well, as is divmonw, while divdw between them goes by right; maxdvrw therefore
    // has to cover the wells too.
    usemonw.dimension("usemonw", maxdvrw);
    divdw.dimension("divdw", maxdvrw);
    divmonw.dimension("divmonw", maxdvrw);
    gwstor.dimension("gwstor", ind.maxsta);
    gw2riv.dimension("gw2riv", ind.maxsta);
    gw2gw.dimension("gw2gw", ind.maxsta);
    gwmaxr.dimension("gwmaxr", ind.maxsta);
    // The second index is a node's position in the list of return nodes.
    depl.dimension("depl", max_delay_value_months, ind.maxrtna);
    // 240 months of 30.5 days make 7320 day slots, so the daily table reaches about as far ahead
    // as the monthly one.
    depld.dimension("depld", max_delay_value_days, ind.maxrtna);
    deplm.dimension("deplm", ind.maxrtna);
}

void Welc::dimension() {
    namedw.dimension("namedw", wel.maxdvrw);
    // Goes by well, so it takes maxdivw while its two neighbours go by well right.
    cdividw.dimension("cdividw", wel.maxdivw);
    crigidw.dimension("crigidw", wel.maxdvrw);
}

void Welr::dimension() {
    rdvnkw.dimension("rdvnkw", wel.maxdvrw);
    primary.dimension("primary", wel.maxdivw);
}
