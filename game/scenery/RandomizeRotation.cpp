#include "game/scenery/RandomizeRotation.h"

#include "engine/core/Random.h"

namespace game {

using engine::Random;

void RandomizeRotation::RandomizeByAxis(engine::Vec3 randomRotationConstraints) {
    engine::Vec3 angles = GetTransform().EulerAngles();
    // Every axis draws, even with a constraint of 0, so the sequence does not depend on the ranges.
    angles.x += Random::Range(-randomRotationConstraints.x, randomRotationConstraints.x);
    angles.y += Random::Range(-randomRotationConstraints.y, randomRotationConstraints.y);
    angles.z += Random::Range(-randomRotationConstraints.z, randomRotationConstraints.z);
    GetTransform().SetEulerAngles(angles);
}

}  // namespace game
