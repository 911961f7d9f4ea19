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

void oprinp_adminTable(OprRead& r, const double& rsource, const double& rread) {
    const int ntmp = ind.ntmp;
    const int k = r.k;
    if (r.iprinta == 0) {
        logRule(ntmp);
        for (const char* l : {"  Oprinp; Warning the following Operation Rights have a ",
                              "          source Admin # (*.ddr, *.rer, *.wer, etc) not",
                              "          equal to the value in the operational right file",
                              "          The operational right value used may or may not ",
                              "          be adjusted as presented below.",
                              "          Note Augmentation Well (type 37) rules are not",
                              "          reported below since an adjusted (lower) operating",
                              "          rule priority is very common", ""})
            io::writeLine(ntmp, l);
        io::writeLine(ntmp, "                                      "
                            "        Source     Operational     Value Used");
        io::writeLine(ntmp, "      # Type Opr ID       Source ID   "
                            "        Admin #        Admin #        Admin #");
        io::writeLine(ntmp, "  _____ ____ ____________ ___________ "
                            " ______________ ______________ ______________");
    }
    ++r.iprinta;
    io::writeFmt(ntmp, "(2x,i5,i5,1x,a12,1x,a12,3(1x,f14.5))", r.iprinta, opr2.ityopr(k), r.cidvri,
                 r.ciopso1, rsource, rread, right.ropnk(k));
}
