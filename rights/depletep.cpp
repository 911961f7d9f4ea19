// depletep: the stream depletion of divact cfs pumped by well nd for augmentation plan iptc. The
// river is charged as deplete charges it: the table's lost percent pctlosw2(nd) into rlossw2,
// each entry's current-step share off avail and river at its node and off avail, river and
// avinp at every node below, booked in qdiv column 25 and rdepw, and every step of the delay
// table, the current one included, into the future-depletion buffer (depl by month slot, depld
// by day slot; monthly shares rescaled by the days of the month of pumping over those of
// arrival). In addition the current-step share comes off avtemp at the same nodes as avail, so
// that the caller can measure the net effect of the pumping below the well, and every lagged
// share (every slot but the current one) is added to the plan's obligation of its slot (pobl by
// month, pobld by day). depx is the sum of the current-step shares; ireop is 1 once any current
// share is booked. The baseflow modes (ioptio 1, 9) book no current share: only the loss, the
// buffers and the plan slots change. A well without depletion entries changes nothing but ireop
// and depx (both 0). l2 is not used.
#include "rights.h"

#include "accounting/accounting.h"
#include "walkspeed/walkspeed.h"

void depletep(const float& divact, float& depx, const int& /*l2*/, const int& nd, const int& iptc) {
    dv2.ireop = 0;
    depx = 0.0f;
    const int iri = wel.nrtnw2(nd), ire = wel.nrtnw2(nd + 1) - 1;
    if (ire < iri) return;

    wel.rlossw2(nd) = wel.rlossw2(nd) + divact * wel.pctlosw2(nd) / 100.0f;

    FArray<float, 1>& avtemp = sy4.avtemp;
    const bool daily = daycom.iday != 0;
    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    const int now = daily ? daycom.ido : ind.imo;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = wel.irnstaw2(irn);
        const int iord = sy2.irnord(ircd);
        const int idly = wel.irtndlw2(irn);
        const float const_ = divact * wel.pcttotw2(irn) / 10000.0f;

        if (flows) {
            const float dep = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            sy3.qdiv(25, ircd) = sy3.qdiv(25, ircd) + dep;
            wel.rdepw(nd) = wel.rdepw(nd) + dep;
            depx = depx + dep;
            dv2.ireop = 1;
            walkAvailWay(sy2b.avail, ircd,
                         1 + (sy2.idncod(ircd) > 0 ? sy2.ndnnod(sy2.idncod(ircd)) : 0));
            sy2b.avail(ircd) = sy2b.avail(ircd) - dep;
            sy2b.river(ircd) = sy2b.river(ircd) - dep;
            avtemp(ircd) = avtemp(ircd) - dep;
            int n = sy2.idncod(ircd);
            if (n > 0) {
                for (int k = 1, ndn = sy2.ndnnod(n); k <= ndn; ++k) {
                    sy2b.avail(n) = sy2b.avail(n) - dep;
                    sy2b.river(n) = sy2b.river(n) - dep;
                    sy2b.avinp(n) = sy2b.avinp(n) - dep;
                    avtemp(n) = avtemp(n) - dep;
                    n = sy2.idncod(n);
                }
            }
        }

        // The current slot's share is charged to the plan by the caller, from avtemp.
        for (int j = 1, nj = ind.ndly(idly); j <= nj; ++j) {
            const int kk = futureSlot(j, daily);
            const float p = futureShare(const_, j, idly, daily);
            (daily ? wel.depld : wel.depl)(kk, iord) += p;
            if (kk != now) (daily ? plancom.pobld : plancom.pobl)(kk, iptc) += p;
        }
    }
}
