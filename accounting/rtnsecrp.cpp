// rtnsecrp: returns reservoir nr's seepage of the step, rettot cfs, to the river through the
// reservoir's return table. The table's lost percent pctlosr1 of it is added to the reservoir's
// return loss rlossr1; each entry's current-step share enters the river at once at its return
// node (avail, river) and every node below it (avail, river, avinp); every step of its delay
// table, the current one included, goes into the future-return buffer (retur by month slot, with
// the days factor, or returd by day slot). A recharge plan iplan (> 0) counts the whole seepage
// in pdrive; when its return flag iprf is 8 it is also credited with the same shares (psuply,
// psuplyt now, psup or psupd later). A plan with another flag, or iplan < 0, is treated as no
// plan beyond pdrive: the reservoir's own table is used and the river alone gets the water.
// Seepage below 0.001 cfs books only the loss; a reservoir without return entries counts the
// whole seepage as its loss (rlossr1 = rettot). The reoperation flag ireop is cleared and stays
// so; divchkr is not touched. Flows change in every run mode.
#include "accounting.h"

void rtnsecrp(const int& iplan, const int& nr, const float& rettot, const float& pctlosr1,
              float& rlossr1) {
    dv2.ireop = 0;
    rlossr1 = rlossr1 + rettot * pctlosr1 / 100.0f;

    bool credit = false;
    if (iplan > 0) {
        plancom.pdrive(iplan) = plancom.pdrive(iplan) + rettot;
        credit = plancom.iprf(iplan) == 8;
    }
    if (rettot < 0.001f) return;

    const int iri = plancom.nrtnrp(nr), ire = plancom.nrtnrp(nr + 1) - 1;
    if (ire < iri) {
        rlossr1 = rettot;
        return;
    }

    const bool daily = daycom.iday != 0;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = plancom.irnstarp(irn);
        const int ndns = sy2.ndnnod(ircd);
        const int iord = plancom.irnordrp(ircd);
        const int idly = plancom.irtndlrp(irn);
        const float const_ = rettot * plancom.pcttotrp(irn) / 10000.0f;

        const float ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
        const float divact = -ret;
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndns, ircd);
        if (credit) {
            plancom.psuply(iplan) += ret;
            plancom.psuplyt(iplan) += ret;
        }

        addFuture(daily ? daycom.returd : sy3.retur, const_, idly, iord, daily);
        if (credit) addFuture(daily ? plancom.psupd : plancom.psup, const_, idly, iplan, daily);
    }
}
