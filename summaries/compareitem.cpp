// The parts shared by the diversion, stream and well comparisons: the column headings and the
// yearly and average rows of one item from the item table sy4.dum (rows 1 to 12 the month sums,
// column iy + 5 the sums of study year iy, row 13 the sums over complete years).
#include "summaries.h"

#include <string>

const std::vector<std::string>& compareHeading(const int& kind) {
    static const std::vector<std::string> h[3] = {
        {"", "Structure                      Gauged      Est.     Delta     Delta",
         "ID            Acc Year   Mo    Divert    Divert    Divert   Divert% Name" +
             std::string(19, ' ') + "     Reach    #",
         "___________  ____ ____ ____ _________ _________ _________ _________ " +
             std::string(24, '_') + " ________ ____"},
        {"", "River                          Gauged      Est.     Delta     Delta",
         "ID                Year   Mo      Flow      Flow      Flow    Flow % Name" +
             std::string(19, ' ') + "     Reach    #",
         "___________       ____ ____ _________ _________ _________ _________ " +
             std::string(24, '_') + " ________ ____"},
        {"", "Structure                    Gauged    Est.   Delta   Delta",
         "ID            Acc Year   Mo Pumping Pumping Pumping   Pump% Name" + std::string(19, ' ') +
             "     Reach    #",
         "___________  ____ ____ ____ _______ _______ _______ _______ " + std::string(25, '_') +
             " _______ ____"}};
    return h[kind];
}

bool compareItemRows(const int& nf, const std::vector<std::string>& heading, const char* rowFmt,
                     const char* aveFmt, const FStr<12>& id, const FStr<24>& name, const int& iz,
                     const bool& rows, const bool& basin, FVec<int, 13>& nmo,
                     const AverageMarks& miss, FVec<float, 4>& ave) {
    FArray<float, 2>& dum = sy4.dum;
    const auto head = [&] {
        for (const std::string& l : heading) io::writeLine(nf, l);
    };
    const int ny = ind.iyend - ind.iystr + 1;
    const FStr<3> ctot = "TOT";

    // Yearly rows.
    if (rows) head();
    for (int y = 1; y <= ny; ++y) {
        const int col = y + 5;
        dum(4, col) = comparePercent(dum(3, col), dum(1, col));
        const int nyr2 = miss.item(y) ? 0 : 1;
        if (rows)
            io::writeFmt(nf, rowFmt, id, ind.iystr + y - 1, ctot, dum.seq1(1, 4, col), name, iz,
                         nyr2);
    }
    // The complete years.
    for (int y = 1; y <= ny; ++y) {
        if (miss.item(y)) continue;
        ++nmo(13);
        for (int k = 1; k <= 3; ++k) {
            dum(13, k) += dum(k, y + 5);
            if (basin) sy4.dum2(13, k) += dum(k, y + 5);
        }
    }
    // Average rows: the month sums over the months with data, the complete years.
    if (rows) head();
    if (ny < 1) return false;
    for (int m = 1; m <= 13; ++m) {
        if (m == 13 && rows) io::writeLine(nf, "");
        float div = (float)nmo(m);
        if (nmo(m) == 0) {
            for (int k = 1; k <= 3; ++k) dum(m, k) = -999.0f;
            div = 1.0f;
        }
        const float p = comparePercent(dum(m, 3), dum(m, 1));
        FVec<float, 4> v;
        for (int k = 1; k <= 3; ++k) v(k) = dum(m, k) / div;
        // The percent is that of the sums: multiplied by the divisor and divided again.
        v(4) = p * div / div;
        const FStr<3> label = m == 13 ? ctot : FStr<3>(charx.xmonam(m));
        if (rows) io::writeFmt(nf, aveFmt, id, label, v.seq(1, 4), name, iz, nmo(m));
        if (m == 13) ave = v;
    }
    return true;
}
