// mdainp_sjr: the recovery-program series (unit 15, one record a year: year and the program's
// value, free format) for the recovery-program rule, switch isjrip (0 off, -1 the file checked
// only, 1 on). With the switch 1 the set-up also opens the rule's output *.xsj beside the run's
// base name and writes its header; the rule writes its decisions there. The year's value goes to
// sjripc.sjpertb. iphase 0: open the files; 12: read the year.
#include "control/control.h"
#include "reports/reports.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

void open(const int& iin) {
    if (sjripc.isjrip == 0) return;
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Annual DOZER Sediment File (*.sjr) ");
    int idummy = 1;
    float c = 0.0f;
    mdainp_chekpor(iin, unit::recoveryProgram, slot::San_Juan_Recovery, 0, 0, 1, 20, c, idummy);
    if (sjripc.isjrip != 1) return;

    FStr<256> name;
    namext(ind.maxfn, charx.filenc, "xsj", name);
    if (io::open(unit::recoveryOutput, name.view(), io::Status::Unknown) != IoStat::Ok) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a256)", "  Mdainp; Problem opening file: ", name);
        io::writeLine(nlog, std::string("   ").append(io::lastError()));
        mdainp_stop();
    }
    outtop(unit::recoveryOutput, 1, 39);
}

[[noreturn]] void notEnough() {
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, "  Mdainp; Problem. NOT ENOUGH DATA IN San Juan Recovery File (*.sjr)");
    mdainp_stop();
}

void year() {
    if (sjripc.isjrip != 1) return;
    const int nlog = ind.nlog, nf = unit::recoveryProgram;
    if (ind.ichk == 4) io::writeList(nlog, "  Mdainp; isjrip", sjripc.isjrip);
    charx.filena = "*.sjr";
    if (!io::isOpen(nf)) notEnough();
    // The record goes to the log as it stands, then its values are read.
    FStr<132> rec;
    IoStat st = io::readFmt(nf, "(a132)", rec);
    if (st == IoStat::End) notEnough();
    if (st == IoStat::Error) mdainp_readerr(nf);
    io::writeLine(nlog, rec.trim());
    io::backspace(nf);
    int iyrx = 0;
    st = io::readList(nf, iyrx, sjripc.sjpertb);
    if (st == IoStat::End) notEnough();
    if (st == IoStat::Error) mdainp_readerr(nf);
    // The value is a switch the rule takes as a whole number.
    int pertb = 0;
    if (!intFromFile(sjripc.sjpertb, pertb)) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  Mdainp; Problem the value of year " + std::to_string(iyrx) +
                                " (field 2) is " + realText(sjripc.sjpertb) +
                                ", beyond what a whole number holds");
        mdainp_readerr(nf);
    }
    if (iyrx != ind.iyr) mdainp_inconsistent("DOZER data(*.sjr)", "N/A", 1, 1, iyrx);
}

} // namespace

void mdainp_sjr(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
