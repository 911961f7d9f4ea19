// outdivw: the diversion summary *.xdd (unit 33) from the diversion binary file *.b43 (unit 43,
// header read: numtop, iystr0).
//
// One page per river node, in network order (or per entry of the output request list when
// bases.ioutx is 1, each at its structure's node): the structure at the node (from the node's
// record of the file's second month: value 35 the item code, value 36 the number of structures
// there), its structure data block, then per year of the study period twelve monthly lines of the
// 29 accounting values times fmo(m), the location and the right that controlled the node, and a
// total line (each converted value times ftot: the twelve-month average for cfs, the sum
// otherwise). Item codes: 0 a plain node; n diversion n; 5000 + n instream flow n; 7500 + n
// reservoir n; 10000 + n plan n; 12500 + n well structure n; -(10000 + k) gauge k alone; a
// structure's code is negated at a gauge node. isigfig 0, 1 or 2 gives the decimals of the values;
// any other value leaves the data and total lines out (a warning says so in the log).
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <string>

namespace {


const std::string& headingLine(int i) {
    static const std::string h[5] = {
        placedLine(257, {{144, "Shortage"},
                     {168, "Water"},
                     {174, "Use"},
                     {201, "Station"},
                     {209, "In/Out"},
                     {238, "Station"},
                     {246, "Balance"}}),
        placedLine(258, {{41, "Demand"},
                     {61, "From"},
                     {66, "River"},
                     {72, "By"},
                     {96, "From"},
                     {101, "Carrier"},
                     {109, "By"},
                     {116, "Carried"},
                     {139, underscores(16)},
                     {156, underscores(31)},
                     {188, underscores(39)},
                     {228, underscores(31)}}),
        placedLine(291, {{36, underscores(15)},     {52, underscores(31)},     {87, "From"},    {92, underscores(23)},
                     {116, "Exchang"}, {127, "From"},    {134, "Total"},  {142, "Total"},
                     {153, "CU"},      {169, "To"},      {177, "To"},     {189, "Upstrm"},
                     {198, "Reach"},   {205, "Return"},  {215, "Well"},   {220, "From/To"},
                     {230, "River"},   {238, "River"},   {246, "River"},  {254, "River"},
                     {262, "Avail"},   {268, "Control"}, {285, "Control"}}),
        placedLine(291, {{1, "Structure"}, {13, "River"},     {38, "Total"},   {49, "CU"},
                     {52, "Priorty"},  {60, "Storage"},   {70, "Other"},   {79, "Loss"},
                     {87, "Well"},     {92, "Priorty"},   {102, "Other"},  {111, "Loss"},
                     {118, "Other"},   {126, "SoilM"},    {133, "Supply"}, {142, "Short"},
                     {150, "Short"},   {161, "CU"},       {166, "SoilM"},  {174, "Other"},
                     {183, "Loss"},    {189, "Inflow"},   {199, "Gain"},   {207, "Flow"},
                     {212, "Deplete"}, {220, "GW"},       {223, "Stor"},   {229, "Inflow"},
                     {237, "Divert"},  {244, "by"},       {247, "Well"},   {252, "Outflow"},
                     {263, "Flow"},    {268, "Location"}, {287, "Right"}}),
        placedLine(291,
               {{1, "ID"},    {13, "ID"},   {26, "Year"}, {33, "Mo"},   {41, "NA"},   {49, "NA"},
                {56, "(+)"},  {64, "(+)"},  {72, "(+)"},  {80, "(-)"},  {88, "(+)"},  {96, "(+)"},
                {104, "(+)"}, {112, "(-)"}, {120, "(+)"}, {129, "NA"},  {137, "NA"},  {145, "NA"},
                {153, "NA"},  {161, "NA"},  {169, "NA"},  {177, "NA"},  {185, "NA"},  {192, "(+)"},
                {200, "(+)"}, {208, "(+)"}, {216, "(-)"}, {224, "(+)"}, {232, "(+)"}, {240, "(-)"},
                {248, "(-)"}, {256, "(+)"}, {265, "NA"},  {268, "NA"},  {290, "NA"}}),
    };
    return h[i];
}

void yearHeading() {
    io::writeFmt(33, "(/,a)", headingLine(0));
    for (int i = 1; i < 5; ++i) io::writeFmt(33, "(a)", headingLine(i));
    static const int nums[31] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    io::writeFmt(33, "(34x,29(4x,'(',i2,')'),' (',i2,')',16x,'(',i2,')')", ioRun(&nums[0], 31));
    io::writeFmt(33, "('___________ ____________ ____ ____',29(' _______'),"
                     "' ____________ ___________')");
}

// The stop on a record that cannot be read; with why (the file layer's account of the failed
// read) the log also names the file and the record.
[[noreturn]] void readStop(const std::string& why = std::string()) {
    const std::string named = "   Outdivw; " + why;
    if (why.empty())
        reportReadStop(
            {"   Outdivw; Requested data exceeds binary file size", "    Stopped in Outdivw"},
            {"    Stopped in Outdivw", "    See the *.log file"});
    reportReadStop({"   Outdivw; Requested data exceeds binary file size", named,
                    "    Stopped in Outdivw"},
                   {"    Stopped in Outdivw", "    See the *.log file"});
}
[[noreturn]] void badValue(const char* what, const int& v, const int& is) {
    io::writeList(ind.nlog, "   Outdivw; Problem " + std::string(what) + " " + std::to_string(v) +
                                " in the record of river node " + std::to_string(is) +
                                " is out of range");
    readStop();
}

// What a page shows of the structure at node is.
struct PageKind {
    bool gauge = true; // the gauge page header (a plain node)
    int code = 0;      // the item code as read
    int iabs = 0;      // its absolute value; 0 on a gauge or baseflow page
    FStr<12> label;    // the label of the data lines and the structure ID line
    FStr<24> name;     // the structure name
    int is2 = 0;       // the node of the "TO" location
};

PageKind pageKind(BinPages& pages, const int& is, FArray<float, 1>& dat) {
    if (pages.read(binRecord(ind.numtop, ind.iystr0, ind.iystr0, 2, ind.numsta, is), dat,
                   ind.ndivo) != IoStat::Ok)
        readStop(io::lastError());
    PageKind p;
    p.code = nint(dat(ind.ndivo - 3));
    const int num = nint(dat(ind.ndivo - 2));
    p.is2 = is;
    p.label = "NA";
    if (p.code == 0) return p;
    p.gauge = false;
    if (p.code < -10000 && num == 0) {
        const int k = -p.code - 10000;
        if (k > ind.numrun) badValue("gauge", k, is);
        p.label = "Baseflow";
        p.name = name1.runnam1(k);
        return p;
    }
    p.iabs = p.code < 0 ? -p.code : p.code;
    if (num > 1) {
        p.label = "Multiple";
        return p;
    }
    if (num != 1) return p;
    auto check = [&](int n, int count) {
        if (n < 1 || n > count) badValue("item code", p.code, is);
        return n;
    };
    if (p.iabs <= 5000) {
        const int n = check(p.iabs, ind.numdiv);
        p.label = cid.cdivid(n);
        p.name = name1.divnam1(n);
    } else if (p.iabs <= 7500) {
        const int n = check(p.iabs - 5000, ind.numifr);
        p.label = cid.cifrid(n);
        p.name = name1.xfrnam1(n);
        p.is2 = ifr.ifrst2(n);
        if (p.is2 < 1 || p.is2 > ind.numsta) badValue("reach end node", p.is2, is);
    } else if (p.iabs <= 10000) {
        const int n = check(p.iabs - 7500, ind.numres);
        p.label = cid.cresid(n);
        p.name = name1.resnam1(n);
    } else if (p.iabs <= 12500) {
        const int n = check(p.iabs - 10000, plancom.nplan);
        p.label = plancom.pid(n);
        p.name = name1.pname1(n);
    } else {
        const int n = check(p.iabs - 12500, wel.numdivw);
        p.label = welc.cdividw(n);
        p.name = name1.divnamw1(n);
    }
    return p;
}

void pageHeader(const int& is, const PageKind& p, const int& ipage) {
    if (p.gauge) {
        io::writeFmt(33, "(/,'    Gage  Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,/)",
                     names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ipage);
        io::writeFmt(33, "('    RIVER LOCATION - FROM     : ',a12,1x,a24)", cid.cstaid(is),
                     name1.stanam1(is));
        io::writeFmt(33, "('    RIVER LOCATION - TO       : ',a12,1x,a24,/)", cid.cstaid(is),
                     name1.stanam1(is));
        return;
    }
    io::writeFmt(33, "(/,'   Diversion Summary ',a5,/,3x,a80,/,3x,a80,33x,'PAGE NO. ',i3,/)",
                 names.cunitm, sy1c.headin1(1), sy1c.headin1(2), ipage);
    io::writeFmt(33, "('    STRUCTURE ID (0 = total)  : ',a12,1x,i8)", p.label, p.code);
    io::writeFmt(33, "('    STRUCTURE ACCT (0 = total): ','0')");
    io::writeFmt(33, "('    STRUCTURE NAME            : ',a24)", p.name);
    io::writeFmt(33, "('    RIVER LOCATION - FROM     : ',a12,1x,a24)", cid.cstaid(is),
                 name1.stanam1(is));
    io::writeFmt(33, "('    RIVER LOCATION - TO       : ',a12,1x,a24,/)", cid.cstaid(p.is2),
                 name1.stanam1(p.is2));
}

void dataBlock(const RightsAt& at, const int& is, const PageKind& p) {
    if (p.gauge || p.label == "Baseflow") return;
    const int none = 0;
    if (p.iabs >= 1 && p.iabs <= 7500)
        outwr2(at, 1, is, none, 33);
    else if (p.iabs >= 7501 && p.iabs <= 10000)
        outwr2(at, 2, is, none, 33);
    else if (p.iabs >= 12501 && p.iabs <= 15000)
        outwr2(at, 6, is, p.iabs - 12500, 33);
}

// Above 24 river nodes the line is written for the first entry, every 25th after the last one
// written, and the entry whose node index equals the number of entries nentry.
void progress(const int& i, const int& is, const int& nentry, int& ilast) {
    bool show = ind.numsta <= 24 || i == 1 || i - ilast >= 25 || is == nentry;
    if (!show) return;
    ilast = i;
    const float pct = (float)is / (float)ind.numsta * 100.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Diversion & Stream Summary',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 i, ind.numsta, pct);
}

} // namespace

void outdivw() {
    io::writeFmt(io::kScreen, "(/,72('_'),/,'  Subroutine ',a8)", "OutDivW ");
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Subroutine ',a8)", "OutDivW ");
    outtop(33, 1, 16);
    reportPeriodCheck("Outdivw");

    const int isig = ind.isigfig;
    const bool lines = isig >= 0 && isig <= 2;
    if (!lines)
        io::writeList(ind.nlog, "   Outdivw; Warning isigfig = " + std::to_string(isig) +
                                    " is not 0, 1 or 2; the data and total lines are left out");
    static const char* const kData[3] = {"(a12,a12,i5,2x,a3,29f8.0,1x,a12,f12.3)",
                                         "(a12,a12,i5,2x,a3,29f8.1,1x,a12,f12.3)",
                                         "(a12,a12,i5,2x,a3,29f8.2,1x,a12,f12.3)"};
    const char* fmtData = lines ? kData[isig] : kData[0];

    FArray<float, 1> dat;
    dat.dimension("dat", 40);
    float tot[30];
    const float nocall = -1.0f;
    const FStr<3> ctot = "TOT";
    const FStr<12> cna = "NA";
    int ipage = 0, ilast = 0;
    // The requested entries in list order, each at the river node of its structure; else every
    // river node in network order.
    int iid = 0;
    const bool listed = reportRequest(0, iid);
    const int nentry = listed ? iid : ind.numsta;
    RightsAt rights;
    outwr2Index(rights);
    BinPages pages(43, ind.numtop, ind.numsta, binFirstStep(ind.iystr0, ind.iystr, false),
                   binLastStep(ind.iystr0, ind.iyend, false));
    for (int i = 1; i <= nentry; ++i) {
        int is = i;
        if (listed) {
            int ir = 0, ir2 = 0;
            getid(bases.idtype(i), is, ir, ir2, cid.idreq(i));
            if (is < 1) continue; // not found, or an operating rule
        }
        progress(i, is, nentry, ilast);
        const PageKind p = pageKind(pages, is, dat);
        ++ipage;
        pageHeader(is, p, ipage);
        dataBlock(rights, is, p);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            yearHeading();
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            for (int j = 1; j <= 29; ++j) tot[j] = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                if (pages.read(binRecord(ind.numtop, ind.iystr0, iy, im, ind.numsta, is), dat,
                               ind.ndivo) != IoStat::Ok)
                    readStop(io::lastError());
                for (int j = 1; j <= ind.ndivo - 4; ++j) dat(j) = dat(j) * ind.fmo(im);
                for (int j = 1; j <= 29; ++j) tot[j] += dat(j) * ind.ftot;
                // The location that controlled the node and the right in control.
                const int ix = nint(dat(ind.ndivo - 1));
                const int ishort = nint(dat(14));
                FStr<12> cloc = cna;
                float cright = dat(ind.ndivo);
                if (ix >= 1) {
                    if (ix > ind.numsta) badValue("control location", ix, is);
                    cloc = cid.cstaid(ix);
                    if (ix == is) {
                        cloc = "Hgate_Limit";
                        cright = -1.0f;
                    }
                } else if (ix == 0 && ishort >= 1) {
                    cloc = "Cap/Wr_Limit";
                    cright = -1.0f;
                } else if (ix < 0 && ishort >= 1) {
                    cright = -1.0f;
                }
                if (lines)
                    io::writeFmt(33, fmtData, p.label, cid.cstaid(is), sy1.iyrmo(im),
                                 charx.xmonam(im), dat.seq(1, 29), cloc, cright);
            }
            io::writeFmt(33, "(2('___________ '),2(' ____'),29(' _______'),"
                             "' ____________ ___________')");
            if (lines)
                io::writeFmt(33, fmtData, p.label, cid.cstaid(is), iy, ctot, ioRun(&tot[1], 29),
                             cna, nocall);
            io::writeFmt(33, "('  ')");
        }
    }
}
