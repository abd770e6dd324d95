#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Keeps a camera that looks straight down just high enough to show the whole arena (`size`
/// along x and z around `center`) on any screen shape, inside the band that the HUD leaves free:
/// `topMargin` and `bottomMargin` are fractions of the screen's height.
class ArenaCamera : public engine::Behaviour {
public:
    engine::Vec3 center;
    engine::Vec2 size{10, 10};
    float topMargin = 0;
    float bottomMargin = 0;

    static void Describe(engine::Schema<ArenaCamera>& schema) {
        schema.Field("center", &ArenaCamera::center)
            .Field("size", &ArenaCamera::size)
            .Field("topMargin", &ArenaCamera::topMargin)
            .Field("bottomMargin", &ArenaCamera::bottomMargin);
    }

protected:
    // Every frame, since a phone may turn between portrait and landscape.
    void Frame() override;
};

}  // namespace game
