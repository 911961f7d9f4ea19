// dsamod: the diversion solver. Decides how much of the allowance divalo (cfs) user iuse of
// structure nd can take at river node iscd, takes it out of the river (takout) and books the
// use and returns of divactl = divact x oprefft (rtnsec, caller code -1). The least avail on the
// ndns nodes from iscd limits a take without returns; with the user's own returns of the step
// counted (rtnmax) it may take more, and when that answer depends on itself the solver goes on in
// passes of 0.8 of what is still short, at most 25, none for caller icx 45. A small negative
// left below by the passes is put back into the river (up to 10 cfs, without changing divact);
// 10 cfs or more stops the run. iresw 1: the destination has no return flows (iuse is not read).
// icase and iwhy/cwhy tell the outcome; ishort is set to 1 when the passes leave an ordinary
// user short; ireop is cleared when less than 0.001 cfs was taken. fac (af per cfs of the step)
// is used in the messages only.
#include "rights.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "control/control.h"
#include "walkspeed/walkspeed.h"

namespace {
constexpr float small = 0.001f;

// The user's remaining irrigation water requirement: the four land-use parts, each times its
// area share (the warnings print it).
float diwrz(const int& iu) {
    return newcu.diwrsf(iu) * newcu.areasf(iu) + newcu.diwrss(iu) * newcu.areass(iu) +
           newcu.diwrgf(iu) * newcu.areagf(iu) + newcu.diwrgs(iu) * newcu.areags(iu);
}

void take(const float& amount, const int& ndns, const int& iscd) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, amount, ndns, iscd);
}

// The warning on a negative flow of more than 0.01 cfs left by the passes, before it is put back
// (af by fac, the last value also in cfs): availz is the least avail at the start of the last
// pass, divactz the amount taken before it.
void warnNegativeFlow(const int& iscd, const int& imcd, const int& l2, const int& icase,
                      const float& fac, const float& availz, const float& divactz,
                      const float& shortx, const float& pavail, const float& divmore,
                      const float& divact, const float& avmin) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,f10.4,a)", " DsaMod; Warning negative flow = ", avmin,
                 "cfs. Following are details");
    io::writeLine(nlog, " DsaMod; Warning  Iscd Imcd   l2 icase"
                        "   availZ     DivactZ     Short    Pavail"
                        "   Divmore    Divact    avail  avail-cfs");
    io::writeFmt(nlog, "(18x, 4i5, 7f10.2, f10.4)", iscd, imcd, l2, icase, availz * fac,
                 divactz * fac, shortx * fac, pavail * fac, divmore * fac, divact * fac,
                 avmin * fac, avmin);
}

// After the correction: the user's remaining requirement at the start of the last pass, after its
// own-return maximum and after its take, the change since its start, and the pass (af).
void afterCorrection(const float& fac, const float& diwrz1, const float& diwrz2,
                     const float& diwrz3, const float& diwrzNow, const float& divmore,
                     const float& pavail, const float& divact) {
    const int nlog = ind.nlog;
    io::writeList(nlog, " DsaMod;  diwrZ1= ", diwrz1 * fac);
    io::writeList(nlog, " DsaMod;  diwrZ2= ", diwrz2 * fac);
    io::writeList(nlog, " DsaMod;  diwrZ3= ", diwrz3 * fac);
    io::writeList(nlog, " DsaMod;  Change = ", (diwrzNow - diwrz1) * fac);
    io::writeList(nlog, " DsaMod;  divmore = ", divmore * fac);
    io::writeList(nlog, " DsaMod;  pavail = ", pavail * fac);
    io::writeList(nlog, " DsaMod;  divact = ", divact * fac);
}

// A correction of 10 cfs or more: the case, its indexes and amounts (af), then the stop.
[[noreturn]] void stopReport(const int& icx, const int& l2, const int& iscd, const int& imcd,
                             const int& nd, const int& iuse, const int& icase, const float& fac,
                             const float& divalo, const float& pavail, const float& divactz,
                             const float& divmore, const float& divact, const float& divactl,
                             const float& shortx, const float& adjust, const int& iwhy,
                             const FStr<48>& cwhy, const FStr<12>& ccallby,
                             const FStr<12>& corid1) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    io::writeLine(nlog, " DsaMod; Error Reporting");
    io::writeFmt(nlog, "(/,a,a12,a,a12)", "  DsaMod; Right ID = ", corid1, " Called by ", ccallby);
    io::writeLine(nlog, "  DsaMod      iyr mon   idy iter Right ID          icx      l2    iscd"
                        "    imcd      nd    iuse   icase  Divalo  Pavail DivactZ Divmore  Diva"
                        "ct DivactL   Short  Adjust  CurRtn  DivCap    DivD iwhy cwhy");
    io::writeFmt(nlog, "(a12, i5,1x,a4,2i5,1x, a12,1x,7i8, 11F8.0, i5, 1x, a48)", "  DsaMod    ",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx, corid1, icx, l2, iscd,
                 imcd, nd, iuse, icase, divalo * fac, pavail * fac, divactz * fac, divmore * fac,
                 divact * fac, divactl * fac, shortx * fac, adjust * fac, sy3.currtn(iscd) * fac,
                 dv1.divcap(nd) * fac, dv3.divd(l2) * fac, iwhy, cwhy);
    stopPrimitive("DsaMod");
}

// The warning on a negative avail below the diversion at the end; the run goes on. divact1 is
// the amount of the one take with own returns (icase 4).
void warnNegativeAvail(const int& icx, const int& l2, const int& iuse, const int& iscd,
                       const int& imcd, const int& ieff2, const int& icase, const float& fac,
                       const float& divalo, const float& divact1, const float& divmore,
                       const float& divact, const float& divactl, const FStr<12>& ccallby,
                       const FStr<12>& corid1) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const float a = sy2b.avail(imcd);
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  DsaMod; Warning negative avail");
    io::writeFmt(nlog, "(a,a12,a,a12)", "          Called by = ", ccallby, " Right = ", corid1);
    io::writeLine(nlog, "  IYR  MON  icx   L2 IUSE iscd imcd   ieff2   icase"
                        "    Divalo   DivAct1   DivMore    DivAct   DivActL"
                        "  avail cfs  avail af");
    io::writeFmt(nlog, "(i5,1x,a4, 5i5, 2i8, 20F10.2)", sy1.iyrmo(mon), charx.xmonam(mon), icx, l2,
                 iuse, iscd, imcd, ieff2, icase, divalo * fac, divact1 * fac, divmore * fac,
                 divact * fac, divactl * fac, a, a * fac);
}
} // namespace

void dsamod(const DsaAsk& ask, int& ieff2, const float& fac, int& ishort, const DsaTake& out,
            const CallerId& who) {
    const int& icx = ask.icx;
    const int& l2 = ask.l2;
    const int& iscd = ask.iscd;
    const int& ndns = ask.ndns;
    const int& nd = ask.nd;
    const int& iuse = ask.iuse;
    const int& iresw = ask.iresw;
    const float& divalo = ask.divalo;
    const float& oprefft = ask.oprefft;
    int& ioutin = out.ioutin;
    int& imcd = out.imcd;
    float& pavail = out.pavail;
    float& divact = out.divact;
    float& divactl = out.divactl;
    int& icase = out.icase;
    int& iwhy = out.iwhy;
    FStr<48>& cwhy = out.cwhy;
    const FStr<12>& ccallby = who.ccallby;
    const FStr<12>& corid1 = who.corid1;
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;

    // Step 1: entry.
    ioutin = 0;
    icase = 0;
    iwhy = 0;
    cwhy = "NA";
    pavail = 0.0f;
    divact = 0.0f;
    divactl = 0.0f;
    int iri = -1, ire = -1;
    if (iresw == 0) {
        iri = dv2.nrtn(iuse);
        ire = dv2.nrtn(iuse + 1) - 1;
    }
    // The walks' caller name, "DsaMod-" and the caller's first five characters.
    FStr<12> cname = "DsaMod-";
    cname.sub(8, 12) = ccallby.sub(1, 5);

    // Values of the messages.
    float divact1 = 0.0f, divmore = 0.0f, divactz = 0.0f, availz = 0.0f, shortx = 0.0f;
    float diwrz1 = 0.0f, diwrz2 = 0.0f, diwrz3 = 0.0f;

    const auto takeOut = [&](const float& amount) { take(amount, ndns, iscd); };
    const auto returns = [&](const float& amount) {
        rtnsec(-1, amount, l2, iuse, iscd, nd, ieff2);
    };
    const auto leastBelow = [&]() { walkSolverLeast(iscd, ndns, imcd, cname); };

    // Step 2: least flow below.
    leastBelow();
    pavail = avail(imcd);
    if (iresw == 0 && dv2.irturn(iuse) == 4) pavail = std::min(pavail, sy2.qstern(nd));
    pavail = std::max(pavail, 0.0f);

    // Step 3: zero tests. A user whose efficiency is 0 this month is left to the allowance test
    // and the own-return maximum.
    const bool effZero = iresw == 0 && dv3.diveff(ind.mon, iuse) < small;
    if (!effZero && pavail < small) {
        iwhy = 1;
        cwhy = "DsaMod Available flow (pavail) is zero";
        goto done;
    }
    if (divalo < small) {
        iwhy = 2;
        cwhy = "DsaMod Available diversion (divalo) is zero";
        goto done;
    }

    // Step 4: a destination without return flows.
    if (iresw == 1) {
        icase = 1;
        divact = std::max(0.0f, std::min(divalo, pavail));
        divactl = divact * oprefft;
        takeOut(divact);
        goto done;
    }

    // Step 5: a transmountain user, capped by the flow at its node at the step's start.
    if (dv2.irturn(iuse) == 4) {
        icase = 1;
        divact = std::max(0.0f, std::min(divalo, pavail));
        divactl = divact * oprefft;
        takeOut(divact);
        sy2.qstern(nd) -= divact;
        returns(divactl);
        goto done;
    }

    // Step 6: enough without returns.
    if (pavail >= divalo) {
        icase = 2;
        divact = divalo;
        divactl = divalo * oprefft;
        takeOut(divact);
        returns(divactl);
        goto done;
    }

    {
        // Step 7: the own returns of the step counted.
        rtnmax(1, iuse, iri, ire, iscd, ndns, small, pavail, ieff2, 0, ccallby, corid1);
        if (pavail < small) {
            iwhy = 5;
            cwhy = "DsaMod Available downstream flow (pavail) = 0";
            goto done;
        }
        const float pavaill = pavail * oprefft;
        if (pavaill >= divalo) {
            icase = 3;
            divact = divalo;
            divactl = divalo * oprefft;
            takeOut(divact);
            returns(divactl);
            goto done;
        }
        icase = 4;
        divact = pavaill;
        divactl = pavaill * oprefft;
        divact1 = divact;
        // The own-return maximum reads avail but does not change it: imcd still holds.
        availz = avail(imcd);
        takeOut(divact);
        returns(divactl);
        leastBelow();
        pavail = avail(imcd);
        shortx = std::max(0.0f, divalo - divact);
        if (shortx < small || pavail < small) goto done;

        // Step 8: the passes.
        if (icx == 45) {
            icase = 5;
            goto done;
        }
        int npass = 0;
        do {
            ++npass;
            icase = 6;
            availz = avail(imcd);
            divactz = divact;
            diwrz1 = diwrz(iuse);
            rtnmax(1, iuse, iri, ire, iscd, ndns, small, pavail, ieff2, 0, ccallby, corid1);
            diwrz2 = diwrz(iuse);
            divmore = 0.8f * std::max(0.0f, std::min(shortx, pavail * oprefft));
            const float divmorel = divmore * oprefft;
            if (divmore <= small) goto done;
            takeOut(divmore);
            returns(divmorel);
            diwrz3 = diwrz(iuse);
            divact = divact + divmore;
            divactl = divact * oprefft;
            leastBelow();
            shortx = std::max(0.0f, divalo - divact);
        } while (shortx > small && avail(imcd) > small && npass < 25);

        if (shortx > small && avail(imcd) > small) {
            io::writeLine(nlog, "");
            io::writeList(nlog, "  DsaMod; Warning_2 ", "Short   = ", shortx * fac,
                          "Avail   = ", avail(imcd) * fac, "Iscd    = ", iscd, "ndns    = ", ndns,
                          "Imcd    = ", imcd, "Diwrz1  = ", diwrz1 * fac,
                          "Diwrz2  = ", diwrz2 * fac, "Diwrz3  = ", diwrz3 * fac);
        }

        // A negative flow left below by the passes goes back into the river; divact stays.
        leastBelow();
        if (avail(imcd) <= -small) {
            const float adjust = avail(imcd);
            const bool note = -adjust <= 10.0f * small;
            if (!note)
                warnNegativeFlow(iscd, imcd, l2, icase, fac, availz, divactz, shortx, pavail,
                                 divmore, divact, adjust);
            takeOut(adjust);
            if (note) {
                io::writeFmt(nlog, "(/,a,a,a12,a,f10.4,a,f10.4,a)",
                             " DsaMod; FYI Adjusting avail for roundoff.",
                             " Water Right = ", corid1, " Adjustment = ", adjust, " cfs or ",
                             adjust * fac, " acft");
                goto done;
            }
            afterCorrection(fac, diwrz1, diwrz2, diwrz3, diwrz(iuse), divmore, pavail, divact);
            if (-adjust >= 10.0f) {
                cwhy = "DsaMod Warning";
                stopReport(icx, l2, iscd, imcd, nd, iuse, icase, fac, divalo, pavail, divactz,
                           divmore, divact, divactl, shortx, adjust, iwhy, cwhy, ccallby, corid1);
            }
            io::writeLine(nlog, " DsaMod; Proceeding on after correcting  for the negative flow.");
            goto done;
        }
        if (dv2.irturn(iuse) <= 3 && divalo > divact + small) ishort = 1;
    }

done:
    // Step 9: the reoperation switch and the least flow left below the source.
    if (divact < small) dv2.ireop = 0;
    walkLeastAfterTake(iscd, ndns, imcd, cname);
    if (avail(imcd) <= -small)
        warnNegativeAvail(icx, l2, iuse, iscd, imcd, ieff2, icase, fac, divalo, divact1, divmore,
                          divact, divactl, ccallby, corid1);
}
