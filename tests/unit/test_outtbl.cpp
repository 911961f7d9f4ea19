// The summary tables file of the data check mode: table layouts on a small data set set in the
// blocks, page headings, the demand type carried over rows, and the stop on the rule type limit.
#include "check/check.h"
#include "support.h"

using namespace testsupport;
using namespace testsupport::text;

namespace {

// Blank fillers for continuation rows: 13 is the width of the ID column, 25 that of the name
// column and 8 that of a numeric column, each counted without its comma.
const std::string B13(13, ' '), B25(25, ' '), B8(8, ' ');

// Fixture for the table writer. outtbl takes its input from the shared blocks and writes to unit
// 19, so a test fills the blocks, calls outtbl once, then reads t.xtb back as lines. Expected rows
// are compared as whole strings, so a change of one blank in a format shows up here.
class OuttblTest : public ModelTest {
  protected:
    // Unit 19 has to be open before outtbl runs, because outtbl gets no file name from the caller.
    // The network is one line of three nodes, N1 to N2 to N3, with 0 marking the outlet. Node
    // names are set here because the location and return columns print them.
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(19, path("t.xtb"), io::Status::Replace), IoStat::Ok);
        ind.iystr = 2000;
        ind.iyend = 2001; // two years: averages are half the totals
        setNetwork({{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}});
        name1.stanam1(1) = "Node one";
        name1.stanam1(2) = "Node two";
        name1.stanam1(3) = "Node three";
    }
    // Unit 19 is still open when the test reads the file, so it is flushed first; otherwise lines
    // still in the buffer could be missing.
    std::vector<std::string> xtb() {
        io::flush(19);
        return lines(readFile(dir / "t.xtb"));
    }
    // The lines that follow the line `title` (the table's number), up to the next table number.
    std::vector<std::string> table(const std::string& title) {
        // Gathers the lines below a table number. The result is empty when the number is not in
        // the file.
        auto all = xtb();
        std::vector<std::string> v;
        bool in = false;
        for (const auto& l : all) {
            // This test comes before the one for the next table, so a heading repeated on a new
            // page does not end the collection: the number line is dropped and the rows of both
            // pages are joined.
            if (l == title) {
                in = true;
                continue;
            }
            // rfind with position 0 only tests whether the line begins with the text, so a title
            // that merely contains the word does not end the table.
            if (in && l.rfind("Table ", 0) == 0) break;
            if (in) v.push_back(l);
        }
        return v;
    }
    // Two diversions at node 1 (the second switched off), one with two return entries and a
    // loss, three direct rights, one reservoir with two accounts and two storage rights.
    void smallDataSet() {
        // The values differ from field to field where possible, so that a column filled from the
        // wrong array changes the expected row.
        ind.numdiv = 2;
        cid.cdivid(1) = "D1";
        cid.cdivid(2) = "D2";
        name1.divnam1(1) = "Ditch one";
        name1.divnam1(2) = "Ditch two";
        dv1.idvsta(1) = 1;
        dv1.idvsta(2) = 1;
        dv1.divcap(1) = 12.0f;
        dv1.divcap(2) = 5.0f;
        dv1.area(1) = 100.0f;
        // Only six months get an efficiency. The expected average of 50 is (3 * 40 + 3 * 60) / 6,
        // so months left at zero are not counted; over twelve months it would be 25.
        for (int k = 1; k <= 3; ++k) dv3.diveff(k, 1) = 40.0f;
        for (int k = 4; k <= 6; ++k) dv3.diveff(k, 1) = 60.0f; // mean of the six: 50
        tsfilec.effmax(1) = 70.0f;
        // The first index of dummy is the node and the second the kind of quantity: these tests
        // use 1 for diversion demand, 2 for instream demand, 3 for base flow and 4 for well
        // demand. Values are totals over the run, and the tables divide them by the number of
        // years.
        chktab.dummy(1, 1) = 2400.0f; // 1200 af a year at node 1
        dv1.idvcom(1) = 1;
        dv1.idvcom(2) = 7; // no such code: the text of the row before
        dv1.idivsw(1) = 1;
        dv1.idivsw(2) = 0;

        // nrtn holds running starts: the entries of structure nd go from nrtn(nd) to nrtn(nd + 1)
        // - 1. D1 has entries 1 and 2, D2 has entry 3. One value more than there are structures is
        // therefore needed to close the last range.
        dv2.nrtn(1) = 1;
        dv2.nrtn(2) = 3;
        dv2.nrtn(3) = 4; // D2 has one entry, but D2 is off
        dv2.irnsta(1) = 2;
        dv2.pcttot(1) = 60.0f;
        // irtndl is a position in the list of delay tables, not the table's printed ID: position 1
        // leads to ID 11 and position 2 to ID 12, as set in irtnid below.
        dv2.irtndl(1) = 1;
        dv2.irnsta(2) = 3;
        dv2.pcttot(2) = 40.0f;
        dv2.irtndl(2) = 2;
        dv2.irnsta(3) = 2;
        dv2.pcttot(3) = 100.0f;
        dv2.irtndl(3) = 1;
        dv2.pctlos(1) = 5.0f;
        sy3.irtnid(1) = 11;
        sy3.dlytot(1) = 100.0f;
        sy3.irtnid(2) = 12;
        // A table sum below 100 makes the net percent differ from the entered one: 40 % through a
        // sum of 50 nets 20.
        sy3.dlytot(2) = 50.0f;

        ind.numdvr = 3;
        // The owners alternate on purpose: the rights of D1 are not next to each other, so the
        // rights table has to group them by structure instead of copying the file order.
        const int own[3] = {1, 2, 1};
        // Kept in double because the table prints five decimals: near 30000 a float moves in steps
        // of about 0.002 and could not hold 30000.12345.
        const double rnk[3] = {12345.5, 20000.0, 30000.12345};
        const float dcr[3] = {2.5f, 1.25f, 3.0f};
        const int sw[3] = {1, 1, 0};
        for (int k = 1; k <= 3; ++k) {
            dv3.idivco(1, k) = own[k - 1];
            right.rdvnk(k) = rnk[k - 1];
            dv3.dcrdiv(k) = dcr[k - 1];
            dv3.idvrsw(k) = sw[k - 1];
        }

        ind.numres = 1;
        cid.cresid(1) = "R1";
        name1.resnam1(1) = "Res one";
        rs2.irssta(1) = 3;
        rs1.volmax(1) = 5000.0f;
        // Running starts again: the accounts of reservoir 1 are nowner(2) - nowner(1) = 3 - 1 = 2,
        // the figure printed under "# Owners".
        rs1.nowner(1) = 1;
        rs1.nowner(2) = 3;
        rs1.iressw(1) = 1;
        ind.numrsr = 2;
        rs3.iresco(1, 1) = 1;
        rs3.iresco(1, 2) = 1;
        right.rrsnk(1) = 100.5;
        right.rrsnk(2) = 200.25;
        rs3.dcrres(1) = 5000.0f;
        rs3.dcrres(2) = 1000.0f;
        account.n2fill(1) = 1;
        account.n2fill(2) = 2;
        rs3.irsrsw(1) = 1;
        rs3.irsrsw(2) = 0;
    }
};

// Sets a different source for each element count and leaves the comparison table without rows, so
// that its heading can be checked alone.
TEST_F(OuttblTest, ElementCountsAndEmptyStreamFlowComparison) {
    smallDataSet();
    ind.numifr = 1;
    ifr.ifrsta(1) = 2;
    wel.numdivw = 4;
    plancom.nplan = 2;
    int numhis = 0;
    outtbl(numhis);
    auto all = xtb();
    ASSERT_GE(all.size(), 21u);
    // The total is the sum of the listed counts: 2 + 1 + 1 + 4 + 2 + 0 = 10.
    std::vector<std::string> want = {"",
                                     "Table 4.1.1a",
                                     "River Network Elements",
                                     "",
                                     " Type           ,  Number",
                                     " ______________ ,________ ",
                                     " Diversion      ,       2",
                                     " Reservoirs     ,       1",
                                     " Instream Flow  ,       1",
                                     " Wells          ,       4",
                                     " Plans          ,       2",
                                     " Stream Flow    ,       0",
                                     " ______________ ,________,",
                                     " Total          ,      10",
                                     "",
                                     "Table 4.1.4a",
                                     "Stream Flow Comparison",
                                     "Average (af/yr), 2000,-,2001",
                                     "",
                                     "    #, ID          ,  Name                   ,   BaseFlow,"
                                     "   Historic, Difference",
                                     "  ___, ____________, ________________________, __________,"
                                     " __________, __________",
                                     ""};
    // The index is shown plus 1 so that the message gives the line number as an editor shows it.
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(all[i], want[i]) << "line " << i + 1;
    EXPECT_EQ(all[22], "Table 4.2.1a"); // no rows in the comparison
    // Wells are off (iwell 0): no well tables, although the count is listed.
    for (const auto& l : all) EXPECT_NE(l.rfind("Table 5.5", 0), 0u) << l;
}

// Reads three tables from one run. D2 is switched off but still has a row in the structure and
// rights tables; only the return flow table leaves it out.
TEST_F(OuttblTest, DiversionTables) {
    smallDataSet();
    int numhis = 0;
    outtbl(numhis);
    // Start of a structure's first row. The number field is one blank short here, and the rows
    // below add it in front.
    const std::string d1 = "   1, D1          , Ditch one               ,";
    // Start of the further rows of the same structure, where number, ID and name stay blank.
    const std::string cont = "     ," + B13 + "," + B25 + ",";
    const std::string loc1 = " Node one                ,";
    std::vector<std::string> a = table("Table 4.2.1a");
    std::vector<std::string> wantA = {
        "Diversion Structure Summary", "Average 2000-2001", "",
        "    #, ID          , Name                    , Location                , Cap-cfs,"
        " Area-ac, EffAve%, EffMax%,  Dem-af, DemType,  On/Off",
        " ____, ____________, ________________________, ________________________, _______,"
        " _______, _______, _______, _______, _______, _______",
        " " + d1 + loc1 + "     12.,    100.,     50.,     70.,   1200., Mon-Tot,       1",
        // Same node, so the same demand; the unknown code repeats the text above.
        "    2, D2          , Ditch two               ," + loc1 +
            "      5.,      0.,      0.,      0.,   1200., Mon-Tot,       0",
        ""};
    EXPECT_EQ(a, wantA);

    std::vector<std::string> b = table("Table 4.2.1b");
    // Net percent is the entered percent times the table sum over 100, and the last column adds it
    // up: 60, then 60 + 20 = 80, then 85 with the loss. The loss line carries its own percent in
    // the net column, without a delay table.
    std::vector<std::string> wantB = {
        "Diversion Return Flow Summary", "",
        "     , Structure:  ,                         , Returns To: ,                         ,"
        "        ,        ,",
        "    #, ID          , Name                    , ID          , Name                    ,"
        "       %,   Table, Sum Tbl,   Net %, Cum Net",
        " ____, ____________, ________________________, ____________, ________________________,"
        " _______, _______, _______, _______, _______",
        // 60 % of table 11 (sum 100) nets 60; 40 % of table 12 (sum 50) nets 20; loss 5.
        " " + d1 +
            " N2          , Node two                ,   60.00,      11,  100.00,   60.00,   60.00",
        cont +
            " N3          , Node three              ,   40.00,      12,   50.00,   20.00,   80.00",
        cont + " Loss        ," + B25 + "," + B8 + "," + B8 + "," + B8 + ",    5.00,   85.00", ""};
    EXPECT_EQ(b, wantB);

    std::vector<std::string> r = table("Table 4.2.5a");
    // The cumulative decree starts again at each structure: 2.50, then 2.50 + 3.00 = 5.50 for D1,
    // then 1.25 for D2. The right that is switched off still adds to the sum. The last column
    // counts printed lines, so the third right in the file shows as 2.
    std::vector<std::string> wantR = {
        "Diversion Water Right Summary (cfs)", "",
        "    #, ID          , Name                    , Admin #     ,     Decree, Cum Decree,"
        "  On/Off  Right #",
        " ____, ____________, ________________________, ____________, __________, __________,"
        " _______, _______",
        // D1's rights 1 and 3 in file order, then D2's right 2; the counter runs on.
        " " + d1 + "  12345.50000,       2.50,      2.50,       1,       1",
        cont + "  30000.12345,       3.00,      5.50,       0,       2",
        "    2, D2          , Ditch two               ,  20000.00000,       1.25,      1.25,"
        "       1,       3",
        ""};
    EXPECT_EQ(r, wantR);
}

TEST_F(OuttblTest, ReservoirTables) {
    smallDataSet();
    int numhis = 0;
    outtbl(numhis);
    std::vector<std::string> a = table("Table 4.3.1a");
    std::vector<std::string> wantA = {
        "Reservoir Structure Summary",
        "",
        "    #, ID          , Name                    , Location                ,   Cap. (af),"
        "    # Owners,  On/Off,",
        " ____, ____________, ________________________, ________________________, ___________,"
        " ___________, _______",
        "    1, R1          , Res one                 , Node three              ,       5000.,"
        "           2,       1",
        "",
        ""};
    EXPECT_EQ(a, wantA);
    std::vector<std::string> r = table("Table 4.3.5a");
    // Indexes 0 to 3 are the title, a blank line and two column lines, so the rights start at 4.
    // The size is asserted first because the lines below index up to 5.
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[4], "    1, R1          , Res one                 ,    100.50000,    5000.00,"
                    "          1,       1,");
    EXPECT_EQ(r[5],
              "     ," + B13 + "," + B25 + ",    200.25000,    1000.00,          2,       0,");
}

// 61 diversions with one right each, except that structure 60 has three: the structure table
// repeats its heading before the 61st row; the right table keeps structure 60's lines together
// (counters 60, 61, 62) and repeats the heading before structure 61 (counter back to 1).
TEST_F(OuttblTest, PageHeadings) {
    // One year instead of the fixture's two.
    ind.iyend = 2000;
    ind.numdiv = 61;
    int k = 0;
    for (int nd = 1; nd <= 61; ++nd) {
        dv1.idvsta(nd) = 1;
        cid.cdivid(nd) = "D" + std::to_string(nd);
        // Structure 60 gets three rights, so its lines straddle the 60 line mark; that is the case
        // where a page break could split a structure.
        for (int r = 0; r < (nd == 60 ? 3 : 1); ++r) {
            ++k;
            dv3.idivco(1, k) = nd;
            dv3.dcrdiv(k) = 1.0f;
        }
    }
    // k has ended at 59 + 3 + 1 = 63 rights.
    ind.numdvr = k;
    int numhis = 0;
    outtbl(numhis);
    auto all = xtb();
    std::vector<size_t> headA, headR;
    for (size_t i = 0; i < all.size(); ++i) {
        // Positions of the number lines. Two of each means one page break in each table.
        if (all[i] == "Table 4.2.1a") headA.push_back(i);
        if (all[i] == "Table 4.2.5a") headR.push_back(i);
    }
    ASSERT_EQ(headA.size(), 2u);
    ASSERT_EQ(headR.size(), 2u);
    // Heading: number, title, period, blank, two column lines; then rows 1..60.
    EXPECT_EQ(all[headA[0] + 5 + 60].substr(0, 5), "   60");
    // Row n sits at headA[0] + 5 + n, so the place after row 60 holds the blank line that comes
    // before the repeated heading, not row 61.
    EXPECT_EQ(all[headA[0] + 5 + 61], "");
    EXPECT_EQ(all[headA[1] + 6].substr(0, 5), "   61");
    // Right heading: number, title, blank, two column lines; 59 one-right structures, then 60.
    const size_t r60 = headR[0] + 4 + 60;
    EXPECT_EQ(all[r60].substr(0, 5), "   60");
    // The last eight characters are the line counter column. It reads 60 on the structure's first
    // line and 62 on its third, which shows that the page break waits until the structure is
    // complete.
    EXPECT_EQ(all[r60].substr(all[r60].size() - 8), "      60");
    EXPECT_EQ(all[r60 + 2].substr(all[r60 + 2].size() - 8), "      62");
    EXPECT_EQ(all[r60 + 3], "");
    EXPECT_EQ(all[headR[1] + 5].substr(0, 5), "   61");
    // The counter starts again with the page: the first right after the repeated heading has 1,
    // not 63.
    EXPECT_EQ(all[headR[1] + 5].substr(all[headR[1] + 5].size() - 8), "       1");
}

// One instream station with two rights; two wells at node 3, the first without a linked
// diversion, with returns (loss percent 0.001, not above it) and depletions with a salvage.
// The demand type of a code outside 1 to 5 carries over from the table before.
TEST_F(OuttblTest, InstreamAndWellTables) {
    smallDataSet();
    ind.numifr = 1;
    cid.cifrid(1) = "I1";
    name1.xfrnam1(1) = "Min flow";
    ifr.ifrsta(1) = 2;
    // Demand at node 2 over two years, printed as 300 / 2 = 150.
    chktab.dummy(2, 2) = 300.0f;
    ifr.iifcom(1) = 3;
    ifr.ifrrsw(1) = 1;
    ind.numfrr = 2;
    ifr.iifrco(1) = ifr.iifrco(2) = 1;
    right.rfrnk(1) = 5.25;
    right.rfrnk(2) = 6.0;
    ifr.dcrifr(1) = 10.0f;
    ifr.dcrifr(2) = 2.5f;
    ifr.iifrsw(1) = ifr.iifrsw(2) = 1;

    // Turns the well tables on; the count in numdivw alone does not.
    wel.iwell = 1;
    wel.numdivw = 2;
    welc.cdividw(1) = "W1";
    welc.cdividw(2) = "W2";
    name1.divnamw1(1) = "Well one";
    name1.divnamw1(2) = "Well two";
    // The linked diversion is printed in the second column: 0 for W1, which has none, and 1 for
    // W2.
    wel.idivcow2(1) = 0;
    wel.idivcow2(2) = 1;
    // Both wells sit at node 3, so both rows show the same demand, 100 / 2 = 50.
    wel.idvstaw(1) = wel.idvstaw(2) = 3;
    wel.divcapw(1) = 2.0f;
    wel.areaw(1) = 50.0f;
    tsfilec.areasp(1) = 20.0f;
    for (int k = 1; k <= 12; ++k) wel.diveffw(k, 1) = 80.0f;
    tsfilec.effmaxw(1) = 60.0f;
    tsfilec.effmaxs(1) = 85.0f;
    chktab.dummy(3, 4) = 100.0f;
    // Code 9 has no text of its own. W1 prints Mon-Iwr, left over from the instream station's code
    // 3; W2 with code 2 then gets Ann-Tot.
    wel.idvcomw(1) = 9;
    wel.idvcomw(2) = 2;
    wel.idivsww(1) = 1;
    wel.idivsww(2) = 0;
    // One return entry for each well, in the same running start form as nrtn. W2 is switched off,
    // so its entry does not reach the return table.
    wel.nrtnw(1) = 1;
    wel.nrtnw(2) = 2;
    wel.nrtnw(3) = 3;
    wel.irnstaw(1) = 1;
    wel.pcttotw(1) = 100.0f;
    wel.irtndlw(1) = 2;
    wel.irnstaw(2) = 1;
    wel.pcttotw(2) = 100.0f;
    wel.irtndlw(2) = 2;
    // As a float this value is slightly greater than the double 0.001, so the loss line stays out
    // only while the comparison is made in single precision.
    wel.pctlosw(1) = 0.001f;
    // W1 has depletion entries 1 and 2; for W2 start and end are equal, which means no entries.
    wel.nrtnw2(1) = 1;
    wel.nrtnw2(2) = 3;
    wel.nrtnw2(3) = 3;
    wel.irnstaw2(1) = 2;
    wel.pcttotw2(1) = 70.0f;
    wel.irtndlw2(1) = 1;
    wel.irnstaw2(2) = 3;
    wel.pcttotw2(2) = 30.0f;
    wel.irtndlw2(2) = 1;
    wel.pctlosw2(1) = 2.5f;
    wel.numdvrw = 1;
    // The only well right belongs to W2, so the first row of the rights table carries structure
    // number 2 but right number 1.
    wel.idivcow(1, 1) = 2;
    welr.rdvnkw(1) = 1.5;
    wel.dcrdivw(1) = 0.75f;
    wel.idvrsww(1) = 1;
    int numhis = 0;
    outtbl(numhis);

    const std::string cont = "     ," + B13 + "," + B25 + ",";
    auto a = table("Table 5.4.1a");
    ASSERT_GE(a.size(), 7u);
    EXPECT_EQ(a[1], "Average (af/yr) ,2000,-,2001");
    EXPECT_EQ(a[3], "    #, ID          , Name                    , Location                ,"
                    "  Dem-af, DemType,  On/Off,");
    EXPECT_EQ(a[5], "    1, I1          , Min flow                , Node two                ,"
                    "    150., Mon-Iwr,       1");
    auto r = table("Table 5.4.3a");
    ASSERT_GE(r.size(), 6u);
    EXPECT_EQ(r[2], "    #, ID          , Name                    ,      Admin #,     Decree,"
                    " Cum Decree   On/Off, Right #");
    EXPECT_EQ(r[4], "    1, I1          , Min flow                ,      5.25000,      10.00,"
                    "     10.00,       1,       1");
    // The cumulative decree runs on over the station's rights: 10.00 + 2.50 = 12.50.
    EXPECT_EQ(r[5], cont + "      6.00000,       2.50,     12.50,       1,       2");

    auto w = table("Table 5.5.1a");
    ASSERT_GE(w.size(), 7u);
    EXPECT_EQ(w[1], "Average 2000-2001");
    EXPECT_EQ(w[5], "    1,   0, W1          , Well one                , Node three              ,"
                    "      2.,     50.,     20.,     80.,     60.,     85.,     50., Mon-Iwr,"
                    "       1       1       9"); // three values under "On/Off", no commas
    EXPECT_EQ(w[6], "    2,   1, W2          , Well two                , Node three              ,"
                    "      0.,      0.,      0.,      0.,      0.,      0.,     50., Ann-Tot,"
                    "       0       1       2");
    const std::string w1 = "    1, W1          , Well one                ,";
    auto ret = table("Table 5.5.1b");
    ASSERT_EQ(ret.size(), 7u); // heading, W1's one entry, the blank line before 5.5.1c
    EXPECT_EQ(ret[3], "    #, ID          , Name                    , ID          , Name       "
                      "             ,       %,   Table, Sum Tbl,   Net %,   Cum %,");
    // W1 returns 100 % through the second delay table, ID 12 with sum 50, so the net is 50.
    EXPECT_EQ(ret[5], w1 + " N1          , Node one                ,  100.00,      12,   50.00,"
                           "   50.00,   50.00");
    auto dep = table("Table 5.5.1c");
    ASSERT_GE(dep.size(), 8u);
    EXPECT_EQ(dep[2], "     , Structure:  ,                         , Depletes:   ,             "
                      "            ,        ,        ,");
    EXPECT_EQ(dep[5], w1 + " N2          , Node two                ,   70.00,      11,  100.00,"
                           "   70.00,   70.00");
    EXPECT_EQ(dep[6], cont + " N3          , Node three              ,   30.00,      11,  100.00,"
                             "   30.00,  100.00");
    // Salvage is added on top of the depletions: 70 + 30 + 2.5 = 102.50, so the last column may
    // pass 100.
    EXPECT_EQ(dep[7], cont + " Salvage     ," + B25 + "," + B8 + "," + B8 + "," + B8 +
                          ",    2.50,  102.50");
    auto wr = table("Table 5.5.5a");
    ASSERT_GE(wr.size(), 5u);
    EXPECT_EQ(wr[2], "    #, ID          , Name                    , Admin #     ,     Decree,"
                     " Cum Decree,  On/Off, Right #");
    EXPECT_EQ(wr[4], "    2, W2          , Well two                ,      1.50000,       0.75,"
                     "      0.75,       1,       1");
}

// The lines after the line `title`, up to the next line `Table ...`.
std::vector<std::string> after(const std::vector<std::string>& all, const std::string& title) {
    // Unlike the fixture's table(), this works on lines already read, may start at a title line as
    // well as a number line, and stops at a repeated heading too.
    std::vector<std::string> v;
    size_t i = 0;
    while (i < all.size() && all[i] != title) ++i;
    // The increment steps over the title. When the title was not found, i is already at the end
    // and moves one past it; the size test then fails before anything is indexed, and the result
    // is empty.
    for (++i; i < all.size() && all[i].rfind("Table ", 0) != 0; ++i) v.push_back(all[i]);
    return v;
}

TEST_F(OuttblTest, BaseFlowAndPlanTables) {
    smallDataSet();
    ind.numrun = 2;
    cid.crunid(1) = "G1";
    cid.crunid(2) = "G2";
    name1.runnam1(1) = "Gage one";
    name1.runnam1(2) = "Gage two";
    sy2.irusta(1) = 1;
    sy2.irusta(2) = 3;
    chktab.dummy(1, 3) = 1000.0f;
    // The expected Total Flow comes from element 13 of dum2 for the station's node: 3000 / 2 =
    // 1500 at node 1 and 5000 / 2 = 2500 at node 3. G2 has no base flow of its own set, so its
    // gain is 0.
    chktab.dum2(13, 1) = 3000.0f;
    chktab.dum2(13, 3) = 5000.0f;
    plancom.nplan = 1;
    // The heading of the plan table lists twelve type names, so each one is filled with a text
    // that shows its position.
    for (int t = 1; t <= 12; ++t) plancom.plntypx(t) = "Type name " + std::to_string(t);
    plancom.pid(1) = "P1";
    name1.pname1(1) = "Plan one";
    plancom.iplntyp(1) = 3;
    plancom.psource(1) = "R1";
    int numhis = 0;
    outtbl(numhis);
    auto all = xtb();
    std::vector<std::string> bf = after(all, "Base Flow Summary");
    std::vector<std::string> wantBf = {
        "Average (af/yr) ,2000,-,2001", "",
        "    #, ID          , Name                    ,       Gain, Total Flow",
        " ____, ____________, ________________________, __________,  __________",
        // Gain: the station's own base flow; Total Flow: all that reaches its node; per year.
        "    1, G1          , Gage one                ,       500.,      1500.,",
        "    2, G2          , Gage two                ,         0.,      2500.,", ""};
    EXPECT_EQ(bf, wantBf);
    std::vector<std::string> pl = after(all, "Plan Data Summary where:");
    // Twelve type lines, a blank, two column lines and one plan make 16. The plan table ends the
    // file here, so no blank line follows as it does after the base flow rows.
    ASSERT_EQ(pl.size(), 16u);
    EXPECT_EQ(pl[0], " Type     1 = Type name 1              ");
    EXPECT_EQ(pl[11], " Type    12 = Type name 12             ");
    EXPECT_EQ(pl[12], "");
    EXPECT_EQ(pl[13], "    #, ID          , Name                    , Type, Source");
    EXPECT_EQ(pl[14], " ____, ____________, ________________________, ____, ____________");
    EXPECT_EQ(pl[15], "    1, P1          , Plan one                ,    3, R1          ");
}

// Rules A.1, A.2, A.3, B, A.4, A.5, A.6 in this order: tables 1 (A), 2 (B), 3 (A again). Rules
// without a destination (A.2: diversion 0; A.5: a destination kind without a table; A.6:
// reservoir 0) take a line number but get no line. B is switched off: a one-blank line first.
TEST_F(OuttblTest, RuleTablesByIdGroup) {
    // The data set supplies the names the destinations lead to: D1 for diversion 1 and R1 for
    // reservoir 1. The plan is added here.
    smallDataSet();
    plancom.nplan = 1;
    plancom.pid(1) = "P1";
    name1.pname1(1) = "Plan one";
    struct Rule {
        const char* id;
        int type, sw, d, kind;
    };
    // The destination number is read according to the rule: 1 in A.1 prints diversion D1, -1 in
    // A.3 prints reservoir R1, and 10001 with kind 7 in A.4 prints plan P1. B has number 0 but
    // still gets a line, because its destination is taken as text from ciopdex.
    const Rule rules[] = {{"A.1", 2, 1, 1, 0}, {"A.2", 2, 1, 0, 0},      {"A.3", 3, 1, -1, 0},
                          {"B", 12, 0, 0, 0},  {"A.4", 27, 1, 10001, 7}, {"A.5", 26, 1, 1, 5},
                          {"A.6", 6, 1, 0, 0}};
    ind.numopr = 7;
    for (int l = 1; l <= 7; ++l) {
        const Rule& r = rules[l - 1];
        cid.corid(l) = r.id;
        names.nameo(l) = std::string("Rule ") + r.id;
        // Makes the printed number identify the rule: rule 4 shows 4.50000 whatever line number it
        // gets in its table. Halves are exact in binary, so no rounding enters the text.
        right.ropnk(l) = l + 0.5;
        opr2.ityopr(l) = r.type;
        opr2.ioprsw(l) = r.sw;
        opr2.iopdes(1, l) = r.d;
        repx.iopdesr(l) = r.kind;
    }
    oprc.ciopdex(1, 4) = "XDEST";
    int numhis = 0;
    outtbl(numhis);
    auto all = xtb();
    const std::vector<std::string> head = {
        "", "     ,                         ,        Admin, Destination , Destination ,  ",
        "    #, System                  ,       Number, ID          , Name            ,   Type",
        "_____, _______________________, _____________,____________ , ________________, ______"};
    // Hides the fixture's table() inside this test. It puts the key line and the common heading
    // before the rows and compares them with what follows the title.
    auto table = [&](const std::string& title, const std::string& key,
                     std::vector<std::string> rows) {
        std::vector<std::string> v = {"Operating Rules for ID = " + key};
        v.insert(v.end(), head.begin(), head.end());
        v.insert(v.end(), rows.begin(), rows.end());
        EXPECT_EQ(after(all, title), v) << title;
    };
    // Rule A.3 has line number 3 although it is the second line printed, since A.2 used up number
    // 2. The one-blank line is written ahead of the next group's heading, so it is found at the
    // end of this table.
    table("Table 5.10. 1a", "A           ",
          {"    1, Rule A.1                ,      1.50000, D1          , Ditch one       ,     2",
           "    3, Rule A.3                ,      3.50000, R1          , Res one         ,     3",
           " ", ""});
    table("Table 5.10. 2a", "B           ",
          {"    1, Rule B                  ,      4.50000, XDEST       , NA              ,    12",
           " ", ""}); // A.4 is of a type above 10
    // Group A comes back after B and gets a table of its own with the numbering starting at 1:
    // rules are grouped only while the same key continues.
    table("Table 5.10. 3a", "A           ",
          {"    1, Rule A.4                ,      5.50000, P1          , Plan one        ,    27"});
    // A.5 and A.6 come after A.4 but leave no trace, so the line of A.4 is the last in the file.
    EXPECT_EQ(all.back(), "    1, Rule A.4                ,      5.50000, P1          , Plan one   "
                          "     ,    27");
}

// One above the limit of 60 is enough to stop. No data set is filled in, because the limit is
// tested before anything is written, which the empty file confirms.
TEST_F(OuttblTest, RuleTypeLimitStops) {
    ind.maxoprin = 61;
    int numhis = 0;
    expectStop1([&] { outtbl(numhis); });
    EXPECT_TRUE(xtb().empty());
    EXPECT_TRUE(has(log(), "    Stopped in OutTbl\n    See the *.log file\n"
                           "    Stopped in OutTbl; number of operating rules > 60\n"));
    EXPECT_TRUE(has(screen, "Stop 1"));
}

} // namespace
