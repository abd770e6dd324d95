#include "game/shooter/ArenaCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"

namespace game {

void ArenaCamera::Frame() {
    const engine::Camera* camera = Object().GetComponent<engine::Camera>();
    engine::Vec2 screen = ScreenSize();
    if (!camera || screen.x <= 0 || screen.y <= 0) return;
    float halfTan = std::tan(camera->fieldOfView * std::numbers::pi_v<float> / 360);
    float aspect = screen.x / screen.y;
    float band = std::max(0.1f, 1 - topMargin - bottomMargin);
    float height = std::max(size.y / (2 * halfTan * band), size.x / (2 * halfTan * aspect));
    // Shift the view so the arena sits in the middle of the free band, not of the screen.
    float viewDepth = 2 * height * halfTan;
    float shift = (bottomMargin - topMargin) / 2 * viewDepth;
    GetTransform().SetPosition({center.x, center.y + height, center.z - shift});
    GetTransform().SetEulerAngles({90, 0, 0});
}

}  // namespace game
