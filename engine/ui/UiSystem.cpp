/*
 * Decides which UI element each press belongs to and carries that press through to its release.
 * TakeInput first marks an owner for each new touch, then replays the frame's pointer edges
 * through Press and Release, and last drags the active stick. HitTest serves both passes, walking
 * the trees under the outermost canvases. Between frames, pressedButton and activeJoystick hold
 * what the current press landed on.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Widgets.h"

namespace engine {

// A button that is not interactable still catches the pointer, so it shields what lies behind it.
bool UiSystem::CatchesPointer(const SceneObject& object) {
    if (auto* button = object.GetComponent<Button>(); button && button->IsActiveAndEnabled()) return true;
    if (auto* stick = object.GetComponent<FloatingJoystick>(); stick && stick->IsActiveAndEnabled())
        return true;
    auto* image = object.GetComponent<Image>();
    return image && image->IsActiveAndEnabled() && image->raycastTarget;
}

namespace {

/// The chain from the root down to `object`, each link as its index among its siblings.
std::vector<size_t> TreePath(const Scene& scene, const SceneObject* object) {
    std::vector<size_t> path;
    for (; object; object = object->Parent()) {
        const auto& siblings = object->Parent() ? object->Parent()->Children() : scene.Roots();
        path.push_back(
            static_cast<size_t>(std::find(siblings.begin(), siblings.end(), object) - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// The walk starts at the parent, so a canvas does not count as being under itself.
bool UnderACanvas(const SceneObject& object) {
    for (const SceneObject* up = object.Parent(); up; up = up->Parent())
        if (up->GetComponent<Canvas>()) return true;
    return false;
}

}  // namespace

std::vector<const SceneObject*> UiSystem::OutermostCanvases() const {
    std::vector<const SceneObject*> outermost;
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas && !canvas->Object().IsDestroyed() && !UnderACanvas(canvas->Object()))
            outermost.push_back(&canvas->Object());
    std::sort(outermost.begin(), outermost.end(), [&](const SceneObject* a, const SceneObject* b) {
        // Paths compare link by link, which gives tree order: {0, 2} comes before its child {0, 2,
        // 1}, and both before {1}.
        return TreePath(scene, a) < TreePath(scene, b);
    });
    // An object listed more than once would be walked again for each entry; sorting has put equal
    // pointers side by side, as unique needs.
    outermost.erase(std::unique(outermost.begin(), outermost.end()), outermost.end());
    return outermost;
}

UiRect* UiSystem::HitTest(Vec2 screenPoint) const {
    UiRect* best = nullptr;
    int32_t bestOrder = 0;
    // Tree order, as drawn; only what lies under a canvas can catch the pointer.
    std::vector<const SceneObject*> stack;
    // Nested canvases are reached through the outermost one, so none is walked twice.
    for (const SceneObject* root : OutermostCanvases()) {
        stack.assign(1, root);
        while (!stack.empty()) {
            const SceneObject* object = stack.back();
            stack.pop_back();
            if (object->IsDestroyed()) continue;
            // Children go on in reverse so that the first is popped first. They are pushed before
            // the checks below, so a child can be hit even where its parent catches nothing.
            stack.insert(stack.end(), object->Children().rbegin(), object->Children().rend());
            if (!object->ActiveInHierarchy() || !CatchesPointer(*object)) continue;
            auto* rect = object->GetComponent<UiRect>();
            // The nearest canvas supplies the sorting order, so a nested canvas can rank
            // differently from the one around it.
            Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
            if (!canvas || !canvas->IsActiveAndEnabled() || !rect->GetScreenRect().Contains(screenPoint))
                continue;
            // Later in tree order draws on top within one canvas.
            if (!best || canvas->sortingOrder >= bestOrder) {
                best = rect;
                bestOrder = canvas->sortingOrder;
            }
        }
    }
    return best;
}

// An object with both a stick and a button counts as the stick's.
PressOwner UiSystem::OwnerOf(const UiRect* hit) {
    if (!hit) return PressOwner::World;
    return hit->Object().GetComponent<FloatingJoystick>() ? PressOwner::Stick : PressOwner::Control;
}

void UiSystem::TakeInput() {
    const SceneContext& context = scene.Context();
    Input& input = context.input;
    for (const Touch& touch : input.Touches(Presses::All))
        if (touch.phase == TouchPhase::Began)
            input.MarkTouchOwner(touch.id, OwnerOf(HitTest(touch.position)));
    // The frame's presses and releases in the order they came, then the drag of a press held on.
    const std::vector<PointerEdge>& edges = input.PointerEdges();
    for (size_t i = 0; i < edges.size(); ++i) {
        bool down = edges[i].action == PointerAction::Down;
        // Asked again for each edge, because the Release of an earlier one may have clicked a
        // button that requests the load.
        if (context.host.LoadRequested()) {
            // A click has asked for another scene: the frame's later presses click nothing.
            if (down) input.MarkEdgeOwner(i, PressOwner::Control);
        } else if (down) {
            input.MarkEdgeOwner(i, Press(edges[i].position));
        } else {
            Release(edges[i].position);
        }
    }
    // A stick pressed and released within this frame is already cleared here, so it is not
    // dragged.
    if (FloatingJoystick* stick = activeJoystick.Get(); stick && input.PointerHeld(Presses::All))
        stick->Drag(input.PointerPosition());
}

PressOwner UiSystem::Press(Vec2 point) {
    UiRect* hit = HitTest(point);
    if (!hit) return PressOwner::World;
    // A button that is not interactable is not remembered, so its release clicks nothing, yet the
    // press still belongs to the UI.
    if (auto* button = hit->Object().GetComponent<Button>(); button && button->interactable) {
        button->pressed = true;
        pressedButton = button;
    }
    if (auto* stick = hit->Object().GetComponent<FloatingJoystick>()) {
        stick->Press(point);
        activeJoystick = stick;
    }
    return OwnerOf(hit);
}

void UiSystem::Release(Vec2 point) {
    if (FloatingJoystick* stick = activeJoystick.Get()) stick->Release();
    activeJoystick = nullptr;
    Button* button = pressedButton.Get();
    // Both references and the pressed flag are cleared before Click runs, so the handler finds no
    // press still pending.
    pressedButton = nullptr;
    if (!button) return;
    button->pressed = false;
    auto* rect = button->Object().GetComponent<UiRect>();
    // The button's state is checked anew, since it may have been disabled or moved since the
    // press; letting go outside its rectangle cancels the click.
    if (button->IsActiveAndEnabled() && button->interactable && rect && rect->GetScreenRect().Contains(point))
        button->Click();
}

}  // namespace engine
