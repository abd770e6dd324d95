#pragma once

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

class Button;
class Canvas;
class FloatingJoystick;
class UiRect;

/// Routes the primary pointer to the scene's UI at the start of the frame, before any behaviour
/// or collider sees it: a press lands on the topmost element under it (highest canvas sorting
/// order, then the last in tree order) that catches the pointer. A button clicks when the press
/// is released over it; a joystick follows the pointer until release. A press, or a finger, that
/// lands on a control or a panel is the UI's for its whole life (PressOwner::Control): the game's
/// readers of the pointer and of touches never see it; one on a joystick is the stick's, which
/// the game steers by. A click that asks for a scene load ends the frame's button handling, so
/// one press on Next is one level, however many came in the frame.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene_) : scene(scene_) {}

    void TakeInput() override;

    /// The topmost element catching the pointer at `screenPoint`, or null.
    UiRect* HitTest(Vec2 screenPoint) const;
    /// Called by each canvas as it is created: only what lies under one can catch the pointer.
    void AddCanvas(Canvas& canvas) { canvases.emplace_back(&canvas); }

private:
    static bool CatchesPointer(const SceneObject& object);
    /// The objects of the canvases under no other canvas, in tree order.
    std::vector<const SceneObject*> OutermostCanvases() const;
    static PressOwner OwnerOf(const UiRect* hit);
    /// A press at `point`, and who owns it.
    PressOwner Press(Vec2 point);
    void Release(Vec2 point);

    Scene& scene;
    std::vector<Ref<Canvas>> canvases;
    Ref<Button> pressedButton;
    Ref<FloatingJoystick> activeJoystick;
};

}  // namespace engine
