/*
 * Fills a vehicle menu from the settings store and keeps one model standing on the build point.
 * `Started` reads level, coins and chosen index, then calls `CreateCars`; paging destroys the
 * model on show, moves the index and reaches `CreateCars` again through `ShowPage`. After each
 * successful build the virtual `ShowingModel` lets the boat or truck menu add its own figures. The
 * chosen index goes back to the store only when the level is started, so paging alone changes
 * nothing that is kept.
 */
#include "game/runners/Showroom.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/runners/boat/PlayerControllerG2.h"
#include "game/runners/truck/TruckStats.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {
// The boat level's `PlayerControllerG2` reads the same `CurrentBoat` key at its start, so the two
// must stay in step.
constexpr ShowroomRules kBoatShowroom{.levelKey = keys::levelTruckGame2,
                                      .coinKey = keys::CoinGame2,
                                      .vehicleKey = keys::CurrentBoat,
                                      .levelScene = "Game2Level",
                                      .standYaw = 40};
constexpr ShowroomRules kTruckShowroom{.levelKey = keys::levelTruckGame3,
                                       .coinKey = keys::CoinGame3,
                                       .vehicleKey = keys::CurrentTruck,
                                       .levelScene = "Game3Level",
                                       .standYaw = 0};
}  // namespace

ManagerMenu2::ManagerMenu2() : Showroom(kBoatShowroom) {}
ButtonManagerMenu3::ButtonManagerMenu3() : Showroom(kTruckShowroom) {}

void Showroom::Started() {
    engine::SettingsStore& store = Settings();
    int32_t level = keys::ApplyLevelDefault(store, rules.levelKey);
    int32_t coins = keys::ApplyZeroDefault(store, rules.coinKey);
    _currentLevelMenu = keys::ApplyZeroDefault(store, rules.vehicleKey);
    // A stored index that the showroom no longer holds (its content shrank) opens on the nearest one.
    if (_currentLevelMenu >= ModelCount()) _currentLevelMenu = ModelCount() - 1;
    // With no models the line above gives -1; this brings it back to 0, and `CreateCars` then
    // returns because 0 is not below the count.
    if (_currentLevelMenu < 0) _currentLevelMenu = 0;
    if (engine::TextLabel* label = coinText.Get()) label->text = std::to_string(coins);
    if (engine::TextLabel* label = levelCaunt.Get()) label->text = std::to_string(level);
    CreateCars();
}

// Leaves the stand empty when the stand, the index or the template is missing; the name label and
// figures then keep their previous contents.
void Showroom::CreateCars() {
    engine::SceneObject* stand = _buildPoint.Get();
    if (!stand || _currentLevelMenu >= ModelCount()) return;
    const engine::Template* model = vehicleModels[static_cast<size_t>(_currentLevelMenu)];
    if (!model) return;
    engine::Vec3 place = stand->transform.Position() + engine::Vec3{0, 1, 0};
    engine::SceneObject* shown = Instantiate(*model, place, engine::Quat::Euler(0, rules.standYaw, 0), stand);
    if (!shown) return;
    // Must be set before `ShowingModel`, which for trucks reads the stats from this object, and
    // before the next page turn, which destroys it.
    newObjLevel = shown;
    shown->SetName(model->Name());
    if (engine::TextLabel* label = carName.Get()) label->text = shown->Name();
    ShowingModel(_currentLevelMenu);
}

void ManagerMenu2::ShowingModel(int32_t index) {
    engine::TextLabel* label = speedText.Get();
    if (!label) return;
    float speed = PlayerControllerG2::HeldSpeedOf(index);
    // Index 3 holds 4.5, which squares to 20.25 and reads "Speed 20"; an index without a listed
    // speed gives 0 and an empty label.
    label->text = speed > 0 ? "Speed " + std::to_string(std::lround(speed)) : "";
}

void ButtonManagerMenu3::ShowingModel(int32_t) {
    engine::SceneObject* shown = newObjLevel.Get();
    const TruckStats* stats = shown ? shown->GetComponent<TruckStats>() : nullptr;
    // The stats go into the bars unscaled, and a model without `TruckStats` empties both.
    if (engine::Image* bar = speedBar.Get()) bar->fillAmount = stats ? stats->speed : 0;
    if (engine::Image* bar = gripBar.Get()) bar->fillAmount = stats ? stats->grip : 0;
}

void Showroom::RightMenuArena() {
    Destroy(newObjLevel.Get());
    // With three models, index 2 steps to 3 and wraps to 0.
    if (_currentLevelMenu < ModelCount()) ++_currentLevelMenu;
    if (_currentLevelMenu == ModelCount()) _currentLevelMenu = 0;
    ShowPage();
}

void Showroom::LeftMenuArena() {
    Destroy(newObjLevel.Get());
    if (_currentLevelMenu < ModelCount()) --_currentLevelMenu;
    // At the first model the index drops to -1 and returns to 0, so the same model is built
    // afresh.
    if (_currentLevelMenu < 0) _currentLevelMenu = 0;
    ShowPage();
}

void Showroom::ShowPage() {
    engine::LogDebug(std::to_string(_currentLevelMenu));
    CreateCars();
    SoundManager::Play(FxTypes::BUTTONPRESS);
}

void Showroom::StartLevel() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // Stored ahead of the scene load, so the level finds the choice when it starts.
    Settings().SetInt(rules.vehicleKey, _currentLevelMenu);
    LoadScene(rules.levelScene);
}

}  // namespace game
