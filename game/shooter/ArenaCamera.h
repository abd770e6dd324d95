#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {
class UiRect;
}

namespace game {

/// Keeps a camera that looks straight down just high enough to show the whole arena (`size`
/// along x and z around `center`) on any screen shape, inside the part of the screen the HUD
/// leaves free: below `hudAbove` and above `hudBelow` wherever the canvas puts them, or between
/// them where they stand beside the arena as columns (a screen held sideways). `topMargin` and
/// `bottomMargin` are the least fractions of the screen's height kept above and below.
class ArenaCamera : public engine::Behaviour {
public:
    engine::Vec3 center;
    engine::Vec2 size{10, 10};
    float topMargin = 0;
    float bottomMargin = 0;
    engine::Ref<engine::UiRect> hudAbove;
    engine::Ref<engine::UiRect> hudBelow;

    static void Describe(engine::Schema<ArenaCamera>& schema);

protected:
    // Every frame, since a phone may turn between portrait and landscape.
    void Frame() override;
};

}  // namespace game
