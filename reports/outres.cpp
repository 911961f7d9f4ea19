// outres: the reservoir summary *.xre (unit 34) from the reservoir binary file *.b44 (unit 44,
// header read: numtop, iystr0, nreso).
//
// For every reservoir that is on, in index order: a page for the reservoir as a whole (account 0,
// with the structure data block of the reservoirs at its node) and a page per owner account. Each
// page holds per year of the study period twelve monthly lines of the 23 storage and release
// terms times fmo(m) (af or the report unit) and a total line: the flow terms add their converted
// months times ftot (the twelve-month average for cfs, the sum otherwise); the initial storage is
// January's (the first model month's), the end-of-month content the last month's, and the target
// and fill limits are -1. A month's records are the active reservoirs in index order, each a
// total record and then one record per account; value 27 is the record's account number, value
// 28 the reservoir's number of accounts plus one. The pages are walked from the reservoir's
// accounts (nowner), and each record read must carry the account and count of its page, so a
// foreign or damaged file stops the run instead of paging wrongly. isigfig 0, 1 or 2 gives the
// decimals; any other value leaves the month and total lines out (a warning says so in the log).
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {


const std::string& headingLine(int i) {
    static const std::string h[5] = {
        placedLine(198,
               {{105, "From"}, {110, "Storage"}, {118, "to"}, {184, "Station"}, {192, "Balance"}}),
        placedLine(211, {{46, "From"},
                     {51, "River"},
                     {57, "by"},
                     {73, "From"},
                     {78, "Carrier"},
                     {86, "by"},
                     {101, underscores(23)},
                     {157, "Targt_0"},
                     {169, "BOM"},
                     {173, underscores(39)}}),
        placedLine(211, {{29, "Initial"},
                     {37, underscores(31)},
                     {69, underscores(23)},
                     {95, "Total"},
                     {103, "River"},
                     {111, "River"},
                     {117, "Carrier"},
                     {127, "Total"},
                     {142, "Seep"},
                     {147, "&"},
                     {153, "EOM"},
                     {158, "Stor_n"},
                     {166, "Decree"},
                     {175, "River"},
                     {183, "River"},
                     {191, "River"},
                     {199, "River"},
                     {207, "River"}}),
        placedLine(211, {{1, "Reservoir"}, {29, "Storage"}, {37, "Priorty"}, {45, "Storage"},
                     {55, "Other"},    {64, "Loss"},    {69, "Priorty"}, {79, "Other"},
                     {88, "Loss"},     {94, "Supply"},  {101, "For"},    {105, "Use"},
                     {109, "For"},     {113, "Exc"},    {117, "for"},    {121, "Use"},
                     {125, "Release"}, {136, "Evap"},   {143, "Spill"},  {149, "Content"},
                     {159, "Limit"},   {167, "Limit"},  {174, "Inflow"}, {181, "Release"},
                     {190, "Divert"},  {197, "by"},     {200, "Well"},   {205, "Outflow"}}),
        placedLine(211,
               {{1, "ID"},    {15, "Acc"},  {19, "Year"}, {26, "Mo"},   {34, "NA"},   {41, "(+)"},
                {49, "(+)"},  {57, "(+)"},  {65, "(-)"},  {73, "(+)"},  {81, "(+)"},  {89, "(-)"},
                {98, "NA"},   {105, "(-)"}, {113, "(-)"}, {121, "(-)"}, {130, "NA"},  {137, "(-)"},
                {145, "(-)"}, {154, "NA"},  {162, "NA"},  {170, "NA"},  {177, "(+)"}, {185, "(+)"},
                {193, "(-)"}, {201, "(-)"}, {210, "NA"}}),
    };
    return h[i];
}

void yearHeading() {
    for (int i = 0; i < 5; ++i) io::writeFmt(34, "(a)", headingLine(i));
    static const int nums[23] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    io::writeFmt(34, "(27x,23(4x,'(',i2,')'))", ioRun(&nums[0], 23));
    io::writeFmt(34, "('___________  ____ ____ ____',23(' _______'))");
}

[[noreturn]] void readStop() {
    reportReadStop({"   OutRes; Requested data exceeds binary file size", "    Stopped in OutRes"},
                   {"    Stopped in OutRes", "    See the *.log file"});
}

void progress(const int& nr, int& icount) {
    ++icount;
    if (icount <= 24) return;
    const float pct = (float)nr / (float)ind.numres * 100.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Reservoir Summary',i5,' of ',i5,'; or ',f8.0,' % Complete')",
                 nr, ind.numres, pct);
    icount = 0;
}

void pageHeader(const int& nr, const int& iacc, const int& ipage) {
    FStr<12> owner = "Total";
    float amount = rs1.volmax(nr);
    if (iacc > 0) {
        const int k = rs1.nowner(nr) - 1 + iacc;
        owner = cid.ownnam(k);
        amount = rs1.ownmax(k);
    }
    const int is = rs2.irssta(nr);
    FStr<24> loc;
    if (is >= 1 && is <= ind.numsta) loc = name1.stanam1(is);
    io::writeFmt(34, "(/,'   Reservoir Summary ',a5,/,3x,a80,/,3x,a80,53x,'PAGE NO. ',i3,/)",
                 names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ipage);
    io::writeFmt(34, "('    RESERVOIR ID              : ',a12)", cid.cresid(nr));
    io::writeFmt(34, "('    RESERVOIR NAME            : ',a24)", name1.resnam1(nr));
    io::writeFmt(34,
                 "('    RESERVOIR ACCOUNT & AMOUNT: ',i2,1x,f8.0,'; where account 0 is the total')",
                 iacc, amount);
    io::writeFmt(34, "('    RESERVOIR OWNER           : ',a12)", owner);
    io::writeFmt(34, "('    RIVER LOCATION            : ',a24,/)", loc);
}

// The record of a page must belong to it: account iacc of a reservoir of nacc accounts.
void checkRecord(const int& irec, const FArray<float, 1>& dat, const int& iacc, const int& nacc) {
    const int ia = nint(dat(27)), na = nint(dat(28));
    if (ia == iacc && na == nacc + 1) return;
    io::writeList(ind.nlog, "   OutRes; Problem record " + std::to_string(irec) +
                                " of the reservoir binary file holds account " +
                                std::to_string(ia) + " of " + std::to_string(na) +
                                "; expected account " + std::to_string(iacc) + " of " +
                                std::to_string(nacc + 1));
    reportReadStop({"    Stopped in OutRes"}, {"    Stopped in OutRes", "    See the *.log file"});
}

} // namespace

void outres() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,'  Subroutine ',a8)", "OutRes  ");
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Subroutine ',a8)", "OutRes  ");
    if (ind.nreso != 29) {
        io::writeList(ind.nlog, "   OutRes; Problem the reservoir binary record holds " +
                                    std::to_string(ind.nreso) + " values, not 29");
        io::writeList(ind.nlog, "  Stopped in OutRes");
        io::writeLine(io::kScreen, "");
        stopRun(1);
    }
    outtop(34, 1, 17);
    if (ind.nrsact == 0 && ind.numres == 0) {
        io::writeFmt(34, "(a)", " NO ACTIVE RESERVOIR FOR THE CURRENT JOB");
        return;
    }
    reportPeriodCheck("OutRes");

    const int isig = ind.isigfig;
    const bool lines = isig >= 0 && isig <= 2;
    if (!lines)
        io::writeList(ind.nlog, "   OutRes; Warning isigfig = " + std::to_string(isig) +
                                    " is not 0, 1 or 2; the month and total lines are left out");
    static const char* const kData[3] = {"(a12,i5,i5,2x,a3,23f8.0)", "(a12,i5,i5,2x,a3,23f8.1)",
                                         "(a12,i5,i5,2x,a3,23f8.2)"};
    const char* fmtData = lines ? kData[isig] : kData[0];
    const int nper = ind.nrsact + ind.numown;
    const FStr<3> ctot = "TOT";

    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    float tot[30];
    int ipage = 0, icount = 25;
    RightsAt rights;
    outwr2Index(rights);
    for (int nr = 1; nr <= ind.numres; ++nr) {
        if (rs1.iressw(nr) == 0) continue;
        progress(nr, icount);
        const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
        const int ip0 = binResPosition(nr);
        for (int iacc = 0; iacc <= nacc; ++iacc) {
            ++ipage;
            pageHeader(nr, iacc, ipage);
            if (iacc == 0) {
                const int none = 0;
                outwr2(rights, 2, rs2.irssta(nr), none, 34);
            }
            for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
                yearHeading();
                year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
                for (int j = 1; j <= 29; ++j) tot[j] = 0.0f;
                tot[17] = -1.0f;
                tot[18] = -1.0f;
                int iacx = iacc;
                for (int im = 1; im <= 12; ++im) {
                    const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, nper, ip0 + iacc);
                    if (binRead(44, irec, dat, ind.nreso) != IoStat::Ok) readStop();
                    checkRecord(irec, dat, iacc, nacc);
                    for (int j = 1; j <= 26; ++j) dat(j) = dat(j) * ind.fmo(im);
                    for (int j = 2; j <= 15; ++j) tot[j] += dat(j) * ind.ftot;
                    for (int j = 19; j <= 26; ++j) tot[j] += dat(j) * ind.ftot;
                    if (im == 1) tot[1] = dat(1);
                    if (im == 12) tot[16] = dat(16);
                    iacx = nint(dat(27));
                    if (lines)
                        io::writeFmt(34, fmtData, cid.cresid(nr), iacx, sy1.iyrmo(im),
                                     charx.xmonam(im), dat.seq(1, 23));
                }
                io::writeFmt(34, "('___________  ____ ____ ____',23(' _______'))");
                if (lines)
                    io::writeFmt(34, fmtData, cid.cresid(nr), iacx, iy, ctot, ioRun(&tot[1], 23));
                io::writeFmt(34, "('  ')");
            }
        }
    }
}
