#pragma once

#include "engine/math/Quat.h"
#include "engine/scene/Scene.h"

namespace game {

/// Where a straight-down ray from `origin` meets the ground, and the turn that stands an upright
/// object on that surface.
struct GroundSpot {
    engine::Vec3 point;
    engine::Quat rotation;
};

/// Casts down up to `distance` against the default ray-cast layers; false on no hit.
bool ProbeGround(engine::Scene& scene, engine::Vec3 origin, float distance, GroundSpot& spot);

}  // namespace game
