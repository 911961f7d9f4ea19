// The frame of the report tests: the clock fixed, so the header's date and time are known, the
// month names, and a one-year study in the calendar year.
#pragma once

#include "support.h"

namespace reportsupport {

inline const LocalTime kWhen = {2031, 3, 5, 7, 4, 9, 0};

class ReportTest : public testsupport::ModelTest {
  protected:
    void SetUp() override {
        ModelTest::SetUp();
        fixLocalTime(&kWhen);
        static const char* mon[13] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL",
                                      "AUG", "SEP", "OCT", "NOV", "DEC", "TOT"};
        for (int m = 1; m <= 13; ++m) charx.xmonam(m) = std::string(mon[m - 1]) + " ";
    }
    void TearDown() override {
        fixLocalTime(nullptr);
        ModelTest::TearDown();
    }
    // The year 1990 in the calendar year, in the units labelled cunitm; the control file's two
    // titles; factor 1.9835 and output factors 1; no header records before the data.
    static void oneYearStudy(const char* cunitm) {
        names.cyr1 = "  CYR";
        names.cunitm = cunitm;
        sy1c.headin1(1) = "Title one";
        sy1c.headin1(2) = "Title two";
        ind.iystr = ind.iystr0 = 1990;
        ind.iyend = 1990;
        ind.numtop = 0;
        ind.factor = 1.9835f;
        for (int m = 1; m <= 12; ++m) ind.fmo(m) = 1.0f;
        ind.ftot = 1.0f;
    }
};

} // namespace reportsupport
