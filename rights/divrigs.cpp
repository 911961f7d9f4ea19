// divrigs: the seasonal water right rule (type 36), one visit of the priority walk (cfs). The
// rule's source is a direct flow right ndr, its destination a diversion structure nd; it diverts
// only in the months the monthly switch allows (in a daily run from day n for a switch n > 0,
// through day n for -n). The diversion is made at the node of the right's structure, up to the
// least of the destination's capacity left, the right's decree left and the destination user's
// demand left (divsw under demand types 4 and 5, else divreq), limited by the least free flow at
// and below the node, where the node's free flow counts its current-step return credit currtn
// (0 or negative). More than that flow is taken only through one own-return maximum, and a second
// one under variable efficiency (ieffmax 1); there are no passes. A negative avail left at the
// node after the take goes into its return credit, so that a later visit at the node sees less;
// a flow below -0.001 cfs left on the path stops the run. Books demand, use, structure, right,
// node (qdiv column 8 for a transmountain user, else 5) and rule (divo) totals and the owner
// shares. ishort is 1 when the destination stays short; the call location is recorded only
// then. Clears the shared print flag ioutx. The trace of the rule named ccall is on with ichk
// 136; iopout = -(diversion node) adds labelled lines (af).
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "walkspeed/walkspeed.h"

namespace {
constexpr float small = 0.001f;

void take(const float& amount, const int& ndns, const int& iscd) {
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, amount, ndns, iscd);
}

// Ten values of every node a line, in af.
void nodeLines(const char* label, const FArray<float, 1>& a, const float& fac) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, label);
    for (int i1 = 1; i1 <= ind.numsta; i1 += 10) {
        const int n = std::min(10, ind.numsta - i1 + 1);
        FVec<float, 10> af;
        for (int j = 1; j <= n; ++j) af(j) = a(i1 + j - 1) * fac;
        io::writeFmt(nlog, "(10f8.0)", ioRun(&af(1), n));
    }
}

// Flow below -0.001 cfs left on the path below the diversion.
[[noreturn]] void negativeStop(const int& iw, const int& l2, const int& iuse, const int& iscd,
                               const int& imcd, const float& divact, const float& fac) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const int l1 = 5; // the walk's kind of an operating rule
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Divrig Print 5      iyr  mon       iw       l1       l2     iuse"
                        "     iscd     imcd    divact     avail");
    io::writeFmt(nlog, "(a16,i8,1x,a4,6i9,2f10.2)", "  Divrig Print 5", sy1.iyrmo(mon),
                 charx.xmonam(mon), iw, l1, l2, iuse, iscd, imcd, divact * fac,
                 sy2b.avail(imcd) * fac);
    nodeLines("  Divrig: avail  ", sy2b.avail, fac);
    nodeLines("  Divrig: river  ", sy2b.river, fac);
    stopPrimitive("Divrig");
}

void traceHeader() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  DivRigS     iyr mon   idy Rule ID      Right ID          iw     ndr"
                        "      nd    iuse    iscd    imcd DivReqX  DivAlo  CurRtn  Pavail  DIVACT"
                        "    DivO iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ ____________ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ ____ ________________________________________________");
}
} // namespace

void divrigs(const int& iw, const int& l2, int& ishort, int& ncallx) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    FArray<float, 1>& avtemp = sy4.avtemp;
    const float fac = ind.factor * (float)sy1.mthday(mon);
    const FStr<12> ccallby = "DivRigS";
    const bool iout = ruleTraced(136, cid.corid(l2), iw);

    const int ndr = opr2.iopsou(1, l2);
    const int nd1 = dv3.idivco(1, ndr);
    const int iscd = dv1.idvsta(nd1);
    const int nd = opr2.iopdes(1, l2);
    const int iuse = dv1.nduser(nd) + dv3.idivco(2, ndr) - 1;
    const int ndns = sy2.ndnnod(iscd);
    const bool transmountain = dv2.irturn(iuse) == 4;
    const bool detail = ind.iopout == -iscd;

    // Step 1: starting values.
    float divact = 0.0f, divalo = 0.0f, pavail = 0.0f, divreqx = 0.0f;
    ishort = 0;
    int ieff2 = 1, imcd = -1, iwhy = 0;
    const int icx = 36;
    FStr<48> cwhy = "NA";
    bool booked = true;
    float decree = 0.0f, capacity = 0.0f;

    // Step 2: nothing outside the rule's season.
    if (ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch Off")) goto trace;

    // Step 3: nothing while the destination is off.
    if (dv1.idivsw(nd) == 0) {
        iwhy = 3;
        cwhy = "Destination is off";
        goto owners;
    }

    // Step 4: the destination user's demand, the right's decree and the capacity left.
    bases.ioutx = 0;
    divreqx = wel.idemtyp > 3 ? sy2b.divsw(iuse) : sy2b.divreq(iuse);
    decree = dv3.dcrdiv(ndr) - dv3.divd(ndr);
    capacity = dv1.divcap(nd) - dv1.divmon(nd);
    if (divreqx < small) {
        iwhy = 4;
        cwhy = "Demand is zero";
        goto owners;
    }
    if (decree <= small) {
        iwhy = 5;
        cwhy = "Remaining decree is zero";
        goto owners;
    }
    if (capacity <= small) {
        iwhy = 6;
        cwhy = "Remaining capacity is zero";
        goto owners;
    }

    // Step 5: the trial flow, with the node's return credit unless the user is transmountain.
    for (int n = 1; n <= numsta; ++n) avtemp(n) = avail(n);
    if (!transmountain) avtemp(iscd) = avtemp(iscd) + sy3.currtn(iscd);
    if (avtemp(iscd) <= small) {
        if (dv2.irturn(iuse) <= 3) ishort = 1;
        iwhy = 7;
        cwhy = "Avail is zero";
        goto owners;
    }

    {
        // Step 6: the allowance and the least trial flow at and below the node.
        divalo = std::max(0.0f, std::min({capacity, decree, divreqx}));
        if (detail) io::writeList(nlog, " Divrig; Step 4 divalo = ", divalo * fac);
        const int iri = dv2.nrtn(iuse);
        const int ire = dv2.nrtn(iuse + 1) - 1;
        dnmfso2(ind.maxsta, avtemp, sy2.idncod, iscd, ndns, imcd, ccallby);
        pavail = avtemp(imcd);
        if (transmountain) pavail = std::min(pavail, sy2.qstern(nd));
        pavail = std::max(pavail, 0.0f);

        // Step 7: the take, with the user's own returns where the flow falls short.
        if (transmountain) {
            // a. The returns first, then the take; the rest of the user's cap goes down.
            divact = std::max(0.0f, std::min(divalo, pavail));
            rtnsec(icx, divact, l2, iuse, iscd, nd, ieff2);
            take(divact, ndns, iscd);
            sy2.qstern(nd) = sy2.qstern(nd) - divact;
        } else {
            if (pavail >= divalo) {
                // b. The flow is enough for the whole allowance.
                divact = divalo;
                take(divact, ndns, iscd);
                rtnsec(icx, divact, l2, iuse, iscd, nd, ieff2);
            } else {
                // c. The user's own returns of the step counted.
                rtnmax(1, iuse, iri, ire, iscd, ndns, small, pavail, ieff2, 0, ccallby,
                       cid.corid(l2));
                if (pavail >= divalo) {
                    divact = divalo;
                    take(divact, ndns, iscd);
                    rtnsec(icx, divact, l2, iuse, iscd, nd, ieff2);
                } else {
                    divact = pavail;
                    if (divact < small) {
                        iwhy = 8;
                        cwhy = "Diversion is zero";
                        booked = false;
                        goto book;
                    }
                    take(divact, ndns, iscd);
                    rtnsec(icx, divact, l2, iuse, iscd, nd, ieff2);
                    int imcd2 = iscd;
                    dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, ndns, imcd2, ccallby);
                    if (effmaxc.ieffmax == 1 && avail(imcd2) > small) {
                        float pavail2 = 0.0f;
                        rtnmax(2, iuse, iri, ire, iscd, ndns, small, pavail2, ieff2, 0, ccallby,
                               cid.corid(l2));
                        pavail = pavail2;
                        const float more = std::max(0.0f, std::min(pavail2, divalo - divact));
                        if (more > small) {
                            take(more, ndns, iscd);
                            rtnsec(icx, more, l2, iuse, iscd, nd, ieff2);
                            divact = divact + more;
                        }
                    }
                    if (dv2.irturn(iuse) <= 3 && divalo > divact + small) ishort = 1;
                }
            }

            // Step 8: a negative flow left at the node is charged to its return credit.
            if (avail(iscd) < 0.0f) {
                sy3.currtn(iscd) = sy3.currtn(iscd) + avail(iscd);
                availSet(avail, iscd, 0.0f);
            }
        }
        if (detail) io::writeList(nlog, " Divrig; Step 5a pavail = ", pavail * fac, divact * fac);

        // Step 9: the run stops on a flow of -0.001 cfs or less left on the path.
        int imcd3 = iscd;
        dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, ndns, imcd3, ccallby);
        if (avail(imcd3) <= -small) negativeStop(iw, l2, iuse, iscd, imcd3, divact, fac);
    }

book:
    // Step 10: the diversion booked to demand, use, structure, right, node and rule.
    if (booked) {
        if (wel.idemtyp <= 3) {
            sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
        } else {
            sy2b.divreq(iuse) = std::max(0.0f, sy2b.divreq(iuse) - divact);
            sy2b.divsw(iuse) = sy2b.divsw(iuse) - divact;
        }
        dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        dv3.divd(ndr) = dv3.divd(ndr) + divact;
        if (transmountain)
            sy3.qdiv(8, iscd) = sy3.qdiv(8, iscd) + divact;
        else
            sy3.qdiv(5, iscd) = sy3.qdiv(5, iscd) + divact;
        opr2.divo(l2) = opr2.divo(l2) + divact;
    }
    if (divact > small) dv2.iretsw = 1;
    if (divalo > divact + small) ishort = 1;

owners:
    // Step 11: the diversion shared among the destination's owners.
    if (divact > small && divownc.ndown(nd + 1) - divownc.ndown(nd) > 1)
        accdiv(nlog, divownc.maxownd, nd, divact, divownc.ndown, divownc.divownp, divownc.divownq,
               fac, ind.iopout, iscd, sy1.iyrmo(mon), charx.xmonam(mon), divownc.divnamo);

trace:
    // Step 12: the trace, and the call location when the destination stays short.
    if (iout) {
        ncallx = ncallx + 1;
        if (ncallx == 1) traceHeader();
        io::writeFmt(nlog, "(a12,i5,1x,a4,i5,1x,a12,1x,a12,7i8,6f8.0,i5,1x,a48)", "  DivRigS   ",
                     sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, cid.corid(l2), cid.crigid(ndr),
                     iw, ndr, nd, iuse, iscd, imcd, divreqx * fac, divalo * fac,
                     sy3.currtn(iscd) * fac, pavail * fac, divact * fac, opr2.divo(l2) * fac, iwhy,
                     cwhy);
    }
    if (ishort == 1) getcall(iscd, walkCallAt(iscd));
}
