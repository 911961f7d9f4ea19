// mdainp_iwr: the irrigation water requirement file (unit 14) of the variable-efficiency approach,
// switch ieffmax (0 off, -1 the file checked only, 1 on, 2 read but off). One standard monthly
// record per structure and year, diversions and wells in any order, not every structure every
// year; records of earlier years are passed over. The year's requirement (cfs, converted with the
// file's factor dfactoi) goes to effmaxc.diwr of a diversion, or to effmaxc.diwrw and
// wel.diverirw of a well. A diversion without a record takes the requirement derived from its
// demand and efficiency (dv4.diverir), a well-only structure without one its own (wel.diverirw);
// those with an area are listed in the check file, once each a year. A well tied to a diversion
// keeps its last requirement. iphase 0: open the file; 12: read the year.
#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

void open(const int& iin) {
    if (effmaxc.ieffmax == 0) return;
    mdainp_heading("  Mdainp; IWR File (*.ddc) ");
    int idummy = 1;
    mdainp_chekpor(iin, unit::irrigationRequirement, slot::ConsumptiveWaterRequirement_Monthly, 0,
                   0, 1, 19, ind.dfactoi, idummy);
    mdainp_factor(idummy, ind.dfactoi, ind.dfacto1, "*.ddc");
    if (logging.log_ioutsm == 1 || ind.ichk == 94)
        io::writeList(ind.nlog, "  Mdainp; isoil = ", soilc.isoil);
}

void blockHead(const int& unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
    io::writeLine(unit, "");
}

void unknownHeading() {
    const int nchk = ind.nchk;
    blockHead(nchk);
    io::writeLine(nchk, "  Mdainp; Warning. ");
    io::writeLine(nchk, "          The following Structures are in the Consumptive ");
    io::writeLine(nchk, "          Water Requirement file (*.ddc) but are not in a");
    io::writeLine(nchk, "          diversion (*.dds) or a well (*.wes) station file.");
    io::writeLine(nchk, "          Since it cannot be tied to a diversion or well this");
    io::writeLine(nchk, "          data is not used");
    io::writeLine(nchk, "          Non Fatal Error Analysis Proceeding");
    io::writeLine(nchk, "");
    io::writeLine(nchk, "    # ID            Year");
    io::writeLine(nchk, " ____ ____________ _____");
}

void diversionHeading() {
    const int nchk = ind.nchk;
    blockHead(nchk);
    io::writeLine(nchk, "  Mdainp; Warning the IWR (CIR) file (*.ddc) has no data");
    io::writeLine(nchk, "          for the following DIVERSION OR D&W structure");
    io::writeLine(nchk, "          with acres > 0 ");
    io::writeLine(nchk, "");
    io::writeLine(nchk, "     # Year Station ID   Station Name              Acres");
    io::writeLine(nchk, " _____ ____ ____________ ________________________ _______");
}

void wellHeading() {
    const int nchk = ind.nchk;
    blockHead(nchk);
    io::writeLine(nchk, "  Mdainp; Warning the IWR file (*.ddc) has no data for ");
    io::writeLine(nchk, "          the following WEll Only structure");
    io::writeFmt(nchk, "(a,i4)", "          with acres > 0 in year ", ind.iyr);
    io::writeLine(nchk, "          Setting IWR via demand and efficiency)");
    io::writeLine(nchk, "");
    io::writeLine(nchk, "     # Year Station ID   Station Name               Acres");
    io::writeLine(nchk, " _____ ____ ____________ ________________________ _______");
}

// The year's records, up to the first record of a later year (read again next year).
void records() {
    const int nf = unit::irrigationRequirement, nchk = ind.nchk;
    charx.filena = "*.ddc";
    if (!io::isOpen(nf)) return;
    const float c = ind.dfactoi;
    int nunknown = 0;
    int iyrx = 0;
    FStr<12> cx;
    for (;;) {
        IoStat st = mdainp_record(nf, iyrx, cx, sy2a.diverm.seq(1, 12));
        if (st == IoStat::End) return;
        if (st == IoStat::Error) mdainp_readerr(nf);
        cx = cx.adjustl();
        if (iyrx < ind.iyr) continue;
        if (iyrx > ind.iyr) {
            io::backspace(nf);
            return;
        }
        if (c >= 0.001f)
            for (int m = 1; m <= 12; ++m)
                sy2a.diverm(m) = sy2a.diverm(m) / c / (float)sy1.mthday(m);
        const int nd = mdainpState.diversions.find(cx, Match::First);
        if (nd > 0) {
            for (int m = 1; m <= 12; ++m) effmaxc.diwr(m, nd) = sy2a.diverm(m);
            sy4.idum(nd) = 1;
            continue;
        }
        const int nw = mdainpState.wells.find(cx, Match::First);
        if (nw > 0) {
            for (int m = 1; m <= 12; ++m) {
                effmaxc.diwrw(m, nw) = sy2a.diverm(m);
                wel.diverirw(m, nw) = sy2a.diverm(m);
            }
            sy4.idum2(nw) = 1;
            continue;
        }
        if (nunknown == 0) unknownHeading();
        ++nunknown;
        io::writeFmt(nchk, "(i5,1x,a12,1x,i5)", nunknown, cx, ind.iyr);
    }
}

void year() {
    if (effmaxc.ieffmax <= 0) return;
    const int nlog = ind.nlog, nchk = ind.nchk;
    const bool trace = ind.ichk == 94 || ind.ichk == 4;
    for (int i = 1; i <= ind.maxuse; ++i) {
        sy4.idum(i) = 0;
        sy4.idum2(i) = 0;
    }
    if (trace) io::writeList(nlog, "  Mdainp; reading *.ddc nx ", ind.numdiv + wel.numdivw);
    records();

    if (trace) io::writeLine(nlog, "  Mdainp; Check diversinos for iwr data");
    int nlist = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (sy4.idum(nd) != 0) continue;
        for (int m = 1; m <= 12; ++m) effmaxc.diwr(m, nd) = dv4.diverir(m, nd);
        if (dv1.area(nd) > 0.001f) {
            if (nlist == 0) diversionHeading();
            ++nlist;
            io::writeFmt(nchk, "(1x,i5,i5,1x,a12,1x,a24,f8.0)", nlist, ind.iyr, cid.cdivid(nd),
                         name1.divnam1(nd), dv1.area(nd));
        }
    }

    if (trace) io::writeLine(nlog, "  Mdainp; Setting IWR data for a well");
    nlist = 0;
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (sy4.idum2(nw) != 0 || wel.idivcow2(nw) != 0) continue;
        for (int m = 1; m <= 12; ++m) effmaxc.diwrw(m, nw) = wel.diverirw(m, nw);
        if (wel.areaw(nw) > 0.001f) {
            if (nlist == 0) wellHeading();
            ++nlist;
            io::writeFmt(nchk, "(1x,i5,i5,1x,a12,1x,a24,1x,f8.0)", nlist, ind.iyr, welc.cdividw(nw),
                         name1.divnamw1(nw), wel.areaw(nw));
        }
    }
}

} // namespace

void mdainp_iwr(const int& iin, const int& iphase) {
    if (iphase == 0) open(iin);
    if (iphase == 12) year();
}
