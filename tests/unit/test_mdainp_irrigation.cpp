// Irrigation practice (both record layouts, the layout decided by the version line or from the
// first record), the layout sniffing of the rule and irrigation practice files, the irrigation
// water requirement file, and the soil parameter file in both formats.
#include "mdainp_fixture.h"

#include "rules_input/rules_input.h"

using namespace mdainptest;

namespace {
constexpr int kIpy = 31, kDdm = 17, kWem = 22, kDdc = 32, kPar = 33, kStr = 50;

std::string block(const std::vector<std::string>& lines) {
    std::string b;
    for (const auto& l : lines) b += l + "\n";
    return b;
}

// Irrigation practice records with the fields as written: two areas
// "(i4,1x,a12,3f6.2,2f8.0,f12.0,f3.0,f8.0)" and four areas
// "(i4,1x,a12,3f6.0,4f8.0,f12.0,f3.0,f8.0)".
struct Ipy {
    int year;
    const char* id;
    const char *conv, *flood, *sprink;
    std::vector<const char*> areas; // 2 or 4
    const char *pump, *mode, *total;
};
std::string ipy(const Ipy& r) {
    char b[160];
    std::snprintf(b, sizeof b, "%4d %-12s%6s%6s%6s", r.year, r.id, r.conv, r.flood, r.sprink);
    std::string s = b;
    for (const char* a : r.areas) {
        std::snprintf(b, sizeof b, "%8s", a);
        s += b;
    }
    std::snprintf(b, sizeof b, "%12s%3s%8s\n", r.pump, r.mode, r.total);
    return s + b;
}
} // namespace

class MdainpIrrigation : public MdainpTest {
  protected:
    // D1 with its supplementing well W1; W2 a well of its own; none with demand data.
    void structures() {
        diversions({{"D1", 5, 50.0f, 10.0f}});
        wells({{"W1", 2, 50.0f}, {"W2", 2, 50.0f}});
        dv1.idivco2(1) = 1;
        wel.idivcow2(1) = 1;
        wel.areaw(2) = 45.0f;
    }
};

// ---- irrigation practice -------------------------------------------------------------------

TEST_F(MdainpIrrigation, TwoAreasWithAVersionLine) {
    structures();
    tsfilec.itsfile = 1;
    name(kIpy, "x.ipy",
         "#FileFormatVersion 1\n" + hdr("NA") +
             // Efficiencies without a point have two implied decimals: 60 is 0.60.
             ipy({1990, "D1", "0.9", "60", "0.8", {"100", "60"}, "0", "0", "150"}) +
             // Sprinklers on 80 acres but ground water on 50 only.
             ipy({1990, "W2", "1.0", "0.5", "0.75", {"50", "80"}, "0", "0", "50"}) +
             ipy({1990, "ZZ", "1.0", "0.5", "0.75", {"0", "0"}, "0", "0", "0"}) +
             ipy({1991, "D1", "1.0", "0.5", "0.5", {"0", "0"}, "0", "0", "0"}));
    setup();
    EXPECT_EQ(mdainpState.nfmtipy, 1);
    EXPECT_FALSE(has(log(), "ChkVer"));

    yearly(1990);
    const float tol = 1e-5f;
    EXPECT_EQ(tsfilec.itspd(1), 1);
    EXPECT_NEAR(tsfilec.effmaxt(1), 90.0f, 1e-4f);
    EXPECT_NEAR(tsfilec.effmaxd(1), 60.0f, 1e-4f);
    // Ground water 100, sprinklers 60, total 150: 60 acres ground water sprinkler, none surface
    // water sprinkler, 40 ground water flood, 50 surface water flood.
    EXPECT_NEAR(newcu.areags(1), 0.4f, tol);
    EXPECT_NEAR(newcu.areass(1), 0.0f, tol);
    EXPECT_NEAR(newcu.areagf(1), 40.0f / 150.0f, tol);
    EXPECT_NEAR(newcu.areasf(1), 50.0f / 150.0f, tol);
    // 100 x 0.9 x (0.6 x (50 + 40) / 150 + 0.8 x 60 / 150) = 61.2.
    EXPECT_NEAR(tsfilec.effmax(1), 61.2f, 1e-3f);
    EXPECT_FLOAT_EQ(newcu.efff(1), 0.6f);
    // The diversion's record serves its well.
    EXPECT_EQ(tsfilec.itspw(1), 1);
    EXPECT_FLOAT_EQ(tsfilec.areawa(1), 100.0f);
    EXPECT_FLOAT_EQ(tsfilec.areasp(1), 60.0f);
    EXPECT_NEAR(newcu.areagsw(1), 0.4f, tol);
    EXPECT_NEAR(newcu.areagfw(1), 40.0f / 150.0f, tol);
    EXPECT_NEAR(tsfilec.effmaxw(1), 60.0f, 1e-4f);
    EXPECT_NEAR(tsfilec.effmaxs(1), 80.0f, 1e-4f);
    // itsfile 1 takes no capacity, area or ground water mode from the file.
    EXPECT_EQ(wel.divcapw(1), 0.0f);
    EXPECT_EQ(dv1.area(1), 10.0f);
    // W2: the sprinkler area is cut to the ground water area.
    EXPECT_FLOAT_EQ(tsfilec.areasp(2), 50.0f);
    EXPECT_FLOAT_EQ(newcu.areagsw(2), 1.0f);
    EXPECT_FLOAT_EQ(newcu.areagfw(2), 0.0f);
    const std::string c = chk();
    EXPECT_TRUE(has(c, block({"", kRule, "", "  GetIpy2; Warning in *.ipy or *.tsp",
                              "          Sprinkler area > ground water area,  setting sprinkler "
                              "= GW area or",
                              "          GW area > Total Area  setting GW area = Total area", "",
                              "    # Year ID             Spr Area   GW Area     Delta   GW Area "
                              " Tot Area     Delta"})))
        << c;
    EXPECT_TRUE(has(c, "\n    1 1990 W2                80.00     50.00     30.00     50.00     "
                       "45.00      5.00\n"));
    EXPECT_TRUE(has(
        c, block({"", kRule, "", "  GetIpy2; Warning. ",
                  "          The following Structures are in the annual time series",
                  "          file (*.ipy or *.tsp) but are not in a diversion",
                  "          (*.dds) or a well (*.wes) station file.Since it ",
                  "          cannot be tied to a diversion or well this data is not "
                  "used",
                  "          Non Fatal Error Analysis Proceeding", "", "    # ID            Year",
                  " ____ ____________ _____", "    1 ZZ            1990"})))
        << c;

    // 1991 names only D1: the flags and fractions of the others are cleared; the efficiencies
    // of a structure without a record stay.
    yearly(1991);
    EXPECT_EQ(tsfilec.itspw(2), 0);
    EXPECT_EQ(newcu.areagsw(2), 0.0f);
    EXPECT_NEAR(tsfilec.effmaxw(2), 50.0f, 1e-4f);
    // A total area of 0 leaves the fractions 0 and the efficiency conveyance x flood.
    EXPECT_EQ(newcu.areags(1), 0.0f);
    EXPECT_NEAR(tsfilec.effmax(1), 50.0f, 1e-4f);
}

TEST_F(MdainpIrrigation, FourAreasDecidedFromTheFirstRecord) {
    structures();
    tsfilec.itsfile = 10;
    tsfilec.isprink = 1;
    soilc.soild = 2.0f;
    // No version line: the ground water mode 2 in columns 80-82 says four areas.
    name(
        kIpy, "x.ipy",
        hdr("NA") +
            ipy({1990, "D1", "0.9", "0.7", "0.85", {"40", "10", "30", "20"}, "603.0", "2", "100"}) +
            ipy({1990, "W2", "1.0", "0.5", "0.5", {"0", "0", "-5", "25"}, "0", "0", "20"}));
    setup();
    EXPECT_EQ(mdainpState.nfmtipy, 2);
    EXPECT_TRUE(
        has(log(), block({"", kRule, "  ChkVer; Warning two  Annual Time Series File (*.ipy)",
                          "            formats are currently supported but no file",
                          "            version has been provided.",
                          "          Based on the data in the file it appears",
                          "            you have provided version 2 that has",
                          "            4 land use types (SW-Flood, SW-Sprinkler,",
                          "            GW-Flood and GW-Sprinkler.",
                          "          To eliminate this warning it is recommend you",
                          "            include the following at the top of your file",
                          "            #FileFormatVersion 2"})))
        << log();
    // The soil capacities per unit area (cleared by the soil set-up).
    soilc.awcr1(1) = 0.15f;
    soilc.awcrw1(1) = 0.1f;
    soilc.awcrw1(2) = 0.2f;

    yearly(1990);
    const float tol = 1e-5f;
    EXPECT_FLOAT_EQ(dv1.area(1), 100.0f);
    EXPECT_NEAR(newcu.areasf(1), 0.4f, tol);
    EXPECT_NEAR(newcu.areass(1), 0.1f, tol);
    EXPECT_NEAR(newcu.areagf(1), 0.3f, tol);
    EXPECT_NEAR(newcu.areags(1), 0.2f, tol);
    // 100 x 0.9 x (0.7 x 0.7 + 0.85 x 0.3) = 67.05.
    EXPECT_NEAR(tsfilec.effmax(1), 67.05f, 1e-3f);
    // Soil moisture: 100 acres x 0.15 x 2 = 30, half of it to start.
    EXPECT_NEAR(soilc.awcr(1), 30.0f, 1e-4f);
    EXPECT_NEAR(soilc.soils(1), 15.0f, 1e-4f);
    // The tied well: ground water flood and sprinkler areas 30 + 20, sprinklers 10 + 20.
    EXPECT_FLOAT_EQ(wel.areaw(1), 50.0f);
    EXPECT_FLOAT_EQ(tsfilec.areawa(1), 50.0f);
    EXPECT_FLOAT_EQ(tsfilec.areasp(1), 30.0f);
    EXPECT_NEAR(newcu.areagsw(1), 0.2f, tol);
    EXPECT_NEAR(newcu.areagfw(1), 0.3f, tol);
    // 603 af per month is 603 / 1.9835 / 30.4 cfs.
    EXPECT_NEAR(wel.divcapw(1), 603.0f / 1.9835f / 30.4f, 1e-5f);
    EXPECT_EQ(tsfilec.divcapwa(1), wel.divcapw(1));
    EXPECT_EQ(tsfilec.igwmode(1), 2);
    EXPECT_NEAR(soilc.awcrw(1), 0.1f * 50.0f * 2.0f, 1e-5f);
    EXPECT_NEAR(soilc.soilsw(1), 5.0f, 1e-5f);
    // W2: a negative area counts as 0.
    EXPECT_FLOAT_EQ(wel.areaw(2), 25.0f);
    EXPECT_NEAR(soilc.awcrw(2), 0.2f * 25.0f * 2.0f, 1e-5f);
    EXPECT_EQ(chk().find("GetIpy"), std::string::npos);
}

TEST_F(MdainpIrrigation, ProblemsStopTheRun) {
    struct Case {
        const char* what;
        std::string ipy;
        int irturn; // of D1
        const char* who;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A conveyance of 80 without a point is 0.80 with two areas, 80 with four.
        {"efficiency above 1",
         "#FileFormatVersion 2\n" + hdr("NA") +
             ipy({1990, "D1", "80", "0.7", "0.5", {"0", "0", "0", "0"}, "0", "0", "0"}),
         0,
         "GetIpy4",
         {"", kRule, "",
          "  GetIpy4; Problem Structure ID D1           in *.ipy or *.tsp has conveyance, flood or",
          "           sprinkler efficiency less than 0 or greater than 1.",
          "           To do; Revise efficiency data. 8000.00   70.00"}},
        {"transmountain below 100 percent",
         "#FileFormatVersion 1\n" + hdr("NA") +
             ipy({1990, "D1", "0.9", "0.9", "0.5", {"0", "0"}, "0", "0", "0"}),
         4,
         "GetIpy2",
         {"", kRule, "", "  GetIpy2; Problem for Div or Well station = D1          ",
          "          The type = 4 which indicates transmountain, but",
          "          the max efficiency data (*.ipy or *.tsp) ", "          is not 100%.",
          "          To do: Revise type or max. efficiency"}},
        {"a record under a tied well's ID",
         "#FileFormatVersion 1\n" + hdr("NA") +
             ipy({1990, "W1", "0.9", "0.9", "0.5", {"0", "0"}, "0", "0", "0"}),
         0,
         "GetIpy2",
         {"", kRule, "", "  GetIpy2; Problem Annual time series data (*.ipy or *.tsp)",
          "          Well ID = W1           is tied to Diversion ID = D1          ",
          "          To do; provide data in *.ipy or *.tsp once under diversion ID"}},
        {"a record that cannot be read",
         "#FileFormatVersion 1\n" + hdr("NA") + "1990 D1          0.90  abc\n",
         0,
         "GetIpy2",
         {"", "  GetIpy2; Problem reading file #   10", "          File name: *.ipy"}},
    };
    for (const auto& c : cases) {
        SetUp();
        structures();
        dv2.irturn(1) = c.irturn;
        tsfilec.itsfile = 1;
        name(kIpy, "x.ipy", c.ipy);
        setup();
        EXPECT_THROW(yearly(1990), RunStop) << c.what;
        const std::string l = log();
        EXPECT_TRUE(has(l, block(c.lines))) << c.what << "\n" << l;
        const std::string who(c.who);
        EXPECT_TRUE(has(screen, "  Stopped in " + who + ", see log file (*.log)\n")) << c.what;
        EXPECT_TRUE(has(l, "\n Stopped in " + who + "\n")) << c.what;
        TearDown();
    }
    // The same conveyance of 80 with two areas is accepted.
    SetUp();
    structures();
    tsfilec.itsfile = 1;
    name(kIpy, "x.ipy",
         "#FileFormatVersion 1\n" + hdr("NA") +
             ipy({1990, "D1", "80", "75", "0.5", {"0", "0"}, "0", "0", "0"}));
    setup();
    yearly(1990);
    EXPECT_NEAR(tsfilec.effmax(1), 60.0f, 1e-4f);
}

// ---- layout sniffing -----------------------------------------------------------------------

class ChkVer : public MdainpTest {
  protected:
    // chkver on the file `text`, opened on unit 10; the line the file stands at afterwards.
    std::string check(int itype, const std::string& text, int& nx) {
        file("f.txt", text);
        EXPECT_EQ(io::open(10, path("f.txt"), io::Status::Old), IoStat::Ok);
        chkver(ind.nlog, 10, itype, nx, FStr<256>("f.txt"));
        std::string next;
        if (io::readLine(10, next) != IoStat::Ok) return "(end)";
        return next;
    }
};

TEST_F(ChkVer, IrrigationPracticeFile) {
    struct Case {
        const char* what;
        std::string record;
        int nx;
        const char* advice; // a line of the advice; nullptr: no advice
    };
    const std::string four =
        ipy({1990, "D1", "0.9", "0.7", "0.8", {"1", "2", "3", "4"}, "0", "3", "10"});
    const std::string two = ipy({1990, "D1", "90", "70", "80", {"1", "2"}, "0", "0", "10"});
    const Case cases[] = {
        {"ground water mode in columns 80-82", four, 2,
         "            4 land use types (SW-Flood, "
         "SW-Sprinkler,"},
        {"those columns blank", two, 1,
         "            you have provided version 1 that has 2 "
         "land use"},
        // A record that cannot be read is left in place for the file's reader to report.
        {"a record that cannot be read", "1990 D1          0.90  abc\n", 1, nullptr},
    };
    for (const auto& c : cases) {
        SetUp();
        int nx = 7;
        const std::string next = check(31, c.record, nx);
        EXPECT_EQ(next + "\n", c.record) << c.what;
        EXPECT_EQ(nx, c.nx) << c.what;
        if (c.advice) {
            EXPECT_TRUE(has(log(), std::string(c.advice) + "\n")) << c.what;
        } else {
            EXPECT_FALSE(has(log(), "ChkVer")) << c.what;
        }
        TearDown();
    }
    // An empty file: the end-of-file warning, nx 1.
    SetUp();
    int nx = 0;
    EXPECT_EQ(check(31, "", nx), "(end)");
    EXPECT_EQ(nx, 1);
    EXPECT_TRUE(
        has(log(), block({"", "  ChkVer; Warning End of File Encountered while checking",
                          "          the version number. This warning is OK if the",
                          "          file is supposed to have no data", "          File #   10",
                          "          File name: " + pad("f.txt", 256)})));
}

TEST_F(ChkVer, OperatingRuleFile) {
    // A version 2 card: the diversion type in columns 166-177.
    std::string card = pad("RULE_1", 12) + pad("A rule", 24) + pad("", 12) + rjust("1000.5", 16) +
                       rjust("0", 8) + rjust("1", 8) + " " + pad("DEST", 12) + rjust("1", 8) + " " +
                       pad("SOU", 12) + rjust("1", 8) + " " + pad("NA", 12) + rjust("0", 8) +
                       rjust("2", 8);
    const std::string v1 = card + "\n";
    const std::string v2 = card + " " + pad("NA", 12) + " " + pad("Diversion", 12) + "\n";
    for (const auto& [text, version] : {std::pair{v1, "you have provided version 1 that has no"},
                                        std::pair{v2, "you have provided version 2 that has\n"}}) {
        SetUp();
        int nx = 5;
        EXPECT_EQ(check(13, text, nx) + "\n", text);
        EXPECT_EQ(nx, 0);
        const std::string l = log();
        EXPECT_TRUE(has(l, "  ChkVer; Warning two Operating Rule File (*.opr)     \n")) << l;
        EXPECT_TRUE(has(l, std::string("            ") + version)) << l;
        TearDown();
    }
    // At the end of the file nx is left as it was.
    SetUp();
    int nx = 5;
    check(13, "", nx);
    EXPECT_EQ(nx, 5);
    EXPECT_TRUE(has(log(), "  ChkVer; Warning End of File Encountered while checking\n"));
}

// ---- irrigation water requirement ----------------------------------------------------------

TEST_F(MdainpIrrigation, RequirementFile) {
    // D1, D2 (no area) and D3 (5 acres); W1 and W3 wells of their own (W3 20 acres), W2 tied to
    // D1.
    diversions({{"D1", 1, 50.0f, 10.0f}, {"D2", 1, 50.0f, 0.0f}, {"D3", 1, 50.0f, 5.0f}});
    wells({{"W1", 1, 50.0f}, {"W2", 1, 50.0f}, {"W3", 1, 25.0f}});
    wel.idivcow2(2) = 1;
    wel.areaw(3) = 20.0f;
    effmaxc.ieffmax = 1;
    std::string ddm = hdr("CFS"), wem = hdr("CFS");
    for (int y : {1990, 1991}) {
        ddm += rec(y, "D1", all(2.0f)) + rec(y, "D2", all(4.0f)) + rec(y, "D3", all(6.0f));
        wem += rec(y, "W1", all(2.0f)) + rec(y, "W2", all(2.0f)) + rec(y, "W3", all(8.0f));
    }
    name(kDdm, "x.ddm", ddm);
    name(kWem, "x.wem", wem);
    name(kDdc, "x.ddc",
         hdr("ACFT") + rec(1989, "D2", all(1.0f)) + rec(1990, "D1", all(61.0f)) +
             rec(1990, "W1", all(59.505f)) + rec(1990, "XX", all(1.0f)) +
             rec(1991, "D2", all(119.01f)));
    setup();
    EXPECT_FLOAT_EQ(ind.dfactoi, 1.9835f);
    for (int m = 1; m <= 12; ++m) effmaxc.diwrw(m, 2) = 7.0f;

    yearly(1990);
    // 61 af in OCT (31 days) is 61 / 1.9835 / 31 = 0.992 cfs.
    EXPECT_NEAR(effmaxc.diwr(1, 1), 61.0f / 1.9835f / 31.0f, 1e-5f);
    // The well's record replaces its requirement from demand and efficiency.
    EXPECT_NEAR(effmaxc.diwrw(2, 1), 1.0f, 1e-4f);
    EXPECT_NEAR(wel.diverirw(2, 1), 1.0f, 1e-4f);
    // No record: the requirement from demand and efficiency.
    EXPECT_FLOAT_EQ(effmaxc.diwr(3, 2), 2.0f);
    EXPECT_FLOAT_EQ(effmaxc.diwr(3, 3), 3.0f);
    EXPECT_FLOAT_EQ(effmaxc.diwrw(3, 3), 2.0f);
    // A tied well without a record keeps its requirement.
    EXPECT_FLOAT_EQ(effmaxc.diwrw(3, 2), 7.0f);
    // Totals with the requirements: D1 and its well W2.
    EXPECT_NEAR(dv4.diverirt(1, 1), 61.0f / 1.9835f / 31.0f + 7.0f, 1e-4f);
    const std::string c = chk();
    EXPECT_TRUE(
        has(c, block({"", kRule, "", "  Mdainp; Warning. ",
                      "          The following Structures are in the Consumptive ",
                      "          Water Requirement file (*.ddc) but are not in a",
                      "          diversion (*.dds) or a well (*.wes) station file.",
                      "          Since it cannot be tied to a diversion or well this",
                      "          data is not used", "          Non Fatal Error Analysis Proceeding",
                      "", "    # ID            Year", " ____ ____________ _____",
                      "    1 XX            1990"})))
        << c;
    // Only the structures with an area are listed.
    const std::string divList = block(
        {"", kRule, "", "  Mdainp; Warning the IWR (CIR) file (*.ddc) has no data",
         "          for the following DIVERSION OR D&W structure", "          with acres > 0 ", "",
         "     # Year Station ID   Station Name              Acres",
         " _____ ____ ____________ ________________________ _______",
         "     1 1990 D3           Ditch D3                      5."});
    EXPECT_TRUE(has(c, divList)) << c;
    EXPECT_TRUE(
        has(c, block({"", kRule, "", "  Mdainp; Warning the IWR file (*.ddc) has no data for ",
                      "          the following WEll Only structure",
                      "          with acres > 0 in year 1990",
                      "          Setting IWR via demand and efficiency)", "",
                      "     # Year Station ID   Station Name               Acres",
                      " _____ ____ ____________ ________________________ _______",
                      "     1 1990 W3                                         20."})))
        << c;

    // 1991: the record of D2 waited for its year; D1 now takes its derived requirement.
    yearly(1991);
    EXPECT_NEAR(effmaxc.diwr(2, 2), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(effmaxc.diwr(2, 1), 1.0f);
    EXPECT_TRUE(has(chk(), "     1 1991 D1           Ditch D1                     10.\n"));
}

// ---- soil parameters -----------------------------------------------------------------------

TEST_F(MdainpIrrigation, SoilParameterFiles) {
    struct Case {
        const char* what;
        int slot;
        std::string text;
    };
    const std::string tail(71, ' ');
    const Case cases[] = {
        {"format 1", kPar,
         "# capacities\nD1           0.15\nW1            0.2\nXX            0.5\n"
         // A capacity without a point has one implied decimal: 15 is 1.5.
         "W3             15\n\nD2            0.3\n"},
        {"format 2", kStr,
         "# structures\nD1          " + tail + "   2    0.15\nclimate 1\nclimate 2\n" +
             "W1          " + tail + "   0     0.2\n" + "W3          " + tail + "   1     1.5\n" +
             "climate 3\n" + "            " + tail + "   0     0.3\nD2          " + tail +
             "   0     0.3\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        // D1 200 acres, D2 50 acres without data; W1 and W2 wells of their own, W3 tied to D1.
        diversions({{"D1", 5, 50.0f, 200.0f}, {"D2", 5, 50.0f, 50.0f}});
        wells({{"W1", 1, 50.0f}, {"W2", 1, 50.0f}, {"W3", 1, 50.0f}});
        wel.areaw(1) = 10.0f;
        wel.areaw(2) = 5.0f;
        wel.areaw(3) = 8.0f;
        wel.idivcow2(3) = 1;
        soilc.isoil = 1;
        soilc.soild = 2.0f;
        name(c.slot, "x.soil", c.text);
        setup();
        // 200 acres x 0.15 x 2 = 60, half of it to start.
        EXPECT_NEAR(soilc.awcr(1), 60.0f, 1e-4f) << c.what;
        EXPECT_NEAR(soilc.soils(1), 30.0f, 1e-4f) << c.what;
        EXPECT_FLOAT_EQ(soilc.awcr1(1), 0.15f) << c.what;
        // The list ended before D2.
        EXPECT_EQ(soilc.awcr(2), 0.0f) << c.what;
        // A well of its own takes its capacity from the file.
        EXPECT_FLOAT_EQ(soilc.awcrw1(1), 0.2f) << c.what;
        EXPECT_NEAR(soilc.awcrw(1), 4.0f, 1e-5f) << c.what;
        EXPECT_NEAR(soilc.soilsw(1), 2.0f, 1e-5f) << c.what;
        // A tied well gets its capacity, and no starting content here.
        EXPECT_FLOAT_EQ(soilc.awcrw1(3), 1.5f) << c.what;
        EXPECT_NEAR(soilc.awcrw(3), 8.0f * 1.5f * 2.0f, 1e-4f) << c.what;
        EXPECT_EQ(soilc.soilsw(3), 0.0f) << c.what;
        EXPECT_FALSE(io::isOpen(55)) << c.what;
        const std::string l = log();
        EXPECT_TRUE(has(l, c.slot == kPar
                               ? "  Mdainp; Soil Moisture Parameter File (format 1)*.par \n"
                               : "  Mdainp; Soil Moisture Parameter File (format 2) *.str\n"))
            << c.what;
        EXPECT_TRUE(has(
            l,
            block({"", kRule, "", "  Mdainp; Warning See *.chk for details in year    0",
                   "          Regarding file: " + pad("Soil parameter file (*.par or *.str)", 40),
                   "          Note only first occurrence (year) is printed"})))
            << c.what << l;
        EXPECT_EQ(chk(),
                  block({"", kRule, "", "  Mdainp; Warning the Tolvena parameter file (*.par or",
                         "          *.str) has no soil parameter data for the ",
                         "          following that have acres > zero.",
                         "          Note: The value is set to zero",
                         "                OK if not an agricultural structure", "",
                         "     # Year Station ID   Type Station Name                 AWC   Acres",
                         " _____ ____ ____________ ____ ________________________ _______ _______",
                         "     1    0 D2           Div  Ditch D2                    0.00     50.",
                         "     2    0 W2           Well                             0.00      5."}))
            << c.what;
        TearDown();
    }
}

TEST_F(MdainpIrrigation, SoilFileThatCannotBeOpened) {
    diversions({{"D1", 5, 50.0f, 200.0f}});
    soilc.isoil = 1;
    charx.filename(kPar) = "missing.par";
    EXPECT_THROW(setup(), RunStop);
    const std::string l = log();
    EXPECT_TRUE(has(l, "\n  Mdainp; Problem reading file #   55\n          File name: " +
                           pad(std::string(charx.fpath1.trim()) + "missing.par", 256) + "\n"))
        << l;
    EXPECT_TRUE(has(l, "does not exist")) << l;
    EXPECT_TRUE(stoppedInMdainp(screen, l));
}
