// The operating rule reader: the set-up of the rule record, the card in both versions and in a
// file without a version line, the field conventions, the end of the data, the summary, and the
// reader's stops (read error, too many rules, types out of range, types without a section).
#include "oprinp_fixture.h"

using namespace oprtest;

namespace {
class Oprinp : public OprTest {};
} // namespace

// ---- set-up ---------------------------------------------------------------------------------

// Every slot gets its set-up values, and members without one are cleared: nothing of an earlier
// reading survives.
TEST_F(Oprinp, EverySlotStartsAtItsSetUpValues) {
    const int k = 7;
    opr2.intern(k, 30) = 4;
    opr2.internt(k, 12) = 2;
    opr2.oprlossc(k, 40) = 5.0f;
    opr2.ropdes(k, 11) = 1.0f;
    opr1.oprmax(k, 13) = 100.0f;
    opr1.opreff(12, k) = 60.0f;
    opr2.iexpoint(k) = 3;
    repx.ioppln(19, k) = 2;
    repx.iopdesr(k) = 7;
    opr1.imonsw(k, 5) = 0;
    oprc.ciopsox(40, k) = "X";
    oprc.ciopsox5(k) = "Y";
    right.ropnk(k) = 5.0;
    opr2.isetopr(60) = 1;
    opr2.ideplete = 1;
    opr2.irg1 = 1;
    repx.irepn = 2;
    plancom.iwwplan = 1;
    read(lines({"#FileFormatVersion 2", card("R1", "12")}));
    EXPECT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.intern(k, 30), 0);
    EXPECT_EQ(opr2.internt(k, 12), 0);
    EXPECT_EQ(opr2.oprlossc(k, 40), 0.0f);
    EXPECT_EQ(opr2.ropdes(k, 11), 0.0f);
    EXPECT_EQ(opr1.oprmax(k, 13), 0.0f);
    EXPECT_EQ(opr1.opreff(12, k), 0.0f);
    EXPECT_EQ(opr2.iexpoint(k), 0);
    EXPECT_EQ(repx.ioppln(19, k), 0);
    EXPECT_EQ(repx.iopdesr(k), 0);
    EXPECT_EQ(right.ropnk(k), 0.0);
    EXPECT_TRUE(oprc.ciopsox5(k).blank());
    EXPECT_EQ(opr2.isetopr(60), 0);
    EXPECT_EQ(opr2.ideplete, 0);
    EXPECT_EQ(opr2.irg1, 0);
    EXPECT_EQ(repx.irepn, 0);
    EXPECT_EQ(plancom.iwwplan, 0);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(opr1.imonsw(k, m), 1);
    for (int s = 1; s <= 40; ++s) {
        EXPECT_EQ(oprc.ciopsox(s, k), "NA");
        EXPECT_EQ(oprc.ciopdex(s, k), "NA");
    }
    EXPECT_EQ(oprc.ciopsox2(k), "NA");
    EXPECT_EQ(oprc.ciopdex2(k), "NA");
    EXPECT_EQ(oprc.creusex(k), "NA");
    EXPECT_EQ(oprc.cdivtyp(k), "Diversion");
    EXPECT_EQ(opr2.ioprsw(k), 0);
    EXPECT_EQ(opr2.iobeg(k), 0);
    EXPECT_EQ(opr2.ioend(k), 9999);
}

TEST_F(Oprinp, WithoutAFileNothingIsReadAndNothingIsSummed) {
    ind.numopr = 4;
    oprinp(20);
    EXPECT_EQ(ind.numopr, 0);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Operational Right File (*.opr) "})) << lg;
    EXPECT_TRUE(hasLines(lg, {"    -1", "", "  GetFile; FYI no data provided"})) << lg;
    EXPECT_FALSE(has(lg, "Number of Operating Rule Types"));
    EXPECT_EQ(screen, "\n" + kRule + "\n  Oprinp; Operational Right File (*.opr) \n");
}

// ---- the card ----------------------------------------------------------------------------------

// A version 2 card: every generic field where it belongs, the accounts and the count truncated,
// the administration number kept in 8 bytes, the destination as read, the other IDs
// left-adjusted.
TEST_F(Oprinp, AVersionTwoCardFillsTheGenericFields) {
    Card c;
    c.id = "  Opr1";
    c.name = "Exchange to ditch";
    c.na = "ignored";
    c.adm = "12345.12345";
    c.str = "-14.7";
    c.onoff = "1";
    c.dest = "  D1";
    c.destAc = "2.9";
    c.sou1 = "  R1";
    c.sou1Ac = "-1.5";
    c.sou2 = "  P1";
    c.sou2Ac = "3";
    c.type = "12";
    c.reuse = "  P2";
    c.divtyp = "Depletion";
    c.loss = "5.5";
    c.limit = "-2.7";
    c.iobeg = "1980";
    c.ioend = "1990";
    read(lines({"#FileFormatVersion 2", "# a comment", c.v2()}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(cid.corid(1), "Opr1");
    EXPECT_EQ(names.nameo(1), "Exchange to ditch");
    EXPECT_EQ(right.ropnk(1), 12345.12345);
    EXPECT_EQ(opr2.ioprsw(1), 1);
    EXPECT_EQ(oprc.ciopdex(1, 1), "  D1");
    EXPECT_EQ(oprc.ciopdex2(1), "NA");
    EXPECT_EQ(opr2.iopdes(2, 1), 2);
    EXPECT_EQ(oprc.ciopsox(1, 1), "R1");
    EXPECT_EQ(opr2.iopsou(2, 1), -1);
    EXPECT_EQ(oprc.ciopsox2(1), "P1");
    EXPECT_EQ(opr2.iopsou(4, 1), 3);
    EXPECT_EQ(opr2.ityopr(1), 12);
    EXPECT_EQ(oprc.creusex(1), "P2");
    EXPECT_EQ(oprc.cdivtyp(1), "Depletion");
    EXPECT_EQ(opr2.ideplete, 1);
    EXPECT_EQ(opr2.oprloss(1), 5.5f);
    EXPECT_EQ(opr2.oprlimit(1), -2.7f);
    EXPECT_EQ(opr2.ioprlim(1), -2);
    EXPECT_EQ(opr2.iobeg(1), 1980);
    EXPECT_EQ(opr2.ioend(1), 1990);
    EXPECT_EQ(opr2.iexchang, 0);
}

// A version 1 card has no fields after the type: the reuse plan, diversion type, loss, limit and
// years take their version 1 values; a version 2 card with blank years takes them from the switch.
TEST_F(Oprinp, TheYearsComeFromTheSwitchOnlyOnAVersionTwoCard) {
    struct Case {
        int version;
        const char* onoff;
        const char* iobeg;
        const char* ioend;
        int beg, end;
    };
    const std::vector<Case> cases = {
        {1, "1990", "", "", 0, 9999},
        {2, "1990", "", "", 1990, 9999},
        {2, "1", "", "", 0, 9999},
        {2, "-1995", "", "", 0, 1995},
        {2, "0", "", "", 0, 0},
        {2, "1990", "1980", "1985", 1980, 1985},
        {2, "0", "1980", "1985", 1980, 1985},
        {2, "7", "-5", "5", 7, 9999},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::to_string(t.version) + " " + t.onoff + " " + t.iobeg);
        Card c;
        c.onoff = t.onoff;
        c.iobeg = t.iobeg;
        c.ioend = t.ioend;
        c.reuse = "P9";
        c.divtyp = "Depletion";
        c.limit = "5";
        const std::string line = t.version == 1 ? c.v1() : c.v2();
        read(lines({"#FileFormatVersion " + std::to_string(t.version), line}));
        ASSERT_EQ(ind.numopr, 1);
        EXPECT_EQ(opr2.iobeg(1), t.beg);
        EXPECT_EQ(opr2.ioend(1), t.end);
        if (t.version == 1) {
            EXPECT_EQ(oprc.creusex(1), "NA");
            EXPECT_EQ(oprc.cdivtyp(1), "Diversion");
            EXPECT_EQ(opr2.oprloss(1), 0.0f);
            EXPECT_EQ(opr2.oprlimit(1), 9999.0f);
            EXPECT_EQ(opr2.ioprlim(1), 0);
        } else {
            EXPECT_EQ(oprc.creusex(1), "P9");
            EXPECT_EQ(opr2.ioprlim(1), 5);
        }
    }
}

// "N/A", and for source 2 "0" or blank, for the reuse plan blank, become "NA"; the destination
// only when "N/A" stands in its first columns, and a blank diversion type is "Diversion".
TEST_F(Oprinp, FieldsThatSayNoneBecomeNA) {
    struct Case {
        const char *dest, *sou2, *reuse, *divtyp;
        const char *wantDest, *wantSou2, *wantReuse, *wantDivtyp;
    };
    const std::vector<Case> cases = {
        {"N/A", "N/A", "N/A", "", "NA", "NA", "NA", "Diversion"},
        {" N/A", "0", "", "Diversion", " N/A", "NA", "NA", "Diversion"},
        {"D1", "", "  N/A", "Other", "D1", "NA", "NA", "Other"},
        {"D1", "05", "P1", "", "D1", "05", "P1", "Diversion"},
        {"D1", "  0", "P1", "", "D1", "NA", "P1", "Diversion"}, // left-adjusted first
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.dest) + "|" + t.sou2 + "|" + t.reuse);
        Card c;
        c.dest = t.dest;
        c.sou2 = t.sou2;
        c.reuse = t.reuse;
        c.divtyp = t.divtyp;
        read(lines({"#FileFormatVersion 2", c.v2()}));
        EXPECT_EQ(oprc.ciopdex(1, 1), t.wantDest);
        EXPECT_EQ(oprc.ciopsox2(1), t.wantSou2);
        EXPECT_EQ(oprc.creusex(1), t.wantReuse);
        EXPECT_EQ(oprc.cdivtyp(1), t.wantDivtyp);
    }
}

// Types 2, 3, 7 and 10 keep the source 2 account in iopsou(6); a positive one only with variable
// efficiency on. Type 11 takes a limit below 0.001 as 9999 with its integer form 0. The fields
// are stored before the type's section would run.
TEST_F(Oprinp, TypeConventionsOfTheCard) {
    struct Case {
        const char* type;
        const char* sou2Ac;
        const char* limit;
        int ieffmax;
        int iopsou4, iopsou6;
        float oprlimit;
    };
    const std::vector<Case> cases = {
        {"2", "3", "", 1, 0, 3, 0.0f},           {"3", "3", "", 0, 0, 0, 0.0f},
        {"7", "-2", "", 0, -2, -2, 0.0f},        {"10", "0", "", 1, 0, 0, 0.0f},
        {"4", "3", "", 1, 3, 0, 0.0f},           {"11", "0", "", 0, 0, 0, 9999.0f},
        {"11", "0", "0.0005", 0, 0, 0, 9999.0f}, {"11", "0", "2.5", 0, 0, 0, 2.5f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.type) + " " + t.sou2Ac + " " + t.limit);
        effmaxc.ieffmax = t.ieffmax;
        Card c;
        c.type = t.type;
        c.sou2Ac = t.sou2Ac;
        c.limit = t.limit;
        readStops(lines({"#FileFormatVersion 2", c.v2()}));
        EXPECT_EQ(opr2.iopsou(4, 1), t.iopsou4);
        EXPECT_EQ(opr2.iopsou(6, 1), t.iopsou6);
        EXPECT_EQ(opr2.oprlimit(1), t.oprlimit);
        EXPECT_EQ(opr2.ioprlim(1), t.oprlimit == 2.5f ? 2 : 0);
    }
}

// ---- the end of the data -------------------------------------------------------------------

TEST_F(Oprinp, TheDataEndAtABlankLineOrAnIdThatSaysSo) {
    struct Case {
        std::string line;
        int numopr;
    };
    const std::vector<Case> cases = {
        {"", 1},
        {"    ", 1},
        {card("0", "12"), 1},
        {card("           0", "12"), 1},
        {card("", "12"), 1},
        {card("End", "12"), 1},
        {card("End of data", "12"), 1},
        {card(" End", "12"), 3}, // a rule with ID "End"
        {card("end", "12"), 3},
        {card("00", "12"), 3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE("[" + t.line.substr(0, 12) + "]");
        read(lines({"#FileFormatVersion 2", card("R1", "12"), t.line, card("R3", "12")}));
        EXPECT_EQ(ind.numopr, t.numopr);
    }
}

// A file of comments only gives no rules, and the summary still runs.
TEST_F(Oprinp, AFileOfCommentsOnlyHasNoRules) {
    read(lines({"#FileFormatVersion 2", "# no rules", "   # indented"}));
    EXPECT_EQ(ind.numopr, 0);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"", "  OprinP; Number of Operating Rule Types ",
                              "    # Type Description                Number",
                              " ____ ____ _________________________ _______",
                              " ____ ____ _________________________ _______",
                              i5(0) + "   NA Total                    " + iw(0, 8), "", "", kRule,
                              "  Oprinp; Number of Operating    Rights =     0",
                              "          Number turned off             =     0",
                              "          Number active                 =     0"}))
        << lg;
    EXPECT_FALSE(io::isOpen(55));
}

// ---- rules switched off, the summary -------------------------------------------------------

// Rules off at their card are counted in their type and in the off count; an undefined type
// that is off has no section and passes.
TEST_F(Oprinp, TheSummaryCountsRulesByTypeOffOnesIncluded) {
    read(lines({"#FileFormatVersion 2", card("R1", "12"), card("R2", "12", "0"),
                card("R3", "57", "0"), card("R4", "12", "-1990")}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(opr2.ityopr(3), 57);
    EXPECT_EQ(opr2.ioend(4), 1990);
    const std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"    # Type Description                Number",
                              " ____ ____ _________________________ _______",
                              i5(1) + i5(12) + " " + pad("Reoperate", 25) + iw(3, 8),
                              i5(2) + i5(57) + " " + pad("", 25) + iw(1, 8),
                              " ____ ____ _________________________ _______",
                              i5(2) + "   NA Total                    " + iw(4, 8), "", "", kRule,
                              "  Oprinp; Number of Operating    Rights =     4",
                              "          Number turned off             =     2",
                              "          Number active                 =     2"}))
        << lg;
}

// A rule of an undefined type that is on stops the run naming its type, before the line after
// its card is read; one that is off has no section and no extra records, so the card after it
// is the next rule.
TEST_F(Oprinp, ARuleOfAnUndefinedTypeStopsNamingTheTypeUnlessItIsOff) {
    Card c;
    c.id = "Carry1";
    c.type = "56";
    c.str = "1";
    const std::string lg = readStops(lines({"#FileFormatVersion 2", card("R1", "12"), c.v2(),
                                            b12 + b12 + b12 + "Ditch1", card("R3", "12")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 56 ID = Carry1      ",
                              b10 + "This operating rule type is not defined",
                              b10 + "Recommend you revise the operating rule file."}))
        << lg;
    expectReaderStop(lg);
    EXPECT_EQ(opr2.ityopr(2), 56);
    EXPECT_FALSE(has(lg, "Number of Operating Rule Types"));

    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    c.onoff = "0";
    read(lines({"#FileFormatVersion 2", card("R1", "12"), c.v2(), card("R3", "12")}));
    ASSERT_EQ(ind.numopr, 3);
    EXPECT_EQ(opr2.ityopr(2), 56);
    EXPECT_EQ(opr2.ioprsw(2), 0);
    EXPECT_EQ(cid.corid(3), FStr<12>("R3"));
}

// ---- a file without a version line ------------------------------------------------------------

// The first card decides the advice; the reader warns once; cards that do not fit the version 2
// layout are read as version 1, a version 1 card that fits takes the version 2 conventions.
TEST_F(Oprinp, AFileWithoutAVersionLineIsReadInEitherLayout) {
    Card v2;
    v2.id = "R1";
    v2.divtyp = "Diversion";
    v2.limit = "3";
    Card v1;
    v1.id = "R2";
    v1.onoff = "1990";
    // Version 1 cards of a file whose lines carry text after the type column: the version 2
    // numeric fields cannot be read, so each is taken as version 1.
    Card t1 = v1;
    t1.id = "R3";
    const std::string text = t1.v1() + " comment text that is not a card field at all ";

    read(lines({"# no version", v2.v2(), v1.v1(), text}));
    ASSERT_EQ(ind.numopr, 3);
    std::string lg = log();
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  ChkVer; Warning two Operating Rule File (*.opr)     ",
                              "            formats are currently supported but no file",
                              "            version has been provided.",
                              "          Based on the data in the file it appears",
                              "            you have provided version 2 that has"}))
        << lg;
    EXPECT_EQ(count(lg, "  Oprinp; Warning the version of the operating rule\n"), 1);
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Warning the version of the operating rule",
                              b12 + "file (*.opr) provided is not specified.",
                              b12 + "Suggest you add the following to the",
                              b12 + "first line of the operating rule (*.opr) file to",
                              b12 + "indicate the version of the file being provided",
                              b12 + "#FileFormatVersion X; where X is the version #",
                              b12 + "See Section 4.13 of the documentation for more ",
                              b12 + "additional information."}));
    EXPECT_EQ(opr2.ioprlim(1), 3);
    // R2 read as version 2: blank fields, limit 0 and years from the switch.
    EXPECT_EQ(opr2.oprlimit(2), 0.0f);
    EXPECT_EQ(opr2.iobeg(2), 1990);
    EXPECT_EQ(opr2.ioend(2), 9999);
    // R3 read as version 1.
    EXPECT_EQ(opr2.oprlimit(3), 9999.0f);
    EXPECT_EQ(opr2.iobeg(3), 0);
    EXPECT_EQ(opr2.ioend(3), 9999);
    EXPECT_EQ(oprc.cdivtyp(3), "Diversion");

    // The first card without a diversion type gets the version 1 advice; IOUTW1 keeps the
    // reader's warning out.
    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    logging.log_ioutw1 = 1;
    read(lines({"# no version", v1.v1()}));
    lg = log();
    EXPECT_TRUE(has(lg, "            you have provided version 1 that has no\n")) << lg;
    EXPECT_FALSE(has(lg, "Warning the version of the operating rule"));

    // A version 2 file gets neither.
    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    logging.log_ioutw1 = 0;
    read(lines({"#FileFormatVersion 2", v2.v2()}));
    lg = log();
    EXPECT_FALSE(has(lg, "ChkVer"));
    EXPECT_FALSE(has(lg, "Warning the version of the operating rule"));
}

TEST_F(Oprinp, AVersionOtherThanOneOrTwoStops) {
    const std::string lg = readStops(lines({"#FileFormatVersion 3", card("R1", "12")}));
    EXPECT_TRUE(hasLines(
        lg, {"", kRule, "  Oprinp; Problem the operating rule file (*.opr) version =     3"}))
        << lg;
    expectReaderStop(lg);
}

// ---- the reader's stops -----------------------------------------------------------------------

// A card that cannot be read in its version's layout (in a file without a version line: in
// neither layout) is reported with the last ID read and the line itself.
TEST_F(Oprinp, ACardThatCannotBeReadIsEchoed) {
    Card bad;
    bad.id = "R2";
    bad.type = "1.5"; // a point in an integer field
    for (const char* head : {"#FileFormatVersion 2", "#FileFormatVersion 1", "# none"}) {
        SCOPED_TRACE(head);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        const std::string line = std::string(head) == "#FileFormatVersion 1" ? bad.v1() : bad.v2();
        const std::string lg = readStops(lines({head, card("R1", "12"), line}));
        EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem reading file #   55",
                                  "          File name    = " + path("t.opr"),
                                  "          Last ID read = R1          ",
                                  "          ():", std::string(trimRight(line)), "",
                                  "        Check input data of *.opr",
                                  "        Also be sure Names and IDs have no blanks",
                                  "        (e.g. revise \"My Name\" to \"My_Name\")."}))
            << lg;
        expectReaderStop(lg);
    }
}

// maxopr cards are read; one more stops the run before anything of it is stored, unless the
// line only ends the data.
TEST_F(Oprinp, MoreCardsThanTheRecordHoldsStop) {
    ind.maxopr = 2;
    read(lines({"#FileFormatVersion 2", card("R1", "12"), card("R2", "12"), "End"}));
    EXPECT_EQ(ind.numopr, 2);

    const std::string lg = readStops(
        lines({"#FileFormatVersion 2", card("R1", "12"), card("R2", "12"), card("R3", "12")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with operating right        = R2  "
                              "        ",
                              " too many operation rights in *.opr,  maximum =     2",
                              " or number of operation rights plus comment is gt max * 2 =     4"}))
        << lg;
    expectReaderStop(lg);
}

TEST_F(Oprinp, TypesOutsideTheTableStop) {
    std::string lg = readStops(lines({"#FileFormatVersion 2", card("R61", "61")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule, "  Oprinp; Problem with Operation right = R61         ",
                              b10 + "Operation type  =    61", b10 + "Allowable range =    60"}))
        << lg;
    expectReaderStop(lg);

    ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
    lg = readStops(lines({"#FileFormatVersion 2", card("R57", "57")}));
    EXPECT_TRUE(hasLines(lg, {"", kRule,
                              "  Oprinp; Problem with Operating right type = 57 ID = R57         ",
                              b10 + "This operating rule type is not defined",
                              b10 + "Recommend you revise the operating rule file."}))
        << lg;
    EXPECT_FALSE(has(lg, "Allowable range"));
}

// The flags of the card: isetopr for the types 13, 14, 15, 45 and 47 (also off), the slot of the
// last type 51 rule, the exchange flag of types 24 and 25.
TEST_F(Oprinp, TypeFlagsAreSetBeforeTheSection) {
    struct Case {
        const char* type;
        const char* onoff;
        int slot, value;
        bool exchange;
    };
    for (const Case& t : std::vector<Case>{{"47", "0", 47, 1, false},
                                           {"13", "1", 13, 1, false},
                                           {"51", "1", 51, 2, false},
                                           {"25", "0", 25, 0, true}}) {
        SCOPED_TRACE(t.type);
        // Whether the rule then reads through or stops does not matter here.
        give(slot::Operational_Right, "t.opr",
             lines({"#FileFormatVersion 2", card("R1", "12"), card("R2", t.type, t.onoff)}));
        try {
            oprinp(20);
        } catch (const RunStop&) {
        }
        EXPECT_EQ(opr2.isetopr(t.slot), t.value);
        EXPECT_EQ(opr2.iexchang, t.exchange ? 1 : 0);
    }
}
