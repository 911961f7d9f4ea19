// outxss: the structure summary *.xss (unit 40) from the structure summary binary file *.b67
// (unit 67, header read: numtop, iystr0).
//
// One page per record position of a month, 1 to numdxw: the diversion structures, then the well
// structures tied to no diversion; or, when bases.ioutx is 1 and the output request file lists
// IDs, one page per listed diversion or sole-source well in list order. The structure of a position
// comes from its record of the file's second month: value 31 the kind (3 a well-only structure,
// below 3 a diversion), value 32 the diversion index, value 33 the well index, each taken by
// dropping the fraction. A page holds the structure data block, then per year of the study period
// twelve monthly lines of the 30 values times fmo(m) and an annual line: flows add their converted
// months times ftot (the twelve-month average for cfs, the sum otherwise); areas, efficiencies, the
// well capacity and the soil storage show the last month; the two actual efficiencies are worked
// out from the annual values. A grand line at the end adds every month of every page without
// weighting. isigfig 0 writes no decimals, any other value one.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {


const std::string& headingLine(int i) {
    static const std::string h[4] = {
        placedLine(248, {{43, "Area"},
                     {70, "Demand"},
                     {82, "Max"},
                     {86, "Efficiency"},
                     {124, "Surface"},
                     {132, "Water"},
                     {183, "Ground"},
                     {190, "Water"},
                     {229, "Consumptive"},
                     {241, "Use"}}),
        placedLine(263, {{25, underscores(39)},
                     {65, underscores(15)},
                     {81, underscores(15)},
                     {98, underscores(62)},
                     {161, underscores(55)},
                     {220, "Soil"},
                     {225, underscores(23)},
                     {251, "Total"},
                     {261, "IWR"}}),
        placedLine(263, {{1, "ID"},       {15, "Year"},    {21, "Mon"},      {26, "SW"},
                     {29, "Fld"},     {34, "SW"},      {37, "Spr"},      {42, "GW"},
                     {45, "Fld"},     {50, "GW"},      {53, "Spr"},      {59, "Total"},
                     {67, "Total"},   {78, "CU"},      {82, "FldEff"},   {90, "SprEff"},
                     {98, "Divert"},  {106, "ConEff"}, {113, "ConLoss"}, {123, "To"},
                     {126, "CU"},     {129, "To"},     {132, "Soil"},    {138, "Return"},
                     {148, "Loss"},   {154, "ActEff"}, {161, "Pumping"}, {169, "Capacty"},
                     {179, "To"},     {182, "CU"},     {185, "To"},      {188, "Soil"},
                     {194, "Return"}, {204, "Loss"},   {210, "ActEff"},  {217, "Storage"},
                     {227, "SW&GW"},  {236, "Soil"},   {243, "Total"},   {250, "Return"},
                     {259, "Short"}}),
        std::string(23, ' ') +
            [] {
                std::string s;
                for (int n = 0; n < 30; ++n) s += "      NA";
                return s;
            }(),
    };
    return h[i];
}

void yearHeading() {
    for (int i = 0; i < 4; ++i) io::writeFmt(40, "(a)", headingLine(i));
    static const int nums[30] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    io::writeFmt(40, "(23x,30(4x,'(',i2,')'))", ioRun(&nums[0], 30));
    io::writeFmt(40, "('____________  ____ ____',30(' _______'))");
}

[[noreturn]] void readStop() {
    reportReadStop({"   Outxss; Problem binary file size exceeded", "    Stopped in Outxss"},
                   {"    Stopped in Outxss", "    See the *.log file"});
}

void progress(const int& i, const int& iprev, const int& nentry, int& ilast) {
    const int n = wel.numdxw;
    const bool show = n < 25 || i == 1 || i - ilast >= 25 || iprev == nentry;
    if (!show) return;
    ilast = i;
    // A data set without diversions or wells has no share to show: its line reads 0 %.
    const float pct = n > 0 ? (float)i / (float)n * 100.0f : 0.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Structure Summary (*.xss)',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 iprev, n, pct);
}

// The two actual efficiencies (percent) from the other values of a line.
void efficiencies(float* v) {
    v[17] = v[10] > 0.001f ? (v[13] + v[14] - v[27]) / v[10] * 100.0f : 0.0f;
    v[24] = v[18] > 0.001f ? (v[20] + v[21]) / v[18] * 100.0f : 0.0f;
}

// Columns whose annual and grand values are the last month's.
constexpr int kLast[10] = {1, 2, 3, 4, 5, 8, 9, 11, 19, 25};

} // namespace

void outxss() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,'  Subroutine ',a8)", "OutXss  ");
    if (ind.ichk == 94) io::writeFmt(ind.nlog, "(/,72('_'),/,'  Subroutine ',a8)", "OutXss  ");
    float grand[34];
    for (int j = 1; j <= 33; ++j) grand[j] = 0.0f;
    outtop(40, 1, 40);
    reportPeriodCheck("Outxss");

    const char* fmtData =
        ind.isigfig == 0 ? "(a12,1x,i5,2x,a3,30f8.0)" : "(a12,1x,i5,2x,a3,30f8.1)";
    const char* fmtUnder = "('____________',2(' ____'),30(' _______'))";
    const FStr<3> ctot = "TOT";
    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    float ann[34];
    FStr<12> cid1 = "NA"; // the ID of the last page written
    int ipage = 0, ilast = 0, iprev = 0;
    int iid = 0;
    const bool listed = reportRequest(7, iid);
    const int nentry = listed ? iid : wel.numdxw;
    RightsAt rights;
    outwr2Index(rights);
    BinPages pages(67, ind.numtop, wel.numdxw, binFirstStep(ind.iystr0, ind.iystr, false),
                   binLastStep(ind.iystr0, ind.iyend, false));

    for (int i = 1; i <= nentry; ++i) {
        ++ipage;
        progress(i, iprev, nentry, ilast);
        int iw = i, kind = 0, nd = 0, nw = 0;
        bool wellPage = false;
        if (listed) {
            // A requested ID is a diversion (its own position), else a well tied to no diversion
            // (its position after the diversions); a well that supplements a diversion is
            // reported under the diversion's ID.
            int is = 0, ir = 0, ir2 = 0;
            getid(-3, is, ir, ir2, cid.idreq(i));
            if (ir > 0) {
                nd = ir;
                iw = ir;
            } else {
                getid(7, is, ir, ir2, cid.idreq(i));
                if (ir < 1) continue;
                if (wel.idivcow2(ir) != 0) {
                    io::writeFmt(ind.nlog,
                                 "('  Outxss; Warning requested output for well ID ',a12,"
                                 "' but it is a D&W structure.',/,"
                                 "'  To fix use D&W ID but for now this ID has been skipped')",
                                 cid.idreq(i));
                    continue;
                }
                nw = ir;
                iw = ind.numdiv + ir2;
                wellPage = true;
            }
            iprev = iw;
        } else {
            iprev = iw;
            if (pages.read(binRecord(ind.numtop, ind.iystr0, ind.iystr0, 2, wel.numdxw, iw), dat,
                           33) != IoStat::Ok)
                readStop();
            kind = (int)dat(31), nd = (int)dat(32), nw = (int)dat(33);
            wellPage = kind == 3;
        }
        const bool ok = wellPage ? nw >= 1 && nw <= wel.numdivw : nd >= 1 && nd <= ind.numdiv;
        if (!ok) {
            io::writeList(ind.nlog, "   Outxss; Problem record position " + std::to_string(iw) +
                                        " holds kind " + std::to_string(kind) + ", diversion " +
                                        std::to_string(nd) + " and well " + std::to_string(nw) +
                                        ", out of range");
            reportReadStop({"    Stopped in Outxss"},
                           {"    Stopped in Outxss", "    See the *.log file"});
        }
        const FStr<12> id = wellPage ? welc.cdividw(nw) : cid.cdivid(nd);
        const FStr<24> name = wellPage ? name1.divnamw1(nw) : name1.divnam1(nd);
        cid1 = id;

        io::writeFmt(40, "(a)", "\f");
        io::writeFmt(40, "('   Structure Summary ',a5,/,2x,a80,/,2x,a80,33x,'PAGE NO. ',i3,/)",
                     names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ipage);
        io::writeFmt(40, "('    STRUCTURE ID (0 _ total)  : ',a12)", id);
        io::writeFmt(40, "('    STRUCTURE ACCT (0 _ total): ','0')");
        io::writeFmt(40, "('    STRUCTURE NAME            : ',a24,/)", name);
        if (wellPage)
            outwr2(rights, 6, wel.idvstaw(nw), nw, 40);
        else {
            const int none = 0;
            outwr2(rights, 1, dv1.idvsta(nd), none, 40);
        }

        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            yearHeading();
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int j = 1; j <= 33; ++j) ann[j] = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                if (pages.read(binRecord(ind.numtop, ind.iystr0, iy, im, wel.numdxw, iw), dat,
                               33) != IoStat::Ok)
                    readStop();
                for (int j = 1; j <= 30; ++j) {
                    dat(j) = dat(j) * ind.fmo(im);
                    ann[j] += dat(j) * ind.ftot;
                    grand[j] += dat(j);
                }
                for (int j : kLast) {
                    ann[j] = dat(j);
                    grand[j] = dat(j);
                }
                io::writeFmt(40, fmtData, id, sy1.iyrmo(im), charx.xmonam(im), dat.seq(1, 30));
            }
            efficiencies(ann);
            io::writeFmt(40, fmtUnder);
            io::writeFmt(40, fmtData, id, iy, ctot, ioRun(&ann[1], 30));
            io::writeFmt(40, "('  ')");
        }
    }

    efficiencies(grand);
    io::writeFmt(40, fmtUnder);
    io::writeFmt(40, fmtData, cid1, sy1.iyrmo(13), ctot, ioRun(&grand[1], 30));
}
