#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace engine {

/// The built-in meshes, centred on the object's origin: box and sphere 1 unit across; cylinder and
/// capsule 1 across and 2 tall; the plane 10 by 10, lying flat and facing up; the quad 1 by 1 in the
/// x-y plane, facing −z like a sprite.
enum class PrimitiveMesh { Box, Sphere, Cylinder, Capsule, Plane, Quad };

/// The words content files use for the meshes.
constexpr std::array<EnumWord<PrimitiveMesh>, 6> EnumWords(PrimitiveMesh) {
    using enum PrimitiveMesh;
    return {{{"Box", Box},
             {"Sphere", Sphere},
             {"Cylinder", Cylinder},
             {"Capsule", Capsule},
             {"Plane", Plane},
             {"Quad", Quad}}};
}

/// Draws a primitive mesh with a material, placed by its object's transform. Without an assigned
/// material it draws with a material of its own, made from `color` on first use.
class MeshRenderer : public Behaviour {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color{1, 1, 1, 1};  ///< the "_Color" of the renderer's own material
    Ref<Material> material;   ///< a shared material; empty: the renderer's own

    static void Describe(Schema<MeshRenderer>& schema);

    PrimitiveMesh Mesh() const { return mesh; }
    /// The material it draws with: the assigned one, else its own (made now if need be). A change
    /// to a shared material shows on every renderer that uses it.
    Material& GetMaterial();
    /// Draws with `shared`, which its owner (the content library, usually) keeps alive.
    void SetMaterial(Material* shared);
    /// Draws with `made`, keeping it alive as long as this renderer holds it.
    void SetMaterial(std::shared_ptr<Material> made);
    /// The colour it draws with now.
    Color DrawColor() const;
    /// The material it draws with now, or null while it uses `color` directly.
    const Material* CurrentMaterial() const { return material.Get(); }

private:
    std::shared_ptr<Material> owned;  // keeps a material made at run time alive
};

}  // namespace engine
