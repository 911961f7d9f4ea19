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
// storage out of the content and out of the last account. After the stations the reservoirs that
// are on are ranked per node (sy2b.irsord), the counts become first-entry indexes, and the
// reservoir return file of the response table is read through getrtnx.
#include "control/control.h"
#include "input/input.h"

#include <cmath>
#include <string>

namespace {
constexpr int kUnit = 3;
constexpr int kUnitRrf = 55;
constexpr int kSlotRes = 11; // Reservoir_Station in the response table
constexpr int kSlotRrf = 65; // Reservoir_Return

// State of one reading: the routine's name and version, the station file's name.
struct Reader {
    std::string rn; // "GetRes" or "GetRes2"
    bool v2;
    int nlog, nchk;
    FStr<256> filena;

    std::string tag() const { return rn + ";"; }

    void logAndScreen(std::string_view line) const {
        io::writeLine(nlog, line);
        io::writeLine(io::kScreen, line);
    }
    // The head of a problem message: a blank line, and the rule where the message has one.
    void head(int unit, bool rule) const {
        io::writeLine(unit, "");
        if (rule) io::writeLine(unit, kRule72);
    }

    [[noreturn]] void stop() const {
        io::writeLine(io::kScreen, kRule72);
        io::writeLine(io::kScreen,
                      " " + tag() + " Stopped in " + rn + ", see the log file (*.log)");
        io::writeLine(nlog, "  Stopped in " + rn);
        stopRun(1);
    }
    [[noreturn]] void endOfFile(int unit, const FStr<256>& name) const {
        head(nlog, v2);
        io::writeFmt(nlog, "(a,i4,a)", " " + tag() + " Problem. End of file # ", unit,
                     " encountered");
        io::writeLine(nlog, std::string("         File name: ").append(name.trim()));
        stop();
    }
    // The failing record is read again after a backspace and shown.
    [[noreturn]] void readProblem(int unit, const FStr<256>& name) const {
        head(nlog, v2);
        io::writeFmt(nlog, "(a,i4)", " " + tag() + " Problem reading file # ", unit);
        io::writeLine(nlog, std::string("   File name: ").append(name.trim()));
        io::writeLine(nlog, "   Problem record (next line):");
        io::backspace(unit);
        FStr<256> rec;
        if (io::readFmt(unit, "(a256)", rec) != IoStat::Ok) endOfFile(unit, name);
        io::writeLine(nlog, rec.trim());
        stop();
    }
    // A record of a reservoir group: the end of the file there is fatal.
    void record(IoStat st) const {
        if (st == IoStat::End) endOfFile(kUnit, filena);
        if (st == IoStat::Error) readProblem(kUnit, filena);
    }

    [[noreturn]] void tooMany(const char* what, int count, int maximum, bool blank1) const {
        for (int u : {nlog, (int)io::kScreen}) {
            head(u, true);
            io::writeLine(u, (blank1 ? " " : "  ") + tag() + " Problem");
        }
        logAndScreen(io::formatLine("(a,a,i5,a,i5)", blank1 ? "   " : "    ", what, count,
                                    " MAXIMUM = ", maximum));
        stop();
    }
    // Content above capacity: the account's goes to the log, the reservoir's to the check file
    // and, since the stop points to the log, to the log as well.
    [[noreturn]] void overfull(bool reservoir, const FStr<12>& id, const FStr<24>& name, float cap,
                               float content) const {
        for (int unit : {reservoir ? nchk : nlog, reservoir ? nlog : -1}) {
            if (unit < 0) continue;
            head(unit, true);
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
        head(nlog, true);
        io::writeLine(nlog, "  " + tag() + " Problem reservoir ID " + std::string(id.view()) +
                                " has a negative number of " + what);
        io::writeFmt(nlog, "(a,i8)", "    Number read = ", count);
        stop();
    }
};
} // namespace

void getres_read(const int& iin, const int& v2) {
    Reader rd;
    rd.rn = v2 ? "GetRes2" : "GetRes";
    rd.v2 = v2 != 0;
    rd.nlog = ind.nlog;
    rd.nchk = ind.nchk;
    const int nlog = rd.nlog, nchk = rd.nchk;
    const std::string tag = rd.tag();
    const int maxres = ind.maxres;

    io::writeList(io::kScreen, " Subroutine " + rd.rn);
    ind.numres = 0;
    ind.numown = 0;
    ind.numrai = 0;
    ind.numept = 0;
    for (int j = 1; j <= plancom.maxrtnrp; ++j) plancom.nrtnrp(j) = 0;
    for (int i = 1; i <= maxres; ++i) {
        rs1.iresp(i) = 0;
        rs2.irssta(i) = 0;
        rs1.iressw(i) = 0;
        rs1.nowner(i) = 0;
        rs1.nevapo(i) = 0;
        rs1.nprecp(i) = 0;
        cid.cresid(i) = "NA";
        name1.resnam1(i) = "NA";
    }

    for (int u : {nlog, (int)io::kScreen}) {
        io::writeLine(u, "");
        io::writeLine(u, "  " + tag + " Reservoir Station File (*.res) ");
    }

    // The file name: the keyed table's entry, or the sequential response file's next line.
    if (ind.infile == 1) {
        // The whole entry: the data-set driver has opened the file under that name.
        rd.filena = charx.filename(kSlotRes);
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
        io::writeList(nlog, " " + tag + " FYI no reservoir data provided");
        return;
    }
    putpath(ind.maxfn, rd.filena, charx.fpath1);
    if (io::open(kUnit, rd.filena.view(), io::Status::Old) != IoStat::Ok) {
        rd.head(nlog, rd.v2);
        io::writeLine(nlog, "  " + tag + " Problem opening file: " + std::string(rd.filena.trim()));
        logOpenCause(nlog, "  " + tag, rd.filena.view());
        rd.stop();
    }
    io::writeLine(nlog, std::string("    ").append(rd.filena.trim()));
    skipn(kUnit);

    // Offset of the year type's first month from January (the month names follow the year type).
    int offset = 0;
    {
        const FStr<4>& m1 = charx.xmonam(1);
        const std::string_view c3 = m1(1) == ' ' ? m1.sub(2, 4) : m1.sub(1, 3);
        if (c3 == "JAN") offset = 0;
        if (c3 == "OCT") offset = 9;
        if (c3 == "NOV") offset = 10;
    }

    int nres = 0;     // reservoirs read
    int naccwarn = 0; // reservoirs whose accounts do not add up to their capacity
    for (;;) {
        const int ir = nres + 1;
        FStr<12> id, idy;
        FStr<24> name;
        int isw = 0;
        float rdat = 0.0f;
        IoStat st =
            io::readFmt(kUnit, "(a12,a24,a12,i8,f8.0,1x,a12)", id, name, cid.cgoto, isw, rdat, idy);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) rd.readProblem(kUnit, rd.filena);
        id = id.adjustl();
        name = name.adjustl();
        cid.cgoto = cid.cgoto.adjustl();
        idy = idy.adjustl();
        name1.resnam1(ir) = name;
        if (id.blank()) break;
        // The first-entry indexes need one element more than there are reservoirs.
        if (ir >= maxres) {
            for (int u : {nlog, (int)io::kScreen}) {
                rd.head(u, true);
                io::writeLine(u, " " + tag + " Problem ");
                io::writeFmt(u, "(a,i5)", "   Too MANY RESERVOIRS, MAXIMUM = ", maxres);
            }
            rd.stop();
        }
        cid.cresid(ir) = id;
        rs1.iressw(ir) = isw;

        // Daily pattern type; "5" also takes the reservoir's own ID.
        const bool five = idy == "5";
        datinp_dailytype(id, idy, daycom.idayr(ir));
        if (five) {
            daycom.idayr(ir) = 5;
            idy = id;
        }
        daycomc.cresidy(ir) = idy;
        // An end-of-month content cannot be the monthly total of a daily pattern.
        if (daycom.iday == 1 && (daycom.idayr(ir) == 1 || daycom.idayr(ir) == 2)) {
            rd.head(nlog, true);
            io::writeLine(nlog, "  " + tag + " Problem res. ID " + std::string(id.view()) +
                                    " has a daily ID = " + std::string(idy.view()));
            io::writeLine(nlog, "          which says monthly data controls.  This approach ");
            io::writeLine(nlog, "          is not supported since it is EOM data.");
            io::writeLine(nlog, "          To do: set daily ID to type 0 (average) or "
                                "type 3 (daily controls)");
            rd.stop();
        }

        // Administration month as a position within the year type.
        float m = rdat;
        if (m == 0.0f) m = 11.0f;
        if (m > 0.0f) {
            m -= (float)offset;
            if (m <= 0.0f) m += 12.0f;
        }
        rs3.rdate(ir) = m;

        int nacc = 0, nev = 0, npr = 0, nrg = 0;
        st = io::readFmt(kUnit, "(24x,4f8.0,4i8)", rs1.volmin(ir), rs1.volmax(ir), rs1.flomax(ir),
                         rs1.deadst(ir), nacc, nev, npr, nrg);
        if (st == IoStat::End) break; // the reservoir just begun is not counted
        if (st == IoStat::Error) rd.readProblem(kUnit, rd.filena);
        if (nacc < 0) rd.badCount(id, "accounts", nacc);
        if (nev < 0) rd.badCount(id, "evaporation entries", nev);
        if (npr < 0) rd.badCount(id, "precipitation entries", npr);
        if (nrg < 0) rd.badCount(id, "area-capacity rows", nrg);
        if (nrg > max_area_rows) {
            rd.head(nlog, true);
            io::writeLine(nlog, "  " + tag + " Problem reservoir ID " + std::string(id.view()) +
                                    " has too many area-capacity rows");
            io::writeFmt(nlog, "(a,i8,a,i5)", "    Number read = ", nrg,
                         " MAXIMUM = ", max_area_rows);
            rd.stop();
        }
        rs1.nowner(ir + 1) = nacc;
        rs1.nevapo(ir + 1) = nev;
        rs1.nprecp(ir + 1) = npr;
        rs1.nrange(ir) = nrg;

        int node = 0;
        for (int n = 1; n <= ind.numsta; ++n) {
            if (cid.cstaid(n) == cid.cgoto) {
                node = n;
                break;
            }
        }
        if (node == 0) {
            for (int u : {nlog, (int)io::kScreen}) {
                rd.head(u, true);
                io::writeLine(u, " " + tag + " Problem.");
                io::writeLine(u, "   Reservoir " + std::string(id.view()) +
                                     " not found in the network (*.rin) file   at location " +
                                     std::string(cid.cgoto.view()));
            }
            rd.stop();
        }
        rs2.irssta(ir) = node;
        callcom.istrtype(node) = 7500 + ir;

        // Accounts.
        const int j1 = ind.numown + 1;
        ind.numown += nacc;
        if (ind.numown > ind.maxown)
            rd.tooMany("TOO MANY RESERVOIR OWNERSHIPS ", ind.numown, ind.maxown, true);
        rs2.cursto(ir) = 0.0f;
        float capsum = 0.0f, share = 0.0f;
        bool prorate = false;
        for (int j = j1; j <= ind.numown; ++j) {
            rd.record(io::readFmt(kUnit, "(12x,a12,3f8.0,i8)", cid.ownnam(j), rs1.ownmax(j),
                                  rs1.curown(j), rs1.pcteva(j), account.n2own(j)));
            rs2.cursto(ir) += rs1.curown(j);
            capsum += rs1.ownmax(j);
            const float p = rs1.pcteva(j);
            if (std::trunc(p) >= 0.0f) share += p > 0.0f ? p : 0.0f;
            if (std::fabs(p) < 0.001f) prorate = true;
            if (rs1.ownmax(j) - rs1.curown(j) < -0.001f)
                rd.overfull(false, id, name, rs1.ownmax(j), rs1.curown(j));
        }

        if (std::fabs(rs1.volmax(ir) - capsum) > 0.01f) {
            if (naccwarn == 0) {
                io::writeLine(nlog, "");
                io::writeFmt(nlog, "(a,a24)",
                             "  " + tag + " Warning See *.chk for details regarding: ",
                             FStr<24>("Reservoir Accounts"));
                io::writeLine(nchk, "");
                io::writeLine(nchk, "  " + tag + " Warning");
                io::writeLine(nchk, "    Reservoir with volume < total accounts");
                io::writeLine(nchk, "    (May be ok if tied to refill accounts)");
                io::writeLine(nchk, "");
                io::writeLine(nchk, "      # ID           Name                          Volume"
                                    "      Owners       Delta");
                io::writeLine(nchk, "  _____ ____________ ________________________ ___________"
                                    " ___________ ___________");
            }
            ++naccwarn;
            io::writeFmt(nchk, "(2x,i5,1x,a12,1x,a24,3f12.0)", naccwarn, id, name, rs1.volmax(ir),
                         capsum, capsum - rs1.volmax(ir));
        }
        if (rs1.volmax(ir) - rs2.cursto(ir) < -0.001f)
            rd.overfull(true, id, name, rs1.volmax(ir), rs2.cursto(ir));

        // Shares are all prorated (0) or percents adding up to 100; -1 or below takes no part.
        if ((share > 0.001f && share < 100.0f) || share > 100.001f || (prorate && share > 0.001f)) {
            rd.logAndScreen("");
            rd.logAndScreen("  " + tag + " Warning Reservoir ID " + std::string(id.view()));
            rd.logAndScreen(
                io::formatLine("(a,f12.2)", "          Has a precip type total = ", share));
            rd.logAndScreen("          Note: Total of non negatives should be 0 for");
            rd.logAndScreen("          proration or 100% for percentage approach.");
            rd.logAndScreen("          Also cannot mix approaches (prorate and %)");
            rd.logAndScreen("          at one reservoir");
            rd.stop();
        }

        // Switch 2: the dead storage is not part of the content; the last account gives it up.
        if (rs1.iressw(ir) == 2) {
            if (nacc == 0) {
                rd.head(nlog, true);
                io::writeLine(nlog, "  " + tag + " Problem reservoir ID " + std::string(id.view()) +
                                        " has switch 2 (dead storage removed)");
                io::writeLine(nlog, "    but no account to take the dead storage from");
                rd.stop();
            }
            const int jl = ind.numown;
            rs2.cursto(ir) -= rs1.deadst(ir);
            rs1.ownmax(jl) -= rs1.deadst(ir);
            rs1.curown(jl) -= rs1.deadst(ir);
        }

        // Evaporation and precipitation stations.
        const int e1 = ind.numept + 1;
        ind.numept += nev;
        if (ind.numept > ind.maxept)
            rd.tooMany("Too MANY EVAPO. COMBINATIONS ", ind.numept, ind.maxept, false);
        if (nev == 0) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  " + tag + " Warning Reservoir ID " + std::string(id.view()) +
                                    " has no evap data");
        }
        for (int k = e1; k <= ind.numept; ++k) {
            rd.record(io::readFmt(kUnit, "(24x,a12,f8.0)", cid.cevar(k), rs1.weigev(k)));
        }
        const int p1 = ind.numrai + 1;
        ind.numrai += npr;
        if (ind.numrai > ind.maxrai)
            rd.tooMany("Too MANY RAINFALL COMBINATIONS ", ind.numrai, ind.maxrai, true);
        for (int k = p1; k <= ind.numrai; ++k) {
            rd.record(io::readFmt(kUnit, "(24x,a12,f8.0)", cid.cprer(k), rs1.weigpr(k)));
        }

        // Area-capacity-seepage table; the seepage table shares its content column.
        for (int j = 1; j <= nrg; ++j) {
            rd.record(io::readFmt(kUnit, "(24x,3f8.0)", rs1.conten(j, ir), rs1.suarea(j, ir),
                                  rs1.sepage(j, ir)));
            rs1.sepcon(j, ir) = rs1.conten(j, ir);
        }
        for (int j = 2; j <= nrg; ++j) {
            const float d = rs1.conten(j, ir) - rs1.conten(j - 1, ir);
            const bool falls = d < -0.001f;
            if (falls || rs1.suarea(j, ir) - rs1.suarea(j - 1, ir) < -0.001f) {
                const FArray<float, 2>& col = falls ? rs1.conten : rs1.suarea;
                rd.head(nlog, true);
                io::writeLine(nlog, " " + tag.substr(0, tag.size() - 1) + ": Problem");
                io::writeLine(
                    nlog,
                    std::string("         Area capacity curve for reservoir ").append(id.view()));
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
                    io::writeFmt(nlog, "(a,a24)",
                                 "  " + tag + " Warning See *.chk for details regarding: ",
                                 FStr<24>("Reservoir Area Capacity"));
                }
                io::writeLine(nchk, "");
                io::writeLine(nchk, "  " + tag + " Warning");
                io::writeLine(nchk, "    Capacity in area-capacity curve for reservoir");
                io::writeFmt(nchk, "(a,a12,a,i5,a)", "   ", id, " entry ", j,
                             " is not increasing.");
                io::writeFmt(nchk, "(a,f8.4)", "    Value adjusted by ", 0.002f);
                io::writeLine(nchk, "");
                io::writeLine(nchk, "            Entry       Value   Adj Value");
                io::writeLine(nchk, "         ________ ___________ ___________");
                io::writeFmt(nchk, "(9x,i8,2f12.4)", j - 1, rs1.conten(j - 1, ir),
                             rs1.conten(j - 1, ir));
                io::writeFmt(nchk, "(9x,i8,2f12.4)", j, old, rs1.conten(j, ir));
            }
        }
        nres = ir;
    }

    ind.numres = nres;
    const int numres = nres;
    if (!rd.v2) io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  " + tag + " Number of Reservoirs = ", numres);
    if (!rd.v2) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,i5)", "  " + tag + " Number of Reservoir Owners = ", ind.numown);
    }

    for (int i = 1; i <= numres; ++i) {
        for (int j = 1; j <= numres; ++j) {
            if (j == i || rs2.irssta(i) != rs2.irssta(j)) continue;
            rd.head(nlog, true);
            io::writeLine(nlog, " " + tag + " Problem two reservoirs at the same river node");
            io::writeLine(nlog, std::string("         Reservoir IDs = ")
                                    .append(cid.cresid(i).view())
                                    .append(" ")
                                    .append(cid.cresid(j).view()));
            rd.stop();
        }
    }

    io::close(kUnit);
    if (numres == 0) return;

    // Reservoirs that are on, and their rank per node.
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

    // Counts to first-entry indexes.
    rs1.nowner(1) = 1;
    rs1.nevapo(1) = 1;
    rs1.nprecp(1) = 1;
    for (int k = 2; k <= numres + 1; ++k) {
        rs1.nowner(k) += rs1.nowner(k - 1);
        rs1.nevapo(k) += rs1.nevapo(k - 1);
        rs1.nprecp(k) += rs1.nprecp(k - 1);
    }
    for (int j = 1; j <= ind.numown; ++j) rs2.qmains(2, j) = 0.0f;

    // Reservoir return file. The whole name of the response table is used.
    plancom.numrtnrp = 0;
    FStr<256> rname = charx.filename(kSlotRrf).adjustl();
    if (rname.sub(1, 2) == "-1") return;
    for (int u : {nlog, (int)io::kScreen}) {
        rd.head(u, rd.v2);
        io::writeLine(u, "  " + tag + " Reservoir Station Return File (*.rrf) ");
    }
    io::writeLine(nlog, "    Reservoir Return Flow (*.rrf) ");
    io::writeLine(nlog, std::string("    ").append(rname.trim()));
    putpath(ind.maxfn, rname, charx.fpath1);
    if (io::open(kUnitRrf, rname.view(), io::Status::Old) != IoStat::Ok) {
        rd.head(nlog, rd.v2);
        io::writeLine(
            nlog,
            std::string("  ").append(tag).append(" Problem opening file: ").append(rname.trim()));
        logOpenCause(nlog, "  " + tag, rname.view());
        rd.stop();
    }
    skipn(kUnitRrf);
    int iprintx = 0, nw = 0, ji = 0, je = 0;
    const int istrtyp = 2, ityp = 0, unused = 0;
    getrtnx(nlog, nchk, iprintx, istrtyp, ind.maxrtna, plancom.maxrtnrp, ind.maxsta, maxres,
            ind.nstrtn, unused, kUnitRrf, nw, ji, je, unused, ind.numsta, ityp, unused, unused,
            plancom.pcttotrp, plancom.pctlosrp, plancom.irtndlrp, plancom.irnordrp,
            plancom.irnstarp, plancom.numrtnrp, plancom.nrtnrp, numres, sy2.istrtn, sy2.ndnnod,
            sy2.idncod, cid.cgoto, name1.resnam1, cid.cresid, cid.cstaid, cid.cstadn, rname);
    io::close(kUnitRrf);
}
