// oprfind: the ID lookup of the operating rule input. Turns the 12-character ID cx into the index
// of the table of the kind itype and carries a switched-off structure over to the rule.
//
// Kinds provided: 2 reservoir (cresid, 1..numres, switch iressw), 7 plan (pid, 1..nplan, switch
// pon, a real whose whole-number part is tested). The first entry equal to cx in all 12
// characters is taken (no trimming, no case folding); iops1 and nx are then its index. An entry
// found but switched off sets ioprsw1 = 0 with a warning to the log and is returned all the same.
// Not found: iops1 = 0 and nx = -1; istop 0 writes the not-found message and stops the run, any
// other istop returns quietly and leaves the verdict to the caller.
//
// Account mode iacc 1: for a reservoir the account iops2 must not be 0 and its absolute value
// must not exceed the reservoir's number of accounts (negative accounts pass); for a plan iops2
// becomes 1. Any other iacc checks nothing.
//
// ityopr1 and cidvri are only printed. idumx, k, ion and iprinto belong to the kinds of the rule
// input that are not part of this version (earlier rules, rights, extra records); rops2 is
// never read. A kind that is not provided stops the run with the "not available" message.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

#include <cmath>

namespace {
// How a search kind is named in the messages.
struct KindText {
    const char* label; // turned-off warning, right-aligned in 8 columns
    const char* word;  // not-found message, right-aligned in 12 columns
    const char* file;  // the station file, right-aligned in 8 columns
};
const KindText kReservoir = {"Res", "Reservoir", "(*.res)"};
const KindText kPlan = {"Plan", "Plan", "(*.pln)"};

[[noreturn]] void stop() {
    const char* text = "  Stopped in Oprfind, see the log file (*.log)";
    stopAfterRules(text, text);
}

void switchedOff(const KindText& kind, const int& ityopr1, const int& itype, const FStr<12>& cx,
                 const FStr<12>& cidvri) {
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,'  Oprfind; Warning Operating Right ',a12,' Type ',i4,"
                 "' Data Type ',i4,/,11x,'Has a source ',a8,' ID      =    ',a12,/,"
                 "11x,'That is turned off.  Therefore the operating',/,"
                 "11x,'rule has been turned off')",
                 cidvri, ityopr1, itype, kind.label, cx);
}

// Not found: nx = -1; the message and the stop unless the caller asked for a quiet miss.
void miss(const KindText& kind, int count, int& nx, const int& istop, const FStr<12>& cx,
          const FStr<12>& cidvri) {
    nx = -1;
    if (istop != 0) return;
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,'  Oprfind; ',a8,' Reading Operating Rule ID = ',a12,/,"
                 "11x,' The Structure type specified for a source, destination',/,"
                 "11x,' reuse plan, etc. is = ',a12,' with ID = ',a12,/,"
                 "11x,' But this ID cannot be found in the ',a12,' file ',a8,/,"
                 "11x,' Recommend you confirm it is the appropriate structure type.',/,"
                 "11x,' Remember enter NA if none are required.',/,"
                 "11x,' Number of entries read from the file = ',i5)",
                 "Problem", cidvri, kind.word, cx, kind.word, kind.file, count);
    stop();
}

[[noreturn]] void notAvailable(const int& itype) {
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Oprfind; ',a8,' Case ',i5,' not available')", "Problem",
                 itype);
    stop();
}

// The reservoir's accounts are the entries of the running account index between its entry and
// the next reservoir's.
void checkAccount(int r, const int& iops2, const FStr<12>& cidvri) {
    const int naccts = rs1.nowner(r + 1) - rs1.nowner(r);
    const int a = iops2 < 0 ? -iops2 : iops2;
    if (iops2 != 0 && a <= naccts) return;
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,'  OprFind; Problem with *.opr rule ID = ',a12,/,"
                 "'           It has a source or destination account = ',i5,/,"
                 "'           which is not associated with this reservoir',/,"
                 "'           recommend you revise the reservoir data (*.res)',/,"
                 "'           or operating rule (*.opr) data')",
                 cidvri, iops2);
    stop();
}
} // namespace

void oprfind(const int& ityopr1, const int& itype, const int& idumx, const int& k, const int& ion,
             int& iprinto, int& iops1, int& iops2, int& nx, FStr<12>& cx, const int& iacc,
             const int& istop, const float& rops2, int& ioprsw1, const FStr<12>& cidvri) {
    (void)idumx;
    (void)k;
    (void)ion;
    (void)iprinto;
    (void)rops2;
    iops1 = 0;
    nx = 0;
    if (itype != 2 && itype != 7) notAvailable(itype);

    // Both kinds take the first of equal IDs.
    const bool reservoir = itype == 2;
    const KindText& kind = reservoir ? kReservoir : kPlan;
    const int n = reservoir ? ind.numres : plancom.nplan;
    const int i = findId(reservoir ? cid.cresid : plancom.pid, n, cx, Match::First);
    if (i == 0) {
        miss(kind, n, nx, istop, cx, cidvri);
        return;
    }
    iops1 = i;
    nx = i;
    if (iacc == 1) {
        if (reservoir)
            checkAccount(i, iops2, cidvri);
        else
            iops2 = 1;
    }
    // A plan's switch is read as a number; only its whole-number part counts.
    const bool off = reservoir ? rs1.iressw(i) == 0 : std::trunc(plancom.pon(i)) == 0.0f;
    if (off) {
        ioprsw1 = 0;
        switchedOff(kind, ityopr1, itype, cx, cidvri);
    }
}
