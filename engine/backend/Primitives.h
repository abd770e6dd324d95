#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

/// A triangle mesh: position and normal per vertex (6 floats), three indices per triangle.
struct MeshData {
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
};

/// The geometry of a built-in mesh, in the sizes MeshRenderer documents. Pure: no GL.
MeshData BuildPrimitive(PrimitiveMesh mesh);

}  // namespace engine
