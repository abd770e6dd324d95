/*
 * Holds the ranges for a random scale and applies one when the scene starts; scaleUniformly
 * decides whether the uniform pair or the three per-axis pairs are read.
 */
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// At scene start, gives its object a random local scale: one draw for all axes, or one per axis.
class RandomizeScale : public engine::Behaviour {
public:
    // Applied after the draw, to all axes and in both modes: an x range of 0.1 to 3 with a
    // multiplier of 2 gives 0.2 to 6.
    float globalScaleMultiplier = 1;
    bool scaleUniformly = false;
    // Read only when scaleUniformly is set.
    float uniformScaleMin = 0.1f;
    float uniformScaleMax = 1;
    // Read only when scaleUniformly is off; each axis draws on its own, so the object's
    // proportions change.
    float xScaleMin = 0.1f;
    float xScaleMax = 3;
    float yScaleMin = 0.1f;
    float yScaleMax = 3;
    float zScaleMin = 0.1f;
    float zScaleMax = 3;

    static void Describe(engine::Schema<RandomizeScale>& schema) {
        schema.Field("globalScaleMultiplier", &RandomizeScale::globalScaleMultiplier)
            .Field("scaleUniformly", &RandomizeScale::scaleUniformly)
            .Field("uniformScaleMin", &RandomizeScale::uniformScaleMin)
            .Field("uniformScaleMax", &RandomizeScale::uniformScaleMax)
            .Field("xScaleMin", &RandomizeScale::xScaleMin)
            .Field("xScaleMax", &RandomizeScale::xScaleMax)
            .Field("yScaleMin", &RandomizeScale::yScaleMin)
            .Field("yScaleMax", &RandomizeScale::yScaleMax)
            .Field("zScaleMin", &RandomizeScale::zScaleMin)
            .Field("zScaleMax", &RandomizeScale::zScaleMax);
    }

protected:
    void Started() override { RandomizeObjectScale(); }

private:
    void RandomizeObjectScale();
};

}  // namespace game
