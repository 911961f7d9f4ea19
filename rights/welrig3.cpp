// welrig3: one visit to well right l2 (cfs). The right's well nwe pumps from ground water the
// least of the decree left (dcrdivw - divdw), the capacity left (divcapw - divmonw) and the demand
// it works against: the well's own divreqw, or under demand types 2 to 5 the remaining demand of
// the diversion the well supplements. The river does not limit the pumping; it feels it through
// the stream depletion (deplete) and the returns of the unconsumed part (rtnsecw, the sprinkler
// part of the demand first, the rest as the flood part). Where the depletion leaves a node below
// -0.001 cfs, ground water makes it up, node by node in index order (gw2riv; the nodes below
// gain the same). Then the pumping is booked: usemonw, divmonw, divdw, qdiv column 24, and the
// demand, lowered by the pumping (type 1) or by the pumping over the efficiency ratio ceff of the
// supplemented diversion to the well (types 2 to 5; the diversion's demand floored at 0). A
// sole-source well records its call location. Reasons: 1 well off, 2 demand zero, 3 decree left
// zero, 4 capacity left zero (each 0.001 cfs or less). The trace of the right or well named
// ccall is on with ichk 206; traced values are af of the step. ireop is left as the last of
// deplete and rtnsecw set it. ispruse (1 from the sprinkler rule) is not used.
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

namespace {

// The values of a trace line (af), in their order; -1 where the call did not reach them.
struct Trace {
    float divreqx = -1.0f, avail0 = 0.0f, avail1 = -1.0f, avail2 = -1.0f, dcrdivx = -1.0f,
          divcapx = -1.0f, divmon0 = 0.0f;
};

void traceHeading(const FStr<12>& id) {
    const int nlog = ind.nlog;
    const FStr<12> diversion = "Diversion";
    io::writeFmt(nlog, "(/,a,a12,a,a12,a,i5)", "  WelRig3;  Well Right ID = ", id,
                 " Destination Type = ", diversion, " Demand Type = ", wel.idemtyp);
}

void traceColumns() {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  WelRig3     iyr mon  idy Well ID         iwx      iw  nwrord      l2"
                        "      l2     nwe DivreqX  Avail0  Avail1  Avail2 DcrdivX DivcapX  Divmon"
                        "   DivdW  Gw2riv  Plan_1  Plan_2 DivreqW  DivAct iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____________ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ ____ _______________"
                        "_________________________________");
}

void traceLine(const int& iw, const int& l2, const int& nwe, const int& iscd, const Trace& t,
               const float& divact, const int& iwhy, const FStr<48>& cwhy, const float& fac) {
    const int mon = ind.mon;
    const float plan = -1.0f;
    io::writeFmt(ind.nlog, "(a12, i5, 1x, a4, i5, 1x, a12, 6i8, 13f8.1, i5, 1x, a48)",
                 "  WelRig3   ", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, welc.cdividw(nwe),
                 ind.iwx, iw, sy2.nwrord(1, iw), l2, l2, nwe, t.divreqx, t.avail0, t.avail1,
                 t.avail2, t.dcrdivx, t.divcapx, t.divmon0, wel.divdw(l2) * fac,
                 wel.gw2riv(iscd) * fac, plan, plan, wel.divreqw(nwe) * fac, divact * fac, iwhy,
                 cwhy);
}

// The log's note of a least node above 715.
void noteLeast(const char* step, const int& imcd) {
    if (imcd > 715) io::writeFmt(ind.nlog, "(a,a,i5)", step, " imcd = ", imcd);
}
// The least avail over the whole network, noted.
int leastAvail(const char* step) {
    int imcd = 1;
    dnmfsow(ind.maxsta, sy2b.avail, ind.numsta, imcd);
    noteLeast(step, imcd);
    return imcd;
}

// The efficiency ratio of a well that supplements diversion nd2 under demand type 2: the
// diversion's efficiency over the well's (the flood efficiency with variable efficiency, the
// month's efficiency otherwise). An efficiency of 0.0001 or less would make the demand booking
// divide by 0: the ratio is then 1 and the log says so.
float efficiencyRatio(const int& nwe, const int& nd2, bool& warned) {
    const int mon = ind.mon;
    const float effd = dv3.diveff(mon, nd2) / 100.0f;
    const float effw =
        (effmaxc.ieffmax == 1 ? tsfilec.effmaxw(nwe) : wel.diveffw(mon, nwe)) / 100.0f;
    if (effd > 0.0001f && effw > 0.0001f) return effd / effw;
    warned = true;
    io::writeFmt(ind.nlog, "(a,a12,a,a12,a)", "  WelRig3; Warning well ", welc.cdividw(nwe),
                 " or the diversion it supplements ", cid.cdivid(nd2),
                 " has an efficiency of 0; the efficiency ratio is taken as 1");
    return 1.0f;
}

[[noreturn]] void negativeStop(const int& iw, const int& l2, const int& nwe, const int& iscd,
                               const int& imcd, const float& divreqx, const float& divact,
                               const Trace& t, const float& fac) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  WelRig3; Problem negative avail");
    io::writeLine(nlog, "  WelRig3;  iyr  mon   iw  nwr   nd iscd iscd imcd"
                        "   divreqx    divact     avail    gw24iv");
    io::writeLine(nlog, "  WelRig3; ____ ____ ____ ____ ____ ____ ____ ____"
                        " _________ _________ _________ _________");
    io::writeFmt(nlog, "(a10, 8i5, 4f10.2)", "  WelRig3;", ind.iyr, ind.mon, iw, l2, nwe, iscd,
                 iscd, imcd, divreqx * fac, divact * fac, sy2b.avail(imcd) * fac,
                 wel.gw2riv(imcd) * fac);
    io::writeLine(nlog, " ");
    io::writeFmt(nlog, "(a,f10.2)", " WelRig3; avail(imcd)", sy2b.avail(imcd) * fac);
    traceHeading(welc.crigidw(l2));
    const int iwhy = 0;
    const FStr<48> problem = "Problem";
    traceLine(iw, l2, nwe, iscd, t, divact, iwhy, problem, fac);
    stopPrimitive("WelRig3");
}

} // namespace

void welrig3(const int& iw, const int& l2, const int& /*ispruse*/, float& retx, float& divact,
             int& ncallx) {
    const int mon = ind.mon;
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    FArray<float, 1>& avail = sy2b.avail;

    // Steps 1 to 3.
    const int nwe = wel.idivcow(1, l2);
    const bool iout =
        ind.ichk == 206 && (charx.ccall == welc.crigidw(l2) || charx.ccall == welc.cdividw(nwe));
    divact = 0.0f;
    retx = 0.0f;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    // Straight after the walk's round-off (the flow state clean) no value is below 0 and the
    // entry check finds nothing. A well that does not pump changes nothing: entered clean, it
    // leaves the flow clean and skips the exit check.
    const bool clean = walkEnteredClean();
    // A visit kept from before that did not pump is made by its outcome alone (nothing) while its
    // well's values and the demand of the diversion it supplements stay as they were.
    if (clean && !iout && walkVisitRepeat(VisitKey{6, iw, l2, nwe})) {
        walkLeftClean();
        return;
    }
    if (!clean) chekava(ind.numsta, avail, "welrig3 ");
    bool pumped = false;
    bool leastKnown = false; // after pumping: the least value found is a number
    const int iscd = wel.idvstaw(nwe);
    const int ndns = sy2.ndnnod(iscd);
    Trace t;

    // Steps 4 to 11: the amount allowed.
    int nd2 = 0, iuse = 0;
    bool warned = false; // the efficiency ratio's warning was written
    float ceff = 1.0f, divreqx = 0.0f;
    const int idemtyp = wel.idemtyp;
    if (wel.idivsww(nwe) == 0) {
        iwhy = 1;
        cwhy = "Well is off";
    } else {
        nd2 = wel.idivcow2(nwe);
        if (nd2 > 0) iuse = dv1.nduser(nd2);
        // The ratio only counts for a supplemental well under demand type 2 (types 3 to 5 take
        // 1, type 1 books the pumping itself).
        if (nd2 > 0 && idemtyp == 2) ceff = efficiencyRatio(nwe, nd2, warned);

        const WellAllowance w = wellAllowance(l2, nwe, nd2, iuse, idemtyp);
        divreqx = w.divreqx;
        const bool pump = takeAllowance(w, nwe, fac, t, iwhy, cwhy);
        if (pump) {
            pumped = true;
            divact = wellPumpAmount(w);

            // Step 12: the least free flow below the well, for the trace.
            int imcd = iscd;
            dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, ndns, imcd, "Welrig3");
            t.avail0 = avail(imcd) * fac;

            // Steps 13 to 15.
            retx = wellPumpEffects(divact, w.divsprx, l2, nwe, nd2, 0);

            // Step 16: ground water makes up every node the depletion left negative. Without
            // a make-up the least node is the one just found.
            imcd = leastAvail(" Welrig3; Step 19");
            t.avail1 = avail(imcd) * fac;
            if (avail(imcd) < -0.001f) {
                float gx = 0.0f;
                gwMakeUp(0.001f, gx);
                imcd = leastAvail(" Welrig3; Step 22");
            } else if (walkPlain()) {
                imcd = leastAvail(" Welrig3; Step 22");
            } else {
                noteLeast(" Welrig3; Step 22", imcd);
            }
            t.avail2 = avail(imcd) * fac;
            leastKnown = avail(imcd) == avail(imcd);
            if (avail(imcd) <= -0.001f)
                negativeStop(iw, l2, nwe, iscd, imcd, divreqx, divact, t, fac);

            wellPumpBook(nwe, l2, iscd, divact);
            if (idemtyp == 1) {
                wel.divreqw(nwe) = wel.divreqw(nwe) - divact;
            } else {
                wel.divreqw(nwe) = wel.divreqw(nwe) - divact / ceff;
                if (nd2 > 0) {
                    sy2b.divreq(iuse) = std::max(sy2b.divreq(iuse) - divact / ceff, 0.0f);
                    walkStructureChanged(nd2);
                }
            }
            if (nd2 == 0) getcall(iscd, walkCallAt(iscd));
            walkWellChanged(nwe);
        }
    }

    VisitEnd end;
    end.nd2 = nd2;
    end.keep = !pumped && !warned;
    walkVisited(VisitKey{6, iw, l2, nwe}, end);

    // Step 17: the trace and the exit check.
    if (iout) {
        if (ncallx == 0) {
            traceHeading(welc.crigidw(l2));
            traceColumns();
        }
        ncallx = ncallx + 1;
        traceLine(iw, l2, nwe, iscd, t, divact, iwhy, cwhy, fac);
    }
    // Entered clean, the exit check would find what the checks before found: without pumping
    // avail is as it was, and after it the least value was found above -0.001 (unless the walk
    // for it started at a value that is no number, which it then passes).
    if (clean && !pumped)
        walkLeftClean();
    else if (!(clean && leastKnown))
        chekava(ind.numsta, avail, "welrig3 ");
}
