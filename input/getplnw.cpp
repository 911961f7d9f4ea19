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

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr int kUnit = 55;
constexpr int kSlotPlw = 63; // Plan_Wells in the response table
const FStr<12> kName = "GetPlnW";

void head(int unit) {
    io::writeLine(unit, "");
    io::writeLine(unit, kRule72);
}

[[noreturn]] void stop() {
    head(io::kScreen);
    io::writeLine(io::kScreen, " GetPlnW;  Stopped in GetPlnW, see the log file (*.log)");
    head(ind.nlog);
    io::writeLine(ind.nlog, " GetPlnW; Stopped in GetPlnW");
    stopRun(1);
}

// A file that cannot be opened, or a line or record that cannot be read: the message, then, for
// an open file, the line the reader stopped at.
[[noreturn]] void readProblem(const FStr<256>& filena, bool opened) {
    const int nlog = ind.nlog;
    head(nlog);
    if (!opened) {
        io::writeFmt(nlog, "(a,i4)", " GetPlnW; Problem reading file # ", kUnit);
        io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
        io::writeLine(nlog, "   Problem record (next line):");
    } else {
        if (!logReadProblem(nlog, " GetPlnW;", kUnit, filena)) {
            head(nlog);
            io::writeFmt(nlog, "(a,i4,a)", " GetPlnW; Problem. End of file # ", kUnit,
                         " encountered");
            io::writeLine(nlog, std::string("   File name: ").append(filena.trim()));
        }
    }
    stop();
}

// Well rights ordered by ID (and by right number within an ID), for the lookup of each record.
struct RightIndex {
    std::vector<int> order;
    explicit RightIndex(int n) : order((size_t)n) {
        for (int j = 1; j <= n; ++j) order[(size_t)j - 1] = j;
        std::stable_sort(order.begin(), order.end(), [](int a, int b) {
            return welc.crigidw(a).view() < welc.crigidw(b).view();
        });
    }
    // The rights with the ID crig, in right order.
    std::pair<std::vector<int>::const_iterator, std::vector<int>::const_iterator>
    rights(const FStr<12>& crig) const {
        const std::string_view id = crig.view();
        auto lo = std::lower_bound(order.begin(), order.end(), id, [](int j, std::string_view s) {
            return welc.crigidw(j).view() < s;
        });
        auto hi = std::upper_bound(lo, order.end(), id, [](std::string_view s, int j) {
            return s < welc.crigidw(j).view();
        });
        return {lo, hi};
    }
};

// The right of a record: among the rights with ID crig at the well structure cstr, the last one
// whose tie count is 0, else the last one; 0 when there is none. A right whose well was not
// found (no structure index) belongs to no structure.
int findRight(const RightIndex& index, const std::vector<int>& ties, const FStr<12>& crig,
              const FStr<12>& cstr) {
    auto [lo, hi] = index.rights(crig);
    int last = 0;
    for (auto it = hi; it != lo;) {
        const int j = *--it;
        const int nw = wel.idivcow(1, j);
        if (nw < 1 || nw > wel.numdivw || !(welc.cdividw(nw) == cstr)) continue;
        if (ties[(size_t)j] == 0) return j;
        if (last == 0) last = j;
    }
    return last;
}

// Share of the well rights, percent.
float percent(int n, int numdvrw) { return (float)n / (float)numdvrw * 100.0f; }

void summary(int u, int nread, int ntied, int nrepeat, int nuntied) {
    head(u);
    io::writeFmt(u, "(a,i5)",
                 "  GetPlnW;  Number of Well Plan Well Right Combinations     = ", nread);
    io::writeLine(u, "");
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Plans TIED to a Well Right       = ", ntied);
    io::writeFmt(u, "(12x,a,i5)",
                 "Number of Well Plans NOT TIED to a Well Right   = ", nread - ntied);
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Plans TIED TO MORE than 1 Right  = ", nrepeat);
    io::writeLine(u, "");
    io::writeFmt(u, "(12x,a,i5)",
                 "Number of Well Rights                           = ", wel.numdvrw);
    io::writeFmt(u, "(12x,a,i5)", "Number of Well Rights NOT TIED TO a Well Plan   = ", nuntied);
    io::writeLine(u, "");
    const std::string b12(12, ' ');
    io::writeLine(u, b12 + "Note Wadimora expects a free format for this file.");
    io::writeLine(u, b12 + "Therefore be sure Names and IDs have no blanks");
    io::writeLine(u, b12 + "or enclosed in double quotes (e.g. revise My Name");
    io::writeLine(u, b12 + "to My_Name or \"My Name\").");
}
} // namespace

void getplnw(const int& maxdvrx) {
    Plancom& p = plancom;
    const int nlog = ind.nlog, nchk = ind.nchk;
    const int numdvrw = wel.numdvrw;
    const std::string b12(12, ' ');

    p.iplanwon = 0;
    std::vector<int> ties((size_t)std::max(maxdvrx, numdvrw) + 1, 0);
    for (int j = 1; j <= numdvrw; ++j) p.iplanw(j) = 0;

    FStr<256> filena = charx.filename(kSlotPlw).sub(1, 72);
    putpath(ind.maxfn, filena, charx.fpath1);
    if (io::open(kUnit, filena.view(), io::Status::Old) != IoStat::Ok) readProblem(filena, false);
    p.iplanwon = 1;
    head(nlog);
    io::writeLine(nlog, "  GetPlnW; Plan Well File (*.plw) ");
    io::writeLine(nlog, std::string("    ").append(filena.trim()));
    skipn(kUnit);

    const RightIndex index(numdvrw);
    int nread = 0, ntied = 0, nrepeat = 0, nnotfound = 0, nbadtype = 0;
    for (;;) {
        int iocode = 0;
        comment(kUnit, nlog, iocode, nchk, 0);
        if (iocode == 2) break;
        if (iocode == 3) readProblem(filena, true);

        FStr<12> cplan, crig, cstr;
        const IoStat st = io::readList(kUnit, cplan, crig, cstr);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) readProblem(filena, true);
        if (nread >= wel.maxdvrw) {
            head(nlog);
            io::writeFmt(nlog, "(a,a,i5)",
                         "  GetPlnW; Problem number of Plan Wells exceeds the dimension", " of ",
                         wel.maxdvrw);
            io::writeLine(nlog, std::string(10, ' ') + " Revise RavmoN and Common.");
            stop();
        }
        ++nread;
        cplan = cplan.adjustl();
        crig = crig.adjustl();
        cstr = cstr.adjustl();

        const int j = findRight(index, ties, crig, cstr);
        if (j == 0) {
            ++nnotfound;
            if (nnotfound == 1) {
                head(nchk);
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
            io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a12)", nnotfound, crig, noName, cplan,
                         cstr);
            continue;
        }

        int iplan = 0, idumx = 0, ion = 0, iprinto = 0, iops2 = 0, nx = 0, ioprsw1 = 1;
        const int ityopr1 = -1, itype = 7, iacc = 0, istop = 0;
        const float rops2 = 0.0f;
        oprfind(ityopr1, itype, idumx, nread, ion, iprinto, iplan, iops2, nx, cplan, iacc, istop,
                rops2, ioprsw1, kName);
        ++ntied;
        p.iplanw(j) = iplan;

        const int ityp = p.iplntyp(iplan);
        if (ityp != 2 && ityp != 10) {
            ++nbadtype;
            if (nbadtype == 1) {
                head(nlog);
                io::writeLine(nlog, "  GetplnW;  Problem the Plan specified is incorrect for ");
                io::writeLine(nlog, b12 + "the following: It should be type 2 (well augmentation)");
                io::writeLine(nlog, b12 + "or type 10 (Special Well Augmentation)");
                io::writeLine(nlog, "");
                io::writeLine(nlog, "    # Right ID     Plan ID       Type");
                io::writeLine(nlog, "_____ ____________ ____________ _____");
            }
            io::writeFmt(nlog, "(i5,1x,a12,1x,a12,1x,i5)", nbadtype, crig, cplan, ityp);
        }

        ++ties[(size_t)j];
        if (ties[(size_t)j] > 1) ++nrepeat;
    }

    if (nnotfound > 0) {
        head(nlog);
        io::writeLine(nlog, "  GetPlnW;  Warning data in Plan Well file (*.plw)");
        io::writeLine(nlog, b12 + "not found in Well Right File (*.wer)");
        io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
        io::writeLine(nlog, b12 + "Note: OK if this wells pumping is not simulated");
    }

    // Rights tied more than once, with the plan of their last record.
    int nmulti = 0, extra = 0;
    for (int j = 1; j <= numdvrw; ++j) {
        if (ties[(size_t)j] <= 1) continue;
        ++nmulti;
        if (nmulti == 1) {
            head(nchk);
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
        extra += ties[(size_t)j] - 1;
        const int ip = p.iplanw(j);
        io::writeFmt(nchk, "(i5,1x,a12,1x,a24,1x,a12,1x,a24,1x,i8,1x,i8)", nmulti, welc.crigidw(j),
                     welc.namedw(j), p.pid(ip), name1.pname1(ip), ties[(size_t)j], extra);
    }
    if (nmulti > 0) {
        head(nlog);
        io::writeLine(nlog, "  GetPlnW;  Warning well rights tied to more than one Augmentation "
                            "Plan in the");
        io::writeFmt(nlog, "(12x,a,i5,a,i5,a,f5.0,a)", "Plan Well file (*.plw) = ", nmulti, " of ",
                     numdvrw, " or ", percent(nmulti, numdvrw), "%");
        io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
    }

    // Rights tied to no plan.
    int nuntied = 0;
    for (int j = 1; j <= numdvrw; ++j) {
        if (p.iplanw(j) != 0) continue;
        ++nuntied;
        if (nuntied == 1) {
            head(nchk);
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
        head(nlog);
        io::writeLine(nlog, "  GetPlnW;  Warning well rights not assigned to a plan in the ");
        io::writeFmt(nlog, "(12x,a,i5,a,i5,a,f5.0,a)", "Plan Well file (*.plw) = ", nuntied, " of ",
                     numdvrw, " or ", percent(nuntied, numdvrw), "%");
        io::writeLine(nlog, b12 + "See *.chk for a listing of all occurrences");
    }

    if (nread >= 1) {
        summary(nlog, nread, ntied, nrepeat, nuntied);
        summary(nchk, nread, ntied, nrepeat, nuntied);
    }

    if (ntied >= 1) {
        io::close(kUnit);
        if (nbadtype > 0) stop();
        return;
    }
    head(nlog);
    io::writeFmt(nlog, "(a,a,a,i5)", "  GetPlnW;  ",
                 "Problem provided a plan file but the number of ", "well plans read = ", ntied);
    io::writeLine(nlog, b12 + "Recommend you check plan input or remove the file");
    stop();
}
