// mdainp_rg: the spill and forecast series of the compact rules, looked for in the keyed response
// form only.
// Spill series (unit 61): one record a year for each instream station of demand type 1 (free
// format: year, ID, twelve values); the station's spill value opr2.rgspill is the last month's
// value above 0.001 (0 when none), taken as read.
// Forecast series (unit 64, "(i4,1x,a12,12f8.0)"): one record a year for each forecast station
// (nrgfor), converted to cfs with the file's factor; a negative month is a forecast: the station's
// demand ifr.flowr is 0 from that month on, opr2.forecast holds the forecast and in the later
// months the forecast's volume spread over each month's days (the value itself when the file is
// in cfs); ifr.flowrx keeps the months' values. The spill value of a forecast station is left as
// the spill series or the station's monthly instream demand record set it.
// iphase 0: open the files; 12: read the year's records of both.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

bool given(int slot) { return !(charx.filename(slot).sub(1, 2) == "-1"); }

void open(const int& iin) {
    int idummy = 1;
    float c = 0.0f;
    if (given(slot::RioGrande_Spill_Monthly)) {
        mdainp_heading("  Mdainp; Rio Grande Spill file (*.rgs) Monthly");
        mdainp_chekpor(iin, unit::spill, slot::RioGrande_Spill_Monthly, 0, 0, 1, 52, c, idummy);
    }
    if (given(slot::RioGrande_Forecast_Monthly)) {
        mdainp_heading("  Mdainp; Rio Grande Forecast file (*.rgf) Monthly");
        mdainp_chekpor(iin, unit::forecast, slot::RioGrande_Forecast_Monthly, 0, 0, 1, 53,
                       mdainpState.rgfacto, idummy);
    }
}

// An ID of either series that is not an instream station.
[[noreturn]] void notAStation(const FStr<12>& cx) {
    io::writeLine(ind.nlog, "");
    io::writeFmt(ind.nlog, "(a,a,a12,a,a,i5,a)", "  Mdainp; Problem", " Structure ", cx,
                 " of Monthly Rio Grande Forecast (*.rgf)", " in year", ind.iyr,
                 " not found in file (*.ifs)");
    mdainp_stop();
}

void spill() {
    if (!given(slot::RioGrande_Spill_Monthly)) return;
    const int nf = unit::spill, nlog = ind.nlog;
    const bool trace = logging.log_ioutrgs == 1;
    charx.filena = "*.rgs";
    int iyrx = 0;
    FStr<12> cx;
    for (int k = 1; k <= ind.nisfinm; ++k) {
        IoStat st =
            io::isOpen(nf) ? io::readList(nf, iyrx, cx, sy2a.diverm.seq(1, 12)) : IoStat::End;
        if (st == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog,
                          "  Mdainp; Problem. NOT ENOUGH DATA IN Rio Grande Spill FILE (*.rgs)");
            mdainp_stop();
        }
        if (st == IoStat::Error) mdainp_readerr(nf);
        cx = cx.adjustl();
        const int ix = mdainpState.instream.find(cx, Match::First);
        if (ix == 0) notAStation(cx);
        if (trace) io::writeList(nlog, "  Mdainp; Rio Grande", iyrx, cx, sy2a.diverm.seq(1, 12));
        if (iyrx != ind.iyr)
            mdainp_inconsistent("RioGrande Spill data (*.rgs)", "N/A", ind.nisfinm, k, iyrx);
        opr2.rgspill(ix) = 0.0f;
        for (int m = 1; m <= 12; ++m) {
            if (sy2a.diverm(m) <= 0.001f) continue;
            opr2.rgspill(ix) = sy2a.diverm(m);
            if (trace)
                io::writeList(nlog, "  Mdainp Rio Grande Spill Data;", " ix, rgspill = ", ix,
                              opr2.rgspill(ix));
        }
    }
}

void forecast() {
    if (!given(slot::RioGrande_Forecast_Monthly) || ind.nrgfor <= 0) return;
    const int nf = unit::forecast, nlog = ind.nlog;
    const float c = mdainpState.rgfacto;
    charx.filena = "*.rgf";
    int iyrx = 0;
    FStr<12> cx;
    for (int k = 1; k <= ind.nrgfor; ++k) {
        IoStat st = mdainp_record(nf, iyrx, cx, sy2a.diverm.seq(1, 12));
        if (st == IoStat::End) mdainp_isfshort();
        if (st == IoStat::Error) mdainp_readerr(nf);
        if (logging.log_ioutrgf > 0) {
            io::writeLine(nlog, "");
            io::writeList(nlog, iyrx, cx, sy2a.diverm.seq(1, 12));
        }
        cx = cx.adjustl();
        if (iyrx != ind.iyr)
            mdainp_inconsistent("Rio Grande Forecast (*.rgf)", "N/A", ind.nrgfor, k, iyrx);
        if (c >= 0.001f)
            for (int m = 1; m <= 12; ++m)
                sy2a.diverm(m) = sy2a.diverm(m) / c / (float)sy1.mthday(m);
        const int ix = mdainpState.instream.find(cx, Match::First);
        if (ix == 0) notAStation(cx);
        mdainp_forecast(ix, c);
    }
}

} // namespace

void mdainp_rg(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) {
        spill();
        forecast();
    }
}
