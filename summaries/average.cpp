// average: the accumulator of the comparison reports. For one item (a diversion, gauge,
// reservoir or well) it adds a month's five values (historic, simulated, difference and two
// spare) into the item table ave: rows 1 to 12 of columns 1 to 5 the month sums over the years,
// rows 1 to 5 of column iy + 5 the sums of study year iy; with iopt2 1 also into the total table
// avet (the same layout) and the reach cube ave3d(reach, year, value). A year in which the item
// lacks historic data in a month (nyr1, the caller's count of its months with data, below 12 at
// month 12) is missing: its year values 1 to 4 become -999 and are marked, in the item table and,
// with iopt2 1, in the total table and the item's reach, and a marked sum takes no more values.
// A month whose historic value is missing adds nothing, not even its simulated value. The month
// sums are never marked. iopt -1 clears the total table, the cube and their marks; 0 the item
// table and its marks.
#include "summaries.h"

#include "control/control.h"

#include <string>

void averageMarks(AverageMarks& miss, const int& maxrch, const int& maxyrs) {
    const int ny = maxyrs < 1 ? 1 : maxyrs, nz = maxrch < 1 ? 1 : maxrch;
    miss.item.dimension("average item marks", ny);
    miss.total.dimension("average total marks", ny);
    miss.reach.dimension("average reach marks", nz, ny);
}

void average(const int& maxsta, const int& iopt, const int& iopt2, const int& im, const int& iy,
             int& nyr1, const float& f, const float& c1, const float& c2, const float& c3,
             const float& c4, const float& c5, FArray<float, 2>& ave, FArray<float, 2>& avet,
             const int& iz, const int& maxrch, const int& maxyrs, FArray<float, 3>& ave3d,
             AverageMarks& miss) {
    if (iopt == -1) {
        for (int j = 1; j <= maxsta; ++j)
            for (int i = 1; i <= 13; ++i) avet(i, j) = 0.0f;
        ave3d.clear();
        miss.total.clear();
        miss.reach.clear();
        return;
    }
    if (iopt == 0) {
        for (int j = 1; j <= maxsta; ++j)
            for (int i = 1; i <= 13; ++i) ave(i, j) = 0.0f;
        miss.item.clear();
        return;
    }

    // The year's column, the year and the reach must lie in the tables.
    const int n2 = iy + 5;
    if (n2 > maxsta || iy < 1 || iy > maxyrs || iz > maxrch) {
        io::writeLine(ind.nlog, "  Average: Local dimension exceeded");
        io::writeFmt(ind.nlog, "('           local, n2 ',2i8)", maxsta, n2);
        stopIn("Average");
    }
    const float c[6] = {0.0f, f * c1, f * c2, f * c3, f * c4, f * c5};
    const bool total = iopt2 == 1, reach = total && iz > 0;

    if (im == 12) {
        if (nyr1 < 12) {
            for (int k = 1; k <= 4; ++k) ave(k, n2) = -999.0f;
            miss.item(iy) = 1;
            if (total) {
                for (int k = 1; k <= 4; ++k) avet(k, n2) = -999.0f;
                miss.total(iy) = 1;
                if (reach) {
                    for (int k = 1; k <= 4; ++k) ave3d(iz, iy, k) = -999.0f;
                    miss.reach(iz, iy) = 1;
                }
            }
        }
        nyr1 = 0;
    }
    if (compareMissing(c[1])) return;

    for (int k = 1; k <= 5; ++k) {
        ave(im, k) += c[k];
        if (total) avet(im, k) += c[k];
        // Value 5 is never marked.
        const bool marks = k <= 4;
        if (!(marks && miss.item(iy))) ave(k, n2) += c[k];
        if (total && !(marks && miss.total(iy))) avet(k, n2) += c[k];
        if (reach && !(marks && miss.reach(iz, iy))) ave3d(iz, iy, k) += c[k];
    }
}
