#pragma once

#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

enum class SpriteShape { Square, Circle, Triangle, Cone };

/// The words content files use for the shapes.
constexpr std::array<EnumWord<SpriteShape>, 4> EnumWords(SpriteShape) {
    using enum SpriteShape;
    return {{{"Square", Square}, {"Circle", Circle}, {"Triangle", Triangle}, {"Cone", Cone}}};
}

/// A flat coloured shape in its object's local x-y plane, seen from both sides: markers, vision
/// cones, shadows, simple 2D art. The cone is a quarter circle with its tip at the object's origin,
/// reaching size.y along +y and size.x across at its widest.
class SpriteRenderer : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};  ///< world units, before the object's scale
    SpriteShape shape = SpriteShape::Square;

    static void Describe(Schema<SpriteRenderer>& schema);

    SpriteShape Shape() const { return shape; }
};

}  // namespace engine
