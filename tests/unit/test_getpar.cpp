// The parameter lookup of the result record names: slots by data type, first match, the filler
// name, the listing and the stop for a name that is not found.
#include <gtest/gtest.h>

#include "results/results.h"
#include "support.h"

using testsupport::has;

namespace {

// Checks how a parameter name becomes a slot number in the name list of its data type. The fixture
// fills the name tables before each test, because getpar is given only the type, the slot to set
// and the name. A found name comes back as a slot, type 99 writes the lists and looks nothing up,
// and a name that is not found is logged ahead of the lists and stops the run.
class Getpar : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        setpar(ind.maxparm, ind.nlog, parmcom.paramd, parmcom.paramr, parmcom.paramw);
    }
};

TEST_F(Getpar, SlotsByDataType) {
    struct Case {
        int itype;
        const char* name;
        int slot;
    } cases[] = {
        {0, "Control_Right", 37}, {1, "rid", 34},       {-3, "Total_Demand", 1},
        {6, "Total_Use", 14},     {6, "From_Soil", 5},  {6, "Total_Supply", 6},
        {2, "ridr", 27},          {6, "NA", 13},        {2, "NA", 30},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a lookup that leaves the slot alone cannot pass.
        int ip = -7;
        getpar(c.itype, ip, FStr<24>(c.name));
        EXPECT_EQ(ip, c.slot) << c.itype << " " << c.name;
    }
}

TEST_F(Getpar, ListOnlyLeavesTheSlot) {
    int ip = 5;
    getpar(99, ip, FStr<24>("whatever"));
    EXPECT_EQ(ip, 5);
    const std::string lg = log();
    EXPECT_TRUE(has(lg, "\n Available diversion or streamflow parameters:\n"
                        "      1 Total_Demand            \n"));
    EXPECT_TRUE(has(lg, "     37 Control_Right           \n Available reservoir parameters:\n"));
    EXPECT_TRUE(has(lg, "     26 Reservoir_Seep          \n Available well parameters:\n"));
    // The lookup knows ridr as slot 27, but the reservoir list ends at slot 26.
    EXPECT_FALSE(has(lg, "ridr"));
}

TEST_F(Getpar, NameNotFoundStops) {
    struct Case {
        int itype;
        const char* name;
        const char* word;
    } cases[] = {
        {0, "NA", "Diversion   "},            // the first filler slot, 38, lies beyond the search
        {0, "total_demand", "Diversion   "},  // letter case counts
        {3, "Total_Demand", "            "},  // operating rules have no list
    };
    for (const Case& c : cases) {
        screen.clear();
        // The log grows from case to case; cutting it here keeps an earlier case's lines from
        // satisfying this one.
        const size_t start = log().size();
        int ip = 0;
        testsupport::expectStop1([&] { getpar(c.itype, ip, FStr<24>(c.name)); });
        const std::string lg = log().substr(start);
        EXPECT_TRUE(has(lg, std::string("\n   Getpar; For type = ") + c.word + "\n" +
                                "           Parameter not found = " +
                                std::string(FStr<24>(c.name).view()) + "\n\n" +
                                " Available diversion or streamflow parameters:\n"))
            << c.name << "\n" << lg;
        expectStoppedIn("Getpar", lg);
    }
}

} // namespace
