/*
 * Creates the operating rule blocks and sizes them from the limits when the registry resets the
 * state. Rule tables share the slot number k as their link across Opr1, Opr2, Oprc and Repx, so
 * their rule extent must stay ind.maxopr throughout. Other arrays here run by reservoir,
 * diversion, compact record or replacement slot instead.
 */
#include "common.h"

Opr1 opr1;
const BlockRegistrar opr1Block("opr1", opr1);
Opr2 opr2;
const BlockRegistrar opr2Block("opr2", opr2);
Rgrgc rgrgc;
const BlockRegistrar rgrgcBlock("rgrgc", rgrgc);
Oprc oprc;
const BlockRegistrar oprcBlock("oprc", oprc);
Repx repx;
const BlockRegistrar repxBlock("repx", repx);
Oprx oprx;
const BlockRegistrar oprxBlock("oprx", oprx);

void Opr1::dimension() {
    const int mo = ind.maxopr;
    oprmax.dimension("oprmax", mo, 13);
    oprmaxm.dimension("oprmaxm", mo);
    oprmaxa.dimension("oprmaxa", mo);
    imonsw.dimension("imonsw", mo, 12);
    opreff.dimension("opreff", 12, mo);
    oprpct.dimension("oprpct", mo);
    dcrdivs.dimension("dcrdivs", mo);
    dcrdive.dimension("dcrdive", mo);
    divds.dimension("divds", mo);
    divde.dimension("divde", mo);
    divopr.dimension("divopr", mo);
    ireuse.dimension("ireuse", mo);
    powrel.dimension("powrel", ind.maxres);
    powreq.dimension("powreq", ind.maxres);
    ipowsw.dimension("ipowsw", ind.maxres);
}

void Opr2::dimension() {
    // ms is the length of a rule's source and destination lists here, not the river node count
    // that the same name holds in Vir1::dimension().
    const int mo = ind.maxopr, ms = ind.maxopr2, mc = wel.maxcary;
    ityopr.dimension("ityopr", mo);
    ioprsw.dimension("ioprsw", mo);
    iobeg.dimension("iobeg", mo);
    ioend.dimension("ioend", mo);
    oprloss.dimension("oprloss", mo);
    oprlimit.dimension("oprlimit", mo);
    ioprlim.dimension("ioprlim", mo);
    iopsou.dimension("iopsou", ms, mo);
    iopdes.dimension("iopdes", ms, mo);
    intern.dimension("intern", mo, mc);
    internt.dimension("internt", mo, mc);
    oprlossc.dimension("oprlossc", mo, mc);
    ropdes.dimension("ropdes", mo, mc);
    iexpoint.dimension("iexpoint", mo);
    divreqa.dimension("divreqa", mo);
    // Indexed by rule type rather than by slot: reading a type 24 rule marks element 24, however
    // many rules there are.
    isetopr.dimension("isetopr", ind.maxoprin);
    divo.dimension("divo", mo);
    // The 40 counts detail values per rule and is independent of ms.
    divoww.dimension("divoww", 40, mo);
    divowwx.dimension("divowwx", mo);
    icallop.dimension("icallop", mo);
    demopr.dimension("demopr", ind.maxuse);
    qdebt.dimension("qdebt", ind.maxrg);
    qdebtx.dimension("qdebtx", ind.maxrg);
    qcarry.dimension("qcarry", ind.maxrg);
    qdel.dimension("qdel", 13, ind.maxrg);
    qindex.dimension("qindex", 13, ind.maxrg);
    forecast.dimension("forecast", 13, ind.maxifr);
    rgspill.dimension("rgspill", ind.maxifr);
}

void Rgrgc::dimension() {
    qneed1.dimension("qneed1", ind.maxrg);
    aloifr1.dimension("aloifr1", ind.maxrg);
    qnov.dimension("qnov", ind.maxrg);
    qdec.dimension("qdec", ind.maxrg);
}

void Oprc::dimension() {
    const int mo = ind.maxopr, ms = ind.maxopr2;
    creusex.dimension("creusex", mo);
    ciopdex.dimension("ciopdex", ms, mo);
    ciopdex2.dimension("ciopdex2", mo);
    ciopsox.dimension("ciopsox", ms, mo);
    ciopsox2.dimension("ciopsox2", mo);
    ciopsox5.dimension("ciopsox5", mo);
    ciopsox6.dimension("ciopsox6", mo);
    cdivtyp.dimension("cdivtyp", mo);
}

void Repx::dimension() {
    iopdesr.dimension("iopdesr", ind.maxopr);
    iopsour.dimension("iopsour", ind.maxopr);
    // Destination j sits in slot 2j-1, so 20 slots hold at most ten destinations, the tenth in
    // slot 19.
    ioppln.dimension("ioppln", max_rule_plan_slots, ind.maxopr);
    // Runs by diversion structure, unlike the replacement table below, whose parallel arrays share
    // one slot number n.
    ireptyp.dimension("ireptyp", ind.maxdiv);
    irepk.dimension("irepk", ind.maxrep);
    irepnr.dimension("irepnr", ind.maxrep);
    irepown.dimension("irepown", ind.maxrep);
    irepmax.dimension("irepmax", ind.maxrep);
    ireplim.dimension("ireplim", ind.maxrep);
    // Maps rank to slot: if slot 3 comes first by administration number, ireprnk(1) is 3.
    ireprnk.dimension("ireprnk", ind.maxrep);
    irepexp.dimension("irepexp", ind.maxrep, ind.maxdiv);
}

// The indexes need no sizing; a rebuilt block has on at 0, so lookups scan the tables until the
// rule input builds them.
void Oprx::dimension() { cutw.dimension("cutw", wel.maxdvrw); }
