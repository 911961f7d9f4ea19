// getdiv2: reads the diversion input of format version 2 and above: the free-format station file
// open on unit 4 (the data-set driver opened it; its name in charx.filena), the efficiency file
// (response slot 55, unit 55) and the return file (slot 56, unit 59), either of which may be
// "-1" (not provided). It fills the same members as getdiv. Station record, 13 values: ID, name,
// river node ID, on/off switch, capacity (cfs), owner count, replacement code, demand data code,
// average efficiency (percent), area (acres), use type, demand source code, daily ID; a record
// that does not fit on its line goes on over the next. The end of the file, a first value that
// cannot be read, or a blank ID ends the stations (a record cut off by the end of the file is not
// counted). Efficiency file: a header of units and year type (which must be the run's), then per
// structure its ID and 12 monthly efficiencies in calendar order, stored in year-type order; a
// structure it does not name takes its average in every month. Return file: read by getrtn.
// Owners: a structure with an owner count of 1 or more gets one owner named like the station with
// the whole share; a count of 0 gives none. Baseflow modes (ioptio 1 and 9) turn demand codes 2
// and 4 into 5 and 3 into 1, and the demand type into 1. Closes units 4, 55 and 59.
#include "control/control.h"
#include "input/input.h"

#include <string>
#include <vector>

namespace {
constexpr int kUnit = 4;
constexpr int kUnitEff = 55;
constexpr int kUnitRtn = 59;
constexpr int kSlotEff = 55; // Diversion_Efficiency in the response table
constexpr int kSlotRtn = 56; // Diversion_Return

std::vector<unsigned char> nodeFlag; // one flag per river node, kept between calls

void ruleHead(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

[[noreturn]] void stop() { stopIn("GetDiv2"); }

[[noreturn]] void endOfFile(int nlog, int unit, const FStr<256>& name) {
    ruleHead(nlog);
    io::writeFmt(nlog, "(a,i4,a)", " GetDiv2; Problem. End of file # ", unit, " encountered");
    io::writeLine(nlog, std::string("   File name: ").append(name.trim()));
    stop();
}

// The failing record is read again after a backspace and shown.
[[noreturn]] void readProblem(int nlog, int unit, const FStr<256>& name) {
    ruleHead(nlog);
    if (!logReadProblem(nlog, " GetDiv2;", unit, name, 132)) endOfFile(nlog, unit, name);
    stop();
}

[[noreturn]] void negativeCount(int nlog, const FStr<12>& id, const char* what, int n) {
    ruleHead(nlog);
    io::writeFmt(nlog, "(a,a12,a,a,a,i8)", "  GetDiv2; Problem diversion id = ", id,
                 " has a negative number of ", what, " = ", n);
    stop();
}

[[noreturn]] void tooMany(int nlog, const std::string& line) {
    for (int u : {nlog, (int)io::kScreen}) ruleHead(u);
    logAndScreen(nlog, line);
    stop();
}

// Opens the efficiency or return file of response slot `slot` on `unit` past its leading
// comments; false when the file is not provided.
bool openFile(int nlog, int slot, int unit, const char* label, FStr<256>& name) {
    name = charx.filename(slot);
    if (name.sub(1, 2) == "-1") return false;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeFmt(nlog, "(a,a24)", "  GetDiv2; Diversion Station ", FStr<24>(label));
    io::writeLine(nlog, std::string("    ").append(name.trim()));
    putpath(ind.maxfn, name, charx.fpath1);
    if (io::open(unit, name.view(), io::Status::Old) != IoStat::Ok) {
        io::writeLine(nlog, std::string("  GetDiv2; Problem opening file: ").append(name.trim()));
        logOpenCause(nlog, "  GetDiv2;", name.view());
        stop();
    }
    skipn(unit);
    return true;
}

// Demand data code and demand type of user nu in the baseflow modes.
void baseflowCodes(int nlog, int nu, const FStr<12>& id) {
    int& code = dv1.idvcom(nu);
    if (code == 2 || code == 4) {
        code = 5;
        ruleHead(nlog);
        io::writeLine(nlog, "  GetDiv2; Warning, Annual diversions not used in base flow calcs");
        io::writeLine(nlog, "");
    }
    if (code == 3) {
        ruleHead(nlog);
        io::writeLine(nlog, std::string("  GetDiv2; Problem, In Baseflow mode yet diversion code"
                                        " in *.dds says IWR data provided (idvcom = 3)."
                                        " for ID = ")
                                .append(id.view()));
        io::writeLine(nlog, "          Set to 1 to avoid having historic diversion"
                            " data weighted by efficiency.");
        code = 1;
    }
    if (wel.idemtyp != 1) {
        wel.idemtyp = 1;
        ruleHead(nlog);
        io::writeLine(nlog, "  GetDiv2; Warning, for baseflow calculations reset control");
        io::writeLine(nlog, "          variable icondem (idemtyp) = 1 to insure no ");
        io::writeLine(nlog, "          adjustments to historic diversion and well");
        io::writeLine(nlog, "          pumping data");
    }
}

// Reads the efficiency file: the header, then at most maxdiv - 1 records of an ID and 12
// calendar-month efficiencies.
void readEfficiencies(int nlog, const FStr<256>& name) {
    FStr<5> cunit, cyrx, cyrup;
    IoStat st = io::readList(kUnitEff, cunit, cyrx);
    if (st == IoStat::End) return;
    if (st == IoStat::Error) readProblem(nlog, kUnitEff, name);
    cyrx = cyrx.adjustl();
    adjcase(nlog, cyrx, cyrup, 5, 2);
    const FStr<5> cyrRun = names.cyr1.adjustl();
    if (!(cyrup == cyrRun)) {
        io::writeLine(nlog, "  GetDiv2; Problem the Diversion Efficiency file (*.def)");
        io::writeLine(nlog, "    year type does not match the simulation year type");
        io::writeLine(nlog, "    Recommend you revise the following to match");
        io::writeLine(
            nlog, std::string("    ").append(cyrup.view()).append(" ").append(names.cyr1.view()));
        stop();
    }

    const FStr<12> ccallby = "GetDiv2";
    const int maxrec = ind.maxdiv - 1;
    FStr<12> first, cx;
    FVec<float, 12> eff;
    for (int r = 1;; ++r) {
        first.clear();
        st = io::readList(kUnitEff, first);
        while (st == IoStat::Ok && first(1) == '#') {
            first.clear();
            st = io::readList(kUnitEff, first);
        }
        if (st == IoStat::End) return;
        if (st == IoStat::Error) readProblem(nlog, kUnitEff, name);
        // A record past the limit is not dropped unnoticed.
        if (r > maxrec)
            tooMany(nlog, io::formatLine("(a,i5)",
                                         " GetDiv2; Problem. Too MANY DIVERSION EFFICIENCY "
                                         "RECORDS, MAXIMUM = ",
                                         maxrec));
        io::backspace(kUnitEff);
        cx.clear();
        for (int i = 1; i <= 12; ++i) eff(i) = 0.0f;
        st = io::readList(kUnitEff, cx, eff.seq(1, 12));
        if (st == IoStat::End) return;
        if (st == IoStat::Error) readProblem(nlog, kUnitEff, name);
        cx = cx.adjustl();
        int nd = 0;
        stafind(nlog, 0, 3, ind.numdiv, nd, cx, cid.cdivid, ccallby);
        sy4.iwarn(nd) = 1;
        for (int i = 1; i <= 12; ++i) dv3.diveff(i, nd) = eff(sy1.imomo(i));
    }
}
} // namespace

void getdiv2(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    const int maxdiv = ind.maxdiv;
    const bool baseflow = ind.ioptio == 1 || ind.ioptio == 9;
    const FStr<12> ccallby = "GetDiv2";

    dv3.diveff.clear();
    dv3.divefc.clear();
    ind.ndivin = 0;
    ind.numuse = 0;
    ind.numrtn = 0;
    divownc.numownd = 0;
    for (int nd = 1; nd <= maxdiv; ++nd) sy4.iwarn(nd) = 0;
    bool anyDemand = false, anyMonthly = false;

    FStr<256> fileEff, fileRtn;
    const bool haveEff = openFile(nlog, kSlotEff, kUnitEff, "Efficiency (*.def)      ", fileEff);
    const bool haveRtn = openFile(nlog, kSlotRtn, kUnitRtn, "Return Flow (*.drf)     ", fileRtn);

    FStr<12> first, cidx, cnode, cidy;
    FStr<24> cname;
    int isw = 0, nown = 0, irep = 0, code = 0, iuse = 0, isrc = 0;
    float cap = 0.0f, eff = 0.0f, area = 0.0f;

    int nd = 0;
    for (nd = 1;; ++nd) {
        first.clear();
        IoStat st = io::readList(kUnit, first);
        while (st == IoStat::Ok && first(1) == '#') {
            first.clear();
            st = io::readList(kUnit, first);
        }
        if (st != IoStat::Ok) break;
        io::backspace(kUnit);
        cidx.clear();
        cname.clear();
        cnode.clear();
        cidy.clear();
        isw = nown = irep = code = iuse = isrc = 0;
        cap = eff = area = 0.0f;
        st = io::readList(kUnit, cidx, cname, cnode, isw, cap, nown, irep, code, eff, area, iuse,
                          isrc, cidy);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem(nlog, kUnit, charx.filena);

        cidx = cidx.adjustl();
        cidy = cidy.adjustl();
        if (cidx.blank()) break;
        cid.cgoto = cnode;
        if (cnode.blank()) {
            logAndScreen(nlog,
                         std::string("  GetDiv2; Problem for diversion id = ").append(cidx.view()));
            logAndScreen(nlog, "          in the diversion station file (*.dds) ");
            logAndScreen(
                nlog, std::string("          the river location (cgoto) = ").append(cnode.view()));
            logAndScreen(nlog, "          cannot be found in the network file (*.rin)");
            logAndScreen(nlog, "          (If the id looks ok, Check to be sure it");
            logAndScreen(nlog, "          does not contain a tab character");
            stop();
        }
        if (nown < 0) negativeCount(nlog, cidx, "owners", nown);

        cid.cdivid(nd) = cidx;
        dv1.idivco2(nd) = 0;
        dv1.idivsw(nd) = isw;
        dv1.divcap(nd) = cap;
        repx.ireptyp(nd) = irep;
        datinp_dailytype(cidx, cidy, daycom.idayd(nd));
        daycomc.cdividy(nd) = cidy;
        dv1.nduser(nd + 1) = 1;
        name1.divnam1(nd) = cname;

        // One owner with the whole share, named like the station, for any owner count above 0.
        const int nkeep = nown > 0 ? 1 : 0;
        if (divownc.numownd + nkeep > divownc.maxownd)
            tooMany(nlog, io::formatLine("(a,i5)",
                                         " GetDiv2; Problem. Too MANY DIVERSION OWNERS,"
                                         "       MAXIMUM = ",
                                         divownc.maxownd));
        divownc.ndown(nd + 1) = nkeep;
        if (nkeep == 1) {
            divownc.numownd += 1;
            divownc.divnamo(divownc.numownd) = cname;
            divownc.divownp(divownc.numownd) = 1.0f;
        }

        int is = 0;
        stafind(nlog, 0, 0, numsta, is, cnode, cid.cstaid, ccallby);
        dv1.idvsta(nd) = is;
        callcom.istrtype(is) = nd;

        const int nu = ind.numuse + 1;
        if (nu > ind.maxuse)
            tooMany(nlog, io::formatLine("(a,i5,a,i5)",
                                         "  GetDiv2; Problem. Too MANY DIVERSION USERS      ", nu,
                                         "  MAXIMUM = ", ind.maxuse));
        ind.numuse = nu;
        dv1.idvcom(nu) = code;
        dv3.divefc(nu) = eff;
        dv1.area(nu) = area > 0.0f ? area : 0.0f;
        dv1.demsrc(nu) = (float)isrc;
        dv2.irturn(nu) = iuse;

        if (baseflow) baseflowCodes(nlog, nu, cidx);
        if (dv1.idvcom(nu) != 5) {
            ++ind.ndivin;
            anyDemand = true;
            if (dv1.idvcom(nu) == 1 || dv1.idvcom(nu) == 3) anyMonthly = true;
        }

        if (nd == maxdiv - 1)
            tooMany(nlog, io::formatLine("(a,a,i5)", " GetDiv2; Problem.",
                                         " Too MANY DIVERSION PROJECTS,     MAXIMUM = ", maxdiv));
    }

    ind.numdiv = nd - 1 > 0 ? nd - 1 : 0;
    const int numdiv = ind.numdiv;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  GetDiv2; Number of Diversions       = ", numdiv);

    // Monthly efficiencies: from the efficiency file, else the average in every month.
    if (haveEff) readEfficiencies(nlog, fileEff);
    for (int n = 1; n <= numdiv; ++n) {
        if (sy4.iwarn(n) == 1) continue;
        for (int i = 1; i <= 12; ++i) dv3.diveff(i, n) = dv3.divefc(n);
    }

    // Return tables: counts from getrtn, then running sums; none without a return file.
    if (haveRtn) {
        int nw = 0, ji = 0, je = 0;
        getrtn(ind.maxrtn, ind.maxsta, maxdiv, ind.maxdvr, kUnitEff, kUnitRtn, nw, ji, je, nlog,
               kUnitRtn, numsta, 0, 0, ind.interv, dv2.pcttot, dv2.pctlos, dv2.irtndl, dv2.irnsta,
               ind.numrtn, dv2.nrtn, numdiv, sy2.ndnnod, sy2.idncod, cid.cgoto, name1.divnam1,
               cid.cdivid, cid.cstaid, cid.cstadn, fileRtn, cid.cirtndl);
    } else {
        for (int i = 1; i <= numdiv + 1; ++i) dv2.nrtn(i) = 0;
    }
    dv2.nrtn(1) = 1;
    for (int i = 1; i <= numdiv; ++i) dv2.nrtn(i + 1) += dv2.nrtn(i);

    wel.numdxw = numdiv;
    ind.mondiv = (anyDemand ? 1 : 0) + (anyMonthly ? 2 : 0);
    dv1.nduser(1) = 1;
    divownc.ndown(1) = 1;
    for (int i = 1; i <= numdiv; ++i) {
        dv1.nduser(i + 1) += dv1.nduser(i);
        divownc.ndown(i + 1) += divownc.ndown(i);
    }

    // Every node receiving a return joins the list of return nodes, in node order.
    if (ind.numrtn > 0) {
        const size_t nflag = (size_t)(numstax > numsta ? numstax : numsta) + 1;
        if (nodeFlag.size() < nflag) nodeFlag.resize(nflag);
        for (int n = 1; n <= numsta; ++n) nodeFlag[(size_t)n] = 0;
        for (int k = 1; k <= ind.numrtn; ++k) nodeFlag[(size_t)dv2.irnsta(k)] = 1;
        for (int n = 1; n <= numsta; ++n) {
            if (!nodeFlag[(size_t)n]) continue;
            if (ind.nstrtn + 1 > ind.maxrtna) {
                ruleHead(nlog);
                io::writeFmt(nlog, "(a,a,i5)", " GetDiv2; Problem.",
                             " Too many return stations, max = ", ind.maxrtna);
                stop();
            }
            ++ind.nstrtn;
            sy2.istrtn(ind.nstrtn) = n;
            sy2.irnord(n) = ind.nstrtn;
        }
    }

    // A transmountain user consumes all its water: no month may pass 100 percent.
    for (int n = 1; n <= numdiv; ++n) {
        if (dv2.irturn(n) != 4) continue;
        for (int i = 1; i <= 12; ++i) {
            if (dv3.diveff(i, n) - 100.0f > 0.001f) {
                ruleHead(nlog);
                io::writeLine(nlog, std::string("  GetDiv2; Problem for Div station = ")
                                        .append(cid.cdivid(n).view())
                                        .append(" type = 4 which indicates transmountain, but"));
                io::writeLine(nlog, "          efficiency is not 100%."
                                    "          To do; Change type or efficiency data to 100%");
                stop();
            }
        }
    }

    if (haveEff) io::close(kUnitEff);
    if (haveRtn) io::close(kUnitRtn);
    io::close(kUnit);
}
