/*
 * Scales the turn by frame time: a 0.02 s frame turns by 2 × speedRotation degrees.
 */
#include "game/runners/RotatorObject.h"

namespace game {

void RotatorObject::Frame() {
    GetTransform().RotateSelf(speedRotation * (FrameTime() / 0.01f));
}

}  // namespace game
