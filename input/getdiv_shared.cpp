// Steps of the diversion station readers that both file versions take alike: getdiv (v2 0, the
// fixed-column file) and getdiv2 (v2 1, the free-format files). Each names its reader in its
// messages; where the two write a message differently (getdiv2 puts the rule before its
// warnings, getdiv a blank line) the version decides.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
std::string readerName(int v2) { return v2 ? "GetDiv2" : "GetDiv"; }
// The head of a warning: getdiv2's has the rule, getdiv's is a blank line.
LineHead warningHead(int v2) { return v2 ? LineHead::blankAndRule : LineHead::blank; }
} // namespace

void getdiv_start() {
    dv3.diveff.clear();
    dv3.divefc.clear();
    ind.ndivin = 0;
    ind.numuse = 0;
    ind.numrtn = 0;
    divownc.numownd = 0;
}

void getdiv_stop(const int& v2) {
    if (v2) stopIn("GetDiv2");
    logRule(ind.nlog);
    stopWith("  Stopped in GetDiv, see the log file (*.log)", "  GetDiv; Stopped in GetDiv");
}

void getdiv_toomany(const int& v2, std::string_view line) {
    logRule(ind.nlog);
    logRule(io::kScreen);
    logAndScreen(ind.nlog, line);
    getdiv_stop(v2);
}

void getdiv_negative(const int& v2, const FStr<12>& id, const char* what, const int& n) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,a,a,i8)",
                 "  " + readerName(v2) + "; Problem diversion id = ", id,
                 " has a negative number of ", what, " = ", n);
    getdiv_stop(v2);
}

void getdiv_ownerlimit(const int& v2, const int& n) {
    if (divownc.numownd + n <= divownc.maxownd) return;
    getdiv_toomany(v2, io::formatLine("(a,i5)",
                                      " " + readerName(v2) +
                                          "; Problem. Too MANY DIVERSION OWNERS,"
                                          "       MAXIMUM = ",
                                      divownc.maxownd));
}

int getdiv_user(const int& v2) {
    const int nu = ind.numuse + 1;
    if (nu > ind.maxuse)
        getdiv_toomany(
            v2, io::formatLine("(a,i5,a,i5)",
                               "  " + readerName(v2) + "; Problem. Too MANY DIVERSION USERS      ",
                               nu, "  MAXIMUM = ", ind.maxuse));
    ind.numuse = nu;
    return nu;
}

void getdiv_demand(const int& v2, const int& nu, const FStr<12>& id, bool& anyDemand,
                   bool& anyMonthly) {
    const int nlog = ind.nlog;
    const std::string rn = readerName(v2);
    int& code = dv1.idvcom(nu);
    if (ind.ioptio == 1 || ind.ioptio == 9) {
        if (code == 2 || code == 4) {
            code = 5;
            baseflowAnnual(nlog, rn, warningHead(v2));
        }
        // Historic diversions would be weighted by the efficiency as an irrigation requirement.
        if (code == 3) {
            logRule(nlog);
            io::writeLine(nlog, "  " + rn +
                                    "; Problem, In Baseflow mode yet diversion code"
                                    " in *.dds says IWR data provided (idvcom = 3)."
                                    " for ID = " +
                                    std::string(id.view()));
            io::writeLine(nlog, "          Set to 1 to avoid having historic diversion"
                                " data weighted by efficiency.");
            code = 1;
        }
        baseflowDemandType(nlog, rn, warningHead(v2));
    }
    if (code != 5) {
        ++ind.ndivin;
        anyDemand = true;
        if (code == 1 || code == 3) anyMonthly = true;
    }
}

void getdiv_last(const int& v2, const int& nd) {
    if (nd != ind.maxdiv - 1) return;
    getdiv_toomany(v2, io::formatLine("(a,a,i5)", " " + readerName(v2) + "; Problem.",
                                      " Too MANY DIVERSION PROJECTS,     MAXIMUM = ", ind.maxdiv));
}

void getdiv_count(const int& v2, const int& nd) {
    ind.numdiv = nd - 1 > 0 ? nd - 1 : 0;
    io::writeLine(ind.nlog, "");
    io::writeFmt(ind.nlog, "(a,i5)",
                 "  " + readerName(v2) + "; Number of Diversions       = ", ind.numdiv);
}

void getdiv_index() {
    const int numdiv = ind.numdiv;
    dv1.nduser(1) = 1;
    divownc.ndown(1) = 1;
    for (int i = 1; i <= numdiv; ++i) {
        dv1.nduser(i + 1) += dv1.nduser(i);
        divownc.ndown(i + 1) += divownc.ndown(i);
    }
    // Owners read for a station that is not counted (a blank one, or one cut off by the end of
    // the file) are not kept.
    divownc.numownd = divownc.ndown(numdiv + 1) - 1;
}

void getdiv_rtnnodes(const int& v2, const int& numstax) {
    if (ind.numrtn <= 0) return;
    FArray<char, 1>& flag = returnNodeFlags(numstax);
    for (int k = 1; k <= ind.numrtn; ++k) flag(dv2.irnsta(k)) = 1;
    if (!appendReturnNodes(flag, ind.nlog, readerName(v2), LineHead::blankAndRule)) getdiv_stop(v2);
}
