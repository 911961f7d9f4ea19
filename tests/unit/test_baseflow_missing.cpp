// The baseflow's missing-step test: a step's volume less a half that truncates to -999 af marks
// a missing step. It is tested on the real number, so that any flow, however large, is safe.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "baseflow/baseflow.h"

namespace {

// The test as the conversion to an integer gives it, for volumes an integer holds.
bool byConversion(float q, float f) { return (int)(q * f - 0.5f) == -999; }

// Every real number from -1001 to -997 (about 330000 of them), with the factors of a file in
// acre-feet (1) and of a monthly and a daily step: the same steps are missing as by the
// conversion, the two ends of (-1000, -999] included.
TEST(BaseflowMissing, MarksTheSameStepsAsTheConversionForEveryVolumeAnIntegerHolds) {
    for (const float f : {1.0f, 1.9835f * 31.0f, 1.9835f, 0.5f}) {
        SCOPED_TRACE(f);
        int missing = 0;
        for (float v = -1001.0f; v <= -997.0f; v = std::nextafter(v, 0.0f)) {
            const float q = v / f;
            ASSERT_EQ(missingStep(q, f), byConversion(q, f)) << "q " << q;
            missing += missingStep(q, f) ? 1 : 0;
        }
        EXPECT_GT(missing, 0);
    }
    // The ends: a volume of -999.5 af (less a half: -1000) is not missing, -998.5 (-999) is.
    EXPECT_FALSE(missingStep(-999.5f, 1.0f));
    EXPECT_TRUE(missingStep(-998.5f, 1.0f));
    EXPECT_TRUE(missingStep(-999.0f, 1.0f));
    EXPECT_FALSE(missingStep(-998.4f, 1.0f));
}

// Volumes no integer holds (where the conversion is undefined) are flows, not missing steps.
TEST(BaseflowMissing, VolumesBeyondTheIntegersAreNotMissing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const float q : {3.0e9f, -3.0e9f, 1.0e38f, -1.0e38f, inf, -inf, nan}) {
        SCOPED_TRACE(q);
        EXPECT_FALSE(missingStep(q, 1.0f));
    }
    // A daily factor of 1e20 af per cfs: 100 cfs is 1e22 af, a flow.
    EXPECT_FALSE(missingStep(100.0f, 1.0e20f));
    EXPECT_FALSE(missingStep(-100.0f, 1.0e20f));
}

} // namespace
