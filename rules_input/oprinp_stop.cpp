// The reader's stop and the plan-type message that the plan checks of many rule types share.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

// Ends the run for the rule reader, handing the same text to both arguments of stopAfterRules.
// Callers log their diagnosis first, and several are marked noreturn, so control must not come
// back from here. The plan-type message below only writes and returns; a caller that wants the run
// to end must call this afterwards, as type37 does.
void oprinp_stop() {
    const char* text = "  Oprinp;  Stopped in Oprinp, see the log file (*.log)";
    stopAfterRules(text, text);
}

// Tests nothing itself: the caller has already rejected iplntyp1, for example 11 for a type 37
// destination, which is printed as given.
void oprinp_plantype(const int& k, const FStr<12>& cdest, const FStr<12>& cplan,
                     const int& iplntyp1) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", cid.corid(k));
    io::writeFmt(nlog, "(10x,a,a12,a)", "The destination ID = ", cdest, " and the");
    io::writeFmt(nlog, "(10x,a,a12,a)", "The Plan ID        = ", cplan, " and the");
    io::writeFmt(nlog, "(10x,a,i4,11x,a)", "Plan Type          = ", iplntyp1, " are inconsistent.");
    // These lines bypass writeFmt, so ten blanks are prepended to match its 10x indent.
    for (const char* l : {"Note: A T&C or Well Aug Plan should be type:     1 or 2",
                          "      A Reservoir Reuse Plan should be type:     3 or 5",
                          "      A Non Reservoir Reuse Plan should be type: 4 or 6",
                          "      A Transmountain Reuse Plan should be type: 7",
                          "      A Recharge Plan should be type:            8",
                          "      A OOP Plan should be type:                 9",
                          "      A Special Well Aug Plan should be type:   10",
                          "      A Accounting Plan should be type:         11",
                          "      A WWSP Supply Plan should be type:        14 or 15",
                          "Recommend you revise the plan or operating rule data"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}
