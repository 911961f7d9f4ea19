// mdainp_dem: the diversion demand files. Their files are found, opened and checked here like
// every monthly file (so that a sequential response file is read line for line); this version
// does not read their records: a data set whose demands would have to be read ends its run at
// that point with a line saying so.
// iphase 0: the monthly demand file (unit 4) and the demand override file (unit 23); 1: the
// average-year demand file (unit 55); 12: the year's demands; 13: the total demand of each user.
#include "control/control.h"
#include "timeseries/timeseries.h"

#include <string>

namespace {

using namespace mdainpFile;

void openMonthly(const int& iin) {
    mdainp_heading("  Mdainp; Direct Flow Demand - Monthly (*.ddm) ");
    io::writeList(ind.nlog, " Mdainp; rec256 = ", charx.filename(slotDem));
    int idummy = 1;
    mdainp_chekpor(iin, unitDem, slotDem, 0, ind.ioptio, ind.numdiv, 4, ind.dfacto, idummy);
    mdainp_factor(idummy, ind.dfacto, ind.dfacto1, "*.ddm");
}

// The override file: its name is always taken (a line of a sequential response file), the file
// opened and its header checked outside the baseflow modes.
void openOverride(const int& iin) {
    const int nlog = ind.nlog;
    FStr<256> name;
    if (ind.infile == 1) {
        name = charx.filename(slotOvr);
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
    if (io::open(unitOvr, name.view(), io::Status::Old) != IoStat::Ok) {
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a256)", "  Mdainp; Problem opening file: ", name);
        mdainp_stop();
    }
    io::writeList(nlog, "  Mdainp; Into skipn(23), filena ", name);
    skipn(unitOvr);
    int idummy = 0;
    chekts(nlog, unitOvr, 12, ind.dfactoo, idummy, names.cyr1);
    // Counting the override records of a year and positioning the file read its records.
    if (idummy == 0) mdainp_notbuilt("diversion demand override");
}

void averageYear(const int& iin) {
    if (ind.infile == 1 && charx.filename(slotDemAnnual).sub(1, 2) == "-1") return;
    mdainp_heading("  Mdainp; Direct Flow Demand File - Annual (*.dda) ");
    int idummy = 1;
    mdainp_chekpor(iin, unitAnnual, slotDemAnnual, 1, ind.ioptio, ind.ndivin, 5, ind.dfactoa,
                   idummy);
    mdainp_factor(idummy, ind.dfactoa, ind.dfacto1, "*.dda");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int code = dv1.idvcom(dv1.nduser(nd));
        if (code == 2 || code == 4) mdainp_notbuilt("average-year diversion demand");
    }
    io::close(unitAnnual);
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
        if (ind.ndivin > 0 && ind.mondiv != 1) mdainp_notbuilt("diversion demand");
        break;
    case 13:
        if (ind.numdiv > 0) mdainp_notbuilt("total demand");
        break;
    default:
        break;
    }
}
