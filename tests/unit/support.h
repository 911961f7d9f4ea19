// Shared fixtures of the unit tests: a fresh model state, a temporary directory, the log (unit
// 99) kept in a file of that directory, and the screen collected into a string.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "accounting/accounting.h"
#include "platform/platform.h"
#include "state/common.h"
#include "walkspeed/walkspeed.h"

namespace testsupport {

// The run stops with exit status 1.
template <class F> void expectStop1(F&& f) {
    try {
        f();
        ADD_FAILURE() << "the run did not stop";
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.code, 1);
    }
}
// The lines, each ended by a line end, as one text.
inline std::string joined(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
inline void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> v;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            v.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) v.push_back(cur);
    return v;
}

// Text helpers of the fixtures; a test file takes them all with
// `using namespace testsupport::text;`.
namespace text {
// A text cut or blank-padded to w characters, right-aligned in w characters, a containment test,
// and an integer in 5 columns.
inline std::string pad(std::string s, size_t w) {
    s.resize(w, ' ');
    return s;
}
inline std::string rjust(const std::string& s, size_t w) {
    return s.size() >= w ? s : std::string(w - s.size(), ' ') + s;
}
inline bool has(const std::string& text, const std::string& what) {
    return text.find(what) != std::string::npos;
}
inline std::string i5(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%5d", v);
    return b;
}
// Whether some line of `text` is exactly `line`.
inline bool hasLine(const std::string& text, const std::string& line) {
    for (const auto& l : lines(text))
        if (l == line) return true;
    return false;
}
// How often `what` stands in `text`, overlapping places counted.
inline int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
// A free-format integer after another item: one blank, then 11 columns.
inline std::string listInt(int v) {
    char b[16];
    std::snprintf(b, sizeof b, " %11d", v);
    return b;
}
} // namespace text
using namespace text;

// The basin data set as checked in (tests/datasets/basin), beside this file's directory; when the
// compiler gave a relative file name, looked for from the working directory upwards.
inline std::filesystem::path datasetSource() {
    namespace fs = std::filesystem;
    const fs::path rel = fs::path(__FILE__).parent_path().parent_path() / "datasets" / "basin";
    if (rel.is_absolute()) return rel;
    for (fs::path p = fs::current_path();; p = p.parent_path()) {
        if (fs::exists(p / rel)) return p / rel;
        if (p == p.root_path()) break;
    }
    return rel;
}

// Whether the pieces stand in `text` in this order. With shareLineEnds a piece may begin with the
// line end that closes the piece before it.
inline testing::AssertionResult inOrder(const std::string& text,
                                        const std::vector<std::string>& pieces,
                                        bool shareLineEnds = false) {
    size_t at = 0;
    for (const auto& p : pieces) {
        size_t f = text.find(p, at);
        if (f == std::string::npos)
            return testing::AssertionFailure() << "missing (in this order): [" << p << "]";
        at = f + p.size();
        if (shareLineEnds && !p.empty() && p.back() == '\n') --at;
    }
    return testing::AssertionSuccess();
}

// A calendar year of months for the model: the days of each month (no leap year), the year of
// each month and the month names (13 the total).
inline void calendarYear(int year) {
    const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static const char* mon[13] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                  "AUG", "SEP", "OCT", "NOV", "DEC", "TOT"};
    for (int m = 1; m <= 12; ++m) {
        sy1.mthday(m) = days[m - 1];
        sy1.iyrmo(m) = year;
    }
    for (int m = 1; m <= 13; ++m) charx.xmonam(m) = std::string(mon[m - 1]) + " ";
}

// One river node of a hand-built network: its ID, the node below it (0 at an outlet) and the
// number of nodes on its walk to the outlet, itself included.
struct NetNode {
    const char* id;
    int down;
    int ndn;
};

// Lays a hand-built network into the blocks as the network reader leaves it: numsta, cstaid,
// idncod, ndnnod and the downstream IDs cstadn.
inline void setNetwork(const std::vector<NetNode>& net) {
    ind.numsta = (int)net.size();
    for (int n = 1; n <= ind.numsta; ++n) {
        cid.cstaid(n) = net[(size_t)n - 1].id;
        sy2.idncod(n) = net[(size_t)n - 1].down;
        sy2.ndnnod(n) = net[(size_t)n - 1].ndn;
    }
    for (int n = 1; n <= ind.numsta; ++n)
        cid.cstadn(n) = sy2.idncod(n) > 0 ? cid.cstaid(sy2.idncod(n)) : FStr<12>();
    cid.staidx.build(cid.cstaid, ind.numsta);
}

// A rule's step on a straight river of five nodes N1 -> N5 (walk order 1 to 5), each with q cfs
// of free flow, river flow and inflow: January 2000 of a monthly run at factor 1 with 10 days,
// and one delay table that returns everything in the step.
inline void ruleStepOnStraightRiver(float q) {
    setNetwork({{"N1", 2, 5}, {"N2", 3, 4}, {"N3", 4, 3}, {"N4", 5, 2}, {"N5", 0, 1}});
    for (int n = 1; n <= 5; ++n) {
        sy2.irnord(n) = n;
        sy2.istrtn(n) = n;
        sy2b.avail(n) = sy2b.river(n) = sy2b.avinp(n) = q;
    }
    ind.nstrtn = 5;
    ind.factor = 1.0f;
    ind.mon = 1;
    ind.imo = 1;
    ind.iyr = 2000;
    ind.ioptio = 2;
    ind.ndlymx = ind.ndlymxx = 12;
    sy1.mthday(1) = 10;
    sy1.iyrmo(1) = 2000;
    charx.xmonam(1) = "JAN";
    daycom.iday = 0;
    daycom.idy = 1;
    dv2.divchk = 0.01f;
    sy3.dlyrat(1, 1) = 100;
    ind.ndly(1) = 1;
    ind.numdly = 1;
}

// Structure nd, its own user nd, at `node` of a rule's straight river: on, with room cap and
// demand (cfs), eff percent efficient in every month, one owner.
inline void straightRiverUser(int nd, const char* id, int node, float cap, float demand,
                              float eff) {
    ind.numdiv = ind.numuse = std::max(ind.numdiv, nd);
    cid.cdivid(nd) = id;
    dv1.idvsta(nd) = node;
    dv1.idivsw(nd) = 1;
    dv1.divcap(nd) = cap;
    dv1.nduser(nd) = nd;
    dv1.nduser(nd + 1) = nd + 1;
    divownc.ndown(nd) = 1;
    divownc.ndown(nd + 1) = 1;
    sy2b.divreq(nd) = demand;
    for (int m = 1; m <= 12; ++m) dv3.diveff(m, nd) = eff;
}

// The next reservoir at `node` (capacity and target 1000 af), on, with the accounts {room,
// content} (af) after those of the reservoirs before it (nowner(1) set by the caller); its
// number.
inline int straightRiverReservoir(const char* id, int node,
                                  const std::vector<std::pair<float, float>>& accts) {
    const int nr = ++ind.numres;
    cid.cresid(nr) = id;
    rs2.irssta(nr) = node;
    rs1.iressw(nr) = 1;
    rs1.volmax(nr) = 1000;
    rs3.tarmax(nr) = 1000;
    const int first = rs1.nowner(nr);
    for (size_t i = 0; i < accts.size(); ++i) {
        rs1.ownmax(first + (int)i) = accts[i].first;
        rs1.curown(first + (int)i) = accts[i].second;
        rs2.cursto(nr) += accts[i].second;
    }
    rs1.nowner(nr + 1) = first + (int)accts.size();
    ind.numown = rs1.nowner(nr + 1) - 1;
    return nr;
}

// Rule 1 of `type`, named id, the only rule: first in the order and on in every month.
inline void firstRule(int type, const char* id) {
    ind.numopr = ind.ntorig = 1;
    sy2.nwrord(1, 1) = 5;
    sy2.nwrord(2, 1) = 1;
    opr2.ityopr(1) = type;
    opr2.ioprsw(1) = 1;
    cid.corid(1) = id;
    for (int m = 1; m <= 12; ++m) opr1.imonsw(1, m) = 1;
}

// The detailed trace ichk of the rule named id.
inline void traceRule(int ichk, const char* id) {
    ind.ichk = ichk;
    charx.ccall = id;
}

// The free flow at N1 ... N5 of the straight river.
inline void expectAvail(const std::vector<float>& v, float tol = 1e-4f) {
    for (int n = 1; n <= 5; ++n)
        EXPECT_NEAR(sy2b.avail(n), v[(size_t)n - 1], tol) << "avail at node " << n;
}

// A network with a junction: A(1) -> B(2) -> C(3) -> J(6) -> O(7), and the tributary
// T(4) -> U(5) -> J(6).
inline void setStemAndTributary() {
    setNetwork({{"A", 2, 5},
                {"B", 3, 4},
                {"C", 6, 3},
                {"T", 5, 4},
                {"U", 6, 3},
                {"J", 7, 2},
                {"O", 0, 1}});
}

// A model state as at start-up, a private directory, the log in `dir/test.log` and the screen
// in `screen`.
class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        io::closeAll();
        resetState();
        // The network's run table of an earlier test's walks names arrays that are gone.
        riverRunsKnown(nullptr, 0);
        auto base = std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps two test runs at the same time (two build trees) apart.
        std::string name = std::string("wadimora-") + std::to_string(::getpid()) + "-" +
                           info->test_suite_name() + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = base / name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        logPath = dir / "test.log";
        ASSERT_EQ(io::open(ind.nlog, logPath.string(), io::Status::Replace), IoStat::Ok);
        io::captureScreen(&screen);
    }
    void TearDown() override {
        io::captureScreen(nullptr);
        io::keyboardFromText(nullptr);
        io::closeAll();
        std::filesystem::remove_all(dir);
    }
    std::string log() {
        io::flush(ind.nlog);
        return readFile(logPath);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void file(const std::string& name, const std::string& text) const {
        writeFile(dir / name, text);
    }
    // Writes `text` to `name` in `dir` and opens it on `unit` for reading; the next record of
    // `unit`.
    void openText(int unit, const std::string& name, const std::string& text) {
        file(name, text);
        ASSERT_EQ(io::open(unit, path(name), io::Status::Old), IoStat::Ok);
    }
    std::string nextLine(int unit) {
        std::string l;
        EXPECT_EQ(io::readLine(unit, l), IoStat::Ok);
        return l;
    }
    // A file of response slot `slot`, named without a directory.
    void give(int slot, const std::string& name, const std::string& text) {
        file(name, text);
        charx.filename(slot) = name;
    }
    // The check file (unit nchk), which a fixture opens as `test.chk` in `dir`.
    std::string chk() {
        io::flush(ind.nchk);
        return readFile(dir / "test.chk");
    }
    // The log written since `logStart`, which a fixture sets where a case begins.
    std::string newLog() { return log().substr(logStart); }
    // The stop of a routine: "  Stopped in <routine>, see the log file (*.log)" and " Stop 1" on
    // the screen; expectStoppedIn also wants "  Stopped in <routine>" in `logText`.
    void expectStopOnScreen(const std::string& routine) {
        EXPECT_TRUE(has(screen, "  Stopped in " + routine + ", see the log file (*.log)\n"))
            << screen;
        EXPECT_TRUE(has(screen, " Stop 1\n")) << screen;
    }
    void expectStoppedIn(const std::string& routine, const std::string& logText) {
        expectStopOnScreen(routine);
        EXPECT_TRUE(has(logText, "  Stopped in " + routine + "\n")) << logText;
    }

    std::filesystem::path dir, logPath;
    std::string screen;
    size_t logStart = 0;
};

} // namespace testsupport
