// outdivc: the diversion comparison *.xdc (unit 9) and the stream comparison *.xsc (unit 10): the
// historic diversions (*.ddh, unit 4) and gauge flows (*.rih, unit 3), read once from where the
// report driver positioned them, beside the simulated values of *.b43 (unit 43), with the
// difference and the percent of it, then yearly and average rows per diversion and gauge; for the
// diversions also by reach and for the basin, the summary of carrier water, a note and the
// structures adjusted for it. cplot "Report      " also writes *.Ysc (unit 111, a line per gauge)
// and *.Ydc (112, a line per reach and the basin).
//
// Values: the simulated ones times fmo(m); the historic ones converted from the file's unit (its
// factor from the driver's opening, rfacto and dfacto) into the same output unit. A historic
// diversion below 0.01 counts as 0 (a missing month too); a missing gauge flow (-999, in any
// unit) is missing: its row shows -999 and it adds nothing. A later year of a historic file is
// matched to the first by year and station ID. A node is compared by its item code (value 35 of
// its second month): a diversion (1 to 4999) as a diversion, a gauge alone (above 10000) as a
// gauge; a gauge with historic flows at another structure's node is not compared, and the log
// says so. A historic file that is not given is not read: the diversions then have no historic
// data, the gauges no rows. The estimate of a diversion is its river diversion by priority,
// storage and other means less those for instream flow and power, plus what it takes from a
// carrier; with a demand it also takes the water it received by carrier (Type A), without one
// the water it carried is only noted (Type B); each adjusted structure is listed once a type.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

enum class Form { full, report, basinTotal, annual, other };

Form formOf(const FStr<12>& cplot) {
    if (cplot.blank()) return Form::full;
    if (cplot == "Report      ") return Form::report;
    if (cplot == "BasinTotal  ") return Form::basinTotal;
    if (cplot == "Annual      ") return Form::annual;
    return Form::other;
}

constexpr const char* kRow = "(a12, 5x, i5, 2x, a3, 4f10.0, 1x, a24, 1x, i8, i5)";
constexpr const char* kAve = "(a12, 5x, '  Ave', 2x, a3, 4f10.0, 1x, a24, 1x, i8, i5)";
constexpr const char* kCsv = "(a12, ',', 4(f10.0, ','), 1x, a24)";

[[noreturn]] void outdivcStop() { stopIn("Outdivc"); }

[[noreturn]] void lineStop(const char* line) {
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    outdivcStop();
}

void openCsv(const int& nf, const char* suffix, const int& slot, const char* second) {
    FStr<256> name;
    namext(ind.maxfn, charx.filenc, FStr<3>(suffix), name);
    if (io::open(nf, name.view(), io::Status::Unknown) != IoStat::Ok) reportOpenStop(name);
    outtop(nf, 1, slot);
    io::writeLine(nf, "");
    io::writeLine(nf, "River       ,    Gauged,      Est.,     Delta,     Delta,     ");
    io::writeLine(nf, std::string(second) + "                    Name");
}

// The carrier water of the diversions and the structures adjusted for it.
struct Carriers {
    float typeA = 0.0f, typeB = 0.0f;
    std::vector<FStr<54>> list;
    std::vector<char> listed; // by diversion: 1 Type A, 2 Type B entered
};

void enter(Carriers& cr, const int& nd, const int& type) {
    if (cr.listed[(size_t)nd] & type) return;
    cr.listed[(size_t)nd] |= (char)type;
    FStr<54> e;
    const int iprint = 0;
    setrec50(ind.nlog, nd, iprint, cid.cdivid(nd), name1.divnam1(nd), e,
             FStr<16>(type == 1 ? "Carrier Type A" : "Carrier Type B"));
    cr.list.push_back(e);
}

// The note after the carrier summary.
void note(const float& ta, const float& tb) {
    const int nf = 9;
    io::writeLine(nf, "");
    io::writeLine(nf, "Note:");
    io::writeLine(nf, "(1) The objective of this report is to compare");
    for (const char* s :
         {"historic to estimated diversions.", "",
          "A Carrier Type A is when water is diverted by a carrier",
          "  that is then rediverted from that carrier. Note:",
          "  Type A Carrier water IS ADDED to the diversion estimate",
          "    in this diversion comparison report to get total",
          "    through headgate for comparison to gaged data.",
          "  Type A Carrier water IS NOT INCLUDED as a diversion in",
          "    water budget report.  Therefore when subtracted from",
          "    the diversion comparison total the results will the",
          "    same as the total diversion in a water budget report",
          "  Type A Carrier is identified when its demand is not ",
          "    zero and the From Carrier by Priority or From Carrier",
          "    by Sto_Exc is not zero.", "", "A Carrier Type B is when water is being carried",
          "  by a structure for use by another structure.  Note:",
          "  Type B Carrier water DOES NOT REQUIRE AN ADJUSTMENT in"})
        io::writeLine(nf, std::string(*s ? "    " : "") + s);
    io::writeLine(nf, "   this diversion comparison report to get total");
    for (const char* s : {"    through headgate for comparison to gaged data.",
                          "  A type B Carrier to a reservoir IS NOT INCLUDED as a",
                          "    diversion in a water budget report to avoid double",
                          "    accounting with reservoir storage change",
                          "  A type B Carrier is identified when its demand is zero",
                          "    and the Carried by Exchange or Bypass is non zero", ""})
        io::writeLine(nf, std::string(*s ? "    " : "") + s);
    io::writeFmt(nf, "(4x,'Total Carrier Type A  equals: ',f12.0,' af/yr')", ta);
    io::writeFmt(nf, "(4x,'Total Carrier Type B  equals: ',f12.0,' af/yr')", tb);
}

} // namespace

void outdivc(const FStr<12>& cplot, const int& nreach) {
    const int nlog = ind.nlog;
    io::writeList(io::kScreen, " Subroutine Outdivc; nreach  ", nreach);
    io::writeList(io::kScreen);
    io::writeFmt(nlog, "(/,72('_'),/,'  OutDivC; Stream and Diversion Comparison ',i5)", nreach);
    const Form form = formOf(cplot);
    const bool report = form == Form::report;
    const bool rows = form != Form::basinTotal;
    const bool months = rows && form != Form::annual;
    if (report) {
        openCsv(111, "Ysc", 54, "ID          ,      Flow,      Flow,      Flow,    Flow %,");
        openCsv(112, "Ydc", 55, "ID          ,    Divert,    Divert,    Divert,  Divert %,");
    }
    if (ind.ndivo != 38) {
        io::writeLine(nlog, " OutDivC; Problem key output variables were developed");
        io::writeFmt(nlog, "(10x,'Based on ',i5,' output variables but ndivO = ',i4)", 38,
                     ind.ndivo);
        outdivcStop();
    }
    const int numsta = ind.numsta, numdiv = ind.numdiv;
    for (int i = 1; i <= numsta; ++i) {
        sy4.idum(i) = 0;
        sy4.idum2(i) = 0;
    }
    // The reach and basin averages divide by the number of years.
    reportPeriodCheck("Outdivc");
    outtop(10, 1, 12);
    outtop(9, 1, 9);
    if (numdiv == 0) {
        const char* line = " NO ACTIVE DIVERSIONS FOR THE CURRENT JOB";
        io::writeLine(io::kScreen, line);
        io::writeLine(9, line);
        return;
    }

    // The historic files, read once.
    HistoricFile ddh, rih;
    io::writeFmt(nlog, "(/, ' OutDivc; Reading file ', i4, 1x, a24)", 4,
                 FStr<24>("Diversions (*.ddh)"));
    historicRead(4, " Outdivc;", "   Problem record (next line):", FStr<256>("*.ddh"), "*.ddh",
                 "Outdivc", ddh);
    if (!ddh.given) historicNotGiven(" Outdivc;", "of diversions (*.ddh)");
    // A value below 0.01, a missing one included, is a diversion of 0.
    for (auto& yr : ddh.years)
        for (HistoricRecord& r : yr)
            for (float& v : r.v)
                if (v < 0.01f) v = 0.0f;
    for (size_t p = 0; p < ddh.ids.size(); ++p) {
        const FStr<12>& id = ddh.ids[p];
        int found = 0;
        for (int nd = 1; nd <= numdiv; ++nd)
            if (cid.cdivid(nd) == id) found = nd;
        if (found > 0)
            sy4.idum(found) = (int)p + 1;
        else
            io::writeFmt(nlog,
                         "('Outdivc: Historic  Diversion Station ',a12,' not found',"
                         "' in year ',i5)",
                         id, ddh.firstYear);
    }
    io::writeFmt(nlog, "(/, ' OutDivc; Reading file ', i4, 1x, a24)", 3,
                 FStr<24>("Stream Flow (*.rih)"));
    historicRead(3, " Outdivc;", "   Problem record (next line):", FStr<256>("*.rih"), "*.rih",
                 "Outdivc", rih);
    if (!rih.given) historicNotGiven(" Outdivc;", "of stream flows (*.rih)");
    for (size_t p = 0; p < rih.ids.size(); ++p) {
        const FStr<12>& id = rih.ids[p];
        const int is = cid.staidx.find(id, Match::Last);
        if (is < 1) {
            const std::string l1 = "Outdivc: Streamflow Problem";
            const std::string l2 = io::formatLine("(' River Station ',a12,' of Historic Streamflow "
                                                  "file',' in year ',i5,' not found')",
                                                  id, rih.firstYear);
            logAndScreen(nlog, l1);
            logAndScreen(nlog, l2);
            stopRun(1);
        }
        sy4.idum2(is) = (int)p + 1;
    }

    const int nyrs = ind.iyend - ind.iystr + 1;
    const int nz = nreach < 1 ? 1 : nreach;
    FArray<float, 3> cube;
    cube.dimension("outdivc reach cube", nz, nyrs < 1 ? 1 : nyrs, 5);
    AverageMarks miss;
    averageMarks(miss, nz, nyrs);
    const int maxsta = ind.maxsta;
    int nyr1 = 0;
    const float one = 1.0f, zero = 0.0f;
    const auto avg = [&](const int& iopt, const int& iopt2, const int& im, const int& iy,
                         const float& h, const float& e, const float& d, const int& iz) {
        average(maxsta, iopt, iopt2, im, iy, nyr1, one, h, e, d, zero, zero, sy4.dum, sy4.dum2, iz,
                nz, nyrs, cube, miss);
    };
    avg(-1, 0, 1, 1, zero, zero, zero, 0);
    int ip = 0;
    Carriers cr;
    cr.listed.assign((size_t)numdiv + 1, 0);
    FArray<float, 1>& dat1 = datx.dat1;
    const float rfac = ind.rfacto, dfac = ind.dfacto;

    for (int is = 1; is <= numsta; ++is) {
        avg(0, 0, 1, 1, zero, zero, zero, 0);
        const float pct = 100.0f * (float)is / (float)numsta;
        io::writeFmt(io::kScreen,
                     "('+','  Printing Diversion & Stream Comparison',i5,' of ',i5,'; or ',f8.0,"
                     "' % Complete')",
                     is, numsta, pct);
        io::flush(io::kScreen);
        if (binRead(43, ind.numtop + numsta + is, dat1, ind.ndivo) != IoStat::Ok)
            lineStop("   Outdivc; Request exceeds binary file 43 size");
        const int nd1 = std::abs(nint(dat1(35)));
        const bool gauge = nd1 > 10000;
        if (gauge && sy4.idum2(is) == 0) continue;
        if (!gauge && (nd1 < 1 || nd1 > 4999)) {
            if (sy4.idum2(is) > 0)
                io::writeList(nlog, " Outdivc; FYI the gauge flows of node " +
                                        std::string(cid.cstaid(is).trim()) +
                                        " are not compared: its item code " + std::to_string(nd1) +
                                        " is no gauge's or diversion's");
            continue;
        }
        if (!gauge && sy4.idum2(is) > 0)
            io::writeList(nlog, " Outdivc; FYI the gauge flows of node " +
                                    std::string(cid.cstaid(is).trim()) +
                                    " are compared as diversion " +
                                    std::string(cid.cdivid(nd1).trim()) + " alone");

        // The page start.
        const FStr<12> id = gauge ? cid.cstaid(is) : cid.cdivid(nd1);
        const FStr<24> name = gauge ? name1.stanam1(is) : name1.divnam1(nd1);
        int iskip = 0;
        if (!gauge) {
            if (sy4.idum(nd1) == 0) {
                io::writeFmt(nlog,
                             "('Outdivc: FYI',' Diversion ID ',i5,' Station ',a12,"
                             "' has no historic data')",
                             nd1, id);
                iskip = 1;
            }
            ++ip;
            if (iskip == 0 && months) {
                io::writeFmt(9,
                             "(/,'    Diversion Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',"
                             "i3,/)",
                             names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ip);
                io::writeFmt(9, "('    STRUCTURE ID (0 = total)  : ',a12)", id);
                io::writeFmt(9, "('    STRUCTURE ACCT (0 = total): ',a12)", FStr<12>("N/A"));
                io::writeFmt(9, "('    STRUCTURE NAME            : ',a24,/)", name);
            }
            if (form == Form::full) outwr2(wel.maxwr, 1, is, is, 9);
            if (iskip == 0 && months)
                for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
        } else {
            io::writeFmt(10, "(/,'    Gage Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,/,/)",
                         names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ip);
            if (months)
                for (const std::string& l : compareHeading(kHeadGauge)) io::writeLine(10, l);
        }
        const int nf = gauge ? 10 : 9;

        // The years.
        FVec<int, 13> nmo;
        nyr1 = 0;
        int iy1 = 0;
        const int iz0 = gauge ? rchcom.irch(is) : rchcom.irch(dv1.idvsta(nd1));
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            ++iy1;
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            float hist[12] = {};
            if (iskip == 0) {
                const HistoricFile& h = gauge ? rih : ddh;
                const int p = gauge ? sy4.idum2(is) : sy4.idum(nd1);
                bool beyond = false;
                const float* v = historicValues(h, iy, p, id, beyond);
                if (beyond)
                    lineStop(gauge ? "   Outdivc; Request exceeds temp stream file"
                                   : "   Outdivc; Request exceeds temp diversion file");
                for (int m = 0; m < 12; ++m) hist[m] = v ? v[m] : (gauge ? -999.0f : 0.0f);
            }
            for (int m = 1; m <= 12; ++m) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, m, numsta, is);
                if (binRead(43, irec, dat1, ind.ndivo) != IoStat::Ok)
                    lineStop("   Outdivc; Request exceeds binary file 43 size");
                for (int j = 1; j <= 34; ++j) dat1(j) = dat1(j) * ind.fmo(m);
                float e = 0.0f;
                if (!gauge) {
                    e = dat1(3) + dat1(4) + dat1(5) - dat1(30) - dat1(31) + dat1(32);
                    const float c = dat1(8) + dat1(9);
                    if (dat1(1) < 0.01f && dat1(11) > 0.01f) {
                        if (iskip == 0) {
                            cr.typeB += dat1(11);
                            enter(cr, nd1, 2);
                        }
                    } else if (dat1(1) > 0.01f && c > 0.01f) {
                        e = e + c;
                        if (iskip == 0) {
                            cr.typeA += c;
                            enter(cr, nd1, 1);
                        }
                    }
                } else {
                    e = dat1(28);
                }
                const float h = historicFlow(hist[m - 1], gauge ? rfac : dfac, m);
                float d = -999.0f, p = -999.0f;
                int flag = 0;
                if (!compareMissing(h)) {
                    d = h - e;
                    p = comparePercent(d, h);
                    flag = 1;
                    ++nyr1;
                    ++nmo(m);
                }
                if (months && iskip == 0)
                    io::writeFmt(nf, kRow, id, sy1.iyrmo(m), FStr<3>(charx.xmonam(m)), h, e, d, p,
                                 name, iz0, flag);
                if (iskip == 0) avg(1, gauge ? 0 : 1, m, iy1, h, e, d, iz0);
            }
        }
        FVec<float, 4> a;
        const bool any = compareItemRows(nf, compareHeading(gauge ? kHeadGauge : kHeadDiversion),
                                         kRow, kAve, id, name, iz0, rows, !gauge, nmo, miss, a);
        if (any && gauge && report) io::writeFmt(111, kCsv, id, a.seq(1, 4), name);
    }

    // Reaches.
    io::writeFmt(nlog, "(/,' OutDivc; Number of Stream Reaches (nreach) = ',i5)", nreach);
    const int ny = nyrs;
    const std::string under =
        "___________  ____ ____ ____ _________ _________ _________ _________ " +
        std::string(24, '_') + " ________ ____";
    const FStr<3> ctot = "TOT";
    FVec<float, 4> v;
    for (int r = 1; r <= nreach; ++r) {
        for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
        for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) = 0.0f;
        for (int y = 1; y <= ny; ++y) {
            cube(r, y, 4) = comparePercent(cube(r, y, 3), cube(r, y, 1));
            const int flag = miss.reach(r, y) ? 0 : 1;
            for (int k = 1; k <= 4; ++k) v(k) = cube(r, y, k);
            io::writeFmt(9, kRow, rchcom.rchidr(r), ind.iystr + y - 1, ctot, v.seq(1, 4),
                         rchcom.rchnamer(r), r, flag);
            for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) += cube(r, y, k) / (float)ny;
        }
        io::writeLine(9, under);
        sy4.dum3(4, r) = comparePercent(sy4.dum3(3, r), sy4.dum3(1, r));
        for (int k = 1; k <= 4; ++k) v(k) = sy4.dum3(k, r);
        io::writeFmt(9, kAve, rchcom.rchidr(r), ctot, v.seq(1, 4), rchcom.rchnamer(r), r, ny);
        if (report) io::writeFmt(112, kCsv, rchcom.rchidr(r), v.seq(1, 4), rchcom.rchnamer(r));
    }

    // The basin.
    FArray<float, 2>& dum2 = sy4.dum2;
    for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
    for (int y = 1; y <= ny; ++y) {
        const int col = y + 5;
        dum2(4, col) = comparePercent(dum2(3, col), dum2(1, col));
        const int flag = miss.total(y) ? 0 : 1;
        const int none = -1;
        io::writeFmt(9, "('Basin Total ',5x,i5,2x,a3,4f10.0,1x,'Basin Total ',11x,i8,i5)",
                     ind.iystr + y - 1, ctot, dum2.seq1(1, 4, col), none, flag);
    }
    for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
    if (ny < 1) return;
    for (int m = 1; m <= 13; ++m) {
        if (m == 13) io::writeLine(9, under);
        for (int k = 1; k <= 3; ++k) v(k) = dum2(m, k) / (float)ny;
        v(4) = comparePercent(dum2(m, 3), dum2(m, 1));
        const FStr<3> label = m == 13 ? ctot : FStr<3>(charx.xmonam(m));
        const int none = -1;
        io::writeFmt(9, "('Basin Total ',5x,'  Ave' 2x, a3, 4f10.0,1x,24x,1x,i8,i5)", label,
                     v.seq(1, 4), none, ny);
    }
    if (report) io::writeFmt(112, kCsv, "Basin Total ", v.seq(1, 4), "Basin Total ");

    // The carrier water.
    const char* sum = "(a12, 5x,'  Ave' 2x, a3, 8x, f12.0)";
    io::writeFmt(9, sum, "Carry Type A", ctot, -cr.typeA / (float)ny);
    io::writeLine(9, std::string(38, ' ') + std::string(9, '_'));
    io::writeFmt(9, sum, "Subtotal    ", ctot, (dum2(13, 2) - cr.typeA) / (float)ny);
    io::writeLine(9, "");
    io::writeFmt(9, sum, "Carry Type B", ctot, cr.typeB / (float)ny);
    note(cr.typeA / (float)ny, cr.typeB / (float)ny);

    // The adjusted structures.
    io::writeLine(9, "");
    io::writeLine(9, kRule72);
    io::writeLine(9, " Outdivc; The following structure(s) were adjusted");
    io::writeLine(9, "          in the diversion comparison report");
    io::writeLine(9, "");
    io::writeLine(9, "    # Str ID       Str Name                 Comment");
    io::writeLine(9, " ____ ____________ ________________________ ________________");
    for (size_t n = 0; n < cr.list.size(); ++n)
        io::writeFmt(9, "(i5,1x,a54)", (int)n + 1, cr.list[n]);
}
