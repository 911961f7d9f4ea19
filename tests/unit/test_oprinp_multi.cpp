// The sections of the multiple-destination rules (types 46, 52), the compact plan and
// flow-reservoir control rules (types 50, 51) and the named reservoir's storage program
// (types 53, 54), each read through the rule file, with the pairing of types 53 and 54 after the
// last card, on a small network:
//
//   A(1) -> B(2) -> C(3) -> OUT(4)
#include "oprinp_fixture.h"

#include <functional>

using namespace oprtest;

namespace {

class OprMulti : public OprTest {
  protected:
    int p11 = 0, p13 = 0, p14 = 0, p15a = 0, p15b = 0, p1 = 0;
    void SetUp() override {
        OprTest::SetUp();
        testsupport::setNetwork({{"A", 2, 4}, {"B", 3, 3}, {"C", 4, 2}, {"OUT", 0, 1}});
        rs2.irssta(addRes("R1", 1, 3)) = 2; // at B, three accounts
        rs2.irssta(addRes("R2", 1, 1)) = 3; // at C
        p11 = addPlan("P11", 11, 1.0f, 1);
        p13 = addPlan("P13", 13, 1.0f, 2);
        p14 = addPlan("P14", 14, 1.0f, 1);
        p15a = addPlan("P15a", 15, 1.0f, 2);
        p15b = addPlan("P15b", 15, 1.0f, 3);
        p1 = addPlan("P1", 1, 1.0f, 2);
        ind.numfrr = 1;
        cid.cisfwr(1) = "IR1";
        ifr.iifrsw(1) = ifr.iifrsw1(1) = 1;
        const char* months[] = {"OCT", "NOV", "DEC", "JAN", "FEB", "MAR",
                                "APR", "MAY", "JUN", "JUL", "AUG", "SEP"};
        for (int m = 1; m <= 12; ++m) charx.xmonam(m) = months[m - 1];
    }
    static Card rule(const char* id, const char* type, const char* dest, const char* sou1,
                     const char* sou1Ac, const char* limit, const char* str = "0") {
        Card c;
        c.id = id;
        c.type = type;
        c.dest = dest;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        c.limit = limit;
        c.str = str;
        return c;
    }
    // The file of the given lines behind the version line, ended by "End".
    static std::string file(std::initializer_list<std::string> ls) {
        std::string s = "#FileFormatVersion 2\n";
        for (const auto& l : ls) s += l + "\n";
        return s + "End\n";
    }
    // The log of a reading that stops; the log and the screen start empty.
    std::string stops(const std::string& text) {
        EXPECT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        return readStops(text);
    }
    // "  Oprinp; Problem with Operating right type = tt ID = <id>" after the rule line.
    static std::vector<std::string> head(const char* type, const char* id) {
        return {"", kRule,
                std::string("  Oprinp; Problem with Operating right type = ") + type +
                    " ID = " + pad(id, 12)};
    }
    static std::vector<std::string> with(std::vector<std::string> a,
                                         std::initializer_list<std::string> b) {
        a.insert(a.end(), b);
        return a;
    }
    static std::vector<std::string> notMultiple(const char* type, const char* id) {
        return with(head(type, id),
                    {"          Expect the destination to be Multiple in ",
                     "          order to allow 1 to 10 destinations to be", "          specified.",
                     "          Recommend you revise the operating rule file."});
    }
    static std::vector<std::string> count(const char* id, int type, int ndes) {
        return {"",
                kRule,
                "  Oprinp; Problem with Operational right     = " + pad(id, 12),
                "          Operation type                     = " + iw(type, 5),
                "          Expect 1 to 10 destinations but oprlimit = " + iw(ndes, 5),
                "          Recommend you revise the operating rule file."};
    }
    static std::vector<std::string> cannotRead(const char* id, int type) {
        return {"", kRule,
                "  Oprinp; Problem with *.opr rule ID = " + pad(id, 12) + " type " + iw(type, 5),
                "         Cannot read the multiple destination data",
                "         Recommend you revise the Operating rule (*.opr) file data"};
    }
    static std::vector<std::string> percentSum(const char* type, const char* id, const char* sum) {
        return with(head(type, id),
                    {std::string("          The destinations specified % sum to = ") + sum,
                     "          For this operating rule the sum should be = 100%",
                     "          Note if a plan is off the % is not counted",
                     "          Recommend you revise the plan data."});
    }
    static std::vector<std::string> otherReservoir(const char* type, const char* id) {
        return with(head(type, id),
                    {"          The source and destination reservoirs must be the same",
                     "          The source reservoir = R1          ",
                     "          The destination reservoir R2          "});
    }

    struct StopCase {
        const char* name;
        std::string text;
        std::vector<std::string> block; // the message block expected in the log
        std::function<void()> prep = nullptr;
    };
    void runStops(const std::vector<StopCase>& cases) {
        for (const StopCase& c : cases) {
            SCOPED_TRACE(c.name);
            TearDown();
            SetUp();
            if (c.prep) c.prep();
            const std::string lg = stops(c.text);
            EXPECT_TRUE(hasLines(lg, c.block)) << lg;
        }
    }
    const std::string kReaderStop = "  Oprinp;  Stopped in Oprinp, see the log file (*.log)";
};

Card named(Card c, const char* adm, const char* sou2 = "NA", const char* onoff = "1") {
    c.adm = adm;
    c.sou2 = sou2;
    c.onoff = onoff;
    return c;
}

// ---- type 46 ------------------------------------------------------------------------------

// Three destination records (a comment line between two of them); the line after them is the
// next card.
TEST_F(OprMulti, MultipleOwnershipReadsItsDestinations) {
    read(file({rule("M46", "46", "Multiple", "P11", "3", "3").v2(), "P15a, 50.5", "# second",
               "P15b 29.5", "'P14' 20", rule("Next", "12", "NA", "NA", "0", "").v2()}));
    ASSERT_EQ(ind.numopr, 2);
    EXPECT_EQ(opr2.ityopr(2), 12);
    EXPECT_EQ(opr2.iopsou(1, 1), p11);
    EXPECT_EQ(opr2.iopsou(2, 1), 0);
    EXPECT_EQ(repx.iopsour(1), 7);
    EXPECT_EQ(repx.iopdesr(1), 7);
    EXPECT_EQ(opr2.ioprlim(1), 3);
    const struct {
        int plan, whole;
        float pct;
        const char* id;
    } want[] = {{p15a, 50, 50.5f, "P15a"}, {p15b, 29, 29.5f, "P15b"}, {p14, 20, 20.0f, "P14"}};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const auto& w = want[n - 1];
        EXPECT_EQ(opr2.iopdes(2 * n - 1, 1), w.plan);
        EXPECT_EQ(opr2.iopdes(2 * n, 1), w.whole);
        EXPECT_EQ(opr2.ropdes(1, 2 * n), w.pct);
        EXPECT_EQ(oprc.ciopdex(2 * n - 1, 1), w.id);
        EXPECT_EQ(oprc.ciopsox(2 * n - 1, 1), "P11");
    }
    EXPECT_EQ(opr2.ioprsw(1), 1);
    EXPECT_EQ(plancom.iwwplan, 0);
}

// A winter water supply source is on in one month; that month becomes the run's plan switch.
// Limit 20 is the most a rule holds.
TEST_F(OprMulti, MultipleOwnershipTakesOneWinterWaterSupplyAndTwentyDestinations) {
    std::vector<std::string> ls = {rule("M46", "46", "Multiple", "P14", "0", "20", "12").v2(),
                                   "0 0 0 0 1 0 0 0 0 0 0 0"};
    for (int n = 1; n <= 20; ++n) ls.push_back(n % 2 ? "P15a 5" : "P15b 5");
    std::string text = "#FileFormatVersion 2\n";
    for (const auto& l : ls) text += l + "\n";
    read(text + "End\n");
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(plancom.iwwplan, 5);
    EXPECT_EQ(opr2.iopdes(39, 1), p15b);
    EXPECT_EQ(opr2.iopdes(40, 1), 5);
    EXPECT_EQ(oprc.ciopdex(39, 1), "P15b");
}

TEST_F(OprMulti, MultipleOwnershipStops) {
    const std::string one = "1 0 0 0 0 0 0 0 0 0 0 0", two = "1 0 0 0 0 1 0 0 0 0 0 0";
    const std::string five = "0 0 0 0 1 0 0 0 0 0 0 0";
    const auto m46 = [](const char* sou1, const char* limit, const char* str = "0") {
        return rule("M46", "46", "Multiple", sou1, "0", limit, str).v2();
    };
    const auto second = [](const char* sou1, const char* str) {
        return named(rule("N46", "46", "Multiple", sou1, "0", "1", str), "2.0").v2();
    };
    const std::vector<std::string> secondSupply = with(
        head("46", "N46"), {"          Source 1 is a type 14 (WWSP-Supply) plan = P14         ",
                            "          This is the second WWSP-User supply provided but ",
                            "          only 1 is currently allowed or the operating rule",
                            "          is operating in more than 1 month that is now allowed",
                            "          Recommend you revise the plan type or operating rule data"});
    runStops({
        {"leading blank", file({rule("M46", "46", " Multiple", "P11", "0", "1").v2(), "P15a 100"}),
         notMultiple("46", "M46")},
        {"capitals", file({rule("M46", "46", "MULTIPLE", "P11", "0", "1").v2(), "P15a 100"}),
         notMultiple("46", "M46")},
        {"source plan type", file({m46("P1", "1"), "P15a 100"}),
         with(head("46", "M46"),
              {"          The       Source is a plan = P1           type =   1",
               "          For this operating rule the plan type should be a ",
               "          type  11 or type  13 or type  14 or type  15 where 0 is NA",
               "          Recommend you revise the plan type."})},
        {"destination plan type", file({m46("P11", "1"), "P1 100"}),
         with(head("46", "M46"),
              {"          The  Destination is a plan = P1           type =   1",
               "          For this operating rule the plan type should be a ",
               "          type  11 or type  13 or type  15 or type   0 where 0 is NA",
               "          Recommend you revise the plan type."})},
        {"21 destinations", file({m46("P11", "21")}), count("M46", 46, 21)},
        {"negative count", file({m46("P11", "-1")}), count("M46", 46, -1)},
        {"percent not a number", file({m46("P11", "2"), "P15a 50", "P15b x"}),
         cannotRead("M46", 46)},
        {"file ends", "#FileFormatVersion 2\n" + m46("P11", "2") + "\nP15a 50\n",
         cannotRead("M46", 46)},
        {"percents sum to 90", file({m46("P11", "2"), "P15a 50", "P15b 40"}),
         percentSum("46", "M46", "  90.000")},
        {"a plan off", file({m46("P11", "3"), "P15a 50", "P15b 30", "P13 20"}),
         percentSum("46", "M46", "  80.000"), [this] { plancom.pon(p13) = 0.0f; }},
        // A second month on in the same rule is a second supply.
        {"supply on in two months", file({m46("P14", "1", "12"), two, "P15a 100"}),
         with(head("46", "M46"),
              {"          Source 1 is a type 14 (WWSP-Supply) plan = P14         "})},
        {"supply on in no month",
         file({m46("P14", "1", "12"), "0 0 0 0 0 0 0 0 0 0 0 0", "P15a 100"}),
         with(head("46", "M46"),
              {"          When the source is a WWSP plan (type 14), monthly",
               "          on-off data is required and the operating rule is",
               "          only allowed to operate once per year (e.g. only 1 month",
               "          can be turned on for the year).",
               "          Recommend you revise to include 1 on-off value."})},
        {"supply on all year", file({m46("P14", "1"), "P15a 100"}),
         with(head("46", "M46"),
              {"          Source 1 is a type 14 (WWSP-Supply) plan = P14         "})},
        {"second supply rule",
         file({m46("P14", "1", "12"), five, "P15a 100", second("P14", "12"), five, "P15b 100"}),
         secondSupply},
        // A rule on in the first month only takes part as well.
        {"first month, then a second rule",
         file({m46("P14", "1", "12"), one, "P15a 100", second("P14", "12"), five, "P15b 100"}),
         secondSupply},
        {"part of a month", file({m46("P11", "1", "12"), "1 1 15 1 1 1 1 1 1 1 1 1", "P15a 100"}),
         with(head("46", "M46"),
              {"          The monthly on/off switch for calendar month DEC  =    15",
               "          that indicates the rule operates less than a full month",
               "          This operation is not supported for a type 46 opr rule ",
               "          simulating a WWSP plan",
               "          Recommend you revise the plan type or operating rule data"})},
        {"destination upstream",
         file({rule("M46", "46", "Multiple", "P13", "0", "1").v2(), "P14 100"}),
         {"  OprDown; Problem with operational right M46         "}},
    });
}

// ---- type 52 ------------------------------------------------------------------------------

TEST_F(OprMulti, MultipleReservoirBookoverReadsItsAccounts) {
    Card c = rule("B52", "52", "Multiple", "R1", "1", "2");
    c.divtyp = "Percent";
    read(file({c.v2(), "R1 2 60 100 NA", "# tied", "R1 3 40 50.5 P14"}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.iopsou(1, 1), 1);
    EXPECT_EQ(opr2.iopsou(2, 1), 1);
    EXPECT_EQ(repx.iopsour(1), 2);
    EXPECT_EQ(repx.iopdesr(1), 2);
    EXPECT_EQ(opr2.iopdes(1, 1), 1);
    EXPECT_EQ(opr2.iopdes(2, 1), 2);
    EXPECT_EQ(opr2.ropdes(1, 2), 60.0f);
    EXPECT_EQ(opr2.ropdes(1, 1), 100.0f);
    EXPECT_EQ(repx.ioppln(1, 1), -1);
    EXPECT_EQ(oprc.ciopdex(1, 1), "Multiple");
    EXPECT_EQ(opr2.iopdes(3, 1), 1);
    EXPECT_EQ(opr2.iopdes(4, 1), 3);
    EXPECT_EQ(opr2.ropdes(1, 4), 40.0f);
    EXPECT_EQ(opr2.ropdes(1, 3), 50.5f);
    EXPECT_EQ(repx.ioppln(3, 1), p14);
    EXPECT_EQ(oprc.ciopdex(3, 1), "P14");
}

// Volumes are not summed against anything.
TEST_F(OprMulti, MultipleReservoirBookoverTakesVolumes) {
    Card c = rule("B52", "52", "Multiple", "R1", "1", "2");
    c.divtyp = "Volume";
    read(file({c.v2(), "R1 2 100 10 NA", "R1 3 250 10 NA"}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.ropdes(1, 2), 100.0f);
    EXPECT_EQ(opr2.ropdes(1, 4), 250.0f);
    EXPECT_EQ(oprc.ciopdex(3, 1), "NA");
}

TEST_F(OprMulti, MultipleReservoirBookoverStops) {
    const auto b52 = [](const char* mode, const char* limit, const char* sou1Ac = "1") {
        Card c = rule("B52", "52", "Multiple", "R1", sou1Ac, limit);
        c.divtyp = mode;
        return c.v2();
    };
    runStops({
        {"not multiple", file({rule("B52", "52", "NA", "R1", "1", "1").v2(), "R1 2 100 1 NA"}),
         notMultiple("52", "B52")},
        {"11 destinations", file({b52("Percent", "11")}), count("B52", 52, 11)},
        {"other reservoir", file({b52("Percent", "1"), "R2 1 100 1 NA"}),
         otherReservoir("52", "B52")},
        {"tied plan type", file({b52("Percent", "1"), "R1 2 100 1 P11"}),
         with(head("52", "B52"),
              {"          The destination is tied to plan = P11          type =    11",
               "          but a type 52 operating rule requires a type 14 (wwsp) plan type",
               "          Recommend you correct your input data."})},
        {"mode", file({b52("", "1"), "R1 2 100 1 NA"}),
         with(head("52", "B52"),
              {"          Diversion Type (CdivTyp) = Diversion   ",
               "          For a DIVERSION destination it should be Diversion or a Depletion",
               "          For a RESERVOIR destination it should be Diversion",
               "          For a ISF destination it should be Diversion",
               "          For a type 52 operating rule it should be Percent or Volume",
               "          Recommend you revise the operating rule data.",
               "          Note the file currently requires the variables OprLoss and OprLimit"})},
        {"percents", file({b52("Percent", "2"), "R1 2 100 1 NA", "R1 3 250 1 NA"}),
         percentSum("52", "B52", " 350.000")},
        {"record unreadable", file({b52("Percent", "1"), "R1 x 100 1 NA"}), cannotRead("B52", 52)},
        {"account of no reservoir",
         file({b52("Percent", "1"), "R1 4 100 1 NA"}),
         {"           It has a source or destination account =     4"}},
        {"source account",
         file({b52("Percent", "1", "5"), "R1 2 100 1 NA"}),
         {"           It has a source or destination account =     5"}},
    });
}

// ---- types 50 and 51 ----------------------------------------------------------------------

TEST_F(OprMulti, CompactPlanRuleTakesAnAccountingPlanAndSwitchesItsRightOff) {
    Card c = rule("SP50", "50", "P11", "IR1", "7", "");
    read(file({c.v2()}));
    ASSERT_EQ(ind.numopr, 1);
    EXPECT_EQ(opr2.iopdes(1, 1), p11);
    EXPECT_EQ(opr2.iopdes(2, 1), 1);
    EXPECT_EQ(repx.iopdesr(1), 7);
    EXPECT_EQ(opr2.iopsou(1, 1), 1);
    EXPECT_EQ(opr2.iopsou(2, 1), 7);
    EXPECT_EQ(repx.iopsour(1), 11);
    EXPECT_EQ(ifr.iifrsw(1), 0);
    EXPECT_EQ(opr2.ioprsw(1), 1);
}

TEST_F(OprMulti, FlowReservoirControlReadsItsAccounts) {
    read(file({rule("FR1", "51", "Multiple", "R1", "1", "2").v2(), "R1 1", "# next", "R1, 3",
               named(rule("FR2", "51", "Multiple", "R1", "0", "0"), "2.0").v2(),
               named(rule("FR3", "51", "Multiple", "R1", "1", "1"), "3.0", "NA", "0").v2(), "R1 2",
               rule("Next", "12", "NA", "NA", "0", "").v2()}));
    ASSERT_EQ(ind.numopr, 4);
    EXPECT_EQ(opr2.ityopr(4), 12);
    EXPECT_EQ(opr2.iopsou(1, 1), 1);
    EXPECT_EQ(opr2.iopsou(2, 1), 1);
    EXPECT_EQ(repx.iopsour(1), 2);
    EXPECT_EQ(repx.iopdesr(1), 2);
    EXPECT_EQ(opr2.iopdes(1, 1), 1);
    EXPECT_EQ(opr2.iopdes(2, 1), 1);
    EXPECT_EQ(opr2.iopdes(3, 1), 1);
    EXPECT_EQ(opr2.iopdes(4, 1), 3);
    EXPECT_EQ(oprc.ciopdex(1, 1), "R1");
    EXPECT_EQ(oprc.ciopdex(2, 1), "R1");
    EXPECT_EQ(oprc.ciopdex(3, 1), "NA");
    EXPECT_EQ(oprc.ciopsox(2, 1), "R1");
    // Limit 0: no record and no list.
    EXPECT_EQ(repx.iopdesr(2), 0);
    EXPECT_EQ(oprc.ciopdex(1, 2), "Multiple");
    // The last type 51 rule read, though it is off.
    EXPECT_EQ(opr2.isetopr(51), 3);
}

TEST_F(OprMulti, CompactPlanAndFlowReservoirStops) {
    runStops({
        {"compact plan of type 13", file({rule("SP50", "50", "P13", "IR1", "0", "").v2()}),
         with(head("50", "SP50"),
              {"          The destination ID = P13          and the",
               "          The Plan ID        = P13          and the",
               "          Plan Type          =   13            are inconsistent."})},
        {"not multiple", file({rule("FR1", "51", "Multipl", "R1", "1", "0").v2()}),
         notMultiple("51", "FR1")},
        {"21 accounts", file({rule("FR1", "51", "Multiple", "R1", "1", "21").v2()}),
         count("FR1", 51, 21)},
        {"other reservoir", file({rule("FR1", "51", "Multiple", "R1", "1", "1").v2(), "R2 1"}),
         otherReservoir("51", "FR1")},
        {"account of no reservoir",
         file({rule("FR1", "51", "Multiple", "R1", "1", "1").v2(), "R1 4"}),
         {"           It has a source or destination account =     4"}},
        {"record unreadable", file({rule("FR1", "51", "Multiple", "R1", "1", "1").v2(), "R1 1.5"}),
         cannotRead("FR1", 51)},
    });
}

// ---- types 53 and 54 ----------------------------------------------------------------------

Card flow(const char* id, const char* adm, const char* limit, const char* sou2 = "B") {
    Card c;
    c.id = id;
    c.type = "54";
    c.sou1 = "A";
    c.sou2 = sou2;
    c.adm = adm;
    c.limit = limit;
    return c;
}
Card store(const char* id, const char* adm, const char* limit, const char* sou2 = "B") {
    Card c = flow(id, adm, limit, sou2);
    c.type = "53";
    c.dest = "Multiple";
    return c;
}

TEST_F(OprMulti, StorageProgramRulesReadTheirWindowsAndDestinations) {
    read(file({flow("F1", "9.5", "3").v2(), "# windows", "4 1 6 30", "5 1 5 31", "6,1,6,30",
               store("S1", "10.0", "3").v2(), "F1", "R1 1 60", "  # the second", "R1 2 1",
               store("S2", "11.0", "1").v2(), "F1", store("S3", "12.0", "0").v2()}));
    ASSERT_EQ(ind.numopr, 4);
    const int windows[] = {4, 1, 6, 30, 5, 1, 5, 31, 6, 1, 6, 30};
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(opr2.iopdes(i, 1), windows[i - 1]) << i;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(opr2.iopsou(1, k), 1);
        EXPECT_EQ(opr2.iopsou(3, k), 2);
        EXPECT_EQ(repx.iopsour(k), 0);
    }
    EXPECT_EQ(opr2.iopsou(5, 2), 1);
    EXPECT_EQ(repx.iopdesr(2), 2);
    EXPECT_EQ(opr2.iopdes(1, 2), 1);
    EXPECT_EQ(opr2.iopdes(2, 2), 1);
    EXPECT_EQ(opr2.ropdes(2, 2), 60.0f);
    EXPECT_EQ(opr2.iopdes(3, 2), 1);
    EXPECT_EQ(opr2.iopdes(4, 2), 2);
    EXPECT_EQ(opr2.ropdes(2, 4), 1.0f);
    EXPECT_EQ(oprc.ciopdex(1, 2), "R1");
    EXPECT_EQ(oprc.ciopdex(3, 2), "R1");
    // Limit 1: the rule's ID only; Limit 0: no record.
    EXPECT_EQ(opr2.iopsou(5, 3), 1);
    EXPECT_EQ(repx.iopdesr(3), 0);
    EXPECT_EQ(opr2.iopsou(5, 4), 0);
}

TEST_F(OprMulti, StorageProgramStops) {
    const std::vector<std::string> zero =
        with(head("53", "S1"), {"          Either the account, or Baseflow %, or ",
                                "          Enhanced baseflow % are = 0",
                                "          Recommend you correct your input data."});
    runStops({
        {"not multiple", file({[] {
             Card c = store("S1", "10", "0");
             c.dest = "NA";
             return c.v2();
         }()}),
         notMultiple("53", "S1")},
        {"percent 0.5",
         file({flow("F1", "9", "0").v2(), store("S1", "10", "2").v2(), "F1", "R1 1 0.5"}), zero},
        {"negative account",
         file({flow("F1", "9", "0").v2(), store("S1", "10", "2").v2(), "F1", "R1 -1 5"}), zero},
        {"storage before its flow rule",
         file({store("S1", "10", "1").v2(), "F1", flow("F1", "9", "0").v2()}),
         {"  Oprfind;  Problem Operating Right S1          ",
          "            Cannot find an Operating Right = F1          "}},
        {"source 2 NA",
         file({store("S1", "10", "0", "NA").v2()}),
         {"  Oprfind; Problem with Right ID S1          ",
          "            Source Stream ID = NA           in operations file (*.opr) "}},
        {"22 storage records", file({flow("F1", "9", "0").v2(), store("S1", "10", "22").v2()}),
         count("S1", 53, 22)},
        // The partition gives two percents: a third destination would read its averages.
        {"three destinations",
         file({flow("F1", "9", "0").v2(), store("S1", "10", "4").v2(), "F1", "R1 1 60", "R1 2 40",
               "R1 1 5"}),
         with(head("53", "S1"), {"          The flow partition (type 54) gives a base flow and an",
                                 "          enhanced percent: expect 1 or 2 destinations",
                                 "          but oprlimit - 1 =     3",
                                 "          Recommend you revise the operating rule file."})},
        {"11 windows", file({flow("F1", "9", "11").v2()}), count("F1", 54, 11)},
        {"comment between windows", file({flow("F1", "9", "2").v2(), "1 1 2 2", "# no", "3 3 4 4"}),
         cannotRead("F1", 54)},
        {"storage record unreadable",
         file({flow("F1", "9", "0").v2(), store("S1", "10", "2").v2(), "F1", "R1 1 x"}),
         cannotRead("S1", 53)},
    });
}

// After the last card: a rule of either type wants the other, the flow rule senior, both on the
// same two river nodes; the pair is the first rule with the last partner after it.
TEST_F(OprMulti, StorageProgramRulesComeAsAPair) {
    const std::string kalvedo = "  Oprinp; Problem with the Kalvedo (type 53 and 54) Opr rules  ";
    runStops({
        {"flow rule alone",
         file({flow("F1", "9", "0").v2()}),
         {"", kRule, kalvedo, b10 + "When one is specified the other is required",
          b10 + "ID = F1           is a type 54 but no type 53 was found",
          b10 + "Recommend you correct your input data."}},
        {"storage rule alone",
         file({store("S1", "9", "0").v2(), store("S2", "9", "0").v2()}),
         {"", kRule, kalvedo, b10 + "When one is specified the other is required",
          b10 + "ID = S2           is a type 53 but no type 54 was found"}},
        {"flow rule junior",
         file({flow("F1", "10.0005", "0").v2(), store("S1", "10.0", "1").v2(), "F1"}),
         {"", kRule, kalvedo, b10 + "The QZ Flow  (type 54) must be senior to a QZ Store (type 53)",
          b10 + "The QZ Store (type 53) ID & priority = S1              10.00000",
          b10 + "The QZ Flow  (type 54) ID & priority = F1              10.00050"}},
        {"two partners, the last on other nodes",
         file({flow("F1", "9", "0").v2(), store("S1", "10", "1").v2(), "F1",
               store("S2", "11", "1", "C").v2(), "F1"}),
         {"", kRule, kalvedo, b10 + "both source 1 and 2 must be the same river node",
          b10 + "The QZ Store (type 53) ID & Source 1 ` = S2          A           ",
          b10 + "The QZ Flow  (type 54) ID & source 1   = F1          A           ",
          b10 + "The QZ Store (type 53) ID & Source 2 ` = S2          C           ",
          b10 + "The QZ Flow  (type 54) ID & source 2   = F1          B           "}},
    });
}

// ---- rules switched off at their card -----------------------------------------------------

// Each rule's records are passed over; the card after them is read as the next rule.
TEST_F(OprMulti, RulesSwitchedOffPassOverTheirRecords) {
    const auto off = [](Card c) {
        c.onoff = "0";
        return c.v2();
    };
    Card b52 = rule("B52", "52", "Multiple", "R1", "1", "1");
    b52.divtyp = "Percent";
    const struct {
        const char* name;
        std::vector<std::string> ls;
        int rules;
    } cases[] = {
        {"46",
         {off(rule("M46", "46", "Multiple", "P11", "0", "2", "12")), "1 1 1 1 1 1 1 1 1 1 1 1",
          "P15a 50", "# c", "P15b 50"},
         1},
        {"52", {off(b52), "# c", "R1 2 100 1 NA"}, 1},
        {"51", {off(rule("FR1", "51", "Multiple", "R1", "1", "2")), "R1 1", "R1 2"}, 1},
        {"53 and 54",
         {off(flow("F1", "1", "2")), "# c", "1 1 2 2", "3 3 4 4", off(store("S1", "2", "3")), "F1",
          "R1 1 5", "# c", "R1 2 5"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::vector<std::string> ls = c.ls;
        ls.push_back(rule("Next", "12", "NA", "NA", "0", "").v2());
        std::string text = "#FileFormatVersion 2\n";
        for (const auto& l : ls) text += l + "\n";
        read(text + "End\n");
        ASSERT_EQ(ind.numopr, c.rules + 1);
        EXPECT_EQ(opr2.ityopr(c.rules + 1), 12);
        EXPECT_EQ(opr2.ioprsw(1), 0);
        EXPECT_EQ(opr1.imonsw(1, 1), 1);
    }
}

} // namespace
