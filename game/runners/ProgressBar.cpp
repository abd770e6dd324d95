/*
 * Turns the player's squared distance to the finish into a fill from 0 to 1. Started finds the
 * ends first, then measures the full distance once; Frame compares against that stored length and
 * end position.
 */
#include "game/runners/ProgressBar.h"

#include <string>

#include "engine/store/SettingsStore.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/Tags.h"

namespace game {

void ProgressBar::Started() {
    FindEnds();
    // Without an end object, the `endLinePosition` already held stays in use.
    if (engine::SceneObject* end = endLineTransform.Get()) endLinePosition = end->transform.Position();
    fullDistance = GetDistance();
    LabelEnds();
}

void ProgressBar::Frame() {
    engine::SceneObject* player = playerTransform.Get();
    if (!player) return;
    engine::Vec3 position = player->transform.Position();
    if (position.z > endLinePosition.z) return;
    float distance = (position - endLinePosition).SquaredLength();
    // Starting 100 units away stores 10000; at 20 units the value is (400 - 10000) / -10000 =
    // 0.96. Backing off beyond the start clamps to 0. A zero `fullDistance`, as when no player was
    // found at start, would divide by zero.
    UpdateProgressFill(fullDistance == 0 ? 0
                                         : engine::Clamp01((distance - fullDistance) / (0 - fullDistance)));
}

float ProgressBar::GetDistance() const {
    engine::SceneObject* player = playerTransform.Get();
    return player ? (player->transform.Position() - endLinePosition).SquaredLength() : 0;
}

void ProgressBar::UpdateProgressFill(float value) {
    if (engine::Image* fill = uiFillImage.Get()) fill->fillAmount = value;
}

void ProgressBar::WriteLevelTexts(int32_t startLevel, int32_t endLevel) {
    if (engine::TextLabel* start = uiStartText.Get()) start->text = std::to_string(startLevel);
    if (engine::TextLabel* end = uiEndText.Get()) end->text = std::to_string(endLevel);
}

void LevelProgressUIGame3::FindEnds() {
    endLineTransform = Find("FinishCube");
    playerTransform = FindByTag(tags::kPlayer);
}

void LevelProgressUIGame3::SetLevelTexts() {
    // Read once for each label.
    WriteLevelTexts(Settings().GetInt(keys::levelTruckGame3),
                    NextCount(Settings().GetInt(keys::levelTruckGame3)));
}

}  // namespace game
