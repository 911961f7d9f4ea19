// outwel: the well structure summary *.xwe (unit 41) from the well binary file *.b42 (unit 42,
// header read: numtop, iystr0).
//
// One page per well structure, in index order (or per WEL entry of the output request list when
// bases.ioutx is 1, in list order): the page header, the structure data block of the
// well, then per year of the study period the column heading, twelve monthly lines of the 19
// values (demand, supply by source, shortage, use, sources of the water pumped) times fmo(m), an
// underline and a total line (each converted value times ftot: the twelve-month average for cfs,
// the sum otherwise). isigfig 0, 1 or 2 gives the decimals of the values; any other value leaves
// the month and total lines out (a warning says so in the log). The underline above the total
// line is one column group shorter than the heading's.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {

const std::string& headingLine(int i) {
    static const std::string h[5] = {
        placedLine(178, {{40, "Demand"},
                         {60, "Water"},
                         {67, "Supply"},
                         {89, "Short"},
                         {116, "Water"},
                         {122, "Use"},
                         {154, "Water"},
                         {160, "Source"}}),
        placedLine(186, {{36, underscores(15)},
                         {52, underscores(31)},
                         {84, underscores(15)},
                         {100, underscores(47)},
                         {148, underscores(39)}}),
        placedLine(186, {{38, "Total"},
                         {49, "CU"},
                         {55, "From"},
                         {63, "From"},
                         {71, "From"},
                         {78, "Total"},
                         {86, "Total"},
                         {97, "CU"},
                         {102, "Total"},
                         {113, "To"},
                         {118, "Total"},
                         {142, "Total"},
                         {151, "From"},
                         {159, "From"},
                         {167, "From"},
                         {175, "From"},
                         {182, "Total"}}),
        placedLine(186, {{1, "Structure"}, {13, "River"},   {37, "Demand"},   {45, "Demand"},
                         {55, "Well"},     {65, "SW"},      {71, "Soil"},     {77, "Supply"},
                         {86, "Short"},    {94, "Short"},   {105, "CU"},      {111, "Soil"},
                         {117, "Return"},  {127, "Loss"},   {132, "Carried"}, {144, "Use"},
                         {150, "River"},   {157, "GwStor"}, {164, "Salvage"}, {175, "Soil"},
                         {181, "Source"}}),
        [] {
            static const char* const sign[19] = {"N/A", "N/A", "(+)", "(+)", "(+)", "N/A", "N/A",
                                                 "N/A", "(+)", "(+)", "(+)", "(+)", "(+)", "N/A",
                                                 "(+)", "(+)", "(+)", "(+)", "N/A"};
            std::string s = placedLine(186, {{1, "ID"}, {13, "ID"}, {26, "Year"}, {33, "Mo"}});
            for (int n = 0; n < 19; ++n) s.replace((size_t)(40 + 8 * n - 1), 3, sign[n]);
            return s;
        }(),
    };
    return h[i];
}

void yearHeading() {
    io::writeFmt(41, "(/,a)", headingLine(0));
    for (int i = 1; i < 5; ++i) io::writeFmt(41, "(a)", headingLine(i));
    static const int nums[19] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    io::writeFmt(41, "(34x,19(4x,'(',i2,')'))", ioRun(&nums[0], 19));
    io::writeFmt(41, "(2('___________ '),2(' ____'),19(' _______'))");
}

[[noreturn]] void readStop() {
    reportReadStop({"   Outwel; Requested data exceeds binary file size", "    Stopped in Outwel"},
                   {"    Stopped in Outwel", "    See the *.log file"});
}

void progress(const int& w, const int& nentry, int& ilast) {
    const int n = wel.numdivw;
    const bool show = n < 25 || w == 1 || w - ilast >= 25 || w == nentry;
    if (!show) return;
    ilast = w;
    const float pct = (float)w / (float)n * 100.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Diversion & Stream Summary',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 w, n, pct);
}

void pageHeader(const int& w, const int& ipage) {
    io::writeFmt(41,
                 "('\\f',/,'   Well Water Only Summary ',a5,/,3x,a80,/,3x,a80,33x,"
                 "'PAGE NO. ',i3,/)",
                 names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ipage);
    io::writeFmt(41, "('    STRUCTURE ID (0 _ total)  : ',a12)", welc.cdividw(w));
    io::writeFmt(41, "('    STRUCTURE ACCT (0 _ total): ','0')");
    io::writeFmt(41, "('    STRUCTURE NAME            : ',a24,/)", name1.divnamw1(w));
}

} // namespace

void outwel() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,'  Subroutine ',a8)", "OutWel  ");
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Subroutine ',a8)", "OutWel  ");
    outtop(41, 1, 33);
    reportPeriodCheck("Outwel");

    const int isig = ind.isigfig;
    const bool lines = isig >= 0 && isig <= 2;
    if (!lines)
        io::writeList(ind.nlog, "   Outwel; Warning isigfig = " + std::to_string(isig) +
                                    " is not 0, 1 or 2; the data and total lines are left out");
    static const char* const kData[3] = {"(a12,a12,i5,2x,a3,19f8.0)", "(a12,a12,i5,2x,a3,19f8.1)",
                                         "(a12,a12,i5,2x,a3,19f8.2)"};
    const char* fmtData = lines ? kData[isig] : kData[0];

    const int nwelo = ind.nwelo;
    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    float tot[20];
    const FStr<3> ctot = "TOT";
    const int numdivw = wel.numdivw;
    int ipage = 0, ilast = 0;
    RightsAt rights;
    outwr2Index(rights);
    // The requested wells (entries of type WEL) in list order, else every well in index order.
    int iid = 0;
    const bool listed = reportRequest(6, iid);
    const int nentry = listed ? iid : numdivw;
    for (int i = 1; i <= nentry; ++i) {
        int w = i, is = 0;
        if (listed) {
            if (bases.idtype(i) != 6) continue;
            int iw2 = 0;
            getid(6, is, w, iw2, cid.idreq(i));
            if (w < 1) continue; // names no well structure
        } else {
            is = wel.idvstaw(w);
        }
        progress(w, nentry, ilast);
        if (binRead(42, binRecord(ind.numtop, ind.iystr0, ind.iystr0, 2, numdivw, w), dat, nwelo) !=
            IoStat::Ok)
            readStop();
        ++ipage;
        pageHeader(w, ipage);
        outwr2(rights, 6, is, w, 41);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            yearHeading();
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int j = 1; j <= 19; ++j) tot[j] = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                if (binRead(42, binRecord(ind.numtop, ind.iystr0, iy, im, numdivw, w), dat,
                            nwelo) != IoStat::Ok)
                    readStop();
                for (int j = 1; j <= nwelo; ++j) dat(j) = dat(j) * ind.fmo(im);
                for (int j = 1; j <= 19; ++j) tot[j] += dat(j) * ind.ftot;
                if (lines)
                    io::writeFmt(41, fmtData, welc.cdividw(w), cid.cstaid(is), sy1.iyrmo(im),
                                 charx.xmonam(im), dat.seq(1, 19));
            }
            io::writeFmt(41, "(2('___________ '),2(' ____'),18(' _______'))");
            if (lines)
                io::writeFmt(41, fmtData, welc.cdividw(w), cid.cstaid(is), iy, ctot,
                             ioRun(&tot[1], 19));
            io::writeFmt(41, "('  ')");
        }
    }
}
