// The control file: positional and keyed readers, the control-file step of the data-set driver
// (values, command-line years, units, switch summary, stops) and the year-type calendar.
#include "support.h"

#include <map>
#include <utility>

#include "control/control.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;

// Only a line equal to the text from its first to its last character counts, blanks included, so
// callers must build the exact padding. Each comparison adds 0 or 1 to n.
int countLines(const std::string& text, const std::string& line) {
    int n = 0;
    for (const auto& l : testsupport::lines(text)) n += l == line;
    return n;
}
// A free-format line as written: one leading blank.
std::string ff(const std::string& s) { return " " + s; }

// The stop messages print this rule flush left, while the switch summary prints it after one
// leading blank. Tests for the summary therefore use ff(kRule), and tests for stops use kRule as
// it is.
const std::string kRule(72, '_');

// The 33 lines of a positional control file that passes every check (water year).
const std::vector<std::string> kPositional = {
    "Positional title one", // 1
    "Positional title two", // 2
    "1950      Starting year", "1960.7    Ending year (truncated)",
    "   1      Output units",  "   0      moneva",
    "   1      iopflo",        "   0      numpre",
    "   0      numeva",
    "  -1      interv", // 10
    "1.9835    factor",        "2.0       rfacto",
    "3.0       dfacto",        "4.0       ffacto",
    "5.0       cfacto",        "6.0       efacto",
    "7.0       pfacto",        "  WYR     year type",
    "   0      icondem",
    "   0      ichk", // 20
    "   0      ireopx",        "   0      ireach",
    "   0      icall",         "  DIV_01",
    "   0      iday",          "   0      iwell",
    "  0.0     gwmaxrc",       "   0      isjrip",
    "   0      itsfile",
    "   0      ieffmax", // 30
    "   0      isprink",       "  0.0     soild",
    "   0      isigfig",
};

// The required lines of a keyed control file.
const std::vector<std::pair<std::string, std::string>> kKeyed = {
    {"Title_1", "Keyed title one"}, {"Title_2", "Keyed title two"}, {"Starting_Year", "1950"},
    {"Ending_Year", "1960"},        {"Time_Step", "Monthly"},       {"Year_Type", "CYR"},
    {"Output_Units", "CFS"},        {"Streamflow_Type", "1"},
};

} // namespace

// Fixture that drives the control-file code at two levels. positional() and keyed() build the text
// and run() puts it through the whole step, leaving the results in the shared model globals, where
// the tests look for them. openCtl() and nextLine() serve the tests that call getctl or getctlc
// directly on unit 1. Globals keep their values from one run() to the next within a test, and some
// tests depend on that.
class ControlFile : public ModelTest {
  protected:
    // A positional file: line n replaced by over[n]; the file ends after line `last`.
    std::string positional(const std::map<int, std::string>& over = {}, int last = 33) {
        // These two comment lines are not data, so n counts data lines only: n = 1 is the first
        // title, which is the third line of the file on disk.
        std::string t = "# A positional control file\n#FileFormatVersion 2\n";
        for (int n = 1; n <= last; ++n) {
            auto it = over.find(n);
            // n starts at 1 and the table at 0, so last must not exceed the 33 entries of
            // kPositional. With last = 10 the entries 0 to 9 are written. An entry of over whose
            // number lies beyond last is ignored.
            t += (it == over.end() ? kPositional[(size_t)n - 1] : it->second) + "\n";
        }
        return t;
    }
    // A keyed file: the required keys with the values of `over`, then `extra` lines.
    std::string keyed(const std::map<std::string, std::string>& over = {},
                      const std::string& extra = "") {
        std::string t = "# A keyed control file\n";
        for (const auto& [k, v] : kKeyed) {
            auto it = over.find(k);
            // The loop runs over the required keys, so a key in over that is not in kKeyed is
            // dropped without notice. Optional keys such as Demand_Type have to be passed through
            // extra instead.
            t += k + " = " + (it == over.end() ? v : it->second) + "\n";
        }
        return t + extra;
    }
    // Runs the control-file step on a control file of the given text (keyed response table).
    void run(const std::string& text) {
        // The text goes to disk first because the step opens the file itself, by the name in slot
        // 2 of the response table. Calling run() again in the same test reads the new text but
        // does not empty the log, so a test that compares the log of one case reopens the log unit
        // with Replace beforehand.
        file("x.ctl", text);
        ind.infile = 1;
        charx.filename(2) = "x.ctl";
        charx.filetype(2) = "Control";
        charx.filesuf(2) = "*.ctl";
        charx.fpath1 = dir.string() + "/";
        // gwmaxrc is filled through a reference. It starts at -1 in the fixture, so a test that
        // expects 0 after the first run shows that the step really wrote it.
        datinp_ctl(20, gwmaxrc);
    }
    void openCtl(const std::string& text) { openText(1, "u.ctl", text); }
    std::string nextLine() { return ModelTest::nextLine(1); }
    // Starts at a value that the default control file does not hold, so that an argument left
    // untouched can be told from one set to 0.
    float gwmaxrc = -1.0f;
};

// ---- getctl -------------------------------------------------------------------------------------

TEST_F(ControlFile, GetctlReadsOneValueALine) {
    // ityp picks the result: 0 integer, 1 real, 2 text. Only the expected value that belongs to
    // that type is compared, so the 0, 0.0f and empty text in the other columns are just fillers.
    // The text cases keep their leading blanks and are cut at the 12 characters of the target: "
    // WYR   year type" gives "  WYR   year".
    struct Case {
        const char* text;
        int ityp;
        int i;
        float r;
        const char* c;
    } cases[] = {
        {"1950 Starting year\nNEXT\n", 0, 1950, 0.0f, ""},
        {"1950.7\nNEXT\n", 0, 1950, 0.0f, ""},    // truncated
        {"-1.9 interv\nNEXT\n", 0, -1, 0.0f, ""}, // toward zero
        {"# c1\n\n   # c2\n  42\nNEXT\n", 0, 42, 0.0f, ""},
        {"1.9835 af in a cfs-day\nNEXT\n", 1, 0, 1.9835f, ""},
        {"  1, 2\nNEXT\n", 1, 0, 1.0f, ""},
        {"  WYR   year type\nNEXT\n", 2, 0, 0.0f, "  WYR   year"},
        {"#\n  DIV_01\nNEXT\n", 2, 0, 0.0f, "  DIV_01"},
    };
    for (const auto& c : cases) {
        openCtl(c.text);
        // Start values that none of the cases yields, so an argument changed by mistake shows up.
        int i = 7;
        float r = 7.0f;
        FStr<12> t("KEEP");
        getctl(1, 0, c.ityp, i, r, t);
        // Only the argument of the requested type changes.
        EXPECT_EQ(i, c.ityp == 0 ? c.i : 7) << c.text;
        EXPECT_FLOAT_EQ(r, c.ityp == 1 ? c.r : 7.0f) << c.text;
        EXPECT_EQ(t, c.ityp == 2 ? c.c : "KEEP") << c.text;
        // Reading NEXT shows that getctl used up one data line, with the comments and blank lines
        // before it, and no more. In "  1, 2" the second number is thrown away with its line
        // instead of being left for the following call.
        EXPECT_EQ(nextLine(), "NEXT") << c.text;
        // The next case opens the same unit and file name again, so the unit is released here.
        io::close(1);
    }
}

// The second argument of getctl is 1 here, which makes the value optional. At the end of the file,
// or on an unreadable value, the argument of the requested type is set to 0 or blank instead of
// keeping what it had: the integer goes from 7 to 0. A caller cannot use the old content as a
// default.
TEST_F(ControlFile, GetctlOptionalValueMissing) {
    struct Case {
        const char* text;
        int ityp;
        const char* next; // the line the following read gets ("": the file is at its end)
    } cases[] = {
        {"", 0, ""},
        {"# only a comment\n", 1, ""},
        {"\n\n", 2, ""},
        {"abc\nNEXT\n", 0, "NEXT"},  // a read error passes over the failing line
        {"1e20\nNEXT\n", 0, "NEXT"}, // no 4-byte integer holds it
    };
    for (const auto& c : cases) {
        openCtl(c.text);
        int i = 7;
        float r = 7.0f;
        FStr<12> t("KEEP");
        getctl(1, 1, c.ityp, i, r, t);
        EXPECT_EQ(i, c.ityp == 0 ? 0 : 7) << c.text;
        EXPECT_FLOAT_EQ(r, c.ityp == 1 ? 0.0f : 7.0f) << c.text;
        EXPECT_EQ(t, c.ityp == 2 ? "" : "KEEP") << c.text;
        // An empty next means that the file is used up, so there is no line to read back. After
        // "abc" the failing line is already consumed and the following read gets NEXT.
        if (*c.next) {
            EXPECT_EQ(nextLine(), c.next) << c.text;
        }
        io::close(1);
    }
    // An unknown type changes nothing when the value is optional.
    openCtl("5\n");
    int i = 7;
    float r = 7.0f;
    FStr<12> t("KEEP");
    getctl(1, 1, 3, i, r, t);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(t, "KEEP");
    // An optional value that cannot be had is not reported on the screen.
    EXPECT_TRUE(screen.empty());
}

// The same failures with the second argument 0, which makes the value required: each of them ends
// the run by throwing RunStop. Type 3 stops even though "5" is a readable value, whereas with an
// optional value the unknown type was passed over.
TEST_F(ControlFile, GetctlRequiredValueMissingStops) {
    struct Case {
        const char* text;
        int ityp;
    } cases[] = {{"", 0}, {"# comment\n", 2}, {"abc\n", 0}, {"x1.5\n", 1}, {"5\n", 3}};
    for (const auto& c : cases) {
        // The screen text builds up over the calls, and the comparison below is with the whole of
        // it, so it has to be emptied for each case.
        screen.clear();
        openCtl(c.text);
        int i = 0;
        float r = 0.0f;
        FStr<12> t;
        EXPECT_THROW(getctl(1, 0, c.ityp, i, r, t), RunStop) << c.text;
        EXPECT_EQ(screen, "  Stopped in Getctl\n Stop 1\n") << c.text;
        io::close(1);
    }
    std::string l = log();
    // The log, unlike the screen, is not emptied inside the loop, so it holds one message for each
    // of the five cases.
    EXPECT_EQ(countLines(l, "  Getcl; Stopped in Getctl, see the log file (*.log)"), 5);
    EXPECT_NE(l.find(kRule + "\n  Getcl; Stopped in Getctl"), std::string::npos);
}

// ---- getctlc ------------------------------------------------------------------------------------

TEST_F(ControlFile, GetctlcFindsKeysInAnyOrder) {
    // The keys stand out of order and the file is opened once for all the calls, so each call has
    // to search from the top: Title_1 is asked for first although Title_2 stands before it.
    // Starting_Year_X comes before Starting_Year to show that a longer key in the file is no match
    // for a shorter one that is sought.
    openCtl("# a comment\n"
            "Title_2 = Second   title  text\n"
            "  Title_1 =  First title\n"
            "Starting_Year_X = 5\n"
            "Starting_Year = 1950 the first year\n"
            "Soil_Moisture_Depth = 2.5\n"
            "Year_Type=WYR\n"
            "Call_ID = ABCDEFGHIJKLMNOP\n"
            "Stop\n"
            "Well_Control = 1\n");
    // itype picks the result: 0 integer, 1 real, 2 text of 12, 3 text of 80. iok tells what
    // happens to a key that is not found: 0 marks it required, 1 optional with a NOT FOUND line
    // when a "Stop" line ended the search, 2 optional and silent. A real value is logged without
    // decimals, so 2.5 shows as "2." while rx still gets 2.5.
    struct Case {
        const char* key;
        int itype;
        int iok;
        int ix;
        float rx;
        const char* cx;
        const char* cy;
        std::string logLine; // "" when the call writes nothing
    } cases[] = {
        {"Title_1", 3, 0, -9, 0.0f, "", "First title",
         "  GetCtlC; Data type " + pad("Title_1", 24) +
             " Char*80 Value = " + pad("First title", 80)},
        {"Title_2", 3, 0, -9, 0.0f, "", "Second   title  text",
         "  GetCtlC; Data type " + pad("Title_2", 24) +
             " Char*80 Value = " + pad("Second   title  text", 80)},
        {"Starting_Year", 0, 0, 1950, 0.0f, "", "OLD",
         "  GetCtlC; Data type " + pad("Starting_Year", 24) + " Integer Value  =     1950"},
        {"  Starting_Year", 0, 0, 1950, 0.0f, "", "OLD", ""},
        {"Soil_Moisture_Depth", 1, 0, -9, 2.5f, "", "OLD",
         "  GetCtlC; Data type " + pad("Soil_Moisture_Depth", 24) + " Real Value     =       2."},
        {"Year_Type", 2, 0, -9, 0.0f, "WYR", "OLD",
         "  GetCtlC; Data type " + pad("Year_Type", 24) + " Char*12 Value  = " + pad("WYR", 12)},
        {"Call_ID", 2, 1, -9, 0.0f, "ABCDEFGHIJKL", "OLD", ""},
        // Lines after "Stop" are hidden: no value, and a required key gives no stop.
        {"Well_Control", 0, 1, 0, 0.0f, "", "OLD",
         "  GetCtlC; Data type " + pad("Well_Control", 24) + " NOT FOUND"},
        {"Ending_Year", 0, 0, 0, 0.0f, "", "OLD", ""},
        {"Ending_Year", 0, 2, 0, 0.0f, "", "OLD", ""},
    };
    for (const auto& c : cases) {
        // The start values show which arguments a call clears. rx and cx are reset to 0 and blank
        // in each call, whatever the type sought. ix keeps -9 unless an integer is sought, and cy
        // keeps OLD unless the long text is sought.
        int ix = -9;
        float rx = -9.0f;
        FStr<12> cx("OLD");
        FStr<80> cy("OLD");
        getctlc(ind.nlog, 1, c.iok, c.itype, c.key, ix, rx, cx, cy);
        EXPECT_EQ(ix, c.ix) << c.key;
        EXPECT_FLOAT_EQ(rx, c.rx) << c.key;
        EXPECT_EQ(cx, c.cx) << c.key;
        EXPECT_EQ(cy, c.cy) << c.key;
        // An empty logLine skips the check inside the loop. That nothing is written about
        // Ending_Year is tested on the whole log after the loop.
        if (!c.logLine.empty()) {
            EXPECT_TRUE(hasLine(log(), c.logLine)) << c.logLine;
        }
    }
    std::string l = log();
    EXPECT_EQ(countLines(l, "  GetCtlC; Data type " + pad("Well_Control", 24) + " NOT FOUND"), 1);
    EXPECT_EQ(l.find("Ending_Year"), std::string::npos);
    EXPECT_TRUE(screen.empty());
}

// A key in the file may be shorter than the key sought: "Title" answers for both Title_1 and
// Title_2, and both get the same text. The match works in this direction only, since a longer key
// in the file is passed over.
TEST_F(ControlFile, GetctlcAbbreviatedKeyAndLongTitle) {
    openCtl("Title = Only one title\n");
    FStr<12> cx;
    FStr<80> t1, t2;
    int ix = 0;
    float rx = 0.0f;
    getctlc(ind.nlog, 1, 0, 3, "Title_1", ix, rx, cx, t1);
    getctlc(ind.nlog, 1, 0, 3, "Title_2", ix, rx, cx, t2);
    EXPECT_EQ(t1, "Only one title");
    EXPECT_EQ(t2, "Only one title");
    // The log names the key as it stands in the file, "Title", and not the key that was asked for.
    // Both searches therefore write the same line, which is why the count is 2.
    EXPECT_EQ(countLines(log(), "  GetCtlC; Data type " + pad("Title", 24) +
                                    " Char*80 Value = " + pad("Only one title", 80)),
              2);
    io::close(1);

    // A title starting in column 60 of a long line: the 73 columns up to 132, then blanks.
    std::string value;
    // Ninety letters starting in column 60 make a line of 149 columns. The last 17 lie beyond
    // column 132 and are lost, which leaves 73. Had the whole line been read, the 80 places of the
    // title would all be filled, so the blanks at its end prove the limit.
    for (int k = 0; k < 90; ++k) value += (char)('A' + k % 26);
    openCtl(pad("Title_1 =", 59) + value + "\n");
    getctlc(ind.nlog, 1, 0, 3, "Title_1", ix, rx, cx, t1);
    // view() is compared with a text padded to the full 80 places, so the blanks after the 73
    // letters are part of the check.
    EXPECT_EQ(t1.view(), pad(value.substr(0, 73), 80));
}

// Here the search runs into the end of the file and not into a "Stop" line. The two ends differ:
// at the end of the file an optional key is passed over without a NOT FOUND line, even with iok 1,
// and a required key stops the run. Behind a "Stop" line it is the other way round.
TEST_F(ControlFile, GetctlcKeyMissingAtTheEnd) {
    openCtl("Starting_Year = 1950\n");
    int ix = -9;
    float rx = -9.0f;
    FStr<12> cx("OLD");
    FStr<80> cy("OLD");
    for (int iok : {1, 2}) {
        getctlc(ind.nlog, 1, iok, 3, "Title_1", ix, rx, cx, cy);
        // The long text stays as it was although it is the type sought, so a caller that wants a
        // blank title for a missing key must clear it beforehand.
        EXPECT_EQ(cy, "OLD");
        EXPECT_EQ(cx, "");
        EXPECT_FLOAT_EQ(rx, 0.0f);
        EXPECT_EQ(ix, -9); // not an integer search
    }
    EXPECT_EQ(log().find("NOT FOUND"), std::string::npos);
    // With iok 0 the same search ends the run, because no "Stop" line closed the file early.
    EXPECT_THROW(getctlc(ind.nlog, 1, 0, 0, "Ending_Year", ix, rx, cx, cy), RunStop);
    EXPECT_EQ(screen, "  Stopped in GetCtlC\n Stop 1\n");
    EXPECT_NE(log().find(kRule + "\n  GetCtlC; Stopped in GetCtlC, see the log file (*.log)\n"),
              std::string::npos);
}

// A key that is found but has an unusable value stops the run even though iok is 1 here: optional
// covers a missing key, not a bad one. An integer must be written as one, so "1.5" is refused,
// while getctl cuts 1950.7 to 1950. A line that starts with the equal sign stops the search
// although a good line follows it.
TEST_F(ControlFile, GetctlcProblemsStop) {
    const std::string kData = "  GetCtlC;   GetCtlC; Problem reading data";
    const std::string kValue = "  GetCtlC;   GetCtlC; Problem; reading a data value";
    const std::string kEqual = "  GetCtlC;   GetCtlC; Chek an equal (=) sign provided";
    // The key sought and the text that could not be read.
    const std::string kKey = "  GetCtlC; Key Starting_Year: ";
    struct Case {
        const char* text;
        int itype;
        std::vector<std::string> lines; // in the log, in this order
    } cases[] = {
        {"Starting_Year = 19x0\n", 0, {kData, kKey + "\"19x0\" cannot be read as an integer"}},
        {"Starting_Year = 1.5\n", 0, {kData, kKey + "\"1.5\" cannot be read as an integer"}},
        {"Starting_Year = abc\n", 1, {kData, kKey + "\"abc\" cannot be read as a real number"}},
        {"Start = 9x\n", 0, {kData, kKey + "\"9x\" cannot be read as an integer"}},
        {"Starting_Year\n",
         0,
         {kValue, kEqual, kData, kKey + "no value in the line \"Starting_Year\""}},
        {"  Starting_Year =   \n",
         1,
         {kValue, kEqual, kData, kKey + "no value in the line \"Starting_Year =\""}},
        {"= 1950\nStarting_Year = 1950\n",
         0,
         {"  GetCtlC; Problem; an equal (=) sign is not provided"}},
        {"Starting_Year = 1950\n", 4, {"", kRule, "  GetCtlC; Problem Case     4 not available"}},
    };
    for (const auto& c : cases) {
        // Opening with Replace empties the log, so the comparison below can cover all of it and
        // would catch an additional line as well.
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        openCtl(c.text);
        int ix = 0;
        float rx = 0.0f;
        FStr<12> cx;
        FStr<80> cy;
        EXPECT_THROW(getctlc(ind.nlog, 1, 1, c.itype, "Starting_Year", ix, rx, cx, cy), RunStop)
            << c.text;
        std::string expect;
        for (const auto& l : c.lines) expect += l + "\n";
        // Whatever the problem, the rule and this message close the log, so they are added once
        // here and not repeated in each case.
        expect += kRule + "\n  GetCtlC; Stopped in GetCtlC, see the log file (*.log)\n";
        EXPECT_EQ(log(), expect) << c.text;
        // The throw leaves unit 1 open, so it is closed here before the next case opens it again.
        io::close(1);
    }
    // A text value without one is blank, and the run goes on.
    openCtl("Call_ID =\n");
    int ix = 0;
    float rx = 0.0f;
    FStr<12> cx("OLD");
    FStr<80> cy;
    // The same two messages about the missing value are written as for a number, but text has a
    // natural empty value, so the call returns with cx blank and OLD gone.
    getctlc(ind.nlog, 1, 1, 2, "Call_ID", ix, rx, cx, cy);
    EXPECT_EQ(cx, "");
    EXPECT_NE(log().find(kValue + "\n" + kEqual + "\n"), std::string::npos);
}

// ---- year types and the calendar ------------------------------------------------------------

TEST_F(ControlFile, CalendarOfEachYearType) {
    // A model year carries the number of the calendar year in which it ends. For WYR 1990 the
    // first model month is October 1989 and the fourth is January 1990. The thirteenth entry is
    // not a month: it holds month number 13 and the model year itself.
    struct Case {
        const char* cyr1;
        int imstr;
        std::vector<int> mthday;
        std::vector<const char*> names;
        std::vector<int> iyrmo, imomo; // for model year 1990
    } cases[] = {
        {"  CYR",
         1,
         {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
         {"JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ", "JUL ", "AUG ", "SEP ", "OCT ", "NOV ",
          "DEC "},
         std::vector<int>(13, 1990),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"  WYR",
         10,
         {31, 30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30},
         {"OCT ", "NOV ", "DEC ", "JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ", "JUL ", "AUG ",
          "SEP "},
         {1989, 1989, 1989, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990},
         {10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13}},
        {"  IYR",
         11,
         {30, 31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31},
         {"NOV ", "DEC ", "JAN ", "FEB ", "MAR ", "APR ", "MAY ", "JUN ", "JUL ", "AUG ", "SEP ",
          "OCT "},
         {1989, 1989, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990, 1990},
         {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}},
    };
    for (const auto& c : cases) {
        FVec<FStr<4>, 12> xmon;
        int imstr = 0;
        // year2 sets what depends on the year type alone: days and names in model order, and the
        // calendar month that comes first. year, called further down, adds the calendar year and
        // month of each model month for one given year.
        year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, c.cyr1, imstr);
        EXPECT_EQ(imstr, c.imstr) << c.cyr1;
        // The model arrays count from 1 and the expected vectors from 0, hence the subtraction in
        // the index.
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(sy1.mthday(i), c.mthday[(size_t)i - 1]) << c.cyr1 << " " << i;
            EXPECT_EQ(xmon(i), c.names[(size_t)i - 1]) << c.cyr1 << " " << i;
            EXPECT_EQ(charx.xmonam(i), c.names[(size_t)i - 1]) << c.cyr1 << " " << i;
        }
        // The month names fill places 1 to 12 of xmonam, and the two labels after them are the
        // same for the three year types.
        EXPECT_EQ(charx.xmonam(13), "TOT ");
        EXPECT_EQ(charx.xmonam(14), "AVE ");
        // Leap years change nothing: February stays 28 days.
        year(1992, sy1.iyrmo, sy1.imomo, c.cyr1);
        // This second call must replace what the call for 1992 left in the arrays; an entry it
        // missed would still show 1991 or 1992.
        year(1990, sy1.iyrmo, sy1.imomo, c.cyr1);
        for (int k = 1; k <= 13; ++k) {
            EXPECT_EQ(sy1.iyrmo(k), c.iyrmo[(size_t)k - 1]) << c.cyr1 << " " << k;
            EXPECT_EQ(sy1.imomo(k), c.imomo[(size_t)k - 1]) << c.cyr1 << " " << k;
        }
    }
    // Any other year type gives the calendar year.
    year(2000, sy1.iyrmo, sy1.imomo, "CYR  ");
    // year falls back to the calendar year for a text it does not know, whereas year2 stops on the
    // very same "CYR  ". The check of the year type thus rests on year2, and code that calls year
    // alone gets no warning of a misspelt type.
    EXPECT_EQ(sy1.iyrmo(1), 2000);
    EXPECT_EQ(sy1.imomo(1), 1);
    EXPECT_EQ(sy1.imomo(13), 13);
}

// The type has to match five characters exactly, upper case and right-justified. "CYR  " and " WYR
// " fail because of their place in the field, and "  cyr" because of its case.
TEST_F(ControlFile, UnknownYearTypeStops) {
    for (const char* cyr1 : {"CYR  ", "  cyr", "     ", " WYR "}) {
        screen.clear();
        FVec<FStr<4>, 12> xmon;
        int imstr = 0;
        EXPECT_THROW(year2(ind.nlog, sy1.mthday, xmon, charx.xmonam, cyr1, imstr), RunStop);
        // The refused text is shown with its blanks as it was passed, so for "CYR  " the line ends
        // in two blanks. The comparison covers the whole screen, which is why it is cleared for
        // each type.
        EXPECT_EQ(screen, "\n"
                          "  Datinp; Problem. Year type must be CYR, WYR or IYR\n"
                          "     Not " +
                              std::string(cyr1) +
                              "\n"
                              "          Also if reading old control format it must\n"
                              "          be right justified (e.g. xxCYR)\n"
                              "  Stopped in Datinp, see the log file (*.log)\n"
                              " Stop 1\n")
            << cyr1;
    }
}

// ---- the control-file step: positional form ------------------------------------------------

TEST_F(ControlFile, PositionalFileValuesAndDerivedValues) {
    // Nearly every numeric line of the default file that feeds a factor has its own value, 2.0 up
    // to 7.0, so two lines read in the wrong order would show.
    run(positional());
    EXPECT_EQ(sy1c.headin1(1), "Positional title one");
    EXPECT_EQ(sy1c.headin1(2), "Positional title two");
    EXPECT_EQ(ind.iystr, 1950);
    EXPECT_EQ(ind.iyend, 1960);
    EXPECT_EQ(ind.iresop, 1);
    EXPECT_EQ(ind.iopflo, 1);
    EXPECT_EQ(ind.interv, -1);
    EXPECT_FLOAT_EQ(ind.factor, 1.9835f);
    const float fac[6] = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f};
    const float got[6] = {ind.rfacto, ind.dfacto, ind.ffacto, ind.cfacto, ind.efacto, ind.pfacto};
    // The names ending in 1 hold a second copy of the factors, and the two sets agree after a
    // reading with nonzero factors.
    const float got1[6] = {ind.rfacto1, ind.dfacto1, ind.ffacto1,
                           ind.cfacto1, ind.efacto1, ind.pfacto1};
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(got[k], fac[k]);
        EXPECT_FLOAT_EQ(got1[k], fac[k]);
    }
    // No line of the file gives this factor. It takes the value of dfacto, 3.0 here, while wfacto
    // without the 1 stays at 1.0.
    EXPECT_FLOAT_EQ(ind.wfacto1, 3.0f);
    EXPECT_FLOAT_EQ(ind.wfacto, 1.0f);
    EXPECT_EQ(names.cyr1, "  WYR");
    EXPECT_EQ(charx.ccall, "DIV_01");
    // The file gives icondem as 0, and idemtyp turns that into demand type 1.
    EXPECT_EQ(wel.idemtyp, 1);
    EXPECT_EQ(daycom.imstr, 10);
    // The calendar is set for the starting year: water year 1950 begins in October 1949.
    EXPECT_EQ(sy1.iyrmo(1), 1949);
    EXPECT_EQ(sy1.imomo(1), 10);
    EXPECT_EQ(charx.xmonam(1), "OCT ");
    EXPECT_EQ(names.cunitdx, "  CFS");
    EXPECT_FLOAT_EQ(ind.ftot, 1.0f / 12.0f);
    // The factor is days times acre-feet in one cfs for one day, stored by model month. October,
    // the first month of the water year, gives 31 * 1.9835 = 61.4885, and February stands in fifth
    // place with 28 * 1.9835 = 55.538.
    EXPECT_FLOAT_EQ(ind.faf(1), 31.0f * 1.9835f); // October
    EXPECT_FLOAT_EQ(ind.faf(5), 28.0f * 1.9835f); // February
    EXPECT_FLOAT_EQ(gwmaxrc, 0.0f);
    // The step must close its file, since unit 1 is used again by the next reading.
    EXPECT_FALSE(io::isOpen(1));

    std::string l = log();
    EXPECT_NE(l.find("\n" + kRule + "\n  Datinp; Control File (*.ctl) \n"), std::string::npos);
    EXPECT_NE(screen.find("\n" + kRule + "\n  Datinp; Control File (*.ctl) \n"), std::string::npos);
    EXPECT_NE(
        l.find(pad("Positional title one", 80) + "\n" + pad("Positional title two", 80) + "\n"),
        std::string::npos);
    // The switch summary, in order.
    const std::vector<std::string> summary = {
        "",
        ff(kRule),
        ff("  Datinp; "),
        "",
        ff("  ** Monthly Model                            **"),
        ff("  ** Output Unit: cfs                         **"),
        ff("  ** Wells                                Off **"),
        ff("  ** Instream flow with reaches           Off **"),
        ff("  ** Detailed call information            Off **"),
        ff("  ** DOZER Sediment file (*.sjr)          Off **"),
        ff("  ** Annual time series (*.tsp) file      Off **"),
        ff("  ** Variable efficiency                  Off **"),
        ff("  ** Sprinklers                           Off **"),
        ff("  ** Soil Moisture                        Off **"),
        "  ** Significant figures on output         0 **",
        ff(pad("Positional title one", 80)),
        ff(pad("Positional title two", 80)),
        "  Datinp; ",
        "    iystr      =     1950",
        "    iyend      =     1960",
        "    iresop     =        1",
        "    moneva     =        0",
        "    iopflo     =        1",
        "    numpre     =        0",
        "    numeva     =        0",
        "    interv     =       -1",
        "    factor     =    1.984",
        "    rfacto (1) =    2.000",
        "    dfacto (1) =    3.000",
        "    ffacto (1) =    4.000",
        "    cfacto (1) =    5.000",
        "    efacto (1) =    6.000",
        "    pfacto (1) =    7.000",
        " (1) Note an input value of 0 is effectively equal to 1.0",
        "  Datinp; ",
        "    cyr1       =   WYR",
        "    icondem    =        0",
        "    ichk       =        0",
        "    ireopx     =        0",
        "    ireach     =        0",
        "    icall      =        0",
        "    ccall      = DIV_01      ",
        "    iday       =        0",
        "    idaydem    =        0",
        "    iwell      =        0",
        "    gwmaxrc    =     0.00",
        "    isjrip     =        0",
        "    itsfile    =        0",
        "    ieffmax    =        0",
        "    isprink    =        0",
        "    soild      =     0.00",
        "    isoil      =        0",
        "    isigfig    =        0",
    };
    // The summary is compared as one block, so a line added, dropped or moved anywhere inside it
    // fails the test. The widths of the fields and the leading blanks count too.
    std::string block;
    for (const auto& s : summary) block += s + "\n";
    EXPECT_NE(l.find("\n" + block), std::string::npos) << l;
    // The block must also be the very end of the log: on a good run nothing is written after the
    // summary. The size is tested first because the subtraction would wrap round for a log shorter
    // than the block.
    EXPECT_TRUE(l.size() >= block.size() &&
                l.compare(l.size() - block.size(), block.size(), block) == 0);
}

TEST_F(ControlFile, OutputUnitsLabelsAndFactors) {
    struct Case {
        int iresop;
        const char *m, *d, *m2, *d2;
        // The file sets the factor to 2.0 to keep the numbers simple. February in acre-feet is 28
        // * 2 = 56 for the month and 2 for a day; in kaf the month is 56 * 0.001 = 0.056 while the
        // daily values stay in cfs with factor 1. For cms the month and the day both use the bare
        // factor, 2.0, without the days.
        float ftot, fmo, fdy; // model month 2 of a calendar year: February, 28 days
        const char* line;
    } cases[] = {
        {1, "  CFS", "  CFS", "  CFS", "  CFS", 1.0f / 12.0f, 1.0f, 1.0f,
         "  ** Output Unit: cfs                         **"},
        {2, " ACFT", " ACFT", " ACFT", " ACFT", 1.0f, 56.0f, 2.0f,
         "  ** Output Unit: af                          **"},
        {3, "  KAF", "  CFS", "  KAF", "  CFS", 1.0f, 56.0f * 0.001f, 1.0f,
         "  ** Output Unit: kaf                         **"},
        {4, " ACFT", "  CFS", " ACFT", "  CFS", 1.0f, 56.0f, 1.0f,
         "  ** Output Unit: cfs daily & af monthly      **"},
        {5, "  CMS", "  CMS", "  CMS", "  CMS", 1.0f, 2.0f, 2.0f,
         "  ** Output Unit: cms                         **"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // The year type is changed to CYR because model month 2 would be November in the default
        // water year, with 30 days instead of 28.
        run(positional({{5, std::to_string(c.iresop)}, {11, "2.0"}, {18, "  CYR"}}));
        EXPECT_EQ(names.cunitm, c.m) << c.iresop;
        EXPECT_EQ(names.cunitd, c.d) << c.iresop;
        EXPECT_EQ(names.cunitm2, c.m2) << c.iresop;
        EXPECT_EQ(names.cunitd2, c.d2) << c.iresop;
        EXPECT_FLOAT_EQ(ind.ftot, c.ftot) << c.iresop;
        EXPECT_FLOAT_EQ(ind.fmo(2), c.fmo) << c.iresop;
        EXPECT_FLOAT_EQ(ind.fdy(2), c.fdy) << c.iresop;
        // faf does not depend on the output unit, so it is the same in all the cases.
        EXPECT_FLOAT_EQ(ind.faf(2), 56.0f) << c.iresop;
        EXPECT_FLOAT_EQ(ind.faf(1), 62.0f) << c.iresop; // January, 31 days
        EXPECT_TRUE(hasLine(log(), ff(c.line))) << c.iresop;
    }
}

TEST_F(ControlFile, CommandLineYearsReplaceTheFileYears) {
    struct Case {
        // A year of 0 or less on the command line means that none was given, and the year of the
        // file stands. The start and the end are replaced independently of each other: 0 and 1955
        // give 1950 to 1955.
        int cliStart, cliEnd, iystr, iyend;
    } cases[] = {{1970, 1980, 1970, 1980},
                 {0, 1955, 1950, 1955},
                 {-1, -1, 1950, 1960},
                 {1952, 0, 1952, 1960}};
    // Both forms of the file are run, because the years come from different readers and the
    // replacement has to work after either of them.
    for (bool isKeyed : {false, true}) {
        for (const auto& c : cases) {
            cli.iystrcli = c.cliStart;
            cli.iyendcli = c.cliEnd;
            run(isKeyed ? keyed() : positional());
            EXPECT_EQ(ind.iystr, c.iystr) << isKeyed << " " << c.cliStart;
            EXPECT_EQ(ind.iyend, c.iyend) << isKeyed << " " << c.cliStart;
            // The calendar is set for the first year of the period.
            EXPECT_EQ(sy1.iyrmo(13), c.iystr) << isKeyed << " " << c.cliStart;
        }
    }
    // A start year past the file's end year fails the year check.
    cli.iystrcli = 1970;
    // With the end year left to the file the period would be 1970 to 1960. The order of the years
    // is thus tested after the replacement, not on the values as read.
    cli.iyendcli = 0;
    EXPECT_THROW(run(positional()), RunStop);
    const std::string msg =
        "  Datinp; Problem the ending year 1960 is before the starting year 1970";
    EXPECT_TRUE(hasLine(log(), msg));
    EXPECT_TRUE(hasLine(screen, msg));
    EXPECT_TRUE(hasLine(log(), "          Recommend you revise the control file (*.ctl)"));
}

TEST_F(ControlFile, PositionalSwitchesAndTheirSummary) {
    struct Case {
        // The number in front is the data line that is replaced: 19 demand type, 21 reoperation,
        // 25 daily switch, 26 wells, 27 maximum recharge, 29 time series, 30 efficiency, 31
        // sprinklers, 32 soil depth. Cases that switch on one option often have to switch on
        // others too, or a later consistency check would end the run: sprinklers need wells, time
        // series and efficiency.
        std::map<int, std::string> over;
        // The numbers in the summary are the values after the step has worked on them. A daily
        // switch of 2 is shown as iday 1 with idaydem 1, a sprinkler code of -3 as 0, and a soil
        // depth of -0.5 gives isoil -1.
        std::vector<std::string> lines; // in the log, in this order
    } cases[] = {
        {{{25, "2"}},
         {ff("  ** Daily Model                              **"),
          ff("     Daily SW demands use the monthly total   **"), "    iday       =        1",
          "    idaydem    =        1"}},
        {{{26, "2"}, {27, "12.5"}, {19, "0"}},
         {ff("  ** Wells                                 On **"),
          ff("  ** Maximum Constant Recharge (2)         On **"),
          "   ** Demand type = 1 (Historical Approach)    **",
          "      (Diversion are in *.ddm, wells in *.wem)  ", "    gwmaxrc    =    12.50"}},
        {{{26, "-1"}}, {ff("  ** Wells                            Skipped **")}},
        {{{26, "3"}, {19, "5"}, {29, "1"}, {30, "1"}},
         {ff("  ** Variable Maximum Recharge (3)         On **"),
          "   ** Demand type = 5 (Decreed Demand Approach) **",
          "      the sum of their surface water rights      ",
          ff("  ** Annual time series file (*.tsp)       On **"),
          ff("  ** Variable efficiency                   On **")}},
        {{{21, "1"}, {22, "3"}},
         {ff("  ** Datinp; Warning reoperation off"),
          ff("  ** Instream flow with reaches            On **")}},
        {{{23, "1"}, {24, "   C_ID"}},
         {ff("  ** Detailed call information             On **"),
          ff("  ** Detailed call ID            C_ID         **")}},
        {{{28, "-1"}, {29, "-1"}, {30, "-1"}, {31, "-3"}, {32, "-0.5"}},
         {ff("  ** DOZER Sediment file (*.sjr)      Skipped **"),
          ff("  ** Annual time series file (*.tsp)  Skipped **"),
          ff("  ** Variable efficicney              Skipped **"),
          ff("  ** Sprinklers                           Off **"),
          ff("  ** Soil Moisture                    Skipped **"), "    isprink    =        0",
          "    soild      =    -0.50", "    isoil      =       -1"}},
        {{{26, "1"}, {29, "1"}, {30, "1"}, {31, "2"}, {32, "2.5"}, {33, "4"}},
         {ff("  ** Sprinklers for Mutual Supply          On **"),
          ff("  ** Soil Moisture                         On **"),
          "  ** Significant figures on output         4 **"}},
        {{{26, "1"}, {29, "1"}, {30, "2"}, {31, "1"}},
         {ff("  ** Variable efficiency         Read but Off **"),
          ff("  ** Sprinklers for Max Supply             On **")}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        run(positional(c.over));
        std::string l = log();
        size_t at = 0;
        for (const auto& line : c.lines) {
            size_t p = l.find("\n" + line + "\n", at);
            EXPECT_NE(p, std::string::npos) << line;
            // The search goes on one place after the newline in front of the match, not after the
            // whole match. The newline that ends this line is then still there to begin the next
            // one, so two lines that follow each other directly are both found.
            if (p != std::string::npos) at = p + 1;
        }
    }
}

// Covers the values that the step works out from others. A soil depth of 0.0005 counts as none and
// leaves isoil at 0, 2.5 gives 1 and -0.5 gives -1. A negative ichk is passed on to iopout, as -25
// here, while ichk = 1 leaves iopout at 0 and switches on log_ioutn.
TEST_F(ControlFile, PositionalDerivedSwitches) {
    struct Case {
        std::map<int, std::string> over;
        int iday, idaydem, isoil, idemtyp, iopout, ioutn;
        float gwmaxrc;
    } cases[] = {
        {{{25, "2"}}, 1, 1, 0, 1, 0, 0, 0.0f},
        {{{32, "0.0005"}}, 0, 0, 0, 1, 0, 0, 0.0f},
        {{{32, "-0.5"}}, 0, 0, -1, 1, 0, 0, 0.0f},
        {{{32, "2.5"}, {29, "1"}, {30, "1"}}, 0, 0, 1, 1, 0, 0, 0.0f},
        {{{19, "3"}, {20, "-25"}}, 0, 0, 0, 3, -25, 0, 0.0f},
        {{{20, "1"}, {26, "2"}, {27, "7.5"}}, 0, 0, 0, 1, 0, 1, 7.5f},
    };
    for (const auto& c : cases) {
        // Set back before each run, so that a 1 found afterwards was set by this case.
        logging.log_ioutn = 0;
        run(positional(c.over));
        EXPECT_EQ(daycom.iday, c.iday);
        EXPECT_EQ(daycom.idaydem, c.idaydem);
        EXPECT_EQ(soilc.isoil, c.isoil);
        EXPECT_EQ(wel.idemtyp, c.idemtyp);
        EXPECT_EQ(ind.iopout, c.iopout);
        EXPECT_EQ(ind.ichk99, ind.ichk);
        EXPECT_EQ(logging.log_ioutn, c.ioutn);
        EXPECT_FLOAT_EQ(gwmaxrc, c.gwmaxrc);
    }
    // The log is not emptied between the cases, so the line from the case with ichk = -25 is still
    // there after the last one.
    EXPECT_TRUE(hasLine(log(), ff("  ** Check information at river node =") + " " +
                                   std::string(8, ' ') + "-25  **"));
}

TEST_F(ControlFile, PositionalFileEndingAfterLine18ReadsTheRestAsZero) {
    // Values of an earlier reading must not survive.
    run(positional({{19, "2"}, {23, "1"}, {26, "1"}, {29, "1"}, {30, "1"}, {32, "2.5"}}));
    EXPECT_EQ(soilc.isoil, 1);
    run(positional({}, 18));
    EXPECT_EQ(ind.icondem, 0);
    // A missing demand type is handled like a 0 in the file and becomes type 1.
    EXPECT_EQ(wel.idemtyp, 1);
    EXPECT_EQ(ind.icall, 0);
    EXPECT_EQ(charx.ccall, "");
    EXPECT_EQ(wel.iwell, 0);
    EXPECT_EQ(tsfilec.itsfile, 0);
    EXPECT_EQ(effmaxc.ieffmax, 0);
    EXPECT_FLOAT_EQ(soilc.soild, 0.0f);
    EXPECT_EQ(soilc.isoil, 0);
    EXPECT_EQ(ind.isigfig, 0);
    EXPECT_FALSE(io::isOpen(1));
}

// The switch adds debug lines around the test that turns the soil depth into isoil. It has to be
// set before run(), as the lines are written while the file is being read.
TEST_F(ControlFile, DebugSwitchIoutcShowsTheSoilTest) {
    logging.log_ioutc = 1;
    run(positional());
    std::string l = log();
    EXPECT_NE(l.find("\n   Datinp; soild, small = "), std::string::npos);
    // The isoil line appears twice in one run, with the number right-justified in its field;
    // countLines needs these blanks to be exact.
    EXPECT_EQ(countLines(l, ff("  Datinp; isoil = ") + " " + std::string(10, ' ') + "0"), 2);
}

// ---- the control-file step: stops -------------------------------------------------------------

TEST_F(ControlFile, PositionalStops) {
    const std::string kEnd = "  Stopped in Datinp";
    struct Case {
        const char* what;
        // A case that aims at a later check has to get past the earlier ones. Checks 4 and 5 use
        // ieffmax = 2 for this: with the sprinklers on, 2 satisfies checks 2 and 3, but soil
        // moisture and demand types 4 and 5 ask for exactly 1.
        std::map<int, std::string> over;
        // With fewer than 33 lines the file ends early. The message depends on the place: the end
        // among the two titles is reported as an end of file with the file name, the end among the
        // required numbers by getctl.
        int last;
        // Other lines may stand between the listed ones. For the left-justified year type only the
        // closing line is listed, as the explanation is tested on the screen in
        // UnknownYearTypeStops.
        std::vector<std::string> lines; // in the log, in this order
    } cases[] = {
        {"end before start",
         {{4, "1949"}},
         33,
         {"", kRule, "  Datinp; Problem the ending year 1949 is before the starting year 1950",
          "          Recommend you revise the control file (*.ctl)", kEnd}},
        {"left-justified year type", {{18, "WYR"}}, 33, {kEnd}},
        {"output unit 0",
         {{5, "0"}},
         33,
         {"", kRule,
          ff("  Datinp; Problem the control file gives an output unit code of") + " " +
              std::string(10, ' ') + "0",
          ff("          Accepted codes: 1 cfs, 2 af, 3 kaf,"),
          ff("          4 cfs daily & af monthly, 5 cms"), kEnd}},
        {"output unit 6",
         {{5, "6"}},
         33,
         {ff("  Datinp; Problem the control file gives an output unit code of") + " " +
              std::string(10, ' ') + "6",
          kEnd}},
        {"factor 0",
         {{11, "0.0"}},
         33,
         {"", kRule,
          ff("  Datinp; Problem the control file gives a factor of") + "   0.00000000    ",
          ff("          The factor (acre-feet in one cfs for one day)"),
          ff("          must be greater than 0 (e.g. 1.9835)"), kEnd}},
        {"factor negative",
         {{11, "-1.9835"}},
         33,
         {ff("          must be greater than 0 (e.g. 1.9835)"), kEnd}},
        {"demand type 6 with wells off",
         {{19, "6"}},
         33,
         {"   ** Demand type = 6   is not supported     **", kEnd}},
        {"check 1",
         {{29, "0"}, {30, "1"}},
         33,
         {"", kRule, ff("  Datinp; Problem max eff is on (ieffmax =1)"),
          ff("          but no max eff data file (itsfile <= 0)"), kEnd}},
        {"check 2",
         {{26, "1"}, {29, "1"}, {30, "0"}, {31, "1"}},
         33,
         {ff("  Datinp; For the sprinkler options"), ff("          Max supply (isprink=1) or "),
          ff("          Mutual supply (isprink=2)"),
          ff("          Max eff should be on (ieffmax =1) &"),
          ff("          Time series file on (itsfile>0)"), kEnd}},
        {"check 3",
         {{26, "0"}, {29, "1"}, {30, "1"}, {31, "2"}},
         33,
         {ff("  Datinp; For the sprinkler options"), ff("          Max supply (isprink=1) or "),
          ff("          Mutual supply (isprink=2)"),
          ff("          Wells should be on  (iwell =1 )"), kEnd}},
        {"check 4",
         {{26, "1"}, {29, "1"}, {30, "2"}, {31, "1"}, {32, "2.5"}},
         33,
         {ff("  Datinp; For soil moisture on (isoil   =1)"),
          ff("          Max eff should be on (ieffmax =1) &"),
          ff("          Time series file on  (itsfile >0)"), kEnd}},
        {"check 5",
         {{19, "4"}, {26, "1"}, {29, "1"}, {30, "2"}, {31, "1"}},
         33,
         {ff("  Datinp; For demand type = 4 or 5"),
          ff("          Max eff should be on (ieffmax =1)"), kEnd}},
        {"check 6 daily",
         {{10, "3"}, {25, "1"}},
         33,
         {"", kRule, ff("  Datinp; Problem daily or well option is on."),
          ff("          These reqiure the variable interv from the *.ctl"),
          ff("          file be a negative number"),
          ff("          Note a negative indicates a variable number of"),
          ff("          values are provided in the delay (*.dly) file"),
          ff("          a -999 allows a character format"),
          ff("          a -100 expects data as a decimal"), kEnd}},
        {"check 6 wells",
         {{10, "3"}, {26, "1"}},
         33,
         {ff("  Datinp; Problem daily or well option is on."), kEnd}},
        {"file ends after line 10",
         {},
         10,
         {kRule, "  Getcl; Stopped in Getctl, see the log file (*.log)"}},
        {"file ends after title 1",
         {},
         1,
         {"Positional title one" + std::string(60, ' '), "", kRule,
          " Datinp; Problem. End of file #    1 encountered", "   File name: " + path("x.ctl"),
          kEnd}},
        // The version reader has met the end already, and the file stays at its end: the
        // first line is missing.
        {"no data lines",
         {},
         0,
         {"", kRule, " Datinp; Problem. End of file #    1 encountered",
          "   File name: " + path("x.ctl"), kEnd}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        EXPECT_THROW(run(positional(c.over, c.last)), RunStop) << c.what;
        // The lines in order, the last one closing the log.
        const std::vector<std::string> got = testsupport::lines(log());
        size_t at = 0;
        for (const auto& line : c.lines) {
            while (at < got.size() && got[at] != line) ++at;
            EXPECT_LT(at, got.size()) << c.what << ": " << line;
            // Moves past the match so that a line listed twice has to occur twice. If a line was
            // not found, at goes beyond the end and the search loop no longer enters, so the
            // remaining lines fail without reading outside the vector.
            ++at;
        }
        // Equality means that the last listed line is also the last line of the log: nothing is
        // written once the step has stopped.
        EXPECT_EQ(at, got.size()) << c.what;
    }
}

// The counterpart of the stops above, with values close to the limits. With the daily switch or
// wells on, interv = 3 is refused but 0 and -999 pass, although the message asks for a negative
// number. Efficiency 2 passes with sprinklers as long as soil moisture is off and the demand type
// is not 4 or 5.
TEST_F(ControlFile, ChecksPassedWhenTheSwitchesFit) {
    const std::map<int, std::string> cases[] = {
        {{10, "0"}, {25, "1"}}, // daily with interv 0
        {{10, "-999"}, {26, "1"}},
        {{19, "5"}, {26, "1"}, {29, "1"}, {30, "1"}, {31, "1"}, {32, "2.5"}},
        {{19, "3"}, {26, "1"}, {29, "1"}, {30, "2"}, {31, "1"}}, // ieffmax 2 passes checks 2, 3
    };
    for (const auto& over : cases) {
        EXPECT_NO_THROW(run(positional(over)));
        EXPECT_FALSE(io::isOpen(1));
    }
}

// A name of "-1" in the response table means that no control file was given. The run stops with
// the same message as for an empty file, and the name is reported without a directory. run()
// cannot be used here, since it would put its own file name into the table.
TEST_F(ControlFile, ControlFileNotProvidedStops) {
    ind.infile = 1;
    charx.filename(2) = "-1";
    float gwmaxrc = 0.0f;
    EXPECT_THROW(datinp_ctl(20, gwmaxrc), RunStop);
    EXPECT_NE(log().find(" Datinp; Problem. End of file #    1 encountered\n   File name: -1\n"),
              std::string::npos);
}

// ---- the control-file step: keyed form --------------------------------------------------------

TEST_F(ControlFile, KeyedFileValues) {
    // The optional keys follow no particular order, yet together they have to satisfy the
    // consistency checks: the sprinklers need wells, the time series and efficiency 1, and demand
    // type 5 and soil moisture also need efficiency 1. The daily step and the wells need an interv
    // that is not positive, which the starting value -1 provides.
    run(keyed({{"Year_Type", "WYR"}, {"Time_Step", "Daily"}, {"Output_Units", "CFS-AF"}},
              "Reoperation_Control = 1\n"
              "Detailed_Output = -3\n"
              "Call_Switch = 1\n"
              "Call_ID = C_ID\n"
              "Annual_Time_Series = 1\n"
              "Variable_Efficiency = 1\n"
              "Sprinkler_Approach = 1\n"
              "Soil_Moisture_Depth = 3.5\n"
              "Significant_Figures = 2\n"
              "Instream_Flow_Type = 1\n"
              "Well_Control = 2\n"
              "Maximum_Stream_Loss = 4.25\n"
              "San_Juan_RIP = -1\n"
              "Demand_Type = 5\n"));
    EXPECT_EQ(sy1c.headin1(1), "Keyed title one");
    EXPECT_EQ(sy1c.headin1(2), "Keyed title two");
    EXPECT_EQ(ind.iystr, 1950);
    EXPECT_EQ(ind.iyend, 1960);
    // "Daily" sets only the time step. The daily demands taken from the monthly total need the
    // code 2, so idaydem stays 0.
    EXPECT_EQ(daycom.iday, 1);
    EXPECT_EQ(daycom.idaydem, 0);
    // The keyed form gives the type without blanks, and the step right-justifies it to the five
    // characters that year2 expects.
    EXPECT_EQ(names.cyr1, "  WYR");
    EXPECT_EQ(ind.iresop, 4);
    EXPECT_EQ(ind.iopflo, 1);
    EXPECT_EQ(ind.icondem, 5);
    EXPECT_EQ(wel.idemtyp, 5);
    EXPECT_EQ(dv2.ireopx, 1);
    EXPECT_EQ(ind.ichk, -3);
    EXPECT_EQ(ind.iopout, -3);
    EXPECT_EQ(ind.icall, 1);
    EXPECT_EQ(charx.ccall, "C_ID");
    EXPECT_EQ(tsfilec.itsfile, 1);
    EXPECT_EQ(effmaxc.ieffmax, 1);
    EXPECT_EQ(tsfilec.isprink, 1);
    EXPECT_FLOAT_EQ(soilc.soild, 3.5f);
    EXPECT_EQ(soilc.isoil, 1);
    EXPECT_EQ(ind.isigfig, 2);
    EXPECT_EQ(ifr.ireach, 1);
    EXPECT_EQ(wel.iwell, 2);
    EXPECT_FLOAT_EQ(gwmaxrc, 4.25f);
    EXPECT_EQ(sjripc.isjrip, -1);
    // No keys for these: the starting values stand.
    EXPECT_EQ(ind.interv, -1);
    EXPECT_FLOAT_EQ(ind.factor, 1.9835f);
    EXPECT_FLOAT_EQ(ind.fmo(1), 31.0f * 1.9835f); // October, cfs daily & af monthly
    EXPECT_FALSE(io::isOpen(1));
    // The time step is fetched as text and turned into a code afterwards, so the log shows the
    // word from the file and not the number 1.
    EXPECT_TRUE(hasLine(log(), "  GetCtlC; Data type " + pad("Time_Step", 24) +
                                   " Char*12 Value  = " + pad("Daily", 12)));
}

// The model values are global, and the keyed form has no keys for the factors and counts of the
// positional form. The step has to put the starting values back itself, or the factor 2.0 of the
// first file would be used with the second.
TEST_F(ControlFile, KeyedFileAfterAPositionalFileKeepsNoFactors) {
    run(positional({{6, "1"}, {8, "3"}, {9, "2"}, {10, "-100"}, {11, "2.0"}}));
    EXPECT_EQ(ind.moneva, 1);
    EXPECT_FLOAT_EQ(ind.rfacto1, 2.0f);
    run(keyed());
    EXPECT_EQ(ind.moneva, 0);
    EXPECT_EQ(ind.numpre, 0);
    EXPECT_EQ(ind.numeva, 0);
    EXPECT_EQ(ind.interv, -1);
    // These six start at the acre-feet factor, 1.9835, and the nine in the next list at 1.0.
    // wfacto is split between the lists: its copy with the 1 follows dfacto, the plain one is 1.
    const float starting[] = {ind.factor,  ind.rfacto,  ind.dfacto,
                              ind.rfacto1, ind.dfacto1, ind.wfacto1};
    for (float f : starting) EXPECT_FLOAT_EQ(f, 1.9835f);
    const float one[] = {ind.ffacto,  ind.cfacto,  ind.efacto,  ind.pfacto, ind.wfacto,
                         ind.ffacto1, ind.cfacto1, ind.efacto1, ind.pfacto1};
    for (float f : one) EXPECT_FLOAT_EQ(f, 1.0f);
}

TEST_F(ControlFile, KeyedSwitchTextsAccepted) {
    struct Case {
        const char* key;
        const char* text;
        // Points to the field of Ind that holds the code. The time step lives in daycom, a
        // different type, so such a pointer cannot reach it and nullptr marks those cases.
        int Ind::*member; // nullptr: daycom.iday
        int code;
    } cases[] = {
        {"Time_Step", "Monthly", nullptr, 0},
        {"Time_Step", "daily", nullptr, 1},
        {"Time_Step", "DAILY", nullptr, 1},
        {"Time_Step", "0", nullptr, 0},
        {"Time_Step", "1", nullptr, 1},
        {"Time_Step", "2", nullptr, 1}, // daily demands
        {"Output_Units", "cfs", &Ind::iresop, 1},
        {"Output_Units", "AF", &Ind::iresop, 2},
        {"Output_Units", "acft", &Ind::iresop, 2},
        {"Output_Units", "KAF", &Ind::iresop, 3},
        {"Output_Units", "cfs-af", &Ind::iresop, 4},
        {"Output_Units", "CFS_AF", &Ind::iresop, 4},
        {"Output_Units", "Cms", &Ind::iresop, 5},
        {"Output_Units", "3", &Ind::iresop, 3},
        {"Output_Units", "+2", &Ind::iresop, 2},
        {"Streamflow_Type", "2", &Ind::iopflo, 2},
        {"Streamflow_Type", "1", &Ind::iopflo, 1},
    };
    for (const auto& c : cases) {
        run(keyed({{c.key, c.text}}));
        // The words are matched without regard to case, and an integer may carry a plus sign, so
        // "+2" gives 2. Time step 2 is a code on input only and leaves iday at 1.
        int got = c.member ? ind.*c.member : daycom.iday;
        EXPECT_EQ(got, c.code) << c.key << " " << c.text;
    }
    run(keyed({{"Time_Step", "2"}})); // daily, with the daily demands from the monthly total
    EXPECT_EQ(daycom.iday, 1);
    EXPECT_EQ(daycom.idaydem, 1);
    // Demand_Type is not one of the required keys, so it is passed as an extra line. icondem keeps
    // the number of the file, while idemtyp turns 0 into 1 and keeps 3.
    for (const char* t : {"0", "3"}) {
        run(keyed({}, std::string("Demand_Type = ") + t + "\n"));
        EXPECT_EQ(ind.icondem, t[0] - '0');
        EXPECT_EQ(wel.idemtyp, t[0] == '0' ? 1 : 3);
    }
}

// Covers unknown words, codes just outside the range, and "1.0", which is refused because a code
// has to be written as an integer. The message repeats the text from the file and lists what would
// be accepted.
TEST_F(ControlFile, KeyedSwitchTextsRefused) {
    struct Case {
        const char* key;
        const char* text;
        const char* accepted;
    } cases[] = {
        {"Time_Step", "Weekly", "0, 1, 2, Monthly (0) or Daily (1)"},
        {"Time_Step", "3", "0, 1, 2, Monthly (0) or Daily (1)"},
        {"Output_Units", "MGD",
         "1 to 5, CFS (1), AF or ACFT (2), KAF (3), CFS-AF or CFS_AF (4), CMS (5)"},
        {"Output_Units", "0",
         "1 to 5, CFS (1), AF or ACFT (2), KAF (3), CFS-AF or CFS_AF (4), CMS (5)"},
        {"Output_Units", "1.0",
         "1 to 5, CFS (1), AF or ACFT (2), KAF (3), CFS-AF or CFS_AF (4), CMS (5)"},
        {"Streamflow_Type", "Natural", "1 or 2"},
        {"Streamflow_Type", "3", "1 or 2"},
        {"Demand_Type", "6", "0 to 5"},
        {"Demand_Type", "Historical", "0 to 5"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // keyed() drops keys that are not in its required list, so Demand_Type would never reach
        // the file through over, and the run would pass instead of stopping.
        std::string text = std::string(c.key) == "Demand_Type"
                               ? keyed({}, std::string("Demand_Type = ") + c.text + "\n")
                               : keyed({{c.key, c.text}});
        EXPECT_THROW(run(text), RunStop) << c.key << " " << c.text;
        std::string expect = "\n" + kRule + "\n" +
                             ff(std::string("  Datinp; Problem the control file value ") + c.key +
                                " = " + c.text + " is not recognised") +
                             "\n" + ff(std::string("          Accepted values: ") + c.accepted) +
                             "\n  Stopped in Datinp\n";
        std::string l = log();
        // The message has to be the end of the log, and the size test keeps the subtraction from
        // wrapping round if the log is shorter.
        EXPECT_TRUE(l.size() >= expect.size() &&
                    l.compare(l.size() - expect.size(), expect.size(), expect) == 0)
            << c.key << " " << c.text << "\n"
            << l;
    }
}

// Both limits are tried from either side: 1 and 9999 are accepted, -5 and 10000 are not. The
// accepted cases also keep the years in order, 1 to 1960 and 1950 to 9999, so that the separate
// order check does not stop them.
TEST_F(ControlFile, KeyedYearsOutsideOneTo9999Stop) {
    struct Case {
        const char* key;
        const char* value;
        bool stops;
    } cases[] = {
        {"Starting_Year", "-2147483648", true}, // the year before it would not be an int
        {"Starting_Year", "-5", true},
        {"Ending_Year", "10000", true},
        {"Ending_Year", "2147483647", true},
        {"Starting_Year", "1", false},
        {"Ending_Year", "9999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        // run() leaves the screen text in place, and a message from the case before must not be
        // taken for this one.
        screen.clear();
        const std::string text = keyed({{c.key, c.value}});
        if (!c.stops) {
            run(text);
            continue;
        }
        EXPECT_THROW(run(text), RunStop);
        const std::string msg = "\n" + kRule + "\n  Datinp; Problem the control file value " +
                                c.key + " = " + c.value +
                                "\n          is not a year from 1 to 9999"
                                "\n          Recommend you revise the control file (*.ctl)\n";
        EXPECT_TRUE(testsupport::has(log(), msg + "  Stopped in Datinp\n")) << log();
        EXPECT_TRUE(testsupport::has(screen, msg)) << screen;
    }
    // A year hidden by a "Stop" line stays 0 and passes this check.
    std::string text = keyed();
    // The line has 21 characters with its newline: 13 for the key, 3 for the equal sign and its
    // blanks, 4 for the year and 1 for the newline. It is added again after the "Stop" line, where
    // the search does not reach it.
    text.erase(text.find("Starting_Year = 1950\n"), 21);
    run(text + "Stop\nStarting_Year = 1950\n");
    EXPECT_EQ(ind.iystr, 0);
    EXPECT_EQ(ind.iyend, 1960);
}

TEST_F(ControlFile, KeyedStopLineHidesTheKeysAfterIt) {
    std::string text = keyed();
    // Streamflow_Type and Well_Control come after the "Stop" line.
    text.replace(text.find("Streamflow_Type"), 0, "Stop\n");
    run(text + "Well_Control = 1\n");
    // The hidden key is a required one, yet the run goes on with 0, a value that would be refused
    // if it were written in the file. Only a text that is found is tested against the accepted
    // list.
    EXPECT_EQ(ind.iopflo, 0);
    EXPECT_EQ(wel.iwell, 0);
    std::string l = log();
    EXPECT_TRUE(hasLine(l, "  GetCtlC; Data type " + pad("Well_Control", 24) + " NOT FOUND"));
    EXPECT_EQ(l.find("Streamflow_Type"), std::string::npos); // required: nothing written

    // A blank line before Output_Units leaves the unit code 0, which is refused.
    text = keyed();
    // In the keyed form a blank line ends the search just as "Stop" does, whereas the positional
    // reader skips blank lines. Because no text is found, the stop comes from the later test of
    // the unit code and not from the list of accepted words.
    text.replace(text.find("Output_Units"), 0, "\n");
    EXPECT_THROW(run(text), RunStop);
    EXPECT_NE(log().find(ff("  Datinp; Problem the control file gives an output unit code of")),
              std::string::npos);

    // A hidden title does not keep the title of an earlier reading.
    run(positional());
    // The text is written out because keyed() would put Title_1 at the top, and here it has to
    // stand behind the "Stop" line. The positional run before it leaves a title in headin1 that
    // the step must blank.
    run("Title_2 = Second\nStarting_Year = 1950\nEnding_Year = 1960\nTime_Step = 0\n"
        "Year_Type = CYR\nOutput_Units = 1\nStreamflow_Type = 1\nStop\nTitle_1 = Hidden\n");
    EXPECT_EQ(sy1c.headin1(1), "");
    EXPECT_EQ(sy1c.headin1(2), "Second");
    EXPECT_EQ(ind.iystr, 1950);
}

// Unlike the words for the time step and the units, the year type is case-sensitive. "wyr" is
// right-justified before the test, so the message shows it with two blanks in front, after the
// single blank that follows "Not".
TEST_F(ControlFile, KeyedYearType) {
    run(keyed({{"Year_Type", "IYR"}}));
    EXPECT_EQ(names.cyr1, "  IYR");
    EXPECT_EQ(daycom.imstr, 11);
    EXPECT_THROW(run(keyed({{"Year_Type", "wyr"}})), RunStop);
    EXPECT_TRUE(hasLine(screen, "     Not   wyr"));
}
