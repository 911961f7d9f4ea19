// The steps and bookings the split-decree rules make alike (see direct_shared.h).
#include "direct_shared.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "operations.h"

// Needs l2, nd and iptc set beforehand. The demand, decree parts and capacity are snapshots: later
// bookings do not change them, so the caller must lower them itself.
void readSplitSource(SplitMove& m) {
    const int mon = ind.mon;
    const int l2 = m.l2;
    const int nd = m.nd;
    m.iscd = dv1.idvsta(nd);
    m.ndns = sy2.ndnnod(m.iscd);
    m.iuse = dv1.nduser(nd);
    m.divreqx = userDemand(m.iuse);
    m.idep = oprc.cdivtyp(l2).sub(1, 9) == "Depletion" ? 1 : 0;
    m.diveff1 = dv3.diveff(mon, m.iuse) / 100.0f;
    // A rule that is not a depletion rule keeps 1, so its right is charged exactly what is moved.
    m.culimit = 1.0f;
    if (m.idep == 1) {
        m.culimit = m.diveff1;
        if (m.iptc > 0) {
            m.pfail1 = plancom.pfail(m.iptc);
            const float pe = plancom.peff(mon, m.iptc) / 100.0f;
            // With a user efficiency of 60 and a plan efficiency of 45 culimit is 0.45; a plan
            // efficiency of 0 falls back to 0.60.
            m.culimit = pe > 0.0f ? pe : m.diveff1;
        }
    }
    m.cufac = opr1.opreff(mon, l2) / 100.0f;
    splitDecreeLeft(l2, m.dcrdiv1, m.dcrdiv2);
    m.divcap1 = dv1.divcap(nd) - dv1.divmon(nd);
}

void readFirstCarrier(SplitMove& m) {
    if (m.ncarry >= 1) {
        const int c = opr2.intern(m.l2, 1);
        // Replaces the destination's node, so the destination must be read first; idcd2x still
        // holds that node for the later bookings.
        m.idcd2 = m.idcd2c = dv1.idvsta(c);
        m.ndns2 = sy2.ndnnod(m.idcd2);
        m.divcarry = dv1.divcap(c) - dv1.divmon(c);
    }
}

void carriersRoom(SplitMove& m, float& q) {
    const int noprs = 0;
    setcarl(m.l2, opr2.intern, opr2.oprlossc, m.ncarry, m.ncnum, noprs, opr2.internt, m.opreff1,
            dv1.divcap, dv1.divmon, m.divcarry, q);
}

// The caller has already added the full amount sent to the source's divmon.
void releaseToRiver(SplitMove& m, const int& icx, float& q, const float& before) {
    float smalln = 0.0f, relact = 0.0f, adj = 0.0f, alocfsr = 0.0f;
    const float depfacm = m.idep == 1 ? m.diveff1 : 1.0f;
    const int navail = 1;
    rivrtn({icx, m.l2, m.ncnum, m.nriver, m.iscd, m.ndtype, m.nd2, m.iuse2, m.idcd2, m.idcd2x},
           m.fac, m.oprefft, depfacm, navail, {relact, q, m.divactl, adj, alocfsr, m.imcdr, smalln},
           cid.corid(m.l2));
    // rivrtn may have lowered q: with 10 sent and 7 left, 3 is given back to the source's
    // capacity.
    dv1.divmon(m.nd) = dv1.divmon(m.nd) - (before - q);
}

void destinationReturns(SplitMove& m, const int& icx) {
    if (m.ndtype == 3) {
        if (m.ipuse > 0)
            rtnsecr(icx, m.divactl, m.l2, m.iuse2, m.idcd2, m.nd2, m.ieff2, m.ipuse);
        else
            rtnsec(icx, m.divactl, m.l2, m.iuse2, m.idcd2, m.nd2, m.ieff2);
    }
}

void bookObligation(SplitMove& m, const int& icx, const float& q) {
    const int l2 = m.l2;
    const int iptc = m.iptc;
    // A depletion rule moves only the consumptive part, so 6 cfs at a culimit of 0.6 stands for a
    // diversion of 10 cfs.
    const float divactt = perCulimit(q, m.culimit);
    float divleft = 0.0f, rettot = 0.0f;
    settc(icx, l2, iptc, m.idep, divactt, m.cufac, divleft, rettot, opr2.iopsou(4, l2),
          plancom.pdrive(iptc));
}

// Does not test ipuse, so call it only when the rule has a reuse plan. The supplies grow by a
// rate, while psto2 grows by a volume through fac.
void creditReusePlan(const SplitMove& m) {
    const int ipuse = m.ipuse;
    plancom.psuply(ipuse) = plancom.psuply(ipuse) + m.divactl;
    plancom.psuplyt(ipuse) = plancom.psuplyt(ipuse) + m.divactl;
    plancom.psto2(ipuse) = plancom.psto2(ipuse) + m.divactl * m.fac;
}

void bookSplitDestination(SplitMove& m, const float& q, const float& stored) {
    const int nd2 = m.nd2;
    const float oprefft = m.oprefft;
    if (q > 0.0f) {
        if (m.ndtype == 3) {
            // Demand falls by what arrives, while capacity and use are charged before losses: 10
            // cfs at oprefft 0.9 lowers demand by 9 and raises divmon by 10.
            lowerDemand(m.iuse2, q * oprefft);
            dv1.divmon(nd2) = dv1.divmon(nd2) + q;
            dv1.usemon(m.iuse2) = dv1.usemon(m.iuse2) + q;
        } else if (m.ndtype == 7) {
            plancom.psuply(nd2) = plancom.psuply(nd2) + q * oprefft;
            plancom.psuplyt(nd2) = plancom.psuplyt(nd2) + q * oprefft;
        } else if (m.ndtype == 2) {
            rs2.cursto(nd2) = rs2.cursto(nd2) + stored;
            // accou and qres must get the same column, or the accounts and the reservoir totals
            // would book the water differently.
            const int ia = m.ncarry > 0 ? 4 : 18;
            const int iresty1 = 0;
            accou(nd2, rs2.ownmon, rs1.curown, account.accr, ia, rs1.ownmax, m.iown2, m.nown2,
                  m.cursa, stored, iresty1);
            sy3.qres(ia, nd2) = sy3.qres(ia, nd2) + stored;
            // Comes after both the contents and the owner accounts are raised, since it is handed
            // both.
            chekres(ind.nlog, ind.maxres, 1, 17, ind.iyr, ind.mon, nd2, rs1.nowner, rs1.curown,
                    rs2.cursto, cid.cresid);
        }
    }
}

void bookCarriedDelivery(SplitMove& m, const int& icx, const float& q) {
    const int nlog = ind.nlog;
    const int l2 = m.l2;
    const int nd2 = m.nd2;
    // A first-carrier loss of 5 percent gives 0.95.
    float effmaxt1 = (100.0f - opr2.oprlossc(l2, 1)) / 100.0f;
    // For a reservoir or plan nd2 indexes another table, so 0 is passed rather than a number that
    // would be taken for a diversion structure.
    const int nd2x = m.ndtype == 3 ? nd2 : 0;
    setqdiv(nlog, m.ncarry, nd2x, m.iscd, m.idcd2x, m.idcd2c, q, effmaxt1, m.oprefft, sy3.qdiv,
            icx);
    if (m.ncarry > 0)
        setqdivc({l2, m.ncarry, m.ncnum, m.opreff1}, m.iscd, m.idcd2x, q, effmaxt1, icx);
}

// Raises divmon itself, so q must be an amount not yet charged to the structure; directby passes
// only the added source use, having charged the priority share before.
void divertAtSource(const int& icx, const float& q, const int& l2, const int& iuse, const int& iscd,
                    const int& nd, int& ieff2) {
    takeBelow(q, iscd);
    rtnsec(icx, q, l2, iuse, iscd, nd, ieff2);
    dv1.divmon(nd) = dv1.divmon(nd) + q;
}

// Takes the whole source diversion of the call, priority share included, and leaves divmon alone
// because that was raised when the water was taken.
void bookSourceUse(const int& iuse, const int& iscd, const float& q) {
    lowerDemand(iuse, q);
    dv1.usemon(iuse) = dv1.usemon(iuse) + q;
    if (dv2.irturn(iuse) == 4)
        sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + q;
    else
        sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + q;
}

void lowerLimits(const int& l2, const float& q, const float& fac) {
    // The limits are volumes, so q is converted by fac: 2 cfs at a fac of 60 takes 120 af, and a
    // limit of 100 af ends at 0.
    opr1.oprmaxm(l2) = std::max(opr1.oprmaxm(l2) - q * fac, 0.0f);
    opr1.oprmaxa(l2) = std::max(opr1.oprmaxa(l2) - q * fac, 0.0f);
}

// Only writes and returns, so that the caller can add its own table to the log before it ends the
// run.
void stopLines(const char* stopped) {
    io::writeList(io::kScreen, stopped);
    io::writeList(io::kScreen, "    See the *.log file");
    io::writeList(ind.nlog, stopped);
}
