// Opening time-series files: naming and opening, the header check (dummy files, units, year
// type), the search for the study's start and the identifier count of monthly files.
#include "support.h"

#include <cstdio>

#include "control/control.h"
#include "timeseries/timeseries.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;

constexpr int kTs = 3;   // unit of the time-series file
constexpr int kRsp = 20; // unit of the response file

// A header record in its columns: months and years, units and year type right-aligned in their
// 5-column fields unless the text given fills the field.
std::string hdr(int m1, int y1, int m2, int y2, const char* units, const char* yt) {
    // The format yields 35 columns and a line end: ten for the first month and year, five for the
    // dash, ten for the second pair, then five each for units and year type. Units therefore stand
    // in columns 26-30 and the year type in 31-35. The widths are minimums, so a longer text would
    // push what follows it to the right.
    char b[64];
    // With 1, 1950, 12, 1952, "CFS" and "CYR" this gives "    1/1950  -     12/1952  CFS  CYR". A
    // five-character text such as " wYr " keeps its own blanks, which lets a test place the word
    // anywhere in the field.
    std::snprintf(b, sizeof b, "%5d/%4d  -  %5d/%4d%5s%5s\n", m1, y1, m2, y2, units, yt);
    return b;
}
// A standard monthly record: year, identifier in columns 6-17, values.
std::string rec(int year, const char* id) {
    char b[64];
    // The two values follow the identifier in columns 18-25 and 26-33. The text ends in a line
    // end, so a test comparing it with a line read back must add or remove that character.
    std::snprintf(b, sizeof b, "%4d %-12s%8.1f%8.1f\n", year, id, 1.0, 2.0);
    return b;
}

// The normal monthly file: leading comments, the header, a comment after it, three years.
const std::string kMonthly = "#FileFormatVersion 2\n# base flows\n" +
                             hdr(1, 1950, 12, 1952, "CFS", "CYR") + "# after the header\n" +
                             rec(1950, "STA1") + rec(1950, "STA2") + rec(1951, "STA1") +
                             rec(1951, "STA2") + rec(1952, "STA1") + rec(1952, "STA2");

} // namespace

// Fixture that drives the code at two depths. open and openNext run chekpor, which takes a file
// name through the path, the header check and the search for the start; check writes a file, opens
// it itself and runs chekts alone. A file that is used stays open on unit 3, so the next line read
// shows where the call left it, and the test then closes the unit.
class TimeseriesOpen : public ModelTest {
  protected:
    // Arguments of one chekpor call. The defaults describe a monthly file of kind 3 with a study
    // starting in January 1951, and a case names just the fields it changes. Designated
    // initializers must follow the order of declaration, so a new field placed between others
    // restricts how the tables may be written.
    struct Call {
        int nann = 0, ioptiox = 0, nx = 1, iystr = 1951, imstr = 1, idayx = 0, ityp = 3;
        const char* cyr1 = "  CYR";
    };
    // What a call hands back. The -9 values are none of the expected results, so an output the
    // call failed to set shows up in the comparison. idummy is expected to be 0 for a file that is
    // used and 1 for one that is not.
    struct Result {
        int idummy = -9;
        float c = -9.0f;
        int nfmt = -9;
    };

    // The slash at the end matters, because the directory and the name are joined as they stand:
    // with the name a.rim the caller gets back the same text as path("a.rim").
    FStr<256> fpath() const { return FStr<256>(dir.string() + "/"); }
    // The log writes file names at their full width of 256 characters, so an expected line must
    // carry the trailing blanks as well.
    std::string full(const std::string& name) const { return pad(path(name), 256); }

    // chekpor with the name from the response table.
    Result open(const std::string& name, const Call& a) {
        Result r;
        // chekpor takes the name as a variable it can change, so it gets a local copy and the
        // case's own text stays as it was.
        FStr<256> filena = name;
        const FStr<5> cyr1 = a.cyr1;
        // The 1 ahead of idummy selects the name given in filena; openNext passes 0 there and has
        // the name read from unit 20 instead.
        chekpor(kRsp, kTs, ind.nlog, a.nann, a.ioptiox, a.nx, a.iystr, a.imstr, a.idayx, a.ityp,
                r.c, cyr1, ind.maxfn, 1, r.idummy, r.nfmt, fpath(), filena);
        return r;
    }
    // chekpor with the name from the next line of the sequential response file on unit 20.
    Result openNext(const Call& a, FStr<256>& filena) {
        // The caller's filena is handed on by reference, so a test can see which name the call put
        // there. Each call uses up one line of the response file, which makes the order of calls
        // in a test significant.
        Result r;
        const FStr<5> cyr1 = a.cyr1;
        chekpor(kRsp, kTs, ind.nlog, a.nann, a.ioptiox, a.nx, a.iystr, a.imstr, a.idayx, a.ityp,
                r.c, cyr1, ind.maxfn, 0, r.idummy, r.nfmt, fpath(), filena);
        return r;
    }
    // The header check alone on a file of the given text.
    Result check(const std::string& text, int ityp = 3, const char* cyr1 = "  CYR") {
        file("h.txt", text);
        // EXPECT is used because the ASSERT macros return without a value on failure, which a
        // function returning a Result cannot do. The same holds for the reading in next.
        EXPECT_EQ(io::open(kTs, path("h.txt"), io::Status::Old), IoStat::Ok);
        Result r;
        chekts(ind.nlog, kTs, ityp, r.c, r.idummy, FStr<5>(cyr1));
        return r;
    }
    // Reads one line to find out where a unit stands. This moves the unit forward, so it can be
    // done once for each position tested; the line comes back without its line end.
    std::string next(int unit = kTs) {
        std::string l;
        EXPECT_EQ(io::readLine(unit, l), IoStat::Ok);
        return l;
    }
};

// ---- opening and positioning ------------------------------------------------------------------

TEST_F(TimeseriesOpen, PositionsAtTheFirstRecordOfTheStart) {
    // The expected next record is the real test of positioning: the status alone would not tell a
    // file left at the start month from one left a record too early or too late.
    struct Case {
        const char* what;
        std::string text;
        Call call;
        std::string next; // the record read after chekpor
        int nfmt;
    };
    // Two stations for each of two months. With a start in month 2 the search must pass both
    // January records and stop at STA1 of February, the first of the two that match.
    const std::string daily = hdr(1, 1950, 12, 1950, "CFS", "CYR") +
                              "1950  1 STA1 1.0\n1950  1 STA2 1.0\n1950  2 STA1 2.0\n"
                              "1950  2 STA2 2.0\n";
    // These records hold year, month and day. A start in month 2 passes the two days of January
    // and leaves the file at the first day of February.
    const std::string call = hdr(1, 1950, 12, 1950, "CFS", "CYR") +
                             "1950 1 1 100.\n1950 1 2 100.\n1950 2 1 200.\n";
    // A format version of 2 is expected just for the files whose leading comments hold the
    // FileFormatVersion line; the others give 0, including the average-year file, which has a
    // comment but not that one. With the default start of 1951 the monthly fixture passes two
    // records of 1950 and stops at STA1 of 1951.
    const Case cases[] = {
        {"monthly, start year in the middle", kMonthly, {}, rec(1951, "STA1"), 2},
        {"monthly, start year first", kMonthly, {.iystr = 1950}, rec(1950, "STA1"), 2},
        {"monthly, start year last", kMonthly, {.iystr = 1952}, rec(1952, "STA1"), 2},
        {"no comments at all", hdr(1, 1950, 12, 1951, "CFS", "CYR") + rec(1950, "A") +
                                   rec(1951, "A"),
         {}, rec(1951, "A"), 0},
        {"blank line before the start year", hdr(1, 1950, 12, 1951, "CFS", "CYR") +
                                                 rec(1950, "A") + "\n" + rec(1951, "A"),
         {}, rec(1951, "A"), 0},
        // An average-year file is not searched: records of any year follow the header.
        {"average year", "#c\n" + hdr(1, 1990, 12, 1990, "CFS", "CYR") + "#c\n" +
                             rec(1990, "A") + rec(1990, "B"),
         {.nann = 1, .iystr = 1951}, rec(1990, "A"), 0},
        {"search mode without a search", hdr(1, 1990, 12, 1990, "CFS", "CYR") + rec(1990, "A"),
         {.idayx = 7}, rec(1990, "A"), 0},
        {"daily, start month", daily, {.iystr = 1950, .imstr = 2, .idayx = 1, .ityp = 13},
         "1950  2 STA1 2.0", 0},
        {"downstream call, start month", call, {.iystr = 1950, .imstr = 2, .idayx = 2, .ityp = 51},
         "1950 2 1 200.", 0},
    };
    // The cases reuse one file name and one unit, so the unit is closed at the end of each turn
    // before the file is written again.
    for (const auto& c : cases) {
        file("x.rim", c.text);
        Result r = open("x.rim", c.call);
        EXPECT_EQ(r.idummy, 0) << c.what;
        EXPECT_EQ(r.c, 0.0f) << c.what;
        EXPECT_EQ(r.nfmt, c.nfmt) << c.what;
        ASSERT_TRUE(io::isOpen(kTs)) << c.what;
        // The expected records built by rec end in a line end and the literal ones do not, so both
        // sides are brought to the form with one before they are compared.
        EXPECT_EQ(next() + "\n", c.next + (c.next.back() == '\n' ? "" : "\n")) << c.what;
        io::close(kTs);
    }
    // The log is looked at once, after the loop, and holds the lines of all the cases. The header
    // echo sought here is that of the monthly fixture.
    std::string l = log();
    EXPECT_TRUE(has(l, "\n     " + full("x.rim") + "\n"));
    EXPECT_TRUE(has(l, "\n  Chekts\n    1 1950        12 1952  CFS  CYR\n"
                       "  Chekts; cyr1X = CYR  \n"));
    EXPECT_FALSE(has(l, "dummy"));
}

TEST_F(TimeseriesOpen, ReportsDummyFiles) {
    // The flags say which of the two routines reports the dummy. No case expects both messages,
    // and the two cases that merely name a file expect neither.
    struct Case {
        const char* what;
        const char* name;
        const char* text; // nullptr: no such file
        Call call;
        bool opened;        // the file reached the header check
        bool chekporDummy;  // chekpor's dummy message
        bool chektsDummy;   // the header check's dummy message
        bool notFound = false; // the warning that a named file was not found
    };
    const std::string before = hdr(1, 1950, 12, 1952, "CFS", "CYR") + rec(1950, "A") +
                               rec(1951, "A") + rec(1952, "A");
    // The record of year 0 stands ahead of the one for 1955. With a start of 1955 the file is
    // still expected to be a dummy, so the search must not go on past year 0 to the matching
    // record.
    const std::string year0 = hdr(1, 1950, 12, 1952, "CFS", "CYR") + rec(1950, "A") +
                              rec(0, "A") + rec(1955, "A");
    // The header is real and the header check accepts it; it is the lack of any record behind it
    // that makes chekpor report the dummy.
    const std::string hdrOnly = "#c\n" + hdr(1, 1950, 12, 1952, "CFS", "CYR") + "# end\n";
    // The first three files have no usable header, so chekts reports them. Those with a good
    // header but no usable records, and those with no file at all, are reported by chekpor.
    const Case cases[] = {
        {"blank header", "x.rim", "\n1950 A 1.0\n", {}, true, false, true},
        {"empty file", "x.rim", "", {}, true, false, true},
        {"comments only", "x.rim", "#FileFormatVersion 2\n# nothing\n", {}, true, false, true},
        {"header and comments only", "x.rim", hdrOnly.c_str(), {}, true, true, false},
        // Every record lies before the start year: the file is not used.
        {"records before the start", "x.rim", before.c_str(), {.iystr = 1960}, true, true,
         false},
        {"year 0 before the start", "x.rim", year0.c_str(), {.iystr = 1955}, true, true, false},
        {"not provided", "-1", nullptr, {}, false, true, false},
        {"missing file", "gone.rim", nullptr, {}, false, true, false, true},
        {"named only", "x.rim", before.c_str(), {.ioptiox = 1}, false, false, false},
        {"no items", "x.rim", before.c_str(), {.nx = 0}, false, false, false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir / "x.rim");
        if (c.text) file(c.name, c.text);
        // The log grows over the whole test, so its length is noted first and only the part added
        // by this case is searched. Without that, a message from an earlier case would satisfy a
        // later one.
        size_t from = log().size();
        Result r = open(c.name, c.call);
        std::string l = log().substr(from);
        EXPECT_EQ(r.idummy, 1) << c.what;
        EXPECT_FALSE(io::isOpen(kTs)) << c.what;
        // The name "-1" is logged as written, while any other name has the directory put in front
        // of it.
        std::string name = std::string(c.name) == "-1" ? pad("-1", 256) : full(c.name);
        EXPECT_TRUE(has(l, "     " + name + "\n")) << c.what;
        // Comparing the search result with the flag checks both ways: the line must be there when
        // the flag is set and must be absent when it is not.
        EXPECT_EQ(has(l, "  Chekts\n"), c.opened) << c.what;
        EXPECT_EQ(has(l, "  Chekpor; FYI, A dummy (blank) file determined for \n"
                         "           file: " + name + "\n"),
                  c.chekporDummy)
            << c.what;
        EXPECT_EQ(has(l, "  Chekts; FYI, A dummy (blank) file determined for \n"
                         "          file: Base Streamflow File - Monthly (*.rim)       \n"),
                  c.chektsDummy)
            << c.what;
        // The factor of -1 is expected just where the header check itself found the dummy. The
        // other cases leave the factor unchecked.
        if (c.chektsDummy) {
            EXPECT_EQ(r.c, -1.0f) << c.what;
        }
        // A name that is not "-1" and not found: the name as written and the path looked for.
        EXPECT_EQ(has(l, "  Chekpor; Warning the response file names gone.rim was not found:\n"
                         "           " + path("gone.rim") +
                             " does not exist; the run goes on without it\n"),
                  c.notFound)
            << c.what << "\n" << l;
    }
}

TEST_F(TimeseriesOpen, TakesTheNameFromTheNextLineOfASequentialResponseFile) {
    // Both files hold the same data and the response file lists three names, so the four calls
    // below meet a file that is used, a file that is not provided, a file that is merely named,
    // and the end of the list.
    file("a.rim", kMonthly);
    file("b.rim", kMonthly);
    file("r.rsp", "a.rim\n-1\nb.rim\n");
    ASSERT_EQ(io::open(kRsp, path("r.rsp"), io::Status::Old), IoStat::Ok);
    // An old name is left in the variable to show that the line read from the response file
    // replaces it.
    FStr<256> filena = "stale";

    Result r = openNext({}, filena);
    EXPECT_EQ(r.idummy, 0);
    EXPECT_EQ(filena.trim(), path("a.rim"));
    // The record loses its last character, the line end, to match the line as read. The expected
    // record is the first of 1951, so the search works the same way when the name comes from the
    // response file.
    EXPECT_EQ(next(), rec(1951, "STA1").substr(0, rec(1951, "STA1").size() - 1));

    r = openNext({}, filena);
    // A line of "-1" gives a dummy and is still used up, since the call after it gets b.rim.
    EXPECT_EQ(r.idummy, 1);
    EXPECT_EQ(filena.trim(), "-1");

    // Named only: the line is used up and logged, the file stays closed.
    r = openNext({.ioptiox = 1}, filena);
    EXPECT_EQ(r.idummy, 1);
    EXPECT_FALSE(io::isOpen(kTs));
    EXPECT_EQ(filena.trim(), path("b.rim"));
    std::string l = log();
    EXPECT_TRUE(has(l, "     " + full("a.rim") + "\n"));
    EXPECT_TRUE(has(l, "     " + pad("-1", 256) + "\n"));
    EXPECT_TRUE(has(l, "     " + full("b.rim") + "\n"));

    // The response file has no more lines.
    EXPECT_THROW(openNext({}, filena), RunStop);
    EXPECT_TRUE(has(log(), " Chekpor.f; End of file #   20 encountered\n"
                           "   File name: " + pad("*.rsp", 256) + "\n  Stopped in Chekpor\n"));
    // The screen is compared as a whole, so the details of the failure must go to the log and the
    // screen must show just the stop.
    EXPECT_EQ(screen, "  Stopped in Chekpor, see log file (*.log)\n Stop 1\n");
}

TEST_F(TimeseriesOpen, StopsWhenTheFileStartsAfterTheStudy) {
    struct Case {
        const char* what;
        std::string text;
        Call call;
        std::string lines;
    };
    // The first record is of 1953 and the study starts in 1951, so nothing in the file can serve
    // the first two years.
    const std::string monthly = hdr(1, 1953, 12, 1954, "CFS", "CYR") + rec(1953, "A");
    // The first record is of the start year but of month 3, while the study starts in month 2.
    // Comparing years alone would let this file through.
    const std::string daily = hdr(1, 1950, 12, 1950, "CFS", "CYR") + "1950  3 A 1.0\n";
    // The search for June 1950 passes the January record and then meets January 1951. The message
    // names that later record, 1951 and 1, and not the first one in the file.
    const std::string call = hdr(1, 1950, 12, 1950, "CFS", "CYR") + "1950 1 1 5.\n1951 1 1 5.\n";
    const Case cases[] = {
        {"monthly", monthly, {}, "  Chekpor; Problem with standard monthly file:\n"
                                 "          " + full("x.rim") + "\n"
                                 "           The simulation start year  1951\n"
                                 "           is outside the period of record provided   1953\n"},
        {"daily, later month of the start year", daily,
         {.iystr = 1950, .imstr = 2, .idayx = 1, .ityp = 13},
         "  Chekpor; Problem with standard daily file: \n"
         "          " + full("x.rim") + "\n"
         "           The simulation start year & month         1950    2\n"
         "           is outside the period of record provided  1950    3\n"},
        {"downstream call", call, {.iystr = 1950, .imstr = 6, .idayx = 2, .ityp = 51},
         "  Chekpor; Problem with downstream call daily file: \n"
         "          " + full("x.rim") + "\n"
         "           The simulation start year & month         1950    6\n"
         "           is outside the period of record provided  1951    1\n"},
    };
    for (const auto& c : cases) {
        file("x.rim", c.text);
        size_t from = log().size();
        // The screen is compared as a whole below, so the text of the case before must go first.
        screen.clear();
        // The stop arrives here as an exception, which lets one test run through several stops.
        // The log and the screen are then read for what was written before it.
        EXPECT_THROW(open("x.rim", c.call), RunStop) << c.what;
        EXPECT_TRUE(has(log().substr(from), c.lines + "  Stopped in Chekpor\n")) << c.what;
        EXPECT_EQ(screen, "  Stopped in Chekpor, see log file (*.log)\n Stop 1\n") << c.what;
    }
}

TEST_F(TimeseriesOpen, StopsOnARecordThatCannotBeReadDuringTheSearch) {
    struct Case {
        const char* what;
        std::string text;
        Call call;
        std::string echo; // what follows "   Problem record (next line):"
    };
    // The record of 1950 is passed over in the search for 1951, and the comment is then read as if
    // it were a record. Comments are accepted ahead of the data but not among them.
    const std::string midComment = hdr(1, 1950, 12, 1952, "CFS", "CYR") + rec(1950, "A") +
                                   "# a note among the data\n" + rec(1951, "A");
    const std::string badYear = hdr(1, 1950, 12, 1952, "CFS", "CYR") + "19x0 A 1.0\n";
    // The file ends in January and the study starts in March. For this kind of file that is a
    // stop, unlike the monthly file that ends before the start, which counts as a dummy.
    const std::string shortCall = hdr(1, 1950, 12, 1950, "CFS", "CYR") + "1950 1 1 5.\n";
    // The log repeats the line that failed, padded to 256 characters. Where the file has ended
    // there is no line to repeat, so the end-of-file message stands in its place.
    const Case cases[] = {
        {"comment line among the data", midComment, {},
         pad("# a note among the data", 256) + "\n"},
        {"year not a number", badYear, {}, pad("19x0 A 1.0", 256) + "\n"},
        // A downstream call file must reach the start month.
        {"downstream call ends early", shortCall,
         {.iystr = 1950, .imstr = 3, .idayx = 2, .ityp = 51},
         " Chekpor.f; End of file #    3 encountered\n   File name: " + full("x.rim") + "\n"},
    };
    for (const auto& c : cases) {
        file("x.rim", c.text);
        size_t from = log().size();
        EXPECT_THROW(open("x.rim", c.call), RunStop) << c.what;
        EXPECT_TRUE(has(log().substr(from), " Chekpor.f; Problem reading file #    3\n"
                                            "   File name: " + full("x.rim") + "\n"
                                            "   Problem record (next line):\n" +
                                                c.echo + "  Stopped in Chekpor\n"))
            << c.what << "\n"
            << log().substr(from);
    }
}

// ---- the header check -------------------------------------------------------------------------

TEST_F(TimeseriesOpen, TurnsEachUnitIntoItsFactor) {
    // The factor is compared exactly, so the code must arrive at the same single-precision value
    // as the constant here. A factor of 0 is the result for data that are used as read.
    struct Case {
        const char* units;
        int ityp;
        float coeff;
        const char* line;    // a line of the log that names the outcome
        const char* without; // a line that must not be there (or nullptr)
    };
    // The log's example is worked for a month of 30 days: 500 / (1.9835 * 30) = 500 / 59.505 =
    // 8.4027.
    const char* afLine = "          Therefore a data value of 500 ACFT is       8.4027  CFS\n";
    // The same unit gives different factors by kind of file: ACFT gives 1.9835 for kind 4 but 0
    // for kind 7. Units are accepted in either letter case and anywhere in their field, and the
    // log shows them in capitals from the left. For inches the factor is 1/12, so the log's
    // example of 500 becomes 41.6667.
    const Case cases[] = {
        {" ACFT", 4, 1.9835f, afLine, nullptr},
        {"acft ", 4, 1.9835f, afLine, nullptr},
        {"   AF", 4, 1.9835f,
         "          Therefore a data value of 500 AF   is       8.4027  CFS\n", nullptr},
        {" AF/M", 4, 1.9835f,
         "          Unit Conversion Factor = 1.0 divided by   1.9835\n", nullptr},
        // Storage files: acre-feet are used as read, af/month is still a volume per month.
        {" af/m", 7, 1.9835f, "  Chekts; Units provided = AF/M  for file type    7\n", nullptr},
        {" ACFT", 7, 0.0f, "  Chekts; Units provided = ACFT  for Chekts file type    7\n",
         nullptr},
        {"   AF", 16, 0.0f, "  Chekts; Units provided = AF    for Chekts file type   16\n",
         nullptr},
        {" ACFT", 24, 0.0f, "for Chekts file type   24\n", nullptr},
        {"   af", 25, 0.0f, "for Chekts file type   25\n", nullptr},
        {"  CFS", 3, 0.0f, "  Chekts; Units provided = CFS   for Chekts file type    3\n",
         nullptr},
        {"cfs  ", 3, 0.0f, "          Therefore a data value of 500 is 500 for internal"
                           " calculations\n", nullptr},
        {"   FT", 1, 0.0f, "  Chekts; Units provided = FT    for Chekts file type    1\n",
         nullptr},
        {"   NA", 31, 0.0f, "  Chekts; Units provided = NA    for Chekts file type   31\n",
         nullptr},
        {"   IN", 2, 1.0f / 12.0f, "          Unit Conversion Factor =   0.0833\n", nullptr},
        {"  in ", 2, 1.0f / 12.0f,
         "          Therefore a data value of 500 IN   is      41.6667   FT\n", nullptr},
        // Mixed-unit files ignore the unit given.
        {"  XYZ", 18, 0.0f,
         "  Chekts; Units provided = XYZ   for file type   18\n"
         "          This file has data with various units included\n",
         nullptr},
        {"     ", 88, 0.0f, "  Chekts; Units provided =       for file type   88\n",
         "          This file has data with various units included\n"},
    };
    for (const auto& c : cases) {
        size_t from = log().size();
        Result r = check(hdr(1, 1950, 12, 1952, c.units, "CYR") + rec(1950, "A"), c.ityp);
        std::string l = log().substr(from);
        EXPECT_EQ(r.idummy, 0) << c.units << " " << c.ityp;
        EXPECT_EQ(r.c, c.coeff) << c.units << " " << c.ityp;
        EXPECT_TRUE(has(l, c.line)) << c.units << " " << c.ityp << "\n" << l;
        // Kinds 18 and 88 both accept a unit that is not in the list, but the remark about various
        // units belongs to kind 18 alone. The blank unit of kind 88 checks that it is left out
        // there.
        if (c.without) {
            EXPECT_FALSE(has(l, c.without)) << c.units << " " << c.ityp;
        }
        // After the header check the unit must stand at the first data record: neither still at
        // the header nor one record too far.
        EXPECT_EQ(next(), rec(1950, "A").substr(0, rec(1950, "A").size() - 1));
        io::close(kTs);
    }
}

TEST_F(TimeseriesOpen, StopsOnAUnitThatIsNotRecognised) {
    // Each pair holds the header's field and the way the log shows it: two blanks, then the unit
    // moved to the left of five columns. "  GPM" thus appears as "  GPM  ". The blank unit stops
    // the run here because the header has a period and a year type, so it is no dummy.
    const char* cases[][2] = {{"  GPM", "  GPM  "}, {"     ", "       "}, {"    %", "  %    "}};
    for (const auto& c : cases) {
        size_t from = log().size();
        screen.clear();
        // The year type and the months of this header are right, so the unit is the one thing left
        // that can stop the run.
        EXPECT_THROW(check(hdr(1, 1950, 12, 1952, c[0], "CYR"), 3), RunStop) << c[0];
        EXPECT_TRUE(has(log().substr(from),
                        " Chekts.f; Problem reading file #    3\n"
                        "   File name: Base Streamflow File - Monthly (*.rim)       \n"
                        "   The unit provided is not recognized\n"
                        "   Recommend you check the unit type specified\n"
                        "   and the data file for correct format. (Note the\n"
                        "   data can be upper or lower case)\n"
                        "   Unit provided:\n" +
                            std::string(c[1]) +
                            "\n\n   Recognized unit types are (caps only):\n"
                            "   AF/M\n   ACFT\n     AF\n    CFS\n     FT\n     IN\n      %\n"
                            "       \n  Stopped in Chekts\n"))
            << c[0] << "\n"
            << log().substr(from);
        EXPECT_EQ(screen, "  Stopped in Chekts, see log file (*.log)\n Stop 1\n");
    }
}

TEST_F(TimeseriesOpen, ChecksTheYearType) {
    struct Case {
        int m1, m2;
        const char* yt; // the header's field
        const char* cyr1;
        int ityp;
        bool matches;
    };
    // A match takes two things: the same word as the control data, in any letter case or position,
    // and the months belonging to it, which are 1 to 12 for CYR, 10 to 9 for WYR and 11 to 10 for
    // IYR. " CYRX" fails because the whole field is compared, not just three letters. Kind 18
    // drops the test of months but keeps that of the word.
    const Case cases[] = {
        {1, 12, "  CYR", "  CYR", 3, true},
        {1, 12, "  cyr", "  CYR", 3, true},
        {1, 12, "CYR  ", "  CYR", 3, true},
        {10, 9, " wYr ", "  WYR", 3, true},
        {11, 10, "  IYR", "  IYR", 3, true},
        {1, 12, "  WYR", "  CYR", 3, false},
        {10, 9, "  WYR", "  CYR", 3, false},
        {10, 12, "  CYR", "  CYR", 3, false}, // a calendar-year file runs January to December
        {1, 11, "  CYR", "  CYR", 3, false},
        {10, 8, "  WYR", "  WYR", 3, false},
        {11, 9, "  IYR", "  IYR", 3, false},
        {1, 12, " CYRX", "  CYR", 3, false},
        // The annual time-series file is not held to the months of its year type.
        {10, 9, "  CYR", "  CYR", 18, true},
        {1, 12, "  WYR", "  CYR", 18, false},
    };
    // An accepted file stays open and is closed here. A rejected one ends in an exception, and the
    // unit is then taken over by the opening in the next case.
    for (const auto& c : cases) {
        size_t from = log().size();
        const std::string text = hdr(c.m1, 1950, c.m2, 1952, "CFS", c.yt) + rec(1950, "A");
        // Several cases share the same year type, so the months and the kind go into the failure
        // text to tell them apart.
        const std::string what = std::string(c.yt) + "|" + c.cyr1 + " " + std::to_string(c.m1) +
                                 "-" + std::to_string(c.m2) + " kind " + std::to_string(c.ityp);
        if (c.matches) {
            Result r = check(text, c.ityp, c.cyr1);
            EXPECT_EQ(r.idummy, 0) << what;
            io::close(kTs);
        } else {
            EXPECT_THROW(check(text, c.ityp, c.cyr1), RunStop) << what;
            EXPECT_TRUE(has(log().substr(from),
                            "  Chekts; Year type is does not match control data in \n"))
                << what;
        }
    }
}

TEST_F(TimeseriesOpen, ListsTheHeaderOfAFileWithTheWrongYearType) {
    // The header's texts are in small letters and off their usual columns, while the log shows
    // them in capitals from the left. The expected year type is printed as it was passed, with its
    // leading blanks, which is why the last two lines of the listing align differently.
    EXPECT_THROW(check(hdr(10, 1950, 9, 1952, "acft", " wyr "), 4, "  CYR"), RunStop);
    EXPECT_TRUE(has(log(), "  Chekts; cyr1X = CYR  \n"));
    EXPECT_TRUE(has(log(), "  Chekts; Year type is does not match control data in \n"
                           "          file Direct Flow Demand File - Monthly (*.ddm)    \n"
                           "  Beginning month:    10\n"
                           "  Beginning year:   1950\n"
                           "  Ending month:        9\n"
                           "  Ending year:      1952\n"
                           "  Unit:              ACFT \n"
                           "  Year type read:    WYR  \n"
                           "  Year expected:       CYR\n"
                           "  Stopped in Chekts\n"));
    EXPECT_EQ(screen, "  Stopped in Chekts, see log file (*.log)\n Stop 1\n");
}

TEST_F(TimeseriesOpen, DummyHeaders) {
    struct Case {
        const char* what;
        std::string text;
        bool noHeader; // the file ends before a header: nothing to echo
        bool version;  // the format version is read first, as when the file is opened by name
    };
    // A header counts as a dummy when its first month and first year add up to 0 and it has no
    // year type: 0 + 0 does, and so does 1 + (-1). Blank columns read as zeros, so the header with
    // a unit alone falls under the same rule.
    const Case cases[] = {
        {"blank line", "\n", false, false},
        {"empty file", "", true, false},
        {"empty file after the version read", "", true, true},
        {"comments only", "#FileFormatVersion 2\n# nothing else\n", true, true},
        {"zeros", hdr(0, 0, 12, 1952, "CFS", "") + rec(1950, "A"), false, false},
        // The test is on the sum of first month and first year.
        {"month 1, year -1", hdr(1, -1, 12, 1952, "CFS", "") + rec(1950, "A"), false, false},
        {"units but no period", pad("", 25) + "  CFS\n", false, false},
    };
    for (const auto& c : cases) {
        size_t from = log().size();
        file("h.txt", c.text);
        ASSERT_EQ(io::open(kTs, path("h.txt"), io::Status::Old), IoStat::Ok);
        int nfmt = 0;
        // Reading the version goes through the comments ahead of the header, so chekts may begin
        // on a file whose end has already been met. Both ways of arriving there must give the same
        // dummy.
        if (c.version) getver(ind.nlog, kTs, nfmt, FStr<256>(path("h.txt")));
        Result r;
        chekts(ind.nlog, kTs, 3, r.c, r.idummy, "  CYR");
        std::string l = log().substr(from);
        EXPECT_EQ(r.idummy, 1) << c.what;
        EXPECT_EQ(r.c, -1.0f) << c.what;
        // The header check closes a dummy file itself, so its caller must not go on reading from
        // the unit.
        EXPECT_FALSE(io::isOpen(kTs)) << c.what;
        // The title directly followed by the dummy message means that no header was echoed between
        // them. That is right just for files that end before a header line.
        EXPECT_EQ(has(l, "  Chekts\n  Chekts; FYI, A dummy (blank) file determined for \n"),
                  c.noHeader)
            << c.what << "\n" << l;
        EXPECT_FALSE(has(l, "Problem")) << c.what;
    }
    // A year type makes it a real header, whose months are then checked.
    EXPECT_THROW(check(hdr(0, 0, 12, 1952, "CFS", "CYR")), RunStop);
}

TEST_F(TimeseriesOpen, StopsOnAHeaderThatCannotBeRead) {
    // The month is a word where a number is expected. The unit and the year type are right, so the
    // failure comes from reading the header and not from the checks made on it afterwards.
    EXPECT_THROW(check("  Jan/1950  -  Dec  /1952  CFS  CYR\n"), RunStop);
    // The log pads the file's title to 256 characters and the failing record to 132.
    EXPECT_TRUE(has(log(), "  Chekts.f; Problem reading file #    3\n"
                           "    File name: " +
                               pad("Base Streamflow File - Monthly (*.rim)", 256) +
                               "\n    Problem record (next line):\n" +
                               pad("  Jan/1950  -  Dec  /1952  CFS  CYR", 132) +
                               "\n  Stopped in Chekts\n"));
    EXPECT_EQ(screen, "  Stopped in Chekts, see log file (*.log)\n Stop 1\n");
}

// ---- counting the identifiers of a monthly file -----------------------------------------------

TEST_F(TimeseriesOpen, CountsTheIdentifiersOfTheStartYear) {
    struct Case {
        const char* what;
        std::string text;
        int inx;
        std::string next;
    };
    // Here 1005 different identifiers stand in the first year, more than the count goes up to, so
    // the expected result is the limit of 1001 and not the number in the file.
    std::string many = hdr(1, 1950, 12, 1951, "CFS", "CYR");
    for (int i = 1; i <= 1005; ++i) many += rec(1950, ("S" + std::to_string(i)).c_str());
    many += rec(1951, "S1");
    // With a start in 1951 the file is opened at A of 1951. The count takes A, B and C, and ends
    // at the A of 1952: three.
    const std::string three = hdr(1, 1950, 12, 1952, "CFS", "CYR") + rec(1950, "A") +
                              rec(1950, "B") + rec(1950, "C") + rec(1951, "A") + rec(1951, "B") +
                              rec(1951, "C") + rec(1952, "A");
    // Besides the number, each case gives the record that must follow the count. count has to read
    // ahead to find the repeat, so it must bring the file back to the first record of the start
    // year. In "the last year" no repeat follows, and the end of the file ends the count at two.
    const Case cases[] = {
        {"three stations", three, 3, rec(1951, "A")},
        {"the monthly fixture", kMonthly, 2, rec(1951, "STA1")},
        // Every record up to the repeat of the first identifier counts, repeats of others too.
        {"a repeated second identifier",
         hdr(1, 1950, 12, 1951, "CFS", "CYR") + rec(1951, "A") + rec(1951, "B") +
             rec(1951, "B") + rec(1952, "A"),
         3, rec(1951, "A")},
        {"the last year", hdr(1, 1950, 12, 1951, "CFS", "CYR") + rec(1950, "A") + rec(1951, "A") +
                              rec(1951, "B"),
         2, rec(1951, "A")},
        {"more than 1001 identifiers", many, 1001, rec(1950, "S1")},
    };
    for (const auto& c : cases) {
        file("x.rim", c.text);
        // The start year is taken from the record expected next: 1950 for the long file, 1951 for
        // the rest. A new case with another start year would need more than this test of two
        // values.
        const int iystr = c.next.substr(0, 4) == "1950" ? 1950 : 1951;
        Result r = open("x.rim", {.iystr = iystr});
        ASSERT_EQ(r.idummy, 0) << c.what;
        // The count starts from -1, a number that no case expects, so a call that leaves it alone
        // is noticed.
        int inx = -1;
        count(ind.nlog, kTs, inx, iystr, "base flow", FStr<256>(path("x.rim")));
        EXPECT_EQ(inx, c.inx) << c.what;
        EXPECT_EQ(next() + "\n", c.next) << c.what;
        io::close(kTs);
    }
}

TEST_F(TimeseriesOpen, CountPassesOverCommentLinesAroundTheHeader) {
    // Comment lines after the header are accepted by the header check; the count's second
    // pass over the file must not stop on them.
    const std::string text = "#FileFormatVersion 2\n#a\n" + hdr(1, 1950, 12, 1952, "CFS", "CYR") +
                             "#b\n#c\n" + rec(1950, "A") + rec(1950, "B") + rec(1951, "A") +
                             rec(1951, "B");
    file("x.rim", text);
    // With 1950 the wanted record follows directly after the comments, and with 1951 two records
    // must be passed as well. Both ways lead through the comments before and after the header.
    for (int iystr : {1950, 1951}) {
        ASSERT_EQ(open("x.rim", {.iystr = iystr}).idummy, 0);
        int inx = -1;
        count(ind.nlog, kTs, inx, iystr, "base flow", FStr<256>(path("x.rim")));
        EXPECT_EQ(inx, 2);
        EXPECT_EQ(next() + "\n", rec(iystr, "A")) << iystr;
        io::close(kTs);
    }
    // The log must not mention Skipn, so the passing over of lines has to end without a message.
    EXPECT_FALSE(has(log(), "Skipn"));
}

TEST_F(TimeseriesOpen, CountEndsWithoutAMessageOnAnUnreadableRecord) {
    // A comment among the data before the start year ends the search on the line after it.
    file("x.rim", hdr(1, 1950, 12, 1952, "CFS", "CYR") + rec(1950, "A") + "#mid\n" +
                      rec(1951, "A") + rec(1952, "A"));
    // The file is opened directly and chekpor is left out, because its own search would stop the
    // run at the comment before count was reached.
    ASSERT_EQ(io::open(kTs, path("x.rim"), io::Status::Old), IoStat::Ok);
    int inx = -1;
    size_t from = log().size();
    count(ind.nlog, kTs, inx, 1952, "base flow", FStr<256>(path("x.rim")));
    // An unchanged log length shows that nothing at all was written, which a search for one
    // message could not show.
    EXPECT_EQ(log().size(), from);
    // The comment was read as a record and failed, which leaves the file on the line after it. The
    // identifier count is not looked at, as nothing was counted in the usual way.
    EXPECT_EQ(next() + "\n", rec(1951, "A"));
}

TEST_F(TimeseriesOpen, CountStopsWhenTheFileStartsAfterTheStartYear) {
    file("x.rim", hdr(1, 1953, 12, 1954, "CFS", "CYR") + rec(1953, "A") + rec(1954, "A"));
    // chekpor is left out again: it would stop on the same condition, and the check under test is
    // the one that count makes itself.
    ASSERT_EQ(io::open(kTs, path("x.rim"), io::Status::Old), IoStat::Ok);
    int inx = -1;
    EXPECT_THROW(count(ind.nlog, kTs, inx, 1951, "base flow", FStr<256>(path("x.rim"))),
                 RunStop);
    EXPECT_TRUE(has(log(), "  Count; Problem with standard monthly file:\n"
                           "         " + full("x.rim") + "\n"
                           "           The simulation start year  1951\n"
                           "           is outside the period of record provided   1953\n"
                           "  Stopped in Count\n"));
    EXPECT_EQ(screen, "  Stopped in Count, see log file (*.log)\n Stop 1\n");
}
