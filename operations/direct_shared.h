// What the split-decree rules share beyond their decree parts: the state of a call of the bypass
// (directby) or the exchange (directex) and the steps and bookings the two make alike, and the
// source's diversion and bookings, the limits and the stop lines that the plan credit (directwr)
// makes alike too. Flows cfs, volumes af.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// A call of the bypass or the exchange, from step to step: the rule, the source right and its
// structure, the destination and its first carrier, the carrier summary, the decree parts left
// and the amounts so far, and the reason the call stopped at (iwhy, cwhy). iscd stays -1 until
// the source is read; ieff2 goes from one return call to the next.
struct SplitMove {
    int iw = 0, l2 = 0;
    float fac = 1.0f;
    bool traced = false, ioff = false;
    int lr = 0, nd = 0, iscd = -1, ndns = 0, iuse = 0;
    int nd2 = 0, ndtype = 0, iuse2 = 0, iuse2x = 0, iown2 = 0, nown2 = 0;
    int idcd2 = 0, idcd2x = 0, idcd2c = 0, ndns2 = 0, imcdr = 0;
    int ncarry = 0, ncnum = 0, nriver = 0, internl = 0, iptc = 0, ipuse = 0, idep = 0, ieff2 = 1;
    float oprefft = 1.0f, opreff1 = 1.0f, tranloss = 0.0f, cursa = 0.0f;
    float divreqx = 0, divreqx2 = 0, divcap1 = 0, dcrdiv1 = 0, dcrdiv2 = 0, diveff1 = 0;
    float culimit = 0, cufac = 0, pfail1 = 0, oprmax1 = 0, divcarry = 0, divactl = 0;
    float divact0 = 0, divadd = 0, divact1 = 0;
    int iwhy = 0;
    FStr<48> cwhy = "NA";
    FStr<12> label = "NA";

    void leave(const int& why, const char* text) {
        iwhy = why;
        cwhy = text;
    }
};

// The source of the call: its node and user, the user's demand, the consumptive fraction culimit
// (a depletion rule's: the user's efficiency, or the positive efficiency of the month of its
// terms-and-conditions plan), the rule's efficiency cufac, the decree parts left and the
// structure's capacity left (not floored).
void readSplitSource(SplitMove& m);
// The first carrier, when the rule has one: the delivery leaves the river at its node, and its
// capacity left is divcarry.
void readFirstCarrier(SplitMove& m);
// Every carrier's capacity left lowers the allowance q.
void carriersRoom(SplitMove& m, float& q);
// The amount q (divactl what arrives of it) released to the river at nriver and taken again at
// the destination; what the release cut of q (before was the amount sent) is not carried by the
// source structure.
void releaseToRiver(SplitMove& m, const int& icx, float& q, const float& before);
// The returns of a diversion destination from what arrived (divactl), through the reuse plan
// when the rule has one.
void destinationReturns(SplitMove& m, const int& icx);
// The terms-and-conditions obligation of the right's diversion q / culimit that q stands for.
void bookObligation(SplitMove& m, const int& icx, const float& q);
// What arrived (divactl) credited to the reuse plan of a reservoir destination.
void creditReusePlan(const SplitMove& m);
// The destination's bookings of a delivery q (none of 0): a diversion user's demand lowered by
// what arrived, its structure and use charged q; a plan credited what arrived; a reservoir
// given the volume stored (af) in the destination accounts, column 4 through a carrier and 18
// from the river.
void bookSplitDestination(SplitMove& m, const float& q, const float& stored);
// The delivery q in the node matrix and, through carriers, in the carriers' structures.
void bookCarriedDelivery(SplitMove& m, const int& icx, const float& q);

// The source structure nd diverts q at its node iscd for its user iuse, with its returns.
void divertAtSource(const int& icx, const float& q, const int& l2, const int& iuse, const int& iscd,
                    const int& nd, int& ieff2);
// The source's bookings of what it diverted, q: the user's demand and use, and the node's
// diversion by priority (transmountain for use type 4).
void bookSourceUse(const int& iuse, const int& iscd, const float& q);
// The rule's monthly and annual limits lowered by q (floored at 0).
void lowerLimits(const int& l2, const float& q, const float& fac);
// The stop's lines before the rule's own table: `stopped` ("    Stopped in <name>") and the
// pointer to the log on the screen, `stopped` in the log.
void stopLines(const char* stopped);
