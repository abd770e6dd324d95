#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

/// Walks the sandbox character on the ground plane from the on-screen `joystick` (or the
/// "Horizontal" and "Vertical" axes) at up to `speed` units per second, and turns it to face
/// where it walks, so that it shoots where it is steered. Needs a rigid body on its object.
class CharacterMove : public engine::Behaviour {
public:
    engine::Ref<engine::FloatingJoystick> joystick;
    float speed = 5;

    static void Describe(engine::Schema<CharacterMove>& schema) {
        schema.Field("joystick", &CharacterMove::joystick).Field("speed", &CharacterMove::speed);
    }

protected:
    void Started() override;
    void PhysicsStep() override;

private:
    engine::Ref<engine::Rigidbody> body;
};

}  // namespace game
