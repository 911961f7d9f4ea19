// The rule input's reference resolution (oprfind): every search kind with its first-match rule,
// account checks, switch handling and miss modes, through the tables and through the indexes the
// reader builds; and the extra records of a rule (kinds 20 to 27).
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {
// Tables of a small data set. Stations, rights and rules are given twice where the first or
// last of equal IDs matters.
class Find : public OprTest {
  protected:
    // The base SetUp runs first and the tables are filled on top of it. N2 stands at nodes 2 and 4
    // on purpose: a source search must answer 2, and a Return record of kind 23 must answer 4.
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork({{"N1", 2, 4}, {"N2", 3, 3}, {"N3", 4, 2}, {"N2", 0, 1}});
        ind.numifr = 3;
        // I1 is at 1 and 3, so a first match gives 1. I2 is switched off in the loop and serves as
        // the structure that turns the rule off.
        const char* isf[] = {"I1", "I2", "I1"};
        for (int i = 1; i <= 3; ++i) {
            cid.cifrid(i) = isf[i - 1];
            ifr.ifrrsw(i) = i == 2 ? 0 : 1;
        }
        addRes("R1", 1, 2);
        addRes("R2", 0, 1);
        // D1 gets index 1 and, being added again, index 3. Kind 3 must find 1, while the carrier
        // records must find 3. D2 between them is the diversion that is off.
        addDiv("D1");
        addDiv("D2", 0);
        addDiv("D1");
        wel.numdivw = 2;
        welc.cdividw(1) = "W1";
        welc.cdividw(2) = "W2";
        // W1 is switched on here and W2 is left as the base setup has it; the search for W2
        // expects to find that well off.
        wel.idivsww(1) = 1;
        addPlan("P1", 2);
        addPlan("P2", 2, 0.5f);
        right2("IR", ind.numfrr, cid.cisfwr, ifr.iifrsw, ifr.iifrsw1);
        right2("RR", ind.numrsr, cid.creswr, rs3.irsrsw, rs3.irsrsw1);
        right2("DR", ind.numdvr, cid.crigid, dv3.idvrsw, dv3.idvrsw1);
        // Kind 16 compares the whole ID, so AB12 finds entry 3. Kind 17 compares the part before
        // the W, so AB12 already finds entry 1, AB12W.01. CD3 has no W and is found by its full
        // name, whereas WX1 begins with W and is not found under its own name. Changing these IDs
        // or their order breaks the expected indexes.
        const char* wr[] = {"AB12W.01", "AB12.02", "AB12", "WX1", "CD3"};
        wel.numdvrw = 5;
        for (int j = 1; j <= 5; ++j) {
            welc.crigidw(j) = wr[j - 1];
            wel.idvrsww(j) = 1;
            // Right 2, AB12.02, is off as read though its current switch is 1. The switch-off test
            // depends on this difference.
            wel.idvrsww1(j) = j == 2 ? 0 : 1;
        }
        // The rules above the one being read (slot 5, "X5").
        addRule("C1", 11);
        // Kind 15 answers with this value negated: C1 gives -5 and, through the 7 set for rule 3,
        // C2 gives -7. The C2 in slot 2 is passed over by kind 15, while kind 14 takes it.
        opr2.iopsou(1, 1) = 5;
        addRule("C2", 14);
        addRule("C2", 19);
        opr2.iopsou(1, 3) = 7;
        addRule("C4", 11, 0);
        addRule("X5", 12);
    }
    // Two rights: <p>1 on, <p>2 off as read.
    void right2(const char* p, int& n, FArray<FStr<12>, 1>& ids, FArray<int, 1>& sw,
                FArray<int, 1>& sw1) {
        // n is a reference, so this sets the table's entry count in the shared data. The current
        // switch sw is 1 for both rights and just sw1, the switch as read, differs. A search that
        // looked at sw alone would not notice that the second right is off.
        n = 2;
        for (int j = 1; j <= 2; ++j) {
            ids(j) = std::string(p) + std::to_string(j);
            sw(j) = 1;
            sw1(j) = j == 1 ? 1 : 0;
        }
    }
    // What a search hands back: iops1 is the index found (0 on a miss, negative for kind 15),
    // iops2 the account, nx the position in the table (-1 on a miss), and ioprsw1 the rule's own
    // switch after the call.
    struct Result {
        int iops1, iops2, nx, ioprsw1;
    };
    // Counts the lines of the switched-off list in the check file. It lives across calls of find
    // because oprfind writes the list's header just while the count is 0, so tests set it to
    // choose the starting point.
    int iprinto = 0;
    Result find(int itype, const std::string& id, int istop = 1, int iops2 = 1, int iacc = 0,
                int ion = 0, int idumx = 0, int k = 5) {
        const int ityopr1 = opr2.ityopr(k);
        const float rops2 = 0.0f;
        // 99 is neither an index nor a miss in these tables, so a result that oprfind forgot to
        // set shows up in the comparison.
        int iops1 = 99, nx = 99;
        FStr<12> cx = id;
        // The switch of rule k is passed in directly and read back below. A search that turns the
        // rule off thus changes the shared table, and a test that searches again has to set it to
        // 1 first.
        oprfind(ityopr1, itype, idumx, k, ion, iprinto, iops1, iops2, nx, cx, iacc, istop, rops2,
                opr2.ioprsw(k), cid.corid(k));
        return {iops1, iops2, nx, opr2.ioprsw(k)};
    }
    void freshLog() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
};
} // namespace

// ---- search kinds --------------------------------------------------------------------------

// The first equal entry, through the tables and through the reader's indexes alike.
TEST_F(Find, EachKindTakesTheFirstEqualEntry) {
    struct Case {
        int itype;
        const char* id;
        int k, iops1, iops2, nx, ioprsw1;
        const char* label; // warning of a structure found off
    };
    // A search for an earlier rule looks at slots above k alone: X5 is not found from slot 5, and
    // C2 is not found from slot 2, where it is the rule itself. IDs are compared exactly, so d1
    // does not match D1 and a leading blank makes " DR1" a different ID.
    const std::vector<Case> cases = {
        {0, "N2", 5, 2, 1, 0, 1, nullptr},    {1, "I1", 5, 1, 1, 1, 1, nullptr},
        {1, "I2", 5, 2, 1, 2, 0, "Isf"},      {3, "D1", 5, 1, 1, 1, 1, nullptr},
        {3, "D2", 5, 2, 1, 2, 0, "Div"},      {6, "W1", 5, 1, 1, 1, 1, nullptr},
        {6, "W2", 5, 2, 1, 2, 0, "Well"},     {7, "P2", 5, 2, 1, 2, 0, "Plan"},
        {11, "IR1", 5, 1, 1, 1, 1, nullptr},  {12, "RR1", 5, 1, 1, 1, 1, nullptr},
        {13, "DR1", 5, 1, 1, 1, 1, nullptr},  {14, "C2", 5, 2, 1, 2, 1, nullptr},
        {15, "C2", 5, -7, 1, 3, 1, nullptr},  {15, "C1", 5, -5, 1, 1, 1, nullptr},
        {16, "AB12", 5, 3, 1, 3, 1, nullptr}, {17, "AB12", 5, 1, 1, 1, 1, nullptr},
        {17, "CD3", 5, 5, 1, 5, 1, nullptr},  {14, "X5", 5, 0, 1, -1, 1, nullptr},
        {14, "C2", 2, 0, 1, -1, 1, nullptr},  {15, "C2", 3, 0, 1, -1, 1, nullptr},
        {17, "WX1", 5, 0, 1, -1, 1, nullptr}, {17, "", 5, 4, 1, 4, 1, nullptr},
        {3, "d1", 5, 0, 1, -1, 1, nullptr},   {13, " DR1", 5, 0, 1, -1, 1, nullptr},
    };
    // The first pass has no indexes and scans the tables; the second builds them and must give
    // identical results. Rules are added to the indexes one at a time, after buildRuleIndexes.
    for (bool indexed : {false, true}) {
        if (indexed) {
            buildRuleIndexes();
            for (int k = 1; k <= ind.numopr; ++k) addRuleToIndexes(k);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.itype) + " [" + c.id + "] k " + std::to_string(c.k) +
                         (indexed ? " indexed" : " scanned"));
            freshLog();
            // A case with a label leaves the rule switched off. Without this reset the next case
            // would report 0 for a structure that is on.
            opr2.ioprsw(c.k) = 1;
            const Result r = find(c.itype, c.id, 1, 1, 0, 0, 0, c.k);
            EXPECT_EQ(r.iops1, c.iops1);
            EXPECT_EQ(r.iops2, c.iops2);
            EXPECT_EQ(r.nx, c.nx);
            EXPECT_EQ(r.ioprsw1, c.ioprsw1);
            if (c.label) {
                char src[80];
                std::snprintf(src, sizeof src, "Has a source %8s ID      =    %-12s", c.label,
                              c.id);
                EXPECT_TRUE(hasLines(
                    log(), {"", kRule,
                            "  Oprfind; Warning Operating Right " + pad(cid.corid(c.k).str(), 12) +
                                " Type " + iw(opr2.ityopr(c.k), 4) + " Data Type " + iw(c.itype, 4),
                            b11 + src, b11 + "That is turned off.  Therefore the operating",
                            b11 + "rule has been turned off"}))
                    << log();
            } else {
                EXPECT_EQ(log(), "");
            }
        }
    }
    dropRuleIndexes();
    EXPECT_EQ(oprx.on, 0);
}

// What a miss does, by kind and miss mode.
TEST_F(Find, AMissFollowsTheMissModeOfItsKind) {
    // Quiet logs nothing, Report logs the miss and returns, Continue also logs that the simulation
    // may go on, and Stop throws RunStop. The three that return give the same index and nx.
    enum What { Quiet, Report, Continue, Stop };
    struct Case {
        int itype, istop;
        What what;
    };
    // These kinds have rules of their own. Kind 0 is quiet for istop 1 alone. Kinds 6 and 16
    // report on -1 and are quiet on 2, and they differ on 1, where kind 16 logs the message and
    // lets the run continue.
    std::vector<Case> cases = {
        {0, 0, Stop},  {0, 1, Quiet},     {0, -1, Stop},    {0, 2, Stop},
        {6, 0, Stop},  {6, 1, Quiet},     {6, -1, Report},  {6, 2, Quiet},
        {16, 0, Stop}, {16, 1, Continue}, {16, -1, Report}, {16, 2, Quiet},
    };
    // The other kinds share one rule: istop 0 stops and the rest are quiet. Nine kinds times four
    // modes add 36 cases.
    for (int t : {1, 3, 7, 11, 12, 13, 14, 15, 17})
        for (int s : {0, 1, -1, 2}) cases.push_back({t, s, s == 0 ? Stop : Quiet});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itype) + " istop " + std::to_string(c.istop));
        freshLog();
        if (c.what == Stop) {
            EXPECT_THROW(find(c.itype, "ZZ", c.istop), RunStop);
            EXPECT_TRUE(
                hasLines(log(), {"", kRule, "  Stopped in Oprfind, see the log file (*.log)"}));
            EXPECT_TRUE(has(screen, " Stop 1\n"));
            continue;
        }
        const Result r = find(c.itype, "ZZ", c.istop);
        EXPECT_EQ(r.iops1, 0);
        EXPECT_EQ(r.nx, -1);
        const std::string lg = log();
        // This tells Quiet from the two logging modes, and the next check tells Continue from
        // Report. Both are needed, because the returned values are alike.
        EXPECT_EQ(lg.empty(), c.what == Quiet) << lg;
        EXPECT_EQ(has(lg, "  Oprinp; Simulation allowed to continue\n"), c.what == Continue);
    }
}

// The not-found messages of the three families of kinds.
TEST_F(Find, TheNotFoundMessagesNameTheKind) {
    EXPECT_THROW(find(0, "ZZ", 0), RunStop);
    EXPECT_TRUE(
        hasLines(log(), {"", kRule, "  Oprfind; Problem with Right ID X5          ",
                         b11 + " Source Stream ID = ZZ           in operations file (*.opr) ",
                         b11 + " is not in the steam network file (*.rin)"}))
        << log();
    freshLog();
    // An earlier rule has its own wording, since the fault may lie in the order of the rules: a
    // rule that stands further down is missed too.
    EXPECT_THROW(find(14, "ZZ", 0), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Operating Right X5          ",
                                 b11 + " Cannot find an Operating Right = ZZ          ",
                                 b11 + " in the Operating Right (*.opr) file above this opr rule",
                                 b11 + " This error often occurs when oprlimit is greater",
                                 b11 + " than zero"}))
        << log();
    struct Case {
        int itype;
        const char *word, *file;
        int count;
    };
    // The count is the size of the table that was searched, as SetUp filled it. Kinds 16 and 17
    // search the same five well rights and so print the same word, file and count.
    for (const Case& c : std::vector<Case>{{1, "Instream", "(*.ifs)", 3},
                                           {3, "Diversion", "(*.dds)", 3},
                                           {6, "Well", "(*.wel)", 2},
                                           {11, "Isf-Right", "(*.ifr)", 2},
                                           {12, "Res-Right", "(*.rer)", 2},
                                           {13, "D-Right", "(*.ddr)", 2},
                                           {16, "W-Right", "(*.wer)", 5},
                                           {17, "W-Right", "(*.wer)", 5}}) {
        SCOPED_TRACE(c.word);
        freshLog();
        EXPECT_THROW(find(c.itype, "ZZ", 0), RunStop);
        EXPECT_TRUE(hasLines(
            log(), {"", kRule, "  Oprfind;  Problem Reading Operating Rule ID = X5          ",
                    b11 + " The Structure type specified for a source, destination",
                    b11 + " reuse plan, etc. is = " + rjust(c.word, 12) + " with ID = ZZ          ",
                    b11 + " But this ID cannot be found in the " + rjust(c.word, 12) + " file " +
                        rjust(c.file, 8),
                    b11 + " Recommend you confirm it is the appropriate structure type.",
                    b11 + " Remember enter NA if none are required.",
                    b11 + " Number of entries read from the file = " + iw(c.count, 5)}))
            << log();
    }
}

TEST_F(Find, AccountsAreCheckedByKind) {
    struct Case {
        int itype;
        const char* id;
        int iacc, iops2;
        int want; // iops2 returned; -99: the run stops
    };
    // With iacc 1, kinds 3 and 6 accept account 1 alone, and kinds 13 and 17 need one above 0.
    // With iacc 0, kind 3 keeps the 2, kind 13 keeps the 0 and kind 6 replaces 5 by 1. Kind 1 is
    // checked even with iacc 0, kind 7 turns 7 into 1 without complaint, and kind 16 lets -1
    // through.
    const std::vector<Case> cases = {
        {1, "I1", 0, 0, -99},    {1, "I1", 0, 1, 1},     {3, "D1", 1, 2, -99},
        {3, "D1", 0, 2, 2},      {6, "W1", 0, 5, 1},     {6, "W1", 1, 2, -99},
        {7, "P1", 1, 7, 1},      {13, "DR1", 1, 0, -99}, {13, "DR1", 0, 0, 0},
        {16, "AB12", 1, -1, -1}, {17, "CD3", 1, 0, -99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itype) + " acc " + std::to_string(c.iops2));
        freshLog();
        if (c.want != -99) {
            EXPECT_EQ(find(c.itype, c.id, 0, c.iops2, c.iacc).iops2, c.want);
            continue;
        }
        EXPECT_THROW(find(c.itype, c.id, 0, c.iops2, c.iacc), RunStop);
        const std::string head = " Oprfind; Problem with *.opr rule ID = X5           type " +
                                 iw(12, 5) + " Data type " + iw(c.itype, 5);
        const std::string acc = iw(c.iops2, 5);
        // The two families of messages differ in more than wording: kinds 13 and 17 also write a
        // line with rule ID, rule type, kind and account ahead of the rule line.
        if (c.itype == 13 || c.itype == 17) {
            EXPECT_TRUE(hasLines(
                log(),
                {"  OprFind; X5          " + listInt(12) + listInt(c.itype) + listInt(c.iops2), "",
                 kRule, head, "          Destination Account = " + acc + " but it should be >0"}))
                << log();
        } else {
            EXPECT_TRUE(
                hasLines(log(), {"", kRule, head,
                                 "          Destination account = " + acc + " but it should be 1"}))
                << log();
        }
    }
}

// Rights and earlier rules: a right off as read turns the rule off; ion 1 also switches the
// right off for the run; ion -1 leaves instream and reservoir rights alone; an earlier rule
// that is off turns the rule off under ion 1 (kind 15: above 0). Each switch-off is a line of
// the list in the check file, whose first line brings the log's pointer and the list's header.
TEST_F(Find, SwitchedOffRightsAndRulesAreListed) {
    struct Case {
        int itype;
        const char* id;
        int ion;
        bool ruleOff;
        int* rightSwitch; // current switch of the right, 0 afterwards when set
        int onoff, nx;
        const char* last; // final ID of the list line, nullptr: no line
    };
    // The last column tells who was switched off. DR2 is off as read, so the line ends with the
    // rule X5. DR1 under ion 1 is switched off itself, the rule stays on, and the line ends with
    // DR1. IR1 and the well right under ion 1 lose their switch without a line. C4 turns the rule
    // off under ion 1 but not under ion 0.
    const std::vector<Case> cases = {
        {13, "DR2", 0, true, nullptr, 0, 2, "X5"},
        {13, "DR1", 1, false, &dv3.idvrsw(1), 0, 1, "DR1"},
        {12, "RR1", 1, false, &rs3.irsrsw(1), 0, 1, "RR1"},
        {11, "IR1", 1, false, &ifr.iifrsw(1), 0, 1, nullptr},
        {11, "IR2", -1, false, nullptr, 0, 2, nullptr},
        {12, "RR2", -1, false, nullptr, 0, 2, nullptr},
        {16, "AB12.02", 0, true, nullptr, 0, 2, "X5"},
        {17, "AB12", 1, false, &wel.idvrsww(1), 0, 1, nullptr},
        {14, "C4", 1, true, nullptr, 0, 4, "X5"},
        {14, "C4", 0, false, nullptr, 0, 4, nullptr},
        {15, "C4", 2, true, nullptr, 0, 4, "X5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itype) + " " + c.id + " ion " + std::to_string(c.ion));
        freshLog();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        iprinto = 0;
        // The cases with ion 1 set these switches to 0. They go back to 1 so that the later check
        // for 0 proves what the current call did.
        dv3.idvrsw(1) = rs3.irsrsw(1) = ifr.iifrsw(1) = wel.idvrsww(1) = 1;
        const Result r = find(c.itype, c.id, 0, 1, 0, c.ion);
        EXPECT_EQ(r.ioprsw1, c.ruleOff ? 0 : 1);
        // Put back on after the result was taken, since the next case expects a rule that starts
        // switched on.
        opr2.ioprsw(5) = 1;
        if (c.rightSwitch) {
            EXPECT_EQ(*c.rightSwitch, 0);
        }
        const std::string ck = chk();
        if (!c.last) {
            EXPECT_EQ(ck, "");
            EXPECT_EQ(iprinto, 0);
            continue;
        }
        EXPECT_EQ(iprinto, 1);
        char line[160];
        // The fields follow the list's header: line number 1, rule type 12, rule ID and name,
        // source ID, OnOff, Nx, and the ID that was turned off. The line number is the new value
        // of iprinto.
        std::snprintf(line, sizeof line, "  %5d%5d %-12s %-24s %-12s %5d%5d %-12s", 1, 12, "X5",
                      "Rule X5", c.id, c.onoff, c.nx, c.last);
        EXPECT_TRUE(hasLines(ck, {"", kRule, "  OprFind; FYI the following Rights are off because",
                                  "           1. The source is off, or ",
                                  "           2. The on date is after the starting year, or",
                                  "           3. The user set variable iopsou(4,k)=1 in the",
                                  "              operating rule (*.opr) file, or",
                                  "           4. Wadimora expects this right to be controlled",
                                  "              by an operating rule.", "",
                                  "      # Type Opr ID       Opr Name                "
                                  " Source ID    OnOff   Nx Right Turned Off",
                                  "  _____ ____ ____________ ________________________"
                                  " ____________ _____ ____ __________________"}))
            << ck;
        EXPECT_TRUE(hasLine(ck, line)) << ck;
        // Both texts are 32 characters long; the one for kind 15 has two leading blanks where the
        // other has "a ". The blanks are part of the expected log line.
        const char* subject =
            c.itype == 15 ? "  Rights turned off by opr. rule" : "Rights turned off by a opr. rule";
        EXPECT_TRUE(hasLines(log(), {"", kRule,
                                     std::string("  Oprfind; Warning See *.chk for details "
                                                 "regarding: ") +
                                         subject}))
            << log();
        // Kind 14 also echoes its values as a list-directed line, and that line must appear twice
        // in the check file.
        if (c.itype == 14) {
            const std::string ff = listInt(0) + " " + pad("X5", 12) + pad("Rule X5", 24) +
                                   pad("C4", 12) + pad("C4", 12) + listInt(4);
            EXPECT_EQ(count(ck, ff + "\n"), 2) << ck;
        }
    }
    // A second line of the run comes without the pointer and the header.
    freshLog();
    ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
    // Any count above 0 stands for a list already begun. Going from 3 to 4 shows that the line is
    // still counted, while the header and the pointer in the log stay away.
    iprinto = 3;
    find(13, "DR2");
    EXPECT_EQ(iprinto, 4);
    EXPECT_EQ(log(), "");
    EXPECT_FALSE(has(chk(), "FYI the following Rights"));
}

// ---- extra records -----------------------------------------------------------------------------

namespace {
// The records are consumed in sequence: one call of find reads its part of unit 55 and the next
// call carries on from there. next() therefore shows how much the last call took.
class Records : public Find {
  protected:
    // Opens `text` as the rule file on unit 55.
    void records(const std::string& text) { openText(55, "x.opr", text); }
    std::string next() { return nextLine(55); }
};
} // namespace

TEST_F(Records, MonthlySwitchesByTheCount) {
    struct Case {
        int idumx;
        std::string text;
        std::vector<int> want; // empty: all 1
        int nx;
        const char* nextLine; // the line read after the call
    };
    const std::string sw = "1 0 1 0 1 0 1 0 1 0 1 0";
    const std::vector<int> alt = {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    // Counts 0 and -8 read nothing and set the twelve months to 1. Counts 12, -12 and -14 read
    // twelve values, across lines and commas if needed, and drop the rest of the last line, such
    // as the 9. Counts 5 and -3 read nothing either, but return nx -1 for a count that does not
    // suit.
    const std::vector<Case> cases = {
        {0, sw + "\nnext", {}, 0, "1 0 1 0 1 0 1 0 1 0 1 0"},
        {-8, sw + "\nnext", {}, 0, "1 0 1 0 1 0 1 0 1 0 1 0"},
        {12, sw + " 9\nnext", alt, 0, "next"},
        {-12, sw + "\nnext", alt, 0, "next"},
        {-14, sw + "\nnext", alt, 0, "next"},
        {5, sw + "\nnext", {}, -1, "1 0 1 0 1 0 1 0 1 0 1 0"},
        {12, "1 0 1 0 1 0\n1 0, 1 0 1 0\nnext", alt, 0, "next"},
        {-3, sw + "\nnext", {}, -1, "1 0 1 0 1 0 1 0 1 0 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idumx);
        // 7 is no valid outcome, so a month that the call did not write is noticed, also where the
        // expected value is 1.
        for (int m = 1; m <= 12; ++m) opr1.imonsw(5, m) = 7;
        records(c.text + "\n");
        const Result r = find(20, "", 1, 1, 0, 0, c.idumx);
        EXPECT_EQ(r.nx, c.nx);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(opr1.imonsw(5, m), c.want.empty() ? 1 : c.want[(size_t)m - 1]) << m;
        EXPECT_EQ(next(), c.nextLine);
    }
    EXPECT_EQ(log(), "");
    // A count of -1 to -11 other than -8, with istop 0.
    records(sw + "\n");
    // The same count that came back quietly with nx -1 under istop 1 stops the run under istop 0.
    EXPECT_THROW(find(20, "", 0, 1, 0, 0, -3), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Operating Right X5          ",
                                 b11 + " Do not expect       -3 structures or",
                                 b11 + " month codes for this type of operating rule.",
                                 b11 + " Note: a negative value indicates 12 monthly codes will",
                                 b11 + " be provided plus iabs(n)-12 intervening structures"}))
        << log();
}

TEST_F(Records, RecordsThatCannotBeReadStop) {
    struct Case {
        int itype, idumx;
        std::string text;
        std::vector<std::string> message;
    };
    const std::string head = " Oprfind; Problem with *.opr rule ID = X5           type    12 ";
    const std::vector<std::string> monthly = {
        "          Cannot read monthly on/off or intervening structures",
        "          or (for a Oprfind type 24 or 25) exchange % and ",
        "          13 max exchange values (one per month plus an annual)"};
    // Values can fail by being unreadable, like x or 1.5. with its second point, or by running out
    // before the count is reached. Kind 26 tells the two apart: a file that ends after two values
    // gives the general monthly text, and a word in place of a number gives the efficiency text.
    // For kind 27 the number after the ID must be an integer, so 1.5 fails.
    const std::vector<Case> cases = {
        {20, 12, "1 1 1 x", monthly},
        {20, 12, "1 1 1", monthly}, // the end of the file
        {22, 0, "1 2 3 4 5 6 7 8 9 10 11 12 1.5.", monthly},
        {23, 1, "D1 5", monthly},
        {26, 0, "60 60", monthly},
        {26,
         0,
         "60 sixty",
         {"          Cannot read monthly efficiency data",
          "          Note a type 26 rule with source 2 = a T&C Plan",
          "          requires monthly efficiency data",
          "          Recommend you revise your operating rule file"}},
        {24,
         0,
         "",
         {"          Cannot read the operating rule associated with a monthly",
          "          or annual limitation adjustment"}},
        {27,
         0,
         "C1 1.5",
         {"          Cannot read the operating rule associated with a monthly",
          "          or annual limitation adjustment"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.itype) + " [" + c.text + "]");
        freshLog();
        records(c.text + "\n");
        // istop is 1 here, the mode that lets most misses pass. A record that cannot be read stops
        // the run regardless.
        EXPECT_THROW(find(c.itype, "", 1, 1, 0, 0, c.idumx), RunStop);
        std::vector<std::string> want = {"", kRule, head + "Data Type " + iw(c.itype, 4)};
        want.insert(want.end(), c.message.begin(), c.message.end());
        EXPECT_TRUE(hasLines(log(), want)) << log();
        EXPECT_TRUE(has(screen, "  Stopped in Oprfind, see the log file (*.log)\n"));
    }
}

TEST_F(Records, CarriersInFixedColumns) {
    // Carrier IDs start after three blank fields of 12, in column 37, and take 12 columns each.
    const std::string ids = b12 + b12 + b12 + "D1          D2          ";
    // -14: twelve switches, then two carriers; the last of two equal diversions carries.
    records("1 1 1 1 1 1 1 1 1 1 1 1\n" + ids + "\nnext\n");
    // Both calls get the same count, -14. Kind 20 takes the twelve switches from the first line,
    // and kind 21 then reads 14 - 12 = 2 carriers from the second. Swapping the calls would read
    // the switches as carrier IDs.
    find(20, "", 0, 1, 0, 0, -14);
    Result r = find(21, "", 0, 1, 0, 0, -14);
    EXPECT_EQ(r.nx, 2);
    EXPECT_EQ(opr2.intern(5, 1), 3);
    EXPECT_EQ(opr2.intern(5, 2), 2);
    EXPECT_EQ(cid.cntern(2), "D2");
    EXPECT_EQ(next(), "next");

    // Fifteen carriers: ten on the first line, five on the next.
    std::string l1 = b12 + b12 + b12, l2 = l1;
    // A line holds ten carriers. The eleventh starts a new line, which again has three blank
    // fields in front, so D2 lands in slots 11 to 15.
    for (int i = 0; i < 10; ++i) l1 += pad("D1", 12);
    for (int i = 0; i < 5; ++i) l2 += pad("D2", 12);
    records(l1 + "\n" + l2 + "\nnext\n");
    find(21, "", 0, 1, 0, 0, 15);
    EXPECT_EQ(opr2.intern(5, 10), 3);
    EXPECT_EQ(opr2.intern(5, 15), 2);
    EXPECT_EQ(next(), "next");

    // 12 reads no carrier; an identifier not left-adjusted is not found: quiet with istop 1.
    opr2.intern.clear();
    records(b12 + b12 + b12 + " D1\nnext\n");
    find(21, "", 1, 1, 0, 0, 12);
    EXPECT_EQ(opr2.intern(5, 1), 0);
    find(21, "", 1, 1, 0, 0, 1);
    EXPECT_EQ(opr2.intern(5, 1), 0);
    EXPECT_EQ(log(), "");

    records(b12 + b12 + b12 + " D1\n");
    EXPECT_THROW(find(21, "", 0, 1, 0, 0, 1), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Operating Right X5          ",
                                 b11 + " Cannot find intervening ID   D1         ",
                                 b11 + " or the structure type specified is incorrect. Note:"}))
        << log();

    // More carriers than a rule holds.
    freshLog();
    records("\n");
    // 53 - 12 = 41 carriers, one more than the 40 a rule can hold.
    EXPECT_THROW(find(21, "", 0, 1, 0, 0, -53), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Operating Right X5          ",
                                 b11 + " The number of intervening structures =    41",
                                 b11 + " is more than the maximum              =    40"}))
        << log();
}

TEST_F(Records, CarriersWithLoss) {
    struct Case {
        std::string text;
        const char* stop; // first line after the head that the stop's message has; nullptr none
    };
    // A Return may have a loss of 0.001 but not 0.0011. A Carrier may go from just above -0.001 to
    // just below 100.01, so -0.0005 and 100.005 pass. The type is case-sensitive, though Carriers
    // with an s is taken as Carrier, and the first structure may not be a Return.
    const std::vector<Case> cases = {
        {"D1 5 Carrier\nN2 0 Return", nullptr},
        {"D1 5 Carriers\nN2 0.001 Return", nullptr},
        {"D1 -0.0005 Carrier\nD2 100.005 Carrier", nullptr},
        {"D1 5 carrier", "          Wadimora Version 12.28 and greater require a data"},
        {"N2 0 Return", "            The first intervening structure has type = Return      "},
        {"D1 5 Carrier\nN2 0.0011 Return", "            and a carrier loss =     0.00"},
        {"D1 -0.001 Carrier", "          Carrier loss =    -0.00 (%)"},
        {"D1 100.01 Carrier", "          Carrier loss =   100.01 (%)"},
        {"DX 5 Carrier", "            Cannot find intervening ID  DX          "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        freshLog();
        opr2.intern.clear();
        opr2.internt.clear();
        records(c.text + "\n");
        // One record per line, so the count is the number of line breaks plus one.
        const int n = (int)count(c.text, "\n") + 1;
        if (c.stop) {
            EXPECT_THROW(find(23, "", 0, 1, 0, 0, n), RunStop);
            EXPECT_TRUE(has(log(), std::string(c.stop) + "\n")) << log();
            continue;
        }
        find(23, "", 0, 1, 0, 0, n);
        // Type 1 stands for Carrier and 2 for Return. Each accepted case begins with D1 as a
        // Carrier, and its index is 3 because the last of equal diversions is taken.
        EXPECT_EQ(opr2.internt(5, 1), 1);
        EXPECT_EQ(opr2.intern(5, 1), 3);
        EXPECT_EQ(log(), "");
    }
    // The values of the first case: loss, kinds, the last N2 node.
    freshLog();
    records("D1 5 Carrier\nN2 0 Return\n");
    // A count of -14 again means two structures, and kind 23 reads them from the first line on;
    // the monthly switches are no part of its work.
    find(23, "", 0, 1, 0, 0, -14);
    EXPECT_EQ(opr2.oprlossc(5, 1), 5.0f);
    EXPECT_EQ(opr2.internt(5, 2), 2);
    EXPECT_EQ(opr2.intern(5, 2), 4);
    EXPECT_EQ(cid.cntern(2), "N2");
}

TEST_F(Records, LimitsEfficienciesAndAssociatedRules) {
    // One file serves the whole test, and the calls below must keep this order, since each takes
    // the next line. The limits have 13 values, twelve months and the annual one last.
    records("10 20 30 40 50 60 70 80 90 100 110 120 1000\n"
            "50 50 50 50 50 50 50 50 50 50 50 55.5\n"
            "C2\n"
            "C1 3\n"
            "X5 4\n"
            "Z9\n");
    find(22, "");
    EXPECT_EQ(opr1.oprmax(5, 1), 10.0f);
    EXPECT_EQ(opr1.oprmax(5, 13), 1000.0f);
    find(26, "");
    // The indexes are month first and rule second here, the reverse of oprmax above. The value is
    // the twelfth on the line.
    EXPECT_EQ(opr1.opreff(12, 5), 55.5f);
    Result r = find(24, "");
    EXPECT_EQ(r.iops1, 2);
    EXPECT_EQ(r.nx, 2);
    // The 9 goes in as the account so that it can be seen whether the record's number replaces it:
    // C1 3 gives index 1 and account 3.
    r = find(27, "", 1, 9);
    EXPECT_EQ(r.iops1, 1);
    EXPECT_EQ(r.iops2, 3);
    // The rule itself is not above it: not found, the number not taken.
    r = find(27, "", 1, 9);
    EXPECT_EQ(r.iops1, 0);
    EXPECT_EQ(r.nx, -1);
    EXPECT_EQ(r.iops2, 9);
    EXPECT_EQ(log(), "");
    // The remaining line, Z9, names no rule at all. With istop 0 the miss stops the run, with the
    // same message that kind 14 uses.
    EXPECT_THROW(find(24, "", 0), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Operating Right X5          ",
                                 b11 + " Cannot find an Operating Right = Z9          "}))
        << log();
}

// ---- the plan-type message and the diagnostic echo ---------------------------------------------

TEST_F(Find, ThePlanTypeMessage) {
    // The call is expected to write its message and return. The rule's type and ID come from slot
    // 5, and the two IDs and the plan type are printed as passed.
    oprinp_plantype(5, "D1", "P1", 7);
    EXPECT_TRUE(hasLines(
        log(), {"", kRule, "  Oprinp; Problem with Operating right type = 12 ID = X5          ",
                b10 + "The destination ID = D1           and the",
                b10 + "The Plan ID        = P1           and the",
                b10 + "Plan Type          =    7            are inconsistent.",
                b10 + "Note: A T&C or Well Aug Plan should be type:     1 or 2",
                b10 + "      A Reservoir Reuse Plan should be type:     3 or 5"}))
        << log();
    EXPECT_TRUE(has(log(), b10 + "Recommend you revise the plan or operating rule data\n"));
}

TEST_F(Find, TheDiagnosticEchoListsTheSetCarriers) {
    // Slot 1 stays 0 and slot 2 is set. The echo must skip the empty slot, which is why the last
    // check counts exactly one carrier line.
    opr2.intern(5, 2) = 3;
    cid.cntern(2) = "D1";
    // The values come in the order of the printed lines: the rule with its type, then the
    // destination with type and account. The loss of -1 is printed without decimals, as "-1.".
    oprinout(ind.nlog, 5,
             {{"X5", 12},
              {"D1", 3, 1},
              {"R1", 1, 2},
              {"P1", 1, 0},
              {"NA", 0},
              -1.0f,
              9999.0f,
              {"NA", 0},
              {"NA", 0},
              {"NA", 0},
              "Diversion"},
             opr2.intern, cid.cntern);
    EXPECT_TRUE(hasLines(log(), {"", std::string(60, '_'),
                                 "  OprinOut; Detailed output for operating rule type    12",
                                 b10 + "ID and Type       = X5             12",
                                 b10 + "Destination       = D1              3",
                                 b10 + "Destination Acct  = " + b12 + "    1"}))
        << log();
    EXPECT_TRUE(has(log(), b10 + "Loss              = " + b12 + "   -1.\n"));
    EXPECT_TRUE(has(log(), b10 + "Carrier           = D1              3\n"));
    EXPECT_EQ(count(log(), "Carrier           ="), 1);
}
