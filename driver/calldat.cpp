// calldat: the call trace of the right named ccall, to the log. itype -1: the notes that explain
// the trace (every simulation writes them once before the time loop); 0: the table header at the
// start of a month; 1: after an entry of the priority walk, one line when the entry is the
// traced right, of kind l1 (1 instream, 2 storage, 3 direct diversion; other kinds write
// nothing) and index l2. The line gives what the right's structure took, the flow passing its
// node, the least avail below it and the difference (af by fx, the af per cfs of the step; a
// reservoir's storage as booked), the calling node when that least avail is 0.01 cfs or less,
// and a comment. Instream rights are traced for indexes 1 to 241 only, storage rights 1 to 351; a
// storage right of a reservoir that is off writes nothing. icallx counts the month's lines; with
// icall > 1 a blank line comes before the first of a month.
#include "driver.h"

#include <algorithm>

#include "accounting/accounting.h"

void calldat(const int& itype, const int& l1, const int& l2, int& icallx, const int& ishort,
             const float& fx) {
    const int nlog = ind.nlog;
    const int mon = ind.mon;

    if (itype == -1) {
        io::writeLine(nlog, "#");
        io::writeFmt(nlog, "(a,a12)",
                     "#  Execut; FYI Detailed call information requested at right ", charx.ccall);
        io::writeLine(nlog, "#          Notes:");
        io::writeLine(
            nlog, "#          1. A call is estimated to occur when a diversion is limited by the");
        io::writeLine(nlog, "#             available flow at the structure or downstream of it.");
        io::writeLine(
            nlog, "#          2. The calling structure is the first limiting location downstream.");
        io::writeLine(nlog, "#          3. Outflow is the water physically passing the structure.");
        io::writeLine(
            nlog, "#          4. Avail is the minimum available flow downstream of the structure.");
        io::writeLine(nlog, "#          5. Bypass is max(Outflow - Avail, 0).");
        io::writeLine(nlog, "#          6. Day is 1 in a monthly model.");
        io::writeLine(
            nlog,
            "#          7. Divert, Outflow, Avail and Bypass are in acre-feet of the time step.");
        return;
    }
    if (itype == 0) {
        io::writeFmt(nlog,
                     "(/,72('_'),/,'#',/,'# CallDat; Call data for a right ',a12,/,'#',/,"
                     "'#', 9x, '    # Year  Mon  Day Right        Iter   Divert af',"
                     "'  Outflow af    Avail af   Bypass_af ',"
                     "' Str_Type     Sta_ID       Sta_Name                ',"
                     "' Comment',/,"
                     "'#', 9x, ' ____ ____ ____ ____ ____________ ____',"
                     "4(' ___________'), 2(1x,' ___________'), 2x,24('_'),"
                     "1x,25('_'))",
                     charx.ccall);
        return;
    }
    if (itype != 1) return;

    // The traced right, its structure's node, what it took and whether it is on.
    int is = 0;
    float divert = 0.0f;
    bool off = false;
    FStr<12> ctype, rid;
    bool reservoir = false;
    if (l1 == 1) {
        if (l2 < 1 || l2 > 241 || !(cid.cisfwr(l2) == charx.ccall)) return;
        rid = cid.cisfwr(l2);
        const int nf = ifr.iifrco(l2);
        is = ifr.ifrsta(nf);
        ctype = "ISF";
        divert = sy3.qdiv(14, is) * fx;
        off = ifr.ifrrsw(nf) == 0 || ifr.iifrsw(l2) == 0;
    } else if (l1 == 2) {
        if (l2 < 1 || l2 > 351 || !(cid.creswr(l2) == charx.ccall)) return;
        rid = cid.creswr(l2);
        const int nr = rs3.iresco(1, l2);
        if (rs1.iressw(nr) == 0) return;
        is = rs2.irssta(nr);
        ctype = "Reservoir";
        reservoir = true;
        off = rs3.irsrsw(l2) == 0;
        divert = off ? 0.0f : sy3.qres(1, nr);
    } else if (l1 == 3) {
        if (!(cid.crigid(l2) == charx.ccall)) return;
        rid = cid.crigid(l2);
        const int nd = dv3.idivco(1, l2);
        is = dv1.idvsta(nd);
        ctype = "Diversion";
        off = dv1.idivsw(nd) == 0 || dv3.idvrsw(l2) == 0;
        divert = off ? 0.0f : dv1.divmon(nd) * fx;
    } else {
        return;
    }

    icallx = icallx + 1;
    int imcd = is;
    dnmfso2(ind.maxsta, sy2b.avail, sy2.idncod, is, sy2.ndnnod(is), imcd, "Calldat");
    const float outflow = sy2b.river(is);
    const float avail = sy2b.avail(imcd);
    const float bypass = std::max(outflow - avail, 0.0f);
    if (ind.icall > 1 && icallx == 1) io::writeLine(nlog, "");

    FStr<12> csta;
    FStr<24> cname;
    const char* comment = " Not called out and not shorted";
    const bool shorted = reservoir || ishort != 0;
    if (off) {
        comment = " Not called out. The structure or right is not on";
    } else if (sy2b.avail(is) < 0.01f) {
        if (shorted)
            comment = " Not called out but shorted due to a flow limitation at the "
                      "structure itself";
    } else if (avail <= 0.01f) {
        comment = " Called out and limited by flow at station ";
        csta = cid.cstaid(imcd);
        cname = name1.stanam1(imcd);
    }
    io::writeFmt(nlog, "(10x, 2i5, 1x,a4, i5,1x, a12, i5, 4f12.2, 1x,2(1x,a12), 1x,a24,a)", icallx,
                 sy1.iyrmo(mon), charx.xmonam(mon), daycom.idy, rid, ind.iwx, divert, outflow * fx,
                 avail * fx, bypass * fx, ctype, csta, cname, comment);
}
