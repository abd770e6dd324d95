/*
 * Turns a triangle list into a concave Bullet shape. SetMesh replaces the data and reports the
 * change; BuildShape checks the indices, copies the scaled vertices into the holder and builds the
 * shape over those copies.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/internal/BulletCommon.h"

namespace engine {

void MeshCollider::Describe(Schema<MeshCollider>& schema) {
    DescribeCollider(schema);
    schema.Field("vertices", &MeshCollider::vertices)
        .Range(kPositionRange)
        .Field("triangles", &MeshCollider::triangles);
}

void MeshCollider::SetMesh(std::vector<Vec3> newVertices, std::vector<int32_t> newTriangles) {
    vertices = std::move(newVertices);
    triangles = std::move(newTriangles);
    ShapeChanged();
}

void MeshCollider::BuildShape(physics_detail::ShapeHolder& holder, Vec3 scale) const {
    // An empty list returns silently, while seven indices (7 % 3 = 1) are also logged.
    if (triangles.empty() || triangles.size() % 3 != 0) {
        if (!triangles.empty())
            Log("MeshCollider on '" + Object().Path() + "': triangles must come in threes; it is left empty");
        return;
    }
    for (int32_t index : triangles)
        if (index < 0 || static_cast<size_t>(index) >= vertices.size()) {
            Log("MeshCollider on '" + Object().Path() +
                "': a triangle names a vertex that does not exist; it is left empty");
            return;
        }
    for (Vec3 vertex : vertices)
        holder.meshVertices.push_back(physics_detail::ToBt(physics_detail::Bounded(vertex.Scaled(scale))));
    holder.meshIndices.assign(triangles.begin(), triangles.end());
    // Bullet keeps pointers into meshVertices and meshIndices instead of copying them, so both
    // must be filled before this and not resized while the shape lives. Element 0 exists because
    // the index check passed for at least one triangle.
    holder.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles.size() / 3), holder.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(holder.meshVertices.size()), holder.meshVertices[0].m_floats,
        static_cast<int>(sizeof(btVector3)));
    holder.shape = std::make_unique<btBvhTriangleMeshShape>(holder.mesh.get(), true);
    holder.concave = true;
}

}  // namespace engine
