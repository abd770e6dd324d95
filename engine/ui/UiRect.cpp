/*
 * Lays out UI elements from their anchors and converts the result to window pixels. LocalBox works
 * up the parents recursively in canvas units with y up; GetScreenRect then applies the canvas
 * scale and flips y.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Created() {
    GetScene().GetSystem<UiSystem>();
}

float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio makes both dimensions fit: 1080x1920 on a 1920x1080 screen gives min(1.78,
    // 0.56), so 0.56.
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

void UiRect::Describe(Schema<UiRect>& schema) {
    schema.Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("position", &UiRect::position)
        .Field("size", &UiRect::size);
}

Canvas* UiRect::GetCanvas() const {
    // The search starts at the object itself and the nearest canvas wins.
    for (SceneObject* at = &Object(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

UiRect::Box UiRect::LocalBox() const {
    Canvas* canvas = GetCanvas();
    Vec2 screen = ScreenSize();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Box parent{{0, 0}, {screen.x / scale, screen.y / scale}};
    // The canvas object itself spans the whole screen; elements nest inside their parents.
    if (canvas && &canvas->Object() == &Object()) return parent;
    // A parent without a UiRect is not searched past: the element is then laid out in the whole
    // screen.
    if (SceneObject* up = Object().Parent())
        if (auto* parentRect = up->GetComponent<UiRect>()) parent = parentRect->LocalBox();
    Vec2 lo{parent.min.x + parent.size.x * anchorMin.x, parent.min.y + parent.size.y * anchorMin.y};
    Vec2 hi{parent.min.x + parent.size.x * anchorMax.x, parent.min.y + parent.size.y * anchorMax.y};
    // With anchors 0 and 1, a size of -40 makes the element 40 smaller than its parent; with equal
    // anchors, the size is the whole extent.
    Vec2 extent{hi.x - lo.x + size.x, hi.y - lo.y + size.y};
    Vec2 anchorPoint{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    Vec2 pivotPoint = anchorPoint + position;
    return {{pivotPoint.x - extent.x * pivot.x, pivotPoint.y - extent.y * pivot.y}, extent};
}

ScreenRect UiRect::GetScreenRect() const {
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Vec2 screen = ScreenSize();
    Box box = LocalBox();
    // The box's upper edge becomes `min.y`: at scale 1 on a screen 1920 high, a box from 300 to
    // 400 starts at 1520.
    return {{box.min.x * scale, screen.y - (box.min.y + box.size.y) * scale}, box.size * scale};
}

}  // namespace engine
