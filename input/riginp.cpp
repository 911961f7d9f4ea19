// riginp: reads the water rights of a data set from four files of one record layout: instream
// flow rights (*.ifr, unit 2, decree cfs), reservoir storage rights (*.rer, unit 2, decree af),
// direct diversion rights (*.ddr, unit 3, cfs) and, when wells are on (iwell non-zero), well
// rights (*.wer, unit 3, cfs). Each right is tied to its structure and stored with its
// administration number (smaller is more senior), decree (below 0.001 stored as 0) and switch
// (0 off, 1 on, n > 1 on from year n, n < 0 on through year -n); a right on a structure that is
// off gets its switch 0. Then the operating rules are read (oprinp), the totals nwrtot and
// ntorig are set, structures without rights are listed in the check file and the summary goes to
// the log. The file names come from the keyed response table (infile 1) or, in the older
// sequential form, from the next lines of the response file on unit iin; "-1" means no file.
// Power rights have no file: numpwr is 0. Every fatal problem ends the run with Stop 1.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Response slots and units of the four files.
constexpr int kSlotIfr = 8, kSlotRer = 12, kSlotDdr = 6, kSlotWer = 10;
constexpr int kUnitIfr = 2, kUnitRer = 2, kUnitDdr = 3, kUnitWer = 3;

// A structure whose rights all have administration numbers of this or more has no rights that
// count: the 4-byte value of 99998.9, compared in 8 bytes.
constexpr double kFreeRight = 99998.8984375;
constexpr float kFreeRightShown = 99998.9f;

// The record of every right file: right ID, name, structure ID, administration number (kept in
// 8 bytes), decree, switch; the reservoir file adds account, fill type, one-fill switch and the
// operating rule ID of an out-of-priority right.
const char* const kFmtRight = "(a12, a24, a12, f16.0, f8.0, i8)";
const char* const kFmtRes = "(a12, a24, a12, f16.0, f8.0, 4i8, a12)";

void logLine(std::string_view line) { io::writeLine(ind.nlog, line); }

// A blank line and a line of 72 underscores.
void ruleLine(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

std::string padded(std::string_view s, size_t w) {
    std::string r(s.substr(0, s.size() < w ? s.size() : w));
    r.resize(w, ' ');
    return r;
}

[[noreturn]] void riginpStop() {
    ruleLine(io::kScreen);
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, "  Stopped in Riginp, see the log file (*.log)");
    logLine("  Stopped in Riginp");
    stopRun(1);
}

// The end of the file on `unit` (named `name`) where a record was expected.
[[noreturn]] void endOfFile(int unit, const FStr<256>& name) {
    logLine("");
    io::writeFmt(ind.nlog, "(a,i4,a,a)", " Riginp; Problem. End of file # ", unit, " encountered",
                 "   File name: ");
    logLine(name.trim());
    riginpStop();
}

// A read error in the file on `unit` while right k was read: the report, then the failing
// record itself echoed. A failed read leaves the file behind the failing record, so one step
// back puts it at that record.
[[noreturn]] void readError(int unit, const FStr<256>& name, int k, const FStr<12>& lastId) {
    logLine("");
    logLine(io::formatLine("(a,i4)", " Riginp; Problem reading file # ", unit) +
            "           File name:   " + std::string(name.trim()));
    io::writeFmt(ind.nlog, "(a,i5)", "           Data record: ", k);
    io::writeFmt(ind.nlog, "(a,a12)", "           Last ID read: ", lastId);
    io::backspace(unit);
    FStr<256> rec;
    if (io::readFmt(unit, "(a256)", rec) != IoStat::Ok) endOfFile(unit, name);
    logLine(rec.trim());
    riginpStop();
}

// Header of one right file, to the log and the screen.
void fileHeader(const char* title, int iin) {
    for (int u : {ind.nlog, (int)io::kScreen}) {
        ruleLine(u);
        io::writeFmt(u, "(a,3i5)", title, iin, ind.infile, ind.nchk);
    }
}

// The name of the right file of response slot `slot` into charx.filena, left-adjusted.
void takeName(int iin, int slot) {
    if (ind.infile == 1) {
        charx.filena = charx.filename(slot);
    } else {
        FStr<256> name;
        IoStat st = io::readFmt(iin, "(a256)", name);
        if (st != IoStat::Ok) {
            FStr<256> rsp;
            responseFileName(rsp);
            if (st == IoStat::Error) readError(iin, rsp, 0, FStr<12>());
            endOfFile(iin, rsp);
        }
        charx.filena = name;
    }
    charx.filena = charx.filena.adjustl();
}

bool notProvided() { return charx.filena.sub(1, 2) == "-1"; }

// Completes the name with the response file's directory, opens the file and passes over its
// leading comments.
void openRightFile(int unit) {
    putpath(ind.maxfn, charx.filena, charx.fpath1);
    if (io::open(unit, charx.filena.view(), io::Status::Old) != IoStat::Ok) {
        ruleLine(ind.nlog);
        logLine("");
        logLine(std::string("  Riginp; Problem opening file: ").append(charx.filena.trim()));
        logOpenCause(ind.nlog, "  Riginp;", charx.filena.view());
        riginpStop();
    }
    logLine(std::string("    ").append(charx.filena.trim()));
    skipn(unit);
}

// Positions the file at its next data record: false at the end of the data (end of file or a
// blank line).
bool nextRecord(int unit, int k, const FStr<12>& lastId) {
    int iocode = 0;
    comment(unit, ind.nlog, iocode, ind.nchk, 0);
    if (iocode == 3) readError(unit, charx.filena, k, lastId);
    return iocode == 1;
}

[[noreturn]] void tooMany(const char* what, int limit) {
    ruleLine(ind.nlog);
    logLine("");
    io::writeFmt(ind.nlog, "(a,a,i5)", "  Riginp; Warning", what, limit);
    riginpStop();
}

void endOfData(const char* label, int count, int unit) {
    io::writeFmt(ind.nlog, "(a,a,a,i5)", "  Rininp; FYI Number of ", padded(label, 12),
                 " Rights = ", count);
    io::close(unit);
}

// The pointer line in the log to a list written in the check file.
void checkPointer(const char* label) {
    ruleLine(ind.nlog);
    logLine(std::string("  RigInp; Warning See *.chk for details regarding: ") + padded(label, 32));
}

// Lists a right whose decree is below 0.001 in the check file (counter n numbers the list);
// returns the decree to store.
float zeroDecree(int& n, const char* label, const FStr<12>& id, float dcr, const char* tag) {
    if (dcr >= 0.001f) return dcr;
    const int nchk = ind.nchk;
    if (n == 0) {
        checkPointer(label);
        ruleLine(nchk);
        io::writeLine(nchk, "");
        io::writeLine(nchk, "  Riginp; Warning. Water right with a zero decree");
        io::writeLine(nchk, "  (may be OK, just FYI)");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Right ID               Decree Type");
        io::writeLine(nchk, " ___exb__________exb______________exb__e");
    }
    ++n;
    io::writeFmt(nchk, "(i5, 1x, a12, 1x, f16.5, 1x, a4)", n, id, dcr, tag);
    return 0.0f;
}

// Position of each ID of ids(1..n); with `last` the last of several equal IDs, else the first.
void indexIds(std::unordered_map<std::string, int>& map, const FArray<FStr<12>, 1>& ids, int n,
              bool last) {
    map.clear();
    map.reserve((size_t)(n > 0 ? n : 0));
    for (int i = 1; i <= n; ++i) {
        std::string key(ids(i).view());
        if (last) {
            map[key] = i;
        } else {
            map.emplace(std::move(key), i);
        }
    }
}
int lookup(const std::unordered_map<std::string, int>& map, const FStr<12>& id) {
    auto it = map.find(std::string(id.view()));
    return it == map.end() ? 0 : it->second;
}

// ---- instream flow rights ---------------------------------------------------------------------

// One record of a right file. The reservoir file carries the account, fill type, one-fill switch
// and rule ID as well.
struct RightRecord {
    FStr<12> id, copidx;
    FStr<24> name;
    double adm = 0.0;
    float dcr = 0.0f;
    int isw = 0, iacc = 0, ityp = 0, ifill = 0;
};

// Reads the next right of the file on `unit` into `r` (the structure ID into cid.cgoto), IDs
// left-adjusted; false at the end of the data (a blank line, the end of the file, a blank right
// ID, and in the diversion and well files an ID "0"). A right beyond `maxk` stops the run.
bool readRight(int unit, int k, FStr<12>& lastId, RightRecord& r, bool reservoir, bool zeroEnds,
               int maxk, const char* tooManyText) {
    if (!nextRecord(unit, k + 1, lastId)) return false;
    r = RightRecord();
    IoStat st = reservoir ? io::readFmt(unit, kFmtRes, r.id, r.name, cid.cgoto, r.adm, r.dcr,
                                        r.isw, r.iacc, r.ityp, r.ifill, r.copidx)
                          : io::readFmt(unit, kFmtRight, r.id, r.name, cid.cgoto, r.adm, r.dcr,
                                        r.isw);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) readError(unit, charx.filena, k + 1, lastId);
    r.id = r.id.adjustl();
    cid.cgoto = cid.cgoto.adjustl();
    r.copidx = r.copidx.adjustl();
    lastId = r.id;
    if (r.id.blank() || (zeroEnds && r.id == "0")) return false;
    if (k + 1 > maxk) tooMany(tooManyText, maxk);
    return true;
}

void readIfr(int& nzero, std::unordered_map<std::string, int>& ids) {
    const int nlog = ind.nlog, unit = kUnitIfr;
    indexIds(ids, cid.cifrid, ind.numifr, false);
    FStr<12> lastId;
    RightRecord r;
    int k = 0;
    while (readRight(unit, k, lastId, r, false, false, ind.maxfrr,
                     " TOO MANY I.F.R RIGHTS in *.ifr, MAXIMUM = ")) {
        ++k;
        const FStr<12>& id = r.id;
        const int isw = r.isw;

        ifr.iifrsw(k) = isw;
        ifr.iifrsw1(k) = isw;
        cid.cisfwr(k) = id;
        names.namei(k) = r.name;
        ifr.dcrifr(k) = zeroDecree(nzero, "Instream Flow Rights", id, r.dcr, " Isf");

        const int is = lookup(ids, cid.cgoto);
        if (is == 0) {
            ruleLine(nlog);
            logLine("");
            logLine(std::string("  Riginp; Warning  STRUCTURE ")
                        .append(cid.cgoto.view())
                        .append(" OF IFR RIGHT FILE (*.ifr)"));
            logLine("          NOT FOUND IN INSTREAM STATION FILE (*.ifs)");
            riginpStop();
        }
        ifr.iifrco(k) = is;
        right.rfrnk(k) = r.adm;
        if (ifr.ifrrsw(is) == 0) {
            ifr.iifrsw(k) = 0;
            ifr.iifrsw1(k) = 0;
        }
    }
    ind.numfrr = k;
    endOfData("InstreamFlow", k, unit);
}

// ---- reservoir storage rights -----------------------------------------------------------------

// Lists a right tied to one account of a reservoir of several accounts under the one-fill rule.
// Lines are numbered 1, 2, ...; a right on the reservoir of the line written last adds no line.
void oneFillWarning(int& nlisted, int& nrLast, int nr, const FStr<12>& id, int iacc, int nacc) {
    const int nchk = ind.nchk;
    if (nrLast == 0) {
        checkPointer("Reservoir Rights");
        ruleLine(nchk);
        io::writeLine(nchk, "");
        io::writeLine(nchk, "  Riginp; Warning the following reservoir has at least one right tied"
                            " to an account with multiple accounts.");
        io::writeLine(nchk, "    When the one fill rule is implemented on the admin date, water is"
                            " allocated from the reservoir to water ");
        io::writeLine(nchk, "    rights by priority. This might cause this account to be unable"
                            " to fill. To correct, allow all accounts to");
        io::writeLine(nchk, "    fill proportionally and use an operating rule to book water from"
                            " other accounts into a senior account.");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Res ID       Right ID     Account Tot Acc");
        io::writeLine(nchk, " ___exb__________exb__________exb______eb______e");
    }
    if (nr == nrLast) return;
    nrLast = nr;
    ++nlisted;
    io::writeFmt(nchk, "(i5, 1x, a12, 1x, a12, i8, i8)", nlisted, cid.cresid(nr), id, iacc, nacc);
}

void readRer(int& nzero, std::unordered_map<std::string, int>& ids) {
    const int nlog = ind.nlog, unit = kUnitRer;
    indexIds(ids, cid.cresid, ind.numres, false);
    FStr<12> lastId;
    RightRecord r;
    int nlisted = 0, nrLast = 0;
    int k = 0;
    while (readRight(unit, k, lastId, r, true, false, ind.maxrsr,
                     " TOO MANY RES. RIGHTS in *.rer,    MAXIMUM = ")) {
        ++k;
        const FStr<12>& id = r.id;
        const FStr<12>& copidx = r.copidx;
        const int isw = r.isw, iacc = r.iacc, ityp = r.ityp, ifill = r.ifill;

        rs3.irsrsw(k) = isw;
        rs3.irsrsw1(k) = isw;
        rs3.iresopr(k) = isw;
        cid.creswr(k) = id;
        names.namer(k) = r.name;
        if (ityp != 1 && ityp != -1) {
            io::writeFmt(nlog, "(a,a12,a,i8)", "  Riginp; Warning reservoir right ", id,
                         " has an undefined type = ", ityp);
            riginpStop();
        }
        rs3.ityrsr(k) = ityp;
        rs3.dcrres(k) = zeroDecree(nzero, "Reservoir Rights", id, r.dcr, " Res");

        const int nr = lookup(ids, cid.cgoto);
        if (nr == 0) {
            ruleLine(nlog);
            logLine("");
            logLine(std::string("  Riginp; Warning RESERVOIR ")
                        .append(cid.cgoto.view())
                        .append(" in the RESERVOIR RIGHT FILE (*.rer)"));
            logLine("          NOT FOUND IN RESERVOIR DATA FILE (*.res)");
            logLine("");
            logLine(" Available Reservoir IDs are:");
            logLine("    #           ID");
            logLine(" ___exb__________e");
            for (int i = 1; i <= ind.numres; ++i)
                io::writeFmt(nlog, "(i5, 1x, a12)", i, cid.cresid(i));
            riginpStop();
        }
        rs3.iresco(1, k) = nr;
        account.nrown(k) = 1;
        const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
        const int aacc = iacc < 0 ? -iacc : iacc;
        if (nacc < aacc) {
            ruleLine(nlog);
            logLine("");
            logLine("  Riginp; Problem; a reservoir right is tied to more");
            logLine("          accounts than the reservoir has");
            io::writeFmt(nlog, "(a,a12,a,i5,a)", "          Reservoir ID = ", cid.cresid(nr),
                         "has ", nacc, " accounts");
            io::writeFmt(nlog, "(a,a12,a,i5,a)", "          Right     ID = ", id, "has ", aacc,
                         " accounts");
            riginpStop();
        }
        if (ityp == -1 && copidx.blank()) {
            ruleLine(nlog);
            logLine("");
            logLine("  Riginp; Problem; an OOP reservoir right must have");
            logLine(" the variable copid tied to an operating rule ID");
            io::writeFmt(nlog, "(a,a12,a,a12)", "          Reservoir ID = ", cid.cresid(nr),
                         " Right    ID = ", id);
            io::writeFmt(nlog, "(a,a12)", " has Operating rule ID (copid) = ", copidx);
            riginpStop();
        }
        cid.copid(k) = copidx;
        account.n2fill(k) = ifill;

        if (iacc < 0) {
            account.nrown(k) = -iacc;
            rs3.iresco(2, k) = 1;
        } else if (iacc == 0) {
            account.nrown(k) = nacc;
            rs3.iresco(2, k) = 1;
        } else {
            rs3.iresco(2, k) = iacc;
            if (isw == 1 && ifill == 1 && ityp == 1 && nacc > 1 && iacc != 99)
                oneFillWarning(nlisted, nrLast, nr, id, iacc, nacc);
        }
        if (rs1.iressw(nr) == 0) {
            rs3.irsrsw(k) = 0;
            rs3.irsrsw1(k) = 0;
        }
        right.rrsnk(k) = r.adm;

        if (nacc < rs3.iresco(2, k)) {
            ruleLine(nlog);
            logLine("");
            io::writeFmt(nlog, "(a,a,i8,a,i8,a)", "  Riginp; Warning", " OWNERS CODE ",
                         rs3.iresco(2, k), " IN RES RIGHT FILE (*.rer) EXCEEDS THAT (", nacc,
                         ") IN THE RESERVOIR DATA FILE (*.res)");
            for (int i = 1; i <= ind.numres; ++i)
                io::writeList(nlog, i, cid.cresid(i), rs1.nowner(i + 1));
            riginpStop();
        }
    }
    ind.numrsr = k;
    endOfData("Reservoir", k, unit);
}

// ---- direct diversion rights ------------------------------------------------------------------

void readDdr(int& nzero, std::unordered_map<std::string, int>& ids) {
    const int nlog = ind.nlog, unit = kUnitDdr;
    indexIds(ids, cid.cdivid, ind.numdiv, false);
    FStr<12> lastId;
    RightRecord r;
    int k = 0;
    while (readRight(unit, k, lastId, r, false, true, ind.maxdvr,
                     "  TOO MANY DIV. RIGHTS in *.ddr,    MAXIMUM = ")) {
        ++k;
        const FStr<12>& id = r.id;
        const int isw = r.isw;

        dv3.idvrsw(k) = isw;
        dv3.idvrsw1(k) = isw;
        dv3.idivco(2, k) = 1;
        dv3.dcrdiv(k) = zeroDecree(nzero, "Diversion Rights", id, r.dcr, " Div");
        cid.crigid(k) = id;
        names.named(k) = r.name;

        const int nd = lookup(ids, cid.cgoto);
        if (nd == 0) {
            ruleLine(nlog);
            logLine("");
            logLine(std::string("  Riginp; Warning STRUCTURE ")
                        .append(cid.cgoto.view())
                        .append(" OF THE DIVERSION RIGHT FILE (*.ddr)"));
            logLine("          NOT FOUND IN DIVERSION STATION FILE (*.dds)");
            riginpStop();
        }
        dv3.idivco(1, k) = nd;
        right.rdvnk(k) = r.adm;
        if (isw != 0 && dv1.idivsw(nd) == 0) dv3.idvrsw(k) = 0;
    }
    ind.numdvr = k;
    endOfData("Diversion", k, unit);
}

// ---- well rights ------------------------------------------------------------------------------

// A right on a well that the well station file does not hold is reported and reading goes on; the
// run stops once the file has been read. Such a right keeps well 0 and its administration number
// as read, and nothing indexed by the well is touched.
void readWer(std::unordered_map<std::string, int>& ids) {
    const int nlog = ind.nlog, unit = kUnitWer;
    indexIds(ids, welc.cdividw, wel.numdivw, true);
    FStr<12> lastId;
    RightRecord r;
    int nzero = 0, nmissing = 0;
    int k = 0;
    while (readRight(unit, k, lastId, r, false, true, wel.maxdvrw,
                     "  TOO MANY WELL RIGHTS in *.wer,    MAXIMUM = ")) {
        ++k;
        const FStr<12>& id = r.id;
        const int isw = r.isw;

        wel.idvrsww(k) = isw;
        wel.idvrsww1(k) = isw;
        wel.idivcow(2, k) = 1;
        wel.dcrdivw(k) = zeroDecree(nzero, "Well Rights", id, r.dcr, " Wel");
        welc.crigidw(k) = id;
        welc.namedw(k) = r.name;

        const int nw = lookup(ids, cid.cgoto);
        wel.idivcow(1, k) = nw;
        if (nw == 0) {
            ruleLine(nlog);
            logLine("");
            logLine(std::string("  Riginp; Warning structure ")
                        .append(cid.cgoto.view())
                        .append(" of the well right file (*.wer)"));
            logLine("          NOT FOUND in the Well Station FILE (*.wes)");
            welr.rdvnkw(k) = r.adm;
            ++nmissing;
            continue;
        }
        welr.rdvnkw(k) = wel.iprimary > 0 ? r.adm - welr.primary(nw) : r.adm;
        if (isw != 0) {
            if (wel.idivsww(nw) == 0) wel.idvrsww(k) = 0;
            const int nd = wel.idivcow2(nw);
            if (nd > 0 && dv1.idivsw(nd) == 0) wel.idvrsww(k) = 0;
        }
    }
    wel.numdvrw = k;
    endOfData("Well", k, unit);
    if (nmissing > 0) riginpStop();
}

// ---- structures without rights ----------------------------------------------------------------

void listNoRight(int& p, const FStr<12>& id, const FStr<24>& name, const char* tag) {
    const int nchk = ind.nchk;
    if (p == 0) {
        ruleLine(nchk);
        io::writeLine(nchk, "");
        io::writeLine(nchk, "  Riginp; Warning. Structure with no water rights");
        io::writeFmt(nchk, "(a,f8.1,a)", "  or free water rights only (admin # .gt. ",
                     kFreeRightShown, ")");
        io::writeLine(nchk, "  (may be OK if very junior or controlled by an opr right)");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Structure ID Name                     Type");
        io::writeLine(nchk, " ___exb__________exb______________________exb__e");
    }
    ++p;
    io::writeFmt(nchk, "(i5, 1x, a12, 1x, a24, 1x, a4)", p, id, name, tag);
}

void structuresWithoutRights() {
    int p = 0;
    std::vector<char> has;

    has.assign((size_t)ind.numdiv + 1, 0);
    for (int k = 1; k <= ind.numdvr; ++k)
        if (dv3.idvrsw(k) != 0 && right.rdvnk(k) < kFreeRight) has[(size_t)dv3.idivco(1, k)] = 1;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (has[(size_t)nd]) continue;
        if (p == 0) checkPointer("Diversion Rights");
        listNoRight(p, cid.cdivid(nd), name1.divnam1(nd), " Div");
    }

    has.assign((size_t)ind.numifr + 1, 0);
    for (int k = 1; k <= ind.numfrr; ++k)
        if (ifr.iifrsw(k) != 0) has[(size_t)ifr.iifrco(k)] = 1;
    for (int i = 1; i <= ind.numifr; ++i)
        if (!has[(size_t)i]) listNoRight(p, cid.cifrid(i), name1.xfrnam1(i), " Isf");

    has.assign((size_t)ind.numres + 1, 0);
    for (int k = 1; k <= ind.numrsr; ++k)
        if (rs3.irsrsw(k) != 0) has[(size_t)rs3.iresco(1, k)] = 1;
    for (int nr = 1; nr <= ind.numres; ++nr)
        if (!has[(size_t)nr]) listNoRight(p, cid.cresid(nr), name1.resnam1(nr), " Res");
}

void summary() {
    const int nlog = ind.nlog;
    ruleLine(nlog);
    logLine("");
    logLine("  Rininp; Water Right Summary");
    logLine("");
    io::writeFmt(nlog, "(a,i5)", "  Number of Diversion Rights       = ", ind.numdvr);
    io::writeFmt(nlog, "(a,i5)", "  Number of Reservoir Rights       = ", ind.numrsr);
    io::writeFmt(nlog, "(a,i5)", "  Number of Instream Rights        = ", ind.numfrr);
    io::writeFmt(nlog, "(a,i5)", "  Number of Operational Rights     = ", ind.numopr);
    io::writeFmt(nlog, "(a,i5)", "  Number of Well Rights            = ", wel.numdvrw);
    logLine("  ________________________________________");
    io::writeFmt(nlog, "(a,i5)", "  Total Water Rights               = ", ind.ntorig);
    logLine("");
    logLine("");
}
} // namespace

void riginp(const int& iin, const int& maxres1, const int& maxdvr1) {
    (void)maxres1;
    (void)maxdvr1;
    const int nlog = ind.nlog;
    io::writeLine(io::kScreen, " Subroutine Riginp");
    std::unordered_map<std::string, int> ids;

    // Zero decrees are numbered on across the instream and reservoir files, anew from the
    // diversion file on, and apart for the well file.
    int nzero = 0;

    fileHeader("  Riginp; Instream Flow Right File (*.ifr) ", iin);
    takeName(iin, kSlotIfr);
    if (notProvided()) {
        logLine(" Riginp; FYI no instream flow rights provided");
        ind.numfrr = 0;
    } else {
        openRightFile(kUnitIfr);
        readIfr(nzero, ids);
    }

    fileHeader("  Riginp; Reservoir Right File (*.rer) ", iin);
    takeName(iin, kSlotRer);
    if (notProvided()) {
        logLine(" Riginp; FYI no reservoir right provided");
        ind.numrsr = 0;
    } else {
        openRightFile(kUnitRer);
        if (ind.numres == 0) {
            io::close(kUnitRer);
        } else {
            ind.numrsr = 0;
            readRer(nzero, ids);
        }
    }

    nzero = 0;
    fileHeader("  Riginp; Direct Diversion Right File (*.ddr) ", iin);
    takeName(iin, kSlotDdr);
    if (notProvided()) {
        logLine(" Riginp; FYI no diversion right provided");
        ind.numdvr = 0;
    } else {
        openRightFile(kUnitDdr);
        readDdr(nzero, ids);
    }
    ind.numpwr = 0;
    ind.nwrtot = ind.numrsr + ind.numfrr + ind.numdvr;

    // With iwell -1 the name is still taken, so that a sequential response file stays aligned.
    if (wel.iwell != 0) {
        fileHeader("  Riginp; Well Right File (*.wer) ", iin);
        takeName(iin, kSlotWer);
        if (wel.iwell != -1) {
            if (notProvided()) {
                wel.numdvrw = 0;
            } else {
                openRightFile(kUnitWer);
                readWer(ids);
            }
        }
        ind.nwrtot += wel.numdvrw;
    }

    if (ind.ichk == 4) logLine(" Riginp; Calling oprinp");
    oprinp(iin);
    if (ind.ichk == 4) logLine(" Riginp; Out of Oprinp");
    ind.ntorig = ind.numopr + ind.nwrtot;

    structuresWithoutRights();
    summary();

    if (ind.ntorig > ind.maxnwr) {
        ruleLine(nlog);
        logLine("");
        io::writeFmt(nlog, "(a,i5)", "  Riginp; Problem number of total rights = ", ind.ntorig);
        io::writeFmt(nlog, "(a,i5)", "          Exceeds dimension (maxnwr)     = ", ind.maxnwr);
        riginpStop();
    }
}
