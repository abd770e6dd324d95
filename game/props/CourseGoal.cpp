/*
 * Frame adds up the run time until a player-tagged collider enters; `finished` then freezes the
 * clock and makes later entries do nothing. The flag is not cleared here: PlayAgain reloads the
 * scene.
 */
#include "game/props/CourseGoal.h"

#include <cstdio>
#include <string>

#include "engine/physics/Collider.h"
#include "game/props/CourseCharacter.h"
#include "game/shell/SoundManager.h"
#include "game/shell/Tags.h"
#include "game/shell/UiRefs.h"

namespace game {
namespace {

// Rounds to one decimal and does not split out minutes: 83.46 becomes "83.5 s".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

}  // namespace

void CourseGoal::Describe(engine::Schema<CourseGoal>& schema) {
    schema.Field("finishPanel", &CourseGoal::finishPanel)
        .Field("timeText", &CourseGoal::timeText)
        .Field("clockText", &CourseGoal::clockText)
        .Operation("PlayAgain", &CourseGoal::PlayAgain);
}

void CourseGoal::Frame() {
    if (finished) return;
    runTime += FrameTime();
    SetText(clockText, Seconds(runTime));
}

void CourseGoal::TriggerEntered(engine::Collider& other) {
    if (finished || !other.Object().HasTag(tags::kPlayer)) return;
    finished = true;
    // A player-tagged object without a CourseCharacter still finishes the run; only this step is
    // skipped.
    if (auto* runner = other.Object().GetComponent<CourseCharacter>()) runner->SetControls(false);
    SetText(timeText, "Time: " + Seconds(runTime));
    SetShown(finishPanel, true);
    SoundManager::Play(FxTypes::GAMEWIN);
}

void CourseGoal::PlayAgain() {
    SoundManager::Play(FxTypes::BUTTONPRESS);
    ReloadScene();
}

}  // namespace game
