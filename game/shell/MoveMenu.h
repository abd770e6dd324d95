#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// A button that goes to the scene named in `nameMenu`: it clicks, then loads 0.1 s later. A name
/// that no scene bears is refused by the engine and the current scene stays.
class MoveMenu : public engine::Behaviour {
public:
    std::string nameMenu;

    static void Describe(engine::Schema<MoveMenu>& schema);

    void MenuStart();

private:
    /// Runs only as the delayed call "LoadMenu".
    void LoadMenu();
};

}  // namespace game
