/*
 * Turns one held pointer into a stick deflection and moves two scene objects to show it. UiSystem
 * calls Press, then Drag while the pointer stays down, then Release; Drag measures each point
 * against the origin that Press stored.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void FloatingJoystick::Describe(Schema<FloatingJoystick>& schema) {
    schema.Field("handleRange", &FloatingJoystick::handleRange)
        .Field("deadZone", &FloatingJoystick::deadZone)
        .Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle);
}

void FloatingJoystick::Created() {
    GetScene().GetSystem<UiSystem>();
    ShowStick(false);
}

void FloatingJoystick::Disabled() {
    Release();
}

float FloatingJoystick::Scale() const {
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void FloatingJoystick::Press(Vec2 screenPoint) {
    held = true;
    auto* rect = Object().GetComponent<UiRect>();
    canvas = rect ? rect->GetCanvas() : nullptr;
    origin = screenPoint;
    value = {};
    ShowStick(true);
    // Centre the stick's background on the touch point, in its parent's reference pixels.
    if (SceneObject* back = background.Get())
        if (auto* backRect = back->GetComponent<UiRect>()) {
            backRect->anchorMin = backRect->anchorMax = {0, 0};
            auto* area = Object().GetComponent<UiRect>();
            ScreenRect areaRect = area ? area->GetScreenRect() : ScreenRect{};
            float scale = Scale();
            // Screen y grows downwards and a UiRect's position upwards, so y is measured from the
            // area's bottom edge.
            Vec2 fromBottomLeft{screenPoint.x - areaRect.min.x,
                                areaRect.min.y + areaRect.size.y - screenPoint.y};
            // The pivot term puts the centre, not the pivot, on the finger: width 200 with pivot 0
            // gives touch minus 100.
            backRect->position =
                fromBottomLeft * (1.0f / scale) - Vec2{backRect->size.x * (0.5f - backRect->pivot.x),
                                                       backRect->size.y * (0.5f - backRect->pivot.y)};
        }
    Drag(screenPoint);
}

void FloatingJoystick::Drag(Vec2 screenPoint) {
    // A stick disabled in mid-press can still be dragged by UiSystem; this keeps it at zero.
    if (!held) return;
    float range = handleRange * Scale();
    // With handleRange 150 and scale 2, a finger 150 pixels above the origin gives a vertical 0.5.
    Vec2 offset{(screenPoint.x - origin.x) / range, (origin.y - screenPoint.y) / range};
    float length = offset.Length();
    if (length > 1) offset = offset * (1.0f / length);
    // The dead zone cuts without rescaling: at 0.2, a deflection of 0.19 reads 0 and 0.21 stays
    // 0.21.
    value = length < deadZone ? Vec2{} : offset;
    if (SceneObject* knob = handle.Get())
        if (auto* knobRect = knob->GetComponent<UiRect>()) knobRect->position = value * handleRange;
}

void FloatingJoystick::Release() {
    held = false;
    value = {};
    ShowStick(false);
}

void FloatingJoystick::ShowStick(bool shown) {
    if (SceneObject* back = background.Get()) back->SetActive(shown);
}

}  // namespace engine
