#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Spins its object about its own z axis, 100 × `speed` degrees a second.
class Rotator : public engine::Behaviour {
public:
    float speed = 3;

    static void Describe(engine::Schema<Rotator>& schema) { schema.Field("speed", &Rotator::speed); }

protected:
    void Frame() override;
};

}  // namespace game
