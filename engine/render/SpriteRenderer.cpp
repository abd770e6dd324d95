/*
 * Lists the sprite's colour, size and shape in the schema under their content keys.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(Schema<SpriteRenderer>& schema) {
    schema.Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("shape", &SpriteRenderer::shape);
}

}  // namespace engine
