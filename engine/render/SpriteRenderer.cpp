#include "engine/render/SpriteRenderer.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, SpriteShape>, 4> kShapes{{
    {"Square", SpriteShape::Square},
    {"Circle", SpriteShape::Circle},
    {"Triangle", SpriteShape::Triangle},
    {"Cone", SpriteShape::Cone},
}};

}  // namespace

bool ParseSpriteShape(std::string_view name, SpriteShape& out) {
    for (const auto& [shapeName, value] : kShapes)
        if (shapeName == name) {
            out = value;
            return true;
        }
    return false;
}

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("shape", &SpriteRenderer::shape);
}

void SpriteRenderer::Created() {
    SpriteShape ignored;
    if (!ParseSpriteShape(shape, ignored))
        Log("SpriteRenderer on '" + Object().Path() + "': unknown shape '" + shape +
            "' (Square, Circle, Triangle or Cone); drawing a square");
}

SpriteShape SpriteRenderer::Shape() const {
    SpriteShape found = SpriteShape::Square;
    ParseSpriteShape(shape, found);
    return found;
}

}  // namespace engine
