// getdiv: reads the diversion station file (format version 0 or 1), open on unit 4 at its first
// data line (the data-set driver opened it; its name in charx.filena). Fixed columns. Per
// structure:
//   station record  (a12,a24,a12,i8,f8.0,i8,i8,1x,a12): ID, name, river node ID, on/off switch,
//                   capacity (cfs), owner count, replacement code, daily ID; a blank ID ends the
//                   data;
//   owner records   only for an owner count above 1, free format: name and percent; the
//                   percents must add up to exactly 100 in single precision, in file order;
//   user record     (13x,a24,12x,i8,i8,f8.2,f8.0,i8,i8): user name, demand data code (1 monthly,
//                   2 average-year, 3 monthly IWR, 4 average-year IWR, 5 none), return entry
//                   count, average efficiency (percent, 2 implied decimals; below -0.001 the 12
//                   monthly values follow in free format), area (acres), use type (3 carrier,
//                   4 transmountain), demand source code;
//   return records  (36x,a12,f8.0,i8): receiving node ID, percent, delay table number; with
//                   interv -999 the delay table is a 12-character ID in columns 57-68.
// The end of the file at a station record or inside its owner records is the end of the data
// (that station is not counted); inside the user record, the monthly efficiencies or the return
// records it stops the run. Baseflow modes (ioptio 1 and 9) turn demand codes 2 and 4 into 5 and
// 3 into 1, and the demand type into 1. Afterwards the counts become first-entry indexes, every
// node that receives a return joins the list of return nodes (in node order), and carriers and
// returns upstream of their diverter are listed in the check file. Closes unit 4.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
constexpr int kUnit = unit::diversionStations;
constexpr const char* kStationFmt = "(a12,a24,a12,i8,f8.0,i8,i8,1x,a12)";
constexpr const char* kUserFmt = "(13x,a24,12x,i8,i8,f8.2,f8.0,i8,i8)";
constexpr const char* kReturnFmt = "(36x,a12,f8.0,i8)";
constexpr const char* kReturnIdFmt = "(36x,a12,f8.0,a12)";

// The station record, read before it is known to be a station.
struct Station {
    FStr<12> id, daily;
    FStr<24> name;
    int isw = 0, nown = 0, irep = 0;
    float cap = 0.0f;
};

// What one reading collects on its way: the rows of the upstream-return table and the flags of
// the demand series and the carrier table.
struct Tally {
    int iprint = 0;
    bool anyDemand = false, anyMonthly = false, anyCarrier = false;
};

[[noreturn]] void stop() { getdiv_stop(0); }

[[noreturn]] void endOfFile(int nlog) {
    logEndOfFile(nlog, " GetDiv; Problem. End of file # ", kUnit, charx.filena.view());
    stop();
}

// The failing record is read again after a backspace and shown.
[[noreturn]] void readProblem(int nlog) {
    if (!logReadProblem(nlog, " GetDiv;", kUnit, charx.filena)) endOfFile(nlog);
    stop();
}

// A record inside a structure: its end of file and read errors are fatal.
void record(int nlog, IoStat st) {
    if (st == IoStat::End) endOfFile(nlog);
    if (st == IoStat::Error) readProblem(nlog);
}

// Station record of structure nd, its IDs left-adjusted and its daily pattern type set; false at
// the end of the file.
bool readStation(int nlog, int nd, Station& s) {
    dv1.idivco2(nd) = 0;
    IoStat st = io::readFmt(kUnit, kStationFmt, s.id, s.name, cid.cgoto, s.isw, s.cap, s.nown,
                            s.irep, s.daily);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) readProblem(nlog);
    s.id = s.id.adjustl();
    s.daily = s.daily.adjustl();
    name1.divnam1(nd) = s.name;
    cid.cdivid(nd) = s.id;
    dv1.idivsw(nd) = s.isw;
    dv1.divcap(nd) = s.cap;
    repx.ireptyp(nd) = s.irep;
    datinp_dailytype(s.id, s.daily, daycom.idayd(nd));
    daycomc.cdividy(nd) = s.daily;
    return true;
}

// Users and owners of structure nd: one user; the owners at the next owner entries. The count
// is checked against the owner table before anything is stored. False when the file ends inside
// the owner records.
bool readOwners(int nlog, int nd, const Station& s) {
    dv1.nduser(nd + 1) = 1;
    if (s.nown < 0) getdiv_negative(0, s.id, "owners", s.nown);
    getdiv_ownerlimit(0, s.nown);
    const int own0 = divownc.numownd;
    divownc.ndown(nd + 1) = s.nown;
    if (s.nown == 1) {
        divownc.divnamo(own0 + 1) = s.name;
        divownc.divownp(own0 + 1) = 1.0f;
    } else if (s.nown > 1) {
        io::writeList(nlog, "  GetDiv; FYI multiple owners for Diversion ", s.id, s.name);
        FArray<float, 1> ownerPct; // the percents as read
        ownerPct.dimension("owner percents", s.nown);
        // The sum runs in single precision in file order, as the shares were written.
        float sum = 0.0f;
        FStr<24> oname;
        float pct = 0.0f;
        for (int k = 1; k <= s.nown; ++k) {
            oname.clear();
            pct = 0.0f;
            IoStat st = io::readList(kUnit, oname, pct);
            if (st == IoStat::End) return false;
            if (st == IoStat::Error) readProblem(nlog);
            io::writeList(nlog, "  GetDiv; ", oname, pct);
            ownerPct(k) = pct;
            sum += pct;
            divownc.divnamo(own0 + k) = oname;
            divownc.divownp(own0 + k) = pct / 100.0f;
        }
        if (sum != 100.0f) {
            logRule(nlog);
            io::writeLine(nlog, std::string("  GetDiv; Problem diversion ownership is less"
                                            " than 100% for ID: ")
                                    .append(s.id.view()));
            for (int k = 1; k <= s.nown; ++k)
                io::writeFmt(nlog, "(i5,a,a24,a,f10.0)", k,
                             " Owner Name = ", divownc.divnamo(own0 + k),
                             " Percent = ", ownerPct(k));
            stop();
        }
    }
    divownc.numownd = own0 + s.nown;
    return true;
}

// River node of structure nd: the first node of that ID.
int placeStation(int nlog, int nd, const Station& s) {
    const int is = cid.cgoto.blank() ? 0 : findNode(cid.cgoto, Match::First);
    if (is == 0) {
        logRule(nlog);
        logRule(io::kScreen);
        logNodeNotFound(nlog, "GetDiv", "diversion", "diversion station file (*.dds)", s.id,
                        cid.cgoto);
        stop();
    }
    dv1.idvsta(nd) = is;
    callcom.istrtype(is) = nd;
    return is;
}

// User record of structure nd and its efficiencies; returns the user and its return count.
int readUser(int nlog, const Station& s, Tally& t, int& nret) {
    const int nu = getdiv_user(0);
    FStr<24> uname;
    int code = 0, iuse = 0, isrc = 0;
    float eff = 0.0f, area = 0.0f;
    record(nlog, io::readFmt(kUnit, kUserFmt, uname, code, nret, eff, area, iuse, isrc));
    if (nret < 0) getdiv_negative(0, s.id, "return entries", nret);
    name1.usenam1(nu) = uname;
    dv1.idvcom(nu) = code;
    dv3.divefc(nu) = eff;
    dv1.area(nu) = area > 0.0f ? area : 0.0f;
    dv1.demsrc(nu) = (float)isrc;
    dv2.irturn(nu) = iuse;
    if (iuse == 3) t.anyCarrier = true;

    if (eff < -0.001f) {
        record(nlog, io::readList(kUnit, dv3.diveff.seq1(1, 12, nu)));
    } else {
        for (int i = 1; i <= 12; ++i) dv3.diveff(i, nu) = eff;
    }
    if (iuse == 4 && transmountainOver100(nlog, "  GetDiv; Problem for Div or Well station = ",
                                          LineHead::blankAndRule, dv3.diveff, nu, s.id))
        stop();
    return nu;
}

// A return whose walk to the outlet meets the diverter's node enters the river at or above the
// diverter: a row of the check file's upstream-return table.
void upstreamReturn(int nlog, int nchk, const Station& s, int is, int ir, Tally& t) {
    if (!walkMeets(ir, sy2.ndnnod(ir), cid.cstaid(is), cid.cstaid, sy2.idncod)) return;
    if (t.iprint == 0) {
        io::writeLine(nlog, "");
        logCheckPointer(nlog, "  GetDiv;", "Return Flows", 32);
        logRule(nchk);
        io::writeLine(nchk, "  GetDiv; Problem the following structure(s) return water upstream");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Str ID       Str Name                 Located at   Returns to");
        io::writeLine(nchk,
                      " ____ ____________ ________________________ ____________ ____________");
    }
    ++t.iprint;
    io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", t.iprint, s.id, s.name, cid.cstaid(is),
                 cid.cstaid(ir));
}

// Return entries numrtn + 1 .. numrtn + nret of user nu, whose structure is at node is.
void readReturns(int nlog, int nchk, const Station& s, int is, int nu, int nret, Tally& t) {
    if (ind.numrtn + nret > ind.maxrtn)
        getdiv_toomany(0, io::formatLine("(a,i5)",
                                         " GetDiv; Problem. Too MANY RETURN FLOW STATIONS, MAX = ",
                                         ind.maxrtn));
    dv2.nrtn(nu + 1) = nret;
    const int k1 = ind.numrtn + 1;
    ind.numrtn += nret;
    const int numsta = ind.numsta;
    FStr<12> cnode;
    float pct = 0.0f;
    int idly = 0;
    for (int k = k1; k <= ind.numrtn; ++k) {
        if (ind.interv == -999) {
            record(nlog, io::readFmt(kUnit, kReturnIdFmt, cnode, pct, cid.cirtndl(k)));
            idly = 0;
        } else {
            record(nlog, io::readFmt(kUnit, kReturnFmt, cnode, pct, idly));
        }
        // The first node of that ID among all but the last node of the network, which cannot
        // receive; nor can any node without one below it.
        int ir = findNode(cnode, Match::First);
        if (ir == numsta) ir = 0;
        if (ir == 0 || cid.cstadn(ir).blank()) {
            logRule(nlog);
            logRule(io::kScreen);
            logAndScreen(nlog, std::string("  GetDiv: Problem. Return flow to: ")
                                   .append(cnode.view())
                                   .append(" from Diversion:"));
            logAndScreen(nlog, std::string("          ID: ")
                                   .append(s.id.view())
                                   .append(" Named: ")
                                   .append(s.name.view()));
            logAndScreen(nlog, "          was not found or is not allowed at the last");
            logAndScreen(nlog, "          river station.  For the latter case, add one");
            logAndScreen(nlog, "          additional river node to the *.rin file");
            stop();
        }
        dv2.irnsta(k) = ir;
        dv2.pcttot(k) = pct;
        dv2.irtndl(k) = idly;
        upstreamReturn(nlog, nchk, s, is, ir, t);
    }
}

// Carriers always use their average efficiency; they are listed in the check file.
void carrierTable(int nlog, int nchk) {
    logCheckPointer(nlog, "  GetDiv;", "Carrier Efficiency", 32);
    io::writeLine(nchk, "");
    io::writeLine(nchk, "  GetDiv; FYI the following structures are carriers");
    io::writeLine(nchk, "          and therefore always use average efficiency");
    io::writeLine(nchk, "");
    std::string title = "    # ID             nd iuse  irturn      DivAve";
    std::string under = " ____ ____________ ____ ____ _______";
    for (int i = 1; i <= 12; ++i) {
        title.append(i <= 9 ? "DivEff_" : " DivEff_").append(std::to_string(i));
        under.append(" _________");
    }
    under.append(" _________"); // the average's column
    io::writeLine(nchk, title);
    io::writeLine(nchk, under);
    int row = 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = nd;
        if (dv2.irturn(nu) != 3) continue;
        ++row;
        io::writeFmt(nchk, "(i5,1x,a12,2i5,i8,13f10.2)", row, cid.cdivid(nd), nd, nu,
                     dv2.irturn(nu), dv3.divefc(nu), dv3.diveff.seq1(1, 12, nu));
    }
}
} // namespace

void getdiv(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    const int nlog = ind.nlog;
    const int nchk = ind.nchk;

    getdiv_start();
    Tally t;

    Station s;
    int nd = 0;
    for (nd = 1;; ++nd) {
        if (!readStation(nlog, nd, s)) break;
        if (!readOwners(nlog, nd, s)) break;
        if (s.id.blank()) break;
        const int is = placeStation(nlog, nd, s);
        int nret = 0;
        const int nu = readUser(nlog, s, t, nret);
        getdiv_demand(0, nu, s.id, t.anyDemand, t.anyMonthly);
        readReturns(nlog, nchk, s, is, nu, nret, t);
        getdiv_last(0, nd);
    }

    io::close(kUnit);
    getdiv_count(0, nd);
    wel.numdxw = ind.numdiv;
    if (t.anyCarrier) carrierTable(nlog, nchk);
    ind.mondiv = (t.anyDemand ? 1 : 0) + (t.anyMonthly ? 2 : 0);

    // Counts into first-entry indexes: structure i owns ptr(i) .. ptr(i + 1) - 1.
    getdiv_index();
    dv2.nrtn(1) = 1;
    for (int i = 1; i <= ind.numuse; ++i) dv2.nrtn(i + 1) += dv2.nrtn(i);
    getdiv_rtnnodes(0, numstax);
}
