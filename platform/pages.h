// Zero-filled memory for large tables straight from the operating system: the pages are mapped
// on first touch, so a table costs memory only where values are written, and clearing hands the
// pages back instead of writing zeros over them. The C library's own allocator would serve a
// large request from its heap after the first free and zero it eagerly.
#pragma once

#include <cstddef>

// Size from which a table gets its own pages. Most of the tables dimensioned from the limits are
// of this size or more and stay mostly zero in a small data set; a table mapped alone costs at
// most one page of slack.
constexpr std::size_t kLargeTableBytes = std::size_t(64) << 10;

// `bytes` of zeros on fresh pages; nullptr when the system has no memory for them.
void* mapZeroPages(std::size_t bytes);
// Gives the pages of a block from mapZeroPages back to the system.
void unmapPages(void* p, std::size_t bytes);
// Every byte of a block from mapZeroPages back to zero, without touching its pages; false
// when the system refused (the caller then clears it by writing).
bool rezeroPages(void* p, std::size_t bytes);
