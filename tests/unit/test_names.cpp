// Output names from the base name, the response file's directory, and input names completed
// with it.
#include "support.h"

#include "control/control.h"

using testsupport::ModelTest;

namespace {
struct NamextCase {
    const char* filenc;
    const char* ext;
    const char* expect;
};
const NamextCase kNamext[] = {
    {"run", "log", "run.log"},
    {"run.xyz", "log", "run.log"},
    {"", "log", ".log"},
    {"run file", "chk", "run.chk"},
    {"C:\\data\\run", "log", "C:\\data\\run.log"},
    // The base ends only after the last directory separator.
    {"..\\run", "log", "..\\run.log"},
    {"./run.rsp", "log", "./run.log"},
    {"../data/run.rsp", "tmp", "../data/run.tmp"},
    {"/home/a.b/run", "b43", "/home/a.b/run.b43"},
};
} // namespace

class FileNames : public ModelTest {};

TEST_F(FileNames, NamextCutsTheBaseAndAddsTheExtension) {
    for (const auto& c : kNamext) {
        FStr<256> out;
        namext(ind.maxfn, FStr<256>(c.filenc), FStr<3>(c.ext), out);
        EXPECT_EQ(out.trim(), c.expect) << c.filenc;
    }
}

TEST_F(FileNames, NamextStopsWhenTheExtensionDoesNotFit) {
    FStr<256> out;
    EXPECT_THROW(namext(ind.maxfn, FStr<256>(std::string(254, 'a')), "log", out), RunStop);
    FStr<256> ok;
    namext(ind.maxfn, FStr<256>(std::string(252, 'a')), "log", ok);
    EXPECT_EQ(ok.len_trim(), 256);
}

namespace {
struct GetpathCase {
    const char* filrsp;
    const char* fpath1; // nullptr: the run stops
};
const GetpathCase kGetpath[] = {
    {"run", ""},
    {"dir/run", "dir/"},
    {"../d/run", "../d/"},
    {"..\\d\\run", "..\\d\\"},
    {"abcdefghijklmnop", ""},           // 16 characters
    {"d/abcdefghijklmnop.rsp", "d/"},   // only the text before the '.' counts
    {"abcdefghijklmnopq", nullptr},     // 17 characters
    {"d/abcdefghijklmnopq.rsp", nullptr},
    {"C:\\d\\run", nullptr},            // drive letters cannot be used here
};
} // namespace

TEST_F(FileNames, GetpathTakesTheDirectoryAndChecksTheBase) {
    for (const auto& c : kGetpath) {
        FStr<256> fpath1 = "old";
        if (c.fpath1 == nullptr) {
            EXPECT_THROW(getpath(ind.maxfn, FStr<256>(c.filrsp), fpath1), RunStop) << c.filrsp;
        } else {
            getpath(ind.maxfn, FStr<256>(c.filrsp), fpath1);
            EXPECT_EQ(fpath1.trim(), c.fpath1) << c.filrsp;
        }
    }
    // Every call logs its block; a stop also names the problem on the screen.
    std::string l = log();
    EXPECT_NE(l.find("    File name:       dir/run\n    Path:            dir/\n"), std::string::npos);
    EXPECT_NE(screen.find(" Getpath; Problem with filename, see *.log    1   17"), std::string::npos);
    EXPECT_NE(screen.find(" Getpath; Problem with filename, see *.log    2   17"), std::string::npos);
}

namespace {
struct PutpathCase {
    const char* name;
    const char* fpath1;
    const char* expect; // nullptr: the run stops
};
const PutpathCase kPutpath[] = {
    {"-1", "dir/", "-1"},
    {"x.ddm", "dir/", "dir/x.ddm"},
    {"x.ddm", "", "x.ddm"},
    {"sub\\x.ddm", "dir/", "sub\\x.ddm"},
    {"/abs/x.ddm", "dir/", "/abs/x.ddm"},
    {"my file.ddm", "dir/", "dir/my file.ddm"},  // one inner blank stays
    {"x.ddm  a note", "dir/", "dir/x.ddm"},      // a pair of blanks ends the name
    {"", "dir/", nullptr},                       // no base name
    {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv.ddm", "", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuv.ddm"},
    {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvw.ddm", "", nullptr}, // 49
    {"D:\\other\\run.ctl", "dir/", nullptr},     // drive letters cannot be used here
};
} // namespace

TEST_F(FileNames, PutpathCompletesInputNames) {
    for (const auto& c : kPutpath) {
        FStr<256> name = c.name;
        if (c.expect == nullptr) {
            EXPECT_THROW(putpath(ind.maxfn, name, FStr<256>(c.fpath1)), RunStop) << c.name;
        } else {
            putpath(ind.maxfn, name, FStr<256>(c.fpath1));
            EXPECT_EQ(name.trim(), c.expect) << c.name;
        }
    }
    std::string l = log();
    EXPECT_NE(l.find("  Putpath; Problem with filename, see *.log   49\n"), std::string::npos);
    EXPECT_NE(l.find("    Note the current code requires the file name be >0 and <= 48 characters\n"),
              std::string::npos);
    EXPECT_NE(l.find("  Putpath; Problem with filename, see *.log    0\n"), std::string::npos);
}
