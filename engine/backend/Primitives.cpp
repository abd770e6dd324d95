/*
 * Generates the built-in meshes from three kinds of part: flat faces, surfaces turned about the y
 * axis, and discs. Each part takes the current vertex count as its base and appends its vertices
 * and then indices relative to that base, so parts can be combined in one mesh in whatever order.
 * Parts share no vertices, which keeps the edges between them sharp under lighting.
 */
#include "engine/backend/Primitives.h"

#include <cmath>

namespace engine {
namespace {

constexpr int kSegments = 32;  // around
// Must be even, because Capsule splits the sphere at the ring kRings / 2.
constexpr int kRings = 16;     // pole to pole

void Vertex(MeshData& mesh, Vec3 p, Vec3 n) {
    mesh.vertices.insert(mesh.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// Six floats make one vertex, so this is also the index the next vertex will get.
uint32_t Count(const MeshData& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size() / 6);
}

// The corners must follow one another around the outline; the quad is split along the diagonal
// from a to c.
void Quad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A flat face: centre, two half-extent axes, its normal.
void Face(MeshData& mesh, Vec3 centre, Vec3 u, Vec3 v) {
    // The order of the axes picks the side the face looks to: swapping u and v turns the normal
    // round.
    Vec3 normal = u.Cross(v).Normalized();
    uint32_t base = Count(mesh);
    Vertex(mesh, centre - u - v, normal);
    Vertex(mesh, centre + u - v, normal);
    Vertex(mesh, centre + u + v, normal);
    Vertex(mesh, centre - u + v, normal);
    Quad(mesh, base, base + 1, base + 2, base + 3);
}

// A surface of revolution about y through the profile points (radius, height) with their normals.
void Lathe(MeshData& mesh, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals) {
    // One row of vertices per profile point, then a band of quads between neighbouring rows. A
    // profile point on the axis still gets a full row, each vertex with its own normal.
    uint32_t base = Count(mesh);
    for (size_t i = 0; i < profile.size(); ++i)
        for (int s = 0; s <= kSegments; ++s) {
            // s runs up to and including kSegments, so the first column is repeated at the full
            // turn and a row holds 33 vertices. The row stride below depends on that.
            float angle = 2 * kPi * static_cast<float>(s) / kSegments;
            float c = std::cos(angle), sn = std::sin(angle);
            Vertex(mesh, {profile[i].x * c, profile[i].y, profile[i].x * sn},
                   {normals[i].x * c, normals[i].y, normals[i].x * sn});
        }
    auto row = static_cast<uint32_t>(kSegments + 1);
    // Written as i + 1 < size because size - 1 would wrap round for an empty profile.
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s)
            Quad(mesh, base + i * row + s, base + i * row + s + 1, base + (i + 1) * row + s + 1,
                 base + (i + 1) * row + s);
}

// A fan around the centre. `facing` is the normal's y, 1 for up or -1 for down; the rim has its
// own vertices, since a wall meeting it needs sideways normals.
void Disc(MeshData& mesh, float y, float radius, float facing) {
    uint32_t centre = Count(mesh);
    Vertex(mesh, {0, y, 0}, {0, facing, 0});
    for (int s = 0; s <= kSegments; ++s) {
        float angle = 2 * kPi * static_cast<float>(s) / kSegments;
        Vertex(mesh, {radius * std::cos(angle), y, radius * std::sin(angle)}, {0, facing, 0});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
}

// A sphere of `radius`, its halves pushed apart by `stretch` (a capsule when stretch > 0).
void Capsule(MeshData& mesh, float radius, float stretch) {
    std::vector<Vec2> profile, normals;
    for (int r = 0; r <= kRings; ++r) {
        float polar = kPi * static_cast<float>(r) / kRings;  // 0 at the bottom
        // Runs from (0, -1) at the bottom pole through (1, 0) at the middle ring to (0, 1) at the
        // top, serving as both unit profile and normal.
        Vec2 n{std::sin(polar), -std::cos(polar)};
        float shift = r < kRings / 2 ? -stretch : (r > kRings / 2 ? stretch : 0);
        // The middle ring is doubled, once at each end of the straight wall, so the next band
        // Lathe draws is that wall. With radius and stretch 0.5 the poles lie at -1 and 1 and the
        // wall spans -0.5 to 0.5. A plain sphere skips this, as the band would have no height.
        if (r == kRings / 2 && stretch > 0) {
            profile.push_back({radius, -stretch});
            normals.push_back(n);
            shift = stretch;
        }
        profile.push_back({n.x * radius, n.y * radius + shift});
        normals.push_back(n);
    }
    Lathe(mesh, profile, normals);
}

}  // namespace

MeshData BuildPrimitive(PrimitiveMesh kind) {
    MeshData mesh;
    switch (kind) {
        case PrimitiveMesh::Box: {
            const float h = 0.5f;
            // For each of the six faces the axes are chosen so that u × v points out of the box:
            // here (0, 0, -h) × (0, h, 0) lies along +x.
            Face(mesh, {h, 0, 0}, {0, 0, -h}, {0, h, 0});
            Face(mesh, {-h, 0, 0}, {0, 0, h}, {0, h, 0});
            Face(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, -h});
            Face(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, h});
            Face(mesh, {0, 0, h}, {h, 0, 0}, {0, h, 0});
            Face(mesh, {0, 0, -h}, {-h, 0, 0}, {0, h, 0});
            break;
        }
        case PrimitiveMesh::Sphere:
            Capsule(mesh, 0.5f, 0);
            break;
        case PrimitiveMesh::Capsule:
            Capsule(mesh, 0.5f, 0.5f);
            break;
        case PrimitiveMesh::Cylinder:
            // Two profile points suffice for a straight wall; equal horizontal normals shade it
            // without a slope. The discs then close the ends at y = 1 and -1.
            Lathe(mesh, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}});
            Disc(mesh, 1, 0.5f, 1);
            Disc(mesh, -1, 0.5f, -1);
            break;
        case PrimitiveMesh::Plane:
            // Half extents of 5 make a 10 by 10 square facing +y.
            Face(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, -5});
            break;
        case PrimitiveMesh::Quad:
            // The negative x axis makes the normal -z, towards a camera that looks along +z.
            Face(mesh, {0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0});
            break;
    }
    return mesh;
}

}  // namespace engine
