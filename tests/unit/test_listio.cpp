// Free-format reads (values, separators, texts, repeats, nulls, slash, end of data) and
// free-format writes (item layout, integer and real fields).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/fstr.h"
#include "platform/ioitem.h"
#include "platform/iorecord.h"
#include "platform/listio.h"
#include "platform/runtime.h"
#include "io_values.h"

using namespace iotest;

namespace {

// Values an item holds before a read: what "unchanged" means in the tables.
constexpr int kI = -99;
// -99 is exact in both real types, so an item the read left alone passes the bit comparison of
// expectSame.
constexpr float kR = -99.0f;
constexpr double kD = -99.0;
// In a before column this plants the marker; in an after column the same call demands that the
// marker is still there. That catches a read that stores 0 or a partial value in an item it should
// skip. No row should have -99 as a value to be read, because stored and untouched would then look
// alike.
Val ui() { return i4(kI); }
Val ur() { return r4(kR); }
Val ud() { return r8(kD); }
// The length belongs to the item, so a text that stays unread needs the same len in both columns.
Val ut(size_t len) { return tx("?", len); }


// Same type and the same bits (so -0.0 and 0.0 differ).
void expectSame(const Val& got, const Val& want, size_t index) {
    SCOPED_TRACE(testing::Message() << "item " << index + 1);
    // A wrong kind leaves only this helper; the loop in runReadCases goes on with the next item.
    ASSERT_EQ(got.kind, want.kind);
    switch (want.kind) {
    case IoItem::I4: EXPECT_EQ(got.i4, want.i4); break;
    case IoItem::I8: EXPECT_EQ(got.i8, want.i8); break;
    case IoItem::R4:
        // With == the row "-0." would also accept +0.0, and a NaN would differ from itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(got.r4), std::bit_cast<uint32_t>(want.r4))
            << got.r4 << " vs " << want.r4;
        break;
    case IoItem::R8:
        EXPECT_EQ(std::bit_cast<uint64_t>(got.r8), std::bit_cast<uint64_t>(want.r8))
            << got.r8 << " vs " << want.r8;
        break;
    // The brackets make leading and trailing blanks visible in a failure message.
    case IoItem::Text: EXPECT_EQ("[" + got.s + "]", "[" + want.s + "]"); break;
    }
}

// ---------------------------------------------------------------------------------------------
// Reads

struct ReadCase {
    const char* what;
    std::string text;        // the records, split at '\n'
    std::vector<Val> before; // the items and their values before the read
    IoStat stat;
    std::vector<Val> after;  // their values after it
    const char* nextLine;    // the record a following read gets; nullptr: the end of the data
};

// Each row gets its own copy of the before values and its own record source, so rows do not
// influence one another and can be added or reordered. oneRecord goes to that source and holds for
// the whole table.
void runReadCases(const std::vector<ReadCase>& cases, bool oneRecord = false) {
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " <" << c.text << ">");
        // The loop below indexes c.after by the items of c.before. A mismatch ends the whole
        // function, so the remaining rows of the table do not run either.
        ASSERT_EQ(c.before.size(), c.after.size());
        // The read stores through the items into this copy, as the table row is const. vals must
        // not be resized while items is in use.
        std::vector<Val> vals = c.before;
        std::vector<IoItem> items = itemsOf(vals);
        TextRecords in(c.text, oneRecord);
        std::string err;
        IoStat st = listio::read(items.data(), (int)items.size(), in, &err);
        EXPECT_EQ(st, c.stat) << err;
        // An Error has to come with a message; for Ok and End the message is not checked.
        if (c.stat == IoStat::Error) {
            EXPECT_FALSE(err.empty());
        }
        // Items the read never reached are compared too, as they must still hold their before
        // values.
        for (size_t i = 0; i < vals.size(); ++i) expectSame(vals[i], c.after[i], i);
        std::string_view line;
        // One more record is taken from the same source to see how far the read advanced. A read
        // that consumed a record too many or too few passes the value checks but fails here.
        IoStat next = in.next(line);
        if (c.nextLine) {
            EXPECT_EQ(next, IoStat::Ok);
            EXPECT_EQ(line, c.nextLine);
        } else {
            EXPECT_EQ(next, IoStat::End) << "next record <" << line << ">";
        }
    }
}

const IoStat Ok = IoStat::Ok, End = IoStat::End, Error = IoStat::Error;

// The last column shows what a read discards. For "1 2\n\n   \n3 4\n5" with three items, 1 and 2
// come from the first record, the two blank records are skipped, 3 completes the list, the 4 goes
// with its record, and the next record is "5".
TEST(ListRead, SeparatorsAndRecords) {
    runReadCases({
        {"blanks", "1 2   3", {ui(), ui(), ui()}, Ok, {i4(1), i4(2), i4(3)}, nullptr},
        {"commas with blanks around", "1 , 2,3", {ui(), ui(), ui()}, Ok, {i4(1), i4(2), i4(3)},
         nullptr},
        {"tabs", "1\t2 \t 3", {ui(), ui(), ui()}, Ok, {i4(1), i4(2), i4(3)}, nullptr},
        {"carriage return at the line end", "4\r\n5", {ui(), ui()}, Ok, {i4(4), i4(5)}, nullptr},
        {"values over several lines", "1\n2\n3 4", {ui(), ui(), ui()}, Ok,
         {i4(1), i4(2), i4(3)}, nullptr},
        {"blank lines are passed over, a line end is no null value", "1 2\n\n   \n3 4\n5",
         {ui(), ui(), ui()}, Ok, {i4(1), i4(2), i4(3)}, "5"},
        {"the rest of the last line is dropped", "1 2 3\n4", {ui(), ui()}, Ok, {i4(1), i4(2)},
         "4"},
        {"a keyboard reply after empty lines", "\n\n3", {ui()}, Ok, {i4(3)}, nullptr},
        {"4 reals with a repeat", "3*1.5, 2", {ur(), ur(), ur(), ur()}, Ok,
         {r4(1.5f), r4(1.5f), r4(1.5f), r4(2.0f)}, nullptr},
        {"a heading word, then a value on the next line", "#FileFormatVersion=2\n2\nx",
         {ut(20), ui()}, Ok, {tx("#FileFormatVersion=2"), i4(2)}, "x"},
        {"';' and '=' are ordinary characters", "a;b=c d", {ut(8)}, Ok, {tx("a;b=c", 8)},
         nullptr},
        {"a comma after a line end separates only", "1\n,2 3", {ui(), ui(), ui()}, Ok,
         {i4(1), i4(2), i4(3)}, nullptr},
        {"mixed items", "ID7 12 0.25 -3.5d0 x", {ut(4), i8(0), ur(), ud()}, Ok,
         {tx("ID7", 4), i8(12), r4(0.25f), r8(-3.5)}, nullptr},
    });
}

// A null value uses up an item without storing: "2*,5" passes over items 1 and 2 and puts 5 in
// item 3. In "1,\n,3" the commas on both sides of the line end enclose a null value, whereas in
// "1\n,2 3" of the test above the comma is the only separator after 1. A slash ends the read with
// Ok, not End, and the items still open keep their values.
TEST(ListRead, NullValuesRepeatsAndSlash) {
    runReadCases({
        {"nothing between two commas", "ABC,,7", {ut(12), ui(), ui()}, Ok,
         {tx("ABC", 12), ui(), i4(7)}, nullptr},
        {"two commas with blanks", " 1 , , 3", {ui(), ui(), ui()}, Ok, {i4(1), ui(), i4(3)},
         nullptr},
        {"a comma before the first value", ",5 6", {ui(), ui(), ui()}, Ok,
         {ui(), i4(5), i4(6)}, nullptr},
        {"a blank-led comma before the first value", "   , 5", {ui(), ui()}, Ok,
         {ui(), i4(5)}, nullptr},
        {"a comma, a line end and a comma", "1,\n,3", {ui(), ui(), ui()}, Ok,
         {i4(1), ui(), i4(3)}, nullptr},
        {"r* then a comma", "2*,5", {ui(), ui(), ui()}, Ok, {ui(), ui(), i4(5)}, nullptr},
        {"r* then a blank", "2* 5", {ui(), ui(), ui()}, Ok, {ui(), ui(), i4(5)}, nullptr},
        {"r* at a line end", "2*\n7", {ui(), ui(), ui()}, Ok, {ui(), ui(), i4(7)}, nullptr},
        {"null texts stay", "'x',,'z'", {ut(2), ut(2), ut(2)}, Ok,
         {tx("x", 2), ut(2), tx("z", 2)}, nullptr},
        {"repeat then a value", "2*5 7", {ui(), ui(), ui()}, Ok, {i4(5), i4(5), i4(7)},
         nullptr},
        {"a repeat longer than the list is dropped with its line", "3*4\n9", {ui(), ui()}, Ok,
         {i4(4), i4(4)}, "9"},
        {"a repeated quoted text", "2*'a b' 4", {ut(4), ut(4), ui()}, Ok,
         {tx("a b", 4), tx("a b", 4), i4(4)}, nullptr},
        {"a repeated unquoted text", "3*ab", {ut(3), ut(3)}, Ok, {tx("ab", 3), tx("ab", 3)},
         nullptr},
        {"a zero repeat count", "0*5\n1", {ui()}, Error, {ui()}, "1"},
        {"slash after two values", "1 2 /\n8", {ui(), ui(), ui()}, Ok, {i4(1), i4(2), ui()},
         "8"},
        {"slash right after a value", "1 2/", {ui(), ui(), ui()}, Ok, {i4(1), i4(2), ui()},
         nullptr},
        {"slash after a comma", "1,/", {ui(), ui()}, Ok, {i4(1), ui()}, nullptr},
        {"slash first", "/ 5\n6", {ui()}, Ok, {ui()}, "6"},
        {"an unquoted text ends at a slash", "ab/cd 1", {ut(4), ui()}, Ok, {tx("ab", 4), ui()},
         nullptr},
    });
}

// A quoted text continues on the next record with nothing put in between, so "'ab\ncd'" gives
// abcd. A text is stored only once it is complete: after a missing closing quote (End) or
// characters straight after the closing quote (Error) the item still holds its marker.
TEST(ListRead, Texts) {
    runReadCases({
        {"quoted with a blank", "'My Name' 75.5", {ut(24), ur()}, Ok,
         {tx("My Name", 24), r4(75.5f)}, nullptr},
        {"double quotes with a comma", "\"A, B\" 3", {ut(24), ur()}, Ok,
         {tx("A, B", 24), r4(3.0f)}, nullptr},
        {"quoted slash", "'a/b' 1", {ut(4), ui()}, Ok, {tx("a/b", 4), i4(1)}, nullptr},
        {"doubled quote", "'It''s' \"say \"\"hi\"\"\"", {ut(6), ut(10)}, Ok,
         {tx("It's", 6), tx("say \"hi\"", 10)}, nullptr},
        {"the other quote is ordinary", "\"it's\"", {ut(5)}, Ok, {tx("it's", 5)}, nullptr},
        {"empty quoted text", "'' 5", {ut(3), ui()}, Ok, {tx("", 3), i4(5)}, nullptr},
        {"quoted text over a line end", "'ab\ncd' 5\n6", {ut(6), ui()}, Ok,
         {tx("abcd", 6), i4(5)}, "6"},
        {"leftmost characters of a long text", "ABCDEFGHIJKLMNO", {ut(12)}, Ok,
         {tx("ABCDEFGHIJKL")}, nullptr},
        {"leftmost characters of a long quoted text", "'AB CD EF' 1", {ut(4), ui()}, Ok,
         {tx("AB C"), i4(1)}, nullptr},
        {"a quote inside an unquoted text", "ab'cd", {ut(6)}, Ok, {tx("ab'cd", 6)}, nullptr},
        {"a text that looks like a number", "2001 x", {ut(4), ut(1)}, Ok,
         {tx("2001"), tx("x")}, nullptr},
        {"characters after the closing quote", "'ab'cd 1\n2", {ut(4), ui()}, Error,
         {ut(4), ui()}, "2"},
        {"a quoted text for a number", "x '3'", {ut(1), ui()}, Error, {tx("x"), ui()},
         nullptr},
        {"an unterminated quoted text", "'abc\ndef", {ut(8)}, End, {ut(8)}, nullptr},
    });
}

// The sign has to count in the range check: 2147483648 is refused, while -2147483648, with the
// same digits, is the smallest 4-byte integer and is accepted. A point or an exponent makes the
// value an error even when the number is whole, as in "1995." and "1e3".
TEST(ListRead, Integers) {
    struct Case {
        const char* text;
        IoStat stat;
        int value; // when Ok
    };
    const std::vector<Case> cases = {
        {"7", Ok, 7},
        {"+7", Ok, 7},
        {"-12", Ok, -12},
        {"-0", Ok, 0},
        {"007", Ok, 7},
        {"2147483647", Ok, 2147483647},
        {"-2147483648", Ok, INT32_MIN},
        {"2147483648", Error, 0},
        {"-2147483649", Error, 0},
        {"99999999999999999999", Error, 0},
        {"1.5", Error, 0},
        {"1995.", Error, 0},
        {"1e3", Error, 0},
        {"19x0", Error, 0},
        {"12abc", Error, 0},
        {"-sim", Error, 0},
        {"-", Error, 0},
        {"+", Error, 0},
        {"1;2", Error, 0},
        {"1-2", Error, 0},
    };
    std::vector<ReadCase> table;
    for (const Case& c : cases) {
        // The "next" record is expected for both outcomes: a good value fills the list and ends
        // the read on its line, and a bad one drops just that line. On Error the value column is
        // ignored and the marker is expected.
        table.push_back({"4-byte integer", std::string(c.text) + "\nnext", {ui()}, c.stat,
                         {c.stat == Ok ? i4(c.value) : ui()}, "next"});
    }
    runReadCases(table);
}

// These items start at 0 instead of the marker, so a 0 in an Error row means untouched.
// -4000000000 needs more than 32 bits and would come out changed if it passed through a 4-byte
// integer.
TEST(ListRead, EightByteIntegers) {
    runReadCases({
        {"largest", "9223372036854775807", {i8(0)}, Ok, {i8(INT64_MAX)}, nullptr},
        {"smallest", "-9223372036854775808", {i8(0)}, Ok, {i8(INT64_MIN)}, nullptr},
        {"beyond 4 bytes", "-4000000000", {i8(0)}, Ok, {i8(-4000000000LL)}, nullptr},
        {"too large", "9223372036854775808", {i8(0)}, Error, {i8(0)}, nullptr},
        {"a point", "12.", {i8(0)}, Error, {i8(0)}, nullptr},
    });
}

// Each text is read into both real types, which must agree on whether it is a number. An exponent
// may have the letter e or d in either case, or no letter but a sign: "1.5+3" is 1500 and "1.5-3"
// is 0.0015. Once a letter or sign is there, digits must follow, so "1.5e" and "1.5+" are errors.
TEST(ListRead, Reals) {
    struct Case {
        const char* text;
        bool ok;
        float f;  // the 4-byte result
        double d; // the 8-byte result
    };
    // The long text in the table is 1 + 2^-24 plus 1e-30. That lies just over halfway between 1
    // and this value, so correct rounding must give this one.
    const float above1 = std::nextafter(1.0f, 2.0f); // 1 + 2^-23
    const std::vector<Case> cases = {
        {"5", true, 5.0f, 5.0},
        {"5.", true, 5.0f, 5.0},
        {".5", true, 0.5f, 0.5},
        {"-.5", true, -0.5f, -0.5},
        {"+2.25", true, 2.25f, 2.25},
        {"-0.", true, -0.0f, -0.0},
        {"0.1", true, 0.1f, 0.1},
        {"1.5e3", true, 1500.0f, 1500.0},
        {"1.5d3", true, 1500.0f, 1500.0},
        {"1.5D-3", true, 1.5e-3f, 1.5e-3},
        {"1.5E+3", true, 1500.0f, 1500.0},
        {"1.5+3", true, 1500.0f, 1500.0},
        {"1.5-3", true, 1.5e-3f, 1.5e-3},
        {"2e0", true, 2.0f, 2.0},
        {"75.5", true, 75.5f, 75.5},
        // Just above the midpoint of 1 and the next float; the nearest double is the midpoint
        // itself, so going through double would round to even (1.0) instead.
        {"1.000000059604644775390625000001", true, above1, 1.0 + 0x1p-24},
        {"1.5e", false, 0, 0},
        {"1.5+", false, 0, 0},
        {"e3", false, 0, 0},
        {".", false, 0, 0},
        {"-", false, 0, 0},
        {"1.2.3", false, 0, 0},
        {"abc", false, 0, 0},
        {"inf", false, 0, 0},
        {"nan", false, 0, 0},
        {"1.5e3x", false, 0, 0},
        {"--1", false, 0, 0},
        {"1,5e3", true, 1.0f, 1.0}, // the comma separates: the first value is 1
    };
    std::vector<ReadCase> table;
    for (const Case& c : cases) {
        std::string text = std::string(c.text) + "\nnext";
        // As with the integers, "next" must follow either way; f and d are looked at only when ok
        // is set.
        table.push_back({"4-byte real", text, {ur()}, c.ok ? Ok : Error,
                         {c.ok ? r4(c.f) : ur()}, "next"});
        table.push_back({"8-byte real", text, {ud()}, c.ok ? Ok : Error,
                         {c.ok ? r8(c.d) : ud()}, "next"});
    }
    runReadCases(table);
}

// A value beyond the range of its type does not fit it: a read error like any bad value. Each
// type has its own range; below the smallest magnitudes a value just becomes 0.
TEST(ListRead, RealsBeyondTheirRange) {
    // The two types need their own flags because one text can suit only the wider one: "1e39" is
    // an Error for 4 bytes and a plain value for 8.
    struct Case {
        const char* text;
        bool okF; // a 4-byte real takes it
        float f;
        bool okD; // an 8-byte real takes it
        double d;
    };
    // Range has to be judged after rounding, not by comparing the text with this limit.
    // 3.4028235e38 is about 3.4e30 above it, but the rounding limit is about 1.0e31 above, so the
    // text still becomes maxF. "3.5e38" is beyond both and fails.
    const float maxF = std::numeric_limits<float>::max(); // 3.40282347e38
    const std::vector<Case> cases = {
        {"1e99", false, 0, true, 1e99},
        {"-1e99", false, 0, true, -1e99},
        {"1e39", false, 0, true, 1e39},
        {"3.5e38", false, 0, true, 3.5e38},
        {"3.4028235e38", true, maxF, true, 3.4028235e38}, // rounds to the largest 4-byte real
        {"-3.4028235e38", true, -maxF, true, -3.4028235e38},
        {"1e38", true, 1e38f, true, 1e38},
        {"1e308", false, 0, true, 1e308},
        {"1e309", false, 0, false, 0},
        {"-1d400", false, 0, false, 0},
        {"1e-50", true, 0.0f, true, 1e-50},
        {"1e-400", true, 0.0f, true, 0.0},
    };
    std::vector<ReadCase> table;
    for (const Case& c : cases) {
        std::string text = std::string(c.text) + "\nnext";
        // Underflow is not an error: "1e-50" gives 0 with Ok here, while the 8-byte row built from
        // the same text keeps 1e-50.
        table.push_back(
            {"4-byte real", text, {ur()}, c.okF ? Ok : Error, {c.okF ? r4(c.f) : ur()}, "next"});
        table.push_back(
            {"8-byte real", text, {ud()}, c.okD ? Ok : Error, {c.okD ? r8(c.d) : ud()}, "next"});
    }
    // The values before it keep what they read.
    table.push_back({"out of range after a good value",
                     "2.5 1e99 3\nnext",
                     {ur(), ur(), ur()},
                     Error,
                     {r4(2.5f), ur(), ur()},
                     "next"});
    runReadCases(table);
}

// Running out of data is End, and what was stored before it stays. "2*3" for three items fills
// two, then asks for another record and finds none. The comma at the end of "1,2," makes no null
// value by itself, so the third item also looks for a further record and the read ends with End
// rather than Ok.
TEST(ListRead, EndOfData) {
    runReadCases({
        {"end in the middle keeps the values read", "1 2", {ui(), ui(), ui()}, End,
         {i4(1), i4(2), ui()}, nullptr},
        {"end after blank lines", "\n  \n", {ui()}, End, {ui()}, nullptr},
        {"no records at all", "", {ui()}, End, {ui()}, nullptr},
        {"end after a comma", "1,2,", {ui(), ui(), ui()}, End, {i4(1), i4(2), ui()}, nullptr},
        {"end inside a repeat's list", "2*3", {ui(), ui(), ui()}, End, {i4(3), i4(3), ui()},
         nullptr},
        {"a read error drops the failing line", "x\n5", {ui()}, Error, {ui()}, "5"},
        {"a read error keeps the values before it", "1 x 3\n5", {ui(), ui(), ui()}, Error,
         {i4(1), ui(), ui()}, "5"},
        {"a read error on a later line", "1\n2 x\n5", {ui(), ui(), ui()}, Error,
         {i4(1), i4(2), ui()}, "5"},
        // Only the first record of a read can open with a null value; after a blank record
        // the comma merely separates.
        {"a comma after a blank first record", "\n, 5", {ui()}, Ok, {i4(5)}, nullptr},
    });
}

TEST(ListRead, ReadWithoutItemsTakesOneRecord) {
    // The final line end closes the record "7" and opens no empty third one; otherwise the last
    // read below would return Ok.
    TextRecords in("skip me\n7\n");
    // With a count of 0 no item is touched, so the pointer may be null. The record is still
    // consumed, and its words are not checked.
    EXPECT_EQ(listio::read(nullptr, 0, in), IoStat::Ok);
    int v = kI;
    IoItem it = toIoItem(v);
    EXPECT_EQ(listio::read(&it, 1, in), IoStat::Ok);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(listio::read(nullptr, 0, in), IoStat::End);
}

TEST(ListRead, SuccessiveReadsStartOnNewRecords) {
    // 3 ints, then 1 int: the second read gets the line after the one the first ended on.
    TextRecords in("1 2\n\n3 4\n5\n");
    int a[3] = {kI, kI, kI};
    // A run is one item however many elements it has, so the count passed to read is 1 although
    // three values are taken. The third value comes from the line "3 4", and its 4 is lost when
    // the read ends.
    IoItem run = toIoItem(ioRun(a, 3));
    ASSERT_EQ(listio::read(&run, 1, in), IoStat::Ok);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 2);
    EXPECT_EQ(a[2], 3);
    int b = kI;
    IoItem one = toIoItem(b);
    ASSERT_EQ(listio::read(&one, 1, in), IoStat::Ok);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(listio::read(&one, 1, in), IoStat::End);
}

TEST(ListRead, ArrayItemsTakeTheirElementsInOrder) {
    // Every second element of a 6-element array (a row of a column-major 2 x 3 matrix), then
    // a run of fixed texts and a run of reals with a repeat.
    int grid[6] = {kI, kI, kI, kI, kI, kI};
    FStr<3> names[2];
    float q[4] = {kR, kR, kR, kR};
    // Three elements in steps of 2 are grid[0], grid[2] and grid[4]. The elements between keep kI,
    // which shows that the step is respected when storing.
    IoItem items[] = {toIoItem(ioRun(grid, 3, 2)), toIoItem(ioRun(names, 2)),
                      toIoItem(ioRun(q, 4))};
    // The values 1, 2 and 3 cross a line end to fill the grid, 'ab' is padded to "ab ", and CDEF
    // is cut to CDE. The repeat then fills q[0] and q[1], the two commas pass over q[2], and 4
    // goes to q[3].
    TextRecords in("1 2\n3 'ab' CDEF 2*0.5 , , 4\nnext");
    ASSERT_EQ(listio::read(items, 3, in), IoStat::Ok);
    const int wantGrid[6] = {1, kI, 2, kI, 3, kI};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(grid[i], wantGrid[i]) << i;
    EXPECT_EQ(names[0].str(), "ab ");
    EXPECT_EQ(names[1].str(), "CDE");
    const float wantQ[4] = {0.5f, 0.5f, kR, 4.0f};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q[i], wantQ[i]) << i;
    std::string_view line;
    ASSERT_EQ(in.next(line), IoStat::Ok);
    EXPECT_EQ(line, "next");
}

TEST(ListRead, ArraySlashLeavesTheRestOfTheArray) {
    double v[4] = {kD, kD, kD, kD};
    IoItem it = toIoItem(ioRun(v, 4));
    // The slash takes effect in the middle of an item: v[2] and v[3] keep their markers, and the 9
    // behind it is not read.
    TextRecords in("1.5 2.5/ 9");
    ASSERT_EQ(listio::read(&it, 1, in), IoStat::Ok);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(v[1], 2.5);
    EXPECT_EQ(v[2], kD);
    EXPECT_EQ(v[3], kD);
}

// With a single record there is no next line to continue on, so an empty or blank text and one
// with too few values give End, keeping what was read. The null last column holds for the Error
// row as well, since nothing follows the record.
TEST(ListRead, InternalTextIsOneRecord) {
    runReadCases(
        {
            {"a year", "2001", {ui()}, Ok, {i4(2001)}, nullptr},
            {"a point in an integer", "1995.", {ui()}, Error, {ui()}, nullptr},
            {"empty", "", {ui()}, End, {ui()}, nullptr},
            {"blank", "      ", {ui()}, End, {ui()}, nullptr},
            {"too few values", " 12 ", {ui(), ui()}, End, {i4(12), ui()}, nullptr},
            {"two values and a text", "12, 34 abc", {ui(), ui(), ut(3)}, Ok,
             {i4(12), i4(34), tx("abc")}, nullptr},
            {"a real", " 0.75 ", {ur()}, Ok, {r4(0.75f)}, nullptr},
        },
        /*oneRecord=*/true);
}

// Tiny, huge and subnormal values through the conversions with traps on: true when all came
// out as expected and nothing trapped.
bool conversionsUnderTraps() {
    // This function is called only inside EXPECT_EXIT, so the changed floating-point state stays
    // in the child process and does not reach other tests.
    runtimeSetup();
    float f[2] = {0, 0};
    double d[2] = {0, 0};
    IoItem items[] = {toIoItem(ioRun(f, 2)), toIoItem(ioRun(d, 2))};
    // One subnormal and one vanishing value for each type: 1e-40 is below the smallest normal
    // float and 1e-320 below the smallest normal double, yet both must stay above 0. 1e-50 and
    // 1e-400 are too small even for subnormals and must become 0.
    TextRecords in("1e-40 1e-50 1e-320 1e-400");
    bool ok = listio::read(items, 2, in) == IoStat::Ok && f[0] > 0.f && f[1] == 0.f && d[0] > 0.0 &&
              d[1] == 0.0;
    // Beyond the range: a read error, and no overflow trap either.
    IoItem big[] = {toIoItem(f[0]), toIoItem(d[0])};
    // A read stops at its first error, so each type needs its own source and its own read to be
    // tested.
    TextRecords in1("1e50"), in2("1e400");
    ok = ok && listio::read(&big[0], 1, in1) == IoStat::Error &&
         listio::read(&big[1], 1, in2) == IoStat::Error;
    // These are the smallest positive values of the two types, so the write has to format
    // subnormals with the traps on as well.
    float tinyF = 0x1p-149f;
    double tinyD = 0x1p-1074;
    IoItem out[] = {toIoItem(tinyF), toIoItem(tinyD)};
    StringRecords lines;
    listio::write(out, 2, lines);
    // The short form takes nine digits and a two-digit exponent, the long form seventeen digits
    // and a three-digit one.
    return ok && lines.out == "   1.40129846E-45   4.9406564584124654E-324\n";
}

TEST(ListDeathTest, ConversionsDoNotTripFloatingPointTraps) {
    // _Exit ends the child at once, without exit handlers or static destructors. Code 3 marks a
    // wrong result; a trap ends the child before it gets here, so neither passes as 0.
    EXPECT_EXIT(std::_Exit(conversionsUnderTraps() ? 0 : 3), testing::ExitedWithCode(0), "");
}

TEST(ListRead, ErrorTextNamesTheItem) {
    int a = 0, b = 0;
    IoItem items[] = {toIoItem(a), toIoItem(b)};
    // The first item reads 1 and the second fails on "12abc", the characters that the message has
    // to quote.
    TextRecords in("1 12abc");
    std::string err;
    ASSERT_EQ(listio::read(items, 2, in, &err), IoStat::Error);
    EXPECT_NE(err.find("2"), std::string::npos) << err;
    EXPECT_NE(err.find("12abc"), std::string::npos) << err;
}

// ---------------------------------------------------------------------------------------------
// Writes

std::string writtenLine(std::vector<Val> vals) {
    // vals is this function's own copy, so the items can refer to it while the const table row
    // stays as it is.
    std::vector<IoItem> items = itemsOf(vals);
    StringRecords out;
    listio::write(items.data(), (int)items.size(), out);
    return out.out;
}

struct WriteCase {
    std::vector<Val> items;
    std::string line; // without its '\n'
};

void runWriteCases(const std::vector<WriteCase>& cases) {
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i << ": [" << cases[i].line << "]");
        // The '\n' inside the brackets checks that one write gives exactly one line, with nothing
        // after its end.
        EXPECT_EQ("[" + writtenLine(cases[i].items) + "]", "[" + cases[i].line + "\n]");
    }
}

std::string blanks(size_t n) { return std::string(n, ' '); }

// A number brings its own leading blank: a 4-byte integer takes 1 + 11 columns, so "N = " and 5
// have twelve blanks between '=' and '5', one from the text, one leading and ten of padding. A
// text gets a blank at the start of the line and after a number, but none after another text,
// hence " ab". No items give an empty line without the leading blank.
TEST(ListWrite, ItemLayout) {
    const std::string b10 = blanks(10);
    runWriteCases({
        {{tx("Number = "), i4(5)}, " Number =            5"},
        {{tx("N = "), i4(5)}, " N =            5"},
        {{tx("a"), tx("b")}, " ab"},
        {{tx("Stop 1")}, " Stop 1"},
        {{tx(" ")}, "  "},
        {{}, ""},
        {{tx("ab  "), tx("c")}, " ab  c"}, // full declared length, trailing blanks kept
        {{i4(1), tx("x"), i4(2)}, " " + b10 + "1 x " + b10 + "2"},
        {{r4(1.5f), tx("c")}, "   1.50000000     c"},
        {{tx("Q"), r4(1.5f)}, " Q   1.50000000    "},
        {{i4(1), i4(-2)}, " " + b10 + "1 " + blanks(9) + "-2"},
    });
}

// The field widths are those of the longest value: -2147483648 fills its 11 columns and
// -9223372036854775808 its 20, leaving just the leading blank.
TEST(ListWrite, Integers) {
    runWriteCases({
        {{i4(0)}, " " + blanks(10) + "0"},
        {{i4(-2147483647 - 1)}, " -2147483648"},
        {{i4(2147483647)}, "  2147483647"},
        {{i8(5)}, " " + blanks(19) + "5"},
        {{i8(INT64_MIN)}, " -9223372036854775808"},
        {{i8(-1), i4(1)}, " " + blanks(18) + "-1 " + blanks(10) + "1"},
    });
}

TEST(ListWrite, FourByteReals) {
    const float below01 = std::nextafter(0.1f, 0.0f); // 0.0999999940395...
    const float inf = std::numeric_limits<float>::infinity();
    runWriteCases({
        {{r4(1.0f)}, "   1.00000000    "},
        {{r4(0.1f)}, "  0.100000001    "},
        {{r4(-2.5f)}, "  -2.50000000    "},
        {{r4(0.0f)}, "   0.00000000    "},
        {{r4(-0.0f)}, "  -0.00000000    "},
        {{r4(12.5f)}, "   12.5000000    "},
        {{r4(123.456f)}, "   123.456001    "},
        {{r4(123456789.0f)}, "   123456792.    "}, // the float is 123456792
        {{r4(999999936.0f)}, "   999999936.    "}, // the float below 10^9
        {{r4(9.9999999996f)}, "   10.0000000    "},
        {{r4(0.05f)}, "   5.00000007E-02"},
        {{r4(1.0e10f)}, "   1.00000000E+10"},
        {{r4(1.0e9f)}, "   1.00000000E+09"},
        {{r4(below01)}, "   9.99999940E-02"},
        {{r4(1.0e-3f)}, "   1.00000005E-03"},
        {{r4(-std::numeric_limits<float>::max())}, "  -3.40282347E+38"},
        {{r4(std::nanf(""))}, " " + blanks(13) + "NaN"},
        {{r4(inf)}, " " + blanks(8) + "Infinity"},
        {{r4(-inf)}, " " + blanks(7) + "-Infinity"},
        {{r4(1.0f), r4(2.0f)}, "   1.00000000" + blanks(7) + "2.00000000    "},
    });
}

// The same layout with 1 + 25 columns, seventeen digits and a three-digit exponent, so five blanks
// replace it. The switch comes at 10^17: 1.0e16 still fits as seventeen digits and a point, and
// 1.0e17 gets E+017.
TEST(ListWrite, EightByteReals) {
    const double inf = std::numeric_limits<double>::infinity();
    runWriteCases({
        {{r8(1.0)}, "   1.0000000000000000     "},
        {{r8(0.1)}, "  0.10000000000000001     "},
        {{r8(0.0)}, "   0.0000000000000000     "},
        {{r8(-0.0)}, "  -0.0000000000000000     "},
        {{r8(-2.5)}, "  -2.5000000000000000     "},
        {{r8(12345.5)}, "   12345.500000000000     "},
        {{r8(1.0e16)}, "   10000000000000000.     "},
        {{r8(1.0e17)}, "   1.0000000000000000E+017"},
        {{r8(1.0e20)}, "   1.0000000000000000E+020"},
        {{r8(1.0e-5)}, "   1.0000000000000001E-005"},
        {{r8(0.09999999999999999)}, "   9.9999999999999992E-002"}, // the double below 0.1
        {{r8(-0x1p1000)}, "  -1.0715086071862673E+301"},
        {{r8(std::nan(""))}, " " + blanks(22) + "NaN"},
        {{r8(-inf)}, " " + blanks(16) + "-Infinity"},
    });
}

TEST(ListWrite, ArrayItems) {
    int v[3] = {1, 2, 3};
    FStr<3> t[2] = {"abc", "de"};
    // Elements are laid out as if each were an item of its own: the texts join without a blank,
    // "de" keeps its padding to three characters, and each integer has its leading blank and 11
    // columns.
    IoItem items[] = {toIoItem(ioRun(t, 2)), toIoItem(ioRun(v, 3, 1))};
    StringRecords out;
    listio::write(items, 2, out);
    const std::string b10 = blanks(10);
    EXPECT_EQ(out.out, " abcde  " + b10 + "1 " + b10 + "2 " + b10 + "3\n");
}

TEST(ListWrite, OneLinePerWrite) {
    StringRecords out;
    float a = 1.0f;
    IoItem it = toIoItem(a);
    listio::write(&it, 1, out);
    // A write without items still ends a line, which gives the empty line between the two values.
    listio::write(nullptr, 0, out);
    listio::write(&it, 1, out);
    EXPECT_EQ(out.out, "   1.00000000    \n\n   1.00000000    \n");
}

} // namespace
