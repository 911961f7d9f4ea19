// datinp_ris: the stream gauge step of the data-set input driver. The gauge file is open on unit
// 55 at its first data line (its name in charx.filena). Each line gives a gauge ID, name, the ID
// of the river node it stands on and a daily ID; the gauge is placed on its node (irusta,
// istaru), gets its daily pattern type (idays), and after the file each gauge is linked to the
// next gauge on its downstream walk (irudnd). A node ID not in the network, too many gauges and
// a read error end the run through the driver's failure stop. Closes unit 55.
#include "control.h"

#include <string>

namespace {
// A problem of the gauge file: the message block to log and screen, then the stop.
[[noreturn]] void gaugeStop(std::string_view line) {
    for (int u : {ind.nlog, io::kScreen}) logRule(u, {line});
    datinp_stop();
}
} // namespace

void datinp_ris() {
    const int nlog = ind.nlog;
    const int numsta = ind.numsta;
    for (int n = 1; n <= numsta; ++n) sy2.istaru(n) = 0;

    FStr<12> id, idy;
    FStr<24> name;
    int g = 0;
    for (;;) {
        IoStat st = io::readFmt(unit::shared, "(a12, a24, a12, 1x, a12)", id, name, cid.cgoto, idy);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) datinp_readerr(unit::shared);
        const int gnew = g + 1;
        FStr<12> idl = id.adjustl();
        // Only a line that would be a gauge counts against the limit; the blank-ID line that
        // ends the data, or the end of the file after gauge maxrun, does not.
        if (!idl.blank() && gnew > ind.maxrun)
            gaugeStop(io::formatLine(
                "(a,i5)",
                "  Datinp; Problem.  Too MANY INPUT NATURAL FLOWS,   MAXIMUM = ", ind.maxrun));
        if (logging.log_iouts == 1)
            io::writeFmt(nlog, "(i5, 1x, a12, a24, a12, 1x, a12)", gnew, id, name, cid.cgoto, idy);
        if (idl.blank()) break;

        g = gnew;
        storeStation(idl, name, idy, cid.crunid(g), name1.runnam1(g), daycomc.crunidy(g),
                     daycom.idays(g));

        // The node ID is compared as written, so a node ID with leading blanks is not found; of
        // a node ID given twice in the network the first node is taken.
        const int found = findNode(cid.cgoto, Match::First);
        if (found == 0)
            gaugeStop(std::string("  Datinp; Problem.  STATION ")
                          .append(cid.cgoto.view())
                          .append(" OF *.ris file not found in the river network (*.rin) file"));
        sy2.irusta(g) = found;
        sy2.istaru(found) = g;
    }

    ind.numrun = g;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  Datinp; Number of river stations (*.ris) = ", ind.numrun);
    io::close(unit::shared);

    // Next gauge downstream: the first gauged node below the gauge's own node.
    for (int ig = 1; ig <= ind.numrun; ++ig) {
        sy2.irudnd(ig) = 0;
        int k = sy2.idncod(sy2.irusta(ig));
        if (k == 0) continue;
        const int nwalk = sy2.ndnnod(k);
        for (int c = 1; c <= nwalk && k != 0; ++c) {
            if (sy2.istaru(k) != 0) {
                sy2.irudnd(ig) = sy2.istaru(k);
                break;
            }
            k = sy2.idncod(k);
        }
    }
}
