#include "engine/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, PrimitiveMesh>, 6> kMeshes{{
    {"Box", PrimitiveMesh::Box},
    {"Sphere", PrimitiveMesh::Sphere},
    {"Cylinder", PrimitiveMesh::Cylinder},
    {"Capsule", PrimitiveMesh::Capsule},
    {"Plane", PrimitiveMesh::Plane},
    {"Quad", PrimitiveMesh::Quad},
}};

}  // namespace

bool ParsePrimitiveMesh(std::string_view name, PrimitiveMesh& out) {
    for (const auto& [meshName, value] : kMeshes)
        if (meshName == name) {
            out = value;
            return true;
        }
    return false;
}

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("material", &MeshRenderer::material);
}

void MeshRenderer::Created() {
    PrimitiveMesh ignored;
    if (!ParsePrimitiveMesh(mesh, ignored))
        Log("MeshRenderer on '" + Object().Path() + "': unknown mesh '" + mesh +
            "' (Box, Sphere, Cylinder, Capsule, Plane or Quad); drawing a box");
}

PrimitiveMesh MeshRenderer::Mesh() const {
    PrimitiveMesh found = PrimitiveMesh::Box;
    ParsePrimitiveMesh(mesh, found);
    return found;
}

Material& MeshRenderer::GetMaterial() {
    if (Material* current = material.Get()) return *current;
    owned = Material::Create("Standard");
    owned->color = color;
    material = owned.get();
    return *owned;
}

void MeshRenderer::SetMaterial(Material* shared) {
    owned.reset();
    material = shared;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> made) {
    material = made.get();
    owned = std::move(made);
}

Color MeshRenderer::DrawColor() const {
    const Material* current = material.Get();
    return current ? current->color : color;
}

}  // namespace engine
