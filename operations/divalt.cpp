// divalt: the alternate point diversion (operating rule type 39), one visit of the priority walk.
// The direct flow right ndr = iopsou(1) is diverted at its own priority at another point for the
// destination diversion nd = iopdes(1): at the diversion iopsou(3) > 0, taken from the river at
// its node within the flow there and below, or at the well -iopsou(3), pumped within its
// capacity with its stream depletion charged and every node whose free flow then turns negative
// made up from ground water. The amount is the least of the destination's demand and capacity
// left, the decree left and the point's capacity left; with the limit switch iopsou(4) not 0 also
// of the flow at and below the source right's own node (and with 1 and the point below the
// source the destination node's free flow is lowered as well). The returns go by the
// destination's table from the alternate point. Amounts cfs; fac = factor x days of the month,
// also in a daily run, for the messages and the trace (af). divactx = the amount moved, ishort 1
// when the destination stayed short. Reasons: 0 moved; 1 switch off; 2 destination off; 3 no
// demand; 4 a capacity used up; 5 the decree used up; 6 and 7 no flow at or below the source; 8
// and 9 no flow at or below the alternate point. The detailed trace of the rule named ccall is on
// with ichk 139.
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {
const FStr<12> kName = "DivAlt";

// The trace values (cfs); the availabilities not computed show 9999 af, the others -1 af.
struct Values {
    int nap = 0, naptype = 0, nd = 0, iscd = 0, isap = 0, idcd = 0, imcd = 0, iup = 0,
        ilimit = 0;
    float divreqx = 0, caprem1 = 0, capremap = 0, ritrem1 = 0, avail1 = 0, pavail = 0,
          pavail2 = 0, divact = 0;
    int iwhy = 0;
    FStr<50> cwhy = "NA";
};

void heading(const int& l2, const Values& v) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a12,a,a3,a,a3)",
                 "  DivAlt (Type 39); Operation Right ID = ", cid.corid(l2),
                 " Alternate Point Type = ", FStr<12>(v.naptype == 6 ? "Well" : "Diversion"),
                 " Diversion Type = ", FStr<12>("Diversion"), " Carrier (Y/N) = ",
                 FStr<3>(opr2.intern(l2, 1) > 0 ? "Yes" : "No"), " Reuse Plan (Y/N) = ",
                 FStr<3>("No"));
    io::writeLine(nlog, std::string("  DivAlt       ID             iyr  mon  day   iw iter  nAP")
                            .append("   nd   nw  nd2 imcd imc1 idcd isAP  iup  ilimit")
                            .append("    Demand   CapRem1  CapRemAP   RitRem1    Avail1")
                            .append("    Pavail   Pavail2    DIVACT iwhy cwhy"));
    std::string u = " _____________ ____________ ____ ____";
    for (int i = 0; i < 12; ++i) u += " ____";
    u += " _______";
    for (int i = 0; i < 8; ++i) u += " _________";
    u += " ____ " + std::string(50, '_');
    io::writeLine(nlog, u);
}

void row(const int& iw, const Values& v, const float& fac) {
    const int mon = ind.mon;
    const FStr<12> cnode = v.iscd > 0 ? cid.cstaid(v.iscd) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a14,1x, a12, 1x, i5,1x,a4,12i5,i8, 8F10.0,i5,1x,a50)",
                 FStr<14>("  DivAlt      "), cnode, sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy,
                 iw, ind.iwx, v.nap, v.nd, 0, 0, v.imcd, 0, v.idcd, v.isap, v.iup, v.ilimit,
                 v.divreqx * fac, v.caprem1 * fac, v.capremap * fac, v.ritrem1 * fac,
                 v.avail1 * fac, v.pavail * fac, v.pavail2 * fac, v.divact * fac, v.iwhy, v.cwhy);
}

[[noreturn]] void pointStop(const int& naptype) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", ",  DivAlt; Problem the alternate point type = ", naptype);
    stopPrimitive("DivAlt", true);
}

// Whether node isap is on the walk of ndns nodes from iscd (iscd included): the whole walk to
// the outlet, so that a point at the outlet counts as below the source too.
bool onWalk(const int& iscd, const int& ndns, const int& isap) {
    int n = iscd;
    for (int i = 1; i <= ndns && n > 0; ++i) {
        if (n == isap) return true;
        n = sy2.idncod(n);
    }
    return false;
}

// Steps 4 to 19; returns at the first reason that applies (with divact 0).
void divert(const int& l2, const float& fac, Values& v, float& divact, bool& pastDemand) {
    const float noLimit = 9999.0f / fac; // shown where an availability is not computed
    const int ndr = opr2.iopsou(1, l2);
    const int ndns = sy2.ndnnod(v.iscd);
    const int ndap = sy2.ndnnod(v.isap);
    const bool well = v.naptype == 6;

    // Step 4: the monthly switch, and the daily one in a daily run.
    {
        FStr<48> why;
        if (ruleSwitchOff(l2, v.iwhy, why, "Monthly switch Off")) {
            v.cwhy = why.view();
            return;
        }
    }

    // Step 5: the rule input gives this rule a diversion destination.
    const int nd = opr2.iopdes(1, l2);
    v.nd = nd;
    v.idcd = dv1.idvsta(nd);
    const int iuse = dv1.nduser(nd);
    const int idcd = v.idcd;
    if (dv1.idivsw(nd) == 0) {
        v.iwhy = 2;
        v.cwhy = "Destination Diversion is off";
        return;
    }

    // Step 6: the destination's demand.
    {
        float effa = 0, effs1 = 0, efff1 = 0, areat = 0, divsprx = 0, divothx = 0, diwrgs1 = 0,
              diwrgf1 = 0;
        int ncallx = 0;
        const int nw = 0, nd2 = 0;
        setdem(39, nd, nw, nd2, iuse, fac, effa, effs1, efff1, areat, v.divreqx, divsprx, divothx,
               diwrgs1, diwrgf1, ncallx);
    }
    pastDemand = true;
    if (v.divreqx < 0.001f) {
        v.iwhy = 3;
        v.cwhy = "Destination Diversion Demand (Demand) is zero";
        return;
    }

    // Step 7: the destination's capacity left.
    v.caprem1 = dv1.divcap(nd) - dv1.divmon(nd);
    if (v.caprem1 <= 0.001f) {
        v.iwhy = 4;
        v.cwhy = "Destination Capacity (CapRem1) is zero";
        io::writeList(ind.nlog, " DivAlt; ", v.naptype, v.nap, v.caprem1 * fac);
        return;
    }

    // Step 8: the source decree left.
    v.ritrem1 = dv3.dcrdiv(ndr) - dv3.divd(ndr);
    if (v.ritrem1 <= 0.001f) {
        v.iwhy = 5;
        v.cwhy = "Remaining source decree (RitRem1) is zero";
        return;
    }
    float allow = std::min(v.divreqx, v.ritrem1);

    // Steps 9 and 10: without the limit switch the source's flow plays no part.
    if (v.ilimit == 0) {
        v.avail1 = v.pavail = noLimit;
    } else {
        v.avail1 = sy2b.avail(v.iscd);
        v.imcd = leastBelow(v.iscd, ndns, kName);
        v.pavail = std::max(sy2b.avail(v.imcd), 0.0f);
        v.iup = onWalk(v.iscd, ndns, v.isap) ? 1 : 0;
        allow = std::min({allow, v.avail1, v.pavail});
        if (v.avail1 <= 0.001f) {
            v.iwhy = 6;
            v.cwhy = "Avail flow at the source right (Avail1) =0";
            return;
        }
        if (v.pavail <= 0.001f) {
            v.iwhy = 7;
            v.cwhy = "Avail flow downstream of the Source (Pavail) =0";
            return;
        }
    }

    if (!well) {
        // Step 11: a diversion point: the flow at and below it and its capacity left.
        v.pavail2 = sy2b.avail(v.isap);
        if (v.pavail2 <= 0.001f) {
            v.iwhy = 8;
            v.cwhy = "Available flow at Alt Point (Pavail2) is zero";
            return;
        }
        v.imcd = leastBelow(v.isap, ndap, kName);
        v.pavail2 = std::max(sy2b.avail(v.imcd), 0.0f);
        if (v.pavail2 <= 0.001f) {
            v.iwhy = 9;
            v.cwhy = "Avail downstream of the Alt Point (Pavail2) = zero";
            return;
        }
        v.capremap = dv1.divcap(v.nap) - dv1.divmon(v.nap);
        if (v.capremap <= 0.001f) {
            v.iwhy = 4;
            v.cwhy = "Alternate Point Capacity (CapRemAP) is zero";
            return;
        }
        divact = std::max(std::min({allow, v.pavail2, v.capremap, v.caprem1}), 0.0f);
    } else {
        // Step 12: the river's flow at the well does not limit the pumping.
        v.pavail2 = noLimit;
        v.capremap = wel.divcapw(v.nap) - wel.divmonw(v.nap);
        if (v.capremap <= 0.001f) {
            v.iwhy = 4;
            v.cwhy = "Alternate Point Capacity (CapRemAP) is zero";
            return;
        }
        divact = std::max(std::min({allow, v.caprem1, v.capremap}), 0.0f);
    }

    // Steps 13 and 14.
    int ieff2 = 1;
    if (!well) {
        takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndap, v.isap);
    } else {
        float depx = 0.0f;
        deplete(divact, depx, l2, v.nap);
    }
    rtnsec(39, divact, l2, iuse, v.isap, nd, ieff2);

    // Step 15: with the limit on and the point below the source, the destination's free flow too.
    if (v.ilimit == 1 && v.iup == 1) availSet(sy2b.avail, idcd, sy2b.avail(idcd) - divact);

    // Step 16: the least free flow; a well's negative flow is made up from ground water.
    {
        int imcdx = 0;
        float avmin = 0.0f;
        chekav2(ind.numsta, 0, fac, sy2b.avail, imcdx, avmin, FStr<8>("DivAlt"));
        if (well && avmin < -0.001f) setgw(39, 0.001f, fac, cid.corid(l2));
    }

    // Step 17: the destination's bookings.
    lowerDemand(iuse, divact);
    dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
    dv1.divmon(nd) = dv1.divmon(nd) + divact;
    sy3.qdiv(20, idcd) = sy3.qdiv(20, idcd) + divact;

    // Step 18: the alternate point's and the source right's bookings.
    if (!well) {
        dv1.divmon(v.nap) = dv1.divmon(v.nap) + divact;
        sy3.qdiv(26, v.isap) = sy3.qdiv(26, v.isap) + divact;
    } else {
        wel.divmonw(v.nap) = wel.divmonw(v.nap) + divact;
        sy3.qdiv(24, v.isap) = sy3.qdiv(24, v.isap) + divact;
    }
    sy3.qdiv(18, v.isap) = sy3.qdiv(18, v.isap) + divact;
    dv3.divd(ndr) = dv3.divd(ndr) + divact;

    // Step 19: the rule's total.
    opr2.divo(l2) = opr2.divo(l2) + divact;
    v.divact = divact;
}
} // namespace

void divalt(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    // Step 1: set-up; nothing moved yet.
    const float fac = (float)sy1.mthday(ind.mon) * ind.factor;
    float divact = 0.0f;
    divactx = 0.0f;
    ishort = 0;
    Values v;
    v.divreqx = v.caprem1 = v.capremap = v.ritrem1 = v.divact = -1.0f / fac;
    v.avail1 = v.pavail = v.pavail2 = 9999.0f / fac;

    // Steps 2 and 3.
    const int ndr = opr2.iopsou(1, l2);
    v.iscd = dv1.idvsta(dv3.idivco(1, ndr));
    v.ilimit = opr2.iopsou(4, l2);
    const int ialt = opr2.iopsou(3, l2);
    if (ialt > 0) {
        v.nap = ialt;
        v.isap = dv1.idvsta(v.nap);
        v.naptype = 3;
    } else if (ialt < 0) {
        v.nap = -ialt;
        v.isap = wel.idvstaw(v.nap);
        v.naptype = 6;
    } else {
        pointStop(v.naptype);
    }

    bool pastDemand = false;
    divert(l2, fac, v, divact, pastDemand);
    if (v.iwhy != 0) v.divact = 0.0f;

    // Steps 20 and 21.
    if (divact > 0.001f) dv2.iretsw = 1;
    if (pastDemand && v.divreqx > divact + 0.001f) ishort = 1;

    // Step 22: the result, the trace and the call of a short destination.
    divactx = divact;
    if (ruleTraced(139, cid.corid(l2), iw)) {
        ncallx = ncallx + 1;
        if (ncallx == 1) heading(l2, v);
        row(iw, v, fac);
    }
    if (ishort == 1 && v.nd > 0) getcall(v.isap, callcom.imcdl(v.isap));
}
