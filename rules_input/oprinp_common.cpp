// Steps shared by the type sections of the rule reader.
#include "rules_input/rules_input.h"

#include "control/control.h"

bool oprinp_extraRecords(OprRead& r) {
    const int k = r.k;
    // A rule switched off at its card has its records passed over quietly: a carrier it names
    // that is not found does not stop the run.
    const int istop = r.on ? 0 : 1;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    oprfind(opr2.ityopr(k), 21, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (r.on) return true;
    // Only the extra records are passed over; the slots keep their set-up values.
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    for (int i = 1; i <= wel.maxcary; ++i) opr2.intern(k, i) = 0;
    return false;
}

int oprinp_sourceReservoir(OprRead& r, const int& iacc) {
    const int k = r.k;
    int nx = 0;
    oprfind(opr2.ityopr(k), 2, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx,
            r.ciopso1, iacc, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 2;
    return rs2.irssta(opr2.iopsou(1, k));
}

bool oprinp_monthlySwitches(OprRead& r) {
    const int k = r.k;
    const int istop = r.on ? 0 : 1;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (r.on) return true;
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    return false;
}
