/*
 * Resolves which material and colour a renderer uses, creating a material of its own only when one
 * is first requested.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

namespace engine {

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material);
}

Material& MeshRenderer::GetMaterial() {
    if (Material* current = material.Get()) return *current;
    owned = Material::Create("Standard");
    owned->color = color;
    // From here on DrawColor reads the material, so later changes to the renderer's `color` no
    // longer show.
    material = owned.get();
    return *owned;
}

void MeshRenderer::SetMaterial(Material* shared) {
    owned.reset();
    material = shared;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> made) {
    // Must come before the move, which leaves `made` empty.
    material = made.get();
    owned = std::move(made);
}

Color MeshRenderer::DrawColor() const {
    const Material* current = material.Get();
    return current ? current->color : color;
}

}  // namespace engine
