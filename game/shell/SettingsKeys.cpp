/*
 * Both functions read a setting, write its default where the rule asks for it, and return the
 * resulting value.
 */
#include "game/shell/SettingsKeys.h"

#include "engine/store/SettingsStore.h"

namespace game::keys {

int32_t ApplyLevelDefault(engine::SettingsStore& store, std::string_view key) {
    int32_t level = store.GetInt(key);
    // A stored 7 returns without a write; 0 or -3 falls through and becomes 1.
    if (level > 0) return level;
    store.SetInt(key, 1);
    return 1;
}

int32_t ApplyZeroDefault(engine::SettingsStore& store, std::string_view key) {
    int32_t value = store.GetInt(key);
    if (value == 0) store.SetInt(key, 0);
    return value;
}

}  // namespace game::keys
