// vircom: one year iyr of base flows. Writes the year heading of *.xbi (and of *.xbx in a daily
// run), then for each month mon and each of its steps (the month in a monthly run, each day in a
// daily run): loads the step (virset 0, or virset 1 after the month's daily input, dayest),
// builds each node's flow from the gauges' historic increments, corrects it for the historic use
// above the node (vircom_bal; not with -baseflowx, ioptio 9, where the gauge records are taken
// as they are), writes the day's rows of *.xbx and their scratch records (virout 5, daily run),
// handles the negative and missing flows at the gauges (Step 16), estimates the ungauged nodes
// (virnod) and, for gains (iopflo 2), turns each gauge's flow into its gain (virgain); a daily
// run adds the day to the month's sums (virset 2). At the end of the month of a monthly run the
// month's rows of *.xbi and their scratch records (virout 1), the month's base flows (virset 4)
// and the structure summary records (outxssmo); of a daily run the month's averages (virset 3),
// its base flows (virset 5), the daily tables *.xby, *.xgy, *.xey (virout 3) and the month's
// rows of *.xbi (virout 1). After the last month the year's tables (virout 2), and after the
// last year the period averages (virout 4) and, in a monthly run, the structure summary report
// *.xss. Flows cfs;
// fac is acre-feet per cfs of the step. iin and i12 go to the daily input; numstax sizes the
// structure summary writer's work list.
#include "baseflow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "control/control.h"
#include "reports/reports.h"
#include "results/results.h"
#include "timeseries/timeseries.h"

namespace {

void trace(std::string_view line) {
    if (ind.ichk == 4) io::writeLine(ind.nlog, line);
}

void yearHeading(const int& nf) {
    io::writeFmt(nf,
                 "(///,' Naturalized Flow Estimate Information',"
                 "               ' From ', i5, 1x, a4, ' To ', i5, 1x, a4,/"
                 "                        ' Note: Annual Average Base Flows have negatives set "
                 "to zero',/   '       Divert includes diversions from all sources ',"
                 "                   '(priority, storage, exchange, etc.) and uses '"
                 "                   '(irrigate, storage, recharge, ...)',/"
                 "                     '       Return includes returns from diversions & wells',/"
                 "        '       Wel Dep includes immediate and lagged depletions',/"
                 "       '       CU does include net reservoir evaporation',/"
                 "              '       Note: Ground Water storage to maintain streamflow ',"
                 "             'at or greater than zero (To_From_GW_Stor) ',"
                 "                     'is not included',/)",
                 sy1.iyrmo(1), charx.xmonam(1), sy1.iyrmo(12), charx.xmonam(12));
}

// A gauge whose flow times the month's acre-feet per cfs goes beyond the largest real number: no
// volume of it can be carried, so the run stops naming the gauge, its step and the file.
[[noreturn]] void volumeTooLarge(const int& ir, const int& is) {
    const int nlog = ind.nlog;
    const bool daily = daycom.iday == 1;
    const FStr<256>& fn =
        charx.filename(daily ? slot::StreamGage_Historic_Daily : slot::StreamGage_Historic_Monthly);
    logRule(nlog);
    if (daily)
        io::writeFmt(nlog, "(a,a12,a,i5,1x,a4,a,i2)",
                     "  Vircom; Problem the historic flow of gage ", cid.crunid(ir), " in ",
                     sy1.iyrmo(ind.mon), charx.xmonam(ind.mon), " day ", daycom.idy);
    else
        io::writeFmt(nlog, "(a,a12,a,i5,1x,a4)", "  Vircom; Problem the historic flow of gage ",
                     cid.crunid(ir), " in ", sy1.iyrmo(ind.mon), charx.xmonam(ind.mon));
    io::writeLine(nlog, "          is " + realText(vir2.tempq(is)) + " cfs; times " +
                            realText(ind.faf(ind.mon)) +
                            " af per cfs for the month it goes beyond the largest real number");
    io::writeLine(
        nlog, std::string("          Check the gage's value in the historic gage flows: ") +
                  std::string(daily ? "StreamGage_Historic_Daily" : "StreamGage_Historic_Monthly") +
                  " = " + std::string(fn.trim()));
    stopIn("Vircom");
}

// Step 16: the base flow at each gauge with its negative and missing steps.
void negatives(const float& fac) {
    const float facneg = daycom.iday == 1 ? ind.factor : fac;
    const int nlog = ind.nlog;
    const float fmon = std::fabs(ind.faf(ind.mon));
    const float limit = std::numeric_limits<float>::max() / std::max(fmon, 1.0f);
    for (int ir = 1; ir <= ind.numrun; ++ir) {
        const int is = sy2.irusta(ir);
        // The month's volume is the largest the tables carry (a day's is smaller).
        if (!(std::fabs(vir2.tempq(is)) <= limit)) volumeTooLarge(ir, is);
        vir2.temph(is) = vir1.qhistox(is);
        vir2.tempno(is) = vir1.qhistox(is);
        if (ind.iopflo == 1) {
            if (missingStep(vir2.tempq(is), fac)) {
                vir1.qhistox(is) = -999.0f / fac;
                continue;
            }
            // A -999 that is not -999 af for the step (a file in cfs) is taken as a flow; a
            // daily step is missing at -999 af for the day.
            if (std::fabs(vir2.tempq(is) + 999.0f) < 0.01f && virrun.iwarnmis(is) == 0) {
                virrun.iwarnmis(is) = 1;
                logRule(nlog);
                if (daycom.iday == 1) {
                    io::writeFmt(nlog, "(a,a12,a,i5,1x,a4,a,i2)", "  Vircom; Warning gage ",
                                 cid.crunid(ir), " has a historic flow of -999 in ",
                                 sy1.iyrmo(ind.mon), charx.xmonam(ind.mon), " day ", daycom.idy);
                    io::writeLine(nlog, "          only -999 acre-feet a day marks a missing day; "
                                        "this one is taken as a flow");
                } else {
                    io::writeFmt(nlog, "(a,a12,a,i5,1x,a4)", "  Vircom; Warning gage ",
                                 cid.crunid(ir), " has a historic flow of -999 in ",
                                 sy1.iyrmo(ind.mon), charx.xmonam(ind.mon));
                    io::writeLine(nlog, "          only -999 acre-feet a month marks a missing "
                                        "month; this one is taken as a flow");
                }
            }
        }
        if (vir1.qhistox(is) < -0.001f) {
            sy2b.ineg(is) = sy2b.ineg(is) - 1;
            sy2b.qneg(is) = sy2b.qneg(is) + vir1.qhistox(is) * facneg;
            if (ind.iopflo == 1) {
                vir1.qhistox(is) = 0.0f;
                vir2.tempno(is) = 0.0f;
            }
        }
        if (ind.iopflo == 1) vir1.qhistox(is) = std::max(vir1.qhistox(is), 0.0f);
    }
}

} // namespace

void vircom(const int& iin, const int& i12, const int& numstax) {
    const int nlog = ind.nlog;
    const bool ungauged = ind.ioptio == 9;
    const bool daily = daycom.iday == 1;

    // Step 1: the work array of the sprinkler demands.
    FArray<float, 1> demspr;
    demspr.dimension("demspr", wel.maxdivw);
    if (ind.ichk == 4) {
        io::writeList(nlog, " Vircom; ", numstax);
        io::writeList(io::kScreen, " Vircom ", numstax);
    }

    // Step 2: the first year clears the record count and the negative counts.
    if (ind.iyr == ind.iystr) {
        virrun.irec = 0;
        for (int n = 1; n <= ind.maxsta; ++n) sy2b.ineg(n) = 0;
    }

    // Step 3: the year's calendar and the year headings.
    year(ind.iyr, sy1.iyrmo, sy1.imomo, names.cyr1);
    yearHeading(70);
    if (daily) yearHeading(74);
    io::writeFmt(nlog, "(' Vircom; Year ', i5)", ind.iyr);

    // Step 4: the months of the year and their steps.
    for (int mon = 1; mon <= 12; ++mon) {
        ind.mon = mon;
        const float fac = daily ? ind.factor : ind.factor * (float)sy1.mthday(mon);
        if (daily) {
            daycom.imd = sy1.mthday(mon);
            dayest(iin, i12);
            virout_heading(74, FStr<4>(" CFS"));
            virout_heading(70, FStr<4>("ACFT"));
        } else {
            daycom.imd = 1;
            trace(" Vircom; Step 2 Call Virset(0)");
            virset(0);
        }

        for (int idy = 1; idy <= daycom.imd; ++idy) {
            daycom.idy = idy;
            io::writeFmt(io::kScreen, "('+', ' Vircom; Year ', i5, ' Month  ', a4, ' Day ', i5)",
                         sy1.iyrmo(mon), charx.xmonam(mon), idy);
            io::flush(io::kScreen);
            daycom.ido = daycom.ido + 1;
            if (daycom.ido > ind.ndlymx) daycom.ido = 1;
            if (daily) {
                virset(1);
                trace(" Vircom; back from Virset(1)");
            }
            ind.imo = ind.imo + 1;
            if (ind.imo > ind.ndlymxx) ind.imo = 1;

            // Step 3: each gauge's increment at its node and every node below it.
            trace(" Vircom; Step 3 Historic Flow");
            for (int ir = 1; ir <= ind.numrun; ++ir) {
                const float v = vir1.virinpx(ir);
                int is = sy2.irusta(ir);
                const int ndns = sy2.ndnnod(is);
                for (int k = 1; k <= ndns; ++k) {
                    vir1.qhistox(is) = vir1.qhistox(is) + v;
                    vir2.tempq(is) = vir1.qhistox(is);
                    is = sy2.idncod(is);
                }
            }

            // Steps 4 to 14: the historic use above each node undone (not with -baseflowx).
            if (!ungauged) vircom_bal(fac, demspr);

            if (daily) {
                trace(" Vircom; Step 15 Call Virout(5)");
                virout(5, virrun.irec);
            }
            trace(" Vircom; Step 16 Negative Processing");
            negatives(fac);
            trace(" Vircom; Step 17 Unaged flow");
            virnod();
            trace(" Vircom; Step 18 Gain Adjustment");
            if (ind.iopflo == 2) virgain();
            if (daily) virset(2);
        }

        // End of the month.
        if (daily) {
            trace(" Vircom; Step 19a Call Virout(3)");
            virset(3);
            virset(5);
            virout(3, virrun.irec);
            virout(1, virrun.irec);
            trace(" Vircom; End month loop");
            continue;
        }
        trace(" Vircom; Step 19b Call Virout(1)");
        virout_heading(70, FStr<4>("ACFT"));
        virout(1, virrun.irec);
        trace(" Vircom; Back from Virout(1)");
        virset(4);
        trace(" Vircom; Back from Virset(4)");
        outxssmo(numstax);
        if (ind.ichk == 94) io::writeLine(nlog, " Vircom; Back from OutXssMo");
        trace(" Vircom; End month loop");
    }

    // Step 5: the year's tables; after the last year the period averages and *.xss.
    virout(2, virrun.irec);
    if (ind.iyr == ind.iyend) {
        virout(4, virrun.irec);
        // A daily run writes no structure summary records, so there is no *.xss to make.
        if (!daily) outxss();
    }
}
