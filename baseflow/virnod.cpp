// virnod: the base flow of the step at the ungauged nodes (cfs), in place in qhistox. Every node
// that is not a gauge's is first set to 0; then each coefficient entry k, in file order, sets its
// node to the sum of its upstream-gauge terms cnodm(j, k) x q(gauge) and its gain-gauge terms
// coeff(mon, k) x cnode(j, k) x q(gauge), with the gauges' flows as they stand at that moment (an
// entry whose node is a gauge's changes what later entries read there). An estimate below -0.01
// cfs is counted at its node (ineg up, qneg in af); every estimate is then raised to at least 0.
// The entries' nodes and gauges were found once, when the gauge list was built; one that was not
// found stops the run here, as its turn comes (the message on the screen and in the log).
#include "baseflow.h"

#include <algorithm>

#include "control/control.h"

namespace {

[[noreturn]] void noNode(const FStr<12>& id) {
    for (const int u : {io::kScreen, ind.nlog})
        io::writeFmt(u, "( ' Virgen: could not find node to be estimated = ', a12)", id);
    stopRun(1);
}

[[noreturn]] void noUpper(const FStr<12>& id) {
    for (const int u : {io::kScreen, ind.nlog})
        io::writeFmt(u,
                     "(' Virnog; could not find upper gage ',                          "
                     "'cupper(m,i) = ', a12)",
                     id);
    stopRun(1);
}

[[noreturn]] void noGain(const FStr<12>& id) {
    const char* layout = "(                                                             ' "
                         "Virnod; could not find gain station (cagex) = ',                a12,//,"
                         "                                                           '         "
                         "Following are the gage ids compared to',/)";
    io::writeFmt(io::kScreen, layout, id);
    io::writeFmt(ind.nlog, layout, id);
    for (int ir = 1; ir <= ind.numrun; ++ir)
        io::writeFmt(ind.nlog, "(i5, 2(1x,a12))", ir, cid.crunid(ir));
    stopRun(1);
}

} // namespace

void virnod() {
    FArray<float, 1>& q = vir1.qhistox;
    for (int n = 1; n <= ind.numsta; ++n)
        if (sy2.istaru(n) == 0) q(n) = 0.0f;

    const int mon = ind.mon;
    for (int k = 1; k <= basef.nbaset; ++k) {
        const int is = basef.igagen(k);
        if (is == 0) noNode(basefc.cgagen(k));
        const float d = basef.coeff(mon, k);
        q(is) = 0.0f;
        for (int j = 1; j <= basef.mbase(k); ++j) {
            const int ir = basef.iupper(j, k);
            if (ir == 0) noUpper(basefc.cupper(j, k));
            q(is) = q(is) + basef.cnodm(j, k) * q(sy2.irusta(ir));
        }
        for (int j = 1; j <= basef.nbase(k); ++j) {
            const int ir = basef.igagex(j, k);
            if (ir == 0) noGain(basefc.cgagex(j, k));
            q(is) = q(is) + d * basef.cnode(j, k) * q(sy2.irusta(ir));
        }
        if (q(is) < -0.01f) {
            sy2b.ineg(is) = sy2b.ineg(is) + 1;
            const float fac =
                daycom.iday == 1 ? ind.factor : ind.factor * (float)sy1.mthday(mon);
            sy2b.qneg(is) = sy2b.qneg(is) + q(is) * fac;
        }
        q(is) = std::max(q(is), 0.0f);
    }
}
