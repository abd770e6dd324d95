#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A main-menu button that opens one mini-game: it clicks, then loads the game's scene 0.1 s later
/// so that the click is heard. Only the known mini-game scenes are opened.
class ButtonManager : public engine::Behaviour {
public:
    /// "Game1Menu", "Game2Menu" or "Game9_ParkingJam"; anything else opens nothing.
    std::string _menuGame;

    static void Describe(engine::Schema<ButtonManager>& schema);

    void LoadMenuGame();

private:
    /// Runs only as the delayed call "MenuGame".
    void MenuGame();
};

}  // namespace game
