// outriv: the river data summary *.xrx (unit 33): one line per river node with its downstream
// node, whether it has base flow data (a stream gauge station of its ID) and historic stream data
// (its ID among the first year's records of *.rih, unit 3, positioned by the report driver), the
// diversion, instream flow and reservoir at it (the last of each kind, "0" for none), how many
// such activities it carries and the name of the last structure found; then the return flow table
// of every diversion with, per return entry, the receiving node and the structure kept for it.
// The first year of the historic file ends at the first record of another year, or at the end of
// the file once a record was read; a file that is not given is not read, and no node then has
// historic data.
#include "summaries.h"

#include "control/control.h"
#include "reports/reports.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

[[noreturn]] void outrivStop() { stopIn("Outriv"); }

} // namespace

void outriv() {
    const int nlog = ind.nlog;
    outtop(33, 1, 11);
    for (const char* s : {"#",
                          "# *******************************************************",
                          "#",
                          "#     Card 1   Control",
                          "#     format:  (a12, a24, a12, 2i8)",
                          "#",
                          "#     ID              River Station ID",
                          "#     Name:           River Station name",
                          "#     To:             Downstream river station ID",
                          "#     Base:           River Baseflow data 0=no, 1=yes",
                          "#     Hist:           River Historic data 0=no, 1=yes",
                          "#     Diversion ID:   Diversion location 0=no, ID=yes",
                          "#     InStream ID:    Instream flow location 0=no, ID=yes",
                          "#     Reservoir ID:   Reservoir location 0=no, ID=yes",
                          "#     Number:         Number of activities at this node",
                          "#     Structure Name: Diversion, Instream or Reservoir Name",
                          "#",
                          "#",
                          "# ID        Name                    To          "
                          "    Base    Hist"
                          " Diversion ID InStream ID  Reservoir ID "
                          "  Number Structure Name",
                          "#----------eb----------------------eb----------e"
                          "b------eb------e"
                          " b----------e b----------e b----------e"
                          " b------e b----------------------e",
                          "#"})
        io::writeLine(33, s);
    charx.filena = "*.rih";

    // The IDs of the first year of the historic file.
    std::unordered_map<std::string, int> hist; // the IDs of the list and their entries
    if (!io::isOpen(3)) {
        historicNotGiven(" Outriv;", "of stream flows (*.rih)");
    } else {
        int year0 = 0;
        for (;;) {
            int iyr = 0;
            FStr<12> id;
            const IoStat st = io::readFmt(3, "(i4, 1x, a12)", iyr, id);
            if (st == IoStat::Error) {
                ProblemText text;
                text.asRead = true;
                if (!logReadProblem(nlog, " Outriv;", 3, charx.filena.view(), text))
                    logEndOfFile(nlog, " Outriv; End of file # ", 3, charx.filena.view(),
                                 kFileNameLead, true);
                outrivStop();
            }
            if (st == IoStat::End) {
                // A file whose data hold the first year only ends its list.
                if (!hist.empty()) break;
                logEndOfFile(nlog, " Outriv; End of file # ", 3, charx.filena.view(), kFileNameLead,
                             true);
                outrivStop();
            }
            if (hist.empty()) year0 = iyr;
            if (iyr != year0) break;
            ++hist[std::string(id.view())];
        }
    }

    // The nodes, and the structure kept for each.
    const int numsta = ind.numsta;
    std::vector<FStr<12>> keptId((size_t)numsta + 1);
    std::vector<FStr<24>> keptName((size_t)numsta + 1);
    std::unordered_set<std::string> gauges;
    for (int k = 1; k <= ind.numrun; ++k) gauges.insert(std::string(cid.crunid(k).view()));
    // The structures at each node, in index order.
    std::vector<std::vector<int>> divAt((size_t)numsta + 1), ifrAt(divAt.size()),
        resAt(divAt.size());
    const auto at = [&](std::vector<std::vector<int>>& v, const int& is, const int& n) {
        if (is >= 1 && is <= numsta) v[(size_t)is].push_back(n);
    };
    for (int nd = 1; nd <= ind.numdiv; ++nd) at(divAt, dv1.idvsta(nd), nd);
    for (int ni = 1; ni <= ind.numifr; ++ni) at(ifrAt, ifr.ifrsta(ni), ni);
    for (int nr = 1; nr <= ind.numres; ++nr) at(resAt, rs2.irssta(nr), nr);
    const FStr<12> zero = "0";
    for (int is = 1; is <= numsta; ++is) {
        const std::string sid(cid.cstaid(is).view());
        int ibase = 0, ihist = 0, n = 0;
        FStr<12> cdiv = zero, cifr = zero, cres = zero;
        FStr<24> name;
        // Every gauge station and historic record of the node's ID counts.
        if (gauges.count(sid)) {
            ibase = 1;
            for (int k = 1; k <= ind.numrun; ++k)
                if (cid.crunid(k) == cid.cstaid(is)) ++n;
        }
        if (const auto h = hist.find(sid); h != hist.end()) {
            ihist = 1;
            n += h->second;
        }
        for (const int nd : divAt[(size_t)is]) {
            ++n;
            cdiv = cid.cdivid(nd);
            name = name1.divnam1(nd);
        }
        for (const int ni : ifrAt[(size_t)is]) {
            ++n;
            cifr = cid.cifrid(ni);
            name = name1.xfrnam1(ni);
        }
        for (const int nr : resAt[(size_t)is]) {
            ++n;
            cres = cid.cresid(nr);
            name = name1.resnam1(nr);
        }
        io::writeFmt(33, "(a12,a24,a12,2i8,3(1x,a12), 1x,i8, 1x, a24, 1x, i5)", cid.cstaid(is),
                     name1.stanam1(is), cid.cstadn(is), ibase, ihist, cdiv, cifr, cres, n, name,
                     is);
        FStr<12> kept = zero;
        if (!(cdiv == zero)) kept = cdiv;
        if (!(cifr == zero)) kept = cifr;
        if (!(cres == zero)) kept = cres;
        keptId[(size_t)is] = kept;
        keptName[(size_t)is] = name;
    }

    // The return flow table.
    io::writeLine(33, "");
    io::writeLine(33, "");
    io::writeLine(33, " Return Flow Information (assuming one user per ditch)");
    io::writeLine(33, "");
    io::writeLine(33, "Diver ID    Div Name                "
                      "Fr River ID Fr River Name            Percent "
                      "To River ID To River Name           "
                      "To Str ID   To Str Name");
    io::writeLine(33, "----------- ----------------------- "
                      "----------- ----------------------- -------- "
                      "----------- ----------------------- "
                      "----------- ----------------------- ");
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        const int is = dv1.idvsta(nd);
        io::writeFmt(33, "(a12, a24, a12, a24, f8.2, 1x, a12, a24, a12, a24)", cid.cdivid(nd),
                     name1.divnam1(nd), cid.cstaid(is), name1.stanam1(is));
        for (int k = dv2.nrtn(nd); k <= dv2.nrtn(nd + 1) - 1; ++k) {
            const int r = dv2.irnsta(k);
            io::writeFmt(33, "(72x, f8.2, 1x, a12, a24, a12, a24)", dv2.pcttot(k), cid.cstaid(r),
                         name1.stanam1(r), keptId[(size_t)r], keptName[(size_t)r]);
        }
    }
}
