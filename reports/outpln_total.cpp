// outpln_total: the "Total Plan Summary" that closes the plan summary (*.xpl, unit 21): for each
// plan type with at least one plan reported (iptotal), the sums over its plans of each value
// position year by year (plantot, converted to the output unit) and the average year (the sum
// over the years in slot nyrs + 1, divided by nyrs).
//
// Sections in type order, none for type 10. A section is its heading, a column heading, a year
// line per year (label, "NA", the year, "TOT"), an underline and the average line. The positions
// shown: 1 to 22 for most types (the terms-and-conditions plans too, under the use heading), 1 to
// 24 for the augmentation plans, 1 to 23 for the recharge plans. The out-of-priority plans (type
// 9) show -1 in place of their initial and ending demand, which cannot be added across plans
// (the average line only in front), and the release limit plans (type 12) -1 in place of the
// limit. isigfig 0, 1 or 2 gives the decimals; any other value leaves out the year and average
// lines.
#include "reports/reports.h"

namespace {

struct Section {
    int type;
    const char* label;
    int layout;    // column heading and underline (outpln_head, outpln_under)
    int first;     // first position shown
    int last;      // last position shown
    bool lead;     // -1 in front of the positions
    bool trail;    // -1 after the positions on the year lines
    bool flagForm; // lines in the 28-value form
};

const Section kSections[] = {
    {1, "Total       ", 6, 1, 22, false, false, false},
    {2, "Aug Wells   ", 2, 1, 24, false, false, true},
    {3, "Total       ", 6, 1, 22, false, false, false},
    {4, "Total       ", 6, 1, 22, false, false, false},
    {5, "Total       ", 6, 1, 22, false, false, false},
    {6, "Total       ", 6, 1, 22, false, false, false},
    {7, "Total       ", 6, 1, 22, false, false, false},
    {8, "Recharge    ", 8, 1, 23, false, false, false},
    {9, "OOP Plan    ", 4, 1, 22, true, true, false},
    {11, "Accounting  ", 6, 1, 22, false, false, false},
    {12, "Rel Limit   ", 6, 2, 22, true, false, false},
    {13, "Changed WR  ", 6, 1, 22, false, false, false},
    {14, "Total       ", 6, 1, 22, false, false, false},
    {15, "Total       ", 6, 1, 22, false, false, false},
};

// The numbers of a line: -1 where the section says, positions first to last of plantot's slot,
// each divided by div (1 on the year lines, which leaves them as they are).
int lineValues(const Section& s, const FArray<float, 3>& plantot, int slot, float div, bool trail,
               float (&v)[26]) {
    int n = 0;
    if (s.lead) v[n++] = -1.0f;
    for (int k = s.first; k <= s.last; ++k) v[n++] = plantot(s.type, slot, k) / div;
    if (trail) v[n++] = -1.0f;
    return n;
}

} // namespace

void outpln_total(FArray<float, 3>& plantot, const FArray<int, 1>& iptotal, const int& nyrs) {
    const int nf = 21;
    for (int it = 1; it <= plancom.maxplnt; ++it) {
        for (int k = 1; k <= 28; ++k) {
            float sum = 0.0f;
            for (int i = 1; i <= nyrs; ++i) sum += plantot(it, i, k);
            plantot(it, nyrs + 1, k) = sum;
        }
    }

    const int isig = ind.isigfig;
    const FStr<12> na = "NA";
    const FStr<4>& ctot = charx.xmonam(13);
    for (const Section& s : kSections) {
        if (iptotal(s.type) != 1) continue;
        io::writeFmt(nf,
                     "(//,72('_'),// 'Total Plan Summary', a5,/ 'Plan Type      = ',i5, 1x, a25)",
                     names.cunitm, s.type, plancom.plntypx(s.type));
        outpln_head(s.layout);
        const char* fyear = outpln_fmt(s.flagForm ? kPlnLineFlags : kPlnLine22, isig);
        const char* fave = outpln_fmt(s.flagForm ? kPlnAveFlags : kPlnAve22, isig);
        float v[26];
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            const int n = lineValues(s, plantot, iy - ind.iystr + 1, 1.0f, s.trail, v);
            if (fyear) io::writeFmt(nf, fyear, s.label, na, iy, ctot, ioRun(&v[0], n));
        }
        outpln_under(s.layout);
        const int n = lineValues(s, plantot, nyrs + 1, (float)nyrs, false, v);
        if (fave) io::writeFmt(nf, fave, s.label, na, ctot, ioRun(&v[0], n));
    }
}
