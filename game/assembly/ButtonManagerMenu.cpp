/*
 * Picks the menu panel for the stored level and lets buttons turn panels on and off or start a
 * level. The stored level is the link to the level scene: LevelStart writes it, and
 * GameManagerGame1 reads it to choose a template.
 */
#include "game/assembly/ButtonManagerMenu.h"

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

void ButtonManagerMenu::Describe(engine::Schema<ButtonManagerMenu>& schema) {
    schema.Field("_panelMenu", &ButtonManagerMenu::_panelMenu)
        .Operation("LevelStart", &ButtonManagerMenu::LevelStart)
        .Operation("LoadLevelGame1", &ButtonManagerMenu::LoadLevelGame1)
        .Operation("MenuStart", &ButtonManagerMenu::MenuStart)
        .Operation("MenuFinish", &ButtonManagerMenu::MenuFinish);
}

void ButtonManagerMenu::Started() {
    // Zero or less counts as no level chosen yet, and 1 is written back so later readers find a
    // real level.
    if (Settings().GetInt(keys::levelTruckGame1) <= 0) Settings().SetInt(keys::levelTruckGame1, 1);
    int level = Settings().GetInt(keys::levelTruckGame1);
    // Each panel is set explicitly, so a level past the last panel shows none.
    ShowPanel(0, level < 9);
    // Level 18 still shows panel 1, level 19 moves on to panel 2, and level 25 shows none.
    ShowPanel(1, level >= 9 && level <= 18);
    ShowPanel(2, level >= 19 && level <= 24);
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
