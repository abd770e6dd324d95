/*
 * Plays a click, then loads the scene named in nameMenu after a short delay, with no list of
 * allowed names.
 */
#include "game/shell/MoveMenu.h"

#include "game/shell/SoundManager.h"

namespace game {
namespace {

constexpr float kLoadDelay = 0.1f;

}  // namespace

void MoveMenu::Describe(engine::Schema<MoveMenu>& schema) {
    schema.Field("nameMenu", &MoveMenu::nameMenu)
        .Operation("MenuStart", &MoveMenu::MenuStart)
        .Operation("LoadMenu", &MoveMenu::LoadMenu);
}

void MoveMenu::MenuStart() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // This text has to stay the same as the operation name in Describe.
    CallLater("LoadMenu", kLoadDelay);
}

void MoveMenu::LoadMenu() {
    LoadScene(nameMenu);
}

}  // namespace game
