// The unit table: numbered logical files over POSIX file descriptors.
//
// Sequential text files have their own buffered reader and writer on one descriptor a unit. The
// reader hands out one record a line straight from its buffer; the writer collects lines and
// writes them in large pieces. A unit keeps the start offsets of the records read or written
// last, so backspace is a lookup; beyond that ring it scans the file backwards. Writing at any
// position first cuts the file there, so the line written becomes the last line of the file.
//
// Direct-access files collect consecutive record writes in one buffer and write them with one
// system call; the buffer is written out before any read, when a record elsewhere is written and
// at flush and close, so every write is visible to a later read.
//
// A write of buffered output that fails (a full disk) stops the run naming the file and the
// system's reason. The unit then drops its pending output and writes nothing more, so the stop's
// own flush cannot fail on it again.
#include "units.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "runtime.h"
#include "stop.h"

static_assert(std::endian::native == std::endian::little,
              "direct-access records are stored in the host's byte order, "
              "which must be little-endian");

namespace io {
namespace {

constexpr size_t kReadChunk = 64 * 1024;        // first size of a read buffer
constexpr size_t kWriteChunk = 64 * 1024;       // sequential output written in pieces of this size
constexpr size_t kAheadRecords = 16;            // records of a direct read block
constexpr size_t kAheadMaxRecl = 4096;          // longer records are read one at a time
constexpr size_t kAheadBytes = 4 * 1024 * 1024; // bytes of the blocks kept for a unit
constexpr size_t kDirectChunk = 1024 * 1024;    // consecutive direct records collected up to this
constexpr int kRing = 128;                      // record starts kept for backspace
constexpr char kCtrlZ = 26;

struct Unit;

IoStat nextRecord(Unit& u, std::string_view& line);
void putRecord(Unit& u, std::string_view line);

class UnitIn final : public RecordIn {
  public:
    explicit UnitIn(Unit* u) : u_(u) {}
    IoStat next(std::string_view& line) override { return nextRecord(*u_, line); }

  private:
    Unit* u_;
};

class UnitOut final : public RecordOut {
  public:
    explicit UnitOut(Unit* u) : u_(u) {}
    void put(std::string_view line) override { putRecord(*u_, line); }

  private:
    Unit* u_;
};

enum class Kind { Closed, Seq, Direct, Null, Screen, Keyboard };

struct Unit {
    explicit Unit(int n) : number(n), in(this), out(this) {}
    Unit(const Unit&) = delete; // the record adapters point back at their unit
    Unit& operator=(const Unit&) = delete;

    int number;
    Kind kind = Kind::Closed;
    int fd = -1;
    bool readOnly = false;
    bool regular = false; // a regular file (not a device such as /dev/null)
    bool broken = false;  // a write failed: output is dropped from then on
    bool failed = false;  // the last record operation set the error text itself
    std::string name;     // as given, trailing blanks removed (for messages)
    // A staged output: its entry among the staged outputs (-1 when it is none), and whether it
    // is still waiting to be put in place.
    int stageNo = -1;
    bool stagePending = false;
    // Held lines: kept here, one '\n' after each, instead of being written.
    bool hold = false;
    std::string held;

    // Sequential: pos is the file offset of the next record.
    off_t pos = 0;
    bool atEnd = false; // a read gave End; only backspace or rewind clear it
    bool writing = false;
    std::vector<char> rbuf; // file bytes [rOff, rOff + rLen)
    off_t rOff = 0;
    size_t rLen = 0;
    bool rEof = false; // the file ends at rOff + rLen
    std::string wbuf;  // lines not yet written, to go at file offset wOff
    off_t wOff = 0;
    std::array<off_t, kRing> ring{};
    int ringHead = 0;
    int ringCount = 0;

    // Direct: records dFirst .. dFirst + dCount - 1 wait in dbuf (their recl bytes each from its
    // start; the buffer keeps its size from one flush to the next).
    // The file's space is taken ahead of the writes up to offset reserved (reserveOff: the file
    // system does not take it), and given back at close past the file's end.
    off_t reserved = 0;
    bool reserveOff = false;
    int recl = 0;
    long long dFirst = 0;
    long long dCount = 0;
    std::vector<char> dbuf;
    // Direct reads: blocks of kAheadRecords records read at once, in slots reused in turn; slot s
    // holds block aBlock[s] (aValid[s] bytes of it, read in write epoch aEpoch[s]).
    std::vector<char> aBuf;
    std::vector<long long> aBlock;
    std::vector<size_t> aValid;
    std::vector<unsigned long long> aEpoch;
    std::unordered_map<long long, int> aIndex;
    int aNext = 0;
    long long aHits = 0, aMisses = 0;
    bool aOff = false; // the blocks were seldom read again: records are read one at a time

    UnitIn in;
    UnitOut out;
};

// An output written to a temporary file until it is put in place.
struct Staged {
    std::string target; // the file it goes to
    std::string temp;   // the temporary file beside it, which takes the writes meanwhile
    std::string shown;  // its name as given, for messages
    Status status = Status::Replace;
    bool direct = false;  // a direct-access file (a binary result file)
    bool written = false; // written to since it was opened
    bool placed = false;  // put in place, or given up for the file there (or dropped)
    int slot = -1;        // its place among the names a signal handler removes
};

struct Table {
    std::vector<std::unique_ptr<Unit>> units;
    std::string lastError;
    std::string* screenSink = nullptr;
    const std::string* kbText = nullptr;
    size_t kbPos = 0;
    char* kbLine = nullptr; // getline buffer for standard input
    size_t kbCap = 0;
    std::vector<char> scratch; // direct reads
    int pendingDirect = 0;     // direct units with records waiting in their buffers
    // Moves on every direct write and every open or close, so that blocks read ahead before it
    // are read again: the file they came from may have changed since.
    unsigned long long writeEpoch = 0;
    int stopping = 0;         // the run is ending: a failed write is reported, not a stop
    bool writeFailed = false; // a write failed since the run stop last asked
    // Staged outputs (stageOpen).
    bool staging = false;
    bool resultsBegun = false;
    bool firstPlaced = false;
    std::vector<Staged> staged;
    std::function<void()> beforeFirstPlace;
    std::function<void(std::string_view)> guard;
};

// The temporary files of the staged outputs, for a signal handler: a slot is filled before it is
// counted and cleared before its text is freed, and the run has one thread, so a handler sees
// whole names only.
constexpr int kStagedNames = 512;
char* volatile stagedNames[kStagedNames];
volatile std::sig_atomic_t stagedNameCount = 0;

void flushAllAtExit() {
    WriteStopPause pause;
    flushAll();
}

Table* makeTable() {
    // Never destroyed: the run stop and the error reporter may flush at any time, also during
    // the program's exit.
    Table* t = new Table;
    t->units.resize(100);
    t->units[kKeyboard] = std::make_unique<Unit>(kKeyboard);
    t->units[kKeyboard]->kind = Kind::Keyboard;
    t->units[kScreen] = std::make_unique<Unit>(kScreen);
    t->units[kScreen]->kind = Kind::Screen;
    std::atexit(flushAllAtExit);
    return t;
}

Table& table() {
    static Table* t = makeTable();
    return *t;
}

// The unit's entry when it has one (it may be closed).
inline Unit* find(int unit) {
    Table& t = table();
    return (unsigned)unit < t.units.size() ? t.units[(size_t)unit].get() : nullptr;
}

// The unit's entry, created on demand; a negative number gets a closed stand-in.
Unit& slot(int unit) {
    Table& t = table();
    if (unit < 0) {
        static Unit* bad = new Unit(-1);
        bad->number = unit;
        return *bad;
    }
    if ((size_t)unit >= t.units.size()) t.units.resize((size_t)unit + 1 + (size_t)unit / 2);
    auto& p = t.units[(size_t)unit];
    if (!p) p = std::make_unique<Unit>(unit);
    return *p;
}

void setError(std::string text) { table().lastError = std::move(text); }

std::string unitText(int unit) { return "unit " + std::to_string(unit); }

void writeFailure(Unit& u, int err);
void stagedWrite(Unit& u);

// Writes n bytes at off. An output that cannot seek (a pipe or a terminal) takes them in order.
bool writeAll(int fd, const char* p, size_t n, off_t off) {
    while (n > 0) {
        ssize_t k = ::pwrite(fd, p, n, off);
        if (k < 0 && errno == ESPIPE) k = ::write(fd, p, n);
        if (k < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += k;
        n -= (size_t)k;
        off += k;
    }
    return true;
}

// Reads up to n bytes at off; fewer only at the end of the file. -1 on failure.
ssize_t readAt(int fd, char* p, size_t n, off_t off) {
    size_t got = 0;
    while (got < n) {
        ssize_t k = ::pread(fd, p + got, n - got, off + (off_t)got);
        if (k < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (k == 0) break;
        got += (size_t)k;
    }
    return (ssize_t)got;
}

// ---------------------------------------------------------------------------------------------
// Sequential files

void ringPush(Unit& u, off_t start) {
    u.ring[(size_t)u.ringHead] = start;
    u.ringHead = (u.ringHead + 1) % kRing;
    if (u.ringCount < kRing) ++u.ringCount;
}

void flushSeq(Unit& u) {
    if (u.wbuf.empty()) return;
    bool ok = writeAll(u.fd, u.wbuf.data(), u.wbuf.size(), u.wOff);
    int err = errno;
    u.wOff += (off_t)u.wbuf.size();
    u.wbuf.clear();
    if (!ok) writeFailure(u, err);
}

// Ends a run of writes before the unit is read or repositioned.
void stopWriting(Unit& u) {
    if (!u.writing) return;
    flushSeq(u);
    u.writing = false;
}

void invalidateRead(Unit& u) {
    u.rOff = u.pos;
    u.rLen = 0;
    u.rEof = false;
}

// Reads more of the file into the buffer, keeping the bytes from pos on. false on a read error.
bool refill(Unit& u) {
    size_t keep = (size_t)(u.pos - u.rOff);
    if (keep > 0) {
        std::memmove(u.rbuf.data(), u.rbuf.data() + keep, u.rLen - keep);
        u.rLen -= keep;
        u.rOff = u.pos;
    }
    if (u.rbuf.size() < kReadChunk) u.rbuf.resize(kReadChunk);
    if (u.rLen == u.rbuf.size()) u.rbuf.resize(u.rbuf.size() * 2); // a line longer than the buffer
    ssize_t k =
        readAt(u.fd, u.rbuf.data() + u.rLen, u.rbuf.size() - u.rLen, u.rOff + (off_t)u.rLen);
    if (k < 0) return false;
    if (k == 0) u.rEof = true;
    u.rLen += (size_t)k;
    return true;
}

// True when the file has no bytes at or after `off` (which is at most the end of the buffer).
bool endsAt(Unit& u, off_t off) {
    if (off < u.rOff + (off_t)u.rLen) return false;
    if (u.rEof) return true;
    char c;
    return readAt(u.fd, &c, 1, off) == 0;
}

IoStat seqNext(Unit& u, std::string_view& line) {
    stopWriting(u);
    // At the end the file stays there: every further read gives End until backspace or rewind.
    if (u.atEnd) return IoStat::End;
    if (u.pos < u.rOff || u.pos > u.rOff + (off_t)u.rLen) invalidateRead(u);
    size_t from = (size_t)(u.pos - u.rOff);
    size_t scanned = from;
    const char* nl = nullptr;
    for (;;) {
        if (scanned < u.rLen)
            nl = static_cast<const char*>(
                std::memchr(u.rbuf.data() + scanned, '\n', u.rLen - scanned));
        if (nl || u.rEof) break;
        scanned = u.rLen - from; // relative to pos, which refill moves to the buffer start
        if (!refill(u)) {
            setError("read error on " + u.name + ": " + std::strerror(errno));
            u.failed = true;
            return IoStat::Error;
        }
        from = 0;
    }
    const char* b = u.rbuf.data() + from;
    size_t len;
    off_t next;
    if (nl) {
        len = (size_t)(nl - b);
        next = u.pos + (off_t)len + 1;
    } else {
        len = u.rLen - from;
        next = u.pos + (off_t)len;
    }
    // A UTF-8 byte-order mark at the start of the file is no part of its first line.
    if (u.pos == 0 && len >= 3 && std::memcmp(b, "\xEF\xBB\xBF", 3) == 0) {
        b += 3;
        len -= 3;
    }
    if (!nl && len == 0) {
        u.atEnd = true;
        return IoStat::End;
    }
    if (len > 0 && b[len - 1] == '\r') --len;
    // A Ctrl-Z that ends the file marks the end of the text: dropped at the end of the last
    // line, and a line holding only it is no record at all.
    if (len > 0 && b[len - 1] == kCtrlZ && endsAt(u, next)) {
        if (len == 1) {
            u.atEnd = true;
            return IoStat::End;
        }
        --len;
    }
    ringPush(u, u.pos);
    u.pos = next;
    line = std::string_view(b, len);
    return IoStat::Ok;
}

void seqWrite(Unit& u, std::string_view line) {
    if (u.readOnly) runtimeError("Write to " + u.name + ", which was opened as an input file");
    if (u.broken) return;
    if (u.stagePending) stagedWrite(u);
    if (!u.writing) {
        // The line written becomes the last line of the file. A device cannot be cut.
        if (::ftruncate(u.fd, u.pos) != 0 && u.regular) {
            writeFailure(u, errno);
            return;
        }
        u.writing = true;
        u.atEnd = false;
        u.wOff = u.pos;
        u.wbuf.clear();
        invalidateRead(u);
        if (u.wbuf.capacity() < kWriteChunk) u.wbuf.reserve(kWriteChunk + 256);
    }
    ringPush(u, u.pos);
    u.wbuf.append(line);
    u.wbuf.push_back('\n');
    u.pos += (off_t)line.size() + 1;
    if (u.wbuf.size() >= kWriteChunk) flushSeq(u);
}

// Start of the line that ends just before `end` (> 0), found by reading the file backwards.
off_t lineStartBefore(Unit& u, off_t end) {
    off_t p = end - 1; // the last byte of that line: its '\n' or, at the end of the file, data
    char c = 0;
    if (readAt(u.fd, &c, 1, p) == 1 && c == '\n') --p;
    char buf[4096];
    while (p >= 0) {
        off_t lo = std::max<off_t>(0, p + 1 - (off_t)sizeof buf);
        ssize_t k = readAt(u.fd, buf, (size_t)(p + 1 - lo), lo);
        if (k <= 0) return 0;
        for (off_t i = lo + k - 1; i >= lo; --i)
            if (buf[i - lo] == '\n') return i + 1;
        p = lo - 1;
    }
    return 0;
}

void seqBackspace(Unit& u) {
    stopWriting(u);
    if (u.atEnd) {
        u.atEnd = false;
        return;
    }
    if (u.pos == 0) return;
    if (u.ringCount > 0) {
        u.ringHead = (u.ringHead + kRing - 1) % kRing;
        --u.ringCount;
        u.pos = u.ring[(size_t)u.ringHead];
    } else {
        u.pos = lineStartBefore(u, u.pos);
    }
}

// ---------------------------------------------------------------------------------------------
// Screen and keyboard

void screenWrite(std::string_view line) {
    Table& t = table();
    if (t.screenSink) {
        t.screenSink->append(line);
        t.screenSink->push_back('\n');
    } else {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::putc('\n', stdout);
    }
}

IoStat keyboardNext(std::string_view& line) {
    Table& t = table();
    if (!t.screenSink) std::fflush(stdout);
    const char* b;
    size_t len;
    if (t.kbText) {
        const std::string& s = *t.kbText;
        if (t.kbPos >= s.size()) return IoStat::End;
        size_t e = s.find('\n', t.kbPos);
        if (e == std::string::npos) e = s.size();
        b = s.data() + t.kbPos;
        len = e - t.kbPos;
        t.kbPos = e + 1;
    } else {
        ssize_t k = ::getline(&t.kbLine, &t.kbCap, stdin);
        if (k < 0) return IoStat::End;
        b = t.kbLine;
        len = (size_t)k;
        if (len > 0 && b[len - 1] == '\n') --len;
    }
    if (len > 0 && b[len - 1] == '\r') --len;
    line = std::string_view(b, len);
    return IoStat::Ok;
}

// ---------------------------------------------------------------------------------------------
// Failed writes

constexpr int kLog = 99; // the dataset log, which also gets the report of a failed write

// Writing the file `name` failed with the system's error err (self: the unit of that file, if
// any): the screen and the log get a line naming the file and the reason, and the run stops with
// status 1 (unless it is already stopping, which then ends with status 1).
void reportFailure(const Unit* self, const std::string& name, int err) {
    Table& t = table();
    t.writeFailed = true;
    std::string line = " Problem writing file " + name + ": " + std::strerror(err);
    setError(line.substr(1));
    screenWrite(line);
    if (!t.screenSink) std::fflush(stdout);
    Unit* log = find(kLog);
    if (log && log != self && log->kind == Kind::Seq && !log->broken) {
        if (log->hold) {
            log->held.append(line).push_back('\n');
        } else {
            seqWrite(*log, line);
            flushSeq(*log); // the report must not wait in a buffer that may never be written
        }
    }
    if (t.stopping == 0) stopRun(1);
}

// Unit u drops the output it has not written yet, and all it is given from now on.
void dropOutput(Unit& u) {
    u.broken = true;
    u.wbuf.clear();
    if (u.dCount > 0) {
        u.dCount = 0;
        u.dbuf.clear();
        --table().pendingDirect;
    }
}

// A write, flush or close of unit u failed with the system's error err: the unit drops its
// output from now on, and the failure is reported.
void writeFailure(Unit& u, int err) {
    dropOutput(u);
    reportFailure(&u, u.name, err);
}

// ---------------------------------------------------------------------------------------------
// Records of any unit

// A programming error in both deliverables: a run that keeps no log writes to a null unit.
[[noreturn]] void notOpenForWrite(int unit) {
    runtimeError("Write to unit " + std::to_string(unit) + ", which is not open");
}

IoStat nextRecord(Unit& u, std::string_view& line) {
    switch (u.kind) {
    case Kind::Seq:
        return seqNext(u, line);
    case Kind::Keyboard:
        return keyboardNext(line);
    case Kind::Null:
        return IoStat::End;
    case Kind::Closed:
        setError(unitText(u.number) + " is not open");
        break;
    case Kind::Screen:
        setError("unit 6 is the screen and cannot be read");
        break;
    case Kind::Direct:
        setError("sequential read of the direct-access file " + u.name);
        break;
    }
    u.failed = true;
    return IoStat::Error;
}

void putRecord(Unit& u, std::string_view line) {
    switch (u.kind) {
    case Kind::Seq:
        if (u.hold) {
            u.held.append(line).push_back('\n');
            return;
        }
        seqWrite(u, line);
        return;
    case Kind::Screen:
        screenWrite(line);
        return;
    case Kind::Null:
        return;
    case Kind::Closed:
        notOpenForWrite(u.number);
        return;
    case Kind::Keyboard:
        setError("unit 5 is the keyboard and cannot be written");
        return;
    case Kind::Direct:
        setError("sequential write to the direct-access file " + u.name);
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Direct access

size_t elemBytes(const IoItem& it) {
    switch (it.kind) {
    case IoItem::I4:
    case IoItem::R4:
        return 4;
    case IoItem::I8:
    case IoItem::R8:
        return 8;
    case IoItem::Text:
        return (size_t)it.len;
    }
    return 0;
}

size_t itemBytes(const IoItem* items, int n) {
    size_t s = 0;
    for (int i = 0; i < n; ++i) s += elemBytes(items[i]) * (size_t)items[i].count;
    return s;
}

void packItems(char* dst, const IoItem* items, int n) {
    for (int i = 0; i < n; ++i) {
        size_t b = elemBytes(items[i]);
        // A run of adjacent elements is one block of bytes.
        if (items[i].count > 1 && items[i].stride == (std::ptrdiff_t)b) {
            std::memcpy(dst, items[i].p, b * (size_t)items[i].count);
            dst += b * (size_t)items[i].count;
            continue;
        }
        for (int k = 0; k < items[i].count; ++k) {
            std::memcpy(dst, ioElem(items[i], k), b);
            dst += b;
        }
    }
}

void unpackItems(const char* src, IoItem* items, int n) {
    for (int i = 0; i < n; ++i) {
        size_t b = elemBytes(items[i]);
        if (items[i].count > 1 && items[i].stride == (std::ptrdiff_t)b) {
            std::memcpy(items[i].p, src, b * (size_t)items[i].count);
            src += b * (size_t)items[i].count;
            continue;
        }
        for (int k = 0; k < items[i].count; ++k) {
            std::memcpy(ioElem(items[i], k), src, b);
            src += b;
        }
    }
}

// A result file grows by many writes: taking its space in steps ahead of them (without
// changing its size) spares the file system the work of finding it page by page. A step is as
// large as the file already is, from 1 to 64 MiB, so that little is taken that the run will
// not write. Where the file system does not do it, or has not the room, the writes take their
// space as they go.
void reserveAhead(Unit& u, const off_t& end) {
#ifdef __linux__
    if (u.reserveOff || end <= u.reserved || !u.regular) return;
    const off_t step = std::clamp(end, (off_t)1 << 20, (off_t)64 << 20);
    const off_t from = std::max(u.reserved, (off_t)0);
    const off_t len = end + step - from;
    if (::fallocate(u.fd, FALLOC_FL_KEEP_SIZE, from, len) == 0)
        u.reserved = from + len;
    else
        u.reserveOff = true;
#else
    (void)u;
    (void)end;
#endif
}

// The space taken ahead past the file's end is given back (the size stays).
void releaseAhead(Unit& u) {
#ifdef __linux__
    const off_t reserved = u.reserved;
    u.reserved = 0;
    if (reserved <= 0 || u.fd < 0) return;
    // Cutting the file at its own size gives back the space past it; should that fail, the
    // data are whole and only that space stays taken.
    struct stat st;
    if (::fstat(u.fd, &st) == 0 && st.st_size < reserved) {
        const int cut = ::ftruncate(u.fd, st.st_size);
        (void)cut;
    }
#else
    (void)u;
#endif
}

void flushDirect(Unit& u) {
    if (u.dCount == 0) return;
    const off_t at = (off_t)((u.dFirst - 1) * u.recl);
    const size_t bytes = (size_t)u.dCount * (size_t)u.recl;
    reserveAhead(u, at + (off_t)bytes);
    bool ok = writeAll(u.fd, u.dbuf.data(), bytes, at);
    int err = errno;
    u.dCount = 0;
    --table().pendingDirect;
    if (!ok) writeFailure(u, err);
}

// Before a direct read: what any unit wrote must be in its file, since a result file may be
// read on another unit while the unit writing it is still open.
void flushDirectWrites(Unit& u) {
    flushDirect(u);
    Table& t = table();
    if (t.pendingDirect == 0) return;
    for (auto& p : t.units)
        if (p && p->kind == Kind::Direct) flushDirect(*p);
}

// ---------------------------------------------------------------------------------------------
// Opening

void closeUnit(Unit& u) {
    if (u.kind == Kind::Seq) flushSeq(u);
    if (u.kind == Kind::Direct) flushDirect(u);
    releaseAhead(u);
    u.reserveOff = false;
    int fd = u.fd;
    bool check = fd >= 0 && !u.readOnly && !u.broken;
    // The unit is closed before a failure is reported, so the stop does not close it again.
    u.fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && check) {
        int err = errno;
        if (err != EINTR) writeFailure(u, err);
    }
    u.kind = Kind::Closed;
    u.readOnly = false;
    u.regular = false;
    u.broken = false;
    u.failed = false;
    u.name.clear();
    u.stageNo = -1;
    u.stagePending = false;
    u.hold = false;
    std::string().swap(u.held);
    u.pos = 0;
    u.atEnd = false;
    u.writing = false;
    std::vector<char>().swap(u.rbuf);
    u.rOff = 0;
    u.rLen = 0;
    u.rEof = false;
    std::string().swap(u.wbuf);
    u.wOff = 0;
    u.ringHead = 0;
    u.ringCount = 0;
    u.recl = 0;
    u.dFirst = 0;
    u.dCount = 0;
    std::vector<char>().swap(u.dbuf);
    std::vector<char>().swap(u.aBuf);
    u.aBlock.clear();
    u.aValid.clear();
    u.aEpoch.clear();
    u.aIndex.clear();
    u.aNext = 0;
    u.aHits = 0;
    u.aMisses = 0;
    u.aOff = false;
    ++table().writeEpoch;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'A' && x <= 'Z') x = (unsigned char)(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = (unsigned char)(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A path that exists and differs from `path` only in the letter case of its components; the
// first in sorted order where a directory holds several. Empty when there is none.
std::string caseVariant(const std::string& path) {
    std::string prefix = path.size() > 0 && path[0] == '/' ? "/" : "";
    size_t i = prefix.size();
    while (i <= path.size()) {
        size_t e = path.find('/', i);
        if (e == std::string::npos) e = path.size();
        std::string comp = path.substr(i, e - i);
        bool last = e >= path.size();
        if (!comp.empty()) {
            std::string cand = prefix + comp;
            struct stat st;
            if (::lstat(cand.c_str(), &st) != 0) {
                DIR* d = ::opendir(prefix.empty() ? "." : prefix.c_str());
                if (!d) return {};
                std::vector<std::string> hits;
                while (dirent* de = ::readdir(d))
                    if (sameIgnoringCase(de->d_name, comp)) hits.emplace_back(de->d_name);
                ::closedir(d);
                if (hits.empty()) return {};
                std::sort(hits.begin(), hits.end());
                cand = prefix + hits.front();
            }
            prefix = last ? cand : cand + "/";
        }
        if (last) break;
        i = e + 1;
    }
    struct stat st;
    if (::stat(prefix.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return {};
    return prefix;
}

int openScratch() {
    const char* dir = std::getenv("TMPDIR");
    std::string tmpl = std::string(dir && *dir ? dir : "/tmp") + "/scratchXXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return -1;
    // Unlinked at once: the file goes when the unit is closed or the run ends, however it ends.
    ::unlink(tmpl.c_str());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    return fd;
}

// Opens an output file for reading and writing; a file that cannot be written is not opened.
int openRw(const std::string& path, int extra, bool& readOnly) {
    readOnly = false;
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | extra, 0666);
}

// ---------------------------------------------------------------------------------------------
// Staged outputs

// The file that an output named `path` goes to when it is staged: the path itself (a regular
// file that can be written, or a name not yet taken), or the regular file a symbolic link
// names. Empty when the output is not staged.
std::string stageTarget(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? path : std::string();
    std::string target = path;
    if (S_ISLNK(st.st_mode)) {
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) return {};
        target = real;
        std::free(real);
        if (::stat(target.c_str(), &st) != 0) return {};
    }
    if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return {};
    return target;
}

int stagedIndex(const std::string& target) {
    const Table& t = table();
    for (size_t k = 0; k < t.staged.size(); ++k)
        if (!t.staged[k].placed && t.staged[k].target == target) return (int)k;
    return -1;
}

void forgetName(Staged& s) {
    if (s.slot < 0) return;
    char* p = stagedNames[s.slot];
    stagedNames[s.slot] = nullptr;
    std::free(p);
    s.slot = -1;
}

void keepName(Staged& s) {
    int k = 0;
    while (k < stagedNameCount && stagedNames[k]) ++k;
    if (k >= kStagedNames) return; // too many at once: a signal then leaves this one behind
    char* p = ::strdup(s.temp.c_str());
    if (!p) return;
    stagedNames[k] = p;
    if (k == stagedNameCount) stagedNameCount = k + 1;
    s.slot = k;
}

// Opens the temporary file of the output `target` (status `status`, shown as `shown`), a new one
// or, for an output staged before and closed since, the one it had. -1 with errno on failure.
int openStaged(const std::string& target, const std::string& shown, const Status& status,
               const bool& direct, int& index) {
    Table& t = table();
    if (t.guard) t.guard(shown);
    index = stagedIndex(target);
    if (index >= 0) {
        Staged& s = t.staged[(size_t)index];
        if (status == Status::Replace) s.status = Status::Replace;
        return ::open(s.temp.c_str(),
                      O_RDWR | O_CLOEXEC | (status == Status::Replace ? O_TRUNC : 0));
    }
    const size_t cut = target.rfind('/');
    const std::string dir = cut == std::string::npos ? std::string() : target.substr(0, cut + 1);
    const std::string base = cut == std::string::npos ? target : target.substr(cut + 1);
    std::string temp = dir + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // The output gets the permissions the file of its name has, or a new file would get.
    struct stat st;
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const int chmodded = ::fchmod(fd, mode);
    (void)chmodded;
    Staged s;
    s.target = target;
    s.temp = std::move(temp);
    s.shown = shown;
    s.status = status;
    s.direct = direct;
    keepName(s);
    t.staged.push_back(std::move(s));
    index = (int)t.staged.size() - 1;
    return fd;
}

// Puts staged output k in place: its temporary file renamed over the file of its name, or, for
// an output of status Unknown never written, dropped in favour of the file there.
void placeStaged(int k) {
    Table& t = table();
    if (!t.firstPlaced) {
        t.firstPlaced = true;
        if (t.beforeFirstPlace) t.beforeFirstPlace();
    }
    Staged& s = t.staged[(size_t)k];
    if (s.placed) return;
    s.placed = true;
    for (auto& p : t.units)
        if (p && p->stageNo == k) p->stagePending = false;
    struct stat st;
    const bool keepOld =
        s.status == Status::Unknown && !s.written && ::stat(s.target.c_str(), &st) == 0;
    const bool ok = keepOld || ::rename(s.temp.c_str(), s.target.c_str()) == 0;
    const int err = errno;
    if (!ok || keepOld) ::unlink(s.temp.c_str());
    forgetName(s);
    if (!ok) {
        for (auto& p : t.units)
            if (p && p->stageNo == k) dropOutput(*p);
        reportFailure(nullptr, s.shown, err);
    }
}

void stagedWrite(Unit& u) {
    Table& t = table();
    t.staged[(size_t)u.stageNo].written = true;
    if (t.resultsBegun) placeStaged(u.stageNo);
}

void endStage() {
    Table& t = table();
    for (auto& p : t.units)
        if (p) {
            p->stageNo = -1;
            p->stagePending = false;
        }
    for (Staged& s : t.staged) forgetName(s);
    t.staged.clear();
    t.staging = false;
    t.resultsBegun = false;
    t.firstPlaced = false;
    t.beforeFirstPlace = nullptr;
    t.guard = nullptr;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Interface

std::string osName(std::string_view name) {
    std::string s(trimRight(name));
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

bool fileExists(std::string_view name) {
    std::string path = osName(name);
    if (path.empty()) return false;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
    return !caseVariant(path).empty();
}

const std::string& lastError() { return table().lastError; }

WriteStopPause::WriteStopPause() { ++table().stopping; }
WriteStopPause::~WriteStopPause() { --table().stopping; }

bool takeWriteFailure() {
    Table& t = table();
    bool f = t.writeFailed;
    t.writeFailed = false;
    return f;
}

IoStat open(int unit, std::string_view name, Status status, Access access, int recl) {
    if (unit == kScreen || unit == kKeyboard || unit < 0) {
        setError(unitText(unit) + " cannot be opened on a file");
        return IoStat::Error;
    }
    if (access == Access::Direct && recl <= 0) {
        setError("direct-access file opened without a record length: " +
                 std::string(trimRight(name)));
        return IoStat::Error;
    }
    Unit& u = slot(unit);
    closeUnit(u);
    // What other units wrote must be in the file before it is opened again.
    flushAll();

    std::string shown(trimRight(name));
    std::string path = osName(name);
    std::string caseNote;
    bool readOnly = false;
    int fd = -1;
    int stageNo = -1;
    Table& t = table();
    if (t.staging && status == Status::Old && !path.empty()) {
        // An output of this stage read under its name: once the results have begun it is put in
        // place and read there; before, its temporary file is read.
        const int k = stagedIndex(stageTarget(path));
        if (k >= 0 && t.resultsBegun) placeStaged(k);
        if (k >= 0 && !t.resultsBegun) path = t.staged[(size_t)k].temp;
    }
    if (status == Status::Scratch) {
        shown = "scratch file";
        fd = openScratch();
        if (fd < 0) {
            setError(std::string("cannot create a scratch file: ") + std::strerror(errno));
            return IoStat::Error;
        }
    } else {
        if (path.empty()) {
            setError("file name is blank");
            return IoStat::Error;
        }
        struct stat st;
        bool exists = ::stat(path.c_str(), &st) == 0;
        if (exists && S_ISDIR(st.st_mode)) {
            setError("not a file: " + shown);
            return IoStat::Error;
        }
        switch (status) {
        case Status::Old:
            if (!exists) {
                std::string other = caseVariant(path);
                if (other.empty()) {
                    setError("file not found: " + shown);
                    return IoStat::Error;
                }
                path = other;
                caseNote = " Note; File " + shown + " opened as " + path + " (letter case differs)";
            }
            // Input files are only ever read: open them read-only.
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            readOnly = true;
            break;
        case Status::New:
        case Status::Replace:
        case Status::Unknown: {
            if (status == Status::New && exists) {
                setError("file already exists: " + shown);
                return IoStat::Error;
            }
            const std::string target = t.staging ? stageTarget(path) : std::string();
            if (!target.empty()) {
                fd = openStaged(target, shown, status, access == Access::Direct, stageNo);
                break;
            }
            fd = openRw(path,
                        status == Status::New       ? O_CREAT | O_EXCL
                        : status == Status::Replace ? O_CREAT | O_TRUNC
                                                    : O_CREAT,
                        readOnly);
            break;
        }
        case Status::Append:
            fd = openRw(path, O_CREAT, readOnly);
            break;
        case Status::Scratch:
            break;
        }
        if (fd < 0) {
            setError("cannot open " + shown + ": " + std::strerror(errno));
            return IoStat::Error;
        }
    }
    struct stat fst;
    u.kind = access == Access::Direct ? Kind::Direct : Kind::Seq;
    u.fd = fd;
    ++table().writeEpoch; // the open may have emptied a file that another unit reads
    u.readOnly = readOnly;
    u.regular = ::fstat(fd, &fst) == 0 && S_ISREG(fst.st_mode);
    u.name = std::move(shown);
    u.recl = access == Access::Direct ? recl : 0;
    u.stageNo = stageNo;
    u.stagePending = stageNo >= 0;
    if (status == Status::Append && u.regular) u.pos = fst.st_size;
    if (!caseNote.empty() && unit != 99 && isOpen(99)) writeLine(99, caseNote);
    return IoStat::Ok;
}

void openNull(int unit) {
    if (unit == kScreen || unit == kKeyboard || unit < 0) return;
    Unit& u = slot(unit);
    closeUnit(u);
    u.kind = Kind::Null;
    u.name = "null";
}

void holdLines(int unit) {
    Unit* u = find(unit);
    if (u && u->kind == Kind::Seq) u->hold = true;
}

bool holdsLines(int unit) {
    const Unit* u = find(unit);
    return u && u->hold;
}

void releaseLines(int unit) {
    Unit* u = find(unit);
    if (!u || !u->hold) return;
    u->hold = false;
    std::string text;
    text.swap(u->held);
    const std::string_view all(text);
    for (size_t p = 0; p < all.size();) {
        const size_t e = all.find('\n', p);
        putRecord(*u, all.substr(p, e - p));
        p = e + 1;
    }
}

std::string takeHeldLines(int unit) {
    Unit* u = find(unit);
    std::string text;
    if (!u) return text;
    u->hold = false;
    text.swap(u->held);
    return text;
}

void stageOpen(std::function<void()> beforeFirstPlace,
               std::function<void(std::string_view name)> guard) {
    Table& t = table();
    if (t.staging) stageClose();
    t.staging = true;
    t.resultsBegun = false;
    t.firstPlaced = false;
    t.beforeFirstPlace = std::move(beforeFirstPlace);
    t.guard = std::move(guard);
}

void stageResults() {
    Table& t = table();
    if (t.staging) t.resultsBegun = true;
}

void stageClose() {
    Table& t = table();
    if (!t.staging) return;
    // What the units wrote goes to the temporary files first.
    flushAll();
    if (!t.firstPlaced) {
        t.firstPlaced = true;
        if (t.beforeFirstPlace) t.beforeFirstPlace();
    }
    for (size_t k = 0; k < t.staged.size(); ++k) placeStaged((int)k);
    endStage();
}

void stageDrop() {
    Table& t = table();
    if (!t.staging) return;
    for (size_t k = 0; k < t.staged.size(); ++k) {
        Staged& s = t.staged[k];
        if (s.placed) continue;
        // Once results are written, the binary result files stay as one set, holding what the
        // run wrote, so that the months written can be reported.
        if (t.firstPlaced && s.direct) {
            placeStaged((int)k);
            continue;
        }
        s.placed = true;
        for (auto& p : t.units)
            if (p && p->stageNo == (int)k) dropOutput(*p);
        ::unlink(s.temp.c_str());
        forgetName(s);
    }
    endStage();
}

bool staging() { return table().staging; }

void removeStagedFiles() noexcept {
    const int n = stagedNameCount;
    for (int k = 0; k < n; ++k)
        if (const char* p = stagedNames[k]) ::unlink(p);
}

void close(int unit) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Screen || u->kind == Kind::Keyboard) {
        if (unit == kScreen) flush(kScreen);
        return;
    }
    closeUnit(*u);
}

void flush(int unit) {
    Unit* u = find(unit);
    if (!u) return;
    switch (u->kind) {
    case Kind::Seq:
        flushSeq(*u);
        break;
    case Kind::Direct:
        flushDirect(*u);
        break;
    case Kind::Screen:
        std::fflush(stdout);
        break;
    default:
        break;
    }
}

void flushAll() {
    Table& t = table();
    for (auto& p : t.units) {
        if (!p) continue;
        if (p->kind == Kind::Seq)
            flushSeq(*p);
        else if (p->kind == Kind::Direct)
            flushDirect(*p);
    }
    std::fflush(stdout);
}

void closeAll() {
    Table& t = table();
    for (auto& p : t.units)
        if (p && p->kind != Kind::Screen && p->kind != Kind::Keyboard) closeUnit(*p);
    std::fflush(stdout);
}

bool isOpen(int unit) {
    Unit* u = find(unit);
    return u && u->kind != Kind::Closed;
}

// Advisory locks are POSIX record locks over the whole file: the process holds them while any
// descriptor of the file stays open in it, and the system drops them when the process ends.
bool lockUnit(int unit, long& holder) {
    holder = 0;
    Unit* u = find(unit);
    if (!u || (u->kind != Kind::Seq && u->kind != Kind::Direct) || u->fd < 0) return true;
    // Only a file of the data set's own is locked: a device such as /dev/null is shared by every
    // process on the machine, and its lock would refuse unrelated runs.
    struct stat st {};
    if (::fstat(u->fd, &st) != 0 || !S_ISREG(st.st_mode)) return true;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (::fcntl(u->fd, F_SETLK, &fl) == 0) return true;
    // A file that cannot be locked at all (a device, a file system without locks) is run
    // without the lock; only a lock of another process refuses.
    if (errno != EACCES && errno != EAGAIN) return true;
    struct flock who {};
    who.l_type = F_WRLCK;
    who.l_whence = SEEK_SET;
    if (::fcntl(u->fd, F_GETLK, &who) == 0 && who.l_type != F_UNLCK) holder = (long)who.l_pid;
    return false;
}

long lockHolder(std::string_view name) {
    const std::string path = osName(name);
    if (path.empty()) return 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return 0;
    }
    struct flock who {};
    who.l_type = F_WRLCK;
    who.l_whence = SEEK_SET;
    long holder = 0;
    if (::fcntl(fd, F_GETLK, &who) == 0 && who.l_type != F_UNLCK) holder = (long)who.l_pid;
    ::close(fd);
    return holder;
}

IoStat backspace(int unit) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) {
        setError(unitText(unit) + " is not open");
        return IoStat::Error;
    }
    if (u->kind == Kind::Direct) {
        setError("backspace on the direct-access file " + u->name);
        return IoStat::Error;
    }
    if (u->kind == Kind::Seq) seqBackspace(*u);
    return IoStat::Ok;
}

IoStat rewind(int unit) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) {
        setError(unitText(unit) + " is not open");
        return IoStat::Error;
    }
    if (u->kind == Kind::Direct) {
        setError("rewind on the direct-access file " + u->name);
        return IoStat::Error;
    }
    if (u->kind == Kind::Seq) {
        stopWriting(*u);
        u->pos = 0;
        u->atEnd = false;
        u->ringHead = 0;
        u->ringCount = 0;
    }
    return IoStat::Ok;
}

IoStat readLine(int unit, std::string& line) {
    std::string_view v;
    IoStat st = nextRecord(slot(unit), v);
    if (st == IoStat::Ok) line.assign(v.data(), v.size());
    return st;
}

void writeLine(int unit, std::string_view line) {
    Unit* u = find(unit);
    if (!u) notOpenForWrite(unit);
    putRecord(*u, line);
}

RecordIn& recordsIn(int unit) { return slot(unit).in; }
RecordOut& recordsOut(int unit) { return slot(unit).out; }

namespace {
IoStat notOpenForRead(int unit) {
    setError(unitText(unit) + " is not open");
    return IoStat::Error;
}

// The status of a formatted or free-format read, with the error text when the engine failed.
IoStat finishRead(Unit& u, IoStat st, const std::string& err) {
    if (st == IoStat::Error && !u.failed)
        setError("read error in " + (u.name.empty() ? unitText(u.number) : u.name) +
                 (err.empty() ? std::string() : ": " + err));
    return st;
}
} // namespace

IoStat readFmtItems(int unit, std::string_view format, IoItem* items, int n) {
    Unit& u = slot(unit);
    if (u.kind == Kind::Closed) return notOpenForRead(unit);
    u.failed = false;
    std::string err;
    IoStat st = fmt::read(fmt::parse(format), items, n, u.in, &err);
    return finishRead(u, st, err);
}

void writeFmtItems(int unit, std::string_view format, const IoItem* items, int n) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) notOpenForWrite(unit);
    if (u->kind == Kind::Null) return;
    fmt::write(fmt::parse(format), items, n, u->out);
}

IoStat readListItems(int unit, IoItem* items, int n) {
    Unit& u = slot(unit);
    if (u.kind == Kind::Closed) return notOpenForRead(unit);
    u.failed = false;
    std::string err;
    IoStat st = listio::read(items, n, u.in, &err);
    return finishRead(u, st, err);
}

void writeListItems(int unit, const IoItem* items, int n) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) notOpenForWrite(unit);
    if (u->kind == Kind::Null) return;
    listio::write(items, n, u->out);
}

IoStat writeRecItems(int unit, int rec, const IoItem* items, int n) {
    ++table().writeEpoch;
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) notOpenForWrite(unit);
    if (u->kind == Kind::Null) return IoStat::Ok;
    if (u->kind != Kind::Direct) {
        setError("record write to " + unitText(unit) + ", which is not a direct-access file");
        return IoStat::Error;
    }
    if (u->readOnly) runtimeError("Write to " + u->name + ", which was opened as an input file");
    if (u->broken) return IoStat::Ok;
    if (u->stagePending) stagedWrite(*u);
    if (rec < 1) {
        setError("record " + std::to_string(rec) + " written to " + u->name);
        return IoStat::Error;
    }
    size_t bytes = itemBytes(items, n);
    size_t recl = (size_t)u->recl;
    if (bytes > recl) {
        setError("record of " + std::to_string(bytes) + " bytes is longer than the record length " +
                 std::to_string(recl) + ": " + u->name);
        return IoStat::Error;
    }
    char* dst;
    if (u->dCount > 0 && rec >= u->dFirst && rec < u->dFirst + u->dCount) {
        // A record already waiting in the buffer is written again.
        dst = u->dbuf.data() + (size_t)(rec - u->dFirst) * recl;
    } else {
        if (u->dCount > 0 &&
            (rec != u->dFirst + u->dCount || (size_t)(u->dCount + 1) * recl > kDirectChunk))
            flushDirect(*u);
        if (u->dCount == 0) {
            ++table().pendingDirect;
            u->dFirst = rec;
            if (u->dbuf.capacity() < std::max(kDirectChunk, recl))
                u->dbuf.reserve(std::max(kDirectChunk, recl));
        }
        // The buffer grows to the most it held (its new bytes cleared once) and keeps that size.
        const size_t at = (size_t)u->dCount * recl;
        if (u->dbuf.size() < at + recl) u->dbuf.resize(at + recl);
        ++u->dCount;
        dst = u->dbuf.data() + at;
    }
    // The record's tail after its items is cleared (the buffer may hold an older record there).
    std::memset(dst + bytes, 0, recl - bytes);
    packItems(dst, items, n);
    return IoStat::Ok;
}

// Reports read a structure's records month after month, and the next structure's the same way,
// so the records of neighbouring nodes are read again and again from the same places: records
// are read in blocks, kept in a number of slots. The bytes of record rec (bytes of them, whole
// within the file), or nullptr when the block cannot be read or the record is not whole in it:
// the plain read then tells what is wrong.
const char* aheadRecord(Unit& u, const int& rec, const size_t& bytes) {
    const size_t recl = (size_t)u.recl;
    if (u.aOff || recl == 0 || recl > kAheadMaxRecl) return nullptr;
    const size_t span = recl * kAheadRecords;
    const size_t slots = std::max<size_t>(1, kAheadBytes / span);
    const unsigned long long epoch = table().writeEpoch;
    const long long blk = (long long)(rec - 1) / kAheadRecords;
    int s;
    auto it = u.aIndex.find(blk);
    if (it != u.aIndex.end()) {
        s = it->second;
    } else {
        if (u.aBlock.size() < slots) {
            s = (int)u.aBlock.size();
            u.aBlock.push_back(-1);
            u.aValid.push_back(0);
            u.aEpoch.push_back(0);
            u.aBuf.resize(u.aBlock.size() * span);
        } else {
            s = u.aNext;
            u.aNext = (u.aNext + 1) % (int)slots;
            u.aIndex.erase(u.aBlock[(size_t)s]);
        }
        u.aBlock[(size_t)s] = blk;
        u.aEpoch[(size_t)s] = epoch - 1; // not read yet
        u.aIndex[blk] = s;
    }
    char* b = u.aBuf.data() + (size_t)s * span;
    if (u.aEpoch[(size_t)s] == epoch) {
        ++u.aHits;
    } else {
        // Reads that seldom meet a block again (a pattern wider than the slots) are better made
        // one record at a time.
        if (++u.aMisses % 4096 == 0 && u.aHits < u.aMisses) {
            u.aOff = true;
            std::vector<char>().swap(u.aBuf);
            u.aBlock.clear();
            u.aValid.clear();
            u.aEpoch.clear();
            u.aIndex.clear();
            return nullptr;
        }
        flushDirectWrites(u);
        const ssize_t k = readAt(u.fd, b, span, (off_t)blk * (off_t)span);
        if (k < 0) {
            u.aValid[(size_t)s] = 0;
            return nullptr;
        }
        u.aValid[(size_t)s] = (size_t)k;
        u.aEpoch[(size_t)s] = table().writeEpoch;
    }
    const size_t at = (size_t)((long long)(rec - 1) % kAheadRecords) * recl;
    if (at + bytes > u.aValid[(size_t)s]) return nullptr;
    return b + at;
}

IoStat readRecItems(int unit, int rec, IoItem* items, int n) {
    Unit* u = find(unit);
    if (!u || u->kind == Kind::Closed) {
        setError(unitText(unit) + " is not open");
        return IoStat::Error;
    }
    if (u->kind == Kind::Null) return IoStat::End;
    if (u->kind != Kind::Direct) {
        setError("record read from " + unitText(unit) + ", which is not a direct-access file");
        return IoStat::Error;
    }
    size_t bytes = itemBytes(items, n);
    if (rec < 1 || bytes > (size_t)u->recl) {
        setError(rec < 1 ? "record " + std::to_string(rec) + " read from " + u->name
                         : "read of " + std::to_string(bytes) + " bytes from records of " +
                               std::to_string(u->recl) + ": " + u->name);
        return IoStat::Error;
    }
    if (bytes > 0) {
        if (const char* p = aheadRecord(*u, rec, bytes)) {
            unpackItems(p, items, n);
            return IoStat::Ok;
        }
    }
    flushDirectWrites(*u);
    off_t off = (off_t)(rec - 1) * u->recl;
    std::vector<char>& buf = table().scratch;
    if (buf.size() < bytes + 1) buf.resize(std::max<size_t>(bytes + 1, 256));
    // With no items, one byte still tells whether the record exists.
    size_t want = bytes > 0 ? bytes : 1;
    ssize_t k = readAt(u->fd, buf.data(), want, off);
    if (k < 0) {
        setError("read error on " + u->name + ": " + std::strerror(errno));
        return IoStat::Error;
    }
    if (k == 0) {
        setError("record " + std::to_string(rec) + " lies beyond the end of " + u->name);
        return IoStat::End;
    }
    if ((size_t)k < want) {
        setError("record " + std::to_string(rec) + " is cut short at the end of " + u->name);
        return IoStat::Error;
    }
    unpackItems(buf.data(), items, n);
    return IoStat::Ok;
}

IoStat readRecBlock(int unit, int rec, int count, char* dst, int& got) {
    got = 0;
    Unit* u = find(unit);
    if (!u || u->kind != Kind::Direct) {
        setError(unitText(unit) + " is not a direct-access file that is open");
        return IoStat::Error;
    }
    if (rec < 1 || count < 0) {
        setError("records " + std::to_string(rec) + " to " + std::to_string(rec + count - 1) +
                 " read from " + u->name);
        return IoStat::Error;
    }
    if (count == 0) return IoStat::Ok;
    flushDirectWrites(*u);
    const size_t recl = (size_t)u->recl;
    const ssize_t k = readAt(u->fd, dst, recl * (size_t)count, (off_t)(rec - 1) * (off_t)recl);
    if (k < 0) {
        setError("read error on " + u->name + ": " + std::strerror(errno));
        return IoStat::Error;
    }
    got = (int)((size_t)k / recl);
    return IoStat::Ok;
}

int recordLength(int unit) {
    Unit* u = find(unit);
    return u && u->kind == Kind::Direct ? u->recl : 0;
}

unsigned long long directEpoch() { return table().writeEpoch; }

void captureScreen(std::string* sink) {
    std::fflush(stdout);
    table().screenSink = sink;
}

void keyboardFromText(const std::string* text) {
    Table& t = table();
    t.kbText = text;
    t.kbPos = 0;
}

// ---------------------------------------------------------------------------------------------
// Internal files

namespace {
// Takes the one line of an internal write.
class LineOut final : public RecordOut {
  public:
    void put(std::string_view line) override {
        if (lines_++ > 0) runtimeError("End of record in an internal write");
        line_.assign(line.data(), line.size());
    }
    void reset() {
        lines_ = 0;
        line_.clear();
    }
    std::string& line() { return line_; }

  private:
    int lines_ = 0;
    std::string line_;
};
} // namespace

std::string formatLineItems(std::string_view format, const IoItem* items, int n) {
    static LineOut out;
    out.reset();
    fmt::write(fmt::parse(format), items, n, out);
    return out.line();
}

IoStat readListTextItems(std::string_view text, IoItem* items, int n) {
    TextRecords in(text, true);
    std::string err;
    IoStat st = listio::read(items, n, in, &err);
    if (st == IoStat::Error) setError("read error in an internal file: " + err);
    return st;
}

IoStat readFmtTextItems(std::string_view text, std::string_view format, IoItem* items, int n) {
    TextRecords in(text, true);
    std::string err;
    IoStat st = fmt::read(fmt::parse(format), items, n, in, &err);
    if (st == IoStat::Error) setError("read error in an internal file: " + err);
    return st;
}

} // namespace io
