/*
 * Stores finished levels as bits of one integer setting and shows them on the menu's buttons.
 * GameManagerGame1 sets a bit through MarkFinished, and Started reads the bits back through
 * IsFinished, one button at a time.
 */
#include "game/assembly/LevelMarks.h"

#include "engine/scene/SceneObject.h"
#include "game/shell/SettingsKeys.h"

namespace game {

namespace {
// One bit a level in a single stored integer: bit n is level n.
constexpr int32_t kLastMarkedLevel = 31;

bool Marked(int32_t level) {
    // The upper limit keeps every shift below 32, the width of the integer; a wider shift is
    // undefined. Bit 0 stays unused.
    return level >= 1 && level <= kLastMarkedLevel;
}

void ShowChild(engine::SceneObject& button, std::string_view name, bool shown) {
    // Only direct children are looked at, and a button lacking the named child is left as it is.
    for (engine::SceneObject* child : button.Children())
        if (child->Name() == name) child->SetActive(shown);
}
}  // namespace

void LevelMarks::MarkFinished(engine::SettingsStore& store, int32_t level) {
    if (!Marked(level)) return;
    // The work is done unsigned because level 31 uses the sign bit. With level 1 stored (2),
    // finishing level 3 gives 2 | 8 = 10.
    uint32_t bits = static_cast<uint32_t>(store.GetInt(keys::finishedTruckGame1));
    store.SetInt(keys::finishedTruckGame1, static_cast<int32_t>(bits | (1u << level)));
}

bool LevelMarks::IsFinished(const engine::SettingsStore& store, int32_t level) {
    uint32_t bits = static_cast<uint32_t>(store.GetInt(keys::finishedTruckGame1));
    // The range test comes first, so the shift is skipped for a level outside it.
    return Marked(level) && (bits >> level & 1u);
}

void LevelMarks::Started() {
    const engine::SettingsStore& store = Settings();
    int32_t current = store.GetInt(keys::levelTruckGame1);
    // The same fallback that ButtonManagerMenu writes to the store, so the mark is right whichever
    // of the two starts first.
    if (current <= 0) current = 1;
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        engine::SceneObject* button = levelButtons[i].Get();
        if (!button) continue;
        int32_t level = static_cast<int32_t>(i) + 1;
        ShowChild(*button, "Done", IsFinished(store, level));
        ShowChild(*button, "Current", level == current);
    }
}

}  // namespace game
