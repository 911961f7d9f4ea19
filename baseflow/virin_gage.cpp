// virin_gage: the gauge list of the baseflow input, which replaces the one of the station input:
// from the gauge structure file *.rig (unit 68, keyed response file only, one gauge a record
// "(a12, a24, a12, 1x, a12)": gauge ID, name, a node ID not used here, daily ID; the gauge sits
// at the river node of its own ID), else from the records of the start year of *.rih in file
// order, after which *.rih stands again at its first record of that year. Then each gauge's next
// gauge downstream (irudnd), the monthly reader's gauge index, and the river nodes and gauges of
// the coefficient entries turned into indexes (first match; 0 when there is none, which the
// estimate reports when it meets it). The log warns of two gauges at one node, whose flows the
// balance would both count there, and, for gains (iopflo 2), of a gauge listed before a gauge
// above it, whose gain would then keep that gauge's flow.
#include "baseflow.h"

#include "control/control.h"
#include "timeseries/timeseries.h"

namespace {

constexpr int nfRig = 68, nfRih = 3;

constexpr const char* kNotInNetwork =
    "( 'Virin; station ',A12,' of historic stream file (*.rih)',/ '       or RiverGage Station "
    "file (*.rig)',/ '       not found in the network file')";

[[noreturn]] void notInNetwork(const FStr<12>& id) {
    io::writeFmt(ind.nlog, kNotInNetwork, id);
    io::writeFmt(io::kScreen, kNotInNetwork, id);
    virin_stop();
}

[[noreturn]] void tooManyGages() {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i5)", "  Virin; Problem. ", " Too many stream gages,   MAXIMUM = ",
                 ind.maxrun);
    virin_stop();
}

[[noreturn]] void notEnoughData() {
    logAndScreen(ind.nlog, " not enough data in the historic stream flow file");
    virin_stop();
}

// Gauge i at the river node of its ID.
void place(const int& i, const FStr<12>& id) {
    const int node = findNode(id, Match::First);
    if (node == 0) notInNetwork(id);
    sy2.irusta(i) = node;
    if (sy2.istaru(node) != 0) {
        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,a12,a,a12,a,a12)", "  Virin; Warning gages ",
                     cid.crunid(sy2.istaru(node)), " and ", id, " are both at river node ",
                     cid.cstaid(node));
        io::writeLine(ind.nlog, "          the base flow there counts the historic flow of both");
    }
    sy2.istaru(node) = i;
    vir1.ibout(node) = 1;
}

void fromRig() {
    const int nlog = ind.nlog;
    io::writeFmt(nlog, "(/,72('_'),/,'  Virin; ', a48)",
                 FStr<48>(" Virin; River Gage Structure (*.rig)"));
    FStr<256> name = charx.filename(slot::RiverGage_Structure);
    io::writeFmt(nlog, "(5x, a256)", name);
    putpath(ind.maxfn, name, charx.fpath1);
    charx.filena = name;
    if (io::open(nfRig, name.view(), io::Status::Old) != IoStat::Ok) {
        logProblemReading(nlog, " Virin;", nfRig, name.view(), ProblemText{.asRead = true});
        io::writeLine(nlog, "   Problem record (next line):");
        logOpenCause(nlog, " Virin;", name.trim());
        virin_stop();
    }
    skipn(nfRig);
    for (int n = 1; n <= ind.maxsta; ++n) {
        daycom.idays(n) = 0;
        daycomc.crunidy(n) = "NA";
    }
    int count = 0;
    for (;;) {
        int iocode = 0;
        comment(nfRig, nlog, iocode, ind.nchk, 0);
        if (iocode == 3) virin_readerr(nfRig);
        if (iocode == 2) break;
        FStr<12> id, node, idy;
        FStr<24> gname;
        if (io::readFmt(nfRig, "(a12, a24, a12, 1x, a12)", id, gname, node, idy) != IoStat::Ok)
            virin_readerr(nfRig);
        if (id.blank()) break;
        if (count >= ind.maxrun) tooManyGages();
        const int i = ++count;
        cid.crunid(i) = id.adjustl();
        name1.runnam1(i) = gname;
        daycomc.crunidy(i) = idy.adjustl();
        place(i, cid.crunid(i));
        datinp_dailytype(cid.crunid(i), daycomc.crunidy(i), daycom.idays(i));
        io::writeList(nlog, " Virin; idays(np) 4", daycom.idays(i));
    }
    ind.numrung = count;
    io::close(nfRig);
    io::writeFmt(nlog, "(a,i5)", "  Virin; Number of historic stream gages (from *.rig) = ",
                 ind.numrung);
    ind.numrun = ind.numrung;
}

void fromRih() {
    int iyr1 = 0, iyrx = 0;
    FStr<12> id;
    charx.filena = charx.rec256;
    if (!io::isOpen(nfRih)) notEnoughData();
    IoStat st = io::readFmt(nfRih, "(i4)", iyr1);
    if (st == IoStat::End) notEnoughData();
    if (st == IoStat::Error) virin_readerr(nfRih);
    io::backspace(nfRih);
    int count = 0;
    for (;;) {
        st = io::readFmt(nfRih, "(i4, 1x, a12)", iyrx, id);
        if (st == IoStat::End) notEnoughData();
        if (st == IoStat::Error) virin_readerr(nfRih);
        if (iyrx != iyr1) {
            for (int k = 0; k <= count; ++k) io::backspace(nfRih);
            break;
        }
        if (count >= ind.maxrun) tooManyGages();
        const int i = ++count;
        cid.crunid(i) = id.adjustl();
        place(i, cid.crunid(i));
    }
    ind.numrung = count;
    io::writeFmt(ind.nlog, "(a,i5)", "  Virin; Number of historic stream gages (from *.rih) = ",
                 ind.numrung);
    ind.numrun = ind.numrung;
}

// The next gauge downstream of each gauge; with gains, a gauge listed before one above it.
void downstream() {
    for (int i = 1; i <= ind.numrun; ++i) {
        sy2.irudnd(i) = 0;
        int n = sy2.idncod(sy2.irusta(i));
        if (n <= 0) continue;
        const int steps = sy2.ndnnod(n);
        for (int s = 1; s <= steps && n > 0; ++s) {
            if (sy2.istaru(n) != 0) {
                sy2.irudnd(i) = sy2.istaru(n);
                break;
            }
            n = sy2.idncod(n);
        }
    }
    if (ind.iopflo != 2) return;
    for (int i = 1; i <= ind.numrun; ++i) {
        const int d = sy2.irudnd(i);
        if (d == 0 || d > i) continue;
        logRule(ind.nlog);
        io::writeFmt(ind.nlog, "(a,a12,a,a12)", "  Virin; Warning gage ", cid.crunid(d),
                     " comes before gage ", cid.crunid(i));
        io::writeLine(ind.nlog, "          above it in the gage list: its gain keeps the flow of "
                                "the gage above");
    }
}

// The IDs of the coefficient entries as indexes.
void resolve() {
    for (int k = 1; k <= basef.nbaset; ++k) {
        basef.igagen(k) = findNode(basefc.cgagen(k), Match::First);
        for (int j = 1; j <= basef.mbase(k); ++j)
            basef.iupper(j, k) = mdainpState.gauges.find(basefc.cupper(j, k), Match::First);
        for (int j = 1; j <= basef.nbase(k); ++j)
            basef.igagex(j, k) = mdainpState.gauges.find(basefc.cgagex(j, k), Match::First);
    }
}

} // namespace

void virin_gage(const int& /*iin*/) {
    const FStr<256>& rig = charx.filename(slot::RiverGage_Structure);
    if (ind.infile == 1 && !rig.blank() && !(rig.sub(1, 2) == "-1")) {
        fromRig();
    } else if (daycom.iday == 1) {
        io::writeList(ind.nlog, " Virin; Problem Daily Baseflow",
                      "Calculations require a RiverGage Structure file (*.rig)");
        virin_stop();
    } else {
        fromRih();
    }
    downstream();
    // The yearly reader of the historic gauge flows finds each record's gauge in this list.
    mdainpState.gauges.build(cid.crunid, ind.numrun);
    resolve();
}
