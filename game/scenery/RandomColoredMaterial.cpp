#include "game/scenery/RandomColoredMaterial.h"

#include "engine/core/Random.h"
#include "game/scenery/ApplyMaterial.h"
#include "game/scenery/ColorConvert.h"

namespace game {

using engine::Random;

void RandomColoredMaterial::Started() {
    // Hue, then saturation, then value: the draw order a seeded scene relies on.
    float hue = Random::Range(0.0f, 0.25f);
    float saturation = Random::Range(0.4f, 1.0f);
    float value = Random::Range(0.0f, 1.0f);
    ApplyMaterial(renderers, ColorConvert::HSVToRGB(hue, saturation, value));
}

}  // namespace game
