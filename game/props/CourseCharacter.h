#pragma once

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"

namespace game {

/// The obstacle-course runner, on the object tagged "Player" with a rigid body: the joystick (or
/// the "Horizontal"/"Vertical" axes) sets its ground speed, a jump leaves the ground when it
/// stands on something. The jump comes from the "Jump" button or from any finger that lands on
/// `jumpButton`, so that a second finger can jump while the first one steers.
class CourseCharacter : public engine::Behaviour {
public:
    float moveSpeed = 6;
    float jumpSpeed = 7.5f;
    /// From the object's origin down to just below its feet: ground closer than this carries it.
    float footDistance = 1.1f;
    engine::Ref<engine::FloatingJoystick> joystick;
    engine::Ref<engine::UiRect> jumpButton;

    static void Describe(engine::Schema<CourseCharacter>& schema);

    /// Sets the velocity at once and takes the controls away for `stunTime` seconds, while the
    /// push's ground speed fades to nothing; a new push starts over from its own velocity.
    void Push(engine::Vec3 velocity, float stunTime);
    /// Back to the last checkpoint passed (at first, where the runner was created); the velocity
    /// is left as it is.
    void ReturnToCheckpoint();
    void SetCheckpoint(engine::Vec3 position) { checkpoint = position; }
    /// Jumps at the next physics step if the runner stands on the ground then.
    void Jump() { jumpQueued = true; }
    /// Off: the runner stands still (gravity still acts); used once the course is finished.
    void SetControls(bool on) { controls = on; }
    bool IsStunned() const { return stunLeft > 0; }

protected:
    void Created() override;
    void Frame() override;
    void PhysicsStep() override;

private:
    engine::Vec3 ControlledGroundVelocity() const;
    engine::Vec3 PushedGroundVelocity() const;
    bool JumpPressed() const;
    bool Grounded() const;

    engine::Ref<engine::Rigidbody> body;
    engine::Vec3 checkpoint;
    engine::Vec3 push;
    float stunTime = 0, stunLeft = 0;
    bool jumpQueued = false;
    bool controls = true;
};

}  // namespace game
