/*
 * Plays the game-over effect at start and reloads the current scene on request, after an optional
 * click.
 */
#include "game/shell/RestartLevel.h"

#include "game/shell/SoundManager.h"

namespace game {

void GameOverRestart::Started() {
    SoundManager::Play(FxTypes::GAMEOVER);
}

void GameOverRestart::RestartLevels() {
    if (clicks) SoundManager::Play(FxTypes::BUTTONPRESS);
    ReloadScene();
}

}  // namespace game
