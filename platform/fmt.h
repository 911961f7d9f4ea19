// The format engine: records read and written from format strings such as
// "(a12,a24,a12,1x,12x,1x,f8.0)". Each format is parsed once and cached.
#pragma once

#include <string>
#include <string_view>

#include "iorecord.h"
#include "ioitem.h"

namespace fmt {

struct Format; // parsed form, owned by the cache

// The parsed form of `text`; a malformed format is a programming error and ends the run.
const Format& parse(std::string_view text);

// Writes the items as the format says, handing each finished line to `out`.
// A descriptor given the wrong item type is a programming error and ends the run.
// A write whose items fit one pass through the format goes by the format's layout, compiled once
// into a list of fields and written by the field writers (fields.h); others, and every write on
// the plain path (writePlain()), by the general engine, writeGeneral, which gives the same
// characters.
void write(const Format& f, const IoItem* items, int n, RecordOut& out);
void writeGeneral(const Format& f, const IoItem* items, int n, RecordOut& out);

// Reads the items from the records of `in` as the format says. On Error `err` (when given)
// gets a short description.
IoStat read(const Format& f, IoItem* items, int n, RecordIn& in, std::string* err = nullptr);

// Numeric field conversions of a formatted read (exposed for the readers that take a field
// apart themselves). `field` is the w columns of the field.
IoStat readIntField(std::string_view field, long long& v, bool eightByte = false);
IoStat readRealField(std::string_view field, int d, float& v);
IoStat readRealField(std::string_view field, int d, double& v);

// Field renderings of a formatted write.
void putInt(std::string& out, long long v, int w, int m);
void putReal(std::string& out, double v, int w, int d);

} // namespace fmt
