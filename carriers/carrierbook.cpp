// bookDelivered, bookCarried, destinationAccounts, accountsRoom, carrierTraceHead,
// carrierTitles, addOwnReturns: what the carrier deliveries share: the bookings of the amount
// they take and carry, a destination reservoir's accounts and their room, the head of their
// trace, and a user's own returns of the step on the reach below.
#include "carriers/carriers.h"

#include "accounting/accounting.h"
#include "reservoirs/reservoirs.h"

// Keeps the books of a carrier delivery and prepares its destination and trace. The rule routines
// first resolve the accounts and their room, then book the amount taken and carried. Nothing here
// tests a limit, so the amount must already fit every demand, right and capacity. Reservoir
// contents are booked in af through fac, while structures, users and river nodes stay in cfs.
void bookDelivered(const bool toReservoir, const int& nd2, const int& iuse, const int& iownx,
                   const int& nrown1, const float& cursa, const int& iscd, const int& nd1,
                   const float& divact, const float& fac) {
    if (toReservoir) {
        const float divaf = divact * fac;
        rs2.cursto(nd2) = rs2.cursto(nd2) + divaf;
        sy3.qres(2, nd2) = sy3.qres(2, nd2) + divaf;
        const int mode = 0;
        accou(nd2, rs2.ownmon, rs1.curown, account.accr, 2, rs1.ownmax, iownx, nrown1, cursa, divaf,
              mode);
    } else {
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
    }
    sy3.qdiv(18, iscd) = sy3.qdiv(18, iscd) + divact;
    sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + divact;
    dv1.divmon(nd1) = dv1.divmon(nd1) + divact;
}

void bookCarried(const int& l2, const float& divact, const bool toDestination, const int& nd2) {
    // The bound is tested before the slot is read, so a full list of ten carriers never reads an
    // eleventh.
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        dv1.divmon(cr) = dv1.divmon(cr) + divact;
        sy3.qdiv(18, dv1.idvsta(cr)) = sy3.qdiv(18, dv1.idvsta(cr)) + divact;
    }
    if (toDestination) {
        const int idnd = dv1.idvsta(nd2);
        sy3.qdiv(19, idnd) = sy3.qdiv(19, idnd) + divact;
        dv1.divmon(nd2) = dv1.divmon(nd2) + divact;
    }
}

void destinationAccounts(const char* who, const FStr<12>& id, const int& nr, const int& iacc,
                         int& iown, int& nro) {
    // With iacc = -3, nro becomes 3 and the run is asked for from account 1; zero goes the other
    // way, to accountIndex.
    if (iacc < 0) {
        nro = -iacc;
        iown = accountRun(who, id, nr, 1, nro);
    } else {
        nro = 1;
        iown = accountIndex(who, id, nr, iacc);
    }
}

float accountsRoom(const int& iown, const int& nro) {
    float cursa = 0.0f;
    // The differences are signed, so an overfilled account lowers the total instead of counting as
    // zero.
    for (int a = iown; a <= iown + nro - 1; ++a) cursa = cursa + (rs1.ownmax(a) - rs1.curown(a));
    return cursa;
}

void carrierTraceHead(const char* rule, const int& l2, const std::string& kinds) {
    const int nlog = ind.nlog;
    std::string l = rule;
    l.append(cid.corid(l2).str());
    io::writeLine(nlog, "");
    io::writeLine(nlog, l);
    io::writeLine(nlog, kinds);
    io::writeLine(nlog, "");
}

TraceTitles carrierTitles(const char* node) {
    TraceTitles h;
    h.field("", 12);
    h.field("Year", 5);
    h.field("Mon", 4, 1, true);
    h.field("Day", 5);
    h.field(node, 12, 1, true);
    return h;
}

void addOwnReturns(const int& iri, const int& ire) {
    // Shares are added to what avwret already holds; nothing is cleared here.
    FArray<float, 1>& avwret = sy4.avwret;
    for (int ir = iri; ir <= ire; ++ir) {
        const int idl = dv2.irtndl(ir);
        const float first = daycom.iday == 1 ? daycom.dlyratd(1, idl) : sy3.dlyrat(1, idl);
        // Dividing by 10000 removes two percents: a first step of 50 and an entry of 40 give 0.2.
        const float ret = first * dv2.pcttot(ir) / 10000.0f;
        int iss = dv2.irnsta(ir);
        const int ndn = sy2.ndnnod(iss);
        // The walk ends after ndn nodes or at the first node without a downstream one, whichever
        // comes first.
        for (int n = 1; n <= ndn && iss > 0; ++n) {
            avwret(iss) = avwret(iss) + ret;
            iss = sy2.idncod(iss);
        }
    }
}
