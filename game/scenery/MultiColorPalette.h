#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Schema.h"
#include "game/scenery/ProceduralColor.h"

namespace game {

/// A shared palette (content/assets/NAME.json): a few input colours and the list of variations
/// made from them. `outputColors` is authored data: Generate() runs in the palette tool, never
/// during play, and the tinting behaviours read the stored list.
class MultiColorPalette : public engine::Asset {
public:
    std::vector<ProceduralColor> inputColors;
    bool addInvertedColor = false;
    bool addGoldenRatioColor = false;
    std::vector<engine::Color> outputColors;
    bool pickReducedSublistOfColors = false;
    int32_t sublistLength = 16;

    static void Describe(engine::Schema<MultiColorPalette>& schema);

    /// Rebuilds `outputColors` from the input colours, drawing from the one random generator.
    void Generate();
    /// Appends one input colour's saturation run, brightness run and optional extras.
    void BuildListOfColorVariations(const ProceduralColor& inputColor);
    std::vector<engine::Color> GenerateSaturationVariations(const ProceduralColor& inputColor,
                                                            int32_t numberOfVariations) const;
    std::vector<engine::Color> GenerateValueVariations(const ProceduralColor& inputColor,
                                                       int32_t numberOfVariations) const;
    /// Replaces `outputColors` by `colorsToPick` independent random picks from it (repeats allowed).
    void GenerateRandomSublist(int32_t colorsToPick);

    static engine::Color InvertColor(engine::Color aColor);
    static engine::Color SetLevel(engine::Color aColor, float level);
    /// The colour with its HSV saturation multiplied by `saturation`.
    static engine::Color Desaturate(engine::Color rgbColor, float saturation);
    /// The colour with its hue turned by 0.618034 of a turn.
    static engine::Color GoldenRatioColor(engine::Color rgbColor);
    /// The colour's hue with a random saturation and value, each in [0.5, 1].
    static engine::Color RandomSaturated(engine::Color rgbColor);

private:
    static std::optional<engine::ContentFault> CheckColors(const MultiColorPalette& palette);
};

}  // namespace game
