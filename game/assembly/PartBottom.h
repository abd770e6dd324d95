#pragma once

#include "engine/core/StaticEvent.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {
class BoxCollider2D;
}

namespace game {

/// A loose truck part: dragged by the finger in the x-y plane, grown to `scaleLevel` while
/// dragged; released within 1.5 units of its own outline `partTop` (each axis, inclusive) it snaps
/// there for good, otherwise it jumps back to where it lay, at its resting scale.
class PartBottom : public engine::Behaviour {
public:
    /// How far from its outline, on each axis, a released part still snaps.
    static constexpr float kSnapReach = 1.5f;
    /// Where a held part is drawn: nearer the camera than the parts lying on the tray (z = 0).
    static constexpr float kHeldDepth = -0.5f;

    engine::Ref<engine::SceneObject> partTop;
    float scalePart = 1;
    float scaleLevel = 1.7f;
    engine::Ref<engine::BoxCollider2D> colliderPart;
    engine::Vec2 mousePos;
    engine::Vec2 startPosition;
    float deltaX = 0;
    float deltaY = 0;
    /// Set once the part has snapped; from then on it ignores the pointer.
    bool mouseButtonReleased = false;

    /// Raised once for every part that snaps onto its outline.
    static inline engine::StaticEvent<PartBottom> OnPartSum;

    static void Describe(engine::Schema<PartBottom>& schema);

protected:
    void Started() override;
    void PointerPressed() override;
    void PointerHeld() override;
    void PointerReleased() override;

private:
    bool WithinReachOfOutline() const;
    void Snap();
    void ReturnToRest();
    /// Where the pointer is on the puzzle plane (z = 0), seen through the main camera.
    bool PointerOnPlane(engine::Vec2& point) const;
};

}  // namespace game
