/*
 * Creates and colours one material first, then hands that same one to each renderer that is set.
 */
#include "game/scenery/ApplyMaterial.h"

namespace game {

void ApplyMaterial(const std::vector<engine::Ref<engine::MeshRenderer>>& renderers, engine::Color color) {
    auto material = engine::Material::Create("Standard");
    material->SetColor(engine::Material::kMainColor, color);
    for (const auto& renderer : renderers)
        if (renderer) renderer->SetMaterial(material);
}

}  // namespace game
