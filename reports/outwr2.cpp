// outwr2: the structure data block of a report page, written on unit nf.
//
// Kind 1 (river node is): the direct diversion rights of the structures at the node and the
// instream flow rights of the stations there, counted together; the capacity is that of the last
// diversion structure found, or 0 once an instream right is found; the well lines show the rights
// of the well tied to that diversion structure (zeros when there is none). Kind 2 (river node
// is): the storage rights of the reservoirs there (af) with the maximum content of the last one
// found. Kind 6 (well nid): its well rights and its pumping capacity. Rates are in cfs, volumes
// the rate times factor x 30 and factor x 31 (af). Rights count whatever their switch; a place
// without rights writes nothing. The capacity lines carry the constant 1.
#include "reports/reports.h"

namespace {

constexpr const char* kHeadCfs = "(/,'    STRUCTURE DATA            : ',"
                                 "'    #       cfs     af@30     af@31',/,"
                                 "32x,'_____ _________ _________ _________')";
constexpr const char* kHeadAf = "(/,'    STRUCTURE DATA            :     #        af',/,"
                                "'                                _____ _________')";

// One line of a rate: the count, the rate and its 30- and 31-day volumes.
void rateLine(const int& nf, const char* fmt, const int& n, const float& q, const float& c30,
              const float& c31) {
    io::writeFmt(nf, fmt, n, q, q * c30, q * c31);
}

} // namespace

void outwr2(const int& /*maxwrx*/, const int& itype, const int& is, const int& nid, const int& nf) {
    const float c30 = ind.factor * 30.0f;
    const float c31 = ind.factor * 31.0f;
    const int one = 1;

    if (itype == 1) {
        int nwr = 0, nd = 0;
        float cap = 0.0f, dcrt = 0.0f;
        for (int k = 1; k <= ind.numdvr; ++k) {
            const int d = dv3.idivco(1, k);
            if (d < 1 || d > ind.numdiv || dv1.idvsta(d) != is) continue;
            ++nwr;
            dcrt += dv3.dcrdiv(k);
            cap = dv1.divcap(d);
            nd = d;
        }
        for (int k = 1; k <= ind.numfrr; ++k) {
            const int f = ifr.iifrco(k);
            if (f < 1 || f > ind.numifr || ifr.ifrsta(f) != is) continue;
            ++nwr;
            dcrt += ifr.dcrifr(k);
            cap = 0.0f;
        }
        int nwrw = 0;
        float capw = 0.0f, dcrw = 0.0f;
        if (nd > 0 && dv1.idivco2(nd) > 0) {
            const int nw = dv1.idivco2(nd);
            for (int k = 1; k <= wel.numdvrw; ++k) {
                if (wel.idivcow(1, k) != nw) continue;
                ++nwrw;
                dcrw += wel.dcrdivw(k);
                capw = wel.divcapw(nw);
            }
        }
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadCfs);
        rateLine(nf, "('      Diversion Capacity      : ',i5,3f10.0)", one, cap, c30, c31);
        rateLine(nf, "('      Diversion Rights        : ',i5,3f10.0)", nwr, dcrt, c30, c31);
        rateLine(nf, "('      Well Capacity           : ',i5,3f10.0)", one, capw, c30, c31);
        rateLine(nf, "('      Well Rights             : ',i5,3f10.0)", nwrw, dcrw, c30, c31);
    } else if (itype == 2) {
        int nwr = 0;
        float cap = 0.0f, dcrt = 0.0f;
        for (int k = 1; k <= ind.numrsr; ++k) {
            const int r = rs3.iresco(1, k);
            if (r < 1 || r > ind.numres || rs2.irssta(r) != is) continue;
            ++nwr;
            dcrt += rs3.dcrres(k);
            cap = rs1.volmax(r);
        }
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadAf);
        io::writeFmt(nf, "('      Capacity                : ',i5,f10.0)", one, cap);
        io::writeFmt(nf, "('      Reservoir Rights        : ',i5,f10.0)", nwr, dcrt);
    } else if (itype == 6) {
        int nwr = 0;
        float cap = 0.0f, dcrt = 0.0f;
        for (int k = 1; k <= wel.numdvrw; ++k) {
            if (wel.idivcow(1, k) != nid) continue;
            ++nwr;
            dcrt += wel.dcrdivw(k);
            cap = wel.divcapw(nid);
        }
        if (nwr == 0) return;
        io::writeFmt(nf, kHeadCfs);
        rateLine(nf, "('      Well Capacity           : ',i5,3f10.0)", one, cap, c30, c31);
        rateLine(nf, "('      Well Rights             : ',i5,3f10.0)", nwr, dcrt, c30, c31);
    } else {
        return;
    }
    io::writeFmt(nf, "('  ')");
}
