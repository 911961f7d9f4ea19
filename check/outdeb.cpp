// outdeb: the water right list *.xwr (unit 11): every water right and operating rule in the
// priority order the allocation uses, most senior first, one line each (rates cfs, storage af).
// idat 1 (check mode) also writes the output request template *.xou (unit 21) listing every
// structure, stream gauge, other river node and operating rule, and the table of how much of
// each fixed dimension the data set uses, to the log; idat 0 (report mode) the list alone.
// nreach: the reach count shown in the dimension table.
#include "check.h"

#include <string>
#include <string_view>

#include "reports/reports.h"

namespace {

// The fields in order are rank, right ID, type, administration number, switch, two structure IDs,
// amount, unit, right name, two structure names, and last the kind and index. As in a Fortran
// format, output stops at the first field without a value, so one format serves the three line
// lengths: the right name ends in column 120, the first structure name in 146, the second in 172.
constexpr const char* kLine = "(i8, 1x,a12,1x, i8, 4x,f12.5, i8, 2x,a12, 1x,a12, f12.3, 1x, a1,1x, "
                              "a24, 2x,a24, 2x,a24, 20i4)";

// Kind codes of the priority list.
constexpr int kInstream = 1, kReservoir = 2, kDiversion = 3, kPower = 4, kRule = 5, kWell = 6;

// How much of a line is written: up to the right name, up to the first structure name, or all
// of it with the kind and index.
enum class Length { shortLine, firstName, full };

// One line of the list, its fields at their defaults.
struct RightLine {
    // The "-1" and -1 defaults are what the list prints for a field that does not apply, so a case
    // in fillLine sets just the fields its kind has.
    FStr<12> cwrid{"-1"};
    int ityp1 = 0;
    // Kept in double because the f12.5 column can show eleven significant digits, while a float
    // holds about seven; narrowing it could print two close priorities as the same number.
    double rrtemm = -1.0;
    int inoff = -1;
    FStr<12> cix{"-1"}, cix2{"-1"};
    float dcx = -1.0f;
    FStr<1> cu;
    FStr<24> namez, cname1, cname2;
    int nw2 = 0;
    // The instream, reservoir, diversion and power cases rely on this default; the rule and well
    // cases change it when they have less or more to show.
    Length length = Length::firstName;
};

// "# " and 120 underscores; the column underline: the fixed columns, then three names.
const std::string kUnderline120 = "# " + std::string(120, '_');
// The widths follow kLine and must change with it: the fixed part covers columns 1 to 95, through
// the unit letter, and the three runs of 24 underscores end in columns 120, 146 and 172, like the
// a24 name fields.
const std::string kColumnRule =
    "#_______ _____________ _______ _______________ _______ "
    " ____________ ____________   ___________" +
    (" " + std::string(24, '_') + "  " + std::string(24, '_') + "  " + std::string(24, '_'));

void writeHeading(const int& nf) {
    static const char* const head[] = {
        "#",
        "# *.xwr; Water Right Information",
    };
    for (const char* l : head) io::writeLine(nf, l);
    // ntorig is also the loop limit in writeList, so this count includes the operating rules as
    // well as the water rights.
    io::writeFmt(nf, "(a,i10)", "#        Number of rights = ", ind.ntorig);
    const std::string_view legend[] = {
        "#",
        kUnderline120,
        "#",
        "#",
        "# Where:",
        "#  1. Rank           = Water right basin rank",
        "#  2. Type           = Water right type",
        "#                   1=Instream,",
        "#                   2=Reservoir,",
        "#                   3=Diversion,",
        "#                   4=Power,",
        "#                   5=Operational,",
        "#                   6=Well,",
        "#  3. Admin #        = Administration Number",
        "#  4. On/Off (1)     = On or Off switch",
        "#                      0=off",
        "#                      1=on",
        "#                     +n=begin in year n",
        "#                     -n=stop in year n",
        "#  5. Str Id #1      = Primary structure for this right",
        "#  6. Str Id #2      = Secondary structure for this right "
        "(-1=N/A)"
        "#  7. Amount         = Decreed capacity & unit (c=CFS, a=AF)",
        "#  8. Right Name     = Water right name",
        "#  9. Str Name #1    = Primary structure for this right",
        "# 10. Str Name #2    = Secondary structure for this right "
        "(-1=N/A)",
        "#",
        "# (1) Certain operating rules may cause a structure to be",
        "#     be turned off since if it is controlled by an ",
        "operating rule",
        "#",
        "#",
        "#   Rank ID               Type         Admin #  On/Off "
        " Str ID #1    Str ID #2   "
        "        Amount"
        " Right Name                Str Name #1"
        "               Str Name #2",
        "#    (1) (2)               (3)             (4)     (5)"
        "  (6)          (7)                    (8) (9)"
        "                       (10)                       (11)",
        kColumnRule,
    };
    for (const std::string_view l : legend) io::writeLine(nf, l);
}

// The fields of priority entry (k, j).
RightLine fillLine(const int& k, const int& j) {
    // Starting from the defaults matters because no case fills every field.
    RightLine r;
    switch (k) {
    case kInstream: {
        r.ityp1 = 1;
        r.rrtemm = right.rfrnk(j);
        r.inoff = ifr.iifrsw(j);
        // Two indexes are in play in the right cases: j numbers the right and gives its rank,
        // switch, decree, ID and name, while the structure found through it gives the structure's
        // ID and name. Mixing them up would still print a plausible line.
        const int nf = ifr.iifrco(j);
        r.cix = cid.cifrid(nf);
        r.cname1 = name1.xfrnam1(nf);
        r.dcx = ifr.dcrifr(j);
        r.cu = "c";
        r.cwrid = cid.cisfwr(j);
        r.namez = names.namei(j);
        break;
    }
    case kReservoir: {
        r.ityp1 = 2;
        r.rrtemm = right.rrsnk(j);
        r.inoff = rs3.irsrsw(j);
        const int nr = rs3.iresco(1, j);
        r.cix = cid.cresid(nr);
        r.cname1 = name1.resnam1(nr);
        // A reservoir right is a storage volume, hence the unit "a", where the other decrees are
        // rates with "c".
        r.dcx = rs3.dcrres(j);
        r.cu = "a";
        r.cwrid = cid.creswr(j);
        r.namez = names.namer(j);
        break;
    }
    case kDiversion: {
        r.ityp1 = 3;
        r.rrtemm = right.rdvnk(j);
        r.inoff = dv3.idvrsw(j);
        const int nd = dv3.idivco(1, j);
        r.cix = cid.cdivid(nd);
        r.cname1 = name1.divnam1(nd);
        r.dcx = dv3.dcrdiv(j);
        r.cu = "c";
        r.cwrid = cid.crigid(j);
        r.namez = names.named(j);
        break;
    }
    case kPower:
        // No power rights are read; the line would carry the defaults and the power switch.
        // The administration numbers of power rights are not kept, so the default stands.
        r.ityp1 = 4;
        r.inoff = opr1.ipowsw(j);
        r.cu = "c";
        break;
    case kRule: {
        // Adding 100 keeps rule types apart from the kind codes 1 to 6: a rule of type 2 prints
        // 102 and cannot be taken for a reservoir right.
        r.ityp1 = 100 + opr2.ityopr(j);
        r.rrtemm = right.ropnk(j);
        r.inoff = opr2.ioprsw(j);
        // A rule has no decree here, so dcx stays at its default and the amount column reads
        // -1.000 with the unit "x".
        r.cu = "x";
        r.cwrid = cid.corid(j);
        r.namez = names.nameo(j);
        // The line stops after the rule's name unless one of the two branches below finds a
        // destination to name.
        r.length = Length::shortLine;
        // Only rule types 1 and 2 have their destination looked up; for other types the structure
        // ID columns stay at "-1". The test for 0 keeps a rule without a destination from indexing
        // the name tables.
        const int d = opr2.iopdes(1, j);
        if (d != 0 && opr2.ityopr(j) == 1) {
            r.cix = cid.cifrid(d);
            r.cname1 = name1.xfrnam1(d);
            r.length = Length::firstName;
        } else if (d != 0 && opr2.ityopr(j) == 2) {
            // The sign picks the table: 5 is diversion 5, and -5 is reservoir 5, whose index must
            // be negated before use.
            if (d > 0) {
                r.cix = cid.cdivid(d);
                r.cname1 = name1.divnam1(d);
            } else {
                r.cix = cid.cresid(-d);
                r.cname1 = name1.resnam1(-d);
            }
            r.length = Length::firstName;
        }
        break;
    }
    case kWell: {
        r.ityp1 = 6;
        r.rrtemm = welr.rdvnkw(j);
        r.inoff = wel.idvrsww(j);
        // The path is from right to well through idivcow, then from well to its diversion through
        // idivcow2, which is indexed by the well and not by the right.
        const int nw = wel.idivcow(1, j);
        r.cix = welc.cdividw(nw);
        r.cname1 = name1.divnamw1(nw);
        r.nw2 = wel.idivcow2(nw);
        // Only a positive value is an index into the diversion tables; otherwise the second ID
        // stays "-1".
        if (r.nw2 > 0) {
            r.cix2 = cid.cdivid(r.nw2);
            r.cname2 = name1.divnam1(r.nw2);
        }
        r.dcx = wel.dcrdivw(j);
        r.cu = "c";
        r.cwrid = welc.crigidw(j);
        r.namez = welc.namedw(j);
        // A well tied to a diversion is the one case that prints the second name, followed by the
        // kind code 6 and the right's index j.
        if (r.nw2 != 0) r.length = Length::full;
        break;
    }
    // An unknown kind still yields a line of defaults, so the printed ranks run on without a gap.
    default:
        break;
    }
    return r;
}

// Needs the priority order nwrord and its length ntorig already built, since the entries are
// printed in stored order and not sorted here.
void writeList(const int& nf) {
    outtop(nf, 1, 4);
    writeHeading(nf);
    for (int i = 1; i <= ind.ntorig; ++i) {
        // Row 1 of nwrord is the kind and row 2 the index within that kind's own table. With (3,
        // 7) stored at i = 5, the line shows rank 5 and describes diversion right 7.
        const int k = sy2.nwrord(1, i);
        const int j = sy2.nwrord(2, i);
        // Each run of operating rules is set off from the other rights by a line with a blank.
        if (i > 1 && (k == kRule) != (sy2.nwrord(1, i - 1) == kRule)) io::writeLine(nf, " ");
        const RightLine r = fillLine(k, j);
        // The calls differ only in how many trailing values they pass; the format then ends the
        // line after the last one.
        switch (r.length) {
        case Length::shortLine:
            io::writeFmt(nf, kLine, i, r.cwrid, r.ityp1, r.rrtemm, r.inoff, r.cix, r.cix2, r.dcx,
                         r.cu, r.namez);
            break;
        case Length::firstName:
            io::writeFmt(nf, kLine, i, r.cwrid, r.ityp1, r.rrtemm, r.inoff, r.cix, r.cix2, r.dcx,
                         r.cu, r.namez, r.cname1);
            break;
        case Length::full:
            io::writeFmt(nf, kLine, i, r.cwrid, r.ityp1, r.rrtemm, r.inoff, r.cix, r.cix2, r.dcx,
                         r.cu, r.namez, r.cname1, r.cname2, k, j);
            break;
        }
    }
}

// The output request template: every structure, gauge and other river node and every rule, in
// the layout the output request reader takes back. sy4.dumsta marks the nodes already listed.
void writeTemplate(const int& nf) {
    constexpr const char* kStation = "(a12, 1x, a24, 1x, a3, 1x, i5)";
    // dumsta is a shared work array, so it must be cleared before the first station line; a mark
    // left in it would drop a node from the "OTH" lines.
    for (int is = 1; is <= ind.numsta; ++is) sy4.dumsta(is) = 0.0f;
    static const char* const head[] = {
        "#",
        "# *.xou; Preliminary station request file",
        "#",
        "# Type (e.g. Diversion, StreamGage, Reservoir, InstreamFlow or Well)",
        "# ",
        "Diversion",
        "#",
        "# Parameter (e.g. Total_Supply, Sim_EOM, River_Outflow, ...)",
        "# ",
        "Total_Supply",
        "#",
        "# ID Name Type and Print Code (0=no, 1=yes);",
        "# Note: id = All prints all",
        "#       id = -999 = stop",
        "#       default is to turn on all stream gages (FLO)",
        "#",
        "# ID         Name                     Typ OnOff  ",
        "#b----------eb-----------------------eb-exb---e",
    };
    for (const char* l : head) io::writeLine(nf, l);
    // Writes one request line and marks the node is as listed. Callers pass 0 for is when there is
    // no node to mark, as for operating rules.
    const auto station = [&](const FStr<12>& id, const FStr<24>& name, const char* typ,
                             const int& print, const int& is) {
        io::writeFmt(nf, kStation, id, name, FStr<3>(typ), print);
        if (is > 0) sy4.dumsta(is) = 1.0f;
    };
    // No switch is tested here or in the loops below, so structures that are turned off are listed
    // too.
    for (int nd = 1; nd <= ind.numdiv; ++nd)
        station(cid.cdivid(nd), name1.divnam1(nd), "DIV", 0, dv1.idvsta(nd));
    for (int n = 1; n <= ind.numifr; ++n)
        station(cid.cifrid(n), name1.xfrnam1(n), "ISF", 0, ifr.ifrsta(n));
    for (int nr = 1; nr <= ind.numres; ++nr)
        station(cid.cresid(nr), name1.resnam1(nr), "RES", 0, rs2.irssta(nr));
    for (int nw = 1; nw <= wel.numdivw; ++nw)
        station(welc.cdividw(nw), name1.divnamw1(nw), "WEL", 0, wel.idvstaw(nw));
    // Gauges get print code 1 and the other types 0, which is the default the template's own
    // heading announces.
    for (int n = 1; n <= ind.numrun; ++n)
        station(cid.crunid(n), name1.runnam1(n), "FLO", 1, sy2.irusta(n));
    // Must follow the loops over structures and gauges, which set the marks. A node with a
    // diversion and a reservoir gets a DIV and a RES line but no OTH line; run earlier, this loop
    // would list such nodes again.
    for (int is = 1; is <= ind.numsta; ++is)
        if (sy4.dumsta(is) == 0.0f) station(cid.cstaid(is), name1.stanam1(is), "OTH", 0, 0);
    for (int k = 1; k <= ind.numopr; ++k) station(cid.corid(k), names.nameo(k), "OPR", 0, 0);
    // The end mark that the heading explains, padded to the 12 characters of the ID field.
    io::writeLine(nf, "-999        ");
}

// The dimension table: each fixed limit, the count the data set uses and what is left.
void writeDimensions(const int& nlog, const int& nreach) {
    // The form feed starts the table on a new page of the log.
    io::writeLine(nlog, "\f");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "          Dimension Allocation of Wadimora");
    io::writeLine(nlog, "");
    io::writeLine(nlog, "  Comment                                  "
                        "    MAXIMUM         USED        DELTA");
    io::writeLine(nlog, "  __________________________________________"
                        "  __________________________________");
    io::writeLine(nlog, "");
    // With delta false the last column prints 0 instead of maximum less used.
    struct Row {
        const char* label;
        int maximum, used;
        bool delta;
    };
    // The table is built on each call, so it shows the counts as they stand then. The daily delay
    // row turns months into days by whole years of 366: ndlymx 240 gives 20 x 366 = 7320, and
    // months beyond a whole year are dropped by the integer division.
    const Row rows[] = {
        {"   Stations (MAXsta, NUMSTA);              ", ind.maxsta, ind.numsta, true},
        {"   Streamflow gages (MAXrun, NUMRUN);      ", ind.maxrun, ind.numrun, true},
        {"   Stream Reaches (MAXrch, nreach) (1);    ", rchcom.maxrch, nreach, true},
        {"   Gages for baseflows (MAXbas)(1);        ", ind.maxbas, ind.numbas, true},
        {"   Diversion stations (MAXdiv, NUMDIV);    ", ind.maxdiv, ind.numdiv, true},
        {"   Diversion demands (MAXuse, NDIVIN);     ", ind.maxuse, ind.ndivin, true},
        {"   Diversion owners (MAXuse, NUMUSE);      ", ind.maxuse, ind.numuse, true},
        {"   Diversion rights (MAXdvr, NUMDVR);      ", ind.maxdvr, ind.numdvr, true},
        {"   Diversion accounts (MAXownD, NUMownD);  ", divownc.maxownd, divownc.numownd, true},
        {"   Div. Return Locations (MAXrtn, NUMRTN); ", ind.maxrtn, ind.numrtn, true},
        {"   Reservoirs stations (MAXres, NUMRES);   ", ind.maxres, ind.numres, true},
        {"   Res stations & accts (MAXres, NRSACT);  ", ind.maxres, ind.nrsact, true},
        {"   Reservoir accounts (MAXown, NUMOWN);    ", ind.maxown, ind.numown, true},
        {"   Reservoir rights (MAXrsr, NUMRSR);      ", ind.maxrsr, ind.numrsr, true},
        {"   Res. return flows (MAXrtnRP, numrtnRP); ", plancom.maxrtnrp, plancom.numrtnrp, true},
        {"   Replacement Reservoirs (MAXrep, irepn); ", ind.maxrep, ind.maxrep, false},
        {"   Instream stations (MAXifr, NUMIFR);     ", ind.maxifr, ind.numifr, true},
        {"   Instream rights (MAXfrr, NUMFRR);       ", ind.maxfrr, ind.numfrr, true},
        {"   Instream nodes / reach (MAXrea,NUMrea); ", ind.maxrea, ind.numrea, false},
        {"   Well stations (MAXdivw, NUMdivw);       ", wel.maxdivw, wel.numdivw, true},
        {"   Well rights (MAXdvrw, NUMdvrw);         ", wel.maxdvrw, wel.numdvrw, true},
        {"   Well Return Locations (MAXrtnw,NUMrtnw);", wel.maxrtnw, wel.numrtnw, true},
        {"   Well Dep Locations (MAXrtnw,NUMRTNw2);  ", wel.maxrtnw, wel.numrtnw2, true},
        {"   Plan types (MAXplnt, NUMplnt) (1);      ", plancom.maxplnt, plancom.maxplnt, false},
        {"   Plan stations (MAXplan, Numplan);       ", plancom.maxplan, plancom.numplan, true},
        {"   Plan Returns (MAXrtnpp, NUMrtnpp);      ", plancom.maxrtnpp, plancom.numrtnpp, true},
        {"   Delay Tables (MAXdly, NUMDLY);          ", ind.maxdly, ind.numdly, true},
        {"   Delay values months  (MAXdlm, NDLYMX);  ", ind.maxdlm, ind.ndlymx, true},
        {"   Delay values days  (MAXdld, NUMdld) (1);", daycom.maxdld, (ind.ndlymx / 12) * 366,
         true},
        {"   Precip (MAXpre, NUMPRE);                ", ind.maxpre, ind.numpre, true},
        {"   Evap (MAXeva, NUMEVA);                  ", ind.maxeva, ind.numeva, true},
        {"   Operation rights (MAXopr, NUMOPR);      ", ind.maxopr, ind.numopr, true},
        {"   Total structure rights (MAXnwr, NWRTOT);", ind.maxnwr, ind.nwrtot, true},
        {"   Total str + opr rights (MAXnwr, NTORIG);", ind.maxnwr, ind.ntorig, true},
        {"   Total CU groups (MAXgrp, NUMgrp) (1);   ", ind.maxgrp, ind.numgrp, true},
    };
    for (const Row& r : rows) {
        // A negative result means the count is above the limit; it is printed like any other and
        // stops nothing.
        const int delta = r.delta ? r.maximum - r.used : 0;
        io::writeFmt(nlog, "(a44, i11, 2i13)", FStr<44>(r.label), r.maximum, r.used, delta);
    }
    io::writeLine(nlog, "");
    io::writeLine(nlog, "   (1) Dimension used may be reported as 0 if an "
                        "option (e.g. daily model) or");
    io::writeLine(nlog, "       report (e.g. Cu Report) is not used.");
}

} // namespace

// The rights, the structure names and the priority order must be in place before the call. Any
// idat other than 1 ends after the list, and nreach is then not used.
void outdeb(const int& idat, const int& nreach) {
    writeList(11);
    if (idat != 1) return;
    writeTemplate(21);
    writeDimensions(ind.nlog, nreach);
}
