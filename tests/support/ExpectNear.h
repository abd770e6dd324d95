#pragma once

#include <gtest/gtest.h>

#include <source_location>

#include "engine/math/Vec.h"

namespace testing_support {

/// Expects each component of `actual` within `tolerance` of `expected`; a failure names the
/// caller's line.
inline void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f,
                       std::source_location where = std::source_location::current()) {
    testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "ExpectNear");
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace testing_support
