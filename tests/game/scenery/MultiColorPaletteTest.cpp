/*
 * Checks which colours a palette generates from its input entries, in what order, and how the
 * random choices behave. Generate replaces the output list: for an entry it adds a run of rising
 * saturation and a run of rising brightness, then the optional inverted and golden ratio colours,
 * and may finally reduce the result to a random sublist. The random numbers come from the engine's
 * shared generator, so a test that needs a repeatable result seeds it just before calling
 * Generate. Elsewhere the entries use equal minimum and maximum scales, which makes the runs
 * independent of the draw.
 */
#include "game/scenery/MultiColorPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/scenery/ColorConvert.h"

namespace game {
namespace {

using engine::Color;

ProceduralColor Orange() {
    ProceduralColor entry;
    entry.color = {1, 0.5f, 0, 1};
    entry.minSaturation = entry.maxSaturation = 0.8f;  // fixed scales: the runs can be worked out
    entry.minBrightnessValue = entry.maxBrightnessValue = 0.5f;
    return entry;
}

// Allows for rounding in the three colour channels, but alpha has to match exactly.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f && std::fabs(a.b - b.b) < 1e-5f &&
           a.a == b.a;
}

TEST(MultiColorPalette, OneColourAddsSaturationRunBrightnessRunInvertedAndGoldenInThatOrder) {
    MultiColorPalette palette;
    palette.inputColors = {Orange()};
    palette.addInvertedColor = palette.addGoldenRatioColor = true;
    palette.outputColors = {{0.1f, 0.2f, 0.3f, 1}};  // stale colours are dropped
    engine::Random::Seed(7);
    palette.Generate();

    // Eight saturation steps, eight brightness steps, one inverted and one golden ratio colour: 8
    // + 8 + 1 + 1. The stale entry set above would make it 19.
    ASSERT_EQ(palette.outputColors.size(), 18u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        float h = 0, s = 0, v = 0;
        ColorConvert::RGBToHSV(palette.outputColors[i], h, s, v);
        EXPECT_NEAR(s, 0.8f / 8 * i, 1e-5f);  // saturation scaled by s × i / n
        EXPECT_FLOAT_EQ(v, 1);
        float level = 0.5f / 8 * static_cast<float>(i);  // brightness: RGB scaled directly
        // At i = 4 the level is 0.5 / 8 × 4 = 0.25, so orange (1, 0.5, 0) becomes (0.25, 0.125,
        // 0).
        EXPECT_TRUE(Near(palette.outputColors[8 + i], {level, 0.5f * level, 0, 1}));
    }
    EXPECT_TRUE(Near(palette.outputColors[0], {1, 1, 1, 1}));  // the first is the grey of the value
    EXPECT_TRUE(Near(palette.outputColors[8], {0, 0, 0, 1}));  // and black
    Color inverted = palette.outputColors[16];
    // The inverted colour comes from a brightness step picked at random, so a match with any of
    // the eight is accepted.
    bool invertsOne = false;
    for (int i = 8; i < 16; ++i)
        invertsOne = invertsOne || Near(inverted, MultiColorPalette::InvertColor(palette.outputColors[i]));
    EXPECT_TRUE(invertsOne);
    EXPECT_TRUE(Near(palette.outputColors[17], MultiColorPalette::GoldenRatioColor(Orange().color)));
}

TEST(MultiColorPalette, TheSameSeedGeneratesTheSamePalette) {
    MultiColorPalette palette;
    // Keeps its default ranges, so its scales are drawn at random and the comparison depends on
    // the seed, as do the inverted pick and the sublist.
    ProceduralColor wide;
    wide.color = {0.2f, 0.6f, 0.9f, 1};
    palette.inputColors = {wide, Orange()};
    palette.addInvertedColor = palette.pickReducedSublistOfColors = true;
    palette.sublistLength = 12;
    engine::Random::Seed(99);
    palette.Generate();
    // Has to be a copy, because the second Generate replaces outputColors.
    std::vector<Color> first = palette.outputColors;
    // Seeding again is what makes the runs equal; the first run has already advanced the shared
    // generator.
    engine::Random::Seed(99);
    palette.Generate();
    EXPECT_EQ(palette.outputColors, first);
    EXPECT_EQ(first.size(), 12u);
}

TEST(MultiColorPalette, SublistsPickWithRepeatsAndCanBeEmpty) {
    // In the first case one input with 2 variations yields 2 + 2 = 4 colours, so 10 picks must
    // repeat some. The last two have an empty palette to pick from and must come back empty
    // although 16 are asked for.
    struct Case {
        const char* name;
        int32_t inputs, variations, sublistLength;
        size_t size;
    } cases[] = {
        {"longer than the palette repeats", 1, 2, 10, 10}, {"zero leaves it empty", 1, 8, 0, 0},
        {"negative leaves it empty", 1, 8, -3, 0},         {"nothing to pick from stays empty", 0, 8, 16, 0},
        {"no variations stays empty", 1, 0, 16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MultiColorPalette palette;
        ProceduralColor entry = Orange();
        entry.variationsToGenerate = c.variations;
        palette.inputColors.assign(static_cast<size_t>(c.inputs), entry);
        palette.pickReducedSublistOfColors = true;
        palette.sublistLength = c.sublistLength;
        palette.Generate();
        ASSERT_EQ(palette.outputColors.size(), c.size);
        // The same inputs without the sublist give the full set to pick from. No seed is needed,
        // as the fixed scales make both runs produce the same colours, so even an exact search
        // finds them.
        MultiColorPalette whole;
        whole.inputColors = palette.inputColors;
        whole.Generate();
        for (Color picked : palette.outputColors)
            EXPECT_NE(std::find(whole.outputColors.begin(), whole.outputColors.end(), picked),
                      whole.outputColors.end());
    }
}

// Inversion works on a colour of the brightness run; with no variations there is none, and the
// step is skipped. The golden ratio colour is made from the entry's own colour and still appears,
// as the one output.
TEST(MultiColorPalette, NoBrightnessVariationMeansNoInvertedColour) {
    MultiColorPalette palette;
    ProceduralColor entry = Orange();
    entry.variationsToGenerate = 0;
    palette.inputColors = {entry};
    palette.addInvertedColor = palette.addGoldenRatioColor = true;
    palette.Generate();
    ASSERT_EQ(palette.outputColors.size(), 1u);
    EXPECT_TRUE(Near(palette.outputColors[0], MultiColorPalette::GoldenRatioColor(entry.color)));
}

}  // namespace
}  // namespace game
