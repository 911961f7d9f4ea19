// Structure reports and the common output header.
#pragma once

#include "platform/platform.h"
#include "state/common.h"

// Writes the common '#' header block of a text output on unit nout: the output's suffix and
// description from the table of output descriptions at slot nx (1 to 70), the two title lines of
// the control file, the program's version, the run's date and time and the time step. itype
// selects the header kind: 1 the standard header (12 lines); 2 the standard header with a period
// table (16 lines); 0 a yearly table header of 12 months and a total (16 lines); -1 and -2 a
// daily table header of 31 days and a total (15 lines), with the daily unit label (-1) or the
// temporary daily file's (-2). Kinds 0, -1, -2 and 2 end with a period line that a time-series
// reader can take as a file header. Any other kind writes nothing.
void outtop(const int& nout, const int& itype, const int& nx);
