// rtnxcu: spreads rettot cfs that return without any consumptive use (a carrier's conveyance
// loss) with the return table of user iuse: the structure nd's lost percent of it is its return
// loss rloss; each entry's current-step share raises river and avail at its return node and
// river, avail and avinp at every node below (the node idcd the water left included); every step
// of the delay table goes into the future-return buffer (retur monthly with the days factor,
// returd daily). The baseflow modes (ioptio 1, 9) change no flows, compute no current share and
// still fill the buffer. A return at a node not below idcd raises ireop; the flag is cleared
// when the last entry's current share is at most divchk; divchkr keeps that share. icx names the
// caller in the failure message; l2 is not used.
#include "accounting.h"

void rtnxcu(const int& icx, const float& rettot, const int& /*l2*/, const int& iuse,
            const int& idcd, const int& nd) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;

    int ndnnt = 0;
    if (idcd > 0 && sy2.idncod(idcd) > 0) ndnnt = sy2.ndnnod(sy2.idncod(idcd));

    if (nd < 1 || iuse < 1) {
        if (nd >= 1 && nd <= ind.maxdiv) io::writeList(nlog, "  RtnXcu;", cid.cdivid(nd));
        io::writeList(nlog, "  RtnXcu; nd, iuse, mon, icx", nd, iuse, mon, icx);
        io::writeFmt(nlog,
                     "('  RtnXcu; Problem when called by routine # ', i5,/"
                     "'          nd = ', i5, ' iuse = ', i5)",
                     icx, nd, iuse);
        stopRun(1);
    }

    dv1.rloss(nd) = dv1.rloss(nd) + rettot * dv2.pctlos(nd) / 100.0f;

    const int iri = dv2.nrtn(iuse), ire = dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) return;

    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    const int ndlymx = ind.ndlymx;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        const int ircd = dv2.irnsta(irn);
        const int iscd = sy2.idncod(ircd);
        const int iord = sy2.irnord(ircd);
        const int idly = dv2.irtndl(irn);

        if (idcd > 0) {
            bool below = false;
            int n = sy2.idncod(idcd);
            for (int k = 1; k <= ndnnt; ++k) {
                if (n == ircd) {
                    below = true;
                    break;
                }
                n = sy2.idncod(n);
            }
            if (!below) dv2.ireop = 1;
        }

        const float const_ = rettot * dv2.pcttot(irn) / 10000.0f;
        if (flows) {
            ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            sy2b.river(ircd) += ret;
            sy2b.avail(ircd) += ret;
            if (iscd > 0) {
                int n = iscd;
                for (int k = 1, ndn = sy2.ndnnod(iscd); k <= ndn; ++k) {
                    sy2b.avail(n) += ret;
                    sy2b.river(n) += ret;
                    sy2b.avinp(n) += ret;
                    n = sy2.idncod(n);
                }
            }
        }

        const int nj = ind.ndly(idly);
        if (!daily) {
            for (int j = 1; j <= nj; ++j) {
                const int k = ind.imo + j - 1;
                const int kk = k <= ndlymx ? k : k - ndlymx;
                int imx = mon + j - 1;
                while (imx > 12) imx -= 12;
                sy3.retur(kk, iord) +=
                    const_ * sy3.dlyrat(j, idly) * (float)sy1.mthday(mon) / (float)sy1.mthday(imx);
            }
        } else {
            for (int j = 1; j <= nj; ++j) {
                const int k = daycom.ido + j - 1;
                const int kk = k <= ndlymx ? k : k - ndlymx;
                daycom.returd(kk, iord) += const_ * daycom.dlyratd(j, idly);
            }
        }
    }

    dv2.divchkr = ret;
    if (ret <= dv2.divchk) dv2.ireop = 0;
}
