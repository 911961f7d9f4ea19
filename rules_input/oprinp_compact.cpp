// oprinp_compact: the sections of the compact rules, types 13 "La Plata Compact", 17 "Rio Grande
// Compact - RG" and 18 "Rio Grande Compact - CR", for the rule in slot r.k.
//   type 13: monthly switches and carriers; destination an instream flow station (iopdes(1),
//           account 1, iopdesr 1); source 1 a river node (iopsou(1)); source 2 an instream flow
//           right (iopsou(3), iopsour 11), switched off for the run since the rule serves its
//           demand. The station must lie at or below the source node.
//   types 17, 18 (compact c = 1, 2): a second record in the card's columns follows the card:
//           columns 65-72 and 73-80 the two debt values (qdebt(c), qdebtx(c); a second value
//           whose whole part is -1 means no limit, 9999999), then three IDs of 12 columns each
//           followed by an integer of 8 (94-101, 115-122, 136-143) into iopsou(6), iopsou(8),
//           iopsou(10). The run's flag irg1 or irg2 is set and numrg = 2. Then the monthly
//           switches (no carriers); destination an instream flow station whose monthly demand
//           comes from the demand file (iifcom 1 or 3); sources 1 and 2 river nodes (iopsou(1),
//           iopsou(3)); type 18 also the river node of the second record's first ID (iopsou(5)).
// Lookups that fail stop the run in oprfind; a rule switched off at its card only passes over
// its records.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <string>

namespace {
constexpr int kUnit = unit::shared;
constexpr const char* kSecond = "(64x,f8.0,f8.0,1x,a12,i8,1x,a12,i8,1x,a12,i8)";

void compact13(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0, noAcc = 0;
    oprfind(type, 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopdesr(k) = 1;
    const int idest = ifr.ifrsta(opr2.iopdes(1, k));
    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 0;
    const int isource = opr2.iopsou(1, k);
    oprfind(type, 11, 0, k, 1, r.iprinto, opr2.iopsou(3, k), noAcc, nx, r.ciopso2, 0, 0, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 11;
    io::writeList(ind.nlog, " Oprinp; ", isource, idest, sy2.ndnnod(isource));
    int iss = isource;
    oprdown(ind.nlog, ind.maxsta, sy2.ndnnod(isource), iss, idest, sy2.idncod, r.cidvri,
            cid.cstaid(isource), cid.cstaid(idest));
}

// The end of the file where the second record of a type 17 or 18 rule is due: the rule could
// not run, so the reading stops.
[[noreturn]] void secondRecordMissing(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,/,a)",
                 "  Oprinp; Problem with Operational right = ", r.cidvri,
                 "          Operation type                 = ", opr2.ityopr(r.k),
                 "          The file ends where its second record (debt values",
                 "          and compact data) is expected");
    oprinp_stop();
}

[[noreturn]] void dataSourceNot1Or3(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,5(/,10x,a))",
                 "  Oprinp; Problem with Operational right = ", r.cidvri,
                 "    The Rio Grande compact requires the instream flow",
                 "    station file (*.ifs) associated with the destination",
                 "    instream flow have a monthly data source ",
                 "    (iifcom) = 1 if data is provided in *.ifm or ",
                 "    (iifcom) = 3 if data is provided in *.rfg");
    oprinp_stop();
}

// A payback year (columns 65-72 of the second record) that no whole number holds.
[[noreturn]] void paybackYearTooLarge(const OprRead& r, const float& qdebt1) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5)",
                 "  Oprinp; Problem with Operational right = ", r.cidvri,
                 "          Operation type                 = ", opr2.ityopr(r.k));
    io::writeLine(ind.nlog, "          The payback year (field 1 of its second record, columns "
                            "65-72) is " +
                                realText(qdebt1) + ",");
    io::writeLine(ind.nlog, "          beyond what a whole number holds");
    io::writeLine(ind.nlog, std::string("          File name = ").append(charx.filena.trim()));
    oprinp_stop();
}

void compact17(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    const int c = type == 17 ? 1 : 2;

    float qdebt1 = 0.0f, qdebt2 = 0.0f;
    FStr<12> ciopso3, ciopso4, ciopso5;
    const IoStat st = io::readFmt(kUnit, kSecond, qdebt1, qdebt2, ciopso3, opr2.iopsou(6, k),
                                  ciopso4, opr2.iopsou(8, k), ciopso5, opr2.iopsou(10, k));
    if (st == IoStat::End) secondRecordMissing(r);
    if (st == IoStat::Error) oprinp_readProblem(r);
    if (logging.log_iout == 1)
        io::writeFmt(ind.nlog, kSecond, qdebt1, qdebt2, ciopso3, opr2.iopsou(6, k), ciopso4,
                     opr2.iopsou(8, k), ciopso5, opr2.iopsou(10, k));

    // The first value is the payback year, taken as a whole number by the rule.
    int payback = 0;
    if (!intFromFile(qdebt1, payback)) paybackYearTooLarge(r, qdebt1);

    if (type == 17)
        opr2.irg1 = 1;
    else
        opr2.irg2 = 1;
    opr2.numrg = 2;
    opr2.qdebt(c) = qdebt1;
    opr2.qdebtx(c) = qdebt2;
    // Its whole part -1: -2 < value <= -1.
    if (qdebt2 > -2.0f && qdebt2 <= -1.0f) opr2.qdebtx(c) = 9999999.0f;

    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(type, 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 0, 0.0f, opr2.ioprsw(k),
            r.cidvri);

    oprfind(type, 1, 0, k, 0, r.iprinto, opr2.iopdes(1, k), opr2.iopdes(2, k), nx, r.ciopde, 1, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    const int ix = opr2.iopdes(1, k);
    if (ifr.iifcom(ix) != 1 && ifr.iifcom(ix) != 3) {
        if (type == 17) io::writeList(ind.nlog, "  Oprinp; iifcom(ix)", ix, ifr.iifcom(ix));
        dataSourceNot1Or3(r);
    }

    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 0;
    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx, r.ciopso2, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    if (type == 18)
        oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(5, k), opr2.iopsou(6, k), nx, ciopso3, 0,
                0, 0.0f, opr2.ioprsw(k), r.cidvri);
}

// A type 17 or 18 rule switched off at its card: its second record and its monthly switches are
// passed over; nothing of them is kept.
void passOver17(OprRead& r) {
    const int k = r.k;
    std::string line;
    if (io::readLine(kUnit, line) != IoStat::Ok) return;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, 1, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
}
} // namespace

void oprinp_compact(OprRead& r) {
    const int type = opr2.ityopr(r.k);
    if (type == 13) {
        if (!oprinp_extraRecords(r)) return;
        compact13(r);
        return;
    }
    if (!r.on) {
        passOver17(r);
        return;
    }
    compact17(r);
}
