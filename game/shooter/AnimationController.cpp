/*
 * Polls the movement input each frame and passes it to the animator found at start as one running
 * flag.
 */
#include "game/shooter/AnimationController.h"

#include "engine/input/Input.h"

namespace game {

void AnimationController::Started() {
    anim = Object().GetComponent<engine::Animator>();
    run = false;
}

void AnimationController::Frame() {
    const engine::Input& input = GetInput();
    run = input.AxisUnsmoothed("Vertical") != 0 || input.AxisUnsmoothed("Horizontal") != 0;
    // The joystick can only add movement, never cancel a pressed key.
    if (const engine::FloatingJoystick* stick = joystick.Get())
        run = run || stick->Horizontal() != 0 || stick->Vertical() != 0;
    if (engine::Animator* animator = anim.Get()) animator->SetBool("Run", run);
}

}  // namespace game
