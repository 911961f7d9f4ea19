// getres_read: the reservoir station reader behind getres (v2 0) and getres2 (v2 1); the two
// differ only in the name they sign their lines with and in a few log lines.
//
// The station file's name is the Reservoir_Station entry of the keyed response table or, with the
// sequential response form, the next line of the response file on unit iin; "-1" means no
// reservoirs. The reader opens the file on unit 3, writes its name to the log and passes over its
// leading comments. Fixed columns, real fields without implied decimals. Per reservoir:
//   reservoir record   (a12,a24,a12,i8,f8.0,1x,a12): ID, name, river node ID, switch,
//                      administration month, daily ID; a blank ID ends the data;
//   volume record      (24x,4f8.0,4i8): minimum and maximum content (af), maximum release (cfs),
//                      dead storage (af), counts of accounts, evaporation and precipitation
//                      entries, rows of the area-capacity table; the end of the file here drops
//                      the reservoir just begun;
//   account records    (12x,a12,3f8.0,i8): name, capacity and initial content (af), evaporation
//                      share, fill type;
//   evaporation and precipitation records (24x,a12,f8.0): climate station ID (as written),
//                      weight (percent);
//   table rows         (24x,3f8.0): content (af), area (acres), seepage (af per month).
// The administration month (calendar month, 0 read as November, negative kept) is stored as its
// position within the year type. Each reservoir's accounts must hold its content, and their
// evaporation shares must be all prorated (0) or add up to 100 percent. Switch 2 takes the dead
// storage out of the content and out of the last account. A reservoir needs one account at least.
// After the stations the reservoirs that are on are ranked per node (sy2b.irsord), the counts
// become first-entry indexes, and the reservoir return file of the response table is read through
// getrtnx.
#include "control/control.h"
#include "input/input.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUnit = unit::reservoirStations;

// State of one reading: the routine's name and version, the station file's name.
struct Reader {
    std::string rn; // "GetRes" or "GetRes2"
    bool v2;
    int nlog, nchk;
    FStr<256> filena;

    std::string tag() const { return rn + ";"; }

    // The head of the messages that getres2 writes after the rule and getres after a blank line.
    LineHead versionHead() const { return v2 ? LineHead::blankAndRule : LineHead::blank; }

    [[noreturn]] void stop() const {
        stopWith(" " + tag() + " Stopped in " + rn + ", see the log file (*.log)",
                 "  Stopped in " + rn, LineHead::rule);
    }
    [[noreturn]] void endOfFile(int unit, const FStr<256>& name) const {
        logHead(nlog, versionHead());
        logEndOfFile(nlog, " " + tag() + " Problem. End of file # ", unit, name.view(),
                     "         File name: ");
        stop();
    }
    // The failing record is read again after a backspace and shown.
    [[noreturn]] void readProblem(int unit, const FStr<256>& name) const {
        logHead(nlog, versionHead());
        if (!logReadProblem(nlog, " " + tag(), unit, name)) endOfFile(unit, name);
        stop();
    }
    // A record of a reservoir group: the end of the file there is fatal.
    void record(IoStat st) const {
        if (st == IoStat::End) endOfFile(kUnit, filena);
        if (st == IoStat::Error) readProblem(kUnit, filena);
    }

    [[noreturn]] void tooMany(const char* what, int count, int maximum, bool blank1) const {
        for (int u : {nlog, (int)io::kScreen}) {
            logRule(u);
            io::writeLine(u, (blank1 ? " " : "  ") + tag() + " Problem");
        }
        logAndScreen(nlog, io::formatLine("(a,a,i5,a,i5)", blank1 ? "   " : "    ", what, count,
                                          " MAXIMUM = ", maximum));
        stop();
    }
    // Content above capacity: the account's goes to the log, the reservoir's to the check file
    // and, since the stop points to the log, to the log as well.
    [[noreturn]] void overfull(bool reservoir, const FStr<12>& id, const FStr<24>& name, float cap,
                               float content) const {
        for (int unit : {reservoir ? nchk : nlog, reservoir ? nlog : -1}) {
            if (unit < 0) continue;
            logRule(unit);
            io::writeLine(unit, "  " + tag() + "  Problem");
            io::writeLine(unit, std::string("    Reservoir ID             ").append(id.view()));
            io::writeLine(unit,
                          std::string("    Name                             ").append(name.view()));
            io::writeFmt(unit, "(a,f12.0)", "    Has a total or account volume of ", cap);
            io::writeFmt(unit, "(a,f12.0)", "    but initial content of           ", content);
        }
        stop();
    }
    // A count the file gives that no reservoir can have.
    [[noreturn]] void badCount(const FStr<12>& id, const char* what, int count) const {
        logRule(nlog);
        io::writeLine(nlog, "  " + tag() + " Problem reservoir ID " + std::string(id.view()) +
                                " has a negative number of " + what);
        io::writeFmt(nlog, "(a,i8)", "    Number read = ", count);
        stop();
    }
};

// One reservoir as its records are read: slot ir, the fields of its first record, its counts.
struct Station {
    int ir = 0;
    FStr<12> id, idy;
    FStr<24> name;
    int isw = 0;
    float rdat = 0.0f;
    int nacc = 0, nev = 0, npr = 0, nrg = 0;
};

// ---- start of the reader -----------------------------------------------------------------------

// The banner, the counts and every reservoir slot cleared, the heading.
void startOfReader(const Reader& rd) {
    io::writeList(io::kScreen, " Subroutine " + rd.rn);
    ind.numres = 0;
    ind.numown = 0;
    ind.numrai = 0;
    ind.numept = 0;
    for (int j = 1; j <= plancom.maxrtnrp; ++j) plancom.nrtnrp(j) = 0;
    for (int i = 1; i <= ind.maxres; ++i) {
        rs1.iresp(i) = 0;
        rs2.irssta(i) = 0;
        rs1.iressw(i) = 0;
        rs1.nowner(i) = 0;
        rs1.nevapo(i) = 0;
        rs1.nprecp(i) = 0;
        cid.cresid(i) = "NA";
        name1.resnam1(i) = "NA";
    }
    for (int u : {rd.nlog, (int)io::kScreen}) {
        io::writeLine(u, "");
        io::writeLine(u, "  " + rd.tag() + " Reservoir Station File (*.res) ");
    }
}

// The file name (the keyed table's entry, or the sequential response file's next line), then the
// file opened on unit 3 past its leading comments; false when no file is provided ("-1").
bool openStationFile(Reader& rd, const int& iin) {
    if (ind.infile == 1) {
        // The whole entry: the data-set driver has opened the file under that name.
        rd.filena = charx.filename(slot::Reservoir_Station);
    } else {
        const IoStat st = io::readFmt(iin, "(a256)", rd.filena);
        if (st != IoStat::Ok) {
            FStr<256> rsp;
            responseFileName(rsp);
            if (st == IoStat::Error) rd.readProblem(iin, rsp);
            rd.endOfFile(iin, rsp);
        }
    }
    rd.filena = rd.filena.adjustl();
    if (rd.filena.sub(1, 2) == "-1") {
        io::writeList(rd.nlog, " " + rd.tag() + " FYI no reservoir data provided");
        return false;
    }
    putpath(ind.maxfn, rd.filena, charx.fpath1);
    if (io::open(kUnit, rd.filena.view(), io::Status::Old) != IoStat::Ok) {
        logHead(rd.nlog, rd.versionHead());
        io::writeLine(rd.nlog,
                      "  " + rd.tag() + " Problem opening file: " + std::string(rd.filena.trim()));
        logOpenCause(rd.nlog, "  " + rd.tag(), rd.filena.view());
        rd.stop();
    }
    io::writeLine(rd.nlog, std::string("    ").append(rd.filena.trim()));
    skipn(kUnit);
    return true;
}

// Offset of the year type's first month from January (the month names follow the year type).
int yearTypeOffset() {
    int offset = 0;
    const FStr<4>& m1 = charx.xmonam(1);
    const std::string_view c3 = m1(1) == ' ' ? m1.sub(2, 4) : m1.sub(1, 3);
    if (c3 == "JAN") offset = 0;
    if (c3 == "OCT") offset = 9;
    if (c3 == "NOV") offset = 10;
    return offset;
}

// ---- per reservoir ---------------------------------------------------------------------------

// The reservoir record; false at the end of the data (the end of the file or a blank ID). A
// reservoir that would fill the last slot stops the run: the first-entry indexes need one element
// more than there are reservoirs.
bool readStationRecord(const Reader& rd, Station& s) {
    const IoStat st = io::readFmt(kUnit, "(a12,a24,a12,i8,f8.0,1x,a12)", s.id, s.name, cid.cgoto,
                                  s.isw, s.rdat, s.idy);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) rd.readProblem(kUnit, rd.filena);
    // The administration month is used as a whole month: a value beyond the integers is a
    // field that cannot be read.
    int month = 0;
    if (!intFromFile(s.rdat, month)) rd.readProblem(kUnit, rd.filena);
    s.id = s.id.adjustl();
    s.name = s.name.adjustl();
    cid.cgoto = cid.cgoto.adjustl();
    s.idy = s.idy.adjustl();
    name1.resnam1(s.ir) = s.name;
    if (s.id.blank()) return false;
    if (s.ir >= ind.maxres) {
        for (int u : {rd.nlog, (int)io::kScreen}) {
            logRule(u);
            io::writeLine(u, " " + rd.tag() + " Problem ");
            io::writeFmt(u, "(a,i5)", "   Too MANY RESERVOIRS, MAXIMUM = ", ind.maxres);
        }
        rd.stop();
    }
    cid.cresid(s.ir) = s.id;
    rs1.iressw(s.ir) = s.isw;
    return true;
}

// The daily pattern type from the daily ID; "5" also takes the reservoir's own ID. An
// end-of-month content cannot be the monthly total of a daily pattern.
void dailyType(const Reader& rd, Station& s) {
    const int ir = s.ir;
    const bool five = s.idy == "5";
    datinp_dailytype(s.id, s.idy, daycom.idayr(ir));
    if (five) {
        daycom.idayr(ir) = 5;
        s.idy = s.id;
    }
    daycomc.cresidy(ir) = s.idy;
    if (daycom.iday == 1 && (daycom.idayr(ir) == 1 || daycom.idayr(ir) == 2)) {
        logRule(rd.nlog);
        io::writeLine(rd.nlog, "  " + rd.tag() + " Problem res. ID " + std::string(s.id.view()) +
                                   " has a daily ID = " + std::string(s.idy.view()));
        io::writeLine(rd.nlog, "          which says monthly data controls.  This approach ");
        io::writeLine(rd.nlog, "          is not supported since it is EOM data.");
        io::writeLine(rd.nlog, "          To do: set daily ID to type 0 (average) or "
                               "type 3 (daily controls)");
        rd.stop();
    }
}

// The administration month as a position within the year type: 0 is November, a negative month
// is kept.
void administrationMonth(const Station& s, int offset) {
    float m = s.rdat;
    if (m == 0.0f) m = 11.0f;
    if (m > 0.0f) {
        m -= (float)offset;
        if (m <= 0.0f) m += 12.0f;
    }
    rs3.rdate(s.ir) = m;
}

// The volume and count record; false at the end of the file, which drops the reservoir just
// begun. The counts go to the index slots of the next reservoir.
bool readVolumes(const Reader& rd, Station& s) {
    const int ir = s.ir;
    const IoStat st = io::readFmt(kUnit, "(24x,4f8.0,4i8)", rs1.volmin(ir), rs1.volmax(ir),
                                  rs1.flomax(ir), rs1.deadst(ir), s.nacc, s.nev, s.npr, s.nrg);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) rd.readProblem(kUnit, rd.filena);
    if (s.nacc < 0) rd.badCount(s.id, "accounts", s.nacc);
    if (s.nev < 0) rd.badCount(s.id, "evaporation entries", s.nev);
    if (s.npr < 0) rd.badCount(s.id, "precipitation entries", s.npr);
    if (s.nrg < 0) rd.badCount(s.id, "area-capacity rows", s.nrg);
    if (s.nrg > max_area_rows) {
        logRule(rd.nlog);
        io::writeLine(rd.nlog, "  " + rd.tag() + " Problem reservoir ID " +
                                   std::string(s.id.view()) + " has too many area-capacity rows");
        io::writeFmt(rd.nlog, "(a,i8,a,i5)", "    Number read = ", s.nrg,
                     " MAXIMUM = ", max_area_rows);
        rd.stop();
    }
    rs1.nowner(ir + 1) = s.nacc;
    rs1.nevapo(ir + 1) = s.nev;
    rs1.nprecp(ir + 1) = s.npr;
    rs1.nrange(ir) = s.nrg;
    return true;
}

// The reservoir's river node: the first node of its ID.
void placeOnNetwork(const Reader& rd, const Station& s) {
    const int node = findNode(cid.cgoto, Match::First);
    if (node == 0) {
        for (int u : {rd.nlog, (int)io::kScreen}) {
            logRule(u);
            io::writeLine(u, " " + rd.tag() + " Problem.");
            io::writeLine(u, "   Reservoir " + std::string(s.id.view()) +
                                 " not found in the network (*.rin) file   at location " +
                                 std::string(cid.cgoto.view()));
        }
        rd.stop();
    }
    rs2.irssta(s.ir) = node;
    callcom.istrtype(node) = 7500 + s.ir;
}

// The account records, numbered on from the accounts of earlier reservoirs; each account must
// hold its content. Returns the sum of the capacities; `share` gets the total of the evaporation
// shares that take part and `prorate` whether any share is 0.
float readAccounts(const Reader& rd, const Station& s, float& share, bool& prorate) {
    const int ir = s.ir;
    const int j1 = ind.numown + 1;
    ind.numown += s.nacc;
    if (ind.numown > ind.maxown)
        rd.tooMany("TOO MANY RESERVOIR OWNERSHIPS ", ind.numown, ind.maxown, true);
    rs2.cursto(ir) = 0.0f;
    float capsum = 0.0f;
    share = 0.0f;
    prorate = false;
    for (int j = j1; j <= ind.numown; ++j) {
        rd.record(io::readFmt(kUnit, "(12x,a12,3f8.0,i8)", cid.ownnam(j), rs1.ownmax(j),
                              rs1.curown(j), rs1.pcteva(j), account.n2own(j)));
        rs2.cursto(ir) += rs1.curown(j);
        capsum += rs1.ownmax(j);
        const float p = rs1.pcteva(j);
        if (std::trunc(p) >= 0.0f) share += p > 0.0f ? p : 0.0f;
        if (std::fabs(p) < 0.001f) prorate = true;
        if (rs1.ownmax(j) - rs1.curown(j) < -0.001f)
            rd.overfull(false, s.id, s.name, rs1.ownmax(j), rs1.curown(j));
    }
    return capsum;
}

// Capacities that do not add up to the reservoir's volume are listed in the check file (naccwarn
// counts them); a content above the volume stops the run.
void checkVolumes(const Reader& rd, const Station& s, float capsum, int& naccwarn) {
    const int ir = s.ir;
    const int nlog = rd.nlog, nchk = rd.nchk;
    if (std::fabs(rs1.volmax(ir) - capsum) > 0.01f) {
        if (naccwarn == 0) {
            io::writeLine(nlog, "");
            logCheckPointer(nlog, "  " + rd.tag(), "Reservoir Accounts", 24);
            io::writeLine(nchk, "");
            io::writeLine(nchk, "  " + rd.tag() + " Warning");
            io::writeLine(nchk, "    Reservoir with volume < total accounts");
            io::writeLine(nchk, "    (May be ok if tied to refill accounts)");
            io::writeLine(nchk, "");
            io::writeLine(nchk, "      # ID           Name                          Volume"
                                "      Owners       Delta");
            io::writeLine(nchk, "  _____ ____________ ________________________ ___________"
                                " ___________ ___________");
        }
        ++naccwarn;
        io::writeFmt(nchk, "(2x,i5,1x,a12,1x,a24,3f12.0)", naccwarn, s.id, s.name, rs1.volmax(ir),
                     capsum, capsum - rs1.volmax(ir));
    }
    if (rs1.volmax(ir) - rs2.cursto(ir) < -0.001f)
        rd.overfull(true, s.id, s.name, rs1.volmax(ir), rs2.cursto(ir));
}

// Shares are all prorated (0) or percents adding up to 100; -1 or below takes no part.
void checkShares(const Reader& rd, const Station& s, float share, bool prorate) {
    if ((share > 0.001f && share < 100.0f) || share > 100.001f || (prorate && share > 0.001f)) {
        const int nlog = rd.nlog;
        logAndScreen(nlog, "");
        logAndScreen(nlog, "  " + rd.tag() + " Warning Reservoir ID " + std::string(s.id.view()));
        logAndScreen(nlog,
                     io::formatLine("(a,f12.2)", "          Has a precip type total = ", share));
        logAndScreen(nlog, "          Note: Total of non negatives should be 0 for");
        logAndScreen(nlog, "          proration or 100% for percentage approach.");
        logAndScreen(nlog, "          Also cannot mix approaches (prorate and %)");
        logAndScreen(nlog, "          at one reservoir");
        rd.stop();
    }
}

// Switch 2: the dead storage is not part of the content; the last account gives it up.
void removeDeadStorage(const Reader& rd, const Station& s) {
    const int ir = s.ir;
    if (rs1.iressw(ir) != 2) return;
    if (s.nacc == 0) {
        logRule(rd.nlog);
        io::writeLine(rd.nlog, "  " + rd.tag() + " Problem reservoir ID " +
                                   std::string(s.id.view()) +
                                   " has switch 2 (dead storage removed)");
        io::writeLine(rd.nlog, "    but no account to take the dead storage from");
        rd.stop();
    }
    const int jl = ind.numown;
    rs2.cursto(ir) -= rs1.deadst(ir);
    rs1.ownmax(jl) -= rs1.deadst(ir);
    rs1.curown(jl) -= rs1.deadst(ir);
}

// The evaporation and then the precipitation stations, at the next free entries.
void readClimateStations(const Reader& rd, const Station& s) {
    const int e1 = ind.numept + 1;
    ind.numept += s.nev;
    if (ind.numept > ind.maxept)
        rd.tooMany("Too MANY EVAPO. COMBINATIONS ", ind.numept, ind.maxept, false);
    if (s.nev == 0) {
        io::writeLine(rd.nlog, "");
        io::writeLine(rd.nlog, "  " + rd.tag() + " Warning Reservoir ID " +
                                   std::string(s.id.view()) + " has no evap data");
    }
    for (int k = e1; k <= ind.numept; ++k)
        rd.record(io::readFmt(kUnit, "(24x,a12,f8.0)", cid.cevar(k), rs1.weigev(k)));
    const int p1 = ind.numrai + 1;
    ind.numrai += s.npr;
    if (ind.numrai > ind.maxrai)
        rd.tooMany("Too MANY RAINFALL COMBINATIONS ", ind.numrai, ind.maxrai, true);
    for (int k = p1; k <= ind.numrai; ++k)
        rd.record(io::readFmt(kUnit, "(24x,a12,f8.0)", cid.cprer(k), rs1.weigpr(k)));
}

// The area-capacity-seepage table; the seepage table shares its content column.
void readTable(const Reader& rd, const Station& s) {
    const int ir = s.ir;
    for (int j = 1; j <= s.nrg; ++j) {
        rd.record(io::readFmt(kUnit, "(24x,3f8.0)", rs1.conten(j, ir), rs1.suarea(j, ir),
                              rs1.sepage(j, ir)));
        rs1.sepcon(j, ir) = rs1.conten(j, ir);
    }
}

// Contents and areas must rise row by row: a fall stops the run; a content that does not rise
// is raised by 0.002 af above the row before (the next row is checked against the new value).
void checkTable(const Reader& rd, const Station& s, int naccwarn) {
    const int ir = s.ir;
    const int nlog = rd.nlog, nchk = rd.nchk;
    const std::string tag = rd.tag();
    for (int j = 2; j <= s.nrg; ++j) {
        const float d = rs1.conten(j, ir) - rs1.conten(j - 1, ir);
        const bool falls = d < -0.001f;
        if (falls || rs1.suarea(j, ir) - rs1.suarea(j - 1, ir) < -0.001f) {
            const FArray<float, 2>& col = falls ? rs1.conten : rs1.suarea;
            logRule(nlog);
            io::writeLine(nlog, " " + tag.substr(0, tag.size() - 1) + ": Problem");
            io::writeLine(
                nlog,
                std::string("         Area capacity curve for reservoir ").append(s.id.view()));
            io::writeLine(nlog, "         is not increasing");
            io::writeLine(nlog, "");
            io::writeLine(nlog, "            Entry       Value");
            io::writeLine(nlog, "         ________ ___________");
            io::writeFmt(nlog, "(9x,i8,f12.4)", j - 1, col(j - 1, ir));
            io::writeFmt(nlog, "(9x,i8,f12.4)", j, col(j, ir));
            io::writeLine(nlog, "");
            io::writeLine(nlog, "         Problem could be number of accounts specified");
            io::writeLine(nlog, "         is not consistent with the ownership data");
            rd.stop();
        }
        if (d < 0.001f) {
            // A flat step would make the interpolation divide by zero.
            const float old = rs1.conten(j, ir);
            rs1.conten(j, ir) = rs1.conten(j - 1, ir) + 0.002f;
            rs1.sepcon(j, ir) = rs1.conten(j, ir);
            if (naccwarn == 0) {
                io::writeLine(nlog, "");
                logCheckPointer(nlog, "  " + tag, "Reservoir Area Capacity", 24);
            }
            io::writeLine(nchk, "");
            io::writeLine(nchk, "  " + tag + " Warning");
            io::writeLine(nchk, "    Capacity in area-capacity curve for reservoir");
            io::writeFmt(nchk, "(a,a12,a,i5,a)", "   ", s.id, " entry ", j, " is not increasing.");
            io::writeFmt(nchk, "(a,f8.4)", "    Value adjusted by ", 0.002f);
            io::writeLine(nchk, "");
            io::writeLine(nchk, "            Entry       Value   Adj Value");
            io::writeLine(nchk, "         ________ ___________ ___________");
            io::writeFmt(nchk, "(9x,i8,2f12.4)", j - 1, rs1.conten(j - 1, ir),
                         rs1.conten(j - 1, ir));
            io::writeFmt(nchk, "(9x,i8,2f12.4)", j, old, rs1.conten(j, ir));
        }
    }
}

// A reservoir holds its content in its accounts, and the storage rights, evaporation and
// seepage book into them: a reservoir without an account cannot be simulated.
void checkHasAccount(const Reader& rd, const Station& s) {
    if (s.nacc > 0) return;
    logRule(rd.nlog);
    io::writeLine(rd.nlog, "  " + rd.tag() + " Problem reservoir ID " + std::string(s.id.view()) +
                               " has no account");
    io::writeLine(rd.nlog, "    Every reservoir needs at least one account to hold its content");
    rd.stop();
}

// One reservoir's group of records, in the order of the file; false when the data ends before
// the group (the reservoir is then not counted).
bool readReservoir(const Reader& rd, Station& s, int offset, int& naccwarn) {
    if (!readStationRecord(rd, s)) return false;
    dailyType(rd, s);
    administrationMonth(s, offset);
    if (!readVolumes(rd, s)) return false;
    placeOnNetwork(rd, s);
    float share = 0.0f;
    bool prorate = false;
    const float capsum = readAccounts(rd, s, share, prorate);
    checkVolumes(rd, s, capsum, naccwarn);
    checkShares(rd, s, share, prorate);
    removeDeadStorage(rd, s);
    readClimateStations(rd, s);
    readTable(rd, s);
    checkTable(rd, s, naccwarn);
    checkHasAccount(rd, s);
    return true;
}

// ---- after the last reservoir ------------------------------------------------------------------

// The counts in the log; two reservoirs at one river node stop the run (the first pair met,
// reservoirs in order and for each the others in order).
void countsAndNodes(const Reader& rd) {
    const int nlog = rd.nlog, numres = ind.numres;
    if (!rd.v2) io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  " + rd.tag() + " Number of Reservoirs = ", numres);
    if (!rd.v2) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,i5)",
                     "  " + rd.tag() + " Number of Reservoir Owners = ", ind.numown);
    }
    for (int i = 1; i <= numres; ++i) {
        for (int j = 1; j <= numres; ++j) {
            if (j == i || rs2.irssta(i) != rs2.irssta(j)) continue;
            logRule(nlog);
            io::writeLine(nlog, " " + rd.tag() + " Problem two reservoirs at the same river node");
            io::writeLine(nlog, std::string("         Reservoir IDs = ")
                                    .append(cid.cresid(i).view())
                                    .append(" ")
                                    .append(cid.cresid(j).view()));
            rd.stop();
        }
    }
}

// The reservoirs that are on, and their rank per node.
void rankPerNode() {
    const int numres = ind.numres;
    ind.nrsact = 0;
    for (int i = 1; i <= numres; ++i)
        if (rs1.iressw(i) != 0) ++ind.nrsact;
    sy2b.irsord.clear();
    int rank = 0;
    for (int i = 1; i <= numres; ++i) {
        const int n = rs2.irssta(i);
        sy2b.irsord(1, n) = i;
        if (rs1.iressw(i) != 0) sy2b.irsord(2, n) = ++rank;
    }
}

// The counts of accounts and climate stations become first-entry indexes.
void firstEntryIndexes() {
    rs1.nowner(1) = 1;
    rs1.nevapo(1) = 1;
    rs1.nprecp(1) = 1;
    for (int k = 2; k <= ind.numres + 1; ++k) {
        rs1.nowner(k) += rs1.nowner(k - 1);
        rs1.nevapo(k) += rs1.nevapo(k - 1);
        rs1.nprecp(k) += rs1.nprecp(k - 1);
    }
    for (int j = 1; j <= ind.numown; ++j) rs2.qmains(2, j) = 0.0f;
}

// The reservoir return file of the response table (the whole name is used), read through
// getrtnx into the reservoir return table on unit 55.
void readReturnFile(const Reader& rd) {
    const int nlog = rd.nlog, unit = unit::shared;
    const std::string tag = rd.tag();
    plancom.numrtnrp = 0;
    FStr<256> rname = charx.filename(slot::Reservoir_Return).adjustl();
    if (rname.sub(1, 2) == "-1") return;
    for (int u : {nlog, (int)io::kScreen}) {
        logHead(u, rd.versionHead());
        io::writeLine(u, "  " + tag + " Reservoir Station Return File (*.rrf) ");
    }
    io::writeLine(nlog, "    Reservoir Return Flow (*.rrf) ");
    io::writeLine(nlog, std::string("    ").append(rname.trim()));
    putpath(ind.maxfn, rname, charx.fpath1);
    if (io::open(unit, rname.view(), io::Status::Old) != IoStat::Ok) {
        logHead(nlog, rd.versionHead());
        io::writeLine(
            nlog,
            std::string("  ").append(tag).append(" Problem opening file: ").append(rname.trim()));
        logOpenCause(nlog, "  " + tag, rname.view());
        rd.stop();
    }
    skipn(unit);
    int iprintx = 0, nw = 0, ji = 0, je = 0;
    const int istrtyp = 2;
    getrtnx(nlog, rd.nchk, iprintx, istrtyp, unit, rname,
            {plancom.maxrtnrp, plancom.pcttotrp, plancom.irtndlrp, plancom.irnstarp,
             plancom.numrtnrp, plancom.nrtnrp},
            {ind.maxres, ind.numres, cid.cresid, name1.resnam1},
            {ind.maxrtna, ind.nstrtn, sy2.istrtn, plancom.irnordrp}, nw, ji, je);
    io::close(unit);
}
} // namespace

void getres_read(const int& iin, const int& v2) {
    Reader rd;
    rd.rn = v2 ? "GetRes2" : "GetRes";
    rd.v2 = v2 != 0;
    rd.nlog = ind.nlog;
    rd.nchk = ind.nchk;

    startOfReader(rd);
    if (!openStationFile(rd, iin)) return;
    const int offset = yearTypeOffset();

    int nres = 0;     // reservoirs read
    int naccwarn = 0; // reservoirs whose accounts do not add up to their capacity
    for (;;) {
        Station s;
        s.ir = nres + 1;
        if (!readReservoir(rd, s, offset, naccwarn)) break;
        nres = s.ir;
    }
    ind.numres = nres;

    countsAndNodes(rd);
    io::close(kUnit);
    if (nres == 0) return;
    rankPerNode();
    firstEntryIndexes();
    readReturnFile(rd);
}
