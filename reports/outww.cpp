// outww: the winter water program summary *.xww (unit 29) from the operating rule binary file
// *.b45 (unit 45, one value a rule and month: the amount moved, cfs) and the rule detail file
// *.b39 (unit 39, 41 values a rule and month).
//
// For every winter water plan (plan types 14 and 15), in plan order, one block a year: a title
// block, twelve month lines and a year total line. A month line shows, one slot a matching rule
// in rule order, what the operating rules booked into the plan (+) and out of it (-), each amount
// the rule's monthly value times fmo(im) (the report unit of month im); the positive supply of the
// year so far (Max To Plan), the plan storage at the start of the month, the month's total and the
// storage at its end. Storage starts at 0 and carries from month to month over the whole run. A
// rule matches the plan by its IDs:
//   type 45: second source (-), reuse plan (+), constraint plan (+);
//   others: reuse plan (+), second source (-); type 29 first source (-); type 46 first source (-)
//   and destinations (+, the destination's own detail value); type 52 destinations (+, likewise).
// Every match takes a slot; a rule with two matches books its amount into the later slot, with the
// later match's sign. A type-45 rule that delivers to a diversion fills a second slot with the
// transit loss (minus the amount) and leaves the month total and the storage unchanged. The
// warning flag is "YES" in a month when the 41st detail value of a matching rule exceeds 0.001
// (a type-46 rule sets it when it had to adjust its allocation). In the plan's first month the
// rules that match are listed (a line a slot, the plan summary before the line of slot 1) before
// the title block.
// isigfig 0, 1 or 2 gives the decimals; any other value leaves out the month and total lines.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kUnit = 29;
constexpr int kSlots = 40; // source slots of a month; the first 20 are printed

// The stop on a record that cannot be read: the result files of the run are incomplete.
[[noreturn]] void readStop(const int& nf, const int& irec) {
    const std::string line = "   OutWW; Requested data exceeds binary file size";
    io::writeLine(io::kScreen, line);
    io::writeLine(ind.nlog, line);
    io::writeLine(ind.nlog, "   OutWW; Record " + std::to_string(irec) + " of the file on unit " +
                                std::to_string(nf) + " cannot be read");
    stopIn("OutWW", "; see the log file (*.log)");
}

// The tests of rule k against plan ID cplan, in their order: nhit the number of matches, c the
// sign of the last one, jdest the last destination slot matched (0 none) of a type 46 or 52
// rule, pct the percentage the legend shows.
void ruleHits(const int& k, const FStr<12>& cplan, int& nhit, float& c, int& jdest, float& pct) {
    nhit = 0;
    c = 0.0f;
    jdest = 0;
    pct = 100.0f;
    auto hit = [&](bool eq, float sign) {
        if (!eq) return false;
        ++nhit;
        c = sign;
        return true;
    };
    const int ity = opr2.ityopr(k);
    if (ity == 45) {
        hit(oprc.ciopsox2(k) == cplan, -1.0f);
        hit(oprc.creusex(k) == cplan, 1.0f);
        hit(oprc.ciopsox5(k) == cplan, 1.0f);
        return;
    }
    hit(oprc.creusex(k) == cplan, 1.0f);
    hit(oprc.ciopsox2(k) == cplan, -1.0f);
    if (ity == 29) hit(oprc.ciopsox(1, k) == cplan, -1.0f);
    if (ity == 46) {
        hit(oprc.ciopsox(1, k) == cplan, -1.0f);
        for (int j = 1; j <= 20; ++j)
            if (hit(oprc.ciopdex(2 * j - 1, k) == cplan, 1.0f)) {
                jdest = j;
                pct = (float)opr2.iopdes(2 * j, k);
            }
    }
    if (ity == 52)
        for (int j = 1; j <= 20; ++j)
            if (hit(oprc.ciopdex(2 * j - 1, k) == cplan, 1.0f)) jdest = j;
}

void planSummary(const int& np, const FStr<12>& cnode) {
    io::writeFmt(kUnit, "(/,/,'Plan Summary   ',a5)", names.cunitm);
    io::writeFmt(kUnit, "('Plan Number    = ',i5)", np);
    io::writeFmt(kUnit, "('Plan Type      = ',i5,1x,a25)", plancom.iplntyp(np),
                 plancom.plntypc(np));
    io::writeFmt(kUnit, "('Plan ID        = ',a12)", plancom.pid(np));
    io::writeFmt(kUnit, "('Plan Name      = ',a24)", name1.pname1(np));
    io::writeFmt(kUnit, "('Plan Source    = ',a12)", plancom.psource(np));
    io::writeFmt(kUnit, "('River Location = ',a12,/)", cnode);
}

void sourceLine(const int& s, const int& k, const float& pct) {
    io::writeFmt(kUnit,
                 "(a5,i2, '   ID = ', a12, ' Admin # = ', f11.5,'   Name = ',a24,"
                 " '   Opr Type = ', i3, '   Source = ', a12, ' Percent =', f8.3,"
                 " '   Status = ', a3)",
                 "Src  ", s, cid.corid(k), right.ropnk(k), names.nameo(k), opr2.ityopr(k),
                 oprc.ciopsox(1, k), pct, " On");
}

void titleBlock() {
    static const int nums[25] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25};
    io::writeFmt(kUnit, "(/,'Winter Water Program Summary',40x,'Plan Sources (1-20) ')");
    io::writeFmt(kUnit, "(48x,'Max Initial  Source ',167('_'),'  Ending')");
    io::writeFmt(kUnit, "('Plan         River          Alloc           To Plan Storage   Total   "
                        "Src 1   Src 2   Src 3   Src 4   Src 5   Src 6   Src 7   Src 8   Src 9  S"
                        "rc 10  Src 11  Src 12  Src 13  Src 14  Src 15  Src 16  Src 17  Src 18  S"
                        "rc 19  Src 20   Total Storage')");
    io::writeFmt(kUnit, "('ID           ID           Warning Year   Mo     N/A     N/A     N/A',"
                        "20('     (+)'),'     N/A     N/A')");
    io::writeFmt(kUnit, "(43x,25('    (',i2,')'))", ioRun(&nums[0], 25));
    io::writeFmt(kUnit, "('____________ ____________ _______ ____ ____',25(' _______'))");
}

// The month's amount of rule k: with jdest > 0 the destination's detail value, else the rule's
// amount; the rule's detail record is read in both cases and may raise the warning flag.
float ruleAmount(const int& k, const int& iy, const int& im, const int& jdest, FStr<3>& cwarn) {
    const int irec = binRecord(0, ind.iystr0, iy, im, ind.numopr, k);
    float divo = 0.0f;
    if (jdest == 0 && io::readRec(45, irec, divo) != IoStat::Ok) readStop(45, irec);
    float x41 = 0.0f;
    if (io::readRec(39, irec, datx.dat1.seq(1, ind.maxopr2), x41) != IoStat::Ok) readStop(39, irec);
    if (x41 > 0.001f) cwarn = "YES";
    return jdest > 0 ? datx.dat1(jdest) : divo;
}

// One winter water plan, every year of the study period.
void planReport(const int& np, const char* fmtLine) {
    const int is = plancom.ipsta(np);
    if (is == 0) io::writeList(ind.nlog, "  OutWW; Problem is = ", is);
    // A plan without a river node shows "NA" where its node's ID stands.
    const FStr<12> cnode = is > 0 ? cid.cstaid(is) : FStr<12>("NA");
    const FStr<12>& cplan = plancom.pid(np);
    const FStr<3> ctot = "TOT";
    FArray<float, 1>& dat2 = datx.dat2;
    FArray<float, 1>& dat2t = datx.dat2t;
    float storage = 0.0f;

    for (int iy = ind.iystr; iy <= ind.iyend; ++iy) {
        year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
        for (int i = 1; i <= kSlots; ++i) dat2t(i) = 0.0f;
        float posTotal = 0.0f, posMax = 0.0f;
        // The year line's own values: the storage at the start of the year, the sum of the month
        // totals and the flag raised in any month.
        const float yearSto1 = storage;
        float yearTotal = 0.0f;
        FStr<3> cwarnYear;
        for (int im = 1; im <= 12; ++im) {
            for (int i = 1; i <= kSlots; ++i) dat2(i) = 0.0f;
            FStr<3> cwarn;
            int ns = 0;
            float srcTotal = 0.0f;
            const float fac = ind.fmo(im);
            const float sto1 = storage;
            const bool legend = iy == ind.iystr && im == 1;
            for (int k = 1; k <= ind.numopr; ++k) {
                int nhit, jdest;
                float c, pct;
                ruleHits(k, cplan, nhit, c, jdest, pct);
                if (nhit == 0) continue;
                ns += nhit;
                const int s = ns;
                const float a = fac * ruleAmount(k, iy, im, jdest, cwarn) * c;
                if (s <= kSlots) dat2(s) = a;
                const bool transit = opr2.ityopr(k) == 45 && repx.iopdesr(k) == 3;
                if (transit && s + 1 <= kSlots) {
                    dat2(s + 1) = -a;
                    dat2t(s + 1) -= a;
                }
                posTotal += std::max(a, 0.0f);
                posMax = std::max(posMax, posTotal);
                if (s <= kSlots) dat2t(s) += a;
                if (!transit) {
                    srcTotal += a;
                    storage += a;
                }
                if (legend) {
                    // The plan summary heads the legend's line of slot 1, and no other.
                    if (s == 1) planSummary(np, cnode);
                    sourceLine(s, k, pct);
                    if (transit) sourceLine(s + 1, k, pct);
                }
                if (transit) ns = s + 1;
            }
            if (im == 1) titleBlock();
            if (fmtLine)
                io::writeFmt(kUnit, fmtLine, cplan, cnode, cwarn, sy1.iyrmo(im), charx.xmonam(im),
                             posTotal, sto1, srcTotal, dat2.seq(1, 20), srcTotal, storage);
            yearTotal += srcTotal;
            if (cwarn == "YES") cwarnYear = cwarn;
        }
        io::writeFmt(kUnit, "('____________ ____________ _______ ____ ____',25(' _______'))");
        if (fmtLine)
            io::writeFmt(kUnit, fmtLine, cplan, cnode, cwarnYear, sy1.iyrmo(13), ctot, posMax,
                         yearSto1, yearTotal, dat2t.seq(1, 20), yearTotal, storage);
    }
}

} // namespace

void outww() {
    io::writeFmt(io::kScreen, "(/,72('_'),/'  Subroutine ', a8)", "OutWW   ");
    io::writeFmt(ind.nlog, "(/,72('_'),/'  Subroutine ', a8)", "OutWW   ");
    outtop(kUnit, 1, 65);

    static const char* const kLine[3] = {
        "(a12,1x,a12, 5x,a3, i5,2x,a3,23f8.0, 20f8.0)",
        "(a12,1x,a12, 5x,a3, i5,2x,a3,23f8.1, 20f8.1)",
        "(a12,1x,a12, 5x,a3, i5,2x,a3,23f8.2, 20f8.2)",
    };
    const int isig = ind.isigfig;
    const char* fmtLine = isig >= 0 && isig <= 2 ? kLine[isig] : nullptr;
    for (int np = 1; np <= plancom.nplan; ++np) {
        const int it = plancom.iplntyp(np);
        if (it == 14 || it == 15) planReport(np, fmtLine);
    }
}
