// The column layouts of the plan summary pages: the heading written at the top of every year,
// the underline above a year line and the number formats of the month, year and average lines.
//
// Layouts: 1 terms-and-conditions (type 1, 31 columns: 28 values, the two flags and the
// performance value); 2 augmentation (types 2 and 10, 24); 3 storage (types 3 and 5, 24: the
// initial storage, 22 values, the ending storage); 4 out-of-priority storage (type 9, its
// demand in place of the storage); 5 winter water storage (types 14 and 15, the uses headed
// twice "Use 1" to "Use 10" with "(-)" signs); 6 use (types 4, 6, 7, 11, 13, 22 columns, column 1
// " Supply" over "Total"); 7 the use layout of the release limit plan (type 12, column 1
// "Release" over "Limit"); 8 recharge (type 8, 23). The column numbers of the terms-and-
// conditions heading stand one position right of their columns; the others stand over them.
#include "reports/reports.h"

namespace {

// Heading of layout 1, a Fortran format built from joined string literals. The 31 columns are
// Exc_Byp and Demand, 20 sources, Short and Total, three stores and their total (28 values), then
// Switch, Status and the performance total. Each number group '    (',i2,')' is 5 + 2 + 1 = 8
// characters wide, the same as an f8 value or a 5x,a3 flag, so a column added here also needs a
// place in the underline and in the number formats.
const char* const kHeadTc =
    "(/, '                                                    ',"
    " 'Plan Sources                            ', '                                       ',"
    " '                                                        ',"
    " '                                        ',"
    " 'ReDivert                        ', 'Performance',"
    "/ '                                       From    Plan ',"
    " '________________________________________', '________________________________________',"
    " '________________________________________',"
    " '______________________________________________________',"
    " ' _______________________________', ' _______________________'/"
    " 'Plan         River                  Exc_Byp  Demand',"
    " '   Src 1   Src 2   Src 3   Src 4   Src 5', '   Src 6   Src 7   Src 8   Src 9  Src 10',"
    " '  Src 11  Src 12  Src 13  Src 14  Src 15',"
    " '  Src 16  Src 17  Src 18  Src 19  Src 20   Short   Total',"
    " ' Store 1 Store 2 Store 3   Total', '  Switch  Status   Total',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)     (+)     N/A',"
    " '     (+)     (+)     (+)     N/A', '     N/A     N/A     N/A',"
    "/ '                                    ',"
    " 31('    (',i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______', ' _______ _______ _______')";
// Heading of layout 2. Its 24 columns (Well, Demand, 20 sources, Short, Total) carry record values
// 1 to 24 directly, so the number in parentheses is also the position of the value in the record.
const char* const kHeadAug =
    "(/, '                                                    ',"
    " 'Plan Sources                        ',/"
    " '                                       From    Plan ',"
    " '________________________________________', '________________________________________',"
    " '________________________________________',"
    " '_______________________________________________________',"
    "/ 'Plan         River                     Well  Demand',"
    " '   Src 1   Src 2   Src 3   Src 4   Src 5', '   Src 6   Src 7   Src 8   Src 9  Src 10',"
    " '  Src 11  Src 12  Src 13  Src 14  Src 15',"
    " '  Src 16  Src 17  Src 18  Src 19  Src 20   Short   Total',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)     (+)     N/A',"
    "/ '                                   ', 24('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______')";
// Heading of layout 3. The printed column number runs one ahead of the record position, because
// the initial storage takes column 1: value 1 (supply total) stands under (2), values 2 to 21 (the
// uses) under (3) to (22), value 22 under (23), and the ending storage under (24).
const char* const kHeadSto =
    "(/, '                                                    ',"
    " 'Plan Uses                 ',/ '                                    Initial  Supply',"
    " ' _______________________________________', '________________________________________',"
    " '________________________________________',"
    " '________________________________________________  Ending',"
    "/ 'Plan         River                 ', ' Storage   Total',"
    " '   Use 1   Use 2   Use 3   Use 4   Use 5', '   Use 6   Use 7   Use 8   Use 9  Use 10',"
    " '  Use 11  Use 12  Use 13  Use 14  Use 15',"
    " '  Use 16  Use 17  Use 18  Use 19  Use 20   Total Storage',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)     N/A     N/A',"
    "/ '                                   ', 24('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______')";
// Heading of layout 4, with the same column order as the storage heading. The closing summary uses
// it too, where -1 fills columns 1 and 24 on the year lines; the average line has 23 numbers and
// leaves column 24 blank.
const char* const kHeadOop =
    "(/, '                                                    ',"
    " 'Plan Sources                ',/ '                                    Initial  Demand',"
    " ' _______________________________________', '________________________________________',"
    " '________________________________________',"
    " '________________________________________________  Ending',"
    "/ 'Plan         River                   Demand   Total',"
    " '   Src 1   Src 2   Src 3   Src 4   Src 5', '   Src 6   Src 7   Src 8   Src 9  Src 10',"
    " '  Src 11  Src 12  Src 13  Src 14  Src 15',"
    " '  Src 16  Src 17  Src 18  Src 19  Src 20   Total  Demand',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)     N/A     N/A',"
    "/ '                                   ', 24('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______')";
// Heading of layout 5. The 20 uses are two runs of ten: columns 3 to 12 hold values 2 to 11 and
// columns 13 to 22 hold values 12 to 21, so the second "Use 1" is value 12, not a repeat of value
// 2.
const char* const kHeadWin =
    "(/, '                                                    ',"
    " 'Plan Uses (1-20) '/ '                                    Initial  Supply',"
    " ' _______________________________________', '________________________________________',"
    " '________________________________________',"
    " '________________________________________________  Ending',"
    "/ 'Plan         River                 ', ' Storage   Total',"
    " '   Use 1   Use 2   Use 3   Use 4   Use 5', '   Use 6   Use 7   Use 8   Use 9  Use 10',"
    " '   Use 1   Use 2   Use 3   Use 4   Use 5',"
    " '   Use 6   Use 7   Use 8   Use 9  Use 10   Total Storage',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (-)     (-)     (-)     (-)     (-)', '     (-)     (-)     (-)     (-)     (-)',"
    " '     (-)     (-)     (-)     (-)     (-)',"
    " '     (-)     (-)     (-)     (-)     (-)     N/A     N/A',"
    "/ '                                   ', 24('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______')";
// Heading shared by layouts 6 and 7. The a7 and a5 fields take the two-line title of column 1 from
// the caller, so those texts must precede the column numbers in the argument list and fit in 7 and
// 5 characters. The closing summary prints most plan types under this heading, whatever layout
// their yearly pages have.
const char* const kHeadUse =
    "(/, '                                            ',"
    " 'Plan Uses                         ',/ '                                    ',"
    "a7, ' _________________________________________',"
    " '________________________________________', '________________________________________',"
    " '______________________________________________',"
    "/ 'Plan         River                    ',"
    "a5, '   Use 1   Use 2   Use 3   Use 4   Use 5',"
    " '   Use 6   Use 7   Use 8   Use 9  Use 10', '  Use 11  Use 12  Use 13  Use 14  Use 15',"
    " '  Use 16  Use 17  Use 18  Use 19  Use 20   Total',"
    "/ 'ID           ID           Year   Mo     N/A     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     N/A',"
    "/ '                                   ', 22('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______')";
// Heading of layout 8. It has one column more than the use heading, since Recharge stands before
// the supply total: 2 + 20 uses + 1 total = 23.
const char* const kHeadRch =
    "(/, '                                                    ',"
    " 'Plan Uses                         ',/ '                                             Supply',"
    " ' _________________________________________',"
    " '________________________________________', '________________________________________',"
    " '______________________________________________',"
    "/ 'Plan         River                 Recharge   Total',"
    " '   Use 1   Use 2   Use 3   Use 4   Use 5', '   Use 6   Use 7   Use 8   Use 9  Use 10',"
    " '  Use 11  Use 12  Use 13  Use 14  Use 15',"
    " '  Use 16  Use 17  Use 18  Use 19  Use 20   Total',"
    "/ 'ID           ID           Year   Mo     N/A     N/A',"
    " '     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     (+)', '     (+)     (+)     (+)     (+)     (+)',"
    " '     (+)     (+)     (+)     (+)     N/A',"
    "/ '                                   ', 23('    (',"
    "i2,')'),/ '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______')";
// The underlines repeat the last line of their heading. The ID, year and month part of a data line
// is 12 + 1 + 12 + 5 + 2 + 3 = 35 characters, so value column k ends at 35 + 8k; the first string
// here is 51 long and so already covers columns 1 and 2.
const char* const kUnderTc =
    "( '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______', ' _______ _______ _______')";
// Rules for 24 value columns: 2 in the first string, then 5 + 5 + 5 + 7.
const char* const kUnder24 =
    "( '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______ _______')";
// The first string has one value column here, not two as in the other underlines: 1 + 5 + 5 + 5 +
// 6 = 22.
const char* const kUnder22 =
    "( '____________ ____________ ____ ____ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______')";
// Rules for 23 value columns: 2 + 5 + 5 + 5 + 6.
const char* const kUnder23 =
    "( '____________ ____________ ____ ____ _______ _______',"
    " ' _______ _______ _______ _______ _______', ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______',"
    " ' _______ _______ _______ _______ _______ _______')";

// The numbers printed in parentheses under the headings. Each heading takes the first n of them,
// so n can't exceed 31 unless this array grows too.
const int kNumbers[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

} // namespace

// Maps a plan type to the layout of its yearly pages; outpln calls it once per plan and hands the
// result to planYear, which also chooses the values of each line by it. The closing summary does
// not go through here: it has its own layout per type, so type 3 has layout 3 on its yearly pages
// but 6 in the summary. A change here must be matched by hand there if both are to follow.
int outpln_layout(const int& itype) {
    switch (itype) {
    case 1:
        return 1;
    case 2:
    case 10:
        return 2;
    case 3:
    case 5:
        return 3;
    case 9:
        return 4;
    case 14:
    case 15:
        return 5;
    case 4:
    case 6:
    case 7:
    case 11:
    case 13:
        return 6;
    // Kept apart from layout 6, though the columns are the same, because column 1 has another
    // title and planYear fills it on the year line with the largest limit instead of a sum.
    case 12:
        return 7;
    case 8:
        return 8;
    // Zero means no layout. outpln tests for it before reading any record, logs the plan and goes
    // on with the next one.
    default:
        return 0;
    }
}

// Writes the column heading to unit 21, at the start of every plan year and once per section of
// the closing summary. The count given to ioRun must equal the repeat count in the format. By
// Fortran format rules, output ends at the first i2 without a number, so with too few the ruler
// line after the numbers would be lost.
void outpln_head(const int& layout) {
    const int nf = 21;
    switch (layout) {
    case 1:
        io::writeFmt(nf, kHeadTc, ioRun(&kNumbers[0], 31));
        break;
    case 2:
        io::writeFmt(nf, kHeadAug, ioRun(&kNumbers[0], 24));
        break;
    case 3:
        io::writeFmt(nf, kHeadSto, ioRun(&kNumbers[0], 24));
        break;
    case 4:
        io::writeFmt(nf, kHeadOop, ioRun(&kNumbers[0], 24));
        break;
    case 5:
        io::writeFmt(nf, kHeadWin, ioRun(&kNumbers[0], 24));
        break;
    case 6:
        // The leading blank pads " Supply" to the seven characters of a7, which keeps it flush
        // with the right edge of column 1.
        io::writeFmt(nf, kHeadUse, " Supply", "Total", ioRun(&kNumbers[0], 22));
        break;
    case 7:
        io::writeFmt(nf, kHeadUse, "Release", "Limit", ioRun(&kNumbers[0], 22));
        break;
    case 8:
        io::writeFmt(nf, kHeadRch, ioRun(&kNumbers[0], 23));
        break;
    // An unknown layout writes nothing.
    default:
        break;
    }
}

// Writes the rule above a year or average line. Layouts share an underline when their column
// counts agree, whatever their titles: 2 to 5 have 24 columns, 6 and 7 have 22. A layout whose
// column count changes must therefore leave its group here.
void outpln_under(const int& layout) {
    const int nf = 21;
    if (layout == 1)
        io::writeFmt(nf, kUnderTc);
    else if (layout >= 2 && layout <= 5)
        io::writeFmt(nf, kUnder24);
    else if (layout == 6 || layout == 7)
        io::writeFmt(nf, kUnder22);
    else if (layout == 8)
        io::writeFmt(nf, kUnder23);
}

// Returns the line format for a form (one of the kPln constants) and a number of decimals, or null
// when there is none. Callers test for null and skip just that line, so with isigfig outside 0 to
// 2 the headings and underlines still appear. The result points to a string literal: it stays
// valid for the whole run and must not be freed.
const char* outpln_fmt(const int& form, const int& isig) {
    // Rows are forms, in the order the kPln constants count them; columns are 0, 1 and 2 decimals.
    // Repeat counts are upper limits, since a format stops at the first value field without an
    // item: the augmentation year line passes 24 numbers to the 28-value row and never reaches the
    // flags. A storage line has 24 numbers, 22 from the first group and 2 from the second. In the
    // last two rows '  AVE' fills the five places of the year, so callers pass no year. By Fortran
    // rules a value too wide for f8, such as 100000.00, prints as asterisks.
    static const char* const k[5][3] = {
        {"(a12,1x,a12, i5,2x,a3,28f8.0, 2(5x, a3),f8.0)",
         "(a12,1x,a12, i5,2x,a3,28f8.1, 2(5x, a3),f8.1)",
         "(a12,1x,a12, i5,2x,a3,28f8.2, 2(5x, a3),f8.2)"},
        {"(a12,1x,a12, i5,2x,a3,40f8.0)", "(a12,1x,a12, i5,2x,a3,40f8.1)",
         "(a12,1x,a12, i5,2x,a3,40f8.2)"},
        {"(a12,1x,a12, i5,2x,a3,22f8.0, 20f8.0)", "(a12,1x,a12, i5,2x,a3,22f8.1, 20f8.1)",
         "(a12,1x,a12, i5,2x,a3,22f8.2, 20f8.2)"},
        {"(a12,1x,a12, '  AVE',2x,a3,28f8.0, 2(5x, a3),f8.0)",
         "(a12,1x,a12, '  AVE',2x,a3,28f8.1, 2(5x, a3),f8.1)",
         "(a12,1x,a12, '  AVE',2x,a3,28f8.2, 2(5x, a3),f8.2)"},
        {"(a12,1x,a12, '  AVE',2x,a3,22f8.0, 20f8.0)", "(a12,1x,a12, '  AVE',2x,a3,22f8.1, 20f8.1)",
         "(a12,1x,a12, '  AVE',2x,a3,22f8.2, 20f8.2)"},
    };
    // Both indexes are checked before the lookup, because isig comes straight from the run's
    // isigfig setting and another value would read outside the table.
    if (form < 0 || form > 4 || isig < 0 || isig > 2) return nullptr;
    // For example, form 2 with isig 1 gives the 22f8.1, 20f8.1 line, on which 12.5 prints as four
    // blanks and "12.5".
    return k[form][isig];
}
