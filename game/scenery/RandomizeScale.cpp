/*
 * Draws a random scale and replaces the object's local scale with it, rather than multiplying the
 * old one.
 */
#include "game/scenery/RandomizeScale.h"

#include "engine/core/Random.h"

namespace game {

using engine::Random;

void RandomizeScale::RandomizeObjectScale() {
    engine::Vec3 scale;
    if (scaleUniformly) {
        // One draw here against three below, so switching modes shifts later draws from the same
        // generator.
        float s = Random::Range(uniformScaleMin, uniformScaleMax);
        scale = {s, s, s};
    } else {
        scale.x = Random::Range(xScaleMin, xScaleMax);
        scale.y = Random::Range(yScaleMin, yScaleMax);
        scale.z = Random::Range(zScaleMin, zScaleMax);
    }
    GetTransform().SetLocalScale(scale * globalScaleMultiplier);
}

}  // namespace game
