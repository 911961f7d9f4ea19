// datinp_ifs: the instream flow station step of the data-set input driver. The station file is
// open on unit 55 at its first data line (its name in charx.filena). Each line gives a station
// ID, name, the river node of the station (the upstream end of a reach), a switch, the node at
// the downstream end of the reach (blank or the station's own node for a one-node station), a
// daily ID and a demand type (1 monthly, 2 or 0 average year, 3 basin program series).
// A station covers the nodes of its downstream walk from ifrsta to ifrst2 (ndnifs of them), which
// take consecutive reach slots from ndnifb; numrea ends one past the last slot taken. Sets
// nisfinm, nrgfor, monisf and numifr, marks the station's node kind (istrtype 5000 + i) and the
// nodes each station covers (sy4.idum). A node not in the network, a reach not below its
// upstream end, a reach while the control file allows none, too many reach slots and a read
// error end the run through the driver's failure stop. Closes unit 55.
#include "control.h"

#include <string>

namespace {
// The station or its reach end is not on the network: to the log, and to the screen when asked.
[[noreturn]] void notFound(const FStr<12>& cgoto, const FStr<12>& cdown, bool toScreen) {
    std::string msg = "  Datinp; Problem. Station ";
    msg.append(cgoto.view()).append(" or downstream station ").append(cdown.view());
    const std::initializer_list<std::string_view> lines = {
        msg, "          of the Instream (*.ifs) station file cannot be found",
        "          or is not located downstream of the upstream station"};
    logRule(ind.nlog, lines);
    if (toScreen) logRule(io::kScreen, lines);
    datinp_stop();
}
} // namespace

void datinp_ifs() {
    const int nlog = ind.nlog;
    const bool debug = logging.log_iouti == 1;

    for (int n = 1; n <= ind.maxsta; ++n) sy4.idum(n) = 0;
    ind.nisfinm = 0;
    ind.nrgfor = 0;
    ind.numrea = 1; // no reach slot taken yet
    bool average = false, monthly = false;

    FStr<12> id, cdown, idy;
    FStr<24> name;
    int iswitch = 0, itype = 0;
    int i = 0;
    for (;;) {
        IoStat st = io::readFmt(unit::shared, "(a12,A24,a12,i8,1x,a12,1x,a12,i8)", id, name,
                                cid.cgoto, iswitch, cdown, idy, itype);
        if (st == IoStat::End) break;
        if (st == IoStat::Error) datinp_readerr(unit::shared);
        const int inew = i + 1;
        if (debug) {
            io::writeList(nlog, " Datinp; Instream data ", inew);
            io::writeList(nlog, id, name, cid.cgoto, iswitch, cdown, idy, itype);
        }
        FStr<12> idl = id.adjustl();
        if (idl.blank()) break;

        i = inew;
        storeStation(idl, name, idy, cid.cifrid(i), name1.xfrnam1(i), daycomc.cifridy(i),
                     daycom.idayi(i));
        ifr.ifrrsw(i) = iswitch;

        if (itype == 0) itype = 2;
        if (itype == 2) average = true;
        if (itype == 1) {
            ++ind.nisfinm;
            monthly = true;
        }
        if (itype == 3) ++ind.nrgfor;
        ifr.iifcom(i) = itype;

        // Of a node ID given twice in the network the first node is taken.
        const int n = findNode(cid.cgoto, Match::First);
        if (n == 0) notFound(cid.cgoto, cdown, true);
        ifr.ifrsta(i) = n;
        callcom.istrtype(n) = 5000 + i;
        if (debug) io::writeList(nlog, " Datinp; crtnid ", cdown);

        if (!cdown.blank() && !(cdown == cid.cgoto)) {
            if (ifr.ireach == 0 || ifr.ireach == 2) {
                logRule(nlog, {std::string("  Datinp; Warning. Instream station ")
                                   .append(cid.cgoto.view())
                                   .append(" is specified to be")});
                io::writeFmt(nlog, "(a,i5)",
                             "                   a reach but control variable ireach = ",
                             ifr.ireach);
                io::writeLine(nlog,
                              "                   Check documentation and revise to be consistent");
                datinp_stop();
            }
            // Walk down from the station's node to the reach end. The count is tested before the
            // node is used: below the outlet the node number is 0.
            const int nwalk = sy2.ndnnod(n);
            int k = n;
            int c = 1;
            for (;;) {
                if (c > nwalk || k == 0) notFound(cid.cgoto, cdown, false);
                if (debug) {
                    io::writeList(nlog, " Datinp;, nd, iss, idum(iss)");
                    io::writeList(nlog, " Datinp;", c, k, sy4.idum(k));
                }
                sy4.idum(k) = i;
                if (cid.cstaid(k) == cdown) break;
                k = sy2.idncod(k);
                ++c;
            }
            ifr.ifrst2(i) = k;
            ifr.ndnifs(i) = c;
        } else {
            ifr.ifrst2(i) = n;
            ifr.ndnifs(i) = 1;
            sy4.idum(n) = i;
        }

        ifr.ndnifb(i) = i == 1 ? 1 : ifr.ndnifb(i - 1) + ifr.ndnifs(i - 1);
        ind.numrea = ifr.ndnifb(i) + ifr.ndnifs(i);
        if (ind.numrea > ind.maxrea) {
            io::writeFmt(nlog, "(a,i5)", "  Datinp; too many instream reach values, max = ",
                         ind.maxrea);
            datinp_stop();
        }
    }

    ind.numifr = i;
    io::writeLine(nlog, "");
    io::writeFmt(nlog, "(a,i5)", "  Datinp; Number of instream flow stations (*.ifs) = ",
                 ind.numifr);
    ind.monisf = (average ? 1 : 0) + (monthly ? 2 : 0);
    io::close(unit::shared);
}
