/*
 * Runs a level's pause state, keeping the panel's visibility and the engine's paused flag in step.
 * Started collects the end panels, and LevelOver checks them on demand, which blocks new pauses
 * and lets Frame hide the button. Each way out of the panel lifts the pause before doing anything
 * else.
 */
#include "game/shell/PauseMenu.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/shell/NextLevel.h"
#include "game/shell/RestartLevel.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

void PauseMenu::Describe(engine::Schema<PauseMenu>& schema) {
    schema.Field("pausePanel", &PauseMenu::pausePanel)
        .Field("nameMenu", &PauseMenu::nameMenu)
        .Operation("Pause", &PauseMenu::Pause)
        .Operation("Resume", &PauseMenu::Resume)
        .Operation("Restart", &PauseMenu::Restart)
        .Operation("Menu", &PauseMenu::Menu);
}

// Searching by the two base classes covers the variants of every game without naming them.
void PauseMenu::Started() {
    // The end panels are part of the scene from its start, shown or not: looked up once.
    for (engine::SceneObject* object : GetScene().Objects())
        if (object->GetComponent<NextLevelFamily>() || object->GetComponent<GameOverRestart>())
            endPanels.emplace_back(object);
}

void PauseMenu::Frame() {
    if (LevelOver()) Object().SetActive(false);
}

bool PauseMenu::LevelOver() const {
    // The reference is tested first, so a panel that no longer exists counts as not shown.
    return std::any_of(endPanels.begin(), endPanels.end(), [](const engine::Ref<engine::SceneObject>& panel) {
        return panel && panel->ActiveInHierarchy();
    });
}

bool PauseMenu::IsOpen() const {
    return pausePanel && pausePanel->ActiveInHierarchy();
}

void PauseMenu::Pause() {
    if (LevelOver()) return;
    // The click starts before SetPaused, because pausing also stops sound.
    SoundManager::Play(FxTypes::BUTTONPRESS);
    SetShown(pausePanel, true);
    SetPaused(true);
}

void PauseMenu::Interrupted() {
    // An existing pause is left as it is, and no click sounds since the player pressed nothing.
    if (IsPaused() || LevelOver()) return;
    SetShown(pausePanel, true);
    SetPaused(true);
}

void PauseMenu::Resume() {
    // The pause ends first so that the click can be heard.
    SetPaused(false);
    SoundManager::Play(FxTypes::BUTTONPRESS);
    SetShown(pausePanel, false);
}

void PauseMenu::Restart() {
    SetPaused(false);
    SoundManager::Play(FxTypes::BUTTONPRESS);
    ReloadScene();
}

void PauseMenu::Menu() {
    SetPaused(false);
    SoundManager::Play(FxTypes::BUTTONPRESS);
    LoadScene(nameMenu);
}

}  // namespace game
