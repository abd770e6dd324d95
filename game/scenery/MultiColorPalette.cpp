/*
 * Builds a palette by expanding each input colour into shades and appending them to
 * `outputColors`. Generate() clears that list, has BuildListOfColorVariations() add each input's
 * runs and optional extras, then may reduce the result to a random sublist. The static helpers are
 * plain colour arithmetic, apart from RandomSaturated(), which also draws; hue and saturation work
 * goes through ColorConvert. The draws come from one shared generator, so their order decides
 * which colours a given seed yields.
 */
#include "game/scenery/MultiColorPalette.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/scenery/ColorConvert.h"
#include "game/scenery/RandomIndex.h"

namespace game {

using engine::Color;
using engine::Random;

namespace {

constexpr float kGoldenRatioConjugate = 0.618034f;

}  // namespace

void MultiColorPalette::Describe(engine::Schema<MultiColorPalette>& schema) {
    schema.Field("inputColors", &MultiColorPalette::inputColors)
        .Field("addInvertedColor", &MultiColorPalette::addInvertedColor)
        .Field("addGoldenRatioColor", &MultiColorPalette::addGoldenRatioColor)
        .Field("outputColors", &MultiColorPalette::outputColors)
        .Field("pickReducedSublistOfColors", &MultiColorPalette::pickReducedSublistOfColors)
        .Field("sublistLength", &MultiColorPalette::sublistLength)
        .Check(&MultiColorPalette::CheckColors);
}

std::optional<engine::ContentFault> MultiColorPalette::CheckColors(const MultiColorPalette& palette) {
    // The tinting behaviours draw from the stored list: an empty one would tint nothing.
    if (!palette.outputColors.empty()) return std::nullopt;
    return engine::ContentFault{"outputColors",
                                "a palette needs at least one colour (the palette tool writes them)"};
}

void MultiColorPalette::Generate() {
    outputColors.clear();
    for (const ProceduralColor& inputColor : inputColors)
        BuildListOfColorVariations(inputColor);
    // Done once, after the last input, so the picks range over the variations of all inputs
    // together.
    if (pickReducedSublistOfColors) GenerateRandomSublist(sublistLength);
}

void MultiColorPalette::BuildListOfColorVariations(const ProceduralColor& inputColor) {
    int32_t count = inputColor.variationsToGenerate;
    // The draws run in a fixed order: saturation scale, brightness scale, then the index of the
    // colour to invert. Swapping these calls changes what a seed produces.
    std::vector<Color> saturated = GenerateSaturationVariations(inputColor, count);
    std::vector<Color> brightened = GenerateValueVariations(inputColor, count);
    outputColors.insert(outputColors.end(), saturated.begin(), saturated.end());
    outputColors.insert(outputColors.end(), brightened.begin(), brightened.end());
    // With no brightness variation there is nothing to invert: the entry adds no inverted colour.
    if (addInvertedColor && !brightened.empty())
        outputColors.push_back(InvertColor(brightened[RandomIndex(brightened.size())]));
    if (addGoldenRatioColor) outputColors.push_back(GoldenRatioColor(inputColor.color));
}

std::vector<Color> MultiColorPalette::GenerateSaturationVariations(const ProceduralColor& inputColor,
                                                                   int32_t numberOfVariations) const {
    // One draw scales the whole run, and it happens even when the count is zero. With a scale of
    // 0.8 and four variations the factors are 0, 0.2, 0.4 and 0.6: the first gives a grey, and 0.8
    // itself is not reached.
    float scale = Random::Range(inputColor.minSaturation, inputColor.maxSaturation);
    std::vector<Color> variations;
    for (int32_t i = 0; i < numberOfVariations; ++i) {
        float saturation =
            scale / static_cast<float>(inputColor.variationsToGenerate) * static_cast<float>(i);
        variations.push_back(Desaturate(inputColor.color, saturation));
    }
    return variations;
}

std::vector<Color> MultiColorPalette::GenerateValueVariations(const ProceduralColor& inputColor,
                                                              int32_t numberOfVariations) const {
    // Stepped like the saturation run, so the first entry is black, and inverting that one gives
    // white.
    float scale = Random::Range(inputColor.minBrightnessValue, inputColor.maxBrightnessValue);
    std::vector<Color> variations;
    for (int32_t i = 0; i < numberOfVariations; ++i) {
        float level = scale / static_cast<float>(inputColor.variationsToGenerate) * static_cast<float>(i);
        variations.push_back(SetLevel(inputColor.color, level));
    }
    return variations;
}

void MultiColorPalette::GenerateRandomSublist(int32_t colorsToPick) {
    std::vector<Color> picked;
    // A palette that generated nothing has nothing to pick from: the sublist stays empty.
    for (int32_t i = 0; i < colorsToPick && !outputColors.empty(); ++i)
        picked.push_back(outputColors[RandomIndex(outputColors.size())]);
    // Replaced only after the loop, so every pick sees the full list. A count of zero or less
    // leaves no colours, which CheckColors() reports.
    outputColors = std::move(picked);
}

Color MultiColorPalette::InvertColor(Color aColor) {
    return {1 - aColor.r, 1 - aColor.g, 1 - aColor.b, 1};
}

Color MultiColorPalette::SetLevel(Color aColor, float level) {
    return {aColor.r * level, aColor.g * level, aColor.b * level, 1};
}

Color MultiColorPalette::Desaturate(Color rgbColor, float saturation) {
    float h = 0, s = 0, v = 0;
    ColorConvert::RGBToHSV(rgbColor, h, s, v);
    return ColorConvert::HSVToRGB(h, s * saturation, v);
}

Color MultiColorPalette::GoldenRatioColor(Color rgbColor) {
    float h = 0, s = 0, v = 0;
    ColorConvert::RGBToHSV(rgbColor, h, s, v);
    // fmod brings the turned hue back below 1: 0.5 becomes about 1.118, then 0.118. A grey has no
    // saturation, so its shade stays the same.
    return ColorConvert::HSVToRGB(std::fmod(h + kGoldenRatioConjugate, 1.0f), s, v);
}

// A grey input converts to hue 0, so it comes out as a shade of red.
Color MultiColorPalette::RandomSaturated(Color rgbColor) {
    float h = 0, s = 0, v = 0;
    ColorConvert::RGBToHSV(rgbColor, h, s, v);
    float saturation = Random::Range(0.5f, 1.0f);
    float value = Random::Range(0.5f, 1.0f);
    return ColorConvert::HSVToRGB(h, saturation, value);
}

}  // namespace game
