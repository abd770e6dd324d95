#include "game/shell/RestartLevel.h"

#include "engine/runtime/Engine.h"
#include "game/shell/SoundManager.h"

namespace game {

void GameOverRestart::Started() {
    SoundManager::Play(FxTypes::GAMEOVER);
}

void GameOverRestart::RestartLevels() {
    if (clicks) SoundManager::Play(FxTypes::BUTTONPRESS);
    GetEngine().ReloadScene();
}

}  // namespace game
