// mdainp_isf: the demands of the instream flow stations, cfs. Stations of demand type 1 take a
// monthly record each year from the monthly file (unit 25), stations of type 2 one average-year
// record from the average-year file (unit 55, read in the set-up call). A negative month is no
// demand but a forecast for the compact rules: that month and every later month of the record
// get demand 0 in ifr.flowr and the forecast in opr2.forecast (the last negative value, spread
// over each later month's days as a volume); ifr.flowrx keeps the months' values before the
// forecast replaced them. The value behind the twelve months of a monthly record goes to
// opr2.rgspill. iphase 0: open both files, remap the instream flow type and read the
// average-year file; 12: read the year's monthly records (not in the baseflow modes).
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

using namespace mdainpFile;

[[noreturn]] void stationProblem(const FStr<12>& cx, const char* kind, int iyrx, int itype) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a,a8,a)", "  Mdainp; Problem Structure ", cx, " of the ", kind,
                 " ISF demand file");
    io::writeFmt(nlog, "(a,i5,a)", "          In year", iyrx, " is not found in file (*.ifs)");
    io::writeFmt(nlog, "(a,i5,a)", "          or the data type switch = ", itype, " is incorrect.");
    io::writeLine(nlog, "          Recommend you revise the *.ifs, *.ifa or *.ifm Files");
    mdainp_stop();
}

void openMonthly(const int& iin) {
    mdainpState.instream.build(cid.cifrid, ind.numifr);
    if (ind.monisf > 1 || ifr.ireach > 1) {
        mdainp_heading("  Mdainp; Instream Flow Demand - Monthly (*.ifm) ");
        int idummy = 1;
        mdainp_chekpor(iin, unitIsf, slotIsf, 0, ind.ioptio, ind.numifr, 17, mdainpState.ffactom,
                       idummy);
        mdainp_factor(idummy, mdainpState.ffactom, ind.ffacto1, "*.ifm");
    }
    // From here on the instream flow type only says whether reaches are used.
    if (ifr.ireach == 2) ifr.ireach = 0;
    if (ifr.ireach == 3) ifr.ireach = 1;
}

void averageYear(const int& iin) {
    const int nlog = ind.nlog;
    for (int u : {nlog, io::kScreen}) {
        io::writeLine(u, "");
        io::writeLine(u, kRule72);
        io::writeLine(u, "  Mdainp; Instream flow Demand file - Annual (*.ifa) ");
    }
    io::close(unitAnnual);
    int idummy = 1;
    mdainp_chekpor(iin, unitAnnual, slotIsfAnnual, 1, ind.ioptio, ind.numifr, 6, ind.ffactoa,
                   idummy);
    mdainp_factor(idummy, ind.ffactoa, ind.ffacto1, "*.ifa");

    // Records in any order, comment lines anywhere; the end of the file ends them.
    if (!mdainp_baseflow() && (ind.monisf == 1 || ind.monisf == 3) && io::isOpen(unitAnnual)) {
        charx.filena = "*.ifa";
        if (logging.log_iouti == 1) io::writeList(nlog, " Annual (*.ifa) ISF data");
        FStr<12> cx;
        for (int k = 1; k <= ind.maxifr; ++k) {
            int iocode = 0;
            comment(unitAnnual, nlog, iocode, ind.nchk, 0);
            if (iocode == 2) break;
            if (iocode == 3) mdainp_readerr(unitAnnual);
            IoStat st = mdainp_average(unitAnnual, cx, sy2a.diverm.seq(1, 12));
            if (st == IoStat::End) {
                io::writeLine(nlog, "");
                io::writeLine(nlog, "  Mdainp; Problem.");
                io::writeLine(nlog, "          There is not enough data in the Annual Instream");
                io::writeLine(nlog, "          Demand File (*.ifa)");
                mdainp_stop();
            }
            if (st == IoStat::Error) mdainp_readerr(unitAnnual);
            cx = cx.adjustl();
            const int is = mdainpState.instream.find(cx, Match::First);
            if (is == 0 || ifr.iifcom(is) != 2)
                stationProblem(cx, "Annual ", 0, is == 0 ? 0 : ifr.iifcom(is));
            mdainp_forecast(is, 0.0f);
            if (ind.ffactoa > 0.001f) {
                for (int im = 1; im <= 12; ++im) {
                    const float days = (float)sy1.mthday(im);
                    ifr.flowr(im, is) = ifr.flowr(im, is) / ind.ffactoa / days;
                    opr2.forecast(im, is) = opr2.forecast(im, is) / ind.ffactoa / days;
                }
            }
        }
    }
    io::close(unitAnnual);
}

void year() {
    if (ind.monisf <= 1 || ind.nisfinm <= 0) return;
    // The baseflow modes use no instream demand; their unit carries the end-of-month contents of
    // the baseflow input (and -baseflow never opened the demand file).
    if (mdainp_baseflow()) return;
    const int nlog = ind.nlog;
    const bool trace = logging.log_iouti == 1;
    if (trace) {
        io::writeList(nlog, " Mdainp; monisf, nisfinM", ind.monisf, ind.nisfinm);
        io::writeList(nlog, "  Mdainp; Monthly (*.ifm) IFS Data");
    }
    charx.filena = "*.ifm";
    const float c = mdainpState.ffactom;
    int iyrx = 0;
    float rgspilx = 0.0f;
    FStr<12> cx;
    for (int k = 1; k <= ind.nisfinm; ++k) {
        IoStat st = mdainp_record(unitIsf, iyrx, cx, sy2a.diverm.seq(1, 12), &rgspilx);
        if (st == IoStat::End) mdainp_isfshort();
        if (st == IoStat::Error) mdainp_readerr(unitIsf);
        cx = cx.adjustl();
        if (trace) io::writeList(nlog, k, iyrx, cx, sy2a.diverm.seq(1, 12));
        if (iyrx != ind.iyr)
            mdainp_inconsistent("Instream Demand (*.ifm)", "(*.ifs)", ind.nisfinm, k, iyrx);
        if (c >= 0.001f)
            for (int im = 1; im <= 12; ++im)
                sy2a.diverm(im) = sy2a.diverm(im) / c / (float)sy1.mthday(im);
        const int is = mdainpState.instream.find(cx, Match::First);
        if (is == 0 || ifr.iifcom(is) != 1)
            stationProblem(cx, "Monthly ", ind.iyr, is == 0 ? 0 : ifr.iifcom(is));
        opr2.rgspill(is) = rgspilx;
        mdainp_forecast(is, c);
    }
}

} // namespace

void mdainp_isf(const int& iin, const int& iphase) {
    if (iphase == 0) {
        openMonthly(iin);
        averageYear(iin);
    }
    if (iphase == 12) year();
}

// c at least 0.001: the file's factor, by which a carried forecast is turned back into a volume
// and spread over a later month's days; otherwise the forecast is carried as it stands.
void mdainp_forecast(const int& is, const float& c) {
    bool negative = false;
    float last = 0.0f; // the last negative value
    int mlast = 0;     // its month
    for (int im = 1; im <= 12; ++im) {
        const float v = sy2a.diverm(im);
        if (v >= -0.001f) {
            ifr.flowr(im, is) = v;
            ifr.flowrx(im, is) = v;
            opr2.forecast(im, is) = 0.0f;
            if (negative) {
                ifr.flowr(im, is) = 0.0f;
                if (c >= 0.001f) {
                    const float af = last * (float)sy1.mthday(mlast) * c;
                    opr2.forecast(im, is) = af / c / (float)sy1.mthday(im);
                } else {
                    opr2.forecast(im, is) = last;
                }
            }
        } else {
            ifr.flowr(im, is) = 0.0f;
            opr2.forecast(im, is) = v;
            negative = true;
            last = v;
            mlast = im;
        }
    }
}
