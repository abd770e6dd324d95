/*
 * Registers the light's fields and finds the sun by a fresh scan on each call, so disabling one
 * light hands over to the next enabled one.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/scene/Scene.h"

namespace engine {

void DirectionalLight::Describe(Schema<DirectionalLight>& schema) {
    schema.Field("color", &DirectionalLight::color).Field("intensity", &DirectionalLight::intensity);
}

DirectionalLight* DirectionalLight::Main(const Scene& scene) {
    for (DirectionalLight* light : scene.FindAll<DirectionalLight>())
        if (light->IsEnabled()) return light;
    return nullptr;
}

}  // namespace engine
