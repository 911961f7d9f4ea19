// outrg: the compact report *.xrg (unit 52) of the two deliveries of the Rio Grande compact rules
// (operating rule types 17 and 18) from the compact binary file *.b66 (unit 66).
//
// *.b66 has no header; its records are 96 bytes, 24 reals of which the report reads the first 23
// (values 1 to 23: forecast, index Jan-Mar, index Apr-Mo1, adjusted forecast, Oct, Nov-Dec, index
// total, obligation, delivery Jan-Mar, delivery Apr-Mo1, need, CBP, Nov-Dec inflow, Vortel drain,
// paper credit, surplus, delivery total, demand, divert, actual delivery, curtailment %, payback
// year, spill code). Compact irg (1 Rio Grande, 2 Conejos) of model month im of year iy is record
// numrg x ((iy - iystr0) x 13 + im - 1) + irg, the year's annual record the 13th slot; numrg is 2
// whatever rules the data set has. Volumes are acre-feet, printed as stored.
//
// For each compact: the legend and the operational data (the initial surplus or shortage qdebtx
// and the payback year qdebt of each compact), then per year a column heading, twelve month lines
// and the annual line, whose demand, divert and delivery are the sums of the month lines and whose
// curtailment is divert / index total x 100 (0 when the index total is 0.001 or less). Then the
// state summary of the years whose Rio Grande index exceeds 0.001: index, obligation, delivery
// and the annual surplus-short of both compacts (the annual surplus in a spill year, otherwise
// delivery - obligation + 5000), their totals, the cumulative surplus (from qdebtx(1) + qdebtx(2),
// 0 again in a Rio Grande spill year, never above 100000) and the spill code; the averages of the
// years with data and of those without a spill; the footnotes. A record that the file does not
// hold stops the run.
#include "reports/reports.h"

#include "control/control.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kUnit = 52;
constexpr int kFile = 66;
constexpr int kValues = 23; // values read of a record
constexpr float kCumCap = 100000.0f;

const FStr<12> kBasin[3] = {"", "Rio Grande  ", "Conejos     "};
const char* const kLine = "(a12, i5, 2x, a3, 22f9.0, f9.2)";
const char* const kYearLine = "(i5, 12f10.0, f10.2)";

const char* const kLegend[] = {
    "    Where monthly data is:",
    "    (1)  River Basin is Rio Grande or Conejos",
    "    (2)  Yr is the year",
    "    (3)  Mo is the month",
    "",
    "    (4)  Forecast is for season (April - Sept).",
    "    (6)  Apr-Mo1 is Apr to current month - 1 for the forecast season (April - Sept.)",
    "    (7)  AdjFor is adjusted forecast (7=4-6)",
    "    (8)  Oct is estimate until actual is known (Nov)",
    "    (9)  Nov-Dec is estimate until actual is known (Nov is known in Dec)",
    "    (10) Total is sum (10=5+6+7+8+9)",
    " ",
    "    (11) Obligation is annual obligation via Article III",
    " ",
    "    (12) Jan-Mar to delivery Jan-Mar",
    "    (13) Apr-Mo1 is delivery April to current month - 1",
    "    (14) Need is the amount required to meet the annual Obligation for the rest of the year",
    "         If Year < Payback Year the Surplus (19) is not included (14=max(0.0, "
    "11-12-13-15-16-17-18))",
    "         If Year >= Payback Year the Surplus (19) is included (14=max(0.0, "
    "11-12-13-15-16-17-18-19))",
    "    (15) CBP is closed basin project contribution to this basin",
    "    (16) Nov-Dec is an estimated inflow",
    "    (17) Vortel is estimated Vortel drain to this basin",
    "    (18) Paper is paper credit to this basin",
    "    (19) Surplus is carryover from prior year",
    "    (20) Total if Year < Payback Year Surplus (19) is not included "
    "(20=12+13+14+15+16+17+18); ",
    "         Total if Year >= Payback Year Surplus (19) is included (20=12+13+14+15+16+17+18+19)",
    "",
    "    (21) Demand for Jan - Oct is the (Need)/ (# of Months to and including October)",
    "         Demand for Nov and Dec is the (Need)",
    "    (22) Divert is the portion of the Demand controlled by compact demand.",
    "         Note-1 Divert (21) may exceed the Demand (21) because it is the maximum from every "
    "iteration.",
    "         Note-2 Divert (21) may be less than the Demand (21) if water is unavailable to the "
    "compact demand",
    "    (23) Actual Delivery for Rio Grande is RG @Labatos less Conejos at Mouths (sum of "
    "branches at La Sauses)",
    "         Note-3 Actual Delivery (23) may be less than Divert(22) for the Rio Grande since "
    "Actual ",
    "         Deilvery is RG @ Labatos - Conejos at Mouths (e.g. Conejos supplies some of "
    "diverted water)",
    "    (23) Actual Delivery for Conejos is Conejos at Mouths (sum of branches at La Sauses)",
    "    (24) Max Curtail% is min((Need/(AdjFor+Oct)) *100, 100)",
    "    (25) Payback Year is the year the (14) Need calcs. include the Surplus (19) value.",
    "    (26) Spill is historic spill where the integer is the month of spill and decimal is % of "
    "spilled water owned by Marbesia",
    "",
    "    Annual data is similar except:",
    "    (19) Surplus is cumulative carryover to this year.",
    "         If there was no spill at E. Butte then Surplus = Prior Surplus + Actual Delivery "
    "(25) - Obligation (11) + Paper Credit (19)",
    "         If there was a spill at E. Butte and Marbesia was in debt then Surplus = 0",
    "         If there was a spill at E. Butte and Marbesia was in surplus then Surplus = Prior "
    "Surplus * portion of spill that was a Marbesia Credit",
    "    (24) Max Curtail% is (Total Divert/Total Index)*100",
};

const char* const kSummaryHead[] = {
    "",
    "",
    "                     Rio Grande                              Conejos                      "
    "           Total                ",
    nullptr, // the three groups of underscores
    "          Index            Delivery    Annual     Index            Delivery    Annual     "
    "Total  Delivery    Annual Cumulative",
    "      RioGrande    Oblig-   Adj. RG  Surplus-  Conejos+    Oblig- Conejos @  Surplus-    "
    "Oblig- RioGrande  Surplus-  Surplus-",
    " Year @DelNorte     ation @ Labatos Short (1)    RSA+LP     ation La Sauses Short (1)     "
    "ation @ Labatos Short (2) Short (3) Spill (4)",
};

const char* const kFootnotes[] = {
    "",
    " (1) Annual Surplus-Short is 0 in a spill year or Obligation - Delivery +  5,000 paper. "
    "Positives are surpluses, negatives are shortages.",
    " (2) Annual Surplus-Short is 0 in a spill year or Obligation - Delivery + 10,000 paper. "
    "Positives are surpluses, negatives are shortages.",
    " (3) Cumulative Surplus-Short is 0 in a spill year or the cumulation of Initial plus Annual "
    "Surplus-Short.",
    " (4) Spill indicates a spill at Elephant Butte.  The integer value is the month of spill, "
    "the decimal value is the %",
    "     of any surplus owned by Marbesia that spilled",
    " (5) Average for years with compact operation",
    " (6) Average for years with compact operation w/o a spill",
};

template <size_t N> void writeLines(const char* const (&lines)[N]) {
    for (const char* l : lines) io::writeLine(kUnit, l);
}

// The form feed that starts a page of the printed report.
void formFeed() { io::writeLine(kUnit, "\f"); }

void announce() {
    for (const int u : {io::kScreen, ind.nlog}) {
        io::writeLine(u, "");
        io::writeLine(u, underscores(72));
        io::writeLine(u, "  Subroutine Outrg");
    }
}

// The stop on a record the file does not hold: a report period beyond the years the simulation
// wrote, or a file left by a run that ended before it was filled.
[[noreturn]] void readStop(const int& irec) {
    const std::string line = "   Outrg; Requested data exceeds binary file size";
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    io::writeLine(ind.nlog, "   Outrg; Record " + std::to_string(irec) +
                                " of the compact binary file (*.b66) on unit 66 cannot be read");
    stopIn("Outrg", "; see the log file (*.log)");
}

// Values 1 to 23 of compact irg's record in slot m (1-12 the model months, 13 the year) of year
// iy into dat1. Numbered from the first simulated year, two compacts a slot, 64-bit so that no
// year can wrap the number.
void readCompact(const int& irg, const int& iy, const int& m) {
    const long long rec = (long long)opr2.numrg * (((long long)iy - ind.iystr0) * 13 + m - 1) + irg;
    const int irec = rec >= 1 && rec <= 0x7fffffffLL ? (int)rec : 0;
    if (io::readRec(kFile, irec, datx.dat1.seq(1, kValues)) != IoStat::Ok) readStop(irec);
}

// The operational data: the initial surplus or shortage, the deficit limit and the payback year
// of each compact and of both (the total takes the Rio Grande's payback year).
void operationalData() {
    const char* const f = "(9x, a12, 'Initial Surplus/Shortage = ', f8.0, ' Max Deficit = ', f8.0, "
                          "' Year Payback Begins = ', f8.0)";
    io::writeLine(kUnit, "");
    io::writeLine(kUnit, "    Operational data:");
    io::writeFmt(kUnit, f, FStr<12>("Rio Grande: "), opr2.qdebtx(1), 60000.0f, opr2.qdebt(1));
    io::writeFmt(kUnit, f, FStr<12>("Conejos:    "), opr2.qdebtx(2), 40000.0f, opr2.qdebt(2));
    io::writeFmt(kUnit, f, FStr<12>("Total:      "), opr2.qdebtx(1) + opr2.qdebtx(2), 100000.0f,
                 opr2.qdebt(1));
}

void legend() {
    formFeed();
    io::writeFmt(kUnit, "(' Rio Grande Compact (*.xrg) ', a5)", names.cunitm);
    writeLines(kLegend);
    operationalData();
}

// The heading of the month and annual lines: 23 value columns of 9 behind the basin, year and
// month.
void columnHeading() {
    std::string numbers = "(1)           (2)  (3)";
    std::string under = "____________ ____ ____";
    for (int c = 4; c <= 26; ++c) {
        const std::string n = "(" + std::to_string(c) + ")";
        numbers += std::string(9 - n.size(), ' ') + n;
        under += " ________";
    }
    io::writeLine(kUnit, "");
    io::writeLine(kUnit, "");
    io::writeLine(kUnit, std::string(46, ' ') + "Index Supply Calculations" + std::string(54, ' ') +
                             "Delivery Calculations");
    io::writeLine(kUnit, std::string(32, ' ') + underscores(53) + std::string(10, ' ') +
                             underscores(80) + std::string(18, ' ') +
                             "   Actual      Max  Payback");
    io::writeLine(kUnit, "River Basin    Yr   Mo  Forcast  Jan-Mar  Apr-Mo1   AdjFor      Oct  "
                         "Nov-Dec    Total    Oblig  Jan-Mar  Apr-Mo1     Need      CBP  Nov-Dec "
                         "  Vortel    Paper  Surplus    Total   Demand   Divert Delivery Curtail%  "
                         "   Year    Spill");
    io::writeLine(kUnit, numbers);
    io::writeLine(kUnit, under);
}

std::string yearUnderline() {
    std::string s = "____________ ____ ____";
    for (int i = 1; i <= kValues; ++i) s += " ________";
    return s;
}

std::string summaryUnderline() {
    std::string s = " ____";
    for (int i = 1; i <= 13; ++i) s += " _________";
    return s;
}

// What the state summary keeps of each compact's annual line, year index 1 = iystr.
struct YearKeep {
    FArray<float, 2> xindex, xobl, xdel, xspill, xss; // (years, 2)
};

// Compact irg: its legend, then every year's month lines and annual line.
void compactPart(const int& irg, YearKeep& keep) {
    FArray<float, 1>& dat1 = datx.dat1;
    FArray<float, 1>& dat1t = datx.dat1t;
    legend();
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        columnHeading();
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int i = 1; i <= kValues; ++i) dat1t(i) = 0.0f;
        for (int im = 1; im <= 12; ++im) {
            readCompact(irg, iy, im);
            for (int i = 1; i <= 21; ++i) dat1t(i) += dat1(i);
            io::writeFmt(kUnit, kLine, kBasin[irg], sy1.iyrmo(im), charx.xmonam(im),
                         dat1.seq(1, 22), dat1(23));
        }
        io::writeLine(kUnit, yearUnderline());
        readCompact(irg, iy, 13);
        // The year's demand, divert and delivery are what its months show; the curtailment
        // follows from the year's divert.
        for (int i = 18; i <= 20; ++i) dat1(i) = dat1t(i);
        dat1(21) = dat1(7) > 0.001f ? dat1(19) / dat1(7) * 100.0f : 0.0f;
        io::writeFmt(kUnit, kLine, kBasin[irg], sy1.iyrmo(13), FStr<3>("TOT"), dat1.seq(1, 22),
                     dat1(23));

        const int j = iy - ind.iystr + 1;
        keep.xindex(j, irg) = dat1(7);
        keep.xobl(j, irg) = dat1(8);
        keep.xdel(j, irg) = dat1(20);
        keep.xspill(j, irg) = dat1(23);
        keep.xss(j, irg) = dat1(23) > 0.001f ? dat1(16) : dat1(20) - dat1(8) + 5000.0f;
    }
}

void summaryHeading() {
    formFeed();
    io::writeLine(kUnit, "");
    io::writeFmt(kUnit, "('    Rio Grande Compact (*.xrg) ', a5)", names.cunitm);
    io::writeLine(kUnit, "    State Summary (years with data only)");
    operationalData();
    std::string groups(6, ' ');
    for (int i = 0; i < 3; ++i) groups += underscores(39) + " ";
    for (const char* l : kSummaryHead) io::writeLine(kUnit, l ? l : groups);
    io::writeLine(kUnit, summaryUnderline());
}

// The state summary of the years whose Rio Grande index exceeds 0.001, with the averages of
// those years and of those without a Rio Grande spill, and the footnotes.
void stateSummary(const YearKeep& keep) {
    float sum5[12], sum6[12];
    std::fill(sum5, sum5 + 12, 0.0f);
    std::fill(sum6, sum6 + 12, 0.0f);
    int n5 = 0, n6 = 0;
    float cum = opr2.qdebtx(1) + opr2.qdebtx(2);
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        const int j = iy - ind.iystr + 1;
        if (!(keep.xindex(j, 1) > 0.001f)) continue;
        if (n5 == 0) summaryHeading();
        const bool spill = keep.xspill(j, 1) > 0.001f;
        if (spill) cum = 0.0f;
        cum = cum + keep.xss(j, 1) + keep.xss(j, 2);
        cum = std::min(cum, kCumCap);
        const float v[12] = {keep.xindex(j, 1),
                             keep.xobl(j, 1),
                             keep.xdel(j, 1),
                             keep.xss(j, 1),
                             keep.xindex(j, 2),
                             keep.xobl(j, 2),
                             keep.xdel(j, 2),
                             keep.xss(j, 2),
                             keep.xobl(j, 1) + keep.xobl(j, 2),
                             keep.xdel(j, 1) + keep.xdel(j, 2),
                             keep.xss(j, 1) + keep.xss(j, 2),
                             cum};
        io::writeFmt(kUnit, kYearLine, iy, ioRun(&v[0], 12), keep.xspill(j, 1));
        ++n5;
        for (int i = 0; i < 12; ++i) sum5[i] += v[i];
        if (!spill) {
            ++n6;
            for (int i = 0; i < 12; ++i) sum6[i] += v[i];
        }
    }
    float ave[12];
    if (n5 > 0) {
        for (int i = 0; i < 12; ++i) ave[i] = sum5[i] / (float)n5;
        io::writeLine(kUnit, summaryUnderline());
        io::writeFmt(kUnit, "('Ave(5)', f9.0, 11f10.0, f10.2)", ioRun(&ave[0], 12));
    }
    if (n6 > 0) {
        for (int i = 0; i < 12; ++i) ave[i] = sum6[i] / (float)n6;
        io::writeLine(kUnit, "  ");
        io::writeLine(kUnit, summaryUnderline());
        io::writeFmt(kUnit, "('Ave(6)', f9.0, 11f10.0, f10.2)", ioRun(&ave[0], 12));
    }
    writeLines(kFootnotes);
}

} // namespace

void outrg() {
    announce();
    opr2.numrg = 2;
    outtop(kUnit, 1, 36);

    // As many years as the report has; a report period that ends before it starts has none.
    const int nyrs = std::max(ind.iyend - ind.iystr + 1, 1);
    YearKeep keep;
    keep.xindex.dimension("xindex", nyrs, 2);
    keep.xobl.dimension("xobl", nyrs, 2);
    keep.xdel.dimension("xdel", nyrs, 2);
    keep.xspill.dimension("xspill", nyrs, 2);
    keep.xss.dimension("xss", nyrs, 2);

    for (int irg = 1; irg <= 2; ++irg) compactPart(irg, keep);
    stateSummary(keep);
}
