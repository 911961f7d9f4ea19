// chekres: the balance check of reservoir nr that the reservoir rules make before (in 0) and
// after (in 1) they book storage. The sum of the contents curown of the reservoir's accounts
// nowner(nr) .. nowner(nr + 1) - 1, negative contents counted as 0, is compared with the content
// cursto(nr) (af): less than 1 af apart the content takes the sum; more than 10 af apart the run
// stops with both and the account table; in between nothing changes. isub is the caller's slot
// in the name table (1..60; outside it the run stops); iyr and mon are printed only. A reservoir
// or account range outside the tables is reported in the log and the check skipped.
#include "accounting.h"

#include <cmath>

#include "control/control.h"

namespace {
// The callers' names by slot; slots 1 to 14 and 45 to 54 follow the rule types of that number.
const char* const kCaller[60] = {
    "Powres",   "Divres",  "Divres",   "Divrpl",   "Resrpl",  "Rsrspu",  "Carrpl", "OopBook2",
    "Powsea",   "Replace", "Divcar",   "Reoper",   "Ifrrigx", "Divcar1", "Dozer",  "Evasec",
    "DirectEx", "ResRg1P", "DivResP2", "DivrplP",  "DivresR", "DivrplR", "ResRg1", "PowRes2",
    "ResRgP",   "WelRech", "",         "",         "",        "",        "",       "",
    "",         "",        "",         "",         "",        "",        "",       "",
    "",         "",        "",         "",         "DivCarL", "",        "",       "PowResP",
    "DivRplP2", "",        "FlowRes",  "DivMultR", "QZStore", "QZFlow",  "",       "",
    "",         "",        "",         ""};

void rangeReport(int nlog, const char* problem, const char* heading) {
    io::writeLine(nlog, " ");
    io::writeLine(nlog, problem);
    io::writeLine(nlog, std::string("  Chekres; ").append(heading));
}
} // namespace

void chekres(const int& nlog, const int& maxres, const int& in, const int& isub, const int& iyr,
             const int& mon, const int& nr, const FArray<int, 1>& nowner,
             const FArray<float, 1>& curown, FArray<float, 1>& cursto,
             const FArray<FStr<12>, 1>& cresid) {
    if (isub < 1 || isub > 60) {
        io::writeLine(nlog, "    Stopped in Chekres");
        io::writeLine(nlog, "    See the *.log file");
        io::writeLine(nlog, "    Stopped in Chekres; number of operating rules > 60");
        stopIn("Chekres");
    }
    const FStr<12> subtyp = kCaller[isub - 1];
    const FStr<6> cin = in == 0 ? "Into  " : "Out of";

    if (nr < 1 || nr > maxres) {
        rangeReport(nlog, "  Chekres; Problem nr > maxres", " subtyp       isub   nr maxres");
        io::writeFmt(nlog, "(2a12, 20i5)", "  Chekres; ", subtyp, isub, nr, maxres);
        return;
    }
    // The accounts index the account tables, whose bound is maxown.
    const int iri = nowner(nr);
    const int ire = nowner(nr + 1) - 1;
    if (nowner(nr + 1) < 2 || iri < 1 || iri > ind.maxown || ire > ind.maxown) {
        rangeReport(nlog, "  Chekres; Problem with iri or ire",
                    " subtyp       isub   nr  iri  ire maxres");
        io::writeFmt(nlog, "(2a12, 20i5)", "  Chekres; ", subtyp, isub, nr, iri, ire, maxres);
        return;
    }

    float sum = 0.0f;
    for (int ir = iri; ir <= ire; ++ir) {
        float c = curown(ir);
        if (c < 0.0f) c = 0.0f;
        sum += c;
    }
    if (std::fabs(sum - cursto(nr)) < 1.0f) cursto(nr) = sum;

    const float delta = std::fabs(sum - cursto(nr));
    if (!(delta > 10.0f)) return;

    io::writeFmt(nlog,
                 "(/, '  Chekres; ',a8, 1x, a6, ' subroutine ', a12,/ "
                 "'           Delta = ', f10.3,// '  Chekres; Input data:',/ "
                 "'  Iyr  Mon   Nr Cresid               Sum      Cursto', '       Delta',/ "
                 "' ---- ---- ---- ------------',3(' -----------'),/, i5, i5, i5, 1x, a12, "
                 "20f12.3)",
                 "Problem ", cin, subtyp, delta, iyr, mon, nr, cresid(nr), sum, cursto(nr), delta);
    io::writeFmt(nlog, "(//, '   ir  cursto(ir)',/ ' ____ ___________')");
    for (int ir = iri; ir <= ire; ++ir) io::writeFmt(nlog, "(i5, f12.2)", ir, curown(ir));
    io::writeFmt(nlog, "(' ____ ___________',/ 'T_Sum', f12.2)", sum);
    io::writeFmt(nlog, "('T_Res', f12.2)", cursto(nr));
    const float signedDelta = sum - cursto(nr);
    io::writeFmt(nlog, "(' ____ ___________',/ 'Delta', f12.2)", signedDelta);
    const char* stopped = "  Stopped in Chekres, see log file (*.log)";
    stopWith(stopped, stopped);
}
