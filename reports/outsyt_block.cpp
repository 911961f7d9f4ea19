// outsyt_block: one block of the detailed node accounting on unit 16: the heading with the name,
// the node's ID and the ID of the node below (blank without one), preceded by a rule line when
// rule is true, then a row per accounting term of data(1..13, k) divided by divisor: the node
// rows, or with res the reservoir rows (averaged: the averaged report's groups of rows).
#include "reports/reports.h"

namespace {

// Label k names column k of data, which the callers fill from value k of the node record, so the
// order here must follow the record's. The callers may fill columns past 29; those are not
// printed.
const char* const kNodeRows[29] = {" Total Demand",
                                   " CU Demand",
                                   " Fr River by Priority",
                                   " Fr River by Storage",
                                   " Fr River by Exchange",
                                   " Fr River Loss",
                                   " Fr Well",
                                   " Fr Carrier by Priority",
                                   " Fr Carrier by Storage",
                                   " Fr Carrier Loss",
                                   " Carried Water",
                                   " Fr Soil",
                                   " Total Supply",
                                   " Total Short",
                                   " CU Short",
                                   " Consumptive Use",
                                   " To Soil",
                                   " Total Return",
                                   " Loss",
                                   " Upstream Inflow",
                                   " Reach Gain",
                                   " Return Flow",
                                   " Well Depletion",
                                   " To / From GW Storage",
                                   " River Inflow",
                                   " River Divert",
                                   " River by Well",
                                   " River Outflow",
                                   " Available Flow"};

// Same rule for the reservoir's total record: label k belongs to value k, so a label moved or
// inserted here would put the wrong name on every row after it.
const char* const kResRows[23] = {" Initial Storage",
                                  " Fr River by Priority",
                                  " Fr River by Storage",
                                  " Fr River by Exchange",
                                  " Fr River Loss",
                                  " Fr Carrier by Priority",
                                  " Fr Carrier by Storage",
                                  " Fr Carrier Loss",
                                  " Total Supply",
                                  " To River for Use",
                                  " To River for Exchange",
                                  " To Carrier for Use",
                                  " Total Release",
                                  " Evap",
                                  " Seep & Spill",
                                  " EOM Content",
                                  " Target",
                                  " One Fill Constraint",
                                  " River Inflow",
                                  " River Release",
                                  " River Divert",
                                  " River by Well",
                                  " River Outflow"};

// The first row of each group of rows; a blank line comes before each but the first.
const int kNodeGroups[] = {1, 3, 14, 16, 20, 25};
const int kResGroups[] = {1, 2, 10, 14, 16, 19};
// Differs from kResGroups in one entry: with 17 for 16, " EOM Content" closes the group of " Evap"
// and " Seep & Spill", and the blank line falls before " Target".
const int kResGroupsAve[] = {1, 2, 10, 14, 17, 19};

bool startsGroup(const int* groups, const int& k) {
    // Starts at index 1 to pass over the first entry, so row 1 gets no blank line. The bound 6 is
    // the length of all three group tables; a table of another length would need its own bound.
    for (int g = 1; g < 6; ++g)
        if (groups[g] == k) return true;
    return false;
}

} // namespace

// The caller writes the page heading and fills data, months in 1 to 12 and the total in 13. A
// divisor of 1 prints the values as they are; outsyta passes sums over the years and their number,
// so sums over 10 years are divided by 10. The divisor must not be zero.
void outsyt_block(const int& is, const FStr<24>& name, const bool& res, const bool& averaged,
                  const bool& rule, const FArray<float, 2>& data, const float& divisor) {
    const int idn = sy2.idncod(is);
    const char* head = rule ? "(/,1x, 130('_'),//,1x,a24,' (',a12,') goes to (',a12,')',"
                              "//,25X,12(4X,A4),'    TOTAL',/,24x,12(' _______'), ' _________')"
                            : "(//,1x,a24,' (',a12,') goes to (',a12,')',"
                              "//,25X,12(4X,A4),'    TOTAL',/,24x,12(' _______'), ' _________')";
    // Same layout as head, with 12 blanks in place of the second ID. It therefore takes one value
    // fewer, and each format must stay paired with its own argument list below.
    const char* headNoDown = rule ? "(/,1x, 130('_'),//,1x,a24,' (',a12,') goes to (',12x,')',"
                                    "//,25X,12(4X,A4),'    TOTAL',/,24x,12(' _______'), "
                                    "' _________')"
                                  : "(//,1x,a24,' (',a12,') goes to (',12x,')',"
                                    "//,25X,12(4X,A4),'    TOTAL',/,24x,12(' _______'), "
                                    "' _________')";
    // The test also keeps cstaid from being indexed with a node number of zero or less.
    if (idn > 0)
        io::writeFmt(16, head, name, cid.cstaid(is), cid.cstaid(idn), charx.xmonam.seq(1, 12));
    else
        io::writeFmt(16, headNoDown, name, cid.cstaid(is), charx.xmonam.seq(1, 12));

    const int nrows = res ? 23 : 29;
    // averaged matters only for reservoir rows; node rows have one grouping for both reports.
    const int* groups = !res ? kNodeGroups : averaged ? kResGroupsAve : kResGroups;
    FVec<float, 13> row;
    for (int k = 1; k <= nrows; ++k) {
        if (startsGroup(groups, k)) io::writeLine(16, "");
        // The total in column 13 is divided like the months, which turns a sum of yearly totals
        // into their mean.
        for (int m = 1; m <= 13; ++m) row(m) = data(m, k) / divisor;
        // The label tables count from 0, the rows of data from 1.
        const FStr<24> label(res ? kResRows[k - 1] : kNodeRows[k - 1]);
        // The row is 24 + 12 * 8 + 10 = 130 columns wide, matching the month titles and underlines
        // of the heading; a changed width must be changed there too.
        io::writeFmt(16, "(a24, 12f8.0, f10.0)", label, row.seq(1, 13));
    }
}
