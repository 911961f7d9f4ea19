// Placeholders for the yearly check tables and the preliminary reach data, which are built in
// their own branches; this file goes when those routines are merged. They write nothing, so a
// check run here leaves *.xcb, *.xcd, *.xci, *.xcw, *.xtb and *.xrh as created (empty).
#include "check.h"

void ouflow(const int& ip) { (void)ip; }

void outrch(const int& nreach) { (void)nreach; }
