/*
 * Sets the swing angle afresh from the scene's running time in every frame, so rounding errors
 * never build up.
 */
#include "game/props/Pendulum.h"

#include <cmath>

#include "engine/core/Random.h"

namespace game {

void Pendulum::Created() {
    if (randomStart) random = engine::Random::Range(0.0f, 1.0f);
}

void Pendulum::Frame() {
    // The drawn number times speed is a phase in radians: 0.5 at speed 1.5 starts the swing 0.75
    // along.
    const float angle = limit * std::sin(ElapsedTime() + random * speed);
    GetTransform().SetLocalEulerAngles({0, 0, angle});
}

}  // namespace game
