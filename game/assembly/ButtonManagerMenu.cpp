#include "game/assembly/ButtonManagerMenu.h"

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

// The menu's three panels of level buttons: levels 1 to 8, 9 to 18 and 19 to 24.
constexpr int kFirstLevelOfPanel2 = 9;
constexpr int kLastLevelOfPanel2 = 18;
constexpr int kLastLevel = 24;

}  // namespace

void ButtonManagerMenu::Describe(engine::Schema<ButtonManagerMenu>& schema) {
    schema.Field("_panelMenu", &ButtonManagerMenu::_panelMenu)
        .Operation("LevelStart", &ButtonManagerMenu::LevelStart)
        .Operation("LoadLevelGame1", &ButtonManagerMenu::LoadLevelGame1)
        .Operation("MenuStart", &ButtonManagerMenu::MenuStart)
        .Operation("MenuFinish", &ButtonManagerMenu::MenuFinish);
}

void ButtonManagerMenu::Started() {
    if (Settings().GetInt(keys::levelTruckGame1) <= 0) Settings().SetInt(keys::levelTruckGame1, 1);
    int level = Settings().GetInt(keys::levelTruckGame1);
    // Each panel is set explicitly, so a level past the last panel shows none.
    ShowPanel(0, level < kFirstLevelOfPanel2);
    ShowPanel(1, level >= kFirstLevelOfPanel2 && level <= kLastLevelOfPanel2);
    ShowPanel(2, level > kLastLevelOfPanel2 && level <= kLastLevel);
}

void ButtonManagerMenu::LevelStart(int numLevel) {
    Settings().SetInt(keys::levelTruckGame1, numLevel);
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // The click starts sounding before the scene is replaced.
    CallLater("LoadLevelGame1", 0.1f);
}

void ButtonManagerMenu::LoadLevelGame1() {
    LoadScene("Game1Level");
}

void ButtonManagerMenu::MenuStart(int menuStart) {
    ShowPanel(menuStart, true);
    SoundManager::Play(FxTypes::BUTTONPRESS);
}

void ButtonManagerMenu::MenuFinish(int menuFinish) {
    ShowPanel(menuFinish, false);
    SoundManager::Play(FxTypes::BUTTONPRESS);
}

void ButtonManagerMenu::ShowPanel(int index, bool shown) {
    // A negative index would turn into a huge size_t in the cast, so it is dropped first.
    if (index >= 0) SetShown(_panelMenu, static_cast<size_t>(index), shown);
}

}  // namespace game
