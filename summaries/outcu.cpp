// outcu: the consumptive use (*.xcu, unit 33), shortage (*.xsh, 34) and water supply (*.xsu, 35)
// summaries and the summary by reach (*.xwd, 37), for the study period, from the river node
// records of *.b43 (unit 43) and the well records of *.b42 (unit 42).
//
// Per year, one line per diversion (the node record of its river node: value 16 consumptive use,
// 14 shortage, 13 supply) and per stand-alone well (a well that supplements no diversion: its own
// record, value 9 use, 7 shortage, 3 pumping as its supply), each with the twelve months and the
// year and the share of the year's demand (supply plus shortage) that was supplied or short; then
// the year's total. After the last year the average lines of every structure and their total,
// and in *.xwd the averages of every reach (the structures whose river node lies in it), in three
// sections: use, supply, shortage. Monthly values are v x fmo(m); the year entry adds
// v x fmo(m) x ftot each month (the mean for cfs, the sum otherwise). A diversion whose node
// holds another structure as well, or no diversion, is left out of the year from that month on
// (its lines, the totals and the reach sums); the log names it. isigfig 0 prints the values with
// 0 decimals, any other value with 1. The running sums by diversion are in sy4.dum3 (use),
// sy4.dum (shortage) and sy4.dum2 (supply), the sum over all structures in column numdiv +
// numdivw + 1 (at most the tables' columns); the well and reach tables are sized by the counts.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[noreturn]] void outcuStop() {
    const char* line = "  Stopped in Outcu, see the log file (*.log)";
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    stopRun(1);
}

[[noreturn]] void readStop() {
    const char* line = "   Outcu; Requested data exceeds binary file size";
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    outcuStop();
}

// The percents of a line from its year entries of supply and shortage.
void percents(const float& supply, const float& shortage, float& csu, float& csh, int& itype) {
    const float cp = supply + shortage;
    if (cp > 0.001f) {
        csh = shortage / cp * 100.0f;
        csu = supply / cp * 100.0f;
        itype = 1;
    } else {
        csh = 0.0f;
        csu = 100.0f;
        itype = 0;
    }
}

struct Formats {
    const char *cu, *sh, *tot, *ave, *aveTot, *reach, *reachTot;
};

Formats formatsFor(const int& isigfig) {
    if (isigfig == 0)
        return {"(i4, 1x, a12, 13f8.0, f8.2, 1x, a24, i8, f8.0)",
                "(i4, 1x, a12, 13f8.0, f8.2, 1x, a24, 1x, a24)",
                "(i4, ' Total       ', 13f8.0, f8.2,/)",
                "('Ave ', 1x, a12, 13f8.0, f8.2, 1x, a24,1x,a24)",
                "('Ave ', ' Total       ', 13f8.0, f8.2,/)",
                "(a4, 1x, a12, 13f8.0)",
                "('Ave ', ' Total       ', 13f8.0)"};
    return {"(i4, 1x, a12, 13f8.1, f8.2, 1x, a24, i8, f8.1)",
            "(i4, 1x, a12, 13f8.1, f8.2, 1x, a24, 1x, a24)",
            "(i4, ' Total       ', 13f8.1, f8.2,/)",
            "('Ave ', 1x, a12, 13f8.1, f8.2, 1x, a24,1x,a24)",
            "('Ave ', ' Total       ', 13f8.1, f8.2,/)",
            "(a4, 1x, a12, 13f8.1)",
            "('Ave ', ' Total       ', 13f8.1)"};
}

void underline(const int& nf, const int& n) {
    std::string s = "____ ____________";
    for (int i = 0; i < n; ++i) s += " _______";
    io::writeLine(nf, s);
}

} // namespace

void outcu(const int& nreach) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  OutCU; CU Report ");

    const int numdiv = ind.numdiv, numdivw = wel.numdivw;
    const int nd1 = numdiv + numdivw + 1;
    // The running sums have a column per diversion and one for the total: the columns of the
    // work tables (one per river node) bound them.
    const int ndim = sy4.dum.extent(2);
    if (nd1 > ndim) {
        io::writeLine(io::kScreen, "  Outcu; Dimension problem for storing average");
        io::writeFmt(io::kScreen, "('         Dimension = ',i5,' Need = ',i5)", ndim, nd1);
        outcuStop();
    }
    for (int c = 1; c <= nd1; ++c)
        for (int m = 1; m <= 13; ++m) {
            sy4.dum3(m, c) = 0.0f;
            sy4.dum(m, c) = 0.0f;
            sy4.dum2(m, c) = 0.0f;
        }
    // The well and reach tables: 13 entries (months, year) per well, per reach and the total.
    FArray<float, 2> dum3w, dumw, dum2w, dumng, dumngd, dumngs, dumave, dumaved, dumaves;
    for (FArray<float, 2>* t : {&dum3w, &dumw, &dum2w})
        t->dimension("outcu wells", 13, numdivw < 1 ? 1 : numdivw);
    for (FArray<float, 2>* t : {&dumng, &dumngd, &dumngs, &dumave, &dumaved, &dumaves})
        t->dimension("outcu reaches", 13, nreach + 1);

    if (numdiv == 0) {
        const char* line = " No active diversions for the current job";
        for (int u : {io::kScreen, 33, 34, 37}) io::writeLine(u, line);
        return;
    }

    // The averages divide by the number of years.
    reportPeriodCheck("Outcu");
    outtop(33, 0, 10);
    outtop(34, 0, 14);
    outtop(35, 0, 5);
    io::writeFmt(37, "('# ', /, '# ', a32)", FStr<32>("Consumptive Use by Reach"));
    outtop(37, 0, 28);
    io::writeLine(io::kScreen, "  ");

    const Formats f = formatsFor(ind.isigfig);
    const float ftot = ind.ftot;
    FArray<float, 1>& dat1 = datx.dat1;
    FVec<float, 13> cu, sh, su, cut, shortt, suplyt;
    float csu = 0.0f, csh = 0.0f;
    int itype = 0;
    // Reaches outside 1..nreach take no reach sums.
    const auto reachOf = [&](const int& is) {
        const int r = is >= 1 && is <= ind.numsta ? rchcom.irch(is) : 0;
        return r >= 1 && r <= nreach ? r : 0;
    };
    // The diversions whose node record was found not to be theirs alone, or to carry another
    // item code, once the log has said so.
    std::vector<char> leftOut((size_t)numdiv + 1, 0), otherCode((size_t)numdiv + 1, 0);
    // Adds the month's values (c use, s shortage, w supply, in the output unit) of a structure
    // to its line, the year's totals, its running sums (column col of the three tables) and
    // the sums of reach ir.
    const auto add = [&](const int& im, const float& c, const float& s, const float& w,
                         FArray<float, 2>& tcu, FArray<float, 2>& tsh, FArray<float, 2>& tsu,
                         const int& col, const int& ir) {
        const float cf = c * ftot, sf = s * ftot, wf = w * ftot;
        cu(im) = c;
        sh(im) = s;
        su(im) = w;
        cu(13) += cf;
        sh(13) += sf;
        su(13) += wf;
        cut(im) += c;
        cut(13) += cf;
        shortt(im) += s;
        shortt(13) += sf;
        suplyt(im) += w;
        suplyt(13) += wf;
        tcu(im, col) += c;
        tcu(13, col) += cf;
        tsh(im, col) += s;
        tsh(13, col) += sf;
        tsu(im, col) += w;
        tsu(13, col) += wf;
        sy4.dum3(im, nd1) += c;
        sy4.dum3(13, nd1) += cf;
        sy4.dum(im, nd1) += s;
        sy4.dum(13, nd1) += sf;
        sy4.dum2(im, nd1) += w;
        sy4.dum2(13, nd1) += wf;
        if (ir > 0) {
            dumng(im, ir) += c;
            dumng(13, ir) += cf;
            dumngs(im, ir) += s;
            dumngs(13, ir) += sf;
            dumngd(im, ir) += w;
            dumngd(13, ir) += wf;
        }
    };
    const auto lines = [&](const int& iy, const FStr<12>& id, const FStr<24>& name,
                           const float& demsrc, const int& is) {
        percents(su(13), sh(13), csu, csh, itype);
        const FStr<24> node = name1.stanam1(is);
        io::writeFmt(33, f.cu, iy, id, cu.seq(1, 13), csu, name, itype, demsrc);
        io::writeFmt(34, f.sh, iy, id, sh.seq(1, 13), csh, node);
        io::writeFmt(35, f.sh, iy, id, su.seq(1, 13), csu, node);
    };

    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        io::writeFmt(io::kScreen, "('+','   Printing CU, Shortage & Supply Data for Year ',i5)",
                     iy);
        for (int k = 1; k <= 13; ++k) cut(k) = shortt(k) = suplyt(k) = 0.0f;
        for (int ir = 1; ir <= nreach; ++ir)
            for (int k = 1; k <= 13; ++k) dumng(k, ir) = dumngd(k, ir) = dumngs(k, ir) = 0.0f;

        for (int nd = 1; nd <= numdiv; ++nd) {
            const int is = dv1.idvsta(nd);
            const int ir = reachOf(is);
            cu(13) = sh(13) = su(13) = 0.0f;
            bool kept = true;
            for (int im = 1; im <= 12; ++im) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, ind.numsta, is);
                if (binRead(43, irec, dat1, ind.ndivo) != IoStat::Ok) readStop();
                const int n = std::abs(nint(dat1(ind.ndivo - 3)));
                const int k = nint(dat1(ind.ndivo - 2));
                if (k > 1 || n > 5000) {
                    // The node's record is not this diversion's alone.
                    if (!leftOut[nd])
                        io::writeList(nlog, "  Outcu; Warning diversion " +
                                                std::string(cid.cdivid(nd).trim()) +
                                                " is left out: its node holds " +
                                                std::to_string(k) + " structures (item code " +
                                                std::to_string(n) + ")");
                    leftOut[nd] = 1;
                    kept = false;
                    break;
                }
                if (n != nd && !otherCode[nd]) {
                    io::writeList(nlog, "  Outcu; Warning the node record of diversion " +
                                            std::string(cid.cdivid(nd).trim()) +
                                            " carries the item code " + std::to_string(n));
                    otherCode[nd] = 1;
                }
                const float fmo = ind.fmo(im);
                add(im, fmo * dat1(16), fmo * dat1(14), fmo * dat1(13), sy4.dum3, sy4.dum, sy4.dum2,
                    nd, ir);
            }
            if (kept) lines(iy, cid.cdivid(nd), name1.divnam1(nd), dv1.demsrc(nd), is);
        }

        for (int nw = 1; nw <= numdivw; ++nw) {
            if (wel.idivcow2(nw) != 0) continue;
            const int is = wel.idvstaw(nw);
            const int ir = reachOf(is);
            cu(13) = sh(13) = su(13) = 0.0f;
            for (int im = 1; im <= 12; ++im) {
                const int irec = binRecord(ind.numtop, ind.iystr0, iy, im, numdivw, nw);
                if (binRead(42, irec, dat1, ind.nwelo) != IoStat::Ok) readStop();
                const float fmo = ind.fmo(im);
                add(im, fmo * dat1(9), fmo * dat1(7), fmo * dat1(3), dum3w, dumw, dum2w, nw, ir);
            }
            lines(iy, welc.cdividw(nw), name1.divnamw1(nw), wel.demsrcw(nw), is);
        }

        percents(suplyt(13), shortt(13), csu, csh, itype);
        for (int u : {33, 34, 35}) underline(u, 14);
        io::writeFmt(33, f.tot, iy, cut.seq(1, 13), csu);
        io::writeFmt(34, f.tot, iy, shortt.seq(1, 13), csh);
        io::writeFmt(35, f.tot, iy, suplyt.seq(1, 13), csu);
        for (int ir = 1; ir <= nreach; ++ir)
            for (int k = 1; k <= 13; ++k) {
                dumave(k, ir) += dumng(k, ir);
                dumaved(k, ir) += dumngd(k, ir);
                dumaves(k, ir) += dumngs(k, ir);
            }
    }

    // Averages.
    const float ry = (float)(ind.iyend - ind.iystr + 1);
    for (int u : {33, 34, 35}) io::writeFmt(u, "(//,' Average from ',2i5,/)", ind.iystr, ind.iyend);
    FVec<float, 13> a1, a2, a3;
    const auto aveLines = [&](const FStr<12>& id, const FArray<float, 2>& tcu,
                              const FArray<float, 2>& tsh, const FArray<float, 2>& tsu,
                              const int& col, const int& is) {
        percents(tsu(13, col), tsh(13, col), csu, csh, itype);
        for (int k = 1; k <= 13; ++k) {
            a1(k) = tcu(k, col) / ry;
            a2(k) = tsh(k, col) / ry;
            a3(k) = tsu(k, col) / ry;
        }
        if (is == 0) {
            io::writeFmt(33, f.aveTot, a1.seq(1, 13), csu);
            io::writeFmt(34, f.aveTot, a2.seq(1, 13), csh);
            io::writeFmt(35, f.aveTot, a3.seq(1, 13), csu);
            return;
        }
        const FStr<24> node = name1.stanam1(is);
        io::writeFmt(33, f.ave, id, a1.seq(1, 13), csu, node);
        io::writeFmt(34, f.ave, id, a2.seq(1, 13), csh, node);
        io::writeFmt(35, f.ave, id, a3.seq(1, 13), csu, node);
    };
    for (int nd = 1; nd <= numdiv; ++nd)
        aveLines(cid.cdivid(nd), sy4.dum3, sy4.dum, sy4.dum2, nd, dv1.idvsta(nd));
    for (int nw = 1; nw <= numdivw; ++nw)
        if (wel.idivcow2(nw) == 0)
            aveLines(welc.cdividw(nw), dum3w, dumw, dum2w, nw, wel.idvstaw(nw));
    for (int u : {33, 34, 35}) underline(u, 14);
    aveLines(FStr<12>(), sy4.dum3, sy4.dum, sy4.dum2, nd1, 0);

    // The summary by reach: use, supply, shortage.
    const int nt = nreach + 1;
    const auto section = [&](FArray<float, 2>& t) {
        for (int k = 1; k <= 13; ++k) t(k, nt) = 0.0f;
        for (int ir = 1; ir <= nreach; ++ir) {
            for (int k = 1; k <= 13; ++k) {
                a1(k) = t(k, ir) / ry;
                t(k, nt) += t(k, ir);
            }
            io::writeFmt(37, f.reach, "Ave ", rchcom.rchidr(ir), a1.seq(1, 13));
        }
        underline(37, 13);
        for (int k = 1; k <= 13; ++k) a1(k) = t(k, nt) / ry;
        io::writeFmt(37, f.reachTot, a1.seq(1, 13));
    };
    section(dumave);
    io::writeFmt(37, "('# ', /, '# ', a32)", FStr<32>("Supply Summary by Reach"));
    outtop(37, 0, 52);
    section(dumaved);
    io::writeFmt(37, "('# ', /, '# ', a32)", FStr<31>("Shortage by Reach"));
    outtop(37, 0, 53);
    section(dumaves);
}
