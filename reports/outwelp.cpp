// outwelp: the well augmentation plan summary *.xwp (unit 22) from the well binary file *.b42
// (unit 42, header read), with the well rights, their decrees and their plans read (riginp and
// the plan well file). Per well structure (every one, or the WEL entries of the output request
// file) a page: the structure data block, the plans of its rights, and per year the month lines
// of its pumping (value 3 of the well record, times fmo(m)) divided among its rights in stored
// order up to each decree, by the plan of the right (up to 10 plans, in the order they first
// appear), with the year's line. Then three basin pages of the pumping of every well reported,
// with a plan and without: every month of every year, every year with the average year, and the
// average months. Pumping above the sum of a well's decrees shows in the pumping column only.
// Month lines of the well pages carry one decimal when isigfig is not 0; every other line is in
// whole numbers.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kOut = 22;
constexpr int kMaxRights = 1000, kMaxPlans = 10;
const char* const kSeparator = "(a43,a40,a48)";

[[noreturn]] void stop(const std::string& msg) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, std::string(72, '_'));
    io::writeLine(nlog, msg);
    io::writeList(io::kScreen, "    Stopped in OutWelP");
    io::writeList(io::kScreen, "    See the *.log file");
    io::writeList(nlog, "    Stopped in OutWelP");
    stopRun(1);
}

[[noreturn]] void readStop() { stop("   OutWelP; Requested data exceeds binary file size"); }

[[noreturn]] void dimensionStop(const int& n) {
    stop(io::formatLine("('   OutWelP; Problem dimension exceeded = ',i5)", n));
}

void separator() {
    io::writeFmt(kOut, kSeparator, "____________ ____________ ____ ____ _______",
                 " _______ _______ _______ _______ _______",
                 " _______ _______ _______ _______ _______ _______");
}

void pageHeader(const FStr<12>& id, const int& ipage, const FStr<24>* name) {
    const FStr<12> acct = "0";
    io::writeLine(kOut, "\f");
    io::writeFmt(kOut, "('   Well Augmentation Plan Summary ',a5)", names.cunitm);
    io::writeFmt(kOut, "(3x,a80)", sy1c.headin1(1));
    io::writeFmt(kOut, "(3x,a80,33x,'PAGE NO. ',i3)", sy1c.headin1(2), ipage);
    io::writeLine(kOut, "");
    io::writeFmt(kOut, "('    STRUCTURE ID (0 _ total)  : ',a12)", id);
    io::writeFmt(kOut, "('    STRUCTURE ACCT (0 _ total): ',a12)", acct);
    if (name == nullptr) {
        io::writeLine(kOut, "    STRUCTURE NAME            : ");
        return;
    }
    io::writeFmt(kOut, "('    STRUCTURE NAME            : ',a24)", *name);
    io::writeLine(kOut, "");
}

void columnHeading() {
    static const int nums[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    io::writeLine(kOut, "");
    io::writeLine(kOut, std::string(44, ' ') + "Plan Supplies" + std::string(21, ' '));
    io::writeLine(kOut, std::string(36, ' ') + "   Pump" + " " + std::string(87, '_'));
    io::writeLine(kOut, "Well         River                    Total  Plan 1  Plan 2  Plan 3  "
                        "Plan 4  Plan 5  Plan 6  Plan 7  Plan 8  Plan 9 Plan 10   Total");
    io::writeLine(kOut, "ID           ID           Year   Mo     N/A     (+)     (+)     (+)  "
                        "   (+)     (+)     (+)     (+)     (+)     (+)     (+)     NA");
    io::writeFmt(kOut, "(35x,12('    (',i2,')'))", ioRun(&nums[0], 12));
    separator();
}

void planLine(const int& i, const FStr<12>& id, const FStr<24>& name) {
    io::writeFmt(kOut, "('    Plan ',i2,'   ID = ',a12,1x,' Name = ',a24)", i, id, name);
}

void basinPlanData() {
    io::writeLine(kOut, "");
    io::writeLine(kOut, "    PLAN DATA");
    planLine(1, FStr<12>("NA"), FStr<24>("With a Plan"));
    planLine(2, FStr<12>("NA"), FStr<24>("Without a Plan"));
}

// A basin line: "Basin Total" twice, the year column (a year or "  Ave"), the month name and the
// pumping, with a plan, without, the eight empty plan columns and the pumping again.
void basinLine(const std::string& yearCol, const FStr<4>& mon, const float& all, const float& with,
               const float& without) {
    const FStr<12> bt = "Basin Total";
    const float zero = 0.0f;
    io::writeFmt(kOut, "(a12,1x,a12,a5,2x,a3,12f8.0)", bt, bt, FStr<5>(yearCol), mon, all, with,
                 without, zero, zero, zero, zero, zero, zero, zero, zero, all);
}

std::string yearText(const int& iy) { return io::formatLine("(i5)", iy); }

void progress(const int& iw, const int& nwalk, int& ilast) {
    const int n = wel.numdivw;
    if (!(n <= 24 || ilast == 0 || iw - ilast >= 25 || iw == nwalk)) return;
    ilast = iw;
    const float pct = (float)iw / (float)n * 100.0f;
    io::writeFmt(io::kScreen,
                 "('+','   Printing Well Augmentation Plan Summary',i5,' of ',i5,'; or ',f8.0,"
                 "' % Complete')",
                 iw, n, pct);
}

} // namespace

void outwelp() {
    const int nlog = ind.nlog;
    for (int u : {io::kScreen, nlog})
        io::writeFmt(u, "(/,72('_'),/,'  Subroutine ',a8)", "OutWelP ");
    reportPeriodCheck("OutWelP");
    outtop(kOut, 1, 61);

    const int nyrs = ind.iyend - ind.iystr + 1;
    FArray<float, 2> dum, dum2, dum3;
    dum.dimension("dum", 13, nyrs);
    dum2.dimension("dum2", 13, nyrs);
    dum3.dimension("dum3", 13, nyrs);
    FVec<float, 13> qtaa, qpaa, qxaa;
    FVec<int, kMaxRights> nwellw;
    FVec<int, kMaxPlans> nplanp;
    FVec<FStr<12>, kMaxPlans> cwellp;
    FArray<int, 1> nwellp;
    nwellp.dimension("nwellp", std::max(wel.numdvrw, 1));

    int iid = 0;
    const bool listed = reportRequest(6, iid);
    const int nwalk = listed ? iid : wel.numdivw;
    const float small = 0.001f;
    const char* fmon =
        ind.isigfig == 0 ? "(a12,1x,a12,i5,2x,a3,12f8.0)" : "(a12,1x,a12,i5,2x,a3,12f8.1)";
    int ipage = 0, ilast = 0;
    for (int i = 1; i <= nwalk; ++i) {
        int iw = i, is = 0;
        if (listed) {
            if (bases.idtype(i) != 6) continue;
            int iw2 = 0;
            getid(6, is, iw, iw2, cid.idreq(i));
            if (iw < 1) continue; // names no well structure
        } else {
            is = wel.idvstaw(iw);
        }
        progress(iw, nwalk, ilast);
        const FArray<float, 1>& dat = datx.dat1;
        if (binRead(42, binRecord(ind.numtop, ind.iystr0, ind.iystr0, 2, wel.numdivw, iw),
                    datx.dat1, ind.nwelo) != IoStat::Ok)
            readStop();
        ++ipage;
        pageHeader(welc.cdividw(iw), ipage, &name1.divnamw1(iw));
        outwr2(6, is, iw, kOut);

        // The well's rights and the plans they are tied to.
        int iw1 = 0, iplan = 0;
        for (int k = 1; k <= wel.numdvrw; ++k) {
            if (wel.idivcow(1, k) != iw) continue;
            if (++iw1 > kMaxRights) dimensionStop(kMaxRights);
            nwellw(iw1) = k;
            nwellp(k) = 0;
            const int np = plancom.iplanw(k);
            if (np <= 0) continue;
            for (int j = 1; j <= iplan && nwellp(k) == 0; ++j)
                if (cwellp(j) == plancom.pid(np)) nwellp(k) = j;
            if (nwellp(k) != 0) continue;
            if (++iplan > kMaxPlans) dimensionStop(kMaxPlans);
            cwellp(iplan) = plancom.pid(np);
            nplanp(iplan) = np;
            nwellp(k) = iplan;
        }
        if (iw == 1) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "    # Well_ID        Plans");
            io::writeLine(nlog, " ____ ____________ _______");
        }
        io::writeFmt(nlog, "(i5,1x,a12,i8)", iw, welc.cdividw(iw), iplan);
        if (iplan > 0) {
            io::writeLine(kOut, "");
            io::writeLine(kOut, "    PLAN DATA");
            for (int j = 1; j <= iplan; ++j) planLine(j, cwellp(j), name1.pname1(nplanp(j)));
        }

        for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
            const int y = iy - ind.iystr + 1;
            year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
            columnHeading();
            float qta = 0.0f;
            FVec<float, 11> qpa;
            for (int im = 1; im <= 12; ++im) {
                if (binRead(42, binRecord(ind.numtop, ind.iystr0, iy, im, wel.numdivw, iw),
                            datx.dat1, ind.nwelo) != IoStat::Ok)
                    readStop();
                const float c = dat(3);
                const float fmo = ind.fmo(im);
                const float cf = c * fmo;
                qta = qta + cf;
                dum(im, y) = dum(im, y) + cf;
                dum(13, y) = dum(13, y) + cf;
                qtaa(im) = qtaa(im) + cf;
                qtaa(13) = qtaa(13) + cf;
                FVec<float, 11> qp;
                float rem = c;
                for (int j = 1; j <= iw1; ++j) {
                    const int k = nwellw(j);
                    const float x = std::min(rem, wel.dcrdivw(k));
                    rem = rem - x;
                    const float xf = x * fmo;
                    const int ip = nwellp(k);
                    if (ip > 0) {
                        qp(ip) = qp(ip) + x;
                        qp(11) = qp(11) + x;
                        qpa(ip) = qpa(ip) + xf;
                        qpa(11) = qpa(11) + xf;
                        dum2(im, y) = dum2(im, y) + xf;
                        dum2(13, y) = dum2(13, y) + xf;
                        qpaa(im) = qpaa(im) + xf;
                        qpaa(13) = qpaa(13) + xf;
                        continue;
                    }
                    // Every share of a right without a plan counts as pumping without one.
                    dum3(im, y) = dum3(im, y) + xf;
                    dum3(13, y) = dum3(13, y) + xf;
                    qxaa(im) = qxaa(im) + xf;
                    qxaa(13) = qxaa(13) + xf;
                    if (rem > small) {
                        io::writeFmt(nlog,
                                     "(/,'  OutWelP; Warning Well ID = ',a12,' is not tied to a "
                                     "plan',/,'           But pumping = ',f8.0,' in ',i5)",
                                     welc.cdividw(iw), rem * fmo, iy);
                    }
                }
                FVec<float, 11> qpf;
                for (int j = 1; j <= 11; ++j) qpf(j) = qp(j) * fmo;
                io::writeFmt(kOut, fmon, welc.cdividw(iw), cid.cstaid(is), sy1.iyrmo(im),
                             charx.xmonam(im), cf, qpf.seq(1, 11));
            }
            separator();
            io::writeFmt(kOut, "(a12,1x,a12,i5,2x,a3,12f8.0)", welc.cdividw(iw), cid.cstaid(is),
                         sy1.iyrmo(13), "TOT", qta, qpa.seq(1, 11));
            io::writeLine(kOut, "");
        }
    }

    // Basin page A: every month of every year.
    const FStr<12> bt = "Basin Total";
    const FStr<4> tot = "TOT";
    const int zeroPage = 0;
    pageHeader(bt, zeroPage, nullptr);
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        const int y = iy - ind.iystr + 1;
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        columnHeading();
        for (int im = 1; im <= 12; ++im)
            basinLine(yearText(sy1.iyrmo(im)), charx.xmonam(im), dum(im, y), dum2(im, y),
                      dum3(im, y));
        separator();
        basinLine(yearText(sy1.iyrmo(13)), tot, dum(13, y), dum2(13, y), dum3(13, y));
    }

    // Basin page B: every year and the average year.
    const float ry1 = 1.0f / (float)nyrs;
    pageHeader(bt, zeroPage, nullptr);
    basinPlanData();
    columnHeading();
    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        const int y = iy - ind.iystr + 1;
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        basinLine(yearText(sy1.iyrmo(13)), tot, dum(13, y), dum2(13, y), dum3(13, y));
    }
    separator();
    basinLine("  Ave", tot, qtaa(13) * ry1, qpaa(13) * ry1, qxaa(13) * ry1);

    // Basin page C: the average months.
    pageHeader(bt, zeroPage, nullptr);
    basinPlanData();
    columnHeading();
    for (int im = 1; im <= 12; ++im)
        basinLine("  Ave", charx.xmonam(im), qtaa(im) * ry1, qpaa(im) * ry1, qxaa(im) * ry1);
    separator();
    basinLine("  Ave", tot, qtaa(13) * ry1, qpaa(13) * ry1, qxaa(13) * ry1);
}
