/*
 * Steps the position by the axes times frame time; full deflection on both covers about 1.41 ×
 * `speed`.
 */
#include "game/runners/cars/Player.h"

#include "engine/input/Input.h"

namespace game {

void Player::Frame() {
    const engine::Vec3 direction{GetInput().Axis("Horizontal"), 0, GetInput().Axis("Vertical")};
    GetTransform().SetPosition(GetTransform().Position() + direction * (speed * FrameTime()));
}

}  // namespace game
