// oprinp_setup: the set-up of a reading of the operating rule file. Clears the run-wide members
// the rule input sets (replacement rule count, compact record count, flags and debt values,
// downstream call and depletion and exchange flags, the winter water plan switch) and gives every
// slot 1..maxopr of the rule record its set-up values: switch 0, years 0 to 9999, every month on,
// IDs "NA", diversion type "Diversion", all else 0 or blank.
//
// The reader runs once per reading of a data set, and a menu session or the report mode reads
// the data set again: every member of the record is cleared first, those without a set-up value
// of their own included, so no slot keeps a value of an earlier reading.
#include "rules_input/rules_input.h"

void oprinp_setup() {
    repx.irepn = 0;
    opr2.numrg = 0;
    dcallc.idcall = 0;
    opr2.ideplete = 0;
    opr2.iexchang = 0;
    opr2.isp1 = 0;
    opr2.irg1 = 0;
    opr2.irg2 = 0;
    opr2.qdebt.clear();
    opr2.qdebtx.clear();
    plancom.iwwplan = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) dv3.idrgst(nd) = 0;

    // The rule record: identity and card fields, source and destination slots, extra-record
    // data, limits and shares.
    cid.corid.clear();
    names.nameo.clear();
    right.ropnk.clear();
    opr2.ityopr.clear();
    opr2.ioprsw.clear();
    opr2.iobeg.clear();
    opr2.ioend.fill(9999);
    opr2.oprloss.clear();
    opr2.oprlimit.clear();
    opr2.ioprlim.clear();
    oprc.cdivtyp.fill(FStr<12>("Diversion"));
    opr2.iopdes.clear();
    opr2.iopsou.clear();
    repx.iopdesr.clear();
    repx.iopsour.clear();
    oprc.ciopdex.fill(FStr<12>("NA"));
    oprc.ciopsox.fill(FStr<12>("NA"));
    oprc.ciopsox2.fill(FStr<12>("NA"));
    oprc.ciopdex2.fill(FStr<12>("NA"));
    oprc.ciopsox5.clear();
    oprc.ciopsox6.clear();
    oprc.creusex.fill(FStr<12>("NA"));
    opr1.ireuse.clear();
    opr2.iexpoint.clear();
    repx.ioppln.clear();
    opr1.imonsw.fill(1);
    opr2.intern.clear();
    opr2.internt.clear();
    opr2.oprlossc.clear();
    opr2.ropdes.clear();
    opr1.oprmax.clear();
    opr1.opreff.clear();
    cid.cntern.clear();
    opr1.oprmaxm.clear();
    opr1.oprmaxa.clear();
    opr1.oprpct.clear();
    opr1.dcrdivs.clear();
    opr1.dcrdive.clear();
    opr1.divds.clear();
    opr1.divde.clear();
    opr1.divopr.clear();
    opr2.divreqa.clear();
    opr2.isetopr.clear();
}
