#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {

class Canvas;

/// The on-screen stick: it appears where the finger first touches inside its object's UiRect,
/// follows the finger while it is down and reports Horizontal and Vertical in [−1, 1]; it is
/// hidden and reads 0 while no finger is down.
class FloatingJoystick : public Behaviour {
public:
    /// How far (reference pixels) the finger moves from where it touched for a full deflection.
    float handleRange = 150;
    /// Deflections shorter than this fraction read 0.
    float deadZone = 0;
    Ref<SceneObject> background;  ///< shown at the touch point while held
    Ref<SceneObject> handle;      ///< follows the finger, a child of `background`

    static void Describe(Schema<FloatingJoystick>& schema);

    float Horizontal() const { return value.x; }
    float Vertical() const { return value.y; }
    bool IsHeld() const { return held; }

protected:
    void Created() override;
    void Disabled() override;

private:
    friend class UiSystem;
    void Press(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void Release();
    void ShowStick(bool shown);
    float Scale() const;

    // The canvas it sits on, looked up at each press for the drag that follows.
    Ref<Canvas> canvas;
    Vec2 origin;  // screen pixels
    Vec2 value;
    bool held = false;
};

}  // namespace engine
