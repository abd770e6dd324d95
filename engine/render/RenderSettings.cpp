/*
 * Keeps a scene's fog and ambient light in a component and turns a distance into a fog amount.
 * Of() builds on Find(), which takes the first component listed, and creates one only when there
 * is none.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace engine {

void RenderSettings::Describe(Schema<RenderSettings>& schema) {
    schema.Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogMode", &RenderSettings::fogMode)
        .Field("fogDensity", &RenderSettings::fogDensity)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("ambientColor", &RenderSettings::ambientColor);
}

RenderSettings* RenderSettings::Find(const Scene& scene) {
    std::vector<RenderSettings*> all = scene.FindAll<RenderSettings>();
    return all.empty() ? nullptr : all.front();
}

RenderSettings& RenderSettings::Of(Scene& scene) {
    if (RenderSettings* found = Find(scene)) return *found;
    return *scene.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
}

float RenderSettings::FogFactor(float distance) const {
    if (!fog || distance <= 0) return 0;
    float visible = 1;
    switch (Mode()) {
        case FogMode::Linear: {
            float span = fogEndDistance - fogStartDistance;
            // With start 0 and end 300, distance 75 gives 225 / 300 = 0.75 visible, so 0.25 fog; a
            // zero or negative span becomes a hard edge at the end distance.
            visible =
                span > 0 ? (fogEndDistance - distance) / span : (distance < fogEndDistance ? 1.0f : 0.0f);
            break;
        }
        case FogMode::Exponential:
            visible = std::exp(-fogDensity * distance);
            break;
        case FogMode::ExponentialSquared:
            visible = std::exp(-(fogDensity * distance) * (fogDensity * distance));
            break;
    }
    // Linear visibility exceeds 1 before the start distance and drops below 0 past the end, hence
    // the clamp.
    return 1 - Clamp01(visible);
}

}  // namespace engine
