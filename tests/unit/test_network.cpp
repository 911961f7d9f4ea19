// River network input: numbering, linking, path lengths, the listings, the stops and the outlet
// check.
#include "support.h"

#include "control/control.h"

using testsupport::ModelTest;

namespace {

// The separator above the expected listings and message blocks. Its 72 underscores are compared
// exactly, so the length matters.
const std::string kRule(72, '_');

// s must not be longer than w: the subtraction is unsigned, so a longer s wraps to a huge count
// and the string constructor throws.
std::string pad(const std::string& s, size_t w) { return s + std::string(w - s.size(), ' '); }

// One network line: ID (1-12), name (13-36), downstream ID (37-48), a free comment (49-62) and
// the maximum stream loss right-aligned in columns 63-70.
std::string node(const std::string& id, const std::string& name, const std::string& down,
                 const std::string& gw = "", const std::string& note = "") {
    // The widths add up to 62, which makes the stream loss start in column 63 even when the note
    // is empty.
    std::string l = pad(id, 12) + pad(name, 24) + pad(down, 12) + pad(note, 14);
    // gw may have at most 8 characters. "12.5" gets four leading spaces and stands in columns
    // 67-70; an empty gw ends the line after column 62, so the reader meets a blank field.
    if (!gw.empty()) l += std::string(8 - gw.size(), ' ') + gw;
    return l + "\n";
}

// An empty line, the rule and the message lines, as one block of the text.
bool hasBlock(const std::string& text, const std::vector<std::string>& msg) {
    // Every message line carries its own line end, so a message that is longer or shorter in the
    // text does not match.
    std::string b = "\n" + kRule + "\n";
    for (const auto& m : msg) b += m + "\n";
    // The block opens either the text or a new line. The extra "\n" in front of b requires the
    // line before to have ended, so the empty line is really there.
    return text.rfind(b, 0) == 0 || text.find("\n" + b) != std::string::npos;
}

// A chain of n nodes N0001 -> N0002 -> ... , the last one the outlet.
std::string chain(int n) {
    // IDs have at least four digits, so chain(5001) still gives five-character IDs that fit the ID
    // field. n = 0 gives an empty text.
    std::string t;
    char id[16], down[16];
    for (int i = 1; i <= n; ++i) {
        std::snprintf(id, sizeof id, "N%04d", i);
        std::snprintf(down, sizeof down, "N%04d", i + 1);
        // The last node gets a blank downstream ID; a link to N(n+1) would name a station that is
        // not in the file.
        t += node(id, "", i < n ? down : "");
    }
    return t;
}

} // namespace

class Network : public ModelTest {
  protected:
    // The base class sets up the state first; the check file is added here because the tests
    // compare what the listings write to it.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
    }
    // A state as at start-up again, with empty log, check file and screen (for tables of runs).
    void fresh() {
        // The units are closed before the reset and opened again after it. Replace empties both
        // files, so text from the previous run of a table can neither satisfy nor spoil the checks
        // of the next one.
        io::closeAll();
        resetState();
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        screen.clear();
    }
    // Writes the text as net.rin and opens it on unit 2, from which datinp_rin reads. The name
    // also goes to charx.filena, because the read error message is expected to show it.
    void openRin(const std::string& text) {
        file("net.rin", text);
        charx.filena = path("net.rin");
        ASSERT_EQ(io::open(2, path("net.rin"), io::Status::Old), IoStat::Ok);
    }
    // The links in station order, to be compared as one vector. An entry is the number of the
    // station downstream, counted from 1, and 0 marks an outlet. Valid only after datinp_rin has
    // set numsta.
    std::vector<int> idncod() {
        std::vector<int> v;
        for (int i = 1; i <= ind.numsta; ++i) v.push_back(sy2.idncod(i));
        return v;
    }
    // The number of stations on the way down to the outlet, both ends included: an outlet has 1,
    // and N1 -> N3 -> N4 gives N1 a 3.
    std::vector<int> ndnnod() {
        std::vector<int> v;
        for (int i = 1; i <= ind.numsta; ++i) v.push_back(sy2.ndnnod(i));
        return v;
    }
};

// N1 and N2 join at N3, which drains to N4. Both tributaries therefore link to station 3 and have
// equal path lengths.
TEST_F(Network, ReadsNumbersAndLinksATreeWithItsListings) {
    ind.ichk = 1; // listing and summary
    openRin(node("N1", "Upper Creek", "N3", "12.5", "a comment") +
            node("N2", "Lower Creek", "N3", "150") + node("N3", "Main Stem", "N4") +
            node("N4", "Outlet", "", "0.4"));
    // The control value 99 shows up in none of the limits expected below: they come from the file,
    // and the blank field of N3 gives 0.
    datinp_rin(99.0f);

    ASSERT_EQ(ind.numsta, 4);
    EXPECT_EQ(cid.cstaid(1), "N1");
    EXPECT_EQ(cid.cstaid(4), "N4");
    EXPECT_EQ(name1.stanam1(2), "Lower Creek");
    EXPECT_EQ(cid.cstadn(3), "N4");
    EXPECT_TRUE(cid.cstadn(4).blank());
    EXPECT_EQ(idncod(), (std::vector<int>{3, 3, 4, 0}));
    EXPECT_EQ(ndnnod(), (std::vector<int>{3, 3, 2, 1}));
    EXPECT_FLOAT_EQ(wel.gwmaxr(1), 12.5f);
    EXPECT_FLOAT_EQ(wel.gwmaxr(2), 150.0f); // no point: f8.0 has no implied decimals
    EXPECT_FLOAT_EQ(wel.gwmaxr(3), 0.0f);
    EXPECT_FLOAT_EQ(wel.gwmaxr(4), 0.4f);
    EXPECT_FALSE(io::isOpen(2));
    EXPECT_NE(log().find("\n  Datinp; Number of Network Stations (*.rin) =     4\n"),
              std::string::npos);
    EXPECT_EQ(screen, "");

    // GWMax is listed without decimals, though the stored value keeps them: 12.5 prints as "12."
    // and 0.4 as "0.". The note "a comment" is read over and not listed.
    const std::string expect =
        "\n" + kRule + "\n"
        "  Datinp; Network file (*.rin)\n"
        "\n"
        "    # ID          Name                    DownStream   GWMax    Comment\n"
        " ___exb__________eb______________________eb__________exb______exb__________________e\n"
        "    1 N1          Upper Creek             N3                12.\n"
        "    2 N2          Lower Creek             N3               150.\n"
        "    3 N3          Main Stem               N4                 0.\n"
        "    4 N4          Outlet                                     0.\n"
        "\n" + kRule + "\n"
        "  Datinp; River Network Summary\n"
        "\n"
        "  Is cstaid       cstand         idncod  ndnnod\n"
        "____ ___________ ____________    _______ _______\n"
        "   1 N1           N3                  3       3\n"
        "   2 N2           N3                  3       3\n"
        "   3 N3           N4                  4       2\n"
        "   4 N4                               0       1\n";
    // The whole file is compared, so additional output fails as well.
    EXPECT_EQ(chk(), expect);

    datinp_outlets(); // one outlet: nothing more
    EXPECT_EQ(chk(), expect);
}

// A value of ioutn or ichk selects its own output and is not a level: ioutn 2 gives the summary
// alone, ichk 4 the listing alone, and ioutn 3 neither.
TEST_F(Network, ListingAndSummaryFollowTheSwitches) {
    struct Case {
        int ioutn, ichk;
        bool listing, summary;
    } cases[] = {{0, 0, false, false}, {1, 0, true, true},  {2, 0, false, true},
                 {0, 1, true, true},   {0, 4, true, false}, {3, 0, false, false}};
    for (const auto& c : cases) {
        fresh();
        // Set after fresh(), whose reset would put the switches back.
        logging.log_ioutn = c.ioutn;
        ind.ichk = c.ichk;
        openRin(node("A", "Up", "B") + node("B", "Out", ""));
        datinp_rin(0.0f);
        std::string text = chk();
        SCOPED_TRACE(testing::Message() << "ioutn " << c.ioutn << " ichk " << c.ichk);
        EXPECT_EQ(text.find("  Datinp; Network file (*.rin)\n") != std::string::npos, c.listing);
        // A heading without its rows would pass the check before this one, so the first row is
        // looked for too.
        EXPECT_EQ(text.find("    1 A           Up") != std::string::npos, c.listing);
        EXPECT_EQ(text.find("  Datinp; River Network Summary\n") != std::string::npos,
                  c.summary);
    }
}

TEST_F(Network, EndsTheDataAtABlankLineOrABlankIdAndPassesOverComments) {
    // What follows the end of the data would be a read error if it were read.
    const std::string after = node("C", "After", "", "abc");
    // The data end in turn at an empty line, a line of spaces, a node line with a name but no ID,
    // and the end of the file. Comment lines, indented or a bare "#", take no station number, so B
    // stays number 2.
    const std::string cases[] = {
        "# River network\n" + node("A", "Up", "B") + "   # between nodes\n" + node("B", "Out", "") +
            "\n" + after,
        node("A", "Up", "B") + "#\n" + node("B", "Out", "") + "     \n" + after,
        node("A", "Up", "B") + node("B", "Out", "") + node("", "No ID", "") + after,
        node("A", "Up", "B") + node("B", "Out", "") + "# trailing comment\n",
    };
    for (const auto& text : cases) {
        fresh();
        openRin(text);
        datinp_rin(0.0f);
        ASSERT_EQ(ind.numsta, 2) << text;
        EXPECT_EQ(cid.cstaid(2), "B") << text;
        EXPECT_EQ(idncod(), (std::vector<int>{2, 0})) << text;
        EXPECT_EQ(ndnnod(), (std::vector<int>{2, 1})) << text;
    }
}

// With iwell 2 the argument 7.5 replaces the 100 of A, the blank of B and the 3.25 of C. With 1 or
// 0 the file values stand and the blank becomes 0.
TEST_F(Network, WellControlTwoGivesEveryNodeTheControlValue) {
    struct Case {
        int iwell;
        float expect[3];
    } cases[] = {{2, {7.5f, 7.5f, 7.5f}}, {1, {100.0f, 0.0f, 3.25f}}, {0, {100.0f, 0.0f, 3.25f}}};
    for (const auto& c : cases) {
        fresh();
        wel.iwell = c.iwell;
        openRin(node("A", "", "B", "100") + node("B", "", "C") + node("C", "", "", "3.25"));
        datinp_rin(7.5f);
        for (int i = 1; i <= 3; ++i)
            EXPECT_FLOAT_EQ(wel.gwmaxr(i), c.expect[i - 1]) << "iwell " << c.iwell << " node " << i;
    }
}

// A second B is no error. It keeps its own number 3 and its link to D, but A links to station 2,
// which gives the path A, B, D of length 3.
TEST_F(Network, DuplicateIdsLinkToTheFirstOfThem) {
    openRin(node("A", "", "B") + node("B", "First B", "D") + node("B", "Second B", "D") +
            node("D", "", ""));
    datinp_rin(0.0f);
    EXPECT_EQ(idncod(), (std::vector<int>{2, 4, 4, 0}));
    EXPECT_EQ(ndnnod(), (std::vector<int>{3, 2, 2, 1}));
}

// CC matches no station, so B gets link 0 and path length 1 just like a real outlet, and the
// reader does not stop.
TEST_F(Network, AnUnknownDownstreamIdMakesASecondOutletThatIsListed) {
    openRin(node("A", "Branch A", "C") + node("B", "Branch B", "CC") + node(" C", "Blank C", "C") +
            node("C", "Outlet C", ""));
    datinp_rin(0.0f);
    // " C" is not "C": IDs are compared as written.
    EXPECT_EQ(idncod(), (std::vector<int>{4, 0, 4, 0}));
    EXPECT_EQ(ndnnod(), (std::vector<int>{2, 1, 2, 1}));
    // Reading alone gives no warning; it comes from datinp_outlets, which needs the links to be
    // set first.
    EXPECT_EQ(chk(), "");

    datinp_outlets();
    // The first column numbers the outlets found, the second is the station number: outlet 1 is
    // station 2, outlet 2 is station 4.
    EXPECT_EQ(chk(), "\n" + kRule + "\n"
                     "  Datinp;  Warning more than one final outlet\n"
                     "           Will treat tributary like a futile call\n"
                     "\n"
                     "           See column To node = 0 in the following table\n"
                     "      #  Fr node Fr Name                  To node  # down\n"
                     "  _____ ________ ________________________ _______ _______\n"
                     "      1        2 Branch B                       0       1\n"
                     "      2        4 Outlet C                       0       1\n");
    EXPECT_EQ(screen, "");
}

// The loop cases end with a station C that drains nowhere, to get past the check that the last
// downstream ID is blank. Without it, A -> B -> A gives the message on the last station instead,
// as the fourth case shows. With X leading into the loop, the ID reported is one in the loop and
// not X.
TEST_F(Network, StopsOnABrokenNetwork) {
    const std::string noNodes = "  Datinp; Problem. No river nodes in the network file (*.rin)";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> msg;
        bool onScreen;
        int numsta; // -1: the count is not reached
    } cases[] = {
        {"self-drain", node("N1", "", "N2") + node("N2", "", "N2") + node("N3", "", ""),
         {"  Datinp; Problem. Network file (*.rin), station N2           goes to N2          "},
         true, -1},
        {"loop A-B-A", node("A", "", "B") + node("B", "", "A") + node("C", "", ""),
         {"  Datinp; Problem the network loops onto itself",
          "          Check the *.rin file ID = B           "},
         false, 3},
        {"loop entered from X", node("X", "", "A") + node("A", "", "B") + node("B", "", "A") +
             node("C", "", ""),
         {"  Datinp; Problem the network loops onto itself",
          "          Check the *.rin file ID = A           "},
         false, 4},
        {"last node drains to an existing node", node("A", "", "B") + node("B", "", "A"),
         {" Datinp; Problem The last downstream station should be blank"}, true, 2},
        {"empty file", "", {noNodes}, true, 0},
        {"comments only", "# a\n#b\n", {noNodes}, true, 0},
        {"blank first line", "\n" + node("A", "", ""), {noNodes}, true, 0},
        {"blank first ID", node("", "Name", "") + node("A", "", ""), {noNodes}, true, 0},
    };
    for (const auto& c : cases) {
        fresh();
        SCOPED_TRACE(c.what);
        openRin(c.text);
        EXPECT_THROW(datinp_rin(0.0f), RunStop);
        std::string lg = log();
        EXPECT_TRUE(hasBlock(lg, c.msg)) << lg;
        // The loop message is expected in the log alone; the other messages also appear on the
        // screen.
        EXPECT_EQ(hasBlock(screen, c.msg), c.onScreen) << screen;
        EXPECT_TRUE(lg.ends_with("\n  Stopped in Datinp\n")) << lg;
        // The short stop notice reaches the screen in each case, also where the message itself
        // does not.
        EXPECT_NE(screen.find("  Stopped in Datinp, see the log file (*.log)\n Stop 1\n"),
                  std::string::npos);
        char count[80];
        // An empty network still logs its count, as 0, although the run then stops.
        std::snprintf(count, sizeof count, "\n  Datinp; Number of Network Stations (*.rin) = %5d\n",
                      c.numsta);
        EXPECT_EQ(lg.find(count) != std::string::npos, c.numsta >= 0) << lg;
    }
}

TEST_F(Network, AReadErrorEchoesTheFailingLine) {
    // Two decimal points make the field unreadable as a number.
    const std::string bad = node("N2", "Middle", "N3", "1.2.3");
    openRin(node("N1", "Upper", "N2") + "# comment before the bad line\n" + bad +
            node("N3", "Out", ""));
    EXPECT_THROW(datinp_rin(0.0f), RunStop);
    // The echo must be the bad line itself and not the comment read just before it. Its line end
    // is cut off because hasBlock adds one to each message line.
    EXPECT_TRUE(hasBlock(log(), {" Datinp; Problem reading file #    2",
                                 "   File name: " + path("net.rin"),
                                 "   Problem record (next line):", bad.substr(0, bad.size() - 1),
                                 "  Stopped in Datinp"}))
        << log();
}

// The limit itself must pass: with 5000 stations in one chain, the first has the longest path,
// 5000, and the last has 1.
TEST_F(Network, TakesFiveThousandNodesAndStopsAtTheNextOne) {
    openRin(chain(5000));
    datinp_rin(0.0f);
    ASSERT_EQ(ind.numsta, 5000);
    EXPECT_EQ(sy2.idncod(4999), 5000);
    EXPECT_EQ(sy2.ndnnod(1), 5000);
    EXPECT_EQ(sy2.ndnnod(5000), 1);

    // Clears the stations of the first run; otherwise its N5000 could satisfy the check on
    // cstaid(5000) below.
    fresh();
    openRin(chain(5001));
    EXPECT_THROW(datinp_rin(0.0f), RunStop);
    const std::vector<std::string> msg = {" Datinp; Problem. Too Many Stations, Maximum =  5000"};
    EXPECT_TRUE(hasBlock(log(), msg)) << log();
    EXPECT_TRUE(hasBlock(screen, msg)) << screen;
    // The stop comes at the 5001st node, after the first 5000 are stored and before the count is
    // logged.
    EXPECT_EQ(cid.cstaid(5000), "N5000");
    EXPECT_EQ(log().find("Number of Network Stations"), std::string::npos);
}
