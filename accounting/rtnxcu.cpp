// rtnxcu and rtnxcup: spread rettot cfs that return without any consumptive use (a carrier's
// conveyance loss) with a return table: the structure nd's lost percent of it is its return loss
// rloss; each entry's current-step share raises river and avail at its return node and river,
// avail and avinp at every node below (the node idcd the water left included); every step of the
// delay table goes into the future-return buffer (retur monthly with the days factor, returd
// daily). The baseflow modes (ioptio 1, 9) change no flows, compute no current share and still
// fill the buffer. A return at a node not below idcd raises ireop; the flag is cleared when the
// last entry's current share is at most divchk; divchkr keeps that share. rtnxcu uses user iuse's
// table. rtnxcup credits plan iplan (when above 0): pdrive gets rettot, psuply and psuplyt the
// current shares, psup / psupd the future ones; a plan with a return table of its own (iprf not
// 999) spreads with that table instead of the user's. icx names the caller in the failure
// message.
#include "accounting.h"

#include <string>

#include "walkspeed/walkspeed.h"

namespace {
// One return entry of either table.
struct Entry {
    int ircd, iord, idly;
    float pct;
};

void spreadGiven(const char* name, const char* problem, const int& icx, const float& rettot,
                 const int& iuse, const int& idcd, const int& nd, const int iplan) {
    const int nlog = ind.nlog;
    dv2.ireop = 0;
    const int mon = ind.mon;
    const bool daily = daycom.iday != 0;

    int ndnnt = 0;
    if (idcd > 0 && sy2.idncod(idcd) > 0) ndnnt = sy2.ndnnod(sy2.idncod(idcd));

    if (nd < 1 || iuse < 1) {
        const std::string who = std::string("  ") + name + ";";
        if (nd >= 1 && nd <= ind.maxdiv) io::writeList(nlog, who, cid.cdivid(nd));
        io::writeList(nlog, who + " nd, iuse, mon, icx", nd, iuse, mon, icx);
        io::writeFmt(nlog, problem, icx, nd, iuse);
        stopRun(1);
    }

    dv1.rloss(nd) = dv1.rloss(nd) + rettot * dv2.pctlos(nd) / 100.0f;

    if (iplan > 0) plancom.pdrive(iplan) = plancom.pdrive(iplan) + rettot;
    const bool planTable = iplan > 0 && plancom.iprf(iplan) != 999;
    const int iri = planTable ? plancom.nrtnpp(iplan) : dv2.nrtn(iuse);
    const int ire = planTable ? plancom.nrtnpp(iplan + 1) - 1 : dv2.nrtn(iuse + 1) - 1;
    if (ire < iri) return;

    const bool flows = ind.ioptio != 1 && ind.ioptio != 9;
    float ret = 0.0f;
    for (int irn = iri; irn <= ire; ++irn) {
        const Entry e = planTable
                            ? Entry{plancom.irnstapp(irn), plancom.irnordpp(plancom.irnstapp(irn)),
                                    plancom.irtndlpp(irn), plancom.pcttotpp(irn)}
                            : Entry{dv2.irnsta(irn), sy2.irnord(dv2.irnsta(irn)), dv2.irtndl(irn),
                                    dv2.pcttot(irn)};
        const int ircd = e.ircd;
        const int iscd = sy2.idncod(ircd);
        const int iord = e.iord;
        const int idly = e.idly;

        if (idcd > 0) {
            if (!returnsBelow(idcd, ircd, ndnnt)) dv2.ireop = 1;
        }

        const float const_ = rettot * e.pct / 10000.0f;
        if (flows) {
            ret = const_ * (daily ? daycom.dlyratd(1, idly) : sy3.dlyrat(1, idly));
            sy2b.river(ircd) += ret;
            walkAvailSet(sy2b.avail, ircd);
            sy2b.avail(ircd) += ret;
            if (iscd > 0) riverFlowsBelow(iscd, sy2.ndnnod(iscd), ret, true);
            if (iplan > 0) {
                plancom.psuply(iplan) += ret;
                plancom.psuplyt(iplan) += ret;
            }
        }

        FArray<float, 2>& rtn = daily ? daycom.returd : sy3.retur;
        FArray<float, 2>& sup = daily ? plancom.psupd : plancom.psup;
        for (int j = 1, nj = ind.ndly(idly); j <= nj; ++j) {
            const int kk = futureSlot(j, daily);
            const float share = futureShare(const_, j, idly, daily);
            rtn(kk, iord) += share;
            if (iplan > 0) sup(kk, iplan) += share;
        }
    }

    dv2.divchkr = ret;
    if (ret <= dv2.divchk) dv2.ireop = 0;
}
} // namespace

void rtnxcu(const int& icx, const float& rettot, const int& iuse, const int& idcd, const int& nd) {
    spreadGiven("RtnXcu",
                "('  RtnXcu; Problem when called by routine # ', i5,/"
                "'          nd = ', i5, ' iuse = ', i5)",
                icx, rettot, iuse, idcd, nd, 0);
}

void rtnxcup(const int& icx, const float& rettot, const int& /*l2*/, const int& iuse,
             const int& idcd, const int& nd, const int& iplan) {
    spreadGiven("RtnXcuP",
                "('  RtnXcuP; Problem when called by routine # ', i5,/"
                "'          nd = ', i5, ' iuse = ', i5)",
                icx, rettot, iuse, idcd, nd, iplan);
}
