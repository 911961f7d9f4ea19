// The unit table: numbered logical files. Sequential formatted text files (one record a line),
// direct-access binary files with fixed-length records, the screen (unit 6), the keyboard
// (unit 5) and null connections whose writes are discarded.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "fmt.h"
#include "iorecord.h"
#include "ioitem.h"
#include "listio.h"

namespace io {

enum class Status { Old, New, Replace, Unknown, Scratch, Append };
enum class Access { Sequential, Direct };

constexpr int kKeyboard = 5;
constexpr int kScreen = 6;

// Opens `name` on `unit` (closing whatever the unit had open first). Sequential files are
// formatted; direct files are unformatted with records of `recl` bytes.
// Old: the file must exist. New: it must not. Replace: created or emptied. Unknown: opened
// without emptying, or created; the first write cuts the file after the line written.
// Scratch: an unnamed temporary file (the name is ignored). Append: opened without emptying, or
// created; the lines written go after its last line.
// An Old file that does not exist under its exact name is opened under a name in the same
// directory that differs only in letter case, and the log (unit 99) says so.
IoStat open(int unit, std::string_view name, Status status, Access access = Access::Sequential,
            int recl = 0);
// Connects `unit` to nothing: writes are discarded, reads give End.
void openNull(int unit);

// Held lines: while a sequential unit holds its lines, what is written to it is kept in memory
// and its file stays as it was. releaseLines writes the lines kept, as if they were written now,
// and ends the hold; takeHeldLines ends it and gives them back unwritten, each followed by '\n'.
// Closing the unit drops what it held.
void holdLines(int unit);
bool holdsLines(int unit);
void releaseLines(int unit);
std::string takeHeldLines(int unit);

// Staged outputs. While a stage is open, an output opened with status New, Replace or Unknown on
// a regular file (or a name that does not exist yet, or a symbolic link to a regular file) is
// written to a temporary file in the same directory, and the file of its name stays as it was;
// an input opened under that name reads the temporary file. The output is put in place (its
// temporary file renamed over the file of its name) at its first write after stageResults, or
// when the stage closes; an output of status Unknown that was never written then leaves the file
// there as it was. Before the first output is put in place, beforeFirstPlace runs (the removal
// of an earlier run's outputs). guard is called with the name of every output staged, before it
// is opened, and may stop the run. Outputs on devices, pipes, files that cannot be written and
// dangling links are opened as outside a stage.
//   stageOpen    the mode starts; the hooks may be empty
//   stageResults the mode has read and checked its input: from now on a write puts an output in
//                place
//   stageClose   the mode has ended well: every output still staged is put in place
//   stageDrop    the run fails: every output still staged is dropped (its temporary file
//                removed, the file of its name left as it was); those in place stay, and once
//                one is in place the direct-access outputs (the binary results, a set) are put
//                in place with what they hold
// A rename that fails is reported as a failed write (below).
void stageOpen(std::function<void()> beforeFirstPlace,
               std::function<void(std::string_view name)> guard);
void stageResults();
void stageClose();
void stageDrop();
bool staging();
// Removes the temporary files of the outputs still staged; safe in a signal handler, for a run
// that ends on a signal or a fault.
void removeStagedFiles() noexcept;
// Description of the last failure of an operation of this layer.
const std::string& lastError();

// Failed writes: a write, flush or close of an output file that fails writes
// " Problem writing file <name>: <system's reason>" to the screen and the log (unit 99, unless
// that is the file) and stops the run with status 1. The unit drops its output from then on.
// While a WriteStopPause lives (the run stop and the error report flush every unit this way) a
// failure is reported without stopping; takeWriteFailure() then tells the stop to end with
// status 1. It says whether a write failed since it was last called.
class WriteStopPause {
  public:
    WriteStopPause();
    ~WriteStopPause();
    WriteStopPause(const WriteStopPause&) = delete;
    WriteStopPause& operator=(const WriteStopPause&) = delete;
};
bool takeWriteFailure();

void close(int unit);       // flushes; a unit that is not open is left alone
void flush(int unit);
void flushAll();            // every unit, the screen included
void closeAll();            // every unit but the screen and the keyboard
bool isOpen(int unit);
// Advisory lock: takes an exclusive lock on the file open on `unit`, held while the unit stays
// open and dropped when the process ends. False when another process holds a lock on the file;
// holder then receives its process id (0 when it is not known). A file that cannot be locked at
// all (a device) counts as locked.
bool lockUnit(int unit, long& holder);
// The process id of another process that holds a lock on the file `name`; 0 when none does or
// there is no such file. Opens the file for reading only and changes nothing in it; not for a
// file this process has locked, whose lock the closing of that descriptor would drop.
long lockHolder(std::string_view name);
bool fileExists(std::string_view name);
// The name handed to the operating system: trailing blanks removed, '\' turned into '/'.
std::string osName(std::string_view name);

// Back to the start of the line read last; after End it does not move but only clears the End,
// so the next read gives End again.
IoStat backspace(int unit);
IoStat rewind(int unit);

// Sequential records: one a line, a trailing CR dropped, a UTF-8 byte-order mark at the start of
// the file dropped, a final Ctrl-Z taken as the end. A read at the end gives End, and so does
// every further read until backspace or rewind. Writing to a unit that is not open is a
// programming error and ends the run; a null unit takes the writes and drops them.
IoStat readLine(int unit, std::string& line);
void writeLine(int unit, std::string_view line);
RecordIn& recordsIn(int unit);
RecordOut& recordsOut(int unit);

IoStat readFmtItems(int unit, std::string_view format, IoItem* items, int n);
void writeFmtItems(int unit, std::string_view format, const IoItem* items, int n);
IoStat readListItems(int unit, IoItem* items, int n);
void writeListItems(int unit, const IoItem* items, int n);

// Direct-access records (1-based record numbers). Items are packed back to back,
// little-endian, texts as their raw characters; a write pads the record with zero bytes.
IoStat writeRecItems(int unit, int rec, const IoItem* items, int n);
IoStat readRecItems(int unit, int rec, IoItem* items, int n);
// Block reads of direct-access records: the raw bytes of records rec .. rec + count - 1 into dst
// (room for count x the record length) with one read, after every record written on any unit is
// in its file. got receives the whole records read (fewer at the end of the file). Error when
// the unit is not a direct-access file open for reading or the read fails; the reasons go to
// lastError(). The records' items are packed as readRecItems unpacks them.
IoStat readRecBlock(int unit, int rec, int count, char* dst, int& got);
// The record length of the direct-access file open on unit (0 when none is).
int recordLength(int unit);
// Moves on every direct-access write and every open or close: records read before it may have
// changed since.
unsigned long long directEpoch();

// Test hooks: screen output collected into a string instead of standard output, and keyboard
// input taken from a text instead of standard input. nullptr restores the console.
void captureScreen(std::string* sink);
void keyboardFromText(const std::string* text);

template <class... A> IoStat readFmt(int unit, std::string_view format, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
        return readFmtItems(unit, format, nullptr, 0);
    } else {
        IoItem it[] = {toIoItem(a)...};
        return readFmtItems(unit, format, it, (int)sizeof...(A));
    }
}
template <class... A> void writeFmt(int unit, std::string_view format, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        writeFmtItems(unit, format, nullptr, 0);
    } else {
        const IoItem it[] = {toIoItem(a)...};
        writeFmtItems(unit, format, it, (int)sizeof...(A));
    }
}
template <class... A> IoStat readList(int unit, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
        return readListItems(unit, nullptr, 0);
    } else {
        IoItem it[] = {toIoItem(a)...};
        return readListItems(unit, it, (int)sizeof...(A));
    }
}
template <class... A> void writeList(int unit, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        writeListItems(unit, nullptr, 0);
    } else {
        const IoItem it[] = {toIoItem(a)...};
        writeListItems(unit, it, (int)sizeof...(A));
    }
}
template <class... A> IoStat writeRec(int unit, int rec, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        return writeRecItems(unit, rec, nullptr, 0);
    } else {
        const IoItem it[] = {toIoItem(a)...};
        return writeRecItems(unit, rec, it, (int)sizeof...(A));
    }
}
template <class... A> IoStat readRec(int unit, int rec, A&&... a) {
    if constexpr (sizeof...(A) == 0) {
        return readRecItems(unit, rec, nullptr, 0);
    } else {
        IoItem it[] = {toIoItem(a)...};
        return readRecItems(unit, rec, it, (int)sizeof...(A));
    }
}

// Internal files: a formatted write into a text (the one line written, padded with blanks; a
// longer line is an error), a formatted line built as a string, and reads from a text.
std::string formatLineItems(std::string_view format, const IoItem* items, int n);
template <class... A> std::string formatLine(std::string_view format, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        return formatLineItems(format, nullptr, 0);
    } else {
        const IoItem it[] = {toIoItem(a)...};
        return formatLineItems(format, it, (int)sizeof...(A));
    }
}
template <int N, class... A> void formatToString(FStr<N>& dst, std::string_view format, const A&... a) {
    std::string s = formatLine(format, a...);
    if (s.size() > (size_t)N) runtimeError("End of record in an internal write");
    dst = s;
}
IoStat readListTextItems(std::string_view text, IoItem* items, int n);
IoStat readFmtTextItems(std::string_view text, std::string_view format, IoItem* items, int n);
template <class... A> IoStat readListText(std::string_view text, A&&... a) {
    IoItem it[] = {toIoItem(a)...};
    return readListTextItems(text, it, (int)sizeof...(A));
}
template <class... A> IoStat readFmtText(std::string_view text, std::string_view format, A&&... a) {
    IoItem it[] = {toIoItem(a)...};
    return readFmtTextItems(text, format, it, (int)sizeof...(A));
}

} // namespace io
