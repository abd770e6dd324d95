#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"

namespace game {

/// The pause button of a level's HUD and its panel: Pause stops game time and sound and shows
/// `pausePanel`; from there Resume goes on, Restart plays the level afresh and Menu goes to the
/// scene `nameMenu`. A scene load always ends the pause. A player who leaves the game mid-level
/// comes back to the panel.
///
/// One panel at a time: once the level is won or lost (a level-complete or game-over panel of the
/// scene shows, known by its next-level or restart behaviour), Pause does nothing, also when
/// called from code, and the button, the object this behaviour sits on, hides.
class PauseMenu : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> pausePanel;
    std::string nameMenu;

    static void Describe(engine::Schema<PauseMenu>& schema);

    void Pause();
    void Resume();
    void Restart();
    void Menu();

    /// The pause panel shows.
    bool IsOpen() const;
    /// A level-complete or game-over panel shows.
    bool LevelOver() const;

protected:
    void Started() override;
    void Frame() override;
    void Interrupted() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> endPanels;
};

}  // namespace game
