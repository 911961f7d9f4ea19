// The format engine. A format text is parsed once into a flat list of nodes (groups are an
// open node and a close node that point at each other) and cached by its text. Writing and
// reading walk the nodes with the same cursor; only what happens at a node differs.
#include "fmt.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "fields.h"
#include "runtime.h"

namespace fmt {

namespace {

enum class Op : unsigned char { A, I, F, X, Slash, Text, Open, Close };

struct Node {
    Op op;
    int rep;  // repeat count of a value descriptor, text, '/' or group
    int w;    // A, I, F: field width (A: -1 = the item's length); X: blanks; Text: length
    int d;    // F: decimals; I: minimum digits (-1 = none)
    int link; // Open: index of its Close; Close: index of its Open; Text: offset in the pool
};

constexpr int kMaxDepth = 32;
// Formats come from the code, so anything beyond these is a mistake in a format: the largest
// repeat count, width or number of decimals, and the most columns, lines and repetitions one
// pass through a format may take (no record of this program comes near either).
constexpr int kMaxNumber = 100000;
constexpr long long kMaxSpan = 1000000;

bool isValue(Op op) { return op == Op::A || op == Op::I || op == Op::F; }

} // namespace

// A format's fixed layout: one pass through the format from its start to its end, its repeat
// counts and groups laid out, as a list of steps. Blanks of X are joined to the text or field that
// follows them (blanks that nothing follows on a line are dropped anyway), so a step is a text
// (with those blanks), the end of a line, or a value field with the blanks before it. A write
// whose items fit in the value fields of one pass (no reversion) follows the list.
struct Step {
    enum Kind : unsigned char { A, I, F, Text, Slash };
    Kind kind;
    int w = 0;   // A, I, F: width (A: -1 the item's length); Text: characters
    int d = 0;   // F: decimals; I: minimum digits (-1 none)
    int pre = 0; // A, I, F: blanks before the field
    int off = 0; // Text: offset in Layout::pool
};
struct Layout {
    std::vector<Step> steps;
    std::vector<int> value; // the step of each value field, in order
    // Of each value field: the kind of item it takes (its Step kind, A, I or F) and how many value
    // fields from it on take the same kind, so that a run of items is checked at once.
    std::vector<unsigned char> takes;
    std::vector<int> sameFrom;
    std::string pool; // characters of the texts, and kSlack blanks after the last
    bool ok = false;  // false: the format is too long for a list; the general engine writes
    // Every field has a width of its own (no A without one, no I or F of width 0): a line is at
    // most maxLine characters.
    bool sized = false;
    int maxLine = 0;
};

struct Format {
    std::string text; // the format as given, for messages and the cache
    std::vector<Node> nodes;
    std::string pool; // characters of the quoted texts
    int revertAt = 0; // node where reversion starts: the last top-level group, or 0
    bool revertHasValue = false;
    Layout layout;
};

namespace {

// ---------------------------------------------------------------------------------------------
// Parsing

class Parser {
  public:
    Parser(std::string_view s, Format& f) : s_(s), f_(f) {}

    void run() {
        if (peek() != '(') fail("it does not start with '('");
        ++i_;
        items(1);
        if (peek() >= 0) fail("characters after the closing ')'");
        if (span(0, (int)f_.nodes.size()) > kMaxSpan)
            fail("its repeat counts and widths go beyond what a record can hold");
        f_.revertAt = lastTopGroup_ >= 0 ? lastTopGroup_ : 0;
        for (size_t k = (size_t)f_.revertAt; k < f_.nodes.size(); ++k)
            if (isValue(f_.nodes[k].op)) f_.revertHasValue = true;
    }

  private:
    [[noreturn]] void fail(const char* what) {
        std::string m = "Invalid format \"";
        m.append(s_);
        m += "\": ";
        m += what;
        if (i_ < s_.size()) {
            m += " (at character ";
            m += std::to_string(i_ + 1);
            m += ')';
        }
        runtimeError(m);
    }

    // Next character outside quotes, blanks skipped, in lower case; -1 at the end.
    int peek() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
        if (i_ >= s_.size()) return -1;
        unsigned char c = (unsigned char)s_[i_];
        return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
    }
    static bool digit(int c) { return c >= '0' && c <= '9'; }

    // An unsigned number; blanks between its digits are ignored like everywhere else.
    int number() {
        if (!digit(peek())) fail("a number is missing");
        long long v = 0;
        while (digit(peek())) {
            v = v * 10 + (s_[i_] - '0');
            if (v > kMaxNumber) fail("a number is too large");
            ++i_;
        }
        return (int)v;
    }

    // Columns, lines and repetitions of one pass through nodes [b, e), capped just above
    // kMaxSpan (a repeat count is at most kMaxNumber, so the products stay in range).
    long long span(int b, int e) const {
        long long total = 0;
        for (int k = b; k < e && total <= kMaxSpan; ++k) {
            const Node& nd = f_.nodes[(size_t)k];
            long long one = 1;
            switch (nd.op) {
            case Op::Open:
                one = span(k + 1, nd.link);
                k = nd.link;
                break;
            // The count of an X is in w, its rep is 1.
            case Op::X:
                one = nd.w;
                break;
            case Op::Slash:
                break;
            default:
                one = nd.w > 1 ? nd.w : 1;
                break;
            }
            total += std::min(kMaxSpan + 1, nd.rep * std::max(one, 1LL));
        }
        return std::min(total, kMaxSpan + 1);
    }

    int add(Op op, int rep, int w, int d, int link) {
        f_.nodes.push_back({op, rep, w, d, link});
        return (int)f_.nodes.size() - 1;
    }

    // Items up to and including the ')' that closes the current group.
    void items(int level) {
        bool first = true, comma = false;
        for (;;) {
            int c = peek();
            if (c < 0) fail("a ')' is missing");
            if (c == ')') {
                if (comma) fail("',' before ')'");
                // An empty group repeats nothing and would let its repeat counts run idle;
                // only the format as a whole may be empty (it writes or reads one record).
                if (first && level > 1) fail("an empty group '()'");
                ++i_;
                return;
            }
            if (c == ',') {
                if (first || comma) fail("misplaced ','");
                ++i_;
                comma = true;
                continue;
            }
            first = comma = false;
            item(level);
        }
    }

    void item(int level) {
        int rep = -1;
        if (digit(peek())) {
            rep = number();
            if (rep == 0) fail("a repeat count of zero");
        }
        int c = peek();
        int r = rep < 0 ? 1 : rep;
        switch (c) {
        case '(': {
            if (level >= kMaxDepth) fail("groups nested too deeply");
            ++i_;
            int open = add(Op::Open, r, 0, 0, 0);
            if (level == 1) lastTopGroup_ = open;
            items(level + 1);
            int close = add(Op::Close, 0, 0, 0, open);
            f_.nodes[(size_t)open].link = close;
            return;
        }
        case '\'':
        case '"':
            quoted((char)c, r);
            return;
        case '/':
            ++i_;
            add(Op::Slash, r, 0, 0, 0);
            return;
        case 'x':
            ++i_;
            add(Op::X, 1, r, 0, 0);
            return;
        case 'a': {
            ++i_;
            int w = -1;
            if (digit(peek())) {
                w = number();
                if (w == 0) fail("A with a width of zero");
            }
            add(Op::A, r, w, 0, 0);
            return;
        }
        case 'i': {
            ++i_;
            int w = number();
            int m = -1;
            if (peek() == '.') {
                ++i_;
                m = number();
            }
            add(Op::I, r, w, m, 0);
            return;
        }
        case 'f': {
            ++i_;
            int w = number();
            if (peek() != '.') fail("F needs a '.' and a number of decimals");
            ++i_;
            int d = number();
            add(Op::F, r, w, d, 0);
            return;
        }
        case -1:
            fail("a ')' is missing");
        case ')':
        case ',':
            fail("a repeat count without a descriptor");
        default:
            fail("unsupported edit descriptor");
        }
    }

    // A quoted text; the opening quote is at i_. A doubled quote stands for one quote, "\f" for
    // a form feed. Blanks inside are kept, so the characters are taken raw.
    void quoted(char q, int rep) {
        size_t start = f_.pool.size();
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) fail("a quoted text is not closed");
            char ch = s_[i_++];
            if (ch == q) {
                if (i_ < s_.size() && s_[i_] == q) {
                    f_.pool.push_back(q);
                    ++i_;
                    continue;
                }
                break;
            }
            if (ch == '\\' && i_ < s_.size() && s_[i_] == 'f') {
                f_.pool.push_back('\f');
                ++i_;
                continue;
            }
            f_.pool.push_back(ch);
        }
        add(Op::Text, rep, (int)(f_.pool.size() - start), 0, (int)start);
    }

    std::string_view s_;
    size_t i_ = 0;
    Format& f_;
    int lastTopGroup_ = -1;
};

struct SvHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept {
        return std::hash<std::string_view>{}(s);
    }
};
struct SvEq {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
using Cache = std::unordered_map<std::string, std::unique_ptr<Format>, SvHash, SvEq>;

Cache& cache() {
    static Cache c;
    return c;
}

// ---------------------------------------------------------------------------------------------
// Walking a format

// Position in a format. advance() hands the groups, texts, X and '/' to a handler and stops at
// the next value descriptor without using it; take() uses one repetition of it.
struct Cursor {
    explicit Cursor(const Format& fm) : f(fm) {}

    // The next value descriptor; nullptr at the end of the format or when the handler failed.
    template <class H> const Node* advance(H& h) {
        const Node* nodes = f.nodes.data();
        const int n = (int)f.nodes.size();
        while (pos < n) {
            const Node& nd = nodes[pos];
            switch (nd.op) {
            case Op::Open:
                lv[depth].open = pos;
                lv[depth].left = nd.rep;
                ++depth;
                ++pos;
                break;
            case Op::Close: {
                Level& l = lv[depth - 1];
                if (--l.left > 0) {
                    pos = l.open + 1;
                } else {
                    --depth;
                    ++pos;
                }
                break;
            }
            case Op::X:
                h.blanks(nd.w);
                ++pos;
                break;
            case Op::Slash:
                for (int r = 0; r < nd.rep; ++r)
                    if (!h.slash()) return nullptr;
                ++pos;
                break;
            case Op::Text:
                if (!h.text(f.pool.data() + nd.link, nd.w, nd.rep)) return nullptr;
                ++pos;
                break;
            default:
                return &nd;
            }
        }
        return nullptr;
    }
    void take() {
        if (++used == f.nodes[(size_t)pos].rep) {
            used = 0;
            ++pos;
        }
    }
    void revert() {
        pos = f.revertAt;
        used = 0;
        depth = 0;
    }

    struct Level {
        int open;
        int left;
    };
    const Format& f;
    int pos = 0;
    int used = 0; // repetitions of the value descriptor at pos already taken
    int depth = 0;
    Level lv[kMaxDepth];
};

const char* kindName(IoItem::Kind k) {
    switch (k) {
    case IoItem::I4:
    case IoItem::I8:
        return "an integer";
    case IoItem::R4:
    case IoItem::R8:
        return "a real";
    case IoItem::Text:
        return "a text";
    }
    return "?";
}

[[noreturn]] void kindError(const Format& f, const Node& d, const IoItem& it, int k, int e) {
    const char* want = d.op == Op::A ? "a text" : d.op == Op::I ? "an integer" : "a real";
    char desc = d.op == Op::A ? 'A' : d.op == Op::I ? 'I' : 'F';
    std::string m = "Format \"";
    m += f.text;
    m += "\": item ";
    m += std::to_string(k + 1);
    if (it.count > 1) {
        m += " (element ";
        m += std::to_string(e + 1);
        m += ')';
    }
    m += " is ";
    m += kindName(it.kind);
    m += ", but ";
    m += desc;
    m += " needs ";
    m += want;
    runtimeError(m);
}

[[noreturn]] void noValueError(const Format& f) {
    std::string m = "Format \"";
    m += f.text;
    m += "\": items remain but the format has no descriptor left for them";
    runtimeError(m);
}

// ---------------------------------------------------------------------------------------------
// Writing

// The line being built. Blanks from X are held back until something follows them.
struct LineWriter {
    std::string& line;
    RecordOut& out;
    int pending = 0;

    void flush() {
        if (pending > 0) {
            line.append((size_t)pending, ' ');
            pending = 0;
        }
    }
    void blanks(int n) { pending += n; }
    bool slash() {
        endLine();
        return true;
    }
    bool text(const char* p, int len, int rep) {
        flush();
        for (int r = 0; r < rep; ++r) line.append(p, (size_t)len);
        return true;
    }
    void endLine() {
        out.put(line);
        line.clear();
        pending = 0;
    }
};

// The line buffer of write(), reused from call to call; a nested write (a sink that itself
// formats) gets a buffer of its own.
struct LineBuffer {
    LineBuffer() : s(busy ? own : shared) {
        mine = !busy;
        busy = true;
        s.clear();
    }
    ~LineBuffer() {
        if (mine) busy = false;
    }
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    static inline std::string shared;
    static inline bool busy = false;
    std::string own;
    std::string& s;
    bool mine;
};

template <class T> T load(const void* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void putElement(std::string& line, const Format& f, const Node& d, const IoItem& it, int k, int e) {
    const void* p = ioElem(it, e);
    switch (d.op) {
    case Op::A: {
        if (it.kind != IoItem::Text) kindError(f, d, it, k, e);
        int len = it.len;
        int w = d.w < 0 ? len : d.w;
        if (len < w) {
            line.append((size_t)(w - len), ' ');
            line.append(static_cast<const char*>(p), (size_t)len);
        } else {
            line.append(static_cast<const char*>(p), (size_t)w);
        }
        return;
    }
    case Op::I: {
        long long v;
        if (it.kind == IoItem::I4)
            v = load<int>(p);
        else if (it.kind == IoItem::I8)
            v = load<long long>(p);
        else
            kindError(f, d, it, k, e);
        // Iw.0 writes a zero as blanks only.
        if (d.d == 0 && v == 0)
            line.append((size_t)d.w, ' ');
        else
            putInt(line, v, d.w, d.d);
        return;
    }
    case Op::F: {
        double v;
        if (it.kind == IoItem::R4)
            v = (double)load<float>(p);
        else if (it.kind == IoItem::R8)
            v = load<double>(p);
        else
            kindError(f, d, it, k, e);
        putReal(line, v, d.w, d.d);
        return;
    }
    default:
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading

struct LineReader {
    RecordIn& in;
    const Format& f;
    std::string* err;
    std::string_view line;
    size_t col = 0;
    int fieldNo = 0; // the value fields of the line read so far, for the messages
    IoStat stat = IoStat::Ok;

    bool nextLine() {
        IoStat s = in.next(line);
        col = 0;
        fieldNo = 0;
        if (s != IoStat::Ok) {
            stat = s;
            if (s == IoStat::Error) setErr("the record could not be read");
            return false;
        }
        return true;
    }
    void blanks(int n) { col += (size_t)n; }
    bool slash() { return nextLine(); }
    bool text(const char*, int, int) {
        stat = IoStat::Error;
        setErr("a quoted text in a format used for reading");
        return false;
    }
    void setErr(std::string_view what) {
        if (!err) return;
        err->assign(what);
        err->append(", format ");
        err->append(f.text);
    }
    // The next w columns; the part beyond the end of the line is left out (it reads as blanks).
    std::string_view field(int w) {
        std::string_view r;
        if (col < line.size()) r = line.substr(col, (size_t)w);
        col += (size_t)w;
        return r;
    }
    // n characters from column `from` on, blanks past the end of the line.
    void copyCols(char* dst, size_t from, size_t n) const {
        size_t have = from < line.size() ? line.size() - from : 0;
        if (have > n) have = n;
        if (have > 0) std::memcpy(dst, line.data() + from, have);
        if (n > have) std::memset(dst + have, ' ', n - have);
    }
};

bool readElement(LineReader& r, const Node& d, const IoItem& it, int k, int e) {
    void* p = ioElem(it, e);
    if (d.w == 0) {
        r.stat = IoStat::Error;
        r.setErr("a field of width zero");
        return false;
    }
    if (d.op == Op::A || d.op == Op::I || d.op == Op::F) ++r.fieldNo;
    // The field just read: its number among the line's value fields and its columns.
    auto bad = [&](const char* what, std::string_view fieldText) {
        r.stat = IoStat::Error;
        if (r.err) {
            std::string m = what;
            m += " '";
            m.append(fieldText);
            m += "' in field ";
            m += std::to_string(r.fieldNo);
            m += " (columns ";
            m += std::to_string(r.col - (size_t)d.w + 1);
            m += "-";
            m += std::to_string(r.col);
            m += ") for item ";
            m += std::to_string(k + 1);
            r.setErr(m);
        }
        return false;
    };
    switch (d.op) {
    case Op::A: {
        if (it.kind != IoItem::Text) kindError(r.f, d, it, k, e);
        char* dst = static_cast<char*>(p);
        size_t len = (size_t)it.len;
        size_t w = d.w < 0 ? len : (size_t)d.w;
        if (w >= len) {
            r.copyCols(dst, r.col + (w - len), len);
        } else {
            r.copyCols(dst, r.col, w);
            std::memset(dst + w, ' ', len - w);
        }
        r.col += w;
        return true;
    }
    case Op::I: {
        bool eight;
        if (it.kind == IoItem::I4)
            eight = false;
        else if (it.kind == IoItem::I8)
            eight = true;
        else
            kindError(r.f, d, it, k, e);
        std::string_view fl = r.field(d.w);
        long long v;
        if (readIntField(fl, v, eight) != IoStat::Ok) return bad("bad integer", fl);
        if (eight) {
            std::memcpy(p, &v, sizeof v);
        } else {
            int v4 = (int)v;
            std::memcpy(p, &v4, sizeof v4);
        }
        return true;
    }
    case Op::F: {
        std::string_view fl = r.field(d.w);
        if (it.kind == IoItem::R4) {
            float v;
            if (readRealField(fl, d.d, v) != IoStat::Ok) return bad("bad real number", fl);
            std::memcpy(p, &v, sizeof v);
        } else if (it.kind == IoItem::R8) {
            double v;
            if (readRealField(fl, d.d, v) != IoStat::Ok) return bad("bad real number", fl);
            std::memcpy(p, &v, sizeof v);
        } else {
            kindError(r.f, d, it, k, e);
        }
        return true;
    }
    default:
        return true;
    }
}

// The cleaned text to the nearest value of the type. from_chars rounds as strtof and strtod do
// (to nearest) and much faster; what it does not take (a value beyond the range of the type,
// which the C conversions give as an infinity or a rounded tiny value) goes to them.
template <class T> T toNearest(const char* s, T (*conv)(const char*, char**)) {
    T v{};
    const char* end = s + std::strlen(s);
    const auto r = std::from_chars(s, end, v);
    if (r.ec == std::errc() && r.ptr == end) return v;
    return conv(s, nullptr);
}
float toReal(const char* s, float*) { return toNearest<float>(s, std::strtof); }
double toReal(const char* s, double*) { return toNearest<double>(s, std::strtod); }

// An optional sign, digits with at most one point, an optional exponent (a letter E/D with an
// optional signed integer, or a sign and digits). Blanks are ignored. The cleaned text is
// converted once, so a float is rounded straight from the decimal digits.
template <class T> IoStat readReal(std::string_view field, int d, T& v) {
    const size_t n = field.size();
    size_t i = 0;
    while (i < n && field[i] == ' ') ++i;
    if (i == n) {
        v = T(0);
        return IoStat::Ok;
    }
    // sign + digits and point + "e" + exponent (at most 12 characters) + terminator
    char small[128];
    std::string big;
    char* buf = small;
    if (n + 16 > sizeof small) {
        big.resize(n + 16);
        buf = big.data();
    }
    size_t o = 0;
    if (field[i] == '+' || field[i] == '-') {
        if (field[i] == '-') buf[o++] = '-';
        ++i;
    }
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        char c = field[i];
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            buf[o++] = c;
            ++digits;
        } else if (c == '.' && !point) {
            buf[o++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return IoStat::Error;
    long ex = 0;
    if (i < n) {
        char c = field[i];
        bool letter = c == 'e' || c == 'E' || c == 'd' || c == 'D';
        if (!letter && c != '+' && c != '-') return IoStat::Error;
        if (letter) ++i;
        while (i < n && field[i] == ' ') ++i;
        bool neg = false, sign = false;
        if (i < n && (field[i] == '+' || field[i] == '-')) {
            neg = field[i] == '-';
            sign = true;
            ++i;
        }
        int edigits = 0;
        for (; i < n; ++i) {
            char ch = field[i];
            if (ch == ' ') continue;
            if (ch < '0' || ch > '9') return IoStat::Error;
            if (ex < 1000000) ex = ex * 10 + (ch - '0');
            ++edigits;
        }
        // "1.5e" has the exponent 0; a sign must be followed by digits.
        if (edigits == 0 && (sign || !letter)) return IoStat::Error;
        if (neg) ex = -ex;
    }
    if (!point) ex -= d;
    buf[o++] = 'e';
    o = (size_t)(std::to_chars(buf + o, buf + o + 12, ex).ptr - buf);
    buf[o] = '\0';
    FpTrapPause pause;
    v = toReal(buf, (T*)nullptr);
    // Beyond the range of the type the conversion gives an infinity: the field does not fit.
    if (std::isinf(v)) return IoStat::Error;
    return IoStat::Ok;
}

void putSpecial(std::string& out, const char* s, int w) {
    int len = (int)std::strlen(s);
    if (w > len) out.append((size_t)(w - len), ' ');
    out.append(s, (size_t)len);
}

// The fixed layout of f; none (ok false) when one pass takes more steps or characters than a
// report line could want.
constexpr size_t kLayoutSteps = 4096, kLayoutChars = 65536;

class LayoutBuilder {
  public:
    explicit LayoutBuilder(const Format& f) : f_(f), l_(const_cast<Format&>(f).layout) {}
    void run() {
        l_ = Layout();
        if (!nodes(0, (int)f_.nodes.size())) {
            l_ = Layout();
            return;
        }
        for (size_t k = 0; k < l_.steps.size(); ++k)
            if (l_.steps[k].kind <= Step::F) l_.value.push_back((int)k);
        const size_t nv = l_.value.size();
        l_.takes.resize(nv);
        l_.sameFrom.assign(nv, 1);
        for (size_t j = 0; j < nv; ++j) l_.takes[j] = l_.steps[(size_t)l_.value[j]].kind;
        for (size_t j = nv; j-- > 1;)
            if (l_.takes[j - 1] == l_.takes[j]) l_.sameFrom[j - 1] = l_.sameFrom[j] + 1;
        l_.sized = true;
        long long line = 0, most = 0;
        for (const Step& st : l_.steps) {
            if (st.kind == Step::Slash) {
                line = 0;
                continue;
            }
            if (st.kind != Step::Text && st.w <= 0) l_.sized = false;
            line += st.pre + std::max(st.w, 0);
            most = std::max(most, line);
        }
        l_.maxLine = (int)most;
        // Texts are copied in pieces of a fixed length, which may read past the last one.
        l_.pool.append((size_t)fields::kSlack, ' ');
        l_.ok = true;
    }

  private:
    bool full() const { return l_.steps.size() > kLayoutSteps || l_.pool.size() > kLayoutChars; }
    bool nodes(int b, int e) {
        for (int k = b; k < e; ++k) {
            const Node& nd = f_.nodes[(size_t)k];
            switch (nd.op) {
            case Op::Open:
                for (int r = 0; r < nd.rep; ++r)
                    if (!nodes(k + 1, nd.link)) return false;
                k = nd.link;
                break;
            case Op::X:
                blanks_ += nd.w;
                break;
            case Op::Slash:
                for (int r = 0; r < nd.rep; ++r) l_.steps.push_back({Step::Slash});
                blanks_ = 0;
                lastText_ = -1;
                break;
            case Op::Text: {
                // A text joins the text just before it when nothing stands between them.
                if (lastText_ < 0) {
                    l_.steps.push_back({Step::Text, 0, 0, 0, (int)l_.pool.size()});
                    lastText_ = (int)l_.steps.size() - 1;
                }
                Step& t = l_.steps[(size_t)lastText_];
                const size_t add = (size_t)blanks_ + (size_t)nd.rep * (size_t)nd.w;
                if (l_.pool.size() + add > kLayoutChars) return false;
                l_.pool.append((size_t)blanks_, ' ');
                for (int r = 0; r < nd.rep; ++r)
                    l_.pool.append(f_.pool, (size_t)nd.link, (size_t)nd.w);
                t.w += (int)add;
                blanks_ = 0;
                break;
            }
            default: {
                const Step::Kind kind = nd.op == Op::A   ? Step::A
                                        : nd.op == Op::I ? Step::I
                                                         : Step::F;
                for (int r = 0; r < nd.rep; ++r) {
                    l_.steps.push_back({kind, nd.w, nd.d, blanks_, 0});
                    blanks_ = 0;
                    if (full()) return false;
                }
                lastText_ = -1;
                break;
            }
            }
            if (full()) return false;
        }
        return true;
    }

    const Format& f_;
    Layout& l_;
    int blanks_ = 0;
    int lastText_ = -1;
};

// The line of a write by the layout, reused from call to call; a nested write (a sink that
// itself formats) gets a buffer of its own.
struct RawLine {
    RawLine() : b(busy ? own : shared) {
        mine = !busy;
        busy = true;
    }
    ~RawLine() {
        if (mine) busy = false;
    }
    RawLine(const RawLine&) = delete;
    RawLine& operator=(const RawLine&) = delete;
    // Room for n more characters after the first len.
    char* room(const size_t& len, const size_t& n) {
        if (b.size() < len + n) b.resize(std::max(len + n, 2 * b.size()));
        return b.data() + len;
    }

    static inline std::vector<char> shared;
    static inline bool busy = false;
    std::vector<char> own;
    std::vector<char>& b;
    bool mine;
};

// Whether every element of the items fits the kind of its value field (the general engine reports
// a mismatch, after the lines before it).
bool layoutTakes(const Layout& l, const IoItem* items, const int& n, const int& elements) {
    if (elements > (int)l.value.size()) return false;
    int j = 0;
    for (int k = 0; k < n; ++k) {
        const IoItem::Kind kind = items[k].kind;
        const int count = items[k].count;
        if (count <= 0) continue;
        // The item's elements go to value fields j .. j + count - 1: all of one kind.
        if (l.sameFrom[(size_t)j] < count) return false;
        const unsigned char s = l.takes[(size_t)j];
        const bool fits = s == Step::A   ? kind == IoItem::Text
                          : s == Step::I ? kind == IoItem::I4 || kind == IoItem::I8
                                         : kind == IoItem::R4 || kind == IoItem::R8;
        if (!fits) return false;
        j += count;
    }
    return true;
}

// One element into the line at len by its field; returns the new length.
size_t putField(RawLine& line, size_t len, const Step& st, const IoItem& it, const int& e) {
    const void* p = ioElem(it, e);
    if (st.pre > 0) {
        std::memset(line.room(len, (size_t)st.pre), ' ', (size_t)st.pre);
        len += (size_t)st.pre;
    }
    switch (st.kind) {
    case Step::A: {
        const int w = st.w < 0 ? it.len : st.w;
        fields::text(line.room(len, (size_t)w), static_cast<const char*>(p), it.len, w);
        return len + (size_t)w;
    }
    case Step::I: {
        const long long v = it.kind == IoItem::I4 ? (long long)load<int>(p) : load<long long>(p);
        if (st.w <= 0) {
            std::string s;
            if (st.d == 0 && v == 0)
                s.assign((size_t)st.w, ' ');
            else
                putInt(s, v, st.w, st.d);
            std::memcpy(line.room(len, s.size()), s.data(), s.size());
            return len + s.size();
        }
        fields::integer(line.room(len, (size_t)(st.w + fields::kSlack)), v, st.w, st.d);
        return len + (size_t)st.w;
    }
    default: {
        if (st.w <= 0) {
            std::string s;
            putReal(s, it.kind == IoItem::R4 ? (double)load<float>(p) : load<double>(p), st.w,
                    st.d);
            std::memcpy(line.room(len, s.size()), s.data(), s.size());
            return len + s.size();
        }
        char* q = line.room(len, (size_t)(st.w + fields::kSlack));
        if (it.kind == IoItem::R4)
            fields::real4(q, load<float>(p), st.w, st.d);
        else
            fields::real8(q, load<double>(p), st.w, st.d);
        return len + (size_t)st.w;
    }
    }
}

// The texts and line ends of the layout from step from up to its next value field (or its end);
// returns the step reached.
size_t putTexts(const Layout& l, size_t from, RawLine& line, size_t& len, RecordOut& out) {
    const size_t n = l.steps.size();
    for (; from < n; ++from) {
        const Step& st = l.steps[from];
        if (st.kind == Step::Text) {
            std::memcpy(line.room(len, (size_t)st.w), l.pool.data() + st.off, (size_t)st.w);
            len += (size_t)st.w;
        } else if (st.kind == Step::Slash) {
            out.put(std::string_view(line.b.data(), len));
            len = 0;
        } else {
            break;
        }
    }
    return from;
}

// n characters from s to d, n <= kSlack, in copies of fixed lengths (a copy of a length known
// only at run time is a call).
inline void smallCopy(char* d, const char* s, const int& n) {
    if (n >= 16) {
        std::memcpy(d, s, 16);
        if (n > 16) std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + n - 8, s + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + n - 4, s + n - 4, 4);
    } else {
        for (int i = 0; i < n; ++i) d[i] = s[i];
    }
}

constexpr char kBlankRun[fields::kSlack + 1] = "                                ";

// A write by a sized layout into a line that has room for its longest line and the writers'
// slack: no field asks for room.
void writeSized(const Layout& l, const IoItem* items, const int& n, RecordOut& out) {
    RawLine line;
    char* const base = line.room(0, (size_t)l.maxLine + 2 * (size_t)fields::kSlack);
    char* q = base;
    const Step* const steps = l.steps.data();
    const Step* const stepsEnd = steps + l.steps.size();
    const Step* st = steps;
    const char* const pool = l.pool.data();
    // Texts and line ends up to the next value field.
    auto texts = [&]() {
        for (; st != stepsEnd && st->kind >= Step::Text; ++st) {
            if (st->kind == Step::Slash) {
                out.put(std::string_view(base, (size_t)(q - base)));
                q = base;
            } else if (st->w <= fields::kSlack) {
                std::memcpy(q, pool + st->off, (size_t)fields::kSlack);
                q += st->w;
            } else {
                std::memcpy(q, pool + st->off, (size_t)st->w);
                q += st->w;
            }
        }
    };
    for (int k = 0; k < n; ++k) {
        const IoItem& it = items[k];
        const char* p = static_cast<const char*>(it.p);
        for (int e = 0; e < it.count; ++e, p += it.stride) {
            texts();
            const Step& f = *st++;
            if (f.pre > 0) {
                if (f.pre <= fields::kSlack)
                    std::memcpy(q, kBlankRun, (size_t)fields::kSlack);
                else
                    std::memset(q, ' ', (size_t)f.pre);
                q += f.pre;
            }
            switch (f.kind) {
            case Step::A:
                if (it.len < f.w) {
                    std::memset(q, ' ', (size_t)(f.w - it.len));
                    std::memcpy(q + (f.w - it.len), p, (size_t)it.len);
                } else if (f.w <= fields::kSlack) {
                    smallCopy(q, p, f.w);
                } else {
                    std::memcpy(q, p, (size_t)f.w);
                }
                break;
            case Step::I:
                fields::integer(
                    q, it.kind == IoItem::I4 ? (long long)load<int>(p) : load<long long>(p), f.w,
                    f.d);
                break;
            default:
                if (it.kind == IoItem::R4)
                    fields::real4(q, load<float>(p), f.w, f.d);
                else
                    fields::real8(q, load<double>(p), f.w, f.d);
                break;
            }
            q += f.w;
        }
    }
    texts();
    out.put(std::string_view(base, (size_t)(q - base)));
}

// A write by the layout: false (nothing written) when the items do not fit it.
bool writeLayout(const Format& f, const IoItem* items, int n, RecordOut& out) {
    const Layout& l = f.layout;
    if (!l.ok) return false;
    int elements = 0;
    for (int k = 0; k < n; ++k) elements += items[k].count;
    if (!layoutTakes(l, items, n, elements)) return false;
    if (l.sized) {
        writeSized(l, items, n, out);
        return true;
    }
    RawLine line;
    size_t len = 0, at = 0;
    for (int k = 0; k < n; ++k) {
        const IoItem& it = items[k];
        for (int e = 0; e < it.count; ++e) {
            at = putTexts(l, at, line, len, out);
            len = putField(line, len, l.steps[at], it, e);
            ++at;
        }
    }
    putTexts(l, at, line, len, out);
    out.put(std::string_view(line.b.data(), len));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------------

const Format& parse(std::string_view text) {
    // Report loops write with the same format over and over: check the last one first.
    static const Format* last = nullptr;
    if (last && last->text == text) return *last;
    Cache& c = cache();
    auto hit = c.find(text);
    if (hit != c.end()) {
        last = hit->second.get();
        return *last;
    }
    auto f = std::make_unique<Format>();
    f->text.assign(text);
    Parser(f->text, *f).run();
    LayoutBuilder(*f).run();
    last = f.get();
    c.emplace(f->text, std::move(f));
    return *last;
}

void write(const Format& f, const IoItem* items, int n, RecordOut& out) {
    if (!writePlain() && writeLayout(f, items, n, out)) return;
    writeGeneral(f, items, n, out);
}

void writeGeneral(const Format& f, const IoItem* items, int n, RecordOut& out) {
    LineBuffer buf;
    LineWriter h{buf.s, out};
    Cursor c(f);
    for (int k = 0; k < n; ++k) {
        const IoItem& it = items[k];
        for (int e = 0; e < it.count; ++e) {
            const Node* d = c.advance(h);
            if (!d) {
                // The format ended with items left: a new line, from the reversion point.
                if (!f.revertHasValue) noValueError(f);
                h.endLine();
                c.revert();
                d = c.advance(h);
            }
            h.flush();
            putElement(h.line, f, *d, it, k, e);
            c.take();
        }
    }
    // Texts, X and '/' up to the next value descriptor or the end of the format.
    c.advance(h);
    out.put(h.line);
}

IoStat read(const Format& f, IoItem* items, int n, RecordIn& in, std::string* err) {
    LineReader h{in, f, err, {}};
    if (!h.nextLine()) return h.stat;
    Cursor c(f);
    for (int k = 0; k < n; ++k) {
        const IoItem& it = items[k];
        for (int e = 0; e < it.count; ++e) {
            const Node* d = c.advance(h);
            if (!d) {
                if (h.stat != IoStat::Ok) return h.stat;
                if (!f.revertHasValue) noValueError(f);
                if (!h.nextLine()) return h.stat;
                c.revert();
                d = c.advance(h);
                if (!d) return h.stat;
            }
            if (!readElement(h, *d, it, k, e)) return h.stat;
            c.take();
        }
    }
    // Run on to the next value descriptor: a '/' there still takes a line.
    c.advance(h);
    return h.stat;
}

IoStat readIntField(std::string_view field, long long& v, bool eightByte) {
    const size_t n = field.size();
    size_t i = 0;
    while (i < n && field[i] == ' ') ++i;
    if (i == n) {
        v = 0;
        return IoStat::Ok;
    }
    bool neg = false;
    if (field[i] == '+' || field[i] == '-') {
        neg = field[i] == '-';
        ++i;
    }
    // The magnitude may reach one more than the largest value when negative.
    const unsigned long long limit =
        (eightByte ? 9223372036854775807ull : 2147483647ull) + (neg ? 1u : 0u);
    unsigned long long acc = 0;
    bool any = false;
    for (; i < n; ++i) {
        char c = field[i];
        if (c == ' ') continue;
        if (c < '0' || c > '9') return IoStat::Error;
        unsigned dg = (unsigned)(c - '0');
        if (acc > (limit - dg) / 10) return IoStat::Error;
        acc = acc * 10 + dg;
        any = true;
    }
    if (!any) return IoStat::Error;
    v = neg ? (long long)(0ull - acc) : (long long)acc;
    return IoStat::Ok;
}

IoStat readRealField(std::string_view field, int d, float& v) { return readReal(field, d, v); }
IoStat readRealField(std::string_view field, int d, double& v) { return readReal(field, d, v); }

void putInt(std::string& out, long long v, int w, int m) {
    char buf[24];
    int k = (int)sizeof buf;
    unsigned long long u = v < 0 ? 0ull - (unsigned long long)v : (unsigned long long)v;
    do {
        buf[--k] = (char)('0' + u % 10);
        u /= 10;
    } while (u != 0);
    int digits = (int)sizeof buf - k;
    int zeros = m > digits ? m - digits : 0;
    int total = (v < 0 ? 1 : 0) + zeros + digits;
    if (w > 0 && total > w) {
        out.append((size_t)w, '*');
        return;
    }
    if (w > total) out.append((size_t)(w - total), ' ');
    if (v < 0) out.push_back('-');
    if (zeros > 0) out.append((size_t)zeros, '0');
    out.append(buf + k, (size_t)digits);
}

void putReal(std::string& out, double v, int w, int d) {
    if (std::isnan(v)) {
        if (w > 0 && w < 3)
            out.append((size_t)w, '*');
        else
            putSpecial(out, "NaN", w);
        return;
    }
    const bool neg = std::signbit(v);
    if (std::isinf(v)) {
        const char* s = neg ? "-Infinity" : "Infinity";
        int full = neg ? 9 : 8;
        if (w > 0 && w < full) s = neg ? "-Inf" : "Inf";
        if (w > 0 && w < full - 5)
            out.append((size_t)w, '*');
        else
            putSpecial(out, s, w);
        return;
    }
    // A whole number of moderate size (Fw.0, the reports' usual field) is built here: the
    // magnitude rounded to an integer in the current rounding mode is what the C library's
    // "%.0f" below gives, and the reports write many millions of such fields.
    if (d == 0 && std::fabs(v) < 1.0e15) {
        char buf[24];
        int k = (int)sizeof buf;
        buf[--k] = '.';
        auto u = (unsigned long long)std::nearbyint(std::fabs(v));
        do {
            buf[--k] = (char)('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (neg) buf[--k] = '-';
        const int total = (int)sizeof buf - k;
        if (w > 0 && total > w) {
            out.append((size_t)w, '*');
            return;
        }
        if (w > total) out.append((size_t)(w - total), ' ');
        out.append(buf + k, (size_t)total);
        return;
    }
    // The magnitude rounded as the C library's "%.*f" does: the exact binary value, ties to even.
    // With one to three decimals the magnitude times 10^d is exact in the extended format (a
    // double's 53 bits and at most 10 more), so rounding it to an integer in the current rounding
    // mode gives the same digits without the library.
    char small[352];
    std::string big;
    const char* s = small;
    int len;
    if (d >= 1 && d <= 3 && std::fabs(v) < 1.0e15) {
        static const long double scale[4] = {1.0L, 10.0L, 100.0L, 1000.0L};
        static const unsigned long long pow10[4] = {1, 10, 100, 1000};
        auto u = (unsigned long long)nearbyintl((long double)std::fabs(v) * scale[d]);
        int k = 40;
        unsigned long long frac = u % pow10[d], whole = u / pow10[d];
        for (int i = 0; i < d; ++i) {
            small[--k] = (char)('0' + frac % 10);
            frac /= 10;
        }
        small[--k] = '.';
        do {
            small[--k] = (char)('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        s = small + k;
        len = 40 - k;
    } else {
        FpTrapPause pause;
        len = std::snprintf(small, sizeof small, "%.*f", d, std::fabs(v));
        if (len >= (int)sizeof small) {
            big.resize((size_t)len + 1);
            std::snprintf(big.data(), big.size(), "%.*f", d, std::fabs(v));
            s = big.data();
        }
    }
    const int sign = neg ? 1 : 0;
    const int point = d == 0 ? 1 : 0; // "%.0f" leaves the point out
    int total = sign + len + point;
    // The zero before the point may go when the field is short; with d = 0 it is the only digit.
    bool dropZero = false;
    if (w > 0 && total > w) {
        if (d > 0 && s[0] == '0' && total - 1 <= w) {
            dropZero = true;
            --total;
        } else {
            out.append((size_t)w, '*');
            return;
        }
    }
    if (w > total) out.append((size_t)(w - total), ' ');
    if (neg) out.push_back('-');
    if (dropZero)
        out.append(s + 1, (size_t)len - 1);
    else
        out.append(s, (size_t)len);
    if (point) out.push_back('.');
}

} // namespace fmt
