// getipy_read: the irrigation practice reader behind getipy2 (iver 1, two areas) and getipy4
// (iver 2, four areas). Reads the current year's records of the file on unit iin2 (at most 5000
// with two areas) and leaves the file at the first record of another year; the end of the file
// ends the year. Every year starts from nothing: the data-given flags, efficiencies and area
// fractions of every diversion and well are cleared, then set for the structures named.
//
// Record, two areas "(i4,1x,a12,3f6.2,2f8.0,f12.0,f3.0,f8.0)": year, ID, conveyance, flood and
// sprinkler efficiencies (fractions; two implied decimals), area irrigated by ground water and
// area irrigated by sprinklers (acres), maximum pumping (af per month), ground water mode, total
// area (acres). Four areas "(i4,1x,a12,3f6.0,4f8.0,f12.0,f3.0,f8.0)": the areas are surface
// water flood and sprinkler, ground water flood and sprinkler; a negative value from the areas
// on counts as 0.
//
// A record of a diversion sets its efficiencies (percent in effmaxt, effmaxd, effmax: the area-
// weighted one when the areas give one), its area fractions and, with four areas, its area; with
// itsfile 10 also its area from the total and its soil moisture capacity (and the starting
// content in the study's first year). A record of a well, or of a diversion with a supplementing
// well, sets the well's areas, efficiencies and fractions; with itsfile 2 or 10 its capacity from
// the maximum pumping (cfs), with itsfile 10 and the sprinkler approach on its ground water mode,
// with itsfile 10 its area and soil moisture capacity. A record that is neither (wells on) is
// listed in the check file and not used. Efficiencies outside 0 to 1, a transmountain structure
// (use type 4) whose efficiency is not 100 percent, and a record under the ID of a well tied to
// another diversion stop the run.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// One record. With two areas a1 is the ground water area and a2 the sprinkler area; with four
// a1..a4 are the surface water flood and sprinkler and the ground water flood and sprinkler areas.
struct IpyRecord {
    int iyr = 0;
    FStr<12> cx;
    float conv = 0.0f, flood = 0.0f, sprink = 0.0f;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f;
    float pump = 0.0f, gwmode = 0.0f, total = 0.0f;
};

// The reader's name, its small value and its check-file counters for one call.
struct IpyCall {
    bool v1;
    const char* who; // "GetIpy2" or "GetIpy4"
    float s;         // what counts as more than nothing: 0.001 with two areas, 0.01 with four
    int nunmatched = 0;
    int nwarn = 0;
};

[[noreturn]] void stop(const IpyCall& r) {
    const std::string who(r.who);
    stopWith("  Stopped in " + who + ", see log file (*.log)", " Stopped in " + who);
}

void blockHead(const int& unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
    io::writeLine(unit, "");
}

[[noreturn]] void readProblem(const IpyCall& r, const int& iin2) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a,a,i4)", "  ", r.who, "; Problem reading file # ", iin2);
    io::writeLine(nlog, "          File name: *.ipy");
    logProblemRecord(nlog, iin2);
    stop(r);
}

[[noreturn]] void efficiencyProblem(const IpyCall& r, const FStr<12>& cx, float e1, float e2) {
    const int nlog = ind.nlog;
    blockHead(nlog);
    io::writeLine(nlog, std::string("  ") + r.who + "; Problem Structure ID " +
                            std::string(cx.view()) + " in *.ipy or *.tsp has conveyance, flood or");
    io::writeLine(nlog, "           sprinkler efficiency less than 0 or greater than 1.");
    io::writeFmt(nlog, "(a,2f8.2)", "           To do; Revise efficiency data.", e1, e2);
    stop(r);
}

[[noreturn]] void transmountain(const IpyCall& r, const FStr<12>& cx) {
    const int nlog = ind.nlog;
    blockHead(nlog);
    io::writeFmt(nlog, "(a,a,a,a12)", "  ", r.who, "; Problem for Div or Well station = ", cx);
    io::writeLine(nlog, "          The type = 4 which indicates transmountain, but");
    io::writeLine(nlog, "          the max efficiency data (*.ipy or *.tsp) ");
    io::writeLine(nlog, "          is not 100%.");
    io::writeLine(nlog, "          To do: Revise type or max. efficiency");
    stop(r);
}

[[noreturn]] void tiedWell(const IpyCall& r, const FStr<12>& cwell, const FStr<12>& cdiv) {
    const int nlog = ind.nlog;
    blockHead(nlog);
    io::writeLine(nlog,
                  std::string("  ") + r.who + "; Problem Annual time series data (*.ipy or *.tsp)");
    io::writeFmt(nlog, "(a,a12,a,a12)", "          Well ID = ", cwell,
                 " is tied to Diversion ID = ", cdiv);
    io::writeLine(nlog, "          To do; provide data in *.ipy or *.tsp once under diversion ID");
    stop(r);
}

// A record that is neither a diversion nor a well, listed in the check file.
void unmatched(IpyCall& r, const IpyRecord& x) {
    const int nchk = ind.nchk;
    if (r.nunmatched == 0) {
        blockHead(nchk);
        io::writeLine(nchk, std::string("  ") + r.who + "; Warning. ");
        io::writeLine(nchk, "          The following Structures are in the annual time series");
        io::writeLine(nchk, "          file (*.ipy or *.tsp) but are not in a diversion");
        io::writeLine(nchk, r.v1 ? "          (*.dds) or a well (*.wes) station file.Since it "
                                 : "          (*.dds) or a well (*.wes) station file. Since it ");
        io::writeLine(nchk,
                      "          cannot be tied to a diversion or well this data is not used");
        if (r.v1) io::writeLine(nchk, "          Non Fatal Error Analysis Proceeding");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # ID            Year");
        io::writeLine(nchk, " ____ ____________ _____");
    }
    ++r.nunmatched;
    io::writeFmt(nchk, "(i5,1x,a12,1x,i5)", r.nunmatched, x.cx, x.iyr);
}

// A well area that had to be corrected (two areas only), listed in the check file with the
// values before the correction.
void areaWarning(IpyCall& r, const IpyRecord& x, int nw) {
    const int nchk = ind.nchk;
    if (r.nwarn == 0) {
        blockHead(nchk);
        io::writeLine(nchk, std::string("  ") + r.who + "; Warning in *.ipy or *.tsp");
        io::writeLine(nchk, "          Sprinkler area > ground water area,  setting sprinkler = "
                            "GW area or");
        io::writeLine(nchk, "          GW area > Total Area  setting GW area = Total area");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Year ID             Spr Area   GW Area     Delta   GW Area  "
                            "Tot Area     Delta");
        io::writeLine(nchk, " ____ ____ ____________  _________ _________ _________ _________ "
                            "_________ _________");
    }
    ++r.nwarn;
    const float spr = tsfilec.areasp(nw), gw = tsfilec.areawa(nw), aw = wel.areaw(nw);
    io::writeFmt(nchk, "(i5,i5,1x,a12,1x,20f10.2)", r.nwarn, x.iyr, welc.cdividw(nw), spr, gw,
                 spr - gw, gw, aw, gw - aw);
}

void clearYear() {
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        tsfilec.itspd(nd) = 0;
        newcu.effc(nd) = 0.0f;
        newcu.efff(nd) = 0.0f;
        newcu.effs(nd) = 0.0f;
        newcu.areasf(nd) = 0.0f;
        newcu.areass(nd) = 0.0f;
        newcu.areagf(nd) = 0.0f;
        newcu.areags(nd) = 0.0f;
    }
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        tsfilec.itspw(nw) = 0;
        newcu.effcw(nw) = 0.0f;
        newcu.efffw(nw) = 0.0f;
        newcu.effsw(nw) = 0.0f;
        newcu.areagfw(nw) = 0.0f;
        newcu.areagsw(nw) = 0.0f;
    }
}

void diversion(const IpyCall& r, const IpyRecord& x, int nd) {
    const float s = r.s;
    if (!r.v1) dv1.area(nd) = x.a1 + x.a2 + x.a3 + x.a4;
    tsfilec.itspd(nd) = 1;
    if (dv1.idivco2(nd) > 0) tsfilec.itspw(dv1.idivco2(nd)) = 1;

    tsfilec.effmaxt(nd) = 100.0f * x.conv;
    tsfilec.effmaxd(nd) = 100.0f * x.flood;
    tsfilec.effmax(nd) = 100.0f * x.conv * x.flood;
    if (tsfilec.effmax(nd) < s || tsfilec.effmaxt(nd) - 100.0f > s ||
        tsfilec.effmaxd(nd) - 100.0f > s)
        efficiencyProblem(r, x.cx, tsfilec.effmaxt(nd), tsfilec.effmaxd(nd));
    if (dv2.irturn(nd) == 4 && std::fabs(tsfilec.effmax(nd) - 100.0f) > s) transmountain(r, x.cx);

    if (tsfilec.itsfile == 10) {
        dv1.area(nd) = x.total;
        soilc.awcr(nd) = x.total * soilc.awcr1(nd) * soilc.soild;
        if (ind.iyr == ind.iystr) soilc.soils(nd) = 0.5f * soilc.awcr(nd);
    }

    if (x.total > 0.0f) {
        if (r.v1) {
            const float gs = std::min(x.a1, x.a2);
            newcu.areags(nd) = gs / x.total;
            newcu.areass(nd) = (x.a2 - gs) / x.total;
            newcu.areagf(nd) = (x.a1 - gs) / x.total;
            newcu.areasf(nd) = std::max(x.total - x.a1 - x.a2 + gs, 0.0f) / x.total;
        } else {
            newcu.areasf(nd) = x.a1 / x.total;
            newcu.areass(nd) = x.a2 / x.total;
            newcu.areagf(nd) = x.a3 / x.total;
            newcu.areags(nd) = x.a4 / x.total;
        }
    }
    newcu.effc(nd) = x.conv;
    newcu.efff(nd) = x.flood;
    newcu.effs(nd) = x.sprink;

    const float e = 100.0f * x.conv *
                    (x.flood * (newcu.areasf(nd) + newcu.areagf(nd)) +
                     x.sprink * (newcu.areass(nd) + newcu.areags(nd)));
    if (e > s) tsfilec.effmax(nd) = e;
}

// matched: the record also matched a diversion.
void well(IpyCall& r, const IpyRecord& x, int nw, bool matched) {
    const float s = r.s;
    const int itsfile = tsfilec.itsfile;
    if (r.v1) {
        tsfilec.areawa(nw) = x.a1;
        tsfilec.areasp(nw) = x.a2;
        if (x.a2 - x.a1 > 0.001f) {
            areaWarning(r, x, nw);
            tsfilec.areasp(nw) = tsfilec.areawa(nw);
        }
    } else {
        wel.areaw(nw) = x.a3 + x.a4;
        tsfilec.areawa(nw) = x.a3 + x.a4;
        tsfilec.areasp(nw) = x.a2 + x.a4;
    }
    newcu.effcw(nw) = x.conv;
    newcu.efffw(nw) = x.flood;
    newcu.effsw(nw) = x.sprink;
    if (x.total > 0.0f) {
        if (r.v1) {
            newcu.areagsw(nw) = tsfilec.areasp(nw) / x.total;
            newcu.areagfw(nw) = std::max(x.a1 - tsfilec.areasp(nw), 0.0f) / x.total;
        } else {
            newcu.areagsw(nw) = x.a4 / x.total;
            newcu.areagfw(nw) = x.a3 / x.total;
        }
    }
    // Acre-feet per month to cfs.
    if (itsfile == 2 || itsfile == 10) {
        tsfilec.divcapwa(nw) = x.pump / 1.9835f / 30.4f;
        wel.divcapw(nw) = tsfilec.divcapwa(nw);
    }
    tsfilec.igwmode(nw) = (tsfilec.isprink > 0 && itsfile == 10) ? (int)x.gwmode : 0;
    tsfilec.effmaxw(nw) = 100.0f * x.flood;
    tsfilec.effmaxs(nw) = 100.0f * x.sprink;
    if (wel.irturnw(nw) == 4 &&
        std::fabs(tsfilec.effmaxw(nw) - 100.0f) + std::fabs(tsfilec.effmaxs(nw) - 100.0f) > s)
        transmountain(r, welc.cdividw(nw));

    if (itsfile == 10) {
        if (r.v1) {
            wel.areaw(nw) = x.total;
            if (!matched && std::fabs(tsfilec.areawa(nw) - x.total) > 0.001f) {
                areaWarning(r, x, nw);
                tsfilec.areawa(nw) = wel.areaw(nw);
            }
            soilc.awcrw(nw) = soilc.awcrw1(nw) * wel.areaw(nw) * soilc.soild;
        } else {
            soilc.awcrw(nw) = soilc.awcrw1(nw) * (x.a3 + x.a4) * soilc.soild;
        }
        if (ind.iyr == ind.iystr) soilc.soilsw(nw) = 0.5f * soilc.awcrw(nw);
    }

    const float ew = tsfilec.effmaxw(nw), es = tsfilec.effmaxs(nw);
    if (ew < s || es < s || ew - 100.0f > s || es - 100.0f > s)
        efficiencyProblem(r, welc.cdividw(nw), ew, es);
}

// The next record; End at the end of the file.
IoStat readRecord(const IpyCall& r, const int& iin2, IpyRecord& x) {
    IoStat st;
    if (r.v1) {
        st = io::readFmt(iin2, "(i4,1x,a12,3f6.2,2f8.0,f12.0,f3.0,f8.0)", x.iyr, x.cx, x.conv,
                         x.flood, x.sprink, x.a1, x.a2, x.pump, x.gwmode, x.total);
    } else {
        st = io::readFmt(iin2, "(i4,1x,a12,3f6.0,4f8.0,f12.0,f3.0,f8.0)", x.iyr, x.cx, x.conv,
                         x.flood, x.sprink, x.a1, x.a2, x.a3, x.a4, x.pump, x.gwmode, x.total);
        for (float* v : {&x.a1, &x.a2, &x.a3, &x.a4, &x.pump, &x.gwmode, &x.total})
            *v = std::max(*v, 0.0f);
    }
    if (st == IoStat::Error) readProblem(r, iin2);
    return st;
}

} // namespace

void getipy_read(const int& iin2, const int& iver) {
    IpyCall r{iver == 1, iver == 1 ? "GetIpy2" : "GetIpy4", iver == 1 ? 0.001f : 0.01f};
    const int nlog = ind.nlog;
    if (ind.ichk == 4) {
        if (r.v1) {
            io::writeLine(nlog, "  GetIpy2; reading *.ipy ");
        } else {
            io::writeList(nlog, "  GetIpy4; reading *.ipy ", ind.numdiv, wel.numdivw,
                          ind.numdiv + wel.numdivw, wel.maxdivw);
        }
    }
    clearYear();

    IpyRecord x;
    for (int k = 1; !r.v1 || k <= 5000; ++k) {
        if (readRecord(r, iin2, x) == IoStat::End) return;
        x.cx = x.cx.adjustl();
        if (x.iyr != ind.iyr) {
            io::backspace(iin2);
            return;
        }
        const int nd = mdainpState.diversions.find(x.cx, Match::First);
        if (nd > 0) diversion(r, x, nd);
        if (wel.iwell <= 0) continue;
        const int nw = mdainpState.wells.find(x.cx, Match::First);
        if (nw > 0) {
            tsfilec.itspw(nw) = 1;
            const int ndw = wel.idivcow2(nw);
            if (ndw > 0 && !(cid.cdivid(ndw) == x.cx)) tiedWell(r, x.cx, cid.cdivid(ndw));
            well(r, x, nw, nd > 0);
        } else if (nd > 0 && dv1.idivco2(nd) > 0) {
            well(r, x, dv1.idivco2(nd), true);
        } else if (nd == 0) {
            unmatched(r, x);
        }
    }
}
