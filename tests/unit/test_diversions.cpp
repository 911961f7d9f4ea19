// Diversion stations in both file versions: structures, owners, users, efficiencies, daily IDs,
// return tables and the return-node list, the efficiency and return files of version 2, limits,
// negative counts and the messages of the stops.
#include "support.h"

#include <cstdio>
#include <functional>

#include "control/control.h"
#include "input/input.h"

using testsupport::ModelTest;

namespace {
using namespace testsupport::text;
// Rule of 72 underscores that the expected stop messages carry on the line before their text.
// Tests join it with the line ends around it, so a missing blank line or a changed width makes the
// comparison fail.
const std::string kRule = std::string(72, '_');
// The first line of a text, with its line end.
std::string firstLine(const std::string& s) { return s.substr(0, s.find('\n') + 1); }
// The station lookup's message for an ID that names nothing.
std::string notFound(const std::string& word, const std::string& id, const std::string& caller) {
    // ID, kind and caller are each padded to 12 characters, because the log is compared character
    // by character. The word is the kind of station as the lookup prints it, for example
    // Diversion, Plan or NA.
    return "  Stafind; Warning A " + pad(word, 12) + " structure with ID = " + pad(id, 12) + "\n" +
           std::string(11, ' ') + "Called by: " + pad(caller, 12) + "\n";
}

// A return entry: receiving node, percent and delay table as written.
struct Ret {
    // Kept as text so that a test controls the exact spelling: a leading blank, a missing decimal
    // point or letters in a numeric field all reach the reader unchanged.
    std::string node, pct, dly;
};

// One structure as written in either version. The strings are the fields as they stand in the
// file; nret overrides the written return count of version 1.
struct D {
    // Tests usually give just these two, as in D{"D1", "A3"}. The defaults below then make a valid
    // structure: switched on, one owner, one user with an average efficiency of 75, and no
    // returns.
    std::string id, node;
    std::string name = "", sw = "1", cap = "10.", nown = "1", rep = "0", daily = "";
    // The number of lines here is not tied to nown. A test with named owners must set both, and
    // version 2 text leaves these lines out altogether.
    std::vector<std::string> owners = {}; // version-1 owner lines
    std::string uname = "User", code = "1", eff = "75.", area = "100.", type = "1", src = "2";
    // Either empty or 12 values, since v1 indexes 0 to 11 without a check. They are written
    // whenever present, so a test that wants them read also sets eff to -1. Version 2 takes
    // monthly values from the efficiency file instead.
    std::vector<std::string> months = {}; // monthly efficiencies, year-type order
    std::vector<Ret> rets = {};
    std::string nret = "";
    // The ID is used as it stands, including leading blanks: "  D1" gives the name "Ditch   D1",
    // which the first test relies on to show that the name is not adjusted along with the ID.
    std::string nameOr() const { return name.empty() ? "Ditch " + id : name; }
};

// Version 1: fixed columns.
std::string v1(const D& d) {
    // Station record with ID in columns 1-12, name in 13-36, river node in 37-48, then four fields
    // of eight columns up to column 80. One blank follows, so the daily ID starts in column 82.
    std::string s = pad(d.id, 12) + pad(d.nameOr(), 24) + pad(d.node, 12) + rjust(d.sw, 8) +
                    rjust(d.cap, 8) + rjust(d.nown, 8) + rjust(d.rep, 8) + " " + d.daily + "\n";
    // Owner records stand between the station record and the user record. The reader finds the
    // user record by counting nown lines, so a wrong count shifts everything after it.
    for (const auto& o : d.owners) s += o + "\n";
    // The written count normally follows the number of return entries. The override lets a test
    // write a count, such as -2, that no list could have.
    const std::string nret = d.nret.empty() ? std::to_string(d.rets.size()) : d.nret;
    // User record: 13 blanks, the user name in columns 14-37, 12 blanks, then six fields of eight
    // columns from column 50, in the order demand code, return count, efficiency, area, type and
    // demand source.
    s += std::string(13, ' ') + pad(d.uname, 24) + std::string(12, ' ') + rjust(d.code, 8) +
         rjust(nret, 8) + rjust(d.eff, 8) + rjust(d.area, 8) + rjust(d.type, 8) + rjust(d.src, 8) +
         "\n";
    if (!d.months.empty()) {
        // The 12 values go out as two lines of six: the line ends after index 5 and after index
        // 11, and a blank separates the others.
        for (size_t i = 0; i < 12; ++i) s += d.months[i] + (i == 5 || i == 11 ? "\n" : " ");
    }
    // Return record: the node in columns 37-48, the percent in 49-56 and the delay table in 57-64.
    // With its line end it is 65 characters long when the fields fit, a length that the
    // end-of-file test uses to cut off the last record.
    for (const auto& r : d.rets)
        s += std::string(36, ' ') + pad(r.node, 12) + rjust(r.pct, 8) + rjust(r.dly, 8) + "\n";
    return s;
}
// Structures are joined with no closing record, so the end of the file is what ends the data
// unless a test adds a blank ID.
std::string v1(const std::vector<D>& ds) {
    std::string s;
    for (const auto& d : ds) s += v1(d);
    return s;
}
// Quotes keep a name with blanks together as one free-format value and let an empty string be
// written as a value of its own. A quote inside the text is not doubled, so callers must not pass
// one.
std::string q(const std::string& s) { return "'" + s + "'"; }
// Version 2: one free-format station record.
std::string v2(const D& d) {
    // Thirteen values in the order the version 2 reader takes them. Owner lines, user name, months
    // and returns of the structure are not written here; a test passes months and returns as the
    // texts of the two other files.
    return q(d.id) + " " + q(d.nameOr()) + " " + q(d.node) + " " + d.sw + " " + d.cap + " " +
           d.nown + " " + d.rep + " " + d.code + " " + d.eff + " " + d.area + " " + d.type + " " +
           d.src + " " + q(d.daily) + "\n";
}
std::string v2(const std::vector<D>& ds) {
    // The version line starts with a number sign. openV2 moves past it before the reader is
    // called, as the reader expects an already positioned unit.
    std::string s = "#FileFormatVersion 2\n";
    for (const auto& d : ds) s += v2(d);
    return s;
}

// A1 and A2 join at A3; A3 -> A4 -> A5 -> A6, the outlet (the last node).
const std::vector<testsupport::NetNode> kNet = {{"A1", 3, 5}, {"A2", 3, 5}, {"A3", 4, 4},
                                {"A4", 5, 3}, {"A5", 6, 2}, {"A6", 0, 1}};
} // namespace

// Fixture for both readers. A test builds text, read1 or read2 puts it in a file, opens the unit
// and runs the reader, and the test then inspects the shared model blocks, the log, the check file
// and the captured screen. Since those blocks are global, a test with several cases calls fresh
// before each one.
class Diversions : public ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        fresh();
    }
    // A fresh state: the network, a calendar-year simulation with demand type 1 and numbered
    // delay tables, no efficiency or return file, the check file open.
    void fresh() {
        // The reset comes first because the settings below are written into the same global
        // blocks. An ASSERT that fails in this helper leaves only the helper, and the calling test
        // goes on with its next line.
        resetState();
        // In a network entry the second number is the index of the node below, 0 for the outlet,
        // and the third counts the nodes from there to the outlet with both ends: A1 passes A3,
        // A4, A5 and A6, which makes 5.
        testsupport::setNetwork(kNet);
        ind.ioptio = 2;
        ind.interv = 1;
        wel.idemtyp = 1;
        // The year type is held right-adjusted in five characters. The efficiency file names its
        // own year type, and the version 2 reader stops when the two differ.
        names.cyr1 = "  CYR";
        // Model month i is calendar month i here, so monthly values from the efficiency file land
        // in the order in which they are written.
        for (int i = 1; i <= 12; ++i) sy1.imomo(i) = i;
        // The name -1 stands for a file that is not provided. openV2 replaces it only when it is
        // given text, so by default version 2 takes the average efficiency and builds empty return
        // tables.
        charx.filename(slot::Diversion_Efficiency) = "-1";
        charx.filename(slot::Diversion_Return) = "-1";
        // The directory ends in a slash because the efficiency and return files are named without
        // a path, and the opening messages show both parts joined.
        charx.fpath1 = dir.string() + "/";
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        screen.clear();
        // A marker line, so that what a reader writes starts after a line end.
        io::writeLine(ind.nlog, "-- fresh --");
        // One less than the size, so the new part of the log begins with the marker's own line
        // end. An expected text that opens with a line end then matches even if it is the first
        // thing a reader writes.
        logStart = log().size() - 1;
    }
    // A water-year calendar: model month 1 is October.
    void waterYear() {
        names.cyr1 = "  WYR";
        // Worked through: i = 1 gives 9 % 12 + 1 = 10, October; i = 4 gives 0 + 1 = 1, January; i
        // = 12 gives 8 + 1 = 9, September. It must run after fresh, which sets the calendar year
        // again.
        for (int i = 1; i <= 12; ++i) sy1.imomo(i) = (i + 8) % 12 + 1;
    }
    // The station file on unit 4 as the driver leaves it.
    void openDds(const std::string& t) {
        file("st.dds", t);
        // The read-problem messages print this name next to the unit number, so it has to hold the
        // full path that the tests expect.
        charx.filena = path("st.dds");
        ASSERT_EQ(io::open(unit::diversionStations, path("st.dds"), io::Status::Old), IoStat::Ok);
    }
    // The version-2 files: station text (its version line is consumed as the opener does),
    // efficiency and return texts ("" not provided).
    void openV2(const std::string& dds, const std::string& def, const std::string& drf) {
        openDds(dds);
        // skipn has to pass leading comment lines and leave the first record unread. Some record
        // tests give text that starts directly with a station, and that station must still be
        // counted.
        skipn(unit::diversionStations);
        if (!def.empty()) {
            file("st.def", def);
            charx.filename(slot::Diversion_Efficiency) = "st.def";
        }
        if (!drf.empty()) {
            file("st.drf", drf);
            charx.filename(slot::Diversion_Return) = "st.drf";
        }
    }
    // No stop is expected here: a RunStop from the reader is not caught and fails the test. The
    // tests then check that the reader itself closed the unit.
    void read1(const std::string& t) {
        openDds(t);
        getdiv(20, 0, ind.maxsta);
    }
    void read2(const std::string& dds, const std::string& def = "", const std::string& drf = "") {
        openV2(dds, def, drf);
        getdiv2(20, 0, ind.maxsta);
    }
    // A stop of the model arrives as a RunStop exception, so the test can go on and examine what
    // was written. The closing lines are checked here in the log and on the screen; the specific
    // message is left to the caller.
    void stops1(const std::string& t) {
        openDds(t);
        EXPECT_THROW(getdiv(20, 0, ind.maxsta), RunStop);
        expectStopOnScreen("GetDiv");
        EXPECT_TRUE(has(newLog(), "\n\n" + kRule + "\n  GetDiv; Stopped in GetDiv\n")) << newLog();
    }
    // name: the routine named by the stop lines (GetDiv2, GetRtn or Stafind).
    void stops2(const std::string& dds, const std::string& def = "", const std::string& drf = "",
                const std::string& name = "GetDiv2") {
        openV2(dds, def, drf);
        EXPECT_THROW(getdiv2(20, 0, ind.maxsta), RunStop);
        // When the station lookup stops, the lines carry its own name and not that of the calling
        // reader. Only the screen is checked here for it, and the tests compare its log text
        // through notFound.
        if (name != "Stafind")
            expectStoppedIn(name, newLog());
        else
            expectStopOnScreen(name);
    }
};

// ---- version 1: structures, owners, users, efficiencies, returns -------------------------------

TEST_F(Diversions, Version1StructuresUsersOwnersAndReturns) {
    // An earlier reader left A4 in the return-node list.
    ind.nstrtn = 1;
    // The list already holds A4 at position 1, so the test can see that the reader appends to the
    // list and does not start it again.
    sy2.istrtn(1) = 4;
    sy2.irnord(4) = 1;
    // The leading blanks show that the ID is stored left-adjusted: the expected ID below is D1.
    D d1{"  D1", "A3"};
    // Written without a decimal point on purpose. Capacity is read as 150, while an efficiency
    // written without one is divided by 100, as D3 shows.
    d1.cap = "150";
    d1.area = "-5.";
    d1.rep = "1";
    d1.rets = {{"A4", "60.", "1"}, {"A5", "40", "2"}};
    D d2{"D2", "A1"};
    d2.sw = "0";
    d2.nown = "2";
    // Two spellings of the same free-format record: a quoted name with a blank inside, and a comma
    // as the separator. Both percents are 50, which gives the required 100.
    d2.owners = {"'Owner One' 50", "Owner2,50."};
    d2.code = "2";
    d2.eff = "-1.";
    d2.months = {"50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61"};
    d2.rets = {{"A4", "100.", "3"}};
    d2.daily = "D2";
    d2.src = "7";
    D d3{"D3", "A2"};
    d3.nown = "0";
    // Code 5 means that the structure brings no demand data, so it is left out of ndivin, which is
    // 2 for three structures.
    d3.code = "5";
    d3.eff = "75";
    d3.type = "3";
    d3.uname = "Carrier user";
    read1(v1({d1, d2, d3}));

    EXPECT_FALSE(io::isOpen(unit::diversionStations));
    EXPECT_EQ(ind.numdiv, 3);
    EXPECT_EQ(ind.numuse, 3);
    EXPECT_EQ(wel.numdxw, 3);
    EXPECT_EQ(ind.ndivin, 2); // D3 has no demand data
    EXPECT_EQ(ind.mondiv, 3); // D1 needs the monthly series
    // The expected values are zero-based C++ arrays while the model blocks count from 1, hence the
    // nd - 1 in the loop.
    const char* ids[] = {"D1", "D2", "D3"};
    const int node[] = {3, 1, 2}, sw[] = {1, 0, 1}, rep[] = {1, 0, 0}, code[] = {1, 2, 5};
    const float cap[] = {150.0f, 10.0f, 10.0f}, area[] = {0.0f, 100.0f, 100.0f};
    const float src[] = {2.0f, 7.0f, 2.0f};
    const int type[] = {1, 1, 3};
    for (int nd = 1; nd <= 3; ++nd) {
        SCOPED_TRACE(nd);
        EXPECT_EQ(cid.cdivid(nd), FStr<12>(ids[nd - 1]));
        EXPECT_EQ(dv1.idvsta(nd), node[nd - 1]);
        // The way back from a node to its structure: istrtype at the structure's node holds the
        // structure number.
        EXPECT_EQ(callcom.istrtype(node[nd - 1]), nd);
        EXPECT_EQ(dv1.idivsw(nd), sw[nd - 1]);
        EXPECT_EQ(dv1.divcap(nd), cap[nd - 1]); // no implied decimals
        EXPECT_EQ(dv1.area(nd), area[nd - 1]);  // floored at 0
        EXPECT_EQ(repx.ireptyp(nd), rep[nd - 1]);
        EXPECT_EQ(dv1.idvcom(nd), code[nd - 1]);
        EXPECT_EQ(dv1.demsrc(nd), src[nd - 1]);
        EXPECT_EQ(dv2.irturn(nd), type[nd - 1]);
        EXPECT_EQ(dv1.idivco2(nd), 0);
        EXPECT_EQ(dv1.nduser(nd), nd);
    }
    // One entry past the last structure closes the table. The users of structure nd run from
    // nduser(nd) to nduser(nd + 1) - 1, so the last structure needs this extra entry too.
    EXPECT_EQ(dv1.nduser(4), 4);
    EXPECT_EQ(name1.divnam1(1), FStr<24>("Ditch   D1"));
    EXPECT_EQ(name1.usenam1(3), FStr<24>("Carrier user"));

    // Efficiencies: D1 its average, D2 the 12 monthly values (the average stays -1), D3's "75"
    // written without a point has 2 implied decimals.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(dv3.diveff(i, 1), 75.0f) << i;
        // 49 + i runs from 50 in month 1 to 61 in month 12, the values written in d2.months.
        EXPECT_EQ(dv3.diveff(i, 2), (float)(49 + i)) << i;
        EXPECT_EQ(dv3.diveff(i, 3), 0.75f) << i;
    }
    EXPECT_EQ(dv3.divefc(2), -1.0f);
    EXPECT_EQ(dv3.divefc(3), 0.75f);

    // Owners: D1 one owner named like the station with the whole share, D2 its two, D3 none.
    EXPECT_EQ(divownc.numownd, 3);
    // First-owner indexes with a closing entry: D1 has owner 1, D2 owners 2 and 3, and D3 has the
    // empty range from 4 to 3. The closing entry is the owner count plus one.
    const int ndown[] = {1, 2, 4, 4};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(divownc.ndown(i), ndown[i - 1]) << i;
    EXPECT_EQ(divownc.divnamo(1), FStr<24>("Ditch   D1"));
    EXPECT_EQ(divownc.divownp(1), 1.0f);
    EXPECT_EQ(divownc.divnamo(2), FStr<24>("Owner One"));
    EXPECT_EQ(divownc.divnamo(3), FStr<24>("Owner2"));
    EXPECT_EQ(divownc.divownp(2), 0.5f);
    EXPECT_EQ(divownc.divownp(3), 0.5f);

    // Return tables: counts became first-entry indexes.
    EXPECT_EQ(ind.numrtn, 3);
    // Read in the same way as the owner indexes: D1 has entries 1 and 2, D2 entry 3, and D3 none
    // because its first index equals the closing one.
    const int nrtn[] = {1, 3, 4, 4};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dv2.nrtn(i), nrtn[i - 1]) << i;
    const int irn[] = {4, 5, 4}, dly[] = {1, 2, 3};
    const float pct[] = {60.0f, 40.0f, 100.0f};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(dv2.irnsta(k), irn[k - 1]) << k;
        EXPECT_EQ(dv2.irtndl(k), dly[k - 1]) << k;
        EXPECT_EQ(dv2.pcttot(k), pct[k - 1]) << k;
    }
    // A4 and A5 appended in node order; A4 stands twice and points to its later position.
    ASSERT_EQ(ind.nstrtn, 3);
    // A4 receives returns from both D1 and D2 but is appended once, so two nodes join the one
    // entry that was there. irnord(4) moves from 1 to 2 and the old entry stays in place.
    EXPECT_EQ(sy2.istrtn(2), 4);
    EXPECT_EQ(sy2.istrtn(3), 5);
    EXPECT_EQ(sy2.irnord(4), 2);
    EXPECT_EQ(sy2.irnord(5), 3);

    const std::string lg = newLog();
    EXPECT_TRUE(has(lg, "\n   GetDiv; FYI multiple owners for Diversion " + pad("D2", 12) +
                            pad("Ditch D2", 24) + "\n"))
        << lg;
    EXPECT_TRUE(has(lg, "\n   GetDiv; " + pad("Owner One", 24) + "   50.0000000    \n"));
    EXPECT_TRUE(has(lg, "\n\n  GetDiv; Number of Diversions       =     3\n"));
    EXPECT_TRUE(has(lg, "  GetDiv; Warning See *.chk for details regarding: " +
                            pad("Carrier Efficiency", 32) + "\n"));
    EXPECT_FALSE(has(lg, "Return Flows")); // nothing returns upstream

    // The carrier table lists D3 with its average and its 12 months.
    std::string title = "    # ID             nd iuse  irturn      DivAve";
    for (int i = 1; i <= 9; ++i) title += "DivEff_" + std::to_string(i);
    title += " DivEff_10 DivEff_11 DivEff_12";
    // The row opens with its own running number 1, not the structure number. The three integers
    // after the ID are node 2's place in the expected layout aside, structure 3, user 3 and return
    // type 3.
    std::string row = "    1 " + pad("D3", 12) + "    3    3       3";
    // Thirteen columns of ten characters: the average and then the 12 months, which are equal
    // because this structure has no monthly values.
    for (int i = 0; i < 13; ++i) row += "      0.75";
    const std::string c = chk();
    EXPECT_TRUE(has(c, "\n  GetDiv; FYI the following structures are carriers\n"
                       "          and therefore always use average efficiency\n\n" +
                           title + "\n"))
        << c;
    EXPECT_TRUE(has(c, "\n" + row + "\n")) << c;
}

TEST_F(Diversions, BlankIdOrEndOfFileEndsTheData) {
    const std::string a = v1(D{"D1", "A3"}), b = v1(D{"D2", "A1"});
    D twoOwners{"D3", "A2"};
    twoOwners.nown = "2";
    // Only the station record, which announces two owners. The case adds one owner line and then
    // ends, and the half-read structure must leave both the structure count and the owner count at
    // 1.
    const std::string station3 = firstLine(v1(twoOwners));
    struct Case {
        const char* what;
        std::string t;
        // The expected counts agree in each case because every complete structure has the default
        // single owner. Owners read for a structure that is then dropped must not remain in the
        // total.
        int numdiv, numownd;
    } cases[] = {
        {"two structures", a + b, 2, 2},
        {"blank ID", a + pad("", 12) + "Not read\n" + b, 1, 1},
        {"blank ID with owner records",
         a + pad("", 36) + "A3" + pad("", 10) + rjust("1", 8) + rjust("1.", 8) + rjust("2", 8) +
             "\nX 50\nY 50\n" + b,
         1, 1},
        {"end of file inside the owner records", a + station3 + "'Owner 1' 50.\n", 1, 1},
        {"empty file", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        read1(c.t);
        EXPECT_EQ(ind.numdiv, c.numdiv);
        EXPECT_EQ(ind.numuse, c.numdiv);
        EXPECT_EQ(divownc.numownd, c.numownd);
        // The closing entries are checked even for the empty file, where ndown(1) and nduser(1)
        // must be 1 so that loops over the tables run zero times.
        EXPECT_EQ(divownc.ndown(c.numdiv + 1), c.numownd + 1);
        EXPECT_EQ(dv1.nduser(c.numdiv + 1), c.numdiv + 1);
        EXPECT_TRUE(has(newLog(), "  GetDiv; Number of Diversions       = " + i5(c.numdiv)));
        EXPECT_FALSE(io::isOpen(unit::diversionStations));
    }
}

// The sum is compared exactly and without a tolerance, so rounding decides some cases. Percents
// that add up to 100 on paper can still stop the run, as nine times 10.1 and 9.1 do.
TEST_F(Diversions, OwnerPercentsMustAddUpToExactly100InSinglePrecision) {
    struct Case {
        const char* what;
        std::vector<std::string> owners;
        bool stops;
        std::vector<std::string> names;
        std::vector<float> shares;
    } cases[] = {
        {"50 and 50", {"A 50", "B 50"}, false, {"A", "B"}, {0.5f, 0.5f}},
        {"60 and 60", {"A 60", "B 60"}, true, {}, {}},
        // 33.3f + 33.3f + 33.4f is exactly 100 in single precision.
        {"33.3, 33.3 and 33.4",
         {"A 33.3", "B 33.3", "C 33.4"},
         false,
         {"A", "B", "C"},
         {33.3f / 100.0f, 33.3f / 100.0f, 33.4f / 100.0f}}, // each share is percent / 100
        // Nine times 10.1f and then 9.1f add up to 99.99999 in single precision.
        {"nine of 10.1 and one of 9.1",
         {"A 10.1", "A 10.1", "A 10.1", "A 10.1", "A 10.1", "A 10.1", "A 10.1", "A 10.1", "A 10.1",
          "B 9.1"},
         true,
         {},
         {}},
        {"quoted names with a comma and a blank",
         {"'Smith, J.', 25", "\"Jones Ranch\" 75."},
         false,
         {"Smith, J.", "Jones Ranch"},
         {0.25f, 0.75f}},
        {"a slash leaves the percent out", {"A 50", "B /"}, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        D d{"D1", "A3"};
        // The count is taken from the list here, so the reader consumes all the owner lines and
        // the outcome depends on the percents alone.
        d.nown = std::to_string(c.owners.size());
        d.owners = c.owners;
        if (c.stops) {
            stops1(v1(d));
            EXPECT_TRUE(has(newLog(), "\n\n" + kRule +
                                          "\n  GetDiv; Problem diversion ownership is less than"
                                          " 100% for ID: " +
                                          pad("D1", 12) + "\n"))
                << newLog();
            // In each stopping case the first owner is named A, so this part of the message is
            // common to them. The percent differs from case to case and is left out of the
            // comparison.
            EXPECT_TRUE(has(newLog(), "\n    1 Owner Name = " + pad("A", 24) + " Percent = "));
        } else {
            read1(v1(d));
            ASSERT_EQ(divownc.numownd, (int)c.names.size());
            for (size_t k = 0; k < c.names.size(); ++k) {
                EXPECT_EQ(divownc.divnamo((int)k + 1), FStr<24>(c.names[k]));
                // Exact comparison of floats works because the expected share is formed by the
                // same single-precision division of the percent by 100.
                EXPECT_EQ(divownc.divownp((int)k + 1), c.shares[k]);
            }
        }
    }
    // The lines of the message: owner number, name and the percent as read, without decimals.
    fresh();
    D d{"D1", "A3"};
    d.nown = "2";
    // The sum of 120.4 forces the stop. 60.4 is printed as 60. and shows that the message drops
    // the decimals.
    d.owners = {"'First' 60", "Second 60.4"};
    stops1(v1(d));
    EXPECT_TRUE(has(newLog(), "\n    1 Owner Name = " + pad("First", 24) +
                                  " Percent =        60.\n"
                                  "    2 Owner Name = " +
                                  pad("Second", 24) + " Percent =        60.\n"))
        << newLog();
}

// The efficiency field has two roles: a normal value is the average and fills all 12 months, while
// -1 announces 12 values on the records that follow. How the number is written matters, because
// without a point its last two digits are decimals.
TEST_F(Diversions, AverageOrMonthlyEfficiencies) {
    struct Case {
        const char* what;
        std::string eff;
        std::vector<std::string> months;
        // divefc keeps the field as read, including the -1 that asked for monthly values, while
        // diveff holds the values to use by month. Code that needs an efficiency in the monthly
        // case must therefore take it from diveff.
        float average;
        std::vector<float> expect;
    } cases[] = {
        {"75 without a point has 2 implied decimals",
         "75",
         {},
         0.75f,
         std::vector<float>(12, 0.75f)},
        {"75 with a point", "75.", {}, 75.0f, std::vector<float>(12, 75.0f)},
        {"7500 is 75", "7500", {}, 75.0f, std::vector<float>(12, 75.0f)},
        {"-1 reads 12 values",
         "-1.",
         {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "10.5", "1"},
         -1.0f,
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10.5f, 1}},
        {"-0.0005 is an average", "-0.0005", {}, -0.0005f, std::vector<float>(12, -0.0005f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        D d{"D1", "A3"};
        d.eff = c.eff;
        d.months = c.months;
        // The return entry makes a wrong count of monthly values visible: one value too few or too
        // many would move the reader off this record.
        d.rets = {{"A4", "100.", "1"}};
        read1(v1(d));
        ASSERT_EQ(ind.numdiv, 1);
        EXPECT_EQ(dv3.divefc(1), c.average);
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(dv3.diveff(i, 1), c.expect[i - 1]) << i;
        EXPECT_EQ(dv2.irnsta(1), 4); // the return record follows the efficiencies
    }
}

TEST_F(Diversions, TransmountainEfficiencyMayNotExceed100) {
    struct Case {
        std::string month12;
        int type;
        bool stops;
    } cases[] = {
        {"100.0005", 4, false}, {"100.01", 4, true}, {"50", 4, false}, {"100.01", 1, false}};
    const std::string msg1 = "\n\n" + kRule +
                             "\n  GetDiv; Problem for Div or Well station = " + pad("D1", 12) +
                             " type = 4 which indicates transmountain, but\n"
                             "          efficiency is not 100%.          To do; Change type or"
                             " efficiency data to 100%\n";
    const std::string msg2 = "\n\n" + kRule +
                             "\n  GetDiv2; Problem for Div station = " + pad("D1", 12) +
                             " type = 4 which indicates transmountain, but\n"
                             "          efficiency is not 100%.          To do; Change type or"
                             " efficiency data to 100%\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month12 + " type " + std::to_string(c.type));
        D d{"D1", "A3"};
        d.type = std::to_string(c.type);
        d.eff = "-1.";
        d.months = std::vector<std::string>(11, "50");
        // Eleven harmless months and the tested value in the twelfth show that the check reaches
        // the last month.
        d.months.push_back(c.month12);
        fresh();
        if (c.stops) {
            stops1(v1(d));
            EXPECT_TRUE(has(newLog(), msg1)) << newLog();
        } else {
            read1(v1(d));
            EXPECT_EQ(ind.numdiv, 1);
        }
        // Version 2: the months come from the efficiency file.
        fresh();
        // In a calendar year the twelfth value of the record becomes model month 12, so version 2
        // sees the same monthly values as version 1. The header gives a unit and the year type.
        const std::string def = "cfs CYR\nD1 50 50 50 50 50 50 50 50 50 50 50 " + c.month12 + "\n";
        if (c.stops) {
            stops2(v2({d}), def);
            EXPECT_TRUE(has(newLog(), msg2)) << newLog();
        } else {
            read2(v2({d}), def);
            EXPECT_EQ(ind.numdiv, 1);
        }
    }
}

// ---- daily IDs ---------------------------------------------------------------------------------

// The mapping itself is tested in test_daily_ids.cpp; here the reader's part: the daily ID
// left-adjusted, the structure's own ID passed, the type and the daily ID stored.
TEST_F(Diversions, DailyIdGivesThePatternType) {
    for (int version = 1; version <= 2; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        fresh();
        D d{"D1", "A3"};
        // Leading blanks must not hide the number. A numeric daily ID of 3 gives pattern type 3,
        // and the structure's own ID D1 is stored as the daily ID in place of the 3.
        d.daily = "  3";
        if (version == 1)
            read1(v1(d));
        else
            read2(v2({d}));
        ASSERT_EQ(ind.numdiv, 1);
        EXPECT_EQ(daycom.idayd(1), 3);
        EXPECT_EQ(daycomc.cdividy(1), FStr<12>("D1"));
    }
}

// ---- version-1 returns, the node of the structure ----------------------------------------------

TEST_F(Diversions, ReturnUpstreamOfTheDiverterIsListedInTheCheckFile) {
    D d1{"D1", "A4"};
    // One return above the structure, one below it and one at its own node. Only the one below is
    // left out of the list, and all of them stay in the return table, which holds four entries
    // with the one of D2.
    d1.rets = {{"A1", "50.", "1"}, {"A5", "30.", "1"}, {"A4", "20.", "1"}};
    D d2{"D2", "A3"};
    d2.rets = {{"A2", "100.", "1"}};
    read1(v1({d1, d2}));
    EXPECT_EQ(ind.numrtn, 4);
    const std::string lg = newLog();
    // First and last position agree when the text stands once, or not at all. The next check for
    // the full message rules out the second possibility.
    EXPECT_EQ(lg.find("Return Flows"), lg.rfind("Return Flows")) << "written once";
    EXPECT_TRUE(has(lg, "\n\n  GetDiv; Warning See *.chk for details regarding: " +
                            pad("Return Flows", 32) + "\n"))
        << lg;
    // A1 and the diverter's own node A4 are at or above D1; A2 is above D2.
    const std::string expect = "\n" + kRule +
                               "\n  GetDiv; Problem the following structure(s) return water"
                               " upstream\n\n"
                               "    # Str ID       Str Name                 Located at   Returns"
                               " to\n"
                               " ____ ____________ ________________________ ____________"
                               " ____________\n"
                               "    1 " +
                               pad("D1", 12) + " " + pad("Ditch D1", 24) + " " + pad("A4", 12) +
                               " " + pad("A1", 12) + "\n" + "    2 " + pad("D1", 12) + " " +
                               pad("Ditch D1", 24) + " " + pad("A4", 12) + " " + pad("A4", 12) +
                               "\n" + "    3 " + pad("D2", 12) + " " + pad("Ditch D2", 24) + " " +
                               pad("A3", 12) + " " + pad("A2", 12) + "\n";
    // The whole check file is compared, not searched, so any additional line in it fails the test.
    EXPECT_EQ(chk(), expect);
}

TEST_F(Diversions, ReturnToANodeOutsideTheNetworkOrToTheOutletStops) {
    // An unknown node, the outlet, and a known node with a leading blank. The last one shows that
    // version 1 compares return nodes as written, without left-adjusting them.
    for (const char* node : {"ZZ", "A6", " A4"}) {
        SCOPED_TRACE(node);
        fresh();
        D d{"D1", "A3"};
        // The first entry is valid, so the stop has to come from the second one and name its node.
        d.rets = {{"A4", "50.", "1"}, {node, "50.", "1"}};
        stops1(v1(d));
        const std::string msg = "\n" + kRule +
                                "\n  GetDiv: Problem. Return flow to: " + pad(node, 12) +
                                " from Diversion:\n"
                                "          ID: " +
                                pad("D1", 12) + " Named: " + pad("Ditch D1", 24) +
                                "\n"
                                "          was not found or is not allowed at the last\n"
                                "          river station.  For the latter case, add one\n"
                                "          additional river node to the *.rin file\n";
        EXPECT_TRUE(has(newLog(), msg)) << newLog();
        EXPECT_TRUE(has(screen, msg)) << screen;
    }
}

TEST_F(Diversions, ReturnToTheLastNodeStopsInVersion1EvenWithANodeBelowIt) {
    // Z, the last node of the network, flows into A1; A2 is the outlet.
    const std::vector<testsupport::NetNode> net = {{"A1", 2, 2}, {"A2", 0, 1}, {"Z", 1, 3}};
    D d{"D1", "A1"};
    d.rets = {{"Z", "100.", "1"}};
    testsupport::setNetwork(net);
    // Version 1 refuses a return by the position of the node: Z has index 3, the last in the
    // network, and is refused although water flows on from it to A1.
    stops1(v1(d));
    EXPECT_TRUE(has(newLog(),
                    "\n  GetDiv: Problem. Return flow to: " + pad("Z", 12) + " from Diversion:\n"))
        << newLog();
    // The return file of version 2 may name any node with a node below it.
    fresh();
    // fresh has put the standard network back, so the special one must be set again before the
    // second reading.
    testsupport::setNetwork(net);
    read2(v2({d}), "", "D1 Z 100. 1\n");
    EXPECT_EQ(dv2.irnsta(1), 3);
}

TEST_F(Diversions, StructureOnAnUnknownOrBlankNodeStops) {
    for (const char* node : {"ZZ", "", " A3"}) {
        SCOPED_TRACE(std::string("'") + node + "'");
        fresh();
        // A valid structure comes first, so the message has to name D2 and not simply the first
        // structure. The blank in front of A3 is enough to keep the node from being found.
        stops1(v1({D{"D1", "A3"}, D{"D2", node}}));
        const std::string msg = "\n" + kRule +
                                "\n  GetDiv; Problem for diversion id = " + pad("D2", 12) +
                                "\n          in the diversion station file (*.dds) \n"
                                "          the river location (cgoto) = " +
                                pad(node, 12) +
                                "\n          cannot be found in the network file (*.rin)\n"
                                "          (If the id looks ok, Check to be sure it\n"
                                "          does not contain a tab character\n";
        EXPECT_TRUE(has(newLog(), msg)) << newLog();
        EXPECT_TRUE(has(screen, msg)) << screen;
    }
    // The last node of the network may carry a structure (but receives no return).
    fresh();
    read1(v1(D{"D1", "A6"}));
    EXPECT_EQ(dv1.idvsta(1), 6);
}

TEST_F(Diversions, DelayTablesByIdWhenIntervIsMinus999) {
    // With this value the delay column is read as an ID and not as a table number. The IDs go to
    // cirtndl with their leading blanks kept, and irtndl stays 0.
    ind.interv = -999;
    D d{"D1", "A3"};
    d.rets = {{"A4", "60.", "    DLY-01"}, {"A5", "40.", "    DLY-02"}};
    read1(v1(d));
    EXPECT_EQ(cid.cirtndl(1), FStr<12>("    DLY-01"));
    EXPECT_EQ(cid.cirtndl(2), FStr<12>("    DLY-02"));
    EXPECT_EQ(dv2.irtndl(1), 0);
    EXPECT_EQ(dv2.irtndl(2), 0);
}

// ---- baseflow mode and the demand-series flag -----------------------------------------------

TEST_F(Diversions, BaseflowModeChangesDemandCodesAndTheDemandType) {
    for (int version = 1; version <= 2; ++version) {
        SCOPED_TRACE(version);
        fresh();
        // 9 selects the baseflow mode, in which demand codes are changed while reading: 2 and 4
        // become 5, and 3 becomes 1. Only D2 then still has demand data, so ndivin is 1 and the
        // monthly series is needed.
        ind.ioptio = 9;
        // A start value other than 1, so that the reset to 1 further down can be seen.
        wel.idemtyp = 3;
        D a{"D1", "A3"}, b{"D2", "A1"}, c{"D3", "A2"};
        a.code = "2";
        b.code = "3";
        c.code = "4";
        if (version == 1)
            read1(v1({a, b, c}));
        else
            read2(v2({a, b, c}));
        EXPECT_EQ(dv1.idvcom(1), 5);
        EXPECT_EQ(dv1.idvcom(2), 1);
        EXPECT_EQ(dv1.idvcom(3), 5);
        EXPECT_EQ(ind.ndivin, 1);
        EXPECT_EQ(ind.mondiv, 3);
        EXPECT_EQ(wel.idemtyp, 1);
        const std::string r = version == 1 ? "GetDiv" : "GetDiv2";
        const std::string lg = newLog();
        const std::string annual = "  " + r +
                                   "; Warning, Annual diversions not used in base"
                                   " flow calcs\n\n";
        // Different first and last positions prove that the text stands at least twice, as
        // expected for the two annual users D1 and D3.
        EXPECT_NE(lg.find(annual), lg.rfind(annual)) << "once per user";
        EXPECT_TRUE(has(lg, "\n" + kRule + "\n  " + r +
                                "; Problem, In Baseflow mode yet diversion code in *.dds says"
                                " IWR data provided (idvcom = 3). for ID = " +
                                pad("D2", 12) +
                                "\n          Set to 1 to avoid having historic diversion data"
                                " weighted by efficiency.\n"))
            << lg;
        const std::string reset = "  " + r +
                                  "; Warning, for baseflow calculations reset control\n"
                                  "          variable icondem (idemtyp) = 1 to insure no \n"
                                  "          adjustments to historic diversion and well\n"
                                  "          pumping data\n";
        EXPECT_TRUE(has(lg, reset));
        // The check before this one is needed as well, because find and rfind also agree when the
        // text is missing.
        EXPECT_EQ(lg.find(reset), lg.rfind(reset)) << "once";
    }
}

TEST_F(Diversions, DemandSeriesFlagInASimulation) {
    struct Case {
        std::vector<std::string> codes;
        // mondiv is 1 when the demand codes call for annual data only, 3 when a code 1 or 3 needs
        // the monthly series, and 0 when no structure has demand data. ndivin counts the
        // structures whose code is not 5.
        int mondiv, ndivin;
    } cases[] = {{{"2", "4"}, 1, 2}, {{"5", "5"}, 0, 0}, {{"5", "1"}, 3, 1}, {{"3"}, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codes[0]);
        fresh();
        std::vector<D> ds;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            D d{"D" + std::to_string(i + 1), "A3"};
            d.code = c.codes[i];
            ds.push_back(d);
        }
        read1(v1(ds));
        EXPECT_EQ(ind.mondiv, c.mondiv);
        EXPECT_EQ(ind.ndivin, c.ndivin);
        EXPECT_EQ(dv1.idvcom(1), std::stoi(c.codes[0])); // unchanged outside the baseflow modes
    }
}

// ---- version-1 read problems -------------------------------------------------------------------

TEST_F(Diversions, Version1ReadProblemsAndEndOfFileInsideAStructure) {
    const std::string a = v1(D{"D1", "A3"});
    D b{"D2", "A1"};
    b.rets = {{"A4", "100.", "1"}};
    const std::string bt = v1(b);
    D monthly{"X", "A1"};
    // Asks for 12 monthly values but supplies none. The case appends a line with three values, so
    // the file ends while the reader is still collecting the rest.
    monthly.eff = "-1.";
    // The same end-of-file message serves three cases, in which the user record, the efficiencies
    // or the return record is missing. This is a stop, while an end inside the owner records just
    // ends the data, as tested further up.
    const std::string eof = " GetDiv; Problem. End of file #    4 encountered\n"
                            "   File name: " +
                            path("st.dds") + "\n";
    struct Case {
        const char* what;
        std::string t;
        std::string expect;
    } cases[] = {
        {"letters in an integer field",
         a + firstLine(bt) + std::string(13, ' ') + pad("U", 24) + std::string(12, ' ') +
             rjust("x1", 8) + "\n",
         " GetDiv; Problem reading file #    4\n   File name: " + path("st.dds") +
             "\n   Problem record (next line):\n" + std::string(13, ' ') + pad("U", 24) +
             std::string(12, ' ') + rjust("x1", 8) + "\n"},
        {"no user record", a + firstLine(bt), eof},
        {"monthly efficiencies cut short", a + v1(monthly) + "1 2 3\n", eof},
        {"return record missing", a + bt.substr(0, bt.size() - 65), eof},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        // Every case begins with the complete structure D1, so the stop shows that the problem is
        // noticed in the second structure too.
        stops1(c.t);
        EXPECT_TRUE(has(newLog(), c.expect)) << newLog();
    }
}

// ---- limits and negative counts
// -------------------------------------------------------------------

TEST_F(Diversions, TooManyStructures) {
    // At most maxdiv - 2 = 3058 structures: the stop comes once station maxdiv - 1 is read.
    const std::string msg = "\n" + kRule +
                            "\n GetDiv; Problem. Too MANY DIVERSION PROJECTS,"
                            "     MAXIMUM =  3060\n";
    // The largest number that is accepted and the first that is not. With maxdiv at 3060 the
    // station number 3059 triggers the stop, and 3058 structures still leave room for the closing
    // index entry.
    for (int n : {3058, 3059}) {
        SCOPED_TRACE(n);
        for (int version = 1; version <= 2; ++version) {
            fresh();
            std::vector<D> ds;
            for (int i = 1; i <= n; ++i) ds.push_back(D{"D" + std::to_string(i), "A1"});
            if (n == 3058) {
                if (version == 1)
                    read1(v1(ds));
                else
                    read2(v2(ds));
                EXPECT_EQ(ind.numdiv, 3058);
                EXPECT_EQ(dv1.nduser(3059), 3059);
            } else if (version == 1) {
                stops1(v1(ds));
                EXPECT_TRUE(has(newLog(), msg)) << newLog();
                EXPECT_TRUE(has(screen, msg));
            } else {
                stops2(v2(ds));
                std::string m2 = msg;
                // Both versions write the same message apart from the routine name. The 7 is the
                // length of the text being replaced, including its semicolon.
                m2.replace(m2.find("GetDiv;"), 7, "GetDiv2;");
                EXPECT_TRUE(has(newLog(), m2)) << newLog();
            }
        }
    }
}

TEST_F(Diversions, LimitsOfUsersReturnsOwnersAndReturnNodes) {
    // Each case lowers one limit (the arrays keep their size) and passes it by one.
    struct Case {
        const char* what;
        // A function and not a value, so that it can run inside the loop, after fresh has reset
        // the state and before the reader starts.
        std::function<void()> limit;
        std::vector<D> ds;
        std::string v1msg;
        std::string v2msg; // "" where version 2 has no such count (its return file: below)
    };
    D r3{"D1", "A3"};
    // Two return entries here and one in r1 make three against the lowered limit of two, so the
    // stop falls on the second structure.
    r3.rets = {{"A4", "50.", "1"}, {"A5", "50.", "1"}};
    D r1{"D2", "A3"};
    r1.rets = {{"A4", "100.", "1"}};
    D own2{"D1", "A3"};
    own2.nown = "2";
    // Two named owners, and one more from own1, pass the limit of two. Version 2 does not read
    // owner names or their number beyond zero or more, so this case is checked for version 1
    // alone.
    own2.owners = {"A 50", "B 50"};
    D own1{"D2", "A3"};
    std::vector<Case> cases = {
        {"users",
         [] { ind.maxuse = 2; },
         {D{"D1", "A3"}, D{"D2", "A3"}, D{"D3", "A3"}},
         "  GetDiv; Problem. Too MANY DIVERSION USERS      " + i5(3) + "  MAXIMUM = " + i5(2) +
             "\n",
         "  GetDiv2; Problem. Too MANY DIVERSION USERS      " + i5(3) + "  MAXIMUM = " + i5(2) +
             "\n"},
        {"return entries",
         [] { ind.maxrtn = 2; },
         {r3, r1},
         " GetDiv; Problem. Too MANY RETURN FLOW STATIONS, MAX =     2\n",
         ""},
        {"owner entries",
         [] { divownc.maxownd = 2; },
         {own2, own1},
         " GetDiv; Problem. Too MANY DIVERSION OWNERS,       MAXIMUM =     2\n",
         ""},
        {"owner entries, one per structure",
         [] { divownc.maxownd = 1; },
         {D{"D1", "A3"}, D{"D2", "A3"}},
         " GetDiv; Problem. Too MANY DIVERSION OWNERS,       MAXIMUM =     1\n",
         " GetDiv2; Problem. Too MANY DIVERSION OWNERS,       MAXIMUM =     1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.v1msg.empty()) {
            fresh();
            c.limit();
            stops1(v1(c.ds));
            EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n" + c.v1msg)) << newLog();
            EXPECT_TRUE(has(screen, "\n" + kRule + "\n" + c.v1msg)) << screen;
        }
        if (!c.v2msg.empty()) {
            fresh();
            c.limit();
            stops2(v2(c.ds));
            EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n" + c.v2msg)) << newLog();
        }
    }
    // Exactly at the limits everything is read.
    fresh();
    // The limits count as reached but not passed: two users, the two returns of r3, and three
    // owners, made up of the default owner of r3 and the two of own2.
    ind.maxuse = 2;
    ind.maxrtn = 2;
    divownc.maxownd = 3;
    read1(v1({r3, own2}));
    EXPECT_EQ(ind.numuse, 2);
    EXPECT_EQ(ind.numrtn, 2);
    EXPECT_EQ(divownc.numownd, 3);
}

TEST_F(Diversions, ReturnNodeListLimitIsMaxrtnaInBothVersions) {
    D d{"D1", "A3"};
    d.rets = {{"A4", "50.", "1"}, {"A5", "50.", "1"}};
    const std::string drf = "D1 A4 50. 1\nD1 A5 50. 1\n";
    struct Case {
        int before;
        // The structure adds two nodes, so 5003 + 2 = 5005 just fits and 5004 + 2 = 5006 stops.
        bool stops;
    } cases[] = {{3920, false}, {5003, false}, {5004, true}};
    for (const auto& c : cases) {
        for (int version = 1; version <= 2; ++version) {
            SCOPED_TRACE(std::to_string(c.before) + " version " + std::to_string(version));
            fresh();
            // Only the count is set; the list entries below it are not filled in. The test looks
            // at the positions after it.
            ind.nstrtn = c.before;
            const std::string r = version == 1 ? "GetDiv" : "GetDiv2";
            if (c.stops) {
                if (version == 1)
                    stops1(v1(d));
                else
                    stops2(v2({d}), "", drf);
                EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n " + r +
                                              "; Problem. Too many return stations, max =  5005\n"))
                    << newLog();
            } else {
                if (version == 1)
                    read1(v1(d));
                else
                    read2(v2({d}), "", drf);
                EXPECT_EQ(ind.nstrtn, c.before + 2);
                EXPECT_EQ(sy2.istrtn(c.before + 2), 5);
                // The new nodes are appended in node order, so A4 takes the position after the old
                // entries and A5 the one after that.
                EXPECT_EQ(sy2.irnord(4), c.before + 1);
            }
        }
    }
}

TEST_F(Diversions, NegativeCountsStopWithTheStructureNamed) {
    D owners{"D1", "A3"};
    owners.nown = "-1";
    D rets{"D1", "A3"};
    // The list of returns is empty, so the negative count can come only from the override. Version
    // 2 has no such field in its station record, and its test below covers the owners alone.
    rets.nret = "-2";
    fresh();
    stops1(v1(owners));
    EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n  GetDiv; Problem diversion id = " + pad("D1", 12) +
                                  " has a negative number of owners =       -1\n"))
        << newLog();
    fresh();
    stops1(v1(rets));
    EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n  GetDiv; Problem diversion id = " + pad("D1", 12) +
                                  " has a negative number of return entries =       -2\n"))
        << newLog();
    fresh();
    stops2(v2({owners}));
    EXPECT_TRUE(has(newLog(), "\n" + kRule + "\n  GetDiv2; Problem diversion id = " +
                                  pad("D1", 12) + " has a negative number of owners =       -1\n"))
        << newLog();
}

// ---- version 2 ---------------------------------------------------------------------------------

namespace {
// Every member the readers fill, as text, for comparing two readings.
std::vector<std::string> snapshot() {
    // User names are left out because the version 2 station record has none, and the two versions
    // would differ there. Each line carries a name and an index, so a failed comparison tells
    // which member is different.
    std::vector<std::string> s;
    char b[64];
    auto f = [&](float v) {
        // Nine significant digits are enough to tell any two different single-precision values
        // apart, so equal text means equal numbers.
        std::snprintf(b, sizeof b, "%.9g", v);
        return std::string(b);
    };
    auto add = [&](const std::string& name, int i, const std::string& v) {
        s.push_back(name + "(" + std::to_string(i) + ")=" + v);
    };
    s.push_back("numdiv=" + std::to_string(ind.numdiv));
    s.push_back("numuse=" + std::to_string(ind.numuse));
    s.push_back("ndivin=" + std::to_string(ind.ndivin));
    s.push_back("numrtn=" + std::to_string(ind.numrtn));
    s.push_back("mondiv=" + std::to_string(ind.mondiv));
    s.push_back("nstrtn=" + std::to_string(ind.nstrtn));
    s.push_back("numownd=" + std::to_string(divownc.numownd));
    s.push_back("numdxw=" + std::to_string(wel.numdxw));
    for (int nd = 1; nd <= ind.numdiv; ++nd) {
        add("cdivid", nd, cid.cdivid(nd).str());
        add("divnam1", nd, name1.divnam1(nd).str());
        add("idvsta", nd, std::to_string(dv1.idvsta(nd)));
        // Indexed by the node of the structure, since istrtype belongs to river nodes and not to
        // structures.
        add("istrtype", nd, std::to_string(callcom.istrtype(dv1.idvsta(nd))));
        add("idivsw", nd, std::to_string(dv1.idivsw(nd)));
        add("divcap", nd, f(dv1.divcap(nd)));
        add("area", nd, f(dv1.area(nd)));
        add("idvcom", nd, std::to_string(dv1.idvcom(nd)));
        add("demsrc", nd, f(dv1.demsrc(nd)));
        add("irturn", nd, std::to_string(dv2.irturn(nd)));
        add("idivco2", nd, std::to_string(dv1.idivco2(nd)));
        add("ireptyp", nd, std::to_string(repx.ireptyp(nd)));
        add("cdividy", nd, daycomc.cdividy(nd).str());
        add("idayd", nd, std::to_string(daycom.idayd(nd)));
        add("divefc", nd, f(dv3.divefc(nd)));
        for (int i = 1; i <= 12; ++i)
            add("diveff" + std::to_string(i), nd, f(dv3.diveff(i, nd)));
    }
    // One step past the last structure, so that the closing entries of the three index tables are
    // compared as well.
    for (int i = 1; i <= ind.numdiv + 1; ++i) {
        add("nduser", i, std::to_string(dv1.nduser(i)));
        add("ndown", i, std::to_string(divownc.ndown(i)));
        add("nrtn", i, std::to_string(dv2.nrtn(i)));
    }
    for (int k = 1; k <= divownc.numownd; ++k) {
        add("divnamo", k, divownc.divnamo(k).str());
        add("divownp", k, f(divownc.divownp(k)));
    }
    for (int k = 1; k <= ind.numrtn; ++k) {
        add("irnsta", k, std::to_string(dv2.irnsta(k)));
        add("pcttot", k, f(dv2.pcttot(k)));
        add("irtndl", k, std::to_string(dv2.irtndl(k)));
    }
    for (int p = 1; p <= ind.nstrtn; ++p) {
        add("istrtn", p, std::to_string(sy2.istrtn(p)));
        // irnord belongs to nodes, so it is read through the list. A node that stands twice gives
        // the same line twice, with its later position.
        add("irnord", sy2.istrtn(p), std::to_string(sy2.irnord(sy2.istrtn(p))));
    }
    return s;
}
} // namespace

TEST_F(Diversions, Version2GivesTheSameBlocksAsVersion1) {
    D d1{"D1", "A3"};
    d1.name = "North Ditch";
    d1.cap = "150.";
    d1.area = "-5.";
    d1.rep = "1";
    d1.daily = "D1";
    d1.rets = {{"A4", "60.", "1"}, {"A5", "40.", "2"}};
    D d2{"D2", "A1"};
    d2.sw = "0";
    // The structures use owner counts of 0 and 1 only. With named owners the two versions could
    // not agree, because version 2 makes up a single owner named like the station.
    d2.nown = "0";
    d2.code = "2";
    d2.eff = "-1.";
    d2.months = {"50", "51", "52", "53", "54", "55", "56", "57", "58", "59", "60", "61"};
    d2.rets = {{"A4", "100.", "3"}};
    d2.daily = "3";
    d2.src = "7";
    D d3{"D3", "A2"};
    d3.code = "5";
    d3.type = "3";
    d3.eff = "80.5";
    d3.daily = "X9";
    D d4{"D4", "A5"};
    d4.code = "3";
    d4.type = "4";
    d4.eff = "100.";
    d4.rets = {{"A5", "100.", "4"}};

    // The water year makes the months differ in order between the two formats: version 1 lists
    // them in model order and the efficiency file in calendar order. Both must end in the same
    // diveff.
    waterYear();
    ind.nstrtn = 1;
    sy2.istrtn(1) = 4;
    sy2.irnord(4) = 1;
    read1(v1({d1, d2, d3, d4}));
    // Copied out as text now, because fresh clears the shared blocks before the second reading.
    const auto one = snapshot();
    ASSERT_EQ(ind.numdiv, 4);

    fresh();
    waterYear();
    ind.nstrtn = 1;
    sy2.istrtn(1) = 4;
    sy2.irnord(4) = 1;
    // The efficiency file gives D2's months in calendar order: January is model month 4.
    std::string def = "# efficiencies\n  cfs  wyr\n'D2'";
    // Calendar month 1 takes index 3, the value 53 of model month 4, and calendar month 10 takes
    // index 0, the value 50 of model month 1. This undoes the mapping that the reader applies.
    for (int cal = 1; cal <= 12; ++cal) def += " " + d2.months[(size_t)((cal + 2) % 12)];
    def += "\n";
    // Return entries interleaved; each structure's keep their order.
    const std::string drf = "# returns\nD1 A4 60. 1\nD4,A5,100.,4\nD2 A4 100. 3\n"
                            "# between\nD1 A5 40. 2\n";
    read2(v2({d1, d2, d3, d4}), def, drf);
    const auto two = snapshot();
    // Equal vectors mean the same counts, the same tables and the same order of owners, returns
    // and return nodes.
    EXPECT_EQ(one, two);
    EXPECT_FALSE(io::isOpen(unit::diversionStations));
    EXPECT_FALSE(io::isOpen(unit::shared));
    EXPECT_FALSE(io::isOpen(unit::diversionReturns2));
    EXPECT_EQ(dv3.diveff(1, 2), 50.0f); // October
    EXPECT_EQ(dv3.diveff(4, 2), 53.0f); // January

    const std::string lg = newLog();
    EXPECT_TRUE(has(lg, "\n\n" + kRule +
                            "\n  GetDiv2; Diversion Station Efficiency (*.def)      \n"
                            "    st.def\n"))
        << lg;
    EXPECT_TRUE(has(lg, "\n\n" + kRule +
                            "\n  GetDiv2; Diversion Station Return Flow (*.drf)     \n"
                            "    st.drf\n"));
    EXPECT_TRUE(has(lg, "\n\n  GetDiv2; Number of Diversions       =     4\n"));
    EXPECT_TRUE(
        has(lg, "\n\n" + kRule +
                    "\n  GetRtn; Total number of Diversion Return Flow Locations =     4\n"));
    EXPECT_TRUE(has(lg, "\n\n" + kRule +
                            "\n  GetRtn; Diversion Return Flow Data Summary (iout=2)\n"
                            "       #      Nx   NrtnX  pcttot  irnsta\n"
                            " _______ _______ _______ _______ _______\n"
                            "       1       1       2     60.       4\n"
                            "       2       1       2     40.       5\n"
                            "       3       2       1    100.       4\n"
                            "       4       4       1    100.       5\n"))
        << lg;
    EXPECT_TRUE(
        has(lg, "\n\n" + kRule +
                    "\n  GetRtn; Total Number of DiversionReturn Flows Locations read =     4\n"));
    EXPECT_TRUE(has(lg, "\n   GetRtn; RF or Dep D1          \n"));
}

TEST_F(Diversions, Version2OwnersUsersAndDefaults) {
    D a{"D1", "A3"}, b{"D2", "A1"}, c{"D3", "A2"};
    // Version 1 would need three owner records here. In version 2 any positive count leads to the
    // same result as 1, and the text holds no owner names.
    a.nown = "3";
    b.nown = "0";
    read2(v2({a, b, c}));
    // Any owner count above 0 gives one owner named like the station with the whole share.
    EXPECT_EQ(divownc.numownd, 2);
    // D1 has owner 1, D2 the empty range from 2 to 1 and D3 owner 2. The closing entry 3 is the
    // owner count plus one.
    const int ndown[] = {1, 2, 2, 3};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(divownc.ndown(i), ndown[i - 1]) << i;
    EXPECT_EQ(divownc.divnamo(1), FStr<24>("Ditch D1"));
    EXPECT_EQ(divownc.divnamo(2), FStr<24>("Ditch D3"));
    EXPECT_EQ(divownc.divownp(2), 1.0f);
    // No user names; no return file: empty return tables; no efficiency file: the average.
    EXPECT_TRUE(name1.usenam1(1).blank());
    EXPECT_EQ(ind.numrtn, 0);
    // With no returns at all, each first index equals the next one, so every structure has an
    // empty range.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dv2.nrtn(i), 1) << i;
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(dv3.diveff(i, 3), 75.0f);
    EXPECT_EQ(ind.nstrtn, 0);
    EXPECT_TRUE(chk().empty());
}

// Records are free format and may continue on the next line. A blank ID, an unreadable first value
// or an incomplete last record ends the data without a stop, and records after that point are not
// read.
TEST_F(Diversions, Version2StationRecords) {
    const std::string a = v2(D{"D1", "A3"}), b = v2(D{"D2", "A1"});
    struct Case {
        const char* what;
        std::string t;
        int numdiv;
    } cases[] = {
        {"comments anywhere", "#x\n" + a + "# between\n   #indented\n" + b, 2},
        {"a short record goes on over the next line",
         "D1 'Ditch D1' A3 1 10. 1 0\n1 75. 100. 1 2 ''\n" + b, 2},
        {"blank ID", a + "'' 'x' A3 1 1. 1 0 1 75. 1. 1 1 ''\n" + b, 1},
        {"a first value that cannot be read", a + "'D9'x 'x' A3\n" + b, 1},
        {"a record cut off by the end of the file", a + "D2 'Ditch D2' A1 1 10.\n", 1},
        {"no records", "#FileFormatVersion 2\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        read2(c.t);
        EXPECT_EQ(ind.numdiv, c.numdiv);
        EXPECT_EQ(ind.numuse, c.numdiv);
        if (c.numdiv == 2) {
            // The second structure at node 1 shows that the reader found the start of the next
            // record after comments or a continued line.
            EXPECT_EQ(dv1.idvsta(2), 1);
            EXPECT_EQ(dv3.diveff(12, 1), 75.0f);
            EXPECT_EQ(dv1.area(1), 100.0f);
        }
    }
}

TEST_F(Diversions, Version2StopsOnTheStationFile) {
    // An unknown river node: the station lookup's stop, caller GetDiv2, kind "NA".
    stops2(v2({D{"D1", "ZZ"}}), "", "", "Stafind");
    EXPECT_TRUE(has(newLog(), notFound("NA", "ZZ", "GetDiv2"))) << newLog();
    // A blank river node.
    fresh();
    // A blank node is refused by the reader with its own message, while an unknown name such as ZZ
    // goes to the station lookup and stops there.
    stops2(v2({D{"D1", ""}}));
    const std::string msg = "\n  GetDiv2; Problem for diversion id = " + pad("D1", 12) +
                            "\n          in the diversion station file (*.dds) \n"
                            "          the river location (cgoto) = " +
                            pad("", 12) +
                            "\n"
                            "          cannot be found in the network file (*.rin)\n"
                            "          (If the id looks ok, Check to be sure it\n"
                            "          does not contain a tab character\n";
    EXPECT_TRUE(has(newLog(), msg)) << newLog();
    // A line end is put in front because the message may be the very first text on the screen,
    // with nothing before it to match.
    EXPECT_TRUE(has("\n" + screen, msg)) << screen;
    // No blank line and rule before it.
    EXPECT_FALSE(has(newLog(), kRule + "\n  GetDiv2; Problem for diversion id")) << newLog();
    EXPECT_FALSE(has(screen, "\n\n  GetDiv2; Problem for diversion id")) << screen;
    // A value that does not fit its type: the record is shown.
    fresh();
    // An unreadable value after the ID stops the run and shows the record. An unreadable first
    // value, by contrast, ends the data quietly, as the record test shows.
    stops2("#FileFormatVersion 2\nD1 'Ditch D1' A3 x1 10. 1 0 1 75. 100. 1 2 ''\n");
    EXPECT_TRUE(has(newLog(), "\n" + kRule +
                                  "\n GetDiv2; Problem reading file #    4\n"
                                  "   File name: " +
                                  path("st.dds") +
                                  "\n"
                                  "   Problem record (next line):\n"
                                  "D1 'Ditch D1' A3 x1 10. 1 0 1 75. 100. 1 2 ''\n"))
        << newLog();
    // An efficiency or return file that does not exist or is a directory: the cause follows.
    std::filesystem::create_directories(dir / "adir");
    struct Open {
        int slot;
        const char* name;
        const char* cause;
    } opens[] = {{slot::Diversion_Efficiency, "missing.txt", "does not exist"},
                 {slot::Diversion_Return, "missing.txt", "does not exist"},
                 {slot::Diversion_Efficiency, "adir", "is a directory"}};
    for (const auto& o : opens) {
        SCOPED_TRACE(o.name);
        fresh();
        openDds(v2({D{"D1", "A3"}}));
        // Set by hand because openV2 would write a file of that name. Here the name must lead to
        // nothing, or to a directory.
        charx.filename(o.slot) = o.name;
        EXPECT_THROW(getdiv2(20, 0, ind.maxsta), RunStop);
        EXPECT_TRUE(has(newLog(), "\n  GetDiv2; Problem opening file: " + path(o.name) +
                                      "\n  GetDiv2; File " + path(o.name) + " " + o.cause +
                                      "\n  Stopped in GetDiv2\n"))
            << newLog();
    }
}

TEST_F(Diversions, EfficiencyFileYearTypeAndMonths) {
    waterYear();
    const std::vector<D> ds = {D{"D1", "A3"}, D{"D2", "A1"}, D{"D3", "A2"}};
    // Calendar months 1..12 hold 1..12 in D1's first record, 21..32 in its second; D3's ID is
    // written with a leading blank inside quotes.
    const std::string recs = "D1 1 2 3 4 5 6 7 8 9 10 11 12\n"
                             "# a comment\n"
                             "' D3' 3*60, 9*70\n"
                             "D1 21 22 23 24 25 26 27 28 29 30 31 32\n";
    // The year type in lower case is accepted for a simulation that holds it in capitals. Without
    // this the comparison would stop the run.
    read2(v2(ds), "cfs wyr\n" + recs);
    // Model month 1 (October) takes the 10th value, model month 12 (September) the 9th.
    EXPECT_EQ(dv3.diveff(1, 1), 30.0f);
    EXPECT_EQ(dv3.diveff(12, 1), 29.0f);
    // January, the first value of the record, lands in model month 4. 21 and not 1 shows that the
    // later of the two records for D1 replaces the earlier one.
    EXPECT_EQ(dv3.diveff(4, 1), 21.0f);
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(dv3.diveff(i, 2), 75.0f) << "not named: average";
    // 3*60 is a repeat count and fills January to March, which are model months 4 to 6. The nine
    // values of 70 fill the other months.
    const float d3[] = {70, 70, 70, 60, 60, 60, 70, 70, 70, 70, 70, 70};
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(dv3.diveff(i, 3), d3[i - 1]) << i;
    // The mark for a structure named in the efficiency file. It is 1 although D1 has two records,
    // and it stays 0 for D2, which keeps its average.
    EXPECT_EQ(sy4.iwarn(1), 1);
    EXPECT_EQ(sy4.iwarn(2), 0);

    // A file of the other year type stops.
    fresh();
    // Needed again after fresh, which restores the calendar year; otherwise the CYR header would
    // match and nothing would stop.
    waterYear();
    stops2(v2(ds), "cfs CYR\n" + recs);
    EXPECT_TRUE(has(newLog(), "\n  GetDiv2; Problem the Diversion Efficiency file (*.def)\n"
                              "    year type does not match the simulation year type\n"
                              "    Recommend you revise the following to match\n"
                              "    CYR     WYR\n"))
        << newLog();
    // An ID that is not a diversion: the station lookup's stop, kind Diversion.
    fresh();
    stops2(v2(ds), "cfs CYR\nD9 1 2 3 4 5 6 7 8 9 10 11 12\n", "", "Stafind");
    EXPECT_TRUE(has(newLog(), notFound("Diversion", "D9", "GetDiv2"))) << newLog();
    // An efficiency file that ends after its header: every structure takes its average.
    fresh();
    read2(v2(ds), "# only a header\ncfs CYR\n");
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(dv3.diveff(i, 1), 75.0f);
    // More records than maxdiv - 1 are not dropped unnoticed.
    fresh();
    // Three structures are still allowed with this limit, as maxdiv - 2 is 3, so the stop must
    // come from the efficiency file.
    ind.maxdiv = 5;
    std::string many = "cfs CYR\n";
    // Five records against a maximum of four. They all name D1, which shows that records are
    // counted and not structures.
    for (int r = 1; r <= 5; ++r) many += "D1 1 2 3 4 5 6 7 8 9 10 11 12\n";
    stops2(v2(ds), many);
    EXPECT_TRUE(has(newLog(), "\n" + kRule +
                                  "\n GetDiv2; Problem. Too MANY DIVERSION EFFICIENCY"
                                  " RECORDS, MAXIMUM =     4\n"))
        << newLog();
}

TEST_F(Diversions, ReturnFileEntriesAreGroupedByStructure) {
    const std::vector<D> ds = {D{"D1", "A3"}, D{"D2", "A1"}, D{"D3", "A2"}};
    const std::string drf = "D2 A4 10. 5\n"
                            "' D1' A4 20. 6\n"
                            "D2 A5 30. 7\n"
                            "D1 A3 40. 8\n"
                            "D2 A3 50. 9\n";
    read2(v2(ds), "", drf);
    EXPECT_EQ(ind.numrtn, 5);
    // D1 has entries 1 and 2, D2 entries 3 to 5, and D3 none. Within a structure the entries keep
    // their file order: D2 gives 10, 30 and 50, although its records are scattered.
    const int nrtn[] = {1, 3, 6, 6};
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dv2.nrtn(i), nrtn[i - 1]) << i;
    const float pct[] = {20, 40, 10, 30, 50};
    const int node[] = {4, 3, 4, 5, 3}, dly[] = {6, 8, 5, 7, 9};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(dv2.pcttot(k), pct[k - 1]) << k;
        EXPECT_EQ(dv2.irnsta(k), node[k - 1]) << k;
        EXPECT_EQ(dv2.irtndl(k), dly[k - 1]) << k;
    }
    ASSERT_EQ(ind.nstrtn, 3);
    // The list follows the node order 3, 4, 5 and not the file, where node 4 comes first. Each
    // node stands once although two of them receive two returns.
    EXPECT_EQ(sy2.istrtn(1), 3);
    EXPECT_EQ(sy2.istrtn(2), 4);
    EXPECT_EQ(sy2.istrtn(3), 5);
    EXPECT_EQ(sy2.irnord(3), 1);

    // Availability: D1's return at its own node A3 is not listed; D2's (at A1) returns to A3,
    // A4 and A5 are below it, so nothing is listed either.
    EXPECT_FALSE(has(newLog(), "available to the diverter"));
    EXPECT_TRUE(cid.cgoto.blank());
}

TEST_F(Diversions, ReturnThatTheStructureCanDivertAgainIsListed) {
    // A4 sits at node A4; returns at A1 and A2 (above it) are listed, A5 (below) and A4 (its
    // own node) are not.
    const std::vector<D> ds = {D{"A4", "A4"}};
    read2(v2(ds), "", "A4 A1 50. 1\nA4 A5 20. 1\nA4 A4 5. 1\nA4 A2 25. 1\n");
    const std::string expect = "\n\n" + kRule +
                               "\n  GetRtn;  Warning the Diversion, station file"
                               " has a return \n"
                               "           location that is available to the diverter:\n"
                               "    # Str_ID       Str_Name                 River_ID     "
                               " Return_ID\n"
                               " ____ ____________ ________________________ _____________"
                               " ___________\n"
                               "    1 " +
                               pad("A4", 12) + " " + pad("Ditch A4", 24) + " " + pad("A4", 12) +
                               " " + pad("A1", 12) + "\n";
    EXPECT_TRUE(has(newLog(), expect)) << newLog();
    EXPECT_TRUE(has(newLog(), "\n    2 " + pad("A4", 12) + " " + pad("Ditch A4", 24) + " " +
                                  pad("A4", 12) + " " + pad("A2", 12) + "\n"));
    // Two rows and no third: the entries to A5 and to the own node A4 are not listed. In version
    // 1, a return to the own node does appear in the list in the check file.
    EXPECT_FALSE(has(newLog(), "\n    3 " + pad("A4", 12)));
    EXPECT_FALSE(has(newLog(), pad("A4", 12) + " " + pad("A4", 12) + "\n")) << "own node";
    // Being listed is a warning only. All four entries stay in the return table and the run goes
    // on.
    EXPECT_EQ(ind.numrtn, 4);
}

TEST_F(Diversions, ReturnFileStops) {
    const std::vector<D> ds = {D{"D1", "A3"}};
    // A structure that is not a diversion.
    stops2(v2(ds), "", "D9 A4 100. 1\n", "GetRtn");
    EXPECT_TRUE(has(newLog(), "\n" + kRule +
                                  "\n  GetRtn; Problem the Diversion Return Flow file"
                                  " (*.drf)\n"
                                  "          has a Stateion ID = " +
                                  pad("D9", 12) +
                                  " that cannot be\n"
                                  "          found in the Diversion Station File (*.dst)\n"
                                  "  Stopped in GetRtn\n"))
        << newLog();
    // A node that is not in the network: the lookup's stop with kind 7.
    fresh();
    // The structure is known and the node is not, so the stop comes from the station lookup, which
    // names GetRtn as its caller.
    stops2(v2(ds), "", "D1 ZZ 100. 1\n", "Stafind");
    EXPECT_TRUE(has(newLog(), notFound("Plan", "ZZ", "GetRtn"))) << newLog();
    // The outlet.
    fresh();
    stops2(v2(ds), "", "D1 A6 100. 1\n", "GetRtn");
    const std::string outlet = "\n" + kRule +
                               "\n  GetRtn:  Problem the Diversion station return"
                               " flow to " +
                               pad("A6", 12) + "           from structure " + pad("D1", 12) +
                               " cannot be the most down\n"
                               "           stream node in the network \n"
                               "           Recommend you add another node to the river network"
                               " (*.rin) file\n";
    EXPECT_TRUE(has(newLog(), outlet)) << newLog();
    EXPECT_TRUE(has(screen, outlet)) << screen;
    // More records than maxrtn stop; comment lines do not count.
    fresh();
    ind.maxrtn = 2;
    // Three records against a limit of two. The comment lines in between show that only data
    // records are counted.
    stops2(v2(ds), "", "# c\nD1 A4 50. 1\n# c\nD1 A5 25. 1\nD1 A5 25. 1\n", "GetRtn");
    EXPECT_TRUE(
        has(newLog(),
            "\n" + kRule + "\n GetRtn; Problem. Too MANY RETURN FLOW STATIONS, MAX =     2\n"))
        << newLog();
    fresh();
    ind.maxrtn = 2;
    read2(v2(ds), "", "# c\nD1 A4 50. 1\n# c\nD1 A5 50. 1\n");
    EXPECT_EQ(ind.numrtn, 2);
    // A record that cannot be read ends the entries.
    fresh();
    // The percent of the second record is not a number. Reading ends there without a stop, so the
    // valid third record is not counted either.
    read2(v2(ds), "", "D1 A4 50. 1\nD1 A5 x 1\nD1 A5 50. 1\n");
    EXPECT_EQ(ind.numrtn, 1);
}

TEST_F(Diversions, GetrtnBlanksTheDelayTableIdsAndCountsForReservoirs) {
    // The reservoir wording, and cirtndlw(1 .. maxsta) blanked.
    ind.numres = 1;
    cid.cresid(1) = "R1";
    name1.resnam1(1) = "Reservoir R1";
    // Filled with text first, so that the blanks at both ends of the array prove that the routine
    // cleared it.
    for (int i = 1; i <= ind.maxsta; ++i) cid.cirtndl(i) = "OLD";
    file("r.rrf", "R1 A4 100. 2\n");
    const int in2 = unit::diversionReturns2;
    ASSERT_EQ(io::open(in2, path("r.rrf"), io::Status::Old), IoStat::Ok);
    FArray<float, 1> pct;
    FArray<int, 1> dly, node, nrtn;
    pct.dimension("pct", 10);
    dly.dimension("dly", 10);
    node.dimension("node", 10);
    nrtn.dimension("nrtn", 10);
    // Filled with 9 so that entries the routine fails to set to zero are noticed.
    for (int i = 1; i <= 10; ++i) nrtn(i) = 9;
    // The start values of ji, je and num are deliberately not zero, to show that the routine sets
    // them itself and does not add to what the caller had.
    int nw = 0, ji = 5, je = 5, num = 7;
    // Called directly and not through a reader, with local tables of ten entries and the reservoir
    // IDs and names, which checks the routine for a kind of station other than diversions.
    getrtn(ind.nlog, in2, 1, {10, pct, dly, node, num, nrtn},
           {10, ind.numres, cid.cresid, name1.resnam1}, nw, ji, je, cid.cirtndl);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(ji, 0);
    EXPECT_EQ(je, 0);
    EXPECT_EQ(nrtn(1), 0); // counts, not yet running sums
    // The count of structure 1 is kept at index 2. Shifted by one like this, running sums can
    // later turn the counts into first-entry indexes.
    EXPECT_EQ(nrtn(2), 1);
    for (int i = 3; i <= 10; ++i) EXPECT_EQ(nrtn(i), 0) << i;
    EXPECT_EQ(node(1), 4);
    EXPECT_EQ(dly(1), 2);
    EXPECT_TRUE(cid.cirtndl(1).blank());
    EXPECT_TRUE(cid.cirtndl(ind.maxsta).blank());
    EXPECT_TRUE(
        has(newLog(), "  GetRtn; Total number of Reservoir Return Flow Locations =     1\n"));
}

// ---- IDs given twice ---------------------------------------------------------------------------

namespace {
// X names nodes 2 and 4, A5 node 5 and the outlet, node 6.
const std::vector<testsupport::NetNode> kTwice = {{"A1", 2, 6}, {"X", 3, 5},  {"A3", 4, 4},
                                                  {"X", 5, 3},  {"A5", 6, 2}, {"A5", 0, 1}};
} // namespace

TEST_F(Diversions, NodeIdsGivenTwiceCountByTheirFirstNode) {
    // A structure at X sits at node 2 and its return to X goes to node 2; its return to A5 goes
    // to node 5, the first A5, which has a node below it.
    const std::string drf = "D1 X 50. 1\nD1 A5 50. 1\n";
    for (int version = 1; version <= 2; ++version) {
        SCOPED_TRACE(version);
        fresh();
        // After fresh, because fresh installs the standard network. Two IDs stand twice in this
        // one, X at nodes 2 and 4 and A5 at nodes 5 and 6.
        testsupport::setNetwork(kTwice);
        D d{"D1", "X"};
        d.rets = {{"X", "50.", "1"}, {"A5", "50.", "1"}};
        if (version == 1)
            read1(v1(d));
        else
            read2(v2({d}), "", drf);
        ASSERT_EQ(ind.numdiv, 1);
        EXPECT_EQ(dv1.idvsta(1), 2);
        EXPECT_EQ(callcom.istrtype(2), 1);
        // The second X stays unused: a structure is entered at the first node with its ID and not
        // at every node of that name.
        EXPECT_EQ(callcom.istrtype(4), 0);
        ASSERT_EQ(ind.numrtn, 2);
        EXPECT_EQ(dv2.irnsta(1), 2);
        // Taking the later A5 would give node 6, the outlet, and stop the run as a return that is
        // not allowed there.
        EXPECT_EQ(dv2.irnsta(2), 5);
        EXPECT_EQ(ind.nstrtn, 2);
        EXPECT_EQ(sy2.istrtn(1), 2);
        EXPECT_EQ(sy2.istrtn(2), 5);
    }
}

TEST_F(Diversions, StructureIdsGivenTwiceCountByTheirFirstStructure) {
    // D1 stands twice in the station file: the efficiency and the return file give the first.
    read2(v2({D{"D1", "A3"}, D{"D1", "A1"}}), "cfs CYR\nD1 1 2 3 4 5 6 7 8 9 10 11 12\n",
          "D1 A4 100. 1\n");
    ASSERT_EQ(ind.numdiv, 2);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(dv3.diveff(i, 1), (float)i) << i;
        // The second structure keeps its average for all months, just like a structure that the
        // efficiency file does not name.
        EXPECT_EQ(dv3.diveff(i, 2), 75.0f) << i;
    }
    EXPECT_EQ(sy4.iwarn(1), 1);
    EXPECT_EQ(sy4.iwarn(2), 0);
    // The single return entry belongs to structure 1. The second structure starts at 2, which is
    // also the closing entry, so its range is empty.
    const int nrtn[] = {1, 2, 2};
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(dv2.nrtn(i), nrtn[i - 1]) << i;
    EXPECT_EQ(dv2.irnsta(1), 4);
}
