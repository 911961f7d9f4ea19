// oprinp_res: the sections of the reservoir release rules, types 1 "Res to ISF", 2 "Res to
// Diversion, etc.", 3 "Res to Carrier" and 9 "Release to Target", for the rule in slot r.k.
// Each reads the rule's monthly switches and carriers, then resolves its IDs:
//   type 1: destination an instream station (iopdes(1), iopdesr 1), source a reservoir;
//           the destination must lie at or below the source reservoir on the river.
//   types 2, 3: destination a diversion (iopdes(1) > 0, iopdesr 3), else a reservoir
//           (iopdes(1) = minus its index, iopdesr 2); source a reservoir. Type 2 only: the
//           destination node (the first carrier's node when the rule has carriers) must lie at
//           or below the source reservoir.
//           A depletion release (a negative source 2 account, iopsou(4) < 0) must deliver to
//           a diversion: a reservoir has no consumptive share to release.
//   type 9: source a reservoir, no destination; its source account may be 0 (the whole
//           reservoir) or an account 1..n of it, anything else stops the run.
// Every source is stored as iopsou(1), iopsour 2. Lookups that fail stop the run in oprfind.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
int nAccounts(int nr) { return rs1.nowner(nr + 1) - rs1.nowner(nr); }

void downstream(const OprRead& r, const int& isource, const int& idest) {
    int iss = isource;
    oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, idest, sy2.idncod, r.cidvri,
            cid.cstaid(isource), cid.cstaid(idest));
}

// Type 9: a source account below 0 or beyond the reservoir's accounts.
[[noreturn]] void badTargetAccount(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,a,i5,/,a,i5,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Source 1 reservoir ", r.ciopso1, " account = ", opr2.iopsou(2, k),
                 "          It should be 0 (all accounts) or 1 to ", nAccounts(opr2.iopsou(1, k)),
                 " (its number of accounts)");
    oprinp_stop();
}

// Types 2 and 3: a depletion release to a reservoir.
[[noreturn]] void depletionToReservoir(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,i5,a,/,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Its destination is a reservoir     = ", r.ciopde,
                 "          but its source 2 account           = ", opr2.iopsou(4, k),
                 " asks for a depletion release",
                 "          Recommend you make it a diversion release (account 0 or above)");
    oprinp_stop();
}
} // namespace

void oprinp_res(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) return;
    int nx = 0;

    if (type == 1) {
        oprfind(type, 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
        repx.iopdesr(k) = 1;
        const int isource = oprinp_sourceReservoir(r, 1);
        downstream(r, isource, ifr.ifrsta(opr2.iopdes(1, k)));
        return;
    }

    if (type == 2 || type == 3) {
        int idest = 0;
        oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                1, 0.0f, opr2.ioprsw(k), r.cidvri);
        if (opr2.iopdes(1, k) > 0) {
            repx.iopdesr(k) = 3;
            idest = dv1.idvsta(opr2.iopdes(1, k));
        } else {
            int nr = 0;
            oprfind(type, 2, 0, k, 0, r.iprinto, nr, opr2.iopdes(2, k), nx, r.ciopde, 1, 0, 0.0f,
                    opr2.ioprsw(k), r.cidvri);
            opr2.iopdes(1, k) = -nr;
            repx.iopdesr(k) = 2;
            idest = rs2.irssta(nr);
            if (opr2.iopsou(4, k) < 0) depletionToReservoir(r);
        }
        if (opr2.intern(k, 1) > 0) idest = dv1.idvsta(opr2.intern(k, 1));
        const int isource = oprinp_sourceReservoir(r, 1);
        if (type == 2) downstream(r, isource, idest);
        return;
    }

    // type 9
    oprinp_sourceReservoir(r, 0);
    const int acc = opr2.iopsou(2, k);
    if (acc < 0 || acc > nAccounts(opr2.iopsou(1, k))) badTargetAccount(r);
}
