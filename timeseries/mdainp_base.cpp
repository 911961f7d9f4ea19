// mdainp_base: the base flow of every stream gauge (unit 3), cfs; in the baseflow modes the same
// unit carries the historic gauge flows. One record per gauge and year, in any order. The year's
// values go to sy2b.virinpt (as read, after the unit factor) and sy2b.virinp, which is made
// incremental (the gauge's flow less that of the gauges directly above it) with the stream flow
// type iopflo 1 and in the baseflow modes. iphase 0: open the file; 12: read the year.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <cmath>

namespace {

using namespace mdainpFile;

void open(const int& iin) {
    const bool ibasef = mdainp_baseflow();
    mdainp_heading(ibasef ? "  Mdainp; Historic Streamflow File (*.rih) "
                          : "  Mdainp; Base Streamflow File (*.rim or *.xbm) ");
    int idummy = 1;
    // In primary option 1 the baseflow input opens the historic file on this unit itself.
    mdainp_chekpor(iin, unitBase, slotBase, 0, ind.ioptio, ind.numrun, 3, ind.rfacto, idummy);
    mdainp_factor(idummy, ind.rfacto, ind.rfacto1, "*.rih");
    mdainpState.gauges.build(cid.crunid, ind.numrun);
}

// The -999 of a missing month becomes 0, with the record as corrected in the log.
void missingValues(int iyrx, const FStr<12>& cx) {
    bool any = false;
    for (int im = 1; im <= 12; ++im) {
        if (std::fabs(sy2a.runoff(im) + 999.0f) < 0.01f) {
            sy2a.runoff(im) = 0.0f;
            any = true;
        }
    }
    if (!any) return;
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Warning  Streamflow data (*.rim) has missing data (-999)  "
                        "temporarily set to 0.0");
    io::writeFmt(nlog, "(i4,1x,a12,12f8.0)", iyrx, cx, sy2a.runoff.seq(1, 12));
}

// Each gauge keeps its own total less the totals of the gauges directly upstream.
void incremental() {
    const int nlog = ind.nlog;
    for (int is = 1; is <= ind.numrun; ++is)
        for (int im = 1; im <= 12; ++im) sy4.dum(im, is) = sy2b.virinp(im, is);
    for (int is = 1; is <= ind.numrun; ++is) {
        const int id = sy2.irudnd(is);
        if (id == 0) continue;
        for (int im = 1; im <= 12; ++im) sy4.dum(im, id) -= sy2b.virinp(im, is);
    }
    for (int is = 1; is <= ind.numrun; ++is)
        for (int im = 1; im <= 12; ++im) sy2b.virinp(im, is) = sy4.dum(im, is);

    if (logging.log_ioutgx != 1) return;
    for (int is = 1; is <= ind.numrun; ++is) {
        const int node = sy2.irusta(is);
        for (int im = 1; im <= 12; ++im) {
            const float af = sy2b.virinp(im, is) * (float)sy1.mthday(im) * ind.rfacto;
            io::writeFmt(nlog, "(a,a12,4i5,f8.0)", "  Mdainp;   ", cid.cstaid(node), ind.iyr, im,
                         is, node, af);
        }
    }
}

void year() {
    const int nlog = ind.nlog;
    const bool ibasef = mdainp_baseflow();
    const char* series =
        ibasef ? "Historic Streamflow (*.rih)" : "Base Streamflow (*.rim or *.xbm)";
    charx.filena = ibasef ? "*.rih" : "*.rim or *.xbm";
    const bool trace = logging.log_iouts == 1;
    if (trace) io::writeList(nlog, " Mdainp; numrun = ", ind.numrun, ind.iyr);

    int iyrx = 0;
    FStr<12> cx;
    for (int npx = 1; npx <= ind.numrun; ++npx) {
        IoStat st = mdainp_record(unitBase, iyrx, cx, sy2a.runoff.seq(1, 12));
        if (st == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  Mdainp; Problem.");
            io::writeLine(nlog, "     NOT ENOUGH DATA IN THE RUNOFF DATA FILE (*.rim or *.xbm)");
            io::writeLine(nlog, "     Check Period of Record and or Rerun Base flows");
            logNotFound(nlog, slotBase);
            mdainp_stop();
        }
        if (st == IoStat::Error) mdainp_readerr(unitBase);
        if (trace)
            io::writeFmt(nlog, "(a9,i4,1x,i4,1x,i4,1x,a12)", " Mdainp; ", npx, iyrx, ind.iyr, cx);
        cx = cx.adjustl();
        if (iyrx != ind.iyr) mdainp_inconsistent(series, "(*.ris)", ind.numrun, npx, iyrx);
        const int is = mdainpState.gauges.find(cx, Match::First);
        if (is == 0) mdainp_inconsistent(series, "(*.ris)", ind.numrun, npx, iyrx);

        if (ind.iopflo == 1 && !ibasef) missingValues(iyrx, cx);
        if (ind.rfacto > 0.001f)
            for (int im = 1; im <= 12; ++im)
                sy2a.runoff(im) = sy2a.runoff(im) / ind.rfacto / (float)sy1.mthday(im);
        for (int im = 1; im <= 12; ++im) {
            sy2b.virinp(im, is) = sy2a.runoff(im);
            sy2b.virinpt(im, is) = sy2a.runoff(im);
        }
    }
    if (ind.iopflo == 1 || ibasef) incremental();
}

} // namespace

void mdainp_base(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
