// divcar2: operating rule type 19 ("Split Channel"). Takes the water of source structure
// iopsou(1) > 0, or of the structure of direct right -iopsou(1), out of the river at the node of
// the split-location structure iopsou(5) (whose capacity is neither tested nor charged), carries
// it through the carriers intern(l2, 1..10) and delivers it to user iopdes(2) of diversion
// iopdes(1). The allowance: the destination's room and its user's demand, a right's decree left,
// the source structure's and every carrier's room, and, when iopsou(3) names a reservoir, the
// water of its account iopsou(4) (a limit only: nothing is booked against it). What is taken is
// limited by the least free flow below the split node (and qstern for a transmountain user); a
// user with returns may take what its own returns of the step make possible, by its fixed
// monthly efficiency. Books usemon, divreq, qdiv 18 and 5 at the split node, the source's divmon
// and a right's divd, the carriers' divmon and qdiv(18), the destination's qdiv(19) and divmon
// (when it is not the source structure), and qdiv(8) for a transmountain user. No reasons and no
// trace: every early exit is silent. divactx = divo: the amount taken at the split node (cfs).
// ishort: 1 when no water reaches the split node or the downstream flow left a user (use type up
// to 3) short. A destination reservoir that is on, a user index of 0 and a negative flow after
// the taking stop the run. The rule input refuses the type when it is on, so only the unit tests
// reach it.
#include "carriers/carriers.h"

#include <algorithm>
#include <cmath>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
[[noreturn]] void iuseStop() {
    io::writeLine(io::kScreen, " Divcar2; IUSE = 0");
    io::writeLine(ind.nlog, " Divcar2; IUSE = 0");
    stopPrimitive("Divcar2");
}
} // namespace

void divcar2(const int& iw, const int& l2, int& ishort, float& divactx) {
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const FArray<int, 1>& idncod = sy2.idncod;
    const int nlog = ind.nlog;

    // Step 1: the set-up and the switch.
    divactx = 0.0f;
    ishort = 0;
    float divact = 0.0f;
    int ieff2 = 1;
    const float fac = ruleFac();
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch is off")) return;

    // Step 2: the source.
    int nd1 = opr2.iopsou(1, l2);
    int ndr = 0;
    if (nd1 < 0) {
        ndr = -nd1;
        nd1 = dv3.idivco(1, ndr);
    }
    if (dv1.idivsw(nd1) == 0) return;

    // Step 3: the split node.
    const int iscd = dv1.idvsta(opr2.iopsou(5, l2));
    const int ndns = sy2.ndnnod(iscd);

    // Step 4: the destination.
    const int nd2 = opr2.iopdes(1, l2);
    if (nd2 < 0) {
        if (rs1.iressw(-nd2) == 0) return;
        iuseStop();
    }
    if (dv1.idivsw(nd2) == 0) return;
    if (opr2.iopdes(2, l2) == 0) iuseStop();
    const int iuse = userIndex("Divcar2", cid.corid(l2), nd2, opr2.iopdes(2, l2));
    if (sy2b.divreq(iuse) < 0.001f) return;
    if (dv1.divcap(nd2) - dv1.divmon(nd2) <= 0.001f) return;

    // Step 5: the copy of the flows and the water at the split node.
    nodesCopy(avtemp, avail);
    if (avtemp(iscd) <= 0.001f) {
        if (dv2.irturn(iuse) <= 3) ishort = 1;
        return;
    }

    // Step 6: the user's return entries.
    const int iri = dv2.nrtn(iuse);
    const int ire = dv2.nrtn(iuse + 1) - 1;

    // Step 7: the allowance.
    float divalo = std::min(dv1.divcap(nd2) - dv1.divmon(nd2), sy2b.divreq(iuse));
    if (ndr > 0) divalo = std::min(divalo, dv3.dcrdiv(ndr) - dv3.divd(ndr));
    divalo = std::max(divalo, 0.0f);
    divalo = std::max(std::min(divalo, dv1.divcap(nd1) - dv1.divmon(nd1)), 0.0f);
    for (int i = 1; i <= 10 && opr2.intern(l2, i) != 0; ++i) {
        const int cr = opr2.intern(l2, i);
        divalo = std::min(divalo, dv1.divcap(cr) - dv1.divmon(cr));
    }
    divalo = std::max(divalo, 0.0f);
    if (opr2.iopsou(3, l2) != 0) {
        const int idow = accountIndex("Divcar2", cid.corid(l2), opr2.iopsou(3, l2),
                                      opr2.iopsou(4, l2));
        divalo = std::max(std::min(divalo, rs1.curown(idow) / fac), 0.0f);
    }

    // Step 8: the least flow below the split node (and a transmountain user's qstern).
    int imcd = iscd;
    dnmfso2(ind.maxsta, avtemp, idncod, iscd, ndns, imcd, "Divcar2");
    float pavail = avtemp(imcd);
    const bool tmtn = dv2.irturn(iuse) == 4;
    if (tmtn) pavail = std::min(pavail, sy2.qstern(nd2));

    // Step 9: the taking.
    const auto take = [&](const float& q) {
        takout(avail, sy2b.river, sy2b.avinp, idncod, q, ndns, iscd);
    };
    if (tmtn || iri > ire) {
        divact = std::max(std::min(pavail, divalo), 0.0f);
        if (divact < 0.001f) return;
        rtnsec(8, divact, l2, iuse, iscd, nd2, ieff2);
        take(divact);
        if (tmtn) sy2.qstern(nd2) = sy2.qstern(nd2) - divact;
    } else if (divalo <= pavail) {
        divact = std::max(divalo, 0.0f);
        if (divact < 0.001f) return;
        take(divact);
        rtnsec(8, divact, l2, iuse, iscd, nd2, ieff2);
    } else {
        // The user's own returns of the step raise what the river below can give.
        FArray<float, 1>& avwret = sy4.avwret;
        const float foret = 1.0f - dv3.diveff(ind.mon, iuse) / 100.0f;
        for (int n = 1; n <= ind.numsta; ++n) avwret(n) = 0.0f;
        addOwnReturns(iri, ire);
        int iss = iscd;
        for (int n = 1; n <= ndns && iss > 0; ++n) {
            if (std::abs(foret * avwret(iss) - 1.0f) <= 0.001f)
                avwret(iss) = 1.0e10f;
            else
                avwret(iss) = avtemp(iss) / (1.0f - foret * avwret(iss));
            iss = idncod(iss);
        }
        avwret(iscd) = avtemp(iscd);
        imcd = iscd;
        dnmfso2(ind.maxsta, avwret, idncod, iscd, ndns, imcd, "Divcar2");
        pavail = avwret(imcd);
        if (divalo <= pavail) {
            divact = divalo;
            if (divact < 0.001f) return;
            take(divact);
            rtnsec(8, divact, l2, iuse, iscd, nd2, ieff2);
        } else {
            divact = pavail;
            if (divact < 0.001f) return;
            take(divact);
            rtnsec(8, divact, l2, iuse, iscd, nd2, ieff2);
            if (dv2.irturn(iuse) <= 3) ishort = 1;
        }
    }

    // Step 10: no negative flow below the split node.
    imcd = iscd;
    dnmfso2(ind.maxsta, avail, idncod, iscd, ndns, imcd, "Divcar2");
    if (avail(imcd) < -0.001f) {
        const int numsta = ind.numsta;
        const auto print5 = [&](const int& unit) {
            io::writeFmt(unit, "(/, ' Print 5; DIVCAR2 ',6I10,F10.2,3I10,F10.2)", ind.iyr,
                         ind.mon, iw, sy2.nwrord(1, iw), l2, iuse, sy2b.divreq(iuse), nd1, nd1,
                         imcd, divact);
            io::writeFmt(unit, "(' divcar2: avail  ',10f10.2)", ioRun(&avail(1), numsta));
        };
        print5(io::kScreen);
        print5(nlog);
        io::writeFmt(nlog, "(' divcar2: river  ',10f10.2)", ioRun(&sy2b.river(1), numsta));
        stopPrimitive("Divcar2");
    }

    // Step 11: the bookings: the user, the split node and the source structure, a right's divd,
    // divo, the carriers and the destination structure (booked once when it is the source), and
    // a transmountain user's qdiv(8). A user's delivery reads none of the account arguments.
    const int noAccount = 0;
    const float noRoom = 0.0f;
    bookDelivered(false, nd2, iuse, noAccount, noAccount, noRoom, iscd, nd1, divact, fac);
    if (ndr > 0) dv3.divd(ndr) = dv3.divd(ndr) + divact;
    opr2.divo(l2) = opr2.divo(l2) + divact;
    bookCarried(l2, divact, nd2 != nd1, nd2);
    if (tmtn) sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + divact;

    // Step 12: the amount taken.
    divactx = divact;
}
