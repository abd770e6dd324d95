#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Asset.h"
#include "engine/math/Color.h"
#include "engine/scene/Schema.h"

namespace engine {

/// How a surface is drawn: a named shader and its colour properties. Content materials are shared
/// assets (content/assets/NAME.json, "type": "Material"); game code makes its own with Create().
/// The main colour is the property "_Color".
class Material : public Asset {
public:
    static constexpr std::string_view kMainColor = "_Color";

    std::string shader = "Standard";
    Color color{1, 1, 1, 1};  ///< the "_Color" property

    static void Describe(Schema<Material>& schema);

    /// A new material of `shaderName`, owned by whoever holds the pointer.
    static std::shared_ptr<Material> Create(std::string shaderName);

    /// Sets the colour property `property` ("_Color" is the main colour).
    void SetColor(std::string_view property, Color value);
    /// The colour property `property`; white when the material has no such property.
    Color GetColor(std::string_view property) const;
    bool HasColor(std::string_view property) const;

private:
    std::map<std::string, Color, std::less<>> otherColors;
};

}  // namespace engine
