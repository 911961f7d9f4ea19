// resrg1: reservoir storage right l2 (right kind 2) when the priority walk reaches it. It stores
// river water at the reservoir's node into the nrown(l2) accounts it fills from its account
// position iresco(2, l2), as much as the remaining decree ritrem, the reservoir's room
// volmax - cursto (caprem), the accounts' free space (cursa), the room below the month's target
// (tarcon) and the least avail from the node to the outlet allow (all af; the flow in cfs). A
// reservoir with paper fill (iressw 3) also charges the decree for what the right could take
// above the target (paperfil), but only in a call that stores water. Books cursto, qres(1) (af),
// qdiv(5) at the node (cfs) and the accounts through accou in free-space mode, column 1. The
// free space accou splits by adds only the accounts' positive room, so an account above its
// capacity neither takes part nor makes the others take more than the reservoir gains.
// divx: the storage of the step (cfs); short_: caprem on entry, then what the right stayed
// short of its allowance (af) when that is more than 0.001 af. Reason codes in iwhy and cwhy. The
// trace of the right named ccall is on with ichk 202; ncallx counts its headers in the step.
#include "reservoirs.h"

#include <algorithm>

#include "accounting/accounting.h"
#include "driver/driver.h"
#include "walkspeed/walkspeed.h"

namespace {
// The values a trace line shows.
struct Trace {
    int iw, l2, nr, node, iown, imcd, iwhy;
    float caprem, tarcon, paperfil, ritrem1, cursa, stoalo, avail1, availx, actaf;
    FStr<48> cwhy;
};

void traceHeader(const int& nlog, const FStr<12>& id) {
    io::writeFmt(nlog, "(72('_'),/,'  ResRg1; Standard Reservoir Storage ')");
    io::writeFmt(nlog,
                 "('          Reservoir Right ID = ',a12,' Destination Type = ',a12,"
                 "' Source Type = ',a12,' Carrier (Y/N) = ',a3,' Reuse Plan (Y/N) = ',a3,/)",
                 id, FStr<12>("Reservoir"), FStr<12>("Priority"), FStr<3>("No"), FStr<3>("No"));
    io::writeLine(nlog, "           In  iyr  mon  idy iter cstaid        iressw      iw  nwrord"
                        "      l2      nr  irsord    iown    imcd  VolMax  CurSto  CapRem  TarMax"
                        "  TarCon PaperFi RitRem1  RitRem   Cursa  StoAlo  Avail1  AvailX      NA"
                        "   ACTAF    iwhy Comment");
    io::writeLine(nlog, "         ____ ____ ____ ____ ____ ____________ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ _______ _______ _______ _______ _______ _______ _______"
                        " _______ _______ ________________________");
}

void traceLine(const int& nlog, const char* marker, const Trace& t) {
    const int nr = t.nr;
    io::writeFmt(nlog, "(9x, a4,i5,1x,a4,2i5,1x, a12,8i8, 14F8.0, i8, 1x, a48)", marker,
                 sy1.iyrmo(ind.mon), charx.xmonam(ind.mon), daycom.idy, ind.iwx, cid.cstaid(t.node),
                 rs1.iressw(nr), t.iw, sy2.nwrord(1, t.iw), t.l2, nr, sy2b.irsord(2, t.node),
                 t.iown, t.imcd, rs1.volmax(nr), rs2.cursto(nr), t.caprem, rs3.tarmax(nr), t.tarcon,
                 t.paperfil, t.ritrem1, rs3.ritrem(t.l2), t.cursa, t.stoalo, t.avail1, t.availx,
                 -1.0f, t.actaf, t.iwhy, t.cwhy);
}
} // namespace

void resrg1(const int& iw, const int& l2, float& divx, float& short_, int& ncallx) {
    const int nlog = ind.nlog;
    FArray<float, 1>& avail = sy2b.avail;
    int ircd = 0;
    int ndnr = 0;

    // Step 1: the set-up and the trace switch.
    const float fac = ruleFac();
    const bool traced = ruleTraced(202, cid.creswr(l2), iw);
    Trace t{};
    t.iw = iw;
    t.l2 = l2;
    t.iwhy = 0;
    t.cwhy = "N/A";
    t.paperfil = 0.0f;
    t.tarcon = -999.0f;
    t.imcd = -999;
    t.ritrem1 = rs3.ritrem(l2);
    float stoact = 0.0f;

    // Step 2: the reservoir and the room below its capacity.
    const int nr = rs3.iresco(1, l2);
    t.nr = nr;
    // The trace shows the reservoir's node also when the call ends before it is taken.
    t.node = rs2.irssta(nr);
    t.caprem = rs1.volmax(nr) - rs2.cursto(nr);
    short_ = t.caprem;

    bool shortTest = true; // step 14 is made unless a reason 1 to 4 ended the call
    do {
        // Step 3: the reservoir's switch.
        if (rs1.iressw(nr) == 0) {
            t.iwhy = 1;
            t.cwhy = "Reservoir is off";
            shortTest = false;
            break;
        }

        // Step 4: the right's accounts, the reservoir's node and the entry check.
        t.iown = accountRun("ResRg1", cid.creswr(l2), nr, rs3.iresco(2, l2), account.nrown(l2));
        ircd = rs2.irssta(nr);
        ndnr = sy2.ndnnod(ircd);
        chekres(nlog, ind.maxres, 0, 23, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
                cid.cresid);

        // Steps 5 to 7.
        if (avail(ircd) < 0.001f) {
            t.avail1 = avail(ircd) * fac;
            t.iwhy = 2;
            t.cwhy = "Available Flow (Avail) at reservoir = 0";
            shortTest = false;
            break;
        }
        if (t.caprem / fac < 0.001f) {
            t.iwhy = 3;
            t.cwhy = "Available Storage in reservoir (caprem) is 0";
            shortTest = false;
            break;
        }
        // The signed free space limits the storage; accou splits by the positive room.
        const int last = t.iown + account.nrown(l2) - 1;
        t.cursa = 0.0f;
        float cursap = 0.0f;
        for (int n = t.iown; n <= last; ++n) {
            const float room = rs1.ownmax(n) - rs1.curown(n);
            t.cursa += room;
            if (room > 0.0f) cursap += room;
        }
        if (t.cursa / fac < 0.001f) {
            t.iwhy = 4;
            t.cwhy = "Available Storage in accounts (cursa) is 0";
            shortTest = false;
            break;
        }

        // Steps 8 and 9.
        float& ritrem = rs3.ritrem(l2);
        t.tarcon = std::max(rs3.tarmax(nr) - rs2.cursto(nr), 0.0f);
        t.stoalo = std::min(std::min(std::min(t.cursa, t.tarcon), t.caprem), ritrem);
        if (rs1.iressw(nr) == 3)
            t.paperfil = std::max(std::min(std::min(t.cursa, ritrem), t.caprem) - t.tarcon, 0.0f);

        // Step 10: the room below the target and the decree left.
        if (t.tarcon / fac < 0.001f) {
            t.iwhy = 5;
            t.cwhy = "Storage below Target (Tarcon) is 0";
            break;
        }
        if (ritrem / fac < 0.001f) {
            t.iwhy = 6;
            t.cwhy = "Water Right (Ritrem) is 0";
            break;
        }

        // Step 11: the storage, no more than the least free flow below.
        t.stoalo = std::max(std::min(ritrem, t.stoalo), 0.0f);
        walkLeastBelow(ircd, ndnr, t.imcd, "ResRg1");
        stoact = std::min(t.stoalo / fac, avail(t.imcd));
        t.availx = avail(t.imcd) * fac;
        if (stoact < 0.001f) {
            t.iwhy = 8;
            t.cwhy = "Downstream Available flow (Availx) = 0";
            break;
        }

        // Step 12: the storage taken out of the river at the reservoir and below.
        takout(avail, sy2b.river, sy2b.avinp, sy2.idncod, stoact, ndnr, ircd);
        walkLeastBelow(ircd, ndnr, t.imcd, "ResRg1");
        if (avail(t.imcd) < -0.001f) {
            traceHeader(nlog, cid.creswr(l2));
            traceLine(nlog, " XXX", t);
            stopPrimitive("Resrg1");
        }

        // Step 13: the bookings of the right, the reservoir and its accounts.
        t.actaf = stoact * fac;
        ritrem = ritrem - (t.actaf + t.paperfil);
        rs2.cursto(nr) = rs2.cursto(nr) + t.actaf;
        sy3.qres(1, nr) = sy3.qres(1, nr) + t.actaf;
        sy3.qdiv(5, ircd) = sy3.qdiv(5, ircd) + stoact;
        accou(nr, rs2.ownmon, rs1.curown, account.accr, 1, rs1.ownmax, t.iown, account.nrown(l2),
              cursap, t.actaf, 1);
    } while (false);

    // Step 14: the shortage and its call location.
    if (shortTest && t.stoalo - 0.001f > t.actaf) {
        short_ = t.stoalo - t.actaf;
        if (nr > 0) getcall(ircd, walkCallAt(ircd));
    }

    // Step 15: the trace, the exit check and the amount stored.
    if (traced) {
        if (ncallx == 0) {
            traceHeader(nlog, cid.creswr(l2));
            ncallx = ncallx + 1;
        }
        traceLine(nlog, " Out", t);
    }
    chekres(nlog, ind.maxres, 1, 23, ind.iyr, ind.mon, nr, rs1.nowner, rs1.curown, rs2.cursto,
            cid.cresid);
    divx = t.actaf / fac;
}
