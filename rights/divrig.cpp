// divrig: one visit of the priority walk to direct flow right l2 (cfs). The right's user takes,
// at its structure's node, up to the least of the capacity left, the decree left and the demand
// left (divsw with demand types 4 and 5, else divreq) through the diversion solver dsamod, which
// takes the water out of the river and books the user's use and returns; the routine then books
// the demand (floored at 0 only with demand types 4 and 5), the use, the structure, right and
// node totals (qdiv column 8 for a transmountain user, 5 otherwise), the owner shares and the
// call location, which is recorded on every visit. Nothing is diverted when the structure is off
// (reason 1), when the demand is below 0.001 cfs or the decree or capacity left is 0.001 cfs or
// less (reason 2, not short), or when avail at the node is 0.001 cfs or less (reason 3, short
// unless the user is transmountain). ishort is 1 also when the right got more than 0.001 cfs
// below its allowance; iretsw is set when more than 0.001 cfs was diverted. The trace of the
// right named ccall is on with ichk 203; iopout = -node adds lines for the structure at node.
#include "rights.h"

#include <algorithm>
#include <string>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

namespace {
// The header of the trace: written on the first traced visit and on traced visits that did not
// reach the solver.
void traceHeader(const FStr<12>& id) {
    const int nlog = ind.nlog;
    const FStr<12> diversion = "Diversion";
    const FStr<3> no = "No";
    io::writeFmt(nlog, "(/,a,a12,a,a12,a,a3,a,a3,a,a12,a,a3)", "  DivRig; Right ID = ", id,
                 " Destination Type = ", diversion, " Carrier (Y/N) = ", no,
                 " Reuse Plan (Y/N) = ", no, " Release Type = ", diversion,
                 " Called by Replace = ", no);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  DivRig      iyr mon   idy iter Right ID           iw  nwrord      l2"
                        " irsord1 irsord2      nd    iuse    imcd DivReqX   Avail  CurRtn  DivC"
                        "ap  DivMon    DivD  Pavail  DIVACT iwhy cwhy");
    io::writeLine(nlog, " ___________ ____ ____ ____ ____ ____________  _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _____"
                        "__ _______ _______ _______ _______ ____ ______________________________"
                        "_______________");
}

// The trace line of a visit (amounts af by fac), and the reservoir's accounts at the node.
struct TraceLine {
    int iw, l2, nd, iuse, iscd, imcd, iwhy;
    float divreqx, pavail, divact;
};
void traceLine(const TraceLine& t, const float& fac, const FStr<48>& cwhy) {
    const int mon = ind.mon;
    const int nd = t.nd, iscd = t.iscd, l2 = t.l2;
    const float availx = dv1.idivsw(nd) == 0 ? -1.0f : sy2b.avail(iscd);
    io::writeFmt(ind.nlog, "(a12, i5,1x,a4,2i5,1x, a12,1x,8i8,8F8.0, i5, 1x, a45)",
                 "  Divrig Out", sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx,
                 cid.crigid(l2), t.iw, sy2.nwrord(1, t.iw), l2, sy2b.irsord(1, iscd),
                 sy2b.irsord(2, iscd), nd, t.iuse, t.imcd, t.divreqx * fac, availx * fac,
                 sy3.currtn(iscd) * fac, dv1.divcap(nd) * fac, dv1.divmon(nd) * fac,
                 dv3.divd(l2) * fac, t.pavail * fac, t.divact * fac, t.iwhy, cwhy);
    if (sy2b.irsord(2, iscd) != 0) {
        const int nr = sy2b.irsord(1, iscd);
        io::writeFmt(ind.nlog, "(/, '  Divrig; QRES ',a12,/,16F7.1)", cid.cresid(nr),
                     ioRun(&sy3.qres(1, nr), 16));
    }
}

// The lines for the structure at the node named by iopout.
void nodeLines(const int& iuse, const int& iscd) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, std::string_view("________________________________________"
                                         "________________________________________"));
    io::writeLine(nlog, "  Divrig;     iyr     mon    iuse  iopout"
                        "    iscd idemtyp  irturn");
    io::writeFmt(nlog, "(9x, i8, 4x, a4, 5i8)", ind.iyr, charx.xmonam(ind.mon), iuse, ind.iopout,
                 iscd, wel.idemtyp, dv2.irturn(iuse));
}
} // namespace

void divrig(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    int nbug = 0;

    // Step 1. Straight after the walk's own round-off the round-off here and the check of step 3
    // find nothing (the flow state is clean).
    const bool clean = walkEnteredClean();
    if (!clean) roundof(avail, numsta, 10, 1, nbug);
    // The right's ID is compared with the traced one only when the trace is asked for.
    int ioutiw = 0;
    if (ind.ichk == 203 && cid.crigid(l2) == charx.ccall) ioutiw = iw;
    const int nd = dv3.idivco(1, l2);
    // Step 2. The structure's node is known from the start, so that the call location of a
    // structure that is off is recorded at its own node.
    const int iscd = dv1.idvsta(nd);
    // A visit kept from before that nothing it read has changed since is made by its outcome
    // alone: it takes nothing, leaves the same shortage and records the same call location.
    if (clean && ioutiw == 0 && ind.iopout != -iscd && wel.idemtyp <= 3 &&
        walkVisitRepeat(VisitKey{3, iw, l2, iscd}, &ishort)) {
        divactx = 0.0f;
        walkLeftClean();
        return;
    }
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    const bool iout = ind.ichk == 203 && iw == ioutiw;
    if (iout && ncallx == 0) {
        io::writeList(nlog, " DivRig_1; ccall iw, ioutiw ", charx.ccall, iw, ioutiw);
        io::writeList(nlog, " DivRig_1; nd, idivsw(nd) ", nd, dv1.idivsw(nd));
        io::writeList(nlog, " DivRig_1; l2, dcrdiv(l2), divd(l2), delta", l2, dv3.dcrdiv(l2),
                      dv3.divd(l2), dv3.dcrdiv(l2) - dv3.divd(l2));
    }

    float divact = 0.0f, divalo = 0.0f, pavail = 0.0f, divreqx = 0.0f;
    const float oprefft = 1.0f;
    float divactl = 0.0f;
    divactx = 0.0f;
    ishort = 0;
    int imcd = -1, iwhy = 0, iwhy2 = 0, icase = 0, ieff2 = 1, ioutin = 0;
    const int icx = 5, iresw = 0;
    FStr<48> cwhy = "NA";
    static const FStr<12> ccallby = "DivRig";
    const FStr<12>& corid1 = cid.crigid(l2); // read by the solver's messages only
    int iuse = 0, ndns = 0;
    bool solver = false;

    // Step 3: the run stops on any node below -0.001 cfs.
    if (!clean) chekava(numsta, avail, "divrig  ");

    // Step 4: nothing is diverted while the structure is off.
    if (iout && ncallx == 0) {
        io::writeList(nlog, "  DivRig_2; ");
        io::writeList(nlog, "  DivRig_2; nd, idivsw(nd)", nd, dv1.idivsw(nd));
    }
    if (dv1.idivsw(nd) == 0) {
        iwhy = 1;
        cwhy = "Diversion is off";
    } else {
        // Step 5: the user, its path downstream and its demand left.
        iuse = dv1.nduser(nd) + dv3.idivco(2, l2) - 1;
        ndns = sy2.ndnnod(iscd);
        if (ind.iopout == -iscd) nodeLines(iuse, iscd);
        divreqx = wel.idemtyp > 3 ? sy2b.divsw(iuse) : sy2b.divreq(iuse);

        // Step 6: nothing without demand, decree or capacity left (not short).
        const float dcr = dv3.dcrdiv(l2);
        const float cap = dv1.divcap(nd);
        if (divreqx < 0.001f || dcr - dv3.divd(l2) <= 0.001f || cap - dv1.divmon(nd) <= 0.001f) {
            iwhy = 2;
            cwhy = "Demand or capacity is zero";
        } else {
            // Step 7. The copy is the trial state of the routines called from here; entered
            // clean, nothing reads it before writing it afresh (the solver's own-return maximum
            // copies avail again), and avail at the node is the test.
            FArray<float, 1>& avtemp = sy4.avtemp;
            if (!clean)
                for (int is = 1; is <= numsta; ++is) avtemp(is) = avail(is);
            if ((clean ? avail(iscd) : avtemp(iscd)) <= 0.001f) {
                if (dv2.irturn(iuse) <= 3) ishort = 1;
                iwhy = 3;
                cwhy = "Available flow at diversion is zero";
                imcd = iscd;
            } else {
                // Step 8: the allowance, taken out of the river by the solver.
                sy2b.retneg = 0;
                divalo =
                    std::max(0.0f, std::min({cap - dv1.divmon(nd), dcr - dv3.divd(l2), divreqx}));
                if (ind.iopout == -iscd)
                    io::writeList(nlog, " Divrig; Step 9 divalo = ", divalo * fac);
                dsamod({icx, l2, iscd, ndns, nd, iuse, iresw, divalo, oprefft}, ieff2, fac, ishort,
                       {ioutin, imcd, pavail, divact, divactl, icase, iwhy2, cwhy},
                       {ccallby, corid1});
                solver = true;

                // Step 9: the diversion booked to demand, structure, right, use and node.
                if (wel.idemtyp <= 3) {
                    sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
                } else {
                    sy2b.divreq(iuse) = std::max(0.0f, sy2b.divreq(iuse) - divact);
                    sy2b.divsw(iuse) = sy2b.divsw(iuse) - divact;
                }
                dv1.divmon(nd) = dv1.divmon(nd) + divact;
                dv3.divd(l2) = dv3.divd(l2) + divact;
                dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
                float& qd = sy3.qdiv(dv2.irturn(iuse) == 4 ? 8 : 5, iscd);
                qd = qd + divact;
                if (divact != 0.0f) walkStructureChanged(nd);
            }
        }
    }

    // Step 10: the trace of the visit.
    if (iout) {
        ncallx = ncallx + 1;
        if (ncallx == 1 || !solver) traceHeader(cid.crigid(l2));
        TraceLine t{iw, l2, nd, iuse, iscd, imcd, iwhy, divreqx, pavail, divact};
        traceLine(t, fac, cwhy);
    }

    // Step 11: the return switch, the shortage and the amount diverted.
    if (divact > 0.001f) dv2.iretsw = 1;
    if (divalo > divact + 0.001f) ishort = 1;
    divactx = divact;

    // Step 12: the diversion shared among the structure's owners.
    if (divownc.ndown(nd + 1) - divownc.ndown(nd) > 1 && divact > 0.001f)
        accdiv(nlog, divownc.maxownd, nd, divact, divownc.ndown, divownc.divownp, divownc.divownq,
               fac, ind.iopout, iscd, sy1.iyrmo(mon), charx.xmonam(mon), divownc.divnamo);

    // Step 13. After the solver, its last walk (from iscd to the outlet, on avail as it is now)
    // gives the call location's node.
    int mcall = -1; // the call node, when known
    if (solver) {
        getcallAt(imcd, walkCallAt(iscd));
        mcall = imcd;
    } else {
        getcallLeast(iscd, walkCallAt(iscd), mcall);
    }
    VisitEnd end;
    end.nd = nd;
    end.iuse = iuse;
    end.solver = solver;
    end.iwhy = iwhy;
    end.iwhy2 = iwhy2;
    end.ishort = ishort;
    end.divact = divact;
    end.mcall = mcall;
    walkVisited(VisitKey{3, iw, l2, iscd}, end);

    // Step 14. No value may be left below 0 for the next entry. Entered clean, only the solver
    // changed avail here, on the walk from iscd, whose least value it has just found, and below
    // return nodes, which only gain unless a return share was negative: with that least value at
    // 0 or above there is nothing to round off.
    const bool nothingBelow =
        clean && (!solver || (sy2b.retneg == 0 && imcd >= 1 && avail(imcd) >= 0.0f));
    if (!nothingBelow) roundof(avail, numsta, 10, 2, nbug);
    if (clean) walkLeftClean();
}
