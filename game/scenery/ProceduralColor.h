/*
 * Plain data record that MultiColorPalette keeps in its list of input colours and passes to the
 * methods that build variations.
 */
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/scene/Schema.h"

namespace game {

/// One input colour of a palette and how far its variations may stray.
struct ProceduralColor {
    // Alpha starts at 0 too, so an entry left unset is fully transparent black.
    engine::Color color{0, 0, 0, 0};
    float maxSaturation = 1;
    float minSaturation = 0;
    float maxBrightnessValue = 1;
    float minBrightnessValue = 0;
    int32_t variationsToGenerate = 8;

    // The quoted names are the schema's own strings; renaming a member does not change them.
    static void Describe(engine::RecordSchema<ProceduralColor>& schema) {
        schema.Field("color", &ProceduralColor::color)
            .Field("maxSaturation", &ProceduralColor::maxSaturation)
            .Field("minSaturation", &ProceduralColor::minSaturation)
            .Field("maxBrightnessValue", &ProceduralColor::maxBrightnessValue)
            .Field("minBrightnessValue", &ProceduralColor::minBrightnessValue)
            .Field("variationsToGenerate", &ProceduralColor::variationsToGenerate);
    }
};

}  // namespace game
