#include "game/props/CourseCharacter.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"

namespace game {
namespace {

constexpr float kTurnSpeedThreshold = 0.5f;  // slower than this, the runner keeps its heading

engine::Vec3 Ground(engine::Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void CourseCharacter::Describe(engine::Schema<CourseCharacter>& schema) {
    schema.Field("moveSpeed", &CourseCharacter::moveSpeed)
        .Field("jumpSpeed", &CourseCharacter::jumpSpeed)
        .Field("footDistance", &CourseCharacter::footDistance)
        .Field("joystick", &CourseCharacter::joystick)
        .Field("jumpButton", &CourseCharacter::jumpButton)
        .Operation("Jump", &CourseCharacter::Jump)
        .Operation("ReturnToCheckpoint", &CourseCharacter::ReturnToCheckpoint);
}

void CourseCharacter::Created() {
    body = Object().GetComponent<engine::Rigidbody>();
    // The controls set the ground speed, so grip only ever works against them: a gripping runner
    // pressed against a wall or a ledge would hang there in mid-air instead of sliding down.
    if (auto* collider = Object().GetComponent<engine::Collider>()) collider->SetFriction(0);
    checkpoint = GetTransform().Position();
}

void CourseCharacter::Push(engine::Vec3 velocity, float seconds) {
    push = velocity;
    // A negative time counts as no stun: the velocity is still set, but the next physics step
    // replaces its ground part.
    stunTime = std::max(seconds, 0.0f);
    stunLeft = stunTime;
    // The upward part of a push is given only here; later steps rewrite x and z and leave y to
    // physics.
    if (engine::Rigidbody* rigidbody = body.Get()) rigidbody->SetVelocity(velocity);
}

void CourseCharacter::ReturnToCheckpoint() {
    if (engine::Rigidbody* rigidbody = body.Get())
        rigidbody->SetPosition(checkpoint);
    else
        GetTransform().SetPosition(checkpoint);
}

void CourseCharacter::Frame() {
    if (JumpPressed()) Jump();
}

bool CourseCharacter::JumpPressed() const {
    const engine::Input& input = GetInput();
    if (input.WasButtonPressed("Jump")) return true;
    engine::UiRect* button = jumpButton.Get();
    if (!button || !button->Object().ActiveInHierarchy()) return false;
    const engine::ScreenRect area = button->GetScreenRect();
    // The jump button's own presses, which the UI owns. Fingers first: the steering finger is the
    // primary pointer, the jumping one often is not.
    const auto& fingers = input.Touches(engine::Presses::All);
    for (const engine::Touch& touch : fingers)
        if (touch.phase == engine::TouchPhase::Began && area.Contains(touch.position)) return true;
    return fingers.empty() && input.PointerPressed(engine::Presses::All) &&
           area.Contains(input.PointerPosition());
}

void CourseCharacter::PhysicsStep() {
    engine::Rigidbody* rigidbody = body.Get();
    if (!rigidbody) return;
    engine::Vec3 velocity = rigidbody->Velocity();
    engine::Vec3 ground;
    // Tested before the controls flag, so a push still plays out after the controls are switched
    // off.
    if (IsStunned()) {
        stunLeft = std::max(stunLeft - PhysicsStepTime(), 0.0f);
        ground = PushedGroundVelocity();
    } else if (controls) {
        ground = ControlledGroundVelocity();
    }
    velocity.x = ground.x;
    velocity.z = ground.z;
    // A stunned runner cannot jump; a jump asked for in the air is dropped, not saved up.
    if (jumpQueued && controls && !IsStunned() && Grounded()) velocity.y = jumpSpeed;
    // Cleared whether or not the jump happened, so a press lasts for one physics step at most.
    jumpQueued = false;
    rigidbody->SetVelocity(velocity);
    // During a push the ground velocity is the push's own, so the runner turns to face the way it
    // is thrown.
    if (ground.Length() > kTurnSpeedThreshold) rigidbody->SetRotation(engine::Quat::LookRotation(ground));
}

engine::Vec3 CourseCharacter::PushedGroundVelocity() const {
    // Fades in a straight line: a push of 10 for 0.5 seconds gives a ground speed of 5 when 0.25
    // seconds are left. The test avoids dividing by zero.
    return stunTime > 0 ? Ground(push) * (stunLeft / stunTime) : engine::Vec3{};
}

engine::Vec3 CourseCharacter::ControlledGroundVelocity() const {
    engine::Vec3 steer{GetInput().Axis("Horizontal"), 0, GetInput().Axis("Vertical")};
    if (engine::FloatingJoystick* stick = joystick.Get())
        steer += engine::Vec3{stick->Horizontal(), 0, stick->Vertical()};
    // Full speed at full deflection, whether from keys, the stick or both.
    if (steer.Length() > 1) steer = steer.Normalized();
    return steer * moveSpeed;
}

bool CourseCharacter::Grounded() const {
    engine::RayHit hit;
    const engine::Ray down{GetTransform().Position(), engine::Vec3{0, -1, 0}};
    return engine::Physics::Raycast(GetScene(), down, hit, footDistance, engine::Physics::kAllLayers,
                                    engine::Triggers::Skip);
}

}  // namespace game
