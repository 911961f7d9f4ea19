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
    setrec50(cid.cdivid(nd), name1.divnam1(nd), e,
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

// The state of one comparison run: the output form, the historic files, the sums of the reaches
// and the basin, the page number and the carrier water.
struct Comparison {
    Form form = Form::full;
    bool report = false; // also the csv files
    bool rows = false;   // the yearly and average rows of single items
    bool months = false; // the diversion page headers and the monthly rows
    int nreach = 0;
    HistoricFile ddh, rih;
    int nyrs = 0, nz = 0;
    FArray<float, 3> cube;
    AverageMarks miss;
    int nyr1 = 0;
    int ip = 0;
    Carriers cr;
    float rfac = 0.0f, dfac = 0.0f;
};

// One item of the node loop: a diversion or a gauge of river node is.
struct Item {
    int is = 0, nd1 = 0;
    bool gauge = false;
    FStr<12> id;
    FStr<24> name;
    int iskip = 0; // 1: a diversion without historic data
    int nf = 9;
    int iz0 = 0;
    FVec<int, 13> nmo;
};

// The accumulator of the comparison with the run's tables.
void accumulate(Comparison& s, const int& iopt, const int& iopt2, const int& im, const int& iy,
                const float& h, const float& e, const float& d, const int& iz) {
    const float one = 1.0f, zero = 0.0f;
    average(ind.maxsta, iopt, iopt2, im, iy, s.nyr1, one, h, e, d, zero, zero, sy4.dum, sy4.dum2,
            iz, s.nz, s.nyrs, s.cube, s.miss);
}

// The underline of the reach and basin average rows.
std::string underline() {
    return "___________  ____ ____ ____ _________ _________ _________ _________ " +
           std::string(24, '_') + " ________ ____";
}

// The start lines on the screen and in the log.
void announce(const int& nreach) {
    io::writeList(io::kScreen, " Subroutine Outdivc; nreach  ", nreach);
    io::writeList(io::kScreen);
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  OutDivC; Stream and Diversion Comparison ',i5)",
                 nreach);
}

// The form of the tables from cplot, and with "Report" the two csv files.
void chooseForm(Comparison& s, const FStr<12>& cplot) {
    s.form = formOf(cplot);
    s.report = s.form == Form::report;
    s.rows = s.form != Form::basinTotal;
    s.months = s.rows && s.form != Form::annual;
    if (s.report) {
        openCsv(111, "Ysc", 54, "ID          ,      Flow,      Flow,      Flow,    Flow %,");
        openCsv(112, "Ydc", 55, "ID          ,    Divert,    Divert,    Divert,  Divert %,");
    }
}

// The stop on a river node record of another length than the one this report reads.
void checkRecordLength() {
    if (ind.ndivo != 38) {
        const int nlog = ind.nlog;
        io::writeLine(nlog, " OutDivC; Problem key output variables were developed");
        io::writeFmt(nlog, "(10x,'Based on ',i5,' output variables but ndivO = ',i4)", 38,
                     ind.ndivo);
        outdivcStop();
    }
}

// No node has a historic position yet.
void clearPositions() {
    for (int i = 1; i <= ind.numsta; ++i) {
        sy4.idum(i) = 0;
        sy4.idum2(i) = 0;
    }
}

// The line of a data set without diversions.
void noDiversions() {
    const char* line = " NO ACTIVE DIVERSIONS FOR THE CURRENT JOB";
    io::writeLine(io::kScreen, line);
    io::writeLine(9, line);
}

// The historic diversions, read once; a value below 0.01, a missing one included, is a
// diversion of 0.
void readDiversions(Comparison& s) {
    HistoricFile& ddh = s.ddh;
    io::writeFmt(ind.nlog, "(/, ' OutDivc; Reading file ', i4, 1x, a24)", 4,
                 FStr<24>("Diversions (*.ddh)"));
    historicRead(4, " Outdivc;", "   Problem record (next line):", FStr<256>("*.ddh"), "*.ddh",
                 "Outdivc", ddh);
    if (!ddh.given) historicNotGiven(" Outdivc;", "of diversions (*.ddh)");
    for (auto& yr : ddh.years)
        for (HistoricRecord& r : yr)
            for (float& v : r.v)
                if (v < 0.01f) v = 0.0f;
}

// The position of each historic diversion of the first year at its diversion (the last with the
// ID); one that is no diversion is logged.
void placeDiversions(const Comparison& s) {
    const HistoricFile& ddh = s.ddh;
    for (size_t p = 0; p < ddh.ids.size(); ++p) {
        const FStr<12>& id = ddh.ids[p];
        int found = 0;
        for (int nd = 1; nd <= ind.numdiv; ++nd)
            if (cid.cdivid(nd) == id) found = nd;
        if (found > 0)
            sy4.idum(found) = (int)p + 1;
        else
            io::writeFmt(ind.nlog,
                         "('Outdivc: Historic  Diversion Station ',a12,' not found',"
                         "' in year ',i5)",
                         id, ddh.firstYear);
    }
}

// The historic gauge flows, read once.
void readGauges(Comparison& s) {
    HistoricFile& rih = s.rih;
    io::writeFmt(ind.nlog, "(/, ' OutDivc; Reading file ', i4, 1x, a24)", 3,
                 FStr<24>("Stream Flow (*.rih)"));
    historicRead(3, " Outdivc;", "   Problem record (next line):", FStr<256>("*.rih"), "*.rih",
                 "Outdivc", rih);
    if (!rih.given) historicNotGiven(" Outdivc;", "of stream flows (*.rih)");
}

// The position of each historic gauge of the first year at its river node; one that is no river
// node stops the run.
void placeGauges(const Comparison& s) {
    const HistoricFile& rih = s.rih;
    const int nlog = ind.nlog;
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
}

// The reach cube and the basin table cleared, no page yet, no carrier water.
void startSums(Comparison& s) {
    s.nyrs = ind.iyend - ind.iystr + 1;
    s.nz = s.nreach < 1 ? 1 : s.nreach;
    s.cube.dimension("outdivc reach cube", s.nz, s.nyrs < 1 ? 1 : s.nyrs, 5);
    averageMarks(s.miss, s.nz, s.nyrs);
    s.nyr1 = 0;
    const float zero = 0.0f;
    accumulate(s, -1, 0, 1, 1, zero, zero, zero, 0);
    s.ip = 0;
    s.cr.listed.assign((size_t)ind.numdiv + 1, 0);
    s.rfac = ind.rfacto;
    s.dfac = ind.dfacto;
}

// The progress line of node is on the screen.
void progress(const int& is) {
    const int numsta = ind.numsta;
    const float pct = 100.0f * (float)is / (float)numsta;
    io::writeFmt(io::kScreen,
                 "('+','  Printing Diversion & Stream Comparison',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 is, numsta, pct);
    io::flush(io::kScreen);
}

// The item of river node is by its item code (value 35 of its second month's record): a gauge
// alone with historic flows, or a diversion; false for any other node. A gauge with historic
// flows at another structure's node is not compared as a gauge, and the log says so.
bool itemAt(const int& is, Item& it) {
    const int nlog = ind.nlog;
    FArray<float, 1>& dat1 = datx.dat1;
    if (binRead(43, ind.numtop + ind.numsta + is, dat1, ind.ndivo) != IoStat::Ok)
        lineStop("   Outdivc; Request exceeds binary file 43 size");
    const int nd1 = std::abs(nint(dat1(35)));
    const bool gauge = nd1 > 10000;
    if (gauge && sy4.idum2(is) == 0) return false;
    if (!gauge && (nd1 < 1 || nd1 > 4999)) {
        if (sy4.idum2(is) > 0)
            io::writeList(nlog, " Outdivc; FYI the gauge flows of node " +
                                    std::string(cid.cstaid(is).trim()) +
                                    " are not compared: its item code " + std::to_string(nd1) +
                                    " is no gauge's or diversion's");
        return false;
    }
    if (!gauge && sy4.idum2(is) > 0)
        io::writeList(nlog, " Outdivc; FYI the gauge flows of node " +
                                std::string(cid.cstaid(is).trim()) + " are compared as diversion " +
                                std::string(cid.cdivid(nd1).trim()) + " alone");
    it.is = is;
    it.nd1 = nd1;
    it.gauge = gauge;
    it.id = gauge ? cid.cstaid(is) : cid.cdivid(nd1);
    it.name = gauge ? name1.stanam1(is) : name1.divnam1(nd1);
    it.nf = gauge ? 10 : 9;
    return true;
}

// The page start of a diversion on *.xdc: the FYI line of one without historic data (it is then
// skipped), the page header, the rights block of the full form and the heading.
void diversionPage(Comparison& s, Item& it) {
    if (sy4.idum(it.nd1) == 0) {
        io::writeFmt(ind.nlog,
                     "('Outdivc: FYI',' Diversion ID ',i5,' Station ',a12,"
                     "' has no historic data')",
                     it.nd1, it.id);
        it.iskip = 1;
    }
    ++s.ip;
    if (it.iskip == 0 && s.months) {
        io::writeFmt(9,
                     "(/,'    Diversion Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',"
                     "i3,/)",
                     names.cunitm, sy1c.headin1(1), sy1c.headin1(2), s.ip);
        io::writeFmt(9, "('    STRUCTURE ID (0 = total)  : ',a12)", it.id);
        io::writeFmt(9, "('    STRUCTURE ACCT (0 = total): ',a12)", FStr<12>("N/A"));
        io::writeFmt(9, "('    STRUCTURE NAME            : ',a24,/)", it.name);
    }
    if (s.form == Form::full) outwr2(1, it.is, it.is, 9);
    if (it.iskip == 0 && s.months)
        for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
}

// The page start of a gauge on *.xsc (the page number is the diversions').
void gaugePage(const Comparison& s) {
    io::writeFmt(10, "(/,'    Gage Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,/,/)",
                 names.cunitm, sy1c.headin1(1), sy1c.headin1(2), s.ip);
    if (s.months)
        for (const std::string& l : compareHeading(kHeadGauge)) io::writeLine(10, l);
}

// The twelve historic values of the item in year iy: a missing year of a gauge -999, of a
// diversion 0.
void historicYear(const Comparison& s, const Item& it, const int& iy, float (&hist)[12]) {
    const HistoricFile& h = it.gauge ? s.rih : s.ddh;
    const int p = it.gauge ? sy4.idum2(it.is) : sy4.idum(it.nd1);
    bool beyond = false;
    const float* v = historicValues(h, iy, p, it.id, beyond);
    if (beyond)
        lineStop(it.gauge ? "   Outdivc; Request exceeds temp stream file"
                          : "   Outdivc; Request exceeds temp diversion file");
    for (int m = 0; m < 12; ++m) hist[m] = v ? v[m] : (it.gauge ? -999.0f : 0.0f);
}

// The estimate of the month's record in datx.dat1: a gauge's river outflow; a diversion's river
// diversion by priority, storage and other means less those for instream flow and power, plus
// what it takes from a carrier, with the carrier water of Type A added, that of Type B noted.
float estimate(Comparison& s, const Item& it) {
    FArray<float, 1>& dat1 = datx.dat1;
    float e = 0.0f;
    if (!it.gauge) {
        e = dat1(3) + dat1(4) + dat1(5) - dat1(30) - dat1(31) + dat1(32);
        const float c = dat1(8) + dat1(9);
        if (dat1(1) < 0.01f && dat1(11) > 0.01f) {
            if (it.iskip == 0) {
                s.cr.typeB += dat1(11);
                enter(s.cr, it.nd1, 2);
            }
        } else if (dat1(1) > 0.01f && c > 0.01f) {
            e = e + c;
            if (it.iskip == 0) {
                s.cr.typeA += c;
                enter(s.cr, it.nd1, 1);
            }
        }
    } else {
        e = dat1(28);
    }
    return e;
}

// Month m of year iy (study year iy1): the simulated record, the estimate beside the historic
// value hist, the difference and its percent, the monthly row and the sums.
void compareMonth(Comparison& s, Item& it, const int& iy, const int& iy1, const int& m,
                  const float& hist) {
    FArray<float, 1>& dat1 = datx.dat1;
    const int irec = binRecord(ind.numtop, ind.iystr0, iy, m, ind.numsta, it.is);
    if (binRead(43, irec, dat1, ind.ndivo) != IoStat::Ok)
        lineStop("   Outdivc; Request exceeds binary file 43 size");
    for (int j = 1; j <= 34; ++j) dat1(j) = dat1(j) * ind.fmo(m);
    const float e = estimate(s, it);
    const float h = historicFlow(hist, it.gauge ? s.rfac : s.dfac, m);
    float d = -999.0f, p = -999.0f;
    int flag = 0;
    if (!compareMissing(h)) {
        d = h - e;
        p = comparePercent(d, h);
        flag = 1;
        ++s.nyr1;
        ++it.nmo(m);
    }
    if (s.months && it.iskip == 0)
        io::writeFmt(it.nf, kRow, it.id, sy1.iyrmo(m), FStr<3>(charx.xmonam(m)), h, e, d, p,
                     it.name, it.iz0, flag);
    if (it.iskip == 0) accumulate(s, 1, it.gauge ? 0 : 1, m, iy1, h, e, d, it.iz0);
}

// The years of the study period, month by month.
void compareYears(Comparison& s, Item& it) {
    s.nyr1 = 0;
    int iy1 = 0;
    it.iz0 = it.gauge ? rchcom.irch(it.is) : rchcom.irch(dv1.idvsta(it.nd1));
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        ++iy1;
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        float hist[12] = {};
        if (it.iskip == 0) historicYear(s, it, iy, hist);
        for (int m = 1; m <= 12; ++m) compareMonth(s, it, iy, iy1, m, hist[m - 1]);
    }
}

// The item's yearly and average rows, and a gauge's csv line.
void itemRows(const Comparison& s, Item& it) {
    FVec<float, 4> a;
    const bool any =
        compareItemRows(it.nf, compareHeading(it.gauge ? kHeadGauge : kHeadDiversion), kRow, kAve,
                        it.id, it.name, it.iz0, s.rows, !it.gauge, it.nmo, s.miss, a);
    if (any && it.gauge && s.report) io::writeFmt(111, kCsv, it.id, a.seq(1, 4), it.name);
}

// River node is: its item, page, years and rows.
void compareNode(Comparison& s, const int& is) {
    const float zero = 0.0f;
    accumulate(s, 0, 0, 1, 1, zero, zero, zero, 0);
    progress(is);
    Item it;
    if (!itemAt(is, it)) return;
    if (!it.gauge)
        diversionPage(s, it);
    else
        gaugePage(s);
    compareYears(s, it);
    itemRows(s, it);
}

// The reaches on *.xdc: per reach its yearly rows from the cube and its average row (and csv
// line).
void reachRows(Comparison& s) {
    io::writeFmt(ind.nlog, "(/,' OutDivc; Number of Stream Reaches (nreach) = ',i5)", s.nreach);
    const int ny = s.nyrs;
    const std::string under = underline();
    const FStr<3> ctot = "TOT";
    FArray<float, 3>& cube = s.cube;
    FVec<float, 4> v;
    for (int r = 1; r <= s.nreach; ++r) {
        for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
        for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) = 0.0f;
        for (int y = 1; y <= ny; ++y) {
            cube(r, y, 4) = comparePercent(cube(r, y, 3), cube(r, y, 1));
            const int flag = s.miss.reach(r, y) ? 0 : 1;
            for (int k = 1; k <= 4; ++k) v(k) = cube(r, y, k);
            io::writeFmt(9, kRow, rchcom.rchidr(r), ind.iystr + y - 1, ctot, v.seq(1, 4),
                         rchcom.rchnamer(r), r, flag);
            for (int k = 1; k <= 4; ++k) sy4.dum3(k, r) += cube(r, y, k) / (float)ny;
        }
        io::writeLine(9, under);
        sy4.dum3(4, r) = comparePercent(sy4.dum3(3, r), sy4.dum3(1, r));
        for (int k = 1; k <= 4; ++k) v(k) = sy4.dum3(k, r);
        io::writeFmt(9, kAve, rchcom.rchidr(r), ctot, v.seq(1, 4), rchcom.rchnamer(r), r, ny);
        if (s.report) io::writeFmt(112, kCsv, rchcom.rchidr(r), v.seq(1, 4), rchcom.rchnamer(r));
    }
}

// The basin's yearly rows on *.xdc, between two headings.
void basinYears(const Comparison& s) {
    FArray<float, 2>& dum2 = sy4.dum2;
    const FStr<3> ctot = "TOT";
    for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
    for (int y = 1; y <= s.nyrs; ++y) {
        const int col = y + 5;
        dum2(4, col) = comparePercent(dum2(3, col), dum2(1, col));
        const int flag = s.miss.total(y) ? 0 : 1;
        const int none = -1;
        io::writeFmt(9, "('Basin Total ',5x,i5,2x,a3,4f10.0,1x,'Basin Total ',11x,i8,i5)",
                     ind.iystr + y - 1, ctot, dum2.seq1(1, 4, col), none, flag);
    }
    for (const std::string& l : compareHeading(kHeadDiversion)) io::writeLine(9, l);
}

// The basin's average rows by month and of the year on *.xdc (and the csv line).
void basinAverages(const Comparison& s) {
    FArray<float, 2>& dum2 = sy4.dum2;
    const int ny = s.nyrs;
    const std::string under = underline();
    const FStr<3> ctot = "TOT";
    FVec<float, 4> v;
    for (int m = 1; m <= 13; ++m) {
        if (m == 13) io::writeLine(9, under);
        for (int k = 1; k <= 3; ++k) v(k) = dum2(m, k) / (float)ny;
        v(4) = comparePercent(dum2(m, 3), dum2(m, 1));
        const FStr<3> label = m == 13 ? ctot : FStr<3>(charx.xmonam(m));
        const int none = -1;
        io::writeFmt(9, "('Basin Total ',5x,'  Ave' 2x, a3, 4f10.0,1x,24x,1x,i8,i5)", label,
                     v.seq(1, 4), none, ny);
    }
    if (s.report) io::writeFmt(112, kCsv, "Basin Total ", v.seq(1, 4), "Basin Total ");
}

// The carrier water on *.xdc: Type A taken off the basin's estimate, Type B beside it.
void carrierSummary(const Comparison& s) {
    const int ny = s.nyrs;
    const FStr<3> ctot = "TOT";
    const char* sum = "(a12, 5x,'  Ave' 2x, a3, 8x, f12.0)";
    io::writeFmt(9, sum, "Carry Type A", ctot, -s.cr.typeA / (float)ny);
    io::writeLine(9, std::string(38, ' ') + std::string(9, '_'));
    io::writeFmt(9, sum, "Subtotal    ", ctot, (sy4.dum2(13, 2) - s.cr.typeA) / (float)ny);
    io::writeLine(9, "");
    io::writeFmt(9, sum, "Carry Type B", ctot, s.cr.typeB / (float)ny);
}

// The structures adjusted for carrier water on *.xdc.
void adjustedList(const Comparison& s) {
    io::writeLine(9, "");
    io::writeLine(9, kRule72);
    io::writeLine(9, " Outdivc; The following structure(s) were adjusted");
    io::writeLine(9, "          in the diversion comparison report");
    io::writeLine(9, "");
    io::writeLine(9, "    # Str ID       Str Name                 Comment");
    io::writeLine(9, " ____ ____________ ________________________ ________________");
    for (size_t n = 0; n < s.cr.list.size(); ++n)
        io::writeFmt(9, "(i5,1x,a54)", (int)n + 1, s.cr.list[n]);
}

} // namespace

void outdivc(const FStr<12>& cplot, const int& nreach) {
    Comparison s;
    s.nreach = nreach;
    announce(nreach);
    chooseForm(s, cplot);
    checkRecordLength();
    clearPositions();
    // The reach and basin averages divide by the number of years.
    reportPeriodCheck("Outdivc");
    outtop(10, 1, 12);
    outtop(9, 1, 9);
    if (ind.numdiv == 0) {
        noDiversions();
        return;
    }
    readDiversions(s);
    placeDiversions(s);
    readGauges(s);
    placeGauges(s);
    startSums(s);
    for (int is = 1; is <= ind.numsta; ++is) compareNode(s, is);
    reachRows(s);
    basinYears(s);
    if (s.nyrs < 1) return;
    basinAverages(s);
    carrierSummary(s);
    note(s.cr.typeA / (float)s.nyrs, s.cr.typeB / (float)s.nyrs);
    adjustedList(s);
}
