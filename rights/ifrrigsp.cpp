// ifrrigsp: the compact delivery from an instream right to a plan (operating rule type 50, rule
// l2). The water that instream right lr = iopsou(1) (source kind 11) would claim for its station
// nd goes to plan np2 = iopdes(1) (destination kind 7) instead: the least of the right's decree
// left (the decree less divo, what the rule already moved in this step), the station's demand
// left and the least avail from the plan's node to the outlet is taken out of the river there
// and below (takout), added to the plan's supply (psuply, psuplyt) and qdiv column 31 of its
// node, and taken off the station's demand (flowrq). divactx is the amount (cfs); ishort is
// always 0. Reasons, tested in this order: 1 monthly (or daily) switch off, 2 decree used up,
// 3 station off, 4 no demand, 5 plan off, 6 no flow below the plan. The call location at the
// plan's node is recorded once the plan is known. The network is checked for negative flow on
// entry and exit; a flow of -0.001 cfs or less after the take-out is set to 0 at its node, one of
// -0.5 cfs or less stops the run, as do a source that is not an instream right and a
// destination that is not a plan. With ichk 150 the rule named ccall is traced (af by the
// step's factor).
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "reservoirs/reservoirs.h"
#include "walkspeed/walkspeed.h"

namespace {

// What the call found so far, for the trace and the failure report; -1 where not reached.
struct SpState {
    int iw = 0, l2 = 0, lr = -1, nd = 0, np2 = -1, imcdx = -1, iscd = -1;
    float divreq1 = -1.0f, allowed = -1.0f, alocfsr = -1.0f, pavail = -1.0f, divactx = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
};

void traceHeading(const SpState& s) {
    const int nlog = ind.nlog;
    const FStr<12> dest = repx.iopdesr(s.l2) == 7 ? "Plan" : "NA";
    const FStr<3> no = "No";
    const FStr<12> na = "NA";
    io::writeFmt(nlog, "(/,a,a12,a,a12,a,a3,a,a3,a,a3,a,a12)",
                 "  IfrRigSP (Type 50); Operation Right ID = ", cid.corid(s.l2),
                 " Destination Type = ", dest, " Carrier (Y/N) = ", no, " T&C Plan (Y/N) = ", no,
                 " Reuse Plan (Y/N) = ", no, " Diversion Type = ", na);
    io::writeLine(nlog, "");
    const char* kHead = "(a12,a5,1x,a4,a5,1x,a12,6a8,6a8,a8,1x,a)";
    io::writeFmt(nlog, kHead, "  IfrRigSP  ", "iyr", "mon ", "idy", FStr<12>("Source ID"), "iter",
                 "iw", "l2", "lr", "np2", "imcdX", "divreq1", "allowed", "alocfsr", "pavail",
                 "psuply", "divactx", "iwhy", "cwhy");
    const char* u8 = "_______";
    io::writeFmt(nlog, kHead, " ___________", "____", "____", "____", FStr<12>("____________"), u8,
                 u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8, u8,
                 "________________________________________________");
}

void traceLine(const SpState& s) {
    const int mon = ind.mon;
    const float fac = ruleFac();
    auto af = [&](const float& v) { return v == -1.0f ? -1.0f : v * fac; };
    const FStr<12> src = s.nd > 0 ? cid.cifrid(s.nd) : FStr<12>("NA");
    const bool plan = s.np2 > 0 && repx.iopdesr(s.l2) == 7;
    const float supply = plan ? plancom.psuply(s.np2) * fac : -1.0f;
    io::writeFmt(ind.nlog, "(a12,i5,1x,a4,i5,(1x,a12),6i8,6f8.0,i8,1x,a48)", "  IfrRigSP  ",
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, src, ind.iwx, s.iw, s.l2, s.lr,
                 s.np2, s.imcdx, af(s.divreq1), af(s.allowed), af(s.alocfsr), af(s.pavail), supply,
                 s.divactx * fac, s.iwhy, s.cwhy);
}

// The negative-flow block of the log, before (label "**IfrRigSP_8") or after (" IfrRigSP_20")
// the take-out.
void negativeFlow(const SpState& s, const char* label, const int& imcd) {
    const int nlog = ind.nlog;
    const float fac = ruleFac();
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  IfrRigSP; Problem negative avail");
    io::writeLine(nlog, " Label            iyr     mon      iw      l1      l2      lr"
                        "     np2    iuse    iscd    imcd   icase divreq1    zero   avail");
    io::writeLine(nlog, " ____________ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______");
    io::writeFmt(nlog, "(1x,a12,11i8,3f8.0)", label, ind.iyr, ind.mon, s.iw, sy2.nwrord(1, s.iw),
                 s.l2, s.lr, s.np2, -1, s.iscd, imcd, 0, s.divreq1 * fac, 0.0f,
                 sy2b.avail(imcd) * fac);
}

// The stop of the rule: the cause, the stop lines, then the trace heading and one trace line.
[[noreturn]] void stopIfrrigsp(const SpState& s, const std::string& cause) {
    const int nlog = ind.nlog;
    if (!cause.empty()) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  IfrRigSP; Problem with Operation Right ID = " +
                                std::string(cid.corid(s.l2).trim()));
        io::writeLine(nlog, "            " + cause);
    }
    io::writeLine(io::kScreen, "    Stopped in IfrRigSP");
    io::writeLine(io::kScreen, "    See the *.log file");
    io::writeLine(nlog, "    Stopped in IfrRigSP");
    traceHeading(s);
    traceLine(s);
    stopRun(1);
}

// Steps 3 to 12: the delivery, which ends at the first reason that applies. atPlan is set once
// the plan's node is known.
void deliver(SpState& s, float& divactx, bool& atPlan) {
    FArray<float, 1>& avail = sy2b.avail;
    const int l2 = s.l2;
    // Step 3: nothing outside the rule's season.
    if (ruleSwitchOff(l2, s.iwhy, s.cwhy, "Monthly Switch is Off")) return;

    // Step 4: the source must be an instream flow right.
    if (repx.iopsour(l2) != 11)
        stopIfrrigsp(s, "The source is not an instream flow right (source kind " +
                            std::to_string(repx.iopsour(l2)) + ")");

    // Step 5: the instream right's decree left after what the rule moved.
    s.lr = opr2.iopsou(1, l2);
    s.nd = ifr.iifrco(s.lr);
    s.alocfsr = std::max(ifr.dcrifr(s.lr) - opr2.divo(l2), 0.0f);
    if (s.alocfsr <= 0.001f) {
        s.iwhy = 2;
        s.cwhy = "Remaing decree (dcrdiv1) = 0";
        return;
    }

    // Step 6: nothing while the source right's station is off.
    if (ifr.ifrrsw(s.nd) == 0) {
        s.iwhy = 3;
        s.cwhy = "Source ISF Right is Off";
        return;
    }

    // Step 7: the destination must be a plan.
    s.np2 = opr2.iopdes(1, l2);
    if (repx.iopdesr(l2) != 7)
        stopIfrrigsp(s, "The destination is not a plan (destination kind " +
                            std::to_string(repx.iopdesr(l2)) + ")");

    // Step 8: the station's demand left, and the plan must be on.
    s.iscd = plancom.ipsta(s.np2);
    atPlan = true;
    const int ndns = sy2.ndnnod(s.iscd);
    s.divreq1 = std::max(ifr.flowrq(s.nd), 0.0f);
    if (s.divreq1 < 0.001f) {
        s.iwhy = 4;
        s.cwhy = "Demand at destination (divreq1) = 0";
        return;
    }
    if (plancom.pon(s.np2) <= 0.001f) {
        s.iwhy = 5;
        s.cwhy = "Destination Plan is Off";
        return;
    }

    // Step 9: the least flow from the plan's node to the outlet.
    int imcdx = s.iscd;
    dnmfso2(ind.maxsta, avail, sy2.idncod, s.iscd, ndns, imcdx, "IfrRigSP");
    s.imcdx = imcdx;
    s.pavail = avail(imcdx);
    if (s.pavail <= -0.001f) negativeFlow(s, "**IfrRigSP_8", imcdx);
    if (s.pavail <= 0.001f) {
        s.iwhy = 6;
        s.cwhy = "Available flow below destination (AvailX) = 0";
        return;
    }

    // Step 10: the delivery, taken out of the river at the plan's node and below.
    s.allowed = std::min(s.alocfsr, s.divreq1);
    divactx = std::max(std::min({s.alocfsr, s.pavail, s.divreq1}), 0.0f);
    s.divactx = divactx;
    s.iwhy = 0;
    s.cwhy = "NA";
    takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, divactx, ndns, s.iscd);

    // Step 11: a small negative flow left below is set to 0; a large one stops the run.
    int imcd = s.iscd;
    dnmfso2(ind.maxsta, avail, sy2.idncod, s.iscd, ndns, imcd, "IfrRigSP");
    if (avail(imcd) <= -0.001f) {
        if (avail(imcd) > -0.5f) {
            availSet(avail, imcd, 0.0f);
        } else {
            negativeFlow(s, " IfrRigSP_20", imcd);
            stopIfrrigsp(s, "");
        }
    }

    // Step 12: the delivery booked to the station, the node, the plan and the rule.
    ifr.flowrq(s.nd) = ifr.flowrq(s.nd) - divactx;
    sy3.qdiv(31, s.iscd) = sy3.qdiv(31, s.iscd) + divactx;
    plancom.psuply(s.np2) = plancom.psuply(s.np2) + divactx;
    plancom.psuplyt(s.np2) = plancom.psuplyt(s.np2) + divactx;
    opr2.divo(l2) = opr2.divo(l2) + divactx;
}

} // namespace

void ifrrigsp(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    FArray<float, 1>& avail = sy2b.avail;
    SpState s;
    s.iw = iw;
    s.l2 = l2;

    // Step 1: the trace switch and the outputs' starting values.
    const bool iout = ruleTraced(150, cid.corid(l2), iw);
    ishort = 0;
    divactx = 0.0f;

    // Step 2: the run stops on any node below -0.001 cfs.
    chekava(ind.numsta, avail, "ifrrigsp");

    bool atPlan = false;
    deliver(s, divactx, atPlan);

    // Step 13: the trace of the visit.
    if (iout) {
        ncallx = ncallx + 1;
        if (ncallx == 1) traceHeading(s);
        traceLine(s);
    }

    // Step 14: the call location at the plan's node, once it is known.
    if (atPlan) getcall(s.iscd, walkCallAt(s.iscd));

    // Step 15: the network checked again on the way out.
    chekava(ind.numsta, avail, "ifrrigsp");
}
