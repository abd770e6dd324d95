#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Button;
class FloatingJoystick;
class UiRect;

/// Routes the primary pointer to the scene's UI before any collider sees it: a press lands on the
/// topmost element under it (highest canvas sorting order, then the last in tree order) that
/// catches the pointer. A button clicks when the press is released over it; a joystick follows
/// the pointer until release. A press that lands on UI is marked so colliders ignore it.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene_) : scene(scene_) {}

    void RoutePointer() override;
    int PointerOrder() const override { return -100; }

    /// The topmost element catching the pointer at `screenPoint`, or null.
    UiRect* HitTest(Vec2 screenPoint) const;

private:
    static bool CatchesPointer(const SceneObject& object);
    /// A press at `point`: true when it landed on the UI.
    bool Press(Vec2 point);
    void Release(Vec2 point);

    Scene& scene;
    Ref<Button> pressedButton;
    Ref<FloatingJoystick> activeJoystick;
};

}  // namespace engine
