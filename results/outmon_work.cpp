// outmon_work: the work values of the month's station records (all cfs), with the bookings the
// monthly writer leaves in the model state: per diversion user with a demand above 0.00001 cfs
// the demand into qdiv(1) and qdiv(3) (use type 4, transmountain) or qdiv(2), its remaining
// demand into qdiv(11); the instream flows and the type 1 and 2 plans that are on set qdiv(12) to
// their demand and add their remaining demand to qdiv(11); a well of its own sets demcon of its
// node. A diversion whose user index is not its own stops the run.
#include "results.h"

#include <algorithm>

#include "accounting/accounting.h"

void outmon_work(Outwork& w) {
    const int mon = ind.mon, imo = ind.imo;
    FArray<float, 2>& q = sy3.qdiv;

    // Diversions: losses of every diversion, demands and soil moisture of those that are on.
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
            if (iu != nd) {
                io::writeLine(ind.nlog,
                              "  Outmon; Problem, user ID (iu) does not equal Ditch ID (nd)");
                io::writeFmt(ind.nlog, "('          iu = ',i5,' nd = ',i5)", iu, nd);
                stopPrimitive("Outmon");
            }
            w.demx(is) = dv4.divert(mon, iu);
            w.diwrz(is) = dv4.diverirt(mon, iu);
            w.qtosoil(is) = soilc.qdivs(iu);
            if (nw > 0) w.qtosoil(is) = w.qtosoil(is) + soilc.qdivsw(nw);
            w.qfrsoil(is) = soilc.qdivso(iu);
            if (nw > 0) w.qfrsoil(is) = w.qfrsoil(is) + soilc.qdivswo(nw);
            w.shortiw(is) =
                std::max(0.0f, w.shortiw(is) + dv4.diverirt(mon, iu) - effmaxc.dcut(iu));
            if (dv4.divert(mon, iu) > 0.00001f) {
                q(1, is) = q(1, is) + dv4.divert(mon, iu);
                if (dv2.irturn(iu) == 4)
                    q(3, is) = q(3, is) + dv4.divert(mon, iu);
                else
                    q(2, is) = q(2, is) + dv4.divert(mon, iu);
                q(11, is) = q(11, is) + sy2b.divreq(iu);
            }
        }
    }

    // Returns and well depletions arriving this month.
    for (int nr = 1; nr <= ind.nstrtn; ++nr) {
        const int is = sy2.istrtn(nr);
        w.ret(is) = w.ret(is) + sy3.retur(imo, nr);
        w.dep(is) = w.dep(is) + wel.depl(imo, nr);
    }

    for (int k = 1; k <= ind.numrun; ++k) {
        const int is = sy2.irusta(k);
        w.gai(is) = w.gai(is) + sy2b.virinp(mon, k);
    }

    for (int nf = 1; nf <= ind.numifr; ++nf) {
        if (ifr.ifrrsw(nf) == 0) continue;
        const int is = ifr.ifrsta(nf);
        w.demx(is) = w.demx(is) + ifr.flowr(mon, nf);
        q(12, is) = ifr.flowr(mon, nf);
        q(11, is) = q(11, is) + ifr.flowrq(nf);
    }

    for (int np = 1; np <= plancom.nplan; ++np) {
        const int it = plancom.iplntyp(np);
        if (!(plancom.pon(np) > 0.0f) || (it != 1 && it != 2)) continue;
        const int is = plancom.ipsta(np);
        w.demx(is) = w.demx(is) + plancom.pdemt(np);
        q(12, is) = plancom.pdemt(np);
        q(11, is) = q(11, is) + plancom.pdem(np);
    }

    // Wells of their own: their demands and losses, and the node's demand limited by the rights.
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
        w.ret(is) = w.ret(is) + q(36, is);
        w.ofl(is) = sy2b.river(is);
        w.dep(is) = w.dep(is) - q(25, is);
        w.avt(is) = sy2b.avail(is);
    }
}
