// divmultr: the multiple reservoir bookover (operating rule type 52), one visit of the priority
// walk. The content of account iopsou(2) of reservoir nsr = iopsou(1) (the source) is booked
// over to ndes = oprlimit other accounts of the same reservoir, destination k getting the
// percentage ("Percent") or the volume ("Volume", af) ropdes(2k) of the source's content at the
// start of the call, capped by the rate ropdes(2k - 1) (cfs over the step) and by its free space:
// what does not fit goes back to the source. A destination tied to a winter water storage
// supply plan ioppln(2k - 1) adds what it got to that plan's supply and volume. The source
// account must not end below zero once what did not fit has gone back. Only contents move; no
// amount goes to the driver. Once a time step. Reasons: 0 booked; 1 switch off or a second
// call; 2 source off; 3 source empty. The detailed trace of the rule named ccall is on with
// ichk 152.
#include "operations.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "control/control.h"
#include "reservoirs/reservoirs.h"

namespace {
struct Values {
    int iw = 0, l2 = 0, nsr = 0, ndes = 0;
    float resavl = -1, divactt = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> destType = "Reservoir";
};

void heading(const Values& v) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a12,a,a3,a,a3)",
                 "  divmultR (Type 52); Operation Right ID = ", cid.corid(v.l2),
                 " Destination Type = ", v.destType, " Carrier (Y/N) = ", FStr<3>("No"),
                 " Associated Plan (Y/N) = ", FStr<3>("No"));
    io::writeLine(nlog, std::string("  divmultR    iyr  mon  idy Source_ID   ")
                            .append("   Iter#  Right#     nsP    ndes  RESAVL")
                            .append(" iopdes2       % iopdes4       % iopdes6       %")
                            .append(" iopdes8       % iopdes10      % iopdes12      %")
                            .append(" iopdes14      % iopdes16      % iopdes18      %")
                            .append(" iopdes20      % DIVACTT")
                            .append(" iwhy cwhy"));
    std::string u = "____________ ____ ____ ____ ____________";
    for (int i = 0; i < 26; ++i) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

// The source plan column has no plan to show for this rule: 0.
void line(const Values& v) {
    const int mon = ind.mon, l2 = v.l2;
    const FStr<12> src = v.nsr > 0 ? cid.cresid(v.nsr) : FStr<12>("NA");
    FVec<int, 10> acc;
    FVec<float, 10> share;
    for (int j = 1; j <= 10; ++j) {
        acc(j) = opr2.iopdes(2 * j, l2);
        share(j) = opr2.ropdes(l2, 2 * j);
    }
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,1x,a12,4i8,f8.1,10(i8,f8.2),f8.1,i5,1x,a48)",
                 FStr<12>("  divmultR  "), sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src,
                 ind.iwx, v.iw, 0, v.ndes, v.resavl, acc(1), share(1), acc(2), share(2), acc(3),
                 share(3), acc(4), share(4), acc(5), share(5), acc(6), share(6), acc(7), share(7),
                 acc(8), share(8), acc(9), share(9), acc(10), share(10), v.divactt, v.iwhy, v.cwhy);
}

[[noreturn]] void stop() { stopPrimitive("divmultR", true); }

// Steps 4 to 9; returns at the first reason that applies.
void book(Values& v, const bool& percent, const float& fac) {
    const int l2 = v.l2, nsr = v.nsr;
    const FStr<12>& id = cid.corid(l2);

    // Steps 4 to 7; none of them books anything.
    v.destType = "NA";
    if (ruleSwitchOff(l2, v.iwhy, v.cwhy, "Monthly switch Off")) return;
    opr2.icallop(l2) = opr2.icallop(l2) + 1;
    if (opr2.icallop(l2) > 1) {
        v.iwhy = 1;
        v.cwhy = "Limited to one call per time step";
        return;
    }
    if (rs1.iressw(nsr) == 0) {
        v.iwhy = 2;
        v.cwhy = "Source Reservoir is off";
        return;
    }
    const int irows = accountIndex("divmultR", id, nsr, opr2.iopsou(2, l2));
    const float resavl = rs1.curown(irows);
    v.resavl = resavl;
    if (resavl < 0.001f) {
        v.iwhy = 3;
        v.cwhy = "Source reservoir storage = zero";
        return;
    }
    v.destType = "Reservoir";

    // Step 8: every destination from the content at the start of the call.
    for (int k = 1; k <= v.ndes; ++k) {
        const int nr = opr2.iopdes(2 * k - 1, l2);
        const int irowd = accountIndex("divmultR", id, nr, opr2.iopdes(2 * k, l2));
        float divaf = percent ? resavl * opr2.ropdes(l2, 2 * k) / 100.0f
                              : std::min(resavl, opr2.ropdes(l2, 2 * k));
        divaf = std::min(divaf, opr2.ropdes(l2, 2 * k - 1) * fac);
        v.divactt = v.divactt + divaf;
        rs1.curown(irows) = rs1.curown(irows) - divaf;
        rs1.curown(irowd) = rs1.curown(irowd) + divaf;
        float divafx = divaf;
        // What does not fit goes back before the source is tested, so that a destination
        // without room cannot stop the run.
        if (rs1.curown(irowd) > rs1.ownmax(irowd)) {
            const float c = rs1.curown(irowd) - rs1.ownmax(irowd);
            rs1.curown(irows) = rs1.curown(irows) + c;
            rs1.curown(irowd) = rs1.curown(irowd) - c;
            v.divactt = v.divactt - c;
            divafx = divaf - c;
        }
        if (rs1.curown(irows) < -0.001f) {
            io::writeFmt(ind.nlog, "(a,a,f8.0,a)", " DivmultR;",
                         "Problem source storage = ", rs1.curown(irows), " that is < zero");
            heading(v);
            line(v);
            stop();
        }
        sy3.qres(4, nr) = sy3.qres(4, nr) + divafx;
        sy3.qres(22, nsr) = sy3.qres(22, nsr) + divafx;
        sy3.qres(29, nr) = sy3.qres(29, nr) + divafx;
        account.accr(4, irowd) = account.accr(4, irowd) + divafx;
        account.accr(22, irows) = account.accr(22, irows) + divafx;
        const int np = repx.ioppln(2 * k - 1, l2);
        if (np > 0) {
            plancom.psuply(np) = plancom.psuply(np) + divafx / fac;
            plancom.psuplyt(np) = plancom.psuplyt(np) + divafx / fac;
            plancom.psto2(np) = plancom.psto2(np) + divafx;
        }
        opr2.divoww(k, l2) = opr2.divoww(k, l2) + divafx / fac;
    }

    // Step 9: the rule's total.
    opr2.divo(l2) = opr2.divo(l2) + v.divactt / fac;
}
} // namespace

void divmultr(const int& iw, const int& l2, int& ncallx) {
    const int nlog = ind.nlog;
    const float fac = ruleFac();
    Values v;
    v.iw = iw;
    v.l2 = l2;
    v.ndes = (int)opr2.oprlimit(l2);
    bases.ioutx = 0;

    // Step 1: the trace switch.
    const bool traced = ruleTraced(152, cid.corid(l2), iw);

    // Step 2: a percentage or a volume; any other kind stops the run.
    const FStr<12>& kind = oprc.cdivtyp(l2);
    const bool percent = kind == FStr<12>("Percent");
    if (!percent && !(kind == FStr<12>("Volume"))) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a12,a,a12)",
                     "  DivmultR (Type 52); Operation Right ID = ", cid.corid(l2),
                     " Diversion Type = ", kind);
        io::writeLine(nlog, "          The diversion type should be Percent or Volume");
        heading(v);
        line(v);
        stop();
    }

    // Step 3: the source reservoir; none stops the run.
    v.nsr = opr2.iopsou(1, l2);
    if (v.nsr <= 0) {
        io::writeList(nlog, "  DivMultR; Problem reservoir ID (nsr) = ", v.nsr);
        stop();
    }

    book(v, percent, fac);

    if (traced) {
        ncallx = ncallx + 1;
        if (ncallx == 1) heading(v);
        line(v);
    }
    chekres(nlog, ind.maxres, 1, 52, ind.iyr, ind.mon, v.nsr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
}
