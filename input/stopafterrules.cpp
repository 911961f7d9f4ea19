// stopAfterRules: the stop of the plan readers, the plan-to-rule lists and the rule lookup, whose
// screen and log lines each follow a blank line and a rule.
#include "control/control.h"
#include "input/input.h"

void stopAfterRules(std::string_view screenLine, std::string_view logLine) {
    logRule(io::kScreen);
    logRule(ind.nlog);
    stopWith(screenLine, logLine);
}
