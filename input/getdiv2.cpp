// getdiv2: reads the diversion input of format version 2 and above: the free-format station file
// open on unit 4 (the data-set driver opened it; its name in charx.filena), the efficiency file
// (response slot Diversion_Efficiency, unit 55) and the return file (slot Diversion_Return, unit
// 59), either of which may be "-1" (not provided). It fills the same members as getdiv. Station
// record, 13 values: ID, name, river node ID, on/off switch, capacity (cfs), owner count,
// replacement code, demand data code, average efficiency (percent), area (acres), use type,
// demand source code, daily ID; a record that does not fit on its line goes on over the next.
// The end of the file, a first value that cannot be read, or a blank ID ends the stations (a
// record cut off by the end of the file is not counted). Efficiency file: a header of units and
// year type (which must be the run's), then per structure its ID and 12 monthly efficiencies in
// calendar order, stored in year-type order; a structure it does not name takes its average in
// every month. Return file: read by getrtn. Owners: a structure with an owner count of 1 or more
// gets one owner named like the station with the whole share; a count of 0 gives none. Baseflow
// modes (ioptio 1 and 9) turn demand codes 2 and 4 into 5 and 3 into 1, and the demand type into
// 1. Closes units 4, 55 and 59.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = unit::diversionStations;
constexpr int kUnitEff = unit::shared;
constexpr int kUnitRtn = unit::diversionReturns2;
const FStr<12> kCaller = "GetDiv2";

// The station record, read before it is known to be a station.
struct Station {
    FStr<12> id, node, daily;
    FStr<24> name;
    int isw = 0, nown = 0, irep = 0, code = 0, iuse = 0, isrc = 0;
    float cap = 0.0f, eff = 0.0f, area = 0.0f;
};

[[noreturn]] void stop() { getdiv_stop(1); }

[[noreturn]] void endOfFile(int nlog, int unit, const FStr<256>& name) {
    logRule(nlog);
    logEndOfFile(nlog, " GetDiv2; Problem. End of file # ", unit, name.view());
    stop();
}

// The failing record is read again after a backspace and shown.
[[noreturn]] void readProblem(int nlog, int unit, const FStr<256>& name) {
    logRule(nlog);
    if (!logReadProblem(nlog, " GetDiv2;", unit, name, 132)) endOfFile(nlog, unit, name);
    stop();
}

// Opens the efficiency or return file of response slot `slot` on `unit` past its leading
// comments; false when the file is not provided.
bool openFile(int nlog, int slot, int unit, const char* label, FStr<256>& name) {
    name = charx.filename(slot);
    if (name.sub(1, 2) == "-1") return false;
    logRule(nlog);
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

// Station record of structure nd; false at the end of the stations.
bool readStation(int nlog, Station& s) {
    FStr<12> first;
    if (firstValue(kUnit, first) != IoStat::Ok) return false;
    io::backspace(kUnit);
    s = Station();
    IoStat st = io::readList(kUnit, s.id, s.name, s.node, s.isw, s.cap, s.nown, s.irep, s.code,
                             s.eff, s.area, s.iuse, s.isrc, s.daily);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) readProblem(nlog, kUnit, charx.filena);
    s.id = s.id.adjustl();
    s.daily = s.daily.adjustl();
    return true;
}

// Structure nd from its record: switch, capacity, daily pattern, its user and its owner (one
// owner with the whole share, named like the station, for any owner count above 0).
void storeStation(int nlog, int nd, const Station& s) {
    cid.cgoto = s.node;
    if (s.node.blank()) {
        logNodeNotFound(nlog, "GetDiv2", "diversion", "diversion station file (*.dds)", s.id,
                        s.node);
        stop();
    }
    if (s.nown < 0) getdiv_negative(1, s.id, "owners", s.nown);

    cid.cdivid(nd) = s.id;
    dv1.idivco2(nd) = 0;
    dv1.idivsw(nd) = s.isw;
    dv1.divcap(nd) = s.cap;
    repx.ireptyp(nd) = s.irep;
    FStr<12> daily = s.daily;
    datinp_dailytype(s.id, daily, daycom.idayd(nd));
    daycomc.cdividy(nd) = daily;
    dv1.nduser(nd + 1) = 1;
    name1.divnam1(nd) = s.name;

    const int nkeep = s.nown > 0 ? 1 : 0;
    getdiv_ownerlimit(1, nkeep);
    divownc.ndown(nd + 1) = nkeep;
    if (nkeep == 1) {
        divownc.numownd += 1;
        divownc.divnamo(divownc.numownd) = s.name;
        divownc.divownp(divownc.numownd) = 1.0f;
    }
}

// River node of structure nd: the first node of that ID; the station lookup reports one that is
// not there.
void placeStation(int nlog, int nd, const Station& s) {
    const int is = findNode(s.node, Match::First);
    if (is == 0) stafindMissing(nlog, 0, s.node, kCaller);
    dv1.idvsta(nd) = is;
    callcom.istrtype(is) = nd;
}

// User nu of the structure: the user's fields of the station record.
void storeUser(int nu, const Station& s) {
    dv1.idvcom(nu) = s.code;
    dv3.divefc(nu) = s.eff;
    dv1.area(nu) = s.area > 0.0f ? s.area : 0.0f;
    dv1.demsrc(nu) = (float)s.isrc;
    dv2.irturn(nu) = s.iuse;
}

// The efficiency file: the header, then at most maxdiv - 1 records of an ID and 12
// calendar-month efficiencies, stored in year-type order (the last record of a structure wins).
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

    IdIndex diversions;
    diversions.build(cid.cdivid, ind.numdiv);
    const int maxrec = ind.maxdiv - 1;
    FStr<12> first, cx;
    FVec<float, 12> eff;
    for (int r = 1;; ++r) {
        st = firstValue(kUnitEff, first);
        if (st == IoStat::End) return;
        if (st == IoStat::Error) readProblem(nlog, kUnitEff, name);
        // A record past the limit is not dropped unnoticed.
        if (r > maxrec)
            getdiv_toomany(1, io::formatLine("(a,i5)",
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
        const int nd = diversions.find(cx, Match::First);
        if (nd == 0) stafindMissing(nlog, 3, cx, kCaller);
        sy4.iwarn(nd) = 1;
        for (int i = 1; i <= 12; ++i) dv3.diveff(i, nd) = eff(sy1.imomo(i));
    }
}

// Return tables: counts from getrtn, then running sums; none without a return file.
void readReturns(int nlog, bool haveRtn) {
    const int numdiv = ind.numdiv;
    if (haveRtn) {
        int nw = 0, ji = 0, je = 0;
        getrtn(nlog, kUnitRtn, 0,
               {ind.maxrtn, dv2.pcttot, dv2.irtndl, dv2.irnsta, ind.numrtn, dv2.nrtn},
               {ind.maxdiv, numdiv, cid.cdivid, name1.divnam1}, nw, ji, je, cid.cirtndl);
    } else {
        for (int i = 1; i <= numdiv + 1; ++i) dv2.nrtn(i) = 0;
    }
    dv2.nrtn(1) = 1;
    for (int i = 1; i <= numdiv; ++i) dv2.nrtn(i + 1) += dv2.nrtn(i);
}
} // namespace

void getdiv2(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    const int nlog = ind.nlog;

    getdiv_start();
    for (int nd = 1; nd <= ind.maxdiv; ++nd) sy4.iwarn(nd) = 0;
    bool anyDemand = false, anyMonthly = false;

    FStr<256> fileEff, fileRtn;
    const bool haveEff =
        openFile(nlog, slot::Diversion_Efficiency, kUnitEff, "Efficiency (*.def)      ", fileEff);
    const bool haveRtn =
        openFile(nlog, slot::Diversion_Return, kUnitRtn, "Return Flow (*.drf)     ", fileRtn);

    Station s;
    int nd = 0;
    for (nd = 1;; ++nd) {
        if (!readStation(nlog, s)) break;
        if (s.id.blank()) break;
        storeStation(nlog, nd, s);
        placeStation(nlog, nd, s);
        const int nu = getdiv_user(1);
        storeUser(nu, s);
        getdiv_demand(1, nu, s.id, anyDemand, anyMonthly);
        getdiv_last(1, nd);
    }
    getdiv_count(1, nd);

    // Monthly efficiencies: from the efficiency file, else the average in every month.
    if (haveEff) readEfficiencies(nlog, fileEff);
    for (int n = 1; n <= ind.numdiv; ++n) {
        if (sy4.iwarn(n) == 1) continue;
        for (int i = 1; i <= 12; ++i) dv3.diveff(i, n) = dv3.divefc(n);
    }
    readReturns(nlog, haveRtn);

    wel.numdxw = ind.numdiv;
    ind.mondiv = (anyDemand ? 1 : 0) + (anyMonthly ? 2 : 0);
    getdiv_index();
    getdiv_rtnnodes(1, numstax);

    // A transmountain user consumes all its water: no month may pass 100 percent.
    for (int n = 1; n <= ind.numdiv; ++n) {
        if (dv2.irturn(n) == 4 &&
            transmountainOver100(nlog, "  GetDiv2; Problem for Div station = ",
                                 LineHead::blankAndRule, dv3.diveff, n, cid.cdivid(n)))
            stop();
    }

    if (haveEff) io::close(kUnitEff);
    if (haveRtn) io::close(kUnitRtn);
    io::close(kUnit);
}
