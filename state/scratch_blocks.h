// The work buffers that routines keep from call to call so that a time step allocates nothing.
// Nothing in them outlives a call: each routine fills what it reads before reading it (the
// arrival days of addfuture are a cache keyed by the month and the month lengths). Being a
// registered block, resetState() frees them with the model's state.
#pragma once

#include <vector>

#include "state/farray.h"
#include "state/results_blocks.h"

struct Scratch {
    std::vector<float> accouBefore;     // accou: the account contents before the booking
    std::vector<float> setgwScaled;     // setgw: the scaled copies for the listings
    std::vector<float> arrivalDays;     // addfuture: the days of the month of arrival per step
    int arrivalMon = 0;                 // addfuture: the month the arrival days are for
    int arrivalMonthDays[12] = {};      // addfuture: the month lengths they were made with
    std::vector<float> evasecBefore;    // evasec: the account contents before the charge
    FArray<float, 1> demandDivreqd;     // demand: each user's total demand of the step
    FArray<char, 1> returnNodeFlags;    // returnNodeFlags: the nodes that receive returns
    FArray<float, 2> dayestMonthly;     // dayest: the monthly values of one kind per structure
    FArray<float, 2> dayestGaugeTotals; // dayest: each gauge's daily totals, (32, numrun)
    Outwork outmonWork;                 // outmon: the lists of the month's records
    Outwork dayoutrWork;                // dayoutr: the lists of the day's records
    void dimension() {}
};
extern Scratch scratch;
