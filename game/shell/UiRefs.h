#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Widgets.h"

namespace game {

// Scene references set in content may be missing: the step that needs one then does nothing.

inline void SetShown(const engine::Ref<engine::SceneObject>& item, bool shown) {
    if (engine::SceneObject* object = item.Get()) object->SetActive(shown);
}

/// Item `index` of `items`; nothing when the index lies outside the list.
inline void SetShown(const std::vector<engine::Ref<engine::SceneObject>>& items, size_t index, bool shown) {
    if (index < items.size()) SetShown(items[index], shown);
}

inline void SetText(const engine::Ref<engine::TextLabel>& label, std::string text) {
    if (engine::TextLabel* target = label.Get()) target->text = std::move(text);
}

}  // namespace game
