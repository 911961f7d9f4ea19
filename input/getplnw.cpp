// getplnw: reads the plan well file (*.plw), which ties well rights to well augmentation plans.
//
// The file is free-format on unit 55, one record per tie: plan ID, well right ID, well structure
// ID ('#' lines are comments anywhere; a blank line, the end of the file or a record cut short by
// it ends the data). A record's right is the well right with that ID whose well structure has
// that ID; of several such rights the last one not yet tied is taken, or the last one when all
// are tied, so successive records tie rights that share an ID and a well from the last to the
// first. iplanw(right) gets the plan (its index in the plan table); a right tied by several
// records keeps the plan of the last one. iplanwon = 1 once the file is open.
//
// Warnings (listed in the check file *.chk, noted in the log): records whose right is not found,
// rights tied more than once, rights left untied. The summary goes to the log and then to the
// check file. Fatal: a plan ID not in the plan table (through oprfind), a plan that is not a well
// augmentation plan (type 2 or 10; the run stops after the listings and the summary), no record
// tied, more than maxdvrw records, a file that cannot be opened or read.
//
// maxdvrx: number of tie counts kept, maxdvrw.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;
const FStr<12> kName = "GetPlnW";
const std::string b12(12, ' ');

[[noreturn]] void stop() {
    stopAfterRules(" GetPlnW;  Stopped in GetPlnW, see the log file (*.log)",
                   " GetPlnW; Stopped in GetPlnW");
}

[[noreturn]] void readProblem(const FStr<256>& filena) {
    logLinkProblem(" GetPlnW;", filena);
    stop();
}

// The counts of one reading.
struct Counts {
    int nread = 0;     // records read
    int ntied = 0;     // records tied to a right
    int nrepeat = 0;   // records that tie a right tied by an earlier record
    int nnotfound = 0; // records whose right is not found
    int nbadtype = 0;  // records whose plan is not a well augmentation plan
};

// The well rights by ID, built once for the lookup of each record: the index gives the last
// right of an ID, and prev(j) the right of j's ID before j (0 for the first).
struct Rights {
    IdIndex ids;
    FArray<int, 1> prev, tail;

    void build(int n) {
        ids.build(welc.crigidw, n);
        prev.dimension("getplnw previous right", n);
        tail.dimension("getplnw last right", n);
        for (int j = 1; j <= n; ++j) {
            const int f = ids.find(welc.crigidw(j), Match::First);
            prev(j) = f == j ? 0 : tail(f);
            tail(f) = j;
        }
    }
};

// ---- reading the records -----------------------------------------------------------------------

// The file of the Plan_Wells entry (its first 72 characters) opened past its leading comments.
FStr<256> openFile() {
    const int nlog = ind.nlog;
    FStr<256> filena = charx.filename(slot::Plan_Wells).sub(1, 72);
    putpath(ind.maxfn, filena, charx.fpath1);
    if (io::open(kUnit, filena.view(), io::Status::Old) != IoStat::Ok) readProblem(filena);
    plancom.iplanwon = 1;
    logRule(nlog);
    io::writeLine(nlog, "  GetPlnW; Plan Well File (*.plw) ");
    io::writeLine(nlog, std::string("    ").append(filena.trim()));
    skipn(kUnit);
    return filena;
}

// The next record; false at the end of the data. More than maxdvrw records stop the run.
bool readRecord(const FStr<256>& filena, Counts& c, FStr<12>& cplan, FStr<12>& crig,
                FStr<12>& cstr) {
    int iocode = 0;
    comment(kUnit, ind.nlog, iocode, ind.nchk, 0);
    if (iocode == 2) return false;
    if (iocode == 3) readProblem(filena);
    const IoStat st = io::readList(kUnit, cplan, crig, cstr);
    if (st == IoStat::End) return false;
    if (st == IoStat::Error) readProblem(filena);
    if (c.nread >= wel.maxdvrw) {
        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,a,i5)",
                     "  GetPlnW; Problem number of Plan Wells exceeds the dimension", " of ",
                     wel.maxdvrw);
        io::writeLine(ind.nlog, std::string(10, ' ') + " Revise RavmoN and Common.");
        stop();
    }
    ++c.nread;
    cplan = cplan.adjustl();
    crig = crig.adjustl();
    cstr = cstr.adjustl();
    return true;
}

// The right of a record: among the rights with ID crig at the well structure cstr, the last one
// whose tie count is 0, else the last one; 0 when there is none. A right whose well was not
// found (no structure index) belongs to no structure.
int findRight(const Rights& rights, const FArray<int, 1>& ties, const FStr<12>& crig,
              const FStr<12>& cstr) {
    int last = 0;
    for (int j = rights.ids.find(crig, Match::Last); j != 0; j = rights.prev(j)) {
        const int nw = wel.idivcow(1, j);
        if (nw < 1 || nw > wel.numdivw || !(welc.cdividw(nw) == cstr)) continue;
        if (ties(j) == 0) return j;
        if (last == 0) last = j;
    }
    return last;
}

// A record whose right is not found: a row of the check-file list.
void listNotFound(Counts& c, const FStr<12>& cplan, const FStr<12>& crig, const FStr<12>& cstr) {
    const int nchk = ind.nchk;
    ++c.nnotfound;
    if (c.nnotfound == 1) {
        logRule(nchk);
        io::writeLine(nchk, "  GetPlnW;  Warning data in Plan Well file (*.plw)");
        io::writeLine(nchk, b12 + "not found in Well Right File (*.wer) or");
        io::writeLine(nchk, b12 + "the Structure ID in *.wer and *.plw are not equal");
        io::writeLine(nchk, b12 + "See *.chk for a listing of all occurrences");
        io::writeLine(nchk, b12 + "Note: OK if this wells pumping is not simulated");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "    # W.Right ID   W.Right Name             Plan ID     "
                            " Structure ID");
        io::writeLine(nchk, "_____ ____________ ________________________ ____________"
                            " ____________");
    }
    // The record names no known right, so the name column stays blank.
    const FStr<24> noName;
    io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", c.nnotfound, crig, noName, cplan, cstr);
}

// Right j tied to the record's plan (found through the rule lookup, which stops the run on a plan
// not in the plan table); a plan of the wrong type is listed in the log.
void tieRight(Counts& c, FArray<int, 1>& ties, int j, FStr<12>& cplan, const FStr<12>& crig) {
    const int nlog = ind.nlog;
    int iplan = 0, idumx = 0, ion = 0, iprinto = 0, iops2 = 0, nx = 0, ioprsw1 = 1;
    const int ityopr1 = -1, itype = 7, iacc = 0, istop = 0;
    const float rops2 = 0.0f;
    oprfind(ityopr1, itype, idumx, c.nread, ion, iprinto, iplan, iops2, nx, cplan, iacc, istop,
            rops2, ioprsw1, kName);
    ++c.ntied;
    plancom.iplanw(j) = iplan;

    const int ityp = plancom.iplntyp(iplan);
    if (ityp != 2 && ityp != 10) {
        ++c.nbadtype;
        if (c.nbadtype == 1) {
            logRule(nlog);
            io::writeLine(nlog, "  GetplnW;  Problem the Plan specified is incorrect for ");
            io::writeLine(nlog, b12 + "the following: It should be type 2 (well augmentation)");
            io::writeLine(nlog, b12 + "or type 10 (Special Well Augmentation)");
            io::writeLine(nlog, "");
            io::writeLine(nlog, "    # Right ID     Plan ID       Type");
            io::writeLine(nlog, "_____ ____________ ____________ _____");
        }
        io::writeFmt(nlog, "(i5,1x,a12,1x,a12,1x,i5)", c.nbadtype, crig, cplan, ityp);
    }

    ++ties(j);
    if (ties(j) > 1) ++c.nrepeat;
}

// ---- the listings and the summary --------------------------------------------------------------

// Share of the well rights, percent.
float percent(int n, int numdvrw) { return (float)n / (float)numdvrw * 100.0f; }

void notFoundWarning(const Counts& c) {
    if (c.nnotfound == 0) return;
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeLine(nlog, "  GetPlnW;  Warning data in Plan Well file (*.plw)");
    io::writeLine(nlog, b12 + "not found in Well Right File (*.wer)");
    io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
    io::writeLine(nlog, b12 + "Note: OK if this wells pumping is not simulated");
}

// Rights tied more than once, with the plan of their last record.
void listRepeatedTies(const FArray<int, 1>& ties) {
    const int nlog = ind.nlog, nchk = ind.nchk, numdvrw = wel.numdvrw;
    const Plancom& p = plancom;
    int nmulti = 0, extra = 0;
    for (int j = 1; j <= numdvrw; ++j) {
        if (ties(j) <= 1) continue;
        ++nmulti;
        if (nmulti == 1) {
            logRule(nchk);
            io::writeLine(nchk, "  GetPlnW;  Warning data in Plan Well file (*.plw)");
            io::writeLine(nchk, b12 + "tied to more than one Augmentation Plan");
            io::writeLine(nchk, b12 + "Note: Only last Plan is listed");
            io::writeLine(nchk, "");
            io::writeLine(nchk, "    #"
                                " W.Right ID   W.Right Name            "
                                " Plan ID      Plan Name               "
                                "  # Plans    Total");
            io::writeLine(nchk, "_____"
                                " ____________ ________________________"
                                " ____________ ________________________"
                                " ________ ________");
        }
        extra += ties(j) - 1;
        const int ip = p.iplanw(j);
        io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a24,1x,i8,1x,i8)", nmulti, welc.crigidw(j),
                     welc.namedw(j), p.pid(ip), name1.pname1(ip), ties(j), extra);
    }
    if (nmulti > 0) {
        logRule(nlog);
        io::writeLine(nlog, "  GetPlnW;  Warning well rights tied to more than one Augmentation "
                            "Plan in the");
        io::writeFmt(nlog, "(12x,a,i5,a,i5,a,f5.0,a)", "Plan Well file (*.plw) = ", nmulti, " of ",
                     numdvrw, " or ", percent(nmulti, numdvrw), "%");
        io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
    }
}

// Rights tied to no plan; returns their number.
int listUntied() {
    const int nlog = ind.nlog, nchk = ind.nchk, numdvrw = wel.numdvrw;
    int nuntied = 0;
    for (int j = 1; j <= numdvrw; ++j) {
        if (plancom.iplanw(j) != 0) continue;
        ++nuntied;
        if (nuntied == 1) {
            logRule(nchk);
            io::writeLine(nchk, "  GetPlnW;  Warning well rights not assigned to a plan in the ");
            io::writeLine(nchk, b12 + "Plan Well file (*.plw) or the Structure ID ");
            io::writeLine(nchk, b12 + "in the well right file (*.wer) and Plan well");
            io::writeLine(nchk, b12 + "file (*.plw) are not equal");
            io::writeLine(nchk, "    #"
                                " W.Right ID   W.Right Name             Structure ID"
                                "    Right");
            io::writeLine(nchk, "_____"
                                " ____________ ________________________ ____________"
                                " ________");
        }
        // A right whose well was not found has no structure ID to show.
        const int nw = wel.idivcow(1, j);
        const FStr<12> cstr = (nw >= 1 && nw <= wel.numdivw) ? welc.cdividw(nw) : FStr<12>();
        io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,f8.2)", nuntied, welc.crigidw(j),
                     welc.namedw(j), cstr, wel.dcrdivw(j));
    }
    if (nuntied > 0) {
        logRule(nlog);
        io::writeLine(nlog, "  GetPlnW;  Warning well rights not assigned to a plan in the ");
        io::writeFmt(nlog, "(12x,a,i5,a,i5,a,f5.0,a)", "Plan Well file (*.plw) = ", nuntied, " of ",
                     numdvrw, " or ", percent(nuntied, numdvrw), "%");
        io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
    }
    return nuntied;
}

void summary(int u, const Counts& c, int nuntied) {
    logRule(u);
    io::writeFmt(u, "(a,i5)",
                 "  GetPlnW;  Number of Well Plan Well Right Combinations     = ", c.nread);
    io::writeLine(u, "");
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Plans TIED to a Well Right       = ", c.ntied);
    io::writeFmt(u, "(12x,a,i5)",
                 "Number of Well Plans NOT TIED to a Well Right   = ", c.nread - c.ntied);
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Plans TIED TO MORE than 1 Right  = ", c.nrepeat);
    io::writeLine(u, "");
    io::writeFmt(u, "(12x,a,i5)",
                 "Number of Well Rights                           = ", wel.numdvrw);
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Rights NOT TIED TO a Well Plan   = ", nuntied);
    io::writeLine(u, "");
    io::writeLine(u, b12 + "Note Wadimora expects a free format for this file.");
    io::writeLine(u, b12 + "Therefore be sure Names and IDs have no blanks");
    io::writeLine(u, b12 + "or enclosed in double quotes (e.g. revise My Name");
    io::writeLine(u, b12 + "to My_Name or \"My Name\").");
}
} // namespace

void getplnw(const int& maxdvrx) {
    const int numdvrw = wel.numdvrw;

    plancom.iplanwon = 0;
    FArray<int, 1> ties;
    ties.dimension("getplnw ties", maxdvrx > numdvrw ? maxdvrx : numdvrw);
    for (int j = 1; j <= numdvrw; ++j) plancom.iplanw(j) = 0;

    const FStr<256> filena = openFile();
    Rights rights;
    rights.build(numdvrw);
    Counts c;
    for (;;) {
        FStr<12> cplan, crig, cstr;
        if (!readRecord(filena, c, cplan, crig, cstr)) break;
        const int j = findRight(rights, ties, crig, cstr);
        if (j == 0)
            listNotFound(c, cplan, crig, cstr);
        else
            tieRight(c, ties, j, cplan, crig);
    }

    notFoundWarning(c);
    listRepeatedTies(ties);
    const int nuntied = listUntied();
    if (c.nread >= 1) {
        summary(ind.nlog, c, nuntied);
        summary(ind.nchk, c, nuntied);
    }

    if (c.ntied >= 1) {
        io::close(kUnit);
        if (c.nbadtype > 0) stop();
        return;
    }
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,a,i5)", "  GetPlnW;  ",
                 "Problem provided a plan file but the number of ", "well plans read = ", c.ntied);
    io::writeLine(ind.nlog, b12 + "Recommend you check plan input or remove the file");
    stop();
}
