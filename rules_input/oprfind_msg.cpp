// The messages oprfind shares between its search kinds and its extra-record kinds: the stop,
// and the report of an earlier rule that cannot be found.
#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

void oprfind_stop() {
    const char* text = "  Stopped in Oprfind, see the log file (*.log)";
    stopAfterRules(text, text);
}

void oprfind_norule(const FStr<12>& cidvri, const FStr<12>& cx) {
    io::writeFmt(ind.nlog,
                 "(/,72('_'),/,'  Oprfind; ',a8,' Operating Right ',a12,/,"
                 "11x,' Cannot find an Operating Right',' = ',a12,/,"
                 "11x,' in the Operating Right (*.opr) file above this opr rule',/,"
                 "11x,' This error often occurs when oprlimit is greater',/,"
                 "11x,' than zero')",
                 "Problem", cidvri, cx);
}
