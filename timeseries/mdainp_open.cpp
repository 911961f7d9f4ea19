// mdainp_open: the set-up of the series after the reservoir targets: the recovery-program data
// (unit 15), irrigation practice (unit 10), irrigation water requirement (unit 14), soil
// parameters (unit 55), and, in the keyed response form only, the downstream call (unit 90),
// spill (unit 61), forecast (unit 64) and partition (unit 88) series. Each file is found,
// opened and checked as the series' own reader will need it (a sequential response file is read
// line for line); this version reads none of their records, so a data set that uses one of
// these series ends its run here with a line saying so.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

using namespace mdainpFile;

bool given(int slot) { return !(charx.filename(slot).sub(1, 2) == "-1"); }

void recoveryProgram(const int& iin) {
    if (sjripc.isjrip == 0) return;
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, "  Mdainp; Annual DOZER Sediment File (*.sjr) ");
    int idummy = 1;
    float c = 0.0f;
    mdainp_chekpor(iin, unitSjr, slotSjr, 0, 0, 1, 20, c, idummy);
    // Switch 1 writes the program's output file and reads a value every year.
    if (sjripc.isjrip == 1) mdainp_notbuilt("recovery-program");
}

void irrigationPractice(const int& iin) {
    const int itsfile = tsfilec.itsfile;
    if (itsfile == 0) return;
    const int nlog = ind.nlog;
    mdainp_heading("  Mdainp; Annual Time Series File (*.ipy or *.tsp) ");
    int idummy = 1;
    float c = 0.0f;
    mdainp_chekpor(iin, unitIpy, slotIpy, 0, 0, 1, 18, c, idummy);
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
    // With itsfile -1 no year is read, so the layout of a file without a version line is not
    // decided here.
    if (itsfile > 0) mdainp_notbuilt("irrigation practice");
}

void requirement(const int& iin) {
    if (effmaxc.ieffmax == 0) return;
    mdainp_heading("  Mdainp; IWR File (*.ddc) ");
    int idummy = 1;
    mdainp_chekpor(iin, unitIwr, slotIwr, 0, 0, 1, 19, ind.dfactoi, idummy);
    mdainp_factor(idummy, ind.dfactoi, ind.dfacto1, "*.ddc");
    if (logging.log_ioutsm == 1 || ind.ichk == 94)
        io::writeList(ind.nlog, "  Mdainp; isoil = ", soilc.isoil);
    // ieffmax -1 only checks the file.
    if (effmaxc.ieffmax > 0) mdainp_notbuilt("irrigation water requirement");
}

void soil(const int& iin) {
    if (soilc.isoil != 0) {
        if (ind.infile == 1) {
            mdainp_heading(given(slotSoil)
                               ? "  Mdainp; Soil Moisture Parameter File (format 1)*.par "
                               : "  Mdainp; Soil Moisture Parameter File (format 2) *.str");
        } else {
            mdainp_heading("  Mdainp; Soil Moisture Parameter File (format 2) *.str");
            FStr<256> name;
            charx.filena = "*.rsp";
            IoStat st = io::readFmt(iin, "(a256)", name);
            if (st == IoStat::End) mdainp_eof(iin);
            if (st == IoStat::Error) mdainp_readerr(iin);
        }
    }
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        soilc.awcr(nd) = 0.0f;
        soilc.awcr1(nd) = 0.0f;
        soilc.soils(nd) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        soilc.awcrw(nw) = 0.0f;
        soilc.awcrw1(nw) = 0.0f;
        soilc.soilsw(nw) = 0.0f;
    }
    if (soilc.isoil == 1) mdainp_notbuilt("soil moisture parameter");
}

// A keyed series of the end of the set-up: heading and file check when it is named.
void keyedSeries(const int& iin, int slot, const char* title, int unit, int ioptiox, int ityp,
                 const char* series) {
    if (!given(slot)) return;
    mdainp_heading(title);
    int idummy = 1;
    float c = 0.0f;
    mdainp_chekpor(iin, unit, slot, 0, ioptiox, 1, ityp, c, idummy);
    mdainp_notbuilt(series);
}

void downstreamCall(const int& iin) {
    if (daycom.iday != 0 || !given(slotCall)) return;
    mdainp_heading("  Mdainp; Downstream Call File (*.cal) Monthly");
    daycom.imstr = sy1.imomo(1);
    charx.rec256 = charx.filename(slotCall);
    int idummy = 1, nfmt = 0;
    float c = 0.0f;
    chekpor(iin, unitCall, ind.nlog, 0, 0, 1, sy1.iyrmo(1), sy1.imomo(1), 2, 51, c, names.cyr1,
            ind.maxfn, ind.infile, idummy, nfmt, charx.fpath1, charx.rec256);
    charx.filena = charx.rec256;
    mdainp_notbuilt("downstream call");
}

} // namespace

void mdainp_open(const int& iin) {
    recoveryProgram(iin);
    irrigationPractice(iin);
    requirement(iin);
    soil(iin);
    // The older sequential response form names none of the remaining series.
    if (ind.infile == 0) return;
    downstreamCall(iin);
    keyedSeries(iin, slotSpill, "  Mdainp; Rio Grande Spill file (*.rgs) Monthly", unitSpill, 0, 52,
                "spill");
    keyedSeries(iin, slotForecast, "  Mdainp; Rio Grande Forecast file (*.rgf) Monthly",
                unitForecast, 0, 53, "forecast");
    keyedSeries(iin, slotPartition, "  Mdainp; Kalvedo_Monthly (*.qzm)", unitPartition, ind.ioptio,
                88, "partition");
}
