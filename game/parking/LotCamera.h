#pragma once

#include "engine/math/Quat.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {
class UiRect;
}

namespace game {

class LevelGeneratorGame9ParkingJam;

/// Keeps the built lot whole on screen, as large as the screen allows, on the orthographic camera
/// it sits on: between the HUD bands at the top and bottom, or, where the HUD stands in columns
/// beside it (a screen held sideways), between those columns. On a screen wider than tall a lot
/// longer than wide is shown turned a quarter round the vertical, its long side along the
/// screen's, wherever that draws it larger; the world itself never turns, so drags, exits and
/// arrows need not know.
class LotCamera : public engine::Behaviour {
public:
    engine::Ref<LevelGeneratorGame9ParkingJam> levelGenerator;
    /// Parts of the screen's height kept for the HUD, above and below the lot, at the least.
    float hudTop = 0.14f;
    float hudBottom = 0.08f;
    /// The lowest HUD element above the lot and the highest below it: the lot keeps clear of
    /// both wherever the canvas puts them on this screen.
    engine::Ref<engine::UiRect> hudAbove;
    engine::Ref<engine::UiRect> hudBelow;
    /// A HUD element on the other side from them when they stand beside the lot (a corner
    /// button, say): the lot keeps clear of it too then.
    engine::Ref<engine::UiRect> hudBeside;
    /// World units of ground shown round the lot.
    float margin = 0.1f;

    static void Describe(engine::Schema<LotCamera>& schema);

protected:
    void Started() override { Frame(); }
    void Frame() override;

private:
    /// The camera's rotation as the scene set it, which shows the lot upright.
    engine::Quat upright;
    bool uprightKnown = false;
};

}  // namespace game
