// oprinp_qz: the sections of the named reservoir's storage program, for the rule in slot r.k.
// Both rules read the monthly switches and take two river nodes, source 1 (iopsou(1), iopsour 0)
// and source 2 (iopsou(3), required); Sou1 Ac and Sou2 Ac stay as on the card (iopsou(2),
// iopsou(4)).
//   type 54 "Kalvedo-Flow Partition": the Limit counts up to 10 records of four whole numbers,
//           begin month, begin day, end month, end day, into iopdes(4n-3..4n). Comment lines
//           (first item beginning '#') are passed over once, before the first record only.
//   type 53 "Kalvedo-Storage": the destination field begins "Multiple". With a Limit above 0 the
//           first record names the earlier type 54 rule whose percentages it uses (its slot in
//           iopsou(5)); the other Limit - 1 records (at most 20), each after its comment lines,
//           are "reservoir ID, account, percent": the reservoir (iopdes(2n-1), iopdesr 2, its ID
//           as read in ciopdex(2n-1)), an account of it above 0 (iopdes(2n)) and a percent whose
//           whole part is above 0 (ropdes(2n)).
// A Limit beyond the slots of the rule (53 above 21, 54 above 10) stops the run with the
// destination-count message. The storage rule has a base-flow and an enhanced destination only
// (the partition rule leaves two percents): a Limit above 3 stops the run too. After the last card the two rules must come as a pair.
// Lookups that fail stop the run in oprfind; a rule switched off at its card only passes over
// its records.
#include "control/control.h"
#include "rules_input/rules_input.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr int kUnit = unit::shared;
constexpr int kMaxStore = max_rule_slots / 2; // destinations of a type 53 rule
constexpr int kMaxWindows = 10;               // date windows of a type 54 rule (four slots each)

[[noreturn]] void cannotRead(const int& k) {
    oprinp_cannotReadMultiple(k);
    oprinp_stop();
}

// More destinations than the partition has percents.
[[noreturn]] void tooManyShares(const int& k) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", cid.corid(k));
    io::writeLine(ind.nlog, "          The flow partition (type 54) gives a base flow and an");
    io::writeLine(ind.nlog, "          enhanced percent: expect 1 or 2 destinations");
    io::writeFmt(ind.nlog, "(a,i5)", "          but oprlimit - 1 = ", opr2.ioprlim(k) - 1);
    io::writeLine(ind.nlog, "          Recommend you revise the operating rule file.");
    oprinp_stop();
}

[[noreturn]] void zeroShare(const int& k) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", cid.corid(k));
    for (const char* l : {"          Either the account, or Baseflow %, or ",
                          "          Enhanced baseflow % are = 0",
                          "          Recommend you correct your input data."})
        io::writeLine(ind.nlog, l);
    oprinp_stop();
}

// Sources 1 and 2, river nodes both.
void riverSources(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    int nx = 0;
    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx, r.ciopso1, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
    repx.iopsour(k) = 0;
    oprfind(type, 0, 0, k, 0, r.iprinto, opr2.iopsou(3, k), opr2.iopsou(4, k), nx, r.ciopso2, 0, 0,
            0.0f, opr2.ioprsw(k), r.cidvri);
}

void checkLimit(const int& k, const int& most) {
    if (opr2.ioprlim(k) <= most) return;
    oprinp_destinationCount(k, opr2.ioprlim(k));
    oprinp_stop();
}

// n records of a rule switched off at its card, the comment lines before each (every) or before
// the first only.
void passOver(const int& n, const bool& every) {
    std::string line;
    for (int i = 1; i <= n; ++i) {
        if ((every || i == 1) && oprinp_skipComments(kUnit, true) != IoStat::Ok) return;
        if (io::readLine(kUnit, line) != IoStat::Ok) return;
    }
}

void storage(OprRead& r) {
    const int k = r.k;
    const int type = opr2.ityopr(k);
    if (r.on && !oprinp_isMultiple(r.ciopde)) {
        oprinp_notMultiple(k);
        oprinp_stop();
    }
    if (!oprinp_monthlySwitches(r)) {
        std::string line;
        const int n = std::min(opr2.ioprlim(k), kMaxStore + 1);
        if (n > 0 && io::readLine(kUnit, line) == IoStat::Ok) passOver(n - 1, true);
        return;
    }
    riverSources(r);
    checkLimit(k, kMaxStore + 1);
    if (opr2.ioprlim(k) > 3) tooManyShares(k);

    int nx = 0;
    if (opr2.ioprlim(k) > 0) {
        FStr<12> cx;
        int iops2 = 0;
        oprfind(type, 24, 0, k, 0, r.iprinto, opr2.iopsou(5, k), iops2, nx, cx, 0, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
    }

    const int ndes = std::max(opr2.ioprlim(k) - 1, 0);
    for (int n = 1; n <= ndes; ++n) {
        FStr<12> cres;
        int iacct = 0;
        float pct = 0.0f;
        if (oprinp_skipComments(kUnit, true) != IoStat::Ok) cannotRead(k);
        if (io::readList(kUnit, cres, iacct, pct) != IoStat::Ok) cannotRead(k);
        oprfind(type, 2, 0, k, 0, r.iprinto, opr2.iopdes(2 * n - 1, k), iacct, nx, cres, 1, 0, 0.0f,
                opr2.ioprsw(k), r.cidvri);
        repx.iopdesr(k) = 2;
        opr2.iopdes(2 * n, k) = iacct;
        opr2.ropdes(k, 2 * n) = pct;
        oprc.ciopdex(2 * n - 1, k) = cres;
        // The whole part of the percent above 0: at least 1.
        if (!(std::trunc(pct) > 0.0f) || iacct <= 0) zeroShare(k);
    }
}

void flowPartition(OprRead& r) {
    const int k = r.k;
    if (!oprinp_monthlySwitches(r)) {
        passOver(std::min(opr2.ioprlim(k), kMaxWindows), false);
        return;
    }
    riverSources(r);
    checkLimit(k, kMaxWindows);

    const int n = opr2.ioprlim(k);
    if (n > 0 && oprinp_skipComments(kUnit, true) != IoStat::Ok) cannotRead(k);
    for (int i = 1; i <= n; ++i)
        if (io::readList(kUnit, opr2.iopdes.seq1(4 * i - 3, 4 * i, k)) != IoStat::Ok) cannotRead(k);
}
} // namespace

void oprinp_qz(OprRead& r) {
    if (opr2.ityopr(r.k) == 53)
        storage(r);
    else
        flowPartition(r);
}
