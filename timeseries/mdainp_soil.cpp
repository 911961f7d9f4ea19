// mdainp_soil: the soil moisture capacities and starting contents of the diversions and wells,
// from the soil parameter file (unit 55, read once), switch isoil (1 on, -1 the heading only, 0
// off). The file is the SoilMoisture file (format 1, "(a12,1x,f6.1)": ID and available water
// capacity) or, when that slot gives none or with the sequential response form, the sister
// consumptive-use model's structure file (format 2, "(a12,71x,i4,f8.0)": ID, number of climate
// station lines that follow and are passed over, capacity). The list ends at the end of the file,
// a record that cannot be read, a blank ID or 5000 records. A diversion's capacity (af) is its
// area x the capacity read x the soil depth soild, a well's likewise with the well's area; every
// capacity is cleared first (also with isoil 0 or -1). A diversion, and a well not tied to a
// diversion, starts half full; one that has an area but no capacity is listed in the check file.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

// What the log pointer names as the file without soil data.
const char* const kSoilLabel = "Soil parameter file (*.par or *.str)";

// The soil warning of structure kind `type` ("Div " or "Well"); nwarn counts them (diversions and
// wells together). The log pointer comes with the first warning of a diversion only.
void warning(int& nwarn, bool& pointer, bool diversion, const FStr<12>& id, const FStr<24>& name,
             float awc, float acres) {
    const int nlog = ind.nlog, nchk = ind.nchk;
    if (diversion && !pointer) {
        pointer = true;
        io::writeLine(nlog, "");
        io::writeLine(nlog, kRule72);
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,i5)", "  Mdainp; Warning See *.chk for details in year", ind.iyr);
        io::writeFmt(nlog, "(a,a40)", "          Regarding file: ", FStr<40>(kSoilLabel));
        io::writeLine(nlog, "          Note only first occurrence (year) is printed");
    }
    if (nwarn == 0) {
        io::writeLine(nchk, "");
        io::writeLine(nchk, kRule72);
        io::writeLine(nchk, "");
        io::writeLine(nchk, "  Mdainp; Warning the Tolvena parameter file (*.par or");
        io::writeLine(nchk, "          *.str) has no soil parameter data for the ");
        io::writeLine(nchk, "          following that have acres > zero.");
        io::writeLine(nchk, "          Note: The value is set to zero");
        io::writeLine(nchk, "                OK if not an agricultural structure");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "     # Year Station ID   Type Station Name            "
                            "     AWC   Acres");
        io::writeLine(nchk, " _____ ____ ____________ ____ ________________________"
                            " _______ _______");
    }
    ++nwarn;
    io::writeFmt(nchk, "(1x,i5,i5,1x,a12,1x,a4,1x,a24,f8.2,f8.0)", nwarn, 0, id,
                 diversion ? "Div " : "Well", name, awc, acres);
}

void listStructure(const char* label, int ix, const FStr<12>& id, float area, float awc,
                   float content) {
    io::writeFmt(ind.nlog, "(2x,a12,1x,i5,i5,1x,a12,1x,20f10.2)", FStr<12>(label), ind.iyr, ix, id,
                 area, awc, content);
}

// The records of the open file: each capacity to its diversion or well.
void readCapacities(int format) {
    const int nf = unit::shared, nlog = ind.nlog;
    FStr<12> cx;
    float awc = 0.0f;
    int nclim = 0;
    for (int k = 1; k <= 5000; ++k) {
        IoStat st = format == 1 ? io::readFmt(nf, "(a12,1x,f6.1)", cx, awc)
                                : io::readFmt(nf, "(a12,71x,i4,f8.0)", cx, nclim, awc);
        if (st != IoStat::Ok || cx.blank()) return;
        // The climate station lines of a structure are not used here.
        if (format == 2)
            for (int i = 1; i <= nclim; ++i) {
                std::string line;
                if (io::readLine(nf, line) != IoStat::Ok) return;
            }
        cx = cx.adjustl();
        const int nd = mdainpState.diversions.find(cx, Match::First);
        if (nd > 0) {
            soilc.awcr1(nd) = awc;
            soilc.awcr(nd) = dv1.area(nd) * awc * soilc.soild;
            if (ind.ichk == 92)
                io::writeList(nlog, "  Mdainp; ix, cdivid, area, awcr     ", nd, cx, dv1.area(nd),
                              soilc.awcr(nd));
            continue;
        }
        // A well-only structure takes its capacity from the file like a diversion.
        const int nw = mdainpState.wells.find(cx, Match::First);
        if (nw > 0) {
            soilc.awcrw1(nw) = awc;
            soilc.awcrw(nw) = wel.areaw(nw) * awc * soilc.soild;
            if (ind.ichk == 92)
                io::writeList(nlog, "  Mdainp; ix, cdivid, area, awcr     ", nw, cx, wel.areaw(nw),
                              soilc.awcrw(nw));
        }
    }
}

} // namespace

void mdainp_soil(const int& iin) {
    const int nlog = ind.nlog;
    FStr<256> name;
    int format = 2;
    if (soilc.isoil != 0) {
        if (ind.infile == 1) {
            if (!(charx.filename(slot::SoilMoisture).sub(1, 2) == "-1")) {
                format = 1;
                name = charx.filename(slot::SoilMoisture);
                mdainp_heading("  Mdainp; Soil Moisture Parameter File (format 1)*.par ");
            } else {
                name = charx.filename(slot::Tolvena_Structure);
                mdainp_heading("  Mdainp; Soil Moisture Parameter File (format 2) *.str");
            }
        } else {
            mdainp_heading("  Mdainp; Soil Moisture Parameter File (format 2) *.str");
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
    if (soilc.isoil != 1) return;

    const int nf = unit::shared;
    io::close(nf);
    putpath(ind.maxfn, name, charx.fpath1);
    charx.filena = name;
    if (io::open(nf, name.view(), io::Status::Old) != IoStat::Ok) {
        const std::string why = openCause(name.trim());
        mdainp_readerr(nf, why);
    }
    io::writeFmt(nlog, "(5x,a256)", name);
    skipn(nf);
    readCapacities(format);

    int nwarn = 0;
    bool pointer = false;
    if (ind.ichk == 94) io::writeLine(nlog, "  Mdainp; Set Diversion soilM");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (soilc.awcr(nd) <= 0.001f && dv1.area(nd) > 0.001f)
            warning(nwarn, pointer, true, cid.cdivid(nd), name1.divnam1(nd), soilc.awcr1(nd),
                    dv1.area(nd));
        soilc.soils(nd) = 0.5f * soilc.awcr(nd);
        if (logging.log_ioutsm == 2)
            listStructure("Diversion", nd, cid.cdivid(nd), dv1.area(nd), soilc.awcr(nd),
                          soilc.soils(nd));
    }
    if (ind.ichk == 94) io::writeLine(nlog, "  Mdainp; Set Well soilM");
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        if (wel.idivcow2(nw) != 0) continue;
        if (soilc.awcrw(nw) <= 0.001f) {
            soilc.awcrw(nw) = 0.0f;
            if (wel.areaw(nw) > 0.001f)
                warning(nwarn, pointer, false, welc.cdividw(nw), name1.divnamw1(nw),
                        soilc.awcrw1(nw), wel.areaw(nw));
        }
        soilc.soilsw(nw) = 0.5f * soilc.awcrw(nw);
        if (logging.log_ioutsm == 2)
            listStructure(" Well Only", nw, welc.cdividw(nw), wel.areaw(nw), soilc.awcrw(nw),
                          soilc.soilsw(nw));
    }
    io::close(nf);
}
