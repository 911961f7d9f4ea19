/*
 * Defines the global blocks that hold the daily time step, the yearly demands, irrigation practice
 * and land use, consumptive use, soil moisture, the downstream call and a partition table, and
 * gives their arrays their lengths. Every block follows the same pattern: the object, a registrar
 * bound to it under a short name, and a dimension() method that sizes its arrays. Most lengths
 * come from the shared limits in ind and wel, so those must hold their final values before
 * dimension() runs. Plain scalar members such as iday or ieffmax are not touched by dimension().
 * An array added to one of these structs needs its own line in the matching method, or it stays
 * unsized.
 */
#include "common.h"

#include <algorithm>

Daycom daycom;
// Objects in one source file are constructed in the order they are defined, so each block must
// stay above its registrar, which takes it as an argument.
const BlockRegistrar daycomBlock("daycom", daycom);
Daycomc daycomc;
const BlockRegistrar daycomcBlock("daycomc", daycomc);
Dv4 dv4;
const BlockRegistrar dv4Block("dv4", dv4);
Tsfilec tsfilec;
const BlockRegistrar tsfilecBlock("tsfilec", tsfilec);
Newcu newcu;
const BlockRegistrar newcuBlock("newcu", newcu);
Effmaxc effmaxc;
const BlockRegistrar effmaxcBlock("effmaxc", effmaxc);
Soilc soilc;
const BlockRegistrar soilcBlock("soilc", soilc);
Dcallc dcallc;
const BlockRegistrar dcallcBlock("dcallc", dcallc);
Kalvedo kalvedo;
const BlockRegistrar kalvedoBlock("kalvedo", kalvedo);

void Daycom::dimension() {
    idays.dimension("idays", ind.maxrun);
    idayi.dimension("idayi", ind.maxifr);
    idayd.dimension("idayd", ind.maxdiv);
    idaydw.dimension("idaydw", wel.maxdivw);
    idayr.dimension("idayr", ind.maxres);
    // maxdld is a member of this block, not one of the shared limits, and is 0 from program start
    // until assigned, so it has to be set before this method runs. It must also be no less than
    // ndlymxd, because ido, today's slot in the circular buffers, goes that high.
    returd.dimension("returd", maxdld, ind.maxrtna);
    dlyratd.dimension("dlyratd", maxdld, ind.maxdly);
    // The first index has 32 places whatever the month. In a 30-day month the days fill 1 to 30
    // and the month's value is still at 32, not 31, so a sum over days must stop at the month's
    // last day or it would add the month's value too.
    virind.dimension("virind", 32, ind.maxsta);
    diverd.dimension("diverd", 32, ind.maxdiv);
    diverird.dimension("diverird", 32, ind.maxdiv);
    diwrd.dimension("diwrd", 32, ind.maxdiv);
    flowrd.dimension("flowrd", 32, ind.maxifr);
    divertd.dimension("divertd", 32, ind.maxdiv);
    diveritd.dimension("diveritd", 32, ind.maxdiv);
    diverdw.dimension("diverdw", 32, wel.maxdivw);
    diveridw.dimension("diveridw", 32, wel.maxdivw);
    diwrdw.dimension("diwrdw", 32, wel.maxdivw);
    targetd.dimension("targetd", 32, ind.maxres);
    const int ms = ind.maxsta, mdv = ind.maxdiv, mw = wel.maxdivw;
    riverm.dimension("riverm", ms);
    availm.dimension("availm", ms);
    avinpm.dimension("avinpm", ms);
    // Indexed like returd, by position in the return-node list, which may outgrow maxsta.
    returm.dimension("returm", ind.maxrtna);
    divreqm.dimension("divreqm", ind.maxuse);
    divreqwm.dimension("divreqwm", wel.maxdvrw);
    flowrqm.dimension("flowrqm", ind.maxifr);
    // Shaped like the step matrices they sum (sy3.qdiv, sy3.qres, account.accr).
    qdivm.dimension("qdivm", ind.maxqdiv, ms);
    qdivrm.dimension("qdivrm", ind.maxrea);
    qresm.dimension("qresm", ind.maxqdiv, ind.maxres);
    // Columns 20 and 23 hold start-of-month figures, not sums, so maxacc must be at least 23 and a
    // daily addition has to leave those two alone.
    accrm.dimension("accrm", ind.maxacc, ind.maxown);
    volintm.dimension("volintm", ind.maxres);
    evapm.dimension("evapm", ind.maxres);
    sepactm.dimension("sepactm", ind.maxres);
    ritremm.dimension("ritremm", ind.maxres);
    projtfm.dimension("projtfm", ind.maxres);
    replacm.dimension("replacm", ind.maxres);
    powrelm.dimension("powrelm", ind.maxres);
    divom.dimension("divom", ind.maxopr);
    rlossm.dimension("rlossm", mdv);
    // The well arrays here differ in length (maxrtnw, maxdvrw, maxdivw) though they share the well
    // number as index, so loops should run to numdivw and not to an array's length.
    rlosswm.dimension("rlosswm", wel.maxrtnw);
    rlossw2m.dimension("rlossw2m", wel.maxrtnw);
    divmonwm.dimension("divmonwm", mw);
    rdepwm.dimension("rdepwm", wel.maxdvrw);
    dcum.dimension("dcum", mdv);
    dcutm.dimension("dcutm", mdv);
    dcuwm.dimension("dcuwm", mw);
    dcutwm.dimension("dcutwm", mw);
    gw2rivm.dimension("gw2rivm", ms);
    gw2gwm.dimension("gw2gwm", ms);
    qdivsm.dimension("qdivsm", mdv);
    qdivsom.dimension("qdivsom", mdv);
    qdivswm.dimension("qdivswm", mw);
    qdivswom.dimension("qdivswom", mw);
}

void Daycomc::dimension() {
    crunidy.dimension("crunidy", ind.maxrun);
    cifridy.dimension("cifridy", ind.maxifr);
    cdividy.dimension("cdividy", ind.maxdiv);
    cdividyw.dimension("cdividyw", wel.maxdivw);
    cresidy.dimension("cresidy", ind.maxres);
    diverdxw.dimension("diverdxw", 32, wel.maxdivw);
    virindx.dimension("virindx", 32, ind.maxsta);
    diverdx.dimension("diverdx", 32, ind.maxdiv);
    flowrdx.dimension("flowrdx", 32, ind.maxifr);
    targex2.dimension("targex2", 32, ind.maxres);
    // Reused per well: as long as the longer of the two lists.
    diverd2.dimension("diverd2", 32, std::max(ind.maxdiv, wel.maxdivw));
    // Position k here names record k of the daily file, not station k; the column of virindx that
    // belongs to a gauge is found by matching its ID.
    crunidx.dimension("crunidx", ind.maxsta);
    cdividx.dimension("cdividx", ind.maxdiv);
    cdividxw.dimension("cdividxw", wel.maxdivw);
    cifridx.dimension("cifridx", ind.maxifr);
    cresidx.dimension("cresidx", ind.maxres);
}

void Dv4::dimension() {
    diver.dimension("diver", 12, ind.maxuse);
    divert.dimension("divert", 12, ind.maxuse);
    diverir.dimension("diverir", 12, ind.maxuse);
    diverirt.dimension("diverirt", 12, ind.maxuse);
    // Indexed by structure, while the four arrays above are indexed by user, so the two numbers
    // are not interchangeable.
    demcond.dimension("demcond", ind.maxdiv);
}

void Tsfilec::dimension() {
    areawa.dimension("areawa", wel.maxdivw);
    areasp.dimension("areasp", wel.maxdivw);
    igwmode.dimension("igwmode", wel.maxdivw);
    divcapwa.dimension("divcapwa", wel.maxdivw);
    effmax.dimension("effmax", ind.maxdiv);
    effmaxw.dimension("effmaxw", wel.maxdivw);
    effmaxs.dimension("effmaxs", wel.maxdivw);
    effmaxt.dimension("effmaxt", ind.maxdiv);
    effmaxd.dimension("effmaxd", ind.maxdiv);
    itspd.dimension("itspd", ind.maxdiv);
    itspw.dimension("itspw", wel.maxdivw);
}

void Newcu::dimension() {
    const int nd = ind.maxdiv, nw = wel.maxdivw;
    effc.dimension("effc", nd);
    efff.dimension("efff", nd);
    effs.dimension("effs", nd);
    areasf.dimension("areasf", nd);
    areass.dimension("areass", nd);
    areagf.dimension("areagf", nd);
    areags.dimension("areags", nd);
    effcw.dimension("effcw", nw);
    efffw.dimension("efffw", nw);
    effsw.dimension("effsw", nw);
    // Wells carry only ground water shares, flood and sprinkler; the surface water parts exist for
    // diversions alone.
    areagfw.dimension("areagfw", nw);
    areagsw.dimension("areagsw", nw);
    diwrsf.dimension("diwrsf", nd);
    diwrss.dimension("diwrss", nd);
    diwrgf.dimension("diwrgf", nd);
    diwrgs.dimension("diwrgs", nd);
    diwrgfw.dimension("diwrgfw", nw);
    diwrgsw.dimension("diwrgsw", nw);
    cuactsf.dimension("cuactsf", nd);
    cuactss.dimension("cuactss", nd);
    cuactgf.dimension("cuactgf", nd);
    cuactgs.dimension("cuactgs", nd);
    cuactgfw.dimension("cuactgfw", nw);
    cuactgsw.dimension("cuactgsw", nw);
}

void Effmaxc::dimension() {
    diwr.dimension("diwr", 12, ind.maxdiv);
    diwrw.dimension("diwrw", 12, wel.maxdivw);
    diwrreq.dimension("diwrreq", ind.maxdiv);
    diwrreqw.dimension("diwrreqw", wel.maxdivw);
    dcu.dimension("dcu", ind.maxdiv);
    dcuw.dimension("dcuw", wel.maxdivw);
    dcut.dimension("dcut", ind.maxdiv);
    dcutw.dimension("dcutw", wel.maxdivw);
}

void Soilc::dimension() {
    awcr.dimension("awcr", ind.maxdiv);
    awcr1.dimension("awcr1", ind.maxdiv);
    soils.dimension("soils", ind.maxdiv);
    // Flows are in cfs but contents in acre-feet, so a flow is converted before it changes a
    // content: 1 cfs kept up for a day is about 1.98 acre-feet.
    qdivs.dimension("qdivs", ind.maxdiv);
    qdivso.dimension("qdivso", ind.maxdiv);
    awcrw.dimension("awcrw", wel.maxdivw);
    awcrw1.dimension("awcrw1", wel.maxdivw);
    soilsw.dimension("soilsw", wel.maxdivw);
    qdivsw.dimension("qdivsw", wel.maxdivw);
    qdivswo.dimension("qdivswo", wel.maxdivw);
}

void Dcallc::dimension() {
    // Both lengths are fixed by the calendar, one place more than the 12 months and the 31 days
    // need.
    dcallm.dimension("dcallm", 13);
    dcalld.dimension("dcalld", 32);
}

void Kalvedo::dimension() {
    cqz.dimension("cqz", 12, 5);
    cqzid.dimension("cqzid", 5);
}
