// outpln: the plan summary *.xpl (unit 21, opened by the caller) from the plan file *.b68 (unit
// 68, no header; its first year is iystr0).
//
// Per plan, in plan order: the plan header, the list of the operating rules that touch the plan
// (when any plan has rule entries, maxplnu > 0), then per year of the report period the column
// heading of the plan type's layout, twelve month lines, an underline and the year line. A month
// line shows the record read back (plan of record nplan x ((iy - iystr0) x 12 + im - 1) + np):
// its IDs, year and month, its values times fmo(im) (cfs to the output unit), and in the
// terms-and-conditions layout the plan's failure switch, the month's status and the performance
// value as read. The status is " On" when the failure switch is on and the performance value of
// the plan's previous record (December of the year before for January) exceeded 0.001; the year
// line says " On" when any month did. The year line holds the sums of the converted values, with
// two exceptions: the storage layout repeats the last month's initial and ending storage, and the
// release limit plan (type 12) shows the largest limit of the year's months. The converted values
// of positions 1 to 28 are also summed by plan type and year for the closing summary
// (outpln_total). isigfig 0, 1 or 2 gives the decimals; any other value leaves out the month,
// year and average lines.
//
// A plan of a type outside 1 to 15 is logged and gets no block. A record that cannot be read
// stops the run.
#include "reports/reports.h"

#include "control/control.h"
#include "results/results.h"

#include <algorithm>

namespace {

[[noreturn]] void readStop() {
    reportReadStop({"  Outpln; Requested data exceeds binary file size", "  Stopped in Outpln"},
                   {"  Outpln; Requested data exceeds binary file size", "  Stopped in Outpln"});
}

// The header of plan np's block.
void planHeader(const int& np) {
    const Plancom& p = plancom;
    io::writeFmt(21,
                 "(/, / 'Plan Summary   ', a5,/ 'Plan Number    = ',i5,/ 'Plan Type      = ',i5,"
                 " 1x, a25,1x/ 'Plan ID        = ',a12,/ 'Plan Name      = ',a24,/"
                 " 'Plan Source    = ',a12,/ 'River Location = ',a12,/)",
                 names.cunitm, np, p.iplntyp(np), p.plntypc(np), p.pid(np), name1.pname1(np),
                 p.psource(np), cid.cstaid(p.ipsta(np)));
}

// One year of plan np: heading, month lines, underline and year line. What runs on across plans
// and years: datbeg, per plan the largest converted value 1 so far; pfailx, per plan the
// performance value of its previous record; plantot, the converted sums by plan type, year slot
// and position; iptotal, 1 for a plan type with a plan reported.
void planYear(const int& np, const int& layout, const int& iy, FArray<float, 1>& datbeg,
              FArray<float, 1>& pfailx, FArray<float, 3>& plantot, FArray<int, 1>& iptotal) {
    const Plancom& p = plancom;
    const int itype = p.iplntyp(np);
    const int slot = iy - ind.iystr + 1;
    const int isig = ind.isigfig;
    FArray<float, 1>& dat2 = datx.dat2;
    FArray<float, 1>& dat2t = datx.dat2t;

    year(iy, sy1.iyrmo, sy1.imomo, names.cyr1);
    for (int k = 1; k <= 40; ++k) dat2t(k) = 0.0f;
    FStr<3> cfail1, cfail2, cfail2t = "Off";
    outpln_head(layout);

    FStr<12> cpid, cnode;
    FStr<4> cmon;
    int iyear = 0;
    float pfail = 0.0f, psto1x = 0.0f, psto2x = 0.0f, f = 1.0f;
    for (int im = 1; im <= 12; ++im) {
        for (int k = 1; k <= 40; ++k) dat2(k) = 0.0f;
        const int rec = binRecord(0, ind.iystr0, iy, im, p.nplan, np);
        if (binReadPlan(68, rec, itype, cpid, cnode, iyear, cmon, dat2, cfail1, cfail2, pfail,
                        psto1x, psto2x) != IoStat::Ok)
            readStop();
        iptotal(itype) = 1;

        f = ind.fmo(im);
        for (int k = 1; k <= 28; ++k) {
            dat2(k) = f * dat2(k);
            dat2t(k) = dat2t(k) + dat2(k);
            plantot(itype, slot, k) = plantot(itype, slot, k) + dat2(k);
        }
        if (itype == 12 && im == 1)
            datbeg(np) = dat2(1);
        else
            datbeg(np) = std::max(datbeg(np), dat2(1));

        cfail2 = "Off";
        if (p.ipfail(np) >= 1 && pfailx(np) > 0.001f) {
            cfail2 = " On";
            cfail2t = " On";
        }
        pfailx(np) = pfail;

        switch (layout) {
        case 1:
            if (const char* fm = outpln_fmt(kPlnLineFlags, isig))
                io::writeFmt(21, fm, cpid, cnode, iyear, cmon, dat2.seq(1, 28), cfail1, cfail2,
                             pfail);
            break;
        case 2:
            if (const char* fm = outpln_fmt(kPlnLine40, isig))
                io::writeFmt(21, fm, cpid, cnode, iyear, cmon, dat2.seq(1, 24));
            break;
        case 3:
        case 4:
        case 5:
            if (const char* fm = outpln_fmt(kPlnLine22, isig))
                io::writeFmt(21, fm, cpid, cnode, iyear, cmon, f * psto1x, dat2.seq(1, 22),
                             f * psto2x);
            break;
        default:
            if (const char* fm = outpln_fmt(kPlnLine22, isig))
                io::writeFmt(21, fm, cpid, cnode, iyear, cmon, dat2.seq(1, layout == 8 ? 23 : 22));
            break;
        }
    }

    outpln_under(layout);
    const FStr<4>& ctot = charx.xmonam(13);
    const int iyr = sy1.iyrmo(13);
    switch (layout) {
    case 1:
        if (const char* fm = outpln_fmt(kPlnLineFlags, isig))
            io::writeFmt(21, fm, cpid, cnode, iyr, ctot, dat2t.seq(1, 28), cfail1, cfail2t, pfail);
        break;
    case 2:
        if (const char* fm = outpln_fmt(kPlnLineFlags, isig))
            io::writeFmt(21, fm, cpid, cnode, iyr, ctot, dat2t.seq(1, 24));
        break;
    case 3:
    case 4:
    case 5:
        if (const char* fm = outpln_fmt(kPlnLine22, isig))
            io::writeFmt(21, fm, cpid, cnode, iyr, ctot, f * psto1x, dat2t.seq(1, 22), f * psto2x);
        break;
    case 7:
        if (const char* fm = outpln_fmt(kPlnLine22, isig))
            io::writeFmt(21, fm, cpid, cnode, iyr, ctot, datbeg(np), dat2t.seq(2, 22));
        break;
    default:
        if (const char* fm = outpln_fmt(kPlnLine22, isig))
            io::writeFmt(21, fm, cpid, cnode, iyr, ctot, dat2t.seq(1, layout == 8 ? 23 : 22));
        break;
    }
}

} // namespace

void outpln() {
    io::writeFmt(io::kScreen, "(/,72('_'),/'  Subroutine ', a8)", "OutPln  ");
    io::writeFmt(ind.nlog, "(/,72('_'),/'  Subroutine ', a8)", "OutPln  ");

    const Plancom& p = plancom;
    // The year slots of the plan-type totals: one per year of the report period and one for the
    // sum over the years, at least the 200 of the fixed table, so that any period fits.
    const int nyrs = std::max(ind.iyend - ind.iystr + 1, 0);
    FArray<float, 1> datbeg, pfailx;
    FArray<float, 3> plantot;
    FArray<int, 1> iptotal;
    datbeg.dimension("datbeg", p.maxplan);
    pfailx.dimension("pfailx", p.maxplan);
    plantot.dimension("plantot", p.maxplnt, std::max(200, nyrs + 1), 40);
    iptotal.dimension("iptotal", 40);
    outtop(21, 1, 50);

    for (int np = 1; np <= p.nplan; ++np) {
        const int layout = outpln_layout(p.iplntyp(np));
        if (layout == 0) {
            // The plan reader accepts types 1 to 15 only; a plan without a layout has no record
            // to read.
            io::writeList(ind.nlog, "  Outpln; Problem ip1 = 0");
            io::writeList(ind.nlog, "  Outpln; np, pid(np)", np, p.pid(np));
            continue;
        }
        datbeg(np) = 0.0f;
        planHeader(np);
        if (p.maxplnu > 0) outpln_rules(np);
        for (int iy = ind.iystr; iy <= ind.iyend; ++iy)
            planYear(np, layout, iy, datbeg, pfailx, plantot, iptotal);
    }

    outpln_total(plantot, iptotal, nyrs);
}
