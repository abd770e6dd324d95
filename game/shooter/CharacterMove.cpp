/*
 * Turns stick and axis input into the velocity and facing of a rigid body, once per physics step.
 * `Started` looks the body up, and without one each step does nothing.
 */
#include "game/shooter/CharacterMove.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace game {

using engine::Vec3;

void CharacterMove::Started() {
    body = Object().GetComponent<engine::Rigidbody>();
    if (!body) engine::Log("The object requires a rigid body.");
}

void CharacterMove::PhysicsStep() {
    engine::Rigidbody* rigidbody = body.Get();
    if (!rigidbody) return;
    const engine::Input& input = GetInput();
    Vec3 steer{input.Axis("Horizontal"), 0, input.Axis("Vertical")};
    if (const engine::FloatingJoystick* stick = joystick.Get())
        steer += {stick->Horizontal(), 0, stick->Vertical()};
    // Diagonals and stick plus keys together are no faster than one full axis.
    if (steer.SquaredLength() > 1) steer = steer.Normalized();
    Vec3 velocity = rigidbody->Velocity();
    rigidbody->SetVelocity({steer.x * speed, velocity.y, steer.z * speed});
    // A zero vector has no direction to look along, so a character that stops keeps its last
    // facing.
    if (steer.SquaredLength() > 0) rigidbody->SetRotation(engine::Quat::LookRotation(steer));
}

}  // namespace game
