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

#include <string>

namespace {
// The four right files, in the order they are read.
enum Kind { kIfr, kRer, kDdr, kWer };

// What tells the files apart: the header, the response slot and unit, the line written when the
// file is not provided (none for wells), the label of the count and of the zero-decree list, the
// tag of the zero-decree rows, the too-many message, whether a right ID "0" ends the data; the
// structures the rights are tied to (their IDs and count), which of several structures of one ID
// is taken, the limit and the count of the rights; the tables of the rights' switches, of the
// switches as read, of their IDs and their names.
struct RightFile {
    const char* title;
    int slot, unit;
    const char* none;
    const char* countLabel;
    const char* zeroLabel;
    const char* tag;
    const char* tooMany;
    bool zeroEnds;
    const FArray<FStr<12>, 1>* ids;
    const int* numIds;
    Match match;
    const int* maxk;
    int* count;
    FArray<int, 1>* sw;
    FArray<int, 1>* sw1;
    FArray<FStr<12>, 1>* rightIds;
    FArray<FStr<24>, 1>* rightNames;
};
const RightFile kFiles[4] = {
    {"  Riginp; Instream Flow Right File (*.ifr) ", slot::Instreamflow_Right, unit::instreamRights,
     " Riginp; FYI no instream flow rights provided", "InstreamFlow", "Instream Flow Rights",
     " Isf", " TOO MANY I.F.R RIGHTS in *.ifr, MAXIMUM = ", false, &cid.cifrid, &ind.numifr,
     Match::First, &ind.maxfrr, &ind.numfrr, &ifr.iifrsw, &ifr.iifrsw1, &cid.cisfwr, &names.namei},
    {"  Riginp; Reservoir Right File (*.rer) ", slot::Reservoir_Right, unit::reservoirRights,
     " Riginp; FYI no reservoir right provided", "Reservoir", "Reservoir Rights", " Res",
     " TOO MANY RES. RIGHTS in *.rer,    MAXIMUM = ", false, &cid.cresid, &ind.numres, Match::First,
     &ind.maxrsr, &ind.numrsr, &rs3.irsrsw, &rs3.irsrsw1, &cid.creswr, &names.namer},
    {"  Riginp; Direct Diversion Right File (*.ddr) ", slot::Diversion_Right, unit::diversionRights,
     " Riginp; FYI no diversion right provided", "Diversion", "Diversion Rights", " Div",
     "  TOO MANY DIV. RIGHTS in *.ddr,    MAXIMUM = ", true, &cid.cdivid, &ind.numdiv, Match::First,
     &ind.maxdvr, &ind.numdvr, &dv3.idvrsw, &dv3.idvrsw1, &cid.crigid, &names.named},
    // A well ID may stand twice in the well station file: the right goes to the later well.
    {"  Riginp; Well Right File (*.wer) ", slot::Well_Right, unit::wellRights, nullptr, "Well",
     "Well Rights", " Wel", "  TOO MANY WELL RIGHTS in *.wer,    MAXIMUM = ", true, &welc.cdividw,
     &wel.numdivw, Match::Last, &wel.maxdvrw, &wel.numdvrw, &wel.idvrsww, &wel.idvrsww1,
     &welc.crigidw, &welc.namedw},
};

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

std::string padded(std::string_view s, size_t w) {
    std::string r(s.substr(0, s.size() < w ? s.size() : w));
    r.resize(w, ' ');
    return r;
}

[[noreturn]] void riginpStop() {
    logRule(io::kScreen);
    io::writeLine(io::kScreen, "");
    stopIn("Riginp");
}

// The end of the file on `unit` (named `name`) where a record was expected: the file-name lead
// ends the first line and the name stands alone on the next.
[[noreturn]] void endOfFile(int unit, const FStr<256>& name) {
    logHead(ind.nlog, LineHead::blank);
    logEndOfFile(ind.nlog, " Riginp; Problem. End of file # ", unit, name.view(),
                 {.nameAt = NameAt::nextLine});
    riginpStop();
}

// A read error in the file on `unit` while right k was read: the file's name on the first line,
// the record number and the last ID read, then the failing record itself echoed without a lead.
[[noreturn]] void readError(int unit, const FStr<256>& name, int k, const FStr<12>& lastId) {
    constexpr ProblemText kText{
        .nameLead = "           File name:   ", .recordLead = "", .nameAt = NameAt::headLine};
    logHead(ind.nlog, LineHead::blank);
    logProblemReading(ind.nlog, " Riginp;", unit, name.view(), kText);
    io::writeFmt(ind.nlog, "(a,i5)", "           Data record: ", k);
    io::writeFmt(ind.nlog, "(a,a12)", "           Last ID read: ", lastId);
    if (!logProblemRecord(ind.nlog, unit, kText)) endOfFile(unit, name);
    riginpStop();
}

// ---- the files -------------------------------------------------------------------------------

// The file's header (log and screen) and its name from the response slot or the sequential
// response file's next line, into charx.filena left-adjusted; false when it is not provided
// ("-1").
bool nameRightFile(const RightFile& f, int iin) {
    for (int u : {ind.nlog, (int)io::kScreen}) {
        logRule(u);
        io::writeFmt(u, "(a,3i5)", f.title, iin, ind.infile, ind.nchk);
    }
    if (ind.infile == 1) {
        charx.filena = charx.filename(f.slot);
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
    return !(charx.filena.sub(1, 2) == "-1");
}

// Completes the name with the response file's directory, opens the file and passes over its
// leading comments.
void openRightFile(const RightFile& f) {
    putpath(ind.maxfn, charx.filena, charx.fpath1);
    if (io::open(f.unit, charx.filena.view(), io::Status::Old) != IoStat::Ok) {
        logRule(ind.nlog);
        logLine("");
        logLine(std::string("  Riginp; Problem opening file: ").append(charx.filena.trim()));
        logOpenCause(ind.nlog, "  Riginp;", charx.filena.view());
        riginpStop();
    }
    logLine(std::string("    ").append(charx.filena.trim()));
    skipn(f.unit);
}

// ---- the records -------------------------------------------------------------------------------

// One record of a right file. The reservoir file carries the account, fill type, one-fill switch
// and rule ID as well.
struct RightRecord {
    FStr<12> id, copidx;
    FStr<24> name;
    double adm = 0.0;
    float dcr = 0.0f;
    int isw = 0, iacc = 0, ityp = 0, ifill = 0;
};

// Reads the next right of file f into `r` (the structure ID into cid.cgoto), IDs left-adjusted;
// false at the end of the data (a blank line, the end of the file, a blank right ID, and in the
// diversion and well files an ID "0"). A right beyond the file's limit stops the run.
bool readRight(const RightFile& f, bool reservoir, int k, FStr<12>& lastId, RightRecord& r) {
    const int unit = f.unit, maxk = *f.maxk;
    int iocode = 0;
    comment(unit, ind.nlog, iocode, ind.nchk, 0);
    if (iocode == 3) readError(unit, charx.filena, k + 1, lastId);
    if (iocode != 1) return false;
    r = RightRecord();
    IoStat st = reservoir
                    ? io::readFmt(unit, kFmtRes, r.id, r.name, cid.cgoto, r.adm, r.dcr, r.isw,
                                  r.iacc, r.ityp, r.ifill, r.copidx)
                    : io::readFmt(unit, kFmtRight, r.id, r.name, cid.cgoto, r.adm, r.dcr, r.isw);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) readError(unit, charx.filena, k + 1, lastId);
    r.id = r.id.adjustl();
    cid.cgoto = cid.cgoto.adjustl();
    r.copidx = r.copidx.adjustl();
    lastId = r.id;
    if (r.id.blank() || (f.zeroEnds && r.id == "0")) return false;
    if (k + 1 > maxk) {
        logRule(ind.nlog);
        logLine("");
        io::writeFmt(ind.nlog, "(a,a,i5)", "  Riginp; Warning", f.tooMany, maxk);
        riginpStop();
    }
    return true;
}

// Lists a right whose decree is below 0.001 in the check file (counter n numbers the list);
// returns the decree to store.
float zeroDecree(int& n, const RightFile& f, const FStr<12>& id, float dcr) {
    if (dcr >= 0.001f) return dcr;
    const int nchk = ind.nchk;
    if (n == 0) {
        logRule(ind.nlog);
        logCheckPointer(ind.nlog, "  RigInp;", f.zeroLabel, 32);
        logRule(nchk);
        io::writeLine(nchk, "");
        io::writeLine(nchk, "  Riginp; Warning. Water right with a zero decree");
        io::writeLine(nchk, "  (may be OK, just FYI)");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # Right ID               Decree Type");
        io::writeLine(nchk, " ___exb__________exb______________exb__e");
    }
    ++n;
    io::writeFmt(nchk, "(i5, 1x, a12, 1x, f16.5, 1x, a4)", n, id, dcr, f.tag);
    return 0.0f;
}

// A structure ID of the file that its station file does not hold: a rule, a blank line and the
// reader's two lines.
void structureMissing(const std::string& line1, const char* line2) {
    logRule(ind.nlog);
    logLine("");
    logLine(line1);
    logLine(line2);
}

// ---- instream flow rights ----------------------------------------------------------------------

void instreamRight(int k, const RightRecord& r, int is, int& nzero) {
    ifr.dcrifr(k) = zeroDecree(nzero, kFiles[kIfr], r.id, r.dcr);
    if (is == 0) {
        structureMissing(std::string("  Riginp; Warning  STRUCTURE ")
                             .append(cid.cgoto.view())
                             .append(" OF IFR RIGHT FILE (*.ifr)"),
                         "          NOT FOUND IN INSTREAM STATION FILE (*.ifs)");
        riginpStop();
    }
    ifr.iifrco(k) = is;
    right.rfrnk(k) = r.adm;
    if (ifr.ifrrsw(is) == 0) {
        ifr.iifrsw(k) = 0;
        ifr.iifrsw1(k) = 0;
    }
}

// ---- reservoir storage rights ------------------------------------------------------------------

// Lists a right tied to one account of a reservoir of several accounts under the one-fill rule.
// Lines are numbered 1, 2, ...; a right on the reservoir of the line written last adds no line.
void oneFillWarning(int& nlisted, int& nrLast, int nr, const FStr<12>& id, int iacc, int nacc) {
    const int nchk = ind.nchk;
    if (nrLast == 0) {
        logRule(ind.nlog);
        logCheckPointer(ind.nlog, "  RigInp;", "Reservoir Rights", 32);
        logRule(nchk);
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

// The one-fill listing of one reservoir right file: lines written, reservoir of the last line.
struct OneFill {
    int nlisted = 0, nrLast = 0;
};

void reservoirRight(int k, const RightRecord& r, int nr, int& nzero, OneFill& fill) {
    const int nlog = ind.nlog;
    const FStr<12>& id = r.id;
    const int isw = r.isw, iacc = r.iacc, ityp = r.ityp, ifill = r.ifill;

    rs3.iresopr(k) = isw;
    if (ityp != 1 && ityp != -1) {
        io::writeFmt(nlog, "(a,a12,a,i8)", "  Riginp; Warning reservoir right ", id,
                     " has an undefined type = ", ityp);
        riginpStop();
    }
    rs3.ityrsr(k) = ityp;
    rs3.dcrres(k) = zeroDecree(nzero, kFiles[kRer], id, r.dcr);

    if (nr == 0) {
        structureMissing(std::string("  Riginp; Warning RESERVOIR ")
                             .append(cid.cgoto.view())
                             .append(" in the RESERVOIR RIGHT FILE (*.rer)"),
                         "          NOT FOUND IN RESERVOIR DATA FILE (*.res)");
        logLine("");
        logLine(" Available Reservoir IDs are:");
        logLine("    #           ID");
        logLine(" ___exb__________e");
        for (int i = 1; i <= ind.numres; ++i) io::writeFmt(nlog, "(i5, 1x, a12)", i, cid.cresid(i));
        riginpStop();
    }
    rs3.iresco(1, k) = nr;
    account.nrown(k) = 1;
    const int nacc = rs1.nowner(nr + 1) - rs1.nowner(nr);
    const int aacc = iacc < 0 ? -iacc : iacc;
    if (nacc < aacc) {
        logRule(nlog);
        logLine("");
        logLine("  Riginp; Problem; a reservoir right is tied to more");
        logLine("          accounts than the reservoir has");
        io::writeFmt(nlog, "(a,a12,a,i5,a)", "          Reservoir ID = ", cid.cresid(nr), "has ",
                     nacc, " accounts");
        io::writeFmt(nlog, "(a,a12,a,i5,a)", "          Right     ID = ", id, "has ", aacc,
                     " accounts");
        riginpStop();
    }
    if (ityp == -1 && r.copidx.blank()) {
        logRule(nlog);
        logLine("");
        logLine("  Riginp; Problem; an OOP reservoir right must have");
        logLine(" the variable copid tied to an operating rule ID");
        io::writeFmt(nlog, "(a,a12,a,a12)", "          Reservoir ID = ", cid.cresid(nr),
                     " Right    ID = ", id);
        io::writeFmt(nlog, "(a,a12)", " has Operating rule ID (copid) = ", r.copidx);
        riginpStop();
    }
    cid.copid(k) = r.copidx;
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
            oneFillWarning(fill.nlisted, fill.nrLast, nr, id, iacc, nacc);
    }
    if (rs1.iressw(nr) == 0) {
        rs3.irsrsw(k) = 0;
        rs3.irsrsw1(k) = 0;
    }
    right.rrsnk(k) = r.adm;

    if (nacc < rs3.iresco(2, k)) {
        logRule(nlog);
        logLine("");
        io::writeFmt(nlog, "(a,a,i8,a,i8,a)", "  Riginp; Warning", " OWNERS CODE ",
                     rs3.iresco(2, k), " IN RES RIGHT FILE (*.rer) EXCEEDS THAT (", nacc,
                     ") IN THE RESERVOIR DATA FILE (*.res)");
        for (int i = 1; i <= ind.numres; ++i)
            io::writeList(nlog, i, cid.cresid(i), rs1.nowner(i + 1));
        riginpStop();
    }
}

// ---- direct diversion rights -------------------------------------------------------------------

void diversionRight(int k, const RightRecord& r, int nd, int& nzero) {
    dv3.idivco(2, k) = 1;
    dv3.dcrdiv(k) = zeroDecree(nzero, kFiles[kDdr], r.id, r.dcr);
    if (nd == 0) {
        structureMissing(std::string("  Riginp; Warning STRUCTURE ")
                             .append(cid.cgoto.view())
                             .append(" OF THE DIVERSION RIGHT FILE (*.ddr)"),
                         "          NOT FOUND IN DIVERSION STATION FILE (*.dds)");
        riginpStop();
    }
    dv3.idivco(1, k) = nd;
    right.rdvnk(k) = r.adm;
    if (r.isw != 0 && dv1.idivsw(nd) == 0) dv3.idvrsw(k) = 0;
}

// ---- well rights -------------------------------------------------------------------------------

// A right on a well that the well station file does not hold is reported and false returned:
// reading goes on and the run stops once the file has been read. Such a right keeps well 0 and
// its administration number as read, and nothing indexed by the well is touched.
bool wellRight(int k, const RightRecord& r, int nw, int& nzero) {
    wel.idivcow(2, k) = 1;
    wel.dcrdivw(k) = zeroDecree(nzero, kFiles[kWer], r.id, r.dcr);
    wel.idivcow(1, k) = nw;
    if (nw == 0) {
        structureMissing(std::string("  Riginp; Warning structure ")
                             .append(cid.cgoto.view())
                             .append(" of the well right file (*.wer)"),
                         "          NOT FOUND in the Well Station FILE (*.wes)");
        welr.rdvnkw(k) = r.adm;
        return false;
    }
    welr.rdvnkw(k) = wel.iprimary > 0 ? r.adm - welr.primary(nw) : r.adm;
    if (r.isw != 0) {
        if (wel.idivsww(nw) == 0) wel.idvrsww(k) = 0;
        const int nd = wel.idivcow2(nw);
        if (nd > 0 && dv1.idivsw(nd) == 0) wel.idvrsww(k) = 0;
    }
    return true;
}

// ---- one file ----------------------------------------------------------------------------------

// Reads the rights of the open file of kind `kind`, each tied to its structure through an index
// of the structure IDs built once for the file; closes the file and returns the number of rights.
// nzero numbers the zero-decree list.
int readRights(Kind kind, int& nzero) {
    const RightFile& f = kFiles[kind];
    IdIndex ids;
    ids.build(*f.ids, *f.numIds);

    FStr<12> lastId;
    RightRecord r;
    OneFill fill;
    int k = 0, nmissing = 0;
    while (readRight(f, kind == kRer, k, lastId, r)) {
        ++k;
        // Every right keeps its switch, the switch as read, its ID and its name; the steps of its
        // kind follow.
        (*f.sw)(k) = r.isw;
        (*f.sw1)(k) = r.isw;
        (*f.rightIds)(k) = r.id;
        (*f.rightNames)(k) = r.name;
        const int is = ids.find(cid.cgoto, f.match);
        switch (kind) {
        case kIfr:
            instreamRight(k, r, is, nzero);
            break;
        case kRer:
            reservoirRight(k, r, is, nzero, fill);
            break;
        case kDdr:
            diversionRight(k, r, is, nzero);
            break;
        case kWer:
            if (!wellRight(k, r, is, nzero)) ++nmissing;
            break;
        }
    }

    *f.count = k;
    io::writeFmt(ind.nlog, "(a,a,a,i5)", "  Rininp; FYI Number of ", padded(f.countLabel, 12),
                 " Rights = ", k);
    io::close(f.unit);
    if (nmissing > 0) riginpStop();
    return k;
}

// One right file: its header and name, then its rights when it is provided; a file that is not
// provided sets the count to 0.
void rightFile(Kind kind, int iin, int& nzero) {
    const RightFile& f = kFiles[kind];
    const bool given = nameRightFile(f, iin);
    // With a negative iwell (wells skipped) the well file's name is still taken, so that a
    // sequential response file stays aligned, but the file is not read and the count is kept.
    if (kind == kWer && wel.iwell < 0) return;
    if (!given) {
        if (f.none) logLine(f.none);
        *f.count = 0;
        return;
    }
    openRightFile(f);
    if (kind == kRer) {
        // Without reservoirs the file is closed unread and the count is kept.
        if (ind.numres == 0) {
            io::close(f.unit);
            return;
        }
        *f.count = 0;
    }
    readRights(kind, nzero);
}

// ---- structures without rights -----------------------------------------------------------------

void listNoRight(int& p, const FStr<12>& id, const FStr<24>& name, const char* tag) {
    const int nchk = ind.nchk;
    if (p == 0) {
        logRule(nchk);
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
    FArray<char, 1> has;

    has.dimension("riginp diversions with rights", Dim(0, ind.numdiv));
    for (int k = 1; k <= ind.numdvr; ++k)
        if (dv3.idvrsw(k) != 0 && right.rdvnk(k) < kFreeRight) has(dv3.idivco(1, k)) = 1;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        if (has(nd)) continue;
        if (p == 0) {
            logRule(ind.nlog);
            logCheckPointer(ind.nlog, "  RigInp;", "Diversion Rights", 32);
        }
        listNoRight(p, cid.cdivid(nd), name1.divnam1(nd), " Div");
    }

    has.dimension("riginp instream stations with rights", Dim(0, ind.numifr));
    for (int k = 1; k <= ind.numfrr; ++k)
        if (ifr.iifrsw(k) != 0) has(ifr.iifrco(k)) = 1;
    for (int i = 1; i <= ind.numifr; ++i)
        if (!has(i)) listNoRight(p, cid.cifrid(i), name1.xfrnam1(i), " Isf");

    has.dimension("riginp reservoirs with rights", Dim(0, ind.numres));
    for (int k = 1; k <= ind.numrsr; ++k)
        if (rs3.irsrsw(k) != 0) has(rs3.iresco(1, k)) = 1;
    for (int nr = 1; nr <= ind.numres; ++nr)
        if (!has(nr)) listNoRight(p, cid.cresid(nr), name1.resnam1(nr), " Res");
}

void summary() {
    const int nlog = ind.nlog;
    logRule(nlog);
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

    // Zero decrees are numbered on across the instream and reservoir files, anew from the
    // diversion file on, and apart for the well file.
    int nzero = 0;
    rightFile(kIfr, iin, nzero);
    rightFile(kRer, iin, nzero);
    nzero = 0;
    rightFile(kDdr, iin, nzero);
    ind.numpwr = 0;
    ind.nwrtot = ind.numrsr + ind.numfrr + ind.numdvr;
    if (wel.iwell != 0) {
        int nzeroWells = 0;
        rightFile(kWer, iin, nzeroWells);
        ind.nwrtot += wel.numdvrw;
    }

    if (ind.ichk == 4) logLine(" Riginp; Calling oprinp");
    oprinp(iin);
    if (ind.ichk == 4) logLine(" Riginp; Out of Oprinp");
    ind.ntorig = ind.numopr + ind.nwrtot;

    structuresWithoutRights();
    summary();

    if (ind.ntorig > ind.maxnwr) {
        logRule(nlog);
        logLine("");
        io::writeFmt(nlog, "(a,i5)", "  Riginp; Problem number of total rights = ", ind.ntorig);
        io::writeFmt(nlog, "(a,i5)", "          Exceeds dimension (maxnwr)     = ", ind.maxnwr);
        riginpStop();
    }
}
