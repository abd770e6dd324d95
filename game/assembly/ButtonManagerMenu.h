#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Schema.h"

namespace game {

/// The Game 1 menu: shows the level panel of the stored level, pages between panels and starts
/// the level a button carries.
class ButtonManagerMenu : public engine::Behaviour {
public:
    /// Level panels: item 0 for levels 1 to 8, item 1 for 9 to 18, item 2 for 19 to 24.
    std::vector<engine::Ref<engine::SceneObject>> _panelMenu;

    static void Describe(engine::Schema<ButtonManagerMenu>& schema);

    void LevelStart(int numLevel);
    void MenuStart(int menuStart);
    void MenuFinish(int menuFinish);

protected:
    void Started() override;

private:
    void LoadLevelGame1();
    void ShowPanel(int index, bool shown);
};

}  // namespace game
