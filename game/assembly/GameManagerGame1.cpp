/*
 * Runs one puzzle level from the level number kept in the settings store. Started resets the
 * labels, bar and panels and instantiates the level's template. After that each
 * PartBottom::OnPartSum event adds one to _startPart and refills the bar, and the event that
 * brings it to _endPart schedules LevelComplete by name. The stored level is read afresh at each
 * use, so it must not change while the level is open, or the background chosen at the start and
 * the panel chosen at the end would belong to different sets.
 */
#include "game/assembly/GameManagerGame1.h"

#include <string>

#include "engine/content/Template.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Widgets.h"
#include "game/assembly/LevelMarks.h"
#include "game/assembly/PartBottom.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

// Levels above this one use the second background, layer and completion panel.
constexpr int32_t kLastLevelOfFirstSet = 11;

}  // namespace

void GameManagerGame1::Describe(engine::Schema<GameManagerGame1>& schema) {
    schema.Field("_buildPoint", &GameManagerGame1::_buildPoint)
        .Field("newlevelGame", &GameManagerGame1::newlevelGame)
        .Field("_levelGame", &GameManagerGame1::_levelGame)
        .Field("leveText", &GameManagerGame1::leveText)
        .Field("startText", &GameManagerGame1::startText)
        .Field("endText", &GameManagerGame1::endText)
        .Field("uiFillImage", &GameManagerGame1::uiFillImage)
        .Field("bgFon", &GameManagerGame1::bgFon)
        .Field("plitaFon", &GameManagerGame1::plitaFon)
        .Field("confettiExplosion", &GameManagerGame1::confettiExplosion)
        .Field("buttonMotor", &GameManagerGame1::buttonMotor)
        .Field("buttonSignal", &GameManagerGame1::buttonSignal)
        .Field("_endPart", &GameManagerGame1::_endPart)
        .Field("_levelComplete", &GameManagerGame1::_levelComplete)
        .Field("_startPart", &GameManagerGame1::_startPart)
        .Operation("LevelComplete", &GameManagerGame1::LevelComplete);
}

// The subscription lives exactly as long as the manager is enabled: the event outlives scenes.
void GameManagerGame1::Enabled() {
    PartBottom::OnPartSum.Subscribe(engine::Callback::Of<&GameManagerGame1::OnSizeUpdated>(this));
}

void GameManagerGame1::Disabled() {
    PartBottom::OnPartSum.Unsubscribe(engine::Callback::Of<&GameManagerGame1::OnSizeUpdated>(this));
}

void GameManagerGame1::Started() {
    SetText(leveText, "Level " + std::to_string(StoredLevel()));
    // The count is also a schema field, so content can give it a value; it is reset before the
    // label and the bar read it.
    _startPart = 0;
    SetText(startText, std::to_string(_startPart));
    SetText(endText, std::to_string(_endPart));
    ShowProgress();

    // Level 11 still gets item 0 of both lists; level 12 is the first to get item 1.
    bool secondSet = StoredLevel() > kLastLevelOfFirstSet;
    SetShown(bgFon, 1, secondSet);
    SetShown(plitaFon, 1, secondSet);
    SetShown(bgFon, 0, !secondSet);
    SetShown(plitaFon, 0, !secondSet);

    // What LevelComplete shows later is hidden here, so the scene may be saved with these objects
    // visible.
    for (size_t i = 0; i < 2; ++i) {
        SetShown(_levelComplete, i, false);
        SetShown(confettiExplosion, i, false);
    }
    SetShown(buttonMotor, false);
    SetShown(buttonSignal, false);
    BildLevel();
}

int32_t GameManagerGame1::StoredLevel() const {
    return Settings().GetInt(keys::levelTruckGame1);
}

void GameManagerGame1::BildLevel() {
    int32_t level = StoredLevel();
    // A level with no template (beyond the list, or never stored) builds nothing.
    const auto slot = static_cast<size_t>(level);
    // The tests run in this order for a reason: a negative level would wrap to a huge slot, and
    // the size check must come before the indexing. With 25 items, levels 0 to 24 pass and level
    // 25 returns here; an empty item or a missing build point also leaves the level unbuilt.
    if (level < 0 || slot >= _levelGame.size() || !_levelGame[slot] || !_buildPoint) return;
    newlevelGame = Instantiate(*_levelGame[slot], _buildPoint->transform.Position(), engine::Quat::Identity(),
                               _buildPoint.Get());
}

void GameManagerGame1::OnSizeUpdated() {
    // The count goes up before it is compared, so with _endPart 5 the fifth snap schedules
    // completion. With _endPart 0 the first event already makes it 1, and the level never
    // completes.
    ++_startPart;
    ShowProgress();
    // Equality only: parts beyond the total never complete the level a second time.
    if (_startPart == _endPart) CallLater("LevelComplete", 0.5f);
}

void GameManagerGame1::ShowProgress() {
    // With _endPart 5 and _startPart 2 the bar gets 0.4. The value is not capped here;
    // Image::ClampedFill is what limits it to the range 0 to 1.
    if (!uiFillImage) return;
    // A scene without a part total shows an empty bar rather than a fraction of nothing.
    uiFillImage->fillAmount =
        _endPart > 0 ? (1.0f / static_cast<float>(_endPart)) * static_cast<float>(_startPart) : 0.0f;
}

void GameManagerGame1::LevelComplete() {
    LevelMarks::MarkFinished(Settings(), StoredLevel());
    bool secondSet = StoredLevel() > kLastLevelOfFirstSet;
    SetShown(_levelComplete, 0, !secondSet);
    SetShown(_levelComplete, 1, secondSet);
    // Both boards are hidden whatever the set, so this does not depend on which one Started
    // showed.
    SetShown(plitaFon, 0, false);
    SetShown(plitaFon, 1, false);
    SetShown(confettiExplosion, 0, true);
    SetShown(confettiExplosion, 1, true);
    SetShown(buttonMotor, true);
    SetShown(buttonSignal, true);
}

}  // namespace game
