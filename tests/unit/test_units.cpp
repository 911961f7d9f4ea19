// The unit table: sequential text files (records, end of file, backspace, rewind, writing at any
// position), open statuses and names, the screen and keyboard, null connections, direct-access
// records, and the adapters to the format and free-format engines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "platform/stop.h"
#include "platform/units.h"
#include "support.h"

namespace {

namespace fs = std::filesystem;

// Reads a whole file byte for byte, so carriage returns and byte-order marks show up in
// comparisons. A file that is missing gives the same empty text as one that is empty, so tests
// that care about the difference ask whether the file exists.
std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Writes the bytes as given and replaces what was there. No line end is added, which the cases
// with an unfinished last line rely on.
void spit(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Turns a status into a word, so a failed comparison prints "End" and not a number.
const char* statusName(IoStat s) {
    return s == IoStat::Ok ? "Ok" : s == IoStat::End ? "End" : "Error";
}

// Gives each test a directory of its own and a unit table with nothing open. The table is shared
// by the whole process, so units left over from one test would otherwise carry into the next; they
// are closed before and after each test.
class UnitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        io::closeAll();
        std::string t = (fs::temp_directory_path() / "units_testXXXXXX").string();
        // mkdtemp replaces the six X in the text it is given by a unique ending, so it needs the
        // writable buffer of the string and not a constant.
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override {
        io::closeAll();
        // The capture writes into a string that belongs to the test, so the screen is set back
        // here, before another test writes to it.
        io::captureScreen(nullptr);
        io::keyboardFromText(nullptr);
        std::error_code ec;
        // With the error code the removal does not throw, so a directory that cannot be removed
        // does not turn a passed test into a failed one.
        fs::remove_all(dir, ec);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

// ---------------------------------------------------------------------------------------------
// Sequential files driven by a script of operations

struct Op {
    // One step of a script. Only a read uses the status, and only a read that succeeds or a write
    // uses the text, so the other steps carry a null pointer.
    char what;        // 'r' read, 'b' backspace, 'w' rewind, 'W' write `text`
    const char* text; // line expected from a read giving Ok, or the line to write
    IoStat st;        // status expected from a read
};
// Short makers that let a script read as a list of steps: rd expects a line, rdEnd expects the
// end, bs and rw move, and wr writes.
Op rd(const char* line) { return {'r', line, IoStat::Ok}; }
Op rdEnd() { return {'r', nullptr, IoStat::End}; }
Op bs() { return {'b', nullptr, IoStat::Ok}; }
Op rw() { return {'w', nullptr, IoStat::Ok}; }
Op wr(const char* line) { return {'W', line, IoStat::Ok}; }

// A file, the steps run on it and what it must hold at the end. The script is the whole test, so a
// new rule of the unit table can be covered by adding a row.
struct SeqCase {
    const char* name;
    std::string content;
    std::vector<Op> ops;
    const char* after; // file content after close; nullptr: unchanged
};

// Named in test listings by the case name alone.
void PrintTo(const SeqCase& c, std::ostream* os) { *os << c.name; }

const std::string k4 = "l1\nl2\nl3\nl4\n";
const std::string kBom = "\xEF\xBB\xBF"; // the UTF-8 byte-order mark
// The letter is added as a separate text because a hexadecimal escape takes every hex digit that
// follows, and a b directly after \xBF would be read as part of it. The result is a named string
// since an Op keeps just the pointer: a temporary would be gone before the script runs. It must
// also stand above the table, as these objects are built in order.
const std::string kBomB = kBom + "b";

// Two rules run through many of the rows. Backspace after an end of file only clears that state,
// and the next one moves: after "one" and the end, two backspaces are needed before "one" is read
// again. A write drops everything after the current position: with l1 and l2 read, writing "new"
// leaves l1, l2 and new, and the old l3 and l4 are gone.
const std::vector<SeqCase> kSeqCases = {
    {"crlf_stripped", "a\r\nb\r\n", {rd("a"), rd("b"), rdEnd(), rdEnd()}, nullptr},
    {"last_line_without_newline", "a\nb", {rd("a"), rd("b"), rdEnd()}, nullptr},
    {"only_cr_stripped_once", "a\r\r\n", {rd("a\r"), rdEnd()}, nullptr},
    {"ctrlz_line_is_the_end", "a\r\n\x1a", {rd("a"), rdEnd(), bs(), rdEnd()}, nullptr},
    {"ctrlz_line_with_newline", "a\n\x1a\r\n", {rd("a"), rdEnd()}, nullptr},
    {"ctrlz_ending_last_line", "a\nb\x1a", {rd("a"), rd("b"), rdEnd()}, nullptr},
    {"ctrlz_inside_a_line_is_data", "a\x1a b\n", {rd("a\x1a b"), rdEnd()}, nullptr},
    {"empty_lines_are_records", "\n\nx\n", {rd(""), rd(""), rd("x"), rdEnd()}, nullptr},
    {"empty_file", "", {rdEnd(), rdEnd(), rw(), rdEnd()}, nullptr},
    {"reads_after_end_stay_at_end", "one\n", {rd("one"), rdEnd(), rdEnd(), rdEnd()}, nullptr},
    {"backspace_after_end_does_not_move", "one\n", {rd("one"), rdEnd(), bs(), rdEnd()}, nullptr},
    {"backspace_after_end_only_clears_it",
     "one\n",
     {rd("one"), rdEnd(), rdEnd(), bs(), rdEnd(), bs(), bs(), rd("one")},
     nullptr},
    {"comments_only_then_data_read", "#a\n#b\n", {rd("#a"), rd("#b"), rdEnd(), rdEnd()}, nullptr},
    {"bom_dropped", kBom + "# comment\nx\n", {rd("# comment"), rd("x"), rdEnd()}, nullptr},
    {"bom_dropped_again_after_backspace", kBom + "ab\r\n", {rd("ab"), bs(), rd("ab")}, nullptr},
    {"bom_dropped_after_rewind", kBom + "ab\nc\n", {rd("ab"), rd("c"), rw(), rd("ab")}, nullptr},
    {"bom_alone_is_an_empty_file", kBom, {rdEnd(), rdEnd()}, nullptr},
    {"bom_alone_on_a_line", kBom + "\r\nx\n", {rd(""), rd("x"), rdEnd()}, nullptr},
    {"bom_only_at_the_start", "a\n" + kBomB + "\n", {rd("a"), rd(kBomB.c_str())}, nullptr},
    {"bom_part_is_data", "\xEF\xBBx\n", {rd("\xEF\xBBx")}, nullptr},
    {"backspace_twice",
     k4,
     {rd("l1"), rd("l2"), rd("l3"), bs(), bs(), rd("l2"), rd("l3")},
     nullptr},
    {"backspace_at_first_line", k4, {bs(), rd("l1"), bs(), bs(), rd("l1")}, nullptr},
    {"rewind_clears_end", "a\nb\n", {rd("a"), rd("b"), rdEnd(), rw(), rd("a")}, nullptr},
    {"write_after_reads", k4, {rd("l1"), rd("l2"), wr("new")}, "l1\nl2\nnew\n"},
    {"write_after_backspace", k4, {rd("l1"), rd("l2"), rd("l3"), bs(), wr("X")}, "l1\nl2\nX\n"},
    {"write_at_end_appends", "a\n", {rd("a"), rdEnd(), wr("b")}, "a\nb\n"},
    {"write_after_crlf_lines", "a\r\nb\r\n", {rd("a"), wr("c")}, "a\r\nc\n"},
    {"work_file_rewound", "l1\nl2\nl3\n", {rw(), wr("line"), rw(), rd("line"), rdEnd()}, "line\n"},
    {"read_after_write_is_end", "x\ny\n", {wr("a"), rdEnd()}, "a\n"},
    {"backspace_after_write", "", {wr("a"), wr("b"), bs(), rd("b"), rdEnd()}, "a\nb\n"},
    {"backspace_then_rewrite", "", {wr("a"), wr("b"), bs(), wr("c")}, "a\nc\n"},
    {"written_lines_read_back",
     "old\n",
     {wr("a"), wr("b"), rw(), rd("a"), rd("b"), rdEnd(), rw(), rd("a")},
     "a\nb\n"},
};

class UnitsSeqScript : public UnitsTest, public ::testing::WithParamInterface<SeqCase> {};

// Runs the steps on a single unit, opened with status unknown because that one allows both reading
// and writing. The file is closed before its content is compared, so pending lines are included.
TEST_P(UnitsSeqScript, Runs) {
    const SeqCase& c = GetParam();
    std::string f = path("seq.txt");
    spit(f, c.content);
    ASSERT_EQ(io::open(10, f, io::Status::Unknown), IoStat::Ok) << io::lastError();
    for (size_t i = 0; i < c.ops.size(); ++i) {
        const Op& op = c.ops[i];
        // Adds the number of the step, counted from 1, to any failure inside the loop, since all
        // the steps share the same lines of code.
        SCOPED_TRACE("operation " + std::to_string(i + 1));
        switch (op.what) {
        case 'r': {
            // The line starts with a text that no script expects, so a read that reports success
            // without setting it is caught.
            std::string line = "unchanged";
            IoStat st = io::readLine(10, line);
            // One side is made a string because two character pointers would be compared by
            // address. A wrong status ends the test here, as the steps after it would start from a
            // position the script did not intend.
            ASSERT_EQ(statusName(st), std::string(statusName(op.st)));
            if (st == IoStat::Ok) {
                EXPECT_EQ(line, op.text);
            }
            break;
        }
        case 'b':
            EXPECT_EQ(io::backspace(10), IoStat::Ok);
            break;
        case 'w':
            EXPECT_EQ(io::rewind(10), IoStat::Ok);
            break;
        case 'W':
            io::writeLine(10, op.text);
            break;
        }
    }
    io::close(10);
    // Where the table gives no final content, the bytes must be exactly those put there. Reading
    // may not change line ends, drop the byte-order mark on disk or complete the last line.
    EXPECT_EQ(slurp(f), c.after ? std::string(c.after) : c.content);
}

// The case name becomes part of the test's name, so it must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Units, UnitsSeqScript, ::testing::ValuesIn(kSeqCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Open statuses

struct StatusCase {
    // A status tried on a file that exists or does not, with or without a write afterwards. Two
    // null pointers with different meanings occur here: no file before, and no file after.
    const char* name;
    io::Status status;
    const char* existing; // nullptr: no file
    const char* write;    // a line written after opening, nullptr: none
    IoStat st;
    const char* after; // content after close, nullptr: no file
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

// With status unknown the file keeps its content until the first write. That write goes to the
// first line and drops the rest, so "x" and "z" become just "y". Replace empties the file even
// when nothing is written, and a refused new leaves the existing file alone.
const std::vector<StatusCase> kStatusCases = {
    {"old_missing", io::Status::Old, nullptr, nullptr, IoStat::Error, nullptr},
    {"old_existing_kept", io::Status::Old, "x\n", nullptr, IoStat::Ok, "x\n"},
    {"new_missing", io::Status::New, nullptr, nullptr, IoStat::Ok, ""},
    {"new_existing", io::Status::New, "x\n", nullptr, IoStat::Error, "x\n"},
    {"replace_existing", io::Status::Replace, "x\n", nullptr, IoStat::Ok, ""},
    {"replace_missing", io::Status::Replace, nullptr, "y", IoStat::Ok, "y\n"},
    {"unknown_not_written", io::Status::Unknown, "x", nullptr, IoStat::Ok, "x"},
    {"unknown_written", io::Status::Unknown, "x\nz\n", "y", IoStat::Ok, "y\n"},
    {"unknown_missing", io::Status::Unknown, nullptr, "y", IoStat::Ok, "y\n"},
};

class UnitsOpenStatus : public UnitsTest, public ::testing::WithParamInterface<StatusCase> {};

// Follows one file from before the opening to after the close. The write is left out when the
// opening fails, since writing to a unit that is not open ends the process.
TEST_P(UnitsOpenStatus, CreatesKeepsOrEmpties) {
    const StatusCase& c = GetParam();
    std::string f = path("f.txt");
    if (c.existing) spit(f, c.existing);
    ASSERT_EQ(statusName(io::open(11, f, c.status)), std::string(statusName(c.st)));
    EXPECT_EQ(io::isOpen(11), c.st == IoStat::Ok);
    if (c.st == IoStat::Ok && c.write) io::writeLine(11, c.write);
    io::close(11);
    // Existence is checked apart from the content because slurp gives an empty text both for an
    // empty file and for none.
    EXPECT_EQ(fs::exists(f), c.after != nullptr);
    if (c.after) {
        EXPECT_EQ(slurp(f), c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsOpenStatus, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The reason for a failed opening is kept as text for the caller to report, and it must contain
// the name so that a user can tell which file is meant. The last two tries fail for reasons other
// than a missing file: a directory that does not exist, and a directory in place of a file.
TEST_F(UnitsTest, FailedOpenSaysWhy) {
    EXPECT_EQ(io::open(12, path("x.ctl"), io::Status::Old), IoStat::Error);
    EXPECT_NE(io::lastError().find("file not found"), std::string::npos) << io::lastError();
    EXPECT_NE(io::lastError().find("x.ctl"), std::string::npos) << io::lastError();
    spit(path("y.ctl"), "");
    EXPECT_EQ(io::open(12, path("y.ctl"), io::Status::New), IoStat::Error);
    EXPECT_NE(io::lastError().find("y.ctl"), std::string::npos) << io::lastError();
    EXPECT_EQ(io::open(12, path("nodir/z.ctl"), io::Status::Replace), IoStat::Error);
    EXPECT_EQ(io::open(12, dir, io::Status::Old), IoStat::Error); // a directory
    EXPECT_FALSE(io::isOpen(12));
}

// The line for a.txt is never flushed or closed by the test. It must be in the file as soon as the
// unit has been opened on b.txt, and the line written after that must go to b.txt alone.
TEST_F(UnitsTest, ReopeningAUnitClosesTheOldFile) {
    ASSERT_EQ(io::open(13, path("a.txt"), io::Status::Replace), IoStat::Ok);
    io::writeLine(13, "x");
    ASSERT_EQ(io::open(13, path("b.txt"), io::Status::Replace), IoStat::Ok);
    EXPECT_EQ(slurp(path("a.txt")), "x\n");
    io::writeLine(13, "y");
    io::close(13);
    EXPECT_EQ(slurp(path("a.txt")), "x\n");
    EXPECT_EQ(slurp(path("b.txt")), "y\n");
}

// A scratch unit takes a name but makes no file of it: once the unit is closed the directory is
// still empty. In between it works like any other file that is written, rewound and read.
TEST_F(UnitsTest, ScratchFileIsUnnamedAndReadsBack) {
    ASSERT_EQ(io::open(14, path("ignored.tmp"), io::Status::Scratch), IoStat::Ok);
    io::writeLine(14, "one");
    io::writeLine(14, "two");
    ASSERT_EQ(io::rewind(14), IoStat::Ok);
    std::string line;
    ASSERT_EQ(io::readLine(14, line), IoStat::Ok);
    EXPECT_EQ(line, "one");
    ASSERT_EQ(io::readLine(14, line), IoStat::Ok);
    EXPECT_EQ(line, "two");
    EXPECT_EQ(io::readLine(14, line), IoStat::End);
    io::close(14);
    EXPECT_TRUE(fs::is_empty(dir));
}

// The two units are connected from the start and cannot be moved to a file. The refused openings
// must neither create the file nor break the existing connection.
TEST_F(UnitsTest, ScreenAndKeyboardAreNotOpenedOnFiles) {
    EXPECT_EQ(io::open(io::kScreen, path("s.txt"), io::Status::Replace), IoStat::Error);
    EXPECT_EQ(io::open(io::kKeyboard, path("k.txt"), io::Status::Replace), IoStat::Error);
    EXPECT_FALSE(fs::exists(path("s.txt")));
    EXPECT_TRUE(io::isOpen(io::kScreen));
    EXPECT_TRUE(io::isOpen(io::kKeyboard));
}

// The status decides what a unit may do: a file opened as old is for reading only. The write is
// tried in a child process, as it ends the run, so the unit of this process is still open
// afterwards and can be closed.
TEST_F(UnitsTest, InputFilesAreReadOnly) {
    std::string f = path("in.txt");
    spit(f, "keep\n");
    ASSERT_EQ(io::open(15, f, io::Status::Old), IoStat::Ok) << io::lastError();
    std::string line;
    ASSERT_EQ(io::readLine(15, line), IoStat::Ok);
    EXPECT_EQ(line, "keep");
    // Writing to an input file is a programming error: the run ends, the file stays as it was.
    EXPECT_EXIT(io::writeLine(15, "lost"), ::testing::ExitedWithCode(1),
                "which was opened as an input file");
    io::close(15);
    EXPECT_EQ(slurp(f), "keep\n");
}

// ---------------------------------------------------------------------------------------------
// Names

TEST(UnitsNames, OsName) {
    // Blanks at the end are padding and are dropped, while those in front or inside belong to the
    // name. Backslashes become slashes, and a name of blanks alone becomes empty.
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"x.ctl", "x.ctl"},   {"x.ctl     ", "x.ctl"}, {"data\\in\\x.ctl  ", "data/in/x.ctl"},
        {"  lead", "  lead"}, {"a b.txt ", "a b.txt"}, {"    ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(io::osName(c.in), c.out) << "[" << c.in << "]";
}

// The same rules applied by an opening: the name comes with backslashes and padding, yet the file
// below sub must be found.
TEST_F(UnitsTest, NameWithBackslashesAndBlanks) {
    fs::create_directory(path("sub"));
    spit(path("sub/f.txt"), "in sub\n");
    ASSERT_EQ(io::open(16, dir + "\\sub\\f.txt      ", io::Status::Old), IoStat::Ok)
        << io::lastError();
    std::string line;
    ASSERT_EQ(io::readLine(16, line), IoStat::Ok);
    EXPECT_EQ(line, "in sub");
}

TEST_F(UnitsTest, OldFileFoundWhenLetterCaseDiffers) {
    fs::create_directory(path("Data"));
    spit(path("Data/Base.CTL"), "hello\n");
    // Unit 99 is the log, and the note about a name found under another letter case goes there. It
    // is opened first so that there is a place for the note.
    ASSERT_EQ(io::open(99, path("run.log"), io::Status::Replace), IoStat::Ok);
    // Both the directory and the file name differ in case from what is on disk, so each part of
    // the path has to be matched and not just the last.
    std::string given = path("data/base.ctl");
    ASSERT_EQ(io::open(17, given + "  ", io::Status::Old), IoStat::Ok) << io::lastError();
    std::string line;
    ASSERT_EQ(io::readLine(17, line), IoStat::Ok);
    EXPECT_EQ(line, "hello");
    // The log is closed before it is read, so the note is in the file. The note gives the name as
    // asked for, without the padding, and the name that was opened.
    io::close(99);
    EXPECT_EQ(slurp(path("run.log")), " Note; File " + given + " opened as " +
                                          path("Data/Base.CTL") + " (letter case differs)\n");
    EXPECT_TRUE(io::fileExists(given));
    EXPECT_TRUE(io::fileExists(path("Data/Base.CTL")));
    EXPECT_FALSE(io::fileExists(path("data/other.ctl")));
    EXPECT_FALSE(io::fileExists(path("Data"))); // a directory is no file
}

// Capitals sort before small letters, so A.txt comes ahead of a.TXT and is the one taken for
// a.txt. A fixed order makes the choice the same on each run, whatever order the directory lists
// its files in. The test needs a file system that keeps the two names apart.
TEST_F(UnitsTest, CaseVariantsPickTheFirstInSortedOrder) {
    spit(path("a.TXT"), "second\n");
    spit(path("A.txt"), "first\n");
    ASSERT_EQ(io::open(18, path("a.txt"), io::Status::Old), IoStat::Ok);
    std::string line;
    ASSERT_EQ(io::readLine(18, line), IoStat::Ok);
    EXPECT_EQ(line, "first");
    // The exact name wins over variants.
    ASSERT_EQ(io::open(18, path("a.TXT"), io::Status::Old), IoStat::Ok);
    ASSERT_EQ(io::readLine(18, line), IoStat::Ok);
    EXPECT_EQ(line, "second");
    // Without a log open the note goes nowhere, and a missing name is still missing.
    EXPECT_EQ(io::open(18, path("b.txt"), io::Status::Old), IoStat::Error);
}

// ---------------------------------------------------------------------------------------------
// Long files: buffer boundaries, long lines, many backspaces

TEST_F(UnitsTest, LongWorkFileWrittenRewoundAndReadBack) {
    // The lines differ in length, with 0 to 96 dots behind the number, so the borders of any
    // buffer fall at changing places within a line. The number in the text shows a line that is
    // lost or doubled.
    const int n = 20000;
    auto lineOf = [](int i) {
        return "line " + std::to_string(i) + std::string((size_t)(i % 97), '.');
    };
    ASSERT_EQ(io::open(19, path("work.txt"), io::Status::Replace), IoStat::Ok);
    for (int i = 1; i <= n; ++i) io::writeLine(19, lineOf(i));
    ASSERT_EQ(io::rewind(19), IoStat::Ok);
    std::string line;
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(io::readLine(19, line), IoStat::Ok) << i;
        ASSERT_EQ(line, lineOf(i));
    }
    EXPECT_EQ(io::readLine(19, line), IoStat::End);
    // Back 300 lines, more than the unit remembers, then 2 more.
    EXPECT_EQ(io::backspace(19), IoStat::Ok); // clears End only
    for (int k = 0; k < 302; ++k) ASSERT_EQ(io::backspace(19), IoStat::Ok);
    ASSERT_EQ(io::readLine(19, line), IoStat::Ok);
    EXPECT_EQ(line, lineOf(n - 301));
}

TEST_F(UnitsTest, BackspaceBeyondTheRememberedLinesWithCrlf) {
    // Numbered lines with two-character line ends, so stepping back by searching the file must
    // skip both characters. The last line has no line end at all, which makes it a special case
    // for the first step back.
    std::string text;
    for (int i = 1; i <= 400; ++i) text += "r" + std::to_string(i) + "\r\n";
    text += "last"; // no line end
    spit(path("crlf.txt"), text);
    ASSERT_EQ(io::open(20, path("crlf.txt"), io::Status::Old), IoStat::Ok);
    std::string line;
    // Exactly the 401 lines are read and the end is not met, so the first backspace below moves
    // and is not spent on clearing the end state.
    for (int i = 0; i < 401; ++i) ASSERT_EQ(io::readLine(20, line), IoStat::Ok);
    EXPECT_EQ(line, "last");
    for (int k = 0; k < 390; ++k) ASSERT_EQ(io::backspace(20), IoStat::Ok);
    ASSERT_EQ(io::readLine(20, line), IoStat::Ok);
    EXPECT_EQ(line, "r12"); // back 390 from the end of line 401: the start of line 12
    for (int k = 0; k < 20; ++k) ASSERT_EQ(io::backspace(20), IoStat::Ok); // stops at line 1
    ASSERT_EQ(io::readLine(20, line), IoStat::Ok);
    EXPECT_EQ(line, "r1");
}

TEST_F(UnitsTest, LineLongerThanTheBuffer) {
    // Different first and last characters reveal a long line that is cut or joined wrongly, where
    // a row of equal characters would show just a wrong length.
    std::string big(300000, 'x');
    big[0] = 'A';
    big.back() = 'Z';
    spit(path("big.txt"), "short\n" + big + "\r\nafter\n");
    ASSERT_EQ(io::open(21, path("big.txt"), io::Status::Old), IoStat::Ok);
    std::string line;
    ASSERT_EQ(io::readLine(21, line), IoStat::Ok);
    EXPECT_EQ(line, "short");
    ASSERT_EQ(io::readLine(21, line), IoStat::Ok);
    EXPECT_EQ(line, big);
    ASSERT_EQ(io::readLine(21, line), IoStat::Ok);
    EXPECT_EQ(line, "after");
    // Two steps back cross "after" and then the long line itself, whose start lies far before the
    // current position. Reading it again must give the whole line.
    ASSERT_EQ(io::backspace(21), IoStat::Ok);
    ASSERT_EQ(io::backspace(21), IoStat::Ok);
    ASSERT_EQ(io::readLine(21, line), IoStat::Ok);
    EXPECT_EQ(line, big);
}

// ---------------------------------------------------------------------------------------------
// Units that are not files, and units that are not open

TEST_F(UnitsTest, NotOpenUnits) {
    // The text must survive each failed read, so a caller that ignores the status still has its
    // old value and not an empty line.
    std::string line = "same";
    EXPECT_FALSE(io::isOpen(40));
    io::close(40); // no effect
    EXPECT_FALSE(io::isOpen(40));
    EXPECT_EQ(io::readLine(40, line), IoStat::Error);
    EXPECT_EQ(line, "same");
    // Numbers beyond the table and below zero must give an error as well, without reaching outside
    // the table.
    EXPECT_EQ(io::readLine(4000, line), IoStat::Error);
    EXPECT_EQ(io::readLine(-3, line), IoStat::Error);
    EXPECT_EQ(io::backspace(40), IoStat::Error);
    EXPECT_EQ(io::rewind(40), IoStat::Error);
    int v = 0;
    EXPECT_EQ(io::readRec(40, 1, v), IoStat::Error);
}

// Writing without a connection is an error in the program and not in its input, so it ends the
// process with a message where reading returns a status. Each statement runs in a child process,
// and the text is matched against what that child writes to its error output.
TEST(UnitsDeathTest, WriteToUnitNotOpen) {
    EXPECT_DEATH(io::writeLine(77, "x"), "Write to unit 77, which is not open");
    EXPECT_DEATH(io::writeFmt(78, "(i5)", 1), "Write to unit 78, which is not open");
    EXPECT_DEATH(io::writeList(1234, 1), "Write to unit 1234, which is not open");
    EXPECT_DEATH(io::writeLine(-3, "x"), "Write to unit -3, which is not open");
    EXPECT_DEATH(io::writeRec(79, 1, 5), "Write to unit 79, which is not open");
    // A unit that was open and is closed again.
    EXPECT_DEATH(
        {
            io::openNull(80);
            io::close(80);
            io::writeLine(80, "x");
        },
        "Write to unit 80, which is not open");
}

// The numbers go up and then down again, so 120 is used after the table has had to hold 350. All
// three units stay open together, and each must give back its own line.
TEST_F(UnitsTest, LargeUnitNumbers) {
    for (int unit : {100, 350, 120}) {
        ASSERT_EQ(io::open(unit, path("u" + std::to_string(unit)), io::Status::Replace),
                  IoStat::Ok);
        io::writeLine(unit, "unit " + std::to_string(unit));
    }
    for (int unit : {100, 350, 120}) {
        ASSERT_EQ(io::rewind(unit), IoStat::Ok);
        std::string line;
        ASSERT_EQ(io::readLine(unit, line), IoStat::Ok);
        EXPECT_EQ(line, "unit " + std::to_string(unit));
    }
}

// A null unit counts as open and swallows what is written, formatted or not. Reading gives the end
// each time, not an error, so code that reads optional input needs no special case.
TEST_F(UnitsTest, NullUnit) {
    io::openNull(22);
    EXPECT_TRUE(io::isOpen(22));
    io::writeLine(22, "gone");
    io::writeFmt(22, "(i5)", 3);
    std::string line;
    EXPECT_EQ(io::readLine(22, line), IoStat::End);
    EXPECT_EQ(io::readLine(22, line), IoStat::End);
    io::close(22);
    EXPECT_FALSE(io::isOpen(22));
}

// Lines reach the string in the form they were written, with empty ones and trailing blanks kept.
// The screen can only be written, so reading from it is an error.
TEST_F(UnitsTest, ScreenCapture) {
    std::string screen;
    io::captureScreen(&screen);
    io::writeLine(io::kScreen, "abc");
    io::writeLine(io::kScreen, "");
    io::writeLine(io::kScreen, "  d ");
    io::flushAll();
    EXPECT_EQ(screen, "abc\n\n  d \n");
    std::string line;
    EXPECT_EQ(io::readLine(io::kScreen, line), IoStat::Error);
}

// Typed input follows the same rules as a file: the carriage return is dropped, an empty line is a
// line, and the last one counts even without a line end.
TEST_F(UnitsTest, KeyboardFromText) {
    const std::string input = "first\r\n\nthird";
    io::keyboardFromText(&input);
    std::string line;
    const char* want[] = {"first", "", "third"};
    for (const char* w : want) {
        ASSERT_EQ(io::readLine(io::kKeyboard, line), IoStat::Ok);
        EXPECT_EQ(line, w);
    }
    EXPECT_EQ(io::readLine(io::kKeyboard, line), IoStat::End);
    EXPECT_EQ(io::readLine(io::kKeyboard, line), IoStat::End);
}

// Checks when written data can be seen by others while the writing unit stays open: after a flush,
// and when some unit opens a file.
TEST_F(UnitsTest, WritesOfOpenUnitsReachTheFileAtFlush) {
    ASSERT_EQ(io::open(23, path("a.txt"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(24, path("b.bin"), io::Status::Replace, io::Access::Direct, 4), IoStat::Ok);
    io::writeLine(23, "kept");
    ASSERT_EQ(io::writeRec(24, 2, 7), IoStat::Ok);
    io::flushAll();
    EXPECT_EQ(slurp(path("a.txt")), "kept\n");
    // Record 2 was written and record 1 never, so the first four bytes are zeros and the 7 follows
    // with its low byte first. The length is given because the text contains zero bytes, at which
    // it would otherwise end.
    EXPECT_EQ(slurp(path("b.bin")), std::string("\0\0\0\0\7\0\0\0", 8));
    // Another unit opening the same file sees what was written.
    ASSERT_EQ(io::open(25, path("a.txt"), io::Status::Old), IoStat::Ok);
    // This line is not flushed by the test. The opening on unit 26 must bring it to the file, as
    // that unit is expected to read it as its second line.
    io::writeLine(23, "more");
    ASSERT_EQ(io::open(26, path("a.txt"), io::Status::Old), IoStat::Ok);
    std::string line;
    ASSERT_EQ(io::readLine(26, line), IoStat::Ok);
    ASSERT_EQ(io::readLine(26, line), IoStat::Ok);
    EXPECT_EQ(line, "more");
}

// ---------------------------------------------------------------------------------------------
// Failed writes: an output that is a link to /dev/full takes every open and fails every write.

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Sets up an output that opens normally and then fails each time data reach the device. The screen
// is captured in a member and not in a local string, because the units are closed in TearDown,
// when the locals of the test are already gone.
class UnitsWriteFailure : public UnitsTest {
  protected:
    void SetUp() override {
        UnitsTest::SetUp();
        // Skipping in SetUp also skips the body of the test, so the tests are passed over on
        // systems without the device and do not fail there.
        if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
        full = path("full.log");
        fs::create_symlink("/dev/full", full);
        io::captureScreen(&screen);
    }
    // The line a failed write of `name` writes.
    static std::string report(const std::string& name) {
        // The reason is the system's own text for a full device, taken from the system here too,
        // so the comparison does not depend on its wording.
        return " Problem writing file " + name + ": " + std::strerror(ENOSPC) + "\n";
    }
    // Runs `what`, which must stop the run with status 1.
    void stops(const std::function<void()>& what) {
        // The stop comes as an exception carrying the exit code. Returning normally is a failure
        // of the test, since the program would then go on after losing output.
        try {
            what();
            ADD_FAILURE() << "the run did not stop";
        } catch (const RunStop& s) {
            EXPECT_EQ(s.code, 1);
        }
    }
    std::string full, screen;
};

// One way in which a failed write comes to light. The action gets the unit and the name of a
// second file that can be written, for the cases that need another opening.
struct FailCase {
    const char* name;
    bool direct;
    std::function<void(int unit, const std::string& other)> act;
};
void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }

// A short line waits in the buffer, so the failure appears later, at whichever action sends the
// buffer to the file. Each row is one such action: flushing, closing, opening this or another
// unit, reading a direct record back, or stopping the run.
const std::vector<FailCase> kFailCases = {
    {"flush", false,
     [](int u, const std::string&) {
         io::writeLine(u, "x");
         io::flush(u);
     }},
    {"close", false,
     [](int u, const std::string&) {
         io::writeLine(u, "x");
         io::close(u);
     }},
    {"flush_all", false,
     [](int u, const std::string&) {
         io::writeLine(u, "x");
         io::flushAll();
     }},
    {"formatted_write", false,
     [](int u, const std::string&) {
         io::writeFmt(u, "(i5)", 3);
         io::close(u);
     }},
    {"reopened_on_another_file", false,
     [](int u, const std::string& other) {
         io::writeList(u, "x", 1);
         io::open(u, other, io::Status::Replace);
     }},
    {"another_unit_opened", false,
     [](int u, const std::string& other) {
         io::writeLine(u, "x");
         io::open(u + 1, other, io::Status::Replace);
     }},
    // More than one buffer's worth: the write itself fails.
    {"long_output", false,
     [](int u, const std::string&) {
         // This makes 1000 lines of 101 bytes with their line ends, about 101,000 bytes, so the
         // buffer has to be written out in the middle of the loop without any flush.
         for (int i = 0; i < 1000; ++i) io::writeLine(u, std::string(100, 'x'));
     }},
    // The run stop flushes what is pending: its Stop 0 becomes Stop 1.
    {"stop_0", false,
     [](int u, const std::string&) {
         io::writeLine(u, "x");
         stopRun(0);
     }},
    {"direct_flush", true,
     [](int u, const std::string&) {
         io::writeRec(u, 1, 5);
         io::flush(u);
     }},
    {"direct_read_back", true,
     [](int u, const std::string&) {
         int v = 0;
         io::writeRec(u, 2, 5);
         io::readRec(u, 2, v);
     }},
    {"direct_close", true,
     [](int u, const std::string&) {
         io::writeRec(u, 1, 5);
         io::close(u);
     }},
};

class UnitsWriteFailureCases : public UnitsWriteFailure,
                               public ::testing::WithParamInterface<FailCase> {};

// Runs an action that must stop the run, then shows that the failure is dealt with for good.
// Without that, the stop's own closing of files would meet the same error again and report it a
// second time.
TEST_P(UnitsWriteFailureCases, StopTheRunNamingTheFileOnce) {
    const FailCase& c = GetParam();
    const int u = 60;
    ASSERT_EQ(io::open(u, full, io::Status::Replace,
                       c.direct ? io::Access::Direct : io::Access::Sequential, c.direct ? 4 : 0),
              IoStat::Ok)
        << io::lastError();
    stops([&] { c.act(u, path("other.txt")); });
    EXPECT_EQ(occurrences(screen, report(full)), 1u) << screen;
    // The text " Stop 1" with its line end is 8 characters long, so the last 8 of the screen must
    // be exactly that: nothing may be written after the stop.
    EXPECT_TRUE(screen.size() >= 8 && screen.substr(screen.size() - 8) == " Stop 1\n") << screen;
    EXPECT_NE(io::lastError().find(full), std::string::npos) << io::lastError();
    // The unit writes nothing more: no further report, no further stop.
    screen.clear();
    // Some of the actions have closed the unit, and a write to a closed unit would end the
    // process, so these writes are made only where it is still open.
    if (io::isOpen(u)) {
        if (c.direct) {
            EXPECT_EQ(io::writeRec(u, 1, 6), IoStat::Ok);
        } else {
            io::writeLine(u, "more");
        }
        io::flush(u);
        io::close(u);
    }
    io::flushAll();
    EXPECT_EQ(screen, "");
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsWriteFailureCases, ::testing::ValuesIn(kFailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A report goes to two places, the log on unit 99 and the screen. The log is read without being
// closed first, so the stop itself must have brought both of its lines to the file.
TEST_F(UnitsWriteFailure, TheLogGetsTheReportOfAnotherFile) {
    ASSERT_EQ(io::open(99, path("run.log"), io::Status::Replace), IoStat::Ok);
    io::writeLine(99, "before");
    ASSERT_EQ(io::open(61, full, io::Status::Replace), IoStat::Ok);
    io::writeLine(61, "lost");
    stops([] { io::flush(61); });
    EXPECT_EQ(slurp(path("run.log")), "before\n" + report(full));
    EXPECT_EQ(occurrences(screen, report(full)), 1u) << screen;
}

// When the log is the file that fails, the report cannot go there and must not start another
// failure. The screen then shows it once, and the stop that was asked for with 0 ends with 1.
TEST_F(UnitsWriteFailure, ALogThatCannotBeWrittenIsReportedOnTheScreen) {
    ASSERT_EQ(io::open(99, full, io::Status::Replace), IoStat::Ok);
    io::writeLine(99, "a line of the log");
    stops([] { stopRun(0); });
    EXPECT_EQ(screen, report(full) + " Stop 1\n");
}

// The first failure must not keep the second file from being tried. Both reports appear, in the
// order of the unit numbers, ahead of a single stop line.
TEST_F(UnitsWriteFailure, TwoFilesFailingInOneStopAreBothReported) {
    std::string full2 = path("full2.chk");
    fs::create_symlink("/dev/full", full2);
    ASSERT_EQ(io::open(62, full, io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(63, full2, io::Status::Replace), IoStat::Ok);
    io::writeLine(62, "x");
    io::writeLine(63, "y");
    stops([] { stopRun(0); });
    EXPECT_EQ(screen, report(full) + report(full2) + " Stop 1\n");
    // The next stop starts afresh.
    screen.clear();
    // The failures already reported must not count again, so a stop with 0 now stays 0 and writes
    // no report.
    try {
        stopRun(0);
    } catch (const RunStop& s) {
        EXPECT_EQ(s.code, 0);
    }
    EXPECT_EQ(screen, " Stop 0\n");
}

// The counterpart of the failing device: the same link and the same amount of text, but writes
// that succeed. It shows that the reports above come from failed writes and not from the output
// being a device.
TEST_F(UnitsWriteFailure, ADeviceThatTakesEverythingIsNoFailure) {
    std::string sink = path("null.out");
    fs::create_symlink("/dev/null", sink);
    ASSERT_EQ(io::open(64, sink, io::Status::Unknown), IoStat::Ok);
    for (int i = 0; i < 1000; ++i) io::writeLine(64, std::string(100, 'x'));
    io::flush(64);
    io::close(64);
    EXPECT_EQ(screen, "");
}

// ---------------------------------------------------------------------------------------------
// Staged outputs and held lines

class UnitsStage : public UnitsTest {
  protected:
    void TearDown() override {
        // The stage is dropped before the base class closes the units, so a test that ended early
        // does not put its outputs in place on the way out.
        io::stageDrop();
        UnitsTest::TearDown();
    }
    // The names in the directory, sorted (temporary files included).
    std::vector<std::string> names() const {
        // The listing includes names the test did not make itself, so comparing it with an exact
        // list also shows temporary files left behind.
        std::vector<std::string> v;
        for (const auto& e : fs::directory_iterator(dir)) v.push_back(e.path().filename());
        std::sort(v.begin(), v.end());
        return v;
    }
    using Names = std::vector<std::string>;
};

// What a stage leaves, by how it ends: put in place when the mode ends well, dropped when it
// fails; an output of status unknown never written leaves the file there.
struct StageCase {
    // One output that goes through a stage. The file may have been there before, may or may not be
    // written, and the stage ends in one of two ways.
    const char* name;
    io::Status status;
    bool write;
    bool ok;          // the stage closes (else it is dropped)
    const char* left; // the file's content afterwards; nullptr: no file
    bool earlier;     // the file was there before, holding "earlier\n"
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class UnitsStageCases : public UnitsStage, public ::testing::WithParamInterface<StageCase> {};

// While the stage is open the output is kept apart from the file of its name, and how the stage
// ends decides which content remains.
TEST_P(UnitsStageCases, LeaveTheFileUntilTheStageCloses) {
    const StageCase& c = GetParam();
    const std::string out = path("run.xdd");
    if (c.earlier) spit(out, "earlier\n");
    // The two arguments are functions: one called before the first result is put in place, the
    // other called with the name of each staged output. This test needs neither.
    io::stageOpen(nullptr, nullptr);
    ASSERT_EQ(io::open(40, out, c.status), IoStat::Ok) << io::lastError();
    if (c.write) io::writeLine(40, "new");
    // Even a flush, which outside a stage would bring the line to the file, must leave the named
    // file untouched, or absent if it was absent.
    io::flush(40);
    // Until then the file of its name is as it was.
    EXPECT_EQ(fs::exists(out), c.earlier);
    if (c.earlier) {
        EXPECT_EQ(slurp(out), "earlier\n");
    }
    // Closing puts the output in place and dropping throws it away. The unit is still open in both
    // cases and is closed after that, which must not change the outcome.
    if (c.ok)
        io::stageClose();
    else
        io::stageDrop();
    io::close(40);
    EXPECT_EQ(fs::exists(out), c.left != nullptr);
    if (c.left) {
        EXPECT_EQ(slurp(out), c.left);
    }
    // The file's own name may remain, and nothing else. With neither an earlier file nor a new one
    // the directory must be empty.
    EXPECT_EQ(names(), c.left || c.earlier ? Names{"run.xdd"} : Names{});
}

// The rows with nothing written differ by status: replace still empties the earlier file when the
// stage closes, while unknown keeps it, and without an earlier file unknown makes an empty one.
// Dropping gives back the earlier content, or no file if there was none.
const StageCase kStageCases[] = {
    {"replace_written_closes", io::Status::Replace, true, true, "new\n", true},
    {"replace_written_dropped", io::Status::Replace, true, false, "earlier\n", true},
    {"replace_unwritten_closes_empty", io::Status::Replace, false, true, "", true},
    {"unknown_unwritten_keeps_the_file", io::Status::Unknown, false, true, "earlier\n", true},
    {"unknown_unwritten_new_file_is_empty", io::Status::Unknown, false, true, "", false},
    {"unknown_written_closes", io::Status::Unknown, true, true, "new\n", true},
    {"new_file_dropped_leaves_none", io::Status::Replace, true, false, nullptr, false},
};
INSTANTIATE_TEST_SUITE_P(Units, UnitsStageCases, ::testing::ValuesIn(kStageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After stageResults the first write puts an output in place, once the earlier outputs are
// cleared; a failure then keeps what is in place and drops the rest.
TEST_F(UnitsStage, ResultsPutEachOutputInPlaceAtItsFirstWrite) {
    spit(path("run.b43"), "earlier b43");
    spit(path("run.xdd"), "earlier xdd");
    spit(path("run.xqz"), "stale");
    // Counts the calls of the clearing function, because when it runs and how often are both part
    // of the rule: not before the first result, and once for all the outputs together.
    int cleared = 0;
    io::stageOpen(
        [&] {
            ++cleared;
            fs::remove(path("run.xqz"));
        },
        nullptr);
    ASSERT_EQ(io::open(43, path("run.b43"), io::Status::Replace, io::Access::Direct, 4),
              IoStat::Ok);
    ASSERT_EQ(io::open(33, path("run.xdd"), io::Status::Replace), IoStat::Ok);
    // This record comes ahead of stageResults, so it must stay in the stage. The flush below tries
    // to force it out, and the earlier file must still be there.
    io::writeRec(43, 1, 7); // the header, before the results
    io::flushAll();
    EXPECT_EQ(slurp(path("run.b43")), "earlier b43");
    io::stageResults();
    // Announcing the results clears nothing yet. A run that fails between this call and its first
    // result thus still leaves the earlier outputs.
    EXPECT_EQ(cleared, 0);
    // The first write after the announcement does two things: it has the old outputs cleared and
    // puts this file in place. The stale file is gone from here on.
    io::writeRec(43, 2, 8);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(fs::exists(path("run.xqz")));
    io::flush(43);
    // Two records of 4 bytes make 8, so the header written before the results has come along with
    // the first result.
    EXPECT_EQ(fs::file_size(path("run.b43")), 8u);
    // The stop with 1 ends the stage. The direct file was already in place and stays, while
    // run.xdd had no write after the announcement and keeps its earlier text.
    testsupport::expectStop1([] { stopRun(1); });
    EXPECT_EQ(fs::file_size(path("run.b43")), 8u);
    EXPECT_EQ(slurp(path("run.xdd")), "earlier xdd");
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(names(), (Names{"run.b43", "run.xdd"}));
}

// One part of a run can read what another part has written before the stage closes. The input
// opened under the same name gets the staged text, while the file on disk holds the earlier one
// until the end.
TEST_F(UnitsStage, AnInputOpenedUnderAStagedOutputsNameReadsWhatWasWritten) {
    spit(path("run.xtp"), "earlier\n");
    io::stageOpen(nullptr, nullptr);
    ASSERT_EQ(io::open(96, path("run.xtp"), io::Status::Unknown), IoStat::Ok);
    io::writeLine(96, "this run");
    io::close(96);
    ASSERT_EQ(io::open(22, path("run.xtp"), io::Status::Old), IoStat::Ok);
    std::string line;
    EXPECT_EQ(io::readLine(22, line), IoStat::Ok);
    EXPECT_EQ(line, "this run");
    io::close(22);
    EXPECT_EQ(slurp(path("run.xtp")), "earlier\n");
    io::stageClose();
    EXPECT_EQ(slurp(path("run.xtp")), "this run\n");
}

// The guard is asked before an output may take a name, so it can protect an input from being used
// as one. It stops the run from inside the opening, and the exception passes through io::open to
// the test.
TEST_F(UnitsStage, TheGuardSeesEveryStagedOutputAndMayStopTheRun) {
    spit(path("run.ddm"), "demands\n");
    std::vector<std::string> seen;
    io::stageOpen(nullptr, [&](std::string_view name) {
        seen.emplace_back(name);
        if (name == path("run.ddm")) stopRun(1);
    });
    ASSERT_EQ(io::open(40, path("run.xss"), io::Status::Replace), IoStat::Ok);
    testsupport::expectStop1([&] { io::open(33, path("run.ddm"), io::Status::Replace); });
    // Both names arrive in the order of the openings, and the one that was refused is among them.
    EXPECT_EQ(seen, (Names{path("run.xss"), path("run.ddm")}));
    EXPECT_EQ(slurp(path("run.ddm")), "demands\n");
    // The stop also ends the stage, so the output that had been accepted leaves neither a file nor
    // a temporary one.
    EXPECT_EQ(names(), Names{"run.ddm"});
}

// A link to a regular file stays a link: the file it names takes the output. A device is
// written as outside a stage.
TEST_F(UnitsStage, LinksAndDevices) {
    // The link and the file it leads to are in different directories, so putting the output in
    // place must follow the link. Replacing the link itself would leave the results directory with
    // the old text.
    fs::create_directory(path("results"));
    spit(path("results/run.xdd"), "earlier\n");
    fs::create_symlink(path("results/run.xdd"), path("run.xdd"));
    fs::create_symlink("/dev/null", path("run.xre"));
    io::stageOpen(nullptr, nullptr);
    ASSERT_EQ(io::open(33, path("run.xdd"), io::Status::Replace), IoStat::Ok);
    ASSERT_EQ(io::open(34, path("run.xre"), io::Status::Replace), IoStat::Ok);
    io::writeLine(33, "new");
    io::writeLine(34, "gone");
    // The stage is closed while both units are still open. The device has nothing to be put in
    // place, and its link must remain a link as well.
    io::stageClose();
    io::close(33);
    EXPECT_TRUE(fs::is_symlink(path("run.xdd")));
    EXPECT_EQ(slurp(path("results/run.xdd")), "new\n");
    EXPECT_TRUE(fs::is_symlink(path("run.xre")));
    EXPECT_EQ(names(), (Names{"results", "run.xdd", "run.xre"}));
}

// Holding keeps lines in memory, so it can be decided later whether they belong in this file. A
// flush does not bring them out. Until they are released the file counts as not written, and
// status unknown keeps its earlier content.
TEST_F(UnitsStage, HeldLinesLeaveTheFileUntilReleasedOrTakenBack) {
    spit(path("run.log"), "last run\n");
    ASSERT_EQ(io::open(99, path("run.log"), io::Status::Unknown), IoStat::Ok);
    io::holdLines(99);
    io::writeLine(99, "one");
    io::writeFmt(99, "(i3)", 2);
    io::flush(99);
    EXPECT_EQ(slurp(path("run.log")), "last run\n");
    // Taking the lines back returns them as one text, each with its line end, and leaves none
    // behind: the close that follows writes nothing.
    EXPECT_EQ(io::takeHeldLines(99), "one\n  2\n");
    io::close(99);
    EXPECT_EQ(slurp(path("run.log")), "last run\n");

    ASSERT_EQ(io::open(99, path("run.log"), io::Status::Unknown), IoStat::Ok);
    io::holdLines(99);
    io::writeLine(99, "held");
    // Releasing writes the held lines at once ahead of anything later, so the order in the file is
    // that of the calls. This is the first write to the file, and the text of the last run goes.
    io::releaseLines(99);
    io::writeLine(99, "after");
    io::close(99);
    EXPECT_EQ(slurp(path("run.log")), "held\nafter\n");
}

// Append is the status that keeps the existing lines when something is written; with unknown the
// first write would have replaced "start".
TEST_F(UnitsTest, AppendWritesAfterTheLastLine) {
    spit(path("ravmon.log"), "start\n");
    ASSERT_EQ(io::open(99, path("ravmon.log"), io::Status::Append), IoStat::Ok);
    io::writeLine(99, "more");
    io::close(99);
    EXPECT_EQ(slurp(path("ravmon.log")), "start\nmore\n");
}

// ---------------------------------------------------------------------------------------------
// Direct access

TEST_F(UnitsTest, DirectRecordBeyondWrittenOnesReadsZeros) {
    // Records are 8 bytes long and counted from 1, so record 3 takes bytes 17 to 24 and the file
    // ends at 24, although just one value of 4 bytes was written. Record 2 lies within the file
    // and reads as zeros.
    ASSERT_EQ(io::open(30, path("d.bin"), io::Status::Replace, io::Access::Direct, 8), IoStat::Ok);
    ASSERT_EQ(io::writeRec(30, 3, 1.5f), IoStat::Ok);
    float v = -1.0f;
    ASSERT_EQ(io::readRec(30, 2, v), IoStat::Ok);
    EXPECT_EQ(v, 0.0f);
    ASSERT_EQ(io::readRec(30, 3, v), IoStat::Ok);
    EXPECT_EQ(v, 1.5f);
    io::close(30);
    EXPECT_EQ(fs::file_size(path("d.bin")), 24u);
}

TEST_F(UnitsTest, DirectReadPastTheEndFails) {
    ASSERT_EQ(io::open(31, path("d.bin"), io::Status::Replace, io::Access::Direct, 8), IoStat::Ok);
    // Each record holds its number and ten times that, so a read that lands on the wrong record
    // shows in both values.
    for (int r = 1; r <= 3; ++r) ASSERT_EQ(io::writeRec(31, r, r, r * 10), IoStat::Ok);
    io::close(31);
    ASSERT_EQ(io::open(31, path("d.bin"), io::Status::Old, io::Access::Direct, 8), IoStat::Ok);
    int a = -1, b = -1;
    ASSERT_EQ(io::readRec(31, 3, a, b), IoStat::Ok);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 30);
    EXPECT_NE(io::readRec(31, 4, a, b), IoStat::Ok);
    EXPECT_NE(io::readRec(31, 1000, a), IoStat::Ok);
    // A read without items checks just whether the record is there, and it too must fail past the
    // end. The variable a keeps its 3 through all the failed reads.
    EXPECT_NE(io::readRec(31, 4), IoStat::Ok);
    EXPECT_EQ(a, 3);
}

TEST_F(UnitsTest, DirectRecordLayout) {
    ASSERT_EQ(io::open(32, path("r.bin"), io::Status::Replace, io::Access::Direct, 160),
              IoStat::Ok);
    // Four different bytes make the order visible: the file must hold 4, 3, 2, 1, the low byte
    // first.
    int id = 0x01020304;
    FStr<12> name("Station A");
    float q = 2.5f;
    ASSERT_EQ(io::writeRec(32, 1, id, name, q), IoStat::Ok);
    int id2 = 0;
    FStr<12> name2;
    float q2 = 0;
    ASSERT_EQ(io::readRec(32, 1, id2, name2, q2), IoStat::Ok);
    EXPECT_EQ(id2, id);
    EXPECT_EQ(name2, "Station A");
    EXPECT_EQ(q2, 2.5f);
    io::close(32);
    // The items lie one behind the other without marks or gaps: the integer in bytes 1 to 4, the
    // text with its padding in 5 to 16, the real in 17 to 20. The other 140 of the 160 bytes are
    // zeros.
    std::string bytes = slurp(path("r.bin"));
    ASSERT_EQ(bytes.size(), 160u);
    EXPECT_EQ(bytes.substr(0, 4), "\x04\x03\x02\x01");
    EXPECT_EQ(bytes.substr(4, 12), "Station A   ");
    EXPECT_EQ(bytes.substr(16, 4), std::string("\0\0\x20\x40", 4)); // 2.5f = 0x40200000
    EXPECT_EQ(bytes.substr(20), std::string(140, '\0'));
}

TEST_F(UnitsTest, DirectItemsOfEveryKindAndRuns) {
    ASSERT_EQ(io::open(33, path("k.bin"), io::Status::Replace, io::Access::Direct, 48), IoStat::Ok);
    // The array lies in memory as 1 2 3 4 5 6. A run that starts at the second element with a step
    // of 3 picks 2 and 5, which is how a column is passed without copying it first.
    int m[2][3] = {{1, 2, 3}, {4, 5, 6}};
    long long big = 1LL << 40;
    double d = -0.125;
    FStr<4> tags[2] = {FStr<4>("ab"), FStr<4>("cdef")};
    // Column 2 of m (elements 2 and 5, three apart), an 8-byte integer and real, two texts.
    ASSERT_EQ(io::writeRec(33, 2, ioRun(&m[0][1], 2, 3), big, d, ioRun(tags, 2)), IoStat::Ok);
    int col[2] = {0, 0};
    long long big2 = 0;
    double d2 = 0;
    // The two texts were written as separate items of 4 characters and are read as one of 8, which
    // works because nothing stands between them in the record. The items take 8 + 8 + 8 + 8 = 32
    // of the 48 bytes.
    FStr<8> both;
    ASSERT_EQ(io::readRec(33, 2, ioRun(col, 2), big2, d2, both), IoStat::Ok);
    EXPECT_EQ(col[0], 2);
    EXPECT_EQ(col[1], 5);
    EXPECT_EQ(big2, big);
    EXPECT_EQ(d2, -0.125);
    EXPECT_EQ(both, "ab  cdef");
    // Reading fewer bytes than the record holds is fine.
    int first = 0;
    ASSERT_EQ(io::readRec(33, 2, first), IoStat::Ok);
    EXPECT_EQ(first, 2);
}

TEST_F(UnitsTest, DirectErrors) {
    ASSERT_EQ(io::open(34, path("e.bin"), io::Status::Replace, io::Access::Direct, 8), IoStat::Ok);
    ASSERT_EQ(io::writeRec(34, 1, 5, 6), IoStat::Ok);
    int a = 0, b = 0, c = 0;
    double d = 0;
    struct Case {
        const char* what;
        IoStat st;
    };
    // The calls are made while the table is being filled, in the order of the rows, so all the
    // failures have happened before record 1 is read again below.
    const Case cases[] = {
        {"write of 12 bytes into records of 8", io::writeRec(34, 1, a, b, c)},
        {"write of 16 bytes into records of 8", io::writeRec(34, 2, d, d)},
        {"write of record 0", io::writeRec(34, 0, a)},
        {"read of 12 bytes from records of 8", io::readRec(34, 1, a, b, c)},
        {"read of record 0", io::readRec(34, 0, a)},
        {"read of record -1", io::readRec(34, -1, a)},
        {"backspace", io::backspace(34)},
        {"rewind", io::rewind(34)},
    };
    for (const Case& k : cases) EXPECT_EQ(k.st, IoStat::Error) << k.what;
    std::string line;
    EXPECT_EQ(io::readLine(34, line), IoStat::Error);
    // The failed writes changed nothing.
    ASSERT_EQ(io::readRec(34, 1, a, b), IoStat::Ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    // Record 2 is past the end because the oversized write to it failed as a whole. The status is
    // End and not Error, which lets a caller tell a missing record from a wrong request.
    EXPECT_EQ(io::readRec(34, 2, a), IoStat::End);
    EXPECT_FALSE(io::lastError().empty());
    // Record operations on a sequential unit fail too.
    ASSERT_EQ(io::open(35, path("s.txt"), io::Status::Replace), IoStat::Ok);
    EXPECT_EQ(io::writeRec(35, 1, a), IoStat::Error);
    EXPECT_EQ(io::readRec(35, 1, a), IoStat::Error);
    // Direct access cannot do without a record length, so 0 is refused at the opening.
    EXPECT_EQ(io::open(36, path("x.bin"), io::Status::Replace, io::Access::Direct, 0),
              IoStat::Error);
}

TEST_F(UnitsTest, DirectManyRecordsWithRewritesAndReads) {
    const int n = 100000;
    ASSERT_EQ(io::open(37, path("m.bin"), io::Status::Replace, io::Access::Direct, 16), IoStat::Ok);
    // The items fill 12 of the 16 bytes, so the file also has 4 bytes of zeros in each record. The
    // number of records is large enough that most have left the buffer when the rewriting begins.
    for (int r = 1; r <= n; ++r) ASSERT_EQ(io::writeRec(37, r, r, r * 0.5), IoStat::Ok);
    // A record waiting in the buffer, then records elsewhere, written again.
    ASSERT_EQ(io::writeRec(37, n - 1, -(n - 1), 0.0), IoStat::Ok);
    ASSERT_EQ(io::writeRec(37, 10, -10, 0.0), IoStat::Ok);
    ASSERT_EQ(io::writeRec(37, 11, -11, 0.0), IoStat::Ok);
    ASSERT_EQ(io::writeRec(37, 5000, -5000), IoStat::Ok); // the rest of the record becomes zeros
    int k = 0;
    double v = 0;
    for (int r = 1; r <= n; ++r) {
        ASSERT_EQ(io::readRec(37, r, k, v), IoStat::Ok) << r;
        // The rewritten records hold their number with the sign turned and a real of 0. Record
        // 5000 was given no real at all and still has to read 0, not the 2500 it held before.
        bool rewritten = r == n - 1 || r == 10 || r == 11 || r == 5000;
        ASSERT_EQ(k, rewritten ? -r : r) << r;
        ASSERT_EQ(v, rewritten ? 0.0 : r * 0.5) << r;
    }
    EXPECT_EQ(io::readRec(37, n + 1, k), IoStat::End);
    // Alternating writes and reads: each write is seen by the next read.
    for (int r = n + 1; r <= n + 50; ++r) {
        ASSERT_EQ(io::writeRec(37, r, r, 1.0), IoStat::Ok);
        ASSERT_EQ(io::readRec(37, r, k), IoStat::Ok);
        ASSERT_EQ(k, r);
        ASSERT_EQ(io::readRec(37, r - 1, k), IoStat::Ok);
        ASSERT_EQ(k, r - 1);
    }
    io::close(37);
    // The size must be exactly the 100,050 records of 16 bytes, which is 1,600,800. Space reserved
    // in advance may not show in it.
    EXPECT_EQ(fs::file_size(path("m.bin")), (uintmax_t)(n + 50) * 16);
    // Space the file system took ahead of the writes is given back at close (what it holds
    // past the size is at most a block's rounding).
    struct stat st;
    ASSERT_EQ(::stat(path("m.bin").c_str(), &st), 0);
    // The system counts the space used in units of 512 bytes, whatever the block size of the disk.
    // The 65,536 bytes on top allow for rounding and for nothing larger.
    EXPECT_LE((uintmax_t)st.st_blocks * 512, (uintmax_t)(n + 50) * 16 + 65536);
    ASSERT_EQ(io::open(37, path("m.bin"), io::Status::Old, io::Access::Direct, 16), IoStat::Ok);
    ASSERT_EQ(io::readRec(37, 12, k, v), IoStat::Ok);
    // Record 12 is the first after the two rewritten neighbours, so its 12 and 6.0 show that
    // rewriting 11 did not run into it.
    EXPECT_EQ(k, 12);
    EXPECT_EQ(v, 6.0);
}

// A record shorter than the record length ends in zeros, whether it is new, written again over
// a longer one still waiting in the buffer, or written where the buffer held a longer one that
// has gone to the file.
TEST_F(UnitsTest, DirectShortRecordsEndInZeros) {
    ASSERT_EQ(io::open(38, path("z.bin"), io::Status::Replace, io::Access::Direct, 12), IoStat::Ok);
    ASSERT_EQ(io::writeRec(38, 1, 1, 2.5f, 3.5f), IoStat::Ok);
    ASSERT_EQ(io::writeRec(38, 2, 4, 5.5f, 6.5f), IoStat::Ok);
    ASSERT_EQ(io::writeRec(38, 1, -1), IoStat::Ok);       // over the longer one, in the buffer
    ASSERT_EQ(io::writeRec(38, 3, -3, 7.5f), IoStat::Ok); // new
    // Records apart from the ones before send those to the file first.
    ASSERT_EQ(io::writeRec(38, 5, 5, 8.5f, 9.5f), IoStat::Ok);
    ASSERT_EQ(io::writeRec(38, 7, -7), IoStat::Ok);
    // The numbers of a short record are negative, and the items it left out must read 0. Reading
    // starts from -9, so a value left untouched is not mistaken for a zero.
    struct Case {
        int rec, k;
        float a, b;
    } const cases[] = {
        {1, -1, 0, 0}, {2, 4, 5.5f, 6.5f}, {3, -3, 7.5f, 0}, {5, 5, 8.5f, 9.5f}, {7, -7, 0, 0}};
    for (const Case& c : cases) {
        int k = 0;
        float a = -9, b = -9;
        ASSERT_EQ(io::readRec(38, c.rec, k, a, b), IoStat::Ok) << c.rec;
        EXPECT_EQ(k, c.k) << c.rec;
        EXPECT_EQ(a, c.a) << c.rec;
        EXPECT_EQ(b, c.b) << c.rec;
    }
    io::close(38);
    // Seven records of 12 bytes make 84. Records 4 and 6 were never written but take up their
    // place.
    EXPECT_EQ(fs::file_size(path("z.bin")), (uintmax_t)84);
}

// The second unit opens the file when it holds one record, and the other is written afterwards
// without a flush. Its read must still find record 2, so neither the writer's buffer nor the
// length seen at the opening may stand in the way.
TEST_F(UnitsTest, DirectFileReadOnAnotherUnitWhileStillWritten) {
    ASSERT_EQ(io::open(39, path("res.bin"), io::Status::Replace, io::Access::Direct, 4),
              IoStat::Ok);
    ASSERT_EQ(io::writeRec(39, 1, 11), IoStat::Ok);
    ASSERT_EQ(io::open(40, path("res.bin"), io::Status::Old, io::Access::Direct, 4), IoStat::Ok);
    ASSERT_EQ(io::writeRec(39, 2, 22), IoStat::Ok);
    int v = 0;
    ASSERT_EQ(io::readRec(40, 2, v), IoStat::Ok);
    EXPECT_EQ(v, 22);
    ASSERT_EQ(io::readRec(40, 1, v), IoStat::Ok);
    EXPECT_EQ(v, 11);
}

// Records are read in blocks: what a later read gives follows every change made meanwhile, by
// a write on another unit or by the file being written anew, and the file's end stays where it is.
TEST_F(UnitsTest, DirectReadsFollowChangesMadeBetweenThem) {
    ASSERT_EQ(io::open(41, path("s.bin"), io::Status::Replace, io::Access::Direct, 4), IoStat::Ok);
    for (int r = 1; r <= 40; ++r) ASSERT_EQ(io::writeRec(41, r, r * 10), IoStat::Ok);
    io::close(41);
    ASSERT_EQ(io::open(42, path("s.bin"), io::Status::Old, io::Access::Direct, 4), IoStat::Ok);
    int v = 0;
    // The order jumps forwards and back, so some reads fall in a part that was read before and
    // others do not. Both must give the record's own value.
    for (int r : {1, 2, 17, 3, 40, 33}) {
        ASSERT_EQ(io::readRec(42, r, v), IoStat::Ok) << r;
        EXPECT_EQ(v, r * 10) << r;
    }
    EXPECT_NE(io::readRec(42, 41, v), IoStat::Ok); // past the end, in a block read before

    // Another unit rewrites record 2 and adds record 41.
    ASSERT_EQ(io::open(43, path("s.bin"), io::Status::Unknown, io::Access::Direct, 4), IoStat::Ok);
    ASSERT_EQ(io::writeRec(43, 2, -2), IoStat::Ok);
    ASSERT_EQ(io::writeRec(43, 41, 410), IoStat::Ok);
    ASSERT_EQ(io::readRec(42, 2, v), IoStat::Ok);
    EXPECT_EQ(v, -2);
    ASSERT_EQ(io::readRec(42, 41, v), IoStat::Ok);
    EXPECT_EQ(v, 410);
    // Record 3 was not changed, but it lies beside the rewritten record 2, so reading the changed
    // part again must not disturb its neighbour.
    ASSERT_EQ(io::readRec(42, 3, v), IoStat::Ok);
    EXPECT_EQ(v, 30);
    io::close(43);

    // The file written anew with two records.
    ASSERT_EQ(io::open(43, path("s.bin"), io::Status::Replace, io::Access::Direct, 4), IoStat::Ok);
    ASSERT_EQ(io::writeRec(43, 1, 7), IoStat::Ok);
    ASSERT_EQ(io::writeRec(43, 2, 8), IoStat::Ok);
    io::close(43);
    ASSERT_EQ(io::readRec(42, 1, v), IoStat::Ok);
    EXPECT_EQ(v, 7);
    // Record 3 was read as 30 just before and is no longer in the file, which now ends at record
    // 2. A value remembered from the earlier read must not be given out.
    EXPECT_NE(io::readRec(42, 3, v), IoStat::Ok);
}

TEST_F(UnitsTest, DirectWriteOfNoItemsIsARecordOfZeros) {
    ASSERT_EQ(io::open(38, path("z.bin"), io::Status::Replace, io::Access::Direct, 6), IoStat::Ok);
    // The record is first filled with letters, so the zeros at the end can come only from the
    // write without items.
    ASSERT_EQ(io::writeRec(38, 1, FStr<6>("abcdef")), IoStat::Ok);
    ASSERT_EQ(io::writeRec(38, 1), IoStat::Ok);
    EXPECT_EQ(io::readRec(38, 1), IoStat::Ok);
    io::close(38);
    EXPECT_EQ(slurp(path("z.bin")), std::string(6, '\0'));
}

// ---------------------------------------------------------------------------------------------
// Through the format and free-format engines

TEST_F(UnitsTest, FormattedWriteAndReadOfAFile) {
    ASSERT_EQ(io::open(50, path("f.txt"), io::Status::Replace), IoStat::Ok);
    io::writeFmt(50, "(i5)", 7);
    // The slash in the format ends a line, so one call writes two lines. The read further down
    // uses the same format and also takes two.
    io::writeFmt(50, "(i3/i3)", 1, 2);
    io::writeFmt(50, "('rest')");
    ASSERT_EQ(io::rewind(50), IoStat::Ok);
    int a = 0, b = 0;
    ASSERT_EQ(io::readFmt(50, "(i5)", a), IoStat::Ok);
    EXPECT_EQ(a, 7);
    // A read over two lines, then the file stands at the third.
    ASSERT_EQ(io::readFmt(50, "(i3/i3)", a, b), IoStat::Ok);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    std::string line;
    ASSERT_EQ(io::readLine(50, line), IoStat::Ok);
    EXPECT_EQ(line, "rest");
    // The end stays the end for every kind of read: a second formatted read and a free-format one
    // get the same status.
    EXPECT_EQ(io::readFmt(50, "(i5)", a), IoStat::End);
    EXPECT_EQ(io::readFmt(50, "(i5)", a), IoStat::End);
    EXPECT_EQ(io::readList(50, a), IoStat::End);
    io::close(50);
    EXPECT_EQ(slurp(path("f.txt")), "    7\n  1\n  2\nrest\n");
}

TEST_F(UnitsTest, FreeFormatReadOverLinesThenBackspaceOneLine) {
    spit(path("l.txt"), "1 2\n3\n4 5\n");
    ASSERT_EQ(io::open(51, path("l.txt"), io::Status::Old), IoStat::Ok);
    int a = 0, b = 0, c = 0;
    ASSERT_EQ(io::readList(51, a, b, c), IoStat::Ok);
    // The three values are folded into one number, 1 + 20 + 300 = 321, so a value in the wrong
    // place gives a different sum.
    EXPECT_EQ(a + 10 * b + 100 * c, 321);
    // The read took two lines, but backspace goes back by one line and not by one read call, so
    // the file stands at "3" and not at "1 2".
    ASSERT_EQ(io::backspace(51), IoStat::Ok);
    std::string line;
    ASSERT_EQ(io::readLine(51, line), IoStat::Ok);
    EXPECT_EQ(line, "3");
}

TEST_F(UnitsTest, FailedFreeFormatReadLeavesTheFileAfterTheFailingLine) {
    spit(path("bad.txt"), "1\nabc\nnext\n");
    ASSERT_EQ(io::open(52, path("bad.txt"), io::Status::Old), IoStat::Ok);
    int a = 0, b = 0;
    // The first value is stored before the second line fails on "abc", so a failed read can leave
    // some of its variables changed. The failing line is used up and the next read starts behind
    // it.
    EXPECT_EQ(io::readList(52, a, b), IoStat::Error);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(io::lastError().empty());
    std::string line;
    ASSERT_EQ(io::readLine(52, line), IoStat::Ok);
    EXPECT_EQ(line, "next");
}

TEST_F(UnitsTest, KeyboardReadsThroughTheEngines) {
    // The formatted read takes the first empty line as a blank field. The free-format read then
    // passes the other two and finds the 3 on the fourth line.
    const std::string input = "\n\n\n3\n";
    io::keyboardFromText(&input);
    int v = -1;
    ASSERT_EQ(io::readFmt(io::kKeyboard, "(i5)", v), IoStat::Ok); // an empty line reads 0
    EXPECT_EQ(v, 0);
    ASSERT_EQ(io::readList(io::kKeyboard, v), IoStat::Ok); // empty lines are passed over
    EXPECT_EQ(v, 3);
    EXPECT_EQ(io::readList(io::kKeyboard, v), IoStat::End);
}

TEST_F(UnitsTest, ScreenWritesThroughTheEngines) {
    std::string screen;
    io::captureScreen(&screen);
    io::writeList(io::kScreen, "N = ", 5);
    io::writeFmt(io::kScreen, "(i5)", -12);
    // A free-format write starts with a blank and gives the integer 12 columns, so the 5 stands 11
    // blanks after the text. The formatted write uses its 5 columns and adds nothing.
    EXPECT_EQ(screen, " N =            5\n  -12\n");
}

TEST(UnitsInternal, FormatLine) {
    // The engine used without a unit: the result is a text with no line end. A short text is put
    // to the right of its field, and writing into a fixed string replaces all of it, padding the
    // rest with blanks so nothing of the old text remains.
    EXPECT_EQ(io::formatLine("(i2.2)", 7), "07");
    EXPECT_EQ(io::formatLine("(a3,i3)", "ab", 12), " ab 12");
    FStr<8> s("old text");
    io::formatToString(s, "(i5)", 42);
    EXPECT_EQ(s.str(), "   42   ");
}

TEST(UnitsInternalDeathTest, FormatLineOfTwoLines) {
    // The slash would begin a second line, and a single text has no place for one, so this ends
    // the process as an error in the program.
    EXPECT_DEATH(io::formatLine("(i3,/,i3)", 1, 2), "End of record in an internal write");
}

TEST(UnitsInternal, ReadsFromText) {
    struct Case {
        const char* text;
        IoStat st;
        int value;
    };
    // A text that is empty or blank has run out of values and gives the end, while "1995." has a
    // value of the wrong kind for an integer and gives an error. The variable is checked just for
    // the reads that succeed.
    const Case cases[] = {
        {"2001", IoStat::Ok, 2001},
        {"", IoStat::End, -1},
        {"   ", IoStat::End, -1},
        {"1995.", IoStat::Error, -1},
    };
    for (const Case& c : cases) {
        int v = -1;
        EXPECT_EQ(statusName(io::readListText(c.text, v)), std::string(statusName(c.st)))
            << "[" << c.text << "]";
        if (c.st == IoStat::Ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    int v = 0;
    // The format takes the first four columns, "  12", and the letters behind them do no harm. In
    // "  1x" the letter lies within those columns and the read fails.
    ASSERT_EQ(io::readFmtText("  12 abc", "(i4)", v), IoStat::Ok);
    EXPECT_EQ(v, 12);
    EXPECT_EQ(io::readFmtText("  1x", "(i4)", v), IoStat::Error);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Advisory locks

TEST_F(UnitsTest, ADeviceIsNeverLockedSoRunsLoggingToItDoNotRefuseEachOther) {
    // Two runs whose logs both lead to /dev/null (or /dev/full) are not the same data set.
    ASSERT_EQ(io::open(99, "/dev/null", io::Status::Unknown), IoStat::Ok);
    // lockUnit returns whether the lock was had and sets this number, so it starts from a value
    // that is no process number.
    long holder = -1;
    ASSERT_TRUE(io::lockUnit(99, holder));
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child acts as the second run and sends its three answers through the pipe, since checks
    // made in the child would not count in this process. It leaves with _exit, so neither the test
    // program's ending nor the buffers it inherited are run through twice.
    if (child == 0) {
        // The answers are the holder seen, whether the lock was refused, and the holder named.
        // Refused is set beforehand, so a child that cannot even open the device fails the test.
        long out[3] = {io::lockHolder("/dev/null"), 1, -1};
        if (io::open(98, "/dev/null", io::Status::Unknown) == IoStat::Ok)
            out[1] = io::lockUnit(98, out[2]) ? 0 : 1;
        (void)!::write(pipefd[1], out, sizeof out);
        ::_exit(0);
    }
    long got[3] = {-1, -1, -1};
    // The read waits until the child has written, which puts the two processes in order without
    // any delay. The child is collected right after it.
    ASSERT_EQ(::read(pipefd[0], got, sizeof got), (ssize_t)sizeof got);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(got[0], 0); // nobody is named as holding it
    EXPECT_EQ(got[1], 0); // the second run's lock is not refused
    EXPECT_EQ(got[2], 0);
    io::close(99);
}

TEST_F(UnitsTest, ALockedFileIsRefusedToAnotherProcessNamingTheHolder) {
    const std::string name = path("run.log");
    ASSERT_EQ(io::open(99, name, io::Status::Replace), IoStat::Ok);
    io::writeLine(99, "the first run's line");
    // The line is brought to the file before the process splits, so the child does not inherit a
    // pending copy of it.
    io::flush(99);
    // Asking for the holder gives 0 both for a file that nobody has locked and for one that does
    // not exist, so callers need not look for the file first.
    EXPECT_EQ(io::lockHolder(name), 0); // nobody holds it yet
    EXPECT_EQ(io::lockHolder(path("none.log")), 0);
    long holder = -1;
    ASSERT_TRUE(io::lockUnit(99, holder));
    // On success the holder is set to 0: nobody stood in the way.
    EXPECT_EQ(holder, 0);
    // Another process sees the lock and who holds it, and cannot take it.
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Here the second answer starts as 0, not refused. A child that fails to open the file
        // thus cannot pass for one whose lock was refused.
        long out[3] = {io::lockHolder(name), 0, 0};
        if (io::open(98, name, io::Status::Unknown) == IoStat::Ok)
            out[1] = io::lockUnit(98, out[2]) ? 0 : 1;
        (void)!::write(pipefd[1], out, sizeof out);
        ::_exit(0);
    }
    long got[3] = {0, 0, 0};
    ASSERT_EQ(::read(pipefd[0], got, sizeof got), (ssize_t)sizeof got);
    ::waitpid(child, nullptr, 0);
    // The parent took the lock, so the number the child reports must be that of this process.
    EXPECT_EQ(got[0], (long)::getpid()); // the holder, seen without a lock of its own
    EXPECT_EQ(got[1], 1);                // the lock refused
    EXPECT_EQ(got[2], (long)::getpid()); // naming the holder
    // The check changed nothing in the file.
    io::close(99);
    // The child opened the file with status unknown and wrote nothing, so the first run's line
    // must still be there.
    std::ifstream f(name);
    std::string line;
    std::getline(f, line);
    EXPECT_EQ(line, "the first run's line");
}
