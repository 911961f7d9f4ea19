// oprfind_rec: the extra records of an operating rule, read by oprfind under the kinds 20 to 27
// from the operating rule file (unit 55), each read starting on a new line, into slot k.
//
//   20 monthly switches: imonsw(k, 1..12) = 1, then by the count idumx (the card's "# Str"):
//      0 or -8 nothing read; 12 or <= -12 one free-format record of 12 integers; another
//      positive count nothing read and nx = -1; -1..-11 (not -8) nx = -1 and, with istop 0,
//      the count message and the stop.
//   21 carriers: n = idumx (12: none; negative: abs(n) - 12) identifiers in fixed columns 37-156,
//      ten a line, into cntern(1..n); each is looked up among the diversions (the last equal
//      one wins) into intern(k, i); nx = n when carriers were read.
//   22 limits: one free-format record of 13 reals into oprmax(k, 1..13), af.
//   23 carriers with loss: n as kind 21 records of identifier, loss percent and type word
//      ("Carrier..." 1, a diversion; "Return..." 2, a river node; the last equal one wins) into
//      cntern(i), oprlossc(k, i), internt(k, i) and intern(k, i).
//   24 associated rule: one identifier into cx, found among the rules 1..k-1 (first) into iops1.
//   26 monthly efficiencies: one free-format record of 12 reals into opreff(1..12, k), percent.
//   27 associated rule and a number: identifier into cx and an integer into iops2, found as 24.
// A carrier or rule not found stops the run with istop 0 and is passed over otherwise (a carrier
// keeps intern(k, i) as it was). A record that cannot be read stops the run. At most maxcary
// carriers: a count beyond it stops the run with a message.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
constexpr int kUnit = unit::shared;

// The first line of the read-problem messages.
void problemHead(const int& ityopr1, const int& itype, const FStr<12>& cidvri, const char* kind) {
    io::writeFmt(ind.nlog,
                 std::string("(/,72('_'),/,' Oprfind; Problem with *.opr rule ID = ',a12,"
                             "' type ',i5,' ") +
                     kind,
                 cidvri, ityopr1, itype);
}

// A record of kinds 20 to 23 that cannot be read, and the end of the file in kind 26.
[[noreturn]] void cannotRead(const int& ityopr1, const int& itype, const FStr<12>& cidvri) {
    problemHead(ityopr1, itype, cidvri, "Data Type ',i4)");
    io::writeLine(ind.nlog, "          Cannot read monthly on/off or intervening structures");
    io::writeLine(ind.nlog, "          or (for a Oprfind type 24 or 25) exchange % and ");
    io::writeLine(ind.nlog, "          13 max exchange values (one per month plus an annual)");
    oprfind_stop();
}

[[noreturn]] void cannotReadEfficiency(const int& ityopr1, const int& itype,
                                       const FStr<12>& cidvri) {
    problemHead(ityopr1, itype, cidvri, "Data Type ',i4)");
    io::writeLine(ind.nlog, "          Cannot read monthly efficiency data");
    io::writeLine(ind.nlog, "          Note a type 26 rule with source 2 = a T&C Plan");
    io::writeLine(ind.nlog, "          requires monthly efficiency data");
    io::writeLine(ind.nlog, "          Recommend you revise your operating rule file");
    oprfind_stop();
}

[[noreturn]] void cannotReadRule(const int& ityopr1, const int& itype, const FStr<12>& cidvri) {
    problemHead(ityopr1, itype, cidvri, "Data Type ',i4)");
    io::writeLine(ind.nlog, "          Cannot read the operating rule associated with a monthly");
    io::writeLine(ind.nlog, "          or annual limitation adjustment");
    oprfind_stop();
}

// "  Oprfind;  Problem Operating Right <rule ID>", the head of the carrier messages.
void operatingRightHead(const FStr<12>& cidvri) {
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Oprfind; ',a8,' Operating Right ',a12)", "Problem",
                 cidvri);
}

[[noreturn]] void badCount(const int& idumx, const FStr<12>& cidvri) {
    operatingRightHead(cidvri);
    io::writeFmt(ind.nlog,
                 "(11x,' Do not expect ',i8,' structures or',/,"
                 "11x,' month codes for this type of operating rule.',/,"
                 "11x,' Note: a negative value indicates 12 monthly codes will',/,"
                 "11x,' be provided plus iabs(n)-12 intervening structures')",
                 idumx);
    oprfind_stop();
}

[[noreturn]] void tooManyCarriers(int n, const FStr<12>& cidvri) {
    operatingRightHead(cidvri);
    io::writeFmt(ind.nlog,
                 "(11x,' The number of intervening structures = ',i5,/,"
                 "11x,' is more than the maximum              = ',i5,/,"
                 "11x,' Recommend you adjust accordingly')",
                 n, wel.maxcary);
    oprfind_stop();
}

[[noreturn]] void carrierNotFound(const FStr<12>& carrier, const FStr<12>& cidvri) {
    operatingRightHead(cidvri);
    io::writeFmt(ind.nlog,
                 "(11x,' Cannot find intervening ID  ',a12,/,"
                 "11x,' or the structure type specified is incorrect. Note:',/,"
                 "11x,' The the first structure must be type = Carrier.',/,"
                 "11x,' If the intervening structure has type = Carrier it',/,"
                 "11x,' must be in the diversion station file (*.dds)',/,"
                 "11x,' If the intervening structure has type = Return',/,"
                 "11x,' it must be in the river network file (*.rin)',/,"
                 "11x,' Recommend you adjust accordingly')",
                 carrier);
    oprfind_stop();
}

[[noreturn]] void carrierType(const int& ityopr1, const int& itype, const FStr<12>& word,
                              const FStr<12>& cidvri) {
    problemHead(ityopr1, itype, cidvri, "Data type ',i5)");
    io::writeLine(ind.nlog, "          Wadimora Version 12.28 and greater require a data");
    io::writeLine(ind.nlog, "          type when intervening structures with loss are simulated");
    io::writeFmt(ind.nlog, "('          Carrier Type = ',a12)", word);
    io::writeLine(ind.nlog, "          It should be = Carrier or");
    io::writeLine(ind.nlog, "                       = Return");
    io::writeLine(ind.nlog,
                  "          Following is an example carrier (Dem_Tunnel) that looses 5%");
    io::writeLine(ind.nlog, "          Dem_Tunnel 5  Carrier");
    oprfind_stop();
}

[[noreturn]] void firstNotCarrier(const FStr<12>& word, const FStr<12>& cidvri) {
    operatingRightHead(cidvri);
    io::writeFmt(ind.nlog,
                 "(11x,' The first intervening structure has type = ',a12,/,"
                 "11x,' It should be type = Carrier',/,11x,' Recommend you adjust accordingly')",
                 word);
    oprfind_stop();
}

[[noreturn]] void returnWithLoss(const FStr<12>& word, const float& loss, const FStr<12>& cidvri) {
    operatingRightHead(cidvri);
    io::writeFmt(ind.nlog,
                 "(11x,' The intervening structure has type = ',a12,/,"
                 "11x,' and a carrier loss = ',f8.2,/,"
                 "11x,' Return types are not allowed to have carrier losses',/,"
                 "11x,' Recommend you adjust accordingly')",
                 word, loss);
    oprfind_stop();
}

[[noreturn]] void lossRange(const int& ityopr1, const int& itype, const float& loss,
                            const FStr<12>& cidvri) {
    problemHead(ityopr1, itype, cidvri, "Data type ',i5)");
    io::writeFmt(ind.nlog,
                 "('          Carrier loss = ',f8.2,' (%)',/,"
                 "'          It should be between 0% and 100%.')",
                 loss);
    oprfind_stop();
}

// The number of carriers the count announces: 12 none, a negative count abs(n) - 12.
int carrierCount(const int& idumx, const FStr<12>& cidvri) {
    int n = idumx;
    if (n == 12) return 0;
    if (n < 0) n = -n - 12;
    if (n <= 0) return 0;
    if (n > wel.maxcary) tooManyCarriers(n, cidvri);
    return n;
}

void monthlySwitches(const int& ityopr1, const int& idumx, const int& k, int& nx, const int& istop,
                     const FStr<12>& cidvri) {
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    if (idumx == 0 || idumx == -8) return;
    if (idumx == 12 || idumx <= -12) {
        if (io::readList(kUnit, opr1.imonsw.seq2(k, 1, 12)) != IoStat::Ok)
            cannotRead(ityopr1, 20, cidvri);
        return;
    }
    nx = -1;
    if (idumx > 0) return;
    if (istop == 0) badCount(idumx, cidvri);
}

void carriers(const int& ityopr1, const int& idumx, const int& k, int& nx, const int& istop,
              const FStr<12>& cidvri) {
    const int n = carrierCount(idumx, cidvri);
    if (n == 0) return;
    if (io::readFmt(kUnit, "(36x,10a12)", cid.cntern.seq(1, n)) != IoStat::Ok)
        cannotRead(ityopr1, 21, cidvri);
    nx = n;
    for (int i = 1; i <= n; ++i) {
        // Of two diversions of one ID the later one carries.
        const int j = oprfind_find(3, cid.cntern(i), k, Match::Last);
        if (j > 0)
            opr2.intern(k, i) = j;
        else if (istop == 0)
            carrierNotFound(cid.cntern(i), cidvri);
    }
}

void carriersWithLoss(const int& ityopr1, const int& idumx, const int& k, const int& istop,
                      const FStr<12>& cidvri) {
    const int n = carrierCount(idumx, cidvri);
    for (int i = 1; i <= n; ++i) {
        FStr<12> word;
        float& loss = opr2.oprlossc(k, i);
        if (io::readList(kUnit, cid.cntern(i), loss, word) != IoStat::Ok)
            cannotRead(ityopr1, 23, cidvri);
        if (word.sub(1, 7) == "Carrier") opr2.internt(k, i) = 1;
        if (word.sub(1, 6) == "Return") opr2.internt(k, i) = 2;
        if (opr2.internt(k, i) == 0) carrierType(ityopr1, 23, word, cidvri);
        // A carrier is a diversion, a return a river node; the later of two equal IDs counts.
        const int j = oprfind_find(opr2.internt(k, i) == 1 ? 3 : 0, cid.cntern(i), k, Match::Last);
        if (j > 0)
            opr2.intern(k, i) = j;
        else if (istop == 0)
            carrierNotFound(cid.cntern(i), cidvri);
        if (opr2.internt(k, 1) != 1) firstNotCarrier(word, cidvri);
        if (opr2.internt(k, i) == 2 && loss > 0.001f) returnWithLoss(word, loss, cidvri);
        if (loss <= -0.001f || loss >= 100.01f) lossRange(ityopr1, 23, loss, cidvri);
    }
}

// An earlier rule named by an extra record: iops1 and nx its slot; not found nx = -1.
void associatedRule(const int& k, int& iops1, int& nx, const FStr<12>& cx, const int& istop,
                    const FStr<12>& cidvri) {
    const int j = oprfind_find(14, cx, k, Match::First);
    if (j == 0) {
        nx = -1;
        if (istop == 0) {
            oprfind_norule(cidvri, cx);
            oprfind_stop();
        }
        return;
    }
    iops1 = j;
    nx = j;
}
} // namespace

void oprfind_rec(const int& ityopr1, const int& itype, const int& idumx, const int& k, int& iops1,
                 int& iops2, int& nx, FStr<12>& cx, const int& istop, const FStr<12>& cidvri) {
    switch (itype) {
    case 20:
        monthlySwitches(ityopr1, idumx, k, nx, istop, cidvri);
        return;
    case 21:
        carriers(ityopr1, idumx, k, nx, istop, cidvri);
        return;
    case 22:
        if (io::readList(kUnit, opr1.oprmax.seq2(k, 1, 13)) != IoStat::Ok)
            cannotRead(ityopr1, itype, cidvri);
        return;
    case 23:
        carriersWithLoss(ityopr1, idumx, k, istop, cidvri);
        return;
    case 24:
        if (io::readList(kUnit, cx) != IoStat::Ok) cannotReadRule(ityopr1, itype, cidvri);
        associatedRule(k, iops1, nx, cx, istop, cidvri);
        return;
    case 26: {
        const IoStat st = io::readList(kUnit, opr1.opreff.seq1(1, 12, k));
        if (st == IoStat::End) cannotRead(ityopr1, itype, cidvri);
        if (st == IoStat::Error) cannotReadEfficiency(ityopr1, itype, cidvri);
        return;
    }
    default: { // 27
        int number = 0;
        if (io::readList(kUnit, cx, number) != IoStat::Ok) cannotReadRule(ityopr1, itype, cidvri);
        associatedRule(k, iops1, nx, cx, istop, cidvri);
        if (nx > 0) iops2 = number;
        return;
    }
    }
}
