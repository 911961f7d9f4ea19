// stationWork: the work values of the step's station records (cfs), with the step's bookings into
// qdiv and demcon, for the monthly writer (daily false) and the daily writer (daily true).
//
// qdiv(4) of every node; per user of a diversion that is on its demand, consumptive demand and
// soil moisture, and a demand above the step's threshold (the month 0.00001 cfs, the day 0.0001
// cfs) into qdiv(1) and qdiv(3) (use type 4, transmountain) or qdiv(2), its remaining demand into
// qdiv(11); the instream flows that are on set qdiv(12) to their demand and add their remaining
// demand to qdiv(11); plans that are on: types 1 and 2 set qdiv(12) to their demand and add
// their remaining demand to qdiv(11), and in the day the other types add their supply to qdiv(12)
// and qdiv(11); a well of its own sets demcon of its node from the month's demands.
//
// The month takes the month's series, returns and depletions arriving this month, and the return
// flows of qdiv(36); a diversion whose user index is not its own stops the run. The day takes the
// day's series where the daily step keeps them (the day's demands, or the month's total with
// idaydem), today's returns and depletions alone, no column 36; at the node of a reservoir that
// is on the free flow used for the downstream minimum is at most the river flow.
#include "results.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "walkspeed/walkspeed.h"

void stationWork(const bool& daily, Outwork& w) {
    const int mon = ind.mon, imo = ind.imo, idy = daycom.idy, ido = daycom.ido;
    FArray<float, 2>& q = sy3.qdiv;

    // The node's columns in place, their extents checked once (else each index is checked).
    const int numsta = ind.numsta;
    const bool inPlace = numsta >= 1 && q.lbound(1) == 1 && q.extent(1) >= 36 && q.lbound(2) == 1 &&
                         q.extent(2) >= numsta;
    if (inPlace) {
        float* c = q.data();
        const size_t ld = (size_t)q.extent(1);
        for (int is = 1; is <= numsta; ++is, c += ld) c[3] = c[4] + c[5] + c[7] + c[8] + c[15];
    } else {
        for (int is = 1; is <= numsta; ++is)
            q(4, is) = q(5, is) + q(6, is) + q(8, is) + q(9, is) + q(16, is);
    }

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
            if (!daily && iu != nd) {
                io::writeLine(ind.nlog,
                              "  Outmon; Problem, user ID (iu) does not equal Ditch ID (nd)");
                io::writeFmt(ind.nlog, "('          iu = ',i5,' nd = ',i5)", iu, nd);
                stopPrimitive("Outmon");
            }
            // The demand shown, the consumptive demand and the demand booked.
            float dem, iwr, booked;
            if (daily) {
                dem = daycom.idaydem == 0 ? daycom.divertd(idy, iu) : vir1.diverx(iu);
                iwr = daycom.diveritd(idy, iu);
                booked = daycom.diverd(idy, iu);
            } else {
                dem = dv4.divert(mon, iu);
                iwr = dv4.diverirt(mon, iu);
                booked = dem;
            }
            w.demx(is) = dem;
            w.diwrz(is) = iwr;
            w.qtosoil(is) = soilc.qdivs(iu);
            if (nw > 0) w.qtosoil(is) = w.qtosoil(is) + soilc.qdivsw(nw);
            w.qfrsoil(is) = soilc.qdivso(iu);
            if (nw > 0) w.qfrsoil(is) = w.qfrsoil(is) + soilc.qdivswo(nw);
            w.shortiw(is) = std::max(0.0f, w.shortiw(is) + iwr - effmaxc.dcut(iu));
            if (booked > (daily ? 0.0001f : 0.00001f)) {
                q(1, is) = q(1, is) + booked;
                if (dv2.irturn(iu) == 4)
                    q(3, is) = q(3, is) + booked;
                else
                    q(2, is) = q(2, is) + booked;
                q(11, is) = q(11, is) + sy2b.divreq(iu);
            }
        }
    }

    // Returns and well depletions: arriving this month, or today's.
    for (int nr = 1; nr <= ind.nstrtn; ++nr) {
        // The step's slot of the positions a few ahead is fetched meanwhile: each position's
        // slots lie in memory of their own.
        const int ahead = nr + 8;
        if (!daily && ahead <= ind.nstrtn && sy3.retur.within(ahead, 2) &&
            wel.depl.within(ahead, 2) && sy3.retur.within(imo, 1) && wel.depl.within(imo, 1)) {
            __builtin_prefetch(&sy3.retur(imo, ahead));
            __builtin_prefetch(&wel.depl(imo, ahead));
        } else if (daily && ahead <= ind.nstrtn && daycom.returd.within(ahead, 2) &&
                   wel.depld.within(ahead, 2) && daycom.returd.within(ido, 1) &&
                   wel.depld.within(ido, 1)) {
            __builtin_prefetch(&daycom.returd(ido, ahead));
            __builtin_prefetch(&wel.depld(ido, ahead));
        }
        const int is = sy2.istrtn(nr);
        if (daily) {
            w.ret(is) = daycom.returd(ido, nr);
            w.dep(is) = wel.depld(ido, nr);
        } else {
            w.ret(is) = w.ret(is) + sy3.retur(imo, nr);
            w.dep(is) = w.dep(is) + wel.depl(imo, nr);
        }
    }

    for (int k = 1; k <= ind.numrun; ++k) {
        const int is = sy2.irusta(k);
        w.gai(is) = w.gai(is) + (daily ? daycom.virind(idy, k) : sy2b.virinp(mon, k));
    }

    for (int nf = 1; nf <= ind.numifr; ++nf) {
        if (ifr.ifrrsw(nf) == 0) continue;
        const int is = ifr.ifrsta(nf);
        const float demand = daily ? daycom.flowrd(idy, nf) : ifr.flowr(mon, nf);
        w.demx(is) = w.demx(is) + demand;
        q(12, is) = demand;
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
        } else if (daily && it >= 3) {
            q(12, is) = q(12, is) + plancom.psuplyt(np);
            q(11, is) = q(11, is) + plancom.psuply(np);
        }
    }

    // Wells of their own: the month's demands and losses, and the node's demand limited by the
    // rights.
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

    const auto nodes = [&](const FArray<float, 1>& a) { return holdsNodes(a, numsta); };
    if (inPlace && nodes(w.ret) && nodes(w.ofl) && nodes(w.dep) && nodes(w.avt) &&
        nodes(sy2b.river) && nodes(sy2b.avail)) {
        float *ret = w.ret.data(), *ofl = w.ofl.data(), *dep = w.dep.data(), *avt = w.avt.data();
        const float *river = sy2b.river.data(), *avail = sy2b.avail.data();
        const float* c = q.data();
        const size_t ld = (size_t)q.extent(1);
        for (size_t x = 0; x < (size_t)numsta; ++x, c += ld) {
            if (!daily) ret[x] = ret[x] + c[35];
            ofl[x] = river[x];
            dep[x] = dep[x] - c[24];
            avt[x] = avail[x];
        }
    } else {
        for (int is = 1; is <= numsta; ++is) {
            if (!daily) w.ret(is) = w.ret(is) + q(36, is);
            w.ofl(is) = sy2b.river(is);
            w.dep(is) = w.dep(is) - q(25, is);
            w.avt(is) = sy2b.avail(is);
        }
    }
    if (daily) {
        for (int nr = 1; nr <= ind.numres; ++nr) {
            if (rs1.iressw(nr) == 0) continue;
            const int is = rs2.irssta(nr);
            w.avt(is) = std::min(w.avt(is), sy2b.river(is));
        }
    }
    // The node of least free flow below every node, for the records (one pass, not a walk each).
    w.leastok = walkLeastOfAll(w.avt, w.least);
}
