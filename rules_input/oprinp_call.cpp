// oprinp_call: the sections of the downstream call and the compact check, for the rule in slot
// r.k; each reads its monthly switches first:
//   type 23 "Downstream Call": idcall = k (the last such rule read wins); destination the
//           instream station carrying the call (account 1; iopdes(1), iopdes(2), iopdesr 1). The
//           first instream right of that station in the right file is taken over by the rule:
//           its switch becomes -1 (on through year 1), so it never runs by itself.
//   type 40 "South Platte Compact": a destination whose third column is X or x marks the rule
//           as the compact check of shorted diversion rights (isp1 = k, iopdes(1) -1, iopdesr
//           3), otherwise it is an instream station (account 1; iopdesr 1); source 1 an
//           accounting plan (type 11; iopsou(1), iopsou(2) 1, iopsour 7) whose node goes to
//           iexpoint. A plan of another type stops the run.
// Lookups that fail stop the run in oprfind; a structure or plan that is off turns the rule off.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string_view>

namespace {
void downstreamCall(OprRead& r) {
    const int k = r.k;
    if (!r.on) {
        oprinp_monthlySwitches(r);
        return;
    }
    dcallc.idcall = k;
    oprinp_monthlySwitches(r);
    int nx = 0;
    oprfind(opr2.ityopr(k), 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx,
            r.ciopde, 1, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 1;
    for (int n = 1; n <= ind.numfrr; ++n) {
        if (ifr.iifrco(n) == opr2.iopdes(1, k)) {
            ifr.iifrsw(n) = -1;
            return;
        }
    }
}

void compact(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (!oprinp_monthlySwitches(r)) return;
    int nx = 0;

    const std::string_view c3 = r.ciopde.sub(3, 3);
    if (c3 == "X" || c3 == "x") {
        opr2.isp1 = k;
        opr2.iopdes(1, k) = -1;
        repx.iopdesr(k) = 3;
    } else {
        oprfind(type, 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
        repx.iopdesr(k) = 1;
    }

    oprfind(type, 7, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    const int np = opr2.iopsou(1, k);
    repx.iopsour(k) = 7;
    opr2.iexpoint(k) = plancom.ipsta(np);
    if (plancom.iplntyp(np) != 11) {
        oprinp_plantype(k, r.ciopde, r.ciopso1, plancom.iplntyp(np));
        oprinp_stop();
    }
}
} // namespace

void oprinp_call(OprRead& r) {
    if (opr2.ityopr(r.k) == 23)
        downstreamCall(r);
    else
        compact(r);
}
