/*
 * Turns its object about its own z axis, scaled by frame time: speed 2 over a 0.02 second frame
 * adds 4.
 */
#include "game/props/Rotator.h"

namespace game {

void Rotator::Frame() {
    GetTransform().RotateSelf({0, 0, speed * FrameTime() / 0.01f});
}

}  // namespace game
