// replace: the replacement reservoirs (operating rules of type 10) for a direct flow right l2
// that stayed short. The rules are tried in the order of their administration numbers; each
// fills its own slots so that it looks like a release rule serving the right's diversion (its
// reservoir and account as source, the right's structure and user as destination, the exchange
// node of the replacement table) and releases through divresp2 (the reservoir is above the
// diversion) or divrplp (by exchange) in replacement mode, limited to the right's remaining
// decree. The first rule after which the right is no longer short ends the search. A rule that
// is off, off this year (the calendar year of the year's last month against iobeg..ioend), whose
// reservoir cannot serve the diversion (irepexp -1), or whose right has no decree left releases
// nothing. The right's step amount divd gains each delivery; every release is written to the
// replacement detail file *.xrp (unit 51) under a heading once a step (ncall(10) counts it).
// divactx: the last rule's release (cfs), 0 below 0.01; reltot and divtot (repx, af) sum the
// step's releases and deliveries and restart at the step's first call (nrepcall 0). Trace with
// ichk 110 for the right named ccall.
#include "reservoirs/reservoirs.h"

#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "releases/releases.h"

namespace {
constexpr int kXrp = 51;

void xrpHeader() {
    io::writeLine(kXrp, "#");
    io::writeLine(kXrp, "#" + std::string(72, '_'));
    io::writeLine(kXrp, std::string("#  Yr Mon     Iter   Count Opr ID       Type     ") +
                            "Source ID    Source Name              " +
                            "Dest. ID     Dest. Name               " +
                            "   Release   Tot-Rel    Divert   Tot-Div" +
                            "    DepAdj      Rel%      Divo    Ishort");
    io::writeLine(kXrp, std::string("# (1) (2)      (3)     (4) (5)          (6)      ") +
                            "(7)          (8)                      " +
                            "(9)          (10)                     " +
                            "      (11)      (12)      (13)      (14)" +
                            "      (15)      (16)      (17)      (18)");
    io::writeLine(kXrp, std::string("#____ ____ _______ _______ ____________ ________ ") +
                            "____________ ________________________ " +
                            "____________ ________________________ " +
                            "__________ _________ _________ _________" +
                            " _________ _________ _________ _________");
}

void traceHeader() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(72, '_'));
    io::writeLine(nlog, " Replace  ");
    io::writeLine(nlog, std::string("  Year  Mon    Iter   Count Opr ID       Type     ") +
                            "Source ID    Source Name              " +
                            "Destin. ID   Destin. Name             " +
                            "   Release   Tot-Rel   l2   lr  ishort" +
                            "    Divert   Tot-Del    DepAdj      Rel%      Divo   DivactX iwhy cwhy");
    io::writeLine(nlog, std::string("   (1)  (2)     (3)     (4) (5)          (6)      ") +
                            "(7)          (8)                      " +
                            "(9)          (10)                     " +
                            "      (11)      (12) (13) (14)    (15)" +
                            "      (16)      (17)      (18)      (19)      (20)      (21) (22) (23)");
}
} // namespace

void replace(const int& iw, const int& l2, const int& nrepcall, float& divactx,
             FVec<int, 200>& ncall) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;

    // Step 1: the set-up and the step's totals on the first call.
    divactx = 0.0f;
    float divacty = 0.0f;
    const float fac = ruleFac();
    if (nrepcall == 0) {
        repx.divtot = 0.0f;
        repx.reltot = 0.0f;
    }
    const bool iout = ind.ichk == 110;
    const int ioutiw = cid.crigid(l2) == charx.ccall ? iw : 0;
    // The calendar year of the year's last month.
    const int cyr12 = sy1.iyrmo(12);

    // Step 2: the replacement rules in the order of their rank.
    for (int n = 1; n <= repx.irepn; ++n) {
        const int nd = repx.ireprnk(n);
        const int lr = repx.irepk(nd);

        // Step 2.1.
        FStr<8> creptyp = "NA";
        int iwhy = 0;
        FStr<48> cwhy = "NA";
        const int ndiv = dv3.idivco(1, l2);
        divactx = 0.0f;
        divacty = 0.0f;
        int ishort = -1;
        const int nr = repx.irepnr(nd);
        float relpct = 0.0f;

        if (opr2.ioprsw(lr) == 0) {
            // Step 2.2.
            iwhy = 1;
            cwhy = "Operating rule is turned off";
        } else if (cyr12 > opr2.ioend(lr) || cyr12 < opr2.iobeg(lr)) {
            // Step 2.3.
            iwhy = 2;
            cwhy = "Operating rule is off this year";
        } else if (repx.irepexp(nd, ndiv) < 0) {
            // The reservoir can serve the diversion neither directly nor by exchange.
            iwhy = 6;
            cwhy = "Diversion cannot be served";
        } else {
            // Step 2.4: the rule's slots for this right.
            opr2.iopdes(1, lr) = ndiv;
            opr2.iopdes(2, lr) = dv3.idivco(2, l2);
            opr2.iopsou(1, lr) = repx.irepnr(nd);
            opr2.iopsou(2, lr) = repx.irepown(nd);
            opr2.iexpoint(lr) = repx.irepexp(nd, ndiv);
            opr2.iopsou(4, lr) = repx.ireptyp(ndiv);
            repx.iopdesr(lr) = 3;
            opr2.iopsou(5, lr) = repx.irepmax(nd);
            opr2.ioprlim(lr) = repx.ireplim(nd);
            float tranlim = -1.0f;
            float divdx = dv3.divd(l2);
            float dcrdivx = dv3.dcrdiv(l2);

            if (dcrdivx - divdx <= 0.001f) {
                // Step 2.5.
                iwhy = 3;
                cwhy = "Remaining water right is zero";
            } else {
                // Step 2.6.
                if (repx.irepexp(nd, ndiv) == 0) {
                    creptyp = "Direct";
                    divresp2(iw, lr, ishort, n, tranlim, dcrdivx, divdx, divactx, divacty,
                             ncall(2));
                    if (divactx <= 0.001f) {
                        iwhy = 4;
                        cwhy = "Direct Diversion is zero";
                    }
                } else {
                    divrplp(iw, lr, ishort, n, tranlim, dcrdivx, divdx, divactx, divacty,
                            ncall(4));
                    creptyp = "Exchange";
                    if (divactx <= 0.001f) {
                        iwhy = 5;
                        cwhy = "Exchange Diversion is zero";
                    }
                }
                if (divactx > 0.001f) {
                    repx.reltot = repx.reltot + divactx * fac;
                    repx.divtot = repx.divtot + divacty * fac;
                    dv3.divd(l2) = dv3.divd(l2) + divacty;
                    relpct = divacty > 0.001f ? divactx / divacty * 100.0f : 0.0f;
                }
                if (dv3.dcrdiv(l2) - dv3.divd(l2) <= -0.001f) {
                    io::writeFmt(nlog, "(a,a12,1x,a12,1x,a8,i5,3f10.3)",
                                 " Replace; Problem diversion > decree ", cid.cresid(nr),
                                 cid.cdivid(ndiv), creptyp, l2, dv3.dcrdiv(l2), dv3.divd(l2),
                                 dv3.dcrdiv(l2) - dv3.divd(l2));
                }
                if (divactx > 0.001f) {
                    // ncall(10) counts the step's *.xrp headers (so at most 1), not records.
                    if (ncall(10) == 0) {
                        xrpHeader();
                        if (iout) traceHeader();
                        ncall(10) = ncall(10) + 1;
                    }
                    io::writeFmt(kXrp,
                                 "(i5,1x, a4,2i8, 1x,a12,1x, a8,1x, 2(a12,1x,a24,1x), 7f10.2, i10)",
                                 sy1.iyrmo(mon), charx.xmonam(mon), ind.iwx, nrepcall + 1,
                                 cid.corid(lr), creptyp, cid.cresid(nr), name1.resnam1(nr),
                                 cid.cdivid(ndiv), name1.divnam1(ndiv), divactx * fac, repx.reltot,
                                 divacty * fac, repx.divtot, (divacty - divactx) * fac, relpct,
                                 opr2.divo(lr) * fac, ishort);
                }
            }
        }

        // Step 2.7.
        if (iout && ioutiw == iw) {
            if ((ncall(10) == 0 && divactx <= 0.001f) || (ncall(10) == 1 && divactx > 0.001f))
                traceHeader();
            io::writeFmt(nlog,
                         "(i5,1x, a4,2i8, 1x,a12,1x, a8,1x, 2(a12,1x,a24,1x), f10.3, f10.1, "
                         "2i5, i8, 6f10.3, i5, 1x, a48)",
                         sy1.iyrmo(mon), charx.xmonam(mon), ind.iwx, nrepcall + 1, cid.corid(lr),
                         creptyp, cid.cresid(nr), name1.resnam1(nr), cid.cdivid(ndiv),
                         name1.divnam1(ndiv), divactx * fac, repx.reltot, l2, lr, ishort,
                         divacty * fac, repx.divtot, (divacty - divactx) * fac, relpct,
                         opr2.divo(lr) * fac, divactx, iwhy, cwhy);
        }
        chekres(nlog, ind.maxres, 1, 10, ind.iyr, mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);

        // Step 2.8.
        if (ishort == 0) break;
    }

    // Step 3: less than 0.01 cfs is no replacement.
    if (divactx < 0.01f) divactx = 0.0f;
}
