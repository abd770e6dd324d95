#include "game/parking/LotCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"
#include "game/shell/HudBand.h"

namespace game {

void LotCamera::Describe(engine::Schema<LotCamera>& schema) {
    schema.Field("levelGenerator", &LotCamera::levelGenerator)
        .Field("hudTop", &LotCamera::hudTop)
        .Field("hudBottom", &LotCamera::hudBottom)
        .Field("margin", &LotCamera::margin)
        .Field("hudAbove", &LotCamera::hudAbove)
        .Field("hudBelow", &LotCamera::hudBelow)
        .Field("hudBeside", &LotCamera::hudBeside);
}

void LotCamera::Frame() {
    auto* camera = Object().GetComponent<engine::Camera>();
    engine::SceneObject* level = levelGenerator ? levelGenerator->newlevelCar.Get() : nullptr;
    auto* lot = level ? level->GetComponent<ParkingLot>() : nullptr;
    engine::Vec2 screen = ScreenSize();
    if (!camera || !lot || screen.x <= 0 || screen.y <= 0) return;
    if (!uprightKnown) {
        upright = GetTransform().Rotation();
        uprightKnown = true;
    }
    float aspect = screen.x / screen.y;
    HudBand band = FindHudBand(screen, hudAbove.Get(), hudBelow.Get(), hudBeside.Get(), hudTop, hudBottom);
    float across = band.Across(), down = band.Down();
    float width = lot->lotSize.x + 2 * margin, depth = lot->lotSize.y + 2 * margin;
    // Half the world height shown when the lot's width runs along the screen's width (and depth
    // its height): the smaller it is, the larger the lot is drawn.
    auto fit = [&](float alongWidth, float alongHeight) {
        return std::max(alongHeight / (2 * down), alongWidth / (2 * aspect * across));
    };
    const bool turned = screen.x > screen.y && depth > width && fit(depth, width) < fit(width, depth);
    GetTransform().SetRotation(turned ? engine::Quat::AngleAxis(90, engine::Vec3::Up()) * upright : upright);
    float halfHeight = turned ? fit(depth, width) : fit(width, depth);
    camera->orthographicSize = halfHeight;
    // The lot stays on the world origin (its pushes depend on it); the camera moves instead, so
    // that the lot sits in the middle of the band left to it.
    engine::Vec3 position = GetTransform().Position();
    engine::Vec2 middle = band.MiddleOffset();
    engine::Vec3 offset = GetTransform().Right() * (-middle.x * halfHeight * aspect) +
                          GetTransform().Up() * (-middle.y * halfHeight);
    position.x = offset.x;
    position.z = offset.z;
    GetTransform().SetPosition(position);
}

}  // namespace game
