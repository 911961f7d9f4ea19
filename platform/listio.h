// Free-format ("list-directed") reads and writes.
#pragma once

#include <string>

#include "iorecord.h"
#include "ioitem.h"

namespace listio {

// Reads the items from the records of `in`: values separated by blanks, commas, tabs or line
// ends, quoted texts, repeat counts r*v and r*, null values, '/' ending the read. After the last
// item the rest of its line is dropped. End before or in the middle of the list gives End (the
// items already read keep their new values); a value that does not fit its item gives Error.
IoStat read(IoItem* items, int n, RecordIn& in, std::string* err = nullptr);

// Writes the items as one line, starting with one blank.
void write(const IoItem* items, int n, RecordOut& out);

} // namespace listio
