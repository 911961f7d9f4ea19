// splatte: the compact delivery (operating rule type 40) of the supply of the compact plan nsp =
// iopsou(1). Two callers: the walk, for a rule whose destination is an instream flow
// (iopdesr 1, iopdes(1) the station): the plan releases at its node the least of its supply and
// 99999 af over the step, and the free flow at the station's node alone falls by it; and the
// direct-right branch of the walk, for a direct flow right l2d junior to the rule that stayed
// short (iopdesr 3, nd its diversion): the diversion takes what it still needs within its
// capacity, its decree and the flow down to the plan's node, by the diversion solver with its
// own returns, while the plan releases the same amount at its node (an exchange; the plan's
// supply does not limit the diversion and ends at 0 at the least; the take runs on below the
// plan's node, where the release offsets it). A diversion whose river does not pass the plan's
// node cannot exchange, and an instream flow that is neither at the plan's node nor below it is
// never reached by the release: both get nothing. The plan's supply falls by what is delivered.
// Amounts cfs; fac = af per cfs of the step. divactx = the amount delivered, ishort 1 when a
// diversion stays short. Every delivery above 0.001 cfs is listed in the check file.
// Reasons: 0 delivered; 1 switch off; 2 no plan supply; 3 to 5 no demand, capacity or decree;
// 6 plan or diversion off; 7 no allowance; 8 and 17 nothing to deliver; 18 the plan is not
// downstream of the diversion, or not at or above the instream flow. The detailed trace
// (ichk 140) shows the rule named ccall or "Compact_Isf".
#include "compacts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"

namespace {
const FStr<8> kName = "splatte";

struct Values {
    int nsp = 0, idcd = 0, iuse = -1, imcd = 0, imcd11 = -1, ncarry = 0, kind = 0;
    float oprefft = 1.0f, divreq1 = 0, divcap1 = 0, dcrdiv1 = 0, alocfs = 0, pavail = 0,
          pavail2 = 0, relact = 0, divact = 0, divalo = 0;
    int iwhy = -1;
    FStr<48> cwhy = "N/A";
    FStr<12> cdest = "-1";
};

bool dailyRun() { return daycom.iday == 1; }

void traceHeading(const int& l2, const Values& v) {
    const int nlog = ind.nlog;
    const FStr<12> dtype = v.kind == 3 ? "Diversion" : v.kind == 1 ? "Instream" : "NA";
    const FStr<12> ctype = v.kind == 3 ? "Diversion" : "Instream";
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3,a,a3,a,a12,a,a3,a,a12)",
                 "  SPlatte (Type 40); Operation Right ID = ", cid.corid(l2),
                 " Destination Type = ", dtype, " Carrier (Y/N) = ", FStr<3>("No"),
                 " T&C Plan (Y/N) = ", FStr<3>("No"), " Reuse Plan (Y/N) = ", FStr<3>("No"),
                 " Diversion Type = ", ctype, " Called by Replace = ", FStr<3>("No"),
                 " Release to River = ", FStr<12>("NA"));
    io::writeLine(nlog, std::string("  Where Divreq1 = Demand, Divcap1 = Remaining capacity,")
                            .append(" Dcrdiv1 = Remaining decree, Pavail = Exchange limit,")
                            .append(" Alocfs = Plan supply, Relact = Plan release, ")
                            .append(" Divact = Diversion"));
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string("  SPlatte     Iyr  Imo  Day")
                            .append(" Source ID    Dest ID      Min ID      ")
                            .append("    # Iter  iwx   l2 ndX iuseX iDep imdcE nCarry  iprint")
                            .append(" DivEff1 OprEffT Divreq1 Divcap1 Dcrdiv1  Alocfs")
                            .append("  Pavail Pavail2  RelAct  DIVACT")
                            .append(" iwhy cwhy"));
    const std::string six = " _______ _______ _______ _______ _______ _______";
    io::writeLine(nlog, std::string(" ___________ ____ ____ ____")
                            .append(" ____________ ____________ ____________")
                            .append(" ____ ____ ____ ____ ____ ____ ____ ____")
                            .append(six)
                            .append(six)
                            .append(" ____ ____________________________________"));
}

void traceLine(const int& iw, const int& l2, const int& nd, const int& ncallx, const Values& v,
               const float& fac) {
    const int mon = ind.mon;
    const FStr<12> cplan = v.nsp > 0 ? plancom.pid(v.nsp) : FStr<12>("-1");
    const FStr<12> cmin = v.imcd > 0 ? cid.cstaid(v.imcd) : FStr<12>("NA");
    float diveff1 = 100.0f;
    if (v.kind == 3) diveff1 = v.iuse > 0 ? dv3.diveff(mon, v.iuse) : -1.0f;
    const int ndx = v.kind == 3 ? nd : -1;
    const FStr<36> why = v.cwhy.view();
    const char* f = dailyRun() ? "(a12,i5,1x,a4,i5,3(1x,a12),8i5,2i8,10f8.3,i5,1x,a36)"
                               : "(a12,i5,1x,a4,i5,3(1x,a12),8i5,2i8,10f8.1,i5,1x,a36)";
    io::writeFmt(ind.nlog, f, FStr<12>("  SPlatte   "), sy1.iyrmo(mon), charx.xmonam(mon),
                 daycom.idy, cplan, v.cdest, cmin, ncallx, ind.iwx, iw, l2, ndx, v.iuse, 0,
                 v.imcd11, v.ncarry, 1, diveff1, v.oprefft * 100.0f, v.divreq1 * fac,
                 v.divcap1 * fac, v.dcrdiv1 * fac, v.alocfs * fac, v.pavail * fac,
                 v.pavail2 * fac, std::fabs(v.relact) * fac, v.divact * fac, v.iwhy, why);
}

// Whether node lower lies on the river below node upper.
bool liesBelow(const int& upper, const int& lower) {
    int n = sy2.idncod(upper);
    for (int i = 1; i < sy2.ndnnod(upper) && n > 0; ++i) {
        if (n == lower) return true;
        n = sy2.idncod(n);
    }
    return false;
}

// Where the steps before the end sent the call: the end's short test applies to a diversion
// coming from steps 7, 9 or 11, the negative guard to all but reasons 1 and 2.
enum class End { early, guard, shortTest };

// Steps 4 to 11: the delivery itself, from the switch to the bookkeeping.
End deliver(const int& l2, const int& l2d, int& nd, int& ishort, const float& fac, Values& v) {
    // Step 4: the monthly and daily switch.
    if (ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly Switch is off")) return End::early;

    // Step 5: the plan's supply; a plan that is off marks the rule off.
    const int nsp = v.nsp;
    const int iscd = plancom.ipsta(nsp);
    const int ndns = sy2.ndnnod(iscd);
    v.alocfs = std::max(0.0f, plancom.psuply(nsp));
    if (v.alocfs <= 0.001f) {
        v.iwhy = 2;
        v.cwhy = "Plan Supply = zero";
        return End::early;
    }
    bool off = std::trunc(plancom.pon(nsp)) == 0.0f;

    // Step 6: the destination's limit (none for an instream flow).
    int ndne = 0;
    if (v.kind == 3) {
        if (dv1.idivsw(nd) == 0) off = true;
        v.idcd = dv1.idvsta(nd);
        ndne = sy2.ndnnod(v.idcd) - ndns;
        v.iuse = dv1.nduser(nd) + dv3.idivco(2, l2d) - 1;
        v.divreq1 = sy2b.divreq(v.iuse) / v.oprefft;
        if (v.divreq1 < 0.001f) {
            v.iwhy = 3;
            v.cwhy = "Destination Demand (divreq1) is 0";
            return End::guard;
        }
        v.divcap1 = dv1.divcap(nd) - dv1.divmon(nd);
        if (v.divcap1 < 0.001f) {
            v.iwhy = 4;
            v.cwhy = "Destination Capacity (divcap1) is 0";
            return End::guard;
        }
        v.dcrdiv1 = dv3.dcrdiv(l2d) - dv3.divd(l2d);
        if (v.dcrdiv1 < 0.001f) {
            v.iwhy = 5;
            v.cwhy = "Remaining Decree (dcrdiv1) is 0";
            return End::guard;
        }
        // The exchange runs from the diversion down to the plan: without the plan's node below
        // it the solver would have no reach to take from.
        if (ndne <= 0 || !liesBelow(v.idcd, iscd)) {
            v.iwhy = 18;
            v.cwhy = "Plan is not downstream of the Diversion";
            return End::guard;
        }
        v.divalo = std::min({v.divcap1, v.dcrdiv1, v.divreq1});
    } else {
        v.idcd = ifr.ifrsta(nd);
        // The plan's release reaches only the stations at its node and below it; one above it
        // would be reserved water the release never brings.
        if (v.idcd != iscd && !liesBelow(iscd, v.idcd)) {
            v.iwhy = 18;
            v.cwhy = "Plan is not downstream of the Diversion";
            return End::guard;
        }
        v.divalo = 99999.0f / fac;
    }

    // Step 7: the plan or the diversion off, or nothing allowed.
    if (off) {
        v.iwhy = 6;
        v.cwhy = "Plan or Div or Res is off";
        return End::shortTest;
    }
    if (v.divalo <= 0.001f) {
        v.iwhy = 7;
        v.cwhy = "Demand or Capacity = 0";
        return End::shortTest;
    }

    // Step 8: the amount: the diversion by the solver, or the plan's supply to the instream flow.
    float divact = 0.0f;
    if (v.kind == 3) {
        int ioutin = 0, ieff2 = 1, icase = 0;
        float divactl = 0.0f;
        const int iresw = 0;
        int iwhy = 0;
        dsamod({40, l2d, v.idcd, ndne, nd, v.iuse, iresw, v.divalo, v.oprefft}, ieff2, fac, ishort,
               {ioutin, v.imcd, v.pavail, divact, divactl, icase, iwhy, v.cwhy},
               {FStr<12>("Splatte"), cid.corid(l2)});
        v.iwhy = iwhy;
        v.relact = -divact;
        // The take runs on past the plan's node to the outlet, as every take does; the plan's
        // release there (step 10) offsets it, so the river below the plan keeps its flow.
        if (divact > 0.0f) {
            sy2b.avinp(iscd) = sy2b.avinp(iscd) - divact;
            takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, divact, ndns, iscd);
        }
    } else {
        v.pavail = 99999.0f / fac;
        divact = std::max(0.0f, std::min({v.divalo, v.pavail, v.alocfs}));
        v.relact = -divact;
        v.divact = divact;
        if (divact <= 0.001f) {
            v.iwhy = 8;
            v.cwhy = "Exchange potential (Pavail)= 0";
            return End::guard;
        }
        takou2(40, ind.maxsta, sy2b.avail, sy2.idncod, divact, 1, v.idcd);
    }
    v.divact = divact;

    // Step 9: reason 0, unless nothing was delivered.
    v.iwhy = 0;
    v.cwhy = "N/A";
    if (divact <= 0.001f) {
        v.iwhy = 17;
        v.cwhy = "Available flow with River return = 0";
        return End::shortTest;
    }

    // Step 10: the plan's release at its node and below it.
    takout(sy2b.avail, sy2b.river, sy2b.avinp, sy2.idncod, v.relact, ndns, iscd);

    // Step 11: the bookkeeping of the diversion and of the plan.
    if (v.kind == 3) {
        int n = v.idcd;
        int imcd = n;
        for (int i = 1; i <= sy2.ndnnod(v.idcd) && n > 0; ++i) {
            if (n == opr2.iexpoint(l2)) break;
            if (sy2b.avail(n) < sy2b.avail(imcd)) imcd = n;
            n = sy2.idncod(n);
        }
        v.imcd = v.imcd11 = imcd;
        v.pavail2 = std::max(0.0f, sy2b.avail(imcd));
        dv1.usemon(v.iuse) = dv1.usemon(v.iuse) + divact;
        sy2b.divreq(v.iuse) = sy2b.divreq(v.iuse) - divact;
        dv1.divmon(nd) = dv1.divmon(nd) + divact;
        dv3.divd(l2d) = dv3.divd(l2d) + divact;
    }
    plancom.psuply(nsp) = std::max(0.0f, plancom.psuply(nsp) - divact);
    const int t = plancom.iplntyp(nsp);
    if (t == 3 || t == 5) plancom.psto2(nsp) = std::max(0.0f, plancom.psto2(nsp) - divact * fac);
    if (t == 4 || t == 6 || t == 11) sy3.qdiv(36, iscd) = sy3.qdiv(36, iscd) + divact;
    return End::shortTest;
}

void listing(const int& l2, const int& ncallx, const Values& v, const float& fac) {
    const int nchk = ind.nchk;
    const int mon = ind.mon;
    if (ncallx == 1) {
        io::writeLine(nchk, "");
        io::writeFmt(nchk, "(a,a12)", "  SPlatte (Type 40); Operation Right ID = ", cid.corid(l2));
        io::writeLine(nchk, std::string("  SPlatte     Iyr Imo   Day")
                                .append(" Source ID    Dest ID      Min ID           DIVACT"));
        io::writeLine(nchk, std::string(" ___________ ____ ____ ____")
                                .append(" ____________ ____________ ____________ __________"));
    }
    const FStr<12> cmin = v.imcd > 0 ? cid.cstaid(v.imcd) : FStr<12>("NA");
    io::writeFmt(nchk, "(a12, i5, 1x,a4, i5, 3(1x,a12), 1x, f10.0)", FStr<12>("  SPlatte   "),
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, plancom.pid(v.nsp), v.cdest, cmin,
                 v.divact * fac);
}
} // namespace

void splatte(const int& iw, const int& l2, const int& l2d, int& ishort, int& nd, float& divactx,
             int& ncallx) {
    const int nlog = ind.nlog;
    const float fac = ruleFac();
    divactx = 0.0f;
    ishort = 0;
    Values v;

    // Step 1: the destination and its ID.
    v.kind = repx.iopdesr(l2);
    if (v.kind == 3) {
        v.cdest = cid.cdivid(nd);
    } else if (v.kind == 1) {
        nd = opr2.iopdes(1, l2);
        v.cdest = cid.cifrid(nd);
        v.iuse = 0;
    }
    const bool traced = ind.ichk == 140 && (cid.corid(l2) == charx.ccall ||
                                            cid.corid(l2) == FStr<12>("Compact_Isf"));

    // Step 2: the compact plan; a rule without one stops the run.
    v.nsp = opr2.iopsou(1, l2);
    if (v.nsp <= 0) {
        io::writeLine(nlog, "  SCompact Problem; wrong source type");
        traceHeading(l2, v);
        traceLine(iw, l2, nd, ncallx, v, fac);
        stopPrimitive("SPlatte", true);
    }

    // Step 3: the losses of the rule's carriers and reaches.
    {
        int ioprloss = 0, nriver = 0, ncnum = 0, internl = 0;
        float oprlost = 0.0f, opreff1 = 0.0f, tranloss = 0.0f;
        v.ncarry = 0;
        setloss(nlog, l2, opr2.intern, opr2.oprloss, opr2.oprlossc, ioprloss, v.ncarry, nriver,
                ncnum, oprlost, opreff1, v.oprefft, tranloss, opr2.internt, internl, cid.corid(l2));
    }
    chekava(ind.numsta, sy2b.avail, kName);

    const End end = deliver(l2, l2d, nd, ishort, fac, v);

    // Step 12: the short flag and the amount delivered at the destination.
    if (end != End::early) {
        if (end == End::shortTest && v.kind == 3 && v.divalo > v.divact + 0.001f) ishort = 1;
        if (v.divact < -0.001f) {
            ishort = 1;
            v.divact = 0.0f;
            v.relact = 0.0f;
        }
    }
    divactx = -v.relact;
    opr2.divo(l2) = opr2.divo(l2) - v.relact;
    if (v.idcd > 0) {
        if (v.kind == 3) {
            sy3.qdiv(30, v.idcd) = sy3.qdiv(30, v.idcd) + v.divact;
        } else if (v.kind == 1) {
            sy3.qdiv(31, v.idcd) = sy3.qdiv(31, v.idcd) + v.divact;
            sy3.qdiv(36, v.idcd) = sy3.qdiv(36, v.idcd) + v.divact;
        }
    }

    // Step 13: the delivery in the check file.
    if (v.divact > 0.001f) {
        ncallx = ncallx + 1;
        listing(l2, ncallx, v, fac);
    }

    // Step 14: the warnings of the log.
    if (v.imcd > 0 && v.divact * fac > 0.001f && sy2b.avail(v.imcd) * fac < -0.001f)
        io::writeLine(nlog, " ***** Problem avail is less than 0");
    if (v.kind == 3 && v.divalo > v.divact + 0.001f && v.pavail2 > 0.001f) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  Splatte; Warning opr type 40; more can be diverted (af/mo)");
        io::writeFmt(nlog, "(a,f12.4,a,f12.4)", "    Divact        = ", v.divact * fac,
                     "; Small   = ", 0.001f * fac);
        io::writeFmt(nlog, "(a,f12.4,a,f12.4,a,f12.4)", "    Divact+small  = ",
                     (v.divact + 0.001f) * fac, "; Divalo  = ", v.divalo * fac, "; Delta      = ",
                     (v.divact + 0.001f - v.divalo) * fac);
        io::writeFmt(nlog, "(a,f12.4,a,f12.4,a,f12.4)", "    Pavail2       = ", v.pavail2 * fac,
                     "; Small   = ", 0.001f * fac, "; Delta       = ",
                     (v.pavail2 - 0.001f) * fac);
    }

    // Step 15: the free flow checked again for a node below 0.
    chekava(ind.numsta, sy2b.avail, kName);

    if (traced) {
        if (v.idcd > 0) dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, v.idcd, sy2.ndnnod(v.idcd),
                                v.imcd, FStr<12>("Splatte"));
        ncallx = ncallx + 1;
        if (ncallx <= 2) traceHeading(l2, v);
        traceLine(iw, l2, nd, ncallx, v, fac);
    }
}
