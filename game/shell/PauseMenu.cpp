#include "game/shell/PauseMenu.h"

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

void PauseMenu::Pause() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    SetShown(pausePanel, true);
    SetPaused(true);
}

void PauseMenu::Interrupted() {
    if (IsPaused()) return;
    SetShown(pausePanel, true);
    SetPaused(true);
}

void PauseMenu::Resume() {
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
