// oprinp_card: reads the next card of the operating rule file (unit 55) into slot r.k + 1.
//
// The card, version 2 (210 columns): ID, name, a field not kept, administration number (read
// straight into 8 bytes), extra-record count, on/off switch, destination ID and account,
// source 1 ID and account, source 2 ID and account, type, reuse plan, diversion type, loss
// percent, limit, first and last year. Version 1 is the first 151 columns (ID to type); its
// missing fields take: reuse plan "NA", diversion type "Diversion", loss 0, limit 9999 (integer
// form 0), years 0 to 9999. A file without a version line has each card read in the version 2
// layout and, when that read fails, again in the version 1 layout; its first card brings the
// version warning (once, unless the switch IOUTW1 is set).
//
// Conventions: a blank diversion type is "Diversion"; type 11 takes a limit below 0.001 as 9999
// (its integer form stays); on a version 2 card whose years add up to 0 or less the switch gives
// them (0 off: 0 and 0; 1: every year; n > 1: from year n; n < 0: through year -n); the IDs but
// the destination are left-adjusted; "N/A" (and for source 2 "0" or blank, for the reuse plan
// blank) becomes "NA"; the accounts and the count are truncated toward zero. Types 2, 3, 7 and 10
// keep the source 2 account in iopsou(6,k) (a positive one only with variable efficiency on).
//
// The data end, with numopr = the cards read, at the end of the file, a blank line, or a card
// whose ID is blank, "0" (in any column) or "End" in columns 1-3; the card that ends them is no
// rule. A read error, more than maxopr cards, and a type outside 1..60 stop the run.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;
const char* const kCardV2 = "(a12,a24,a12,f16.0,f8.0,i8,1x,a12,f8.0,1x,a12,f8.0,1x,a12,f8.0,i8,"
                            "1x,a12,1x,a12,1x,f8.0,f8.0,i8,i8)";
const char* const kCardV1 = "(a12,a24,a12,f16.0,f8.0,i8,1x,a12,f8.0,1x,a12,f8.0,1x,a12,f8.0,i8)";

// The fields of one card as read.
struct Card {
    FStr<12> id, na, dest, sou1, sou2, reuse, divtyp;
    FStr<24> name;
    double adm = 0.0;
    float dumc = 0.0f, destAc = 0.0f, sou1Ac = 0.0f, sou2Ac = 0.0f, loss = 0.0f, limit = 0.0f;
    int onoff = 0, type = 0, iobeg = 0, ioend = 0, limitInt = 0;
};

// A line of the file that cannot be read as a card: the file, the last ID read and the line
// itself, then the stop.
[[noreturn]] void readProblem(const OprRead& r) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,i4)", "  Oprinp; Problem reading file # ", kUnit);
    io::writeLine(nlog, std::string("          File name    = ").append(charx.filena.trim()));
    io::writeFmt(nlog, "(a,a12)", "          Last ID read = ", r.lastId);
    io::writeLine(nlog, "          ():");
    io::backspace(kUnit);
    FStr<256> rec;
    if (io::readFmt(kUnit, "(a256)", rec) != IoStat::Ok) {
        logRule(nlog);
        logEndOfFile(nlog, "  Oprinp; Problem. End of file # ", kUnit, charx.filena.view());
        oprinp_stop();
    }
    io::writeLine(nlog, rec.trim());
    io::writeLine(nlog, "");
    io::writeLine(nlog, "        Check input data of *.opr");
    io::writeLine(nlog, "        Also be sure Names and IDs have no blanks");
    io::writeLine(nlog, "        (e.g. revise \"My Name\" to \"My_Name\").");
    oprinp_stop();
}

[[noreturn]] void tooMany(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,i5)",
                 "  Oprinp; Problem with operating right        = ", r.lastId,
                 " too many operation rights in *.opr,  maximum = ", ind.maxopr,
                 " or number of operation rights plus comment is gt max * 2 = ", 2 * ind.maxopr);
    oprinp_stop();
}

[[noreturn]] void typeOutOfRange(const FStr<12>& id, const int& type) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,10x,a,i5,/,10x,a,i5)",
                 "  Oprinp; Problem with Operation right = ", id, "Operation type  = ", type,
                 "Allowable range = ", ind.maxoprin);
    oprinp_stop();
}

void versionWarning(const int& nlog) {
    logRule(nlog);
    io::writeLine(nlog, "  Oprinp; Warning the version of the operating rule");
    for (const char* l :
         {"file (*.opr) provided is not specified.", "Suggest you add the following to the",
          "first line of the operating rule (*.opr) file to",
          "indicate the version of the file being provided",
          "#FileFormatVersion X; where X is the version #",
          "See Section 4.13 of the documentation for more ", "additional information."})
        io::writeLine(nlog, std::string(12, ' ').append(l));
}

// An ID that ends the data: blank, "0" in any column, or "End" in columns 1-3.
bool endsData(const FStr<12>& id) {
    return id.blank() || id.adjustl() == "0" || id.sub(1, 3) == "End";
}

IoStat readV2(Card& c) {
    return io::readFmt(kUnit, kCardV2, c.id, c.name, c.na, c.adm, c.dumc, c.onoff, c.dest, c.destAc,
                       c.sou1, c.sou1Ac, c.sou2, c.sou2Ac, c.type, c.reuse, c.divtyp, c.loss,
                       c.limit, c.iobeg, c.ioend);
}

// Version 1 reads the first 151 columns; the fields it lacks take their version 1 values.
IoStat readV1(Card& c) {
    const IoStat st = io::readFmt(kUnit, kCardV1, c.id, c.name, c.na, c.adm, c.dumc, c.onoff,
                                  c.dest, c.destAc, c.sou1, c.sou1Ac, c.sou2, c.sou2Ac, c.type);
    c.reuse = "NA";
    c.divtyp = "Diversion";
    c.loss = 0.0f;
    c.limit = 9999.0f;
    c.limitInt = 0;
    c.iobeg = 0;
    c.ioend = 9999;
    return st;
}

// The card in the layout of the file's version; a file without a version line tries version 2,
// then version 1 on the same line. End: the file has no further line.
IoStat readCard(OprRead& r, Card& c) {
    const int nlog = ind.nlog;
    const bool trace = logging.log_iout == 1;
    IoStat st;
    int read = r.version;
    if (r.version == 1) {
        st = readV1(c);
    } else {
        c = Card();
        st = readV2(c);
        read = 2;
        if (st == IoStat::Error && r.version == 0) {
            io::backspace(kUnit);
            c = Card();
            st = readV1(c);
            read = 1;
        }
    }
    if (st != IoStat::Ok) return st;
    // The integer form of the limit is its truncation, after a version 2 read only; a limit
    // beyond the integer range is a field that cannot be read.
    if (read == 2 && !intFromFile(c.limit, c.limitInt)) return IoStat::Error;
    if (trace) io::writeFmt(nlog, "(a,i2)", "  Oprinp; Card read in the layout of version ", read);
    if (r.version == 0) {
        if (!r.warned && logging.log_ioutw1 == 0) versionWarning(nlog);
        r.warned = true;
    }
    return IoStat::Ok;
}

// "N/A" in the first columns, and the other words a field takes for "none", become "NA".
void normalise(FStr<12>& reuse, FStr<12>& sou2, FStr<12>& dest) {
    if (reuse.sub(1, 3) == "N/A" || reuse.blank()) reuse = "NA";
    if (sou2.sub(1, 3) == "N/A" || sou2.sub(1, 2) == "0 " || sou2.sub(1, 2) == "  ") sou2 = "NA";
    if (dest.sub(1, 3) == "N/A") dest = "NA";
}

// The on/off switch as years, on a card whose years add up to 0 or less.
void yearsFromSwitch(int k) {
    const int sw = opr2.ioprsw(k);
    if (opr2.iobeg(k) + opr2.ioend(k) > 0) return;
    opr2.iobeg(k) = sw > 1 ? sw : 0;
    opr2.ioend(k) = sw == 0 ? 0 : (sw < 0 ? -sw : 9999);
}

void echo(const int& nlog, int k, const Card& c) {
    io::writeFmt(nlog,
                 "(a12,a24,a12,f16.5,f8.0,i8,1x,a12,f8.0,1x,a12,f8.0,1x,a12,f8.0,i8,1x,a12,1x,"
                 "a12,1x,f8.0,f8.0,i8,i8,i5)",
                 c.id, c.name, c.na, c.adm, c.dumc, opr2.ioprsw(k), c.dest, c.destAc, c.sou1,
                 c.sou1Ac, c.sou2, c.sou2Ac, opr2.ityopr(k), c.reuse, oprc.cdivtyp(k),
                 opr2.oprloss(k), opr2.oprlimit(k), opr2.iobeg(k), opr2.ioend(k), k);
}
} // namespace

bool oprinp_card(OprRead& r) {
    const int nlog = ind.nlog;

    // Comments before the card; the end of the file or a blank line end the data.
    int iocode = 0;
    comment(kUnit, nlog, iocode, ind.nchk, 0);
    if (iocode == 3) readProblem(r);
    if (iocode == 2) {
        ind.numopr = r.k;
        return false;
    }

    // One card more than the record holds stops the run, unless the line only ends the data.
    if (r.k + 1 > ind.maxopr) {
        FStr<12> id;
        if (io::readFmt(kUnit, "(a12)", id) == IoStat::Ok && endsData(id)) {
            ind.numopr = r.k;
            return false;
        }
        tooMany(r);
    }
    const int k = ++r.k;

    Card c;
    const IoStat st = readCard(r, c);
    if (st == IoStat::End) {
        ind.numopr = k - 1;
        return false;
    }
    if (st == IoStat::Error) readProblem(r);

    // The card's own fields go to slot k, also for the card that ends the data.
    names.nameo(k) = c.name;
    opr2.ioprsw(k) = c.onoff;
    opr2.ityopr(k) = c.type;
    opr2.oprloss(k) = c.loss;
    opr2.oprlimit(k) = c.limit;
    opr2.ioprlim(k) = c.limitInt;
    opr2.iobeg(k) = c.iobeg;
    opr2.ioend(k) = c.ioend;
    oprc.cdivtyp(k) = c.divtyp;
    if (oprc.cdivtyp(k).blank()) oprc.cdivtyp(k) = "Diversion";
    if (c.type == 11 && opr2.oprlimit(k) < 0.001f) opr2.oprlimit(k) = 9999.0f;

    if (endsData(c.id)) {
        ind.numopr = k - 1;
        return false;
    }

    yearsFromSwitch(k);
    c.id = c.id.adjustl();
    c.sou1 = c.sou1.adjustl();
    c.sou2 = c.sou2.adjustl();
    c.reuse = c.reuse.adjustl();
    r.lastId = c.id;

    int destAc = 0, sou1Ac = 0, sou2Ac = 0;
    if (!intFromFile(c.destAc, destAc) || !intFromFile(c.sou1Ac, sou1Ac) ||
        !intFromFile(c.sou2Ac, sou2Ac) || !intFromFile(c.dumc, r.idumc))
        readProblem(r);
    opr2.iopdes(2, k) = destAc;
    opr2.iopsou(2, k) = sou1Ac;
    opr2.iopsou(4, k) = sou2Ac;

    if (oprc.cdivtyp(k).sub(1, 9) == "Depletion") opr2.ideplete = 1;
    if (c.type == 24 || c.type == 25) opr2.iexchang = 1;

    normalise(c.reuse, c.sou2, c.dest);
    oprc.ciopdex(1, k) = c.dest;
    oprc.ciopdex2(k) = "NA";
    oprc.ciopsox(1, k) = c.sou1;
    oprc.creusex(k) = c.reuse;
    oprc.ciopsox2(k) = c.sou2;
    r.cidvri = c.id;
    r.ciopde = c.dest;
    r.ciopso1 = c.sou1;
    r.ciopso2 = c.sou2;
    r.creuse = c.reuse;
    r.ciopso1x = c.sou1Ac;

    if (c.type == 13 || c.type == 14 || c.type == 15 || c.type == 45 || c.type == 47)
        opr2.isetopr(c.type) = 1;
    if (c.type == 51) opr2.isetopr(51) = k;

    // These types keep the source 2 account apart; a positive one counts only with variable
    // efficiency on.
    if (c.type == 2 || c.type == 3 || c.type == 7 || c.type == 10) {
        opr2.iopsou(6, k) = opr2.iopsou(4, k);
        if (opr2.iopsou(6, k) > 0) {
            opr2.iopsou(4, k) = 0;
            if (effmaxc.ieffmax <= 0) opr2.iopsou(6, k) = 0;
        }
    }

    cid.corid(k) = c.id;
    right.ropnk(k) = c.adm;

    if (c.type < 1 || c.type > ind.maxoprin) typeOutOfRange(c.id, c.type);
    r.ntype(c.type) += 1;
    addRuleToIndexes(k);

    if (logging.log_iout == 1) echo(nlog, k, c);
    if (logging.log_iout == 3)
        io::writeFmt(nlog, "(a,i5,1x,a12,3i8)", "  Oprinp; Operating Rule dates ", k, c.id,
                     opr2.ioprsw(k), opr2.iobeg(k), opr2.ioend(k));

    r.on = opr2.ioprsw(k) != 0;
    if (!r.on) ++r.koff;
    return true;
}

void oprinp_readProblem(const OprRead& r) { readProblem(r); }
