#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// The pause button of a level's HUD and its panel: Pause stops game time and sound and shows
/// `pausePanel`; from there Resume goes on, Restart plays the level afresh and Menu goes to the
/// scene `nameMenu`. A scene load always ends the pause. A player who leaves the game mid-level
/// comes back to the panel.
class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> pausePanel;
    std::string nameMenu;

    static void Describe(engine::Schema<PauseMenu>& schema);

    void Pause();
    void Resume();
    void Restart();
    void Menu();

protected:
    void Interrupted() override;
};

}  // namespace game
