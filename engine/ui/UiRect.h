#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

/// A rectangle in window pixels, origin at the top left.
struct ScreenRect {
    Vec2 min;
    Vec2 size;

    Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

/// The root of a UI tree. Its children are laid out in reference pixels, scaled uniformly so that
/// the shorter side of `referenceResolution` spans the screen's shorter side, portrait or
/// landscape; the longer side is whatever the screen's shape leaves, and anchors share it out.
/// Canvases with a higher `sortingOrder` draw over and catch the pointer before lower ones.
class Canvas : public Behaviour {
public:
    Vec2 referenceResolution{1080, 1920};
    int32_t sortingOrder = 0;

    static void Describe(Schema<Canvas>& schema);

    /// Screen pixels per reference pixel.
    float ScaleFactor() const;

protected:
    void Created() override;
};

/// Where a UI element sits inside its parent's rectangle. The two anchors are fractions of the
/// parent (0,0 bottom left, 1,1 top right): equal anchors pin the element to one point of the
/// parent, apart ones stretch it with the parent. `position` is the offset of the element's pivot
/// from the anchor point and `size` the extent added to the anchors' span, in reference pixels.
class UiRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};

    static void Describe(Schema<UiRect>& schema);

    /// The element's rectangle on the screen now.
    ScreenRect GetScreenRect() const;
    /// Where its image is drawn: the rectangle, carried out to the screen's edge on each side where
    /// it reaches the edge of the safe area, so that backgrounds and bars still fill the screen
    /// round a notch while what they hold stays clear of it.
    ScreenRect DrawnRect() const;
    /// The canvas this element belongs to, or null when it sits under none.
    Canvas* GetCanvas() const;

private:
    struct Box {
        Vec2 min, size;  // canvas units, y up, origin bottom left
    };
    Box LocalBox() const;
};

/// Where the UiRect on the same object sits while the screen is wider than tall: the same five
/// fields, read in place of the UiRect's own. A scene laid out for a phone held upright moves
/// what would not fit when it is turned (a column of buttons beside the title, say) and keeps
/// everything else where its anchors put it.
class LandscapeRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};

    static void Describe(Schema<LandscapeRect>& schema);
};

}  // namespace engine
