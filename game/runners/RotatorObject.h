#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Spins its object about its own axes; `speedRotation` is in hundreds of degrees per second.
class RotatorObject : public engine::Behaviour {
public:
    engine::Vec3 speedRotation;

    static void Describe(engine::Schema<RotatorObject>& schema) {
        schema.Field("speedRotation", &RotatorObject::speedRotation);
    }

protected:
    void Frame() override;

private:
    // The turn of a frame of `turnSeconds` at `turnSpeed`.
    engine::Quat turn;
    float turnSeconds = -1;
    engine::Vec3 turnSpeed;
};

}  // namespace game
