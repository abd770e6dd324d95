/*
 * Works out which part of the screen the HUD leaves free, as fractions of the screen. FindHudBand
 * chooses between two layouts: columns beside the middle narrow the band's left and right, while
 * other elements narrow its top and bottom. The band's own methods then turn those edges into
 * extents and an offset for placing a view.
 */
#include "game/shell/HudBand.h"

#include <algorithm>

#include "engine/ui/UiRect.h"

namespace game {

namespace {

// Whether the element stands beside the screen's middle rather than over or under it.
bool Beside(const engine::UiRect* rect, float screenWidth) {
    // A missing element passes, so a single column is enough for the column layout; FindHudBand
    // separately requires that one exists.
    if (!rect) return true;
    engine::ScreenRect at = rect->GetScreenRect();
    return at.min.x > screenWidth / 2 || at.min.x + at.size.x < screenWidth / 2;
}

}  // namespace

float HudBand::Across() const {
    // The floor keeps a divisor positive even when the edges meet or cross.
    return std::max(0.2f, right - left);
}

float HudBand::Down() const {
    return std::max(0.2f, 1 - top - bottom);
}

engine::Vec2 HudBand::MiddleOffset() const {
    // Twice the band's middle minus one: left 0.2 and right 1 give 0.2, a shift to the right.
    return {left + right - 1, bottom - top};
}

HudBand FindHudBand(engine::Vec2 screen, const engine::UiRect* above, const engine::UiRect* below,
                    const engine::UiRect* beside, float minTop, float minBottom) {
    HudBand band{.top = minTop, .bottom = minBottom};
    const bool columns =
        screen.x > screen.y && (above || below) && Beside(above, screen.x) && Beside(below, screen.x);
    if (columns) {
        // Columns leave the full height free, so the minimum margins are dropped here.
        band.top = band.bottom = 0;
        for (const engine::UiRect* rect : {above, below, beside}) {
            if (!rect) continue;
            engine::ScreenRect at = rect->GetScreenRect();
            if (at.min.x > screen.x / 2)
                band.right = std::min(band.right, at.min.x / screen.x);
            else
                band.left = std::max(band.left, (at.min.x + at.size.x) / screen.x);
        }
        return band;
    }
    if (above) {
        engine::ScreenRect at = above->GetScreenRect();
        band.top = std::max(band.top, (at.min.y + at.size.y) / screen.y);
    }
    // Screen y grows downward: an element starting at 900 of 1000 keeps 0.1 of the height.
    if (below) band.bottom = std::max(band.bottom, 1 - below->GetScreenRect().min.y / screen.y);
    return band;
}

}  // namespace game
