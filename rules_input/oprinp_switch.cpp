// oprinp_switch: the sections of the rules that the control file's switches allow, for the rule
// in slot r.k:
//   type 20 "San Juan RIP": needs the recovery program switch isjrip = 1, else the run stops.
//           Its second record (the card's layout; columns 65-72 the minimum content sjmina, af,
//           columns 73-80 the release sjrela, cfs) comes before its monthly switches; source 1 a
//           reservoir (iopsou(1), iopsour 2) with one of its accounts or 0 for all of them.
//   type 21 "Wells with Sprikler Use" and type 22 "Soil Moisture Use": tested only in the
//           simulate modes (run option 2 or 8); the rule is turned off (ioprsw 0) when the
//           switches do not allow it. Type 21 stays on only with wells on (iwell 1), sprinklers
//           on (isprink 1) and either variable efficiency on (ieffmax 1) with the annual time
//           series on (itsfile above 0) or itsfile 10; with wells off (iwell 0) it goes off
//           without a message. Type 22 stays on with ieffmax 1 and itsfile above 0, or itsfile
//           10 (its own soil moisture switch is compared after the last card).
// Neither type 21 nor 22 reads an extra record.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
constexpr int kUnit = unit::shared;

[[noreturn]] void ripOff(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,/,10x,a)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "Type 20 (DOZER) in *.opr is on but ",
                 " DOZER control is off (isjrip=0 in *.ctl).");
    oprinp_stop();
}

// The file ends where the second record of the rule should stand: the rule could not run.
[[noreturn]] void ripNoSecondRecord(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,/,10x,a)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "The file ends before the second record of this rule",
                 "(DOZER data card 2 with the minimum content and release).");
    oprinp_stop();
}

// A source account that is neither 0 (all accounts) nor an account of the reservoir.
[[noreturn]] void ripAccount(const OprRead& r) {
    const int k = r.k, nr = opr2.iopsou(1, k);
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,a12,a,i5,/,a,i5,a)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Source 1 reservoir ", r.ciopso1, " account = ", opr2.iopsou(2, k),
                 "          It should be 0 (all accounts) or 1 to ",
                 rs1.nowner(nr + 1) - rs1.nowner(nr), " (its number of accounts)");
    oprinp_stop();
}

void recoveryProgram(OprRead& r) {
    if (!r.on) {
        // Only passed over: the pair of values belongs to a rule that is on.
        FStr<256> line;
        if (io::readFmt(kUnit, "(a256)", line) == IoStat::Ok) oprinp_monthlySwitches(r);
        return;
    }
    if (sjripc.isjrip != 1) ripOff(r);

    const IoStat st = io::readFmt(kUnit, "(64x,f8.0,f8.0)", sjripc.sjmina, sjripc.sjrela);
    if (st == IoStat::End) ripNoSecondRecord(r);
    if (st == IoStat::Error) oprinp_readProblem(r);
    if (logging.log_iout == 1)
        io::writeList(ind.nlog, "  Oprinp, DOZER data card 2", sjripc.sjmina, sjripc.sjrela);

    oprinp_monthlySwitches(r);
    // The release is booked to one account of the reservoir or, with account 0, to all of them.
    oprinp_sourceReservoir(r, 0);
    const int k = r.k, nr = opr2.iopsou(1, k), acc = opr2.iopsou(2, k);
    if (acc < 0 || acc > rs1.nowner(nr + 1) - rs1.nowner(nr)) ripAccount(r);
}

// T21-22a: variable efficiency off; iloc the location number.
void efficiencyOff(const OprRead& r, int iloc) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,/,10x,a,/,10x,a,i5)",
                 "  Oprinp; Warning for Operating ID                 = ", r.cidvri,
                 "          Operation type                           = ", opr2.ityopr(r.k),
                 "It is Turned off because Variable efficiency ", "(iefmfax) is off",
                 "Called at Location ", iloc);
}

// T21-22b: the annual time series off.
void timeSeriesOff(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a,/,10x,a)", "  Oprinp; ",
                 "Warning for Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "Turned off because the Annual Time Series file", "(itsfile) is off");
}

void wellsOff(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a)", "  Oprinp; ",
                 "Warning Operating type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "It is turned off because Wells (iwell) are off");
}

void sprinklersOff(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12,/,10x,a)", "  Oprinp; ",
                 "Warning for Operating right type = ", opr2.ityopr(r.k), " ID = ", r.cidvri,
                 "It is turned off because sprinklers (isprink) are off");
}

bool simulating() { return ind.ioptio == 2 || ind.ioptio == 8; }

void sprinklers(OprRead& r) {
    const int k = r.k;
    if (!r.on || !simulating()) return;
    if (wel.iwell == 0) {
        opr2.ioprsw(k) = 0;
        return;
    }
    bool series = true;
    if (effmaxc.ieffmax != 1) {
        if (tsfilec.itsfile == 10) {
            series = false;
        } else {
            opr2.ioprsw(k) = 0;
            efficiencyOff(r, 25);
        }
    }
    if (series && tsfilec.itsfile <= 0) {
        opr2.ioprsw(k) = 0;
        timeSeriesOff(r);
    }
    if (wel.iwell != 1) {
        if (opr2.ioprsw(k) != 0) wellsOff(r);
        opr2.ioprsw(k) = 0;
    }
    if (tsfilec.isprink != 1 && opr2.ioprsw(k) != 0) {
        sprinklersOff(r);
        opr2.ioprsw(k) = 0;
    }
}

void soilMoisture(OprRead& r) {
    const int k = r.k;
    if (!r.on || !simulating()) return;
    if (effmaxc.ieffmax != 1) {
        if (tsfilec.itsfile == 10) return;
        opr2.ioprsw(k) = 0;
        efficiencyOff(r, 26);
    }
    if (tsfilec.itsfile <= 0) {
        opr2.ioprsw(k) = 0;
        timeSeriesOff(r);
    }
}
} // namespace

void oprinp_switch(OprRead& r) {
    switch (opr2.ityopr(r.k)) {
    case 20:
        recoveryProgram(r);
        return;
    case 21:
        sprinklers(r);
        return;
    default: // 22
        soilMoisture(r);
        return;
    }
}
