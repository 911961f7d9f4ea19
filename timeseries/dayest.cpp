// dayest: the daily file input of a daily run (see timeseries.h). The set-up opens the daily
// files of the run's mode: in a simulation base flows (unit 81), demands (82), instream demands
// (83), well demands (84, wells on), targets (85), the daily delay tables (87) and, with the
// variable-efficiency switch on, the daily requirements (86); in the baseflow modes the historic
// files take the place of the demand files and the instream file is not used. Every mode then
// opens the daily downstream call file (90).
#include "control/control.h"
#include "control/slots.h"
#include "reports/reports.h"
#include "timeseries/timeseries.h"

namespace {

// chekpor for the daily file of response slot `slot` on `unit` (header check kind ityp, nx
// items); a missing or blank file yields no records later. The unit factor is not used.
void openDaily(const int& iin, int unit, int slot, int nx, int ityp, int idayx = 1) {
    if (ind.infile == 1) charx.rec256 = charx.filename(slot);
    float c = 0.0f;
    int idummy = 0, nfmt = 0;
    chekpor(iin, unit, ind.nlog, -1, 2, nx, sy1.iyrmo(1), daycom.imstr, idayx, ityp, c, names.cyr1,
            ind.maxfn, ind.infile, idummy, nfmt, charx.fpath1, charx.rec256);
    charx.filena = charx.rec256;
}

void opening(std::string_view title) {
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, kRule72);
    io::writeLine(nlog, title);
}

void requirementFile(const int& iin, bool ibasef) {
    if (effmaxc.ieffmax <= 0) return;
    opening(ibasef ? " Dayest; Opening Daily Return Data  IWR (*.iwd)"
                   : " Dayest; Opening Daily IWR Data (*.iwd)");
    openDaily(iin, unit::requirementDaily, slot::ConsumptiveWaterRequirement_Daily,
              ind.numdiv + wel.numdivw, 22);
}

} // namespace

void dayest_setup(const int& iin) {
    const int nlog = ind.nlog;
    const bool ibasef = mdainp_baseflow();
    if (ibasef) {
        dayest_dly(iin);
        requirementFile(iin, ibasef);
    }
    io::writeList(nlog);
    if (ibasef) {
        opening(" Dayest; Opening Daily Historic Streamflow (*.riy)");
        openDaily(iin, unit::baseFlowDaily, slot::StreamGage_Historic_Daily, ind.numrun, 13);
    } else {
        io::writeList(nlog, " Dayest; Opening daily streamflow (*.rid)");
        io::writeList(nlog, " Dayest; numrun", ind.numrun);
        openDaily(iin, unit::baseFlowDaily, slot::Stream_Base_Daily, ind.numrun, 13);
    }
    io::writeList(nlog);
    opening(ibasef ? " Dayest; Opening Daily Historic Diversions (*.ddy)"
                   : " Dayest; Opening Daily Demands (*.ddd)");
    openDaily(iin, unit::demandDaily,
              ibasef ? slot::Diversion_Historic_Daily : slot::Diversion_Demand_Daily, ind.numdiv,
              14);
    if (!ibasef) {
        io::writeList(nlog);
        io::writeList(nlog, " Dayest; Opening Daily InstreamFlow (*.ifd)");
        openDaily(iin, unit::instreamDemandDaily, slot::Instreamflow_Demand_Daily, ind.numifr, 15);
    }
    if (wel.iwell != 0) {
        io::writeList(nlog);
        opening(ibasef ? " Dayest; Opening Daily Historic Well Pumping (*.wey)"
                       : " Dayest; Opening Daily Well Demand (*.wed)");
        openDaily(iin, unit::wellDemandDaily,
                  ibasef ? slot::Well_Historic_Daily : slot::Well_Demand_Daily, wel.numdivw, 23);
    }
    io::writeList(nlog);
    opening(ibasef ? " Dayest; Opening Daily Historic Reservoir EOD (*.eoy)"
                   : " Dayest; Opening Daily Reservoir Targets (*.tad)");
    openDaily(iin, unit::targetsDaily,
              ibasef ? slot::Reservoir_Historic_Daily : slot::Reservoir_Target_Daily, ind.numres,
              16);
    if (!ibasef) {
        dayest_dly(iin);
        requirementFile(iin, ibasef);
    }

    io::writeLine(nlog, "");
    logAndScreen(nlog, "  Mdainp; Downstream Call File (*.cal) Daily");
    openDaily(iin, unit::downstreamCall, slot::DownStream_Call, 1, 51, 2);
    if (ind.ichk == 6 || ind.ichk == 8) outtop(unit::dailyTemporary, -2, 48);
}

void dayest(const int& iin, const int& i12) {
    if (i12 == 12)
        dayest_month();
    else
        dayest_setup(iin);
}
