// execut_walks: the priority walks of one time step. A walk hands the water to the rights and
// rules of the priority list nwrord in order, most senior first; at every entry small negative
// flows are rounded off, the right's year switch and the downstream call are tested and its
// routine called; after a direct flow right that stayed short the compact delivery and the
// replacement reservoirs may serve it. The walk starts again from the top (reoperation) when an
// operating rule moved more than the threshold divchk (af by the step factor fac), when a type
// 12 rule is reached for the first time (or again after enough water moved), and when a right's
// return reached a node upstream of it (ireop); each restart adds one to the walk count iwx,
// which stops the run at iwxlimit. A complete walk is followed by the reservoirs' seepage passes
// and evaporation.
#include "driver.h"

#include <algorithm>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "compacts/compacts.h"
#include "control/control.h"
#include "driver/execut.h"
#include "platform/scan.h"
#include "reservoirs/reservoirs.h"
#include "rights/rights.h"
#include "walkspeed/walkspeed.h"

namespace {

bool ichk4() { return ind.ichk == 4 || ind.ichk == 94; }
bool traced(const Executx& x) { return x.iout == 1 || ind.ichk == 9 || ind.ichk == 109; }

// A right's on/off value s: 0 off, 1 on, above 1 on from year s, below 0 on through year -s.
bool yearOn(const int& s) {
    if (s == 0) return false;
    if (s > 1) return ind.iyr >= s;
    if (s < 0) return ind.iyr <= -s;
    return true;
}

[[noreturn]] void walkLimit(const Executx& x) {
    const int nlog = ind.nlog;
    io::writeList(nlog, "  Execut; warning reoperation limit of ", x.iwxlimit, " Exceeded");
    io::writeList(nlog, "  Execut; ireopx, ireop", dv2.ireopx, dv2.ireop);
    execut_stop();
}

// The water right listing after a right (ichkx its kind) or a rule (14).
void listEntry(Executx& x, const int& ichkx, const int& l2, const int& itypex,
               const float& amount) {
    if (!ichk4()) return;
    FStr<12> rec12b;
    int ichk9 = 0;
    outichk(ichkx, x.ichk4n, x.l1, l2, x.iw, itypex, x.fac, amount, x.divx, x.divsum, ichk9,
            rec12b);
}

// In the check build, a round-off left out because the flow state was still clean is verified:
// no value may be below 0.
void availCleanCheck() {
#ifdef WADIMORA_CHECKED
    const FArray<float, 1>& avail = sy2b.avail;
    const int n = std::min(ind.numsta, avail.extent());
    const int i = avail.lbound() == 1 ? firstBelow(avail.data(), n, 0.0f) : n;
    if (i < n)
        runtimeError("execut: avail was marked free of negative flow but is not at node " +
                     std::to_string(i + 1));
#endif
}

// The walk starts again with no call location recorded.
void forgetCalls() {
    walkRestarted();
    FArray<int, 1>& imcdl = callcom.imcdl;
    if (imcdl.lbound() == 1 && ind.numsta <= imcdl.extent()) {
        std::fill_n(imcdl.data(), std::max(ind.numsta, 0), -1);
        return;
    }
    for (int i = 1; i <= ind.numsta; ++i) imcdl(i) = -1;
}

// The downstream call in front of the first junior right of the walk (kinds 1, 2, 3, 6): applied
// at most once a walk (ifrdown with the index of the call rule, idcall).
void downstreamCall(Executx& x, const double& rank, const int& ncloc) {
    if (dcallc.idcall == 0 || !(rank > dcallc.dcall1) || x.idcallx != 0) return;
    if (x.iout == 2 && x.l1 != 6) {
        const char* const kind[3] = {"Isf", "Res", "Div"};
        const int nlog = ind.nlog;
        const int mon = ind.mon;
        io::writeFmt(nlog, "(a,a3,i5,1x,a4,i5)", "  Execut; Downstream call before a ",
                     kind[x.l1 - 1], sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy);
        io::writeFmt(nlog, "(a,f15.5)", "          DS call admin # = ", dcallc.dcall1);
        io::writeFmt(nlog, "(a,f15.5)", "          Right admin #   = ", rank);
    }
    int iwtemp = x.iw, l2temp = dcallc.idcall, l1 = x.l1, nc = ncloc;
    double dcallx = rank;
    // The call rule is no right that reports its changes.
    walkEntry(x.iw, 5);
    ifrdown(iwtemp, l2temp, l1, x.fac, nc, dcallx);
    walkEntryDone(5);
    x.idcallx = 1;
}

// The direct-right aftermath: the compact delivery or the replacement reservoirs for a right that
// stayed short. Returns the reason code of the reoperation accounting that follows (2 after the
// replacement call, 3 after the compact call), or 0 when the entry ends here.
int directAftermath(Executx& x) {
    const int nlog = ind.nlog;
    const int l2 = x.l2;

    // Step 1: the compact check.
    if (opr2.isp1 > 0 && x.ishort == 1) {
        const int nd = dv3.idivco(1, l2);
        const int iuse = dv1.nduser(nd) + dv3.idivco(2, l2) - 1;
        if (!(cid.cdivid(nd).sub(1, 2) == "64") && sy2b.divreq(iuse) > 0.001f &&
            right.rdvnk(l2) > right.ropnk(opr2.isp1)) {
            // A compact rule switched off, or outside its years, delivers nothing: the entry
            // then ends as after a delivery of nothing.
            const int isp1 = opr2.isp1;
            if (opr2.ioprsw(isp1) == 0 || ind.iyr < opr2.iobeg(isp1) || ind.iyr > opr2.ioend(isp1))
                return 0;
            int nd1 = nd;
            if (ind.ichk == 94)
                io::writeFmt(nlog, "(a,a12)", " Execut; Call 40-SPlatte ", cid.corid(isp1));
            // A rule routine inside the right's entry: it reports none of its changes.
            walkEntry(x.iw, 5);
            splatte(x.iw, isp1, l2, x.ishort, nd1, x.divactx, x.ncall(140));
            walkEntryDone(5);
            if (ichk4()) {
                FStr<12> rec12b;
                int ichk9 = 0;
                const int l1 = 5; // the listing shows the compact rule
                outichk(4, x.ichk4n, l1, isp1, x.iw, 40, x.fac, x.divactx, x.divx, x.divsum, ichk9,
                        rec12b);
            }
            return x.divactx > 0.001f ? 3 : 0;
        }
        if (x.ioutsp > 0) {
            x.isp2 += 1;
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a)", "  Execut; SPlatte     # cdivid      ",
                         "    isp1      nd    iuse  ishort  divmon  divreq");
            io::writeFmt(nlog, "(a,a)", "  Execut; _______ _____ ____________",
                         " _______ _______ _______ _______ _______ _______");
            io::writeFmt(nlog, "('  Execut; SPlatte ',i5,1x,a12,4i8,2f8.0)", x.isp2, cid.cdivid(nd),
                         opr2.isp1, nd, iuse, x.ishort, dv1.divmon(nd) * x.fac,
                         sy2b.divreq(iuse) * x.fac);
        }
    }

    // Step 2: the replacement trace.
    if (x.ioutr > 0) {
        const int nd = dv3.idivco(1, l2);
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a,a)", "  Execut; ",
                     "       # ID                l2      nd   irepn ireptyp",
                     "  ishort   rdvnk reprnkx");
        io::writeFmt(nlog, "(10x,i8,1x,a12,5i8,2f8.2)", x.ioutr, cid.cdivid(nd), l2, nd, repx.irepn,
                     repx.ireptyp(nd), x.ishort, right.rdvnk(l2), right.reprnkx);
        x.ioutr += 1;
    }

    // Step 3: the replacement reservoirs.
    if (repx.irepn > 0 && x.ishort != 0) {
        const int nd = dv3.idivco(1, l2);
        if (repx.ireptyp(nd) != 0 && right.rdvnk(l2) <= right.reprnkx) {
            if (x.ioutrep == 1) {
                io::writeLine(nlog, "  Subroutine Execut");
                io::writeList(nlog, "  Execut; before replace", opr2.divo(18) * x.fac);
            }
            // The replacement rules report none of their changes.
            walkEntry(x.iw, 5);
            replace(x.iw, l2, x.nrepcall, x.divactx, x.ncall);
            walkEntryDone(5);
            x.nrepcall += 1;
            x.nrepcalt += 1;
            if (x.ioutrep == 1)
                io::writeList(nlog, "  Execut; after replace", opr2.divo(18) * x.fac);
        }
        return 2;
    }
    return 0;
}

// The end of every entry: the walk limit, the restart on returns upstream, the call trace.
void entryEnd(Executx& x) {
    if (ind.iwx >= x.iwxlimit) walkLimit(x);
    if (dv2.ireopx <= 0 && dv2.ireop == 1 && x.l1 != 5) {
        x.iw = 0;
        ind.iwx += 1;
        dv2.ireop = 0;
        x.divsum = dv2.divchkr * x.fac;
        execut_traceRestart(x, 5, x.l2, -1);
        forgetCalls();
        x.divsum = 0.0f;
        x.ireop12 = 0;
        x.idcallx = 0;
    }
    if (ind.icall > 0) calldat(1, x.l1, x.l2, x.icallx, x.ishort, x.fac);
}

// The run statistics at an entry: a tie moves the record to the later step.
void runStatistics(Executx& x) {
    if (ind.iwx != x.iwxo) {
        if (ind.iwx >= x.iwxmax) {
            x.monmax = ind.mon;
            x.iyrmax = sy1.iyrmo(ind.mon);
            x.idymax = daycom.idy;
        }
        x.iwxmax = std::max(x.iwxmax, ind.iwx);
        x.iwxo = ind.iwx;
    }
}

// The round-off at an entry, left out when the flow state is still clean (no value below 0 and
// nothing run since that could change that).
void roundOffAtEntry() {
    if (walkStillClean()) {
        availCleanCheck();
    } else {
        int nbug = 0;
        roundof(sy2b.avail, ind.numsta, 2, 1, nbug);
    }
    walkMarkClean();
}

// The entries from iw + 1 on whose visits would repeat visits kept from before (direct, instream
// and well rights that took nothing, on flows and values that have not changed for them since)
// are made at once: what the walk keeps of them is the direct rights' call locations, and of the
// last its kind, its right and the last direct right's shortage. First what the walk does at
// every entry before the right's routine: the run statistics and the round-off, as the entry
// itself would do them (it then finds them done). on: nothing traces or lists the entries, stops
// the walk at an entry or acts on a shortage.
void repeatRun(Executx& x, const bool& on) {
    const int iw = x.iw + 1;
    if (!on || (dcallc.idcall != 0 && x.idcallx == 0) || ind.iwx >= x.iwxlimit ||
        iw > ind.ntorig || !walkMayRepeat(iw))
        return;
    runStatistics(x);
    roundOffAtEntry();
    const Repeated r = walkRepeat(iw, ind.ntorig);
    if (r.count == 0) return;
    x.iw += r.count;
    x.l1 = r.l1;
    x.l2 = r.l2;
    if (r.direct) x.ishort = r.ishort;
    if (r.well) x.retx = 0.0f;
    if (r.instream) bases.ioutx = 0;
    x.divx = 0.0f;
    x.divactx = 0.0f;
    dv2.divchkr = 0.0f;
    dv2.ireop = 0;
}

// In the check build, a right that is off for the year has no kept visit: the walk would
// repeat it though its routine is not called (a switch changes at a step's start, or by a rule,
// which forgets the kept visits).
void offWithoutKeptVisit([[maybe_unused]] const int& iw, [[maybe_unused]] const int& l2) {
#ifdef WADIMORA_CHECKED
    if (walkWouldRepeat(iw))
        runtimeError("execut: right " + std::to_string(l2) + " is off but has a visit kept");
#endif
}

// One entry of the walk at position iw + 1.
void entry(Executx& x) {
    const int nlog = ind.nlog;
    x.iw += 1;
    if (x.ichks > 100000 && x.iw >= x.ichks - 100000) {
        logLines(nlog, {"  Execut; Stopped in Execut for Testing",
                        "  Execut;   ichkS, ichk, iw, iwStop"});
        io::writeList(nlog, x.ichks, ind.ichk, x.iw, x.ichks - 100000);
        execut_stop();
    }

    runStatistics(x);

    dv2.divchkr = 0.0f;
    x.divactx = 0.0f;
    dv2.ireop = 0;
    x.divx = 0.0f;
    x.l1 = sy2.nwrord(1, x.iw);
    x.l2 = sy2.nwrord(2, x.iw);
    const int l2 = x.l2;

    // Step 1: the round-off of small negative flows.
    roundOffAtEntry();
    walkEntry(x.iw, x.l1);

    int ichk9 = 0; // reason of the reoperation accounting that follows, 0 none
    switch (x.l1) {
    case 1:
        if (!yearOn(ifr.iifrsw(l2))) {
            offWithoutKeptVisit(x.iw, l2);
            break;
        }
        downstreamCall(x, right.rfrnk(l2), 1);
        if (ifr.ireach != 0)
            ifrrig2(x.iw, l2, x.ncall(101));
        else
            ifrrig(x.iw, l2, x.ncall(101));
        listEntry(x, 1, l2, -1, x.divx);
        break;
    case 2:
        if (!yearOn(rs3.irsrsw(l2))) break;
        {
            float shortx = 0.0f; // the storage right's shortage, not used by the walk
            downstreamCall(x, right.rrsnk(l2), 2);
            resrg1(x.iw, l2, x.divx, shortx, x.ncall(102));
            listEntry(x, 2, l2, -1, x.divx);
        }
        break;
    case 3:
        if (!yearOn(dv3.idvrsw(l2))) {
            offWithoutKeptVisit(x.iw, l2);
            break;
        }
        downstreamCall(x, right.rdvnk(l2), 3);
        divrig(x.iw, l2, x.ishort, x.divx, x.ncall(103));
        listEntry(x, 3, l2, -1, x.divx);
        ichk9 = directAftermath(x);
        break;
    case 4:
        if (!yearOn(opr1.ipowsw(l2))) break;
        powrig();
        break;
    case 5:
        ichk9 = execut_rule(x) ? 4 : 0;
        break;
    case 6:
        if (!yearOn(wel.idvrsww(l2))) {
            offWithoutKeptVisit(x.iw, l2);
            break;
        }
        {
            const int ispruse = 0; // called from the walk, not from the sprinkler rule
            downstreamCall(x, welr.rdvnkw(l2), 6);
            // With the plan well file linking any right, every well right goes through the
            // plan variant.
            if (plancom.iplanwon != 0)
                welrig3p(x.iw, l2, ispruse, x.retx, x.divx, x.ncall(106));
            else
                welrig3(x.iw, l2, ispruse, x.retx, x.divx, x.ncall(106));
            listEntry(x, 6, l2, -1, x.divx);
        }
        break;
    default:
        ichk9 = 4;
        break;
    }
    walkEntryDone(x.l1);
    if (ichk9 != 0) execut_accounting(x, ichk9);
    entryEnd(x);
}

} // namespace

void execut_traceRestart(Executx& x, const int& ichk9, const int& l2, const int& itypex,
                         const FStr<12>& why) {
    if (!traced(x)) return;
    FStr<12> rec12b = why;
    int ichkx = 0;
    outichk(ichkx, x.ichk4n, x.l1, l2, x.iw, itypex, x.fac, x.divact2, x.divx, x.divsum, ichk9,
            rec12b);
}

void execut_accounting(Executx& x, const int& ichk9) {
    // Steps 1 to 3: the water the entry moved, into the walk's sum, and the rule's listing.
    x.divact2 = x.divactx;
    x.divact1 = x.divactx * x.fac;
    if (dv2.ireopx < 0)
        x.divsum = x.divsum + x.divact1;
    else
        x.divsum = x.divact1;
    if (x.l1 == 5) listEntry(x, 14, x.l2, opr2.ityopr(x.l2), x.divactx);
    x.divactx = 0.0f;

    // Steps 4 and 5: the restart on moved water.
    if (dv2.ireopx > 0) return;
    if (!(x.divsum > dv2.divchk * x.fac)) return;
    if (ind.iwx >= x.iwxlimit) walkLimit(x);
    x.iw = 0;
    ind.iwx += 1;
    if (ichk9 == 3)
        execut_traceRestart(x, 3, opr2.isp1, opr2.ityopr(opr2.isp1));
    else
        execut_traceRestart(x, ichk9, x.l2, x.l1 == 5 ? opr2.ityopr(x.l2) : -1);
    x.divsum = 0.0f;
    x.divactx = 0.0f;
    dv2.iretsw = 0;
    dv2.ireop = 0;
    forgetCalls();
    x.ireop12 = 0;
    x.idcallx = 0;
}

void execut_walks(Executx& x) {
    walkStepStart();
    // The repeats of kept visits at once are left out where something traces or lists the
    // entries, stops the walk at an entry or acts on a shortage.
    const bool repeats = !ichk4() && ind.ichk != 203 && ind.iopout == 0 && ind.icall == 0 &&
                         opr2.isp1 == 0 && repx.irepn == 0 && x.ioutr == 0 &&
                         x.ichks <= 100000;
    for (;;) {
        // One walk; a restart sets iw back to 0 and the walk goes on from entry 1. A list
        // without entries has an empty walk.
        while (x.iw < ind.ntorig) {
            repeatRun(x, repeats);
            if (x.iw < ind.ntorig) entry(x);
        }
        walkEnded();
        x.iwxt += ind.iwx;

        // A seepage pass after every complete walk: while it charged more than 0.001 af the
        // walk runs again (the call locations, the type 12 count and the downstream call of the
        // walk are kept).
        if (ind.numres <= 0) break;
        sepsec(x.seept, 0, FStr<12>("Execut      "));
        x.iw = 0;
        ind.iwx += 1;
        dv2.iretsw = 0;
        dv2.ireop = 0;
        execut_traceRestart(x, 6, x.l2, -1);
        x.divsum = 0.0f;
        if (!(x.seept > 0.001f)) break;
    }
    // The step's net evaporation of the reservoirs; the plans' share comes with the plans (the
    // set-up stops a data set with plans).
    if (ind.numres > 0) {
        evasec();
        if (plancom.nplan > 0) planeva();
    }
    walkStepEnd();
}
