/*
 * Defines the plan block and gives its arrays their sizes. The extents come from four places: the
 * plan and return-entry limits held in the block itself, the general limits in ind, the daily slot
 * count in daycom and the well right limit in wel. All of them must be set before dimension()
 * runs, whichever block they belong to.
 */
#include "common.h"

Plancom plancom;
const BlockRegistrar plancomBlock("plancom", plancom);

// The lag tables (monthly 240 and daily maxdld slots per plan) and the plan-to-rule lists are
// large and mostly zero; their storage comes from zero pages and costs memory only where written.
void Plancom::dimension() {
    const int mp = maxplan, mo = ind.maxopr, mm = ind.maxdlm, md = daycom.maxdld;
    const int mrp = maxrtnpp, mrr = maxrtnrp, mra = ind.maxrtna;
    plntypx.dimension("plntypx", max_plan_type_names);
    pon.dimension("pon", mp);
    pid.dimension("pid", mp);
    ipsta.dimension("ipsta", mp);
    iplnopre.dimension("iplnopre", mp, mo);
    iplnoprs.dimension("iplnoprs", mp, mo);
    iplnoprr.dimension("iplnoprr", mp, mo);
    iplnopru.dimension("iplnopru", mp, mo);
    iplnopro.dimension("iplnopro", mp, mo);
    iplnoprp.dimension("iplnoprp", mp, mo);
    // At 240 slots by 1440 plans, one monthly table has 345600 floats, about 1.4 MB at 4 bytes
    // each.
    pobl.dimension("pobl", mm, mp);
    pdem.dimension("pdem", mp);
    pdemt.dimension("pdemt", mp);
    pobld.dimension("pobld", md, mp);
    pdemm.dimension("pdemm", mp);
    pdemtm.dimension("pdemtm", mp);
    pdrive.dimension("pdrive", mp);
    pdrivem.dimension("pdrivem", mp);
    iplntyp.dimension("iplntyp", mp);
    // Leads from a node to its plan, the reverse of ipsta, and so is sized by nodes.
    ipnode.dimension("ipnode", ind.maxsta);
    ipsource.dimension("ipsource", mp);
    psup.dimension("psup", mm, mp);
    psuply.dimension("psuply", mp);
    psuplyt.dimension("psuplyt", mp);
    psupd.dimension("psupd", md, mp);
    psuplym.dimension("psuplym", mp);
    psuplytm.dimension("psuplytm", mp);
    preuse.dimension("preuse", mo);
    peff.dimension("peff", 12, mp);
    iprf.dimension("iprf", mp);
    ipfail.dimension("ipfail", mp);
    pfail.dimension("pfail", mp);
    ipacct.dimension("ipacct", mp);
    // Sized by well right, which is why the limit comes from wel and not from this block.
    iplanw.dimension("iplanw", wel.maxdvrw);
    plntypc.dimension("plntypc", mp);
    psource.dimension("psource", mp);
    pwellc.dimension("pwellc", mp);
    pwellcm.dimension("pwellcm", mp);
    psto1.dimension("psto1", mp);
    psto2.dimension("psto2", mp);
    pevap.dimension("pevap", mp);
    rdvnkwp.dimension("rdvnkwp", mp);
    psto1m.dimension("psto1m", mp);
    pevapm.dimension("pevapm", mp);
    rlossp.dimension("rlossp", mp);
    // Holds one index slot per plan plus an end mark, not one per return entry: 1440 plans need
    // 1441 slots, which the limit of 1444 covers.
    nrtnpp.dimension("nrtnpp", mrp);
    pcttotpp.dimension("pcttotpp", mrp);
    irtndlpp.dimension("irtndlpp", mrp);
    irnstapp.dimension("irnstapp", mrp);
    pctlospp.dimension("pctlospp", mrp);
    irnordpp.dimension("irnordpp", mra);
    irnplan.dimension("irnplan", mrp);
    rlossr.dimension("rlossr", ind.maxres);
    rlossrm.dimension("rlossrm", ind.maxres);
    // The same layout by reservoir: with a limit of 1001 the end mark still fits for up to 1000
    // reservoirs.
    nrtnrp.dimension("nrtnrp", mrr);
    pcttotrp.dimension("pcttotrp", mrr);
    irtndlrp.dimension("irtndlrp", mrr);
    irnstarp.dimension("irnstarp", mrr);
    pctlosrp.dimension("pctlosrp", mrr);
    irnordrp.dimension("irnordrp", mra);
    psupdd.dimension("psupdd", mp);
    psupddm.dimension("psupddm", mp);
}
