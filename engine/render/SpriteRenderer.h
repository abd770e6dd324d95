#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace engine {

enum class SpriteShape { Square, Circle, Triangle, Cone };

/// A flat coloured shape in its object's local x-y plane, seen from both sides: markers, vision
/// cones, shadows, simple 2D art. The cone is a quarter circle with its tip at the object's origin,
/// reaching size.y along +y and size.x across at its widest.
class SpriteRenderer : public Behaviour {
public:
    Color color{1, 1, 1, 1};
    Vec2 size{1, 1};               ///< world units, before the object's scale
    std::string shape = "Square";  ///< "Square", "Circle", "Triangle" or "Cone"

    static void Describe(Schema<SpriteRenderer>& schema);

    /// The shape by its name; an unknown name (logged when created) draws a square.
    SpriteShape Shape() const;

protected:
    void Created() override;
};

bool ParseSpriteShape(std::string_view name, SpriteShape& out);

}  // namespace engine
