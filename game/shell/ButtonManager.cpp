/*
 * Plays a click, waits briefly, then loads a scene only if its name is in a fixed list.
 */
#include "game/shell/ButtonManager.h"

#include "game/shell/SoundManager.h"

namespace game {
namespace {

// Compared in this order, exactly and case-sensitively.
constexpr const char* kMiniGameScenes[] = {"Game1Menu", "Game2Menu", "Game9_ParkingJam"};
constexpr float kLoadDelay = 0.1f;

}  // namespace

void ButtonManager::Describe(engine::Schema<ButtonManager>& schema) {
    schema.Field("_menuGame", &ButtonManager::_menuGame)
        .Operation("LoadMenuGame", &ButtonManager::LoadMenuGame)
        .Operation("MenuGame", &ButtonManager::MenuGame);
}

void ButtonManager::LoadMenuGame() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // Refers to MenuGame by the name given to it in Describe, so the two strings have to stay the
    // same.
    CallLater("MenuGame", kLoadDelay);
}

void ButtonManager::MenuGame() {
    for (const char* scene : kMiniGameScenes) {
        // A new mini-game's scene must be added to kMiniGameScenes before a button can open it.
        if (_menuGame == scene) {
            LoadScene(scene);
            return;
        }
    }
}

}  // namespace game
