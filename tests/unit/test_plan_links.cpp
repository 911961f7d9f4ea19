// Plan links: the rule input's ID lookup for reservoirs and plans, the plan well file (well
// rights tied to augmentation plans), the plan recharge file (reservoirs tied to recharge plans)
// and the plan-to-rule cross reference.
#include "support.h"

#include <cstdio>
#include <functional>

#include "control/control.h"
#include "input/input.h"
#include "rules_input/rules_input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
const std::string kRule(72, '_');
const std::string b11(11, ' '), b12(12, ' ');

// Consecutive whole lines of a text.
bool hasLines(const std::string& text, const std::vector<std::string>& block) {
    // The newline put before both texts ties the match to the start of a line, and the one after
    // each block line ties it to the end. A block of "b" is thus not found in "ab" or "bc", while
    // the first line of the text can still match. The block's lines must follow each other without
    // a gap.
    std::string b;
    for (const auto& l : block) b += l + "\n";
    return has("\n" + text, "\n" + b);
}
// A right-aligned integer of width w.
std::string iw(int v, int w) {
    // The width is a minimum: iw(5, 5) gives four blanks and the digit, and a longer number is not
    // cut.
    char b[32];
    std::snprintf(b, sizeof b, "%*d", w, v);
    return b;
}
} // namespace

// Hand-built tables: plans, reservoirs, wells and well rights, the rule blocks fresh, the check
// file open, the link files looked for in the test directory.
class PlanLinkTest : public ModelTest {
  protected:
    // The base fixture runs first because the path and the units are taken from it. The directory
    // ends in a slash since the file name is put straight behind it. Neither link file is created
    // here: the run helpers write them, and a test that calls the reader directly finds no file.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        charx.fpath1 = dir.string() + "/";
        charx.filename(slot::Plan_Wells) = "t.plw";
        charx.filename(slot::Plan_Recharge) = "t.plr";
    }
    // Appends a plan and returns its position, counted from 1, which is the number the link tables
    // store. An ID may be given twice, as the lookup tests need.
    int addPlan(const char* id, int type, float pon = 1.0f, const char* name = "") {
        const int p = ++plancom.nplan;
        plancom.pid(p) = id;
        plancom.iplntyp(p) = type;
        plancom.pon(p) = pon;
        name1.pname1(p) = name;
        return p;
    }
    // Reservoir with n accounts behind the running account index.
    int addRes(const char* id, int sw, int naccts) {
        // The accounts of reservoir r run from nowner(r) to nowner(r + 1) - 1, so reservoirs must
        // be added in order, each starting where the one before it ended. With 2, 3, 1 and 1
        // accounts the index becomes 1, 3, 6, 7, 8.
        const int r = ++ind.numres;
        cid.cresid(r) = id;
        rs1.iressw(r) = sw;
        if (r == 1) rs1.nowner(1) = 1;
        rs1.nowner(r + 1) = rs1.nowner(r) + naccts;
        return r;
    }
    int addWell(const char* id) {
        const int nw = ++wel.numdivw;
        welc.cdividw(nw) = id;
        return nw;
    }
    // Ties the right to a well by the well's position, not by its ID. A position of 0 stands for a
    // well that is not known. Two rights may share both ID and well, and they stay separate
    // entries with their own decree.
    int addRight(const char* id, const char* name, int nw, float dcr) {
        const int j = ++wel.numdvrw;
        welc.crigidw(j) = id;
        welc.namedw(j) = name;
        wel.idivcow(1, j) = nw;
        wel.idivcow(2, j) = 1;
        wel.dcrdivw(j) = dcr;
        return j;
    }
};

// ---- oprfind: reservoirs (kind 2) and plans (kind 7) -------------------------------------------

class Oprfind : public PlanLinkTest {
  protected:
    // The order of the calls fixes the expected positions: R2 stands at 2 and 4, P1 at 1 and 5.
    // The totals of four reservoirs and five plans, duplicates included, come back in the message
    // for an ID that is not found.
    void SetUp() override {
        PlanLinkTest::SetUp();
        addRes("R1", 1, 2);
        addRes("R2", 1, 3);
        addRes("R3", 0, 1);
        addRes("R2", 0, 1); // a second R2: the first one is taken
        addPlan("P1", 2, 1.0f);
        addPlan("P2", 8, 0.5f);  // whole-number part 0: off
        addPlan("P3", 8, -1.0f); // whole-number part -1: on
        addPlan("P4", 8, 1.9f);
        addPlan("P1", 3, 0.0f); // a second P1
    }
    struct Result {
        int iops1, nx, ioprsw1, iops2;
    };
    // Calls oprfind with outputs that show whether they were written: iops1 and nx start at 99,
    // while a miss must give 0 and -1, and the switch starts at 1 so that a 0 means it was turned
    // off. With istop 1 a miss returns quietly, with 0 it stops the run. iacc 1 turns on the
    // account handling. The fixed type of -1 shows up in the warning text.
    Result find(int itype, const char* id, int istop, int iacc = 0, int iops2 = 0) {
        const int ityopr1 = -1, idumx = 0, k = 1, ion = 0;
        const float rops2 = 0.0f;
        int iprinto = 0, iops1 = 99, nx = 99, ioprsw1 = 1;
        FStr<12> cx = id;
        const FStr<12> cidvri = "GetPlnR";
        oprfind(ityopr1, itype, idumx, k, ion, iprinto, iops1, iops2, nx, cx, iacc, istop, rops2,
                ioprsw1, cidvri);
        return {iops1, nx, ioprsw1, iops2};
    }
};

TEST_F(Oprfind, FindsTheFirstExactMatchAndCarriesTheSwitchOver) {
    struct Case {
        int itype;
        const char* id;
        int iops1, nx, ioprsw1;
        const char* label; // turned-off warning expected with this label, nullptr none
    };
    const std::vector<Case> cases = {
        {2, "R1", 1, 1, 1, nullptr},   {2, "R2", 2, 2, 1, nullptr}, // the first of two
        {2, "R3", 3, 3, 0, "Res"},                                  // off: found all the same
        {7, "P1", 1, 1, 1, nullptr},   // the first of two (the second is off)
        {7, "P2", 2, 2, 0, "Plan"},    // pon 0.5
        {7, "P3", 3, 3, 1, nullptr},   // pon -1
        {7, "P4", 4, 4, 1, nullptr},   // pon 1.9
        {2, "r1", 0, -1, 1, nullptr},  // case counts
        {2, " R1", 0, -1, 1, nullptr}, // a leading blank counts
        {2, "P1", 0, -1, 1, nullptr},  // a plan is not a reservoir
        {7, "R1", 0, -1, 1, nullptr},  {7, "PX", 0, -1, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " kind " + std::to_string(c.itype));
        // The log is started afresh for each case, because below it is compared as a whole,
        // including the cases that must write nothing.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        const Result r = find(c.itype, c.id, 1);
        EXPECT_EQ(r.iops1, c.iops1);
        EXPECT_EQ(r.nx, c.nx);
        EXPECT_EQ(r.ioprsw1, c.ioprsw1);
        if (c.label == nullptr) {
            EXPECT_EQ(log(), "");
        } else {
            char kind[64];
            std::snprintf(kind, sizeof kind, "%s Type   -1 Data Type %4d",
                          pad("GetPlnR", 12).c_str(), c.itype);
            char src[80];
            std::snprintf(src, sizeof src, "Has a source %8s ID      =    %-12s", c.label, c.id);
            EXPECT_EQ(log(), "\n" + kRule + "\n  Oprfind; Warning Operating Right " + kind + "\n" +
                                 b11 + src + "\n" + b11 +
                                 "That is turned off.  Therefore the operating\n" + b11 +
                                 "rule has been turned off\n");
        }
    }
    // The screen text is not cleared between the cases, so this one check covers them all: a
    // turned-off source is reported in the log alone.
    EXPECT_EQ(screen, "");
}

// The count in the message is the size of the table searched, 5 plans or 4 reservoirs, not the
// position reached. The closing lines go to the log and to the screen, and the screen also gets
// the stop code.
TEST_F(Oprfind, AMissWithoutQuietModeReportsTheKindAndStops) {
    struct Case {
        int itype;
        const char* id;
        const char* word; // right-aligned in 12
        const char* file; // right-aligned in 8
        int count;
    };
    const std::vector<Case> cases = {{7, "PX", "Plan", "(*.pln)", 5},
                                     {2, "RX", "Reservoir", "(*.res)", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // The screen text gathers over the calls and is compared whole below, so what the case
        // before left must go.
        screen.clear();
        EXPECT_THROW(find(c.itype, c.id, 0), RunStop);
        char l3[120], l4[120];
        std::snprintf(l3, sizeof l3, " reuse plan, etc. is = %12s with ID = %-12s", c.word, c.id);
        std::snprintf(l4, sizeof l4, " But this ID cannot be found in the %12s file %8s", c.word,
                      c.file);
        const std::string stopped = "  Stopped in Oprfind, see the log file (*.log)";
        EXPECT_EQ(log(), "\n" + kRule + "\n" +
                             "  Oprfind;  Problem Reading Operating Rule ID = GetPlnR     \n" +
                             b11 + " The Structure type specified for a source, destination\n" +
                             b11 + l3 + "\n" + b11 + l4 + "\n" + b11 +
                             " Recommend you confirm it is the appropriate structure type.\n" +
                             b11 + " Remember enter NA if none are required.\n" + b11 +
                             " Number of entries read from the file = " + iw(c.count, 5) + "\n" +
                             "\n" + kRule + "\n" + stopped + "\n");
        EXPECT_EQ(screen, "\n" + kRule + "\n" + stopped + "\n Stop 1\n");
    }
}

TEST_F(Oprfind, AccountModeChecksReservoirAccountsAndSetsThePlanAccount) {
    // R2 has 3 accounts; negative accounts pass the test.
    struct Case {
        int iops2;
        bool stops;
    };
    // The account is tested by its size without the sign: 1 to 3 pass and so do -1 to -3, while 0,
    // 4 and -4 stop the run. The limit of 3 comes from the first R2, whose accounts are 3 to 5 of
    // the running index. The second R2, with one account, plays no part.
    for (const Case c : std::vector<Case>{
             {1, false}, {3, false}, {-2, false}, {-3, false}, {0, true}, {4, true}, {-4, true}}) {
        SCOPED_TRACE(c.iops2);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        if (c.stops) {
            EXPECT_THROW(find(2, "R2", 0, 1, c.iops2), RunStop);
            EXPECT_TRUE(hasLines(
                log(), {kRule, "  OprFind; Problem with *.opr rule ID = GetPlnR     ",
                        "           It has a source or destination account = " + iw(c.iops2, 5),
                        "           which is not associated with this reservoir",
                        "           recommend you revise the reservoir data (*.res)",
                        "           or operating rule (*.opr) data", "", kRule,
                        "  Stopped in Oprfind, see the log file (*.log)"}));
        } else {
            // For a reservoir the account is only checked. It comes back as it went in, with its
            // sign.
            const Result r = find(2, "R2", 0, 1, c.iops2);
            EXPECT_EQ(r.iops1, 2);
            EXPECT_EQ(r.iops2, c.iops2);
        }
    }
    // Without the account mode an account of 0 is not looked at.
    EXPECT_EQ(find(2, "R2", 0, 0, 0).iops1, 2);
    // For a plan the account mode does not check the account but sets it to 1, whatever was
    // passed: 7 becomes 1. Without the mode the 7 is left as it is.
    EXPECT_EQ(find(7, "P4", 0, 1, 7).iops2, 1);
    EXPECT_EQ(find(7, "P4", 0, 0, 7).iops2, 7);
}

TEST_F(Oprfind, AKindThatIsNotProvidedStops) {
    // Quiet mode covers only IDs that are not found. A kind that the lookup does not handle stops
    // the run even with istop 1.
    EXPECT_THROW(find(5, "R1", 1), RunStop);
    EXPECT_TRUE(hasLines(log(), {"", kRule, "  Oprfind;  Problem Case     5 not available", "",
                                 kRule, "  Stopped in Oprfind, see the log file (*.log)"}));
}

// ---- getplnw: the plan well file
// ------------------------------------------------------------------

class PlanWells : public PlanLinkTest {
  protected:
    // Plans P1 and P2 have the two accepted types, 2 and 10, and P3 a wrong one. The rights stand
    // at positions 1 to 4 and the expected iplanw values refer to these. Positions 2 and 3 share
    // ID and well, so a record for R2 W2 fits both, and R1 and R4 share well W1.
    void SetUp() override {
        PlanLinkTest::SetUp();
        addPlan("P1", 2, 1.0f, "Aug One");
        addPlan("P2", 10, 1.0f, "Aug Two");
        addPlan("P3", 1, 1.0f, "TC Plan");
        const int w1 = addWell("W1"), w2 = addWell("W2");
        addRight("R1", "Right one", w1, 1.5f);
        addRight("R2", "Right two", w2, 2.25f);
        addRight("R2", "Right two b", w2, 3.0f); // same ID, same well
        addRight("R4", "Right four", w1, 0.5f);
    }
    // Writes the link file and reads it at once. The argument is the largest number of records
    // that getplnw accepts.
    void run(const std::string& text) {
        file("t.plw", text);
        getplnw(wel.maxdvrw);
    }
    // Row for a record that found no right. The name column stays blank because there is no right
    // to take it from, and the structure is the one given in the record.
    static std::string notFoundRow(int n, const char* right, const char* plan, const char* str) {
        return iw(n, 5) + " " + pad(right, 12) + " " + pad("", 24) + " " + pad(plan, 12) + " " +
               pad(str, 12);
    }
    // Row for a right without a plan. The structure comes from the right's own well, and n is the
    // row number in the listing, not the position of the right.
    static std::string untiedRow(int n, const char* right, const char* name, const char* str,
                                 const char* decree) {
        return iw(n, 5) + " " + pad(right, 12) + " " + pad(name, 24) + " " + pad(str, 12) + " " +
               decree;
    }
    // The counts for plans are counts of records: those not tied are the records read less the
    // records tied. The same block is expected in the check file and in the log, so a change of
    // the text has to be made in both outputs.
    static std::vector<std::string> summary(int read, int tied, int repeat, int rights,
                                            int untied) {
        return {"",
                kRule,
                "  GetPlnW;  Number of Well Plan Well Right Combinations     = " + iw(read, 5),
                "",
                b12 + "Number of Well Plans TIED to a Well Right       = " + iw(tied, 5),
                b12 + "Number of Well Plans NOT TIED to a Well Right   = " + iw(read - tied, 5),
                b12 + "Number of Well Plans TIED TO MORE than 1 Right  = " + iw(repeat, 5),
                "",
                b12 + "Number of Well Rights                           = " + iw(rights, 5),
                b12 + "Number of Well Rights NOT TIED TO a Well Plan   = " + iw(untied, 5),
                "",
                b12 + "Note Wadimora expects a free format for this file.",
                b12 + "Therefore be sure Names and IDs have no blanks",
                b12 + "or enclosed in double quotes (e.g. revise My Name",
                b12 + "to My_Name or \"My Name\")."};
    }
    const std::vector<std::string> stopLog = {"", kRule, " GetPlnW; Stopped in GetPlnW"};
    const std::string stopScreen =
        "\n" + kRule + "\n GetPlnW;  Stopped in GetPlnW, see the log file (*.log)\n Stop 1\n";
};

// Six records are read and four tied. R1 goes to plan 1. The first R2 record takes position 3, the
// later right, and the second takes position 2, the one still free. The third finds both taken and
// goes to position 3 again, which counts as one repeat. R9 does not exist and R4 lies at another
// well, so these two are listed as not found and R4 is left as the one untied right.
TEST_F(PlanWells, TiesRightsListsWhatIsNotTiedOnceOrTwiceAndSummarises) {
    run("# plan wells\n"
        "# plan right well\n"
        "P1 R1 W1\n"
        "P2 R2 W2\n" // the later of the two R2 rights
        "P1 R2 W2\n" // then the earlier one
        "P2 R2 W2\n" // both tied: the later one again, now tied twice
        "P1 R9 W1\n" // no such right
        "P2 R4 W2\n" // R4 is at W1
        "# end\n");
    EXPECT_EQ(plancom.iplanwon, 1);
    EXPECT_EQ(plancom.iplanw(1), 1);
    EXPECT_EQ(plancom.iplanw(2), 1);
    EXPECT_EQ(plancom.iplanw(3), 2);
    EXPECT_EQ(plancom.iplanw(4), 0);
    EXPECT_FALSE(io::isOpen(55));
    EXPECT_EQ(screen, "");

    // The check file is compared whole, so the order of the listings counts as well: records not
    // found, rights tied more than once, rights not tied, then the summary. A right tied twice is
    // listed once, with its last plan and the number of its ties.
    std::vector<std::string> expect = {
        "",
        kRule,
        "  GetPlnW;  Warning data in Plan Well file (*.plw)",
        b12 + "not found in Well Right File (*.wer) or",
        b12 + "the Structure ID in *.wer and *.plw are not equal",
        b12 + "See *.chk for a listing of all occurrences",
        b12 + "Note: OK if this wells pumping is not simulated",
        "",
        "    # W.Right ID   W.Right Name             Plan ID     "
        " Structure ID",
        "_____ ____________ ________________________ ____________"
        " ____________",
        notFoundRow(1, "R9", "P1", "W1"),
        notFoundRow(2, "R4", "P2", "W2"),
        "",
        kRule,
        "  GetPlnW;  Warning data in Plan Well file (*.plw)",
        b12 + "tied to more than one Augmentation Plan",
        b12 + "Note: Only last Plan is listed",
        "",
        "    #"
        " W.Right ID   W.Right Name            "
        " Plan ID      Plan Name               "
        "  # Plans    Total",
        "_____"
        " ____________ ________________________"
        " ____________ ________________________"
        " ________ ________",
        iw(1, 5) + " " + pad("R2", 12) + " " + pad("Right two b", 24) + " " + pad("P2", 12) + " " +
            pad("Aug Two", 24) + " " + iw(2, 8) + " " + iw(1, 8),
        "",
        kRule,
        "  GetPlnW;  Warning well rights not assigned to a plan in the ",
        b12 + "Plan Well file (*.plw) or the Structure ID ",
        b12 + "in the well right file (*.wer) and Plan well",
        b12 + "file (*.plw) are not equal",
        "    #"
        " W.Right ID   W.Right Name             Structure ID"
        "    Right",
        "_____"
        " ____________ ________________________ ____________"
        " ________",
        untiedRow(1, "R4", "Right four", "W1", "    0.50"),
    };
    for (const auto& l : summary(6, 4, 1, 4, 1)) expect.push_back(l);
    std::string text;
    for (const auto& l : expect) text += l + "\n";
    EXPECT_EQ(chk(), text);

    // The log gets a short notice in place of each listing, with counts and a percentage of all
    // rights, and refers to the check file for the rows.
    const std::string lg = log();
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  GetPlnW; Plan Well File (*.plw) ", "    " + path("t.plw")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  GetPlnW;  Warning data in Plan Well file (*.plw)",
                              b12 + "not found in Well Right File (*.wer)",
                              b12 + "See *.chk for a listing of all occurrences",
                              b12 + "Note: OK if this wells pumping is not simulated"}));
    // 1 of 4 rights is 25 percent.
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  GetPlnW;  Warning well rights tied to more than one "
                              "Augmentation Plan in the",
                              b12 + "Plan Well file (*.plw) =     1 of     4 or   25.%",
                              b12 + "See *.chk for a listing of all occurrences"}));
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  GetPlnW;  Warning well rights not assigned to a plan in the ",
                      b12 + "Plan Well file (*.plw) =     1 of     4 or   25.%",
                      b12 + "See *.chk for a listing of all occurrences"}));
    EXPECT_TRUE(hasLines(lg, summary(6, 4, 1, 4, 1)));
    EXPECT_FALSE(has(lg, "Stopped"));
}

// A record is three items, wherever the lines break. Blanks at the front of a quoted ID are
// dropped, and a record that lacks its third item at the end of the file is left out without an
// error. A blank line where a record should start ends the data, so what follows it is not read.
TEST_F(PlanWells, RecordsMayBeQuotedCommaSeparatedOrRunOverLines) {
    struct Case {
        const char* name;
        std::string text;
        int plan1, plan4; // plans of R1 and R4 afterwards
    };
    const std::vector<Case> cases = {
        {"quoted, commas", "'P1', \"R1\", W1\n\"P2\",R4,'W1'\n", 1, 2},
        {"over lines", "P2\nR1\n  W1\nP1 R4\nW1\n", 2, 1},
        {"leading blanks in quotes", "' P1' '  R1' ' W1'\n", 1, 0},
        {"comments between records", "P1 R1 W1\n# note\n   # indented note\nP2 R4 W1\n", 1, 2},
        {"a blank line ends the data", "P1 R1 W1\n\nP2 R4 W1\n", 1, 0},
        {"a record cut short by the end", "P2 R1 W1\nP1 R4\n", 2, 0},
        {"the last right wins", "P1 R1 W1\nP2 R1 W1\n", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader has to clear the whole table, also for rights that no record names. A 9 left
        // at position 2 or 3 would show that it did not.
        for (int j = 1; j <= 4; ++j) plancom.iplanw(j) = 9; // stale values are cleared
        run(c.text);
        EXPECT_EQ(plancom.iplanw(1), c.plan1);
        EXPECT_EQ(plancom.iplanw(2), 0);
        EXPECT_EQ(plancom.iplanw(3), 0);
        EXPECT_EQ(plancom.iplanw(4), c.plan4);
    }
}

TEST_F(PlanWells, APlanOfTheWrongTypeStopsAfterTheListingsAndTheSummary) {
    // The wrong type does not end the reading. The tie of R1 is stored, the record for R9 goes to
    // the listing, and R2 takes position 3. Three records with two ties leave positions 2 and 4
    // untied, hence summary(3, 2, 0, 4, 2). The stop comes only after the summary, so one run
    // shows all the problems of the file.
    EXPECT_THROW(run("P3 R1 W1\nP1 R9 W1\nP1 R2 W2\n"), RunStop);
    EXPECT_EQ(plancom.iplanw(1), 3); // tied before the type was found wrong
    EXPECT_EQ(plancom.iplanw(3), 1); // the reading went on
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  GetplnW;  Problem the Plan specified is incorrect for ",
             b12 + "the following: It should be type 2 (well augmentation)",
             b12 + "or type 10 (Special Well Augmentation)", "",
             "    # Right ID     Plan ID       Type", "_____ ____________ ____________ _____",
             iw(1, 5) + " " + pad("R1", 12) + " " + pad("P3", 12) + " " + iw(1, 5)}));
    std::vector<std::string> tail = summary(3, 2, 0, 4, 2);
    tail.insert(tail.end(), stopLog.begin(), stopLog.end());
    EXPECT_TRUE(hasLines(lg, tail));
    EXPECT_TRUE(has(chk(), "Number of Well Rights NOT TIED TO a Well Plan   =     2"));
    EXPECT_EQ(screen, stopScreen);
}

// A plan ID that is not known stops inside oprfind while the file is still being read. There is
// therefore no summary, and the screen shows the closing lines of the lookup instead of those of
// getplnw. The count of 3 is the size of the plan table.
TEST_F(PlanWells, APlanNotInThePlanTableStopsThroughTheLookup) {
    EXPECT_THROW(run("P1 R1 W1\nPX R2 W2\n"), RunStop);
    const std::string lg = log();
    EXPECT_TRUE(
        hasLines(lg, {"", kRule, "  Oprfind;  Problem Reading Operating Rule ID = GetPlnW     "}));
    EXPECT_TRUE(has(lg, "        Plan with ID = PX          \n"));
    EXPECT_TRUE(has(lg, " Number of entries read from the file =     3\n"));
    EXPECT_FALSE(has(lg, "Number of Well Plan Well Right Combinations"));
    EXPECT_EQ(screen, "\n" + kRule + "\n  Stopped in Oprfind, see the log file (*.log)\n Stop 1\n");
}

// The run stops when no record was tied, whatever the reason. The 0 in the message counts ties: in
// the last two cases one record was read, and the summary says so before the stop. In the first
// two there was no record and the summary is left out.
TEST_F(PlanWells, NoTiedRecordStops) {
    const std::string noTie =
        "  GetPlnW;  Problem provided a plan file but the number of well plans "
        "read =     0";
    struct Case {
        const char* name;
        std::string text;
        bool summary;
    };
    const std::vector<Case> cases = {
        {"only comments", "# one\n# two\n", false},
        {"empty file", "", false},
        {"no right found", "P1 R9 W1\n", true},
        {"structure differs", "P1 R1 W2\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        EXPECT_THROW(run(c.text), RunStop);
        const std::string lg = log();
        std::vector<std::string> tail = {"", kRule, noTie,
                                         b12 + "Recommend you check plan input or remove the file"};
        tail.insert(tail.end(), stopLog.begin(), stopLog.end());
        EXPECT_TRUE(hasLines(lg, tail));
        EXPECT_EQ(has(lg, "Number of Well Plan Well Right Combinations     =     1"), c.summary);
        EXPECT_EQ(has(lg, "Number of Well Plan Well Right Combinations"), c.summary);
        EXPECT_EQ(screen, stopScreen);
    }
}

// A well position of 0 matches no structure, not even a blank one in the record. Both records go
// to the listing of those not found, and the right appears as the fifth untied one with an empty
// structure. As nothing is tied the run stops, but the check file has been written by then.
TEST_F(PlanWells, ARightWhoseWellIsUnknownIsNeverTiedAndShowsNoStructure) {
    addRight("R5", "Right five", 0, 1.25f);
    EXPECT_THROW(run("P1 R5 W1\nP1 R5 \" \"\n"), RunStop);
    const std::string c = chk();
    EXPECT_TRUE(has(c, notFoundRow(1, "R5", "P1", "W1") + "\n"));
    EXPECT_TRUE(has(c, notFoundRow(2, "R5", "P1", "") + "\n"));
    EXPECT_TRUE(has(c, untiedRow(5, "R5", "Right five", "", "    1.25") + "\n"));
}

// The limit is on the records of the file, not on different rights: each record here names R1. The
// repeats count every tie of a right after its first, so 13110 records give 13109. One record more
// stops the run.
TEST_F(PlanWells, AcceptsAsManyRecordsAsWellRightsAndStopsOnOneMore) {
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        std::string text;
        for (int i = 0; i < wel.maxdvrw + extra; ++i) text += "P1 R1 W1\n";
        if (extra == 0) {
            run(text);
            EXPECT_TRUE(has(log(), "Number of Well Plans TIED TO MORE than 1 Right  = 13109\n"));
        } else {
            EXPECT_THROW(run(text), RunStop);
            std::vector<std::string> block = {
                "", kRule, "  GetPlnW; Problem number of Plan Wells exceeds the dimension of 13110",
                std::string(10, ' ') + " Revise RavmoN and Common."};
            block.insert(block.end(), stopLog.begin(), stopLog.end());
            EXPECT_TRUE(hasLines(log(), block));
        }
    }
}

TEST_F(PlanWells, AFileThatCannotBeOpenedIsAReadingProblem) {
    // The file is not written first, so opening it fails. The failure takes the path of a reading
    // error, with no record to show after the last line of the block, and iplanwon stays 0 because
    // nothing was read.
    EXPECT_THROW(getplnw(wel.maxdvrw), RunStop);
    std::vector<std::string> block = {"", kRule, " GetPlnW; Problem reading file #   55",
                                      "   File name: " + path("t.plw"),
                                      "   Problem record (next line):"};
    block.insert(block.end(), stopLog.begin(), stopLog.end());
    EXPECT_TRUE(hasLines(log(), block));
    EXPECT_EQ(plancom.iplanwon, 0);
}

// ---- getplnr: the plan recharge file
// -------------------------------------------------------------

class PlanRecharge : public PlanLinkTest {
  protected:
    // Plan positions 1 to 3 are the values expected in iresp: P1 has the wrong type, P8 is a
    // recharge plan that is on, and P9 one that is off. R3 is a reservoir that is off.
    void SetUp() override {
        PlanLinkTest::SetUp();
        addRes("R1", 1, 2);
        addRes("R2", 1, 1);
        addRes("R3", 0, 1);
        addPlan("P1", 2);
        addPlan("P8", 8);
        addPlan("P9", 8, 0.0f);
    }
    void run(const std::string& text) {
        file("t.plr", text);
        getplnr();
    }
    std::string count(int n) {
        return "  GetPlnR;  Number of Plan Reservoirs Combinations     = " + iw(n, 5);
    }
    const std::vector<std::string> stopLog = {"", kRule, "  GetPlnR; Stopped in GetPlnR"};
    const std::string stopScreen =
        "\n" + kRule + "\n  GetPlnR;  Stopped in GetPlnR, see the log file (*.log)\n Stop 1\n";
};

// The records have four items, of which the second is read past but must be there, and they may
// run over lines. R1 is tied to plan 2 and then to plan 3, and the later record stays. A plan or a
// reservoir that is off is tied all the same, with a warning from the lookup.
TEST_F(PlanRecharge, TiesReservoirsToRechargePlansTheLastRecordWinning) {
    rs1.iresp(2) = 7; // stale
    run("# plan  unused  reservoir account\n"
        "P8 x R1 1\n"
        "P8, 'not used', R2, 2\n"
        "P9 x R1 1\n"     // a plan that is off, for the second time R1
        "P8 x\n R3 1\n"); // a reservoir that is off
    EXPECT_EQ(rs1.iresp(1), 3);
    EXPECT_EQ(rs1.iresp(2), 2);
    EXPECT_EQ(rs1.iresp(3), 2);
    EXPECT_FALSE(io::isOpen(55));
    const std::string lg = log();
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  GetPlnR; Plan Recharge File (*.plr) ", "    " + path("t.plr")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprfind; Warning Operating Right GetPlnR      Type   -1 Data "
                              "Type    7",
                              b11 + "Has a source     Plan ID      =    P9          "}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprfind; Warning Operating Right GetPlnR      Type   -1 Data "
                              "Type    2",
                              b11 + "Has a source      Res ID      =    R3          "}));
    // The count is of records, 4 here, although only three reservoirs are tied.
    EXPECT_TRUE(has(lg, "\n\n" + count(4) + "\n"));
    EXPECT_EQ(screen, "");
}

// Unlike the plan well file, a recharge file without any record is accepted: the old links are
// cleared, the count is 0 and the run goes on. In the third case the blank first line ends the
// data, so the record after it is not read.
TEST_F(PlanRecharge, EmptyDataClearsTheLinksAndCountsNone) {
    for (const std::string text : {"# only a comment\n", "", "\nP8 x R1 1\n"}) {
        SCOPED_TRACE(text);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        rs1.iresp(1) = 5;
        run(text);
        EXPECT_EQ(rs1.iresp(1), 0);
        EXPECT_TRUE(has(log(), "\n\n" + count(0) + "\n"));
    }
}

TEST_F(PlanRecharge, FatalRecordsStopWithTheirMessage) {
    const std::string b10(10, ' ');
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
        // This value shows how far a record got before the stop. It is 2 where an earlier good
        // record had been stored, 0 where the account or the plan lookup failed first, and 1 for
        // the plan of the wrong type, which is stored before its type is tested.
        int iresp1; // R1's plan when the run has stopped
    };
    // For an unknown plan or reservoir getplnr writes its own message, naming both files to look
    // at, where getplnw leaves the stop for an unknown plan to the lookup. An item that is not a
    // number is a reading error, and the record in question is printed.
    const std::vector<Case> cases = {
        {"unknown reservoir",
         "P8 x R1 1\nP8 x RX 1\n",
         {"", kRule, "  GetPlnR;  Warning the Plan Recharge file (*.plr)",
          b12 + "has a Reservoir ID = RX          ",
          b12 + "that is not in the Reservoir Station File (*.res)",
          b12 + "Recommend you revise the Plan Recharge File (*.plr)",
          b12 + "or the Reservoir Station File (*.res)"},
         2},
        {"account 0",
         "P8 x R1 0\n",
         {"", kRule, "  GetPlnR; Problem with the Plan Reservoir file (*.plR)",
          b10 + " For Plan ID               = P8          ",
          b10 + " and Reservoir Station ID  = R1          ",
          b10 + " The account               =   0", b10 + " It should be > 0",
          b10 + " Recommend you revise the Plan res file (*.plR)"},
         0},
        {"negative account",
         "P8 x R1 -3\n",
         {b10 + " The account               =  -3", b10 + " It should be > 0",
          b10 + " Recommend you revise the Plan res file (*.plR)"},
         0},
        {"unknown plan",
         "PX x R1 1\n",
         {"", kRule, "  GetPlnR;  Warning the Plan Recharge file (*.plr)",
          b12 + "has a Plan ID = PX          " + b12 + " that is not in the plan Plan File (*.pln)",
          b12 + "Recommend you revise the Plan Recharge File (*.plr)",
          b12 + "or the Plan Station File (*.pln)"},
         0},
        {"plan not of type 8",
         "P1 x R1 1\n",
         {"", kRule, "  GetPlnR; Problem with the Plan Reservoir file (*.plR)",
          b10 + " For Plan ID               = P1          ",
          b10 + " and Reservoir Station ID  = R1          ",
          b10 + " The Plan Type             =   2", b10 + " It should be  type =   8 (recharge)",
          b10 + " Recommend you revise the Plan res file (*.plR) or",
          b10 + " the Plan Station file (*.pln)"},
         1},
        {"an account that is not a number",
         "P8 x R1 1\nP8 x R2 abc\n",
         {"", kRule, " GetPlnR; Problem reading file #   55", "   File name: " + path("t.plr"),
          "   Problem record (next line):", "P8 x R2 abc"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        EXPECT_THROW(run(c.text), RunStop);
        std::vector<std::string> block = c.lines;
        // The stop lines are joined to the message, so nothing may be written between the two.
        block.insert(block.end(), stopLog.begin(), stopLog.end());
        EXPECT_TRUE(hasLines(log(), block));
        EXPECT_EQ(rs1.iresp(1), c.iresp1);
        EXPECT_EQ(screen, stopScreen);
    }
}

// As with the plan wells, the records are counted and not the reservoirs: 1001 records for R1
// alone pass, and the next one stops the run.
TEST_F(PlanRecharge, AcceptsAsManyRecordsAsAccountsAndStopsOnOneMore) {
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        std::string text;
        for (int i = 0; i < ind.maxown + extra; ++i) text += "P8 x R1 1\n";
        if (extra == 0) {
            run(text);
            EXPECT_TRUE(has(log(), count(1001) + "\n"));
        } else {
            EXPECT_THROW(run(text), RunStop);
            std::vector<std::string> block = {
                "", kRule, "  GetPlnR; Problem number of Plan Reservoirs exceeds the",
                " dimension of  1001", std::string(10, ' ') + " Revise RavmoN and Common."};
            block.insert(block.end(), stopLog.begin(), stopLog.end());
            EXPECT_TRUE(hasLines(log(), block));
        }
    }
}

TEST_F(PlanRecharge, AFileThatCannotBeOpenedIsAReadingProblem) {
    // No file is written here, so opening it fails and ends in the same message as a bad record,
    // with an empty place where the record would stand.
    EXPECT_THROW(getplnr(), RunStop);
    std::vector<std::string> block = {"", kRule, " GetPlnR; Problem reading file #   55",
                                      "   File name: " + path("t.plr"),
                                      "   Problem record (next line):"};
    block.insert(block.end(), stopLog.begin(), stopLog.end());
    EXPECT_TRUE(hasLines(log(), block));
}

// ---- setplano: the plan-to-rule cross reference -----------------------------------------------

class PlanRules : public PlanLinkTest {
  public:
    // The six tables by name: e reuse, s supply, u use, p companion, r type 30, o out of priority.
    static FArray<int, 2>& table(char t) {
        // Gives the table itself and not a copy, so the checks see what setplano stored. Any
        // letter not listed, in practice o, gives the out-of-priority table.
        switch (t) {
        case 'e':
            return plancom.iplnopre;
        case 's':
            return plancom.iplnoprs;
        case 'u':
            return plancom.iplnopru;
        case 'p':
            return plancom.iplnoprp;
        case 'r':
            return plancom.iplnoprr;
        default:
            return plancom.iplnopro;
        }
    }
    // One slot of a plan: the table that holds the entry, the rule, the companion value.
    struct Slot {
        // The letter is e, s, u, r or o. The companion is not a slot of its own but the value that
        // the p table must hold at the same position.
        char t;
        int rule, companion = 0;
    };
    // The plan's slots are exactly these, in order, and nothing stands after them.
    void expectSlots(int np, const std::vector<Slot>& slots) {
        // Goes one slot beyond the list, and there all six tables must be 0. At each slot the
        // tables not named must be 0 too, since a plan has one running slot number for all tables.
        // For {s, -1}, {r, 1} the supply table holds -1 in slot 1 and 0 in slot 2, where the type
        // 30 table holds 1.
        for (size_t i = 0; i <= slots.size(); ++i) {
            const int j = (int)i + 1;
            for (char t : std::string("esurop")) {
                int want = 0;
                if (i < slots.size()) {
                    if (t == slots[i].t) want = slots[i].rule;
                    if (t == 'p') want = slots[i].companion;
                }
                EXPECT_EQ(table(t)(np, j), want)
                    << "table " << t << " plan " << np << " slot " << j;
            }
        }
    }
    int addRule(int type) {
        const int k = ++ind.numopr;
        opr2.ityopr(k) = type;
        return k;
    }
    // Starts the log afresh, so that a test can compare it whole with the header and whatever
    // follows.
    void run() {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        setplano();
    }
    const std::string header = "\n" + kRule + "\n  SetPlanO; Set Plan to Operational Rule Data\n";
};

// A rule may name a plan that is not in the table. With no plans there is nothing to match it
// with, and the highest slot in use stays 0.
TEST_F(PlanRules, NoPlansWritesTheHeaderOnly) {
    addRule(4);
    oprc.ciopdex(1, 1) = "P1";
    run();
    EXPECT_EQ(log(), header);
    EXPECT_EQ(plancom.maxplnu, 0);
}

// Plans of types 1 and 10 get -1 in the first slot of the supply table even without rules, and a
// plan of type 3 gets nothing. The tables and maxplnu are set anew on each call: the entries of 7
// go, and the old 9 becomes 1.
TEST_F(PlanRules, NoRulesLeaveOnlyTheSupplyMarkers) {
    addPlan("P1", 1);
    addPlan("P3", 3);
    addPlan("P10", 10);
    plancom.iplnopru(2, 3) = 7; // stale entries are cleared
    plancom.iplnoprs(3, 2) = 7;
    plancom.maxplnu = 9;
    run();
    expectSlots(1, {{'s', -1}});
    expectSlots(2, {});
    EXPECT_EQ(plancom.iplnopru(2, 3), 0);
    expectSlots(3, {{'s', -1}});
    // The marker slot is in use, so a reader scanning 1..maxplnu finds it.
    EXPECT_EQ(plancom.maxplnu, 1);
    EXPECT_EQ(log(), header);
}

// The marker takes slot 1, so the only rule of the plan, number 4, moves to slot 2. If maxplnu
// counted rules and not slots it would be 1, and a loop up to it would miss the rule.
TEST_F(PlanRules, AT_and_CPlanWithOneRuleListsTheRuleWithinMaxplnu) {
    for (int k = 1; k <= 4; ++k) addRule(k == 4 ? 27 : 1);
    oprc.ciopdex(1, 4) = "P1";
    addPlan("P1", 1);
    run();
    expectSlots(1, {{'s', -1}, {'s', 4}});
    // The rule sits in slot 2; maxplnu is the highest slot in use.
    EXPECT_EQ(plancom.maxplnu, 2);
    int seen = 0;
    for (int j = 1; j <= plancom.maxplnu; ++j)
        if (plancom.iplnoprs(1, j) > 0) seen = plancom.iplnoprs(1, j);
    EXPECT_EQ(seen, 4);
}

TEST_F(PlanRules, EachPlanTypeTakesTheRulesOfItsRoles) {
    struct Case {
        const char* name;
        int type; // of plan 1, ID "PA"; plan 2 "PB" is of type 4 and unused
        // Fills the rule tables through the fixture. Rules are numbered from 1 in each case, in
        // the order of the addRule calls, and the expected slots refer to these numbers.
        std::function<void(PlanRules&)> rules;
        std::vector<Slot> slots;
    };
    const std::vector<Case> cases = {
        {"reuse reservoir: reuse plan of rule 5 and first source of rule 9",
         3,
         [](PlanRules& f) {
             for (int k = 1; k <= 9; ++k) f.addRule(1);
             // ireuse holds the position of the plan, and it counts only together with a negative
             // destination code. Rule 5 has both and gives a reuse entry. Rule 9 names the plan as
             // its first source and gives a use entry.
             opr1.ireuse(5) = 1;
             opr2.iopdes(1, 5) = -2;
             opr1.ireuse(6) = 1; // destination code not negative: no reuse entry
             opr2.iopdes(1, 6) = 3;
             opr1.ireuse(7) = 2; // another plan's reuse
             opr2.iopdes(1, 7) = -2;
             oprc.ciopsox(1, 9) = "PA";
         },
         {{'e', 5}, {'u', 9}}},
        {"reuse reservoir: the source plan of reuse releases of types 32 and 33",
         3,
         [](PlanRules& f) {
             // Types 32 and 33 give two entries each: a reuse entry because iopsou(3, k) is the
             // plan's position, and a use entry because the second source has its ID. Type 48 is
             // set up in the same way but gives the use entry only, so rule 4 takes one slot.
             int k = f.addRule(32);
             opr2.iopsou(3, k) = 1;
             oprc.ciopsox2(k) = "PA";
             k = f.addRule(33);
             opr2.iopsou(3, k) = 1;
             oprc.ciopsox2(k) = "PA";
             k = f.addRule(33); // another plan's
             opr2.iopsou(3, k) = 2;
             oprc.ciopsox2(k) = "PB";
             k = f.addRule(48); // another type with the plan as its source 2
             opr2.iopsou(3, k) = 1;
             oprc.ciopsox2(k) = "PA";
         },
         {{'e', 1}, {'u', 1}, {'e', 2}, {'u', 2}, {'u', 4}}},
        {"reuse reservoir tmn: first and second source of one rule",
         5,
         [](PlanRules& f) {
             // Each role is entered by itself, so a rule that names the plan twice takes two slots
             // with the same number.
             const int k = f.addRule(26);
             oprc.ciopsox(1, k) = "PA";
             oprc.ciopsox2(k) = "PA";
         },
         {{'u', 1}, {'u', 1}}},
        {"special well augmentation: first and second destination of one rule",
         10,
         [](PlanRules& f) {
             f.addRule(1);
             // The second source is set as well, to show that it leaves no type 30 entry for this
             // plan type. Only the two destinations follow the marker.
             const int k = f.addRule(30); // type 30 rules count only for types 1 and 2
             oprc.ciopdex(1, k) = "PA";
             oprc.ciopdex2(k) = "PA";
             oprc.ciopsox2(k) = "PA";
         },
         {{'s', -1}, {'s', 2}, {'s', 2}}},
        {"T&C: destination, then the type 30 second source of the same rule",
         1,
         [](PlanRules& f) {
             const int k = f.addRule(30);
             oprc.ciopdex(1, k) = "PA";
             oprc.ciopsox2(k) = "PA";
             const int k2 = f.addRule(31); // not type 30: no entry
             oprc.ciopsox2(k2) = "PA";
         },
         {{'s', -1}, {'s', 1}, {'r', 1}}},
        {"well augmentation: type 30 second source",
         2,
         [](PlanRules& f) {
             const int k = f.addRule(30);
             oprc.ciopsox2(k) = "PA";
         },
         {{'s', -1}, {'r', 1}}},
        {"reuse diversion: first and second source; a reuse plan counts not",
         4,
         [](PlanRules& f) {
             int k = f.addRule(1);
             oprc.ciopsox(1, k) = "PA";
             // Rule 2 has a reuse plan and a negative destination code, which would be an entry
             // for a plan of type 3. For type 4 it is none, so the slots go from rule 1 to rule 3.
             k = f.addRule(1);
             opr1.ireuse(k) = 1;
             opr2.iopdes(1, k) = -1;
             k = f.addRule(1);
             oprc.ciopsox2(k) = "PA";
         },
         {{'u', 1}, {'u', 3}}},
        {"recharge plan: first source",
         8,
         [](PlanRules& f) {
             f.addRule(1);
             oprc.ciopsox(1, f.addRule(1)) = "PA";
             oprc.ciopsox(1, f.addRule(1)) = "PB";
         },
         {{'u', 2}}},
        {"out-of-priority reservoir: reuse ID of types 27 and 8, 34, 42 and 41 twice",
         9,
         [](PlanRules& f) {
             oprc.creusex(f.addRule(27)) = "PA";
             oprc.creusex(f.addRule(8)) = "PA";
             oprc.creusex(f.addRule(26)) = "PA"; // other type
             oprc.ciopsox2(f.addRule(34)) = "PA";
             oprc.ciopsox(1, f.addRule(42)) = "PA";
             const int k = f.addRule(41);
             // For type 41 the plans are given by position in intern, and each place that holds
             // this plan makes an entry. Places 2 and 40 hold plan 1 and give rule 6 twice, while
             // place 3 holds plan 2 and is passed over.
             opr2.intern(k, 2) = 1;
             opr2.intern(k, 40) = 1;
             opr2.intern(k, 3) = 2;
             oprc.ciopsox(1, f.addRule(34)) = "PA"; // type 34 counts by its second source
         },
         {{'o', 1}, {'o', 2}, {'o', 4}, {'o', 5}, {'o', 6}, {'o', 6}}},
        {"accounting plan: a type 46 rule with 3 destinations, another rule's first source",
         11,
         [](PlanRules& f) {
             int k = f.addRule(46);
             oprc.ciopsox(1, k) = "PA";
             // The limit of 3 is the number of destinations, and they stand in the odd places 1, 3
             // and 5. Each takes a slot with the same rule, and its code goes to the companion
             // table with its sign. The 99 in place 2 must not appear.
             opr2.ioprlim(k) = 3;
             opr2.iopdes(1, k) = 11;
             opr2.iopdes(3, k) = -13;
             opr2.iopdes(5, k) = 15;
             opr2.iopdes(2, k) = 99;
             // ioprlim stays 0 here, so there is no destination to make a slot for, although the
             // plan is the first source.
             k = f.addRule(46); // no destinations: no entry
             oprc.ciopsox(1, k) = "PA";
             oprc.ciopsox(1, f.addRule(24)) = "PA";
         },
         {{'u', 1, 11}, {'u', 1, -13}, {'u', 1, 15}, {'u', 3}}},
        {"changed water right: first source",
         13,
         [](PlanRules& f) {
             oprc.ciopsox2(f.addRule(1)) = "PA"; // second source: no entry
             oprc.ciopsox(1, f.addRule(1)) = "PA";
         },
         {{'u', 2}}},
        {"release plan limit: sources 5 and 6",
         12,
         [](PlanRules& f) {
             const int k = f.addRule(1);
             oprc.ciopsox5(k) = "PA";
             oprc.ciopsox6(k) = "PA";
             oprc.ciopsox(1, f.addRule(1)) = "PA"; // first source: no entry
         },
         {{'u', 1}, {'u', 1}}},
        {"winter water supply: type 29, type 46, type 52 by destination",
         14,
         [](PlanRules& f) {
             oprc.ciopsox(1, f.addRule(29)) = "PA";
             oprc.ciopsox(1, f.addRule(28)) = "PA"; // other type
             int k = f.addRule(46);
             oprc.ciopsox(1, k) = "PA";
             opr2.ioprlim(k) = 1;
             opr2.iopdes(1, k) = 7;
             // Type 52 is matched by destination ID, again in the odd places. Place 1 names the
             // other plan and is passed over. Places 3 and 5 name this one, and their companions
             // are the values of ioppln at the same places, 1 and 4.
             k = f.addRule(52);
             opr2.ioprlim(k) = 3;
             oprc.ciopdex(1, k) = "PB";
             oprc.ciopdex(3, k) = "PA";
             oprc.ciopdex(5, k) = "PA";
             repx.ioppln(1, k) = 2;
             repx.ioppln(3, k) = 1;
             repx.ioppln(5, k) = 4;
         },
         {{'u', 1}, {'u', 3, 7}, {'u', 4, 1}, {'u', 4, 4}}},
        {"winter water supply named only as a second source",
         14,
         [](PlanRules& f) { oprc.ciopsox2(f.addRule(1)) = "PA"; },
         {}},
        {"winter water user: type 29, type 46, type 45 by source 5, any second source",
         15,
         [](PlanRules& f) {
             oprc.ciopsox(1, f.addRule(29)) = "PA";
             int k = f.addRule(46);
             oprc.ciopsox(1, k) = "PA";
             opr2.ioprlim(k) = 2;
             opr2.iopdes(1, k) = 5;
             opr2.iopdes(3, k) = 6;
             // The fifth source and the second source are two roles, so rule 3 takes two slots.
             // Rule 4 has only the fifth source and is not of type 45, so it takes none.
             k = f.addRule(45);
             oprc.ciopsox5(k) = "PA";
             oprc.ciopsox2(k) = "PA";
             oprc.ciopsox5(f.addRule(44)) = "PA"; // source 5 counts for type 45 only
         },
         {{'u', 1}, {'u', 2, 5}, {'u', 2, 6}, {'u', 3}, {'u', 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so the counts and rule tables are reset by hand. IDs left
        // by an earlier case would otherwise match again, since the plan has the same ID each
        // time. ioppln is cleared by its own call.
        ind.numopr = 0;
        opr1.dimension();
        opr2.dimension();
        oprc.dimension();
        repx.ioppln.clear();
        plancom.nplan = 0;
        addPlan("PA", c.type);
        addPlan("PB", 4);
        c.rules(*this);
        run();
        expectSlots(1, c.slots);
        // The other plan is named as a source in two cases, by one rule each, so it cannot need
        // more slots than this one and the maximum is this plan's count.
        EXPECT_EQ(plancom.maxplnu, (int)c.slots.size());
    }
}

// The slot number runs for each plan on its own. Plan 1 has rules 1, 3 and 4 in slots 1 to 3, and
// rule 2 stands in slot 1 of plan 2. Plan 3 has its marker and no rule. maxplnu is the largest of
// the three counts.
TEST_F(PlanRules, EachPlanNumbersItsOwnSlots) {
    addPlan("PA", 4);
    addPlan("PB", 7);
    addPlan("PC", 2);
    oprc.ciopsox(1, addRule(1)) = "PA";
    oprc.ciopsox(1, addRule(1)) = "PB";
    oprc.ciopsox(1, addRule(1)) = "PA";
    oprc.ciopsox2(addRule(1)) = "PA";
    run();
    expectSlots(1, {{'u', 1}, {'u', 3}, {'u', 4}});
    expectSlots(2, {{'u', 2}});
    expectSlots(3, {{'s', -1}});
    EXPECT_EQ(plancom.maxplnu, 3);
}

TEST_F(PlanRules, APlanNeedingMoreSlotsThanTheTablesHoldStopsBeforeTheStore) {
    const int maxopr = ind.maxopr;
    struct Case {
        const char* name;
        int type, rules;
        bool stops;
        // The message gives the slot that was needed and maxplnu as it stood at the stop. maxplnu
        // is raised when a rule is finished, not with each entry, so the type 41 case still shows
        // 3680 although rule 93 had filled the rest of the table.
        int needed, maxplnu;    // the message's values
        int lastSlot, lastRule; // the last slot stored and its rule
    };
    // With the marker in slot 1, rule k stands in slot k + 1. maxopr - 1 rules thus end exactly in
    // slot maxopr, and the next rule would need a slot that the table does not have.
    const std::vector<Case> cases = {
        // A T&C plan named by every rule: the marker and the rules fill the table exactly.
        {"T&C plan, maxopr - 1 rules", 1, maxopr - 1, false, 0, 0, maxopr, maxopr - 1},
        // One rule more needs slot maxopr + 1.
        {"T&C plan, maxopr rules", 1, maxopr, true, maxopr + 1, maxopr, maxopr, maxopr - 1},
        // 40 entries a rule: rule 93 overflows within its own entries (92 * 40 = 3680 before).
        {"type 41 rules", 9, 93, true, maxopr + 1, 3680, maxopr, 93},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ind.numopr = 0;
        opr2.dimension();
        oprc.dimension();
        plancom.nplan = 0;
        addPlan("PA", c.type);
        for (int k = 1; k <= c.rules; ++k) {
            addRule(c.type == 9 ? 41 : 1);
            oprc.ciopdex(1, k) = "PA";
            // Each type 41 rule names the plan in all 40 places, so the table fills long before
            // the rules run out. The destination ID set above gives no entry for a plan of type 9.
            if (c.type == 9)
                for (int i = 1; i <= 40; ++i) opr2.intern(k, i) = 1;
        }
        screen.clear();
        if (c.stops) {
            EXPECT_THROW(run(), RunStop);
            EXPECT_EQ(log(),
                      header + "\n" + kRule + "\n" +
                          "  SetPlanO; Problem number of plans to a use = " + iw(c.needed, 5) +
                          "\n" +
                          "    that exceeds the dimension (maxOpr)      = " + iw(c.maxplnu, 5) +
                          iw(maxopr, 5) + "\n" + "  Recommend you revise RavmoN and Common\n" +
                          "\n" + kRule + "\n SetPlanO; Stopped in SetPlanO\n");
            EXPECT_EQ(screen, "\n" + kRule +
                                  "\n SetPlanO;  Stopped in SetPlanO, see the log file (*.log)\n"
                                  " Stop 1\n");
        } else {
            run();
            EXPECT_EQ(plancom.maxplnu, maxopr);
            EXPECT_EQ(screen, "");
        }
        const FArray<int, 2>& t = c.type == 9 ? plancom.iplnopro : plancom.iplnoprs;
        // What was stored before the stop is still there: the last slot holds the last entry that
        // fitted, and the entry that did not fit has overwritten nothing.
        EXPECT_EQ(t(1, c.lastSlot), c.lastRule);
    }
}
