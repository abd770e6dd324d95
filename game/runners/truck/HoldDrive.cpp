#include "game/runners/truck/HoldDrive.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

namespace game {

bool HoldDrive::OnGround() const {
    for (const auto& wheel : wheels)
        if (wheel && wheel->IsGrounded()) return true;
    return false;
}

void HoldDrive::PhysicsStep() {
    TouchHoldAccelerate* driven = truck.Get();
    if (!driven) return;
    bool grounded = OnGround();
    driven->isGrounded = grounded;
    engine::Rigidbody* body = driven->rb.Get();
    engine::CarController* controller = car.Get();
    // A frozen truck (past the finish) no longer drives.
    if (!grounded || !controller || !body || body->IsKinematic()) return;
    controller->Move(0, driven->move ? 1.0f : 0.0f, 0);
    if (!driven->move) Brake(*body);
}

void HoldDrive::Brake(engine::Rigidbody& body) const {
    engine::Vec3 velocity = body.Velocity();
    float speed = velocity.Length();
    // Never more than brings it to rest within this step: braking does not drive it backward.
    float slowing = std::min(releaseBraking, speed / PhysicsStepTime());
    if (slowing > 0) body.AddForce(velocity.Normalized() * -slowing, engine::ForceMode::Acceleration);
}

}  // namespace game
