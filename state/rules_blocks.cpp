#include "common.h"

Opr1 opr1;
const BlockRegistrar opr1Block("opr1", opr1);
Opr2 opr2;
const BlockRegistrar opr2Block("opr2", opr2);
Oprc oprc;
const BlockRegistrar oprcBlock("oprc", oprc);
Repx repx;
const BlockRegistrar repxBlock("repx", repx);

void Opr1::dimension() {
    const int mo = ind.maxopr;
    oprmax.dimension("oprmax", mo, 13);
    oprmaxm.dimension("oprmaxm", mo);
    oprmaxa.dimension("oprmaxa", mo);
    imonsw.dimension("imonsw", mo, 12);
    divds.dimension("divds", mo);
    divde.dimension("divde", mo);
    divopr.dimension("divopr", mo);
    ireuse.dimension("ireuse", mo);
    powrel.dimension("powrel", ind.maxres);
}

void Opr2::dimension() {
    const int mo = ind.maxopr;
    ityopr.dimension("ityopr", mo);
    ioprsw.dimension("ioprsw", mo);
    ioprlim.dimension("ioprlim", mo);
    iopsou.dimension("iopsou", max_rule_slots, mo);
    iopdes.dimension("iopdes", max_rule_slots, mo);
    intern.dimension("intern", mo, max_rule_slots);
    isetopr.dimension("isetopr", max_rule_types);
    divo.dimension("divo", mo);
    icallop.dimension("icallop", mo);
    forecast.dimension("forecast", 13, ind.maxifr);
    rgspill.dimension("rgspill", ind.maxifr);
    divoww.dimension("divoww", ind.maxopr2, mo);
    divowwx.dimension("divowwx", mo);
    iobeg.dimension("iobeg", mo);
    ioend.dimension("ioend", mo);
}

void Oprc::dimension() {
    const int mo = ind.maxopr;
    creusex.dimension("creusex", mo);
    ciopdex.dimension("ciopdex", max_rule_slots, mo);
    ciopdex2.dimension("ciopdex2", mo);
    ciopsox.dimension("ciopsox", max_rule_slots, mo);
    ciopsox2.dimension("ciopsox2", mo);
    ciopsox5.dimension("ciopsox5", mo);
    ciopsox6.dimension("ciopsox6", mo);
}

void Repx::dimension() {
    ioppln.dimension("ioppln", max_rule_plan_slots, ind.maxopr);
    ireptyp.dimension("ireptyp", ind.maxdiv);
}
