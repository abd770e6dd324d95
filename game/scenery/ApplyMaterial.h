#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"

namespace game {

/// Gives every renderer in `renderers` one new "Standard" material of `color`, shared between them;
/// empty slots are skipped. Each renderer's whole material is replaced.
void ApplyMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, engine::Color color);

}  // namespace game
