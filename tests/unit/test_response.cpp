// The response file: keyed and sequential forms, the table of file kinds, the station-file test.
#include "support.h"

#include "control/control.h"
#include "results/results.h"

using testsupport::ModelTest;

// Fixture that runs a response file's text through the reader: read writes it to r.rsp, opens it
// on unit 20, calls skipn and then getfn, which leaves its results in the shared blocks ind, charx
// and filenum. The tests check those blocks, the log and the screen text. Since read does not
// close unit 20 itself, a test that reads more than once closes it before each read.
class Response : public ModelTest {
  protected:
    // Reads a response file of the given text as the main program does.
    void read(const std::string& text) {
        file("r.rsp", text);
        // A failed ASSERT in this helper returns from read only; the calling test carries on with
        // its own checks.
        ASSERT_EQ(io::open(20, path("r.rsp"), io::Status::Old), IoStat::Ok);
        skipn(20);
        getfn(20, ind.nlog, ind.infile, ind.maxfile, charx.filename, filenum.ifilenum,
              charx.filetype, charx.filesuf);
    }
};

TEST_F(Response, KeyedForm) {
    read("# comment\n"
         "Control = run.ctl\n"
         "River_Network=run.rin\n"
         "\n"
         "#Diversion_Station = skipped.dds\n"
         "Reservoir_Station     =     my res.res  a note\r\n"
         "Well_Station = -1\n");
    EXPECT_EQ(ind.infile, 1);
    EXPECT_EQ(charx.filename(2).trim(), "run.ctl");
    EXPECT_EQ(charx.filetype(2).trim(), "Control");
    EXPECT_EQ(charx.filesuf(2).trim(), "*.ctl");
    EXPECT_EQ(filenum.ifilenum(2), 1);
    EXPECT_EQ(charx.filename(3).trim(), "run.rin");
    // A single blank belongs to the name, while the run of two blanks ends it, so the note and the
    // carriage return are dropped.
    EXPECT_EQ(charx.filename(11).trim(), "my res.res");
    // The number is the entry's place among those read: Control is 1, River_Network 2 and
    // Reservoir_Station 3, because comment lines and the blank line are not counted.
    EXPECT_EQ(filenum.ifilenum(11), 3);
    EXPECT_EQ(charx.filename(5).trim(), "-1");
    // "-1" leaves the slot as if the line were absent.
    EXPECT_EQ(charx.filename(9).trim(), "-1");
    EXPECT_EQ(charx.filetype(9).trim(), "-1");
    EXPECT_EQ(filenum.ifilenum(9), 0);
    std::string l = log();
    EXPECT_NE(l.find(" Getfn; maxfile =    90\n"), std::string::npos);
    EXPECT_NE(l.find("\n  Getfn; Random input from *.ctl\n"), std::string::npos);
}

TEST_F(Response, SequentialFormLeavesEverySlotUnset) {
    // The first line after the comment has no '=', which selects the sequential form; the keyed
    // line after it does not switch the form back.
    read("#c\nrun.ctl\nControl = run.ctl\n");
    EXPECT_EQ(ind.infile, 0);
    for (int i = 1; i <= 90; ++i) EXPECT_EQ(charx.filename(i).trim(), "-1");
    EXPECT_NE(log().find("  Getfn; Sequential input from *.ctl #1\n"), std::string::npos);
}

TEST_F(Response, ALineWithoutANameEndsTheKeyedForm) {
    // The log names the line, counted from the top of the file (comments and blank lines too).
    struct Case {
        const char* text;
        int line;
    } cases[] = {
        {"Control = run.ctl\nRiver_Network =\nDiversion_Station = x.dds\n", 2},
        {"# c1\n#c2\nControl = run.ctl\n\n# c3\nriver.rin\nDiversion_Station = x.dds\n", 6},
        {"Control = run.ctl\nRiver_Network = r.rin\nDiversion_Station x.dds\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        io::close(20);
        // Replacing the log empties it, so the searches below see this case's messages only.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        read(c.text);
        EXPECT_EQ(ind.infile, 1);
        EXPECT_EQ(charx.filename(2).trim(), "run.ctl");
        // Slot 5 belongs to Diversion_Station, which stands after the bad line in the first two
        // cases and is itself the bad line in the third.
        EXPECT_EQ(charx.filename(5).trim(), "-1");
        EXPECT_EQ(log().find("Sequential input"), std::string::npos);
        EXPECT_TRUE(testsupport::has(
            log(), "\n\n  Getfn; Warning line " + testsupport::i5(c.line) +
                       " of the response file has no '=' or no file name after it;\n"
                       "         the reading of the response file ends there\n"))
            << log();
    }
    // The blocks still hold the third case, the only one with a complete River_Network line ahead
    // of the bad one.
    EXPECT_EQ(charx.filename(3).trim(), "r.rin");
    // A sequential file and a keyed file read to its end give no warning.
    for (const char* text : {"#c\nrun.ctl\nrun.rin\n", "Control = run.ctl\n\n"}) {
        io::close(20);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        read(text);
        EXPECT_EQ(log().find("Warning"), std::string::npos) << text;
    }
}

TEST_F(Response, UnknownKeysStop) {
    // Keys must match exactly: a leading blank is enough to make one unknown, and so is a
    // lower-case first letter.
    for (const char* text : {" Control = run.ctl\n", "control = run.ctl\n"}) {
        io::close(20);
        EXPECT_THROW(read(text), RunStop) << text;
    }
    std::string l = log();
    // The key is printed at its full width of 40: 7 letters and 33 blanks. The log is not replaced
    // between the two reads, so it holds the messages of both.
    EXPECT_NE(l.find("  Problem cannot find file = control" + std::string(33, ' ') + "\n"),
              std::string::npos);
    EXPECT_NE(screen.find("  Stopped in GetFn\n"), std::string::npos);
    EXPECT_NE(l.find("  GetFn; Stopped in GetFn, see the log file (*.log)\n"), std::string::npos);
}

// Well_Station fills slot 9 and the blank key fills slot 57; with a name in both, the reading
// stops.
TEST_F(Response, TwoStationFilesOfOneKindStop) {
    // A blank key sets every slot without a key, 57 among them.
    EXPECT_THROW(read("Well_Station = w.wes\n = other.wst\n"), RunStop);
    std::string l = log();
    EXPECT_NE(l.find(" Getfn; 9, 57   55   57\n"), std::string::npos);
    EXPECT_NE(l.find("  a standard station file = Well_Station"), std::string::npos);
    EXPECT_NE(screen.find("  Stopped in getfn, see the log file (*.log)\n"), std::string::npos);
}

TEST_F(Response, GetnameSplitsKeyAndName) {
    struct Case {
        const char* line;
        // 1 only when the line has both an '=' and a name; "Control =" gives 0 but still returns
        // its key.
        int ifound;
        const char* key;
        const char* name;
    } cases[] = {
        {"Control = run.ctl", 1, "Control", "run.ctl"},
        {"Control=run.ctl", 1, "Control", "run.ctl"},
        {"Control    =    a b.ctl  note", 1, "Control", "a b.ctl"},
        {"Control =", 0, "Control", ""},
        {"run.ctl", 0, "", ""},
    };
    for (const auto& c : cases) {
        // Starting from -1 shows that getname itself sets 0 when it finds no name.
        int ifound = -1;
        FStr<40> key;
        FStr<256> name;
        getname(1, ind.nlog, 256, ifound, c.line, key, name);
        EXPECT_EQ(ifound, c.ifound) << c.line;
        EXPECT_EQ(key.trim(), c.key) << c.line;
        EXPECT_EQ(name.trim(), c.name) << c.line;
    }
    // A name that reaches the end of the line ends there.
    int ifound = 0;
    FStr<40> key;
    FStr<256> name;
    // 3 characters of key and '=' plus 253 of name fill all 256, leaving no blanks after the name
    // to mark its end.
    getname(1, ind.nlog, 256, ifound, FStr<256>("K =" + std::string(253, 'x')), key, name);
    EXPECT_EQ(ifound, 1);
    EXPECT_EQ(name.len_trim(), 253);
}

TEST(Setpar, FillsTheNameListsWithFillers) {
    // This test has no fixture, so it resets the shared state itself before setpar fills the
    // lists.
    resetState();
    setpar(ind.maxparm, ind.nlog, parmcom.paramd, parmcom.paramr, parmcom.paramw);
    EXPECT_EQ(parmcom.paramd(1), "Total_Demand");
    EXPECT_EQ(parmcom.paramd(34), "rid");
    EXPECT_EQ(parmcom.paramd(37), "Control_Right");
    // Names end at 37 in this list and at 29 in paramr; the next slot of each holds the filler.
    EXPECT_EQ(parmcom.paramd(38), "NA");
    EXPECT_EQ(parmcom.paramr(27), "ridr");
    EXPECT_EQ(parmcom.paramr(29), "rnr");
    EXPECT_EQ(parmcom.paramr(30), "NA");
    // Here fillers also stand between names: 13 is one, though 18 and 19 are named.
    EXPECT_EQ(parmcom.paramw(13), "NA");
    EXPECT_EQ(parmcom.paramw(18), "From_Soil");
    EXPECT_EQ(parmcom.paramw(19), "Total_Supply");
    EXPECT_EQ(parmcom.paramw(40), "NA");
}
