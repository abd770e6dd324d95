#include "game/props/ZarnRotator.h"

namespace game {

void ZarnRotator::PhysicsStep() {
    // Per step on purpose: the spin rate follows the physics rate, not the frame rate.
    GetTransform().RotateSelf(rotationSpeed);
}

}  // namespace game
