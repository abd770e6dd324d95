/*
 * Turns one angle of a target while the pointer is held. The angles live in myRotation, read from
 * the target once at the start; each held frame changes the selected component there and writes
 * all three back, so turns made to the target elsewhere are overwritten.
 */
#include "game/assembly/WheelRotate.h"

#include <utility>

#include "engine/input/Input.h"

namespace game {

void WheelRotate::Describe(engine::Schema<WheelRotate>& schema) {
    schema.Field("speed", &WheelRotate::speed)
        .Field("minValue", &WheelRotate::minValue)
        .Field("maxValue", &WheelRotate::maxValue)
        .Field("myRotation", &WheelRotate::myRotation)
        .Field("target", &WheelRotate::target)
        .Field("myRotAxis", &WheelRotate::myRotAxis);
}

void WheelRotate::Started() {
    if (target) myRotation = target->transform.LocalEulerAngles();
}

void WheelRotate::Frame() {
    // Limits set the wrong way round in the editor are repaired rather than clamping to nonsense.
    if (minValue > maxValue) std::swap(minValue, maxValue);
    if (!GetInput().PointerHeld()) return;
    // At 90 degrees per second, a 0.02 s frame takes 89.5 to 91.3, which a maximum of 90 cuts to
    // 90. A starting angle outside the limits jumps to the nearer one on the first held frame.
    if (float* angle = TurnedAngle())
        *angle = engine::Clamp(*angle + speed * FrameTime(), minValue, maxValue);
    if (target) target->transform.SetLocalEulerAngles(myRotation);
}

float* WheelRotate::TurnedAngle() {
    switch (myRotAxis) {
        case RotAxis::XAxis:
            return &myRotation.x;
        case RotAxis::YAxis:
            return &myRotation.y;
        case RotAxis::ZAxis:
            return &myRotation.z;
    }
    // Reached when the axis holds a value outside the enum; Frame then leaves the angles
    // unchanged.
    return nullptr;
}

}  // namespace game
