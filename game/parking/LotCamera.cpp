#include "game/parking/LotCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/parking/ParkingLot.h"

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

namespace {

// Whether the element stands beside the lot's middle rather than over or under it.
bool Beside(const engine::UiRect* rect, float screenWidth) {
    if (!rect) return true;
    engine::ScreenRect at = rect->GetScreenRect();
    return at.min.x > screenWidth / 2 || at.min.x + at.size.x < screenWidth / 2;
}

}  // namespace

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
    // The band of the screen left to the lot, as parts of its width and height.
    float left = 0, right = 1, top = hudTop, bottom = hudBottom;
    const bool sideways = screen.x > screen.y && (hudAbove || hudBelow) && Beside(hudAbove.Get(), screen.x) &&
                          Beside(hudBelow.Get(), screen.x);
    if (sideways) {
        top = bottom = 0;
        for (const engine::UiRect* rect : {hudAbove.Get(), hudBelow.Get(), hudBeside.Get()}) {
            if (!rect) continue;
            engine::ScreenRect at = rect->GetScreenRect();
            if (at.min.x > screen.x / 2)
                right = std::min(right, at.min.x / screen.x);
            else
                left = std::max(left, (at.min.x + at.size.x) / screen.x);
        }
    } else {
        if (hudAbove) {
            engine::ScreenRect above = hudAbove->GetScreenRect();
            top = std::max(top, (above.min.y + above.size.y) / screen.y);
        }
        if (hudBelow) bottom = std::max(bottom, 1 - hudBelow->GetScreenRect().min.y / screen.y);
    }
    float across = std::max(0.2f, right - left), band = std::max(0.2f, 1 - top - bottom);
    float width = lot->lotSize.x + 2 * margin, depth = lot->lotSize.y + 2 * margin;
    // Half the world height shown when the lot's width runs along the screen's width (and depth
    // its height): the smaller it is, the larger the lot is drawn.
    auto fit = [&](float alongWidth, float alongHeight) {
        return std::max(alongHeight / (2 * band), alongWidth / (2 * aspect * across));
    };
    const bool turned = screen.x > screen.y && depth > width && fit(depth, width) < fit(width, depth);
    GetTransform().SetRotation(turned ? engine::Quat::AngleAxis(90, engine::Vec3::Up()) * upright : upright);
    float halfHeight = turned ? fit(depth, width) : fit(width, depth);
    camera->orthographicSize = halfHeight;
    // The lot stays on the world origin (its pushes depend on it); the camera moves instead, so
    // that the lot sits in the middle of the band left to it.
    engine::Vec3 position = GetTransform().Position();
    engine::Vec3 offset = GetTransform().Right() * (halfHeight * aspect * (1 - left - right)) +
                          GetTransform().Up() * (halfHeight * (top - bottom));
    position.x = offset.x;
    position.z = offset.z;
    GetTransform().SetPosition(position);
}

}  // namespace game
