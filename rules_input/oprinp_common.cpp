// Steps shared by the type sections of the rule reader.
#include "rules_input/rules_input.h"

#include <string>

#include "control/control.h"

// Has oprfind take in the monthly switches (kind 20) and then the carriers (kind 21) that follow a
// rule's card, and returns whether the rule is on. Both calls are made even for a rule that is
// off, because its records still have to be consumed before reading can go on. A false result
// means the switches and carrier slots have been reset.
bool oprinp_extraRecords(OprRead& r) {
    const int k = r.k;
    // A rule switched off at its card has its records passed over quietly: a carrier it names
    // that is not found does not stop the run.
    const int istop = r.on ? 0 : 1;
    // oprfind needs somewhere to put its indexes and name, but this step uses none of them, so
    // they are locals dropped on return.
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    oprfind(opr2.ityopr(k), 21, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (r.on) return true;
    // Only the extra records are passed over; the slots keep their set-up values.
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    // The subscripts run rule first and slot second here, the reverse of iopsou(slot, k) and
    // iopdes(slot, k). The loop covers the full maxcary slots, not just those named in the
    // records, so no carrier of a passed-over rule stays behind.
    for (int i = 1; i <= wel.maxcary; ++i) opr2.intern(k, i) = 0;
    return false;
}

// Looks up source 1 as a reservoir, stores its index and account in iopsou(1,k) and iopsou(2,k),
// and returns the station it is located at. The iacc argument goes through to oprfind unchanged.
int oprinp_sourceReservoir(OprRead& r, const int& iacc) {
    const int k = r.k;
    int nx = 0;
    // The 0 before the 0.0f is istop, the setting under which an ID that is not found stops the
    // run. It matters because the index stored here subscripts irssta a few steps further on, with
    // no test in between.
    oprfind(opr2.ityopr(k), 2, 0, k, 0, r.iprinto, opr2.iopsou(1, k), opr2.iopsou(2, k), nx,
            r.ciopso1, iacc, 0, 0.0f, opr2.ioprsw(k), r.cidvri);
    // Marks source 1 as a reservoir, the same kind number 2 that was passed to oprfind. Code such
    // as oprinp_associatedPlan reads this mark to learn which table the index in iopsou(1,k)
    // belongs to.
    repx.iopsour(k) = 2;
    return rs2.irssta(opr2.iopsou(1, k));
}

// nowner holds the position of each reservoir's first account in one running list, so the count is
// the distance to the next reservoir's start. With nowner(3) = 7 and nowner(4) = 10, reservoir 3
// has 3 accounts. Entry nr+1 must therefore be filled, even for the last reservoir.
int oprinp_accounts(const int& nr) { return rs1.nowner(nr + 1) - rs1.nowner(nr); }

// Returns quietly when the account number is acceptable, otherwise reports it and stops the run.
// Only the sign of lowest counts. For a reservoir with 3 accounts, a positive lowest accepts 1 to
// 3, zero accepts 0 to 3, and a negative one accepts -3 to 3.
void oprinp_checkAccount(const OprRead& r, const char* which, const FStr<12>& cres, const int& nr,
                         const int& iacct, const int& lowest) {
    const int n = oprinp_accounts(nr);
    const bool one = iacct >= 1 && iacct <= n;
    const bool all = lowest <= 0 && iacct == 0;
    // A negative number stands for a group of leading accounts: -2 means the first two. It may not
    // ask for more accounts than the reservoir has, so with n = 3 the value -4 is refused.
    const bool first = lowest < 0 && iacct < 0 && -iacct <= n;
    if (one || all || first) return;
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,10x,a,a,a12,a,i5)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(k), which,
                 " reservoir ", cres, " account = ", iacct);
    // The hint follows the same three cases of lowest as the tests above, so a change to the
    // accepted range has to be made in both places.
    if (lowest > 0)
        io::writeFmt(ind.nlog, "(a,i5,a)", "          It should be 1 to ", n,
                     " (its number of accounts)");
    else if (lowest == 0)
        io::writeFmt(ind.nlog, "(a,i5,a)", "          It should be 0 (all accounts) or 1 to ", n,
                     " (its number of accounts)");
    else
        io::writeFmt(ind.nlog, "(a,i5,a,i5,a)", "          It should be 1 to ", n,
                     " (its number of accounts) or -1 to ", -n, " (its first accounts)");
    oprinp_stop();
}

// Looks for the destination in the one table that itype names and returns its index, or a value
// not above 0 when it is not there. Since istop is 1, a miss does not end the run and the caller
// can go on to try another kind.
int oprinp_destinationOf(OprRead& r, const int& itype, const int& iacc) {
    const int k = r.k;
    int nx = 0, n = 0;
    oprfind(opr2.ityopr(k), itype, 0, k, 0, r.iprinto, n, opr2.iopdes(2, k), nx, r.ciopde, iacc,
            1, 0.0f, opr2.ioprsw(k), r.cidvri);
    // The index went into a local first, so a miss leaves iopdes(1,k) and iopdesr(k) as they were.
    // The two are set together because the index means nothing without the kind of table it points
    // into.
    if (n > 0) {
        opr2.iopdes(1, k) = n;
        repx.iopdesr(k) = itype;
    }
    return n;
}

// Returns the plan that is source 1 of another rule, n, to which rule r is tied. It can only
// succeed once rule n has had its own source resolved, since it reads that rule's iopsou and
// iopsour.
int oprinp_associatedPlan(const OprRead& r, const int& n) {
    const int p = opr2.iopsou(1, n);
    // Kind 7 marks a plan. The range test keeps the caller from subscripting the plan tables with
    // an index outside 1 to nplan.
    if (repx.iopsour(n) == 7 && p >= 1 && p <= plancom.nplan) return p;
    const int k = r.k;
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", r.cidvri);
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i2)", "Its associated operating rule = ", cid.corid(n),
                 " type = ", opr2.ityopr(n));
    io::writeFmt(ind.nlog, "(10x,a,a12,a,i5)",
                 "does not have a plan as its source 1: ", oprc.ciopsox(1, n), " index = ", p);
    io::writeLine(ind.nlog,
                  "          Recommend you tie this rule to an operating rule that is on");
    io::writeLine(ind.nlog, "          and has a plan as its source 1 (such as a type 47 rule).");
    oprinp_stop();
}

// Adds one row to the table of rules whose administration number differs from that of their
// source. The comparison is not made here, so call it only for a rule that belongs in the table,
// and after right.ropnk(k) has its final value, which is printed as the value used.
void oprinp_adminTable(OprRead& r, const double& rsource, const double& rread) {
    const int ntmp = ind.ntmp;
    const int k = r.k;
    // iprinta counts the rows written so far, so zero means the headings are still due. It lives
    // in r and must carry over from rule to rule, or the headings would be repeated and the
    // numbering restarted.
    if (r.iprinta == 0) {
        logRule(ntmp);
        for (const char* l : {"  Oprinp; Warning the following Operation Rights have a ",
                              "          source Admin # (*.ddr, *.rer, *.wer, etc) not",
                              "          equal to the value in the operational right file",
                              "          The operational right value used may or may not ",
                              "          be adjusted as presented below.",
                              "          Note Augmentation Well (type 37) rules are not",
                              "          reported below since an adjusted (lower) operating",
                              "          rule priority is very common", ""})
            io::writeLine(ntmp, l);
        io::writeLine(ntmp, "                                      "
                            "        Source     Operational     Value Used");
        io::writeLine(ntmp, "      # Type Opr ID       Source ID   "
                            "        Admin #        Admin #        Admin #");
        io::writeLine(ntmp, "  _____ ____ ____________ ___________ "
                            " ______________ ______________ ______________");
    }
    ++r.iprinta;
    io::writeFmt(ntmp, "(2x,i5,i5,1x,a12,1x,a12,3(1x,f14.5))", r.iprinta, opr2.ityopr(k), r.cidvri,
                 r.ciopso1, rsource, rread, right.ropnk(k));
}

// "  Oprinp; Problem with Operating right type = tt ID = <rule>", the head of many messages.
static void typeHead(const int& k) {
    logRule(ind.nlog);
    // The ID is taken from cid.corid, not from the record being read, so it must be stored for
    // rule k before any message built on this head is written.
    io::writeFmt(ind.nlog, "(a,a,i2,a,a12)", "  Oprinp; ",
                 "Problem with Operating right type = ", opr2.ityopr(k), " ID = ", cid.corid(k));
}

// Only writes the message and returns, as do the other reports here that take just k and the
// offending values. Ending the run is left to the caller, unlike oprinp_checkAccount or
// oprinp_percentRange, which stop by themselves.
void oprinp_noIntern(const int& k) {
    const int nlog = ind.nlog;
    logRule(nlog);
    io::writeFmt(nlog, "(a,a12,/,a,i5)",
                 "  Oprinp; Problem with Operatingal right           = ", cid.corid(k),
                 "          Operation type                           = ", opr2.ityopr(k));
    for (const char* l : {"This rule requires idum = 1 or -13 so that at least one",
                          "(intern(i)) value is read. Note:",
                          "For a type 40 rule intern(1) is an associated instream "
                          "flow water right ID",
                          "For a type 41 rule intern(1) is an Out-of-Priority Plan",
                          "Recommend you revise the *.opr file"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

void oprinp_cannotReadRight(const int& k) {
    io::writeFmt(ind.nlog, "(a,a12,a,i5,/,10x,a)",
                 " Oprinp; Problem with *.opr rule ID = ", cid.corid(k), " itype ", opr2.ityopr(k),
                 "Cannot read destination water right");
}

void oprinp_planWrongType(const int& k, const FStr<12>& cplan, const int& iplntyp1) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,a12)", "The plan specified = ", cplan);
    io::writeFmt(nlog, "(10x,a,i3,a)", "is a type = ", iplntyp1, ", that is incorrect");
    for (const char* l :
         {"For a diversion destination it should be a type 1",
          "For a well augmentation supply it should be a type 2",
          "For a reservoir destination it should be a type 3 or 5",
          "For a Out-of-Priority Plan it should be type 9", "Recommend you revise the plan type"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

void oprinp_source2Missing(const int& k, const FStr<12>& ciopso2) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,a12,a)", "Source 2 = ", ciopso2, " cannot be found or is set to NA");
    io::writeLine(nlog, "          This is not allowed. Recommend you revise the operating");
    io::writeLine(nlog, "          rule file (*.opr).");
}

void oprinp_sourcePlanType(const int& k, const FStr<12>& cplan, const int& iplntyp1) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,a12,a)", "The source 1 (Plan) = ", cplan, " and the");
    // The type in one column: a type of 10 or more prints as an asterisk.
    io::writeFmt(nlog, "(10x,a,i1,11x,a)", "Plan Type           = ", iplntyp1,
                 " are inconsistent.");
    for (const char* l : {"Note: A Reservoir Reuse Plan should be type:      3 or 5",
                          "      A Non Reservoir Reuse Plan should be type:  4 or 6",
                          "      A Transmountain Import Plan should be type: 7",
                          "      A Recharge Plan should be type:             8",
                          "Revise the plan or operating rule data"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

// Prints the diversion type from oprc.cdivtyp(k), so the value read must already be stored there
// when this is called.
void oprinp_divTypeWrong(const int& k) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,a12)", "Diversion Type (CdivTyp) = ", oprc.cdivtyp(k));
    for (const char* l : {"For a DIVERSION destination it should be Diversion or a Depletion",
                          "For a RESERVOIR destination it should be Diversion",
                          "For a ISF destination it should be Diversion",
                          "For a type 52 operating rule it should be Percent or Volume",
                          "Recommend you revise the operating rule data.",
                          "Note the file currently requires the variables OprLoss and OprLimit"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

// Does the work of oprinp_extraRecords with the carrier kind chosen by the caller; 0 means the
// rule has no carrier records and only the monthly switches are read. Returns whether the rule is
// on.
bool oprinp_switchRecords(OprRead& r, const int& carrierKind) {
    const int k = r.k;
    // The sense is inverted: 0 lets a failed lookup stop the run and 1 lets it pass, so a rule
    // that is off cannot end the run over a missing carrier.
    const int istop = r.on ? 0 : 1;
    int iops1 = 0, iops2 = 0, nx = 0;
    FStr<12> cx;
    oprfind(opr2.ityopr(k), 20, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0, istop, 0.0f,
            opr2.ioprsw(k), r.cidvri);
    if (carrierKind != 0)
        oprfind(opr2.ityopr(k), carrierKind, r.idumc, k, 0, r.iprinto, iops1, iops2, nx, cx, 0,
                istop, 0.0f, opr2.ioprsw(k), r.cidvri);
    if (r.on) return true;
    for (int m = 1; m <= 12; ++m) opr1.imonsw(k, m) = 1;
    // Index, type and loss of a carrier describe the same slot, so they are cleared together. This
    // runs even when carrierKind is 0 and no carrier was read.
    for (int i = 1; i <= wel.maxcary; ++i) {
        opr2.intern(k, i) = 0;
        opr2.internt(k, i) = 0;
        opr2.oprlossc(k, i) = 0.0f;
    }
    return false;
}

bool oprinp_monthlySwitches(OprRead& r) { return oprinp_switchRecords(r, 0); }

// ---- multiple-destination rules ----------------------------------------------------------------

bool oprinp_isMultiple(const FStr<12>& ciopde) { return ciopde.sub(1, 8) == "Multiple"; }

void oprinp_notMultiple(const int& k) {
    typeHead(k);
    for (const char* l :
         {"          Expect the destination to be Multiple in ",
          "          order to allow 1 to 10 destinations to be", "          specified.",
          "          Recommend you revise the operating rule file."})
        io::writeLine(ind.nlog, l);
}

// The limit of 10 appears here only as text and ndes is not tested, so a new limit must also be
// made where the count is checked.
void oprinp_destinationCount(const int& k, const int& ndes) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,i5)",
                 "  Oprinp; Problem with Operational right     = ", cid.corid(k),
                 "          Operation type                     = ", opr2.ityopr(k),
                 "          Expect 1 to 10 destinations but oprlimit = ", ndes);
    io::writeLine(ind.nlog, "          Recommend you revise the operating rule file.");
}

void oprinp_cannotReadMultiple(const int& k) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,a,i5)", "  Oprinp; Problem with *.opr rule ID = ", cid.corid(k),
                 " type ", opr2.ityopr(k));
    io::writeLine(ind.nlog, "         Cannot read the multiple destination data");
    io::writeLine(ind.nlog, "         Recommend you revise the Operating rule (*.opr) file data");
}

void oprinp_otherReservoir(const int& k, const FStr<12>& csource, const FStr<12>& cdest) {
    typeHead(k);
    io::writeLine(ind.nlog, "          The source and destination reservoirs must be the same");
    io::writeFmt(ind.nlog, "(a,a12)", "          The source reservoir = ", csource);
    io::writeFmt(ind.nlog, "(a,a12)", "          The destination reservoir ", cdest);
}

// The sum is printed with three decimals, so a total of 99.5 shows as 99.500. No tolerance is
// applied here; whoever calls this has already judged the sum to be off.
void oprinp_percentSum(const int& k, const float& sum) {
    typeHead(k);
    io::writeFmt(ind.nlog, "(a,f8.3)", "          The destinations specified % sum to = ", sum);
    for (const char* l : {"          For this operating rule the sum should be = 100%",
                          "          Note if a plan is off the % is not counted",
                          "          Recommend you revise the plan data."})
        io::writeLine(ind.nlog, l);
}

// Moves the unit past comment lines so that the next read starts on a data record. Each line is
// read to inspect it, and the first one that is not a comment is given back with a backspace. With
// firstItem the '#' may follow blanks and an opening quote; without it only column 1 counts.
IoStat oprinp_skipComments(const int& unit, const bool& firstItem) {
    std::string line;
    for (;;) {
        const IoStat st = io::readLine(unit, line);
        if (st != IoStat::Ok) {
            // The end of the file stays for the record read that follows.
            io::backspace(unit);
            return st;
        }
        size_t i = 0;
        if (firstItem) {
            // A line of blanks holds no item: the item is looked for on the next line.
            i = line.find_first_not_of(' ');
            if (i == std::string::npos) continue;
            // Steps over an opening quote so that a quoted item is judged by its first character.
            // The line "  '# old'" is thus a comment when firstItem is set, but data when it is
            // not, as column 1 is then a blank.
            if (line[i] == '\'' || line[i] == '"') ++i;
        }
        // The size test covers an empty line and a line that ends right after a quote. Neither has
        // a character to look at, so both count as data and are handed back.
        if (i < line.size() && line[i] == '#') continue;
        io::backspace(unit);
        return IoStat::Ok;
    }
}

// Reports and stops without testing anything: the caller does the range check, and must have
// stored the percent in oprpct(k), from which the message takes it.
void oprinp_percentRange(const OprRead& r) {
    logRule(ind.nlog);
    io::writeFmt(ind.nlog, "(a,a12,/,a,i5,/,a,/,a,f8.2)",
                 "  Oprinp; Problem with Operational right     = ", r.cidvri,
                 "          Operation type                     = ", opr2.ityopr(r.k),
                 "          The percent (account value) must be between 0 and 100",
                 "          But it equals ", opr1.oprpct(r.k));
    oprinp_stop();
}

void oprinp_tcPlanType(const int& k, const FStr<12>& cplan, const int& iplntyp1) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,a12,a)", "The Plan ID        = ", cplan, " and the");
    io::writeFmt(nlog, "(10x,a,i2,10x,a)", "Plan Type          = ", iplntyp1, " are incorrect.");
    for (const char* l :
         {"Note: A Type 10, General Replacement, rule expects", "        an OOP Plan (type = 9)",
          "      A Type 27, 28, or 29 expects a T&C Plan (type 1)",
          "        or a WWSP Plan (type 15)",
          "Recommend you correct the operating rule file (*.opr) or the plan "
          "(*.pln) file"})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

// The offending value is read from iopsou(4,k), so it has to be stored before the call. The same
// slot is what oprinp_checkReturns passes on to chkprf.
void oprinp_returnType(const int& k) {
    const int nlog = ind.nlog;
    typeHead(k);
    io::writeFmt(nlog, "(10x,a,i5,a)", "Source account 2 (iopsou(4,k)) = ", opr2.iopsou(4, k),
                 " but it");
    for (const char* l :
         {"should be 1 or 2 or 3; where:", "  1 indicates a STANDARD return pattern is used and",
          "  2 indicates a FIXED return pattern is used",
          "  3 indicates a MIXED return pattern is used",
          "Recommend you revise the operating rule file."})
        io::writeLine(nlog, std::string(10, ' ').append(l));
}

// Hands the rule's plan and return pattern type to chkprf, together with the plan return tables.
// Slots 3 and 4 of iopsou must be set first, and slot 3 must hold a real plan index, because it
// subscripts iprf before chkprf gets a chance to look at it.
void oprinp_checkReturns(const OprRead& r) {
    const int k = r.k;
    const int ip = opr2.iopsou(3, k);
    int iprob = 0;
    chkprf(ind.nlog, ip, plancom.iprf(ip), opr2.ityopr(k), opr2.iopsou(4, k), plancom.maxplan,
           plancom.maxrtnpp, plancom.nrtnpp, plancom.pcttotpp, iprob, r.cidvri);
}
