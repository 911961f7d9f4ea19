// mdainp_climate: the climate series of the reservoirs, precipitation (unit 1) and evaporation
// (unit 2), in feet per month (inches with the header's factor 1/12). Each file is either monthly
// (one record per station and year) or average-year (one record per station, read once). The
// station index is the record's position in the file; the IDs go to cpreid and cevaid, the
// values to sy2a.preprt and sy2a.evaprt. Nothing is read for a data set without reservoirs.
// iphase 0: open both files and count their stations; 1: read the average-year values; 12: read
// the year's monthly values.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <cmath>

namespace {

using namespace mdainpFile;

// A response-file entry that begins with "-1" stands for a file that is not part of the data set;
// any other entry counts as given.
bool given(int slot) { return !(charx.filename(slot).sub(1, 2) == "-1"); }

// Settles which precipitation file the run uses and leaves two results for the later phases:
// monppt (0 monthly, 1 average-year, -1 neither named) and numpre, the number of stations counted
// in the file. Both must be set before averageYear or yearPrecipitation runs, since these choose
// by them whether to read at all.
void openPrecipitation(const int& iin) {
    const int nlog = ind.nlog;
    mdainp_heading("  Mdainp; Precipitation File (*.pra or *.prm)");
    // The numpre found on entry serves only for this argument, which is 1 when there are no
    // stations or no reservoirs; the count below replaces it.
    const int nx = (ind.numpre == 0 || ind.numres == 0) ? 1 : ind.numpre;

    // Keyed form: the monthly file when it is named, else the average-year file. The older
    // sequential form names one file, read as monthly records.
    int& monppt = mdainpState.monppt;
    int ifn = slotPre;
    if (ind.infile == 1) {
        monppt = -1;
        if (given(slotPre)) {
            monppt = 0;
        } else {
            // The slot moves to the average-year entry even when that is not given either, so the
            // check below then gets the "-1" entry and monppt stays -1.
            ifn = slotPreAnnual;
            if (given(slotPreAnnual)) monppt = 1;
        }
        if (logging.log_ioutppt == 1) {
            io::writeList(nlog, " Mdainp; iox, monppt, ifn = ", 0, monppt, ifn);
            io::writeList(nlog, " Mdainp; ", charx.filename(ifn));
            io::writeList(nlog, " Mdainp; ", charx.filename(ifn));
        }
    } else {
        monppt = 0;
    }

    int idummy = 1;
    mdainp_chekpor(iin, unitPre, ifn, monppt, 0, nx, 2, ind.pfacto, idummy);
    if (ind.pfacto > 0.001f) mdainp_factor(idummy, ind.pfacto, ind.pfacto1, "*.pre");
    // Cleared first, so that numpre stays 0 when the check does not bring idummy back as 0; both
    // readers then skip precipitation and the run goes on without it.
    ind.numpre = 0;
    if (idummy == 0) count(nlog, unitPre, ind.numpre, ind.iystr, "Precipitation", charx.rec256);
}

// Does for evaporation what openPrecipitation does, with moneva and numeva as the results, but
// here a data set with reservoirs and no stations ends the run.
void openEvaporation(const int& iin) {
    const int nlog = ind.nlog;
    mdainp_heading("  Mdainp; Evaporation File (*.evm or *.eva) ");
    const int nx = (ind.numeva == 0 || ind.numres == 0) ? 1 : ind.numeva;

    // Keyed form: as for precipitation; the sequential form keeps the control file's mode.
    int ifn = slotEva;
    if (ind.infile == 1) {
        ind.moneva = -1;
        if (given(slotEva)) {
            ind.moneva = 0;
        } else {
            ifn = slotEvaAnnual;
            if (given(slotEvaAnnual)) ind.moneva = 1;
        }
    }
    if (logging.log_ioutev == 1)
        io::writeList(nlog, " Mdainp; moneva = ", ind.moneva, ifn, charx.filename(ifn));

    int idummy = 1;
    mdainp_chekpor(iin, unitEva, ifn, ind.moneva, 0, nx, 1, ind.efacto, idummy);
    if (logging.log_ioutev == 1) io::writeList(nlog, "  Mdainp; Back from ChekPor");
    // The factor is passed on only for a file that gets counted, and only when it differs from
    // efacto1 by more than 0.001: 1.0 against 0.0833 goes on, 0.0833 against 0.0833 does not.
    if (ind.efacto > 0.001f && idummy == 0 && std::fabs(ind.efacto - ind.efacto1) > 0.001f) {
        mdainp_factor(idummy, ind.efacto, ind.efacto1, "*.eva");
        io::writeList(nlog, " Mdainp; iwarnU ", 0);
    }
    ind.numeva = 0;
    if (idummy == 0) count(nlog, unitEva, ind.numeva, ind.iystr, "Evaporation", charx.rec256);

    // Every reservoir loses water to evaporation: its stations must be given.
    if (ind.numeva == 0 && ind.numres > 0) {
        io::writeList(nlog, "  Mdainp; Problem reservoir data but no evap data",
                      "  Mdainp; or the POR does not match the the control file");
        logNotFound(nlog, ifn);
        mdainp_stop();
    }
}

// Ends the run after one or two log lines; second may be null when the first line says it all.
[[noreturn]] void notEnough(const char* first, const char* second) {
    io::writeLine(ind.nlog, "");
    io::writeLine(ind.nlog, first);
    if (second) io::writeLine(ind.nlog, second);
    mdainp_stop();
}

// Reads one record per station into column m or n. There is no year to check, and the values stand
// for the whole run because the yearly readers skip a file whose mode is 1.
void averageYear() {
    const int nlog = ind.nlog;
    if (ind.numres <= 0) return;

    if (ind.numpre != 0 && mdainpState.monppt != 0) {
        charx.filena = "*.pra";
        for (int m = 1; m <= ind.numpre; ++m) {
            IoStat st = mdainp_average(unitPre, cid.cpreid(m), sy2a.preprt.seq1(1, 12, m));
            if (st == IoStat::End)
                notEnough("  Mdainp; Problem.",
                          "          Not enough data in the annual evaporation file (*.eva)");
            if (st == IoStat::Error) mdainp_readerr(unitPre);
            cid.cpreid(m) = cid.cpreid(m).adjustl();
            // Scaled in place, which is right only because the record is read once: with 1/12, 1.2
            // inches become 0.1 foot. A factor of 0.001 or less leaves the values as read.
            if (ind.pfacto > 0.001f)
                for (int im = 1; im <= 12; ++im) sy2a.preprt(im, m) *= ind.pfacto;
        }
        // All stations are in memory now and no later phase reads this unit in average-year mode.
        io::close(unitPre);
    }

    if (ind.numeva != 0 && ind.moneva != 0) {
        charx.filena = "*.eva";
        for (int n = 1; n <= ind.numeva; ++n) {
            IoStat st = mdainp_average(unitEva, cid.cevaid(n), sy2a.evaprt.seq1(1, 12, n));
            if (st == IoStat::End)
                notEnough("  Mdainp; Problem.",
                          "          Not enough data in the monthly evaporation file (*.evm)");
            if (st == IoStat::Error) mdainp_readerr(unitEva);
            cid.cevaid(n) = cid.cevaid(n).adjustl();
            if (logging.log_ioutev == 1)
                io::writeFmt(nlog, "(i5,5x,a12,12f8.3)", n, cid.cevaid(n),
                             sy2a.evaprt.seq1(1, 12, n));
            // An average-year file is scaled by any positive factor.
            if (ind.efacto > 0.0f)
                for (int im = 1; im <= 12; ++im) sy2a.evaprt(im, n) *= ind.efacto;
        }
        io::close(unitEva);
    }
}

// Takes exactly numpre records, so the file must stand at the year's first record and is left at
// the first of the next year. IDs are overwritten without being compared with last year's, so the
// stations must keep their order for index m to mean the same one.
void yearPrecipitation() {
    if (ind.numpre == 0 || mdainpState.monppt == 1 || ind.numres <= 0) return;
    const int nlog = ind.nlog;
    charx.filena = "*.prm";
    int iyrx = 0;
    for (int m = 1; m <= ind.numpre; ++m) {
        IoStat st = mdainp_record(unitPre, iyrx, cid.cpreid(m), sy2a.preprt.seq1(1, 12, m));
        if (st == IoStat::End)
            notEnough("  Mdainp; Problem. ",
                      "          Not enough data in the monthly precipitation file *.prm");
        if (st == IoStat::Error) mdainp_readerr(unitPre);
        cid.cpreid(m) = cid.cpreid(m).adjustl();
        // Catches a station missing from a year: with three stations and one record of 1975 left
        // out, the third read returns a 1976 record.
        if (iyrx != ind.iyr)
            mdainp_inconsistent("Precipitation data (*.prm)", "N/A", ind.numpre, m, iyrx);
        if (m > ind.maxpre) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  Mdainp; Problem");
            io::writeFmt(nlog, "(a,i5,a,i5,a)", "          The number of Precipitation stations ",
                         m, " exceeds tha maximum ", ind.maxpre, " in (*.pra or *.prm)");
            mdainp_stop();
        }
        // Each year's record overwrites the column before this step, so the factor never builds up
        // from year to year.
        if (ind.pfacto > 0.001f)
            for (int im = 1; im <= 12; ++im) sy2a.preprt(im, m) *= ind.pfacto;
    }
}

// Same reading rules as yearPrecipitation: numeva records a year, in a fixed station order, each
// checked against the current year.
void yearEvaporation() {
    if (ind.numeva == 0 || ind.moneva == 1 || ind.numres <= 0) return;
    const int nlog = ind.nlog;
    const bool trace = logging.log_ioutev == 1;
    if (trace) io::writeList(nlog, "  Mdainp; Monthly Evap numeva = ", ind.numeva, ind.iyr);
    charx.filena = "*.evm";
    int iyrx = 0;
    for (int n = 1; n <= ind.numeva; ++n) {
        IoStat st = mdainp_record(unitEva, iyrx, cid.cevaid(n), sy2a.evaprt.seq1(1, 12, n));
        if (st == IoStat::End)
            notEnough("  Mdainp; Problem reading the monthly evaporation file (*.evm)", nullptr);
        if (st == IoStat::Error) mdainp_readerr(unitEva);
        cid.cevaid(n) = cid.cevaid(n).adjustl();
        if (trace)
            io::writeFmt(nlog, "(i4,i4,1x,a12,12f10.4)", n, iyrx, cid.cevaid(n),
                         sy2a.evaprt.seq1(1, 12, n));
        if (iyrx != ind.iyr)
            mdainp_inconsistent("Evaporation data monthly (*.evm)", "N/A", ind.numeva, n, iyrx);
        if (n > ind.maxeva) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,i5,a,i5,a)",
                         "  Mdainp; Problem The number of evaporation stations ", n,
                         " exceeds the maximum ", ind.maxeva, " in *.eva or *.evm");
            mdainp_stop();
        }
        if (ind.efacto > 0.001f)
            for (int im = 1; im <= 12; ++im) sy2a.evaprt(im, n) *= ind.efacto;
    }
}

} // namespace

// Phase 0 must come first, as it sets the modes and station counts the others test; iin matters
// only there. Any other phase number does nothing.
void mdainp_climate(const int& iin, const int& iphase) {
    switch (iphase) {
    case 0:
        openPrecipitation(iin);
        openEvaporation(iin);
        break;
    case 1:
        averageYear();
        break;
    // Each reader checks its own mode, so monthly precipitation can go with average-year
    // evaporation, or the reverse.
    case 12:
        yearPrecipitation();
        yearEvaporation();
        break;
    default:
        break;
    }
}
