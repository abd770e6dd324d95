/*
 * Waits for one sideways push of the stick, then lowers the label's alpha frame by frame and
 * switches the object off.
 */
#include "game/runners/SteerHint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace game {

void SteerHint::Started() {
    if (const auto* label = Object().GetComponent<engine::TextLabel>()) fullAlpha = label->color.a;
}

void SteerHint::Frame() {
    const engine::FloatingJoystick* stick = joystick.Get();
    if (!steered) steered = stick && std::fabs(stick->Horizontal()) > steeredAt;
    if (!steered) return;
    // A fade time of zero or less hides the line at once instead of dividing by zero.
    shown = fadeSeconds > 0 ? std::max(0.0f, shown - FrameTime() / fadeSeconds) : 0;
    if (auto* label = Object().GetComponent<engine::TextLabel>()) label->color.a = fullAlpha * shown;
    if (shown == 0) Object().SetActive(false);
}

}  // namespace game
