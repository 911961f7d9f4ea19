// mdainp_ipy: the irrigation practice file (unit 10): per year and per diversion or well the
// conveyance, flood and sprinkler efficiencies, the irrigated areas by source and method, the
// maximum pumping, a ground water mode and the total area. The control file's switch itsfile
// decides: 0 no file; -1 the file is opened and checked only; 1, 2 and 10 a year's records are
// read every year (by the readers getipy2 and getipy4); any other value stops the run. The
// set-up decides the file's layout: its version line, or, without one, chkver from its first
// record (version 1 two areas, read by getipy2; any other version four areas, getipy4).
// iphase 0: open and check the file; 12: read the year.
#include "control/control.h"
#include "rules_input/rules_input.h"
#include "timeseries/timeseries.h"

namespace {

void open(const int& iin) {
    const int itsfile = tsfilec.itsfile;
    if (itsfile == 0) return;
    const int nlog = ind.nlog;
    mdainp_heading("  Mdainp; Annual Time Series File (*.ipy or *.tsp) ");
    int idummy = 1, nfmt = 0;
    float c = 0.0f;
    mdainp_chekpor(iin, unit::irrigationPractice, slot::IrrigationPractice_Yearly, 0, 0, 1, 18, c,
                   idummy, &nfmt);
    const bool supported = itsfile == -1 || itsfile == 1 || itsfile == 2 || itsfile == 10;
    if (!supported || idummy == 1) {
        io::writeLine(nlog, "");
        io::writeLine(nlog, "  Mdainp; Problem.");
        io::writeFmt(nlog, "(a,a,i5,a)",
                     "          The variable (itsfile) specified in the control ",
                     "file (*.ctl) = ", itsfile, ".");
        io::writeLine(nlog, "          This value is not supported or no annual irrigation");
        io::writeLine(nlog, "           practice file (*.ipy) has been provided.");
        io::writeLine(nlog, "          Recommend you revise variable itsfile or provide an");
        io::writeLine(nlog, "           annual time series file (*.ipy).");
        mdainp_stop();
    }
    if (nfmt == 0)
        chkver(nlog, unit::irrigationPractice, slot::IrrigationPractice_Yearly, nfmt, charx.filena);
    mdainpState.nfmtipy = nfmt;
}

void year() {
    if (tsfilec.itsfile <= 0) return;
    if (mdainpState.nfmtipy == 1) {
        getipy2(unit::irrigationPractice);
    } else {
        getipy4(unit::irrigationPractice);
    }
    if (ind.ichk == 4) io::writeLine(ind.nlog, "  Mdainp; back from getipy2 or 4");
}

} // namespace

void mdainp_ipy(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
