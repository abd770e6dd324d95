/*
 * Keeps one index, current, and applies it to the camera, the on-screen controls and the label
 * together. Scene start selects entry 0 without a sound, and NextTarget steps on from there. The
 * three lists are bounds-checked separately, so they may differ in length.
 */
#include "game/playground/CameraTargetSwitch.h"

#include "game/runners/CameraFollow.h"
#include "game/shell/SoundManager.h"
#include "game/shell/UiRefs.h"

namespace game {

void CameraTargetSwitch::Describe(engine::Schema<CameraTargetSwitch>& schema) {
    schema.Field("follow", &CameraTargetSwitch::follow)
        .Field("targets", &CameraTargetSwitch::targets)
        .Field("controls", &CameraTargetSwitch::controls)
        .Field("names", &CameraTargetSwitch::names)
        .Field("label", &CameraTargetSwitch::label)
        .Operation("NextTarget", &CameraTargetSwitch::NextTarget);
}

void CameraTargetSwitch::Started() {
    Select(0);
}

void CameraTargetSwitch::NextTarget() {
    // Also keeps the modulo below from dividing by zero.
    if (targets.empty()) return;
    SoundManager::Play(FxTypes::BUTTONPRESS);
    // With three targets, index 2 goes to (2 + 1) % 3 = 0.
    Select((current + 1) % targets.size());
}

void CameraTargetSwitch::Select(size_t index) {
    current = index;
    if (CameraFollow* camera = follow.Get(); camera && index < targets.size())
        camera->CarPlayer = targets[index];
    for (size_t i = 0; i < controls.size(); ++i)
        SetShown(controls, i, i == index);
    // A vehicle without a name leaves the previous text on the label.
    if (index < names.size()) SetText(label, names[index]);
}

}  // namespace game
