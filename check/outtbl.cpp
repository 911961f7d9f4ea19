// outtbl: the summary tables file *.xtb of the data check mode (unit 19).
//
// Numbered, comma-separated tables that describe the data set: the counts of the network's
// elements, one row per diversion, reservoir, instream flow, well, stream station and plan with
// its main attributes and its average annual demand or base flow, the return-flow and depletion
// tables, the water rights of each structure with running decree totals, and the operating
// rules grouped by the part of their ID before the first '.'. Called once, by the yearly check
// tables in the last study year, when the per-node totals of chktab are complete. Averages are
// those totals divided by the number of study years, in the unit the yearly tables used (af with
// iresop 2). numhis is the count of historic stream gauges: the Stream Flow count of the element
// table; the stream flow comparison table is written as its heading only (the check mode keeps
// no per-gauge node list or historic totals).
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "check.h"

namespace {

constexpr int kXtb = 19;
constexpr int kPage = 60; // item lines per page before the heading is written again

void put(const char* s) { io::writeLine(kXtb, s); }

// The mean of the positive monthly efficiencies of column j of eff(12, n), 0 when none is.
float effAve(const FArray<float, 2>& eff, int j) {
    float sum = 0.0f;
    int c = 0;
    for (int k = 1; k <= 12; ++k) {
        if (eff(k, j) > 0.0f) {
            sum = sum + eff(k, j);
            ++c;
        }
    }
    return c > 0 ? sum / (float)c : 0.0f;
}

// The demand type text of a demand data code 1 to 5; any other code keeps the text of the row
// written before (cdemx carries over rows and tables).
const FStr<8>& demType(int code, FStr<8>& cdemx) {
    static const char* const cdem[5] = {" Mon-Tot", " Ann-Tot", " Mon-Iwr", " Ann-Iwr", "    Zero"};
    if (code >= 1 && code <= 5) cdemx = cdem[code - 1];
    return cdemx;
}

// The page line counter of a table of one line per item: raised before the item; past a page
// the heading is written again and the item is the first of the new page.
template <class H> void nextItem(int& npp, H&& heading) {
    ++npp;
    if (npp > kPage) {
        heading();
        npp = 1;
    }
}

// Rights of each structure in file order: first(s) .. first(s + 1) - 1 index into `list`.
struct Buckets {
    std::vector<int> first, list;
};
template <class F> Buckets bucket(int nstr, int nrights, F&& owner) {
    Buckets b;
    b.first.assign((size_t)nstr + 2, 0);
    for (int k = 1; k <= nrights; ++k) {
        int s = owner(k);
        if (s >= 1 && s <= nstr) ++b.first[(size_t)s + 1];
    }
    for (int s = 1; s <= nstr; ++s) b.first[(size_t)s + 1] += b.first[(size_t)s];
    b.list.resize((size_t)b.first[(size_t)nstr + 1]);
    std::vector<int> at(b.first.begin(), b.first.end());
    for (int k = 1; k <= nrights; ++k) {
        int s = owner(k);
        if (s >= 1 && s <= nstr) b.list[(size_t)at[(size_t)s]++] = k;
    }
    return b;
}

// A water right table (diversion, instream, well rights in cfs): per structure its rights in
// file order with the running decree total, the switch and the page line counter; a structure's
// lines stay on one page.
template <class H, class S, class R>
void rightTable(int nstr, const Buckets& b, int& npp, H&& heading, S&& structure, R&& right) {
    for (int s = 1; s <= nstr; ++s) {
        float tot = 0.0f;
        for (int p = b.first[(size_t)s]; p < b.first[(size_t)s + 1]; ++p) {
            const int k = b.list[(size_t)p];
            const bool firstLine = p == b.first[(size_t)s];
            if (firstLine) {
                nextItem(npp, heading);
            } else {
                ++npp;
            }
            double rnk;
            float dcr;
            int isw;
            right(k, rnk, dcr, isw);
            tot = tot + dcr;
            if (firstLine) {
                const auto& [id, name] = structure(s);
                io::writeFmt(kXtb,
                             "(1x,i4,',',1x,a12,',',1x,a24,',',1x,f12.5,',',1x,f10.2,',',f10.2,"
                             "',',i8,',',i8)",
                             s, id, name, rnk, dcr, tot, isw, npp);
            } else {
                io::writeFmt(kXtb,
                             "(5x,',',13x,',',25x,',',1x,f12.5,',',1x,f10.2,',',f10.2,',',i8,',',"
                             "i8)",
                             rnk, dcr, tot, isw, npp);
            }
        }
    }
}

// One entry's line of a return or depletion table: the structure's number, ID and name on the
// first entry only, then the receiving node, its percent, the delay table's ID number and total,
// the net percent and the running net percent.
void returnLine(bool firstLine, int s, const FStr<12>& id, const FStr<24>& name, int node,
                float pct, int idl, float net, float cum) {
    if (firstLine) {
        io::writeFmt(kXtb,
                     "(i5,',',1x,a12,',',1x,a24,',',1x,a12,',',1x,a24,',',f8.2,',',i8,',',f8.2,"
                     "',',f8.2,',',f8.2)",
                     s, id, name, cid.cstaid(node), name1.stanam1(node), pct, sy3.irtnid(idl),
                     sy3.dlytot(idl), net, cum);
    } else {
        io::writeFmt(kXtb,
                     "(5x,',',13x,',',25x,',',1x,a12,',',1x,a24,',',f8.2,',',i8,',',f8.2,',',"
                     "f8.2,',',f8.2)",
                     cid.cstaid(node), name1.stanam1(node), pct, sy3.irtnid(idl), sy3.dlytot(idl),
                     net, cum);
    }
}

// The closing line of a return ("Loss") or depletion ("Salvage") table entry list.
void lossLine(const char* label, float pct, float cum) {
    io::writeFmt(kXtb,
                 "(5x,',',13x,',',25x,',',1x,a12,',',25x,',',8x,',',8x,',',8x,',',f8.2,',',"
                 "f8.2)",
                 FStr<12>(label), pct, cum);
}

// A return or depletion table over structures 1..nstr: entries first(s)..first(s + 1) - 1 of
// each structure that `listed` admits, then the closing line when its loss percent is above
// 0.001. Only the data lines count towards the page.
template <class H, class F, class L, class E>
void returnTable(int nstr, int& npp, H&& heading, F&& listed, L&& first, E&& entry,
                 const char* lossLabel) {
    for (int s = 1; s <= nstr; ++s) {
        if (!listed(s)) continue;
        const int j1 = first(s), j2 = first(s + 1) - 1;
        if (j2 < j1) continue;
        float cum = 0.0f;
        for (int j = j1; j <= j2; ++j) {
            if (j == j1) {
                nextItem(npp, heading);
            } else {
                ++npp;
            }
            entry(s, j, j == j1, cum);
        }
        const float los = entry.loss(s);
        if (los > 0.001f) {
            cum = cum + los;
            lossLine(lossLabel, los, cum);
        }
    }
}

// Return or depletion entries of one kind of structure: where the entry goes, its percent and
// its delay table, and the structure's loss percent.
struct ReturnKind {
    const FArray<int, 1>& node;
    const FArray<int, 1>& delay;
    const FArray<float, 1>& pct;
    const FArray<float, 1>& los;
    const FArray<FStr<12>, 1>& id;
    const FArray<FStr<24>, 1>& name;
    void operator()(int s, int j, bool firstLine, float& cum) const {
        const int idl = delay(j);
        const float net = pct(j) * sy3.dlytot(idl) / 100.0f;
        cum = cum + net;
        returnLine(firstLine, s, id(s), name(s), node(j), pct(j), idl, net, cum);
    }
    float loss(int s) const { return los(s); }
};

// ---- Tables 4.1.1a and 4.1.4a: network elements, stream flow comparison
void elementTables(int numhis) {
    const int n[6] = {ind.numdiv, ind.numres, ind.numifr, wel.numdivw, plancom.nplan, numhis};
    const char* const label[6] = {" Diversion      ,", " Reservoirs     ,", " Instream Flow  ,",
                                  " Wells          ,", " Plans          ,", " Stream Flow    ,"};
    put("");
    put("Table 4.1.1a");
    put("River Network Elements");
    put("");
    put(" Type           ,  Number");
    put(" ______________ ,________ ");
    int total = 0;
    for (int i = 0; i < 6; ++i) {
        io::writeFmt(kXtb, "(a17,i8)", label[i], n[i]);
        total += n[i];
    }
    put(" ______________ ,________,");
    io::writeFmt(kXtb, "(' Total          ,',i8)", total);

    put("");
    put("Table 4.1.4a");
    put("Stream Flow Comparison");
    io::writeFmt(kXtb, "('Average (af/yr), ',i4,',-,',i4)", ind.iystr, ind.iyend);
    put("");
    put("    #, ID          ,  Name                   ,   BaseFlow,   Historic, Difference");
    put("  ___, ____________, ________________________, __________, __________, __________");
}

// ---- Tables 4.2.1a, 4.2.1b, 4.2.5a: diversion structures, returns, rights
void diversionTables(float rn, FStr<8>& cdemx) {
    int npp = 0;
    auto head1 = [] {
        put("");
        put("Table 4.2.1a");
        put("Diversion Structure Summary");
        io::writeFmt(kXtb, "('Average ',i4,'-',i4)", ind.iystr, ind.iyend);
        put("");
        put("    #, ID          , Name                    , Location                , Cap-cfs,"
            " Area-ac, EffAve%, EffMax%,  Dem-af, DemType,  On/Off");
        put(" ____, ____________, ________________________, ________________________, _______,"
            " _______, _______, _______, _______, _______, _______");
    };
    head1();
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        nextItem(npp, head1);
        const int is = dv1.idvsta(nd);
        io::writeFmt(kXtb, "(1x,i4,',',1x,a12,',',1x,a24,',',1x,a24,',',5(f8.0,','),a8,',',i8)", nd,
                     cid.cdivid(nd), name1.divnam1(nd), name1.stanam1(is), dv1.divcap(nd),
                     dv1.area(nd), effAve(dv3.diveff, nd), tsfilec.effmax(nd),
                     chktab.dummy(is, 1) / rn, demType(dv1.idvcom(nd), cdemx), dv1.idivsw(nd));
    }

    npp = 0;
    auto head2 = [] {
        put("");
        put("Table 4.2.1b");
        put("Diversion Return Flow Summary");
        put("");
        put("     , Structure:  ,                         , Returns To: ,                       "
            "  ,        ,        ,");
        put("    #, ID          , Name                    , ID          , Name                  "
            "  ,       %,   Table, Sum Tbl,   Net %, Cum Net");
        put(" ____, ____________, ________________________, ____________, ______________________"
            "__, _______, _______, _______, _______, _______");
    };
    head2();
    returnTable(
        ind.numdiv, npp, head2, [](int nd) { return dv1.idivsw(nd) != 0; },
        [](int nd) { return dv2.nrtn(nd); },
        ReturnKind{dv2.irnsta, dv2.irtndl, dv2.pcttot, dv2.pctlos, cid.cdivid, name1.divnam1},
        "Loss");

    npp = 0;
    auto head3 = [] {
        put("");
        put("Table 4.2.5a");
        put("Diversion Water Right Summary (cfs)");
        put("");
        put("    #, ID          , Name                    , Admin #     ,     Decree, Cum Decree,"
            "  On/Off  Right #");
        put(" ____, ____________, ________________________, ____________, __________, __________,"
            " _______, _______");
    };
    head3();
    const Buckets b = bucket(ind.numdiv, ind.numdvr, [](int k) { return dv3.idivco(1, k); });
    rightTable(
        ind.numdiv, b, npp, head3,
        [](int nd) {
            return std::pair{cid.cdivid(nd), name1.divnam1(nd)};
        },
        [](int k, double& rnk, float& dcr, int& isw) {
            rnk = right.rdvnk(k);
            dcr = dv3.dcrdiv(k);
            isw = dv3.idvrsw(k);
        });
}

// ---- Tables 4.3.1a, 4.3.5a: reservoirs and their storage rights
void reservoirTables() {
    int npp = 0;
    auto head1 = [] {
        put("");
        put("Table 4.3.1a");
        put("Reservoir Structure Summary");
        put("");
        put("    #, ID          , Name                    , Location                ,   Cap. (af),"
            "    # Owners,  On/Off,");
        put(" ____, ____________, ________________________, ________________________, ___________,"
            " ___________, _______");
    };
    head1();
    for (int nr = 1; nr <= ind.numres; ++nr) {
        nextItem(npp, head1);
        io::writeFmt(kXtb,
                     "(1x,i4,',',1x,a12,',',1x,a24,',',1x,a24,',',1x,f11.0,',',1x,i11,',',i8)", nr,
                     cid.cresid(nr), name1.resnam1(nr), name1.stanam1(rs2.irssta(nr)),
                     rs1.volmax(nr), rs1.nowner(nr + 1) - rs1.nowner(nr), rs1.iressw(nr));
    }

    npp = 0;
    auto head2 = [] {
        put("");
        put("");
        put("Table 4.3.5a");
        put("Reservoir Water Right Summary (af)");
        put("");
        put("    #, ID          , Name                    , Admin #     ,     Decree,       Fill,"
            "  On/Off  Right #");
        put(" ____, ____________, ________________________, ____________, __________, __________,"
            " _______, _______");
    };
    head2();
    const Buckets b = bucket(ind.numres, ind.numrsr, [](int k) { return rs3.iresco(1, k); });
    for (int nr = 1; nr <= ind.numres; ++nr) {
        for (int p = b.first[(size_t)nr]; p < b.first[(size_t)nr + 1]; ++p) {
            const int k = b.list[(size_t)p];
            if (p == b.first[(size_t)nr]) {
                nextItem(npp, head2);
                io::writeFmt(kXtb,
                             "(1x,i4,',',1x,a12,',',1x,a24,',',1x,f12.5,',',1x,f10.2,',',1x,i10,"
                             "',',i8,',')",
                             nr, cid.cresid(nr), name1.resnam1(nr), right.rrsnk(k), rs3.dcrres(k),
                             account.n2fill(k), rs3.irsrsw(k));
            } else {
                ++npp;
                io::writeFmt(kXtb,
                             "(5x,',',13x,',',25x,',',1x,f12.5,',',1x,f10.2,',',1x,i10,',',i8,"
                             "',')",
                             right.rrsnk(k), rs3.dcrres(k), account.n2fill(k), rs3.irsrsw(k));
            }
        }
    }
}

// ---- Tables 5.4.1a, 5.4.3a: instream flows and their rights
void instreamTables(float rn, FStr<8>& cdemx) {
    int npp = 0;
    auto head1 = [] {
        put("");
        put("Table 5.4.1a");
        put("Instream Flow Structure Summary");
        io::writeFmt(kXtb, "('Average (af/yr) ,',i4,',-,',i4)", ind.iystr, ind.iyend);
        put("");
        put("    #, ID          , Name                    , Location                ,  Dem-af,"
            " DemType,  On/Off,");
        put(" ____, ____________, ________________________, ________________________, _______,"
            " _______, _______");
    };
    head1();
    for (int i = 1; i <= ind.numifr; ++i) {
        nextItem(npp, head1);
        const int is = ifr.ifrsta(i);
        io::writeFmt(kXtb, "(1x,i4,',',1x,a12,',',1x,a24,',',1x,a24,',',1x,f7.0,',',a8,',',i8)", i,
                     cid.cifrid(i), name1.xfrnam1(i), name1.stanam1(is), chktab.dummy(is, 2) / rn,
                     demType(ifr.iifcom(i), cdemx), ifr.ifrrsw(i));
    }

    npp = 0;
    auto head2 = [] {
        put("");
        put("");
        put("Table 5.4.3a");
        put("Instream Flow Water Right Summary (cfs)");
        put("");
        put("    #, ID          , Name                    ,      Admin #,     Decree, Cum Decree"
            "   On/Off, Right #");
        put(" ____, ____________, ________________________, ____________, __________, __________,"
            " _______, _______");
    };
    head2();
    const Buckets b = bucket(ind.numifr, ind.numfrr, [](int k) { return ifr.iifrco(k); });
    rightTable(
        ind.numifr, b, npp, head2,
        [](int i) {
            return std::pair{cid.cifrid(i), name1.xfrnam1(i)};
        },
        [](int k, double& rnk, float& dcr, int& isw) {
            rnk = right.rfrnk(k);
            dcr = ifr.dcrifr(k);
            isw = ifr.iifrsw(k);
        });
}

// ---- Tables 5.5.1a, 5.5.1b, 5.5.1c, 5.5.5a: wells, their returns, depletions and rights
void wellTables(float rn, FStr<8>& cdemx) {
    int npp = 0;
    auto head1 = [] {
        put("");
        put("Table 5.5.1a");
        put("Well Structure Summary");
        io::writeFmt(kXtb, "('Average ',i4,'-',i4)", ind.iystr, ind.iyend);
        put("");
        put("    #, Type, ID / Div ID , Name / Div ID           , Location                ,"
            " Cap-cfs, AreaTot, AreaSpr, EffAve%, EffFld%, EffSpr%,  Dem-af, DemType,  On/Off");
        put(" ____, ____, ____________, ________________________, ________________________,"
            " _______, _______, _______, _______, _______, _______, _______, _______, _______");
    };
    head1();
    int icount = 0; // wells without a linked diversion so far
    for (int nw = 1; nw <= wel.numdivw; ++nw) {
        nextItem(npp, head1);
        if (wel.idivcow2(nw) <= 0) ++icount;
        const int is = wel.idvstaw(nw);
        io::writeFmt(kXtb,
                     "(1x,i4,',',i4,',',1x,a12,',',1x,a24,',',1x,a24,',',7(f8.0,','),a8,',',"
                     "3i8)",
                     nw, wel.idivcow2(nw), welc.cdividw(nw), name1.divnamw1(nw), name1.stanam1(is),
                     wel.divcapw(nw), wel.areaw(nw), tsfilec.areasp(nw), effAve(wel.diveffw, nw),
                     tsfilec.effmaxw(nw), tsfilec.effmaxs(nw), chktab.dummy(is, 4) / rn,
                     demType(wel.idvcomw(nw), cdemx), wel.idivsww(nw), icount, wel.idvcomw(nw));
    }

    npp = 0;
    auto head2 = [] {
        put("");
        put("Table 5.5.1b");
        put("Well Return Flow Summary");
        put("");
        put("     , Structure:  ,                         , Returns To: ,                       "
            "  ,        ,        ,        ,        ,         ");
        put("    #, ID          , Name                    , ID          , Name                  "
            "  ,       %,   Table, Sum Tbl,   Net %,   Cum %,");
        put(" ____, ____________, ________________________, ____________, ______________________"
            "__, _______, _______, _______, _______, ________");
    };
    head2();
    auto on = [](int nw) { return wel.idivsww(nw) > 0; };
    returnTable(
        wel.numdivw, npp, head2, on, [](int nw) { return wel.nrtnw(nw); },
        ReturnKind{wel.irnstaw, wel.irtndlw, wel.pcttotw, wel.pctlosw, welc.cdividw,
                   name1.divnamw1},
        "Loss");

    npp = 0;
    auto head3 = [] {
        put("");
        put("Table 5.5.1c");
        put("Well Depletion Summary");
        put("");
        put("     , Structure:  ,                         , Depletes:   ,                       "
            "  ,        ,        ,");
        put("    #, ID          , Name                    , ID          , Name                  "
            "  ,       %,   Table, Sum Tbl,   Net %");
        put(" ____, ____________, ________________________, ____________, ______________________"
            "__, _______, _______, _______, _______");
    };
    head3();
    returnTable(
        wel.numdivw, npp, head3, on, [](int nw) { return wel.nrtnw2(nw); },
        ReturnKind{wel.irnstaw2, wel.irtndlw2, wel.pcttotw2, wel.pctlosw2, welc.cdividw,
                   name1.divnamw1},
        "Salvage");

    npp = 0;
    auto head4 = [] {
        put("");
        put("Table 5.5.5a");
        put("Well Water Right Summary (cfs)");
        put("");
        put("    #, ID          , Name                    , Admin #     ,     Decree, Cum Decree,"
            "  On/Off, Right #");
        put(" ____, ____________, ________________________, ____________, __________, __________,"
            " _______, _______");
    };
    head4();
    const Buckets b = bucket(wel.numdivw, wel.numdvrw, [](int k) { return wel.idivcow(1, k); });
    rightTable(
        wel.numdivw, b, npp, head4,
        [](int nw) {
            return std::pair{welc.cdividw(nw), name1.divnamw1(nw)};
        },
        [](int k, double& rnk, float& dcr, int& isw) {
            rnk = welr.rdvnkw(k);
            dcr = wel.dcrdivw(k);
            isw = wel.idvrsww(k);
        });
}

// ---- Base flow summary and plan data summary
void baseFlowAndPlanTables(float rn) {
    int npp = 0;
    auto head1 = [] {
        put("");
        put("Table N/A");
        put("Base Flow Summary");
        io::writeFmt(kXtb, "('Average (af/yr) ,',i4,',-,',i4)", ind.iystr, ind.iyend);
        put("");
        put("    #, ID          , Name                    ,       Gain, Total Flow");
        put(" ____, ____________, ________________________, __________,  __________");
    };
    head1();
    for (int j = 1; j <= ind.numrun; ++j) {
        nextItem(npp, head1);
        const int n = sy2.irusta(j);
        io::writeFmt(kXtb, "(1x,i4,',',1x,a12,',',1x,a24,',',1x,f10.0,',',1x,f10.0,',')", j,
                     cid.crunid(j), name1.runnam1(j), chktab.dummy(n, 3) / rn,
                     chktab.dum2(13, n) / rn);
    }

    put("");
    put("Table N/A");
    put("Plan Data Summary where:");
    for (int t = 1; t <= 12; ++t)
        io::writeFmt(kXtb, "(' Type ',i5,' = ',a25)", t, plancom.plntypx(t));
    put("");
    put("    #, ID          , Name                    , Type, Source");
    put(" ____, ____________, ________________________, ____, ____________");
    for (int np = 1; np <= plancom.nplan; ++np) {
        io::writeFmt(kXtb, "(1x,i4,',',1x,a12,',',1x,a24,',',i5,',',1x,a12)", np, plancom.pid(np),
                     name1.pname1(np), plancom.iplntyp(np), plancom.psource(np));
    }
}

// The destination of rule l as the rule tables show it: its ID and name, by rule type and, for
// the types from 23 on, by the kind of destination. False when the rule gets no line: no
// destination (index 0) or an index outside the stations of its kind.
bool ruleDestination(int l, FStr<12>& id, FStr<24>& name) {
    const int itx = opr2.ityopr(l);
    const int d = opr2.iopdes(1, l);
    auto instream = [&](int i) {
        if (i < 1 || i > ind.numifr) return false;
        id = cid.cifrid(i);
        name = name1.xfrnam1(i);
        return true;
    };
    auto reservoir = [&](int i) {
        if (i < 1 || i > ind.numres) return false;
        id = cid.cresid(i);
        name = name1.resnam1(i);
        return true;
    };
    auto diversion = [&](int i) {
        if (i < 1 || i > ind.numdiv) return false;
        id = cid.cdivid(i);
        name = name1.divnam1(i);
        return true;
    };
    auto well = [&](int i) {
        if (i < 1 || i > wel.numdivw) return false;
        id = welc.cdividw(i);
        name = name1.divnamw1(i);
        return true;
    };
    auto plan = [&](int i) {
        if (i > 10000) i -= 10000;
        if (i < 1 || i > plancom.nplan) return false;
        id = plancom.pid(i);
        name = name1.pname1(i);
        return true;
    };
    switch (itx) {
    case 1:
    case 15:
    case 17:
        return instream(d);
    case 2:
    case 3:
    case 4:
    case 11:
    case 14:
    case 45:
        return d > 0 ? diversion(d) : reservoir(-d);
    case 5:
    case 6:
    case 16:
        return reservoir(d);
    default:
        break;
    }
    if (itx <= 22) {
        id = oprc.ciopdex(1, l);
        name = "NA";
        return true;
    }
    switch (repx.iopdesr(l)) {
    case 1:
        return instream(d);
    case 2:
        return reservoir(std::abs(d));
    case 3:
        return diversion(d);
    case 6:
        return well(d);
    case 7:
        return plan(std::abs(d));
    default:
        return false;
    }
}

// ---- Tables 5.10.n: the operating rules in file order, one table per run of rules whose IDs
// share the part before the first '.'
void ruleTables() {
    FStr<12> name1c;      // the current group's key, blank at the start
    FStr<1> recres = "a"; // table letter
    int it = 0, n = 0;
    for (int l = 1; l <= ind.numopr; ++l) {
        const FStr<12>& namez = cid.corid(l);
        const int p = findex(namez.view(), ".");
        const FStr<12> name2 = p > 0 ? namez.view().substr(0, (size_t)p - 1) : namez.view();
        if (!(name2 == name1c)) {
            name1c = name2;
            n = 0;
            ++it;
            if (opr2.ityopr(l) > 10 || opr2.ioprsw(l) == 0) {
                put(" ");
                recres = "a";
            }
            put("");
            io::writeFmt(kXtb, "('Table 5.10.',i2,a1)", it, recres);
            io::writeFmt(kXtb, "('Operating Rules for ID = ',a12)", name1c);
            put("");
            put("     ,                         ,        Admin, Destination , Destination ,  ");
            put("    #, System                  ,       Number, ID          , Name            ,"
                "   Type");
            put("_____, _______________________, _____________,____________ , ________________,"
                " ______");
        }
        ++n;
        FStr<12> id;
        FStr<24> name;
        if (!ruleDestination(l, id, name)) continue;
        const int itx = opr2.ityopr(l);
        io::writeFmt(kXtb, "(i5,',',1x,a24,',',1x,f12.5,',',1x,a12,',',1x,a16,',',1x,i5)", n,
                     names.nameo(l), right.ropnk(l), id, name, itx);
    }
}

} // namespace

void outtbl(const int& numhis) {
    if (ind.maxoprin > 60) {
        io::writeLine(ind.nlog, "    Stopped in OutTbl");
        io::writeLine(ind.nlog, "    See the *.log file");
        io::writeLine(ind.nlog, "    Stopped in OutTbl; number of operating rules > 60");
        stopRun(1);
    }
    // The study period is never empty: the control input stops when iyend < iystr.
    const float rn = (float)(ind.iyend - ind.iystr + 1);
    FStr<8> cdemx; // demand type text, kept from row to row and from table to table

    elementTables(numhis);
    diversionTables(rn, cdemx);
    reservoirTables();
    instreamTables(rn, cdemx);
    if (wel.iwell != 0) wellTables(rn, cdemx);
    baseFlowAndPlanTables(rn);
    ruleTables();
}
