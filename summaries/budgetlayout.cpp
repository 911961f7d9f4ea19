// The layouts shared by the basin and the reach water budgets: the surface heading and its
// underline, the ground-water heading, the row formats by decimals, and the comma-separated
// summaries *.Ywb and *.Ycu with their headers.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <string>
#include <tuple>

namespace {

// Returns null for a decimal count outside 0 to 2, and the three format functions below pass that
// null on, so a caller must have a valid isig before it writes with the result.
const char* pick(const char* const f[3], const int& isig) {
    return isig >= 0 && isig <= 2 ? f[isig] : nullptr;
}

// The column numbers of a heading: 10 blanks, then "        (n)" for n = 1 to ncols.
std::string columnNumbers(const int& ncols) {
    // The 10 blanks stand over the year and month of a row (i5, 1x, a4), and each number takes 8
    // blanks, a parenthesis, two digits and a parenthesis, 12 characters like an f12 value. A
    // change of either width must be made in the row formats too.
    std::string s(10, ' ');
    for (int n = 1; n <= ncols; ++n) {
        s += "        (";
        s += io::formatLine("(i2)", n);
        s += ")";
    }
    return s;
}

} // namespace

// The block b may be null. The reach columns are chosen by the flag or by a block with iz above 0,
// but the reach title also needs a block, so the flag alone gives reach columns under the plain
// title.
void budgetHeading(const int& nf, const BudgetBlock* b, const bool& reachLayout) {
    const bool reach = reachLayout || (b && b->iz > 0);
    io::writeLine(nf, "");
    if (reach && b)
        io::writeFmt(nf,
                     "(30x,' Water Budget ',a5,' Reach # = ',i2,' Reach ID = ',a12,"
                     "' Reach Name = ',a24)",
                     names.cunitm, b->iz, b->id, b->name);
    else
        io::writeFmt(nf, "(30x,' Water Budget ',a5)", names.cunitm);
    io::writeLine(nf, "");
    io::writeLine(nf, std::string("          ") +
                          (reach ? "  Stream (7)                 From/To        From        From"
                                 : "      Stream                 From/To        From        From") +
                          "       Total              From River        Well   Reservoir"
                          "   Reservoir      Stream   Reservoir          To       SoilM"
                          "       Total                                    ");
    io::writeLine(nf, std::string(" Year   Mo"
                                  "      Inflow      Return   GWStorage       SoilM    Plan (5)"
                                  "      Inflow  Divert (6)     by Well   Depletion Evaporation"
                                  "     Seepage     Outflow      Change       SoilM      Change"
                                  "     Outflow       Delta      CU (1)    Loss (2) Pumping (3)") +
                          (reach ? " Salvage (4)       Reach" : " Salvage (4)"));
    // The signs follow budgetTotals: the five (+) columns add up to the total inflow in column 6,
    // the nine (-) columns 7 to 15 to the total outflow in column 16. NA marks columns that enter
    // neither sum.
    io::writeLine(nf, std::string("          "
                                  "         (+)         (+)         (+)         (+)         (+)"
                                  "          NA"
                                  "         (-)         (-)         (-)         (-)"
                                  "         (-)         (-)         (-)         (-)         (-)"
                                  "          NA          NA          NA          NA          NA"
                                  "          NA") +
                          (reach ? "          NA" : ""));
    // The reach layout has one more column, the reach number, after the budget's own terms.
    const int ncols = reach ? budget::kCols + 1 : budget::kCols;
    io::writeLine(nf, columnNumbers(ncols));
    budgetUnderline(nf, ncols);
}

// The lead is 10 characters and each column a blank with 11 underscores, 12 in all, so the line
// fits the f12 rows for whatever ncols the caller gives.
void budgetUnderline(const int& nf, const int& ncols) {
    std::string s = " ____ ____";
    for (int n = 1; n <= ncols; ++n) s += " ___________";
    io::writeLine(nf, s);
}

// Writes to the fixed unit 28, which must already be open. The 13 columns here must agree with the
// count in budgetGwUnderline.
void budgetGwHeading() {
    const int nf = 28;
    io::writeLine(nf, "");
    io::writeFmt(nf, "(30x,' Ground Water Budget ',a5)", names.cunitm);
    io::writeLine(nf, "");
    io::writeLine(nf, "          "
                      "              From River        Well       Other       Total"
                      "       Total                               To/Fr       Other"
                      "       Total"
                      "                        ");
    io::writeLine(nf, " Year   Mo"
                      " Recharge(1)     by Well   Depletion  Inflows(2)      Inflow"
                      "     Pumping      Return        Loss   GwStorage Outflows(3)"
                      "     Outflow    Delta(4)  Salvage(5)");
    io::writeLine(nf, "          "
                      "         (+)         (+)         (+)         (+)          NA"
                      "         (-)         (-)         (-)         (-)         (-)"
                      "          NA          NA         NA");
    io::writeLine(nf, columnNumbers(13));
    budgetGwUnderline();
}

void budgetGwUnderline() { budgetUnderline(28, 13); }

// The formats are string literals, so the returned pointer stays valid and must not be freed. The
// repeat count 30 is only an upper limit: a row ends with its last value, so the 21 basin columns
// and the 22 reach columns share one format.
const char* budgetRowFormat(const int& isig) {
    static const char* const f[3] = {"(i5, 1x, a4, 30f12.0)", "(i5, 1x, a4, 30f12.1)",
                                     "(i5, 1x, a4, 30f12.2)"};
    return pick(f, isig);
}

// Only the exact lead "Ave  ", with its two blanks, selects the basin text; another lead gives the
// reach form. Both texts are 5 characters wide and take the place of the year.
const char* budgetAveFormat(const std::string_view& lead, const int& isig) {
    static const char* const basin[3] = {"('Ave  ', 1x, a4, 30f12.0)", "('Ave  ', 1x, a4, 30f12.1)",
                                         "('Ave  ', 1x, a4, 30f12.2)"};
    static const char* const reach[3] = {"('  AVE', 1x, a4, 30f12.0)", "('  AVE', 1x, a4, 30f12.1)",
                                         "('  AVE', 1x, a4, 30f12.2)"};
    return pick(lead == "Ave  " ? basin : reach, isig);
}

// Each format takes two values, printed above and below an underline. The 82 blanks are the 10 of
// the lead and six columns of 12, so both values fall under column 7, Divert. The mark must match
// with its leading blank, or the reach form is used.
const char* budgetAdjFormat(const std::string_view& mark, const int& isig) {
    static const char* const basin[3] = {
        "(82x, f12.0,' (6,7)',/ 82x, ' ___________',/,82x, f12.0,/)",
        "(82x, f12.1,' (6,7)',/ 82x, ' ___________',/,82x, f12.1,/)",
        "(82x, f12.2,' (6,7)',/ 82x, ' ___________',/,82x, f12.2,/)"};
    static const char* const reach[3] = {
        "(82x, f12.0,' (6)',/ 82x, ' ___________',/,82x, f12.0,/)",
        "(82x, f12.1,' (6)',/ 82x, ' ___________',/,82x, f12.1,/)",
        "(82x, f12.2,' (6)',/ 82x, ' ___________',/,82x, f12.2,/)"};
    return pick(mark == " (6,7)" ? basin : reach, isig);
}

// Must run before budgetYwb and budgetYcu, which write to units 113 and 115 without opening them.
void budgetCsvOpen() {
    for (const auto& [nf, suffix, slot] :
         {std::tuple{113, "Ywb", 56}, std::tuple{115, "Ycu", 59}}) {
        FStr<256> name;
        namext(ind.maxfn, charx.filenc, FStr<3>(suffix), name);
        if (io::open(nf, name.view(), io::Status::Unknown) != IoStat::Ok) reportOpenStop(name);
        outtop(nf, 1, slot);
    }
    // Only the *.Ycu file gets its column heading here; budgetYwb writes its own with each block.
    io::writeLine(115, "");
    io::writeLine(115, "Item       ,   Tolvena,  Wadimora,     Delta,   Delta %");
}

// Reads the sums in sy4.dum, which must be filled beforehand, and divides them by ry, so ry must
// not be zero. Only the total in row 13 is also multiplied by ftot.
void budgetYwb(const float& ry, const bool& reach, const float& riz) {
    const int nf = 113;
    const float ftot = ind.ftot;
    const char* row = reach ? "('  AVE', 1x, a4,',', 10(f10.0,','), f10.0)"
                            : "('Ave  ,', 1x, a4,',', 10(f10.0,','), f10.0)";
    const FStr<4> tot = reach ? " TOT" : "Tot ";
    // Room for the 11 columns of the first block and the reach number after them.
    FVec<float, 12> v;
    // One block of columns c1..c2: its heading, the twelve month rows and the total row.
    const auto block = [&](const int& c1, const int& c2) {
        io::writeLine(nf, "");
        io::writeFmt(nf, "(30x,' Water Budget Report Format',a5)", names.cunitm);
        io::writeLine(nf, "");
        if (c1 == 1) {
            io::writeLine(nf,
                          std::string("     ,     ,") +
                              (reach ? "Stream (7),          ,   From/To,      From,      From,"
                                     : "    Stream,          ,   From/To,      From,      From,") +
                              "     Total,          ,  Fr River,      Well, Reservoir,"
                              " Reservoir,");
            io::writeLine(nf, " Year,   Mo,"
                              "    Inflow,    Return, GWStorage,     SoilM,      Plan,"
                              "    Inflow,    Divert,   by Well, Depletion,      Evap,"
                              "   Seepage,");
        } else {
            io::writeLine(nf, "     ,     ,"
                              "    Stream, Reservoir,        To,     SoilM,"
                              "     Total,          ,          ,          ,          ,"
                              "          ");
            io::writeLine(nf, " Year,   Mo,"
                              "   Outflow,    Change,     SoilM,    Change,"
                              "   Outflow,     Delta,        CU,      Loss,   Pumping,"
                              "   Salvage,");
        }
        // The reach budget numbers its 22 columns in the first block, 12 to 22 on a line of
        // their own.
        const int last = reach && c1 == 1 ? budget::kCols + 1 : c2;
        // Sized for the reach budget's first block, the longest case; the others number 11 or 10
        // columns.
        FVec<int, 22> nums;
        // Positions restart at 1 in each block: column 12 goes to nums(1) in the second.
        for (int c = c1; c <= last; ++c) nums(c - c1 + 1) = c;
        io::writeFmt(nf, "('     ,     ,', 11(8x,i2,','))", nums.seq(1, last - c1 + 1));
        const int n = c2 - c1 + 1;
        // Row 13 is the total row; it takes its label from tot, because the month names are read
        // for 1 to 12 only.
        for (int im = 1; im <= 13; ++im) {
            for (int c = c1; c <= c2; ++c)
                v(c - c1 + 1) = im <= 12 ? sy4.dum(im, c) / ry : sy4.dum(13, c) * ftot / ry;
            int m = n;
            // The reach number follows the block's last column, as value 12 in the first block and
            // 11 in the second.
            if (reach) v(++m) = riz;
            io::writeFmt(nf, row, im <= 12 ? FStr<4>(charx.xmonam(im)) : tot, v.seq(1, m));
        }
    };
    block(1, 11);
    block(12, budget::kCols);
}

// Uses row 13 of sy4.dum, column 18 (CU) and column 10 (evaporation), so the first two lines add
// up to the third. With 500 in column 18, 80 in column 10, ftot 1 and ry 2, the lines show 210, 40
// and 250.
void budgetYcu(const float& ry) {
    const float ftot = ind.ftot;
    // Fills the three columns for which no value is computed here; the computed one stands second.
    const float none = -1.0f;
    const char* row = "(a12,',', 3(f10.0,','), f10.0)";
    io::writeFmt(115, row, "Ag. CU      ", none, (sy4.dum(13, 18) - sy4.dum(13, 10)) * ftot / ry,
                 none, none);
    io::writeFmt(115, row, "Res. CU     ", none, sy4.dum(13, 10) * ftot / ry, none, none);
    io::writeFmt(115, row, "Total CU    ", none, sy4.dum(13, 18) * ftot / ry, none, none);
}
