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
        .Field("hudBelow", &LotCamera::hudBelow);
}

void LotCamera::Frame() {
    auto* camera = Object().GetComponent<engine::Camera>();
    engine::SceneObject* level = levelGenerator ? levelGenerator->newlevelCar.Get() : nullptr;
    auto* lot = level ? level->GetComponent<ParkingLot>() : nullptr;
    engine::Vec2 screen = ScreenSize();
    if (!camera || !lot || screen.x <= 0 || screen.y <= 0) return;
    float aspect = screen.x / screen.y;
    float top = hudTop, bottom = hudBottom;
    if (hudAbove) {
        engine::ScreenRect above = hudAbove->GetScreenRect();
        top = std::max(top, (above.min.y + above.size.y) / screen.y);
    }
    if (hudBelow) bottom = std::max(bottom, 1 - hudBelow->GetScreenRect().min.y / screen.y);
    float band = std::max(0.2f, 1 - top - bottom);
    float width = lot->lotSize.x + 2 * margin, depth = lot->lotSize.y + 2 * margin;
    float halfHeight = std::max(depth / (2 * band), width / (2 * aspect));
    camera->orthographicSize = halfHeight;
    // The lot stays on the world origin (its pushes depend on it); the camera moves instead, so
    // that the lot sits in the middle of the band between the HUDs.
    engine::Vec3 position = GetTransform().Position();
    position.x = 0;
    position.z = halfHeight * (top - bottom);
    GetTransform().SetPosition(position);
}

}  // namespace game
