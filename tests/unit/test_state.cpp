// Fixed texts, model arrays and the start-up state of the blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "state/common.h"
#include "state/scratch_blocks.h"
#include "state/walk_blocks.h"

TEST(FixedText, AssignmentPadsAndCuts) {
    // A shorter text is filled with blanks up to the fixed length, and a longer one loses its tail
    // without any error.
    FStr<4> a = "AB";
    EXPECT_EQ(a.view(), "AB  ");
    a = "ABCDEFG";
    EXPECT_EQ(a.view(), "ABCD");
    // The same cut applies between two fixed lengths: of the 18 letters only the first 12 survive.
    FStr<12> id = FStr<24>("LONGER_THAN_TWELVE");
    EXPECT_EQ(id.view(), "LONGER_THAN_");
}

TEST(FixedText, ComparisonPadsTheShorterSide) {
    EXPECT_TRUE(FStr<12>("N1") == FStr<24>("N1"));
    EXPECT_TRUE(FStr<12>("N1") == "N1");
    // The shorter side counts as blank-filled, so the third position compares a blank with 'x' and
    // the texts differ.
    EXPECT_FALSE(FStr<12>("N1") == "N1x");
    EXPECT_FALSE(FStr<12>(" N1") == "N1"); // leading blanks count
    EXPECT_TRUE(FStr<3>("") == "");
}

TEST(FixedText, PositionsAndTrimming) {
    FStr<10> s = "  abc";
    // The length runs to the last nonblank and includes leading blanks: 2 blanks + 3 letters = 5.
    EXPECT_EQ(s.len_trim(), 5);
    EXPECT_EQ(s.trim(), "  abc");
    // Both adjustments move the blanks to the other end and keep the full length of 10.
    EXPECT_EQ(s.adjustl().view(), "abc       ");
    EXPECT_EQ(s.adjustr().view(), "       abc");
    // Positions count from 1 and both ends are included, so (3, 4) is two characters.
    EXPECT_EQ(s.sub(3, 4), "ab");
    // An end one below the start gives an empty text and does not end the run, unlike a position
    // past the length.
    EXPECT_EQ(s.sub(3, 2), "");
    // A substring can be assigned to. The source is cut to the two positions named, so 'Z' is
    // dropped and position 3 keeps its 'a'.
    s.sub(1, 2) = "XYZ";
    EXPECT_EQ(s.view(), "XYabc     ");
    EXPECT_EQ(s(3), 'a');
    // Both searches return a position counted from 1, the first for the leftmost match and the
    // second for the rightmost.
    EXPECT_EQ(findex("a.b.c", "."), 2);
    EXPECT_EQ(findexBack("a.b.c", "."), 4);
}

TEST(ModelArray, BoundsAndLayout) {
    FArray<float, 2> a;
    // Dim gives both bounds, while a plain number n means 1 to n. Here the indices are 0..2 and
    // 1..3, so there are 3 * 3 = 9 slots.
    a.dimension("a", Dim(0, 2), 3);
    EXPECT_EQ(a.size(), 9u);
    for (int j = 1; j <= 3; ++j)
        for (int i = 0; i <= 2; ++i) EXPECT_EQ(a(i, j), 0.0f);
    a(2, 1) = 5.0f;
    a(0, 2) = 7.0f;
    // First index fastest.
    EXPECT_EQ(a.data()[2], 5.0f);
    // The offset of a(i, j) is i + (j - 1) * 3 with these bounds, so a(2, 1) lies at 2 and a(0, 2)
    // at 3.
    EXPECT_EQ(a.data()[3], 7.0f);
    // The run holds the first index at 0 and takes the second from 1 to 3. Neighbours in it are
    // one whole column apart, hence the stride of 3.
    IoRun<float> r = a.seq2(0, 1, 3);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.stride, 3);
    FArray<FStr<12>, 1> ids;
    ids.dimension("ids", 4);
    EXPECT_TRUE(ids(4).blank());
}

TEST(ModelArrayDeathTest, OutOfBoundsEndsTheRunWithAReport) {
    // EXPECT_EXIT runs its statement in a child process and matches the error output against a
    // pattern, so the exit with code 1 does not stop the other tests.
    FArray<int, 2> a;
    a.dimension("river", 5, Dim(0, 3));
    // Volatile makes the index a run-time value, so the compiler cannot judge the bad access
    // beforehand.
    volatile int j = 4;
    EXPECT_EXIT(a(1, j) = 1, ::testing::ExitedWithCode(1),
                "Index '4' of dimension 2 of array 'river' above upper bound of 3");
    volatile int i = 0;
    EXPECT_EXIT(a(i, 1) = 1, ::testing::ExitedWithCode(1),
                "Index '0' of dimension 1 of array 'river' below lower bound of 1");
    FStr<12> s;
    // The end 13 passes the length of 12. The brackets are escaped because the expected text is a
    // regular expression.
    EXPECT_EXIT((void)s.sub(5, 13), ::testing::ExitedWithCode(1), "Substring \\(5:13\\)");
}

TEST(StartupState, LimitsAndUnits) {
    // The limits are read right after a reset, so values left by another test in the same process
    // cannot affect them.
    resetState();
    EXPECT_EQ(ind.maxfn, 256);
    EXPECT_EQ(ind.maxfile, 90);
    EXPECT_EQ(ind.maxsta, 5000);
    EXPECT_EQ(ind.maxrtna, 5005);
    EXPECT_EQ(ind.maxnwr, 14991);
    EXPECT_EQ(ind.maxdly, 525);
    EXPECT_EQ(ind.maxdlm, 240);
    EXPECT_EQ(daycom.maxdld, 7320);
    EXPECT_EQ(wel.maxdivw, 402);
    EXPECT_EQ(plancom.maxplan, 1440);
    EXPECT_EQ(ind.nlog, 99);
    EXPECT_EQ(ind.io99, 99);
    EXPECT_EQ(ind.nchk, 98);
    EXPECT_EQ(ind.ntmp, 97);
    EXPECT_EQ(ind.numsta, 0);
    // The upper bound of the array must agree with the limit maxdly checked above.
    EXPECT_EQ(ind.ndly.ubound(), 525);
    // One number and one text are changed first, so that the second reset has something to undo.
    ind.numsta = 7;
    charx.filenc = "x";
    resetState();
    EXPECT_EQ(ind.numsta, 0);
    EXPECT_TRUE(charx.filenc.blank());
}

// ---- the block registry -------------------------------------------------------------------

namespace {
// The global instances that the state headers declare (`extern Type name;`).
std::set<std::string> declaredBlocks() {
    namespace fs = std::filesystem;
    // Three steps up from tests/unit/test_state.cpp is the project root. The headers are read from
    // disk at run time, so the source tree must be present and the compiled-in path must still
    // lead to it.
    const fs::path state = fs::path(__FILE__).parent_path().parent_path().parent_path() / "state";
    // Only a declaration that starts in the first column, fits on one line and has a plain
    // one-word type and name is recognised. A block declared in another form, such as with a
    // qualified type, would be missed here and then reported as registered but not declared.
    const std::regex decl(R"(^extern\s+([A-Za-z_]\w*)\s+([A-Za-z_]\w*)\s*;)");
    std::set<std::string> names;
    for (const auto& f : fs::directory_iterator(state)) {
        if (f.path().extension() != ".h") continue;
        std::ifstream in(f.path());
        std::smatch m;
        for (std::string l; std::getline(in, l);)
            if (std::regex_search(l, m, decl) && m[1] != "const") names.insert(m[2]);
    }
    return names;
}

// A multiset keeps repeated names, so a block registered twice still shows as two entries.
std::multiset<std::string> registeredBlocks() {
    std::multiset<std::string> names;
    for (const BlockEntry& e : blockRegistry()) names.insert(e.name);
    return names;
}

// The names of `a` that `b` lacks (a name twice in `a` and once in `b` counts once), each after
// a blank.
std::string without(const std::multiset<std::string>& a, const std::multiset<std::string>& b) {
    // set_difference needs sorted ranges, which multisets give, and it respects counts: {ind, ind}
    // less {ind} leaves one ind. An empty result in one direction does not prove equality, so
    // callers compare both ways.
    std::vector<std::string> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    std::string s;
    for (const auto& n : d) s += " " + n;
    return s;
}

// A member of each block written away from its start-up value, and the test that it is back
// there. A new block adds its case here.
struct BlockCase {
    // Must equal the name in the block registry, since the tests match cases to blocks by this
    // text.
    const char* name;
    // Must write a value that differs from the start-up one, or clean would still return true
    // afterwards and the test would fail.
    void (*dirty)();
    // Returns true only while the member holds its start-up value.
    bool (*clean)();
};
// Start-up values are not always zero or blank: keptlst.changes and flowst.count begin at 1,
// availlg.negAll at true and rchcom.maxrch at 150. Take the value for a new case from the state
// after resetState. Some cases write at a high index, such as plancom.pobld(7320, 1), which also
// needs the array to have its full size.
const BlockCase kBlockCases[] = {
    {"ind", [] { ind.numsta = 7; }, [] { return ind.numsta == 0; }},
    {"charx", [] { charx.filename(3) = "f"; }, [] { return charx.filename(3).blank(); }},
    {"filenum", [] { filenum.ifilenum(2) = 5; }, [] { return filenum.ifilenum(2) == 0; }},
    {"cli", [] { cli.iystrcli = 1990; }, [] { return cli.iystrcli == 0; }},
    {"logging", [] { logging.log_ioutz = 1; }, [] { return logging.log_ioutz == 0; }},
    {"sy1", [] { sy1.imomo(13) = 4; }, [] { return sy1.imomo(13) == 0; }},
    {"sy1c", [] { sy1c.headin1(2) = "title"; }, [] { return sy1c.headin1(2).blank(); }},
    {"sjripc", [] { sjripc.sjmina = 1.5f; }, [] { return sjripc.sjmina == 0.0f; }},
    {"rgrgc", [] { rgrgc.qnov(2) = 1.5f; }, [] { return rgrgc.qnov(2) == 0.0f; }},
    {"sy2", [] { sy2.idncod(4) = 2; }, [] { return sy2.idncod(4) == 0; }},
    {"cid", [] { cid.cgoto = "N1"; }, [] { return cid.cgoto.blank(); }},
    {"name1", [] { name1.stanam1(1) = "Node"; }, [] { return name1.stanam1(1).blank(); }},
    {"gage", [] { gage.ngage = 2; }, [] { return gage.ngage == 0; }},
    {"ifr", [] { ifr.flowr(12, 3) = 2.0f; }, [] { return ifr.flowr(12, 3) == 0.0f; }},
    {"names", [] { names.cyr1 = "  WYR"; }, [] { return names.cyr1.blank(); }},
    {"dv1", [] { dv1.idvsta(3) = 4; }, [] { return dv1.idvsta(3) == 0; }},
    {"dv2", [] { dv2.iretsw = 1; }, [] { return dv2.iretsw == 0; }},
    // A limit written over is set again, and the arrays are dimensioned from it.
    {"wel", [] { wel.maxdivw = 3; },
     [] { return wel.maxdivw == 402 && daycom.idaydw.ubound() == 402; }},
    {"welc", [] { welc.cdividw(2) = "W1"; }, [] { return welc.cdividw(2).blank(); }},
    {"divownc", [] { divownc.numownd = 2; }, [] { return divownc.numownd == 0; }},
    {"plancom", [] { plancom.pobld(7320, 1) = 1.0f; },
     [] { return plancom.pobld(7320, 1) == 0.0f; }},
    {"daycom", [] { daycom.iday = 1; }, [] { return daycom.iday == 0; }},
    {"daycomc", [] { daycomc.cresidy(1) = "R1"; }, [] { return daycomc.cresidy(1).blank(); }},
    {"tsfilec", [] { tsfilec.itsfile = 1; }, [] { return tsfilec.itsfile == 0; }},
    {"effmaxc", [] { effmaxc.ieffmax = 1; }, [] { return effmaxc.ieffmax == 0; }},
    {"soilc", [] { soilc.soild = 0.5f; }, [] { return soilc.soild == 0.0f; }},
    {"sy4", [] { sy4.dumsta(5) = 1.0f; }, [] { return sy4.dumsta(5) == 0.0f; }},
    {"callcom", [] { callcom.istrtype(1) = 2; }, [] { return callcom.istrtype(1) == 0; }},
    {"gen1", [] { gen1.xzero(5000) = 1.0f; }, [] { return gen1.xzero(5000) == 0.0f; }},
    {"parmcom", [] { parmcom.paramw(1) = "Well"; }, [] { return parmcom.paramw(1).blank(); }},
    {"rchcom", [] { rchcom.maxrch = 3; }, [] { return rchcom.maxrch == 150; }},
    {"xrgrun", [] { xrgrun.kind = 2; }, [] { return xrgrun.kind == 0; }},
    {"welr", [] { welr.primary(1) = 1.0; }, [] { return welr.primary(1) == 0.0; }},
    {"rs1", [] { rs1.conten(2, 1) = 1.0f; }, [] { return rs1.conten(2, 1) == 0.0f; }},
    {"rs2", [] { rs2.qmains(2, 1) = 1.0f; }, [] { return rs2.qmains(2, 1) == 0.0f; }},
    {"account", [] { account.demcon(12, 1) = 1.0f; }, [] { return account.demcon(12, 1) == 0.0f; }},
    {"rs3", [] { rs3.rdate(1) = 3.0f; }, [] { return rs3.rdate(1) == 0.0f; }},
    {"dv3", [] { dv3.idivco(2, 1) = 1; }, [] { return dv3.idivco(2, 1) == 0; }},
    {"right", [] { right.reprnkx = 1.0; }, [] { return right.reprnkx == 0.0; }},
    {"repx", [] { repx.ireptyp(1) = 1; }, [] { return repx.ireptyp(1) == 0; }},
    {"opr1", [] { opr1.imonsw(1, 12) = 1; }, [] { return opr1.imonsw(1, 12) == 0; }},
    {"opr2", [] { opr2.isetopr(54) = 1; }, [] { return opr2.isetopr(54) == 0; }},
    {"oprc", [] { oprc.ciopsox6(1) = "S1"; }, [] { return oprc.ciopsox6(1).blank(); }},
    {"oprx", [] { oprx.rule.add(FStr<12>("R1"), 1); },
     [] { return oprx.rule.size() == 0 && oprx.on == 0; }},
    {"sy2b", [] { sy2b.virinpt(12, 1) = 1.0f; }, [] { return sy2b.virinpt(12, 1) == 0.0f; }},
    {"sy3", [] { sy3.retur(240, 1) = 1.0f; }, [] { return sy3.retur(240, 1) == 0.0f; }},
    {"dv4", [] { dv4.divert(12, 1) = 1.0f; }, [] { return dv4.divert(12, 1) == 0.0f; }},
    {"newcu", [] { newcu.effsw(1) = 0.5f; }, [] { return newcu.effsw(1) == 0.0f; }},
    {"sy2a", [] { sy2a.evaprt(12, 1) = 0.5f; }, [] { return sy2a.evaprt(12, 1) == 0.0f; }},
    {"vir1", [] { vir1.resvol1(1) = 10.0f; }, [] { return vir1.resvol1(1) == 0.0f; }},
    {"datx", [] { datx.dat1(1) = 1.0f; }, [] { return datx.dat1(1) == 0.0f; }},
    {"bases", [] { bases.ioutx = 1; }, [] { return bases.ioutx == 0; }},
    {"vir2", [] { vir2.tempuse(1) = 1.0f; }, [] { return vir2.tempuse(1) == 0.0f; }},
    {"vir3", [] { vir3.tempusem(1) = 1.0f; }, [] { return vir3.tempusem(1) == 0.0f; }},
    {"basef", [] { basef.nbaset = 3; }, [] { return basef.nbaset == 0; }},
    {"basefc",
     [] {
         // This array has no slots at start-up, so it must be dimensioned before it can be
         // written. A reset has to take the slots away again, not just blank them.
         basefc.cupper.dimension("cupper", 440, 2);
         basefc.cupper(440, 2) = "G1";
     },
     [] { return basefc.cupper.size() == 0; }},
    {"virrun", [] { virrun.irec = 9; }, [] { return virrun.irec == 0; }},
    {"dcallc", [] { dcallc.idcall = 1; }, [] { return dcallc.idcall == 0; }},
    {"kalvedo", [] { kalvedo.cqz(12, 5) = 1.0f; }, [] { return kalvedo.cqz(12, 5) == 0.0f; }},
    {"impcom", [] { impcom.pimport(1) = 1.0f; }, [] { return impcom.pimport(1) == 0.0f; }},
    {"mdainpState", [] { mdainpState.monppt = 1; }, [] { return mdainpState.monppt == 0; }},
    {"chktab", [] { chktab.dum(13, 5001) = 1.0f; }, [] { return chktab.dum(13, 5001) == 0.0f; }},
    {"walkst", [] { walkst.clean = true; }, [] { return !walkst.clean; }},
    {"keptlst", [] { keptlst.changes = 7; }, [] { return keptlst.changes == 1; }},
    {"flowst", [] { flowst.count = 9; }, [] { return flowst.count == 1; }},
    {"availlg", [] { availlg.negAll = false; }, [] { return availlg.negAll; }},
    {"keptvs", [] { keptvs.kept.ntorig = 3; }, [] { return keptvs.kept.ntorig == 0; }},
    {"riverRunTable", [] { riverRunTable.numsta = 3; }, [] { return riverRunTable.numsta == 0; }},
    // The kept work buffers are freed, and the arrival-day cache forgets its month.
    {"scratch",
     [] {
         // Filling the vector makes it allocate. The check then looks at capacity, because a
         // vector that was merely emptied would have size 0 and still hold its memory.
         scratch.accouBefore.assign(4, 1.0f);
         scratch.arrivalMon = 3;
         scratch.demandDivreqd.dimension("divreqd", 5);
     },
     [] {
         return scratch.accouBefore.capacity() == 0 && scratch.arrivalMon == 0 &&
                scratch.demandDivreqd.extent() == 0;
     }},
};
} // namespace

TEST(BlockRegistry, EveryBlockTheStateHeadersDeclareIsRegisteredOnce) {
    const std::set<std::string> names = declaredBlocks();
    const std::multiset<std::string> declared(names.begin(), names.end());
    const std::multiset<std::string> registered = registeredBlocks();
    // Two well-known blocks must be found first. With no names read, the first comparison below
    // would pass without testing anything.
    ASSERT_TRUE(names.count("ind") && names.count("sy3")) << "the state headers were not read";
    EXPECT_EQ(without(declared, registered), "") << "declared in state/ but not registered";
    EXPECT_EQ(without(registered, declared), "") << "registered twice or not declared in state/";
}

TEST(BlockRegistry, ResetReturnsEveryRegisteredBlockToItsStartUpState) {
    // Every registered block has a case here, so a new block comes with its own check.
    std::multiset<std::string> cased;
    // Names go into a multiset, so two cases for one block show up as a surplus in the second
    // comparison.
    for (const BlockCase& c : kBlockCases) cased.insert(c.name);
    EXPECT_EQ(without(registeredBlocks(), cased), "") << "registered blocks without a case";
    EXPECT_EQ(without(cased, registeredBlocks()), "") << "cases of no registered block";

    resetState();
    // All blocks are changed before the single reset, so it has to restore them together,
    // including a limit such as wel.maxdivw that sizes an array in another block.
    for (const BlockCase& c : kBlockCases) c.dirty();
    // Proves that each check notices its own change. Without this step a check that always
    // returned true would pass the final loop.
    for (const BlockCase& c : kBlockCases) EXPECT_FALSE(c.clean()) << c.name;
    resetState();
    for (const BlockCase& c : kBlockCases) EXPECT_TRUE(c.clean()) << c.name;
}

namespace {
// Resident memory of this process in bytes.
long residentBytes() {
    // On Linux this file gives sizes in pages, the total first and the resident part second. If it
    // cannot be opened or parsed the result is 0, so differences are 0 too: the upper-limit checks
    // below then pass and the EXPECT_GT checks fail.
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    // Converts pages to bytes, taking a page as 4096 bytes.
    return resident * 4096L;
}
} // namespace

TEST(ModelArray, LargeTablesCostMemoryOnlyWhereWritten) {
    long before = residentBytes();
    FArray<float, 2> returd;
    returd.dimension("returd", 7320, 5000); // about 146 MB of slots
    // The last and the first slot lie at opposite ends of the table, so the two writes touch
    // different pages and the rest stays untouched.
    returd(7320, 5000) = 1.0f;
    returd(1, 1) = 2.0f;
    long after = residentBytes();
    // 7320 * 5000 * 4 bytes is 146400000, so filling the table with zeros when it is dimensioned
    // would far exceed these 16 MB.
    EXPECT_LT(after - before, 16L * 1024 * 1024);
    // Read only after the measurement, as even reading a slot may bring in its page. An unwritten
    // slot must still give zero.
    EXPECT_EQ(returd(3660, 2500), 0.0f);
}

TEST(ModelArray, ClearingALargeTableKeepsItLazy) {
    FArray<float, 2> returd;
    returd.dimension("returd", 7320, 5000);
    // Writes 100 slots spaced 50 columns, or 50 * 7320 * 4 = 1464000 bytes, apart. Few pages
    // become resident, but they are spread over the whole table.
    for (int j = 1; j <= 5000; j += 50) returd(7320, j) = 1.0f;
    long before = residentBytes();
    // Clearing by writing zeros to every slot would make the whole 146 MB resident and break the
    // limit below.
    returd.clear();
    long after = residentBytes();
    EXPECT_EQ(returd(7320, 1), 0.0f);
    EXPECT_LT(after - before, 16L * 1024 * 1024);
    // A table of 10 slots is far smaller than a page, and clearing must still zero it.
    FArray<int, 1> small;
    small.dimension("small", 10);
    small(3) = 4;
    small.clear();
    EXPECT_EQ(small(3), 0);
}

TEST(ModelArray, ClearingAndDimensioningAgainGiveTheMemoryBack) {
    // A table written all over, then cleared or dimensioned again (as every new data set read
    // does), must hand its pages back each time, not keep them and write zeros over them.
    FArray<float, 2> pobl;
    const long table = 1000L * 5000 * 4; // 20 MB
    // Touches every page without writing every slot. A step of 256 floats is 1024 bytes, so each
    // column is written at rows 1, 257, 513 and 769, and the gap to the next column is 232 floats,
    // always less than a page.
    auto writeAll = [&] {
        for (int j = 1; j <= 5000; ++j)
            for (int i = 1; i <= 1000; i += 256) pobl(i, j) = 1.0f;
    };
    pobl.dimension("pobl", 1000, 5000);
    // Repeated rounds show that the memory is given back after each refill, not just the first
    // time.
    for (int round = 0; round < 3; ++round) {
        writeAll();
        long full = residentBytes();
        pobl.clear();
        // At least half of the 20 MB must disappear. The wide margin leaves room for other changes
        // in the memory of the process.
        EXPECT_GT(full - residentBytes(), table / 2) << "clear, round " << round;
        EXPECT_EQ(pobl(1, 5000), 0.0f);
        // The clear has just released the pages, so the table is filled again to give the next
        // step something to release.
        writeAll();
        full = residentBytes();
        // Name and bounds are unchanged, so this fails if dimensioning to the same size simply
        // keeps the old storage.
        pobl.dimension("pobl", 1000, 5000);
        EXPECT_GT(full - residentBytes(), table / 2) << "dimension, round " << round;
        EXPECT_EQ(pobl(1, 5000), 0.0f);
    }
}
