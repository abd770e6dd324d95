#pragma once

#include <string>

#include "engine/scene/Schema.h"

namespace engine {

/// The field's value as the JSON text a scene file would hold (references as object paths or
/// names, null when unset), for tools that show a running scene.
std::string FieldText(const FieldInfo& field, Tracked* instance);

}  // namespace engine
