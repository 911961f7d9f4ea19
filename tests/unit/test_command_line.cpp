// The command line: options in any order, aliases, years, values, debug switches.
#include "support.h"

#include "control/control.h"

using testsupport::ModelTest;

// Runs parse on a made-up argument list and keeps its results in the members below. The log stays
// open across the runs of one test, so a later check can still find lines from earlier runs.
class CommandLine : public ModelTest {
  protected:
    // The two years go back to -1 before each parse, so a -1 afterwards means no valid year was
    // taken. The other results are not reset here, so parse itself must overwrite what the
    // previous run left.
    void run(const std::vector<std::string>& args) {
        setCommandArguments(args);
        cli.iystrcli = -1;
        cli.iyendcli = -1;
        loginit();
        parse(ind.nlog, ioptio, ioptio2, filenc, getid, cli.iystrcli, cli.iyendcli);
    }
    // Every base-name prompt gets an empty answer.
    void SetUp() override {
        ModelTest::SetUp();
        // Handed over by pointer, so it is static to outlive SetUp. Each newline answers one
        // prompt, enough for tests that run parse many times without a base name.
        static const std::string emptyAnswers(100, '\n');
        io::keyboardFromText(&emptyAnswers);
    }
    int ioptio = -1, ioptio2 = -1;
    FStr<256> filenc;
    FStr<12> getid;
};

TEST_F(CommandLine, OptionsInAnyOrder) {
    struct Case {
        std::vector<std::string> args;
        int ioptio, ioptio2;
        const char* filenc;
    } cases[] = {
        {{"model.rsp", "-sim"}, 2, 0, "model"},
        {{"-sim", "model.rsp"}, 2, 0, "model"},
        {{"-sim", "model"}, 2, 0, "model"},
        {{"-simx", "a", "b.rsp"}, 8, 0, "b"},   // a later name replaces an earlier one
        {{"-xsc", "-rep", "m"}, 3, 9, "m"},
        {{"-xsu", "-base", "m"}, 1, 10, "m"},
        {{"-xsh", "-chk", "m"}, 4, 10, "m"},
        {{"-NoLog", "-sim", "m"}, 2, 20, "m"},
        {{"NA", "-sim", "m"}, 2, 0, "m"},        // "NA" is no secondary option
        {{"N/A", "m"}, 0, 0, "m"},               // "N/A" is no primary option
        {{"N/A", "NA", "m"}, 0, 0, "m"},
        {{"-SIM", "m"}, 0, 0, "m"},              // case matters
        {{"-foo", "value"}, 0, 0, "value"},     // the value after an unknown option is the name
        {{"-sim", "", "m"}, 2, 0, ""},           // an empty argument ends the list
        {{"-help"}, 6, 0, ""},
    };
    // The cases share the fixture's members, so a 0 or an empty name after a case that set them
    // also shows that parse clears old results.
    for (const auto& c : cases) {
        screen.clear();
        run(c.args);
        EXPECT_EQ(ioptio, c.ioptio) << c.args[0];
        EXPECT_EQ(ioptio2, c.ioptio2) << c.args[0];
        EXPECT_EQ(filenc.trim(), c.filenc) << c.args[0];
    }
}

TEST_F(CommandLine, Years) {
    run({"-iystr", "1950", "-iyend", "2000", "m"});
    EXPECT_EQ(cli.iystrcli, 1950);
    EXPECT_EQ(cli.iyendcli, 2000);
    // "19x0" is not an integer: the year keeps the -1 set by run and the bad text is shown on the
    // screen.
    run({"m", "-iystr", "19x0"});
    EXPECT_EQ(cli.iystrcli, -1);
    EXPECT_NE(screen.find(" -iystr uses invalid year: 19x0\n"), std::string::npos);
    run({"m", "-iyend"});
    EXPECT_EQ(cli.iyendcli, -1);
    EXPECT_NE(screen.find(" -iyend is missing year YYYY\n"), std::string::npos);
    // -iystr takes the next argument whatever it is.
    run({"m", "-iystr", "-sim"});
    // A primary option of 0 shows that "-sim" was used up as the year's value and not also read as
    // an option.
    EXPECT_EQ(ioptio, 0);
    EXPECT_EQ(cli.iystrcli, -1);
    // One read covers all four runs: the 1950 comes from the first and the missing year from the
    // third.
    std::string l = log();
    EXPECT_NE(l.find("     iystr from command line;         1950\n"), std::string::npos);
    EXPECT_NE(l.find("     -iyend is missing year YYYY\n"), std::string::npos);
}

TEST_F(CommandLine, StationAndLogged) {
    run({"-station", "ABCDEFGHIJKLMNOP", "-rep", "m"});
    // The ID has 16 characters and getid holds 12, so "MNOP" is cut off.
    EXPECT_EQ(getid, "ABCDEFGHIJKL");
    std::string l = log();
    EXPECT_NE(l.find(" Parse; parsing command line\n   Parsing command line using flexible order.\n"),
              std::string::npos);
    // Arguments are logged at a fixed width of 256: the 8 characters of "-station" and 248 blanks.
    EXPECT_NE(l.find("   arg: \"-station" + std::string(248, ' ') + "\"\n"), std::string::npos);
    EXPECT_NE(l.find("     station id from command line; ABCDEFGHIJKL\n"), std::string::npos);
    // The alias "-rep" is logged under its full name; with no secondary option given, the line
    // after it shows "NA".
    EXPECT_NE(l.find("   Primary Option:          -report     \n"), std::string::npos);
    EXPECT_NE(l.find("   Secondary Option:        NA          \n"), std::string::npos);
    EXPECT_NE(l.find("  Parse; Return\n"), std::string::npos);
}

TEST_F(CommandLine, NoLogLeavesOutTheResults) {
    run({"-NoLog", "-sim", "m"});
    EXPECT_EQ(log().find("Parse Results"), std::string::npos);
}

TEST_F(CommandLine, BaseNamePrompt) {
    // -help and -version never ask; -test does; an empty line is an empty answer; the end of
    // the keyboard input stops the run with status 1, saying so.
    static const std::string answer = "typed\n\n";
    // Replaces the empty answers of SetUp with just two lines. The order of the runs matters:
    // -help takes none, -test takes "typed", the first -sim takes the empty line and the second
    // finds the end.
    io::keyboardFromText(&answer);
    run({"-help"});
    EXPECT_EQ(screen.find("Enter base file name"), std::string::npos);
    run({"-test"});
    EXPECT_EQ(filenc.trim(), "typed");
    EXPECT_NE(screen.find(" Enter base file name without .rsp (ravmon, oskel, etc)\n"),
              std::string::npos);
    run({"-sim"});
    EXPECT_TRUE(filenc.blank());
    testsupport::expectStop1([&] { run({"-sim"}); });
    const std::string line = " Parse; End of the keyboard input at the base name prompt\n";
    EXPECT_NE(screen.find(line), std::string::npos) << screen;
    EXPECT_NE(log().find(line), std::string::npos);
}

TEST_F(CommandLine, DebugSwitches) {
    // Switch names match in either case, "IOUT08" sets the same switch as "iout8", and negative
    // levels are accepted.
    run({"--log=ioutp=1", "--log=IOUT08=2", "--log=iout01=-5", "m"});
    EXPECT_EQ(logging.log_ioutp, 1);
    EXPECT_EQ(logging.log_iout8, 2);
    EXPECT_EQ(logging.log_iout01, -5);
    // When a switch is repeated, the last value wins.
    run({"--log=iout8=3", "--log=iout8=4"});
    EXPECT_EQ(logging.log_iout8, 4);
    // "ioutre2" must not be taken for the shorter "ioutre", which stays 0.
    run({"--log=ioutre2=1", "--log=ioutw1=7", "--log=ioutqz=2"});
    EXPECT_EQ(logging.log_ioutre2, 1);
    EXPECT_EQ(logging.log_ioutre, 0);
    EXPECT_EQ(logging.log_ioutw1, 7);
    EXPECT_EQ(logging.log_ioutqz, 2);
    std::string l = log();
    EXPECT_NE(l.find("      Set log_IOUTP           =           1\n"), std::string::npos);
    EXPECT_NE(l.find("      Set log_IOUT08          =           2\n"), std::string::npos);
}

TEST_F(CommandLine, DebugSwitchErrors) {
    struct Case {
        const char* arg;
        const char* logged;
        // Whether "Error in syntax" is logged as well: it is for a missing or non-integer level,
        // but not for an unknown variable.
        bool syntax;
    } cases[] = {
        {"--log=ioutp", " No logging level set in:  ioutp", true},
        {"--log=ioutp=x", " Logging level for IOUTP            is not an integer: x       ", true},
        {"--log=ioutzz=1", " --log= variable is not handled: IOUTZZ          ", false},
    };
    for (const auto& c : cases) {
        // Starts an empty log for each case. Otherwise the syntax error logged by the first two
        // cases would still be found in the third, which expects none.
        io::close(ind.nlog);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        run({c.arg});
        std::string l = log();
        EXPECT_NE(l.find(c.logged), std::string::npos) << c.arg << "\n" << l;
        EXPECT_EQ(l.find("Error in syntax") != std::string::npos, c.syntax) << c.arg;
    }
    // "--log=" alone is an unrecognized option.
    run({"--log="});
    EXPECT_NE(screen.find(" Unrecognized option: --log=\n"), std::string::npos);
}
