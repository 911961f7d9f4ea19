// virin: the baseflow inputs. ityp 0, once after the data set and the monthly series' set-up:
// opens the historic end-of-month contents (*.eom, unit 25, when reservoirs are on), the
// recharge series (*.rre 77, *.dre 78, keyed response file only), reads the estimation
// coefficients (*.rib, unit 56), opens the historic gauge flows (*.rih, unit 3), builds the
// gauge list (from *.rig, unit 68, else from the start year of *.rih) with the next gauge
// downstream of each gauge, and opens the historic diversions (*.ddh, unit 4) and, with wells
// on, the historic pumping (*.weh, unit 9); each series is positioned at the start year. ityp 1,
// each year: the year's end-of-month contents (af) and recharge records (cfs) and each
// diversion's water used (cfs). iin is the response file's unit, from which the older
// one-name-a-line form gives the names of *.eom (when it is opened), *.rib, *.rih, *.ddh and
// *.weh (with wells on). The headers of the historic gauge flows, diversions and pumping give
// the unit factors (rfacto, dfacto, wfacto) with which the monthly reader converts them to cfs.
// Any other ityp does nothing.
#include "baseflow.h"

#include <cmath>

#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

void title(std::string_view text) {
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Virin; ', a48)", FStr<48>(text));
}

// A historic series of response slot `slot` opened on `unit` and positioned at the start year;
// idummy 1 when there is no file to read.
void openSeries(const int& iin, const int& unit, const int& slot, const int& ityp, float& c,
                int& idummy) {
    mdainp_chekpor(iin, unit, slot, 0, 0, 999, ityp, c, idummy);
}

// A historic series that the monthly reader converts with the unit factor `factor` (its copy of
// the control file's value `factor1`): the file's own header gives the factor, as it does for the
// series the monthly reader opens itself.
void openHistoric(const int& iin, const int& unit, const int& slot, const int& ityp,
                  float& factor, const float& factor1, std::string_view suffix) {
    float c = 0.0f;
    int idummy = 0;
    openSeries(iin, unit, slot, ityp, c, idummy);
    if (idummy != 0) return;
    factor = c;
    if (std::fabs(c - factor1) > 0.001f)
        io::writeFmt(ind.nlog, "(a,a5,a,f10.4,a,f10.4)", "  Virin; FYI file ", FStr<5>(suffix),
                     " converts its data with its own unit factor ", c,
                     "; the control file has ", factor1);
}

void startup(const int& iin) {
    const int nlog = ind.nlog;

    // Step 1: the gauge marks and the recharge and use arrays cleared.
    for (int n = 1; n <= ind.maxsta; ++n) {
        vir1.ibout(n) = 0;
        sy2.istaru(n) = 0;
        rs1.idvrre(n) = 0;
        dv1.idvdre(n) = 0;
    }
    for (int nr = 1; nr <= ind.numres; ++nr)
        for (int m = 1; m <= 13; ++m) rs1.rrechm(m, nr) = 0.0f;
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        for (int m = 1; m <= 13; ++m) {
            dv1.drechm(m, nd) = 0.0f;
            dv1.dusem(m, nd) = 0.0f;
        }
    virrun.numrre = virrun.numdre = 0;
    virrun.facrre = virrun.facdre = 0.0f;

    // Step 2. The balance needs every month's content of a reservoir that is on.
    title("EOM Content File (*.eom) - Monthly");
    if (ind.numres > 0 && ind.nrsact > 0) {
        float c = 0.0f;
        int idummy = 0;
        openSeries(iin, 25, slot::Reservoir_Historic_Monthly, 25, c, idummy);
        virrun.cfileom = charx.filena;
        if (idummy != 0) {
            logRule(nlog);
            io::writeLine(nlog, "  Virin;  Problem the data set has reservoirs that are on, but "
                                "the end-of-month");
            io::writeLine(nlog, "          content file (*.eom) cannot be read: the storage "
                                "change needs its contents");
            virin_stop();
        }
    }

    // Steps 3 to 5: the reservoir and diversion recharge files.
    virin_rech(iin, 77);
    virin_rech(iin, 78);

    // Step 6: the estimation coefficients.
    virin_rib(iin);

    // Step 7: the historic gauge flows.
    title(" Virin; Historic Streamflow (*.rih) - Monthly");
    openHistoric(iin, 3, slot::StreamGage_Historic_Monthly, 8, ind.rfacto, ind.rfacto1, "*.rih");

    // Steps 8 and 9: the gauge list and each gauge's next gauge downstream.
    virin_gage(iin);

    // Step 10: the historic diversions and, with wells on, the pumping.
    io::close(4);
    title("Historic diversions (*.ddh) - Monthly");
    openHistoric(iin, 4, slot::Diversion_Historic_Monthly, 9, ind.dfacto, ind.dfacto1, "*.ddh");
    if (wel.iwell != 0) {
        io::close(9);
        title("Historic pumping (*.weh) - Monthly");
        openHistoric(iin, 9, slot::Well_Historic_Monthly, 11, ind.wfacto, ind.wfacto1, "*.weh");
    }
}

} // namespace

void virin(const int& ityp, const int& iin) {
    if (ityp == 0) startup(iin);
    if (ityp == 1) virin_year();
}

void virin_stop() { stopIn("Virin"); }

void virin_readerr(const int& nf) {
    const int nlog = ind.nlog;
    if (!logReadProblem(nlog, " Virin;", nf, charx.filena.view(), ProblemText{.asRead = true}))
        logEndOfFile(nlog, " Virin; End of file # ", nf, charx.filena.view(), kFileNameLead, true);
    virin_stop();
}
