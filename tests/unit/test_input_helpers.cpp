// Opening input files of the response table, format version lines, comments and skipped lines.
#include "support.h"

#include <cstdio>

#include "control/control.h"

using testsupport::ModelTest;

// Checks the helpers that open an input file, pass over its version and comment lines, and report
// a failed read or open. Most tests write a small text, open it on unit 55, call a helper and then
// read on through the same unit, so the next line shows where the helper left the file. Opening
// goes through getfile, which takes the name from its caller or from the response file on unit 20.
// The problem and stop writers are checked by comparing the log, and for the stops also the
// screen, with the expected text.
class InputHelpers : public ModelTest {
  protected:
    // Opens a file of the given text on unit 55.
    void openText(const std::string& text) { ModelTest::openText(55, "in.txt", text); }
    std::string nextLine() { return ModelTest::nextLine(55); }
};

namespace {
struct VersionCase {
    const char* text;
    int version;
    const char* next; // the line read after getver
};
// A version line counts with no blank or one blank after the #. With "=2" the number is not taken
// from that line, so the 3 below it becomes the version. Where two version lines follow each other
// the later one wins, giving 2 in the last case.
const VersionCase kVersions[] = {
    {"#FileFormatVersion 2\nDATA\n", 2, "DATA"},
    {"# FileFormatVersion 2\nDATA\n", 2, "DATA"},
    {"#  FileFormatVersion 2\nDATA\n", 0, "DATA"},   // two blanks: a plain comment
    {"#fileformatversion 2\nDATA\n", 0, "DATA"},     // letter case counts
    {"#FileFormatVersion=2\n3\nDATA\n", 3, "DATA"},  // the number comes from the next line
    {"DATA\n", 0, "DATA"},
    {"#c\n#FileFormatVersion 1\n#FileFormatVersion 2\nDATA\n", 2, "DATA"},
};
} // namespace

TEST_F(InputHelpers, GetverReadsTheVersionAndStandsAtTheFirstDataLine) {
    for (const auto& c : kVersions) {
        openText(c.text);
        // Starting at -1 shows that getver itself sets 0 when the file has no version line.
        int nfmt = -1;
        getver(ind.nlog, 55, nfmt, "in.txt");
        EXPECT_EQ(nfmt, c.version) << c.text;
        EXPECT_EQ(nextLine(), c.next) << c.text;
        io::close(55);
    }
}

TEST_F(InputHelpers, GetverStopsOnAVersionLineWithoutANumber) {
    // As in the table's "=2" case the number is looked for on the next line, but here that line is
    // DATA, so the read fails and the run stops.
    openText("#FileFormatVersion=2\nDATA\n");
    int nfmt = 0;
    EXPECT_THROW(getver(ind.nlog, 55, nfmt, "in.txt"), RunStop);
    EXPECT_NE(log().find("  GetVer; Problem reading version number\n"), std::string::npos);
    EXPECT_NE(screen.find("  GetVer;  Stopped in GetVer, see the log file (*.log)\n"),
              std::string::npos);
}

TEST_F(InputHelpers, CommentPassesOverCommentsAndCopiesThemToTheCheckFile) {
    // The check file must be open first, since comment copies the passed lines to it.
    ASSERT_EQ(io::open(ind.nchk, path("x.chk"), io::Status::Replace), IoStat::Ok);
    openText("#a\n   # b\nDATA\n");
    int iocode = 0;
    comment(55, ind.nlog, iocode, ind.nchk, 1);
    // 1 means a data line follows. That line is left unread, so the caller's next read gets DATA.
    EXPECT_EQ(iocode, 1);
    EXPECT_EQ(nextLine(), "DATA");
    // Closing the unit completes the file on disk before it is read back below.
    io::close(ind.nchk);
    // The copy starts with a # line and a rule, and "   # b" loses its leading blanks.
    EXPECT_EQ(testsupport::readFile(dir / "x.chk"),
              "#\n# ____________________________________________________________\n#a\n# b\n");
}

TEST_F(InputHelpers, CommentReportsTheEndOfDataAtABlankLineOrTheEnd) {
    struct Case {
        const char* text;
        // 2 means no more data. A blank line ends the data even when more text follows it, as DATA
        // does in the first case; an empty file gives 2 as well.
        int iocode;
    } cases[] = {{"#a\n\nDATA\n", 2}, {"#a\n", 2}, {"", 2}, {"DATA\n", 1}};
    for (const auto& c : cases) {
        openText(c.text);
        int iocode = 0;
        comment(55, ind.nlog, iocode, ind.nchk, 0);
        EXPECT_EQ(iocode, c.iocode) << c.text;
        io::close(55);
    }
}

TEST_F(InputHelpers, SkipnAndSkip) {
    openText("#a\n#b\nL3\nL4\nL5\n");
    // skipn passes the two comment lines and leaves L3 unread.
    skipn(55);
    EXPECT_EQ(nextLine(), "L3");
    // L3 has been read, so skipping one line passes L4.
    skip(55, 1);
    EXPECT_EQ(nextLine(), "L5");
    // L5 was the last line, so not one of the three lines can be read.
    skip(55, 3); // past the end: logged, the run goes on
    EXPECT_NE(log().find(" Skip; End of file #   55 encountered\n   File name: N/A, inside skip\n"),
              std::string::npos);
}

TEST_F(InputHelpers, GetfileOpensAKeyedNameWithTheResponseDirectory) {
    file("x.ctl", "#FileFormatVersion 2\nfirst\n");
    int isufx = 0, numx = -1;
    FStr<256> filena;
    // The directory is handed over with its closing slash, and the full name comes back in filena.
    FStr<256> fpath = dir.string() + "/";
    // The 1 after unit 20 selects the keyed form: the file name is the argument "x.ctl", and unit
    // 20 is not opened here.
    getfile(ind.nlog, ind.nchk, 20, 1, ind.maxfile, ind.maxfn, 55, isufx, numx, "Control",
            "*.ctl", "x.ctl", fpath, filena);
    EXPECT_EQ(numx, 1);
    EXPECT_EQ(isufx, 2);
    EXPECT_EQ(filena.trim(), path("x.ctl"));
    // getfile has already passed the version line, so the reader starts at the data.
    EXPECT_EQ(nextLine(), "first");
    std::string l = log();
    // The file type fills 40 columns (7 letters and 33 blanks) and the pattern 8.
    std::string opening = "\n  GetFile; Opening Control" + std::string(33, ' ') + "*.ctl   \n";
    EXPECT_NE(l.find(opening), std::string::npos);
}

TEST_F(InputHelpers, GetfileWithNoFile) {
    int isufx = 0, numx = -1;
    FStr<256> filena;
    // The name "-1" stands for no file: getfile returns normally with numx 0 and leaves unit 55
    // closed.
    getfile(ind.nlog, ind.nchk, 20, 1, ind.maxfile, ind.maxfn, 55, isufx, numx, "Control",
            "*.ctl", "-1", "", filena);
    EXPECT_EQ(numx, 0);
    EXPECT_EQ(isufx, 1);
    EXPECT_FALSE(io::isOpen(55));
    EXPECT_NE(log().find("\n  GetFile; FYI no data provided\n"), std::string::npos);
}

// A file that cannot be opened: the lines name the response file's unit and the file, and one
// more line says why.
TEST_F(InputHelpers, GetfileStopsOnAFileThatCannotBeOpened) {
    // A directory with a fitting name exists and yet cannot be opened as a file, which gives the
    // second cause.
    std::filesystem::create_directories(dir / "adir.ctl");
    struct Case {
        const char* name;
        const char* cause;
    } cases[] = {{"none.ctl", "does not exist"}, {"adir.ctl", "is a directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the log for each case leaves only that case's lines to be searched.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        int isufx = 0, numx = -1;
        FStr<256> filena;
        FStr<256> fpath = dir.string() + "/";
        EXPECT_THROW(getfile(ind.nlog, ind.nchk, 20, 1, ind.maxfile, ind.maxfn, 55, isufx, numx,
                             "Control", "*.ctl", c.name, fpath, filena),
                     RunStop);
        EXPECT_TRUE(testsupport::has(log(), "  GetFile; Problem reading file #   20\n"
                                            "          File name: " +
                                                path(c.name) + "\n  GetFile; File " + path(c.name) +
                                                " " + c.cause +
                                                "\n Stopped in GetFile, see log file (*.log)\n"))
            << log();
        EXPECT_NE(screen.find("  GetFile;  Stopped in GetFile, see the log file (*.log)\n"),
                  std::string::npos);
    }
}

TEST_F(InputHelpers, OpenCauseTellsWhyAFileCannotBeOpened) {
    file("here.txt", "x\n");
    std::filesystem::create_directories(dir / "sub");
    EXPECT_EQ(openCause(path("none.txt")), "does not exist");
    // A missing directory on the way gives the same cause as a missing file.
    EXPECT_EQ(openCause(path("sub/none/x.txt")), "does not exist");
    EXPECT_EQ(openCause(path("sub")), "is a directory");
    EXPECT_EQ(openCause(path("sub") + "   "), "is a directory"); // trailing blanks go
    EXPECT_EQ(openCause("   "), "has a blank name");
    // A file the process may not read (not testable when running with every permission).
    std::filesystem::permissions(dir / "here.txt", std::filesystem::perms::none);
    // Changing the permissions does not keep a privileged user out, so the cause is checked only
    // when a plain open really fails.
    if (std::FILE* f = std::fopen(path("here.txt").c_str(), "r")) {
        std::fclose(f);
    } else {
        EXPECT_EQ(openCause(path("here.txt")), "cannot be read: Permission denied");
    }
    // Gives the owner access again, so that no unreadable file is left behind.
    std::filesystem::permissions(dir / "here.txt", std::filesystem::perms::owner_all);
    // The log line.
    logOpenCause(ind.nlog, "  Who;", path("none.txt"));
    EXPECT_TRUE(testsupport::has(log(), "  Who; File " + path("none.txt") + " does not exist\n"));
}

TEST_F(InputHelpers, GetfileReadsTheNextNameOfASequentialResponseFile) {
    file("x.ctl", "data\n");
    file("r.rsp", "x.ctl\n");
    // With 0 after the unit number getfile reads the name from unit 20, so the response file must
    // be open before the call; the name argument stays empty.
    ASSERT_EQ(io::open(20, path("r.rsp"), io::Status::Old), IoStat::Ok);
    int isufx = 0, numx = -1;
    FStr<256> filena;
    FStr<256> fpath = dir.string() + "/";
    getfile(ind.nlog, ind.nchk, 20, 0, ind.maxfile, ind.maxfn, 55, isufx, numx, "Control",
            "*.ctl", "", fpath, filena);
    EXPECT_EQ(numx, 1);
    EXPECT_EQ(nextLine(), "data");
    // The response file has no further name.
    EXPECT_THROW(getfile(ind.nlog, ind.nchk, 20, 0, ind.maxfile, ind.maxfn, 56, isufx, numx,
                         "River_Network", "*.rin", "", fpath, filena),
                 RunStop);
    // The first call used up the only name, so the second one meets the end of unit 20 and stops.
    EXPECT_NE(log().find("  GetFile; Problem. End of file #   20 encountered\n"), std::string::npos);
}

// ---- the problem-line family ---------------------------------------------------------------

// The read-problem lines in the common layout and in the layouts readers pass: other leads, a
// shorter echo, the name and the record kept with their trailing blanks.
TEST_F(InputHelpers, ReadProblemLinesFollowTheReadersLayout) {
    using testsupport::pad;
    // Ten characters and three trailing blanks: the blanks show whether a layout trims the record
    // or keeps it as read.
    const std::string rec = "bad record   ";
    struct Case {
        const char* what;
        // Members not named in a case keep their defaults, so {} is the common layout.
        ProblemText text;
        std::string expect;
    } cases[] = {
        {"common layout", {},
         " Who; Problem reading file #   55\n   File name: a.txt\n"
         "   Problem record (next line):\nbad record\n"},
        {"asRead, 132 columns, own leads",
         {.nameLead = "    File name: ",
          .recordLead = "    Problem record (next line):",
          .width = 132,
          .asRead = true},
         " Who; Problem reading file #   55\n    File name: " + pad("a.txt", 256) +
             "\n    Problem record (next line):\n" + pad(rec, 132) + "\n"},
        {"echo cut to 5 columns", {.width = 5},
         " Who; Problem reading file #   55\n   File name: a.txt\n"
         "   Problem record (next line):\nbad r\n"},
        {"other words before the unit", {.reading = " Problem reading response file # "},
         " Who; Problem reading response file #   55\n   File name: a.txt\n"
         "   Problem record (next line):\nbad record\n"},
        {"the name on the heading line, no record lead",
         {.nameLead = "  File name:  ", .recordLead = "", .nameAt = NameAt::headLine},
         " Who; Problem reading file #   55  File name:  a.txt\nbad record\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openText(rec + "\nnext\n");
        // A reader notices a bad record only after reading it, so logReadProblem has to go back
        // one record to echo it.
        nextLine(); // the record that failed: the file stands behind it
        const size_t from = log().size();
        EXPECT_TRUE(logReadProblem(ind.nlog, " Who;", 55, FStr<256>("a.txt").view(), c.text));
        EXPECT_EQ(log().substr(from), c.expect);
        // After the echo the file again stands behind the bad record, so a caller can go on with
        // the next one.
        EXPECT_EQ(nextLine(), "next");
        io::close(55);
    }
    // The common form names the file by its 256 characters and echoes a width.
    openText(rec + "\n");
    nextLine();
    size_t from = log().size();
    // A width of 3 cuts the echo "bad record" to "bad".
    EXPECT_TRUE(logReadProblem(ind.nlog, " Who;", 55, FStr<256>("a.txt"), 3));
    EXPECT_EQ(log().substr(from), " Who; Problem reading file #   55\n   File name: a.txt\n"
                                  "   Problem record (next line):\nbad\n");
    // A record that cannot be read again: the lines stop at the record lead.
    std::string l;
    // This read runs into the end of the file, which leaves no record to be read again.
    ASSERT_EQ(io::readLine(55, l), IoStat::End);
    from = log().size();
    // The false result tells the caller that no record was echoed, though the heading, the name
    // and the record lead are still written.
    EXPECT_FALSE(logReadProblem(ind.nlog, " Who;", 55, FStr<256>("a.txt")));
    EXPECT_EQ(log().substr(from), " Who; Problem reading file #   55\n   File name: a.txt\n"
                                  "   Problem record (next line):\n");
}

TEST_F(InputHelpers, EndOfFileAndRuleLines) {
    using testsupport::pad;
    // The unit number fills four columns, so 7 gets three blanks in front and 1234 below gets
    // none. The name is padded to 20 to show that its blanks are trimmed by default.
    logEndOfFile(ind.nlog, " Who; Problem. End of file # ", 7, pad("b.txt", 20));
    // The closing true keeps the name at its full 20 columns.
    logEndOfFile(ind.nlog, " Who; End of file # ", 1234, pad("b.txt", 20), "  Name ", true);
    // The lead stays on the heading line and only the name moves to the next one.
    logEndOfFile(ind.nlog, " Who; End of file # ", 8, pad("b.txt", 20),
                 {.nameAt = NameAt::nextLine});
    logHead(ind.nlog, LineHead::blank);
    // This head is the rule alone, while logRule below puts a blank line ahead of its rule.
    logHead(ind.nlog, LineHead::rule);
    logHead(ind.nlog, LineHead::none);
    logRule(ind.nlog);
    // An empty text becomes an empty line and is not dropped.
    logRule(ind.nlog, {"first", "", "third"});
    logLines(ind.nlog, {"as it stands"});
    // Each free-format line gets one leading blank; logLines writes its text unchanged.
    logFreeLines(ind.nlog, {"free", "format"});
    const std::string rule(72, '_');
    EXPECT_EQ(log(), " Who; Problem. End of file #    7 encountered\n   File name: b.txt\n"
                     " Who; End of file # 1234 encountered\n  Name " +
                         pad("b.txt", 20) +
                         "\n Who; End of file #    8 encountered   File name: \nb.txt\n\n" + rule +
                         "\n\n" + rule + "\n\n" + rule +
                         "\nfirst\n\nthird\nas it stands\n free\n format\n");
}

// The stops write their own lines, each after its head, to the screen and the log unit given.
TEST_F(InputHelpers, StopsWriteTheRoutinesLinesAndStop1) {
    const std::string rule(72, '_');
    // A second log on unit 77 shows that a stop given its own unit writes there and leaves the
    // usual log alone.
    ASSERT_EQ(io::open(77, path("other.log"), io::Status::Replace), IoStat::Ok);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*stop)();
        std::string screen, log, other;
    } cases[] = {
        {"stopIn", [] { stopIn("Who"); }, "  Stopped in Who, see the log file (*.log)\n",
         "  Stopped in Who\n", ""},
        {"stopIn, own words, own log", [] { stopIn("Who", kSeeLogFile, 77); },
         "  Stopped in Who, see log file (*.log)\n", "", "  Stopped in Who\n"},
        {"stopWith and heads",
         [] { stopWith("screen line", "log line", LineHead::blankAndRule, LineHead::rule); },
         "\n" + rule + "\nscreen line\n", rule + "\nlog line\n", ""},
        {"stopAfterRules", [] { stopAfterRules("screen line", "log line"); },
         "\n" + rule + "\nscreen line\n", "\n" + rule + "\nlog line\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.clear();
        const size_t from = log().size();
        // Unit 77 stays open throughout, so its lines must be flushed before the file is read from
        // disk, here and again after the stop.
        io::flush(77);
        const size_t fromOther = testsupport::readFile(dir / "other.log").size();
        EXPECT_THROW(c.stop(), RunStop);
        // Whatever lines a stop writes, the screen ends with " Stop 1"; that line does not go to
        // the logs.
        EXPECT_EQ(screen, c.screen + " Stop 1\n");
        EXPECT_EQ(log().substr(from), c.log);
        io::flush(77);
        EXPECT_EQ(testsupport::readFile(dir / "other.log").substr(fromOther), c.other);
    }
}

TEST(Adjcase, ChangesTheFirstCharactersOnly) {
    FStr<8> out;
    adjcase(99, FStr<8>("IoutP=1"), out, 5, 1);
    EXPECT_EQ(out, "ioutp=1");
    adjcase(99, FStr<8>("ioutp=1"), out, 3, 2);
    EXPECT_EQ(out, "IOUtp=1");
    FStr<4> shortOut;
    // Eight characters are asked for but the output holds four, so only ABCD is written.
    adjcase(99, FStr<8>("abcdefgh"), shortOut, 8, 2); // never beyond the output text
    EXPECT_EQ(shortOut, "ABCD");
}
