// oopbook2: the out-of-priority bookover (operating rule type 8), one visit of the priority walk.
// Water a junior storage right stored out of priority is tracked in the rule's out-of-priority
// plan ip = ireuse (its volume psto2, af). The rule books stored water from account iopsou(2) of
// reservoir nr = iopsou(1) over to the destination: account k = iopdes(2) (or the first -k
// accounts) of reservoir nd = iopdes(1) > 0, whose junior right intern(1) is charged, or the
// plan itself (iopdes(1) = -ip), whose volume alone then shrinks. The bookover is capped by the
// plan's volume less what the senior storage right iopsou(3) can still store (its decree less
// its reservoir's content), by the room in the destination accounts and by the water in the
// source account: an account never goes below zero. Only contents move, no river flow. With a
// plan destination the rule input gives no source reservoir (nr 0): then only the plan's volume
// is settled. Volumes af; divactx = the volume booked as a rate over the step (cfs, 0 below
// 0.001), which the driver adds to its reoperation test. Reasons: 0 booked; 1 switch off; 2
// source off; 3 destination off; 4 plan off; 6 nothing above the senior's storage; 8 no room;
// 9 no source water; 10 nothing booked. The detailed trace of the rule named ccall is on with
// ichk 108.
#include "operations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
// What the trace prints (af, but caprem and divactx rates in cfs; -1 where not computed).
struct Values {
    int iw = 0, l2 = 0, nr = 0, irow = 0, nd = 0, idow = 0, nrwr = 0, ndwr = 0, ip = 0;
    float seniora = -1, tranlim = -1, tarcon = -1, resavl = -1, resalo = -1, caprem = -1;
    float divactx = 0, divaf = 0;
    int iwhy = 0;
    FStr<51> cwhy = "NA";
    FStr<12> destType = "NA";
};

void heading(const Values& v) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(72, '_'));
    io::writeLine(nlog, "  OopBook2; Out-of-Priority Storage (Type 8)");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a12,a,a3,a,a3)",
                 "          Operation Right ID = ", cid.corid(v.l2),
                 " Destination Type = ", v.destType, " Source Type = ", FStr<12>("Reservoir"),
                 " Carrier (Y/N) = ", FStr<3>("No"), " Reuse Plan (Y/N) = ", FStr<3>("No"));
    io::writeLine(nlog, "");
    io::writeLine(nlog, "                                                    Source    Senior"
                        "    Senior                Junior      Plan                Target"
                        "    Source      Dest");
    io::writeLine(nlog,
                  "     iyr mon  day Source ID     iter   iw   l2   nr   nr irow   nd idow"
                  " nrwr ndwr   ip    curown   SeniorA   ritremS   DivOpr1   ritremD   psuply1"
                  "   tranlim    tarcon    resavl    resalo    caprem     RELAF   DIVACTx"
                  "     DIVAF iwhy Comment");
}

void row(const char* label, const Values& v) {
    const int mon = ind.mon;
    const FStr<12> src = v.nr > 0 ? cid.cresid(v.nr) : FStr<12>("NA");
    const float curown = v.irow > 0 ? rs1.curown(v.irow) : -1.0f;
    const float ritrems = v.nrwr > 0 ? rs3.ritrem(v.nrwr) : -1.0f;
    const float ritremd = v.ndwr > 0 ? rs3.ritrem(v.ndwr) : -1.0f;
    const float psto2 = v.ip > 0 ? plancom.psto2(v.ip) : -1.0f;
    io::writeFmt(ind.nlog, "(4x,a4,i5,2x,a3, 1x,i4, a12,1x, 11i5, 14f10.0, i5, 1x,a51)",
                 FStr<4>(label), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src, ind.iwx, v.iw,
                 v.l2, v.nr, v.nr, v.irow, v.nd, v.idow, v.nrwr, v.ndwr, v.ip, curown, v.seniora,
                 ritrems, -1.0f, ritremd, psto2, v.tranlim, v.tarcon, v.resavl, v.resalo, v.caprem,
                 -1.0f, v.divactx, v.divaf, v.iwhy, v.cwhy);
}

// A trace row, the heading first at the rule's first traced row of the run.
void traceRow(const char* label, const Values& v, int& ncallx) {
    if (ncallx == 0) heading(v);
    ncallx = 1;
    row(label, v);
}

[[noreturn]] void stop() {
    io::writeList(io::kScreen, "    Stopped in OopBook2");
    io::writeList(io::kScreen, "    See the *.log file");
    io::writeList(ind.nlog, "    Stopped in OopBook");
    stopRun(1);
}

void setWhy(Values& v, const int& iwhy, const char* cwhy) {
    v.iwhy = iwhy;
    v.cwhy = cwhy;
}

// Steps 2 to 13; returns at the first reason that applies. traced: the In row after step 7.
void book(Values& v, const float& fac, const bool& traced, int& ncallx) {
    const int l2 = v.l2;
    const FStr<12>& id = cid.corid(l2);

    // Step 2: the monthly switch, and the daily one in a daily run.
    {
        FStr<48> cwhy;
        if (ruleSwitchOff(l2, v.iwhy, cwhy, "Month Off")) {
            v.cwhy = cwhy.view();
            return;
        }
    }

    // Step 3: with a plan destination there may be no source reservoir.
    const int nr = opr2.iopsou(1, l2);
    v.nr = nr;
    if (nr > 0) {
        if (rs1.iressw(nr) == 0) return setWhy(v, 2, "Source Reservoir is Off");
        v.irow = accountIndex("OopBook2", id, nr, opr2.iopsou(2, l2));
        chekres(ind.nlog, ind.maxres, 0, 8, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    }

    // Step 4: what the senior storage right can still store.
    const int nrwr = opr2.iopsou(3, l2);
    v.nrwr = nrwr;
    v.seniora = std::max(rs3.dcrres(nrwr) - rs2.cursto(rs3.iresco(1, nrwr)), 0.0f);

    // Step 5: the out-of-priority plan; a rule without one stops the run.
    const int ip = opr1.ireuse(l2);
    if (ip <= 0) {
        const int nlog = ind.nlog;
        io::writeLine(nlog, "  OopBook2; Problem a Type 8 Operating Rule must be tied to");
        io::writeLine(nlog, "            an Out-of-Priority Plan");
        io::writeLine(nlog, "            Recommend you revise the operating rule (*.opr) file");
        stop();
    }
    v.ip = ip;

    // Steps 6 and 7.
    const int nd = opr2.iopdes(1, l2);
    int nro = 0;
    if (nd > 0) {
        v.nd = nd;
        if (rs1.iressw(nd) == 0) return setWhy(v, 3, "Destination Reservoir is Off");
        chekres(ind.nlog, ind.maxres, 0, 8, ind.iyr, ind.mon, nd, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
        const int k = opr2.iopdes(2, l2);
        nro = k > 0 ? 1 : -k;
        v.idow =
            k > 0 ? accountIndex("OopBook2", id, nd, k) : accountRun("OopBook2", id, nd, 1, nro);
        v.ndwr = opr2.intern(l2, 1);
        v.tarcon = rs3.tarmax(nd) - rs2.cursto(nd);
    } else {
        if (-nd != ip) {
            io::writeList(ind.nlog,
                          "  OopBook2; Problem destination plan ID does not equal the plan ID", -nd,
                          ip);
            stop();
        }
        if ((int)plancom.pon(ip) == 0) return setWhy(v, 4, "Destination Plan is Off");
    }
    if (traced) traceRow("In  ", v, ncallx);

    // Step 8: the plan's volume above what the senior right can still store.
    const float tranlim = std::max(plancom.psto2(ip) - v.seniora, 0.0f);
    v.tranlim = tranlim;
    if (tranlim / fac <= 0.001f)
        return setWhy(v, 6, "OOP plan is less than the available Seniors storage");

    // Step 9: a source account limits a plan destination too, so that no account goes below
    // zero.
    float resavl = 99999.0f, resalo = 99999.0f;
    if (nr > 0) resavl = rs1.curown(v.irow);
    if (nd > 0) {
        resalo = 0.0f;
        for (int a = v.idow; a <= v.idow + nro - 1; ++a)
            resalo = resalo + (rs1.ownmax(a) - rs1.curown(a));
    }
    resalo = std::max(resalo, 0.0f);
    v.resavl = resavl;
    v.resalo = resalo;

    // Step 10: no room at the destination, or no water at the source.
    if (resalo / fac <= 0.001f) return setWhy(v, 8, "Destination capacity is zero");
    if (resavl / fac <= 0.001f) return setWhy(v, 9, "Source capacity is zero");

    // Step 11: the volume booked.
    const float caprem = std::max(std::min(resalo, resavl) / fac, 0.0f);
    v.caprem = caprem;
    const float divact = std::max(std::min(caprem, tranlim / fac), 0.0f);
    const float divaf = divact * fac;
    if (divact <= 0.001f) return setWhy(v, 10, "Diversion = 0");
    v.divaf = divaf;

    // Step 12: the bookings: the source, the destination and the plan.
    if (nr > 0) {
        rs2.cursto(nr) = rs2.cursto(nr) - divaf;
        rs1.curown(v.irow) = rs1.curown(v.irow) - divaf;
        sy3.qres(22, nr) = sy3.qres(22, nr) + divaf;
        account.accr(22, v.irow) = account.accr(22, v.irow) + divaf;
    }
    if (nd > 0) {
        const int ndwr = v.ndwr;
        rs3.ritrem(ndwr) = std::max(rs3.ritrem(ndwr) - divaf, 0.0f);
        rs2.cursto(nd) = rs2.cursto(nd) + divaf;
        sy3.qres(4, nd) = sy3.qres(4, nd) + divaf;
        accou(nd, rs2.ownmon, rs1.curown, account.accr, 4, rs1.ownmax, v.idow, nro, resalo, divaf,
              0);
        if (nd == nr) sy3.qres(29, nd) = sy3.qres(29, nd) + divaf;
    }
    plancom.psto2(ip) = std::max(plancom.psto2(ip) - divaf, 0.0f);

    // Step 13: the rule's total.
    opr2.divo(l2) = opr2.divo(l2) + divaf / fac;
}
} // namespace

void oopbook2(const int& iw, const int& l2, float& divactx, int& ncallx) {
    // Step 1: set-up and the trace switch.
    const float fac = ruleFac();
    Values v;
    v.iw = iw;
    v.l2 = l2;
    const bool traced = ruleTraced(108, cid.corid(l2), iw);
    const int nd = opr2.iopdes(1, l2);
    v.destType = nd > 0 ? "Reservoir" : nd < 0 ? "Plan" : "NA";

    book(v, fac, traced, ncallx);

    // Step 14: the result, the trace and the checks of both reservoirs.
    divactx = v.divaf / fac;
    if (divactx < 0.001f) divactx = 0.0f;
    v.divactx = divactx;
    if (traced) traceRow("Out ", v, ncallx);
    if (v.nr > 0)
        chekres(ind.nlog, ind.maxres, 1, 8, ind.iyr, ind.mon, v.nr, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
    if (v.nd > 0)
        chekres(ind.nlog, ind.maxres, 1, 8, ind.iyr, ind.mon, v.nd, rs1.nowner, rs1.curown,
                rs2.cursto, cid.cresid);
}
