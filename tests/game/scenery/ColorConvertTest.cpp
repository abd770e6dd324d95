// The conversion is checked against values worked out by hand from its own arithmetic, with
// inputs whose steps are exact in 32-bit floats, so any change of formula or branch shows.
#include "game/scenery/ColorConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/scenery/MultiColorPalette.h"

namespace game {
namespace {

using engine::Color;

// Channels may differ by a few rounding steps of a float, while alpha must be exactly 1. The alpha
// of `expected` is ignored, so the tables can leave it out.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, 1.0f);
}

TEST(ColorConvert, HSVToRGBFollowsTheSextantTable) {
    const float inf = std::numeric_limits<float>::infinity();
    // Worked for sextant 0: h × 6 = 0.75, so the sextant is 0 and the fraction 0.75. The low
    // channel is 0.8 × (1 - 0.5) = 0.4 and the rising one 0.8 × (1 - 0.5 × 0.25) = 0.7. Sextants
    // -1 and 6 stand in for 5 and 0; beyond them the result is black. Zero saturation returns the
    // value before the clamp, which is why 1.5 survives.
    struct Case {
        const char* name;
        float h, s, v;
        Color rgb;
    } cases[] = {
        {"grey keeps its value", 0.5f, 0, 0.3f, {0.3f, 0.3f, 0.3f}},
        {"grey is not clamped", 0.2f, 0, 1.5f, {1.5f, 1.5f, 1.5f}},
        {"no value is black", 0.4f, 1, 0, {0, 0, 0}},
        {"red", 0, 1, 1, {1, 0, 0}},
        {"sextant 0", 0.125f, 0.5f, 0.8f, {0.8f, 0.7f, 0.4f}},
        {"sextant 1", 0.25f, 0.5f, 0.8f, {0.6f, 0.8f, 0.4f}},
        {"green", 1.0f / 3, 1, 1, {0, 1, 0}},
        {"sextant 2", 0.375f, 0.5f, 0.8f, {0.4f, 0.8f, 0.5f}},
        {"sextant 3", 0.625f, 0.5f, 0.8f, {0.4f, 0.5f, 0.8f}},
        {"blue", 2.0f / 3, 1, 1, {0, 0, 1}},
        {"sextant 4", 0.75f, 0.5f, 0.8f, {0.6f, 0.4f, 0.8f}},
        {"sextant 5", 0.875f, 0.5f, 0.8f, {0.8f, 0.4f, 0.7f}},
        {"hue 1 wraps to red", 1, 1, 1, {1, 0, 0}},
        {"just below 0 wraps", -0.125f, 0.5f, 0.8f, {0.8f, 0.4f, 0.7f}},
        {"sextant 6 wraps", 1.125f, 0.5f, 0.8f, {0.8f, 0.7f, 0.4f}},
        {"hue 2 is outside the table", 2, 1, 1, {0, 0, 0}},
        {"below -1/6 is outside", -0.25f, 1, 1, {0, 0, 0}},
        {"from 7/6 up is outside", 1.2f, 1, 1, {0, 0, 0}},
        {"infinite hue", inf, 1, 1, {0, 0, 0}},
        {"not a number", std::nanf(""), 1, 1, {0, 0, 0}},
        {"over-bright is clamped", 0, 1, 2, {1, 0, 0}},
        {"over-saturated is clamped", 0, 2, 1, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(ColorConvert::HSVToRGB(c.h, c.s, c.v), c.rgb);
    }
}

// -0.1 × 6 = -0.6 and 0.9 × 6 = 5.4 both lie 0.4 into their sextant, so blue falls to 1 - 0.4 =
// 0.6. Tenths are not exact in binary, hence the tolerances.
TEST(ColorConvert, NegativeHueMatchesItsTurnBelowOne) {
    Color below = ColorConvert::HSVToRGB(-0.1f, 1, 1);
    Color turn = ColorConvert::HSVToRGB(0.9f, 1, 1);
    EXPECT_NEAR(below.r, turn.r, 1e-6f);
    EXPECT_NEAR(below.g, turn.g, 1e-6f);
    EXPECT_NEAR(below.b, turn.b, 1e-5f);
    EXPECT_NEAR(below.b, 0.6f, 1e-5f);
}

TEST(ColorConvert, RGBToHSVPicksTheDominantChannelWithTiesToRedThenGreen) {
    // Worked for muted teal: green leads with 0.8 and the spread is 0.6, so h = (2 + (0.6 - 0.2) /
    // 0.6) / 6 = 0.4444 and s = 0.6 / 0.8 = 0.75. For magenta the red branch gives -1/6, and a
    // full turn added makes it 5/6.
    struct Case {
        const char* name;
        Color rgb;
        float h, s, v;
    } cases[] = {
        {"white: red branch, no spread", {1, 1, 1}, 0, 0, 1},
        {"black", {0, 0, 0}, 0, 0, 0},
        {"grey", {0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {"blue", {0, 0, 1}, 2.0f / 3, 1, 1},
        {"cyan ties go to green", {0, 1, 1}, 0.5f, 1, 1},
        {"yellow ties go to red", {1, 1, 0}, 1.0f / 6, 1, 1},
        {"magenta ties go to red and wrap", {1, 0, 1}, 5.0f / 6, 1, 1},
        {"orange", {1, 0.5f, 0}, 1.0f / 12, 1, 1},
        {"muted teal", {0.2f, 0.8f, 0.6f}, 0.4444444f, 0.75f, 0.8f},
        {"alpha is ignored", {0, 0, 1, 0}, 2.0f / 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // -1 is outside the range of all three results, so an output that a branch forgets to
        // write fails the check, even for black, where zeros are expected.
        float h = -1, s = -1, v = -1;
        ColorConvert::RGBToHSV(c.rgb, h, s, v);
        EXPECT_FLOAT_EQ(h, c.h);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(v, c.v);
    }
}

// Red starts at hue 0, so one turn gives 0.618034. The second gives 1.236068, which wraps to
// 0.236068, while saturation and value stay at 1.
TEST(ColorConvert, GoldenRatioTurnsTheHueAndWrapsAtOne) {
    float h = 0, s = 0, v = 0;
    Color once = MultiColorPalette::GoldenRatioColor({1, 0, 0});
    ColorConvert::RGBToHSV(once, h, s, v);
    EXPECT_NEAR(h, 0.618034f, 1e-5f);
    EXPECT_FLOAT_EQ(s, 1);
    EXPECT_FLOAT_EQ(v, 1);
    ColorConvert::RGBToHSV(MultiColorPalette::GoldenRatioColor(once), h, s, v);
    EXPECT_NEAR(h, 2 * 0.618034f - 1, 1e-5f);
}

}  // namespace
}  // namespace game
