// mdainp_well: the monthly demands of the wells (unit 9), cfs; in the baseflow modes the same
// unit carries the historic pumping. Every well whose demand data code is 1 (demand) or 3
// (irrigation water requirement) takes one record a year, in any order; the year's demand goes
// to wel.diverw and the irrigation water requirement to wel.diverirw, one from the other through
// the well's monthly efficiency (percent). A negative pumping value becomes 0 and is listed in
// the check file, once per well for the whole run. iphase 0: open the file; 12: read the year.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

using namespace mdainpFile;

void open(const int& iin) {
    mdainpState.wells.build(welc.cdividw, wel.numdivw);
    if (wel.iwell <= 0) return;
    mdainp_heading("  Mdainp; Well Structure Demand - Monthly (*.wem) ");
    int idummy = 1;
    mdainp_chekpor(iin, unitWell, slotWell, 0, ind.ioptio, wel.numdivw, 10, ind.wfacto, idummy);
    mdainp_factor(idummy, ind.wfacto, ind.wfacto1, "*.wem");
}

void negativeHeading() {
    const int nchk = ind.nchk;
    io::writeLine(nchk, "");
    io::writeLine(nchk, kRule72);
    io::writeLine(nchk, "");
    io::writeLine(nchk,
                  "  Mdainp; FYI at least one pumping value is less than 0 for  the following");
    io::writeLine(nchk, "          Note: Set to zero.");
    io::writeLine(nchk,
                  "          Note: Only the first negative value is printed for each structure.");
    io::writeLine(nchk, "");
    io::writeLine(nchk, "    # ID            Year   Q (cfs)    Q (af)");
    io::writeLine(nchk, " ____ ____________ _____ _________ _________");
}

[[noreturn]] void tiedWell(const FStr<12>& cx) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Mdainp; Problem.");
    io::writeFmt(nlog, "(a,i5)",
                 "          Demand control (icondem) from control file (*.ctl) = ", wel.idemtyp);
    io::writeLine(nlog, "          which means the diversion demand file (*.ddm) has");
    io::writeLine(
        nlog,
        std::string("          total demands for D&W structures.  Structure ").append(cx.view()));
    io::writeLine(nlog, "          is tied to a SW structure in the well station file");
    io::writeLine(nlog, "          (*.wes) but it has data in the well demand file");
    io::writeFmt(nlog, "(a,i5)", "          (*.wem) year", ind.iyr);
    mdainp_stop();
}

void year() {
    if (wel.iwell <= 0 || wel.numdivw == 0) return;
    const int nlog = ind.nlog, nchk = ind.nchk;
    const bool ibasef = mdainp_baseflow();
    const bool trace = logging.log_ioutw == 1;
    if (ind.ichk == 94) io::writeLine(nlog, "  Mdainp; reading *.wem ");
    charx.filena = ibasef ? "*.weh" : "*.wem";
    const char* series = ibasef ? "Historic Pumping (*.weh)" : "Well Demand (*.wem)";
    const float c = ind.wfacto;
    int iwarnwt = 0; // wells listed in this call
    int iyrx = 0;
    FStr<12> cx;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idvcomw(nw) != 1 && wel.idvcomw(nw) != 3) continue;
        IoStat st = mdainp_record(unitWell, iyrx, cx, sy2a.diverm.seq(1, 12));
        if (st == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog,
                          "  Mdainp; Problem. NOT ENOUGH DATA IN WELL DEMAND (*.wem or *.weh)");
            io::writeLine(nlog,
                          std::string("          File Name = ").append(charx.filena.sub(1, 5)));
            logNotFound(nlog, slotWell);
            mdainp_stop();
        }
        if (st == IoStat::Error) mdainp_readerr(unitWell);
        cx = cx.adjustl();
        if (trace) io::writeList(nlog, " Mdainp; nw, iyr, ID ", nw, iyrx, cx);
        if (iyrx != ind.iyr) mdainp_inconsistent(series, "(*.wes or *.wst)", wel.numdivw, nw, iyrx);
        int ix = mdainpState.wells.find(cx, Match::First);
        // Not a well: the station lookup writes its message and stops the run.
        if (ix == 0) stafindMissing(nlog, 6, cx, "Mdainp");

        if (c >= 0.001f) {
            for (int im = 1; im <= 12; ++im) {
                const float v = sy2a.diverm(im);
                const float days = (float)sy1.mthday(im);
                if (v > -0.001f) {
                    sy2a.diverm(im) = v / c / days;
                    continue;
                }
                if (mdainpState.iwarnw(ix) == 0) {
                    if (iwarnwt == 0) negativeHeading();
                    mdainpState.iwarnw(ix) = 1;
                    ++iwarnwt;
                    io::writeFmt(nchk, "(i5,1x,a12,1x,i5,f10.2,f10.2)", iwarnwt, cx, iyrx,
                                 v / c / days, v);
                }
                sy2a.diverm(im) = 0.0f;
            }
        }
        if (wel.idemtyp > 2 && wel.idivcow2(ix) > 0) tiedWell(cx);

        if (wel.idvcomw(ix) == 1) {
            for (int im = 1; im <= 12; ++im) {
                wel.diverw(im, ix) = sy2a.diverm(im);
                wel.diverirw(im, ix) = sy2a.diverm(im) * wel.diveffw(im, ix) / 100.0f;
            }
        } else if (wel.idvcomw(ix) == 3) {
            for (int im = 1; im <= 12; ++im) {
                const float v = sy2a.diverm(im), eff = wel.diveffw(im, ix);
                if (eff > 0.001f) {
                    wel.diverirw(im, ix) = v;
                    wel.diverw(im, ix) = v / (eff / 100.0f);
                } else if (v > 0.001f) {
                    mdainp_divzero(welc.cdividw(ix), name1.divnamw1(ix), ind.iyr, im,
                                   v * (float)sy1.mthday(im) * c, eff);
                } else {
                    wel.diverirw(im, ix) = 0.0f;
                    wel.diverw(im, ix) = 0.0f;
                }
            }
        }
    }
}

} // namespace

void mdainp_well(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
