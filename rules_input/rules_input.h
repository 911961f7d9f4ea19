// Operating rule input.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Reads the operating rule file of response slot 13 (Operational_Right) on unit 55; iin is the
// unit of the open response file (20 from every caller). This version reads data sets without
// operating rules: no file ("-1") or a file of comments and blank lines only gives numopr = 0;
// a file that holds a rule ends the run with a message that rules are not supported.
void oprinp(const int& iin);

// Turns the ID cx into the index iops1 of the table of kind itype (2 reservoir by cresid among
// 1..numres, 7 plan by pid among 1..nplan); the first entry equal in all 12 characters wins and
// nx is set to it. Not found: iops1 = 0, nx = -1; istop 0 writes the not-found message and stops
// the run, any other istop returns quietly. A structure found but switched off (iressw 0, or a
// plan whose pon has a whole-number part of 0) gets the turned-off warning and ioprsw1 = 0, and
// is still returned. iacc 1: kind 2 checks the account iops2 against the reservoir's accounts
// (a bad account stops the run), kind 7 sets iops2 = 1. ityopr1 (the rule type) and cidvri (the
// rule ID, or the caller's name) are only printed. idumx, k, ion and iprinto serve the other
// kinds of the rule input; rops2 is never read. A kind this version does not provide stops the
// run with the "not available" message.
void oprfind(const int& ityopr1, const int& itype, const int& idumx, const int& k, const int& ion,
             int& iprinto, int& iops1, int& iops2, int& nx, FStr<12>& cx, const int& iacc,
             const int& istop, const float& rops2, int& ioprsw1, const FStr<12>& cidvri);

// The layout of a file without a "#FileFormatVersion" line, from its first data record: the
// operating rule file (itype 13; nx 0, the rule reader then tries each card in both layouts) or
// the irrigation practice file (itype 31; nx 1 for two land use types, 2 for four). inx is the
// open file standing before its first data record, where it is left; filena its name. Writes its
// advice to the log nlog; never stops the run.
void chkver(const int& nlog, const int& inx, const int& itype, int& nx, const FStr<256>& filena);
