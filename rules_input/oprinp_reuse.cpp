// oprinp_reuse: the sections of the reuse plan delivery rules, types 31 "Carrier with Reuse",
// 32 "Reuse Plan Direct" and 33 "Reuse Plan Exchange", for the rule in slot r.k. Each reads the
// monthly switches and the carriers (type 32 with their losses), then:
//   type 31: destination a diversion (iopdes(1) > 0, iopdesr 3), else a reservoir with an
//           account of it (iopdes(1) = minus its index, iopdesr 2); source a direct diversion
//           right (iopsou(1), iopsour 13), switched off for the run since the rule uses its
//           water; reuse plan "NA" or a plan of type 4 or 6 (diversion destination) or 3 or 5
//           (reservoir destination) into ireuse.
//   types 32, 33: destination a diversion or a reservoir, both stored positive (iopdesr 3 or 2);
//           source a reservoir with an account of it (iopsou(1), iopsou(2), iopsour 2); source 2
//           a reservoir reuse plan of type 3 or 5 (iopsou(3), iopsou(4) = 1); reuse plan as type
//           31; the diversion type checked. The destination node (the first carrier's node when
//           there are carriers) must lie below the source reservoir (type 32), or gives with it
//           the exchange point iexpoint (type 33). The carriers of type 33, read without losses,
//           become carrier slots (internt 1) without a loss.
// Lookups that fail stop the run in oprfind.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
// Types 32 and 33: the destination is neither a diversion nor a reservoir.
[[noreturn]] void destinationNotFound(const OprRead& r) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri);
    io::writeFmt(nlog, "(10x,a,a12)", "The destination ID = ", r.ciopde);
    io::writeLine(nlog, "          Cannot be found as a diversion (*.dds) or a reservoir (*.res)");
    io::writeLine(nlog, "          Recommend you revise the operating rule file (*.opr).");
    oprinp_stop();
}

// The reuse plan, when one is named: a plan of type 4 or 6 for a diversion destination, 3 or 5
// for a reservoir destination.
void reusePlan(OprRead& r) {
    const int k = r.k;
    if (r.creuse.sub(1, 2) == "NA") return;
    int nx = 0, iops2 = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr1.ireuse(k), iops2, nx, r.creuse, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr1.ireuse(k));
    const bool ok = repx.iopdesr(k) == 3 ? (ityp == 4 || ityp == 6) : (ityp == 3 || ityp == 5);
    if (ok) return;
    oprinp_plantype(k, r.ciopde, r.creuse, ityp);
    oprinp_stop();
}

void type31(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 0, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopdes(1, k) > 0) {
        repx.iopdesr(k) = 3;
    } else {
        int nr = 0;
        oprfind(type, 2, 0, k, 0, r.iprinto, nr, opr2.iopdes(2, k), nx, r.ciopde, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        opr2.iopdes(1, k) = -nr;
        repx.iopdesr(k) = 2;
    }
    oprfind(type, 13, 0, k, 1, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 13;
    reusePlan(r);
}

// Types 32 and 33: the destination, both kinds stored positive; returns its river node, or the
// first carrier's node when the rule has carriers.
int destinationNode(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, idest = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 0, 1,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (opr2.iopdes(1, k) > 0) {
        repx.iopdesr(k) = 3;
        idest = dv1.idvsta(opr2.iopdes(1, k));
    } else {
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                1, 0.0f, opr2.ioprsw(k), r.cidvri);
        if (opr2.iopdes(1, k) <= 0) destinationNotFound(r);
        repx.iopdesr(k) = 2;
        idest = rs2.irssta(opr2.iopdes(1, k));
    }
    if (opr2.intern(k, 1) > 0) idest = dv1.idvsta(opr2.intern(k, 1));
    return idest;
}

// Types 32 and 33: source 2, the reservoir reuse plan (type 3 or 5) the release is made for.
void sourcePlan(OprRead& r) {
    const int k = r.k;
    if (r.ciopso2.sub(1, 2) == "NA") {
        oprinp_source2Missing(k, r.ciopso2);
        oprinp_stop();
    }
    int nx = 0;
    oprfind(opr2.ityopr(k), 7, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx,
            r.ciopso2, 1, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    const int ityp = plancom.iplntyp(opr2.iopsou(3, k));
    if (ityp != 3 && ityp != 5) {
        oprinp_sourcePlanType(k, r.ciopso2, ityp);
        oprinp_stop();
    }
}

void type32(OprRead& r) {
    const int k = r.k;
    const int idest = destinationNode(r);
    const int isource = oprinp_sourceReservoir(r, 1);
    sourcePlan(r);
    reusePlan(r);
    // Only the test reads the long forms as the short ones; cdivtyp keeps what was written.
    FStr<12> divtyp = oprc.cdivtyp(k);
    if (divtyp.sub(1, 9) == "Diversion") divtyp = "To_Stream";
    if (divtyp.sub(1, 6) == "Direct") divtyp = "To_Conduit";
    if (!(divtyp == "To_Stream") && !(divtyp == "To_Conduit")) {
        oprinp_divTypeWrong(k);
        oprinp_stop();
    }
    int iss = isource;
    oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, idest, sy2.idncod, r.cidvri,
            cid.cstaid(isource), cid.cstaid(idest));
}

void type33(OprRead& r) {
    const int k = r.k;
    // The carriers come without a loss or a kind: each is a carrier structure that passes all
    // it takes, so that the run limits the release by its room and books what it carries.
    for (int i = 1; i <= wel.maxcary && opr2.intern(k, i) > 0; ++i) opr2.internt(k, i) = 1;
    const int idest = destinationNode(r);
    const int isource = oprinp_sourceReservoir(r, 1);
    sourcePlan(r);
    oprexp(ind.nlog, ind.maxsta, idest, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
           r.cidvri);
    reusePlan(r);
    const FStr<12>& divtyp = oprc.cdivtyp(k);
    const bool diversion = divtyp.sub(1, 9) == "Diversion";
    const bool depletion = divtyp.sub(1, 9) == "Depletion";
    if (diversion || (repx.iopdesr(k) == 3 && depletion)) return;
    oprinp_divTypeWrong(k);
    oprinp_stop();
}
} // namespace

void oprinp_reuse(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    if (!oprinp_switchRecords(r, type == 32 ? 23 : 21)) return;
    switch (type) {
    case 31:
        type31(r);
        return;
    case 32:
        type32(r);
        return;
    default:
        type33(r);
        return;
    }
}
