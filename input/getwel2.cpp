// getwel2: the well station file of version 2 or above. Opens the well efficiency (*.wef, unit
// 58), return (*.wrf, unit 59) and depletion (*.wde, unit 60) files named in the response file,
// a name "-1" meaning not provided, and passes their leading '#' lines; reads no well data, so the
// data set has no wells. The three files stay open; the station file on unit 55 is left as the
// driver opened it. iin, inx and numstax are not used.
#include "control/control.h"
#include "input/input.h"

#include <string>

namespace {
struct WellFile {
    int slot; // response slot
    int unit;
    const char* label;
};
const WellFile kFiles[3] = {
    {slot::Well_Efficiency, unit::wellEfficiency2, "Efficiency (*.wef)      "},
    {slot::Well_Return, unit::wellReturn2, "Return Flow (*.wrf)     "},
    {slot::Well_Depletion, unit::wellDepletion2, "Depletion (*.wde)       "},
};
} // namespace

void getwel2(const int& iin, const int& inx, const int& numstax) {
    (void)iin;
    (void)inx;
    (void)numstax;
    const int nlog = ind.nlog;
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Subroutine GetWel2");
    wel.numdivws = 0;
    wel.numdivwx = 0;
    if (wel.iwell == 0) return;

    for (const WellFile& f : kFiles) {
        FStr<256> name = charx.filename(f.slot);
        if (name.sub(1, 2) == "-1") continue;
        io::writeLine(nlog, "");
        io::writeFmt(nlog, "(a,a24)", "  GetWel2; Well Station ", f.label);
        io::writeLine(nlog, std::string("    ").append(name.trim()));
        putpath(ind.maxfn, name, charx.fpath1);
        if (io::open(f.unit, name.view(), io::Status::Old) != IoStat::Ok) {
            io::writeLine(nlog,
                          std::string("  GetWel2; Problem opening file: ").append(name.trim()));
            logOpenCause(nlog, "  GetWel2;", name.view());
            stopIn("GetWel2");
        }
        skipn(f.unit);
    }

    io::writeList(nlog, " GetWel2; FYI no well data provided");
    wel.numdivw = 0;
}
