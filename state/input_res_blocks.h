// Blocks of the reservoir stations: constants and accounts, state, per-account bookkeeping.
#pragma once

#include "farray.h"
#include "platform/fstr.h"

// Reservoir constants and accounts.
struct Rs1 {
    void dimension();
};
extern Rs1 rs1;

// Reservoir state.
struct Rs2 {
    void dimension();
};
extern Rs2 rs2;

// Per-account bookkeeping of the step.
struct Account {
    void dimension();
};
extern Account account;
