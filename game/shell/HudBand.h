#pragma once

#include "engine/math/Vec.h"

namespace engine {
class UiRect;
}

namespace game {

/// The part of the screen a world view may fill, clear of the HUD: it runs from `left` to `right`
/// across the screen, and `top` and `bottom` of its height are kept for the HUD (all fractions of
/// the screen).
struct HudBand {
    float left = 0;
    float right = 1;
    float top = 0;
    float bottom = 0;

    float Across() const;
    float Down() const;
    /// Where the band's middle lies from the screen's, in the view's own units (-1 to 1 each way,
    /// +x right, +y up).
    engine::Vec2 MiddleOffset() const;
};

/// The band left between the HUD elements `above` (the lowest one over the view) and `below` (the
/// highest one under it), keeping at least `minTop` and `minBottom` of the height. On a screen
/// wider than tall where both stand beside the screen's middle, as columns, the band lies between
/// them instead, and clear of `beside` too (a corner button on the other side, say).
HudBand FindHudBand(engine::Vec2 screen, const engine::UiRect* above, const engine::UiRect* below,
                    const engine::UiRect* beside, float minTop, float minBottom);

}  // namespace game
