#pragma once

#include <gtest/gtest.h>

#include "engine/math/Vec.h"

namespace testing_support {

/// Expects each component of `actual` within `tolerance` of `expected`; a failure names the
/// caller's line (the builtins, not std::source_location, which clang 14 cannot compile).
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f,
                       const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    testing::ScopedTrace trace(file, line, "ExpectNear");
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
