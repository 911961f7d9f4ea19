// mdainp_dem: the diversion demands, cfs, months in the year type's order. Each diversion has one
// user (nu = nd) whose demand data code says where its demand comes from: 1 the monthly demand
// file (unit 4), 2 the average-year demand file (unit 55, read once), 3 and 4 the same files
// giving the irrigation water requirement, 5 no demand. The year's demand goes to dv4.diver and
// the requirement to dv4.diverir, one from the other through the user's monthly efficiency
// (percent). A negative monthly demand is an import: it goes, with its sign turned, to the plan
// of the same ID (the last such plan, impcom.pimportx) and the month's demand becomes 0; it is
// listed in the check file once per user for the run. In the baseflow modes unit 4 carries the
// historic diversions and negative values are kept. The total demand adds the demand of each
// supplementing well. The demand override file (unit 23) is checked, counted and positioned but
// not applied.
// iphase 0: open the monthly demand file and the override file; 1: read the average-year demand
// file; 12: read the year's monthly demands; 13: the year's total demand of each user.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <algorithm>
#include <string>

namespace {

void openMonthly(const int& iin) {
    mdainp_heading("  Mdainp; Direct Flow Demand - Monthly (*.ddm) ");
    io::writeList(ind.nlog, " Mdainp; rec256 = ", charx.filename(slot::Diversion_Demand_Monthly));
    int idummy = 1;
    mdainp_chekpor(iin, unit::demand, slot::Diversion_Demand_Monthly, 0, ind.ioptio, ind.numdiv, 4,
                   ind.dfacto, idummy);
    mdainp_factor(idummy, ind.dfacto, ind.dfacto1, "*.ddm");
    mdainpState.diversions.build(cid.cdivid, ind.numdiv);
    mdainpState.plans.build(plancom.pid, plancom.nplan);
}

// The override file's year read in free format; the end of the file gives End.
IoStat overrideYear(int& iyrx) {
    IoStat st = io::readList(unit::demandOverride, iyrx);
    if (st == IoStat::Error) mdainp_readerr(unit::demandOverride);
    return st;
}

// The override records of the file's first year are counted (numovr), then the file is moved to
// its first record of the study's start year.
void countAndPosition() {
    const int nlog = ind.nlog, nf = unit::demandOverride;
    skipn(nf);
    int iyrx = 0, iyr1 = 0;
    while (overrideYear(iyrx) == IoStat::Ok) {
        if (mdainpState.numovr == 0) iyr1 = iyrx;
        if (iyrx != iyr1) break;
        ++mdainpState.numovr;
        io::writeList(nlog, " Mdainp; numovr ", mdainpState.numovr);
    }
    if (mdainpState.numovr == 0) return;

    io::rewind(nf);
    skipn(nf);
    std::string header;
    if (io::readLine(nf, header) == IoStat::Error) mdainp_readerr(nf);
    for (;;) {
        if (overrideYear(iyrx) == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  Mdainp; Problem THE DIVERSION OVERRIDING DATA (*.ddo) IS NOT IN "
                                "THE SIMULATION PERIOD");
            mdainp_stop();
        }
        if (iyrx == ind.iystr) break;
        if (iyrx > ind.iystr) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,i5,a)", "  Mdainp; Problem THE REQUESTED YEAR", iyrx,
                         " OF DIVERSION OVERRRIDING DATA (*.ddo) IS NOT WITHIN THE STUDY PERIOD");
            mdainp_stop();
        }
    }
    io::backspace(nf);

    // The override records are not applied: the monthly demands stand in every year.
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, "  Mdainp; Warning the demand override file (*.ddo) is ignored;");
    io::writeLine(nlog, "          its demands are not applied in any year");
}

// The override file: its name is always taken (a line of a sequential response file), the file
// opened, checked, counted and positioned outside the baseflow modes.
void openOverride(const int& iin) {
    const int nlog = ind.nlog, nf = unit::demandOverride;
    mdainpState.numovr = 0;
    FStr<256> name;
    if (ind.infile == 1) {
        name = charx.filename(slot::Diversion_DemandOverride_Monthly);
    } else {
        charx.filena = "*.rsp";
        IoStat st = io::readFmt(iin, "(a256)", name);
        if (st == IoStat::End) mdainp_eof(iin);
        if (st == IoStat::Error) mdainp_readerr(iin);
    }
    if (mdainp_baseflow() || name.sub(1, 2) == "-1") return;

    mdainp_heading("  Mdainp; Direct Flow Demand Overwrite File - Monthly (*.ddo) ");
    putpath(ind.maxfn, name, charx.fpath1);
    charx.filena = name;
    io::writeLine(nlog, std::string("     ").append(name.view()));
    if (io::open(nf, name.view(), io::Status::Old) != IoStat::Ok) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a256)", "  Mdainp; Problem opening file: ", name);
        logOpenCause(nlog, "  Mdainp;", name.trim());
        mdainp_stop();
    }
    io::writeList(nlog, "  Mdainp; Into skipn(23), filena ", name);
    skipn(nf);
    int idummy = 0;
    chekts(nlog, nf, 12, ind.dfactoo, idummy, names.cyr1);
    if (idummy == 0) countAndPosition();
}

// Code 4 (or 3): the values are the requirement; the demand is the requirement over the
// efficiency. An efficiency of 0 with a requirement stops the run (demand in the file's unit).
void fromRequirement(int nd, int nu, int iyrx, float c) {
    for (int im = 1; im <= 12; ++im) {
        const float v = sy2a.diverm(im), eff = dv3.diveff(im, nu);
        if (eff > 0.001f) {
            dv4.diverir(im, nu) = v;
            dv4.diver(im, nu) = v / (eff / 100.0f);
        } else if (v > 0.001f) {
            mdainp_divzero(cid.cdivid(nd), name1.divnam1(nd), iyrx, im,
                           v * (float)sy1.mthday(im) * c, eff);
        } else {
            dv4.diverir(im, nu) = 0.0f;
            dv4.diver(im, nu) = 0.0f;
        }
    }
}

// Code 2 (or 1): the values are the demand; the requirement is the demand times the efficiency.
void fromDemand(int nu) {
    for (int im = 1; im <= 12; ++im) {
        dv4.diver(im, nu) = sy2a.diverm(im);
        dv4.diverir(im, nu) = sy2a.diverm(im) * dv3.diveff(im, nu) / 100.0f;
    }
}

void averageYear(const int& iin) {
    if (ind.infile == 1 && charx.filename(slot::Diversion_Demand_AverageMonthly).sub(1, 2) == "-1")
        return;
    const int nlog = ind.nlog, nf = unit::shared;
    mdainp_heading("  Mdainp; Direct Flow Demand File - Annual (*.dda) ");
    int idummy = 1;
    mdainp_chekpor(iin, nf, slot::Diversion_Demand_AverageMonthly, 1, ind.ioptio, ind.ndivin, 5,
                   ind.dfactoa, idummy);
    mdainp_factor(idummy, ind.dfactoa, ind.dfacto1, "*.dda");
    FStr<12> cx;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = dv1.nduser(nd);
        const int code = dv1.idvcom(nu);
        if (code != 2 && code != 4) continue;
        IoStat st = mdainp_average(nf, cx, sy2a.diverm.seq(1, 12));
        if (st == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog,
                          "  Mdainp; Problem Not Enough Data In The Annual Diversion File (*.dda)");
            mdainp_stop();
        }
        if (st == IoStat::Error) mdainp_readerr(nf);
        cx = cx.adjustl();
        if (dv1.idivsw(nd) == 0) continue;
        if (!(cx == cid.cdivid(nd))) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a)", "  Mdainp; Problem station ", cid.cdivid(nd),
                         " of the annual diversion  file (*.dda)");
            io::writeLine(nlog, "          cannot be found. Check order or demand ");
            io::writeLine(nlog, "          type (idvcom) in *.dds");
            mdainp_stop();
        }
        if (ind.dfactoa > 0.001f)
            for (int im = 1; im <= 12; ++im)
                sy2a.diverm(im) = sy2a.diverm(im) / ind.dfactoa / (float)sy1.mthday(im);
        if (code == 2) {
            fromDemand(nu);
        } else {
            fromRequirement(nd, nu, 0, ind.dfactoi);
        }
    }
    io::close(nf);
}

void negativeHeading() {
    const int nchk = ind.nchk;
    io::writeLine(nchk, "");
    io::writeLine(nchk, kRule72);
    io::writeLine(nchk, "");
    io::writeLine(nchk, "  Mdainp; FYI at least one diversion is less than 0 for  the following");
    io::writeLine(nchk, "          Note: OK if an import.");
    io::writeLine(nchk, "          Note: In a Sumulation Mode the value is set to zero");
    io::writeLine(nchk,
                  "          Note: Only the first negative value is printed for each structure.");
    io::writeLine(nchk, "");
    io::writeLine(nchk, "    # ID           Year   Q (cfs)    Q (af)");
    io::writeLine(nchk, " ____ ____________ ____ _________ _________");
}

[[noreturn]] void mixedSigns(int nd) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,a12,a)", "  Mdainp; Warning.  Structure ID ", cid.cdivid(nd),
                 " in the diversion file (*.ddm)");
    io::writeLine(nlog, "          has a combination of negative (import) and ");
    io::writeLine(nlog, "          positive demands greater than zero.");
    io::writeLine(nlog, "          This combination is not supported.");
    io::writeLine(nlog, "          Recommend you separate imports from diversions.");
    mdainp_stop();
}

// The negative months of the record of diversion nd (user nu): listed once per user, booked as
// imports of the plan of the same ID and set to 0, except in the baseflow modes. iwarndt counts
// the check-file entries of this call.
void negativeMonths(int nd, int nu, int iyrx, bool ibasef, int& iwarndt) {
    const int nchk = ind.nchk;
    for (int im = 1; im <= 12; ++im) {
        const float v = sy2a.diverm(im);
        if (v >= -0.0009f) continue;
        const float days = (float)sy1.mthday(im);
        if (sy4.iwarn(nu) == 0) {
            if (iwarndt == 0) negativeHeading();
            ++iwarndt;
            sy4.iwarn(nu) = 1;
            io::writeFmt(nchk, "(i5,1x,a12,i5,f10.2,f10.2)", iwarndt, cid.cdivid(nd), iyrx, v,
                         v * ind.dfacto * days);
        }
        if (ibasef) continue;
        const int np = mdainpState.plans.find(cid.cdivid(nd), Match::Last);
        if (np > 0) {
            impcom.pimportx(im, np) = -v;
            if (logging.log_ioutx == 1)
                io::writeList(ind.nlog, "  Mdainp; cdivid im, ifound, PImportX = ", cid.cdivid(nd),
                              im, np, impcom.pimportx(im, np) * ind.dfacto * days);
        }
        sy2a.diverm(im) = 0.0f;
    }
}

void monthlyDemands() {
    const int nlog = ind.nlog, nf = unit::demand;
    const bool ibasef = mdainp_baseflow();
    charx.filena = ibasef ? "*.ddh" : "*.ddm";
    const char* series = ibasef ? "Historic Diversion (*.ddh)" : "Diversion Demand (*.ddm)";
    if (ind.ichk == 94) io::writeLine(nlog, "  Mdainp; reading *.ddm ");
    int iwarndt = 0;
    int iyrx = 0;
    FStr<12> cx;
    for (int k = 1; k <= ind.numdiv; ++k) {
        IoStat st = mdainp_record(nf, iyrx, cx, sy2a.diverm.seq(1, 12));
        if (st == IoStat::End) {
            io::writeLine(nlog, "");
            io::writeLine(nlog, "  Mdainp; Problem. NOT ENOUGH DATA IN DIVERSION FILE (*.ddm)");
            io::writeLine(nlog, "          Recommend you check the file opened correctly in *.log");
            io::writeLine(nlog, "          and that the file has a demand for every diversion");
            io::writeLine(nlog, "          in the diversion station file");
            mdainp_stop();
        }
        if (st == IoStat::Error) mdainp_readerr(nf);
        cx = cx.adjustl();
        if (iyrx != ind.iyr) mdainp_inconsistent(series, "(*.dds or *.dst)", ind.numdiv, k, iyrx);
        const int nd = mdainpState.diversions.find(cx, Match::First);
        if (nd == 0) {
            io::writeLine(nlog, "");
            io::writeFmt(nlog, "(a,a12,a,a32)", "  Mdainp; Problem ID = ", cx,
                         " of File = ", "Diversion Demand (*.ddm)");
            io::writeFmt(nlog, "(a,a8)",
                         "          is not found in the station file = ", "(*.dds)");
            io::writeFmt(nlog, "(a,i5,a,i5)", "          Year read = ", iyrx,
                         " Year expected = ", ind.iyr);
            mdainp_stop();
        }
        const int nu = nd;
        const int code = dv1.idvcom(nu);
        if (code == 1 || code == 3) {
            if (ind.dfacto > 0.001f)
                for (int im = 1; im <= 12; ++im)
                    sy2a.diverm(im) = sy2a.diverm(im) / ind.dfacto / (float)sy1.mthday(im);
            bool negative = false, positive = false;
            for (int im = 1; im <= 12; ++im) {
                if (sy2a.diverm(im) < -0.001f) negative = true;
                if (sy2a.diverm(im) > 1.0f) positive = true;
            }
            if (negative && positive) mixedSigns(nd);
            negativeMonths(nd, nu, iyrx, ibasef, iwarndt);
            if (code == 1) {
                fromDemand(nu);
            } else {
                fromRequirement(nd, nu, iyrx, ind.dfacto);
            }
        } else if (code == 5) {
            for (int im = 1; im <= 12; ++im) {
                dv4.diver(im, nu) = 0.0f;
                dv4.diverir(im, nu) = 0.0f;
            }
        }
        // Codes 2 and 4 keep their average-year values; the record is passed over.
    }
}

// The total demand and requirement of every user, the supplementing wells included (each well
// adds its share, so several wells on one diversion all count), then demand type 5's floor of
// the decree total.
void totals() {
    const int nlog = ind.nlog;
    if (ind.ichk == 94 || ind.ichk == 4) io::writeLine(nlog, "  Mdainp; Calculate total demand");
    const bool varEff = effmaxc.ieffmax > 0;
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int nu = dv1.nduser(nd);
        for (int im = 1; im <= 12; ++im) {
            dv4.divert(im, nu) = dv4.diver(im, nu);
            dv4.diverirt(im, nu) =
                varEff ? effmaxc.diwr(im, nu) : dv4.diver(im, nu) * dv3.diveff(im, nu) / 100.0f;
        }
    }
    if (wel.iwell > 0) {
        for (int nw = 1; nw <= wel.numdivw; ++nw) {
            const int nd = wel.idivcow2(nw);
            if (nd <= 0) continue;
            const int nu = dv1.nduser(nd);
            for (int im = 1; im <= 12; ++im) {
                const float effd = dv3.diveff(im, nu), effw = wel.diveffw(im, nw);
                const float c = (wel.idemtyp == 2 && effd > 0.001f) ? effw / effd : 1.0f;
                dv4.divert(im, nu) = wel.diverw(im, nw) * c + dv4.divert(im, nu);
                if (varEff) {
                    dv4.diverirt(im, nu) = dv4.diverirt(im, nu) + effmaxc.diwrw(im, nw);
                } else {
                    dv4.diverirt(im, nu) =
                        dv4.diverirt(im, nu) + wel.diverw(im, nw) * effw / 100.0f;
                }
                if (logging.log_ioutd == 1) {
                    const float f = ind.factor * (float)sy1.mthday(im);
                    io::writeList(nlog, "  Mdainp; idemtyp=2 ", im, nw, nu, effd, effw, c,
                                  dv4.diver(im, nu) * f, wel.diverw(im, nw) * f,
                                  dv4.divert(im, nu) * f);
                }
            }
        }
    }
    if (wel.idemtyp == 5) {
        for (int nd = 1; nd <= ind.numdiv; ++nd) {
            const int nu = dv1.nduser(nd);
            for (int im = 1; im <= 12; ++im) {
                if (dv4.diver(im, nu) <= 0.001f) continue;
                const float x = std::max(dv4.diver(im, nu), dv4.demcond(nd));
                dv4.diver(im, nu) = x;
                dv4.divert(im, nu) = x;
            }
        }
    }
}

} // namespace

void mdainp_dem(const int& iin, const int& iphase) {
    switch (iphase) {
    case 0:
        openMonthly(iin);
        openOverride(iin);
        break;
    case 1:
        averageYear(iin);
        break;
    case 12:
        // An import belongs to its year: a month that is not negative this year imports nothing.
        for (int np = 1; np <= plancom.maxplan; ++np)
            for (int im = 1; im <= 12; ++im) impcom.pimportx(im, np) = 0.0f;
        if (ind.ndivin > 0 && ind.mondiv != 1) monthlyDemands();
        break;
    case 13:
        totals();
        break;
    default:
        break;
    }
}
