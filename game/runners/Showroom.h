#pragma once

#include <string_view>
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Widgets.h"

namespace game {

/// What tells one runner's showroom from the other: its store keys, its level scene and how the
/// model stands on the stand.
struct ShowroomRules {
    std::string_view levelKey;
    std::string_view coinKey;
    std::string_view vehicleKey;
    std::string_view levelScene;
    float standYaw;  // degrees about the vertical axis
};

/// A runner game's menu: shows the stored coins and level, one vehicle model at a time 1 unit above
/// the stand, pages right (wrapping) and left (stopping at the first), and starts the level with
/// the vehicle on show. `ManagerMenu2` is Game 2's (boats), `ButtonManagerMenu3` Game 3's (trucks).
class Showroom : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> coinText;
    engine::Ref<engine::TextLabel> levelCaunt;
    engine::Ref<engine::TextLabel> carName;
    engine::Ref<engine::SceneObject> _buildPoint;
    engine::Ref<engine::SceneObject> _buttonRight;  // bound in the scene; the showroom does not use it
    engine::Ref<engine::SceneObject> _buttonLeft;   // likewise
    std::vector<const engine::Template*> vehicleModels;
    engine::Ref<engine::SceneObject> newObjLevel;
    int32_t _currentLevelMenu = 0;

    /// The twins differ only in the name of their model list.
    template <class T>
    static void DescribeFields(engine::Schema<T>& schema, std::string modelsField) {
        schema.Field("coinText", &T::coinText)
            .Field("levelCaunt", &T::levelCaunt)
            .Field("carName", &T::carName)
            .Field("_buildPoint", &T::_buildPoint)
            .Field(std::move(modelsField), &T::vehicleModels)
            .Field("_buttonRight", &T::_buttonRight)
            .Field("_buttonLeft", &T::_buttonLeft)
            .Field("newObjLevel", &T::newObjLevel)
            .Field("_currentLevelMenu", &T::_currentLevelMenu)
            .Operation("RightMenuArena", &T::RightMenuArena)
            .Operation("LeftMenuArena", &T::LeftMenuArena);
    }

    void RightMenuArena();
    void LeftMenuArena();

protected:
    explicit Showroom(ShowroomRules rules_) : rules(rules_) {}
    void Started() override;
    void StartLevel();
    /// Called once the model of `index` stands on show.
    virtual void ShowingModel(int32_t index) { (void)index; }

private:
    void CreateCars();
    void ShowPage();
    int32_t ModelCount() const { return static_cast<int32_t>(vehicleModels.size()); }

    ShowroomRules rules;
};

class ManagerMenu2 : public Showroom {
public:
    ManagerMenu2();
    static void Describe(engine::Schema<ManagerMenu2>& schema) {
        DescribeFields(schema, "_levelMenuGame2");
        schema.Field("speedText", &ManagerMenu2::speedText)
            .Operation("StartLevelGame2", &ManagerMenu2::StartLevelGame2);
    }

    /// The boat on show's running speed, so that boats can be compared before a run.
    engine::Ref<engine::TextLabel> speedText;

    /// Stores the boat on show under "CurrentBoat" and opens "Game2Level" at once.
    void StartLevelGame2() { StartLevel(); }

protected:
    void ShowingModel(int32_t index) override;
};

class ButtonManagerMenu3 : public Showroom {
public:
    ButtonManagerMenu3();
    static void Describe(engine::Schema<ButtonManagerMenu3>& schema) {
        DescribeFields(schema, "_levelMenuGame3");
        schema.Field("speedBar", &ButtonManagerMenu3::speedBar)
            .Field("gripBar", &ButtonManagerMenu3::gripBar)
            .Operation("StartLevelGame3", &ButtonManagerMenu3::StartLevelGame3);
    }

    /// Bars that show the truck on show's top speed and grip (its model's TruckStats), so that
    /// trucks can be compared before a run.
    engine::Ref<engine::Image> speedBar;
    engine::Ref<engine::Image> gripBar;

    /// Stores the truck on show under "CurrentTruck" and opens "Game3Level" at once.
    void StartLevelGame3() { StartLevel(); }

protected:
    void ShowingModel(int32_t index) override;
};

}  // namespace game
