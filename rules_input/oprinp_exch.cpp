// oprinp_exch: the sections of the reservoir exchange and bookover rules, types 4 "Res Exch to a
// Diversion", 5 "Res to Storage Exchange", 6 "Bookover" and 7 "Res to a Carrier by Exch", for the
// rule in slot r.k. Each reads the monthly switches and carriers, then:
//   type 4: destination a diversion (iopdes(1), account 1, iopdesr 3), source a reservoir
//           (iopsou(1), iopsour 2); the exchange point of the destination node (the first
//           carrier's node when there are carriers) and the source node into iexpoint, which
//           must lie below the diversion itself, where the exchange takes the water.
//   type 5: destination a reservoir (iopdes(1), iopdesr 2), else a reservoir storage right n,
//           switched off for the run since the rule operates it: iopdes(1) its reservoir and
//           iopdesr -n, negative so that no right index reads as a kind code; source a
//           reservoir; the exchange point of the destination reservoir's node (carriers do not
//           move it) and the source node into iexpoint.
//   type 7: destination an operating rule n above this one (iopdes(1) = n) that delivers to a
//           diversion (its iopdesr 3) or a reservoir (its iopdesr 2), the kind choosing the
//           table and |iopdes(1,n)| the index; any other rule has no destination node and stops
//           the run. The run reads rule n as a carrier rule: its destination by sign (a
//           diversion > 0, a reservoir < 0) and its take location from its source 2 (a
//           reservoir n > 0, a diversion -n) or, with none, from the structure of its source 1,
//           a direct diversion right; a rule whose destination that reading gets wrong, or
//           that gives no take location, stops the run. The destination node (the first
//           carrier's node when there are carriers) and the source reservoir's node give
//           iexpoint.
//   type 6: destination and source reservoirs (iopdesr 2, iopsour 2); source 2 gives the limit
//           code iopsou(3): -(10 n + 2) for the rule above in slot n (its account must be 0),
//           -(10 d + 1) for diversion d, 0 for none. No network check.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <cstdlib>

namespace {
[[noreturn]] void ruleAccountNotZero(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,/,a,i5,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          When source 2 (ciopso(2) is an operational right",
                 "          iopsou(4,k) should be 0, not ", opr2.iopsou(4, k), ".");
    oprinp_stop();
}

// The destination rule n of a type 7 rule has no diversion or reservoir destination (nd its
// destination slot).
[[noreturn]] void ruleDestinationNotFound(const OprRead& r, int n, int nd) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,/,a)",
                 "  Oprinp; Problem with *.opr rule ID         = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          The destination is an operational right = ", r.ciopde,
                 "          whose destination cannot be found",
                 "          Recommend you review the operational right data");
    io::writeList(ind.nlog, " Oprinp; iops1, nd, nr", n, nd, -nd);
    oprinp_stop();
}
// The destination rule n of a type 7 rule cannot be served: the run would read its destination
// (what "destination" says) or its take location (what "take" says) wrongly or not at all.
[[noreturn]] void ruleLinkNotServed(const OprRead& r, const bool& destination) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12)",
                 "  Oprinp; Problem with *.opr rule ID         = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          The destination is an operational right = ", r.ciopde);
    if (destination) {
        io::writeLine(ind.nlog, "          whose destination (a reservoir kept with a positive");
        io::writeLine(ind.nlog, "          index by its rule type) this rule cannot serve");
    } else {
        io::writeLine(ind.nlog, "          whose take location cannot be found: its source 2");
        io::writeLine(ind.nlog, "          is not a diversion or a reservoir and its source 1");
        io::writeLine(ind.nlog, "          is not a direct diversion right");
    }
    io::writeLine(ind.nlog, "          Recommend you link a carrier rule (type 11 or 14)");
    oprinp_stop();
}

// The node where the run takes the water for rule n: its source 2 slot names a reservoir (n > 0)
// or a diversion (-n); without one, the structure of its source 1, a direct diversion right.
// 0 when it names none of them.
int takeLocationNode(const int& n) {
    const int t = opr2.iopsou(3, n);
    if (t > 0) return t <= ind.numres ? rs2.irssta(t) : 0;
    if (t < 0) return -t <= ind.numdiv ? dv1.idvsta(-t) : 0;
    if (opr2.iopsou(1, n) < 0 && repx.iopsour(n) == 13)
        return dv1.idvsta(dv3.idivco(1, -opr2.iopsou(1, n)));
    return 0;
}

// True when node n lies on the walk below node from (from itself not counted).
bool belowOnItsWalk(const int& n, const int& from) {
    int m = sy2.idncod(from);
    for (int i = 2; i <= sy2.ndnnod(from) && m > 0; ++i, m = sy2.idncod(m))
        if (m == n) return true;
    return false;
}

// Type 4: the exchange point found from the first carrier's node is not below the destination
// diversion, whose own node the exchange's reach starts at (the exchange uses no carrier).
[[noreturn]] void exchangePointOffTheDiversion(const OprRead& r) {
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,/,a,a12,/,a,a12,/,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Its exchange point                 = ", cid.cstaid(opr2.iexpoint(k)),
                 "          found from its first carrier       = ", cid.cdivid(opr2.intern(k, 1)),
                 "          is not below its destination       = ", r.ciopde,
                 "          Recommend you remove the carriers (the exchange serves the diversion "
                 "at its own node)");
    oprinp_stop();
}
} // namespace

void oprinp_exch(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_extraRecords(r)) return;
    int nx = 0;

    if (type == 4) {
        oprfind(type, 3, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
        repx.iopdesr(k) = 3;
        int idest = dv1.idvsta(opr2.iopdes(1, k));
        if (opr2.intern(k, 1) > 0) idest = dv1.idvsta(opr2.intern(k, 1));
        const int isource = oprinp_sourceReservoir(r, 1);
        oprexp(ind.nlog, ind.maxsta, idest, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
               r.cidvri);
        if (!belowOnItsWalk(opr2.iexpoint(k), dv1.idvsta(opr2.iopdes(1, k))))
            exchangePointOffTheDiversion(r);
        return;
    }

    if (type == 5) {
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                1, 0.0f, opr2.ioprsw(k), r.cidvri);
        if (opr2.iopdes(1, k) > 0) {
            repx.iopdesr(k) = 2;
        } else {
            int n = 0;
            oprfind(type, 12, 0, k, 1, r.iprinto, n, opr2.iopdes(2, k), nx, r.ciopde, 0, 0, 0.0f,
                    opr2.ioprsw(k), r.cidvri);
            repx.iopdesr(k) = -n;
            opr2.iopdes(1, k) = rs3.iresco(1, n);
        }
        const int idest = rs2.irssta(opr2.iopdes(1, k));
        const int isource = oprinp_sourceReservoir(r, 1);
        oprexp(ind.nlog, ind.maxsta, idest, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
               r.cidvri);
        return;
    }

    if (type == 7) {
        oprfind(type, 14, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 0,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
        const int n = opr2.iopdes(1, k);
        const int nd = opr2.iopdes(1, n);
        int idest = 0;
        // The destination rule's kind chooses the table where it names one (rules store a
        // reservoir destination with either sign, so its index is taken without it).
        if (repx.iopdesr(n) == 3 && nd != 0)
            idest = dv1.idvsta(std::abs(nd));
        else if (repx.iopdesr(n) == 2 && nd != 0)
            idest = rs2.irssta(std::abs(nd));
        // A carrier rule of type 14 ends with kind 1 (set by its source right, not an instream
        // destination); its destination's sign tells a diversion (> 0) from a reservoir (< 0).
        else if (opr2.ityopr(n) == 14 && nd > 0)
            idest = dv1.idvsta(nd);
        else if (opr2.ityopr(n) == 14 && nd < 0)
            idest = rs2.irssta(-nd);
        else
            ruleDestinationNotFound(r, n, nd);
        if ((repx.iopdesr(n) == 3 && nd < 0) || (repx.iopdesr(n) == 2 && nd > 0))
            ruleLinkNotServed(r, true);
        if (takeLocationNode(n) <= 0) ruleLinkNotServed(r, false);
        if (opr2.intern(k, 1) > 0) idest = dv1.idvsta(opr2.intern(k, 1));
        const int isource = oprinp_sourceReservoir(r, 1);
        oprexp(ind.nlog, ind.maxsta, idest, isource, sy2.idncod, sy2.ndnnod, opr2.iexpoint(k),
               r.cidvri);
        return;
    }

    // type 6
    oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 2;
    oprinp_sourceReservoir(r, 1);
    int n = 0;
    oprfind(type, 14, 0, k, 0, r.iprinto, n, opr2.iopsou(4, k), nx, r.ciopso2, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (n > 0) {
        opr2.iopsou(3, k) = -(n * 10 + 2);
        if (opr2.iopsou(4, k) != 0) ruleAccountNotZero(r);
        return;
    }
    int d = 0;
    oprfind(type, 3, 0, k, 0, r.iprinto, d, opr2.iopsou(4, k), nx, r.ciopso2, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (d > 0) opr2.iopsou(3, k) = -(d * 10 + 1);
}
