#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

class Scene;

enum class FogMode { Linear, Exponential, ExponentialSquared };

/// The words content files use for the fog modes.
constexpr std::array<EnumWord<FogMode>, 3> EnumWords(FogMode) {
    using enum FogMode;
    return {{{"Linear", Linear}, {"Exponential", Exponential}, {"ExponentialSquared", ExponentialSquared}}};
}

/// The scene's look as a whole: fog and ambient light. One per scene; a scene without one draws
/// with the defaults below, and Of() adds one when game code wants to change them.
class RenderSettings : public Behaviour {
public:
    bool fog = false;
    Color fogColor{0.75f, 0.85f, 0.95f, 1};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;    ///< the exponential modes
    float fogStartDistance = 0;  ///< linear mode, world units from the camera
    float fogEndDistance = 300;
    Color ambientColor{0.55f, 0.58f, 0.65f, 1};  ///< light every surface gets, whatever faces the sun

    static void Describe(Schema<RenderSettings>& schema);

    /// The scene's settings, or null when the scene has none.
    static RenderSettings* Find(const Scene& scene);
    /// The scene's settings, added on a new root object "RenderSettings" when the scene has none.
    static RenderSettings& Of(Scene& scene);

    FogMode Mode() const { return fogMode; }
    /// How much of a surface at `distance` from the camera is hidden by fog, 0 to 1.
    float FogFactor(float distance) const;
};

}  // namespace engine
