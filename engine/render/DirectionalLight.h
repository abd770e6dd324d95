#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

class Scene;

/// Sunlight: shines along its object's forward axis on every mesh of the scene. The first active
/// one is the scene's sun; without one, meshes are lit from above and in front.
class DirectionalLight : public Behaviour {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;

    static void Describe(Schema<DirectionalLight>& schema);

    /// The scene's sun, or null.
    static DirectionalLight* Main(const Scene& scene);
};

}  // namespace engine
