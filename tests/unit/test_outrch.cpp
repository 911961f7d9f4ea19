// The check mode's preliminary reach data: each node in the first reach ending at or below it,
// the reach ID built from the last reach's ID, the default for nodes without a reach end below
// them, the file's headers and the reach count guards.
#include "support.h"

#include "check/check.h"

#include <string>
#include <vector>

using namespace testsupport::text;
using testsupport::lines;

namespace {

struct Reach {
    const char* id;
    const char* name;
    int end;
};

// A node line written by hand.
std::string nodeLine(const std::string& node, const std::string& name, int ir,
                     const std::string& rid, int j) {
    return "\"" + pad(node, 12) + "\" \"" + pad(name, 24) + "\" " + rjust(std::to_string(ir), 8) +
           " \"" + pad(rid, 12) + "\"" + rjust(std::to_string(j), 5);
}

// A reach line: '#', the number in 5, a blank, the ID in 12, a blank, the name in 24.
std::string reachLine(int ir, const std::string& id, const std::string& name) {
    return "#" + i5(ir) + " " + pad(id, 12) + " " + pad(name, 24);
}

const std::vector<std::string> kHead1 = {"#",
                                         "# ;",
                                         "# Reach data (*.xrh & *.rch) based on the following data",
                                         "# Provided in the River Reach File (*.rir)",
                                         "# ",
                                         "#    # Reach ID     Gage at end of Reach",
                                         "# ____ ___________  _______________________"};
const std::vector<std::string> kHead2 = {
    "#", "# Str ID       Reach Name                    Rch # Reach ID          #",
    "# ____________ __________________________ ________ ______________ ____"};

} // namespace

class Outrch : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        // N1 -> N2 -> N3 -> N4 -> N5 (outlet), and the tributary N6 -> N3.
        testsupport::setNetwork(
            {{"N1", 2, 5}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}, {"N6", 3, 4}});
        ASSERT_EQ(io::open(22, path("t.xrh"), io::Status::Replace), IoStat::Ok);
    }
    // The reaches as the reach reader leaves them (unused slots "NA").
    int reaches(const std::vector<Reach>& r) {
        for (int ir = 1; ir <= rchcom.maxrch; ++ir) {
            rchcom.rchidr(ir) = "NA";
            rchcom.rchnamer(ir) = "NA";
            rchcom.nrchend(ir) = 0;
        }
        for (size_t i = 0; i < r.size(); ++i) {
            rchcom.rchidr((int)i + 1) = r[i].id;
            rchcom.rchnamer((int)i + 1) = r[i].name;
            rchcom.nrchend((int)i + 1) = r[i].end;
        }
        return (int)r.size();
    }
    std::vector<std::string> xrh() {
        io::flush(22);
        return lines(testsupport::readFile(path("t.xrh")));
    }
};

TEST_F(Outrch, EveryNodeInTheFirstReachEndingBelowIt) {
    // Reach 3 ends where reach 1 does: reach 1, read first, wins.
    const int nreach =
        reaches({{"Reach_01", "Upper", 2}, {"Reach_02", "Lower", 5}, {"Reach_03", "Again", 2}});
    outrch(nreach);
    std::vector<std::string> want = kHead1;
    want.push_back(reachLine(1, "Reach_01", "Upper"));
    want.push_back(reachLine(2, "Reach_02", "Lower"));
    want.push_back(reachLine(3, "Reach_03", "Again"));
    want.insert(want.end(), kHead2.begin(), kHead2.end());
    for (const auto& l : std::vector<std::string>{
             nodeLine("N1", "Upper", 1, "Reach_01", 1), nodeLine("N2", "Upper", 1, "Reach_01", 2),
             nodeLine("N3", "Lower", 2, "Reach_02", 3), nodeLine("N4", "Lower", 2, "Reach_02", 4),
             nodeLine("N5", "Lower", 2, "Reach_02", 5), nodeLine("N6", "Lower", 2, "Reach_02", 6)})
        want.push_back(l);
    EXPECT_EQ(xrh(), want);
    const int wantReach[6] = {1, 1, 2, 2, 2, 2};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(rchcom.irch(j), wantReach[j - 1]) << j;
    EXPECT_EQ(rchcom.rchid(3), FStr<12>("Reach_02"));
    const std::string l = log();
    EXPECT_TRUE(has(l, "  OutRch;  numsta, nreach" + listInt(6) + listInt(3) + "\n")) << l;
    EXPECT_TRUE(has(l, "\n" + reachLine(2, "Reach_02", "Lower") + "\n")) << l;
}

// The reach ID is the last reach's ID with characters 7 and 8 set to the reach number; a node
// with no reach end below it keeps the last reach's number and ID as they are, with a blank name.
TEST_F(Outrch, BuiltIdsAndTheDefault) {
    const int nreach = reaches({{"Upper", "Top reach", 2},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Mid_9Xtail", "Middle", 3},
                                {"Low", "Bottom", 4}});
    outrch(nreach);
    const std::vector<std::string> t = xrh();
    ASSERT_EQ(t.size(), kHead1.size() + 11 + kHead2.size() + 6);
    const std::vector<std::string> nodes(t.end() - 6, t.end());
    EXPECT_EQ(nodes, (std::vector<std::string>{nodeLine("N1", "Top reach", 1, "Low   01", 1),
                                               nodeLine("N2", "Top reach", 1, "Low   01", 2),
                                               nodeLine("N3", "Middle", 2, "Low   02", 3),
                                               nodeLine("N4", "Bottom", 11, "Low   11", 4),
                                               nodeLine("N5", "", 11, "Low", 5),
                                               nodeLine("N6", "Middle", 2, "Low   02", 6)}));
    EXPECT_EQ(rchcom.irch(5), 11);
    EXPECT_EQ(rchcom.rchid(4), FStr<12>("Low   11"));
    EXPECT_EQ(rchcom.rchid(5), FStr<12>("Low"));
}

TEST_F(Outrch, OneReachAtTheOutletTakesEveryNode) {
    outrch(reaches({{"Reach_01", "All", 5}}));
    const std::vector<std::string> t = xrh();
    ASSERT_EQ(t.size(), kHead1.size() + 1 + kHead2.size() + 6);
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(t[t.size() - 7 + (size_t)j],
                  nodeLine("N" + std::to_string(j), "All", 1, "Reach_01", j));
        EXPECT_EQ(rchcom.irch(j), 1);
    }
}

TEST_F(Outrch, MoreReachesThanTheLimitStop) {
    reaches({{"R1", "One", 2}, {"R2", "Two", 3}, {"R3", "Three", 5}});
    rchcom.maxrch = 2;
    testsupport::expectStop1([] { outrch(3); });
    const std::string l = log();
    EXPECT_TRUE(
        testsupport::inOrder(l, {"\n" + std::string(72, '_') + "\n",
                                 " OutRch; Problem the # of reaches             =     2\n",
                                 "         is less than the number of gages + 1 =     3\n",
                                 "         Recommend you revise the reach dimension\n",
                                 "\n" + std::string(72, '_') + "\n  OutRch; Stopped in GetRch\n"}))
        << l;
    expectStopOnScreen("OutRch");
    EXPECT_TRUE(xrh().empty());
}

// A reach number above 99 does not fit the two characters of the ID: the run stops before
// anything is written.
TEST_F(Outrch, MoreReachesThanTwoDigitsStop) {
    std::vector<Reach> r(100, Reach{"R", "Name", 5});
    testsupport::expectStop1([&] { outrch(reaches(r)); });
    EXPECT_TRUE(has(log(), " OutRch; Problem the # of reaches             =   100\n"));
    expectStopOnScreen("OutRch");
    EXPECT_TRUE(xrh().empty());
}

TEST_F(Outrch, NoReachWritesNothing) {
    outrch(reaches({}));
    EXPECT_TRUE(xrh().empty());
    EXPECT_TRUE(has(log(), " OutRch; The river reach file holds no reach; *.xrh is not written\n"));
}
