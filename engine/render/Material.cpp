/*
 * Stores the main colour in a field and the other colour properties in a map, choosing between
 * them by name. Only the shader and the main colour are in the schema.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::Describe(Schema<Material>& schema) {
    schema.Field("shader", &Material::shader).Field("color", &Material::color);
}

std::shared_ptr<Material> Material::Create(std::string shaderName) {
    auto material = std::make_shared<Material>();
    material->shader = std::move(shaderName);
    return material;
}

void Material::SetColor(std::string_view property, Color value) {
    if (property == kMainColor) {
        color = value;
        return;
    }
    // The main colour has already returned above, so the map never holds a second copy that could
    // disagree with the field.
    otherColors.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == kMainColor) return color;
    auto it = otherColors.find(property);
    return it == otherColors.end() ? Color::White() : it->second;
}

bool Material::HasColor(std::string_view property) const {
    return property == kMainColor || otherColors.contains(property);
}

}  // namespace engine
