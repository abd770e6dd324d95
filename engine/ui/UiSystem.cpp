#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

bool UiSystem::CatchesPointer(const SceneObject& object) {
    if (auto* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled()) return true;
    if (auto* stick = object.GetComponent<FloatingJoystick>(); stick && stick->IsActiveAndEnabled())
        return true;
    auto* image = object.GetComponent<Image>();
    return image && image->IsActiveAndEnabled() && image->raycastTarget;
}

UiRect* UiSystem::HitTest(Vec2 screenPoint) const {
    UiRect* best = nullptr;
    int32_t bestOrder = 0;
    for (SceneObject* object : scene.Objects()) {
        if (!object->ActiveInHierarchy() || !CatchesPointer(*object)) continue;
        auto* rect = object->GetComponent<UiRect>();
        Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        if (!canvas || !canvas->IsActiveAndEnabled() || !rect->GetScreenRect().Contains(screenPoint))
            continue;
        // Later in tree order draws on top within one canvas.
        if (!best || canvas->sortingOrder >= bestOrder) {
            best = rect;
            bestOrder = canvas->sortingOrder;
        }
    }
    return best;
}

void UiSystem::RoutePointer() {
    Input& input = scene.Context().input;
    Vec2 point = input.PointerPosition();
    if (input.PointerPressed()) {
        UiRect* hit = HitTest(point);
        input.SetPointerOverUi(hit != nullptr);
        if (hit) {
            if (auto* button = hit->Object().GetComponent<Button>(); button && button->interactable) {
                button->pressed = true;
                pressedButton = button;
            }
            if (auto* stick = hit->Object().GetComponent<FloatingJoystick>()) {
                stick->Press(point);
                activeJoystick = stick;
            }
        }
    }
    if (FloatingJoystick* stick = activeJoystick.Get(); stick && input.PointerHeld()) stick->Drag(point);
    if (!input.PointerReleased()) return;
    if (FloatingJoystick* stick = activeJoystick.Get()) stick->Release();
    activeJoystick = nullptr;
    Button* button = pressedButton.Get();
    pressedButton = nullptr;
    if (!button) return;
    button->pressed = false;
    auto* rect = button->Object().GetComponent<UiRect>();
    if (button->IsActiveAndEnabled() && button->interactable && rect && rect->GetScreenRect().Contains(point))
        button->Click();
}

}  // namespace engine
