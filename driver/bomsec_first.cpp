// bomsec_first: the first step of the run (month 1 of the first year) in the start-of-month
// set-up. a. The admin plan limit rules (type 47) start their annual limit oprmaxa at their
// plan's starting storage (af). b. The flow-reservoir control rule (type 51) gives iflow its
// project flag. c. The winter-water diversions to irrigate (psupdd) start at 0. d. The compact
// rules (types 17 and 18) start their carry-over and pre-fill the compact binary file.
#include "driver.h"

#include "control/control.h"
#include "results/results.h"

void bomsec_first(int& iflow) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;
    const bool iout47 = logging.log_iout47 == 1;

    // a. A rule whose plan slot is 0 or less (a rule switched off at its card) is passed over.
    if (opr2.isetopr(47) > 0) {
        if (iout47) {
            io::writeList(nlog, " Bomsec_1; iout47_1 ", logging.log_iout47);
            io::writeLine(nlog, " Bomsec_1; Type 47 data 1x per run");
        }
        for (int k = 1; k <= ind.numopr; ++k) {
            if (opr2.ityopr(k) != 47) continue;
            const int np = opr2.iopsou(1, k);
            if (np <= 0) continue;
            opr1.oprmaxa(k) = plancom.psto1(np);
            if (iout47)
                io::writeFmt(nlog, "(a12, 1x, 5i5, 20f8.0)", cid.corid(k), k, np, mon,
                             sy1.iyrmo(mon), sy1.imomo(mon), opr1.oprmaxa(k));
        }
    }

    // b. The flow-reservoir control rule's project flag.
    if (opr2.isetopr(51) > 0) {
        iflow = opr2.iopsou(2, opr2.isetopr(51));
        io::writeList(nlog, " Bomsec; Initialized type 51 iflow = ", iflow);
    }

    // c. The winter-water diversions to irrigate start at 0.
    for (int np = 1; np <= plancom.nplan; ++np) plancom.psupdd(np) = 0.0f;
    if (logging.log_ioutp == 1)
        io::writeLine(nlog, " Bomsec; Initialize WWSP divert to irrigate(psupDD) 1x/run");

    // d. The compact carry-over starts at its starting value, and every record of the compact
    // binary file (*.b66: 13 slots a year, maxrg records a slot) is written with 24 zeros; both
    // come with the compact rules. The rules number their records with the stride numrg (2), so
    // every record they write lies within the zeros.
    if (ind.ichk == 94) io::writeLine(nlog, "  Bomsec; Rio Grande Compact");
    if (opr2.irg1 + opr2.irg2 > 0) {
        const int maxrg = ind.maxrg;
        for (int i = 1; i <= maxrg; ++i) opr2.qcarry(i) = opr2.qdebtx(i);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy)
            for (int im = 1; im <= 13; ++im)
                for (int i = 1; i <= maxrg; ++i)
                    binWrite(66, maxrg * ((iy - ind.iystr) * 13 + im - 1) + i,
                             gen1.xzero.seq(1, 24));
    }
}
