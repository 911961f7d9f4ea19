// qzflow: the flow partition of the named reservoir's storage program (operating rule type 54),
// one visit of the priority walk. It moves no water: it splits the flow at the partition gauge
// ns = iopsou(1) into a base-flow percent pctb and an enhanced percent pcte for the step and
// leaves them, with the two averages and the tributary share, in ropdes(l2, 1..5) for the
// storage rule of type 53. A monthly run takes pctb from the partition file (*.qzm, block
// kalvedo); a daily run follows three date windows of the rule: the period of operation
// (iopdes 1..4), the base-flow averaging period (5..8) and the enhanced averaging period
// (9..12), each begin month, begin day, end month, end day, compared with (monx, idy). The driver
// keeps pctb, pcte, aveb, avee, rday1 and rday2 from call to call. divo = pctb / fac.
//
// Sound forms of this version: a window is a span of dates, month and day compared together (a
// window from 15 November to 10 December averages every day between); an average or running sum
// below zero (the -1 a switched-off step leaves) counts as nothing: the running sum starts again
// from the day and the day count with it; the split divides only by a flow above 0.001 cfs (less
// flow is all base flow).
#include "compacts.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "control/control.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"

namespace {

// A date of the windows: month (counted as monx is) and day.
int date(const int& month, const int& day) { return month * 100 + day; }

// The split of the flow q against the base-flow average ave: all base flow while the average
// reaches the flow (or there is no flow to split), otherwise the average's share of the flow.
void split(const float& ave, const float& q, float& pctb, float& pcte) {
    const float a = std::max(ave, 0.0f);
    if (a >= q || q <= 0.001f) {
        pctb = 100.0f;
        pcte = 0.0f;
    } else {
        pctb = 100.0f * a / q;
        pcte = 100.0f - pctb;
    }
}

// One more day into a running sum: a sum below zero starts again.
void addDay(float& sum, float& days, const float& q) {
    if (sum < 0.0f) {
        sum = 0.0f;
        days = 0.0f;
    }
    sum = sum + q;
    days = days + 1.0f;
}

[[noreturn]] void stop() { stopPrimitive("QZFlow", true); }

void monthlyIdStop(const int& l2) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,i5)", "  QZFlow; Monthly mode with code (iqz)= ", kalvedo.iqz);
    io::writeFmt(nlog, "(a,a12)", "The Kalvedo Flow (*.qzm) ID        = ", kalvedo.cqzid(1));
    io::writeFmt(nlog, "(a,a12)", "does not equal the type 54 source 1 ID = ",
                 oprc.ciopsox(1, l2));
    io::writeLine(nlog, "Recommend you revise the input data");
    stop();
}

void monthlyPercentStop(const float& pctb) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(a,i5)", "  QZFlow; Monthly mode with code (iqz)= ", kalvedo.iqz);
    io::writeFmt(nlog, "(a,a)", "The Baseflow percent specified must be ", " greater than zero");
    io::writeFmt(nlog, "(a,f8.2)", "But the value provided      = ", pctb);
    io::writeFmt(nlog, "(a,a)", "Recommend you confirm the Monthly Kalvedo",
                 "file (*.qzm) has been provided or if the baseflow");
    io::writeFmt(nlog, "(a,a)", "% is less than or equal to zero in a month",
                 "when the operating rule monthly switch is on");
    stop();
}

struct Windows {
    int ibm0, ibd0, iem0, ied0, ibm1, ibd1, iem1, ied1, ibm2, ibd2, iem2, ied2;
    bool raised = false; // iem0 was raised by 12
};

void windowStop(const int& iprob, const Windows& w) {
    const int nlog = ind.nlog;
    for (const int u : {nlog, io::kScreen}) {
        io::writeFmt(u, "(a,i5)", "  QZFlow; Daily mode with code = ", iprob);
        io::writeFmt(u, "(a,a)", "This routine requires a WYR or IYR ", "year type and ");
        io::writeFmt(u, "(a,a)", "assumes the starting and ending period of ",
                     "operation occur in the same year ");
        io::writeFmt(u, "(a,a)", "and the starting and ending baseflow and ",
                     "enhanced baseflow averaging periods increase");
        io::writeFmt(u, "(a,a)", "For example if the beginning month",
                     " and ending month are the same");
        io::writeFmt(u, "(a,a)", "the beginning day must be less than", " the ending day");
        const int iem0 = w.raised ? w.iem0 - 12 : w.iem0;
        io::writeFmt(u, "(a,2i3,a,2i3)", "Period of operation     = ", w.ibm0, w.ibd0, " - ",
                     iem0, w.ied0);
        io::writeFmt(u, "(a,2i3,a,2i3)", "Baseflow Average Period = ", w.ibm1, w.ibd1, " - ",
                     w.iem1, w.ied1);
        io::writeFmt(u, "(a,2i3,a,2i3)", "Enhanced Average Period = ", w.ibm2, w.ibd2, " - ",
                     w.iem2, w.ied2);
        io::writeLine(u, "Recommend you revise operating rule type 54 input");
    }
    stop();
}

Windows windows(const int& l2) {
    Windows w{};
    int* v[12] = {&w.ibm0, &w.ibd0, &w.iem0, &w.ied0, &w.ibm1, &w.ibd1,
                  &w.iem1, &w.ied1, &w.ibm2, &w.ibd2, &w.iem2, &w.ied2};
    for (int i = 0; i < 12; ++i) *v[i] = opr2.iopdes(i + 1, l2);
    if (w.iem0 < w.ibm0) {
        w.iem0 += 12;
        w.raised = true;
    }
    return w;
}

// The window check of a daily run: the last failing test gives the code.
int windowProblem(const Windows& w) {
    int iprob = 0;
    if (w.ibm0 > w.iem0) iprob = 1;
    if (w.ibm1 > w.iem1) iprob = 2;
    if (w.ibm2 > w.iem2) iprob = 3;
    if (w.iem0 <= 12) {
        if (w.iem1 < w.iem0) iprob = 4;
        if (w.iem2 < w.iem0) iprob = 5;
    }
    if (w.ibm0 == w.iem0 && w.ibd0 > w.ied0) iprob = 6;
    if (w.ibm1 == w.iem1 && w.ibd1 > w.ied1) iprob = 7;
    if (w.ibm2 == w.iem2 && w.ibd2 > w.ied2) iprob = 8;
    if (w.iem1 == w.iem0 && w.ied0 < w.ied1) iprob = 9;
    if (w.iem2 == w.iem0 && w.ied0 < w.ied2) iprob = 10;
    if (names.cyr1 == FStr<5>("  CYR")) iprob = 11;
    return iprob;
}

// The split of day idy of calendar month monx; returns the case that applied (0 none).
int daily(const Windows& w, const int& monx, const int& idy, const float& flow1, float& pctb,
          float& pcte, float& aveb, float& avee, float& rday1, float& rday2) {
    const int d = date(monx, idy);
    const int b1 = date(w.ibm1, w.ibd1), e1 = date(w.iem1, w.ied1);
    const int b2 = date(w.ibm2, w.ibd2), e2 = date(w.iem2, w.ied2);
    if (monx < std::max(w.ibm0, w.ibm1)) { // before the program
        pctb = 0.0f;
        pcte = 0.0f;
        return 1;
    }
    if (monx == w.ibm0 && d < b1) {
        pctb = 100.0f;
        pcte = 0.0f;
        return 2;
    }
    if (b1 <= d && d <= e1) { // base-flow averaging
        addDay(aveb, rday1, flow1);
        if (d == e1) aveb = aveb / rday1;
        pctb = 100.0f;
        pcte = 0.0f;
        return 3;
    }
    if (e1 < d && d < b2) {
        split(aveb, flow1, pctb, pcte);
        return 4;
    }
    if (b2 <= d && d <= e2) { // enhanced averaging
        addDay(avee, rday2, flow1);
        split(aveb, flow1, pctb, pcte);
        if (d == e2) {
            avee = avee / rday2;
            split(aveb, avee, pctb, pcte);
        }
        return 5;
    }
    if (idy > w.ied2 && monx == w.iem2) {
        pcte = 100.0f - pctb;
        return 6;
    }
    if (w.ibm0 < monx && monx < w.iem0) {
        pcte = 100.0f - pctb;
        return 7;
    }
    if (monx == w.iem0 && idy <= 15) {
        pcte = 100.0f - pctb;
        return 8;
    }
    if (monx == w.iem0 && idy > 15) {
        pctb = 100.0f;
        pcte = 0.0f;
        return 9;
    }
    if (monx > w.iem0) { // after the program
        pctb = 0.0f;
        pcte = 0.0f;
        return 10;
    }
    return 0;
}

void heading(const int& l2, const bool& isDaily) {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,' QZFlow; ID = ',a12)", cid.corid(l2));
    io::writeFmt(nlog, "(a,a8,a,a4)", " ", FStr<8>(isDaily ? "Daily   " : "Monthly "),
                 " Model - Units are ", FStr<4>(isDaily ? "cfs " : "AF/M"));
    io::writeLine(nlog, std::string(" Source_1    Source_2     iyr  mon  idy  mon monx ilog")
                            .append("   Flow1    Base   Ebase   rday1   rday2    pctb    pcte")
                            .append("  ConSto  OthSto   Flow2 iwhy cwhy"));
    std::string u = "____________ ____________ ____ ____ ____ ____ ____ ____";
    for (int i = 0; i < 10; ++i) u += " _______";
    u += " ____ " + std::string(48, '_');
    io::writeLine(nlog, u);
}

} // namespace

void qzflow(const int& iw, const int& l2, int& ncallx, float& pctb, float& pcte, float& aveb,
            float& avee, float& rday1, float& rday2) {
    const int mon = ind.mon;
    const int idy = daycom.idy;
    const bool isDaily = daycom.iday == 1;

    // Step 1: count the call, the trace switch and the step's factor.
    ncallx = ncallx + 1;
    const bool traced = ruleTraced(154, cid.corid(l2), iw);
    const float fac = ruleFac();
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    int ilogic = 0;

    const int ns = opr2.iopsou(1, l2);
    const int ns2 = opr2.iopsou(3, l2);
    const FArray<float, 1>& avail = sy2b.avail;
    const float flow1 = avail(ns);
    const float flow2 = ns2 > 0 ? avail(ns2) : 0.0f;
    // Step 3: the calendar month counted from the start of the year type.
    int monx = mon;
    if (names.cyr1 == FStr<5>("  WYR")) monx = mon + 9;
    if (names.cyr1 == FStr<5>("  IYR")) monx = mon + 10;

    do {
        // Step 2: one call a time step.
        opr2.icallop(l2) = opr2.icallop(l2) + 1;
        if (opr2.icallop(l2) > 1) {
            iwhy = 1;
            cwhy = "Limited to one call per time step";
            break;
        }

        // Step 4: only the first-day-on form of the daily switch.
        const int isw = opr1.imonsw(l2, mon);
        if (isw == 0 || (isDaily && isw > std::max(idy, 0))) {
            iwhy = 1;
            cwhy = isw == 0 ? "Monthly switch Off" : "Daily switch Off";
            pctb = 0.0f;
            pcte = 0.0f;
            aveb = isDaily ? -1.0f : -1.0f / fac;
            avee = aveb;
            break;
        }

        // Step 5: a monthly run's split from the partition file.
        if (!isDaily) {
            if (!(oprc.ciopsox(1, l2) == kalvedo.cqzid(1))) monthlyIdStop(l2);
            pctb = kalvedo.cqz(mon, 1);
            if (!(pctb > 0.001f)) monthlyPercentStop(pctb);
            pcte = std::max(100.0f - pctb, 0.0f);
            kalvedo.cqz(mon, 2) = pcte;
            aveb = -1.0f / fac;
            avee = aveb;
            break;
        }

        // Steps 6 and 7: a daily run's window check and the day's split.
        const Windows w = windows(l2);
        const int iprob = windowProblem(w);
        if (iprob > 0) windowStop(iprob, w);
        ilogic = daily(w, monx, idy, flow1, pctb, pcte, aveb, avee, rday1, rday2);
    } while (false);

    // Step 8: the results left for the storage rule.
    opr2.ropdes(l2, 1) = pctb;
    opr2.ropdes(l2, 2) = pcte;
    opr2.ropdes(l2, 3) = aveb;
    opr2.ropdes(l2, 4) = avee;
    if (ns2 > 0) opr2.ropdes(l2, 5) = (float)opr2.iopsou(4, l2) * avail(ns2) / 100.0f;
    opr2.divo(l2) = pctb / fac;

    // Step 9: flows in acre-feet in a monthly run, cfs in a daily one.
    if (traced) {
        if (ncallx == 1 && idy == 1 && (isDaily || mon == 1)) heading(l2, isDaily);
        const float f = isDaily ? 1.0f : fac;
        const FStr<12> c1 = ns > 0 ? cid.cstaid(ns) : FStr<12>("NA");
        const FStr<12> c2 = ns2 > 0 ? cid.cstaid(ns2) : FStr<12>("NA");
        io::writeFmt(ind.nlog, "(a12,1x,a12, i5,1x,a4,4i5, 10f8.0, i5,1x, a48)", c1, c2,
                     sy1.iyrmo(mon), charx.xmonam(mon), idy, mon, monx, ilogic, flow1 * f,
                     aveb * f, avee * f, rday1, rday2, pctb, pcte, flow1 * pctb / 100.0f * f,
                     flow1 * pcte / 100.0f * f, flow2 * f, iwhy, cwhy);
    }

    // Step 10: small negative free flows set to 0.
    int nbug = 0;
    roundof(sy2b.avail, ind.numsta, 9, 15, nbug);
}
