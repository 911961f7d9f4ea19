// chkprf: checks a terms-and-conditions plan that a rule names as its source 2 against the
// plan's return data. The plan iptc must have the plan return type iprf1 = 1, and its return
// entries nrtnpp(iptc) .. nrtnpp(iptc + 1) - 1 (percent pcttotpp) must suit the T&C return type
// iopsou4 of the rule card: 1 standard (an entry above 0.001 percent), 2 fixed (an entry below
// -0.001), 3 mixed (both); types 1, 2 and below must not be mixed; above 3 nothing is tested.
// iprob comes back 0; any failure stops the run with its message. ityopr1 and cidvri (the rule's
// type and ID) are only printed; maxplan and maxrtnpp are not used.
#include "control/control.h"
#include "rules_input/rules_input.h"

namespace {
void problemHead(const int& nlog, const int& ityopr1, const FStr<12>& cidvri) {
    io::writeFmt(nlog,
                 "(/,72('_'),/,'  ChkPrf; ','Problem with Operating right type = ',i2,"
                 "' ID = ',a12)",
                 ityopr1, cidvri);
}

[[noreturn]] void stop(const int& nlog) {
    logRule(nlog);
    stopWith("  Stopped in ChkPrf, see the log file (*.log)", "  ChkPrf; Stopped in ChkPrf");
}
} // namespace

void chkprf(const int& nlog, const int& iptc, const int& iprf1, const int& ityopr1,
            const int& iopsou4, const int& maxplan, const int& maxrtnpp,
            const FArray<int, 1>& nrtnpp, const FArray<float, 1>& pcttotpp, int& iprob,
            const FStr<12>& cidvri) {
    (void)maxplan;
    (void)maxrtnpp;
    iprob = 0;
    if (iprf1 != 1) {
        problemHead(nlog, ityopr1, cidvri);
        io::writeFmt(nlog,
                     "(10x,'Source 2 (a T&C Plan) has a Plan Return Type = ',i5,/,"
                     "10x,'in the plan station file (*.pln). A default value of ',/,"
                     "10x,'-999 has not been tested while a value of 0 means no',/,"
                     "10x,'T&C Obligations can be calculated.',/,"
                     "10x,'TO SIMULATE T&C Obligations you need to set the Plan',/,"
                     "10x,'Return Type to 1 in the plan station file (*.pln) and',/,"
                     "10x,'include data in the plan return file (*.prf)',/,"
                     "10x,'TO NOT SIMULATE T&C Obligations you should remove source',/,"
                     "10x,'2 (a T&C Plan) from the operating rule file (*.opr)')",
                     iprf1);
        stop(nlog);
    }

    bool standard = false, fixed = false;
    for (int e = nrtnpp(iptc); e <= nrtnpp(iptc + 1) - 1; ++e) {
        if (pcttotpp(e) > 0.001f) standard = true;
        if (pcttotpp(e) < -0.001f) fixed = true;
    }
    const bool mixed = standard && fixed;
    const bool fails = (iopsou4 == 1 && !standard) || (iopsou4 == 2 && !fixed) ||
                       (iopsou4 == 3 && !mixed) || (iopsou4 <= 2 && mixed);
    if (!fails) return;
    problemHead(nlog, ityopr1, cidvri);
    io::writeFmt(nlog,
                 "(10x,'the T&C Return Type  = ',i5,' is inconsistent with',/,"
                 "10x,'the data provided in the plan return file (*.prf)',/,"
                 "10x,'Recommend you review the documentation and revise ',/,"
                 "10x,'the operating rule file (*.opr) or the plan return',/,"
                 "10x,'file (*.prf)')",
                 iopsou4);
    stop(nlog);
}
