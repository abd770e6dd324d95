#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/FloatingJoystick.h"

namespace game {

/// Writes the animator's bool "Run" every frame: true while either movement axis is pressed (the
/// raw "Horizontal" and "Vertical" axes, or the on-screen `joystick` when the scene has one).
class AnimationController : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> anim;
    bool run = false;
    engine::Ref<engine::FloatingJoystick> joystick;

    static void Describe(engine::Schema<AnimationController>& schema) {
        schema.Field("run", &AnimationController::run).Field("joystick", &AnimationController::joystick);
    }

protected:
    void Started() override;
    void Frame() override;
};

}  // namespace game
