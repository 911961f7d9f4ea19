// deplete: the stream depletion of divact cfs pumped by well nd. The well's depletion table
// (entries nrtnw2(nd) .. nrtnw2(nd + 1) - 1: node irnstaw2, percent pcttotw2, delay table
// irtndlw2) spreads the pumping over river nodes and time steps; the table's lost percent
// pctlosw2(nd) of the pumping is lost to the river (rlossw2). Each entry's share of the current
// step comes off the river at once at its node (avail and river) and at every node below it
// (avail, river, avinp), and is booked in qdiv column 25 and rdepw; every step of the delay table,
// the current one included, goes into the future-depletion buffer (depl by month slot, depld by
// day slot), monthly shares rescaled by the days of the month of pumping over those of arrival.
// The baseflow modes (ioptio 1, 9) change only the loss and the buffers. The reoperation flag
// ireop is rewritten by every entry: 1 when its current share is at least divchk - 0.001 cfs.
// depx ends with the last entry's current share; l2 is not used. A well without depletion
// entries changes nothing but ireop and depx (both 0), not even its lost share.
#include "rights.h"

#include "accounting/accounting.h"
#include "walkspeed/walkspeed.h"

void deplete(const float& divact, float& depx, const int& /*l2*/, const int& nd) {
    dv2.ireop = 0;
    depx = 0.0f;
    const int iri = wel.nrtnw2(nd), ire = wel.nrtnw2(nd + 1) - 1;
    if (ire < iri) return;

    wel.rlossw2(nd) = wel.rlossw2(nd) + divact * wel.pctlosw2(nd) / 100.0f;

    const bool daily = daycom.iday != 0;
    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = wel.irnstaw2(irn);
        const int iord = sy2.irnord(ircd);
        const int idly = wel.irtndlw2(irn);
        const float const_ = divact * wel.pcttotw2(irn) / 10000.0f;

        if (flows) {
            const float dep = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            sy3.qdiv(25, ircd) = sy3.qdiv(25, ircd) + dep;
            wel.rdepw(nd) = wel.rdepw(nd) + dep;
            depx = dep;
            dv2.ireop = dep - dv2.divchk >= -0.001f ? 1 : 0;
            walkAvailSet(sy2b.avail, ircd);
            sy2b.avail(ircd) = sy2b.avail(ircd) - dep;
            sy2b.river(ircd) = sy2b.river(ircd) - dep;
            const int n = sy2.idncod(ircd);
            if (n > 0) riverFlowsBelow(n, sy2.ndnnod(n), dep, false);
        }

        addFuture(daily ? wel.depld : wel.depl, const_, idly, iord, daily);
    }
}
