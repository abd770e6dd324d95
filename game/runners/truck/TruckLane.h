#pragma once

#include "engine/scene/Transform.h"

namespace game {

/// What the Game 3 truck and its self-righting companion do every frame: pull the truck onto the
/// lane at world x = 0 with its roll removed, then read its heading as the platform reports
/// angles (pitch within ±90°, heading and roll in [0, 360)). Returns that heading.
float KeepOnLane(engine::Transform& truck);

/// Writes the heading to the debug log, as a number on a line of its own.
void LogHeading(float heading);

/// A heading above this reads as turned over: past vertical in pitch (about 180) or turned left
/// (just under 360).
inline constexpr float kFlippedHeading = 160;

}  // namespace game
