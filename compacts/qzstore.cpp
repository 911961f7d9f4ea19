// qzstore: the storage of the named reservoir's program (operating rule type 53), one visit of the
// priority walk. Destination n (n = 1 the base flow, 2 the enhanced flow; ndes = oprlimit - 1,
// at least 1) stores its percent ropdes(nopr, n) of the flow at the partition gauge ns =
// iopsou(1), as the flow partition rule nopr = iopsou(5) (type 54) left it, in account iopdes(2n)
// of the reservoir ndr = iopdes(1). Each part is limited by the least free flow below the gauge,
// the account's free space and the reservoir's room below its capacity and target, and taken out
// of the river at the reservoir's node. When the least flow below the reservoir is smaller than
// the flows at the gauge and at the tributary gauge ns2 = iopsou(3) together, both gauge flows
// are cut in proportion to it first. The second pass also stores iopsou(4) percent of the
// tributary gauge's flow, into the first destination's account, within that account's space and
// the reservoir's room as they stand after the pass's first part. Once a time step; no amount
// goes to the driver. divoww(1..9, l2) and divowwx(l2) keep the step's detail for *.b39: the
// gauge flow, the two averages and percents (over fac), the tributary share, what went into
// each destination's account, and the least flow below the reservoir. Reasons: 1 switch off; 2 a
// later call of the step; 3 no free flow below the gauge or the reservoir; 4 no share of the
// gauge flow; 5 the account full; 6 the reservoir full or at its target. Traced with ichk 153.
// An account that ends above its capacity by more than 0.1 af stops the run; less is the
// rounding of a fill to the brim.
#include "compacts.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"

namespace {

constexpr float kOverTolerance = 0.1f; // af an account may stand above its capacity by rounding

// What the detailed lines show of the call or of one destination pass (acre-feet of the step
// where the line says so).
struct Pass {
    int iacct = 0, n = 0, ndr = 0, irowd = 0, nopr = 0, imcd = 0;
    float pct = 0, availx = 0, availg1 = 0, divact1 = 0, availd = 0, availr = 0, curown1 = 0,
          curown2 = 0, availy = 0, divact2 = 0, divact = 0;
};

void heading(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3)", "  QZStore (Type 53); Operation Right ID = ",
                 cid.corid(l2), " Destination Type = ", FStr<12>("Reservoir"),
                 " Carrier (Y/N) = ", FStr<3>("No"), " Plan (Y/N) = ", FStr<3>("No"));
    io::writeLine(nlog, std::string(" QZStore      iyr  mon  idy")
                            .append(" Source_1    Source_2    Dest_1      ")
                            .append("   iacct     iwx      iw       n      ns     ndr")
                            .append("   irowd    nopr   imcdX     pct    pctS   pctS2")
                            .append("  AvailX AvailG1  AvailG  AvailD  AvailR curown1")
                            .append(" curown2 divact1 AvailX2 divact2  divact divactT iwhy cwhy"));
    std::string u = "____________ ____ ____ ____ ____________ ____________ ____________";
    for (int i = 0; i < 24; ++i) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

void line(const int& iw, const int& l2, const Pass& p, const float& divactt, const int& iwhy,
          const FStr<48>& cwhy, const float& fac) {
    const int mon = ind.mon;
    const int ns = opr2.iopsou(1, l2), ns2 = opr2.iopsou(3, l2);
    const FStr<12> c1 = ns > 0 ? cid.cstaid(ns) : FStr<12>("NA");
    const FStr<12> c2 = ns2 > 0 ? cid.cstaid(ns2) : FStr<12>("NA");
    const FStr<12> c3 = p.ndr > 0 ? cid.cresid(p.ndr) : FStr<12>("NA");
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4,i5, 1x,3a12, 9i8, 15f8.0, i5,1x, a48)",
                 FStr<12>(" QZStore    "), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, c1, c2,
                 c3, p.iacct, ind.iwx, iw, p.n, ns, p.ndr, p.irowd, p.nopr, p.imcd, p.pct, 0.0f,
                 0.0f, p.availx * fac, p.availg1 * fac, p.divact1 * fac, p.availd * fac,
                 p.availr * fac, p.curown1, p.curown2, p.divact1 * fac, p.availy * fac,
                 p.divact2 * fac, p.divact * fac, divactt * fac, iwhy, cwhy);
}

// The account's free space and the reservoir's room below its capacity and target, cfs.
float accountSpace(const int& ia, const float& fac) {
    return std::max(rs1.ownmax(ia) - rs1.curown(ia), 0.0f) / fac;
}
float reservoirRoom(const int& nr, const float& fac) {
    return std::max(std::min(rs3.tarmax(nr) - rs2.cursto(nr), rs1.volmax(nr) - rs2.cursto(nr)),
                    0.0f) /
           fac;
}

// A take at the reservoir's node. The flow state before the take goes into the scratch copy
// avtemp; nothing reads that copy before the next take, so only the call's last take (last)
// makes it.
void take(const float& q, const int& idcd, const float& fac, const bool& last) {
    if (last)
        chekav3(1, 0, ind.maxsta, ind.numsta, sy4.avtemp, sy2b.avail, idcd, ind.nlog, fac,
                daycom.idy, sy1.iyrmo(ind.mon), charx.xmonam(ind.mon), FStr<12>("QZStore"),
                cid.cstaid, name1.stanam1);
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, q, sy2.ndnnod(idcd), idcd);
    chekav3(2, 0, ind.maxsta, ind.numsta, sy4.avtemp, sy2b.avail, idcd, ind.nlog, fac, daycom.idy,
            sy1.iyrmo(ind.mon), charx.xmonam(ind.mon), FStr<12>("QZStore"), cid.cstaid,
            name1.stanam1);
}

} // namespace

void qzstore(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;
    const FArray<float, 1>& avail = sy2b.avail;
    const float fac = ruleFac();

    // Step 1: count the call and the heading of the trace.
    ncallx = ncallx + 1;
    const bool on = ind.ichk == 153;
    const bool traced = on && cid.corid(l2) == charx.ccall;
    if (on && ncallx == 1) io::writeFmt(nlog, "(/, 72('_'),/ ' QZStore; ID = ', a12)", cid.corid(l2));
    if (traced && ncallx == 1) heading(l2);
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    float divactt = 0.0f;
    Pass p;
    const auto early = [&]() {
        if (traced) line(iw, l2, p, divactt, iwhy, cwhy, fac);
    };
    // A stop writes the heading and the line whatever the trace.
    const auto stop = [&]() {
        heading(l2);
        line(iw, l2, p, divactt, iwhy, cwhy, fac);
        stopPrimitive("QZStore", true);
    };

    // Step 2: the switch, and one call a time step.
    const bool off = ruleSwitchOff(l2, iwhy, cwhy, "Monthly switch Off");
    opr2.icallop(l2) = opr2.icallop(l2) + 1;
    if (opr2.icallop(l2) > 1) {
        iwhy = 2;
        cwhy = "Limited to one call per time step";
    }
    if (off || opr2.icallop(l2) > 1) return early();

    // Step 3: the free flow checked for a node below 0.
    chekava(ind.numsta, avail, FStr<8>("QZStore "));

    // Step 4. The results read are those of a flow partition rule.
    const int nopr = opr2.iopsou(5, l2);
    const int ns = opr2.iopsou(1, l2), ns2 = opr2.iopsou(3, l2);
    p.nopr = nopr;
    if (nopr < 1 || nopr > ind.numopr || opr2.ityopr(nopr) != 54) {
        io::writeFmt(nlog, "(/,a,i5,a)", "  QZStore; Problem the flow partition rule (nopr) = ",
                     nopr, " is not a type 54 rule");
        stop();
    }
    dnmfso2(ind.maxsta, avail, sy2.idncod, ns, sy2.ndnnod(ns), p.imcd, cid.corid(l2));
    const float availx = avail(p.imcd);
    p.availx = availx;
    if (availx <= 0.001f) {
        iwhy = 3;
        cwhy = "Available flow below stream gage (AvailX) = 0";
        return early();
    }

    // Step 5: the step's detail values for the rule detail file.
    opr2.divoww(1, l2) = avail(ns);
    opr2.divoww(2, l2) = opr2.ropdes(nopr, 3) / fac;
    opr2.divoww(3, l2) = opr2.ropdes(nopr, 4) / fac;
    opr2.divoww(4, l2) = opr2.ropdes(nopr, 1) / fac;
    opr2.divoww(5, l2) = opr2.ropdes(nopr, 2) / fac;
    opr2.divoww(6, l2) = opr2.ropdes(nopr, 5);
    for (int j = 7; j <= 9; ++j) opr2.divoww(j, l2) = 0.0f;

    // Step 6: the destination reservoir and the least free flow below it.
    const int ndr = opr2.iopdes(1, l2);
    p.ndr = ndr;
    if (ndr <= 0) {
        io::writeFmt(nlog, "(/,a,i5)", "  QZStore; Problem destination reservoir (ndr) = ", ndr);
        stop();
    }
    const int idcd = rs2.irssta(ndr);
    int imcdy = 0;
    dnmfso2(ind.maxsta, avail, sy2.idncod, idcd, sy2.ndnnod(idcd), imcdy, cid.corid(l2));
    const float availy = avail(imcdy);
    p.availy = availy;
    opr2.divowwx(l2) = availy;
    if (availy <= 0.001f) {
        iwhy = 3;
        cwhy = "Available flow below destination (AvailY) = 0";
        return early();
    }

    // Step 7: a losing reach between the gauges and the reservoir.
    float availg1 = avail(ns), availg2 = avail(ns2);
    const float rtot = availg1 + availg2;
    const float rlossx = rtot - availy;
    if (rlossx >= 0.001f) {
        availg1 = availg1 - availg1 * rlossx / rtot;
        availg2 = availg2 - availg2 * rlossx / rtot;
    }
    p.availg1 = availg1;

    // Step 8: each destination's store.
    const int ndes = std::max((int)opr2.oprlimit(l2) - 1, 1);
    for (int n = 1; n <= ndes; ++n) {
        iwhy = 0;
        cwhy = "NA";
        p.n = n;
        p.divact2 = 0.0f;

        // 8.1 to 8.3: the share of the gauge flow, the account's space and the reservoir's room.
        const float pct = opr2.ropdes(nopr, n);
        p.pct = pct;
        float divact = pct * availg1 / 100.0f;
        if (divact <= 0.001f) {
            iwhy = 4;
            cwhy = "Gaged flow * pct (AvailG) for this time = 0";
        }
        const int iacct = opr2.iopdes(2 * n, l2);
        p.iacct = iacct;
        const int irowd = accountIndex("QZStore", cid.corid(l2), ndr, iacct);
        p.irowd = irowd;
        const float availd = accountSpace(irowd, fac);
        p.availd = availd;
        if (availd <= 0.001f) {
            iwhy = 5;
            cwhy = "Available space in res account is zero";
        }
        const float availr = reservoirRoom(ndr, fac);
        p.availr = availr;
        if (availr <= 0.001f) {
            iwhy = 6;
            cwhy = "Available space in res storage or target is zero";
        }

        // 8.4 and 8.5: the share of the gauge flow.
        divact = std::min(std::min(divact, availd), std::min(availx, availr));
        divactt = divactt + divact;
        const float first = divact;
        float divaf = divact * fac;
        p.divact1 = first;
        p.curown1 = rs1.curown(irowd);
        take(divact, idcd, fac, n == ndes && n != 2);
        rs1.curown(irowd) = rs1.curown(irowd) + divaf;
        rs2.cursto(ndr) = rs2.cursto(ndr) + divaf;
        opr2.divoww(6 + n, l2) = opr2.divoww(6 + n, l2) + divact;

        // 8.6: the tributary share, into the first destination's account, within the space
        // that account and the reservoir have left now.
        int irowd2 = 0;
        float divaf2 = 0.0f;
        if (n == 2) {
            irowd2 = accountIndex("QZStore", cid.corid(l2), ndr, opr2.iopdes(2, l2));
            const float pct2 = (float)opr2.iopsou(4, l2);
            const float divact2 =
                std::max(0.0f, std::min(std::min(accountSpace(irowd2, fac), reservoirRoom(ndr, fac)),
                                        pct2 * availg2 / 100.0f));
            p.divact2 = divact2;
            divactt = divactt + divact2;
            divaf2 = divact2 * fac;
            take(divact2, idcd, fac, n == ndes);
            rs1.curown(irowd2) = rs1.curown(irowd2) + divaf2;
            rs2.cursto(ndr) = rs2.cursto(ndr) + divaf2;
            opr2.divoww(7, l2) = opr2.divoww(7, l2) + divact2;
            divact = first + divact2;
            divaf = first * fac + divaf2;
        }
        p.divact = divact;
        p.curown2 = rs1.curown(irowd);

        // 8.7: booking.
        sy3.qres(18, ndr) = sy3.qres(18, ndr) + divaf;
        account.accr(18, irowd) = account.accr(18, irowd) + first * fac;
        if (n == 2) account.accr(18, irowd2) = account.accr(18, irowd2) + divaf2;
        sy3.qdiv(26, idcd) = sy3.qdiv(26, idcd) + divact;

        // 8.8. The store stays within the space, so an account above its capacity by no more
        // than the rounding of the single-precision fill (0.1 af) is full, not over.
        if (rs1.curown(irowd) > rs1.ownmax(irowd) + kOverTolerance) {
            io::writeFmt(nlog, "(/,a,f8.0,a,f8.0,/,a)",
                         "  QZStore; Warning destination account storage   = ", rs1.curown(irowd),
                         " is greater than the accoount capacity = ", rs1.ownmax(irowd),
                         "          Excess storage is left at source.");
            stop();
        }

        // 8.9 and 8.10: the rule's total, the accounts checked and the pass traced.
        opr2.divo(l2) = opr2.divo(l2) + divaf / fac;
        chekres(nlog, ind.maxres, 1, 53, ind.iyr, ind.mon, ndr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
        if (traced) line(iw, l2, p, divactt, iwhy, cwhy, fac);
    }

    // Step 9: small negative free flows set to 0.
    int nbug = 0;
    roundof(sy2b.avail, ind.numsta, 8, 22, nbug);
}
