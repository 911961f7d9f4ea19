// oprfind: the ID lookup of the operating rule input. Turns the 12-character ID cx into the index
// of the table of the kind itype, checks the account given with it, carries the switched-off
// state between structures, rights and rules, and lists what it switched off in the check file.
// The extra records of a rule (kinds 20 to 27) are read by oprfind_rec.
//
// Search kinds (table, entries searched, switch tested):
//    0 river node (cstaid, 1..numsta, none)        1 instream station (cifrid, ifrrsw)
//    2 reservoir (cresid, iressw)                  3 diversion (cdivid, idivsw)
//    6 well structure (cdividw, idivsww)           7 plan (pid, the whole part of pon)
//   11 instream right (cisfwr; iifrsw1, iifrsw)   12 reservoir right (creswr; irsrsw1, irsrsw)
//   13 diversion right (crigid; idvrsw1, idvrsw)  16 well right (crigidw; idvrsww1, idvrsww)
//   17 well right by structure ID: each crigidw cut at its first '.' or upper-case 'W'
//   14 an earlier rule (corid, 1..k-1)            15 an earlier rule of type 11 or 19
// The first entry equal to cx in all 12 characters is taken (no trimming, no case folding);
// iops1 and nx are its index (kind 0 leaves nx 0; kind 15 returns iops1 = -iopsou(1) of the rule
// found and iops2 = 1). Not found: iops1 = 0, nx = -1, then the miss mode istop of the kind:
// 0 always stops with a message; kind 0 also stops with any istop but 1; kind 6 with -1 and
// kind 16 with -1 or 1 write the message and return; everything else returns quietly.
//
// Accounts (iops2): kind 1 must be 1; with iacc 1, kind 2 must be 1..the reservoir's accounts in
// absolute value, kinds 3 and 6 must be 1, kinds 13, 16 and 17 must not be 0; kind 6 then sets
// iops2 = 1, kind 7 with iacc 1 too. A bad account stops the run.
//
// Switches: a structure or plan found off sets ioprsw1 = 0 with a warning. A right off as read
// sets the rule's ioprsw(k) = 0 (a list line); an earlier rule found off does the same under
// ion 1 (kind 15: ion above 0); ion 1 also switches the right off for the run (kinds 12 and 13
// list it). ion -1 leaves instream and reservoir rights alone. ityopr1 and cidvri (the rule's
// type and ID, or the caller's name) are only printed; rops2 is never read. A kind that does
// not exist stops the run with the "not available" message.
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
const KindText* kindText(int itype) {
    static const KindText kIsf = {"Isf", "Instream", "(*.ifs)"};
    static const KindText kRes = {"Res", "Reservoir", "(*.res)"};
    static const KindText kDiv = {"Div", "Diversion", "(*.dds)"};
    static const KindText kWell = {"Well", "Well", "(*.wel)"};
    static const KindText kPlan = {"Plan", "Plan", "(*.pln)"};
    static const KindText kIsfRight = {"", "Isf-Right", "(*.ifr)"};
    static const KindText kResRight = {"", "Res-Right", "(*.rer)"};
    static const KindText kDivRight = {"", "D-Right", "(*.ddr)"};
    static const KindText kWellRight = {"", "W-Right", "(*.wer)"};
    switch (itype) {
    case 1:
        return &kIsf;
    case 2:
        return &kRes;
    case 3:
        return &kDiv;
    case 6:
        return &kWell;
    case 7:
        return &kPlan;
    case 11:
        return &kIsfRight;
    case 12:
        return &kResRight;
    case 13:
        return &kDivRight;
    default:
        return &kWellRight; // 16, 17
    }
}

// The number of entries of the table of kind itype, printed with a miss.
int tableCount(int itype) {
    switch (itype) {
    case 1:
        return ind.numifr;
    case 2:
        return ind.numres;
    case 3:
        return ind.numdiv;
    case 6:
        return wel.numdivw;
    case 7:
        return plancom.nplan;
    case 11:
        return ind.numfrr;
    case 12:
        return ind.numrsr;
    case 13:
        return ind.numdvr;
    default:
        return wel.numdvrw; // 16, 17
    }
}

bool isSearchKind(int itype) {
    return (itype >= 0 && itype <= 3) || itype == 6 || itype == 7 || (itype >= 11 && itype <= 17);
}
bool isStructureKind(int itype) { return (itype >= 1 && itype <= 3) || itype == 6 || itype == 7; }
bool isRightKind(int itype) { return (itype >= 11 && itype <= 13) || itype == 16 || itype == 17; }

[[noreturn]] void notAvailable(const int& itype) {
    io::writeFmt(ind.nlog, "(/,72('_'),/,'  Oprfind; ',a8,' Case ',i5,' not available')", "Problem",
                 itype);
    oprfind_stop();
}

// ---- misses -------------------------------------------------------------------------------

enum class Miss { Quiet, Report, ReportContinue, Stop };

Miss missMode(int itype, int istop) {
    if (istop == 0) return Miss::Stop;
    switch (itype) {
    case 0:
        return istop == 1 ? Miss::Quiet : Miss::Stop;
    case 6:
        return istop == -1 ? Miss::Report : Miss::Quiet;
    case 16:
        if (istop == 1) return Miss::ReportContinue;
        return istop == -1 ? Miss::Report : Miss::Quiet;
    default:
        return Miss::Quiet;
    }
}

void reportMiss(int itype, const FStr<12>& cx, const FStr<12>& cidvri) {
    const int nlog = ind.nlog;
    if (itype == 0) {
        io::writeFmt(nlog,
                     "(/,72('_'),/,'  Oprfind; Problem with Right ID ',a12,/,"
                     "11x,' Source Stream ID = ',a12,' in operations file (*.opr) ',/,"
                     "11x,' is not in the steam network file (*.rin)')",
                     cidvri, cx);
    } else if (itype == 14 || itype == 15) {
        oprfind_norule(cidvri, cx);
    } else {
        const KindText& t = *kindText(itype);
        io::writeFmt(nlog,
                     "(/,72('_'),/,'  Oprfind; ',a8,' Reading Operating Rule ID = ',a12,/,"
                     "11x,' The Structure type specified for a source, destination',/,"
                     "11x,' reuse plan, etc. is = ',a12,' with ID = ',a12,/,"
                     "11x,' But this ID cannot be found in the ',a12,' file ',a8,/,"
                     "11x,' Recommend you confirm it is the appropriate structure type.',/,"
                     "11x,' Remember enter NA if none are required.',/,"
                     "11x,' Number of entries read from the file = ',i5)",
                     "Problem", cidvri, t.word, cx, t.word, t.file, tableCount(itype));
    }
}

// Not found: nx = -1, iops1 stays 0; the miss mode decides the rest.
void miss(int itype, int& nx, const int& istop, const FStr<12>& cx, const FStr<12>& cidvri) {
    nx = -1;
    const Miss m = missMode(itype, istop);
    if (m == Miss::Quiet) return;
    reportMiss(itype, cx, cidvri);
    if (m == Miss::ReportContinue)
        io::writeList(ind.nlog, " Oprinp; Simulation allowed to continue");
    if (m == Miss::Stop) oprfind_stop();
}

// ---- accounts -----------------------------------------------------------------------------

[[noreturn]] void accountMustBeOne(const int& ityopr1, const int& itype, const int& iops2,
                                   const FStr<12>& cidvri) {
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,' Oprfind; Problem with *.opr rule ID = ',a12,' type ',i5,"
                 "' Data type ',i5,/,'          Destination account = ',i5,' but it should be 1')",
                 cidvri, ityopr1, itype, iops2);
    oprfind_stop();
}

[[noreturn]] void accountNotZero(const int& ityopr1, const int& itype, const int& iops2,
                                 const FStr<12>& cidvri) {
    const int nlog = ind.nlog;
    io::writeList(nlog, " OprFind; ", cidvri, ityopr1, itype, iops2);
    io::writeFmt(nlog,
                 "(/,72('_'),/,' Oprfind; Problem with *.opr rule ID = ',a12,' type ',i5,"
                 "' Data type ',i5,/,'          Destination Account = ',i5,' but it should be >0')",
                 cidvri, ityopr1, itype, iops2);
    oprfind_stop();
}

// The reservoir's accounts are the entries of the running account index between its entry and
// the next reservoir's.
void reservoirAccount(int r, const int& iops2, const FStr<12>& cidvri) {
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
    oprfind_stop();
}

void checkAccount(const int& ityopr1, const int& itype, int i, int& iops2, const int& iacc,
                  const FStr<12>& cidvri) {
    const bool acc = iacc == 1;
    if (itype == 1 && iops2 != 1) accountMustBeOne(ityopr1, itype, iops2, cidvri);
    if (itype == 2 && acc) reservoirAccount(i, iops2, cidvri);
    if ((itype == 3 || itype == 6) && acc && iops2 != 1)
        accountMustBeOne(ityopr1, itype, iops2, cidvri);
    if ((itype == 13 || itype == 16 || itype == 17) && acc && iops2 == 0)
        accountNotZero(ityopr1, itype, iops2, cidvri);
    if (itype == 6 || (itype == 7 && acc)) iops2 = 1;
}

// ---- switches -----------------------------------------------------------------------------

bool structureOff(int itype, int i) {
    switch (itype) {
    case 1:
        return ifr.ifrrsw(i) == 0;
    case 2:
        return rs1.iressw(i) == 0;
    case 3:
        return dv1.idivsw(i) == 0;
    case 6:
        return wel.idivsww(i) == 0;
    default:
        return std::trunc(plancom.pon(i)) == 0.0f; // 7: a real whose whole part counts
    }
}

void switchedOff(int itype, const int& ityopr1, const FStr<12>& cx, const FStr<12>& cidvri) {
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,'  Oprfind; Warning Operating Right ',a12,' Type ',i4,"
                 "' Data Type ',i4,/,11x,'Has a source ',a8,' ID      =    ',a12,/,"
                 "11x,'That is turned off.  Therefore the operating',/,"
                 "11x,'rule has been turned off')",
                 cidvri, ityopr1, itype, kindText(itype)->label, cx);
}

// The right's switch as read and its current switch.
int& rightSwitchAsRead(int itype, int i) {
    switch (itype) {
    case 11:
        return ifr.iifrsw1(i);
    case 12:
        return rs3.irsrsw1(i);
    case 13:
        return dv3.idvrsw1(i);
    default:
        return wel.idvrsww1(i); // 16, 17
    }
}
int& rightSwitch(int itype, int i) {
    switch (itype) {
    case 11:
        return ifr.iifrsw(i);
    case 12:
        return rs3.irsrsw(i);
    case 13:
        return dv3.idvrsw(i);
    default:
        return wel.idvrsww(i);
    }
}

// One line of the switched-off list on the check file; the first line of the run brings the
// log's pointer and the list's header.
void listLine(int itype, const int& ityopr1, const int& k, int& iprinto, const FStr<12>& cx,
              int onoff, int nx, const FStr<12>& last, const FStr<12>& cidvri) {
    const int nchk = ind.nchk;
    if (iprinto == 0) {
        logRule(ind.nlog);
        // Kind 15 names the list in 30 characters, right-aligned in the 32 of the others.
        logCheckPointer(ind.nlog, "  Oprfind;",
                        itype == 15 ? "  Rights turned off by opr. rule"
                                    : "Rights turned off by a opr. rule",
                        32);
        logRule(nchk);
        io::writeLine(nchk, "  OprFind; FYI the following Rights are off because");
        io::writeLine(nchk, "           1. The source is off, or ");
        io::writeLine(nchk, "           2. The on date is after the starting year, or");
        io::writeLine(nchk, "           3. The user set variable iopsou(4,k)=1 in the");
        io::writeLine(nchk, "              operating rule (*.opr) file, or");
        io::writeLine(nchk, "           4. Wadimora expects this right to be controlled");
        io::writeLine(nchk, "              by an operating rule.");
        io::writeLine(nchk, "");
        io::writeLine(nchk, "      # Type Opr ID       Opr Name                "
                            " Source ID    OnOff   Nx Right Turned Off");
        io::writeLine(nchk, "  _____ ____ ____________ ________________________"
                            " ____________ _____ ____ __________________");
    }
    ++iprinto;
    io::writeFmt(nchk, "(2x,i5,i5,1x,a12,1x,a24,1x,a12,1x,i5,i5,1x,a12)", iprinto, ityopr1, cidvri,
                 names.nameo(k), cx, onoff, nx, last);
}

// Rights and earlier rules found (kinds 11 to 17), in the order the switches are handled.
void rightsAndRules(int itype, int i, const int& ityopr1, const int& k, const int& ion,
                    int& iprinto, int nx, const FStr<12>& cx, const FStr<12>& cidvri) {
    if ((itype == 11 || itype == 12) && ion == -1) return;
    if (isRightKind(itype)) {
        const int sw1 = rightSwitchAsRead(itype, i);
        if (sw1 == 0) {
            opr2.ioprsw(k) = 0;
            listLine(itype, ityopr1, k, iprinto, cx, sw1, nx, cidvri, cidvri);
        }
    }
    if ((itype == 14 && ion == 1) || (itype == 15 && ion > 0)) {
        const int sw = opr2.ioprsw(i);
        if (sw == 0) {
            opr2.ioprsw(k) = 0;
            if (itype == 14)
                for (int n = 0; n < 2; ++n)
                    io::writeList(ind.nchk, iprinto, cidvri, names.nameo(k), cx, cid.corid(i), i);
            listLine(itype, ityopr1, k, iprinto, cx, sw, nx, cidvri, cidvri);
        }
    }
    if (ion == 1 && isRightKind(itype)) {
        int& sw = rightSwitch(itype, i);
        sw = 0;
        if (itype == 12 || itype == 13)
            listLine(itype, ityopr1, k, iprinto, cx, sw, nx, cx, cidvri);
    }
}
} // namespace

void oprfind(const int& ityopr1, const int& itype, const int& idumx, const int& k, const int& ion,
             int& iprinto, int& iops1, int& iops2, int& nx, FStr<12>& cx, const int& iacc,
             const int& istop, const float& rops2, int& ioprsw1, const FStr<12>& cidvri) {
    (void)rops2;
    iops1 = 0;
    nx = 0;
    if (itype >= 20 && itype <= 27 && itype != 25) {
        oprfind_rec(ityopr1, itype, idumx, k, iops1, iops2, nx, cx, istop, cidvri);
        return;
    }
    if (!isSearchKind(itype)) notAvailable(itype);

    const int i = oprfind_find(itype, cx, k, Match::First);
    if (i == 0) {
        miss(itype, nx, istop, cx, cidvri);
        return;
    }
    iops1 = i;
    if (itype != 0) nx = i;
    if (itype == 15) {
        iops1 = -opr2.iopsou(1, i);
        iops2 = 1;
    }
    if (itype == 0) return;

    checkAccount(ityopr1, itype, i, iops2, iacc, cidvri);
    if (isStructureKind(itype)) {
        if (structureOff(itype, i)) {
            ioprsw1 = 0;
            switchedOff(itype, ityopr1, cx, cidvri);
        }
        return;
    }
    rightsAndRules(itype, i, ityopr1, k, ion, iprinto, nx, cx, cidvri);
}
