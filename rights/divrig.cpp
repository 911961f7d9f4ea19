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
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "keptvisits.h"

namespace {
// The cells of each direct flow right of the priority list that do not change during a run (its
// structure, node, user and path length, the structure's switch, capacity and the decree), laid
// out in the order of the list: the walk reaches the rights in priority order, scattered over
// the tables, and would otherwise wait at every visit for one table after the other.
struct Cells {
    int l2 = 0; // 0: not laid out
    int nd = 0, iscd = 0, iuse = 0, ndns = 0;
    bool on = false;
    float cap = 0.0f, dcr = 0.0f;
    int outlet = 0; // the outlet its node drains to, once asked for (0 not yet)
};
std::vector<Cells> cellsOf; // by position iw in the list
bool cellsLaid = false;

Cells* cellsAt(const int& iw, const int& l2) {
    if (!cellsLaid || walkPlain() || iw < 1 || iw >= (int)cellsOf.size()) return nullptr;
    Cells& c = cellsOf[(size_t)iw];
    if (c.l2 != l2 || l2 == 0) return nullptr;
#ifdef WADIMORA_CHECKED
    const int nd = dv3.idivco(1, l2);
    if (c.nd != nd || c.iscd != dv1.idvsta(nd) || c.on != (dv1.idivsw(nd) != 0) ||
        c.iuse != dv1.nduser(nd) + dv3.idivco(2, l2) - 1 || c.ndns != sy2.ndnnod(c.iscd) ||
        std::memcmp(&c.cap, &dv1.divcap(nd), sizeof(float)) != 0 ||
        std::memcmp(&c.dcr, &dv3.dcrdiv(l2), sizeof(float)) != 0)
        runtimeError("divrig: the laid-out cells of right " + std::to_string(l2) +
                     " are not the tables'");
    if (c.outlet != 0 && flowStampsOn() && c.outlet != flowStampsOutlet(c.iscd))
        runtimeError("divrig: the outlet kept for right " + std::to_string(l2) +
                     " is not its node's");
#endif
    return &c;
}

// In the check build, a round-off skipped after the solver is verified: no value below 0.
void availNoneBelowCheck() {
#ifdef WADIMORA_CHECKED
    for (int i = 1; i <= ind.numsta; ++i)
        if (sy2b.avail(i) < 0.0f)
            runtimeError("divrig: the round-off was skipped but avail is below 0 at node " +
                         std::to_string(i));
#endif
}

// In the check build, a sum that adding a +0 divact would leave alone is verified to be no -0.
void zeroSumsCheck([[maybe_unused]] const float& usemon, [[maybe_unused]] const float& qdiv) {
#ifdef WADIMORA_CHECKED
    if (std::signbit(usemon) || std::signbit(qdiv))
        runtimeError("divrig: a use or node diversion of -0 was left unchanged");
#endif
}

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
// The value at a kept visit's call node mcall (-1: none known) and, where the visit can be kept
// (that value 0 or above, avail unchanged since gen0, an outlet below its node), its call
// location, check node and scope (as KeptVisit describes them) set in now.
// Only where the flow stamps are on, whose avail holds every node of the network from 1.
inline bool keptCallNodes(const int& mcall, const unsigned& gen0, const int& outlet,
                          KeptCall& now) {
    const float v = mcall >= 1 && mcall <= ind.numsta ? sy2b.avail.data()[mcall - 1] : -1.0f;
    if (!(v >= 0.0f && keptLeastGeneration() == gen0 && outlet >= 1)) return false;
    now.call = v <= 0.001f ? mcall : 0;
    now.check = v == 0.0f ? mcall : outlet;
    now.scope = v == 0.0f ? mcall : 0;
    return true;
}
} // namespace

void divrig(const int& iw, const int& l2, int& ishort, float& divactx, int& ncallx) {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const int mon = ind.mon;
    FArray<float, 1>& avail = sy2b.avail;
    int nbug = 0;

    // Step 1. Straight after the walk's own round-off (availok) the round-off here and the check
    // of step 3 find nothing; the mark is cleared, since what follows may change avail.
    const bool clean = sy2b.availok == 1;
    sy2b.availok = 0;
    // Entered clean, every change of avail made here is followed by keptLeastForget, so the
    // least nodes below may be kept from one walk to the next (and from the right before).
    keptLeastEnable(clean);
    if (!clean) roundof(avail, numsta, 10, 1, nbug);
    // The right's ID is compared with the traced one only when the trace is asked for.
    int ioutiw = 0;
    if (ind.ichk == 203 && cid.crigid(l2) == charx.ccall) ioutiw = iw;
    Cells* cells = cellsAt(iw, l2);
    const int nd = cells ? cells->nd : dv3.idivco(1, l2);
    // A visit kept from before (see keptvisits.cpp) that nothing it read has changed since is
    // made by its outcome alone: it takes nothing, leaves the same shortage and records the same
    // call location (in the check build it is made and compared). The flows it read: its way
    // down from its node to its call node m (the first node of least avail), when m held 0;
    // else the whole way down, when m held 0.001 cfs or less or when, with nothing to take, no
    // node did.
    const bool kv = clean && cells != nullptr && ioutiw == 0 && ind.iopout != -cells->iscd &&
                    wel.idemtyp <= 3 && keptVisitsTaken(iw);
    const unsigned gen0 = kv ? keptLeastGeneration() : 0u;
    const unsigned seq0 = kv ? flowStampsSync() : 0u;
    [[maybe_unused]] bool repeat = false;
    [[maybe_unused]] KeptVisit was;
    [[maybe_unused]] int imcdlRepeat = 0; // the call location a repeat would leave
    if (kv && keptVisitHolds(iw, was) && was.kind == 3 && was.l2 == l2) {
        repeat = true;
#ifdef WADIMORA_CHECKED
        imcdlRepeat = keptVisitsCallAt(cells->iscd);
        keptVisitCall(was.call, imcdlRepeat);
#else
        ishort = was.ishort;
        divactx = 0.0f;
        keptVisitCall(was.call, keptVisitsCallAt(cells->iscd));
        sy2b.availok = 1;
        keptLeastEnable(false);
        return;
#endif
    }
    // In the check build, a visit the walk would make again from its flows alone is made so
    // first (on a copy of its call location) and compared with the visit below.
    [[maybe_unused]] bool again = false, againKeep = false;
    [[maybe_unused]] KeptCall againNow;
    [[maybe_unused]] int imcdlAgain = 0;
#ifdef WADIMORA_CHECKED
    if (kv && !repeat && keptVisitAgainOf(iw, was) && was.kind == 3 && was.l2 == l2) {
        imcdlAgain = keptVisitsCallAt(cells->iscd);
        again = divrigAgainAt(was.iscd, was.again, was.transmountain, was.nd, was.outlet,
                              imcdlAgain, againKeep, againNow);
        keptLeastEnable(true);
    }
#endif
    const float fac = daycom.iday == 0 ? ind.factor * (float)sy1.mthday(mon) : ind.factor;
    const bool iout = ind.ichk == 203 && iw == ioutiw;
    if (iout && ncallx == 0) {
        io::writeList(nlog, " DivRig_1; ccall iw, ioutiw ", charx.ccall, iw, ioutiw);
        io::writeList(nlog, " DivRig_1; nd, idivsw(nd) ", nd, dv1.idivsw(nd));
        io::writeList(nlog, " DivRig_1; l2, dcrdiv(l2), divd(l2), delta", l2, dv3.dcrdiv(l2),
                      dv3.divd(l2), dv3.dcrdiv(l2) - dv3.divd(l2));
    }

    // Step 2. The structure's node is known from the start, so that the call location of a
    // structure that is off is recorded at its own node.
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
    const int iscd = cells ? cells->iscd : dv1.idvsta(nd);
    int iuse = 0, ndns = 0;
    bool solver = false;

    // Step 3.
    if (!clean) chekava(24, ind.maxsta, numsta, avail, "divrig  ");

    // Step 4.
    if (iout && ncallx == 0) {
        io::writeList(nlog, "  DivRig_2; ");
        io::writeList(nlog, "  DivRig_2; nd, idivsw(nd)", nd, dv1.idivsw(nd));
    }
    if (cells ? !cells->on : dv1.idivsw(nd) == 0) {
        iwhy = 1;
        cwhy = "Diversion is off";
    } else {
        // Step 5.
        iuse = cells ? cells->iuse : dv1.nduser(nd) + dv3.idivco(2, l2) - 1;
        ndns = cells ? cells->ndns : sy2.ndnnod(iscd);
        if (ind.iopout == -iscd) {
            io::writeLine(nlog, std::string_view("________________________________________"
                                                 "________________________________________"));
            io::writeLine(nlog, "  Divrig;     iyr     mon    iuse  iopout"
                                "    iscd idemtyp  irturn");
            io::writeFmt(nlog, "(9x, i8, 4x, a4, 5i8)", ind.iyr, charx.xmonam(mon), iuse,
                         ind.iopout, iscd, wel.idemtyp, dv2.irturn(iuse));
        }
        divreqx = wel.idemtyp > 3 ? sy2b.divsw(iuse) : sy2b.divreq(iuse);

        // Step 6.
        const float dcr = cells ? cells->dcr : dv3.dcrdiv(l2);
        const float cap = cells ? cells->cap : dv1.divcap(nd);
        if (divreqx < 0.001f || dcr - dv3.divd(l2) <= 0.001f || cap - dv1.divmon(nd) <= 0.001f) {
            iwhy = 2;
            cwhy = "Demand or capacity is zero";
        } else {
            // Step 7.
            // The copy is the trial state of the routines called from here; straight from the
            // walk nothing reads it before writing it afresh (the solver's own-return maximum
            // copies avail again), and avail at the node is the test.
            FArray<float, 1>& avtemp = sy4.avtemp;
            if (!clean) {
                if (avtemp.lbound() == 1 && avail.lbound() == 1 && numsta <= avtemp.extent() &&
                    numsta <= avail.extent())
                    std::copy_n(avail.data(), std::max(numsta, 0), avtemp.data());
                else
                    for (int is = 1; is <= numsta; ++is) avtemp(is) = avail(is);
            }
            if ((clean ? avail(iscd) : avtemp(iscd)) <= 0.001f) {
                if (dv2.irturn(iuse) <= 3) ishort = 1;
                iwhy = 3;
                cwhy = "Available flow at diversion is zero";
                imcd = iscd;
            } else {
                // Step 8.
                sy2b.retneg = 0;
                divalo =
                    std::max(0.0f, std::min({cap - dv1.divmon(nd), dcr - dv3.divd(l2), divreqx}));
                if (ind.iopout == -iscd)
                    io::writeList(nlog, " Divrig; Step 9 divalo = ", divalo * fac);
                dsamod(icx, ioutin, l2, imcd, iscd, ndns, nd, iuse, ieff2, fac, pavail, divalo,
                       divact, oprefft, divactl, iwhy2, icase, ishort, iresw, ccallby, corid1,
                       cwhy);
                solver = true;

                // Step 9.
                if (wel.idemtyp <= 3) {
                    sy2b.divreq(iuse) = sy2b.divreq(iuse) - divact;
                } else {
                    sy2b.divreq(iuse) = std::max(0.0f, sy2b.divreq(iuse) - divact);
                    sy2b.divsw(iuse) = sy2b.divsw(iuse) - divact;
                }
                dv1.divmon(nd) = dv1.divmon(nd) + divact;
                dv3.divd(l2) = dv3.divd(l2) + divact;
                // The user's use and the node's diversion start each step at 0 and only grow,
                // so they are never -0 and adding nothing leaves them as they are: most visits of
                // a walk that starts again take nothing, and these cells are seldom at hand.
                float& qd = sy3.qdiv(dv2.irturn(iuse) == 4 ? 8 : 5, iscd);
                if (divact != 0.0f || walkPlain()) {
                    dv1.usemon(iuse) = dv1.usemon(iuse) + divact;
                    qd = qd + divact;
                    keptVisitsStructureChanged(nd);
                } else {
                    zeroSumsCheck(dv1.usemon(iuse), qd);
                }
            }
        }
    }

    // Step 10.
    if (iout) {
        ncallx = ncallx + 1;
        if (ncallx == 1 || !solver) traceHeader(cid.crigid(l2));
        const float availx = dv1.idivsw(nd) == 0 ? -1.0f : avail(iscd);
        io::writeFmt(nlog, "(a12, i5,1x,a4,2i5,1x, a12,1x,8i8,8F8.0, i5, 1x, a45)", "  Divrig Out",
                     sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, ind.iwx, cid.crigid(l2), iw,
                     sy2.nwrord(1, iw), l2, sy2b.irsord(1, iscd), sy2b.irsord(2, iscd), nd, iuse,
                     imcd, divreqx * fac, availx * fac, sy3.currtn(iscd) * fac,
                     dv1.divcap(nd) * fac, dv1.divmon(nd) * fac, dv3.divd(l2) * fac, pavail * fac,
                     divact * fac, iwhy, cwhy);
        if (sy2b.irsord(2, iscd) != 0) {
            const int nr = sy2b.irsord(1, iscd);
            io::writeFmt(nlog, "(/, '  Divrig; QRES ',a12,/,16F7.1)", cid.cresid(nr),
                         ioRun(&sy3.qres(1, nr), 16));
        }
    }

    // Step 11.
    if (divact > 0.001f) dv2.iretsw = 1;
    if (divalo > divact + 0.001f) ishort = 1;
    divactx = divact;

    // Step 12.
    if (divownc.ndown(nd + 1) - divownc.ndown(nd) > 1 && divact > 0.001f)
        accdiv(nlog, divownc.maxownd, nd, divact, divownc.ndown, divownc.divownp, divownc.divownq,
               fac, ind.iopout, iscd, sy1.iyrmo(mon), charx.xmonam(mon), divownc.divnamo);

    // Step 13. After the solver, its last walk (from iscd to the outlet, on avail as it is now)
    // gives the call location's node.
    int mcall = -1; // the call node, when known
    if (solver) {
#ifdef WADIMORA_CHECKED
        int m = iscd;
        dnmfso2(ind.maxsta, avail, sy2.idncod, iscd, sy2.ndnnod(iscd), m, "Getcall");
        if (m != imcd)
            runtimeError("divrig: the solver's least node is not the call walk's");
#endif
        getcallAt(imcd, keptVisitsCallAt(iscd));
        mcall = imcd;
    } else {
        getcallLeast(iscd, keptVisitsCallAt(iscd), mcall);
    }

    // The visit is kept when it took nothing for a reason that holds while its flows and its
    // structure's own stay as they are: the structure off, nothing left to take, no flow at
    // its node, or (the solver's first test, with an efficiency above 0) none below it; with its
    // call node (the first least) at 0.001 or less, or none there.
    if (kv) {
        KeptVisit now;
        // The outlet, looked up once for the right: the table is read at scattered nodes.
        int outlet = 0;
        if (divact == 0.0f && (!solver || iwhy2 == 1)) {
            if (cells == nullptr)
                outlet = flowStampsOutlet(iscd);
            else if ((outlet = cells->outlet) == 0)
                outlet = cells->outlet = flowStampsOutlet(iscd);
        }
        KeptCall at;
        const bool keep = outlet != 0 && keptCallNodes(mcall, gen0, outlet, at);
        if (keep) {
            now.outlet = outlet;
            now.call = at.call;
            now.check = at.check;
            now.scope = at.scope;
            now.kind = 3;
            now.l2 = l2;
            now.iscd = iscd;
            now.nd = nd;
            now.ishort = ishort;
            now.again = solver ? 2 : iwhy == 1 || iwhy == 2 ? 1 : 0;
            now.transmountain = dv2.irturn(iuse) == 4;
        }
#ifdef WADIMORA_CHECKED
        if (repeat && (!keep || now.call != was.call || ishort != was.ishort ||
                       keptVisitsCallAt(iscd) != imcdlRepeat))
            runtimeError("divrig: a kept visit of right " + std::to_string(l2) +
                         " is not repeated by the visit");
        if (again && (divact != 0.0f || ishort != was.ishort ||
                      keptVisitsCallAt(iscd) != imcdlAgain || keep != againKeep ||
                      (keep && (now.call != againNow.call || now.check != againNow.check ||
                                now.scope != againNow.scope || now.again != was.again))))
            runtimeError("divrig: the visit of right " + std::to_string(l2) +
                         " made again from its flows is not the visit");
#endif
        if (keep)
            keptVisitKeep(iw, seq0, now);
        else
            keptVisitDrop(iw);
    }

    // Step 14. Only the solver changes avail here: without it the flow is as clean as it was.
    // After it no value is below 0, which the walk relies on for its next entry; a call from
    // inside another routine (not clean) leaves the mark to the walk.
    // Entered clean, the solver changes avail only on the walk from iscd, whose least value it
    // has just found, and below return nodes, which only gain unless a return share was
    // negative: with that least value at 0 or above there is nothing to round off.
    const bool nothingBelow =
        clean && solver && sy2b.retneg == 0 && imcd >= 1 && avail(imcd) >= 0.0f;
    if (!clean || (solver && !nothingBelow)) {
        roundof(avail, numsta, 10, 2, nbug);
        keptLeastForget();
    }
    if (nothingBelow) availNoneBelowCheck();
    if (clean) sy2b.availok = 1;
    if (!clean) keptLeastForget();
    keptLeastEnable(false);
}

bool divrigAgainAt(const int& iscd, const int& again, const bool& transmountain, const int& nd,
                   const int& outlet, int& imcd1, bool& keep, KeptCall& now) {
    const FArray<float, 1>& avail = sy2b.avail;
    keep = false;
    if (iscd < 1 || iscd > ind.numsta) return false;
    const unsigned gen0 = keptLeastGeneration();
    int mcall = -1;
    keptLeastEnable(true);
    if (again == 1) {
        // The structure off, or nothing left to take: the visit records its call location.
        getcallLeast(iscd, imcd1, mcall);
    } else if (again == 2) {
        // The solver's first test: no flow below the node (the least flow, for a transmountain
        // user also the flow of the step's start), with flow at the node itself.
        static const FStr<12> cname = "DsaMod-DivRi";
        if (!(avail(iscd) > 0.001f)) {
            keptLeastEnable(false);
            return false;
        }
        int m = iscd;
        dnmfsoKept(iscd, sy2.ndnnod(iscd), m, cname);
        float pavail = avail(m);
        if (transmountain) pavail = std::min(pavail, sy2.qstern(nd));
        pavail = std::max(pavail, 0.0f);
        if (!(pavail < 0.001f)) {
            keptLeastEnable(false);
            return false;
        }
        getcallAt(m, imcd1);
        mcall = m;
    } else {
        keptLeastEnable(false);
        return false;
    }
    keptLeastEnable(false);
    // Kept again as the visit would keep itself.
    keep = keptCallNodes(mcall, gen0, outlet, now);
    return true;
}

void divrigLay(const bool& on) {
    cellsLaid = false;
    if (!on) {
        cellsOf.clear();
        return;
    }
    const int n = ind.ntorig;
    cellsOf.assign((size_t)std::max(n, 0) + 1, Cells{});
    const FArray<int, 2>& nwrord = sy2.nwrord;
    const FArray<int, 2>& idivco = dv3.idivco;
    if (nwrord.lbound(1) != 1 || nwrord.extent(1) < 2 || idivco.lbound(1) != 1 ||
        idivco.extent(1) < 2)
        return;
    for (int iw = 1; iw <= n; ++iw) {
        if (!nwrord.within(iw, 2) || nwrord(1, iw) != 3) continue;
        const int l2 = nwrord(2, iw);
        if (!idivco.within(l2, 2) || !dv3.dcrdiv.within(l2)) continue;
        const int nd = idivco(1, l2);
        if (!dv1.idivsw.within(nd) || !dv1.idvsta.within(nd) || !dv1.nduser.within(nd) ||
            !dv1.divcap.within(nd))
            continue;
        const int iscd = dv1.idvsta(nd);
        if (!sy2.ndnnod.within(iscd)) continue;
        Cells& c = cellsOf[(size_t)iw];
        c.l2 = l2;
        c.nd = nd;
        c.iscd = iscd;
        c.iuse = dv1.nduser(nd) + idivco(2, l2) - 1;
        c.ndns = sy2.ndnnod(iscd);
        c.on = dv1.idivsw(nd) != 0;
        c.cap = dv1.divcap(nd);
        c.dcr = dv3.dcrdiv(l2);
    }
    cellsLaid = true;
}

bool divrigLaid() { return cellsLaid; }
