// datinp_ctl: the control-file step of the data-set driver. Sets the control values to their
// starting values, opens the control file (*.ctl, response slot 2) on unit 1, reads it in the
// positional form (one value a line in a fixed order) or the keyed form ("Key = value" lines,
// chosen when the first data line begins with "Title"), applies the study years given on the
// command line, checks the years, sets the calendar of the year type, derives the output unit
// labels and the factors from cfs to the output units (fmo monthly, fdy daily, faf acre-feet,
// ftot the annual column), writes the switch summary and the value echo to the log, checks that
// the switches fit together and closes unit 1. Any failure ends the run through the driver's
// failure stop. gwmaxrc returns the maximum stream loss (cfs), which the network step gives to
// every river node when the well control is 2.
#include "control.h"

#include <cctype>
#include <charconv>
#include <string>

namespace {

constexpr std::string_view kReviseTheControlFile =
    "          Recommend you revise the control file (*.ctl)";

// ---- reading ------------------------------------------------------------------------------------

// One value as the readers return it: only the member of the requested type is set.
struct Value {
    int i = 0;
    float r = 0.0f;
    FStr<12> c;
};
enum ValueType { kInt = 0, kReal = 1, kText = 2, kTitle = 3 };

// The next value of the positional form.
Value ctlValue(int iok, ValueType type) {
    Value v;
    getctl(unit::control, iok, type, v.i, v.r, v.c);
    return v;
}
int ctlInt(int iok) { return ctlValue(iok, kInt).i; }
float ctlReal(int iok) { return ctlValue(iok, kReal).r; }
FStr<12> ctlText(int iok) { return ctlValue(iok, kText).c; }

// The value of `key` in the keyed form; a title goes straight into `title`, which keeps its
// value when the key is not found.
Value keyValue(int iok, ValueType type, const char* key, FStr<80>& title) {
    Value v;
    getctlc(ind.nlog, unit::control, iok, type, FStr<24>(key), v.i, v.r, v.c, title);
    return v;
}
Value keyValue(int iok, ValueType type, const char* key) {
    FStr<80> unused;
    return keyValue(iok, type, key, unused);
}
int keyInt(int iok, const char* key) { return keyValue(iok, kInt, key).i; }
float keyReal(int iok, const char* key) { return keyValue(iok, kReal, key).r; }
FStr<12> keyText(int iok, const char* key) { return keyValue(iok, kText, key).c; }
void keyTitle(const char* key, FStr<80>& title) { keyValue(0, kTitle, key, title); }

// ---- keyed switch texts ------------------------------------------------------------------------

// A word accepted for a keyed switch and the code it stands for.
struct Word {
    const char* text;
    int code;
};
const Word kTimeStepWords[] = {{"MONTHLY", 0}, {"DAILY", 1}};
const int kTimeStepCodes[] = {0, 1, 2};
const Word kUnitWords[] = {{"CFS", 1},    {"AF", 2},     {"ACFT", 2}, {"KAF", 3},
                           {"CFS-AF", 4}, {"CFS_AF", 4}, {"CMS", 5}};
const int kUnitCodes[] = {1, 2, 3, 4, 5};
const int kFlowCodes[] = {1, 2};
const int kDemandCodes[] = {0, 1, 2, 3, 4, 5};

bool sameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (std::toupper((unsigned char)a[k]) != std::toupper((unsigned char)b[k])) return false;
    return true;
}

// The code of a keyed switch text: an integer code as written ("1") or one of the words
// (any letter case). A blank text (a key not found) is 0. Any other text stops the run.
template <size_t NW, size_t NC>
int keyedCode(const char* key, const FStr<12>& text, const Word (&words)[NW],
              const int (&codes)[NC], const char* accepted) {
    const FStr<12> a = text.adjustl();
    const std::string_view t = a.trim();
    if (t.empty()) return 0;
    for (const Word& w : words)
        if (sameNoCase(t, w.text)) return w.code;
    size_t k = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    if (k < t.size() && t.find_first_not_of("0123456789", k) == std::string_view::npos) {
        int v = 0;
        const char* b = t.data() + (t[0] == '+' ? 1 : 0);
        auto res = std::from_chars(b, t.data() + t.size(), v);
        if (res.ec == std::errc() && res.ptr == t.data() + t.size())
            for (int c : codes)
                if (c == v) return v;
    }
    const int nlog = ind.nlog;
    logRule(nlog);
    logFreeLines(nlog, {std::string("  Datinp; Problem the control file value ")
                            .append(key)
                            .append(" = ")
                            .append(t)
                            .append(" is not recognised"),
                        std::string("          Accepted values: ").append(accepted)});
    datinp_stop();
}
template <size_t NC>
int keyedCode(const char* key, const FStr<12>& text, const int (&codes)[NC], const char* accepted) {
    static const Word none[1] = {{"", -1}}; // never matches a text that is not blank
    return keyedCode(key, text, none, codes, accepted);
}

// ---- the switch summary ---------------------------------------------------------------------

const char* const kDemandText1[] = {"   ** Demand type = 1 (Historical Approach)    **",
                                    "      For D&W structures demands not added      ",
                                    "      (Diversion are in *.ddm, wells in *.wem)  "};
const char* const kDemandText2[] = {"   ** Demand type = 2 (Historical Sum Approach)**",
                                    "      fOR d&w STRUCTURES DEMANDS ARE ADDED       ",
                                    "      (DEMANDS EQUAL *.DDM + *.WEM)              "};
const char* const kDemandText3[] = {"   ** Demand type = 3 (Structure Dem. Approach)**",
                                    "      For D&W structures demands not added        ",
                                    "      (Expected demands in *.ddm to be total)    "};
const char* const kDemandText4[] = {"   ** Demand type = 4 (Supply Demand Approach) **",
                                    "      For D&W structures demands not added       ",
                                    "      (Expected demands in *.ddm to be total)    ",
                                    "      and SW demands are not limtied by other    ",
                                    "      water supplies (e.g. wells)                "};
const char* const kDemandText5[] = {"   ** Demand type = 5 (Decreed Demand Approach) **",
                                    "      For D&W structures demands not added       ",
                                    "      (Expected demands in *.ddm to be total) &  ",
                                    "      SW demands are not limtied by other        ",
                                    "      water supplies (e.g. wells) &              ",
                                    "      non diversion with a nonzero CIR are set   ",
                                    "      the sum of their surface water rights      "};

// The demand type texts are written as they stand (not free-format lines).
template <size_t N> void writeLines(int unit, const char* const (&lines)[N]) {
    for (const char* l : lines) io::writeLine(unit, l);
}

// A switch's summary line for each value that has one; a value without a line writes nothing.
struct SwitchLine {
    int value;
    const char* line;
};
template <size_t N> void switchLine(int nlog, int value, const SwitchLine (&lines)[N]) {
    for (const SwitchLine& l : lines)
        if (l.value == value) {
            io::writeList(nlog, l.line);
            return;
        }
}
const SwitchLine kOutputUnitLines[] = {
    {1, "  ** Output Unit: cfs                         **"},
    {2, "  ** Output Unit: af                          **"},
    {3, "  ** Output Unit: kaf                         **"},
    {4, "  ** Output Unit: cfs daily & af monthly      **"},
    {5, "  ** Output Unit: cms                         **"},
};
const SwitchLine kSedimentLines[] = {
    {0, "  ** DOZER Sediment file (*.sjr)          Off **"},
    {-1, "  ** DOZER Sediment file (*.sjr)      Skipped **"},
    {1, "  ** DOZER Sediment file (*.sjr)           On **"},
};
const SwitchLine kEfficiencyLines[] = {
    {0, "  ** Variable efficiency                  Off **"},
    {-1, "  ** Variable efficicney              Skipped **"},
    {1, "  ** Variable efficiency                   On **"},
    {2, "  ** Variable efficiency         Read but Off **"},
};
const SwitchLine kSoilLines[] = {
    {0, "  ** Soil Moisture                        Off **"},
    {-1, "  ** Soil Moisture                    Skipped **"},
    {1, "  ** Soil Moisture                         On **"},
};

// One line of the value echo: "    " + the name padded to 11 + "= " + the value.
std::string echoHead(const char* name) {
    std::string s = "    ";
    s.append(name);
    s.resize(15, ' ');
    return s.append("= ");
}
template <class T> struct Named {
    const char* name;
    T value;
};
// Integers in 8 columns; reals in the layout given.
void echoInts(int nlog, std::initializer_list<Named<int>> values) {
    for (const Named<int>& v : values) io::writeFmt(nlog, "(a,i8)", echoHead(v.name), v.value);
}
void echoReals(int nlog, const char* format, std::initializer_list<Named<float>> values) {
    for (const Named<float>& v : values) io::writeFmt(nlog, format, echoHead(v.name), v.value);
}
template <int N> void echoText(int nlog, const char* name, const FStr<N>& v) {
    io::writeLine(nlog, echoHead(name).append(v.view()));
}

// ---- the switch summary, in the order of the log -------------------------------------------

// The reoperation warning and the summary's heading.
void summaryHead(int nlog) {
    if (dv2.ireopx > 0) io::writeList(nlog, "  ** Datinp; Warning reoperation off");
    io::writeList(nlog);
    io::writeList(nlog, kRule72);
    io::writeList(nlog, "  Datinp; ");
    io::writeList(nlog);
}

// Monthly or daily model; a time step of 2 is a daily model whose surface-water demands come
// from the monthly total.
void modelLines(int nlog) {
    if (daycom.iday == 0) {
        io::writeList(nlog, "  ** Monthly Model                            **");
        return;
    }
    io::writeList(nlog, "  ** Daily Model                              **");
    if (daycom.iday == 2) {
        daycom.iday = 1;
        daycom.idaydem = 1;
        io::writeList(nlog, "     Daily SW demands use the monthly total   **");
    }
}

void wellLines(int nlog) {
    const int iwell = wel.iwell;
    if (iwell == 0) {
        io::writeList(nlog, "  ** Wells                                Off **");
    } else if (iwell < 0) {
        io::writeList(nlog, "  ** Wells                            Skipped **");
    } else if (iwell <= 3) {
        io::writeList(nlog, "  ** Wells                                 On **");
        if (iwell == 1) io::writeList(nlog, "  ** Maximum Recharge (1)                 Off **");
        if (iwell == 2) io::writeList(nlog, "  ** Maximum Constant Recharge (2)         On **");
        if (iwell == 3) io::writeList(nlog, "  ** Variable Maximum Recharge (3)         On **");
    }
}

// The demand type's text when wells are on; a type above 5 stops the run, wells on or not.
void demandTypeLines(int nlog) {
    if (wel.idemtyp > 5) {
        io::writeFmt(nlog, "(a,i2,a)", "   ** Demand type =", wel.idemtyp,
                     "   is not supported     **");
        datinp_stop();
    }
    if (wel.iwell < 1) return;
    switch (wel.idemtyp) {
    case 1: writeLines(nlog, kDemandText1); break;
    case 2: writeLines(nlog, kDemandText2); break;
    case 3: writeLines(nlog, kDemandText3); break;
    case 4: writeLines(nlog, kDemandText4); break;
    case 5: writeLines(nlog, kDemandText5); break;
    default: break;
    }
}

// Instream reaches, the check node, the call detail, the sediment and annual time-series files,
// variable efficiency and the sprinklers (isprink below 1 becomes 0).
void switchLines(int nlog) {
    if (ifr.ireach == 0 || ifr.ireach == 2)
        io::writeList(nlog, "  ** Instream flow with reaches           Off **");
    else if (ifr.ireach == 1 || ifr.ireach == 3)
        io::writeList(nlog, "  ** Instream flow with reaches            On **");

    if (ind.ichk < 0)
        io::writeList(nlog, "  ** Check information at river node =", ind.ichk, " **");

    if (ind.icall < 1) {
        io::writeList(nlog, "  ** Detailed call information            Off **");
    } else {
        io::writeList(nlog, "  ** Detailed call information             On **");
        io::writeList(nlog, "  ** Detailed call ID            ", charx.ccall, " **");
    }

    switchLine(nlog, sjripc.isjrip, kSedimentLines);

    if (tsfilec.itsfile == 0)
        io::writeList(nlog, "  ** Annual time series (*.tsp) file      Off **");
    else if (tsfilec.itsfile == -1)
        io::writeList(nlog, "  ** Annual time series file (*.tsp)  Skipped **");
    else if (tsfilec.itsfile > 0)
        io::writeList(nlog, "  ** Annual time series file (*.tsp)       On **");

    switchLine(nlog, effmaxc.ieffmax, kEfficiencyLines);

    if (tsfilec.isprink < 1) {
        io::writeList(nlog, "  ** Sprinklers                           Off **");
        tsfilec.isprink = 0;
    } else if (tsfilec.isprink == 1) {
        io::writeList(nlog, "  ** Sprinklers for Max Supply             On **");
    } else if (tsfilec.isprink == 2) {
        io::writeList(nlog, "  ** Sprinklers for Mutual Supply          On **");
    }
}

// The soil moisture switch isoil from the depth soild: 1 above 0.001, -1 at -0.001 or below.
void soilMoisture(int nlog) {
    const float small = 0.001f;
    const bool ioutc = logging.log_ioutc == 1;
    if (ioutc) {
        io::writeList(nlog, "  Datinp; soild, small = ", soilc.soild, small);
        io::writeList(nlog, "  Datinp; isoil = ", soilc.isoil);
    }
    soilc.isoil = 0;
    if (soilc.soild > small) soilc.isoil = 1;
    if (soilc.soild <= -small) soilc.isoil = -1;
    if (ioutc) io::writeList(nlog, "  Datinp; isoil = ", soilc.isoil);
    switchLine(nlog, soilc.isoil, kSoilLines);
}

// The significant figures and the two titles.
void figuresAndTitles(int nlog) {
    io::writeFmt(nlog, "(a34, i10,a3)", "  ** Significant figures on output", ind.isigfig, " **");
    io::writeList(nlog, sy1c.headin1(1));
    io::writeList(nlog, sy1c.headin1(2));
}

// The two blocks of the value echo.
void valueEcho(int nlog, float gwmaxrc) {
    io::writeLine(nlog, "  Datinp; ");
    echoInts(nlog, {{"iystr", ind.iystr},
                    {"iyend", ind.iyend},
                    {"iresop", ind.iresop},
                    {"moneva", ind.moneva},
                    {"iopflo", ind.iopflo},
                    {"numpre", ind.numpre},
                    {"numeva", ind.numeva},
                    {"interv", ind.interv}});
    echoReals(nlog, "(a,f8.3)",
              {{"factor", ind.factor},
               {"rfacto (1)", ind.rfacto},
               {"dfacto (1)", ind.dfacto},
               {"ffacto (1)", ind.ffacto},
               {"cfacto (1)", ind.cfacto},
               {"efacto (1)", ind.efacto},
               {"pfacto (1)", ind.pfacto}});
    io::writeLine(nlog, " (1) Note an input value of 0 is effectively equal to 1.0");

    io::writeLine(nlog, "  Datinp; ");
    echoText(nlog, "cyr1", names.cyr1);
    echoInts(nlog, {{"icondem", ind.icondem},
                    {"ichk", ind.ichk},
                    {"ireopx", dv2.ireopx},
                    {"ireach", ifr.ireach},
                    {"icall", ind.icall}});
    echoText(nlog, "ccall", charx.ccall);
    echoInts(nlog, {{"iday", daycom.iday}, {"idaydem", daycom.idaydem}, {"iwell", wel.iwell}});
    echoReals(nlog, "(a,f8.2)", {{"gwmaxrc", gwmaxrc}});
    echoInts(nlog, {{"isjrip", sjripc.isjrip},
                    {"itsfile", tsfilec.itsfile},
                    {"ieffmax", effmaxc.ieffmax},
                    {"isprink", tsfilec.isprink}});
    echoReals(nlog, "(a,f8.2)", {{"soild", soilc.soild}});
    echoInts(nlog, {{"isoil", soilc.isoil}, {"isigfig", ind.isigfig}});
}

void summary(int nlog, float gwmaxrc) {
    summaryHead(nlog);
    modelLines(nlog);
    switchLine(nlog, ind.iresop, kOutputUnitLines);
    wellLines(nlog);
    demandTypeLines(nlog);
    switchLines(nlog);
    soilMoisture(nlog);
    figuresAndTitles(nlog);
    valueEcho(nlog, gwmaxrc);
}

// ---- the consistency checks ---------------------------------------------------------------------

// A check that fails: its lines (after the head of a message block when `head`), then the stop.
[[noreturn]] void checkFails(int nlog, bool head, std::initializer_list<std::string_view> lines) {
    if (head) logRule(nlog);
    logFreeLines(nlog, lines);
    datinp_stop();
}

void checks(int nlog) {
    const int ieffmax = effmaxc.ieffmax, itsfile = tsfilec.itsfile, isprink = tsfilec.isprink;
    if (ieffmax == 1 && itsfile <= 0)
        checkFails(nlog, true,
                   {"  Datinp; Problem max eff is on (ieffmax =1)",
                    "          but no max eff data file (itsfile <= 0)"});
    if (isprink > 0 && (ieffmax <= 0 || itsfile <= 0))
        checkFails(nlog, false,
                   {"  Datinp; For the sprinkler options", "          Max supply (isprink=1) or ",
                    "          Mutual supply (isprink=2)",
                    "          Max eff should be on (ieffmax =1) &",
                    "          Time series file on (itsfile>0)"});
    if (isprink > 0 && wel.iwell <= 0)
        checkFails(nlog, false,
                   {"  Datinp; For the sprinkler options", "          Max supply (isprink=1) or ",
                    "          Mutual supply (isprink=2)",
                    "          Wells should be on  (iwell =1 )"});
    if (soilc.isoil > 0 && (ieffmax != 1 || itsfile <= 0))
        checkFails(nlog, false,
                   {"  Datinp; For soil moisture on (isoil   =1)",
                    "          Max eff should be on (ieffmax =1) &",
                    "          Time series file on  (itsfile >0)"});
    if (wel.idemtyp > 3 && ieffmax != 1)
        checkFails(
            nlog, false,
            {"  Datinp; For demand type = 4 or 5", "          Max eff should be on (ieffmax =1)"});
    if ((daycom.iday == 1 || wel.iwell > 0) && ind.interv > 0)
        checkFails(nlog, true,
                   {"  Datinp; Problem daily or well option is on.",
                    "          These reqiure the variable interv from the *.ctl",
                    "          file be a negative number",
                    "          Note a negative indicates a variable number of",
                    "          values are provided in the delay (*.dly) file",
                    "          a -999 allows a character format",
                    "          a -100 expects data as a decimal"});
}

// ---- output units -----------------------------------------------------------------------------

void units(int nlog) {
    names.cunitdx = "  CFS";
    const int iresop = ind.iresop;
    if (iresop < 1 || iresop > 5) {
        // Without a unit code no factor is set and every report value would be 0.
        logRule(nlog);
        io::writeList(nlog, "  Datinp; Problem the control file gives an output unit code of",
                      iresop);
        logFreeLines(nlog, {"          Accepted codes: 1 cfs, 2 af, 3 kaf,",
                            "          4 cfs daily & af monthly, 5 cms"});
        datinp_stop();
    }
    const float f = ind.factor;
    if (!(f > 0.0f)) {
        // Acre-feet are turned back into cfs by dividing by the factor: it must be positive.
        logRule(nlog);
        io::writeList(nlog, "  Datinp; Problem the control file gives a factor of", f);
        logFreeLines(nlog, {"          The factor (acre-feet in one cfs for one day)",
                            "          must be greater than 0 (e.g. 1.9835)"});
        datinp_stop();
    }

    static const char* const kLabel[6][4] = {
        {"", "", "", ""},
        {"  CFS", "  CFS", "  CFS", "  CFS"},
        {" ACFT", " ACFT", " ACFT", " ACFT"},
        {"  KAF", "  CFS", "  KAF", "  CFS"},
        {" ACFT", "  CFS", " ACFT", "  CFS"},
        {"  CMS", "  CMS", "  CMS", "  CMS"},
    };
    names.cunitm = kLabel[iresop][0];
    names.cunitd = kLabel[iresop][1];
    names.cunitm2 = kLabel[iresop][2];
    names.cunitd2 = kLabel[iresop][3];
    ind.ftot = iresop == 1 ? 1.0f / 12.0f : 1.0f;
    for (int m = 1; m <= 12; ++m) {
        const float df = (float)sy1.mthday(m) * f;
        ind.faf(m) = df;
        switch (iresop) {
        case 1:
            ind.fmo(m) = 1.0f;
            ind.fdy(m) = 1.0f;
            break;
        case 2:
            ind.fmo(m) = df;
            ind.fdy(m) = f;
            break;
        case 3:
            ind.fmo(m) = df * 0.001f;
            ind.fdy(m) = 1.0f;
            break;
        case 4:
            ind.fmo(m) = df;
            ind.fdy(m) = 1.0f;
            break;
        default:
            ind.fmo(m) = f;
            ind.fdy(m) = f;
            break;
        }
    }
}

// ---- starting values --------------------------------------------------------------------------

void startingValues(float& gwmaxrc) {
    // Values the keyed form has no key for must not survive from an earlier reading.
    ind.moneva = 0;
    ind.numpre = 0;
    ind.numeva = 0;
    ind.interv = -1;
    ind.factor = 1.9835f;
    ind.rfacto = 1.9835f;
    ind.dfacto = 1.9835f;
    ind.ffacto = 1.0f;
    ind.cfacto = 1.0f;
    ind.efacto = 1.0f;
    ind.pfacto = 1.0f;
    ind.wfacto = 1.0f;
    ind.rfacto1 = 1.9835f;
    ind.dfacto1 = 1.9835f;
    ind.ffacto1 = 1.0f;
    ind.cfacto1 = 1.0f;
    ind.efacto1 = 1.0f;
    ind.pfacto1 = 1.0f;
    ind.wfacto1 = 1.9835f;
    ind.icondem = 0;
    ind.ichk = 0;
    ind.iopout = 0;
    dv2.ireopx = 0;
    ifr.ireach = 0;
    ind.icall = 0;
    daycom.iday = 0;
    daycom.idaydem = 0;
    wel.iwell = 0;
    gwmaxrc = 0.0f;
    sjripc.isjrip = 0;
    tsfilec.itsfile = 0;
    effmaxc.ieffmax = 0;
    tsfilec.isprink = 0;
    soilc.soild = 0.0f;
    ind.isigfig = 0;
    // A keyed title hidden by a "Stop" line keeps its old value; start from blank titles.
    sy1c.headin1(1).clear();
    sy1c.headin1(2).clear();
}

void readTitle(int nlog, FStr<80>& title) {
    IoStat st = io::readFmt(unit::control, "(a80)", title);
    if (st == IoStat::End) datinp_eof(unit::control);
    if (st == IoStat::Error) datinp_readerr(unit::control);
    io::writeLine(nlog, title.view());
}

void readPositional(int nlog, float& gwmaxrc) {
    readTitle(nlog, sy1c.headin1(1));
    readTitle(nlog, sy1c.headin1(2));
    ind.iystr = ctlInt(0);
    if (cli.iystrcli > 0) ind.iystr = cli.iystrcli;
    ind.iyend = ctlInt(0);
    if (cli.iyendcli > 0) ind.iyend = cli.iyendcli;
    ind.iresop = ctlInt(0);
    ind.moneva = ctlInt(0);
    ind.iopflo = ctlInt(0);
    ind.numpre = ctlInt(0);
    ind.numeva = ctlInt(0);
    ind.interv = ctlInt(0);
    ind.factor = ctlReal(0);
    ind.rfacto = ctlReal(0);
    ind.dfacto = ctlReal(0);
    ind.ffacto = ctlReal(0);
    ind.cfacto = ctlReal(0);
    ind.efacto = ctlReal(0);
    ind.pfacto = ctlReal(0);
    names.cyr1 = ctlText(0).sub(1, 5); // right-justified as written: "  WYR"
    ind.icondem = ctlInt(1);
    ind.ichk = ctlInt(1);
    dv2.ireopx = ctlInt(1);
    ifr.ireach = ctlInt(1);
    ind.icall = ctlInt(1);
    charx.ccall = ctlText(1).adjustl();
    daycom.iday = ctlInt(1);
    wel.iwell = ctlInt(1);
    gwmaxrc = ctlReal(1);
    sjripc.isjrip = ctlInt(1);
    tsfilec.itsfile = ctlInt(1);
    effmaxc.ieffmax = ctlInt(1);
    tsfilec.isprink = ctlInt(1);
    soilc.soild = ctlReal(1);
    ind.isigfig = ctlInt(1);

    ind.rfacto1 = ind.rfacto;
    ind.dfacto1 = ind.dfacto;
    ind.ffacto1 = ind.ffacto;
    ind.cfacto1 = ind.cfacto;
    ind.efacto1 = ind.efacto;
    ind.pfacto1 = ind.pfacto;
    ind.wfacto1 = ind.dfacto;
}

// A keyed study year must be a calendar year, 1 to 9999; the calendar counts back from it (the
// year before the first year of a water year). 0 is the value of a key hidden by a "Stop" line
// and passes.
int keyYear(const char* key) {
    const int y = keyInt(0, key);
    if (y != 0 && (y < 1 || y > 9999)) {
        const std::string value = std::string("  Datinp; Problem the control file value ")
                                      .append(key)
                                      .append(" = ")
                                      .append(std::to_string(y));
        for (int u : {io::kScreen, ind.nlog})
            logRule(u, {value, "          is not a year from 1 to 9999", kReviseTheControlFile});
        datinp_stop();
    }
    return y;
}

void readKeyed(float& gwmaxrc) {
    keyTitle("Title_1", sy1c.headin1(1));
    keyTitle("Title_2", sy1c.headin1(2));
    ind.iystr = keyYear("Starting_Year");
    if (cli.iystrcli > 0) ind.iystr = cli.iystrcli;
    ind.iyend = keyYear("Ending_Year");
    if (cli.iyendcli > 0) ind.iyend = cli.iyendcli;
    daycom.iday = keyedCode("Time_Step", keyText(0, "Time_Step"), kTimeStepWords, kTimeStepCodes,
                            "0, 1, 2, Monthly (0) or Daily (1)");
    names.cyr1 = FStr<5>(keyText(0, "Year_Type").sub(1, 5)).adjustr();
    ind.iresop = keyedCode("Output_Units", keyText(0, "Output_Units"), kUnitWords, kUnitCodes,
                           "1 to 5, CFS (1), AF or ACFT (2), KAF (3), CFS-AF or CFS_AF (4),"
                           " CMS (5)");
    ind.iopflo = keyedCode("Streamflow_Type", keyText(0, "Streamflow_Type"), kFlowCodes, "1 or 2");
    ind.icondem = keyedCode("Demand_Type", keyText(1, "Demand_Type"), kDemandCodes, "0 to 5");
    dv2.ireopx = keyInt(1, "Reoperation_Control");
    ind.ichk = keyInt(1, "Detailed_Output");
    ind.icall = keyInt(1, "Call_Switch");
    charx.ccall = keyText(1, "Call_ID").adjustl();
    tsfilec.itsfile = keyInt(1, "Annual_Time_Series");
    effmaxc.ieffmax = keyInt(1, "Variable_Efficiency");
    tsfilec.isprink = keyInt(1, "Sprinkler_Approach");
    soilc.soild = keyReal(1, "Soil_Moisture_Depth");
    ind.isigfig = keyInt(1, "Significant_Figures");
    ifr.ireach = keyInt(1, "Instream_Flow_Type");
    wel.iwell = keyInt(1, "Well_Control");
    gwmaxrc = keyReal(1, "Maximum_Stream_Loss");
    sjripc.isjrip = keyInt(1, "San_Juan_RIP");
}

// The heading, then the file of the response slot on its unit. Every run needs a control file:
// one given as "-1" ends like an empty file.
void openControlFile(int iin) {
    for (int u : {ind.nlog, io::kScreen}) logRule(u, {"  Datinp; Control File (*.ctl) "});
    int isufx = 0, numx = 0;
    getfile(ind.nlog, ind.nchk, iin, ind.infile, ind.maxfile, ind.maxfn, unit::control, isufx, numx,
            charx.filetype(slot::Control), charx.filesuf(slot::Control),
            charx.filename(slot::Control), charx.fpath1, charx.filena);
    if (numx == 0) datinp_eof(unit::control);
}

// The form of the file: the keyed file starts with its title key. The file stays at its first
// data line.
bool keyedForm() {
    FStr<12> first;
    IoStat st = io::readFmt(unit::control, "(a12)", first);
    if (st == IoStat::End) datinp_eof(unit::control);
    if (st == IoStat::Error) datinp_readerr(unit::control);
    io::backspace(unit::control);
    first = first.adjustl();
    return first.sub(1, 5) == "Title";
}

void yearCheck(int nlog) {
    if (ind.iyend >= ind.iystr) return;
    const std::string years = io::formatLine("(a,i5,a,i5)", "  Datinp; Problem the ending year",
                                             ind.iyend, " is before the starting year", ind.iystr);
    for (int u : {io::kScreen, nlog}) logRule(u, {years, kReviseTheControlFile});
    datinp_stop();
}

// The month order, day counts and month names of the year type, and the calendar of the first
// year.
void calendar(int nlog) {
    FVec<FStr<4>, 12> xmon;
    year2(nlog, sy1.mthday, xmon, charx.xmonam, names.cyr1, daycom.imstr);
    year(ind.iystr, sy1.iyrmo, sy1.imomo, names.cyr1);
}

void derivedSwitches() {
    wel.idemtyp = ind.icondem > 0 ? ind.icondem : 1;
    ind.ichk99 = ind.ichk;
    if (ind.ichk < 0) ind.iopout = ind.ichk;
    // Detailed output 1 lists the network as the ioutn debug switch does.
    if (ind.ichk == 1) logging.log_ioutn = 1;
}

} // namespace

void datinp_ctl(const int& iin, float& gwmaxrc) {
    const int nlog = ind.nlog;
    startingValues(gwmaxrc);
    openControlFile(iin);
    if (keyedForm())
        readKeyed(gwmaxrc);
    else
        readPositional(nlog, gwmaxrc);
    yearCheck(nlog);
    calendar(nlog);
    units(nlog);
    derivedSwitches();
    summary(nlog, gwmaxrc);
    checks(nlog);
    io::close(unit::control);
}
