// dayoutr_work: the work values of the day's station records (cfs), from the day's series where
// the daily step keeps them, with the day's bookings into qdiv: qdiv(4) of every node; per user
// of a diversion that is on with a day's demand above 0.0001 cfs the demand into qdiv(1) and
// qdiv(3) (use type 4) or qdiv(2), its remaining demand into qdiv(11); the instream flows that are
// on set qdiv(12) to the day's demand and add their remaining demand to qdiv(11); plans that are
// on: types 1 and 2 set qdiv(12) to their demand and add the remaining demand to qdiv(11), the
// other types add their supply to qdiv(12) and qdiv(11); wells of their own set demcon as in the
// month. The return flows get no column 36. At the node of a reservoir that is on the free flow
// used for the downstream minimum is at most the river flow.
#include "results.h"

#include <algorithm>

void dayoutr_work(Outwork& w) {
    const int mon = ind.mon, idy = daycom.idy, ido = daycom.ido;
    FArray<float, 2>& q = sy3.qdiv;

    for (int is = 1; is <= ind.numsta; ++is)
        q(4, is) = q(5, is) + q(6, is) + q(8, is) + q(9, is) + q(16, is);

    // Diversions: losses of every diversion, as in the month; demands of those that are on.
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int is = dv1.idvsta(nd);
        const int nw = dv1.idivco2(nd);
        if (nw > 0) {
            w.rlossx(is) = dv1.rloss(nd) + wel.rlossw(nw);
            w.rlossx2(is) = wel.rlossw2(nw);
        } else {
            w.rlossx(is) = dv1.rloss(nd);
        }
        if (dv1.idivsw(nd) == 0) continue;
        for (int iu = dv1.nduser(nd); iu <= dv1.nduser(nd + 1) - 1; ++iu) {
            w.demx(is) = daycom.idaydem == 0 ? daycom.divertd(idy, iu) : vir1.diverx(iu);
            w.diwrz(is) = daycom.diveritd(idy, iu);
            w.qtosoil(is) = soilc.qdivs(iu);
            if (nw > 0) w.qtosoil(is) = w.qtosoil(is) + soilc.qdivsw(nw);
            w.qfrsoil(is) = soilc.qdivso(iu);
            if (nw > 0) w.qfrsoil(is) = w.qfrsoil(is) + soilc.qdivswo(nw);
            w.shortiw(is) =
                std::max(0.0f, w.shortiw(is) + daycom.diveritd(idy, iu) - effmaxc.dcut(iu));
            if (daycom.diverd(idy, iu) > 0.0001f) {
                q(1, is) = q(1, is) + daycom.diverd(idy, iu);
                if (dv2.irturn(iu) == 4)
                    q(3, is) = q(3, is) + daycom.diverd(idy, iu);
                else
                    q(2, is) = q(2, is) + daycom.diverd(idy, iu);
                q(11, is) = q(11, is) + sy2b.divreq(iu);
            }
        }
    }

    // Today's returns and depletions.
    for (int nr = 1; nr <= ind.nstrtn; ++nr) {
        const int is = sy2.istrtn(nr);
        w.ret(is) = daycom.returd(ido, nr);
        w.dep(is) = wel.depld(ido, nr);
    }

    for (int k = 1; k <= ind.numrun; ++k) {
        const int is = sy2.irusta(k);
        w.gai(is) = w.gai(is) + daycom.virind(idy, k);
    }

    for (int nf = 1; nf <= ind.numifr; ++nf) {
        if (ifr.ifrrsw(nf) == 0) continue;
        const int is = ifr.ifrsta(nf);
        w.demx(is) = w.demx(is) + daycom.flowrd(idy, nf);
        q(12, is) = daycom.flowrd(idy, nf);
        q(11, is) = q(11, is) + ifr.flowrq(nf);
    }

    for (int np = 1; np <= plancom.nplan; ++np) {
        if (!(plancom.pon(np) > 0.0f)) continue;
        const int is = plancom.ipsta(np);
        const int it = plancom.iplntyp(np);
        if (it == 1 || it == 2) {
            w.demx(is) = w.demx(is) + plancom.pdemt(np);
            q(12, is) = plancom.pdemt(np);
            q(11, is) = q(11, is) + plancom.pdem(np);
        } else if (it >= 3) {
            q(12, is) = q(12, is) + plancom.psuplyt(np);
            q(11, is) = q(11, is) + plancom.psuply(np);
        }
    }

    // Wells of their own, with the month's demands as the monthly writer has them.
    if (wel.iwell > 0) {
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            if (wel.idivcow2(nw) != 0) continue;
            const int is = wel.idvstaw(nw);
            w.demx(is) = wel.diverw(mon, nw);
            w.diwrz(is) = wel.diverirw(mon, nw);
            w.shortiw(is) = wel.diverirw(mon, nw) - effmaxc.dcutw(nw);
            w.rlossx(is) = w.rlossx(is) + wel.rlossw(nw);
            w.rlossx2(is) = w.rlossx2(is) + wel.rlossw2(nw);
            if (wel.diveffw(mon, nw) > 0.001f)
                account.demcon(mon, is) =
                    std::max(0.0f, wel.diverw(mon, nw) - wel.divmonw(nw) - soilc.qdivswo(nw)) /
                        (wel.diveffw(mon, nw) / 100.0f) +
                    wel.usemonw(nw);
            else
                account.demcon(mon, is) = wel.diverw(mon, nw);
        }
    }

    for (int is = 1; is <= ind.numsta; ++is) {
        w.ofl(is) = sy2b.river(is);
        w.dep(is) = w.dep(is) - q(25, is);
        w.avt(is) = sy2b.avail(is);
    }
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        const int is = rs2.irssta(nr);
        w.avt(is) = std::min(w.avt(is), sy2b.river(is));
    }
}
