#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Static ground made of triangles: `vertices` in the object's axes and `triangles`, three vertex
/// indices per triangle. Meant for static colliders and kinematic bodies; on a dynamic body it is
/// left out (one log line), since moving concave shapes cannot collide reliably.
class MeshCollider : public Collider {
public:
    static void Describe(Schema<MeshCollider>& schema);

    const std::vector<Vec3>& Vertices() const { return vertices; }
    const std::vector<int32_t>& Triangles() const { return triangles; }
    /// Replaces the mesh; indices outside `vertices` leave the collider empty (one log line).
    void SetMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newTriangles);

private:
    void BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const override;

    std::vector<Vec3> vertices;
    std::vector<int32_t> triangles;
};

}  // namespace engine
