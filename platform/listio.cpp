// Free-format ("list-directed") reads and writes.
#include "listio.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime.h"

namespace listio {

namespace {

// ---------------------------------------------------------------------------------------------
// Reading

// Blanks between values. A trailing carriage return counts as one, so DOS lines read the same.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// Characters that end an unquoted value.
inline bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Buffers kept from one read to the next: quoted texts and numbers handed to the C library.
thread_local std::string t_quoted;
thread_local std::string t_number;

enum class Tok { Value, Null, Slash };

// Splits the records of one read into values, null values and the closing slash.
class Scanner {
  public:
    explicit Scanner(RecordIn& in) : in_(in) {}

    // The next value for an item. On Ok, `tok` says what was found; End and Error come from the
    // records (or a bad repeat count / quoted text, with the reason in `why`).
    IoStat next(Tok& tok, const char*& why) {
        if (repeat_ > 0) {
            --repeat_;
            tok = repeatNull_ ? Tok::Null : Tok::Value;
            return IoStat::Ok;
        }
        // Pass over blanks, line ends and the comma that separates this value from the last.
        for (;;) {
            if (!have_) {
                IoStat st = fetch();
                if (st != IoStat::Ok) {
                    why = "the record cannot be read";
                    return st;
                }
            }
            while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
            if (pos_ >= line_.size()) {
                have_ = false;
                continue;
            }
            if (line_[pos_] != ',') break;
            ++pos_;
            initial_ = false;
            if (afterComma_) {
                tok = Tok::Null;
                return IoStat::Ok;
            }
            afterComma_ = true;
        }
        initial_ = false;
        if (line_[pos_] == '/') {
            ++pos_;
            tok = Tok::Slash;
            return IoStat::Ok;
        }
        afterComma_ = false;

        // A repeat count: digits and '*'; "r*" alone gives r null values.
        long r = 1;
        size_t p = pos_;
        while (p < line_.size() && isDigit(line_[p])) ++p;
        if (p > pos_ && p < line_.size() && line_[p] == '*') {
            r = 0;
            for (size_t i = pos_; i < p; ++i)
                if (r < 1000000000L) r = r * 10 + (line_[i] - '0');
            if (r == 0) {
                why = "zero repeat count";
                return IoStat::Error;
            }
            pos_ = p + 1;
            if (pos_ >= line_.size() || endsValue(line_[pos_])) {
                repeat_ = r - 1;
                repeatNull_ = true;
                tok = Tok::Null;
                return IoStat::Ok;
            }
        }

        char c = line_[pos_];
        if (c == '\'' || c == '"') {
            IoStat st = quoted(c, why);
            if (st != IoStat::Ok) return st;
        } else {
            p = pos_;
            while (p < line_.size() && !endsValue(line_[p])) ++p;
            value_ = line_.substr(pos_, p - pos_);
            quoted_ = false;
            pos_ = p;
        }
        repeat_ = r - 1;
        repeatNull_ = false;
        tok = Tok::Value;
        return IoStat::Ok;
    }

    // The value found by the last next(); valid until the following one.
    std::string_view value() const { return value_; }
    bool quoted() const { return quoted_; }

  private:
    IoStat fetch() {
        IoStat st = in_.next(line_);
        if (st != IoStat::Ok) return st;
        // A comma opens with a null value only on the first record of the read.
        if (records_ > 0 && initial_) afterComma_ = false;
        ++records_;
        have_ = true;
        pos_ = 0;
        return IoStat::Ok;
    }

    // A text in quotes starting at pos_: a doubled quote is one quote, and the text may go on
    // over line ends (which add no character).
    IoStat quoted(char q, const char*& why) {
        std::string& buf = t_quoted;
        buf.clear();
        ++pos_;
        for (;;) {
            size_t e = line_.find(q, pos_);
            if (e == std::string_view::npos) {
                buf.append(line_.substr(pos_));
                IoStat st = fetch();
                if (st != IoStat::Ok) {
                    why = "the record cannot be read";
                    return st;
                }
                continue;
            }
            buf.append(line_.substr(pos_, e - pos_));
            pos_ = e + 1;
            if (pos_ < line_.size() && line_[pos_] == q) {
                buf.push_back(q);
                ++pos_;
                continue;
            }
            break;
        }
        if (pos_ < line_.size() && !endsValue(line_[pos_])) {
            why = "characters after a closing quote";
            return IoStat::Error;
        }
        value_ = buf;
        quoted_ = true;
        return IoStat::Ok;
    }

    RecordIn& in_;
    std::string_view line_;
    size_t pos_ = 0;
    bool have_ = false;
    int records_ = 0;
    bool initial_ = true;    // nothing found yet in this read
    bool afterComma_ = true; // a comma here would be a null value
    long repeat_ = 0;        // further uses of the last value
    bool repeatNull_ = false;
    std::string_view value_;
    bool quoted_ = false;
};

// An optional sign and digits, within [lo, hi].
bool parseInteger(std::string_view s, long long lo, long long hi, long long& v) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    if (i >= s.size()) return false;
    const unsigned long long limit = neg ? 0ULL - (unsigned long long)lo : (unsigned long long)hi;
    unsigned long long u = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return false;
        unsigned d = (unsigned)(s[i] - '0');
        if (u > (limit - d) / 10) return false;
        u = u * 10 + d;
    }
    v = neg ? (long long)(0ULL - u) : (long long)u;
    return true;
}

// Checks the forms 5, 5., .5, 1.5e3, 1.5d3, 1.5E+3, 1.5+3 (each with an optional sign) and
// leaves in `buf` the text the C library converts: the exponent letter made 'e'.
bool realText(std::string_view s, std::string& buf) {
    buf.clear();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
    int digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        buf.push_back(s[i++]);
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        buf.push_back(s[i++]);
        while (i < s.size() && isDigit(s[i])) {
            buf.push_back(s[i++]);
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i == s.size()) return true;
    char c = s[i];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        ++i;
    } else if (c != '+' && c != '-') {
        return false;
    }
    buf.push_back('e');
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) buf.push_back(s[i++]);
    int edigits = 0;
    while (i < s.size() && isDigit(s[i])) {
        buf.push_back(s[i++]);
        ++edigits;
    }
    return edigits > 0 && i == s.size();
}

// Stores one value into element k of an item; on failure `why` says what was wrong.
bool store(const IoItem& it, int k, std::string_view v, bool quoted, const char*& why) {
    void* p = ioElem(it, k);
    if (it.kind == IoItem::Text) {
        size_t n = (size_t)it.len;
        size_t m = v.size() < n ? v.size() : n;
        std::memmove(p, v.data(), m);
        std::memset(static_cast<char*>(p) + m, ' ', n - m);
        return true;
    }
    if (quoted) {
        why = "a text where a number is expected";
        return false;
    }
    switch (it.kind) {
    case IoItem::I4: {
        long long x;
        if (!parseInteger(v, INT32_MIN, INT32_MAX, x)) {
            why = "bad integer";
            return false;
        }
        int32_t y = (int32_t)x;
        std::memcpy(p, &y, sizeof y);
        return true;
    }
    case IoItem::I8: {
        long long x;
        if (!parseInteger(v, INT64_MIN, INT64_MAX, x)) {
            why = "bad integer";
            return false;
        }
        int64_t y = x;
        std::memcpy(p, &y, sizeof y);
        return true;
    }
    case IoItem::R4: {
        if (!realText(v, t_number)) {
            why = "bad real number";
            return false;
        }
        float y;
        {
            FpTrapPause pause;
            y = std::strtof(t_number.c_str(), nullptr);
        }
        // Beyond the 4-byte range the conversion gives an infinity: the value does not fit.
        if (std::isinf(y)) {
            why = "real number out of range";
            return false;
        }
        std::memcpy(p, &y, sizeof y);
        return true;
    }
    case IoItem::R8: {
        if (!realText(v, t_number)) {
            why = "bad real number";
            return false;
        }
        double y;
        {
            FpTrapPause pause;
            y = std::strtod(t_number.c_str(), nullptr);
        }
        if (std::isinf(y)) {
            why = "real number out of range";
            return false;
        }
        std::memcpy(p, &y, sizeof y);
        return true;
    }
    case IoItem::Text: break;
    }
    return true;
}

void setError(std::string* err, const char* why, int item, std::string_view value, bool withValue) {
    if (!err) return;
    *err = why;
    *err += " in item ";
    *err += std::to_string(item);
    if (withValue) {
        constexpr size_t kShown = 40;
        *err += ": '";
        err->append(value.substr(0, kShown));
        if (value.size() > kShown) *err += "...";
        *err += "'";
    }
}

// ---------------------------------------------------------------------------------------------
// Writing

void padLeft(std::string& out, const char* s, size_t len, size_t width) {
    if (len < width) out.append(width - len, ' ');
    out.append(s, len);
}

void putInt(std::string& out, long long v, size_t width) {
    char buf[24];
    char* e = std::to_chars(buf, buf + sizeof buf, v).ptr;
    padLeft(out, buf, (size_t)(e - buf), width);
}

// A real with `sig` significant digits: fixed notation in `fixedWidth` columns and `trail`
// blanks when the value rounded to `sig` digits is 0 or lies in [0.1, 10^sig); otherwise
// d.dddE±ee with `expDigits` exponent digits in `expWidth` columns.
void putReal(std::string& out, double v, int sig, size_t fixedWidth, size_t trail,
             size_t expWidth, int expDigits) {
    if (std::isnan(v)) {
        padLeft(out, "NaN", 3, expWidth);
        return;
    }
    if (std::isinf(v)) {
        if (v < 0) padLeft(out, "-Infinity", 9, expWidth);
        else padLeft(out, "Infinity", 8, expWidth);
        return;
    }
    char buf[64];
    FpTrapPause pause;
    // The value rounded to `sig` digits tells the notation and the number of decimals.
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, v);
    const char* ep = std::strchr(buf, 'e');
    int ex = std::atoi(ep + 1);
    if (v == 0 || (ex >= -1 && ex < sig)) {
        int len = std::snprintf(buf, sizeof buf, "%#.*f", sig - 1 - ex, v);
        padLeft(out, buf, (size_t)len, fixedWidth);
        out.append(trail, ' ');
        return;
    }
    // Mantissa as printed, then E, the sign and a fixed number of exponent digits.
    char num[64];
    size_t m = (size_t)(ep - buf);
    std::memcpy(num, buf, m);
    num[m++] = 'E';
    num[m++] = ex < 0 ? '-' : '+';
    int a = ex < 0 ? -ex : ex;
    char digits[8];
    int nd = 0;
    do {
        digits[nd++] = (char)('0' + a % 10);
        a /= 10;
    } while (a > 0);
    for (int i = nd; i < expDigits; ++i) num[m++] = '0';
    while (nd > 0) num[m++] = digits[--nd];
    padLeft(out, num, m, expWidth);
}

thread_local std::string t_line;

} // namespace

IoStat read(IoItem* items, int n, RecordIn& in, std::string* err) {
    Scanner sc(in);
    int item = 0; // ordinal of the element being read, for messages
    for (int i = 0; i < n; ++i) {
        const IoItem& it = items[i];
        for (int k = 0; k < it.count; ++k) {
            ++item;
            Tok tok;
            const char* why = "";
            IoStat st = sc.next(tok, why);
            if (st != IoStat::Ok) {
                if (st == IoStat::Error) setError(err, why, item, {}, false);
                return st;
            }
            if (tok == Tok::Slash) return IoStat::Ok;
            if (tok == Tok::Null) continue;
            if (!store(it, k, sc.value(), sc.quoted(), why)) {
                setError(err, why, item, sc.value(), true);
                return IoStat::Error;
            }
        }
    }
    // A read with nothing to read still takes one record.
    if (item == 0) {
        std::string_view line;
        IoStat st = in.next(line);
        if (st == IoStat::Error && err) *err = "the record cannot be read";
        return st;
    }
    return IoStat::Ok;
}

void write(const IoItem* items, int n, RecordOut& out) {
    std::string& line = t_line;
    line.clear();
    bool first = true;
    bool prevText = false;
    for (int i = 0; i < n; ++i) {
        const IoItem& it = items[i];
        const bool text = it.kind == IoItem::Text;
        for (int k = 0; k < it.count; ++k) {
            if (first) line.push_back(' ');
            else if (!(text && prevText)) line.push_back(' ');
            first = false;
            prevText = text;
            const void* p = ioElem(it, k);
            switch (it.kind) {
            case IoItem::Text: line.append(static_cast<const char*>(p), (size_t)it.len); break;
            case IoItem::I4: {
                int32_t v;
                std::memcpy(&v, p, sizeof v);
                putInt(line, v, 11);
                break;
            }
            case IoItem::I8: {
                int64_t v;
                std::memcpy(&v, p, sizeof v);
                putInt(line, v, 20);
                break;
            }
            case IoItem::R4: {
                float v;
                std::memcpy(&v, p, sizeof v);
                putReal(line, (double)v, 9, 12, 4, 16, 2);
                break;
            }
            case IoItem::R8: {
                double v;
                std::memcpy(&v, p, sizeof v);
                putReal(line, v, 17, 20, 5, 25, 3);
                break;
            }
            }
        }
    }
    out.put(line);
}

} // namespace listio
