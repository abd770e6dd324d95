/*
 * Handles going back from a scene, by key or by button, through the single method Back, which
 * tries an open pause panel, then quitting, then a delayed scene load.
 */
#include "game/shell/SceneBack.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

constexpr float kLoadDelay = 0.1f;

}  // namespace

void SceneBack::Describe(engine::Schema<SceneBack>& schema) {
    schema.Field("nameMenu", &SceneBack::nameMenu)
        .Operation("Back", &SceneBack::Back)
        .Operation("LoadMenu", &SceneBack::LoadMenu);
}

void SceneBack::Frame() {
    if (GetInput().WasKeyPressed("Escape")) Back();
}

void SceneBack::Back() {
    // Resume plays its own click, and returning here makes one press close only the panel.
    for (PauseMenu* pause : GetScene().FindAll<PauseMenu>())
        if (pause->IsOpen()) return pause->Resume();
    if (nameMenu.empty()) return QuitGame();
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // The string must match the operation name given in Describe.
    CallLater("LoadMenu", kLoadDelay);
}

void SceneBack::LoadMenu() {
    LoadScene(nameMenu);
}

}  // namespace game
