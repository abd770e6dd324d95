#pragma once

#include <vector>

#include "engine/physics/CarController.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "game/runners/truck/TouchHoldAccelerate.h"

namespace game {

/// Couples the Game 3 truck's hold to its wheels. Every physics step it tells the truck whether
/// any of `wheels` stands on the ground (`isGrounded`: pushed forward on the ground, pitched in the
/// air) and, while on the ground, gives `car` one drive step: full throttle while the screen is
/// held, idle otherwise. The controller's top-speed figure then climbs while held and sinks when
/// let go, and the truck's speed is capped at it, so letting go brings the truck to a halt. A
/// truck of more grip halts harder: let go on the ground, it slows by at least `releaseBraking`.
class HoldDrive : public engine::Behaviour {
public:
    engine::Ref<engine::CarController> car;
    std::vector<engine::Ref<engine::WheelCollider>> wheels;
    /// Deceleration while the screen is not held, in world units per second squared.
    float releaseBraking = 0;

    static void Describe(engine::Schema<HoldDrive>& schema) {
        schema.Field("car", &HoldDrive::car)
            .Field("wheels", &HoldDrive::wheels)
            .Field("releaseBraking", &HoldDrive::releaseBraking);
    }

protected:
    void Started() override { truck = Object().GetComponent<TouchHoldAccelerate>(); }
    void PhysicsStep() override;

private:
    bool OnGround() const;
    void Brake(engine::Rigidbody& body) const;

    engine::Ref<TouchHoldAccelerate> truck;
};

}  // namespace game
