#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Slides its object over the ground plane from the input axes, `speed` world units a second at
/// full deflection. No physics, no turning.
class Player : public engine::Behaviour {
public:
    float speed = 10;

    static void Describe(engine::Schema<Player>& schema) { schema.Field("speed", &Player::speed); }

protected:
    void Frame() override;
};

}  // namespace game
