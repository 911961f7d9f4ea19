// Compact and basin program rules: the operating rules of interstate compacts and basin programs
// that act on the state of the whole run, such as a project switched on and off by the water in
// a list of reservoir accounts. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Flow-reservoir control (operating rule type 51): the project flag iflow of the driver, read by
// the rules of types 26 and 45, becomes 1 when every listed reservoir account (iopdes(2n - 1) the
// reservoir, iopdes(2n) its account, n = 1 .. oprlimit) holds 0.001 af or more, else 0. Only
// the first call of a time step with the monthly switch on sets it, and only a rule whose
// destination kind is a reservoir; divo = iflow / fac. The detailed trace (monthly runs, ichk 151
// and ccall the rule's ID) writes its header at the first traced call of a step and the summary
// line at the later ones; ncallx counts them.
void flowres(const int& iw, const int& l2, int& iflow, int& ncallx);
