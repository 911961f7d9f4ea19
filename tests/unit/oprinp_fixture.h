// Fixture of the operating rule input tests: the check file open, a keyed response table with
// every slot "-1", the text of rule cards in their fixed columns, and small station, plan and
// right tables laid into the blocks by hand.
#pragma once

#include "support.h"

#include <cstdio>
#include <string>
#include <vector>

#include "control/control.h"
#include "rules_input/rules_input.h"

namespace oprtest {

using namespace testsupport::text;

const std::string kRule(72, '_');
const std::string b10(10, ' '), b11(11, ' '), b12(12, ' ');

// Consecutive whole lines of a text.
inline bool hasLines(const std::string& text, const std::vector<std::string>& block) {
    std::string b;
    for (const auto& l : block) b += l + "\n";
    return has("\n" + text, "\n" + b);
}
// An integer right-aligned in w columns.
inline std::string iw(int v, int w) {
    char b[32];
    std::snprintf(b, sizeof b, "%*d", w, v);
    return b;
}

// A rule card, its fields as written (texts as they stand, numbers as text), in the columns of
// the version 2 card; v1() is its first 151 columns.
struct Card {
    std::string id = "Opr1", name = "A rule", na = "", adm = "1.0", str = "0", onoff = "1";
    std::string dest = "NA", destAc = "0", sou1 = "NA", sou1Ac = "0", sou2 = "NA", sou2Ac = "0";
    std::string type = "12", reuse = "", divtyp = "", loss = "", limit = "", iobeg = "", ioend = "";
    std::string v2() const {
        return v1() + " " + pad(reuse, 12) + " " + pad(divtyp, 12) + " " + rjust(loss, 8) +
               rjust(limit, 8) + rjust(iobeg, 8) + rjust(ioend, 8);
    }
    std::string v1() const {
        return pad(id, 12) + pad(name, 24) + pad(na, 12) + rjust(adm, 16) + rjust(str, 8) +
               rjust(onoff, 8) + " " + pad(dest, 12) + rjust(destAc, 8) + " " + pad(sou1, 12) +
               rjust(sou1Ac, 8) + " " + pad(sou2, 12) + rjust(sou2Ac, 8) + rjust(type, 8);
    }
};
// A card of rule `id` of type `type` with switch `onoff`, in the version 2 layout.
inline std::string card(const std::string& id, const std::string& type,
                        const std::string& onoff = "1") {
    Card c;
    c.id = id;
    c.type = type;
    c.onoff = onoff;
    return c.v2();
}
// Lines, each ended by a newline.
inline std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\n";
    return s;
}

// The state the rule input finds: the check file and the scratch file open, the keyed response
// form, the operating rule file looked for in the test directory.
class OprTest : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        ASSERT_EQ(io::open(ind.nchk, path("test.chk"), io::Status::Replace), IoStat::Ok);
        ASSERT_EQ(io::open(ind.ntmp, path("test.tmp"), io::Status::Replace), IoStat::Ok);
        ind.infile = 1;
        charx.fpath1 = dir.string() + "/";
        for (int s = 1; s <= ind.maxfile; ++s) charx.filename(s) = "-1";
        charx.filetype(slot::Operational_Right) = "Operational_Right";
        charx.filesuf(slot::Operational_Right) = "*.opr";
        ind.ioptio = 2;
        testsupport::setNetwork({{"N1", 2, 3}, {"N2", 3, 2}, {"N3", 0, 1}});
    }
    // Reads `text` as the operating rule file.
    void read(const std::string& text) {
        give(slot::Operational_Right, "t.opr", text);
        oprinp(20);
    }
    // The same for a file that stops the run; the log afterwards.
    std::string readStops(const std::string& text) {
        give(slot::Operational_Right, "t.opr", text);
        EXPECT_THROW(oprinp(20), RunStop);
        return log();
    }
    // A rule card of the fixed layout: ID, type, destination and its account, source 1 and its
    // account, source 2, the "# Str" count.
    static Card ruleCard(const char* id, const char* type, const char* dest, const char* destAc,
                         const char* sou1, const char* sou1Ac, const char* sou2 = "NA",
                         const char* str = "0") {
        Card c;
        c.id = id;
        c.type = type;
        c.dest = dest;
        c.destAc = destAc;
        c.sou1 = sou1;
        c.sou1Ac = sou1Ac;
        c.sou2 = sou2;
        c.str = str;
        return c;
    }
    // The file of the given lines behind the version line, ended by "End" unless `end` is false.
    static std::string file(std::initializer_list<std::string> ls, bool end = true) {
        std::string s = "#FileFormatVersion 2\n";
        for (const auto& l : ls) s += l + "\n";
        return end ? s + "End\n" : s;
    }
    // A fixed-column record of IDs (columns 37 on, 12 each).
    static std::string ids(std::initializer_list<const char*> list) {
        std::string s(36, ' ');
        for (const char* id : list) s += pad(id, 12);
        return s;
    }
    // The log of a reading that stops; the log and the screen start empty.
    std::string stops(const std::string& text) {
        EXPECT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        screen.clear();
        return readStops(text);
    }
    // The reader's stop on the screen and at the end of the log.
    void expectReaderStop(const std::string& lg) {
        const std::string text = "  Oprinp;  Stopped in Oprinp, see the log file (*.log)";
        EXPECT_TRUE(has(screen, "\n" + kRule + "\n" + text + "\n Stop 1\n")) << screen;
        EXPECT_TRUE(has(lg, "\n" + kRule + "\n" + text + "\n")) << lg;
    }

    // Tables of a small data set, each returning the new entry's index.
    int addPlan(const char* id, int type, float pon = 1.0f, int node = 1) {
        const int p = ++plancom.nplan;
        plancom.pid(p) = id;
        plancom.iplntyp(p) = type;
        plancom.pon(p) = pon;
        plancom.ipsta(p) = node;
        return p;
    }
    int addRes(const char* id, int sw, int naccts) {
        const int r = ++ind.numres;
        cid.cresid(r) = id;
        rs1.iressw(r) = sw;
        if (r == 1) rs1.nowner(1) = 1;
        rs1.nowner(r + 1) = rs1.nowner(r) + naccts;
        return r;
    }
    int addDiv(const char* id, int sw = 1) {
        const int d = ++ind.numdiv;
        cid.cdivid(d) = id;
        dv1.idivsw(d) = sw;
        return d;
    }
    // A rule in slot numopr + 1 of the record, as a type section would have left it.
    int addRule(const char* id, int type, int sw = 1) {
        const int k = ++ind.numopr;
        cid.corid(k) = id;
        names.nameo(k) = std::string("Rule ") + id;
        opr2.ityopr(k) = type;
        opr2.ioprsw(k) = sw;
        oprc.ciopdex(1, k) = "NA";
        oprc.ciopsox(1, k) = "NA";
        oprc.ciopsox2(k) = "NA";
        oprc.creusex(k) = "NA";
        return k;
    }
};

} // namespace oprtest
