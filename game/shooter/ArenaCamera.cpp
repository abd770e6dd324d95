/*
 * Places a camera straight above an arena so that the whole of it fits in the screen area the HUD
 * leaves free. Everything is recomputed each frame, so changes of screen size, HUD or field of
 * view are followed.
 */
#include "game/shooter/ArenaCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/shell/HudBand.h"

namespace game {

void ArenaCamera::Describe(engine::Schema<ArenaCamera>& schema) {
    schema.Field("center", &ArenaCamera::center)
        .Field("size", &ArenaCamera::size)
        .Field("topMargin", &ArenaCamera::topMargin)
        .Field("bottomMargin", &ArenaCamera::bottomMargin)
        .Field("hudAbove", &ArenaCamera::hudAbove)
        .Field("hudBelow", &ArenaCamera::hudBelow);
}

void ArenaCamera::Frame() {
    const engine::Camera* camera = Object().GetComponent<engine::Camera>();
    engine::Vec2 screen = ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return;
    // Dividing by 360 halves the angle and converts it to radians: 60 degrees gives tan 30, about
    // 0.577.
    float halfTan = std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
    float aspect = screen.x / screen.y;
    HudBand band = FindHudBand(screen, hudAbove.Get(), hudBelow.Get(), nullptr, topMargin, bottomMargin);
    // The larger height wins so both dimensions fit: a depth of 10 with halfTan 0.5 and Down 0.8
    // needs 12.5.
    float height =
        std::max(size.y / (2 * halfTan * band.Down()), size.x / (2 * halfTan * aspect * band.Across()));
    // Shift the view so the arena sits in the middle of the free band, not of the screen.
    engine::Vec2 middle = band.MiddleOffset();
    float halfDepth = height * halfTan;
    // The camera moves opposite to the offset: with the free band to the right, it goes left and
    // the arena appears further right.
    GetTransform().SetPosition(
        {center.x - middle.x * halfDepth * aspect, center.y + height, center.z - middle.y * halfDepth});
    GetTransform().SetEulerAngles({90, 0, 0});
}

}  // namespace game
