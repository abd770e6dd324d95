#pragma once

// Private to engine/content: reading and writing registered fields as JSON.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/Schema.h"

namespace engine {

/// Resolves references while a file is read: paths to objects and components, names to templates,
/// clips, assets and operations. Throws ContentError (with `problem`) when nothing matches.
struct ReferenceResolver {
    std::function<Tracked*(const nlohmann::json& value, const FieldInfo& field)> resolve;
};

/// Sets `field` of `instance` from `value`. Plain values are set at once; references go through
/// `resolver`. Throws std::invalid_argument with a short problem text on a wrong type.
void ReadField(const FieldInfo& field, Tracked* instance, const nlohmann::json& value,
               const ReferenceResolver& resolver);

/// The field's value as JSON: references as object paths or names, null when unset.
nlohmann::json WriteField(const FieldInfo& field, Tracked* instance);

}  // namespace engine
