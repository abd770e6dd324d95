#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// Where Back leads from its scene: the phone's Back (the Escape key) and the scene's on-screen
/// Back button (whose click calls Back) alike, so the two never disagree. Back first closes what is
/// open on top: an advertisement (the app closes it before the key reaches the scene), then a
/// pause panel. Otherwise it clicks and loads `nameMenu` 0.1 s later, or, when `nameMenu` is
/// empty (the main menu), ends the game. One per scene, on an object that stays shown.
class SceneBack : public engine::Behaviour {
public:
    std::string nameMenu;

    static void Describe(engine::Schema<SceneBack>& schema);

    void Back();

protected:
    void Frame() override;

private:
    /// Runs only as the delayed call "LoadMenu".
    void LoadMenu();
};

}  // namespace game
