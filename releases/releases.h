// Reservoir and plan releases to users: the operating rule routines that release reservoir water
// to diversions, reservoirs and carriers, directly or by exchange. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Types 2 and 3: releases account iopsou(2) of reservoir iopsou(1) to a user of diversion
// iopdes(1) (> 0) or to one or the first n accounts of reservoir -iopdes(1), through the carriers
// intern(lr, 1..10) when the rule has them. Type 2 puts the release into the river at the
// reservoir's node and takes the delivery out at the destination's node (the first carrier's);
// type 3 moves no river flow but the returns of a diversion user. A negative iopsou(4) makes it a
// depletion release: the release is the destination's consumptive share, or what the river below
// the take-out node cannot carry, less the returns that reach the least node within the step,
// never below 0. irep, tranlim, dcrdivx and divdx are the replacement-mode values (0 from the
// walk; irep is shown in the trace only). ishort: 1 when the destination stays short (also on
// the early exits); divactx: the release (cfs); divacty: the delivery (cfs); ncallx: the trace
// counter ncall(2).
void divres(const int& iw, const int& lr, int& ishort, const int& irep, const float& tranlim,
            float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx);

// Type 4: account iopsou(2) of reservoir iopsou(1) supplies a user of diversion iopdes(1) by
// exchange: the reservoir releases at its node what the diversion takes at its node, as far as
// the least free flow of the exchange reach (from the diversion down, above the exchange point
// iexpoint) allows, counting the user's own returns of the step when the demand exceeds it. A
// negative iopsou(4) makes it a depletion release: the full release is made, then what the river
// below the exchange point does not need is taken back. The arguments are those of divres
// (dcrdivx and divdx come back 0); ncallx: the trace counter ncall(4).
void divrpl(const int& iw, const int& lr, int& ishort, const int& irep, const float& tranlim,
            float& dcrdivx, float& divdx, float& divactx, float& divacty, int& ncallx);
