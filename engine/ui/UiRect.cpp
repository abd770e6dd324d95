/*
 * Resolves anchored rectangles into window pixels. LocalBox recurses up through the parents in
 * canvas units with y up, GetScreenRect scales that box and flips it to y down, and DrawnRect
 * widens the result across the screen's insets. No result is cached, so each call follows the
 * current fields, screen size and safe area.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct Placement {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// UiRect and LandscapeRect name the same five fields alike.
template <class Rect>
void DescribePlacement(Schema<Rect>& schema) {
    schema.Field("anchorMin", &Rect::anchorMin)
        .Field("anchorMax", &Rect::anchorMax)
        .Field("pivot", &Rect::pivot)
        .Field("position", &Rect::position)
        .Field("size", &Rect::size);
}

template <class Rect>
Placement PlacementOf(const Rect& rect) {
    return {rect.anchorMin, rect.anchorMax, rect.pivot, rect.position, rect.size};
}

}  // namespace

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

void Canvas::Created() {
    GetScene().GetSystem<UiSystem>().AddCanvas(*this);
}

// A 1080 by 1920 reference on a 1440 by 3200 screen gives 1440 / 1080, about 1.33, and the same
// when the screen is turned.
float Canvas::ScaleFactor() const {
    Vec2 screen = ScreenSize();
    float referenceShortSide = std::min(referenceResolution.x, referenceResolution.y);
    if (referenceShortSide <= 0) return 1;
    // Scaled by the shorter sides, a reference pixel is the same share of a dp on every phone in
    // either orientation: a control keeps its finger size when the phone turns.
    return std::min(screen.x, screen.y) / referenceShortSide;
}

void UiRect::Describe(Schema<UiRect>& schema) {
    DescribePlacement(schema);
}

void LandscapeRect::Describe(Schema<LandscapeRect>& schema) {
    DescribePlacement(schema);
}

// The search starts at the element's own object, so the nearest canvas wins and a nested one sets
// the scale for what lies under it.
Canvas* UiRect::GetCanvas() const {
    for (SceneObject* at = &Object(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

UiRect::Box UiRect::LocalBox() const {
    Canvas* canvas = GetCanvas();
    Vec2 screen = ScreenSize();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The whole screen stays the parent box when the object above has no UiRect and is not the
    // canvas; rectangles further up are not consulted.
    Box parent{{0, 0}, {screen.x / scale, screen.y / scale}};
    // The canvas object itself spans the whole screen; what sits on it keeps inside the safe area,
    // and elements nest inside their parents.
    if (canvas && &canvas->Object() == &Object()) return parent;
    if (SceneObject* up = Object().Parent()) {
        if (canvas && up == &canvas->Object()) {
            const ScreenInsets& safe = GetScene().Context().safeArea;
            // The box starts at the bottom inset because y runs up here. Insets larger than the
            // screen leave a size of 0, not a negative one.
            parent = {{safe.left / scale, safe.bottom / scale},
                      {std::max(0.0f, screen.x - safe.left - safe.right) / scale,
                       std::max(0.0f, screen.y - safe.top - safe.bottom) / scale}};
        } else if (auto* parentRect = up->GetComponent<UiRect>()) {
            parent = parentRect->LocalBox();
        }
    }
    auto* turned = Object().GetComponent<LandscapeRect>();
    // A square screen keeps the UiRect's own placement.
    const Placement at = turned && screen.x > screen.y ? PlacementOf(*turned) : PlacementOf(*this);
    Vec2 lo{parent.min.x + parent.size.x * at.anchorMin.x, parent.min.y + parent.size.y * at.anchorMin.y};
    Vec2 hi{parent.min.x + parent.size.x * at.anchorMax.x, parent.min.y + parent.size.y * at.anchorMax.y};
    // Across a parent 1000 wide, anchors 0 and 1 with size -40 give an extent of 960; pivot 0.5
    // and position 0 then put the left edge at 500 - 480 = 20.
    Vec2 extent{hi.x - lo.x + at.size.x, hi.y - lo.y + at.size.y};
    Vec2 anchorPoint{lo.x + (hi.x - lo.x) * at.pivot.x, lo.y + (hi.y - lo.y) * at.pivot.y};
    Vec2 pivotPoint = anchorPoint + at.position;
    return {{pivotPoint.x - extent.x * at.pivot.x, pivotPoint.y - extent.y * at.pivot.y}, extent};
}

ScreenRect UiRect::GetScreenRect() const {
    Canvas* canvas = GetCanvas();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    Vec2 screen = ScreenSize();
    Box box = LocalBox();
    // The box's top edge becomes the window's min.y: at scale 1 on a screen 1920 high, a box from
    // y 100 with height 50 starts at 1770.
    return {{box.min.x * scale, screen.y - (box.min.y + box.size.y) * scale}, box.size * scale};
}

ScreenRect UiRect::DrawnRect() const {
    ScreenRect rect = GetScreenRect();
    const ScreenInsets& safe = GetScene().Context().safeArea;
    Vec2 screen = ScreenSize();
    constexpr float kReach = 0.5f;  // pixels of rounding
    Vec2 low = rect.min, high = rect.min + rect.size;
    // A side without an inset is left alone. With an inset of 80, a left edge at 80.3 moves to 0
    // and one at 90 stays.
    if (safe.left > 0 && low.x <= safe.left + kReach) low.x = 0;
    if (safe.top > 0 && low.y <= safe.top + kReach) low.y = 0;
    if (safe.right > 0 && high.x >= screen.x - safe.right - kReach) high.x = screen.x;
    if (safe.bottom > 0 && high.y >= screen.y - safe.bottom - kReach) high.y = screen.y;
    return {low, high - low};
}

}  // namespace engine
