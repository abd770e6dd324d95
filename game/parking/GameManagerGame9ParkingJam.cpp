/*
 * Counts the trucks of a parking level and shows the completion panel once as many gate events
 * have arrived. Started takes the total from the objects tagged as trucks in the scene, so the
 * layout has to be built before it runs. Each DragObjectParking::OnGameOver then calls
 * LevelCompletePause, which schedules LevelComplete by name when the two counts match.
 */
#include "game/parking/GameManagerGame9ParkingJam.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/parking/DragObjectParking.h"
#include "game/parking/LevelGeneratorGame9ParkingJam.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/Tags.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

constexpr float kCompletionDelay = 1.5f;

}  // namespace

void GameManagerGame9ParkingJam::Describe(engine::Schema<GameManagerGame9ParkingJam>& schema) {
    schema.Field("_levelComplete", &GameManagerGame9ParkingJam::_levelComplete)
        .Field("_levelRestart", &GameManagerGame9ParkingJam::_levelRestart)
        .Field("levelText", &GameManagerGame9ParkingJam::levelText)
        .Field("levelGenerator", &GameManagerGame9ParkingJam::levelGenerator)
        .Field("_countTruck", &GameManagerGame9ParkingJam::_countTruck)
        .Field("_startcountTruck", &GameManagerGame9ParkingJam::_startcountTruck)
        .Field("_finishcountTruck", &GameManagerGame9ParkingJam::_finishcountTruck)
        .Operation("LevelComplete", &GameManagerGame9ParkingJam::LevelComplete);
}

// The event outlives scenes: the subscription lasts exactly as long as the manager is enabled.
void GameManagerGame9ParkingJam::Enabled() {
    DragObjectParking::OnGameOver.Subscribe(
        engine::Callback::Of<&GameManagerGame9ParkingJam::LevelCompletePause>(this));
}

void GameManagerGame9ParkingJam::Disabled() {
    // The callback is built from the same method and object as in Enabled so that the two match;
    // change them together.
    DragObjectParking::OnGameOver.Unsubscribe(
        engine::Callback::Of<&GameManagerGame9ParkingJam::LevelCompletePause>(this));
}

void GameManagerGame9ParkingJam::Started() {
    int32_t level = keys::ApplyLevelDefault(Settings(), keys::Game9ParkingJam);
    // The generator is asked because the stored number no longer tells a first visit apart once
    // the default has been applied above. Without a generator the label is the ordinary one.
    bool warmUp = levelGenerator && levelGenerator->builtLevel == 0;
    SetText(levelText, warmUp ? std::string("WARM-UP") : "LEVEL " + std::to_string(level));
    SetShown(_levelComplete, false);
    SetShown(_levelRestart, false);
    // The list is a schema field, so entries from content are dropped first; otherwise they would
    // add to the total.
    _countTruck.clear();
    for (engine::SceneObject* truck : GetScene().FindAllByTag(tags::kTruck))
        _countTruck.emplace_back(truck);
    _startcountTruck = static_cast<int32_t>(_countTruck.size());
    _finishcountTruck = 0;
}

void GameManagerGame9ParkingJam::LevelCompletePause() {
    // With 6 trucks the sixth event schedules the panel. With none, the first event already makes
    // the count 1 against a total of 0, so nothing is scheduled.
    ++_finishcountTruck;
    engine::LogDebug(std::to_string(_startcountTruck) + "_startcountTruck");
    engine::LogDebug(std::to_string(_finishcountTruck) + "_finishcountTruck");
    // Equality only: a count that runs past the total never completes the level.
    if (_startcountTruck == _finishcountTruck) CallLater("LevelComplete", kCompletionDelay);
}

void GameManagerGame9ParkingJam::LevelComplete() {
    SetShown(_levelComplete, true);
}

}  // namespace game
